#pragma once
// The check table by element, storey and mark (CheckTable_Sakusei), the last step of a run:
// 部位階記号別チェック rebuilt from the concrete rows of 計算 (no deductions, no rows of the
// derived and end-formwork passes, precast sub-division 3 left out): members, total length or
// area and, for beams, the average width in millimetres. One transaction (unless the caller
// holds one); a cancelled run leaves the table of the run before.
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::passes {

void CheckTable_Sakusei(platform::db::Connection& project, platform::progress::ProgressSink& progress);

}  // namespace estimator::calc::passes
