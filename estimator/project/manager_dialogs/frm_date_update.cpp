/*
 * Edits the date and management number of one project. The constructor fills the boxes with the
 * values it is given, and ok() passes their text on to writeDateUpdate() with the name from
 * Label1, which tells it the project.
 */
#include "estimator/project/manager_dialogs/frm_date_update.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "estimator/project/operations/project_repair.h"

namespace estimator::project::manager_dialogs {

Frm_DateUpdate::Frm_DateUpdate(operations::OperationServices services, const QString& name, const QString& date,
                               const QString& number, QWidget* parent)
    : QDialog(parent), s_(std::move(services)) {
  setObjectName(QStringLiteral("Frm_DateUpdate"));
  setWindowTitle(QStringLiteral("ﾃﾞｰﾀ情報更新"));
  Label1 = new QLabel(name, this);
  imText1 = new QLineEdit(number, this);
  imText1->setObjectName(QStringLiteral("imText1"));
  imDate1 = new QLineEdit(date, this);
  imDate1->setObjectName(QStringLiteral("imDate1"));
  // Set after the date, so Qt fits the text already in the box to the mask. Digits alone can be
  // typed, but an impossible or half-filled date can still be entered.
  imDate1->setInputMask(QStringLiteral("9999/99/99;_"));
  OK = new QPushButton(QStringLiteral("更新"), this);
  OK->setDefault(true);
  Cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("物件ファイル名"), Label1);
  form->addRow(QStringLiteral("管理番号"), imText1);
  form->addRow(QStringLiteral("更新日付"), imDate1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OK);
  buttons->addWidget(Cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  setMinimumWidth(380);
  connect(OK, &QPushButton::clicked, this, &Frm_DateUpdate::ok);
  connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// No check is made here: the texts go out as typed, and the result of the write decides. On false
// the dialog stays open with its entries, and the focus goes to the date whatever the reason was.
void Frm_DateUpdate::ok() {
  if (operations::writeDateUpdate(s_, Label1->text().toStdString(), imDate1->text().toStdString(),
                                  imText1->text().toStdString()))
    accept();
  else
    imDate1->setFocus(Qt::OtherFocusReason);
}

}  // namespace estimator::project::manager_dialogs
