#include "estimator/project/login_check.h"

#include <algorithm>
#include <unordered_set>

#include "estimator/project/failure_cause.h"
#include "estimator/project/login_users.h"
#include "platform/crypto/password.h"
#include "estimator/shell/field_text.h"
#include "platform/db/error.h"
#include "platform/db/server_root.h"
#include "platform/text/width.h"

namespace estimator::project {

using platform::db::Error;
using platform::db::TxMode;
using platform::db::Value;
using shell::trimSpaces;

namespace {

constexpr std::string_view kServerNameKeyPrefix = "ServerName";

void critical(shell::UserPrompt& prompt, const std::string& title, const std::string& text) {
  prompt.show({title, text, shell::PromptIcon::Critical, shell::PromptButtons::Ok});
}

LoginStep refused(LoginField focus, bool selectAll = false) { return {false, focus, selectAll}; }

// Whether a server list entry names a server of the server engine ("pg:…", well formed or not:
// a malformed one is never taken for a folder).
bool namesServerEngine(std::string_view server) {
  return trimSpaces(server).starts_with(platform::db::kPostgresPrefix);
}

}  // namespace

// --- settings ----------------------------------------------------------------------------------

ServerList Srv_ListLoad(platform::config::UserSettings& settings, std::string_view serverName) {
  ServerList list;
  std::string select = settings.get(kSettingsApp, kServerGroupSection, kSelectServerKey);
  if (select.empty() && !serverName.empty()) {
    select = std::string(serverName);
    try {
      settings.set(kSettingsApp, kServerGroupSection, kSelectServerKey, serverName);
    } catch (const platform::config::IniError& e) {
      list.unsaved = e.what();
    }
  }
  std::unordered_set<std::string> listed;
  for (const platform::config::IniEntry& e : settings.entries(kSettingsApp, kServerGroupSection))
    if (!e.value.empty() && listed.insert(e.value).second) list.items.push_back(e.value);
  if (!serverName.empty() && !listed.count(std::string(serverName))) list.items.emplace_back(serverName);
  for (std::size_t i = 0; i < list.items.size(); ++i)
    if (list.items[i] == select) {
      list.selected = static_cast<int>(i);
      break;
    }
  return list;
}

void Srv_ListSave(platform::config::UserSettings& settings, const std::vector<std::string>& items,
                  std::string_view chosen) {
  std::vector<platform::config::IniEntry> entries{{std::string(kSelectServerKey), std::string(chosen)}};
  std::unordered_set<std::string> stored{std::string(chosen)};
  int n = 0;
  for (const std::string& item : items) {
    if (item.empty() || !stored.insert(item).second) continue;
    entries.push_back({std::string(kServerNameKeyPrefix) + std::to_string(++n), item});
  }
  settings.replaceSection(kSettingsApp, kServerGroupSection, entries);
}

std::string Get_BeforeUser(const platform::config::UserSettings& settings) {
  return settings.get(kSettingsApp, kLoginSection, kLoginUserKey);
}

void SaveReg_User(platform::config::UserSettings& settings, std::string_view user) {
  settings.set(kSettingsApp, kLoginSection, kLoginUserKey, user);
}

// --- checks --------------------------------------------------------------------------------

namespace {

// The column of the user's last project folder, added to data of older versions. Two logins may
// add it at the same moment: the one that finds it added meanwhile goes on.
void ensureFolderColumn(platform::db::Connection& db) {
  if (db.columnExists("ログイン", "物件フォルダ")) return;
  try {
    db.exec("ALTER TABLE ログイン ADD COLUMN 物件フォルダ varchar(256) COLLATE jtext");
  } catch (const Error&) {
    if (!db.columnExists("ログイン", "物件フォルダ")) throw;
  }
}

void showDatabaseError(shell::UserPrompt& prompt, const std::exception& e) {
  critical(prompt, "エラーメッセージ",
           "ユーザーの確認中にデータベースのエラーが発生しました。\n" +
               Failure_Cause(e, platform::db::databaseFileName(kBasicInfo)));
}

}  // namespace

PasswordAnswer Chk_PwdAnswer(platform::db::Connection& db, std::string_view user, std::string_view typedPassword,
                             std::string_view dataDir, std::string& currentFolder, shell::UserPrompt& prompt) {
  const std::string name = trimSpaces(user);
  if (name.empty()) return PasswordAnswer::Wrong;
  const std::string typed = trimSpaces(typedPassword);
  try {
    ensureFolderColumn(db);
    auto rows = db.query("SELECT ユーザー名, PASSWORD, 物件フォルダ FROM ログイン WHERE ユーザー名 = ?1", {Value(name)});
    if (rows.empty()) return PasswordAnswer::Wrong;
    const Value stored = rows[0][1];
    currentFolder = platform::db::isNull(rows[0][2]) ? std::string(dataDir) : platform::db::asText(rows[0][2]);
    if (platform::db::isNull(stored)) return typed.empty() ? PasswordAnswer::Right : PasswordAnswer::Wrong;
    const std::string storedText = platform::db::asText(stored);
    if (!platform::crypto::verifyPassword(typed, storedText)) return PasswordAnswer::Wrong;
    if (platform::crypto::needsRehash(storedText)) {
      // Compare and set: only the value just verified is replaced, so a password changed or
      // upgraded by someone else meanwhile stays as they wrote it.
      db.exec("UPDATE ログイン SET PASSWORD = ?1 WHERE ユーザー名 = ?2 AND PASSWORD = ?3 COLLATE BINARY",
              {Value(platform::crypto::hashPassword(typed)), rows[0][0], stored});
    }
    return PasswordAnswer::Right;
  } catch (const Error& e) {
    showDatabaseError(prompt, e);
    return PasswordAnswer::DatabaseError;
  }
}

bool Chk_Pwd(platform::db::Connection& db, std::string_view user, std::string_view typedPassword,
             std::string_view dataDir, std::string& currentFolder, shell::UserPrompt& prompt) {
  return Chk_PwdAnswer(db, user, typedPassword, dataDir, currentFolder, prompt) == PasswordAnswer::Right;
}

UserClaim Chk_UserClaim(platform::db::Connection& db, std::string_view user, shell::UserPrompt& prompt,
                        const SessionLiveness& earlierRuns) {
  const std::string name = trimSpaces(user);
  if (name.empty()) return UserClaim::InUse;
  try {
    // IMMEDIATE: the test and the insert are one step, so a second login of the same user
    // (from anywhere) waits and then finds the row.
    auto tx = db.begin(TxMode::Immediate);
    auto rows = db.query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?1", {Value(name)});
    bool inUse = false;
    for (auto r : rows)
      if (!platform::db::isNull(r[0])) inUse = true;
    // A row of a program that no longer runs anywhere is a left-over of a crash.
    if (inUse && earlierRuns && !earlierRuns(name)) inUse = false;
    if (inUse) return UserClaim::InUse;
    if (rows.empty())
      db.exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号) VALUES (?1, '', '', 0)", {Value(name)});
    else  // a row without a processing number, or a crashed program's, becomes this login
      db.exec("UPDATE 排他共通 SET 物件ファイル名 = '', 参照ファイル名 = '', 処理番号 = 0 WHERE ユーザー名 = ?1", {Value(name)});
    tx.commit();
    return UserClaim::Claimed;
  } catch (const Error& e) {
    prompt.dbError(e.what());
    return UserClaim::DatabaseError;
  }
}

bool Chk_User(platform::db::Connection& db, std::string_view user, shell::UserPrompt& prompt,
              const SessionLiveness& earlierRuns) {
  return Chk_UserClaim(db, user, prompt, earlierRuns) == UserClaim::Claimed;
}

std::optional<std::string> Srv_DriveRead(platform::db::Connection& db) {
  auto rows = db.query("SELECT ServerDrive FROM 基本情報 ORDER BY キー LIMIT 1");
  if (rows.empty() || platform::db::isNull(rows[0][0])) return std::nullopt;
  std::string drive = platform::db::asText(rows[0][0]);
  if (trimSpaces(drive).empty()) return std::nullopt;
  return drive;
}

std::optional<std::string> Srv_DriveChk(platform::db::Connection& db) {
  try {
    return Srv_DriveRead(db);
  } catch (const Error&) {
    return std::nullopt;
  }
}

// --- the steps -----------------------------------------------------------------------------

LoginCheck::LoginCheck(ConnectionState& state, platform::config::UserSettings& settings, shell::UserPrompt& prompt,
                       std::filesystem::path iniFolder)
    : state_(state), settings_(settings), prompt_(prompt), iniFolder_(std::move(iniFolder)) {}

bool LoginCheck::load() {
  std::string drive, name;
  if (Read_Ini("Common", "ServerDrive", "vudadi.ini", drive, prompt_, iniFolder_) != 0 ||
      Read_Ini("Common", "ServerName", "vudadi.ini", name, prompt_, iniFolder_) != 0) {
    prompt_.show({"", "ＩＮＩファイル取得エラー", shell::PromptIcon::None, shell::PromptButtons::Ok});
    return false;
  }
  if (platform::text::asciiUpper(trimSpaces(name)) == "(LOCAL)") name.clear();
  state_.ServerDrive = drive;
  state_.Set_ConnStrings(name);
  servers_ = Srv_ListLoad(settings_, state_.ServerName);
  if (!servers_.unsaved.empty()) settingsNotSaved(servers_.unsaved);
  state_.forgetServer();
  return true;
}

std::filesystem::path LoginCheck::rootOf(std::string_view server) const {
  ConnectionState probe = state_;  // the choice is made only once the checks pass
  probe.Set_ConnStrings(server);
  return probe.ServerRoot;
}

CatalogueOpener LoginCheck::catalogueOpenerOf(std::string_view server, const std::string& user) const {
  if (!namesServerEngine(server)) return serverRootOpener(rootOf(server), user);
  const auto address = platform::db::parseServerName(trimSpaces(server));
  if (address && serverCatalogues_)
    return [open = serverCatalogues_, address = *address, user] { return open(address, user); };
  // Without a way of its own, the program's: the server's stored login through the state.
  ConnectionState probe = state_;
  probe.Set_ConnStrings(trimSpaces(server));
  return probe.catalogueOpener(user);
}

std::unique_ptr<platform::db::Catalogue> LoginCheck::catalogueOf(std::string_view server, const std::string& user) const {
  return catalogueOpenerOf(server, user)();
}

std::unique_ptr<BasicInfoConnection> LoginCheck::basicInfoOf(std::string_view server, const std::string& user) const {
  if (!namesServerEngine(server)) return std::make_unique<BasicInfoConnection>(state_.ConnServer, user);
  return std::make_unique<BasicInfoConnection>(catalogueOf(server, user));
}

namespace {

// What steps 1-3 of OK find on a server, said through `prompt`; the login's state is not touched.
// A server that passes leaves its catalogue open, for its users to be read through it.
struct ServerReached {
  LoginStep step;
  std::string drive;
  std::unique_ptr<platform::db::Catalogue> catalogue;
};

ServerReached reachServer(std::string_view server, const std::filesystem::path& root, const CatalogueOpener& openCatalogue,
                          shell::UserPrompt& prompt) {
  if (trimSpaces(server).empty()) {
    critical(prompt, "確認", "サーバーが指定されていません。");
    return {refused(LoginField::Server), {}, nullptr};
  }
  auto notAnswering = [&] {
    critical(prompt, "確認", "指定したサーバーは、接続できません。");
    ServerReached r{refused(LoginField::Server), {}, nullptr};
    r.step.clearServer = true;
    return r;
  };
  std::unique_ptr<platform::db::Catalogue> serverCatalogue;
  if (namesServerEngine(server)) {
    // Within the connect timeout: a server that does not answer is the same message as a root
    // that is not there.
    try {
      serverCatalogue = openCatalogue();
    } catch (const Error& e) {
      // The server refused the login (a wrong login name or password, one message for both):
      // its text first, then the server message, as for a server that does not answer.
      if (e.kind() != platform::db::ErrorKind::Unreachable) critical(prompt, "確認", e.what());
      return notAnswering();
    }
  } else if (root.empty() || !platform::db::ServerRoot(root).reachable()) {
    return notAnswering();
  }
  std::optional<std::string> drive;
  std::string cause;
  try {
    if (!serverCatalogue) serverCatalogue = openCatalogue();
    platform::db::Catalogue& catalogue = *serverCatalogue;
    if (!catalogue.find(kBasicInfo)) {
      cause = "「" + std::string(kBasicInfo) + "」がこのサーバーに登録されていません。";
    } else {
      platform::db::Connection basic = catalogue.open(kBasicInfo);
      drive = Srv_DriveRead(basic);
    }
  } catch (const std::exception& e) {
    // The catalogue's own file when it is what failed, else the database of the basic information.
    cause = Failure_Cause(e, platform::db::databaseFileName(kBasicInfo));
  }
  if (!drive) {
    critical(prompt, "確認", "サーバードライブが設定されていません。" + (cause.empty() ? "" : "\n" + cause));
    return {refused(LoginField::Server), {}, nullptr};
  }
  return {{true, LoginField::None, false}, *drive, std::move(serverCatalogue)};
}

// Keeps what would have been said, to be said later or not at all.
class HeldPrompt : public shell::UserPrompt {
 public:
  explicit HeldPrompt(std::vector<shell::Prompt>& said) : said_(said) {}
  shell::PromptAnswer show(const shell::Prompt& p) override {
    said_.push_back(p);
    return shell::PromptAnswer::Ok;
  }

 private:
  std::vector<shell::Prompt>& said_;
};

// A server's checks and its users (the login screen's list), everything said held.
ServerAnswer checkServer(const std::string& server, const std::filesystem::path& root, const CatalogueOpener& openCatalogue) {
  ServerAnswer answer;
  answer.server = server;
  HeldPrompt held(answer.said);
  ServerReached reached = reachServer(server, root, openCatalogue, held);
  answer.step = reached.step;
  if (!reached.step.passed) return answer;
  answer.drive = reached.drive;
  try {
    BasicInfoConnection basic(std::move(reached.catalogue));
    answer.users = LoginUsers(basic.conn()).names();
  } catch (const Error& e) {
    held.dbError(e.what());
  }
  return answer;
}

}  // namespace

LoginStep LoginCheck::serverChecks(std::string_view server) {
  const ServerReached reached = reachServer(server, rootOf(server), catalogueOpenerOf(server), prompt_);
  if (!reached.step.passed) {
    state_.ServerName.clear();
    return reached.step;
  }
  state_.ServerDrive = reached.drive;
  return reached.step;
}

bool LoginCheck::checkWaitsOnNetwork(std::string_view server) { return namesServerEngine(server); }

ServerCheck LoginCheck::serverCheck(std::string_view server) const {
  // A server of the server engine has no root; its catalogue is reached with the login stored now.
  return [server = std::string(server), root = rootOf(server), openCatalogue = catalogueOpenerOf(server)] {
    try {
      return checkServer(server, root, openCatalogue);
    } catch (const std::exception& e) {
      // Whatever else stops the check (no memory, say): the server is not reached.
      ServerAnswer answer;
      answer.server = server;
      answer.step = refused(LoginField::Server);
      answer.step.clearServer = true;
      answer.said.push_back({"確認", "指定したサーバーは、接続できません。\n" + std::string(e.what()),
                             shell::PromptIcon::Critical, shell::PromptButtons::Ok});
      return answer;
    }
  };
}

std::optional<LoginStep> LoginCheck::serverAnswered(const ServerAnswer& answer, bool say, std::vector<std::string>& users,
                                                    int& selectedUser) {
  users.clear();
  selectedUser = -1;
  if (answer.server == state_.ServerName) return std::nullopt;
  if (say)
    for (const shell::Prompt& p : answer.said) prompt_.show(p);
  if (!answer.step.passed) {
    state_.ServerName.clear();
    return answer.step;
  }
  state_.ServerDrive = answer.drive;
  state_.Set_ConnStrings(answer.server);
  users = answer.users;
  const std::string before = trimSpaces(Get_BeforeUser(settings_));
  for (std::size_t i = 0; i < users.size(); ++i)
    if (trimSpaces(users[i]) == before) {
      selectedUser = static_cast<int>(i);
      break;
    }
  return answer.step;
}

std::optional<LoginStep> LoginCheck::serverChosen(std::string_view server, std::vector<std::string>& users,
                                                  int& selectedUser) {
  if (server == state_.ServerName) return std::nullopt;
  return serverAnswered(serverCheck(server)(), true, users, selectedUser);
}

bool LoginCheck::proposedAnswered(const ServerAnswer& answer, std::vector<std::string>& users, int& selectedUser) {
  users.clear();
  selectedUser = -1;
  // A server chosen meanwhile (its box left, or OK) stands.
  if (!state_.ServerName.empty()) return false;
  const std::optional<LoginStep> step = serverAnswered(answer, false, users, selectedUser);
  if (step && step->passed && !users.empty()) return true;
  // Not validated (or its users not read): the server is checked again, and what went wrong
  // said, when the focus leaves its box.
  state_.ServerName.clear();
  users.clear();
  selectedUser = -1;
  return false;
}

bool LoginCheck::serverProposed(std::string_view server, std::vector<std::string>& users, int& selectedUser) {
  users.clear();
  selectedUser = -1;
  if (trimSpaces(server).empty()) return false;
  return proposedAnswered(serverCheck(server)(), users, selectedUser);
}

LoginStep LoginCheck::ok(std::string_view server, const std::vector<std::string>& serverItems, std::string_view user,
                         std::string_view password) {
  if (LoginStep s = serverChecks(server); !s.passed) return s;
  if (trimSpaces(user).empty()) {
    critical(prompt_, "", "ユーザーが指定されていません。");
    state_.ServerName.clear();
    return refused(LoginField::User);
  }
  state_.Set_ConnStrings(server);
  std::unique_ptr<BasicInfoConnection> basic;
  try {
    // The connection that checks the user is the one that keeps the login alive afterwards.
    basic = basicInfoOf(server, trimSpaces(user));
  } catch (const std::exception& e) {
    showDatabaseError(prompt_, e);
    return refused(LoginField::Password, true);
  }
  // What crashed programs left in the catalogue goes before this login counts the live ones.
  try {
    basic->catalogue().removeStaleSessions();
  } catch (const std::exception&) {
    // The sweep is tidying only: a catalogue that refuses it now is swept at the next login.
  }
  const PasswordAnswer answer = Chk_PwdAnswer(basic->conn(), user, password, state_.DataDir, state_.CurrentFolder, prompt_);
  if (answer == PasswordAnswer::DatabaseError) return refused(LoginField::Password, true);
  if (answer != PasswordAnswer::Right) {
    critical(prompt_, "", canAskAgain_ ? "ﾊﾟｽﾜｰﾄﾞが正しくありません。もう一度入力してください !" : "ﾊﾟｽﾜｰﾄﾞが正しくありません。");
    return refused(LoginField::Password, true);
  }
  platform::db::Catalogue& catalogue = basic->catalogue();
  const SessionLiveness earlierRuns = [&catalogue](std::string_view u) {
    try {
      return User_SessionIsLive(catalogue, u, true);
    } catch (const std::exception&) {
      return true;  // unknown: the row stays in use
    }
  };
  switch (Chk_UserClaim(basic->conn(), user, prompt_, earlierRuns)) {
    case UserClaim::Claimed: break;
    // The cause (a server gone, say) was shown: the user is not in use, the login just did not go through.
    case UserClaim::DatabaseError: return refused(LoginField::Password, true);
    case UserClaim::InUse:
      critical(prompt_, "", canAskAgain_ ? std::string("入力したユーザー名は使用中です。もう一度入力してください !")
                                         : "ユーザー名「" + trimSpaces(user) + "」は使用中です。");
      return refused(LoginField::User);
  }
  // From here the user's row is written: a login that does not complete takes it away again.
  try {
    std::vector<std::string> items = serverItems;
    if (std::find(items.begin(), items.end(), std::string(server)) == items.end()) items.emplace_back(server);
    try {
      Srv_ListSave(settings_, items, server);
      SaveReg_User(settings_, trimSpaces(user));
    } catch (const platform::config::IniError& e) {
      // The server list and the last user are conveniences of this computer: the login goes on.
      settingsNotSaved(e.what());
    }
    state_.LoginUser = std::string(user);
    session_ = std::move(basic);
  } catch (const std::exception& e) {
    forgetUserRow(basic->conn(), user);
    critical(prompt_, "エラーメッセージ",
             "ログインを完了できませんでした。\n" + Failure_Cause(e, settings_.fileOf(kSettingsApp).filename().string()));
    return refused(LoginField::User);
  }
  return {true, LoginField::None, false};
}

void LoginCheck::forgetUserRow(platform::db::Connection& basicInfo, std::string_view user) {
  try {
    basicInfo.exec("DELETE FROM 排他共通 WHERE ユーザー名 = ?1", {Value(trimSpaces(user))});
  } catch (const std::exception&) {
    // Nothing more can be done here; the lock clearing removes a row whose session has ended.
  }
}

void LoginCheck::settingsNotSaved(const std::string& why) {
  prompt_.show({"", "設定ファイルに書き込めないため、サーバー名とユーザー名は保存されません。\n" + why,
                shell::PromptIcon::Exclamation, shell::PromptButtons::Ok});
}

LoginStep LoginCheck::clearLocksAllowed(std::string_view server, std::string_view user, std::string_view password) {
  if (LoginStep s = serverChecks(server); !s.passed) return s;
  if (trimSpaces(user).empty()) {
    critical(prompt_, "", "ＬＯＧＩＮが指定されていません。");
    state_.ServerName.clear();
    return refused(LoginField::User);
  }
  state_.Set_ConnStrings(server);
  PasswordAnswer answer = PasswordAnswer::DatabaseError;
  try {
    answer = Chk_PwdAnswer(basicInfoOf(server)->conn(), user, password, state_.DataDir, state_.CurrentFolder, prompt_);
  } catch (const std::exception& e) {
    showDatabaseError(prompt_, e);
  }
  if (answer == PasswordAnswer::DatabaseError) return refused(LoginField::Password, true);
  if (answer != PasswordAnswer::Right) {
    critical(prompt_, "", "ﾊﾟｽﾜｰﾄﾞが正しくありません。もう一度入力してください !");
    return refused(LoginField::Password, true);
  }
  return {true, LoginField::None, false};
}

}  // namespace estimator::project
