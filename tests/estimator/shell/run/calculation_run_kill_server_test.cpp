// A calculation run killed outright at each named point of the run, on the server engine: the
// project is imported into a schema, the child runs on a server connection of its own and is
// killed; the server rolls back what the dead client left open (the cases:
// calculation_run_kill.h). Runs when VUDADI_PG_SERVER names a server (label server_engine).
#include <gtest/gtest.h>

#include "platform/db/dialect.h"
#include "platform/db/postgres/engines.h"
#include "platform/db/postgres/postgres_database.h"
#include "platform/db/postgres/transfer.h"
#include "tests/estimator/shell/run/calculation_run_kill.h"
#include "tests/support/kill_run.h"
#include "tests/support/test_server.h"

namespace estimator::shell::run {
namespace {

using namespace kill_cases;
namespace pg = platform::db::postgres;

class KilledServerRun : public testing::TestWithParam<KillCase> {
 protected:
  void SetUp() override {
    server_ = tests::testServer();
    if (!server_) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
    admin_ = pg::PostgresDatabase::connect(server_->address, server_->login, "public");
    pg::prepareServer(*admin_);
    finishEarlierRun(project_.conn());
    schema_ = tests::freshSchema("Q80_kill");
    pg::importFile(*admin_, project_.conn().file(), schema_);
  }
  void TearDown() override {
    if (!admin_ || schema_.empty()) return;
    pg::dropSchema(*admin_, schema_);
    admin_->exec("DELETE FROM public.vudadi_statements WHERE db = ?1", {platform::db::serverSchemaName(schema_)});
    admin_->exec("DELETE FROM public.vudadi_marks WHERE db = ?1", {platform::db::serverSchemaName(schema_)});
  }
  Connection open() { return pg::openServerConnection(server_->address, server_->login, schema_); }
  void runInChild() {
    Connection conn = open();
    runOn(conn);
  }

  std::optional<tests::TestServer> server_;
  std::unique_ptr<pg::PostgresDatabase> admin_;
  std::string schema_;
  tests::ProjectCopy project_;
};

TEST_P(KilledServerRun, LeavesTheEarlierRunOrCancelled) {
  const KillCase& c = GetParam();
  ASSERT_EQ(tests::runKilledAt(c.point, [this] { runInChild(); }), tests::ChildEnd::Killed) << c.point;
  Connection conn = open();
  if (c.earlierRunStands) {
    EXPECT_EQ(codeOf(conn), static_cast<int>(RunCode::Calculated));
    EXPECT_EQ(resultRows(conn), kEarlierRows);
  } else {
    EXPECT_EQ(codeOf(conn), static_cast<int>(RunCode::Cancelled));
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
