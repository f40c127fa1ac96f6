#pragma once
// The batch's private folder for the login's settings files, "vudadi-batch-XXXXXX" in the
// temporary folder, and the clean-up of those a killed batch left behind.
//
// Each folder records who made it in the file "vudadi-batch.pid" (the process id and the
// computer's name, one a line). A new batch removes a folder of that name only when it is a real
// folder (not a link) of this user, its record names this computer, and that process has ended;
// anything it cannot tell about is left alone. Removing never follows links.
#include <filesystem>
#include <string>

namespace estimator::app::batch {

inline constexpr const char* kScratchPrefix = "vudadi-batch-";
inline constexpr const char* kScratchOwnerFile = "vudadi-batch.pid";

// Removes the stale scratch folders in `temp`; returns how many it removed.
int removeStaleScratchFolders(const std::filesystem::path& temp, const std::string& computer);

class ScratchFolder {
 public:
  // Clears stale folders, then makes this batch's own. Throws std::runtime_error.
  explicit ScratchFolder(const std::filesystem::path& temp = std::filesystem::temp_directory_path());
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace estimator::app::batch
