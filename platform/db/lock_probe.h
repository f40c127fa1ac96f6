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

#include "platform/files/disk/whole_file.h"

struct sqlite3;

namespace platform::db {

// Whether the file starts with the engine's header: the cheap check of "is a database". It opens
// and closes a descriptor of the file, which ends every lock this process holds on it: for a
// file this process has no connection to.
bool hasDatabaseHeader(const std::filesystem::path& file);

enum class FileLockMode {
  Write,      // no other connection writes while it is held; readers go on
  Exclusive,  // no other connection reads or writes
};

class FileLock {
 public:
  // Takes the lock, waiting up to `wait` for other connections to let go. Busy when they keep
  // it; DbUnavailable (naming the file) when the file is missing, too short to be a database or
  // does not start with the engine's header.
  static FileLock take(const std::filesystem::path& file, FileLockMode mode, std::chrono::milliseconds wait);

  FileLock(FileLock&& o) noexcept;
  FileLock& operator=(FileLock&&) = delete;
  FileLock(const FileLock&) = delete;
  ~FileLock();

  // Copies the locked file whole to `to` (replacing it, with the source's permissions), reading
  // it through the engine's own handle: a file's locks belong to the process and end when any
  // descriptor of it is closed, so a descriptor of our own would end the locks of every
  // connection of this process to the file. Written as every replacing write is
  // (files::disk::WholeFileWriter: a file of its own beside `to`, never through a link planted
  // at `to`, renamed over it when whole; on the disk first unless sync says None). Throws
  // std::filesystem::filesystem_error; a failed copy leaves `to` as it was. The identity of the
  // copy written (files::disk::fileIdentity), for a writer that places it. Placing::NewName: given
  // the name only where nothing stands there, a link included (else EEXIST, `to` left as it is).
  std::string copyTo(const std::filesystem::path& to, files::disk::Sync sync = files::disk::Sync::Disk,
                     files::disk::Placing placing = files::disk::Placing::Replace) const;
  // Ends the lock (nothing was written under it).
  void release();

 private:
  FileLock(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}
  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
};

}  // namespace platform::db
