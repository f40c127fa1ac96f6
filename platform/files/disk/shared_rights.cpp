/*
 * Hands a new file or folder the group and group rights of the folder it was made in, and makes
 * folders that way. The modes are computed by pure functions on mode bits; the changes are then
 * applied to an open descriptor, group before mode. The path and folder-descriptor variants only
 * obtain the folder's stat and pass it on. Refused changes go unreported, whereas folder making
 * reports its errors.
 */
#include "platform/files/disk/shared_rights.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace platform::files::disk {

namespace fs = std::filesystem;

namespace {

fs::path parentOf(const fs::path& path) {
  const fs::path parent = path.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

}  // namespace

// 0770 and 2775 share; 0755 lacks group write, and 1777 is sticky, so neither does.
bool sharesWithGroup(mode_t folderMode) { return (folderMode & S_IWGRP) != 0 && (folderMode & S_ISVTX) == 0; }

// Bits are only added: in a 2770 folder a file made 0600 becomes 0660, and a folder made 0755
// becomes 2775.
mode_t sharedMode(mode_t made, mode_t folderMode, bool isFolder) {
  if (!sharesWithGroup(folderMode)) return made;
  if (!isFolder) return made | S_IRGRP | S_IWGRP;
  return made | S_IRWXG | (folderMode & S_ISGID);
}

bool isMemberOf(gid_t group) {
  if (::getegid() == group) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = ::getgroups(count, groups.data());
  // If the list grew between the two calls, the second fails with -1 and the user counts as no
  // member.
  return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

mode_t copiedRights(mode_t source) { return source & 0777; }

bool rightsOursToGive(const struct stat& file) { return S_ISREG(file.st_mode) && file.st_nlink == 1 && file.st_uid == ::geteuid(); }

void takeFoldersGroup(int fd, const struct stat& folder) {
  if (!sharesWithGroup(folder.st_mode)) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_gid == folder.st_gid || !isMemberOf(folder.st_gid)) return;
  (void)::fchown(fd, static_cast<uid_t>(-1), folder.st_gid);
}

void shareAsMadeIn(int fd, const struct stat& folder) {
  // The group first: a change of group may take a set-group bit away again.
  takeFoldersGroup(fd, folder);
  // Read afresh, since the change of group may have altered the mode.
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  const mode_t made = st.st_mode & 07777;
  const mode_t wanted = sharedMode(made, folder.st_mode, S_ISDIR(st.st_mode));
  if (wanted != made) (void)::fchmod(fd, wanted);
}

void shareAsMadeInFolder(int fd, int folderFd) {
  struct stat folder {};
  if (::fstat(folderFd, &folder) == 0) shareAsMadeIn(fd, folder);
}

void shareAsMadeIn(int fd, const fs::path& folder) {
  struct stat st {};
  if (::stat((folder.empty() ? fs::path(".") : folder).c_str(), &st) == 0) shareAsMadeIn(fd, st);
}

void shareAsPlacedIn(const fs::path& file, const fs::path& folder) {
  // Without O_NONBLOCK, a FIFO at the name would block the open until a writer came.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && rightsOursToGive(st)) shareAsMadeIn(fd, folder);
  ::close(fd);
}

int makeFolderAt(int dirfd, const fs::path& name) {
  if (::mkdirat(dirfd, name.c_str(), 0777) != 0) return errno;
  // The folder itself, never what another user put at its name meanwhile through a link.
  const int fd = ::openat(dirfd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  // The folder was made, so this is still success; it just keeps the rights mkdirat left.
  if (fd < 0) return 0;
  // AT_FDCWD is no real descriptor, so fstat could not read the parent through it.
  if (dirfd == AT_FDCWD) shareAsMadeIn(fd, parentOf(name));
  else shareAsMadeInFolder(fd, dirfd);
  ::close(fd);
  return 0;
}

bool makeFolders(const fs::path& folder, std::error_code& ec) {
  ec.clear();
  // "a/b/" is the folder "a/b".
  const fs::path p = folder.has_filename() || !folder.has_parent_path() ? folder : folder.parent_path();
  if (p.empty()) return false;
  struct stat st {};
  if (::stat(p.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) ec = std::make_error_code(std::errc::file_exists);
    return false;
  }
  const fs::path parent = p.parent_path();
  // The root is its own parent, which would otherwise recurse without end.
  if (!parent.empty() && parent != p) {
    makeFolders(parent, ec);
    if (ec) return false;
  }
  const int err = makeFolderAt(AT_FDCWD, p);
  // For "a/b/c" with only "a" standing, the recursion makes "a/b" first, and true here speaks of
  // "c" alone.
  if (err == 0) return true;
  // Another run made it meanwhile.
  if (err == EEXIST && ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
  // A dangling link ends here with EEXIST: stat finds nothing behind it, yet mkdirat refuses the
  // name.
  ec = std::error_code(err, std::generic_category());
  return false;
}

bool makeFolders(const fs::path& folder) {
  std::error_code ec;
  const bool made = makeFolders(folder, ec);
  if (ec) throw fs::filesystem_error("mkdir", folder, ec);
  return made;
}

}  // namespace platform::files::disk
