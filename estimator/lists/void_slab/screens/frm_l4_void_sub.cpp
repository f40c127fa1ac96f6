#include "estimator/lists/void_slab/screens/frm_l4_void_sub.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "estimator/lists/void_slab/void_editor.h"
#include "ui/input/refusal.h"
#include "ui/input/typed_commit.h"

namespace estimator::lists::void_slab::screens {

Frm_L4_VOID_Sub::Frm_L4_VOID_Sub(const QString& caption, const QStringList& grades, const QString& current, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("Frm_L4_VOID_Sub"));
  setWindowTitle(caption);
  auto* box = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  SSPanel5 = new QLabel(QStringLiteral("材 種"), this);
  SSPanel5->setFrameShape(QFrame::Panel);
  Combo1 = new QComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setEditable(true);
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  Combo1->setMinimumContentsLength(14);
  Combo1->addItem(QString());
  Combo1->addItems(grades);
  // The keyboard's keys reach the combo, which hands them to its line editor past that editor's
  // filters; an input method's text goes to the editor.
  Combo1->installEventFilter(this);
  Combo1->lineEdit()->installEventFilter(this);
  row->addWidget(SSPanel5);
  row->addWidget(Combo1, 1);
  box->addLayout(row);
  SSCmd_Close = new QPushButton(QStringLiteral("閉じる"), this);
  SSCmd_Close->setAutoDefault(false);
  box->addWidget(SSCmd_Close, 0, Qt::AlignRight);
  connect(SSCmd_Close, &QPushButton::clicked, this, &QDialog::accept);
  // The first entry from the empty one on that starts with the grade; else the grade bare.
  int found = -1;
  for (int i = 0; i < Combo1->count() && found < 0; ++i)
    if (Combo1->itemText(i).left(1) == current.left(1) && (i > 0 || current.isEmpty())) found = i;
  if (found >= 0) Combo1->setCurrentIndex(found);
  else Combo1->setEditText(current);
  resize(265, 143);  // 3975 x 2145 twips
}

QString Frm_L4_VOID_Sub::grade() const { return Combo1->currentText().left(1); }

void Frm_L4_VOID_Sub::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
    accept();  // every way out gives the grade back
    return;
  }
  QDialog::keyPressEvent(e);
}

bool Frm_L4_VOID_Sub::eventFilter(QObject* watched, QEvent* event) {
  // What an input method commits goes in as its characters typed would; the first refused is said.
  // A paste or a drop comes back as a commit.
  if ((watched == Combo1 || watched == Combo1->lineEdit()) && ui::takePaste(*watched, *event)) return true;
  if (watched == Combo1 || watched == Combo1->lineEdit())
    if (const auto c = ui::takeCommit(*watched, *event, [](char32_t ch) { return voidKey("Combo1", ch); })) {
      if (c->refused) ui::refuseTyped(*c->refused, QString(), [](QChar k) { return voidKey("Combo1", k.unicode()).has_value(); });
      return true;
    }
  if ((watched == Combo1 || watched == Combo1->lineEdit()) && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // Enter and Esc in the list close nothing; the dialog closes by its button or its window.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape) return true;
    const QString t = k->text();
    if (!t.isEmpty() && t[0].isPrint()) {
      const auto taken = voidKey("Combo1", t.toStdU32String()[0]);
      if (!taken) {
        // Said, with what the grade takes.
        ui::refuseTyped(t[0], QString(), [](QChar c) { return voidKey("Combo1", c.unicode()).has_value(); });
        return true;
      }
      if (*taken != t.toStdU32String()[0]) {
        Combo1->lineEdit()->insert(QString::fromStdU32String(std::u32string(1, *taken)));
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace estimator::lists::void_slab::screens
