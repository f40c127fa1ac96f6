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
//
// States: the folder names are set when the state is made (the login screen's load) and never
// change. Set_ConnStrings sets ServerName, ServerRoot and ConnServer; the login empties
// ServerName, ServerRoot and ServerDrive again after its first proposal (forgetServer) while
// ConnServer stays until the next Set_ConnStrings; the login sets ServerDrive, LoginUser and
// CurrentFolder; opening or creating a project sets ProjectDbName.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "estimator/shell/user_prompt.h"
#include "platform/config/user_settings.h"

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
inline constexpr std::string_view kServerRootsSection = "ServerRoots";
inline constexpr std::string_view kLocalServerSection = "LocalServer";
inline constexpr std::string_view kLocalServerKey = "ServerRoot";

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
  bool hasConnection() const { return !ConnServer.empty(); }

  // A relative "\" folder (and file) below ServerRoot or ProgramDrive as a native path.
  // std::invalid_argument for a folder that climbs out; std::logic_error for serverPath while
  // no server is chosen.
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
};

// The server login password of a server. The server is a folder here and needs no login, so
// there is no password: this always gives "", and no password is stored, shown or logged
// anywhere (the old per-user "DID8" / "ServerPWD" values are not read).
std::string Get_ServerPwd(std::string_view serverName);

// Reads a value of a settings file: 0 and the value, or -1 when the key is missing or its value
// empty (value left as it was). A file name without a folder is looked up in profileFolder, the
// counterpart of the Windows folder. A file that exists but cannot be read is shown to the user
// as an error ("エラーメッセージ") and gives -1; lines of the file that are not INI are skipped.
int Read_Ini(std::string_view section, std::string_view key, const std::filesystem::path& file,
             std::string& value, shell::UserPrompt& prompt,
             const std::filesystem::path& profileFolder = platform::config::defaultConfigFolder());

// The path with "\" appended unless it ends in "\" already; "" gives "\".
std::string AddPathSep(std::string_view path);

// The install folder of the BIM converter: per-user "TZRBIM" / "InstallDirectory" / "Path";
// "" when it is not stored.
std::string Get_BimInstallPath(const platform::config::UserSettings& settings);

}  // namespace estimator::project
