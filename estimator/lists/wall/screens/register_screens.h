#pragma once
// The wall lists' screens join the program under the frame's openers "Com_L7_Click" (壁リスト)
// and "Com_L8_Click" (地下壁リスト): each list's sheet, its overview and one-mark dialog, and the
// wall list's simple-mode face.
#include <functional>
#include <optional>

#include "estimator/project/screens/screen_openers.h"
#include "estimator/shell/guide/guide_settings.h"

namespace estimator::lists::wall::screens {

// The workstation's guide file of the open program, for the simple-mode face's guidance and
// checks; none: neither is shown.
using GuideOf = std::function<std::optional<shell::guide::GuideSettings>()>;

void registerScreens(project::screens::OpenerRegistry& openers, GuideOf guide = {});

}  // namespace estimator::lists::wall::screens
