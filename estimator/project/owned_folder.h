#pragma once
// A private work folder of this process ("<prefix><process>-<computer>-XXXXXX", readable by this
// user only) that records who made it, and the clean-up of those a killed process left behind.
//
// Each folder records its maker in the file `ownerFile` (the process id and the computer's
// name, one a line); its name says the same (the computer as platform::files::disk::computerTag)
// for a maker killed before it wrote the record. A folder of the prefix is removed only when it
// is a real folder (not a link) of this user, its record (or, without one, its name) names this
// computer, and that process has ended; anything it cannot tell about (a folder of the old name
// "<prefix>XXXXXX" without a record) is left alone. Removing never follows links.
#include <filesystem>
#include <string>

namespace estimator::project {

// Removes the stale folders of prefix in `base`; returns how many it removed.
int removeStaleOwnedFolders(const std::filesystem::path& base, const std::string& prefix, const std::string& ownerFile,
                            const std::string& computer);

class OwnedFolder {
 public:
  // Clears the stale folders of prefix, then makes this process's own (mode 700). Throws
  // std::system_error with the reason (errno) it could not.
  OwnedFolder(const std::filesystem::path& base, std::string prefix, std::string ownerFile);
  ~OwnedFolder();
  OwnedFolder(const OwnedFolder&) = delete;
  OwnedFolder& operator=(const OwnedFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace estimator::project
