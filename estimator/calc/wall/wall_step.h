#pragma once
// The wall step as the calculation run calls it, and its parts.
#include "estimator/calc/common/element_run.h"
#include "estimator/calc/wall/wall_run.h"
#include "estimator/shell/run/run_state.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::wall {

// The codes of the take-off rows the step lists (level W of エラーリスト, sheet "W9").
inline constexpr const char* kNoListRow = "W79900";      // no list row at a storey: calculated as thickness 0
inline constexpr const char* kGroupSkipped = "W79910";   // a storey name not in 階基準, or 地下壁指示 not blank or B
inline constexpr const char* kNoHostWall = "W79920";     // an opening before any wall of its group
inline constexpr const char* kNotWhole = "W79930";       // ＩＤ or 躯体区分 not a whole number: taken as blank
inline constexpr const char* kSlitNotNumber = "W79940";  // a slit thickness or length not a number: taken as blank

// Reads 壁拾い and calculates every group, storey and pass, under the window the run began.
void Kabe_Keisan(WallRun& run, platform::progress::ProgressSink& progress);

// The parts, on the current element of the run.
void Kabe_DataSet(WallRun& run);
bool PCKubun_Hantei(WallRun& run);
void Kabe_Con(WallRun& run);
void Kabe_Katawaku(WallRun& run);
void Kosyo_Add(WallRun& run);
// A shaped opening of shape 1 to 13.
void Kaikou_Con_Keijou(WallRun& run, int shape);
void Kaikou_Katawaku_Keijou(WallRun& run, int shape);
void Kabe_Koguchi(WallRun& run, Currency thickness);

// One transaction (unless the caller holds one); the marks without a list row are listed once
// after the step in "計算実行エラー" (the first 20 and their number); the rows listed go to
// writeSkipped in the step's transaction.
void runWallStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                 const shell::run::RunCaches& caches, const common::SkipWriter& writeSkipped = {},
                 const WallBodyBars& bodyBars = {});

}  // namespace estimator::calc::wall
