#pragma once
// Frm_DELETE ("削除"): deletes the chosen project, to the trash ("退避ﾌｫﾙﾀﾞへ移動する", chosen at
// opening) or for good ("削除する"). OK asks first; No keeps the dialog open, any other end of
// the delete closes it.
#include <QDialog>

#include "estimator/project/operations/project_delete.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace estimator::project::manager_dialogs {

class Frm_DELETE : public QDialog {
  Q_OBJECT
 public:
  Frm_DELETE(operations::ProjectDelete& op, const QString& name, QWidget* parent = nullptr);

  operations::DeleteEnd end() const { return end_; }

  QLineEdit* Text1 = nullptr;
  QRadioButton* Option1 = nullptr;  // to the trash
  QRadioButton* Option2 = nullptr;  // for good
  QPushButton* Command1 = nullptr;  // OK
  QPushButton* Command2 = nullptr;  // cancel

 private:
  void ok();

  operations::ProjectDelete& op_;
  operations::DeleteEnd end_ = operations::DeleteEnd::Declined;
};

}  // namespace estimator::project::manager_dialogs
