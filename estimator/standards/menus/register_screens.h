#pragma once
// The standards menus behind the frame's openers: 基準(&S) → 柱 (Com_K2_Click, Frm_HK_Menu).
#include "estimator/project/screens/screen_openers.h"

namespace estimator::standards::screens {

void registerScreens(project::screens::OpenerRegistry& registry);

}  // namespace estimator::standards::screens
