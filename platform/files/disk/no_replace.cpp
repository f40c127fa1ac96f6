#include "platform/files/disk/no_replace.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/faults/kill_point.h"

namespace platform::files::disk {

namespace {

std::atomic<NoReplaceSupport> pretended{NoReplaceSupport::Kernel};

}  // namespace

void pretendNoReplaceSupport(NoReplaceSupport support) { pretended = support; }

namespace {

bool sameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A file system that takes no link where it would take a rename.
bool linksRefused(int err) { return err == EPERM || err == EOPNOTSUPP || err == ENOSYS || err == EMLINK || err == EXDEV; }

}  // namespace

int renameNoReplaceAt(int fromDir, const char* from, int toDir, const char* to, NoReplaceFallback fallback) {
  if (pretended == NoReplaceSupport::Kernel) {
    if (::renameat2(fromDir, from, toDir, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
  }
  // A file system that cannot refuse a replacing rename.
  if (fallback == NoReplaceFallback::None) return EOPNOTSUPP;
  struct stat st {};
  if (::fstatat(fromDir, from, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (S_ISDIR(st.st_mode) || fallback == NoReplaceFallback::Look) {
    // A folder's rename replaces nothing but an empty folder (a file or a folder that holds
    // anything at the name fails it), so the name looked at first does; so does it for a run's
    // own work name.
    struct stat there {};
    if (::fstatat(toDir, to, &there, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    platform::faults::killPoint("no_replace.fallback");
    return ::renameat(fromDir, from, toDir, to) == 0 ? 0 : errno;
  }
  // A file or a link: a second link, which fails on anything at the name, then the old name gone.
  platform::faults::killPoint("no_replace.fallback");
  const bool noLinks = pretended == NoReplaceSupport::NoRefusalNoLinks;
  if (noLinks || ::linkat(fromDir, from, toDir, to, 0) != 0) {
    const int err = noLinks ? EPERM : errno;
    if (err == EEXIST) {
      // Both names of the one file: a rename killed between its link and the removal below.
      struct stat there {};
      if (::fstatat(toDir, to, &there, AT_SYMLINK_NOFOLLOW) == 0 && sameEntry(st, there) && ::unlinkat(fromDir, from, 0) == 0) return 0;
      return EEXIST;
    }
    if (!linksRefused(err)) return err;
    // A shared mount that takes no links (or not of this file, a colleague's under
    // protected_hardlinks): refusing would leave every set rename and record failing there, so
    // the name is looked at first and the file renamed after, as a folder is; only a file made at
    // the name in between could be replaced.
    struct stat there {};
    if (::fstatat(toDir, to, &there, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    return ::renameat(fromDir, from, toDir, to) == 0 ? 0 : errno;
  }
  platform::faults::killPoint("no_replace.linked");
  if (::unlinkat(fromDir, from, 0) != 0) {
    const int err = errno;
    ::unlinkat(toDir, to, 0);
    return err;
  }
  return 0;
}

}  // namespace platform::files::disk
