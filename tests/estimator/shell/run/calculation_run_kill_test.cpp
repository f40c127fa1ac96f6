// A calculation run killed outright at each named point of the run, on the embedded engine
// (the cases: calculation_run_kill.h).
#include <gtest/gtest.h>

#include "tests/estimator/shell/run/calculation_run_kill.h"
#include "tests/support/kill_run.h"

namespace estimator::shell::run {
namespace {

using namespace kill_cases;

class KilledRun : public testing::TestWithParam<KillCase> {
 protected:
  void SetUp() override { finishEarlierRun(db.conn()); }

  void runInChild() {
    Connection conn = Connection::openFile(db.conn().file());
    runOn(conn);
  }

  std::int64_t code() { return codeOf(db.conn()); }

  tests::ProjectCopy db;
};

TEST_P(KilledRun, LeavesTheEarlierRunOrCancelled) {
  const KillCase& c = GetParam();
  ASSERT_EQ(tests::runKilledAt(c.point, [this] { runInChild(); }), tests::ChildEnd::Killed) << c.point;
  if (c.earlierRunStands) {
    EXPECT_EQ(code(), static_cast<int>(RunCode::Calculated));
    EXPECT_EQ(db.count("計算"), kEarlierRows);
    EXPECT_EQ(unfinishedResultsRefusal(db.conn()), "");
  } else {
    // Part of a run, maybe: no reader takes it.
    EXPECT_EQ(code(), static_cast<int>(RunCode::Cancelled));
    EXPECT_NE(unfinishedResultsRefusal(db.conn()).find("計算時キャンセル。"), std::string::npos);
  }
  EXPECT_EQ(db.conn().query("PRAGMA integrity_check")[0].text("integrity_check"), "ok");
}

INSTANTIATE_TEST_SUITE_P(Points, KilledRun, testing::ValuesIn(kKillCases));

// The same run left alone ends calculated, so the points above lie on the run's real path.
TEST_F(KilledRun, UnkilledRunEndsCalculated) {
  ASSERT_EQ(tests::runKilledAt("run.nowhere", [this] { runInChild(); }), tests::ChildEnd::Finished);
  EXPECT_EQ(code(), static_cast<int>(RunCode::Calculated));
  EXPECT_GT(db.count("計算"), 0);
  EXPECT_NE(db.count("計算"), kEarlierRows);
}

}  // namespace
}  // namespace estimator::shell::run
