#pragma once
// The program's calculation steps, registered once for every batch test.
#include "estimator/app/program_steps.h"
#include "estimator/shell/run/steps.h"

namespace tests {

inline const estimator::shell::run::StepRegistry& programSteps() {
  static const estimator::shell::run::StepRegistry* steps = [] {
    auto* r = new estimator::shell::run::StepRegistry;
    estimator::app::registerProgramSteps(*r);
    return r;
  }();
  return *steps;
}

}  // namespace tests
