#pragma once
// The foundation list's screens join the program under the frame's opener "Com_L1_Click", the
// footing-slab haunch list's under "Com_L6_Click".
#include "estimator/project/screens/screen_openers.h"

namespace estimator::lists::foundation::screens {

void registerScreens(project::screens::OpenerRegistry& openers);

}  // namespace estimator::lists::foundation::screens
