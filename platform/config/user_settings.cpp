/*
 * Maps an application name to one INI file below a base folder and passes each read, write or
 * delete on to an IniFile built for that call. The base folder is the only state kept, so nothing
 * is cached between calls. Names are checked while the path is built, before the disk is touched.
 * The two calls that store values create the parent folders first, because IniFile creates files
 * but not folders.
 */
#include "platform/config/user_settings.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace platform::config {

namespace fs = std::filesystem;

namespace {

// Tries $HOME, then the password database entry of the real user id. The temporary folder is the
// last resort, so the callers always have a folder to build on.
fs::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return fs::temp_directory_path();
}

}  // namespace

fs::path defaultConfigFolder() {
  // Only an absolute $XDG_CONFIG_HOME counts; a relative one is to be ignored.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "vudadi";
  return homeFolder() / ".config" / "vudadi";
}

fs::path defaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "vudadi";
  return homeFolder() / ".local" / "share" / "vudadi";
}

UserSettings::UserSettings(fs::path base) : base_(std::move(base)) {}

// Builds the path part by part: "DID8\VIZ0" splits at index 4, appends DID8 as a folder, then
// continues at 5 and ends with VIZ0.ini.
fs::path UserSettings::fileOf(std::string_view application) const {
  fs::path p = base_;
  std::size_t start = 0;
  while (true) {
    // min() turns npos into the name's length, so the last part needs no special case. A trailing
    // "\" leaves an empty last part, which is refused below.
    const std::size_t end = std::min(application.find('\\', start), application.size());
    const std::string_view part = application.substr(start, end - start);
    // The explicit length 3 keeps the NUL in the set of refused characters; without it the literal
    // would end before it.
    if (part.empty() || part == "." || part == ".." ||
        part.find_first_of(std::string_view("/:\0", 3)) != std::string_view::npos)
      throw std::invalid_argument("設定のアプリケーション名「" + std::string(application) + "」は使えません");
    if (end == application.size()) {
      // The suffix is appended rather than substituted, so a dot inside a name survives: "A.B"
      // becomes A.B.ini.
      p /= std::string(part) + ".ini";
      return p;
    }
    p /= std::string(part);
    start = end + 1;
  }
}

IniFile UserSettings::fileFor(std::string_view application) const { return IniFile(fileOf(application)); }

std::optional<std::string> UserSettings::find(std::string_view application, std::string_view section,
                                              std::string_view key) const {
  return fileFor(application).find(section, key);
}

std::string UserSettings::get(std::string_view application, std::string_view section, std::string_view key,
                              std::string_view defaultValue) const {
  return fileFor(application).readString(section, key, defaultValue);
}

void UserSettings::set(std::string_view application, std::string_view section, std::string_view key,
                       std::string_view value) {
  const IniFile file = fileFor(application);
  std::error_code ec;
  // Folders that already exist are not an error here.
  fs::create_directories(file.path().parent_path(), ec);
  if (ec) throw IniError(file.path(), 0, "フォルダを作れません（" + ec.message() + "）");
  file.write(section, key, value);
}

void UserSettings::replaceSection(std::string_view application, std::string_view section,
                                  const std::vector<IniEntry>& entries) {
  const IniFile file = fileFor(application);
  std::error_code ec;
  fs::create_directories(file.path().parent_path(), ec);
  if (ec) throw IniError(file.path(), 0, "フォルダを作れません（" + ec.message() + "）");
  file.replaceSection(section, entries);
}

void UserSettings::deleteKey(std::string_view application, std::string_view section, std::string_view key) {
  fileFor(application).deleteKey(section, key);
}

void UserSettings::deleteSection(std::string_view application, std::string_view section) {
  fileFor(application).deleteSection(section);
}

std::vector<std::string> UserSettings::keys(std::string_view application, std::string_view section) const {
  return fileFor(application).keys(section);
}

std::vector<IniEntry> UserSettings::entries(std::string_view application, std::string_view section) const {
  return fileFor(application).entries(section);
}

}  // namespace platform::config
