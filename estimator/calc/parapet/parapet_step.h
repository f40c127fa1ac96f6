#pragma once
// The parapet step as the calculation run calls it.
#include "estimator/calc/common/element_run.h"
#include "estimator/calc/parapet/parapet_run.h"
#include "estimator/shell/run/run_state.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::parapet {

// The take-off パラペット拾い line by line: for every storey of a line's range the list row of
// its mark, then for every take-off row the ends it meets, its concrete, formwork and bar rows. A
// storey without a list row gives no rows; it is noted and the line's rows go to the error list.
void Parapet_Keisan(ParapetRun& run, platform::progress::ProgressSink& progress);

// One transaction (unless the caller holds one); the notes once afterwards, as "計算実行エラー"
// (the first 20 and their number). The rows left out go to writeSkipped in the step's
// transaction (none: not written).
void runParapetStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                    const shell::run::RunCaches& caches, const shell::KizamiBand& band = {},
                    const common::SkipWriter& writeSkipped = {});

}  // namespace estimator::calc::parapet
