#include "estimator/output/reports/report_steps.h"

#include "estimator/output/print/page_frame.h"

namespace estimator::output::reports {

void closePage(core::ReportRun& run, print::PrintState& state, PageCounters& counters) {
  print::Set_Footer(run, state);
  if (run.pageBreakAsked() || counters.lineState != 0) counters.pageEnd(state);
}

}  // namespace estimator::output::reports
