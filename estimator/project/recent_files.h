#pragma once
// The recently opened projects of the user: four entries in the per-user settings
// "DID8\VIZ0" / "Recent Files", entry 1 the most recent. "RecentFullPath" + n holds the name as
// shown in the File menu (trailing blanks removed) and is what a new entry is compared with;
// "RecentFileName" + n the name as taken from the database name, written in step with it, and
// "RecentServer" + n the server the project was opened on.
//
// A project is known by its name on one server: the list shows the entries of the server logged
// in to (and those written before the server was kept, whose server is not known), never a
// project of another server, which here would be another project of the same name or none.
//
// Adding a project: the first empty entry ends the walk (the filled ones before it move down one
// place and the new project becomes entry 1); an entry of the same name and server ends it with
// no change, so a project already listed keeps its place (an entry of unknown server takes the
// server); with four other entries the oldest goes.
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
  std::string server;    // RecentServer; "" when not known
};

class RecentFiles {
 public:
  // application: the settings application of the workstation (LocalRoot, "DID8\VIZ0"); server:
  // the server logged in to.
  RecentFiles(platform::config::UserSettings& settings, std::string application, std::string server)
      : settings_(settings), app_(std::move(application)), server_(std::move(server)) {}

  // Entry n (1 to 4); empty texts when not stored.
  RecentEntry entry(int n) const;
  // AppSaveRecent. A settings file that cannot be written leaves the list as it was and gives
  // false.
  bool AppSaveRecent(std::string_view shownName, std::string_view fileName);
  // AppSetRecent: the caption of each menu item 1 to 4, nothing for an empty entry or one of
  // another server (whose item is left as it is).
  std::array<std::optional<std::string>, kRecentCount> AppSetRecent() const;

 private:
  void write(int n, const RecentEntry& e);
  // The entry is of this server, or of none known.
  bool ours(const RecentEntry& e) const;
  platform::config::UserSettings& settings_;
  std::string app_;
  std::string server_;
};

}  // namespace estimator::project
