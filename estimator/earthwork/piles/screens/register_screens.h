#pragma once
// The pile buttons of the earthwork main screen: "杭リスト" (lock 57 by check and take, then
// Form_A02_222), "杭拾い" (lock 58, then Form_A02_01_Sub) and "杭ﾃﾞｰﾀ作成" (Form_A06_New4).
#include <functional>
#include <optional>

#include "estimator/project/screens/screen_context.h"
#include "estimator/project/screens/seq_seek.h"
#include "estimator/shell/guide/guide_settings.h"

namespace estimator::earthwork::piles::screens {

using GuideOf = std::function<std::optional<shell::guide::GuideSettings>()>;

void registerScreens(GuideOf guide);

// Takes a pile lock (57, 58) for the user by check and take; a refusal is shown. False then.
bool takePileLock(project::screens::ScreenContext& ctx, int lock);

}  // namespace estimator::earthwork::piles::screens
