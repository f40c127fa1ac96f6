#pragma once
// The generator buttons of the earthwork main screen: "ＲＣ地業ﾃﾞｰﾀ作成" (Form_A06_New2) and
// "土工事伏図取込" (Form_A06_New3, on the plan data root of the program's server).
#include <functional>

#include "estimator/project/frame_context.h"

namespace estimator::earthwork::groundwork::screens {

void registerScreens(std::function<project::FrameContext*()> context);

}  // namespace estimator::earthwork::groundwork::screens
