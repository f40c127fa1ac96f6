// The catalogue interface on the server engine: an open records the user's session and its
// connection's end removes it; a session of a process that has ended on this host is stale, not
// live, and the sweep removes it while a live one stays; what the server's own catalogue does
// (attach, detach, shrink) is refused through it. Each case in a server database of its own.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <ctime>

#include "platform/db/catalogue.h"
#include "platform/db/postgres/engines.h"
#include "platform/db/postgres/server_catalogue.h"
#include "tests/support/server_database.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_server.h"

namespace {

using namespace platform::db;

class ServerCatalogueSessions : public testing::Test {
 protected:
  void SetUp() override {
    server_ = tests::testServer();
    if (!server_) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
    database_ = std::make_unique<tests::ServerDatabase>(*server_, "vudadi_sessions_");
    address_ = database_->address();
    {
      Connection file = Connection::openFile(dir_.path() / "Q80_基本.mdf", false);
      file.exec("CREATE TABLE t (k INTEGER)");
    }
    postgres::ServerCatalogue(address_, server_->login).attach("Q80_基本", FolderKind::Master, "DID8SVRC\\VIZ0\\MST\\",
                                                               dir_.path() / "Q80_基本.mdf");
    catalogue_ = postgres::openServerCatalogue(address_, server_->login, "一郎");
  }
  void TearDown() override { catalogue_.reset(); }

  std::optional<tests::TestServer> server_;
  std::unique_ptr<tests::ServerDatabase> database_;
  ServerAddress address_;
  tests::TempDir dir_;
  std::unique_ptr<Catalogue> catalogue_;
};

TEST_F(ServerCatalogueSessions, AnOpenIsTheUsersSessionUntilItsConnectionEnds) {
  ASSERT_TRUE(catalogue_->find("Q80_基本"));
  EXPECT_FALSE(catalogue_->find("Q80_ない"));
  {
    Connection c = catalogue_->open("Q80_基本");
    EXPECT_TRUE(c.onServer());
    EXPECT_TRUE(catalogue_->userIsLive("Q80_基本", " 一郎 "));
    EXPECT_FALSE(catalogue_->userIsLive("Q80_基本", "一郎", true)) << "this process's own session";
    EXPECT_FALSE(catalogue_->userIsLive("Q80_基本", "次郎"));
  }
  EXPECT_FALSE(catalogue_->userIsLive("Q80_基本", "一郎"));
  EXPECT_TRUE(catalogue_->sessions("Q80_基本").empty());
  EXPECT_THROW(catalogue_->open("Q80_ない"), Error);
  EXPECT_TRUE(catalogue_->sessions("Q80_ない").empty()) << "a refused open leaves no session";
}

TEST_F(ServerCatalogueSessions, AnEndedProgramsSessionIsSweptALiveOneStays) {
  // A child that has exited: its pid names no running process of this host.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  Connection cat = postgres::openServerConnection(address_, server_->login, "public");
  cat.exec("INSERT INTO public.vudadi_sessions (id, db, \"user\", host, pid, heartbeat, started) VALUES (7, ?1, '三郎', ?2, ?3, ?4, 'b/1')",
           {serverSchemaName("Q80_基本"), catalogue_->host(), std::int64_t{child}, static_cast<std::int64_t>(std::time(nullptr))});
  Connection live = catalogue_->open("Q80_基本");
  EXPECT_FALSE(catalogue_->userIsLive("Q80_基本", "三郎"));
  EXPECT_EQ(catalogue_->removeStaleSessions(), 1);
  ASSERT_EQ(catalogue_->sessions("Q80_基本").size(), 1u);
  EXPECT_TRUE(catalogue_->userIsLive("Q80_基本", "一郎"));
}

TEST_F(ServerCatalogueSessions, TheServersOwnCatalogueOperationsAreRefused) {
  EXPECT_THROW(catalogue_->attach("Q80_x", FolderKind::Current, "DID8SVRC\\VIZ0\\DATA\\"), Error);
  EXPECT_THROW(catalogue_->detach("Q80_基本"), Error);
  EXPECT_THROW(catalogue_->shrink("Q80_基本"), Error);
  EXPECT_TRUE(catalogue_->find("Q80_基本")) << "still attached";
}

}  // namespace
