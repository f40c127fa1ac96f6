#pragma once
// The opening list's screens join the program under the frame's opener "Com_L9_Click". Until
// its simple-mode face is there, simple mode shows the sheet too.
#include "estimator/project/screens/screen_openers.h"

namespace estimator::lists::opening::screens {

void registerScreens(project::screens::OpenerRegistry& openers);

}  // namespace estimator::lists::opening::screens
