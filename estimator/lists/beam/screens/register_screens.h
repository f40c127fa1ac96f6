#pragma once
// The beam list's screens join the program under the frame's opener "Com_L3_Click".
#include "estimator/project/screens/screen_openers.h"

namespace estimator::lists::beam::screens {

void registerScreens(project::screens::OpenerRegistry& openers);

}  // namespace estimator::lists::beam::screens
