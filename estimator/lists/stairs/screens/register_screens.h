#pragma once
// The stairs list's screens join the program under the frame's opener "Com_L10_Click"
// (階段リスト): the sheet, and the overview over it. Until its simple-mode face is there, the
// simple-mode form shows the sheet.
#include "estimator/project/screens/screen_openers.h"

namespace estimator::lists::stairs::screens {

void registerScreens(project::screens::OpenerRegistry& openers);

}  // namespace estimator::lists::stairs::screens
