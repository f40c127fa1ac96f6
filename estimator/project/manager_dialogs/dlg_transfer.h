#pragma once
// dlgTransfer ("物件ﾌｧｲﾙの移動"): one project's database files moved into another folder of the
// DATA tree and the register row pointed there, on ProjectMove's steps (a failed move leaves the
// project attached in its old folder). "OK" does the whole move and closes; a refusal or Cancel
// of the question keeps the dialog open.
#include <QDialog>

#include <string>
#include <vector>

#include "estimator/project/operations/project_copy.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace estimator::project {
class FolderTree;
}

namespace estimator::project::manager_dialogs {

// The folders a project may be moved into: "DATA" and every folder below it, as tree paths.
std::vector<std::string> transferFolders(const FolderTree& tree);
// The target a folder list key names: the key from the data folder's text on (whole without it).
std::string transferTarget(const std::string& key);

class dlgTransfer : public QDialog {
  Q_OBJECT
 public:
  dlgTransfer(operations::OperationServices services, const QString& name, const std::vector<std::string>& folders,
              QWidget* parent = nullptr);

  QLineEdit* txtName = nullptr;  // the project file name
  QLabel* Label2 = nullptr;      // the folder the project lies in now
  QComboBox* ImCombo = nullptr;  // the folders; each item's data its full path
  QLabel* Label3 = nullptr;      // the chosen target folder
  QLineEdit* imDate1 = nullptr;  // the date written into the register
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  // A step of the move a test makes fail.
  operations::StepFailure failAt;

 private:
  void chooseTarget(int index);
  void ok();

  operations::OperationServices s_;
};

}  // namespace estimator::project::manager_dialogs
