#include "estimator/project/login_check.h"

#include <algorithm>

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

}  // namespace

// --- settings ----------------------------------------------------------------------------------

ServerList Srv_ListLoad(platform::config::UserSettings& settings, std::string_view serverName) {
  if (settings.get(kSettingsApp, kServerGroupSection, kSelectServerKey).empty() && !serverName.empty())
    settings.set(kSettingsApp, kServerGroupSection, kSelectServerKey, serverName);
  ServerList list;
  for (const platform::config::IniEntry& e : settings.entries(kSettingsApp, kServerGroupSection))
    if (!e.value.empty() && std::find(list.items.begin(), list.items.end(), e.value) == list.items.end())
      list.items.push_back(e.value);
  if (!serverName.empty() && std::find(list.items.begin(), list.items.end(), serverName) == list.items.end())
    list.items.emplace_back(serverName);
  const std::string select = settings.get(kSettingsApp, kServerGroupSection, kSelectServerKey);
  for (std::size_t i = 0; i < list.items.size(); ++i)
    if (list.items[i] == select) {
      list.selected = static_cast<int>(i);
      break;
    }
  return list;
}

void Srv_ListSave(platform::config::UserSettings& settings, const std::vector<std::string>& items,
                  std::string_view chosen) {
  settings.deleteSection(kSettingsApp, kServerGroupSection);
  settings.set(kSettingsApp, kServerGroupSection, kSelectServerKey, chosen);
  std::vector<std::string> stored{std::string(chosen)};
  int n = 0;
  for (const std::string& item : items) {
    if (item.empty() || std::find(stored.begin(), stored.end(), item) != stored.end()) continue;
    stored.push_back(item);
    settings.set(kSettingsApp, kServerGroupSection, std::string(kServerNameKeyPrefix) + std::to_string(++n), item);
  }
}

std::string Get_BeforeUser(const platform::config::UserSettings& settings) {
  return settings.get(kSettingsApp, kLoginSection, kLoginUserKey);
}

void SaveReg_User(platform::config::UserSettings& settings, std::string_view user) {
  settings.set(kSettingsApp, kLoginSection, kLoginUserKey, user);
}

// --- checks --------------------------------------------------------------------------------

bool Chk_Pwd(platform::db::Connection& db, std::string_view user, std::string_view typedPassword,
             std::string_view dataDir, std::string& currentFolder, shell::UserPrompt& prompt) {
  const std::string name = trimSpaces(user);
  if (name.empty()) return false;
  const std::string typed = trimSpaces(typedPassword);
  try {
    if (!db.columnExists("ログイン", "物件フォルダ")) db.exec("ALTER TABLE ログイン ADD COLUMN 物件フォルダ varchar(256) COLLATE jtext");
    // IMMEDIATE: an upgrade of a plain password is written in the same step as it is read.
    auto tx = db.begin(TxMode::Immediate);
    auto rows = db.query("SELECT ユーザー名, PASSWORD, 物件フォルダ FROM ログイン WHERE ユーザー名 = ?1", {Value(name)});
    if (rows.empty()) return false;
    const Value& stored = rows[0][1];
    currentFolder = platform::db::isNull(rows[0][2]) ? std::string(dataDir) : platform::db::asText(rows[0][2]);
    bool right;
    if (platform::db::isNull(stored)) {
      right = typed.empty();
    } else {
      const std::string storedText = platform::db::asText(stored);
      right = platform::crypto::verifyPassword(typed, storedText);
      if (right && platform::crypto::needsRehash(storedText))
        db.exec("UPDATE ログイン SET PASSWORD = ?1 WHERE ユーザー名 = ?2", {Value(platform::crypto::hashPassword(typed)), rows[0][0]});
    }
    tx.commit();
    return right;
  } catch (const Error& e) {
    prompt.dbError(e.what());
    return false;
  }
}

bool Chk_User(platform::db::Connection& db, std::string_view user, shell::UserPrompt& prompt) {
  const std::string name = trimSpaces(user);
  if (name.empty()) return false;
  try {
    // IMMEDIATE: the test and the insert are one step, so a second login of the same user
    // (from anywhere) waits and then finds the row.
    auto tx = db.begin(TxMode::Immediate);
    auto rows = db.query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?1", {Value(name)});
    for (auto r : rows)
      if (!platform::db::isNull(r[0])) return false;
    if (rows.empty())
      db.exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号) VALUES (?1, '', '', 0)", {Value(name)});
    else  // a row without a processing number is no login: it becomes this one
      db.exec("UPDATE 排他共通 SET 物件ファイル名 = '', 参照ファイル名 = '', 処理番号 = 0 WHERE ユーザー名 = ?1", {Value(name)});
    tx.commit();
    return true;
  } catch (const Error& e) {
    prompt.dbError(e.what());
    return false;
  }
}

std::optional<std::string> Srv_DriveChk(platform::db::Connection& db) {
  try {
    auto rows = db.query("SELECT ServerDrive FROM 基本情報 ORDER BY キー LIMIT 1");
    if (rows.empty() || platform::db::isNull(rows[0][0])) return std::nullopt;
    std::string drive = platform::db::asText(rows[0][0]);
    if (trimSpaces(drive).empty()) return std::nullopt;
    return drive;
  } catch (const Error&) {
    return std::nullopt;
  }
}

bool User_SessionIsLive(platform::db::Catalogue& catalogue, std::string_view user) {
  const std::string key = platform::text::collationKey(trimSpaces(user));
  for (const platform::db::SessionInfo& s : catalogue.sessions(kBasicInfo))
    if (!s.stale && platform::text::collationKey(trimSpaces(s.user)) == key) return true;
  return false;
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
  state_.forgetServer();
  return true;
}

std::filesystem::path LoginCheck::rootOf(std::string_view server) const {
  ConnectionState probe = state_;  // the choice is made only once the checks pass
  probe.Set_ConnStrings(server);
  return probe.ServerRoot;
}

LoginStep LoginCheck::serverChecks(std::string_view server) {
  if (trimSpaces(server).empty()) {
    critical(prompt_, "確認", "サーバーが指定されていません。");
    state_.ServerName.clear();
    return refused(LoginField::Server);
  }
  const std::filesystem::path root = rootOf(server);
  if (root.empty() || !platform::db::ServerRoot(root).reachable()) {
    critical(prompt_, "確認", "指定したサーバーは、接続できません。");
    state_.ServerName.clear();
    LoginStep s = refused(LoginField::Server);
    s.clearServer = true;
    return s;
  }
  std::optional<std::string> drive;
  try {
    BasicInfoConnection basic(root);
    drive = Srv_DriveChk(basic.conn());
  } catch (const Error&) {
  }
  if (!drive) {
    critical(prompt_, "確認", "サーバードライブが設定されていません。");
    state_.ServerName.clear();
    return refused(LoginField::Server);
  }
  state_.ServerDrive = *drive;
  return {true, LoginField::None, false};
}

bool LoginCheck::serverChosen(std::string_view server, std::vector<std::string>& users, int& selectedUser) {
  if (server == state_.ServerName) return false;
  users.clear();
  selectedUser = -1;
  if (!serverChecks(server).passed) return true;
  state_.Set_ConnStrings(server);
  try {
    BasicInfoConnection basic(state_.ConnServer);
    users = LoginUsers(basic.conn()).names();
  } catch (const Error& e) {
    prompt_.dbError(e.what());
  }
  const std::string before = trimSpaces(Get_BeforeUser(settings_));
  for (std::size_t i = 0; i < users.size(); ++i)
    if (trimSpaces(users[i]) == before) {
      selectedUser = static_cast<int>(i);
      break;
    }
  return true;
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
    basic = std::make_unique<BasicInfoConnection>(state_.ConnServer, trimSpaces(user));
  } catch (const Error& e) {
    prompt_.dbError(e.what());
    return refused(LoginField::Password, true);
  }
  if (!Chk_Pwd(basic->conn(), user, password, state_.DataDir, state_.CurrentFolder, prompt_)) {
    critical(prompt_, "", "ﾊﾟｽﾜｰﾄﾞが正しくありません。もう一度入力してください !");
    return refused(LoginField::Password, true);
  }
  if (!Chk_User(basic->conn(), user, prompt_)) {
    critical(prompt_, "", "入力したユーザー名は使用中です。もう一度入力してください !");
    return refused(LoginField::User);
  }
  std::vector<std::string> items = serverItems;
  if (std::find(items.begin(), items.end(), std::string(server)) == items.end()) items.emplace_back(server);
  Srv_ListSave(settings_, items, server);
  state_.LoginUser = std::string(user);
  SaveReg_User(settings_, trimSpaces(user));
  session_ = std::move(basic);
  return {true, LoginField::None, false};
}

LoginStep LoginCheck::clearLocksAllowed(std::string_view server, std::string_view user, std::string_view password) {
  if (LoginStep s = serverChecks(server); !s.passed) return s;
  if (trimSpaces(user).empty()) {
    critical(prompt_, "", "ＬＯＧＩＮが指定されていません。");
    state_.ServerName.clear();
    return refused(LoginField::User);
  }
  state_.Set_ConnStrings(server);
  bool right = false;
  try {
    BasicInfoConnection basic(state_.ConnServer);
    right = Chk_Pwd(basic.conn(), user, password, state_.DataDir, state_.CurrentFolder, prompt_);
  } catch (const Error& e) {
    prompt_.dbError(e.what());
  }
  if (!right) {
    critical(prompt_, "", "ﾊﾟｽﾜｰﾄﾞが正しくありません。もう一度入力してください !");
    return refused(LoginField::Password, true);
  }
  return {true, LoginField::None, false};
}

}  // namespace estimator::project
