#pragma once
// The beam standards pages of choices and the spiral joint page: 最上階大梁上端定着 (Frm_HRK_M4:
// how top-storey girder top bars are anchored, written to the terminal and the horizontal
// column alike), 柱巾加算定着設定 (Frm_HRK_M13: where the column width is added to girder
// anchorages; a value of no option chooses its default) and スパイラル筋継手長さ (Frm_HRK_M12).
// Master editions Frm_HRM_Mn.
#include "estimator/standards/screens/choice_page.h"
#include "estimator/standards/screens/spiral_joint_page.h"

namespace estimator::standards::beam::screens {

const standards::screens::ChoicePageDef& topAnchoragePage();
const standards::screens::ChoicePageDef& columnWidthPage();
const standards::screens::SpiralJointDef& spiralJointPage();

}  // namespace estimator::standards::beam::screens
