#include "estimator/project/connection_state.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/config/ini_file.h"
#include "platform/db/server_root.h"
#include "platform/text/width.h"

namespace estimator::project {

namespace fs = std::filesystem;
using platform::text::asciiUpper;

namespace {

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The workstation folders: "DID8", "VIZ0" and the work folders below them.
std::string localFolder(std::string_view tail) { return "DID8\\VIZ0\\" + std::string(tail); }

}  // namespace

fs::path builtInLocalServerRoot() { return platform::config::defaultDataFolder() / "server"; }

fs::path defaultLocalBase() { return platform::config::defaultDataFolder(); }

std::string thisComputerName() {
  char buf[256] = {};
  if (::gethostname(buf, sizeof buf - 1) != 0) return "";
  return std::string(trimBlanks(std::string_view(buf)));
}

// --- ServerDirectory -----------------------------------------------------------------------

fs::path ServerDirectory::rootOfHost(std::string_view host) const {
  const std::string want = asciiUpper(trimBlanks(host));
  if (want.empty()) return {};
  for (const auto& [name, root] : hostRoots)
    if (asciiUpper(trimBlanks(name)) == want) return root;
  return {};
}

bool ServerDirectory::isThisComputer(std::string_view host) const {
  const std::string h = asciiUpper(trimBlanks(host));
  const std::string me = asciiUpper(trimBlanks(computerName));
  if (h.empty() || me.empty()) return false;
  return h == me || h == me.substr(0, me.find('.'));
}

ServerDirectory ServerDirectory::fromSettings(const platform::config::UserSettings& settings) {
  ServerDirectory d;
  if (const char* env = std::getenv("VUDADI_SERVER_ROOT"); env && *env) {
    d.localRoot = env;
  } else if (const auto stored = settings.find(kSettingsApp, kLocalServerSection, kLocalServerKey);
             stored && !stored->empty()) {
    d.localRoot = *stored;
  } else {
    d.localRoot = builtInLocalServerRoot();
  }
  for (const platform::config::IniEntry& e : settings.entries(kSettingsApp, kServerRootsSection))
    if (!e.value.empty()) d.hostRoots.emplace_back(e.key, fs::path(e.value));
  d.computerName = thisComputerName();
  return d;
}

// --- ConnectionState -----------------------------------------------------------------------

ConnectionState::ConnectionState(ServerDirectory servers, fs::path localBase)
    : ProgramDrive(std::move(localBase)), servers_(std::move(servers)) {
  using platform::db::ServerFolders;
  DataDir = ServerFolders::dataDir();
  DbDir = ServerFolders::dbDir();
  MstDir = ServerFolders::mstDir();
  TempDir = ServerFolders::tempDir();
  TempLzhDir = ServerFolders::tempLzhDir();
  TrashDir = ServerFolders::trashDir();
  CadDir = ServerFolders::cadDir();

  LocalRoot = "DID8\\VIZ0";
  Temp2Dir = localFolder("TEMP2\\");
  Temp2LzhDir = localFolder("TEMP2\\LZH\\");
  Temp3Dir = localFolder("TEMP3\\");
  Temp3LzhDir = localFolder("TEMP3\\LZH\\");
  SystemDir = localFolder("SYSTEM\\");
  Temp4Dir = localFolder("TEMP4\\");
}

void ConnectionState::Set_ConnStrings(std::string_view serverName) {
  std::string name(serverName);
  fs::path root;
  if (asciiUpper(platform::text::fullAsciiToHalf(name)) == "(LOCAL)") {
    // Typed in full-width letters or any case, it is still the local server.
    name = "(local)";
    root = servers_.localRoot;
  } else if (const std::size_t sep = name.find('\\'); sep == std::string::npos) {
    root = servers_.rootOfHost(name);
  } else {
    // A named instance: its files lie with its host, which may be this computer.
    const std::string_view host = std::string_view(name).substr(0, sep);
    root = servers_.isThisComputer(host) ? servers_.localRoot : servers_.rootOfHost(host);
  }
  ServerRoot = root;
  ServerName = std::move(name);
  ConnServer = std::move(root);
}

void ConnectionState::forgetServer() {
  ServerDrive.clear();
  ServerRoot.clear();
  ServerName.clear();
}

fs::path ConnectionState::serverPath(std::string_view relative) const {
  if (ServerRoot.empty()) throw std::logic_error("サーバーが選択されていません");
  return platform::db::ServerRoot(ServerRoot).native(relative);
}

std::string ConnectionState::shownServerPath(std::string_view relative) const {
  std::string shown = (fs::path(ServerRoot) / "").string();
  for (char c : relative) shown += c == '\\' ? char(fs::path::preferred_separator) : c;
  return shown;
}

fs::path ConnectionState::localPath(std::string_view relative) const {
  return platform::db::ServerRoot(ProgramDrive).native(relative);
}

void ConnectionState::createLocalFolders() const {
  for (const std::string& f : {Temp2Dir, Temp2LzhDir, Temp3Dir, Temp3LzhDir, SystemDir, Temp4Dir})
    fs::create_directories(localPath(f));
}

// --- Helpers -------------------------------------------------------------------------------

std::string Get_ServerPwd(std::string_view /*serverName*/) { return ""; }

int Read_Ini(std::string_view section, std::string_view key, const fs::path& file, std::string& value,
             shell::UserPrompt& prompt, const fs::path& profileFolder) {
  const fs::path path = file.has_parent_path() ? file : profileFolder / file;
  try {
    const std::optional<std::string> v =
        platform::config::IniFile(path, platform::config::IniMode::CheckFile).find(section, key);
    if (!v || v->empty()) return -1;
    value = *v;
    return 0;
  } catch (const platform::config::IniError& e) {
    prompt.dbError(e.what());
    return -1;
  }
}

std::string AddPathSep(std::string_view path) {
  std::string out(path);
  if (out.empty() || out.back() != '\\') out += '\\';
  return out;
}

std::string Get_BimInstallPath(const platform::config::UserSettings& settings) {
  return settings.get("TZRBIM", "InstallDirectory", "Path");
}

}  // namespace estimator::project
