#pragma once
// "根切り図選択表示" (frmSoilDispPart): which lines and fills of the earthwork drawing are shown,
// seven boxes in the frame "選択", "確定" and "取消".
#include <QDialog>
#include <array>

class QCheckBox;
class QPushButton;

namespace planeditor::shell::earthwork {

class frmSoilDispPart : public QDialog {
  Q_OBJECT
 public:
  explicit frmSoilDispPart(const std::array<bool, 7>& shown, QWidget* parent = nullptr);
  std::array<bool, 7> switches() const;
  std::array<QCheckBox*, 7> chkDisp{};
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
};

}  // namespace planeditor::shell::earthwork
