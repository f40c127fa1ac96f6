#pragma once
// The login, without its window: reading "vudadi.ini", the server list kept per user, the
// server checks, the password check and the registration of the user in the shared lock table.
// The login screen calls these in the order of its buttons and puts the focus where the
// returned field says.
//
// States of a login:
//   loaded     (load(): folders set, server list filled, the INI's server proposed, then forgotten)
//   --serverProposed()--> server validated (users listed) when the proposed server answers
//                         (or its check made away, serverCheck(), then proposedAnswered())
//   --serverChosen()--> server validated (users listed)
//   --ok()-->           logged in (row in 排他共通, settings stored, LoginUser set)
// A failed step leaves the state where it was, with its message shown.
//
// While logged in, the program holds a LoginSession: a connection to ＲＣ基本情報 recorded in the
// server's catalogue under the user's name. Its liveness (this computer: the process still runs;
// another computer: a recent heartbeat) is how the lock clearing tells a crashed user's row from
// the row of someone still working.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/basic_info_connection.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/session_liveness.h"
#include "estimator/shell/user_prompt.h"
#include "platform/config/user_settings.h"
#include "platform/db/connection.h"
#include "platform/db/server_address.h"

namespace estimator::project {

// --- settings of the login --------------------------------------------------------------------

inline constexpr std::string_view kServerGroupSection = "ServerGroup";
inline constexpr std::string_view kSelectServerKey = "SelectServer";
inline constexpr std::string_view kLoginSection = "login";
inline constexpr std::string_view kLoginUserKey = "user";

struct ServerList {
  std::vector<std::string> items;
  int selected = -1;  // the item equal to "SelectServer", -1 when none
  std::string unsaved;  // why "SelectServer" could not be stored (the file and line), "" when it was
};
// Srv_ListLoad: "SelectServer" takes serverName when empty; the items are every value of
// "ServerGroup" (empty ones left out) and serverName when not among them. A settings file that
// cannot be written leaves the list as it would be, with the reason in `unsaved`.
ServerList Srv_ListLoad(platform::config::UserSettings& settings, std::string_view serverName);
// Srv_ListSave: the section is rewritten, in one write of the file: the chosen server as
// "SelectServer", every other item once under a key of its own beginning with "ServerName".
// A settings file that cannot be written throws platform::config::IniError.
void Srv_ListSave(platform::config::UserSettings& settings, const std::vector<std::string>& items,
                  std::string_view chosen);
// The user of the last login on this computer ("" when none), and storing it.
std::string Get_BeforeUser(const platform::config::UserSettings& settings);
void SaveReg_User(platform::config::UserSettings& settings, std::string_view user);

// --- checks on ＲＣ基本情報 -----------------------------------------------------------------

enum class PasswordAnswer { Right, Wrong, DatabaseError };

// Chk_Pwd: whether the typed password (trimmed) is right for the user. A Null PASSWORD admits
// the empty password only; a stored plain password is compared with the trimmed stored text and,
// when right, replaced by its hash (so is a hash of an older strength). The slow hashing runs
// outside any write transaction, so logins never queue behind it: the row is read, the password
// verified, and a replacement written only if the row still holds the value that was verified
// (another login may have replaced it meanwhile). Whenever the user's row is found,
// currentFolder becomes 物件フォルダ, or dataDir when Null. A database error is shown
// ("エラーメッセージ", naming the cause) and answers DatabaseError, never Wrong.
PasswordAnswer Chk_PwdAnswer(platform::db::Connection& basicInfo, std::string_view user, std::string_view typedPassword,
                             std::string_view dataDir, std::string& currentFolder, shell::UserPrompt& prompt);
// The same, true only for Right.
bool Chk_Pwd(platform::db::Connection& basicInfo, std::string_view user, std::string_view typedPassword,
             std::string_view dataDir, std::string& currentFolder, shell::UserPrompt& prompt);

// Chk_User: records the user in 排他共通 (処理番号 0, no project) unless a row of the user with a
// 処理番号 is there already (false: in use). One transaction: of two logins of the same user at
// the same moment only one gets the row. earlierRuns, when given, tells whether another program of
// the user still runs: a row whose user runs nowhere is a crashed program's and becomes this
// login's. A database error is shown and gives false.
bool Chk_User(platform::db::Connection& basicInfo, std::string_view user, shell::UserPrompt& prompt,
              const SessionLiveness& earlierRuns = {});
// The same, telling an error (shown, as above) apart from a user in use.
enum class UserClaim { Claimed, InUse, DatabaseError };
UserClaim Chk_UserClaim(platform::db::Connection& basicInfo, std::string_view user, shell::UserPrompt& prompt,
                        const SessionLiveness& earlierRuns = {});

// Srv_DriveChk: the first row's ServerDrive of 基本情報; nothing when there is no row, the drive
// is Null or blank, or the database cannot be read.
std::optional<std::string> Srv_DriveChk(platform::db::Connection& basicInfo);
// The same, but a database that cannot be read throws (platform::db::Error).
std::optional<std::string> Srv_DriveRead(platform::db::Connection& basicInfo);

// --- the login's steps --------------------------------------------------------------------------

enum class LoginField { None, Server, User, Password };

struct LoginStep {
  bool passed = false;
  LoginField focus = LoginField::None;  // where the screen puts the focus after a refusal
  bool selectAll = false;               // select the field's whole text
  bool clearServer = false;             // empty the server box (the server did not answer)
};

// What the checks of a server found (steps 1-3 of OK, then the server's users), made without a
// word said and without the login's state: what they would have said is kept, to be said or not
// when the answer is taken (LoginCheck::serverAnswered).
struct ServerAnswer {
  std::string server;               // the server checked, as it stood in the box
  LoginStep step;                   // passed, or the refusal (its focus, whether the box is emptied)
  std::vector<shell::Prompt> said;  // what the checks would have said, in order
  std::string drive;                // the server drive, when they passed
  std::vector<std::string> users;   // the server's users, when they passed and could be read
};
// A check of one server ready to run. It holds copies of all it needs (the server's folder, or
// its address and stored login) and does not throw, so it may run on another thread and end
// after the login that made it.
using ServerCheck = std::function<ServerAnswer()>;

// Opens the catalogue of a server of the server engine (a "pg:" entry of the server list) under
// a user's name, with a login of the caller's (vudadi-batch: the setup's role and password).
// The login screen gives none: its state opens them with the login stored for the server.
using ServerCatalogues =
    std::function<std::unique_ptr<platform::db::Catalogue>(const platform::db::ServerAddress& address, const std::string& user)>;

class LoginCheck {
 public:
  // iniFolder: where "vudadi.ini" lies (the counterpart of the Windows folder).
  LoginCheck(ConnectionState& state, platform::config::UserSettings& settings, shell::UserPrompt& prompt,
             std::filesystem::path iniFolder = platform::config::defaultConfigFolder());

  // Screen load: false after "ＩＮＩファイル取得エラー" (the program ends).
  bool load();
  // Whether the user can be asked to type again (the login screen). A command line cannot: its
  // refusals of the password and of a user in use say what was refused, and no more.
  void setCanAskAgain(bool can) { canAskAgain_ = can; }
  // How "pg:" entries of the server list are reached (see ServerCatalogues). Without it, through
  // the connection state (ConnectionState::openCatalogue, with the server's stored login).
  void setServerCatalogues(ServerCatalogues open) { serverCatalogues_ = std::move(open); }
  const ServerList& servers() const { return servers_; }

  // The server box lost the focus with `server` in it. Nothing when it equals ServerName (no
  // step, users untouched); otherwise the checks of OK steps 1-3, whose step says whether the box
  // is emptied, and when they pass the users of the server and the one to select.
  std::optional<LoginStep> serverChosen(std::string_view server, std::vector<std::string>& users, int& selectedUser);
  // The server the list proposes, when the screen opens: serverChosen's checks and users, with
  // nothing said; a server that does not pass is left for serverChosen to say why, when the
  // user moves on from the box. Whether it passed.
  bool serverProposed(std::string_view server, std::vector<std::string>& users, int& selectedUser);

  // The same checks in two halves, for a screen that does not wait for a server: the check to
  // run (anywhere), and its answer taken, on the login's own thread, as serverChosen takes its
  // checks (said when `say`; nothing when the server is ServerName by then) ...
  ServerCheck serverCheck(std::string_view server) const;
  std::optional<LoginStep> serverAnswered(const ServerAnswer& answer, bool say, std::vector<std::string>& users,
                                          int& selectedUser);
  // ... or as serverProposed takes them: nothing said, and not taken at all when a server has
  // been chosen meanwhile. Whether it passed.
  bool proposedAnswered(const ServerAnswer& answer, std::vector<std::string>& users, int& selectedUser);
  // Whether checking the server waits on the network (a server of the server engine, whose
  // connect may last its whole timeout), rather than on this computer's folders.
  static bool checkWaitsOnNetwork(std::string_view server);

  // OK: the steps in order, each refusal ending the click.
  LoginStep ok(std::string_view server, const std::vector<std::string>& serverItems, std::string_view user,
               std::string_view password);
  // "排他情報ｸﾘｱ": steps 1-4 (with its own step-4 text) and the password check; passed means the
  // lock-clearing dialog may open for the user, with the chosen server's state current.
  LoginStep clearLocksAllowed(std::string_view server, std::string_view user, std::string_view password);

  // After ok() passed: the connection that keeps the user's session alive (the program holds it
  // until it ends).
  std::unique_ptr<BasicInfoConnection> takeSession() { return std::move(session_); }

 private:
  // Steps 1-3 of OK; on a refusal ServerName is emptied. When the server drive cannot be read
  // the message's second line says why, naming the file.
  LoginStep serverChecks(std::string_view server);
  // The user's row of a login that does not complete goes again.
  void forgetUserRow(platform::db::Connection& basicInfo, std::string_view user);
  // The warning that the settings file refused the server list (why: its file and line).
  void settingsNotSaved(const std::string& why);
  std::filesystem::path rootOf(std::string_view server) const;
  // The catalogue of a server of the list: a server root's or, for a "pg:" entry, the server
  // engine's. Throws platform::db::Error (Unreachable when the server does not answer).
  std::unique_ptr<platform::db::Catalogue> catalogueOf(std::string_view server, const std::string& user = "") const;
  // The same, to be opened later (on any thread): what it needs is copied now.
  CatalogueOpener catalogueOpenerOf(std::string_view server, const std::string& user = "") const;
  // The connection to ＲＣ基本情報 of the chosen server (state_.ConnServer, or the "pg:" entry).
  std::unique_ptr<BasicInfoConnection> basicInfoOf(std::string_view server, const std::string& user = "") const;

  ConnectionState& state_;
  platform::config::UserSettings& settings_;
  shell::UserPrompt& prompt_;
  std::filesystem::path iniFolder_;
  ServerList servers_;
  std::unique_ptr<BasicInfoConnection> session_;
  ServerCatalogues serverCatalogues_;
  bool canAskAgain_ = true;
};

}  // namespace estimator::project
