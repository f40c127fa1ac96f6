#pragma once
// The opening list's screens join the program under the frame's opener "Com_L9_Click": the
// sheet, and in simple mode the simple-mode face in front of it.
#include <functional>
#include <optional>

#include "estimator/project/screens/screen_openers.h"
#include "estimator/shell/guide/guide_settings.h"

namespace estimator::lists::opening::screens {

// The workstation's guide file of the open program, for the simple-mode face's checks; none:
// no check is asked.
using GuideOf = std::function<std::optional<shell::guide::GuideSettings>()>;

void registerScreens(project::screens::OpenerRegistry& openers, GuideOf guide = {});

}  // namespace estimator::lists::opening::screens
