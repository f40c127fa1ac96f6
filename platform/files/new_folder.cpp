/*
 * Makes, fills, copies into, places and removes a folder while holding it open. File work inside
 * goes through the held descriptor, so a folder renamed or swapped at its path does not divert it.
 * Where the path itself matters, the device and inode noted at opening are compared with what
 * stands there. A folder made here stays provisional until placeAt succeeds: until then the
 * destructor removes it with the files recorded in made_. Most failures throw filesystem_error,
 * while the small link, remove and rename helpers return an errno, 0 for done.
 */
#include "platform/files/new_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

#include "platform/faults/kill_point.h"
#include "platform/files/disk/no_replace.h"
#include "platform/files/disk/shared_rights.h"
#include "platform/files/file_identity.h"

namespace platform::files {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const char* what, const fs::path& about, int err) {
  throw fs::filesystem_error(what, about, std::error_code(err, std::generic_category()));
}

// A write may take only part of the bytes: of 10 with 4 taken, the next round starts at the fifth
// with 6 left. An interrupted call is repeated.
bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The descriptor closed however the block ends.
struct Closing {
  int fd;
  ~Closing() {
    if (fd >= 0) ::close(fd);
  }
};

// While set, throughHandle gives the plain path and findAgain gives up, as on a system without
// /proc.
std::atomic<bool> noHandleEntries{false};

}  // namespace

void pretendNoHandleEntries(bool none) { noHandleEntries = none; }

void makeNewFolder(const fs::path& path) {
  // mkdir itself fails on any name taken, a link included (create_directory would take a folder
  // or a link to one as done).
  if (const int err = disk::makeFolderAt(AT_FDCWD, path))
    throw fs::filesystem_error("mkdir", path, std::error_code(err, std::generic_category()));
}

// lstat looks at the name itself, so a link to a folder is no real folder.
bool isRealFolder(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int renameNoReplace(const fs::path& from, const fs::path& to) {
  return disk::renameNoReplaceAt(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str());
}

FolderMoved::FolderMoved(const fs::path& at, const fs::path& to)
    : fs::filesystem_error("rename", at, to, std::make_error_code(std::errc::not_a_directory)) {}

HeldFolder::HeldFolder(fs::path path) : path_(std::move(path)) {
  makeNewFolder(path_);
  hold(ELOOP);
}

HeldFolder::HeldFolder(fs::path path, Existing) : path_(std::move(path)), madeHere_(false) {
  // A link at the name (ELOOP) or anything else than a folder is no folder to hold.
  hold(ENOTDIR);
}

HeldFolder::HeldFolder(const HeldFolder& parent, const fs::path& name, Existing)
    : path_(parent.path_ / name), name_(name), madeHere_(false) {
  // A copy of the parent's descriptor, so this object does not depend on how long the parent
  // lives.
  parent_ = ::fcntl(parent.fd_, F_DUPFD_CLOEXEC, 0);
  if (parent_ < 0) fail("open", path_, errno);
  try {
    hold(ENOTDIR);
  } catch (...) {
    // The destructor does not run for a constructor that throws, so the copied descriptor is
    // closed here.
    leaveParent();
    throw;
  }
}

// Opens the folder and notes which one it is. linkError is the code reported in place of ELOOP, as
// each constructor wants a link at the name described.
void HeldFolder::hold(int linkError) {
  constexpr int kOpen = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  fd_ = parent_ >= 0 ? ::openat(parent_, name_.c_str(), kOpen) : ::open(path_.c_str(), kOpen);
  if (fd_ < 0) fail("open", path_, errno == ELOOP ? linkError : errno);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    const int err = errno;
    ::close(fd_);
    fail("open", path_, err);
  }
  // An inode number is not given out again while the descriptor keeps the folder open, so an equal
  // pair later means this very folder.
  device_ = st.st_dev;
  file_ = st.st_ino;
  identity_ = fileIdentityOf(fd_);
}

HeldFolder::~HeldFolder() {
  // Before the closes: taking back unlinks through fd_ and checks the name through parent_.
  takeBack();
  ::close(fd_);
  leaveParent();
}

void HeldFolder::leaveParent() {
  if (parent_ >= 0) ::close(parent_);
  // From here on the name is looked up by path_ alone, and a second call closes nothing.
  parent_ = -1;
}

bool HeldFolder::statAtItsName(struct stat& st) const {
  return parent_ >= 0 ? ::fstatat(parent_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 : ::lstat(path_.c_str(), &st) == 0;
}

bool HeldFolder::atItsName() const {
  struct stat st {};
  return statAtItsName(st) && S_ISDIR(st.st_mode) && st.st_dev == device_ && st.st_ino == file_;
}

void HeldFolder::writeFile(const fs::path& name, std::string_view bytes) {
  const fs::path about = path_ / name;
  // O_EXCL makes a taken name fail with EEXIST, a link included, so nothing already there is
  // written over.
  const Closing out{::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666)};
  if (out.fd < 0) fail("create", about, errno);
  // Recorded before the first byte, so that a file cut short by a failed write is taken back too.
  made_.push_back(name);
  disk::shareAsMadeInFolder(out.fd, fd_);
  if (!writeAll(out.fd, bytes.data(), bytes.size()) || ::fsync(out.fd) != 0) fail("write", about, errno ? errno : EIO);
}

void HeldFolder::copyFile(const fs::path& from, const fs::path& name, Times times) {
  // O_NONBLOCK keeps the open of a named pipe from waiting for a writer; copyOpen then refuses it
  // as no regular file.
  const Closing in{::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
  if (in.fd < 0) fail("open", from, errno);
  copyOpen(in.fd, from, name, times);
}

void HeldFolder::copyOpenFile(int in, const fs::path& from, const fs::path& name, Times times) {
  // The caller may have read from the descriptor already, and the copy has to start at the first
  // byte. The descriptor stays the caller's to close.
  if (::lseek(in, 0, SEEK_SET) < 0) fail("read", from, errno);
  copyOpen(in, from, name, times);
}

// The caller owns the descriptor returned; -1 leaves the cause in errno.
int HeldFolder::openFile(const fs::path& name) const {
  return ::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

void HeldFolder::copyFileWithin(const fs::path& from, const fs::path& name) {
  const Closing in{::openat(fd_, from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
  if (in.fd < 0) fail("open", path_ / from, errno);
  copyOpen(in.fd, path_ / from, name, Times::New);
}

void HeldFolder::syncFile(const fs::path& name) const {
  // fsync works on a descriptor open for reading, and flushes what was written through others as
  // well.
  const Closing file{::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) fail("open", path_ / name, errno);
  if (::fsync(file.fd) != 0) fail("write", path_ / name, errno);
}

void HeldFolder::sync() const {
  if (::fsync(fd_) != 0) fail("write", path_, errno);
}

int HeldFolder::linkFile(const fs::path& from, const fs::path& to) const {
  return ::linkat(fd_, from.c_str(), fd_, to.c_str(), 0) == 0 ? 0 : errno;
}

int HeldFolder::removeFile(const fs::path& name) {
  if (::unlinkat(fd_, name.c_str(), 0) != 0) return errno;
  // Forgotten, so that taking back does not remove a file another hand puts at this name later.
  std::erase(made_, name);
  return 0;
}

void HeldFolder::copyOpen(int in, const fs::path& from, const fs::path& name, Times times) {
  struct stat st {};
  // Checked on the open descriptor, so the file judged is the file read. These times also date
  // from before the reading, which may move the access time.
  if (::fstat(in, &st) != 0) fail("stat", from, errno);
  if (!S_ISREG(st.st_mode)) fail("copy", from, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  const fs::path about = path_ / name;
  const Closing out{::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666)};
  if (out.fd < 0) fail("create", about, errno);
  made_.push_back(name);
  std::vector<char> piece(std::size_t{1} << 20);
  for (;;) {
    const ssize_t n = ::read(in, piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("read", from, errno);
    if (n == 0) break;
    if (!writeAll(out.fd, piece.data(), static_cast<std::size_t>(n))) fail("write", about, errno ? errno : EIO);
  }
  struct stat folder {};
  const mode_t rights = disk::copiedRights(st.st_mode);
  const bool inFolder = ::fstat(fd_, &folder) == 0;
  // The group goes before the mode, since a change of group may clear mode bits. Where the folder
  // cannot be asked, the file gets the copied rights alone.
  if (inFolder) disk::takeFoldersGroup(out.fd, folder);
  const mode_t mode = inFolder ? disk::sharedMode(rights, folder.st_mode, false) : rights;
  if (::fchmod(out.fd, mode) != 0) fail("chmod", about, errno);
  // After the last write, which would set the modification time anew.
  if (times == Times::Kept) {
    const timespec kept[2] = {st.st_atim, st.st_mtim};
    if (::futimens(out.fd, kept) != 0) fail("utimens", about, errno);
  }
  if (::fsync(out.fd) != 0) fail("write", about, errno);
}

std::vector<std::string> HeldFolder::names() const {
  // A descriptor of its own for the listing: the held one's position is left as it stands.
  const int fd = ::dup(fd_);
  if (fd < 0) fail("list", said_.empty() ? path_ : said_, errno);
  // From here the stream owns the duplicate, and closedir closes it; only a failed fdopendir
  // leaves it to be closed by hand.
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    const int err = errno;
    ::close(fd);
    fail("list", said_.empty() ? path_ : said_, err);
  }
  ::rewinddir(dir);
  std::vector<std::string> out;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name(e->d_name);
    if (name != "." && name != "..") out.emplace_back(name);
  }
  ::closedir(dir);
  return out;
}

std::vector<fs::path> HeldFolder::fileNames() const {
  std::vector<fs::path> files;
  for (const std::string& name : names()) {
    struct stat st {};
    // Links are not followed and do not count as files; a name gone since the listing is left out.
    if (::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) files.emplace_back(name);
  }
  return files;
}

std::vector<HeldFolder::Entry> HeldFolder::entries() const {
  std::vector<Entry> out;
  for (const std::string& name : names()) {
    Entry entry{fs::path(name)};
    struct stat st {};
    // A name gone since the listing stays in the result, with none of its kinds filled in here.
    if (::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      entry.file = S_ISREG(st.st_mode);
      entry.folder = S_ISDIR(st.st_mode);
      entry.link = S_ISLNK(st.st_mode);
    }
    out.push_back(std::move(entry));
  }
  return out;
}

// A link that leads nowhere still counts as there, since the name is taken.
bool HeldFolder::has(const fs::path& name) const {
  struct stat st {};
  return ::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// statx is used for the creation time, which stat lacks. A file system may not give it; stx_mask
// in the result tells.
bool HeldFolder::statAt(const fs::path& name, struct statx& out) const {
  return ::statx(fd_, name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &out) == 0;
}

void HeldFolder::renameFile(const fs::path& from, const fs::path& to, Over over) {
  int err = 0;
  if (over == Over::Refuse) err = disk::renameNoReplaceAt(fd_, from.c_str(), fd_, to.c_str());
  else if (::renameat(fd_, from.c_str(), fd_, to.c_str()) != 0) err = errno;
  if (err != 0) throw fs::filesystem_error("rename", path_ / from, path_ / to, std::error_code(err, std::generic_category()));
  // What stood at the new name is gone, so its record goes first, then the moved file's record
  // follows it. With "a.new" and "a" both recorded, renaming "a.new" to "a" leaves one "a". A file
  // that was not recorded stays unrecorded, and taking back spares it.
  std::erase(made_, to);
  std::replace(made_.begin(), made_.end(), from, to);
}

std::vector<std::string> HeldFolder::namesOrNone() const {
  try {
    return names();
  } catch (const fs::filesystem_error&) {
    return {};
  }
}

// Passes on rights as far as the system lets it: a step that fails is passed over and nothing is
// thrown, so the caller is not told.
void HeldFolder::takeRightsOf(const HeldFolder& other) {
  struct stat was {}, parent {};
  if (::fstat(other.fd_, &was) != 0) return;
  const mode_t parentMode = ::stat((path_.has_parent_path() ? path_.parent_path() : fs::path(".")).c_str(), &parent) == 0 ? parent.st_mode : 0;
  const mode_t folderMode = disk::sharedMode(was.st_mode & 07777, parentMode, true);
  // The group first: a change of group may take a set-group bit away again.
  (void)::fchown(fd_, static_cast<uid_t>(-1), was.st_gid);
  (void)::fchmod(fd_, folderMode);
  // What the set is now: a file it did not hold takes its group and its group's rights.
  struct stat set {};
  // A real mode is never 0, as it carries the file type, so 0 marks the folder's rights as
  // unknown; files without a namesake are then left as they are.
  if (::fstat(fd_, &set) != 0) set.st_mode = 0;
  for (const std::string& name : namesOrNone()) {
    const Closing file{::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    struct stat own {};
    if (file.fd < 0 || ::fstat(file.fd, &own) != 0 || !disk::rightsOursToGive(own)) continue;
    struct stat old {};
    if (::fstatat(other.fd_, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode)) {
      (void)::fchown(file.fd, static_cast<uid_t>(-1), old.st_gid);
      // Its rights to read, write and run, never a set-user or set-group bit: what the file holds
      // now is not what the one of that name held.
      (void)::fchmod(file.fd, disk::sharedMode(disk::copiedRights(old.st_mode), folderMode, false));
    } else if (set.st_mode != 0) {
      disk::shareAsMadeIn(file.fd, set);
    }
  }
}

void HeldFolder::shareAsIn(const fs::path& folder) {
  // The folder first, because the files below take their share from the folder as it then stands.
  disk::shareAsMadeIn(fd_, folder);
  for (const std::string& name : namesOrNone()) {
    const Closing file{::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    struct stat st {};
    if (file.fd >= 0 && ::fstat(file.fd, &st) == 0 && disk::rightsOursToGive(st)) disk::shareAsMadeInFolder(file.fd, fd_);
  }
}

// Unlike has, this takes a path of its own, not a name inside the folder.
bool HeldFolder::heldAt(const fs::path& name) const {
  struct stat st {};
  return ::lstat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_dev == device_ && st.st_ino == file_;
}

void HeldFolder::placeAt(const fs::path& to) {
  // Its entries' names on the disk before it takes its place.
  (void)::fsync(fd_);
  if (!atItsName()) throw FolderMoved(path_, to);
  platform::faults::killPoint("held_folder.placing");
  // From its parent where it was opened through one: a link put at a name above it meanwhile is
  // not followed.
  const int fromDir = parent_ >= 0 ? parent_ : AT_FDCWD;
  const char* const from = parent_ >= 0 ? name_.c_str() : path_.c_str();
  // A taken name fails here with nothing moved; the folder stays unplaced, and one made here is
  // still taken back by the destructor.
  if (const int err = disk::renameNoReplaceAt(fromDir, from, AT_FDCWD, to.c_str()))
    throw fs::filesystem_error("rename", to, path_, std::error_code(err, std::generic_category()));
  // The check before the rename and the rename are two steps, so only a look at the result tells
  // what was moved.
  if (!heldAt(to)) {
    // Another user swapped its name for something else just before the rename, which placed that
    // instead: taken back from `to`, a link itself, anything else back where it was taken from.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
      if (S_ISLNK(st.st_mode)) ::unlink(to.c_str());
      else disk::renameNoReplaceAt(AT_FDCWD, to.c_str(), fromDir, from);
    }
    throw FolderMoved(path_, to);
  }
  // The old parent and name no longer lead to the folder, so later checks go by the new path;
  // placed_ keeps the destructor from removing it.
  path_ = to;
  leaveParent();
  placed_ = true;
}

// Gives a path that reaches the held folder even after a rename. It holds only within this process
// and while the descriptor is open.
fs::path HeldFolder::throughHandle() const {
  if (noHandleEntries) return path_;
  const fs::path handle = "/proc/self/fd/" + std::to_string(fd_);
  struct stat st {};
  // stat follows the entry to the folder itself; without a usable /proc the plain path is given.
  if (::stat(handle.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_dev == device_ && st.st_ino == file_) return handle;
  return path_;
}

bool HeldFolder::findAgain() {
  if (noHandleEntries) return false;
  char buf[PATH_MAX + 1];
  const std::string link = "/proc/self/fd/" + std::to_string(fd_);
  // The kernel gives the folder's present path, without a closing zero, so the length comes from
  // n.
  const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf - 1);
  if (n <= 0) return false;
  const fs::path now(std::string(buf, static_cast<std::size_t>(n)));
  // For a removed folder the link's text ends in " (deleted)"; that, like a path swapped since,
  // fails this check and path_ stays as it was.
  if (!heldAt(now)) return false;
  path_ = now;
  leaveParent();
  return true;
}

void HeldFolder::takeBack() {
  if (placed_ || !madeHere_) return;
  // Only recorded files go. If anything else is in the folder, rmdir fails and both stay.
  for (const fs::path& name : made_) ::unlinkat(fd_, name.c_str(), 0);
  made_.clear();
  if (atItsName()) ::rmdir(path_.c_str());
}

// Subfolders are not entered: with one inside, the final removal fails and its errno is returned.
// A file that could not be unlinked shows the same way. A failed listing throws instead.
int HeldFolder::removeWhole() {
  for (const Entry& e : entries())
    if (!e.folder) ::unlinkat(fd_, e.name.c_str(), 0);
  made_.clear();
  return removeEmpty();
}

int HeldFolder::removeEmpty() {
  if (!atItsName()) {
    struct stat st {};
    // ENOTDIR says that something other than the held folder stands at the name, be it another
    // real folder; ENOENT that the name could not be looked up.
    return statAtItsName(st) ? ENOTDIR : ENOENT;
  }
  const int removed = parent_ >= 0 ? ::unlinkat(parent_, name_.c_str(), AT_REMOVEDIR) : ::rmdir(path_.c_str());
  return removed == 0 ? 0 : errno;
}

}  // namespace platform::files
