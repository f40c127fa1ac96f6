#pragma once
// The rotation dialog of the footing and column rotate ("部材回転"): two rotation buttons, the
// two kinds that take part, "確定" and "取消し". Every button tells the running command.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/edit/rotate_command.h"

class QCheckBox;
class QPushButton;

namespace planeditor::shell::edit_dialogs {

class frmEditSpRotate : public QDialog {
  Q_OBJECT
 public:
  // notify: the notice of a button for the running command.
  explicit frmEditSpRotate(QWidget* parent = nullptr, std::function<void(const std::string&)> notify = {});
  QPushButton* cmdRotate[2]{};
  QCheckBox* chkSp[2]{};
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  std::function<void(const std::string&)> notify_;
};

// The command context's edit part on the window: the rotation dialog with the window as its
// parent, its notices going to the manager's running command, shown through ui::dialogs().
std::shared_ptr<const commands::edit::EditDialogs> editDialogs(QWidget* window, commands::CommandManager& manager);

}  // namespace planeditor::shell::edit_dialogs
