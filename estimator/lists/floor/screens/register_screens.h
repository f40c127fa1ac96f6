#pragma once
// The general floor list's screens join the program under the frame's opener "Com_L4_Click".
#include <functional>
#include <optional>

#include "estimator/project/screens/screen_openers.h"
#include "estimator/shell/guide/guide_settings.h"

namespace estimator::lists::floor::screens {

// The workstation's guide file of the open program, for the simple-mode screen's guidance and
// checks; none: neither is shown.
using GuideOf = std::function<std::optional<shell::guide::GuideSettings>()>;

void registerScreens(project::screens::OpenerRegistry& openers, GuideOf guide = {});

}  // namespace estimator::lists::floor::screens
