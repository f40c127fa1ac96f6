#pragma once
// The general-purpose floor list's sheet joins the program under the frame's opener
// "Com_L5_Click".
#include "estimator/project/screens/screen_openers.h"

namespace estimator::lists::floor_general::screens {

void registerScreens(project::screens::OpenerRegistry& openers);

}  // namespace estimator::lists::floor_general::screens
