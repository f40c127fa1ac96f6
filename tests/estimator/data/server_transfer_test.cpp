// Every database the builder makes goes onto the server and back: attached (imported into a
// schema) and detached (exported to a file) it holds the same rows and marks as before. This is
// the whole schema through the dialect translation, and the way a project moves between a
// workstation and the office server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/db/dialect.h"
#include "platform/db/postgres/transfer.h"
#include "tests/estimator/data/data_fixture.h"
#include "tests/support/temp_dir.h"

using namespace platform::db;

namespace {

class ServerTransferTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    const char* name = std::getenv("VUDADI_PG_SERVER");
    if (!name || !*name) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
    address_ = parseServerName(name).value();
    if (const char* role = std::getenv("VUDADI_PG_ROLE")) login_.role = role;
    if (const char* file = std::getenv("VUDADI_PG_PASSFILE")) std::getline(std::ifstream(file), login_.password);
    server_ = postgres::PostgresDatabase::connect(address_, login_, "public");
    schema_ = "Q80_x" + std::to_string(::getpid()) + GetParam();
  }
  void TearDown() override {
    if (!server_ || schema_.empty()) return;
    postgres::dropSchema(*server_, schema_);
    server_->exec("DELETE FROM public.vudadi_statements WHERE db = ?1", {serverSchemaName(schema_)});
    server_->exec("DELETE FROM public.vudadi_marks WHERE db = ?1", {serverSchemaName(schema_)});
  }

  ServerAddress address_;
  Credentials login_;
  std::unique_ptr<postgres::PostgresDatabase> server_;
  std::string schema_;
  tests::TempDir dir_;
};

TEST_P(ServerTransferTest, AttachedAndDetachedItHoldsWhatItHeld) {
  const auto original = tests::data::fileOf(tests::data::sharedRoot(), GetParam());
  postgres::importFile(*server_, original, schema_);
  EXPECT_THROW(postgres::importFile(*server_, original, schema_), Error);

  const auto back = dir_ / "back.mdf";
  postgres::exportSchema(*server_, schema_, back);
  auto before = Connection::openFile(original, true);
  auto after = Connection::openFile(back, true);
  EXPECT_EQ(tests::data::dump(after), tests::data::dump(before));
  for (const char* mark : {"PRAGMA application_id", "PRAGMA user_version"})
    EXPECT_EQ(asInt(after.query(mark)[0][0]), asInt(before.query(mark)[0][0])) << mark;
  EXPECT_EQ(after.query("SELECT sql FROM sqlite_schema ORDER BY rowid").size(),
            before.query("SELECT sql FROM sqlite_schema ORDER BY rowid").size());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ServerTransferTest, ::testing::ValuesIn(tests::data::allKinds()),
                         [](const auto& info) { return "k" + std::to_string(info.index); });

}  // namespace
