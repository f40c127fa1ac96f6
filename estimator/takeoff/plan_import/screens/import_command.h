#pragma once
// "伏図入力" (btnCadIn): the plan data import behind lock 42, its dialog previewing the take-off
// through the figure sheets' work tables.
#include <functional>

#include "estimator/project/frame_context.h"
#include "estimator/project/screens/screen_openers.h"

namespace estimator::takeoff::plan_import::screens {

void registerImportCommand(project::screens::OpenerRegistry& openers, std::function<project::FrameContext*()> context);

}  // namespace estimator::takeoff::plan_import::screens
