#pragma once
// The screens of the project's header data, registered with the frame's openers by the
// program's start-up (never by the frame itself):
//
//   Com_G7_Click  the storey table Frm_G7 (lock 7; the storey form screen comes with a later
//                 part of the program, until then screen choice 12 = 1 keeps the table)
//   mnu_JYOUKEN   the calculation conditions Frm_KJ_Settei (lock 37, refused while another
//                 user holds any lock of the project), modeless
//   Com_G7_Click  the storey form Frm_G7_Sub (screen choice 12 = 1) and, when `storeyGuide` is
//                 given, the simple-mode storey screen Frm_G7_Sub222 (storey/register_screens.h)
#include <functional>

#include "estimator/project/header/screens/storey/register_screens.h"
#include "estimator/project/screens/screen_openers.h"

namespace estimator::project::header::screens {

void registerScreens(project::screens::OpenerRegistry& openers, std::function<storey::StoreyGuide()> storeyGuide = {});

}  // namespace estimator::project::header::screens
