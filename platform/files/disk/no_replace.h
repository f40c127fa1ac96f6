#pragma once
// The rename that never replaces what stands at the new name, for every writer of a folder other
// users share. Where the file system cannot refuse a replacing rename itself (renameat2 with
// RENAME_NOREPLACE answers EINVAL or ENOSYS, as NFS and some shared mounts do), a file (or a link)
// takes its new name as a second link, which the system refuses where anything stands, and loses
// its old one after; a folder is renamed once nothing stood at the name, as a rename of a folder
// replaces nothing but an empty folder. Where links are refused too (a mount without them, or
// a colleague's file under protected_hardlinks), a file is renamed as a folder is, once nothing
// stood at the name: refusing there would stop every rename and record on such a mount. A kill
// between the link and the removal of the old name leaves two names of one file: the same rename
// run again finishes it.
namespace platform::files::disk {

// How a file takes its new name where the file system cannot refuse a replacing rename: as a
// second link first, its old name removed after (Link); or, for a run's own work name that no
// other run uses (platform/files/disk/taken_file.h), renamed once nothing stood at the new name,
// as a folder is (Look): the removal of the old name by that name would remove whatever another
// user put there between the link and the removal, where a rename takes the entry itself; or not
// at all (None: EOPNOTSUPP, nothing done), for a caller that first takes the file off a name
// other users share to a work name of its own (TakenFile) and renames it from there.
enum class NoReplaceFallback { Link, Look, None };

// from (relative to the folder fromDir, or AT_FDCWD) renamed to `to` (relative to toDir) only
// where nothing, a link included, stands at `to`: 0, or the system's code of the failure (EEXIST
// for a name taken). The
// fault point "no_replace.fallback" comes where the file system cannot refuse it, before the
// rename; "no_replace.linked" between a file's second link and the removal of its old name.
int renameNoReplaceAt(int fromDir, const char* from, int toDir, const char* to,
                      NoReplaceFallback fallback = NoReplaceFallback::Link);

// For tests: how renameNoReplaceAt finds the file system. Kernel: as it is; NoRefusal: as one that
// cannot refuse a replacing rename; NoRefusalNoLinks: as one that takes no links either.
enum class NoReplaceSupport { Kernel, NoRefusal, NoRefusalNoLinks };
void pretendNoReplaceSupport(NoReplaceSupport support);

}  // namespace platform::files::disk
