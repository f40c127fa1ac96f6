#pragma once
// A folder a write sequence makes to fill and then rename into place (a work folder beside a
// set, a new set's own folder) in a folder other users may write to: made only where nothing
// stood, so that a folder or a link someone planted at the name meanwhile is a failure, never a
// place the files then go to.
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/disk/shared_rights.h"

namespace platform::files {

// Makes the folder at path (its parent must be there), with the group's rights of a parent that
// shares them (disk/shared_rights.h: a server root's folder), whatever the umask. Throws
// std::filesystem::filesystem_error with EEXIST when anything (a folder, a file, a link) is
// already at the name.
void makeNewFolder(const std::filesystem::path& path);
// A folder with the folders missing above it, each made so (disk/shared_rights.h): every folder
// the programs make in the server root.
using disk::makeFolders;

// Whether path is a folder itself: not a link to one, nor anything else.
bool isRealFolder(const std::filesystem::path& path);

// from renamed to `to` only where nothing (a link included) stands at `to`: 0, or the system's
// code of the failure (EEXIST for a name taken).
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// A held folder found not where it was to be placed: another user renamed it away from its name
// (and perhaps put something else there) before or as it was placed. ENOTDIR, naming the name it
// was held at and the name it was to take.
class FolderMoved : public std::filesystem::filesystem_error {
 public:
  FolderMoved(const std::filesystem::path& at, const std::filesystem::path& to);
};

// A folder held open, to fill (or work in) and rename into place in a folder whose entries other
// users may rename: each file is made and renamed relative to the folder itself (never through its
// name, never through a link, only where nothing stood), so that a user who renames the folder
// away and puts a link in its place meanwhile takes nothing through the link; its name is checked
// to hold it still before it takes its place, and the place after. A folder it made is taken back
// with what it made in it unless placed. Every failure throws std::filesystem::filesystem_error
// naming the file.
// For tests: whether a held folder finds its descriptor's entry in /proc (throughHandle,
// findAgain), or goes on as on a system without one.
void pretendNoHandleEntries(bool none);

class HeldFolder {
 public:
  // Made where nothing stood (makeNewFolder), then opened as made.
  explicit HeldFolder(std::filesystem::path path);
  // A folder that stands at path, opened without following a link (a link or anything else than
  // a folder there: ENOTDIR naming path). Nothing of it is ever taken back.
  enum class Existing { Held };
  HeldFolder(std::filesystem::path path, Existing);
  // A folder that stands at name in the folder held as parent, opened through the parent without
  // following a link: a name reached from a held folder down, one name at a time, so that a link
  // another user puts at a name above it is never followed. Its name is checked, and it is placed
  // (placeAt), through the parent too, wherever another user moves the parent meanwhile. Its path
  // is the parent's and name. Nothing of it is ever taken back.
  HeldFolder(const HeldFolder& parent, const std::filesystem::path& name, Existing);
  // Unless placed, takeBack(); the folder let go.
  ~HeldFolder();
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;

  // Where it is held: the name it was made or found at, or the name placeAt gave it.
  const std::filesystem::path& path() const { return path_; }
  dev_t device() const { return device_; }
  ino_t fileNumber() const { return file_; }
  // Its identity as a record names it for another process or computer to find it by
  // (platform/files/file_identity.h: its inode and birth, the device not compared), taken as it
  // was opened. Its own checks at a name (heldAt) compare device and inode: it is held open, so
  // no other folder can be given its inode meanwhile, and this process sees its device numbered
  // one way while it runs.
  const std::string& identity() const { return identity_; }
  // A path that reaches the folder through its handle, whatever another user puts at its name
  // meanwhile (its descriptor's entry in /proc), for a writer that names its files by paths; its
  // path where the system gives no such entry. A writer that must not reach a swapped name even
  // there works through the folder's own calls below.
  std::filesystem::path throughHandle() const;
  // The name a failure of the folder itself (its listing) is said of: the name its user knows it
  // by (the set a work folder is made for), not the work name it is held at. Its path by default.
  void sayAs(std::filesystem::path name) { said_ = std::move(name); }

  // A new file of the folder holding bytes, on the disk. Every file it makes takes the group's
  // rights the folder gives what is made in it (disk/shared_rights.h).
  void writeFile(const std::filesystem::path& name, std::string_view bytes);
  // A new file of the folder holding a copy of the file at from, on the disk, with its permissions
  // and the group's rights of the folder (and its times of access and change with Times::Kept).
  // A link at from is never followed (ELOOP naming from): a file is copied only as itself, so
  // that a link another user put in a folder read takes nothing of what it names.
  enum class Times { New, Kept };
  void copyFile(const std::filesystem::path& from, const std::filesystem::path& name, Times times = Times::New);
  // The same of a file of the folder itself (opened through it, a link at its name refused).
  void copyFileWithin(const std::filesystem::path& from, const std::filesystem::path& name);
  // The same of the file open at `in` (read from its start; `from` names it in a failure): a file
  // a reader opened itself, as it read the rest of its set.
  void copyOpenFile(int in, const std::filesystem::path& from, const std::filesystem::path& name, Times times = Times::New);
  // A file of the folder opened to read, through the folder and never through a link at its name
  // (ELOOP): its descriptor, or -1 with errno set. The caller closes it.
  int openFile(const std::filesystem::path& name) const;
  // A file of the folder put on the disk, as another writer wrote it by its name; the folder's
  // own entries with sync().
  void syncFile(const std::filesystem::path& name) const;
  void sync() const;
  // A second name `to` in the folder for its entry `from` (a link itself, never what it names),
  // only where nothing stands at `to`: 0, or the system's code (EEXIST; EPERM, EXDEV or EMLINK
  // where the file system takes no such link).
  int linkFile(const std::filesystem::path& from, const std::filesystem::path& to) const;
  // An entry of the folder that is no folder removed, a link itself: 0, or the system's code.
  int removeFile(const std::filesystem::path& name);
  // The names of the folder's files (files themselves, no link).
  std::vector<std::filesystem::path> fileNames() const;
  // Every entry of the folder, as it stands at its name: never what a link names. file when it is
  // a file itself, folder when it is a folder itself, link when it is a link (to anything, or to
  // nothing); none of the three for anything else.
  struct Entry {
    std::filesystem::path name;
    bool file = false, folder = false, link = false;
  };
  std::vector<Entry> entries() const;
  // Whether anything (a link included) stands at the name in the folder.
  bool has(const std::filesystem::path& name) const;
  // What stands at the name in the folder, a link itself (statx, asked for its basic facts and its
  // birth): false with errno set where nothing does or it cannot be asked.
  bool statAt(const std::filesystem::path& name, struct statx& out) const;
  // An entry of the folder renamed within it: over one of the new name as a rename goes, or only
  // where nothing stands at the new name (EEXIST).
  enum class Over { Replace, Refuse };
  void renameFile(const std::filesystem::path& from, const std::filesystem::path& to, Over over = Over::Replace);

  // The rights of the folder `other` given to this one, and the rights to read, write and run of
  // each of its files to the file of the same name here, each with its group where this user may
  // give it and with the group's rights the folder they are in gives what is made there: a folder
  // built to take the place of another (a restore over a set) keeps what the folder it replaces
  // was, as a rename would have kept it. Its other files take the group's rights the folder then
  // gives. A file that is not this user's, or has a second name elsewhere (another user may link
  // one of this user's files into the folder), is left as it is (disk::rightsOursToGive). Where a
  // right cannot be given, what was made stays; nothing is thrown.
  void takeRightsOf(const HeldFolder& other);
  // The folder and each file in it given the group's rights of `folder`, as though made there: a
  // folder another program made elsewhere, about to be placed into that one (before the rename,
  // so that a kill after it leaves nothing to mend); a file that is not this user's or has a second
  // name elsewhere is left as it is. Nothing is thrown.
  void shareAsIn(const std::filesystem::path& folder);

  // Whether the name holds it itself: a folder, not a link, of the same device and file number.
  bool heldAt(const std::filesystem::path& name) const;
  // Whether its name still holds it (in its parent, where it was opened through one).
  bool atItsName() const;
  // Renamed to `to`, its name then `to`. Only where nothing stands at `to` (EEXIST naming `to`);
  // its name found to hold it just before the rename (else FolderMoved, nothing renamed); and `to`
  // found to hold it after (else what the rename placed there, which another user swapped in for
  // it, is taken back: a link unlinked, never followed, anything else renamed back where it was
  // taken from; then FolderMoved). Its entries' names are on the disk first. The fault point
  // "held_folder.placing" comes between the check and the rename.
  void placeAt(const std::filesystem::path& to);
  bool placed() const { return placed_; }
  // Its name taken again from where the system finds the folder now, after another user renamed
  // it away: false when it is found at no name.
  bool findAgain();
  // Unless placed: the files it made removed through the folder itself, then the folder (one it
  // made) where its name still holds it and nothing else is in it; anything another user put at
  // the name stays.
  void takeBack();
  // Every file and link in it removed through the folder itself (one that cannot go is passed
  // over), then the folder where its name still holds it and nothing is left in it (a folder in it
  // is not removed). For the settling of a killed work whose record names this folder, and the
  // delete of a set. 0 once the folder is gone, else the system's code of why it is not: ENOENT
  // where nothing stands at its name any more, ENOTDIR where something else does, or rmdir's.
  int removeWhole();
  // The folder itself removed, only where its name still holds it and nothing is in it (the
  // removal of a folder emptied through the handle): 0, or the system's code of why not (ENOENT
  // where nothing stands at its name any more, ENOTDIR where something else does, or rmdir's).
  int removeEmpty();

 private:
  // Opened at its name without following a link (one there is said as linkError) and its
  // identity taken.
  void hold(int linkError);
  // What stands at its name (in its parent, where it was opened through one), a link itself.
  bool statAtItsName(struct stat& st) const;
  // The parent it was opened through let go: it is known by its path from then on.
  void leaveParent();
  // A copy of the file open at `in` (read from its start) made at name; `from` names it.
  void copyOpen(int in, const std::filesystem::path& from, const std::filesystem::path& name, Times times);
  // Every name in it but "." and "..".
  std::vector<std::string> names() const;
  // The same, none where it cannot be listed.
  std::vector<std::string> namesOrNone() const;

  std::filesystem::path path_;
  int fd_ = -1;
  // The folder it was opened through and its name there; -1 when it is known by its path.
  int parent_ = -1;
  std::filesystem::path name_;
  dev_t device_ = 0;
  ino_t file_ = 0;
  std::string identity_;
  std::filesystem::path said_;
  bool madeHere_ = true;
  std::vector<std::filesystem::path> made_;
  bool placed_ = false;
};

}  // namespace platform::files
