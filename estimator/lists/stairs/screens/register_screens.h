#pragma once
// The stairs list's screens join the program under the frame's opener "Com_L10_Click"
// (階段リスト): the sheet, the overview over it, and the simple-mode face over it.
#include <functional>
#include <optional>

#include "estimator/project/screens/screen_openers.h"
#include "estimator/shell/guide/guide_settings.h"

namespace estimator::lists::stairs::screens {

// The workstation's guide file of the open program, for the simple-mode face's guidance and
// check; none: neither is shown.
using GuideOf = std::function<std::optional<shell::guide::GuideSettings>()>;

void registerScreens(project::screens::OpenerRegistry& openers, GuideOf guide = {});

}  // namespace estimator::lists::stairs::screens
