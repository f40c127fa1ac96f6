#pragma once
// The foundation step as the calculation run calls it.
#include "estimator/calc/common/element_run.h"
#include "estimator/shell/run/run_state.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::foundation {

// One transaction (unless the caller holds one), so a step that fails leaves nothing of its
// rows; afterwards the groups skipped for want of a list row are listed in one message
// "計算実行エラー" (the first 20 and their number). The bar rows step their lengths by band. The
// rows left out are handed to writeSkipped, in the step's transaction (none: not written).
void runFoundationStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                       const shell::run::RunCaches& caches, const shell::KizamiBand& band = {},
                       const common::SkipWriter& writeSkipped = {});

// The text of that message for the skipped groups' lines.
std::string missingListNote(const std::vector<std::string>& lines);

}  // namespace estimator::calc::foundation
