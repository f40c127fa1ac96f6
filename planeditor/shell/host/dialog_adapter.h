#pragma once
// A window's modeless dialog as its command sees it (CommandDialog): shown, then hidden and let
// go when the command ends, or gone already when the user closed it.
#include <QPointer>

namespace planeditor::shell::host {

template <class Interface, class Dialog>
class DialogAdapter : public Interface {
 public:
  explicit DialogAdapter(Dialog* dialog, bool activate = false) : dialog_(dialog), activate_(activate) {}
  void show() override {
    dialog_->show();
    if (activate_) dialog_->activateWindow();
  }
  void close() override {
    if (dialog_) {
      dialog_->hide();
      dialog_->deleteLater();
    }
    dialog_.clear();
  }
  bool open() const override { return !dialog_.isNull(); }

 protected:
  QPointer<Dialog> dialog_;

 private:
  bool activate_;
};

}  // namespace planeditor::shell::host
