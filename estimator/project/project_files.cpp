#include "estimator/project/project_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "estimator/project/hex_text.h"
#include "estimator/project/project_name.h"
#include "platform/db/server_root.h"
#include "platform/faults/kill_point.h"
#include "platform/files/disk/no_replace.h"
#include "platform/files/disk/taken_file.h"
#include "platform/files/new_folder.h"
#include "platform/files/whole_file.h"
#include "platform/text/width.h"

namespace estimator::project {

namespace fs = std::filesystem;

namespace {

bool endsWithNoCase(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() &&
         platform::text::asciiUpper(s.substr(s.size() - tail.size())) == platform::text::asciiUpper(tail);
}

// Whether the name holds the file of that identity itself: a file, not a link to one.
bool holdsFile(const fs::path& name, std::string_view identity) {
  return isFileItself(name) && platform::files::isFileOf(name, identity);
}

// A file taken by its identity (platform::files::disk::TakenFile) given the name `to`: over what
// stands there (replace) or only where nothing does. Renamed; across file systems copied whole
// (a link carried as the link itself, never what it names) under a temporary name of its own
// beside `to`, on the disk, given the name and then removed from where it was taken to. The
// identity of what stands at `to` then.
std::string moveTaken(platform::files::disk::TakenFile& taken, const fs::path& to, const std::string& identity,
                      bool replace) {
  const std::string what = "ファイルを移動できません";
  if (const int err = taken.moveTo(to, replace); err != EXDEV) {
    if (err != 0) throw fs::filesystem_error(what, taken.file(), to, std::error_code(err, std::generic_category()));
    return identity;
  }
  platform::files::disk::sweepTemporaries(to);
  const fs::path temp = platform::files::disk::temporaryName(to);
  platform::faults::killPoint("project_files.copying");
  std::string copy;
  if (taken.isLink()) {
    std::error_code ec;
    const fs::path target = fs::read_symlink(taken.at(), ec);
    if (!ec) fs::create_symlink(target, temp, ec);
    if (ec) throw fs::filesystem_error(what, taken.file(), to, ec);
    copy = fileIdentity(temp);
  } else {
    // The file taken itself read, opened without following a link.
    copy = copyToNewFile(taken.at(), temp, what, std::nullopt, identity);
  }
  const int err = replace ? (::rename(temp.c_str(), to.c_str()) == 0 ? 0 : errno) : platform::files::renameNoReplace(temp, to);
  if (err != 0) {
    removeFileOf(temp, copy);
    throw fs::filesystem_error(what, taken.file(), to, std::error_code(err, std::generic_category()));
  }
  taken.remove();
  return copy;
}

// One file from `from` to `to` (a full path), the one of that identity. Replace: over what stands
// at `to`, taken first (moveTaken); nothing there: "" and nothing moved; anything else at `from`:
// DataFileMoved. Refuse: placed where nothing stands (placeDataFile); another file system: a whole
// copy (on the disk under a temporary name of its own first), so no half-copied file ever carries
// the database's name. The identity of the file at `to`.
std::string moveOne(const fs::path& from, const fs::path& to, const std::string& identity, MoveOver over) {
  if (over == MoveOver::Replace) {
    platform::files::disk::TakenFile taken(from, identity);
    if (taken.end() == platform::files::disk::TakenFile::End::Gone) return "";
    if (taken.end() != platform::files::disk::TakenFile::End::Taken) throw takenOtherThan(taken, from, to);
    return moveTaken(taken, to, identity, true);
  }
  try {
    placeDataFile(from, to, identity);
    return identity;
  } catch (const DataFileMoved&) {
    throw;
  } catch (const fs::filesystem_error& e) {
    if (e.code() != std::errc::cross_device_link) throw;
  }
  platform::files::disk::sweepTemporaries(to);
  const fs::path temp = platform::files::disk::temporaryName(to);
  platform::faults::killPoint("project_files.copying");
  // The file itself read, opened without following a link: one another user swapped in for it
  // is never copied (DataFileMoved).
  const std::string copy = copyToNewFile(from, temp, "ファイルを移動できません", std::nullopt, identity);
  try {
    placeDataFile(temp, to, copy);
  } catch (...) {
    removeFileOf(temp, copy);
    throw;
  }
  removeFileOf(from, identity);
  return copy;
}

// The companions of dbName in folder that are none of the set's members (suffixes) removed.
void removeEarlierCompanions(std::string_view dbName, const fs::path& folder, const std::vector<std::string>& members) {
  std::error_code ec;
  for (const std::string& s : projectFileCompanions())
    if (std::find(members.begin(), members.end(), s) == members.end()) fs::remove(folder / (std::string(dbName) + s), ec);
}

// Whether two names hold files themselves (no link) of the same bytes: a whole copy of one.
bool sameBytes(const fs::path& a, const fs::path& b) {
  if (!isFileItself(a) || !isFileItself(b)) return false;
  std::ifstream ia(a, std::ios::binary), ib(b, std::ios::binary);
  std::error_code ec;
  if (!ia || !ib || fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
  std::vector<char> pa(std::size_t{1} << 20), pb(pa.size());
  while (ia && ib) {
    ia.read(pa.data(), static_cast<std::streamsize>(pa.size()));
    ib.read(pb.data(), static_cast<std::streamsize>(pb.size()));
    if (ia.gcount() != ib.gcount() || !std::equal(pa.begin(), pa.begin() + ia.gcount(), pb.begin())) return false;
  }
  return ia.eof() && ib.eof();
}

// The files of a listed set still at their names, each looked at before anything of the set goes:
// a companion gone since it was listed (a journal its last connection removed) is none; anything
// at a name of the set that is not the file listed (another user's file or link, put there since),
// or a data file gone, is DataFileMoved, with nothing of the set touched.
std::vector<ListedFile> stillListed(std::string_view dbName, const fs::path& folder, const std::vector<ListedFile>& listed) {
  std::vector<ListedFile> present;
  for (const ListedFile& f : listed) {
    const fs::path p = folder / (std::string(dbName) + f.suffix);
    const std::string there = fileIdentity(p);
    if (there.empty() && f.suffix != ".mdf") continue;
    if (!platform::files::sameFile(there, f.identity)) throw DataFileMoved(p, p);
    present.push_back(f);
  }
  return present;
}

// A record written once and never changed: its device and inode, and the moment it took its name,
// so that a later record that happens to get the inode of a removed one is not taken for it.
std::string recordIdentity(const fs::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) return "";
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_ctim.tv_sec) + "." +
         std::to_string(st.st_ctim.tv_nsec);
}

// from opened for reading; with an identity, without following a link and only where it is the
// file of that identity (else DataFileMoved). Throws as the copies do.
int openSource(const fs::path& from, const fs::path& to, const std::string& what, std::string_view identity) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | (identity.empty() ? 0 : O_NOFOLLOW));
  if (in < 0 && !identity.empty() && (errno == ELOOP || errno == ENOENT)) throw DataFileMoved(from, to);
  if (in < 0) throw fs::filesystem_error(what, from, to, std::error_code(errno, std::generic_category()));
  if (!identity.empty() && !platform::files::sameFile(platform::files::fileIdentityOf(in), identity)) {
    ::close(in);
    throw DataFileMoved(from, to);
  }
  return in;
}

struct Closing {
  int fd;
  ~Closing() { ::close(fd); }
};

// The size bytes of in written on into out (a NewFile or a WholeFileWriter), in the kernel where
// it can.
template <class Out>
void copyOpenFile(int in, std::uint64_t size, Out& out, const fs::path& from, const fs::path& to, const std::string& what) {
  std::uint64_t at = out.copyFrom(in, 0, size);
  std::vector<char> piece(std::size_t{1} << 20);
  while (out.ok() && at < size) {
    const ssize_t n = ::pread(in, piece.data(), piece.size(), static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw fs::filesystem_error(what, from, to, std::error_code(n < 0 ? errno : EIO, std::generic_category()));
    out.write(std::string_view(piece.data(), static_cast<std::size_t>(n)));
    at += static_cast<std::uint64_t>(n);
  }
}

}  // namespace

std::string copyFileFlushed(const fs::path& from, const fs::path& to, const std::string& what, std::string_view identity,
                            platform::files::Placing placing) {
  platform::files::WholeFileWriter out(to, platform::files::Sync::Disk, placing);
  auto failure = [&] {
    return fs::filesystem_error(what, from, to, out.error() ? out.error() : std::error_code(EIO, std::generic_category()));
  };
  bool copied = false;
  if (!identity.empty()) {
    const Closing in{openSource(from, to, what, identity)};
    struct stat st {};
    if (::fstat(in.fd, &st) != 0) throw fs::filesystem_error(what, from, to, std::error_code(errno, std::generic_category()));
    copyOpenFile(in.fd, static_cast<std::uint64_t>(st.st_size), out, from, to, what);
    copied = out.ok();
  } else {
    copied = platform::files::copyInto(from, out);
  }
  if (!copied) throw failure();
  platform::faults::killPoint("project_files.copied");
  if (!out.commit()) {
    // Another user's file or link at a work name stays as it is.
    if (placing == platform::files::Placing::NewName && out.error() == std::errc::file_exists) throw workFileTaken(to);
    throw failure();
  }
  return out.identity();
}

DataFileMoved workFileTaken(const fs::path& workFile) {
  return DataFileMoved(workFile, workFile.parent_path() / (databaseOfCreationFile(workFile.filename().string()) + ".mdf"));
}

std::string copyToNewFile(const fs::path& from, const fs::path& to, const std::string& what, std::optional<fs::perms> mode,
                          std::string_view identity) {
  const int in = openSource(from, to, what, identity);
  const Closing closing{in};
  struct stat st {};
  if (::fstat(in, &st) != 0) throw fs::filesystem_error(what, from, to, std::error_code(errno, std::generic_category()));
  // Without a mode the file is carried (a move to another file system): its rights kept from the
  // first byte, as a rename keeps them, never given to the folder's group.
  platform::files::NewFile out =
      mode ? platform::files::NewFile(to)
           : platform::files::NewFile(to, {static_cast<fs::perms>(platform::files::disk::copiedRights(st.st_mode))});
  // What it made goes again on any failure; a file another user put at the name stays.
  struct Made {
    platform::files::NewFile& file;
    bool whole = false;
    ~Made() {
      if (!whole && !file.identity().empty()) removeFileOf(file.path(), file.identity());
    }
  } made{out};
  copyOpenFile(in, static_cast<std::uint64_t>(st.st_size), out, from, to, what);
  if (mode) out.setMode(*mode);
  if (!out.close() || out.identity().empty())
    throw fs::filesystem_error(what, from, to, out.error() ? out.error() : std::error_code(EIO, std::generic_category()));
  made.whole = true;
  platform::faults::killPoint("project_files.copied");
  return out.identity();
}

void flushFile(const fs::path& p) {
  const int fd = ::open(p.c_str(), O_RDONLY);
  if (fd < 0) throw fs::filesystem_error("ファイルを書き出せません", p, std::error_code(errno, std::generic_category()));
  const int rc = ::fsync(fd);
  const int err = errno;
  ::close(fd);
  if (rc != 0) throw fs::filesystem_error("ファイルを書き出せません", p, std::error_code(err, std::generic_category()));
}

namespace {

// The flushes asked for and those under way. The threads are joined before the process ends,
// so no copy that was reported done is left unflushed by a normal exit.
class LaterFlushes {
 public:
  ~LaterFlushes() { wait(); }

  void add(int fd) {
    std::lock_guard lock(mutex_);
    pending_.push_back(fd);
  }

  void start() {
    std::lock_guard lock(mutex_);
    for (const int fd : pending_) {
      threads_.emplace_back([this, fd] {
        const bool ok = ::fsync(fd) == 0;
        ::close(fd);
        if (!ok) {
          std::lock_guard failedLock(mutex_);
          ++failed_;
        }
      });
    }
    pending_.clear();
  }

  int wait() {
    start();
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(mutex_);
      threads.swap(threads_);
    }
    for (std::thread& t : threads) t.join();
    std::lock_guard lock(mutex_);
    const int failed = failed_;
    failed_ = 0;
    return failed;
  }

 private:
  std::mutex mutex_;
  std::vector<int> pending_;
  std::vector<std::thread> threads_;
  int failed_ = 0;
};

LaterFlushes& laterFlushes() {
  static LaterFlushes flushes;
  return flushes;
}

}  // namespace

void flushFileLater(const fs::path& p) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw fs::filesystem_error("ファイルを書き出せません", p, std::error_code(errno, std::generic_category()));
  laterFlushes().add(fd);
}

void startLaterFlushes() { laterFlushes().start(); }

int waitForLaterFlushes() { return laterFlushes().wait(); }

const std::vector<std::string>& projectFileCompanions() {
  static const std::vector<std::string> suffixes = {".mdf-journal", ".mdf-wal", ".mdf-shm", ".ldf"};
  return suffixes;
}

bool isProjectFileName(std::string_view name) {
  if (name.size() < 4 || name.substr(0, 4) != "Q80_") return false;
  if (endsWithNoCase(name, ".mdf") || endsWithNoCase(name, ".ldf")) return true;
  for (const std::string& s : projectFileCompanions())
    if (s != ".ldf" && endsWithNoCase(name, s)) return true;
  return false;
}

std::string databaseOfDataFile(std::string_view name) {
  if (name.size() <= 4 || !endsWithNoCase(name, ".mdf")) return "";
  return std::string(name.substr(0, name.size() - 4));
}

bool isFileItself(const fs::path& name) {
  struct stat st {};
  return ::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<fs::path> projectFileSet(const fs::path& folder, std::string_view dbName) {
  std::vector<fs::path> out;
  std::error_code ec;
  const std::string base(dbName);
  for (const std::string& s : projectFileCompanions()) {
    const fs::path p = folder / (base + s);
    if (fs::exists(fs::symlink_status(p, ec))) out.push_back(p);
  }
  const fs::path data = folder / (base + ".mdf");
  if (fs::exists(fs::symlink_status(data, ec))) out.push_back(data);
  return out;
}

std::vector<ListedFile> listProjectFiles(const fs::path& folder, std::string_view dbName) {
  std::vector<ListedFile> listed;
  for (const fs::path& p : projectFileSet(folder, dbName))
    listed.push_back({p.filename().string().substr(dbName.size()), fileIdentity(p)});
  return listed;
}

std::vector<std::string> suffixesOf(const std::vector<ListedFile>& listed) {
  std::vector<std::string> suffixes;
  for (const ListedFile& f : listed) suffixes.push_back(f.suffix);
  return suffixes;
}

std::string dataFileOf(const std::vector<ListedFile>& listed) {
  for (const ListedFile& f : listed)
    if (f.suffix == ".mdf") return f.identity;
  return "";
}

void moveProjectFiles(std::string_view dbName, const fs::path& from, const fs::path& to, MoveOver over,
                      const std::vector<std::string>& only) {
  std::vector<ListedFile> listed = listProjectFiles(from, dbName);
  if (!only.empty())
    std::erase_if(listed, [&](const ListedFile& f) { return std::find(only.begin(), only.end(), f.suffix) == only.end(); });
  moveListedFiles(dbName, from, to, listed, over);
}

std::vector<ListedFile> moveListedFiles(std::string_view dbName, const fs::path& from, const fs::path& to,
                                        const std::vector<ListedFile>& listed, MoveOver over) {
  using platform::files::disk::TakenFile;
  const std::string db(dbName);
  const std::vector<ListedFile> present = stillListed(dbName, from, listed);
  std::vector<std::string> members = suffixesOf(present);
  std::vector<ListedFile> moved;  // each with the identity of the file at its new name
  try {
    for (std::size_t i = 0; i < present.size(); ++i) {
      const std::string name = db + present[i].suffix;
      platform::faults::killPoint("project_files.before_move");
      if (over == MoveOver::Replace) {
        // Taken off its name and checked where it was taken to: a file another user put at the
        // name since the look above goes back to it, and stops the move.
        TakenFile taken(from / name, present[i].identity);
        if (taken.end() == TakenFile::End::Gone && present[i].suffix != ".mdf") continue;
        if (taken.end() != TakenFile::End::Taken) throw takenOtherThan(taken, from / name, to / name);
        moved.push_back({present[i].suffix, moveTaken(taken, to / name, present[i].identity, true)});
        continue;
      }
      // Refuse: a file at one of the set's other names there came after the caller's check (a
      // journal another user put there would be played into the data file): never removed, it
      // stops the move before the data file goes.
      if (i + 1 == present.size())
        for (const std::string& s : projectFileCompanions())
          if (std::find(members.begin(), members.end(), s) == members.end())
            if (const fs::path there = to / (db + s); !fileIdentity(there).empty())
              throw fs::filesystem_error("rename", there, from / name, std::make_error_code(std::errc::file_exists));
      moved.push_back({present[i].suffix, moveOne(from / name, to / name, present[i].identity, over)});
    }
  } catch (...) {
    // Back to where the set was, data file first, each the file this move put there; never over
    // a file at its name there.
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
      const fs::path there = to / (db + it->suffix), back = from / (db + it->suffix);
      try {
        if (over == MoveOver::Refuse) {
          moveOne(there, back, it->identity, over);
          continue;
        }
        TakenFile t(there, it->identity);
        if (t.end() == TakenFile::End::Taken) moveTaken(t, back, it->identity, false);
      } catch (...) {
      }
    }
    throw;
  }
  // Files of an earlier set of the same name that this set lacks (a journal above all) would
  // belong to the wrong data file now.
  if (over == MoveOver::Replace) removeEarlierCompanions(dbName, to, suffixesOf(moved));
  return moved;
}

void finishMovingFiles(std::string_view dbName, const fs::path& from, const fs::path& to,
                       const std::vector<std::string>& members, std::string_view dataIdentity) {
  // Each the file at its name as it goes, taken first: a link is carried as the link, never what
  // it names; the data file the one the record names.
  const fs::path data = from / (std::string(dbName) + ".mdf");
  for (const fs::path& p : projectFileSet(from, dbName))
    moveOne(p, to / p.filename(), p == data ? std::string(dataIdentity) : fileIdentity(p), MoveOver::Replace);
  removeEarlierCompanions(dbName, to, members);
}

void putBackMovedFiles(std::string_view dbName, const fs::path& from, const fs::path& to,
                       const std::vector<std::string>& members) {
  std::error_code ec;
  // Across file systems a file still in `from` was copied to `to` before its source went: the copy
  // there, of the source's bytes, is the move's own. Within one, both names hold it only where a
  // rename was killed between its link and the removal of the old name.
  struct stat sf {}, st {};
  const bool twoFileSystems = ::stat(from.c_str(), &sf) == 0 && ::stat(to.c_str(), &st) == 0 && sf.st_dev != st.st_dev;
  for (const fs::path& p : projectFileSet(to, dbName)) {
    // A name of the set that the moved set lacked holds no file the move moved: another user's.
    if (!members.empty() && std::find(members.begin(), members.end(), p.filename().string().substr(dbName.size())) == members.end())
      continue;
    const fs::path back = from / p.filename();
    if (!fs::exists(fs::symlink_status(back, ec))) {
      moveOne(p, back, fileIdentity(p), MoveOver::Refuse);
    } else if (twoFileSystems) {
      // Any other file at the name came later, put there by another user: left as it is. The copy
      // looked at is the one removed (removeFileOf), never what another user put at its name since.
      const std::string copy = fileIdentity(p);
      if (sameBytes(p, back)) removeFileOf(p, copy);
    } else {
      removeSecondLink(p, back);
    }
  }
}

void deleteListedFiles(std::string_view dbName, const fs::path& folder, const std::vector<ListedFile>& listed) {
  using platform::files::disk::TakenFile;
  const std::vector<ListedFile> present = stillListed(dbName, folder, listed);
  for (const ListedFile& f : present) {
    platform::faults::killPoint("project_files.before_delete");
    // Taken off its name and checked where it was taken to, then removed there: a file another
    // user put at the name since the look above goes back to it, and stops the delete.
    const fs::path p = folder / (std::string(dbName) + f.suffix);
    TakenFile taken(p, f.identity);
    if (taken.end() == TakenFile::End::Gone && f.suffix != ".mdf") continue;
    if (taken.end() != TakenFile::End::Taken) throw takenOtherThan(taken, p, p);
    if (const int err = taken.remove(); err != 0)
      throw fs::filesystem_error("remove", p, std::error_code(err, std::generic_category()));
  }
}

void deleteProjectFiles(std::string_view dbName, const fs::path& folder, std::string_view dataIdentity) {
  using platform::files::disk::TakenFile;
  const fs::path data = folder / (std::string(dbName) + ".mdf");
  for (const fs::path& p : projectFileSet(folder, dbName)) {
    platform::faults::killPoint("project_files.before_delete");
    if (p != data || dataIdentity.empty()) {
      fs::remove(p);
      continue;
    }
    // The file the record names, taken off its name and checked there: another user's file put at
    // the name since goes back to it.
    TakenFile taken(p, dataIdentity);
    if (taken.end() == TakenFile::End::Gone) continue;
    if (taken.end() != TakenFile::End::Taken) throw takenOtherThan(taken, p, p);
    if (const int err = taken.remove(); err != 0)
      throw fs::filesystem_error("remove", p, std::error_code(err, std::generic_category()));
  }
}

std::string placingRecordName(std::string_view dbName) { return std::string(dbName) + ".mdf.placing"; }

std::string writePlacingRecord(const fs::path& file, const PlacingRecord& r, bool flushed) {
  platform::files::WholeFileWriter out(file, flushed ? platform::files::Sync::Disk : platform::files::Sync::None,
                                       platform::files::Placing::NewName);
  out.stream() << r.kind << "\n";
  if (r.kind == "move") out.stream() << hexOf(r.folder) << "\ndate " << r.date << "\n";
  else if (r.kind == "rename") out.stream() << hexOf(r.newName) << "\n";
  else if (r.kind == "trash" || r.kind == "delete") {
    out.stream() << (r.attached ? "attached" : "detached") << "\nset";
    for (const std::string& m : r.members) out.stream() << " " << m;
    out.stream() << "\nuser " << hexOf(r.user) << "\n";
  }
  else out.stream() << r.row << "\nfile " << platform::files::deviceAndInodeOf(r.placed) << "\n";
  out.stream() << "end\n";
  // The data file's whole identity after the end, where the readers of earlier versions, which
  // stop there, do not take the line for a record cut short (a copy's device and inode stand
  // before it for them); a move's set after it, as well.
  out.stream() << "file " << r.placed << "\n";
  if (r.kind == "move" || r.kind == "rename") {
    out.stream() << "set";
    for (const std::string& m : r.members) out.stream() << " " << m;
    out.stream() << "\n";
  }
  // The project a replace sets aside, after the lines earlier readers take.
  if (r.kind == "replace") out.stream() << "aside " << r.aside << "\n";
  if (!out.commit()) throw fs::filesystem_error("write", file, out.error());
  return recordIdentity(file);
}

void removeOwnRecord(const fs::path& file, const std::string& identity) {
  std::error_code ec;
  if (!identity.empty() && recordIdentity(file) == identity) fs::remove(file, ec);
}

std::string recordInTheWayText(std::string_view name) {
  return "物件「" + std::string(name) +
         "」は他の処理の途中です。しばらくしてから物件一覧を読み直して、再度実行してください。";
}

std::optional<PlacingRecord> readPlacingRecord(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return std::nullopt;
  // One that cannot be read so (a link, a folder, one longer than any) tells nothing.
  return parsePlacingRecord(platform::files::disk::readFileNoFollow(file, kPlacingRecordMost).value_or(""));
}

namespace {
// What a record's "file" line names: a line garbled into no identity cannot tell the data file from
// a later one of the name, no more than an earlier version's record, which has none: it is read as
// that one is, naming no file, and settled as that one is.
std::string identityOfLine(std::string_view line) {
  const std::string_view identity = line.substr(5);
  return platform::files::isIdentityText(identity) ? std::string(identity) : std::string();
}

// Whether a record's folder or new name is one a run writes: a folder of the root (none that climbs
// out of it or names a drive), a name a rename gives (no folder in it, no blank, none of the
// characters a project's name never holds). Any other was garbled since, or is another user's: it
// tells nothing its settling could act on, lest the settling take a file from outside into the
// folder or fail the list's reading.
bool folderOfTheRoot(const std::string& folder) {
  try {
    platform::db::ServerRoot(fs::path()).native(folder);
    return true;
  } catch (const std::invalid_argument&) {
    return false;
  }
}
bool nameARenameGives(const std::string& name) {
  return !name.empty() && removeRefusedNameCharacters(name) == name && !holdsBlank(name) && !holdsControl(name);
}

// The suffixes of a "set" line; false when one is no file of a set (the line was garbled).
bool readMembers(std::string_view line, std::vector<std::string>& members) {
  std::istringstream in{std::string(line.substr(3))};
  const std::vector<std::string>& companions = projectFileCompanions();
  for (std::string m; in >> m;) {
    if (m != ".mdf" && std::find(companions.begin(), companions.end(), m) == companions.end()) return false;
    members.push_back(m);
  }
  return true;
}
}  // namespace

PlacingRecord parsePlacingRecord(std::string_view text) {
  PlacingRecord r;
  std::istringstream in{std::string(text.substr(0, kPlacingRecordMost))};
  std::string value, line;
  // A line read whole, its line feed after it: one cut short tells nothing it could be taken by.
  auto whole = [&in](std::string& l) { return std::getline(in, l) && !in.eof(); };
  if (!whole(r.kind) || !whole(value)) return r;
  if (r.kind == "move") {
    const std::optional<std::string> folder = fromHex(value);
    if (!folder || folder->empty() || !folderOfTheRoot(*folder) || !whole(line) || !line.starts_with("date ")) return r;
    r.folder = *folder;
    r.date = line.substr(5);
    r.told = true;
    if (!whole(line)) return r;
  } else if (r.kind == "rename") {
    const std::optional<std::string> name = fromHex(value);
    if (!name || !nameARenameGives(*name)) return r;
    r.newName = *name;
    r.told = true;
    if (!whole(line)) return r;
  } else if (r.kind == "trash" || r.kind == "delete") {
    if (value != "attached" && value != "detached") return r;
    r.attached = value == "attached";
    r.told = true;
    if (!whole(line) || !line.starts_with("set")) return r;
    // A member that is no file of a set: the record was garbled, and is read as cut short.
    if (!readMembers(line, r.members)) return r;
    if (!whole(line)) return r;
    if (line.starts_with("user ")) {
      const std::optional<std::string> user = fromHex(std::string_view(line).substr(5));
      if (!user) return r;
      r.user = *user;
      if (!whole(line)) return r;
    }
  } else if (r.kind == "new" || r.kind == "replace") {
    r.row = value;
    r.told = true;
    if (!whole(line)) return r;
    if (line.starts_with("file ")) {
      r.placed = identityOfLine(line);
      if (!whole(line)) return r;
    }
  } else {
    return r;
  }
  r.complete = line == "end";
  // The data file's whole identity follows the end (none in records of earlier versions).
  if (r.complete && whole(line) && line.starts_with("file ")) {
    if (const std::string placed = identityOfLine(line); !placed.empty()) r.placed = placed;
    // A move's or a rename's set follows (none in records of earlier versions; one garbled is read as
    // none).
    if ((r.kind == "move" || r.kind == "rename") && whole(line) && line.starts_with("set") &&
        !readMembers(line, r.members))
      r.members.clear();
    // A replace's set-aside project follows (none in records of earlier versions; one garbled is
    // read as none).
    if (r.kind == "replace" && whole(line) && line.starts_with("aside ") &&
        platform::files::isIdentityText(std::string_view(line).substr(6)))
      r.aside = line.substr(6);
  }
  return r;
}

namespace {
constexpr std::string_view kCreationExtension = ".new";
constexpr std::string_view kJournal = "-journal";
constexpr std::string_view kOldCopy = ".mdf.copying";

bool startsWithPrefix(std::string_view name) { return name.size() > 4 && name.substr(0, 4) == "Q80_"; }
bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The database name of a member of some file set ("Q80_x.mdf-journal" -> "Q80_x"), or "".
std::string databaseOfMember(std::string_view name) {
  if (!isProjectFileName(name)) return "";
  for (const std::string& s : projectFileCompanions())
    if (s != ".ldf" && endsWithNoCase(name, s)) return std::string(name.substr(0, name.size() - s.size()));
  return std::string(name.substr(0, name.size() - 4));
}
}  // namespace

std::string creationFileName(std::string_view dbName) { return std::string(dbName) + std::string(kCreationExtension); }

std::string databaseOfCreationFile(std::string_view name) {
  if (!startsWithPrefix(name) || !endsWith(name, kCreationExtension)) return "";
  return std::string(name.substr(0, name.size() - kCreationExtension.size()));
}

std::string databaseOfTakenFile(std::string_view name) {
  const std::string from = platform::files::disk::leftTakenFrom(name);
  if (!startsWithPrefix(from)) return "";
  constexpr std::string_view kAside = ".mdf.replaced";
  if (endsWith(from, kAside)) return from.substr(0, from.size() - kAside.size());
  if (std::string db = databaseOfCreationLeftover(from); !db.empty()) return db;
  return databaseOfMember(from);
}

std::string databaseOfCreationLeftover(std::string_view name) {
  if (!startsWithPrefix(name)) return "";
  if (endsWith(name, kOldCopy)) return std::string(name.substr(0, name.size() - kOldCopy.size()));
  if (endsWith(name, kJournal)) name.remove_suffix(kJournal.size());
  return databaseOfCreationFile(name);
}

bool isCreationLeftover(std::string_view name) { return !databaseOfCreationLeftover(name).empty(); }

std::vector<fs::path> foldedProjectFileSet(const fs::path& folder, std::string_view dbName) {
  std::vector<fs::path> out;
  const std::string key = platform::text::collationKey(dbName);
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string db = databaseOfMember(name);
    if (!db.empty() && platform::text::collationKey(db) == key) out.push_back(it->path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

DataFileMoved takenOtherThan(const platform::files::disk::TakenFile& taken, const fs::path& from, const fs::path& to) {
  return DataFileMoved(from, to, taken.keptAside() ? taken.file().filename().string() : std::string());
}

DataFileMoved::DataFileMoved(const fs::path& from, const fs::path& to, std::string keptAside)
    : fs::filesystem_error("rename", from, to, std::make_error_code(std::errc::no_such_file_or_directory)),
      keptAside_(std::move(keptAside)) {
  // The file taken is the one at `from`: the project of that name (a rename's source), or, for a
  // work file of the run's own, the project the name it was to take belongs to.
  std::string db = databaseOfMember(from.filename().string());
  const std::string file = to.filename().string();
  if (db.empty()) db = databaseOfMember(file);
  project_ = db.empty() ? file : db.substr(4);
}

bool placeDataFile(const fs::path& from, const fs::path& to, std::string_view identity, PlaceBy by) {
  if (!holdsFile(from, identity)) throw DataFileMoved(from, to);
  platform::faults::killPoint("project_files.placing");
  bool kept = false;
  try {
    kept = placeWithoutReplacing(from, to, by == PlaceBy::Link, identity);
  } catch (const DataFileMoved&) {
    throw;
  } catch (const fs::filesystem_error& e) {
    // Gone from its name since the check: another user's rename.
    if (e.code() == std::errc::no_such_file_or_directory && !holdsFile(from, identity)) throw DataFileMoved(from, to);
    throw;
  }
  if (!holdsFile(to, identity)) {
    // Another user swapped its name for something else just before the rename, which placed that
    // instead: taken back from `to`, a second link unlinked, anything else (a link itself, never
    // followed) back where it was taken from, never replacing; a link that cannot go back is
    // unlinked rather than left at the project's name.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
      if (kept || (platform::files::renameNoReplace(to, from) != 0 && S_ISLNK(st.st_mode))) ::unlink(to.c_str());
    }
    throw DataFileMoved(from, to);
  }
  return kept;
}

void removeFileOf(const fs::path& file, std::string_view identity) {
  if (!platform::files::isFileOf(file, identity)) return;
  // Taken off its name first and looked at there: what another user put at the name meanwhile
  // goes back to it, never removed.
  try {
    platform::files::disk::TakenFile taken(file, identity);
    taken.remove();
  } catch (const fs::filesystem_error&) {
    // Not taken: nothing removed.
  }
}

bool removeLinkAt(const fs::path& name) {
  struct stat st {};
  return ::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::unlink(name.c_str()) == 0;
}

bool placeWithoutReplacing(const fs::path& from, const fs::path& to, bool keepSource, std::string_view identity) {
  if (keepSource) {
    if (::link(from.c_str(), to.c_str()) == 0) return true;
    const int err = errno;
    if (err == EEXIST || err == ENOENT || err == ENOSPC || err == EACCES || err == EROFS)
      throw fs::filesystem_error("link", to, from, std::error_code(err, std::generic_category()));
    // A file system without links: the rename below.
  }
  // The one rename of the shared folders that never replaces, also where the file system cannot
  // refuse a replacing rename itself.
  if (identity.empty()) {
    if (const int err = platform::files::renameNoReplace(from, to); err != 0)
      throw fs::filesystem_error("rename", to, from, std::error_code(err, std::generic_category()));
    return false;
  }
  int err = platform::files::disk::renameNoReplaceAt(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(),
                                                     platform::files::disk::NoReplaceFallback::None);
  if (err == EOPNOTSUPP) {
    // Renamed there as a second link, then its old name removed by that name: the removal would
    // take whatever another user put at the name in between. So the file of that identity is
    // taken off the name first, and renamed from the work name it was taken to.
    platform::files::disk::TakenFile taken(from, identity);
    if (taken.end() == platform::files::disk::TakenFile::End::Gone) err = ENOENT;
    else if (taken.end() != platform::files::disk::TakenFile::End::Taken) throw takenOtherThan(taken, from, to);
    else err = taken.moveTo(to, false);
  }
  if (err != 0) throw fs::filesystem_error("rename", to, from, std::error_code(err, std::generic_category()));
  return false;
}

bool sameFileLinks(const fs::path& a, const fs::path& b) {
  struct stat sa {}, sb {};
  if (::lstat(a.c_str(), &sa) != 0 || ::lstat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool removeSecondLink(const fs::path& name, const fs::path& kept) {
  if (!sameFileLinks(name, kept)) return false;
  try {
    platform::files::disk::TakenFile taken(name, fileIdentity(kept));
    return taken.held() && sameFileLinks(taken.at(), kept) && taken.remove() == 0;
  } catch (const fs::filesystem_error&) {
    return false;  // not taken: the name stays a second link
  }
}

std::string fileWrittenAt(const fs::path& file) {
  std::error_code ec;
  const auto t = fs::last_write_time(file, ec);
  if (ec) return "";
  // Converted exactly, never through "now" read on two clocks: a time on the second stays on it.
  const std::time_t tt = std::chrono::system_clock::to_time_t(
      std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(t)));
  std::tm tm{};
  localtime_r(&tt, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d  %d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

}  // namespace estimator::project
