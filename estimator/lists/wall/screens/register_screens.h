#pragma once
// The wall lists' screens join the program under the frame's openers "Com_L7_Click" (壁リスト)
// and "Com_L8_Click" (地下壁リスト): each list's sheet and its overview. Until the wall list's
// simple-mode face is there, simple mode shows its sheet.
#include "estimator/project/screens/screen_openers.h"

namespace estimator::lists::wall::screens {

void registerScreens(project::screens::OpenerRegistry& openers);

}  // namespace estimator::lists::wall::screens
