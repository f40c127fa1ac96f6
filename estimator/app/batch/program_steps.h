#pragma once
// Every step of the calculation run the estimating program has, registered once: the header's
// steps, the list indexes and the calculation. The window program and the batch command both
// call this, so the two always run the same steps.
#include "estimator/shell/run/steps.h"

namespace estimator::app::batch {

void registerProgramSteps(shell::run::StepRegistry& steps);

}  // namespace estimator::app::batch
