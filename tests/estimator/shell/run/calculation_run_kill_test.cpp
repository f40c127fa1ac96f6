// A calculation run killed outright (SIGKILL in a forked child) at each named point of the run:
// afterwards the project holds either the earlier run's results under its code, or code 4
// ("cancelled") — never "calculated" on emptied or partial results.
#include <gtest/gtest.h>

#include <ostream>

#include "estimator/shell/run/calculation_run.h"
#include "tests/estimator/shell/run/run_fixture.h"
#include "tests/support/kill_run.h"

namespace estimator::shell::run {
namespace {

using platform::db::Connection;

constexpr int kEarlierRows = 250;   // the results of the earlier, finished run
constexpr int kRowsPerStep = 50;    // what each calculation step of the killed run writes

void addResultRows(Connection& c, int n) {
  auto tx = c.begin(platform::db::TxMode::Immediate);
  for (int i = 0; i < n; ++i) c.exec("INSERT INTO 計算 (連番) SELECT coalesce(max(連番), 0) + 1 FROM 計算");
  tx.commit();
}

struct KillCase {
  const char* point;
  bool earlierRunStands;  // true: the earlier results and code 1; false: code 4
};
std::ostream& operator<<(std::ostream& os, const KillCase& c) { return os << c.point; }

class KilledRun : public testing::TestWithParam<KillCase> {
 protected:
  void SetUp() override {
    db.conn().exec("DELETE FROM 計算情報");
    db.conn().exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 床計算) VALUES (1, 0, 3)");
    addResultRows(db.conn(), kEarlierRows);
    Version_Set(db.conn(), RunCode::Calculated, {3, 1, 0}, {2025, 3, 1, 8, 0});
  }

  // The whole run, in the child, on a connection of the child's own.
  void runInChild() {
    Connection conn = Connection::openFile(db.conn().file());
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

  std::int64_t code() { return platform::db::asInt(db.conn().query("SELECT チェック計算フラグ FROM バージョン")[0][0]); }

  tests::ProjectCopy db;
};

TEST_P(KilledRun, LeavesTheEarlierRunOrCancelled) {
  const KillCase& c = GetParam();
  ASSERT_EQ(tests::runKilledAt(c.point, [this] { runInChild(); }), tests::ChildEnd::Killed) << c.point;
  if (c.earlierRunStands) {
    EXPECT_EQ(code(), static_cast<int>(RunCode::Calculated));
    EXPECT_EQ(db.count("計算"), kEarlierRows);
  } else {
    EXPECT_EQ(code(), static_cast<int>(RunCode::Cancelled));
  }
  EXPECT_EQ(db.conn().query("PRAGMA integrity_check")[0].text("integrity_check"), "ok");
}

INSTANTIATE_TEST_SUITE_P(Points, KilledRun,
                         testing::Values(KillCase{"run.renumbered", true}, KillCase{"run.renumbered#27", true},
                                         KillCase{"run.step", true},  // the checks, before any result is touched
                                         KillCase{"run.after_clear", false}, KillCase{"run.step#2", false},
                                         KillCase{"run.step#4", false}, KillCase{"run.step#20", false},
                                         KillCase{"run.before_record", false}));

// The same run left alone ends calculated, so the points above lie on the run's real path.
TEST_F(KilledRun, UnkilledRunEndsCalculated) {
  ASSERT_EQ(tests::runKilledAt("run.nowhere", [this] { runInChild(); }), tests::ChildEnd::Finished);
  EXPECT_EQ(code(), static_cast<int>(RunCode::Calculated));
  EXPECT_GT(db.count("計算"), 0);
  EXPECT_NE(db.count("計算"), kEarlierRows);
}

}  // namespace
}  // namespace estimator::shell::run
