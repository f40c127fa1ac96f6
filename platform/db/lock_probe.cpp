#include "platform/db/lock_probe.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/db/error.h"

namespace platform::db {

namespace {

ErrorKind lockErrorKind(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ErrorKind::Busy;
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
    case SQLITE_CORRUPT: return ErrorKind::DbUnavailable;
    default: return ErrorKind::Sql;
  }
}

}  // namespace

bool hasDatabaseHeader(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char head[16] = {};
  const ssize_t n = ::pread(fd, head, sizeof head, 0);
  ::close(fd);
  return n == static_cast<ssize_t>(sizeof head) && std::memcmp(head, "SQLite format 3\0", 16) == 0;
}

FileLock FileLock::take(const std::filesystem::path& file, FileLockMode mode, std::chrono::milliseconds wait) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    throw Error(ErrorKind::DbUnavailable, "データベースファイルが見つかりません: " + file.string(), SQLITE_CANTOPEN);
  if (!hasDatabaseHeader(file))
    throw Error(ErrorKind::DbUnavailable, "データベースファイルではありません: " + file.string(), SQLITE_NOTADB);
  // Opened before the engine's own descriptor and closed after it: see fd().
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    throw Error(ErrorKind::DbUnavailable, "データベースファイルを開けません: " + file.string(), SQLITE_CANTOPEN);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, static_cast<int>(wait.count() > 0 ? wait.count() : 0));
    // Only the lock is taken: the header is read and checked, the schema is not.
    rc = sqlite3_exec(db, mode == FileLockMode::Exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE", nullptr, nullptr,
                      nullptr);
  }
  if (rc != SQLITE_OK) {
    const std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    ::close(fd);
    throw Error(lockErrorKind(rc), msg + " (" + file.string() + ")", rc);
  }
  return FileLock(db, fd);
}

FileLock::FileLock(FileLock&& o) noexcept : db_(o.db_), fd_(o.fd_) {
  o.db_ = nullptr;
  o.fd_ = -1;
}

FileLock::~FileLock() { release(); }

void FileLock::release() {
  if (db_) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace platform::db
