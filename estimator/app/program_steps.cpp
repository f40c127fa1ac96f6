/*
 * Passes one registry to the index, check and calculation areas in turn, so each adds its own
 * steps to it.
 */
#include "estimator/app/program_steps.h"

#include "estimator/calc/calculation_steps.h"
#include "estimator/checks/check_run.h"
#include "estimator/lists/index/index_builders.h"

namespace estimator::app {

void registerProgramSteps(shell::run::StepRegistry& steps) {
  lists::index::registerIndexSteps(steps);
  checks::registerCheckSteps(steps);
  calc::registerCalculationSteps(steps);
}

}  // namespace estimator::app
