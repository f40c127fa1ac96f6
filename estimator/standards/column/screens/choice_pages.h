#pragma once
// The column pages that are one choice: 最上階フック設定 (Frm_HK_M7, master Frm_HM_M7: hooks of the
// main bars at the top storey) and 最下階継手計測 (FRM_HK_M8, master Frm_HM_M8: whether the
// joints at the bottom storey are measured).
#include "estimator/standards/screens/choice_page.h"

namespace estimator::standards::column::screens {

const standards::screens::ChoicePageDef& topHookPage();
const standards::screens::ChoicePageDef& bottomJointPage();

}  // namespace estimator::standards::column::screens
