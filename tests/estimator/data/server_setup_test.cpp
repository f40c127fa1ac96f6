// vudadi-setup pointed at a server: every master and the templates land there once, with the
// first administrator; a second run finds them and changes nothing. Each case works in a
// database of its own on the test server.
#include <gtest/gtest.h>

#include <variant>

#include "estimator/data/ddl.h"
#include "estimator/data/migrations.h"
#include "estimator/data/old_layouts.h"
#include "estimator/data/schema.h"
#include "estimator/data/server/server_setup.h"
#include "platform/db/postgres/server_catalogue.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_server.h"

using namespace platform::db;

namespace {

class ServerSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = tests::testServer();
    if (!server_) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
    admin_ = postgres::PostgresDatabase::connect(server_->address, server_->login, "public");
    database_ = "vudadi_setup_" + std::to_string(::getpid());
    admin_->exec("DROP DATABASE IF EXISTS " + database_);
    admin_->exec("CREATE DATABASE " + database_);
    address_ = server_->address;
    address_.database = database_;
  }
  void TearDown() override {
    if (admin_ && !database_.empty()) admin_->exec("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
  }
  estimator::data::server::ServerSetupReport run(int* asked) {
    estimator::data::BuildOptions options;
    options.adminUser = "管理者";
    options.adminPassword = [asked] {
      ++*asked;
      return std::optional<std::string>("pw-of-setup");
    };
    return estimator::data::server::setupServer(address_, server_->login, options);
  }

  std::optional<tests::TestServer> server_;
  std::unique_ptr<postgres::PostgresDatabase> admin_;
  std::string database_;
  ServerAddress address_;
};

TEST_F(ServerSetupTest, PutsMastersAndTemplateOnceWithTheAdministrator) {
  std::vector<std::string> all;
  for (const std::string& m : estimator::data::masterNames()) all.push_back(estimator::data::databaseName(m));
  all.push_back(estimator::data::databaseName(estimator::data::templateName()));
  for (int version : estimator::data::old_layout::versions()) all.push_back(estimator::data::old_layout::templateDatabase(version));

  int asked = 0;
  const auto first = run(&asked);
  EXPECT_EQ(first.created, all);
  EXPECT_TRUE(first.present.empty());
  EXPECT_TRUE(first.loginCreated);
  EXPECT_TRUE(first.loginExists);
  EXPECT_EQ(first.logins, 1);
  EXPECT_EQ(asked, 1);

  postgres::ServerCatalogue catalogue(address_, server_->login);
  for (const std::string& name : all) {
    const auto entry = catalogue.find(name);
    ASSERT_TRUE(entry) << name;
    EXPECT_EQ(entry->kind, FolderKind::Master) << name;
  }
  const auto basic = catalogue.open(estimator::data::databaseName("ＲＣ基本情報"));
  const Result login = basic->query("SELECT PASSWORD FROM ログイン WHERE ユーザー名 = ?1", {std::string("管理者")});
  ASSERT_EQ(login.rows.size(), 1u);
  EXPECT_EQ(asText(login.rows[0][0]).find("pw-of-setup"), std::string::npos) << "stored as a hash";

  const auto again = run(&asked);
  EXPECT_TRUE(again.created.empty());
  EXPECT_EQ(again.present, all);
  EXPECT_FALSE(again.loginCreated);
  EXPECT_TRUE(again.loginExists);
  EXPECT_EQ(again.logins, 1);
  EXPECT_EQ(asked, 1) << "a server with its basic master asks for no password";
}

// A master of an older release on the server: the run upgrades it by the builder's steps and
// keeps its rows; the next run finds every database current and writes nothing.
TEST_F(ServerSetupTest, UpgradesAnOlderMasterOnceAndThenLeavesTheServerAlone) {
  int asked = 0;
  run(&asked);
  const std::string kind = "ＲＣ部位別基準マスター";
  const std::string name = estimator::data::databaseName(kind);
  const estimator::data::AddColumn* last = nullptr;
  const auto steps = estimator::data::upgradeSteps(kind);
  for (const auto& step : steps)
    if (const auto* a = std::get_if<estimator::data::AddColumn>(&step)) last = a;
  ASSERT_NE(last, nullptr);

  postgres::ServerCatalogue catalogue(address_, server_->login);
  const auto countRows = [&] {
    return asInt(catalogue.open(name)->query("SELECT count(*) FROM " + last->table).rows.at(0).at(0));
  };
  const auto rows = countRows();
  ASSERT_GT(rows, 0);
  {
    // Made older: the last added column dropped, as a file of the release before it.
    tests::TempDir dir;
    const auto file = dir.path() / "old.mdf";
    catalogue.exportTo(name, file);
    {
      Connection old = Connection::openFile(file, true);
      old.exec("ALTER TABLE " + last->table + " DROP COLUMN " + last->column);
    }
    catalogue.replace(name, file);
  }
  auto hasColumn = [&] {
    for (const auto& c : catalogue.open(name)->columnNames(last->table))
      if (estimator::data::nameKey(c) == estimator::data::nameKey(last->column)) return true;
    return false;
  };
  ASSERT_FALSE(hasColumn());
  const auto entry = catalogue.find(name);

  const auto upgraded = run(&asked);
  EXPECT_TRUE(upgraded.created.empty());
  EXPECT_EQ(upgraded.upgraded, std::vector<std::string>{name});
  ASSERT_FALSE(upgraded.stepsRun.empty());
  EXPECT_EQ(upgraded.stepsRun[0].rfind(name + ": ", 0), 0u) << upgraded.stepsRun[0];
  EXPECT_EQ(upgraded.present.size(), estimator::data::masterNames().size() + 3)
      << "the others, the template and the older versions' three";
  EXPECT_TRUE(hasColumn());
  EXPECT_EQ(countRows(), rows) << "the rows stay";
  ASSERT_TRUE(catalogue.find(name));
  EXPECT_EQ(catalogue.find(name)->folder, entry->folder);
  EXPECT_EQ(catalogue.find(name)->kind, FolderKind::Master);

  auto inDatabase = postgres::PostgresDatabase::connect(address_, server_->login, "public");
  auto state = [&] {
    std::string out;
    for (const auto& r : inDatabase->query("SELECT n.nspname, c.relname, c.oid FROM pg_class c JOIN pg_namespace n ON "
                                           "n.oid = c.relnamespace WHERE n.nspname ~ '^q(30|35|40|80)_' ORDER BY c.oid")
                             .rows)
      out += asText(r[0]) + "." + asText(r[1]) + "=" + std::to_string(asInt(r[2])) + "\n";
    for (const auto& r : inDatabase->query("SELECT db, application_id, user_version FROM public.vudadi_marks ORDER BY db").rows)
      out += asText(r[0]) + " " + std::to_string(asInt(r[1])) + " " + std::to_string(asInt(r[2])) + "\n";
    return out;
  };
  const std::string before = state();
  const auto again = run(&asked);
  EXPECT_TRUE(again.upgraded.empty());
  EXPECT_TRUE(again.stepsRun.empty());
  EXPECT_EQ(again.present.size(), estimator::data::masterNames().size() + 4);
  EXPECT_EQ(state(), before) << "no schema made again, no mark written";
  EXPECT_EQ(asked, 1);
}

}  // namespace
