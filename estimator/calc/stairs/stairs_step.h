#pragma once
// The stairs step as the calculation run calls it.
#include "estimator/calc/common/element_run.h"
#include "estimator/calc/stairs/stairs_run.h"
#include "estimator/shell/run/run_state.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::stairs {

// The take-off 階段拾い mark group by mark group: for every storey of a group's range the list
// row of the mark, then the concrete, formwork and bar rows of every take-off row. A storey
// without a list row gives no rows; it is noted and the group's rows go to the error list.
void Kaidan_Keisan(StairsRun& run, platform::progress::ProgressSink& progress);

// One transaction (unless the caller holds one); the notes once afterwards, as "計算実行エラー"
// (the first 20 and their number). The rows left out go to writeSkipped in the step's
// transaction (none: not written).
void runStairsStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                   const shell::run::RunCaches& caches, const shell::KizamiBand& band = {},
                   const common::SkipWriter& writeSkipped = {});

}  // namespace estimator::calc::stairs
