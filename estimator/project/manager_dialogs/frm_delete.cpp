/*
 * Asks how one project is to be deleted and runs the delete. The radio buttons choose between the
 * trash folder and deletion for good, ok() turns that choice and the name into a call of
 * ProjectDelete, and the end it returns decides whether the dialog closes. The operation is held
 * by reference and must outlive the dialog.
 */
#include "estimator/project/manager_dialogs/frm_delete.h"

#include "estimator/shell/codingsheet/sheet_screen.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "estimator/shell/field_text.h"

namespace estimator::project::manager_dialogs {

Frm_DELETE::Frm_DELETE(operations::ProjectDelete& op, const QString& name, QWidget* parent) : QDialog(parent), op_(op) {
  setObjectName(QStringLiteral("Frm_DELETE"));
  setWindowTitle(QStringLiteral("削除"));
  Text1 = new QLineEdit(name, this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setReadOnly(true);
  auto* Frame1 = new QGroupBox(this);
  Option1 = new QRadioButton(QStringLiteral("退避ﾌｫﾙﾀﾞへ移動する"), Frame1);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option2 = new QRadioButton(QStringLiteral("削除する"), Frame1);
  Option2->setObjectName(QStringLiteral("Option2"));
  // The two buttons share Frame1 as parent, which makes them exclusive. With one checked from the
  // start, ok() needs to look at Option1 alone.
  Option1->setChecked(true);
  auto* options = new QVBoxLayout(Frame1);
  options->addWidget(Option1);
  options->addWidget(Option2);
  Command1 = new QPushButton(QStringLiteral("ＯＫ"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setDefault(true);
  Command2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  Command2->setObjectName(QStringLiteral("Command2"));

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel(QStringLiteral("ﾌｧｲﾙ名"), this));
  nameRow->addWidget(Text1, 1);
  // The extension is just a label beside the box; the name passed on does not contain it.
  nameRow->addWidget(new QLabel(QStringLiteral(".mdf"), this));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(nameRow);
  layout->addWidget(Frame1);
  layout->addLayout(buttons);
  setMinimumWidth(420);

  connect(Command1, &QPushButton::clicked, this, &Frm_DELETE::ok);
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void Frm_DELETE::ok() {
  using operations::DeleteWay;
  const DeleteWay way = Option1->isChecked() ? DeleteWay::Trash : DeleteWay::Delete;
  const std::string name = shell::trimSpaces(Text1->text().toStdString());
  // The question answered No keeps the dialog; a delete that ran (or failed and was undone)
  // closes it. The work runs under the busy pointer (a box shows the ordinary one).
  {
    // The inner block ends the busy pointer's life before accept() is reached.
    const shell::codingsheet::BusyCursor busy;
    end_ = op_.run(name, way);
  }
  if (end_ != operations::DeleteEnd::Declined) accept();
}

}  // namespace estimator::project::manager_dialogs
