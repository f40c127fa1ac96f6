#pragma once
// The column list's screens join the program under the frame's opener "Com_L2_Click".
#include "estimator/project/screens/screen_openers.h"

namespace estimator::lists::column::screens {

void registerScreens(project::screens::OpenerRegistry& openers);

}  // namespace estimator::lists::column::screens
