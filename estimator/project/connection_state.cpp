/*
 * Turns the chosen server name into either a server root or a parsed engine address, and gives out
 * catalogues and native paths from that choice. Set_ConnStrings has to run first: it resets and
 * refills the address, login and root that catalogueOpener, serverPath and shownServerPath then
 * read. Where an address is set, it takes precedence over the root. The lower half keeps the
 * engine logins, role names in the user settings and passwords in a separate hex file, and ends
 * with helpers for settings files and backslash paths.
 */
#include "estimator/project/connection_state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "estimator/project/hex_text.h"
#include "platform/config/ini_file.h"
#include "platform/db/server_root.h"
#include "platform/text/width.h"

namespace estimator::project {

namespace fs = std::filesystem;
using platform::text::asciiUpper;

namespace {

// The result is a view into the caller's text and must not outlive it. Only the ASCII space and
// tab count; a full-width blank stays.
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
  // One byte less than the zeroed buffer is offered, so the name ends in a zero even if it is cut.
  // On failure the name is "", and isThisComputer then answers false for every host.
  if (::gethostname(buf, sizeof buf - 1) != 0) return "";
  return std::string(trimBlanks(std::string_view(buf)));
}

// --- ServerDirectory -----------------------------------------------------------------------

fs::path ServerDirectory::rootOfHost(std::string_view host) const {
  const std::string want = asciiUpper(trimBlanks(host));
  // Without this a blank host would match an entry whose key is blank. Otherwise the first
  // matching entry wins.
  if (want.empty()) return {};
  for (const auto& [name, root] : hostRoots)
    if (asciiUpper(trimBlanks(name)) == want) return root;
  return {};
}

bool ServerDirectory::isThisComputer(std::string_view host) const {
  const std::string h = asciiUpper(trimBlanks(host));
  const std::string me = asciiUpper(trimBlanks(computerName));
  if (h.empty() || me.empty()) return false;
  // With the computer name "pc1.office.lan" both "PC1" and "pc1.office.lan" match, but "pc1.other"
  // does not. Without a dot, find gives npos and substr keeps the whole name.
  return h == me || h == me.substr(0, me.find('.'));
}

ServerDirectory ServerDirectory::fromSettings(const platform::config::UserSettings& settings) {
  ServerDirectory d;
  // A variable that is set but empty counts as unset, and so does an empty stored setting, so each
  // falls through to the next source.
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
  // The half-width, upper-case form serves only this comparison; any other name is kept as typed.
  if (asciiUpper(platform::text::fullAsciiToHalf(name)) == "(LOCAL)") {
    // Typed in full-width letters or any case, it is still the local server.
    name = "(local)";
    root = servers_.localRoot;
  } else if (const std::size_t sep = name.find('\\'); sep == std::string::npos) {
    // An engine name without a backslash also passes through here; whatever root it finds is
    // cleared below.
    root = servers_.rootOfHost(name);
  } else {
    // A named instance: its files lie with its host, which may be this computer.
    const std::string_view host = std::string_view(name).substr(0, sep);
    // For "PC1\SQL" the host is "PC1". It is a view into name, so name may be moved from only
    // after this.
    root = servers_.isThisComputer(host) ? servers_.localRoot : servers_.rootOfHost(host);
  }
  // Cleared on every call, so that changing from an engine server to a folder leaves no address or
  // login of the earlier choice behind.
  serverAddress_.reset();
  malformedServer_ = false;
  serverLogin_ = {};
  if (const std::string_view trimmed = trimBlanks(name); trimmed.starts_with(platform::db::kPostgresPrefix)) {
    // A server of the server engine has no folder; a malformed name is no folder either.
    root.clear();
    serverAddress_ = platform::db::parseServerName(trimmed);
    malformedServer_ = !serverAddress_;
    // Without a login lookup set by setServerEngine the login stays empty; setting one later takes
    // effect at the next Set_ConnStrings.
    if (serverAddress_ && serverLogins_) serverLogin_ = serverLogins_(trimmed);
  }
  ServerRoot = root;
  ServerName = std::move(name);
  ConnServer = std::move(root);
}

// Makes the opener and calls it at once, so the errors that catalogueOpener defers are thrown
// here.
std::unique_ptr<platform::db::Catalogue> ConnectionState::openCatalogue(const std::string& user) const {
  return catalogueOpener(user)();
}

CatalogueOpener serverRootOpener(const fs::path& root, const std::string& user) {
  return [root, user] { return std::make_unique<platform::db::Catalogue>(platform::db::ServerRoot(root), user); };
}

// Making an opener does not report a bad server: the malformed name and the missing engine become
// functions that throw when called. A caller on another thread thus meets the error at the open,
// where it can also retry.
CatalogueOpener ConnectionState::catalogueOpener(const std::string& user) const {
  using platform::db::Error;
  using platform::db::ErrorKind;
  if (!serverAddress_) {
    if (malformedServer_) {
      return [name = ServerName]() -> std::unique_ptr<platform::db::Catalogue> {
        throw Error(ErrorKind::Unreachable, "サーバー名が正しくありません: " + name);
      };
    }
    return serverRootOpener(ServerRoot, user);
  }
  if (!serverOpen_) {
    return [name = platform::db::serverName(*serverAddress_)]() -> std::unique_ptr<platform::db::Catalogue> {
      throw Error(ErrorKind::Unreachable, "サーバーに接続できません: " + name);
    };
  }
  // Everything is captured by value, so a later Set_ConnStrings neither changes this opener nor
  // races with it.
  return [open = serverOpen_, address = *serverAddress_, login = serverLogin_, user] { return open(address, login, user); };
}

// The engine address and its login stay as well, so hasConnection and onServerEngine answer as
// before.
void ConnectionState::forgetServer() {
  ServerDrive.clear();
  ServerRoot.clear();
  ServerName.clear();
}

fs::path ConnectionState::serverPath(std::string_view relative) const {
  // A server of the server engine keeps its databases, not files: it has no folder to give.
  if (serverAddress_)
    throw std::logic_error("サーバー「" + platform::db::serverName(*serverAddress_) + "」には、ファイルのフォルダがありません。");
  // An engine server has an empty ServerRoot too, so it must be caught above to get its own
  // message. Here empty means that no server is chosen or that its name led to no folder.
  if (ServerRoot.empty()) throw std::logic_error("サーバーが選択されていません");
  return platform::db::ServerRoot(ServerRoot).native(relative);
}

std::string ConnectionState::shownServerPath(std::string_view relative) const {
  // A server of the server engine has no root: its name stands before the folder.
  std::string shown = serverAddress_ ? platform::db::serverName(*serverAddress_) + " " : (fs::path(ServerRoot) / "").string();
  // Replacing byte by byte is sound for UTF-8 text, where the backslash byte never occurs inside a
  // longer character.
  for (char c : relative) shown += c == '\\' ? char(fs::path::preferred_separator) : c;
  return shown;
}

fs::path ConnectionState::localPath(std::string_view relative) const {
  return platform::db::ServerRoot(ProgramDrive).native(relative);
}

// Folders that exist are left alone, so this can be repeated; one that cannot be created throws
// std::filesystem::filesystem_error.
void ConnectionState::createLocalFolders() const {
  for (const std::string& f : {Temp2Dir, Temp2LzhDir, Temp3Dir, Temp3LzhDir, SystemDir, Temp4Dir})
    fs::create_directories(localPath(f));
}

// --- Helpers -------------------------------------------------------------------------------

// --- server logins ---------------------------------------------------------------------------

namespace {

// The stored lines: the server name and the password, each as hexadecimal digits (so any text
// fits on one line), a blank between them.
std::vector<std::pair<std::string, std::string>> readPasswords(const fs::path& file) {
  std::vector<std::pair<std::string, std::string>> out;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return out;
  // Only a file of this user's alone counts: one others may read or write is not trusted.
  if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) return out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t blank = line.find(' ');
    // A line without a blank, or with a half that fromHex rejects, is skipped. As set rewrites the
    // file from this list, such a line is gone after the next store.
    if (blank == std::string::npos) continue;
    auto name = fromHex(std::string_view(line).substr(0, blank));
    auto password = fromHex(std::string_view(line).substr(blank + 1));
    if (name && password) out.emplace_back(std::move(*name), std::move(*password));
  }
  return out;
}

// Case counts here, unlike in the host lookup: names that differ only in case have separate
// logins.
std::string serverKey(std::string_view serverName) { return std::string(trimBlanks(serverName)); }

}  // namespace

ServerPasswords ServerPasswords::of(const platform::config::UserSettings& settings) {
  return ServerPasswords(settings.base() / "server-passwords");
}

std::string ServerPasswords::get(std::string_view serverName) const {
  const std::string key = serverKey(serverName);
  for (const auto& [name, password] : readPasswords(file_))
    if (name == key) return password;
  return "";
}

void ServerPasswords::set(std::string_view serverName, std::string_view password) const {
  const std::string key = serverKey(serverName);
  std::string text;
  // The other servers' entries are carried over and the new one is added last, so a name occurs
  // once. If readPasswords refuses the old file, nothing is carried over.
  for (const auto& [name, stored] : readPasswords(file_))
    if (name != key) text += hexOf(name) + " " + hexOf(stored) + "\n";
  text += hexOf(key) + " " + hexOf(password) + "\n";
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  // Lies in the same folder, so the rename stays within one file system and replaces the old file
  // in one step. A leftover from an interrupted store is removed first, because O_EXCL would fail
  // on it.
  const fs::path part = file_.string() + ".new";
  ::unlink(part.c_str());
  // Made for the user alone before a byte is written: never readable by others, not for a moment.
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  const std::string where = "パスワードのファイル " + file_.string() + " に書き込めません";
  if (fd < 0) throw std::runtime_error(where + ": " + std::strerror(errno));
  std::size_t done = 0;
  bool ok = true;
  while (done < text.size()) {
    // write may take fewer bytes than offered, so the loop goes on from where it stopped.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // The call stands before "&& ok" so that fsync and close run even after a failed write; the
  // other way round the descriptor would stay open. Syncing before the rename keeps a crash from
  // leaving the new name on unwritten data.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  std::fill(text.begin(), text.end(), '\0');
  // The rename is tried only after a complete write, so until then the old file stays as it was.
  if (!ok || ::rename(part.c_str(), file_.c_str()) != 0) {
    // Saved first, since unlink may change errno.
    const int err = errno;
    ::unlink(part.c_str());
    throw std::runtime_error(where + ": " + std::strerror(err));
  }
}

platform::db::Credentials serverLogin(const platform::config::UserSettings& settings, std::string_view serverName) {
  const std::string key = serverKey(serverName);
  platform::db::Credentials login;
  login.role = std::string(trimBlanks(settings.get(kSettingsApp, kServerLoginSection, key)));
  // Storing a blank role with setServerLoginName therefore brings the default login back.
  if (login.role.empty()) login.role = kDefaultServerLogin;
  login.password = ServerPasswords::of(settings).get(key);
  return login;
}

void setServerLoginName(platform::config::UserSettings& settings, std::string_view serverName, std::string_view role) {
  settings.set(kSettingsApp, kServerLoginSection, serverKey(serverName), trimBlanks(role));
}

std::string Get_ServerPwd(const platform::config::UserSettings& settings, std::string_view serverName) {
  // Returns before the password file is read, so a folder server never touches it.
  if (!trimBlanks(serverName).starts_with(platform::db::kPostgresPrefix)) return "";
  return ServerPasswords::of(settings).get(serverName);
}

int Read_Ini(std::string_view section, std::string_view key, const fs::path& file, std::string& value,
             shell::UserPrompt& prompt, const fs::path& profileFolder) {
  // "A.INI" is looked up in profileFolder, while "sub/A.INI" has a folder and is used as given.
  const fs::path path = file.has_parent_path() ? file : profileFolder / file;
  try {
    const std::optional<std::string> v =
        platform::config::IniFile(path, platform::config::IniMode::CheckFile).find(section, key);
    // value is untouched on every -1, so a caller can put its default there beforehand.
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
  // Only a backslash counts as the end: "DATA" gives "DATA\", and "DATA/" gives "DATA/\".
  if (out.empty() || out.back() != '\\') out += '\\';
  return out;
}

// Strips the whole run of separators, so "DATA\\/" gives "DATA" and a lone "\" gives "".
std::string withoutPathSep(std::string_view path) {
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
  return std::string(path);
}

std::string Get_BimInstallPath(const platform::config::UserSettings& settings) {
  return settings.get("TZRBIM", "InstallDirectory", "Path");
}

}  // namespace estimator::project
