#pragma once
// The take-off sheets B9, C9, G9, S7, S8, S9, W9 behind the main frame's openers "Com_H1_Click"
// ... "Com_H7_Click" (the opener checks and takes the sheet's lock, reads the screen choice and
// refuses the figure input while comment lines exist), and the error list's way to a sheet's line.
#include <QString>

#include "estimator/project/screens/screen_openers.h"
#include "estimator/takeoff/takeoff_sheets.h"

namespace estimator::takeoff::screens {

class TakeoffScreen;

void registerScreens(project::screens::OpenerRegistry& openers);

// Opens the sheet as the opener does and shows it; nullptr when its load failed (it has said
// why and closed again without saving).
TakeoffScreen* showTakeoffSheet(project::screens::ScreenContext& ctx, const TakeoffSheet& sheet);

}  // namespace estimator::takeoff::screens
