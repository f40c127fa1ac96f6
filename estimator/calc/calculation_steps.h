#pragma once
// The steps of the calculation run that the calculation subsystem owns: the input checks
// (Chk_Main), the storey composition (KaiKousei_Sakusei), the column calculation
// (Hashira_Keisan), the derived quantities (Hasei_Keisan) and the end-formwork totals
// (Koguchi_Syukei). The program and the batch command both register them through this one call.
#include <vector>

#include "estimator/calc/common/element_run.h"
#include "estimator/shell/run/run_state.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/run/steps.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc {

void registerCalculationSteps(shell::run::StepRegistry& steps);

// The column step as the run calls it: one transaction (unless the caller holds one), so a
// step that fails leaves nothing of its rows; afterwards the storeys skipped for a mark without
// a list index row are listed in one message "計算実行エラー", and every take-off row left out is
// written to エラーリスト (writeSkippedRows). The caches are the run's: storeys, anchorage settings and bar names.
void runColumnStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                   const shell::run::RunCaches& caches, const shell::KizamiBand& band);

// The beam step likewise: one transaction; spans without a section, lines on storeys the storey
// table does not name and spans before the first header are listed in one message afterwards.
// The run passes its anchorage settings, bar names and stock-length bands; the short form reads
// them from the project itself.
void runBeamStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                 const shell::run::RunCaches& caches, const shell::KizamiBand& band);
void runBeamStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt);

// The rows an element step left out, into エラーリスト at level W with their definitions' texts.
void writeSkippedRows(platform::db::Connection& project, const std::vector<common::SkippedRow>& rows);

}  // namespace estimator::calc
