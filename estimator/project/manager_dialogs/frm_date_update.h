#pragma once
// Frm_DateUpdate ("ﾃﾞｰﾀ情報更新"): the register's date and management number of a project. "更新"
// writes them; a date that is no date, or a refused write, keeps the dialog open.
#include <QDialog>

#include "estimator/project/operations/project_copy.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace estimator::project::manager_dialogs {

class Frm_DateUpdate : public QDialog {
  Q_OBJECT
 public:
  Frm_DateUpdate(operations::OperationServices services, const QString& name, const QString& date,
                 const QString& number, QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;      // the project's name
  QLineEdit* imText1 = nullptr;  // management number
  QLineEdit* imDate1 = nullptr;  // date
  QPushButton* OK = nullptr;
  QPushButton* Cancel = nullptr;

 private:
  void ok();

  operations::OperationServices s_;
};

}  // namespace estimator::project::manager_dialogs
