#pragma once
// The report builders of the program, registered by report code: a code listed here is a report
// the print settings dialog offers and the print runs build.
#include "estimator/output/print/print_run.h"

namespace estimator::output::reports {

void registerBuilders(print::BuilderRegistry& builders);

}  // namespace estimator::output::reports
