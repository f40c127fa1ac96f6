#include "estimator/app/batch/program_steps.h"

#include "estimator/calc/calculation_steps.h"
#include "estimator/lists/index/index_builders.h"
#include "estimator/project/header/run_steps.h"

namespace estimator::app::batch {

void registerProgramSteps(shell::run::StepRegistry& steps) {
  project::header::registerRunSteps(steps);
  lists::index::registerIndexSteps(steps);
  calc::registerCalculationSteps(steps);
}

}  // namespace estimator::app::batch
