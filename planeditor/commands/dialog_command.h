#pragma once
// Commands driven by a modeless dialog: the command opens the dialog when it starts, the dialog
// talks back through notices (text events such as kDlgOkEnd), and the dialog goes when the command
// ends, however it ends. The dialogs are the window's (Qt); the commands reach them through an
// interface derived from CommandDialog, which the window's adapter implements and tests fake.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "planeditor/commands/command_manager.h"

namespace planeditor::commands {

class CommandDialog {
 public:
  virtual ~CommandDialog() = default;
  virtual void show() = 0;
  // Hidden and let go; nothing when the user closed it already.
  virtual void close() = 0;
  // Still there (the user may have closed it meanwhile).
  virtual bool open() const = 0;
};

template <class D>
class DialogCommand : public Command {
 public:
  using Opener = std::function<std::unique_ptr<D>()>;
  DialogCommand(CommandManager& manager, Opener opener, std::string comName, std::string guide)
      : manager_(manager), opener_(std::move(opener)), comName_(std::move(comName)), guide_(std::move(guide)) {}
  ~DialogCommand() override { closeDialog(); }
  bool execute() override {
    if (opener_) dialog_ = opener_();
    manager_.setComName(comName_);
    manager_.setGuide(guide_);
    if (dialog_) dialog_->show();
    return false;
  }

 protected:
  // The dialog while it is open; nullptr once it has gone.
  D* dialog() const { return dialog_ && dialog_->open() ? dialog_.get() : nullptr; }
  void closeDialog() {
    if (dialog_) dialog_->close();
    dialog_.reset();
  }
  CommandManager& manager_;

 private:
  Opener opener_;
  std::string comName_, guide_;
  std::unique_ptr<D> dialog_;
};

}  // namespace planeditor::commands
