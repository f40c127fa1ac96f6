#pragma once
// The parapet list's screens join the program under the frame's opener "Com_L14_Click"
// (パラペットリスト). Until its overview and simple-mode face are there, every form of the opener
// shows the sheet.
#include "estimator/project/screens/screen_openers.h"

namespace estimator::lists::parapet::screens {

void registerScreens(project::screens::OpenerRegistry& openers);

}  // namespace estimator::lists::parapet::screens
