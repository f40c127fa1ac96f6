#include "platform/db/lock_probe.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/sqlite/shared_vfs.h"
#include "platform/db/sqlite/sqlite_engine.h"
#include "platform/files/disk/shared_rights.h"
#include "platform/files/disk/whole_file.h"

namespace platform::db {

namespace {

constexpr char kHeader[] = "SQLite format 3";  // and its terminating zero: 16 bytes
constexpr std::uintmax_t kSmallestDatabase = 512;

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

Error notADatabase(const std::filesystem::path& file) {
  return Error(ErrorKind::DbUnavailable, "データベースファイルではありません: " + file.string(), SQLITE_NOTADB);
}

// The descriptor of the engine's own handle of the locked file, so that a copy can be made in
// the kernel without a descriptor of our own (closing one would end the process's locks). What is
// found there is used only when it names this very file, else -1 and the copy reads through the
// engine's methods instead.
int engineDescriptor(sqlite3* db, const std::filesystem::path& file) {
  const int fd = sqlite::engineDescriptor(db);
  struct stat held {}, named {};
  if (fd < 0 || ::fstat(fd, &held) != 0 || ::stat(file.c_str(), &named) != 0 || held.st_dev != named.st_dev ||
      held.st_ino != named.st_ino)
    return -1;
  return fd;
}

}  // namespace

bool hasDatabaseHeader(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char head[16] = {};
  const ssize_t n = ::pread(fd, head, sizeof head, 0);
  ::close(fd);
  return n == static_cast<ssize_t>(sizeof head) && std::memcmp(head, kHeader, sizeof head) == 0;
}

FileLock FileLock::take(const std::filesystem::path& file, FileLockMode mode, std::chrono::milliseconds wait) {
  if (const std::optional<Error> refused = sqlite::noRightToOpen(file)) throw *refused;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    throw Error(ErrorKind::DbUnavailable, "データベースファイルが見つかりません: " + file.string(), SQLITE_CANTOPEN);
  // An empty file would pass for an empty database with the engine; a project never is one.
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size < kSmallestDatabase) throw notADatabase(file);
  sqlite3* db = nullptr;
  startEngine();
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, sqlite::sharedVfsName());
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 0)));
    // Only the lock is taken: the header is read and checked, the schema is not.
    rc = sqlite3_exec(db, mode == FileLockMode::Exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE", nullptr, nullptr,
                      nullptr);
  }
  if (rc != SQLITE_OK) {
    const std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // A file this user may not open, or a journal another user's write left that it may not.
    const std::optional<std::string> refused = sqlite::noRightText(db, rc, file);
    sqlite3_close_v2(db);
    if (refused) throw Error(ErrorKind::NoRight, *refused, rc);
    throw Error(lockErrorKind(rc), msg + " (" + file.string() + ")", rc);
  }
  return FileLock(db, file);
}

FileLock::FileLock(FileLock&& o) noexcept : db_(o.db_), file_(std::move(o.file_)) { o.db_ = nullptr; }

FileLock::~FileLock() { release(); }

void FileLock::release() {
  if (db_) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

std::string FileLock::copyTo(const std::filesystem::path& to, files::disk::Sync sync, files::disk::Placing placing) const {
  auto fail = [&](int err) {
    throw std::filesystem::filesystem_error("ファイルを複写できません", file_, to,
                                            std::error_code(err, std::generic_category()));
  };
  sqlite3_file* in = nullptr;
  if (!db_ || sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &in) != SQLITE_OK || !in || !in->pMethods)
    fail(EBADF);
  sqlite3_int64 size = 0;
  if (in->pMethods->xFileSize(in, &size) != SQLITE_OK) fail(EIO);
  std::vector<char> buffer(16);
  if (size < 16 || in->pMethods->xRead(in, buffer.data(), 16, 0) != SQLITE_OK ||
      std::memcmp(buffer.data(), kHeader, 16) != 0)
    fail(EINVAL);
  struct stat st {};
  const int mode = ::stat(file_.c_str(), &st) == 0 ? static_cast<int>(files::disk::copiedRights(st.st_mode)) : 0640;
  // A file of its own beside `to`, renamed over it when whole (or only where nothing stands): a
  // link planted at `to` is never written through, and a failed copy leaves `to` as it was.
  files::disk::WholeFileWriter out(to, sync, placing);
  auto failed = [&] { fail(out.error() ? out.error().value() : EIO); };
  if (!out.setMode(static_cast<std::filesystem::perms>(mode))) failed();
  sqlite3_int64 at = 0;
  // In the kernel through the engine's descriptor, which is never closed here.
  if (const int fd = engineDescriptor(db_, file_); fd >= 0) {
    at = static_cast<sqlite3_int64>(out.copyFrom(fd, 0, static_cast<std::uint64_t>(size)));
    if (!out.ok()) failed();
  }
  buffer.resize(std::size_t{1} << 20);  // the rest through the engine's reads
  while (at < size) {
    const int n = static_cast<int>(std::min<sqlite3_int64>(size - at, static_cast<sqlite3_int64>(buffer.size())));
    if (in->pMethods->xRead(in, buffer.data(), n, at) != SQLITE_OK) fail(EIO);
    if (!out.write(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) failed();
    at += n;
  }
  if (!out.commit()) failed();
  return out.identity();
}

}  // namespace platform::db
