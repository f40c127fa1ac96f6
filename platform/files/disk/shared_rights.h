#pragma once
// The rights of what the programs make. A server root is shared by an office's users through their
// group: its setup makes its folders the group's to read and write (0770; an office may have made
// a set 2775), and what the programs then make there must be the group's too, whatever the user's
// umask and whatever the user's own primary group, or the office's other users can neither save
// into it nor work in it. So every file and folder made through this layer takes from the folder
// it is made in: where that folder gives its group write, the folder's group (as the folder's
// set-group bit would give it; an office may have given the root its group without the bit) and
// the group's read and write (a folder also the group's search and the folder's set-group bit, so
// that its group goes on down); anywhere else (the user's own folders, a folder where each user's
// files are his own, as /tmp, sticky) what the umask and the user's group left, as ever. Nothing
// is taken away: a mode the umask left wider stays.
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <system_error>

namespace platform::files::disk {

// Whether a folder of this mode shares what is made in it with its group: its group may write it,
// and it is not sticky.
bool sharesWithGroup(mode_t folderMode);
// `made`, the mode of a new file or folder as the umask left it, with what a folder of mode
// folderMode shares.
mode_t sharedMode(mode_t made, mode_t folderMode, bool isFolder);
// Whether this user is of the group: its own group or one of its others.
bool isMemberOf(gid_t group);
// The rights a copy of a file takes of it (a set or a project copied, taken over or restored):
// to read, write and run, never a set-user, set-group or sticky bit. The copy is its copier's, so
// such a bit of another user's file would have what that user wrote run as the copier.
mode_t copiedRights(mode_t source);

// Whether the rights of a file a listing found (not one this call made) are this user's to give:
// a file of this user's with no second name. A second name of a file kept elsewhere (another user
// of a shared folder may link one of this user's files into it: the server passwords, kept for
// the user alone) keeps the rights it has there.
bool rightsOursToGive(const struct stat& file);

// The new file or folder open at fd given the group of the folder it was made in (`folder`, as
// fstat gives it), where that folder gives its group write, its group is not the file's and this
// user is of it: what the folder's set-group bit would have given it. Only the group: the rights
// are shareAsMadeIn's. Through the descriptor, never a name; where the change is refused it stays
// as made.
void takeFoldersGroup(int fd, const struct stat& folder);
// The new file or folder open at fd given what the folder it was made in shares, its group and
// its group's rights: the folder as fstat gives it, the folder open at folderFd, or the folder at
// `folder` (its name, a link to it followed). Through the descriptor, never a name. Where the
// change is refused (a file system that keeps no such rights) it stays as made.
void shareAsMadeIn(int fd, const struct stat& folder);
void shareAsMadeInFolder(int fd, int folderFd);
void shareAsMadeIn(int fd, const std::filesystem::path& folder);
// The file at `file`, made in a work folder of the program's own, given what `folder`, where it
// is then placed by a rename, shares: opened without following a link (a link there, or
// anything else than a file of this user's with no second name, is left as it is).
void shareAsPlacedIn(const std::filesystem::path& file, const std::filesystem::path& folder);

// A folder made at name in the folder open at dirfd (AT_FDCWD: name a path as it stands) only where
// nothing stands (mkdir's own refusal of any name taken, a link included: EEXIST), then given what
// its parent shares through the folder itself, opened without following a link: 0, or the
// system's code of the failure.
int makeFolderAt(int dirfd, const std::filesystem::path& name);
// The folder with every missing folder above it, each made as makeFolderAt makes one (a folder
// that stands, or a link to one, is kept as it is), as std::filesystem::create_directories makes
// them: whether it made the folder itself; ec set on a failure (a file in the way: EEXIST).
bool makeFolders(const std::filesystem::path& folder, std::error_code& ec);
// The same, throwing std::filesystem::filesystem_error naming the folder that could not be made.
bool makeFolders(const std::filesystem::path& folder);

}  // namespace platform::files::disk
