#include "estimator/project/manager_dialogs/frm_copy.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace estimator::project::manager_dialogs {

using operations::CopyEnd;

QString withoutNameBreakers(const QString& text) {
  static const QString breakers = QStringLiteral("\\/:,;*?\"<>|'.[]");
  QString out;
  for (QChar c : text)
    if (!breakers.contains(c)) out += c;
  return out;
}

bool discardedKey(QChar c) {
  static const QString keys = QStringLiteral(" \"'*,./:;<>?\\|");
  return keys.contains(c) || c.unicode() == 160;
}

Frm_Copy::Frm_Copy(operations::ProjectCopy& op, const QString& sourceName, const QString& folderText, QWidget* parent)
    : QDialog(parent), op_(op) {
  setObjectName(QStringLiteral("Frm_Copy"));
  const bool rename = op.renames();
  setWindowTitle(rename ? QStringLiteral("名前の変更") : QStringLiteral("複写"));
  Label1 = new QLabel(QStringLiteral("新ファイル名を入力して下さい！"), this);
  Label2 = new QLabel(rename ? QStringLiteral("元ファイル名") : QStringLiteral("複写元ファイル名"), this);
  Label3 = new QLabel(QStringLiteral("新ファイル名"), this);
  Label5 = new QLabel(folderText, this);
  Label5->setObjectName(QStringLiteral("Label5"));
  imText2 = new QLineEdit(sourceName, this);
  imText2->setObjectName(QStringLiteral("imText2"));
  imText2->setReadOnly(true);
  imText2->setBackgroundRole(QPalette::Button);
  imText2->setAutoFillBackground(true);
  imText1 = new QLineEdit(this);
  imText1->setObjectName(QStringLiteral("imText1"));
  Close = new QPushButton(rename ? QStringLiteral("ＯＫ") : QStringLiteral("複写"), this);
  Close->setObjectName(QStringLiteral("Close"));
  Close->setDefault(true);
  Insert = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  Insert->setObjectName(QStringLiteral("Insert"));

  auto* fields = new QGridLayout;
  fields->addWidget(Label2, 0, 0);
  fields->addWidget(imText2, 0, 1);
  fields->addWidget(Label3, 1, 0);
  fields->addWidget(imText1, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Close);
  buttons->addWidget(Insert);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Label5);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  setMinimumWidth(560);

  for (QLineEdit* box : {imText1, imText2}) {
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, [box](const QString& text) {
      const QString clean = withoutNameBreakers(text);
      if (clean != text) box->setText(clean);
    });
  }
  connect(Close, &QPushButton::clicked, this, &Frm_Copy::ok);
  connect(Insert, &QPushButton::clicked, this, &QDialog::reject);
  imText1->setFocus(Qt::OtherFocusReason);
}

bool Frm_Copy::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == imText1 || watched == imText2) && event->type() == QEvent::KeyPress) {
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    if (typed.size() == 1 && discardedKey(typed.front())) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void Frm_Copy::ok() {
  end_ = op_.run(imText2->text().toStdString(), imText1->text().toStdString());
  if (end_ == CopyEnd::Nothing) return;
  if (end_ == CopyEnd::Refused) {
    imText1->setFocus(Qt::OtherFocusReason);
    return;
  }
  accept();
}

}  // namespace estimator::project::manager_dialogs
