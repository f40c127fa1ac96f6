#pragma once
// The settings screens of the line conversions: "CAD変換（通り芯）" (frmSpPickBaseLine, command
// 100) with the grid names beside the selection frame, and "ＣＡＤ変換（任意芯）"
// (frmSpPickFreeLine, command 101) with the frame alone.
#include <QWidget>
#include <array>

#include "planeditor/model/reference/ref_pick.h"
#include "planeditor/shell/reference/pick_frame.h"

class QLineEdit;

namespace planeditor::shell::reference {

class frmSpPickBaseLine : public PickSettingDialog {
  Q_OBJECT

 public:
  frmSpPickBaseLine(const model::reference::LinePickForm& form, QWidget* parent);
  // The screen's values into the form (whatever closed it).
  void read(model::reference::LinePickForm& form) const;

  QGroupBox* fraAfter = nullptr;  // "変更後設定"
  QGroupBox* fraName = nullptr;   // "通り芯名称"
  std::array<QLineEdit*, 2> txtDispX{};
  std::array<QLineEdit*, 2> txtDispY{};

 protected:
  bool checkInput() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class frmSpPickFreeLine : public PickSettingDialog {
  Q_OBJECT

 public:
  frmSpPickFreeLine(const model::reference::LinePickForm& form, QWidget* parent);
  void read(model::reference::LinePickForm& form) const;
};

// Shows the screen modally over the parent, reads it back into the form and gives gnModeSet.
int showSpPickBaseLine(model::reference::LinePickForm& form, QWidget* parent);
int showSpPickFreeLine(model::reference::LinePickForm& form, QWidget* parent);

}  // namespace planeditor::shell::reference
