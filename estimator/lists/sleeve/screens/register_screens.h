#pragma once
// The sleeve list's screen joins the program under the frame's opener "Com_L15_Click".
#include <functional>
#include <optional>

#include "estimator/project/screens/screen_openers.h"
#include "estimator/shell/guide/guide_settings.h"

namespace estimator::lists::sleeve::screens {

// The workstation's guide file of the open program; none: no guidance and no simple check.
using GuideOf = std::function<std::optional<shell::guide::GuideSettings>()>;

void registerScreens(project::screens::OpenerRegistry& openers, GuideOf guide = {});

}  // namespace estimator::lists::sleeve::screens
