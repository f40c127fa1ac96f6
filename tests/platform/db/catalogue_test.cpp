#include "platform/db/catalogue.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "tests/support/kill_run.h"
#include "tests/support/temp_dir.h"

using namespace platform::db;

namespace {

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root.createFolders();
    cat = std::make_unique<Catalogue>(root, "tester");
  }
  // Creates a database file in a server folder, with one table.
  std::filesystem::path makeDb(const std::string& name, const std::string& folder) {
    const auto file = root.native(folder) / databaseFileName(name);
    std::filesystem::create_directories(file.parent_path());
    Connection c = Connection::openFile(file, false);
    c.exec("CREATE TABLE IF NOT EXISTS t (v varchar(40) COLLATE jtext)");
    return file;
  }
  tests::TempDir dir;
  ServerRoot root{dir.path()};
  std::unique_ptr<Catalogue> cat;
};

TEST_F(CatalogueTest, AttachDetachReattachRoundTrip) {
  const std::string folder = ServerFolders::dataDir() + "現場\\";
  makeDb("Q80_物件Ａ", folder);
  EXPECT_EQ(cat->attach("Q80_物件Ａ", FolderKind::Current, folder), AttachResult::Attached);
  EXPECT_EQ(cat->attach("Q80_物件Ａ", FolderKind::Current, folder), AttachResult::AlreadyAttached);
  ASSERT_TRUE(cat->find("q80_物件ａ"));  // names compare as the collation says
  EXPECT_EQ(cat->find("Q80_物件Ａ")->folder, folder);
  {
    Connection c = cat->open("Q80_物件Ａ");
    c.exec("INSERT INTO t VALUES ('kept')");
    EXPECT_EQ(cat->sessions("Q80_物件Ａ").size(), 1u);
  }
  EXPECT_TRUE(cat->sessions("Q80_物件Ａ").empty());  // closing removes the session
  EXPECT_EQ(cat->detach("Q80_物件Ａ"), DetachResult::Detached);
  EXPECT_FALSE(cat->find("Q80_物件Ａ"));
  EXPECT_EQ(cat->detach("Q80_物件Ａ"), DetachResult::NotAttached);
  try {
    cat->open("Q80_物件Ａ");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::DbUnavailable);
  }
  EXPECT_EQ(cat->attach("Q80_物件Ａ", FolderKind::Current, folder), AttachResult::Attached);
  EXPECT_EQ(cat->open("Q80_物件Ａ").query("SELECT v FROM t")[0].text("v"), "kept");
}

TEST_F(CatalogueTest, RefusesAnAttachFromAnotherFile) {
  makeDb("Q80_X", ServerFolders::dataDir());
  makeDb("Q80_X", ServerFolders::tempDir());
  cat->attach("Q80_X", FolderKind::Current, ServerFolders::dataDir());
  try {
    cat->attach("Q80_X", FolderKind::ServerTemp, ServerFolders::tempDir());
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::AlreadyExists);
  }
  EXPECT_EQ(cat->find("Q80_X")->folder, ServerFolders::dataDir());  // first one stays
}

TEST_F(CatalogueTest, RefusesFilesThatAreGoneOrNotDatabases) {
  EXPECT_THROW(cat->attach("Q80_無い", FolderKind::Current, ServerFolders::dataDir()), Error);
  EXPECT_FALSE(cat->find("Q80_無い"));
  const auto bad = root.native(ServerFolders::dataDir()) / "Q80_bad.mdf";
  { std::ofstream(bad) << "not a database"; }
  EXPECT_THROW(cat->attach("Q80_bad", FolderKind::Current, ServerFolders::dataDir()), Error);
  EXPECT_FALSE(cat->find("Q80_bad"));

  // Attached, then the file vanishes: opening names the database and fails cleanly.
  const auto file = makeDb("Q80_消える", ServerFolders::dataDir());
  cat->attach("Q80_消える", FolderKind::Current, ServerFolders::dataDir());
  std::filesystem::remove(file);
  try {
    cat->open("Q80_消える");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::DbUnavailable);
    EXPECT_NE(std::string(e.what()).find("Q80_消える"), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(file));  // nothing created by the failed open
  EXPECT_TRUE(cat->sessions("Q80_消える").empty());
}

TEST_F(CatalogueTest, UnreachableRootIsReported) {
  try {
    Catalogue c(ServerRoot(dir / "nowhere"));
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Unreachable);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
}

// Runs fn in a child process; returns its exit status.
template <class Fn>
int inChild(Fn fn) {
  const pid_t pid = fork();
  if (pid == 0) {
    int rc = 1;
    try {
      rc = fn();
    } catch (...) {
      rc = 2;
    }
    _exit(rc);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(CatalogueTest, TwoProcessesSeeEachOthersCommittedWrites) {
  makeDb("Q80_共有", ServerFolders::dataDir());
  cat->attach("Q80_共有", FolderKind::Current, ServerFolders::dataDir());
  const int rc = inChild([&] {
    Catalogue other(root, "other");
    Connection c = other.open("Q80_共有");
    c.exec("INSERT INTO t VALUES (?1)", {std::string("子の行")});
    return 0;
  });
  ASSERT_EQ(rc, 0);
  Connection c = cat->open("Q80_共有");
  EXPECT_EQ(c.query("SELECT v FROM t")[0].text("v"), "子の行");
  c.exec("INSERT INTO t VALUES ('親の行')");
  const int seen = inChild([&] {
    Catalogue other(root, "other");
    return other.open("Q80_共有").query("SELECT v FROM t WHERE v = '親の行'").size() == 1 ? 0 : 3;
  });
  EXPECT_EQ(seen, 0);
}

TEST_F(CatalogueTest, DetachWaitsForAndRefusesALiveConnectionOfAnotherProcess) {
  makeDb("Q80_使用中", ServerFolders::dataDir());
  cat->attach("Q80_使用中", FolderKind::Current, ServerFolders::dataDir());
  int toChild[2], fromChild[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(fromChild), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    Catalogue other(root, "other");
    Connection c = other.open("Q80_使用中");
    char b = 'r';
    (void)!write(fromChild[1], &b, 1);  // holding it
    (void)!read(toChild[0], &b, 1);     // until told to let go
    c.close();
    _exit(0);
  }
  char b;
  ASSERT_EQ(read(fromChild[0], &b, 1), 1);
  WaitHooks quick;
  quick.timeout = std::chrono::milliseconds(300);
  int polls = 0;
  quick.letEventsThrough = [&] { ++polls; };
  EXPECT_EQ(cat->detach("Q80_使用中", quick), DetachResult::InUse);
  EXPECT_GT(polls, 0);
  EXPECT_TRUE(cat->find("Q80_使用中"));  // the row is restored
  (void)!write(toChild[1], "x", 1);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(cat->detach("Q80_使用中"), DetachResult::Detached);
}

// A batch detach removes its rows in one step; a database still open elsewhere waits (here not
// at all) and gets its row back, the others stay detached.
TEST_F(CatalogueTest, DetachAllKeepsTheOneInUseAndDetachesTheRest) {
  for (const char* n : {"Q80_一", "Q80_二", "Q80_三"}) {
    makeDb(n, ServerFolders::dataDir());
    cat->attach(n, FolderKind::Current, ServerFolders::dataDir());
  }
  Connection open = cat->open("Q80_二");
  WaitHooks now;
  now.timeout = std::chrono::milliseconds(0);
  const auto out = cat->detachAll({"Q80_一", "Q80_二", "Q80_三", "Q80_無い"}, now);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].result, DetachResult::Detached);
  EXPECT_EQ(out[1].result, DetachResult::InUse);
  EXPECT_EQ(out[2].result, DetachResult::Detached);
  EXPECT_EQ(out[3].result, DetachResult::NotAttached);
  EXPECT_TRUE(out[0].detached() && out[2].detached() && out[3].detached());
  EXPECT_FALSE(out[1].detached());
  EXPECT_FALSE(cat->find("Q80_一"));
  EXPECT_TRUE(cat->find("Q80_二"));
  EXPECT_FALSE(cat->find("Q80_三"));
  EXPECT_EQ(asInt(open.query("SELECT count(*) FROM t")[0][0]), 0);  // the open one works on
}

// The header check attaches without opening the database: a file whose schema cannot be read
// passes it (the open check refuses it); a file that is no database, or none, passes neither.
TEST_F(CatalogueTest, TheHeaderCheckOfAnAttachReadsNoSchema) {
  const std::string folder = ServerFolders::dataDir();
  {
    Connection c = Connection::openFile(makeDb("Q80_壊", folder));
    c.exec("PRAGMA writable_schema = ON");
    c.exec("UPDATE sqlite_master SET sql = 'CREATE TABLE t (' WHERE name = 't'");
  }
  EXPECT_THROW(cat->attach("Q80_壊", FolderKind::Current, folder), Error);
  EXPECT_EQ(cat->attach("Q80_壊", FolderKind::Current, folder, AttachCheck::Header), AttachResult::Attached);
  std::ofstream(root.native(folder) / databaseFileName("Q80_文")) << "not a database, only text of some length";
  for (const AttachCheck check : {AttachCheck::Open, AttachCheck::Header}) {
    EXPECT_THROW(cat->attach("Q80_文", FolderKind::Current, folder, check), Error);
    EXPECT_THROW(cat->attach("Q80_無", FolderKind::Current, folder, check), Error);
  }
  EXPECT_FALSE(cat->find("Q80_文"));
  EXPECT_FALSE(cat->find("Q80_無"));
}

TEST_F(CatalogueTest, StaleSessionsOfDeadProcessesDoNotBlockDetach) {
  makeDb("Q80_古い", ServerFolders::dataDir());
  cat->attach("Q80_古い", FolderKind::Current, ServerFolders::dataDir());
  // A child opens and dies without closing: its session row stays behind.
  inChild([&] {
    Catalogue other(root, "other");
    static Connection* leak = new Connection(other.open("Q80_古い"));
    (void)leak;
    _exit(0);
    return 0;
  });
  ASSERT_EQ(cat->sessions("Q80_古い").size(), 1u);
  EXPECT_TRUE(cat->sessions("Q80_古い")[0].stale);
  EXPECT_EQ(cat->detach("Q80_古い"), DetachResult::Detached);
  EXPECT_TRUE(cat->sessions("Q80_古い").empty());
}

// A session row of this host names its process by pid and start: the same pid with another
// start is a later process that took the number, and the session is over.
TEST_F(CatalogueTest, SessionOfAReusedPidIsStale) {
  makeDb("Q80_番号", ServerFolders::dataDir());
  cat->attach("Q80_番号", FolderKind::Current, ServerFolders::dataDir());
  Connection mine = cat->open("Q80_番号");
  const SessionInfo own = cat->sessions("Q80_番号").at(0);
  ASSERT_FALSE(own.started.empty());
  EXPECT_FALSE(own.stale);
  EXPECT_TRUE(own.thisProcess);
  Connection raw = Connection::openFile(root.catalogueFile());
  raw.exec("INSERT INTO sessions(db, user, host, pid, heartbeat, started) VALUES (?1, 'earlier', ?2, ?3, ?4, ?5)",
           {std::string("Q80_番号"), cat->host(), static_cast<std::int64_t>(::getpid()), own.heartbeat,
            std::string("another-boot/1")});
  const auto all = cat->sessions("Q80_番号");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_TRUE(all[1].stale);
  EXPECT_FALSE(all[1].thisProcess);
  EXPECT_TRUE(cat->userIsLive("Q80_番号", " tester "));
  EXPECT_FALSE(cat->userIsLive("Q80_番号", "tester", true));  // only this process holds it
  EXPECT_FALSE(cat->userIsLive("Q80_番号", "earlier"));
  // The sweep of the whole root removes it and leaves the live one.
  EXPECT_EQ(cat->removeStaleSessions(), 1);
  EXPECT_EQ(cat->sessions("Q80_番号").size(), 1u);
}

// A catalogue written by an older program has no process starts: its rows still count by pid.
TEST_F(CatalogueTest, OlderCatalogueLearnsProcessStarts) {
  cat.reset();
  {
    Connection raw = Connection::openFile(root.catalogueFile());
    raw.execScript("DROP TABLE sessions; CREATE TABLE sessions (id INTEGER PRIMARY KEY AUTOINCREMENT, db TEXT NOT NULL,"
                   " user TEXT NOT NULL DEFAULT '', host TEXT NOT NULL, pid INTEGER NOT NULL, heartbeat INTEGER NOT NULL);");
    raw.exec("INSERT INTO sessions(db, user, host, pid, heartbeat) VALUES ('Q80_旧', 'old', ?1, ?2, 0)",
             {localHostName(), static_cast<std::int64_t>(::getpid())});
  }
  cat = std::make_unique<Catalogue>(root, "tester");
  const auto rows = cat->sessions("Q80_旧");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_FALSE(rows[0].stale);
  EXPECT_EQ(rows[0].started, "");
}

// ---- journals a crash left behind ---------------------------------------------------------------

enum class LeftJournal { Empty, ZeroHeader, Hot };

struct JournalCase {
  const char* name;
  LeftJournal journal;
  bool detachFirst;  // the journal meets a detach (of an attached database), else an attach
  AttachCheck check = AttachCheck::Open;
};
std::ostream& operator<<(std::ostream& os, const JournalCase& c) { return os << c.name; }

class JournalTest : public CatalogueTest, public ::testing::WithParamInterface<JournalCase> {
 protected:
  static constexpr int kRows = 10;
  std::filesystem::path journal() const { return file.string() + "-journal"; }
  std::int64_t rows() {
    return asInt(Connection::openFile(file).query("SELECT count(*) FROM t")[0][0]);
  }
  // What a process killed in the middle of a transaction leaves: with a cache too small for the
  // transaction, SQLite has synced the journal and written pages into the database file itself.
  void leaveHotJournal() {
    const auto end = tests::runKilledAt("catalogue-test.none", [this] {
      Connection c = Connection::openFile(file);
      c.exec("PRAGMA cache_size = 2");
      c.exec("BEGIN");
      for (int i = 0; i < 2000; ++i) c.exec("INSERT INTO t VALUES (?1)", {std::string(300, 'x')});
      c.exec("UPDATE t SET v = 'changed'");
      std::raise(SIGKILL);
    });
    ASSERT_EQ(end, tests::ChildEnd::Killed);
  }
  void leave(LeftJournal kind) {
    switch (kind) {
      case LeftJournal::Empty: std::ofstream(journal(), std::ios::binary); break;
      case LeftJournal::ZeroHeader: {
        // A kill before SQLite's first journal sync: the header is still zeros.
        std::ofstream out(journal(), std::ios::binary);
        out << std::string(512, '\0') << std::string(1024, 'p');
        break;
      }
      case LeftJournal::Hot: leaveHotJournal(); break;
    }
    ASSERT_TRUE(std::filesystem::exists(journal()));
  }
  const std::string name = "Q80_日誌";
  std::filesystem::path file;
};

TEST_P(JournalTest, SqliteSettlesItAndNothingIsRefused) {
  const JournalCase& c = GetParam();
  file = makeDb(name, ServerFolders::dataDir());
  {
    Connection db = Connection::openFile(file);
    for (int i = 0; i < kRows; ++i) db.exec("INSERT INTO t VALUES ('kept')");
  }
  if (c.detachFirst) {
    ASSERT_EQ(cat->attach(name, FolderKind::Current, ServerFolders::dataDir()), AttachResult::Attached);
  }
  leave(c.journal);
  if (c.journal == LeftJournal::Hot) {
    std::ifstream in(journal(), std::ios::binary);
    ASSERT_NE(in.get(), 0) << "the kill left no hot journal to test with";
  }
  if (c.detachFirst) {
    EXPECT_EQ(cat->detach(name), DetachResult::Detached);
    EXPECT_FALSE(cat->find(name));
  } else {
    EXPECT_EQ(cat->attach(name, FolderKind::Current, ServerFolders::dataDir(), c.check), AttachResult::Attached);
  }
  EXPECT_FALSE(std::filesystem::exists(journal()));
  EXPECT_EQ(rows(), kRows);  // a hot journal was played back; the others changed nothing
  EXPECT_EQ(asText(Connection::openFile(file).query("SELECT DISTINCT v FROM t")[0][0]), "kept");
}

INSTANTIATE_TEST_SUITE_P(Left, JournalTest,
                         ::testing::Values(JournalCase{"EmptyAtAttach", LeftJournal::Empty, false},
                                           JournalCase{"ZeroHeaderAtAttach", LeftJournal::ZeroHeader, false},
                                           JournalCase{"ZeroHeaderAtDetach", LeftJournal::ZeroHeader, true},
                                           JournalCase{"HotAtAttach", LeftJournal::Hot, false},
                                           JournalCase{"HotAtDetach", LeftJournal::Hot, true},
                                           JournalCase{"HotAtHeaderAttach", LeftJournal::Hot, false, AttachCheck::Header},
                                           JournalCase{"ZeroHeaderAtHeaderAttach", LeftJournal::ZeroHeader, false,
                                                       AttachCheck::Header}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatalogueTest, ShrinkAndMasterFileLookup) {
  makeDb("Q80_ＲＣ単重マスター", ServerFolders::mstDir());
  cat->attach("Q80_ＲＣ単重マスター", FolderKind::Master, ServerFolders::mstDir());
  EXPECT_NO_THROW(cat->shrink("Q80_ＲＣ単重マスター"));
  EXPECT_EQ(root.findMasterFileName("Q80_ＲＣ単重マスター.mdf"), "Q80_ＲＣ単重マスター");
  EXPECT_EQ(root.findMasterFileName("q80_rc単重マスター.MDF"), "Q80_ＲＣ単重マスター");  // case and width
  EXPECT_EQ(root.findMasterFileName("Q80_ＲＣ定尺マスター.mdf"), "");
  EXPECT_THROW(cat->shrink("Q80_無い"), Error);
}

TEST(ServerRootPaths, FoldersStayBelowTheRoot) {
  ServerRoot r("/srv/root");
  EXPECT_EQ(r.native("DID8SVRC\\VIZ0\\DATA\\現場\\"), std::filesystem::path("/srv/root/DID8SVRC/VIZ0/DATA/現場"));
  EXPECT_THROW(r.native("DID8SVRC\\..\\..\\etc\\"), std::invalid_argument);
  EXPECT_THROW(r.native("C:\\Windows\\"), std::invalid_argument);
  EXPECT_EQ(ServerFolders::tempLzhDir(), "DID8SVRC\\VIZ0\\TEMP\\LZH\\");
}

// A folder that would lead out of the root (a register row or a login's folder holding ".." or a
// drive) is refused in the words the folder screens refuse a name with, naming the folder: never
// in the program's own English, which every command passes on to the user.
TEST(ServerRootPaths, AFolderOutsideTheRootIsRefusedInTheUsersWords) {
  const ServerRoot r("/srv/root");
  const std::pair<const char*, const char*> cases[] = {
      {"DID8SVRC\\VIZ0\\DATA\\..", "フォルダ「DID8SVRC\\VIZ0\\DATA\\..」の名前に「..」は使用できません."},
      {"C:\\Windows\\", "フォルダ「C:\\Windows\\」の名前に「:」は使用できません."}};
  for (const auto& [folder, said] : cases) {
    try {
      r.native(folder);
      ADD_FAILURE() << folder;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), said);
    }
  }
}

}  // namespace
