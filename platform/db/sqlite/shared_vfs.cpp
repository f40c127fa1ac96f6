#include "platform/db/sqlite/shared_vfs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/files/disk/shared_rights.h"

namespace platform::db::sqlite {

namespace {

// The system's own file layer, which this one passes every call on to.
sqlite3_vfs* base = nullptr;
sqlite3_vfs shared{};

// The database of the journal (or write-ahead log) `name`, as stat gives it; false where it cannot
// be looked at.
bool databaseOf(const char* name, struct stat& db) {
  const char* database = sqlite3_filename_database(name);
  return database && *database && ::stat(database, &db) == 0 && S_ISREG(db.st_mode);
}

// A journal (or write-ahead log) holds its database's pages: it is made as its database is, of
// its group where this user is of it, and with its rights to read and write, so that whoever may
// open the database may play it back after a kill, and nobody else may read it.
void giveAsItsDatabase(int fd, const struct stat& db) {
  struct stat made {};
  if (::fstat(fd, &made) != 0) return;
  if (made.st_gid != db.st_gid && files::disk::isMemberOf(db.st_gid)) (void)::fchown(fd, static_cast<uid_t>(-1), db.st_gid);
  const mode_t wanted = db.st_mode & 0666;
  if ((made.st_mode & 07777) != wanted) (void)::fchmod(fd, wanted);
}

// The journal `name` made unnamed in its folder, given what its database is, and only then put at
// its name where nothing stands there: a kill at any moment leaves no journal, or an empty one its
// database's users may open and write, never one of this user's own group that they may not
// (which would refuse their writes until this user's next one). False where it was not put there
// (a file system that makes no unnamed files, a database that cannot be looked at, a name taken
// meanwhile): the engine then makes or opens it itself.
bool placeAsItsDatabase(const char* name) {
  struct stat db {};
  if (!databaseOf(name, db)) return false;
  const std::filesystem::path journal(name);
  const std::filesystem::path folder = journal.has_parent_path() ? journal.parent_path() : std::filesystem::path(".");
  // Made with its database's rights, as the engine makes it, less what the umask takes until they
  // are given whole.
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, db.st_mode & 0666);
  if (fd < 0) return false;
  giveAsItsDatabase(fd, db);
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  const bool placed = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0;
  ::close(fd);
  return placed;
}

// What the file layer gives a file it makes: the file just made at name, open at fd, the engine's
// own (a file of this user's with no second name, the one at the name).
void shareMade(const char* name, int flags, int fd) {
  struct stat made {}, named {};
  if (fd < 0 || ::fstat(fd, &made) != 0 || ::lstat(name, &named) != 0 || made.st_dev != named.st_dev ||
      made.st_ino != named.st_ino || !files::disk::rightsOursToGive(made))
    return;
  struct stat db {};
  if (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) {
    // Where the database cannot be looked at it stays as the engine made it.
    if (databaseOf(name, db)) giveAsItsDatabase(fd, db);
  } else {
    files::disk::shareAsMadeIn(fd, std::filesystem::path(name).parent_path());
  }
}

int sharedOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  // It makes the file where asked to and nothing stands at the name (a temporary file has none).
  struct stat before {};
  const bool making = name && *name && (flags & SQLITE_OPEN_CREATE) && ::lstat(name, &before) != 0 && errno == ENOENT;
  // A journal is put there whole first, the engine then opening it as one it finds; one the
  // engine must make itself (exclusively) is left to it.
  const bool placed = making && (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) &&
                      !(flags & SQLITE_OPEN_EXCLUSIVE) && placeAsItsDatabase(name);
  const int rc = base->xOpen(base, name, file, flags, outFlags);
  if (rc == SQLITE_OK && making && !placed) shareMade(name, flags, unixDescriptor(base, file));
  return rc;
}

int sharedDelete(sqlite3_vfs*, const char* name, int syncDir) { return base->xDelete(base, name, syncDir); }
int sharedAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return base->xAccess(base, name, flags, out); }
int sharedFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return base->xFullPathname(base, name, size, out);
}
void* sharedDlOpen(sqlite3_vfs*, const char* file) { return base->xDlOpen(base, file); }
void sharedDlError(sqlite3_vfs*, int size, char* out) { base->xDlError(base, size, out); }
void (*sharedDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return base->xDlSym(base, handle, symbol); }
void sharedDlClose(sqlite3_vfs*, void* handle) { base->xDlClose(base, handle); }
int sharedRandomness(sqlite3_vfs*, int size, char* out) { return base->xRandomness(base, size, out); }
int sharedSleep(sqlite3_vfs*, int microseconds) { return base->xSleep(base, microseconds); }
int sharedCurrentTime(sqlite3_vfs*, double* now) { return base->xCurrentTime(base, now); }
int sharedGetLastError(sqlite3_vfs*, int size, char* out) { return base->xGetLastError(base, size, out); }
int sharedCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) { return base->xCurrentTimeInt64(base, now); }
int sharedSetSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
  return base->xSetSystemCall(base, name, call);
}
sqlite3_syscall_ptr sharedGetSystemCall(sqlite3_vfs*, const char* name) { return base->xGetSystemCall(base, name); }
const char* sharedNextSystemCall(sqlite3_vfs*, const char* name) { return base->xNextSystemCall(base, name); }

bool registerShared() {
  base = sqlite3_vfs_find(nullptr);
  // Over the unix layer alone, whose files' descriptors can be told.
  if (!base || !base->zName || std::strncmp(base->zName, "unix", 4) != 0 || base->iVersion < 1) return false;
  shared.iVersion = base->iVersion < 3 ? base->iVersion : 3;
  shared.szOsFile = base->szOsFile;
  shared.mxPathname = base->mxPathname;
  shared.zName = "vudadi-unix";
  shared.xOpen = sharedOpen;
  shared.xDelete = sharedDelete;
  shared.xAccess = sharedAccess;
  shared.xFullPathname = sharedFullPathname;
  shared.xDlOpen = sharedDlOpen;
  shared.xDlError = sharedDlError;
  shared.xDlSym = sharedDlSym;
  shared.xDlClose = sharedDlClose;
  shared.xRandomness = sharedRandomness;
  shared.xSleep = sharedSleep;
  shared.xCurrentTime = sharedCurrentTime;
  shared.xGetLastError = sharedGetLastError;
  if (shared.iVersion >= 2) shared.xCurrentTimeInt64 = sharedCurrentTimeInt64;
  if (shared.iVersion >= 3) {
    shared.xSetSystemCall = sharedSetSystemCall;
    shared.xGetSystemCall = sharedGetSystemCall;
    shared.xNextSystemCall = sharedNextSystemCall;
  }
  return sqlite3_vfs_register(&shared, 0) == SQLITE_OK;
}

}  // namespace

const char* sharedVfsName() {
  static const bool registered = registerShared();
  return registered ? shared.zName : nullptr;
}

int unixDescriptor(sqlite3_vfs* vfs, sqlite3_file* file) {
  if (vfs == &shared) vfs = base;
  if (!vfs || !vfs->zName || std::strncmp(vfs->zName, "unix", 4) != 0 ||
      vfs->szOsFile < static_cast<int>(3 * sizeof(void*) + sizeof(int)) || !file || !file->pMethods)
    return -1;
  // The unix file keeps its descriptor after its methods, its file system and its lock records.
  int fd = -1;
  std::memcpy(&fd, reinterpret_cast<const char*>(file) + 3 * sizeof(void*), sizeof fd);
  return fd;
}

}  // namespace platform::db::sqlite
