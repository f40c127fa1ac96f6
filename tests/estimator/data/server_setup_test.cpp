// vudadi-setup pointed at a server: every master and the template land there once, with the
// first administrator; a second run finds them and changes nothing. Each case works in a
// database of its own on the test server.
#include <gtest/gtest.h>

#include "estimator/data/schema.h"
#include "estimator/data/server/server_setup.h"
#include "platform/db/postgres/server_catalogue.h"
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
  estimator::data::ServerSetupReport run(int* asked) {
    estimator::data::BuildOptions options;
    options.adminUser = "管理者";
    options.adminPassword = [asked] {
      ++*asked;
      return std::optional<std::string>("pw-of-setup");
    };
    return estimator::data::setupServer(address_, server_->login, options);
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

}  // namespace
