#pragma once
// What every check of a run is given: the project connection, the progress window with the
// stop flag, the run's state, the error-list writer and the check mode.
//
// The stop flag is the progress sink's cancel flag: 1 the user cancelled, 2 the storey table is
// empty. A check tests for 1 after each progress update and returns at once when it sees it,
// leaving the rows it has written. Checks run inside the check run's transaction; they open
// none of their own.
#include <string>
#include <string_view>

#include "estimator/checks/check_state.h"
#include "estimator/checks/error_list.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::checks {

struct CheckContext {
  platform::db::Connection& project;
  platform::progress::ProgressSink& progress;
  CheckState& state;
  ErrorListWriter& errors;
  // 0 plain run, 1 all checks and calculation, 2 list checks, 3 miscellaneous take-off check,
  // 4 list and miscellaneous take-off checks.
  int mode = 0;

  // M_WideUse.Progress_Set: bar and caption when percent is 100 or less; in every case pending
  // window events go through, where a cancel is seen.
  void Progress_Set(int percent, const std::string& caption) {
    if (percent >= 0 && percent <= 100) progress.detail(caption);
    progress.setPercent(percent);
  }
  bool cancelled() const { return progress.cancelFlag() == 1; }
  // M_WideUse.ErrorList_Add.
  void add(std::string_view category, std::string_view seq, std::string_view code) { errors.add(category, seq, code); }
  // Whether the take-off tables are checked in this mode (the lists are in every mode but 3).
  bool takeOffs() const { return mode == 0 || mode == 1; }
};

}  // namespace estimator::checks
