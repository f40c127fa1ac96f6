#pragma once
// Locks on a database file taken as the engine takes its own, without opening the database for
// work: the connection behind a lock runs none of the layer's opening statements, so the schema
// is never read and a lock costs the same for a project of three hundred tables as for an empty
// file. The catalogue's detach and attach and a copy of a database file use them, where all that
// matters is that nobody else writes (or holds) the file at that moment.
//
// Taking a lock plays back a journal a crash left beside the file, as the engine does on the
// first lock of any connection, so what lies on the disk under a lock is a whole database.
#include <chrono>
#include <filesystem>

struct sqlite3;

namespace platform::db {

// Whether the file starts with the engine's header: the cheap check of "is a database".
bool hasDatabaseHeader(const std::filesystem::path& file);

enum class FileLockMode {
  Write,      // no other connection writes while it is held; readers go on
  Exclusive,  // no other connection reads or writes
};

class FileLock {
 public:
  // Takes the lock, waiting up to `wait` for other connections to let go. Busy when they keep
  // it; DbUnavailable (naming the file) when the file is missing or is not a database.
  static FileLock take(const std::filesystem::path& file, FileLockMode mode, std::chrono::milliseconds wait);

  FileLock(FileLock&& o) noexcept;
  FileLock& operator=(FileLock&&) = delete;
  FileLock(const FileLock&) = delete;
  ~FileLock();

  // A descriptor of the locked file, open for reading while the lock is held. The file's locks
  // belong to the process and end when any descriptor of the file is closed, so whatever reads
  // the file under the lock reads it through this one: it is closed only after the lock ends.
  int fd() const { return fd_; }
  // Ends the lock (nothing was written under it) and closes the descriptor.
  void release();

 private:
  FileLock(sqlite3* db, int fd) : db_(db), fd_(fd) {}
  sqlite3* db_ = nullptr;
  int fd_ = -1;
};

}  // namespace platform::db
