// Every database the builder makes goes onto the server and back: attached (imported into a
// schema) and detached (exported to a file) it holds the same rows and marks as before. This is
// the whole schema through the dialect translation, and the way a project moves between a
// workstation and the office server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "estimator/data/migrations.h"
#include "platform/db/dialect.h"
#include "platform/db/postgres/engines.h"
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

// The statements of a file and its rows: what an upgrade must leave alike on both engines.
std::string fileState(Connection& c) {
  std::string out;
  for (const auto o : c.query("SELECT type, name, sql FROM sqlite_schema ORDER BY type, name"))
    out += o.text("type") + " " + o.text("name") + ": " + o.text("sql") + "\n";
  out += tests::data::dump(c);
  for (const char* mark : {"PRAGMA application_id", "PRAGMA user_version"}) out += " " + asText(c.query(mark)[0][0]);
  return out;
}

// A master of an older release upgraded on the server, where its steps make and rebuild tables,
// detaches to the file the same upgrade makes of it on the embedded engine.
TEST(ServerUpgrade, UpgradedOnTheServerItDetachesAsUpgradedOnTheEmbeddedEngine) {
  const char* name = std::getenv("VUDADI_PG_SERVER");
  if (!name || !*name) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
  const ServerAddress address = parseServerName(name).value();
  Credentials login;
  if (const char* role = std::getenv("VUDADI_PG_ROLE")) login.role = role;
  if (const char* file = std::getenv("VUDADI_PG_PASSFILE")) std::getline(std::ifstream(file), login.password);
  auto server = postgres::PostgresDatabase::connect(address, login, "public");
  tests::TempDir dir;
  const std::string kind = "ＲＣ名称マスター";
  const auto old = dir / "old.mdf", twin = dir / "twin.mdf", back = dir / "back.mdf";
  std::filesystem::copy_file(tests::data::fileOf(tests::data::sharedRoot(), kind), old);
  {
    // As an older release left it: a table missing, a row gone, a column narrower.
    Connection c = Connection::openFile(old, false);
    c.exec("DROP TABLE 国名称");
    c.exec("DELETE FROM 計算書鉄筋名称 WHERE 部位コード = 10 AND 番号 = 25");
    c.execScript("CREATE TABLE t AS SELECT * FROM 外構名称; DROP TABLE 外構名称;"
                 "CREATE TABLE 外構名称 (外構コード tinyint NOT NULL, 名称 varchar(4) COLLATE jtext, "
                 "CONSTRAINT PK_外構名称 PRIMARY KEY (外構コード)); INSERT INTO 外構名称 SELECT * FROM t; DROP TABLE t;");
  }
  std::filesystem::copy_file(old, twin);
  const std::string schema = "Q80_up" + std::to_string(::getpid());
  postgres::importFile(*server, old, schema);
  struct Drop {
    postgres::PostgresDatabase& server;
    std::string schema;
    ~Drop() {
      postgres::dropSchema(server, schema);
      server.exec("DELETE FROM public.vudadi_statements WHERE db = ?1", {serverSchemaName(schema)});
      server.exec("DELETE FROM public.vudadi_marks WHERE db = ?1", {serverSchemaName(schema)});
    }
  } drop{*server, schema};
  // The step that retypes a column makes, fills, drops and renames tables.
  const std::vector<estimator::data::Step> retype = {estimator::data::Retype{"外構名称", "名称", "varchar(8)"}};
  {
    Connection embedded = Connection::openFile(twin, false);
    Connection onServer = postgres::openServerConnection(address, login, schema);
    for (Connection* c : {&embedded, &onServer}) {
      estimator::data::upgrade(*c, kind);
      EXPECT_EQ(tests::data::count(*c, "SELECT count(*) FROM 国名称"), 5);
      EXPECT_TRUE(estimator::data::runSteps(*c, kind, retype).at(0).ran);
    }
  }
  postgres::exportSchema(*server, schema, back);
  Connection a = Connection::openReader(back), b = Connection::openReader(twin);
  EXPECT_EQ(fileState(a), fileState(b));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ServerTransferTest, ::testing::ValuesIn(tests::data::allKinds()),
                         [](const auto& info) { return "k" + std::to_string(info.index); });

}  // namespace
