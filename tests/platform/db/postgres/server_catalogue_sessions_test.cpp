// The catalogue interface on the server engine: an open records the user's session and its
// connection's end removes it; a session of a process that has ended on this host is stale, not
// live, and the sweep removes it while a live one stays; attach, detach and shrink go to the
// server's own catalogue, with the files in a folder of the server's. Each case in a server
// database of its own.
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

// Without the folder of the server's files there is no file to import or export: attach and
// detach are refused and change nothing; shrink needs no file.
TEST_F(ServerCatalogueSessions, WithoutAFolderOfFilesAttachAndDetachAreRefused) {
  EXPECT_THROW(catalogue_->attach("Q80_x", FolderKind::Current, "DID8SVRC\\VIZ0\\DATA\\"), Error);
  EXPECT_THROW(catalogue_->detach("Q80_基本"), Error);
  EXPECT_THROW(catalogue_->detachAll({"Q80_基本"}), Error);
  EXPECT_TRUE(catalogue_->find("Q80_基本")) << "still attached";
  EXPECT_FALSE(catalogue_->find("Q80_x"));
  catalogue_->shrink("Q80_基本");
  EXPECT_THROW(catalogue_->shrink("Q80_ない"), Error);
}

// Through the common interface with a folder of files: attach imports the file of the folder,
// detach exports the schema over it (the rows written on the server since included) and drops
// it, waiting for other sessions as on a server root, and a detached database attaches again.
TEST_F(ServerCatalogueSessions, AttachDetachAndShrinkGoToTheServersCatalogue) {
  const std::string folder = "DID8SVRC\\VIZ0\\DATA\\";
  const auto files = dir_.path() / "root";
  const auto file = ServerRoot(files).native(folder) / "Q80_工事.mdf";
  std::filesystem::create_directories(file.parent_path());
  {
    Connection c = Connection::openFile(file, false);
    c.execScript("CREATE TABLE t (k INTEGER); INSERT INTO t (k) VALUES (1);");
  }
  auto catalogue = postgres::openServerCatalogue(address_, server_->login, "一郎", files);
  EXPECT_EQ(catalogue->attach("Q80_工事", FolderKind::Current, folder), AttachResult::Attached);
  EXPECT_EQ(catalogue->attach("Q80_工事", FolderKind::Current, folder), AttachResult::AlreadyAttached);
  EXPECT_THROW(catalogue->attach("Q80_工事", FolderKind::Current, "DID8SVRC\\VIZ0\\DATA\\別\\"), Error)
      << "the name is catalogued from another folder";
  EXPECT_THROW(catalogue->attach("Q80_無い", FolderKind::Current, folder), Error) << "no such file";
  EXPECT_FALSE(catalogue->find("Q80_無い"));
  {
    Connection c = catalogue->open("Q80_工事");
    c.exec("INSERT INTO t (k) VALUES (2)");
    c.exec("ALTER TABLE t ADD COLUMN n TEXT");
    int polls = 0;
    WaitHooks quick{std::chrono::milliseconds(300), [&] { ++polls; }};
    EXPECT_EQ(catalogue->detach("Q80_工事", quick), DetachResult::InUse) << "its session is live";
    EXPECT_GT(polls, 0) << "the wait lets events through";
    EXPECT_TRUE(catalogue->find("Q80_工事"));
  }
  catalogue->shrink("Q80_工事");
  const auto outcomes = catalogue->detachAll({"Q80_工事", "Q80_無い"});
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[0].result, DetachResult::Detached) << outcomes[0].error;
  EXPECT_EQ(outcomes[1].result, DetachResult::NotAttached) << outcomes[1].error;
  EXPECT_FALSE(catalogue->find("Q80_工事"));
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".detaching"));
  {
    Connection c = Connection::openReader(file);
    EXPECT_EQ(asInt(c.query("SELECT count(*) FROM t")[0][0]), 2);
    EXPECT_TRUE(c.columnExists("t", "n"));
  }
  EXPECT_EQ(catalogue->attach("Q80_工事", FolderKind::Current, folder), AttachResult::Attached);
  EXPECT_EQ(asInt(catalogue->open("Q80_工事").query("SELECT count(*) FROM t")[0][0]), 2);
  EXPECT_EQ(catalogue->detach("Q80_工事"), DetachResult::Detached);
  EXPECT_EQ(catalogue->detach("Q80_工事"), DetachResult::NotAttached);
}

}  // namespace
