#pragma once
// The batch's private folder for the login's settings files, "vudadi-batch-XXXXXX" in the
// temporary folder, and the clean-up of those a killed batch left behind (owned_folder.h: a
// folder of a process that has ended, of this user and computer, never through a link).
#include <filesystem>
#include <string>

#include "estimator/project/owned_folder.h"

namespace estimator::app::batch {

inline constexpr const char* kScratchPrefix = "vudadi-batch-";
inline constexpr const char* kScratchOwnerFile = "vudadi-batch.pid";

// Removes the stale scratch folders in `temp`; returns how many it removed.
inline int removeStaleScratchFolders(const std::filesystem::path& temp, const std::string& computer) {
  return project::removeStaleOwnedFolders(temp, kScratchPrefix, kScratchOwnerFile, computer);
}

class ScratchFolder {
 public:
  // Clears stale folders, then makes this batch's own. Throws std::runtime_error.
  explicit ScratchFolder(const std::filesystem::path& temp = std::filesystem::temp_directory_path())
      : folder_(temp, kScratchPrefix, kScratchOwnerFile) {}
  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  project::OwnedFolder folder_;
};

}  // namespace estimator::app::batch
