#pragma once
// A calculation run killed outright (SIGKILL in a forked child) at each named point of the run:
// afterwards the project holds either the earlier run's results under its code, or code 4
// ("cancelled") — never "calculated" on emptied or partial results. The cases and the run are
// shared by the embedded engine's test and the server engine's.
#include <ostream>

#include "estimator/shell/run/calculation_run.h"
#include "tests/estimator/shell/run/run_fixture.h"

namespace estimator::shell::run::kill_cases {

using platform::db::Connection;

constexpr int kEarlierRows = 250;   // the results of the earlier, finished run
constexpr int kRowsPerStep = 50;    // what each calculation step of the killed run writes

inline void addResultRows(Connection& c, int n) {
  auto tx = c.begin(platform::db::TxMode::Immediate);
  for (int i = 0; i < n; ++i) c.exec("INSERT INTO 計算 (連番) SELECT coalesce(max(連番), 0) + 1 FROM 計算");
  tx.commit();
}

struct KillCase {
  const char* point;
  bool earlierRunStands;  // true: the earlier results and code 1; false: code 4
};
inline std::ostream& operator<<(std::ostream& os, const KillCase& c) { return os << c.point; }

inline const KillCase kKillCases[] = {
    {"run.renumbered", true}, {"run.renumbered#27", true},
    {"run.step", true},  // the checks, before any result is touched
    {"run.after_clear", false}, {"run.step#2", false}, {"run.step#4", false}, {"run.step#20", false},
    {"run.before_record", false}};

// The earlier, finished run: its results and its code.
inline void finishEarlierRun(Connection& c) {
  c.exec("DELETE FROM 計算情報");
  c.exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 床計算) VALUES (1, 0, 3)");
  addResultRows(c, kEarlierRows);
  Version_Set(c, RunCode::Calculated, {3, 1, 0}, {2025, 3, 1, 8, 0});
}

// The whole run, in the child, on a connection of the child's own.
inline void runOn(Connection& conn) {
  tests::Log log;
  tests::FakeLocks locks{log};
  tests::FakeHost host{log};
  tests::RecordingProgress progress{log};
  tests::LoggingPrompt prompt{log};
  prompt.answers = {PromptAnswer::Ok};
  StepRegistry steps;
  steps.add(StepId::Chk_Main, [](StepContext&) {});
  for (const auto& row : calculationSteps())
    for (const auto& call : row.calls)
      if (!steps.find(call.id)) steps.add(call.id, [](StepContext& ctx) { addResultRows(ctx.project, kRowsPerStep); });
  RunState state;
  RunSettings settings;
  settings.version = {3, 1, 7};
  RunServices services{conn, locks, host, prompt, progress};
  Keisan_Run(services, steps, state, settings);
}

inline std::int64_t codeOf(Connection& c) { return platform::db::asInt(c.query("SELECT チェック計算フラグ FROM バージョン")[0][0]); }
inline std::int64_t resultRows(Connection& c) { return platform::db::asInt(c.query("SELECT count(*) FROM 計算")[0][0]); }

}  // namespace estimator::shell::run::kill_cases
