#pragma once
// The recently opened projects of the user: four entries in the per-user settings
// "DID8\VIZ0" / "Recent Files", entry 1 the most recent. "RecentFullPath" + n holds the name as
// shown in the File menu (trailing blanks removed) and is what a new entry is compared with;
// "RecentFileName" + n the name as taken from the database name, written in step with it.
//
// Adding a project: the first empty entry ends the walk (the filled ones before it move down one
// place and the new project becomes entry 1); an entry equal to the new name ends it with no
// change, so a project already listed keeps its place; with four other entries the oldest goes.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/config/user_settings.h"

namespace estimator::project {

inline constexpr std::string_view kRecentSection = "Recent Files";
inline constexpr int kRecentCount = 4;

struct RecentEntry {
  std::string fullPath;  // RecentFullPath
  std::string fileName;  // RecentFileName
};

class RecentFiles {
 public:
  // application: the settings application of the workstation (LocalRoot, "DID8\VIZ0").
  RecentFiles(platform::config::UserSettings& settings, std::string application)
      : settings_(settings), app_(std::move(application)) {}

  // Entry n (1 to 4); empty texts when not stored.
  RecentEntry entry(int n) const;
  // AppSaveRecent. A settings file that cannot be written leaves the list as it was and gives
  // false.
  bool AppSaveRecent(std::string_view shownName, std::string_view fileName);
  // AppSetRecent: the caption of each menu item 1 to 4, nothing for an empty entry (whose item
  // is left as it is).
  std::array<std::optional<std::string>, kRecentCount> AppSetRecent() const;

 private:
  void write(int n, const RecentEntry& e);
  platform::config::UserSettings& settings_;
  std::string app_;
};

}  // namespace estimator::project
