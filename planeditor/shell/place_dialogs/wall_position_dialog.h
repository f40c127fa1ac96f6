#pragma once
// "壁開口部 位置指定" (frmSpMakeOpenWall): where a wall opening meets its wall, one of fifteen
// positions: nine small squares in three rows, three tall bars, three wide bars. The take-off
// reads the stored position; the plan only keeps it.
#include <QDialog>
#include <array>
#include <functional>

class QPushButton;
class QToolButton;

namespace planeditor::shell::place_dialogs {

class frmSpMakeOpenWall : public QDialog {
  Q_OBJECT
 public:
  // notify: "確定" posts the dialog's notice to the running command.
  explicit frmSpMakeOpenWall(QWidget* parent = nullptr, std::function<void()> notify = {});
  // The position chosen (0 to 14) shows selected; -1 selects nothing.
  void setInitialPosition(int index);
  int gnSetValue = -1;
  bool confirmed = false;
  QToolButton* position(int i) const { return buttons_[static_cast<std::size_t>(i)]; }
  QPushButton* cmdOk = nullptr;
  QPushButton* cmdCancel = nullptr;

 private:
  std::array<QToolButton*, 15> buttons_{};
  std::function<void()> notify_;
};

}  // namespace planeditor::shell::place_dialogs
