#pragma once
// The connection state of the estimating program: which server the user works against, where
// its files lie, the open project's database, the logged-in user and the folders of the server
// and of this workstation. One ConnectionState exists per program; it is handed to whatever
// needs it.
//
// A server is a folder here, its server root: it holds DID8SVRC\VIZ0\... with the project
// databases, the masters and the work folders, and a catalogue of the attached databases. What
// the server's connection strings said (server, login, database) comes down to the server root
// and a database name in it: connections are opened through the catalogue of ConnServer.
//
// Which folder is the server root of a name chosen at the login (ServerDirectory):
// - "(local)", in any case and width: the local server root, the first of
//   $VUDADI_SERVER_ROOT, the per-user setting "DID8\VIZ0" / "LocalServer" / "ServerRoot", and
//   $XDG_DATA_HOME/vudadi/server (~/.local/share/vudadi/server).
// - any other name: the folder stored for its host in the per-user settings "DID8\VIZ0" /
//   "ServerRoots", key = host name (case does not count), value = the folder (typically where
//   the office's server share is mounted). The host is the name itself, or for a named instance
//   "host\instance" the text before the first "\". A host with no folder stored gives no server
//   root; the server then does not answer when the login tries it.
// - a named instance whose host is this computer: the local server root. A plain host name is
//   not compared with this computer's name, so "THISPC" alone goes through "ServerRoots".
// - "pg:HOST[:PORT]/DATABASE": a server of the server engine (platform/db/server_address.h). It
//   has no server root: its databases, folders and sessions are reached through its catalogue
//   (openCatalogue), opened with the server login of this user (serverLogin): the login name kept
//   per server in "DID8\VIZ0" / "ServerLogin" ("sa" when none is stored) and the password kept in
//   a file of this user's alone (ServerPasswords). A malformed "pg:" name is never a folder.
//
// States: the folder names are set when the state is made (the login screen's load) and never
// change. Set_ConnStrings sets ServerName, ServerRoot and ConnServer; the login empties
// ServerName, ServerRoot and ServerDrive again after its first proposal (forgetServer) while
// ConnServer stays until the next Set_ConnStrings; the login sets ServerDrive, LoginUser and
// CurrentFolder; opening or creating a project sets ProjectDbName.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "estimator/shell/user_prompt.h"
#include "platform/config/user_settings.h"
#include "platform/db/catalogue.h"
#include "platform/db/server_address.h"

namespace estimator::project {

// The master databases: "Q80_" and the master's name. These fourteen are the ones connected to.
inline constexpr std::string_view kDbPrefix = "Q80_";
inline constexpr std::string_view kLossRateMaster = "Q80_ＲＣロス率マスター";
inline constexpr std::string_view kNameMaster = "Q80_ＲＣ名称マスター";
inline constexpr std::string_view kStructureMaster = "Q80_ＲＣ構造マスター";
inline constexpr std::string_view kUnitWeightMaster = "Q80_ＲＣ単重マスター";
inline constexpr std::string_view kStockLengthMaster = "Q80_ＲＣ定尺マスター";
inline constexpr std::string_view kAnchorageMaster = "Q80_ＲＣ定着マスター";
inline constexpr std::string_view kPartStandardMaster = "Q80_ＲＣ部位別基準マスター";
inline constexpr std::string_view kUsageMaster = "Q80_ＲＣ用途マスター";
inline constexpr std::string_view kErrorFile = "Q80_ＲＣエラーファイル";
inline constexpr std::string_view kBasicInfo = "Q80_ＲＣ基本情報";
inline constexpr std::string_view kHookMaster = "Q80_ＲＣフックマスター";
inline constexpr std::string_view kUnitMaster = "Q80_ＲＣ単位マスター";
inline constexpr std::string_view kEarthworkMaster = "Q80_ＲＣ土工事マスター";
inline constexpr std::string_view kStandardValuesMaster = "Q80_ＲＣ基準値マスター";
inline constexpr std::array<std::string_view, 14> kMasterDatabases = {
    kLossRateMaster, kNameMaster,   kStructureMaster, kUnitWeightMaster, kStockLengthMaster,
    kAnchorageMaster, kPartStandardMaster, kUsageMaster, kErrorFile,     kBasicInfo,
    kHookMaster,     kUnitMaster,   kEarthworkMaster, kStandardValuesMaster};
// The empty project: never connected to; its file in DbDir is copied for a new project.
inline constexpr std::string_view kEmptyProjectDb = "Q80_ＲＣ空ＤＢ";

// Per-user settings of the server roots (see the top of this file).
inline constexpr std::string_view kSettingsApp = "DID8\\VIZ0";

// The refusal of a server that does not answer, naming it as typed, so that a mistyped or
// unreachable entry can be told from the right one.
inline std::string cannotConnectText(std::string_view server) {
  return "指定したサーバー「" + std::string(server) + "」は、接続できません。";
}
inline constexpr std::string_view kServerRootsSection = "ServerRoots";
inline constexpr std::string_view kLocalServerSection = "LocalServer";
inline constexpr std::string_view kLocalServerKey = "ServerRoot";
// The login name of each server of the server engine, key = the server name as typed.
inline constexpr std::string_view kServerLoginSection = "ServerLogin";
inline constexpr std::string_view kDefaultServerLogin = "sa";

// The server passwords of this user, one per server name, in one file of the settings folder
// that only the user may read or write (mode 600; a file others may read or write is not used and
// is replaced at the next store). Nothing else keeps a password: not the settings files, not a
// log, not a message.
class ServerPasswords {
 public:
  explicit ServerPasswords(std::filesystem::path file) : file_(std::move(file)) {}
  // The file beside the per-user settings.
  static ServerPasswords of(const platform::config::UserSettings& settings);

  // "" when none is stored for the server (or the file is not the user's alone).
  std::string get(std::string_view serverName) const;
  // Stores (replaces) the server's password; the file is written whole and renamed into place.
  // Throws std::runtime_error naming the file, never the password.
  void set(std::string_view serverName, std::string_view password) const;
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

// The login of a server of the server engine: the stored login name ("sa" when none) and the
// stored password ("" when none).
platform::db::Credentials serverLogin(const platform::config::UserSettings& settings, std::string_view serverName);
// Stores the login name of a server (the password goes to ServerPasswords).
void setServerLoginName(platform::config::UserSettings& settings, std::string_view serverName, std::string_view role);

// Opens the catalogue of a server of the server engine with a login, its sessions under user
// (platform::db::postgres::openServerCatalogue; given by what links the server's client library).
// The login of a server of the server engine by its name (serverLogin over the user's settings).
using ServerLogins = std::function<platform::db::Credentials(std::string_view serverName)>;
// A catalogue of one server, opened anew at each call.
using CatalogueOpener = std::function<std::unique_ptr<platform::db::Catalogue>()>;
// The opener of a server root's catalogue (its sessions under user).
CatalogueOpener serverRootOpener(const std::filesystem::path& root, const std::string& user = "");
using ServerCatalogueOpen = std::function<std::unique_ptr<platform::db::Catalogue>(
    const platform::db::ServerAddress& address, const platform::db::Credentials& login, const std::string& user)>;

// The local server root when neither $VUDADI_SERVER_ROOT nor the setting names one:
// $XDG_DATA_HOME/vudadi/server, else ~/.local/share/vudadi/server.
std::filesystem::path builtInLocalServerRoot();
// The folder that holds DID8\VIZ0 on this workstation (in place of the program's drive):
// $XDG_DATA_HOME/vudadi, else ~/.local/share/vudadi.
std::filesystem::path defaultLocalBase();
// This computer's name as the system compares it: the host name, blanks around it trimmed.
std::string thisComputerName();

// Where the server roots of the names chosen at the login lie.
struct ServerDirectory {
  std::filesystem::path localRoot;                                       // "(local)"
  std::vector<std::pair<std::string, std::filesystem::path>> hostRoots;  // host -> server root
  std::string computerName;                                              // this computer

  // The folder stored for a host (blanks around it and case do not count); empty when none.
  std::filesystem::path rootOfHost(std::string_view host) const;
  // Whether the host (trimmed, any case) is this computer: its name, or its name up to the
  // first "." when the host name is a domain name.
  bool isThisComputer(std::string_view host) const;

  // From the environment and the per-user settings, as described at the top of this file.
  static ServerDirectory fromSettings(const platform::config::UserSettings& settings);
};

class ConnectionState {
 public:
  // localBase: the folder that holds DID8\VIZ0 on this workstation (defaultLocalBase() in the
  // program, a temporary folder in tests).
  ConnectionState(ServerDirectory servers, std::filesystem::path localBase);

  // --- connection state ------------------------------------------------------------------
  std::string ServerName;              // the chosen server; "(local)" for the local server
  std::filesystem::path ServerRoot;    // the server root the files are reached through
  std::string ServerDrive;             // the drive registered in 基本情報 (checked non-empty by the
                                       // login); the files themselves lie below ServerRoot
  std::filesystem::path ConnServer;    // the server root connections go to; empty until the first
                                       // Set_ConnStrings (it stands for every connection string)
  std::string ProjectDbName;           // "Q80_" + the open project's name
  std::string LoginUser;               // ユーザー名 of the login
  std::string CurrentFolder;           // the user's project folder, relative "\" form, ending in "\"
  std::filesystem::path ProgramDrive;  // the workstation folder that holds DID8\VIZ0

  // --- server folders, relative to ServerRoot, "\" form, ending in "\" ---------------------
  std::string DataDir, DbDir, MstDir, TempDir, TempLzhDir, TrashDir, CadDir;

  // --- workstation folders, relative to ProgramDrive -----------------------------------------
  std::string LocalRoot;  // DID8\VIZ0 (no "\" at the end); also the settings application name
  std::string Temp2Dir, Temp2LzhDir, Temp3Dir, Temp3LzhDir, SystemDir, Temp4Dir;  // end in "\"

  // Chooses the server: the rules at the top of this file. Never fails; a server that is not
  // there shows when a connection is tried.
  void Set_ConnStrings(std::string_view serverName);
  // What the login does after proposing the settings file's server.
  void forgetServer();
  // Whether connection strings exist yet (the keep-alive timer waits for them).
  bool hasConnection() const { return !ConnServer.empty() || serverAddress_.has_value(); }

  // --- the server engine ---------------------------------------------------------------------
  // The chosen server when it is a server of the server engine (Set_ConnStrings of a well-formed
  // "pg:" name); nothing for a server root.
  const std::optional<platform::db::ServerAddress>& serverAddress() const { return serverAddress_; }
  bool onServerEngine() const { return serverAddress_.has_value(); }
  // How catalogues of the server engine are opened and with which login (the program's login
  // screen gives both); the login is looked up at each Set_ConnStrings.
  void setServerEngine(ServerCatalogueOpen open, ServerLogins logins) {
    serverOpen_ = std::move(open);
    serverLogins_ = std::move(logins);
  }
  bool canOpenServerEngine() const { return static_cast<bool>(serverOpen_); }
  // The catalogue of the chosen server, its sessions under user: the server root's, or the
  // server engine's with the server's login. Throws platform::db::Error: Unreachable when the
  // server root is not there, or for a "pg:" name that does not parse or cannot be reached here.
  std::unique_ptr<platform::db::Catalogue> openCatalogue(const std::string& user = "") const;
  // The same as a function that needs nothing of this state any more (it holds copies), for a
  // thread of its own (the session's heartbeat).
  CatalogueOpener catalogueOpener(const std::string& user = "") const;

  // A relative "\" folder (and file) below ServerRoot or ProgramDrive as a native path.
  // std::invalid_argument for a folder that climbs out; std::logic_error for serverPath while
  // no server is chosen or the server is one of the server engine (it has no folders of files).
  std::filesystem::path serverPath(std::string_view relative) const;
  // The server root and a relative backslash folder as one native path for the screen
  // ("/srv/DID8SVRC/VIZ0/DATA/"): the stored form's backslashes would read as "¥" in a Japanese
  // font beside the root's "/". Text only, never a file name: nothing is checked.
  std::string shownServerPath(std::string_view relative) const;
  std::filesystem::path localPath(std::string_view relative) const;
  // Creates this workstation's folders (SYSTEM, TEMP2 … TEMP4 with their LZH folders) when
  // they are missing; the settings files and work files of the program go there.
  void createLocalFolders() const;

  const ServerDirectory& servers() const { return servers_; }

 private:
  ServerDirectory servers_;
  std::optional<platform::db::ServerAddress> serverAddress_;
  bool malformedServer_ = false;  // a "pg:" name that does not parse
  platform::db::Credentials serverLogin_;  // never shown, logged or written but to the server
  ServerCatalogueOpen serverOpen_;
  ServerLogins serverLogins_;
};

// The server login password of a server: "" for a server root (a folder needs no login) and
// when none is stored. Only the file of ServerPasswords is read (the old per-user "DID8" /
// "ServerPWD" values are not).
std::string Get_ServerPwd(const platform::config::UserSettings& settings, std::string_view serverName);

// Reads a value of a settings file: 0 and the value, or -1 when the key is missing or its value
// empty (value left as it was). A file name without a folder is looked up in profileFolder, the
// counterpart of the Windows folder. A file that exists but cannot be read is shown to the user
// as an error ("エラーメッセージ") and gives -1; lines of the file that are not INI are skipped.
int Read_Ini(std::string_view section, std::string_view key, const std::filesystem::path& file,
             std::string& value, shell::UserPrompt& prompt,
             const std::filesystem::path& profileFolder = platform::config::defaultConfigFolder());

// The path with "\" appended unless it ends in "\" already; "" gives "\".
std::string AddPathSep(std::string_view path);
// The path without the separators ("\" or "/") it ends in: a folder as the catalogue and the
// messages name it.
std::string withoutPathSep(std::string_view path);

// The install folder of the BIM converter: per-user "TZRBIM" / "InstallDirectory" / "Path";
// "" when it is not stored.
std::string Get_BimInstallPath(const platform::config::UserSettings& settings);

}  // namespace estimator::project
