#pragma once
// A folder a write sequence makes to fill and then rename into place (a work folder beside a
// set, a new set's own folder) in a folder other users may write to: made only where nothing
// stood, so that a folder or a link someone planted at the name meanwhile is a failure, never a
// place the files then go to.
#include <sys/types.h>

#include <filesystem>
#include <string_view>
#include <vector>

namespace platform::files {

// Makes the folder at path (its parent must be there). Throws std::filesystem::filesystem_error
// with EEXIST when anything (a folder, a file, a link) is already at the name.
void makeNewFolder(const std::filesystem::path& path);

// Whether path is a folder itself: not a link to one, nor anything else.
bool isRealFolder(const std::filesystem::path& path);

// A new folder held open as it was made, to fill and rename into place in a folder whose entries
// other users may rename: each file is made relative to the folder itself (never through its name,
// never through a link, only where nothing stood), so that a user who renames the folder away and
// puts a link in its place meanwhile takes nothing through the link; and its name is checked to
// hold it still before it takes its place. Unless placed, what it made is taken back when it goes.
// Every failure throws std::filesystem::filesystem_error naming the file.
class HeldFolder {
 public:
  // Made where nothing stood (makeNewFolder), then opened as made.
  explicit HeldFolder(std::filesystem::path path);
  // Unless placed, takeBack(); the folder let go.
  ~HeldFolder();
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  dev_t device() const { return device_; }
  ino_t fileNumber() const { return file_; }

  // A new file of the folder holding bytes, on the disk.
  void writeFile(const std::filesystem::path& name, std::string_view bytes);
  // A new file of the folder holding a copy of the file at from, on the disk, with its permissions
  // (and its times of access and change with Times::Kept).
  enum class Times { New, Kept };
  void copyFile(const std::filesystem::path& from, const std::filesystem::path& name, Times times = Times::New);
  // The names of the folder's files.
  std::vector<std::filesystem::path> fileNames() const;
  // A file of the folder renamed within it, over one of the new name as a rename goes.
  void renameFile(const std::filesystem::path& from, const std::filesystem::path& to);

  // Whether its name still holds it: a folder itself, of the same device and file number.
  bool atItsName() const;
  // Renamed to `to` once its name is found to hold it still (else ENOTDIR naming path(), nothing
  // renamed).
  void placeAt(const std::filesystem::path& to);
  bool placed() const { return placed_; }
  // Unless placed: the files it made removed through the folder itself, then the folder where its
  // name still holds it and nothing else is in it; anything another user put at the name stays.
  void takeBack();

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  dev_t device_ = 0;
  ino_t file_ = 0;
  std::vector<std::filesystem::path> made_;
  bool placed_ = false;
};

}  // namespace platform::files
