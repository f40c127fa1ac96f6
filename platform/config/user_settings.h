#pragma once
// Per-user settings: text values addressed by application, section and key ("DID8\VIZ0" /
// "login" / "user"). Each application is one INI file below the user's settings folder, its
// "\"-separated name as folders: "DID8\VIZ0" is <base>/DID8/VIZ0.ini, "DID8" is <base>/DID8.ini,
// "TZRBIM" is <base>/TZRBIM.ini. Section and key names compare ASCII case-insensitively;
// application names are file names and so are spelt one way ("DID8\VIZ0", never "did8\viz0").
//
// A value reads back exactly as it was stored (blanks and quotes included); line ends cannot be
// stored. Every call reads or writes the file as it is at that moment, so two programs of the
// same user see each other's settings. Reading never creates a file; a file that cannot be read
// reads as empty, and then refuses to be written (IniError) rather than being replaced.
//
// Secrets are not kept here: nothing stores a password in these files.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/config/ini_file.h"

namespace platform::config {

// The user's settings folder of the system: $XDG_CONFIG_HOME/vudadi, else ~/.config/vudadi.
std::filesystem::path defaultConfigFolder();
// The user's data folder of the system: $XDG_DATA_HOME/vudadi, else ~/.local/share/vudadi.
std::filesystem::path defaultDataFolder();

class UserSettings {
 public:
  // base: the folder that holds the applications' files (defaultConfigFolder() in the program,
  // a temporary folder in tests).
  explicit UserSettings(std::filesystem::path base);
  const std::filesystem::path& base() const { return base_; }

  // The file of an application. Refuses (std::invalid_argument) a name with an empty, "." or
  // ".." part, or with "/" or ":", so that no name reaches outside the base folder.
  std::filesystem::path fileOf(std::string_view application) const;

  // nullopt when the key is not stored; "" is a stored empty value.
  std::optional<std::string> find(std::string_view application, std::string_view section,
                                  std::string_view key) const;
  std::string get(std::string_view application, std::string_view section, std::string_view key,
                  std::string_view defaultValue = {}) const;
  // Creates the folders and the file as needed.
  void set(std::string_view application, std::string_view section, std::string_view key,
           std::string_view value);
  // Deleting what is not stored does nothing.
  void deleteKey(std::string_view application, std::string_view section, std::string_view key);
  void deleteSection(std::string_view application, std::string_view section);
  // The section written again with exactly these entries (keys distinct), in one write of the
  // file; creates the folders and the file as needed.
  void replaceSection(std::string_view application, std::string_view section, const std::vector<IniEntry>& entries);
  // Key names as first stored, in the order they were stored.
  std::vector<std::string> keys(std::string_view application, std::string_view section) const;
  // Every key and value of a section, in the same order.
  std::vector<IniEntry> entries(std::string_view application, std::string_view section) const;

 private:
  IniFile fileFor(std::string_view application) const;
  std::filesystem::path base_;
};

}  // namespace platform::config
