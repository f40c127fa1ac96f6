// Locks on a database file without opening it for work: what they keep out, what they let
// through, that they never need the schema, and that a journal a crash left is played back.
#include "platform/db/lock_probe.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

#include "platform/db/connection.h"
#include "tests/support/kill_run.h"
#include "tests/support/temp_dir.h"

using namespace platform::db;
using namespace std::chrono_literals;

namespace {

class FileLockTest : public ::testing::Test {
 protected:
  FileLockTest() {
    Connection c = Connection::openFile(file, false);
    c.exec("CREATE TABLE t (v TEXT)");
    c.exec("INSERT INTO t VALUES ('kept')");
  }
  // Another connection's attempt, without waiting: true when it got through, false when it
  // found the file busy.
  bool otherRuns(const char* sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_TRUE(rc == SQLITE_OK || rc == SQLITE_BUSY) << rc;
    return rc == SQLITE_OK;
  }
  bool otherReads() { return otherRuns("SELECT count(*) FROM t"); }
  bool otherWrites() { return otherRuns("INSERT INTO t VALUES ('other')"); }
  tests::TempDir dir;
  std::filesystem::path file = dir.path() / "Q80_x.mdf";
};

TEST_F(FileLockTest, AWriteLockKeepsWritersOutAndLetsReadersIn) {
  FileLock lock = FileLock::take(file, FileLockMode::Write, 0ms);
  EXPECT_TRUE(otherReads());
  EXPECT_FALSE(otherWrites());
  lock.release();
  EXPECT_TRUE(otherWrites());
}

TEST_F(FileLockTest, AnExclusiveLockKeepsEveryoneOut) {
  FileLock lock = FileLock::take(file, FileLockMode::Exclusive, 0ms);
  EXPECT_FALSE(otherReads());
  EXPECT_FALSE(otherWrites());
  lock.release();
  EXPECT_TRUE(otherReads());
}

// A copy under the lock is the whole file. It reads through the engine's own handle: the locks
// of a file belong to the process and end when any descriptor of it is closed, so a descriptor
// of its own would end the lock of a reader of this process too, and another process could then
// write under that reader.
TEST_F(FileLockTest, ACopyUnderTheLockIsWholeAndEndsNoLockOfThisProcess) {
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM t;", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    FileLock lock = FileLock::take(file, FileLockMode::Write, 0ms);
    lock.copyTo(dir.path() / "copy.mdf");
  }
  // Another process (the engine's own shell) may not write while this process's reader reads.
  const std::string command = std::string(VUDADI_SQLITE3_SHELL) + " '" + file.string() +
                              "' \"INSERT INTO t VALUES ('other');\" 2>/dev/null";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "the reader's lock was lost";
  sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(reader);
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "copy.mdf"), std::filesystem::file_size(file));
  Connection copy = Connection::openFile(dir.path() / "copy.mdf");
  EXPECT_EQ(asText(copy.query("SELECT v FROM t")[0][0]), "kept");
}

// The copy takes the file's rights to read, write and run, never a set-user or set-group bit
// another user gave it: the copy is the copier's.
TEST_F(FileLockTest, ACopyTakesNoSetUserOrSetGroupBitOfTheFile) {
  for (const mode_t mode : {mode_t{04755}, mode_t{02755}, mode_t{06644}}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    const std::filesystem::path copy = dir.path() / "copy.mdf";
    std::filesystem::remove(copy);
    {
      FileLock lock = FileLock::take(file, FileLockMode::Write, 0ms);
      lock.copyTo(copy);
    }
    struct stat st {};
    ASSERT_EQ(::stat(copy.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode & 0777);
  }
}

// The copy is made new beside its name and renamed over it when whole: a link planted at the
// name is replaced, never written through, and a file already there is replaced whole.
TEST_F(FileLockTest, ACopyReplacesALinkOrAFileAtItsNameAndNeverWritesThroughALink) {
  const std::filesystem::path outside = dir.path() / "outside";
  for (const bool link : {true, false}) {
    SCOPED_TRACE(link ? "a link" : "a file");
    const std::filesystem::path to = dir.path() / "copy.mdf";
    std::filesystem::remove(to);
    { std::ofstream(outside) << "mine"; }
    if (link) std::filesystem::create_symlink(outside, to);
    else std::filesystem::copy_file(outside, to);
    FileLock::take(file, FileLockMode::Write, 0ms).copyTo(to);
    EXPECT_EQ(std::filesystem::file_size(outside), 4u);
    EXPECT_FALSE(std::filesystem::is_symlink(to));
    EXPECT_EQ(std::filesystem::file_size(to), std::filesystem::file_size(file));
    Connection copy = Connection::openFile(to);
    EXPECT_EQ(asText(copy.query("SELECT v FROM t")[0][0]), "kept");
    std::size_t names = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names += e.path().filename() != "Q80_x.mdf";
    EXPECT_EQ(names, 2u);  // the copy and the outside file: no temporary left
  }
}

// Opening or attaching a file reads its header first. That read must not end the lock a reader of
// this process holds on the file either, or another process could write under the reader.
TEST_F(FileLockTest, OpeningOrAttachingTheFileEndsNoLockOfThisProcess) {
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM t;", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    Connection opened = Connection::openFile(file);
    Connection host = Connection::openFile(dir.path() / "host.mdf", false);
    host.attachFile(file, "p");
    EXPECT_EQ(asText(host.query("SELECT v FROM p.t")[0][0]), "kept");
    host.detachDatabase("p");
  }
  const std::string command = std::string(VUDADI_SQLITE3_SHELL) + " '" + file.string() +
                              "' \"INSERT INTO t VALUES ('other');\" 2>/dev/null";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "the reader's lock was lost";
  sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(reader);
}

TEST_F(FileLockTest, AWriterAtWorkMakesItBusy) {
  Connection writer = Connection::openFile(file);
  auto tx = writer.begin(TxMode::Immediate);
  writer.exec("INSERT INTO t VALUES ('pending')");
  for (const FileLockMode mode : {FileLockMode::Write, FileLockMode::Exclusive}) {
    try {
      FileLock::take(file, mode, 20ms);
      ADD_FAILURE() << "taken while another connection writes";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Busy) << e.what();
    }
  }
  tx.commit();
  EXPECT_NO_THROW(FileLock::take(file, FileLockMode::Exclusive, 0ms));
}

TEST_F(FileLockTest, AMissingFileOrOneThatIsNoDatabaseIsRefused) {
  std::ofstream(dir.path() / "text.mdf") << "this is not a database file at all";
  std::ofstream(dir.path() / "empty.mdf");
  for (const char* name : {"missing.mdf", "text.mdf", "empty.mdf"}) {
    try {
      FileLock::take(dir.path() / name, FileLockMode::Write, 0ms);
      ADD_FAILURE() << name;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::DbUnavailable) << name;
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
    EXPECT_FALSE(hasDatabaseHeader(dir.path() / name)) << name;
  }
  EXPECT_TRUE(hasDatabaseHeader(file));
}

// The schema is never read: a lock is had even on a file whose schema text cannot be parsed,
// which every opening for work refuses.
TEST_F(FileLockTest, TheSchemaIsNeverRead) {
  {
    Connection c = Connection::openFile(file);
    c.exec("PRAGMA writable_schema = ON");
    c.exec("UPDATE sqlite_master SET sql = 'CREATE TABLE t (' WHERE name = 't'");
  }
  EXPECT_THROW(Connection::openFile(file), Error);
  EXPECT_NO_THROW(FileLock::take(file, FileLockMode::Exclusive, 0ms));
}

// A process killed in the middle of a transaction that had already written into the file:
// taking the lock plays its journal back, so what lies on the disk under the lock is whole.
TEST_F(FileLockTest, AHotJournalIsPlayedBackWhenTheLockIsTaken) {
  const auto end = tests::runKilledAt("lock-probe-test.none", [this] {
    Connection c = Connection::openFile(file);
    c.exec("PRAGMA cache_size = 2");
    c.exec("BEGIN");
    for (int i = 0; i < 2000; ++i) c.exec("INSERT INTO t VALUES (?1)", {std::string(300, 'x')});
    c.exec("UPDATE t SET v = 'changed'");
    std::raise(SIGKILL);
  });
  ASSERT_EQ(end, tests::ChildEnd::Killed);
  const std::filesystem::path journal = file.string() + "-journal";
  ASSERT_TRUE(std::filesystem::exists(journal)) << "the kill left no journal to test with";
  FileLock::take(file, FileLockMode::Write, 0ms).release();
  EXPECT_FALSE(std::filesystem::exists(journal));
  Connection c = Connection::openFile(file);
  EXPECT_EQ(asInt(c.query("SELECT count(*) FROM t")[0][0]), 1);
  EXPECT_EQ(asText(c.query("SELECT v FROM t")[0][0]), "kept");
}

}  // namespace
