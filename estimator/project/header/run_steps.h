#pragma once
// The calculation steps of the project's header data, registered with the run's step registry
// by the program's start-up (and by the batch calculation when it comes). The header tables
// (storeys, conditions, materials) are read by the steps of the other areas; this area has no
// step of its own yet, so it registers none and the run passes over what is not there.
#include "estimator/shell/run/steps.h"

namespace estimator::project::header {

void registerRunSteps(shell::run::StepRegistry& steps);

}  // namespace estimator::project::header
