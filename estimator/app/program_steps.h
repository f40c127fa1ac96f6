#pragma once
// Every step of the calculation run the estimating program has, registered once: each area's
// own registration (the list indexes, the input checks, the calculation).
// The window program and the batch command both call this, so the two always run the same steps.
#include "estimator/shell/run/steps.h"

namespace estimator::app {

void registerProgramSteps(shell::run::StepRegistry& steps);

}  // namespace estimator::app
