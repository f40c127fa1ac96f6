#include "platform/files/disk/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <string>

namespace platform::files::disk {

namespace fs = std::filesystem;

namespace {

// One call tells the device, the inode and the birth together, so that nothing renamed in
// between mixes two files' numbers; a system without statx tells the first two alone. The basic
// times are asked with them, as a stat asks them: a file system that stamps coarse times while
// none is asked stamps the next file made with a fine one, so that a file made at the name just
// after a removal does not share the removed one's birth.
std::string identityAt(int dir, const char* name, int flags) {
  struct statx sx {};
  if (::statx(dir, name, flags, STATX_BASIC_STATS | STATX_BTIME, &sx) == 0) {
    std::string identity = std::to_string(makedev(sx.stx_dev_major, sx.stx_dev_minor)) + ":" + std::to_string(sx.stx_ino);
    if (sx.stx_mask & STATX_BTIME)
      identity += ":" + std::to_string(sx.stx_btime.tv_sec) + "." + std::to_string(sx.stx_btime.tv_nsec);
    return identity;
  }
  if (errno != ENOSYS) return "";
  struct stat st {};
  const int got = (flags & AT_EMPTY_PATH) ? ::fstat(dir, &st) : ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW);
  return got == 0 ? std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) : "";
}

bool digits(std::string_view s) { return !s.empty() && s.size() <= 20 && s.find_first_not_of("0123456789") == std::string_view::npos; }

}  // namespace

std::string fileIdentity(const fs::path& file) { return identityAt(AT_FDCWD, file.c_str(), AT_SYMLINK_NOFOLLOW); }

std::string fileIdentityOf(int fd) { return identityAt(fd, "", AT_EMPTY_PATH); }

std::string_view deviceAndInodeOf(std::string_view identity) {
  const std::size_t first = identity.find(':');
  if (first == std::string_view::npos) return identity;
  return identity.substr(0, std::min(identity.find(':', first + 1), identity.size()));
}

bool isIdentityText(std::string_view text) {
  const std::size_t first = text.find(':');
  if (first == std::string_view::npos || !digits(text.substr(0, first))) return false;
  const std::string_view rest = text.substr(first + 1);
  const std::size_t second = rest.find(':');
  if (second == std::string_view::npos) return digits(rest);
  std::string_view birth = rest.substr(second + 1);
  // A birth before 1970 has its seconds signed (a shared folder's server may keep such a time).
  if (birth.starts_with('-')) birth.remove_prefix(1);
  const std::size_t dot = birth.find('.');
  return digits(rest.substr(0, second)) && dot != std::string_view::npos && digits(birth.substr(0, dot)) && digits(birth.substr(dot + 1));
}

bool sameFile(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return false;
  // "device:inode[:birth]": the inode, and the birth where both tell it. The device is not
  // compared (see the header).
  const std::size_t na = deviceAndInodeOf(a).size(), nb = deviceAndInodeOf(b).size();
  const std::size_t ia = a.find(':'), ib = b.find(':');
  if (ia == std::string_view::npos || ib == std::string_view::npos || a.substr(ia, na - ia) != b.substr(ib, nb - ib)) return false;
  return na == a.size() || nb == b.size() || a.substr(na) == b.substr(nb);
}

bool isFileOf(const fs::path& file, std::string_view identity) { return sameFile(fileIdentity(file), identity); }

}  // namespace platform::files::disk
