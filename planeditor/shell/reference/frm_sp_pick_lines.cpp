/*
 * Builds the two line-conversion dialogs and moves their settings between a LinePickForm and the
 * widgets. The constructor fills the widgets from the form, exec() runs the dialog, and read()
 * copies the values back before the dialog is destroyed. The selection frame inherited from
 * PickSettingDialog handles its own part of the form through fill() and read(). The grid-line
 * dialog adds four name boxes, which checkInput() requires to be non-empty, while the free-line
 * dialog passes the frame part through alone.
 */
#include "planeditor/shell/reference/frm_sp_pick_lines.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/services/message_service.h"

namespace planeditor::shell::reference {

namespace mr = model::reference;

// The frame and the name boxes are filled last, once the widgets exist. Each pair of boxes holds a
// prefix at index 0 and a start number at index 1.
frmSpPickBaseLine::frmSpPickBaseLine(const mr::LinePickForm& form, QWidget* parent)
    : PickSettingDialog(QStringLiteral("frmSpPickBaseLine"), QStringLiteral("CAD変換（通り芯）"), parent) {
  fraAfter = new QGroupBox(QStringLiteral("変更後設定"), this);
  fraAfter->setObjectName(QStringLiteral("Frame5"));
  QFont bold = fraAfter->font();
  bold.setBold(true);
  fraAfter->setFont(bold);
  auto* after = new QVBoxLayout(fraAfter);
  fraName = new QGroupBox(QStringLiteral("通り芯名称"), fraAfter);
  fraName->setObjectName(QStringLiteral("fraName"));
  // A group box hands its font down to its children, so the bold title of the outer box would make
  // the names bold too unless the inner box switches it off.
  QFont plain = fraName->font();
  plain.setBold(false);
  fraName->setFont(plain);
  after->addWidget(fraName);
  after->addStretch();
  auto* grid = new QGridLayout(fraName);
  // Prefixes: half-width capitals, digits and symbols; start numbers: digits.
  auto* prefix = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[!-+\\--`{-~]*")), this);
  auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
  const auto row = [&](int r, const QString& caption, std::array<QLineEdit*, 2>& boxes, const QString& name) {
    grid->addWidget(new QLabel(caption, fraName), r, 0);
    for (int i = 0; i < 2; ++i) {
      auto* box = new QLineEdit(fraName);
      box->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
      // The prefix pattern covers ! to +, - to ` and { to ~, so a comma, a space and lower-case
      // letters are refused. Both patterns also match empty text, which is why checkInput() tests
      // for it separately.
      box->setValidator(i == 0 ? static_cast<QValidator*>(prefix) : digits);
      // Both validators admit ASCII characters alone, so one typed character is one byte and a
      // byte limit can serve as a character limit.
      box->setMaxLength(static_cast<int>(mr::kPickNameBytes));
      box->setFixedWidth(70);
      box->installEventFilter(this);
      grid->addWidget(box, r, i + 1);
      boxes[static_cast<std::size_t>(i)] = box;
    }
  };
  row(0, QStringLiteral("[x]　："), txtDispX, QStringLiteral("txtDispX"));
  row(1, QStringLiteral("[y]　："), txtDispY, QStringLiteral("txtDispY"));
  body()->addWidget(fraAfter, 0, Qt::AlignTop);
  frame->fill(form.frame);
  txtDispX[0]->setText(QString::fromStdString(form.names[0]));
  txtDispX[1]->setText(QString::fromStdString(form.names[1]));
  txtDispY[0]->setText(QString::fromStdString(form.names[2]));
  txtDispY[1]->setText(QString::fromStdString(form.names[3]));
}

void frmSpPickBaseLine::read(mr::LinePickForm& form) const {
  frame->read(form.frame);
  // The order must match the constructor: X prefix, X number, Y prefix, Y number. Prefix "X" with
  // 1 and "Y" with 5 give {"X", "1", "Y", "5"}.
  form.names = {txtDispX[0]->text().toStdString(), txtDispX[1]->text().toStdString(),
                txtDispY[0]->text().toStdString(), txtDispY[1]->text().toStdString()};
}

// Stops at the first empty box in the order X then Y, reports it and puts the cursor there, so one
// message appears per attempt.
bool frmSpPickBaseLine::checkInput() {
  for (auto* box : {txtDispX[0], txtDispX[1], txtDispY[0], txtDispY[1]})
    if (box->text().isEmpty()) {
      ui::messages().show({QString(), QString::fromUtf8(mr::kEmptyGridName), ui::Icon::Exclamation});
      box->setFocus();
      return false;
    }
  return true;
}

bool frmSpPickBaseLine::eventFilter(QObject* watched, QEvent* event) {
  // A name box selects its whole text when it gets the focus.
  if (event->type() == QEvent::FocusIn)
    if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, [box] { box->selectAll(); });
  // The selection waits for the next event loop pass because a mouse press that gives the focus
  // would otherwise place the cursor afterwards and drop it. Tying the timer to the box cancels it
  // if the box is destroyed first.
  return PickSettingDialog::eventFilter(watched, event);
}

frmSpPickFreeLine::frmSpPickFreeLine(const mr::LinePickForm& form, QWidget* parent)
    : PickSettingDialog(QStringLiteral("frmSpPickFreeLine"), QStringLiteral("ＣＡＤ変換（任意芯）"), parent) {
  frame->fill(form.frame);
}

void frmSpPickFreeLine::read(mr::LinePickForm& form) const { frame->read(form.frame); }

int showSpPickBaseLine(mr::LinePickForm& form, QWidget* parent) {
  return runPickScreen(QStringLiteral("frmSpPickBaseLine"), [&] {
    frmSpPickBaseLine d(form, parent);
    d.exec();
    // The values are read whichever way the dialog closed, so the caller has to look at the
    // returned gnModeSet to tell the outcomes apart.
    d.read(form);
    return d.gnModeSet;
  });
}

int showSpPickFreeLine(mr::LinePickForm& form, QWidget* parent) {
  return runPickScreen(QStringLiteral("frmSpPickFreeLine"), [&] {
    frmSpPickFreeLine d(form, parent);
    d.exec();
    d.read(form);
    return d.gnModeSet;
  });
}

}  // namespace planeditor::shell::reference
