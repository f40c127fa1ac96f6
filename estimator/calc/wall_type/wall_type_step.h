#pragma once
// The wall-type step (壁式計算) as the calculation run calls it, and its row writers.
#include "estimator/calc/common/element_run.h"
#include "estimator/calc/wall_type/wall_type_run.h"
#include "estimator/shell/run/run_state.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::wall_type {

// The codes of the take-off rows the step lists (level W of エラーリスト, sheet "WZ").
inline constexpr const char* kUnknownStorey = "W79950";  // 階１ or 階２ not in 階基準: the line is left out
inline constexpr const char* kUnknownFitting = "W79960"; // 建具記号 not in 建具開口リスト: the opening is left out
inline constexpr const char* kNotWhole = "W79970";       // ＩＤ or a 躯体区分 not a whole number: taken as blank

// Reads 壁式拾い and calculates every line at each of its storeys.
void Kabesiki_Keisan(WallTypeRun& run, platform::progress::ProgressSink& progress);

// The row writers, on the current row of the run.
void Concrete_Add(WallTypeRun& run);
void Katawaku_Add(WallTypeRun& run);
// The end formwork of the wall's "T" ends that qualify.
void Koguchi_Rows(WallTypeRun& run);

// One transaction (unless the caller holds one); the rows left out are listed once after the
// step in "計算実行エラー" and go to writeSkipped in the step's transaction.
void runWallTypeStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                     const shell::run::RunCaches& caches, const shell::KizamiBand& band,
                     const common::SkipWriter& writeSkipped = {});

}  // namespace estimator::calc::wall_type
