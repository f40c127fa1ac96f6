#pragma once
// The error list behind the frame's command "mnu_Errorlist".
#include "estimator/project/screens/screen_openers.h"

namespace estimator::output::error_list::screens {

void registerScreens(project::screens::OpenerRegistry& openers);

}  // namespace estimator::output::error_list::screens
