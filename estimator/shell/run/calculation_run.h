#pragma once
// The calculation run (MDIFrm_MENU.Keisan_Run): from the user's command to the final message,
// it takes the run lock, renumbers the input, runs the checks, empties the old results, runs the
// registered calculation steps in their fixed order, records the outcome in バージョン and
// offers to print.
//
// States, and what moves the run from one to the next:
//
//   Idle ──takeRunLock refused──────────────────────────────────▶ Refused   (nothing changed)
//     │ takeRunLock
//     ▼
//   Locked ──confirmation declined / scope 0──▶ releaseRunLock ──▶ Declined  (nothing changed)
//     │ confirmed ──touchRegister throws (no stamp said)──▶ releaseRunLock ──▶ NotStarted
//     │ touchRegister; BtnEnabledCTL("ZZ", 1); progress windows up
//     ▼
//   Renumbering (cancel hidden) ──flag 1 after a table──────────────────────┐
//     │ all 28 tables                                                       │
//     ▼                                                                     │
//   Checking (cancel shown) ──flag 1──────────────────────────────────────▶│ Cancelled (4)
//     │  ├─ F or E rows in エラーリスト ─────────────────────▶ InputErrors (3)
//     │  └─ check scope 2, 3, 4: "チェックが終了しました…" ──▶ CheckOnly (0)
//     ▼                                                                     │
//   Preparing (Cancelled (4) recorded in the transaction that empties the   │
//             18 result tables; storey and anchorage caches)               │
//     ▼                                                                     │
//   Calculating: each row of calculationSteps(), flag ≠ 0 before a row ────▶│
//     ▼ flag ≠ 0 once more ────────────────────────────────────────────────┘
//   Calculated (1), or UnitWeightMismatch (2) when 単重アンマッチ holds rows; either with the
//   count of take-off rows the steps left out (エラーリスト, level W), said in the closing message
//
//   Any exception from a stage (a step, the renumbering, the checks, a cache load, the reading
//   of 計算情報) ──▶ Failed: the user is told which stage failed and why; recorded as
//   Cancelled (4) with the results emptied, never as calculated.
//
//   Ending, on every path past Locked: caches freed, progress windows closed,
//   BtnEnabledCTL("ZZ", 0), default pointer; the results emptied unless calculated and the code
//   written, in one transaction (1 or 2 only here, at the very end); the closing message or
//   print offer; then releaseRunLock, after the print command. A run killed at any point thus
//   leaves either the earlier run's results with its code, or code 4.
#include <functional>
#include <optional>
#include <string>

#include "estimator/shell/run/result_reset.h"
#include "estimator/shell/run/run_interfaces.h"
#include "estimator/shell/run/run_state.h"
#include "estimator/shell/run/steps.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::shell::run {

struct RunServices {
  platform::db::Connection& project;
  RunLocks& locks;
  RunHost& host;
  UserPrompt& prompt;
  platform::progress::ProgressSink& progress;
};

struct RunSettings {
  bool switchMode = false;  // SwitchMode: the check scope window instead of the plain question
  ProgramVersion version;   // written to バージョン
  std::function<LocalStamp()> clock = &LocalStamp::now;
};

struct RunOutcome {
  enum class Status {
    Refused,   // another user holds a lock of the project
    Declined,  // the user did not confirm
    NotStarted,  // the host's stamp failed with an error it did not say (shown now); nothing changed
    Ended,     // the run went through to its ending
  };
  Status status = Status::Refused;
  std::optional<RunCode> code;  // the code written to バージョン; nothing when it could not be written
  std::string failedStage;      // the caption of the stage that failed, "" when none did
  std::string failure;          // the error of that stage
  // Calculated (1 or 2), but this many take-off rows were left out (listed in エラーリスト):
  // the closing message says so, and the batch command reports it.
  int skippedRows = 0;
};

RunOutcome Keisan_Run(RunServices& services, const StepRegistry& steps, RunState& state,
                      const RunSettings& settings);

// The renumbering of the input before the checks: the progress item, the tables in the order
// they are renumbered (雑拾い and 雑拾いＡ back to back, the flag tested after both) and how
// the bar moves.
struct RenumberRow {
  enum class Bar { Advance, EventsOnly, None };
  std::string_view label;
  std::vector<int> tables;
  Bar bar;
};
const std::vector<RenumberRow>& renumberRows();

// The result tables the run empties itself before the steps (the totals passes empty theirs).
inline constexpr std::array<std::string_view, 18> kRunResultTables{
    "計算",           "定着プレート計算", "派生",         "小口型枠",       "定尺集計",     "壁スリット",
    "高所",           "止め型枠",         "鉄筋架台計算", "鉄筋架台集計",   "かんざし筋計算", "かんざし筋集計",
    "グラウト",       "リレージョイント", "ＰＣ柱内定着筋明細", "外構計算", "外構壁スリット", "外構定着プレート計算"};

}  // namespace estimator::shell::run
