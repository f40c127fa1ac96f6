#pragma once
// The miscellaneous-data list's sheet joins the program under the frame's opener
// "Com_L11_Click" (雑資料リスト); the list has no other screen.
#include "estimator/project/screens/screen_openers.h"

namespace estimator::lists::misc_data::screens {

void registerScreens(project::screens::OpenerRegistry& openers);

}  // namespace estimator::lists::misc_data::screens
