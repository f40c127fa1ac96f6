/*
 * Carries the CSV print settings over into the state that the printed reports work with, and
 * counts the divisions they select.
 */
#include "estimator/output/csv/report_state.h"

#include "estimator/output/queries/value_helpers.h"
#include "estimator/output/reports/report_support.h"

namespace estimator::output::csv {

print::PrintState reportState(platform::db::Connection& project, const queries::PrintSettings& settings) {
  print::PrintState state;
  state.settings.divisionRange = settings.divisionRange;
  state.settings.divisionFrom = settings.divisionStart;
  state.settings.divisionTo = settings.divisionEnd;
  state.settings.divisionTotal = settings.grandTotal;
  state.settings.pcOption = settings.pcOption;
  state.settings.divisionSplit = settings.byDivision;
  // The divisions are loaded with the settings filled above, so those must come first; the grand
  // total's division is not counted.
  for (const auto& d : reports::loadDivisions(project, state.settings))
    if (d.code != queries::kGrandTotalDivision) ++state.divisionCount;
  return state;
}

}  // namespace estimator::output::csv
