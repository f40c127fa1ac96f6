/*
 * Registers no steps; the registry passed in stays unchanged.
 */
#include "estimator/project/header/run_steps.h"

namespace estimator::project::header {

void registerRunSteps(shell::run::StepRegistry&) {}

}  // namespace estimator::project::header
