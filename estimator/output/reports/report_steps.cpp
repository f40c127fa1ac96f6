/*
 * Draws the footer at a page's end before the counters move on, and raises the error that stops a
 * rerun whose rows are gone.
 */
#include "estimator/output/reports/report_steps.h"

#include <stdexcept>

#include "estimator/output/print/page_frame.h"

namespace estimator::output::reports {

void closePage(core::ReportRun& run, print::PrintState& state, PageCounters& counters) {
  print::Set_Footer(run, state);
  // Comes after the footer because pageEnd raises state's running page number in a batch.
  if (run.pageBreakAsked() || counters.lineState != 0) counters.pageEnd(state);
}

void rowsGoneSinceFirstRun(const std::string& report) {
  throw std::runtime_error(report + ": no rows left since the report was prepared (the data changed between runs)");
}

}  // namespace estimator::output::reports
