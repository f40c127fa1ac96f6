#pragma once
// The floor one-by-one step as the calculation run calls it.
#include "estimator/calc/common/element_run.h"
#include "estimator/calc/floor/one_by_one/rebar_seam.h"
#include "estimator/shell/run/run_state.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::floor::one_by_one {

// One transaction (unless the caller holds one). The records whose mark has no floor data (or
// void list) at a storey are listed in one message "計算実行エラー" (the first 20 and their
// number) and handed, line by line, to writeSkipped. Bars come from the installed pass (none:
// no bar rows).
void runOneByOneStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                     const shell::run::RunCaches& caches, const common::SkipWriter& writeSkipped = {},
                     const RebarFactory& rebar = {});

}  // namespace estimator::calc::floor::one_by_one
