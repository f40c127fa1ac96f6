#pragma once
// The wall lists' screens join the program under the frame's openers "Com_L7_Click" (壁リスト)
// and "Com_L8_Click" (地下壁リスト). Until their overviews and the simple-mode face are there,
// every form of these openers shows the list's sheet.
#include "estimator/project/screens/screen_openers.h"

namespace estimator::lists::wall::screens {

void registerScreens(project::screens::OpenerRegistry& openers);

}  // namespace estimator::lists::wall::screens
