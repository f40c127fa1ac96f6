#pragma once
// The print state a report builder is prepared with when a CSV takes its lines from it: every
// selected division, the dialog's boxes, the project's division count.
#include "estimator/output/print/print_state.h"
#include "estimator/output/queries/print_settings.h"
#include "platform/db/connection.h"

namespace estimator::output::csv {

print::PrintState reportState(platform::db::Connection& project, const queries::PrintSettings& settings);

}  // namespace estimator::output::csv
