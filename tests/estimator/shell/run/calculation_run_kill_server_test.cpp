// A calculation run killed outright at each named point of the run, on the server engine: the
// project is imported into a schema, the child runs on a server connection of its own and is
// killed; the server rolls back what the dead client left open (the cases:
// calculation_run_kill.h). Runs when VUDADI_PG_SERVER names a server (label server_engine).
#include <gtest/gtest.h>

#include "tests/estimator/shell/run/calculation_run_kill.h"
#include "tests/support/kill_run.h"
#include "tests/support/server_schema.h"

namespace estimator::shell::run {
namespace {

using namespace kill_cases;
class KilledServerRun : public testing::TestWithParam<KillCase> {
 protected:
  void SetUp() override {
    const auto server = tests::testServer();
    if (!server) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
    finishEarlierRun(project_.conn());
    schema_.emplace(*server, project_.conn().file(), "Q80_kill");
  }
  Connection open() { return schema_->open(); }
  void runInChild() {
    Connection conn = open();
    runOn(conn);
  }

  tests::ProjectCopy project_;
  std::optional<tests::ImportedSchema> schema_;
};

TEST_P(KilledServerRun, LeavesTheEarlierRunOrCancelled) {
  const KillCase& c = GetParam();
  ASSERT_EQ(tests::runKilledAt(c.point, [this] { runInChild(); }), tests::ChildEnd::Killed) << c.point;
  Connection conn = open();
  if (c.earlierRunStands) {
    EXPECT_EQ(codeOf(conn), static_cast<int>(RunCode::Calculated));
    EXPECT_EQ(resultRows(conn), kEarlierRows);
    EXPECT_EQ(unfinishedResultsRefusal(conn), "");
  } else {
    // Part of a run, maybe: no reader takes it.
    EXPECT_EQ(codeOf(conn), static_cast<int>(RunCode::Cancelled));
    EXPECT_NE(unfinishedResultsRefusal(conn).find("計算時キャンセル。"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Points, KilledServerRun, testing::ValuesIn(kKillCases));

TEST_F(KilledServerRun, UnkilledRunEndsCalculated) {
  ASSERT_EQ(tests::runKilledAt("run.nowhere", [this] { runInChild(); }), tests::ChildEnd::Finished);
  Connection conn = open();
  EXPECT_EQ(codeOf(conn), static_cast<int>(RunCode::Calculated));
  EXPECT_GT(resultRows(conn), 0);
  EXPECT_NE(resultRows(conn), kEarlierRows);
}

}  // namespace
}  // namespace estimator::shell::run
