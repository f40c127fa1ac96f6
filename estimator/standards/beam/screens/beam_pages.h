#pragma once
// The beam standards pages of choices and the spiral joint page: 最上階大梁上端定着 (Frm_HRK_M4:
// how top-storey girder top bars are anchored, written to the terminal and the horizontal
// column alike), 柱巾加算定着設定 (Frm_HRK_M13: where the column width is added to girder
// anchorages; a value of no option chooses its default) and スパイラル筋継手長さ (Frm_HRK_M12).
// Master editions Frm_HRM_Mn.
#include <QPushButton>

#include "estimator/standards/screens/choice_page.h"
#include "estimator/standards/screens/spiral_joint_page.h"

namespace estimator::standards::beam::screens {

const standards::screens::ChoicePageDef& topAnchoragePage();
const standards::screens::ChoicePageDef& columnWidthPage();
const standards::screens::SpiralJointDef& spiralJointPage();

// 小梁下端エンド筋長さ (Frm_HRK_M5, master Frm_HRM_M5): which beams the bottom end bars apply to,
// with the buttons of the continuous and single beams' fraction dialogs, which write their own
// columns when they close.
class EndBarPage : public standards::screens::ChoicePage {
  Q_OBJECT
 public:
  explicit EndBarPage(standards::screens::PageHost host, QWidget* parent = nullptr);
  QPushButton* Command3 = nullptr;  // 連続梁
  QPushButton* Command4 = nullptr;  // 単独梁
};

}  // namespace estimator::standards::beam::screens
