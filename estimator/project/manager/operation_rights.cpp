/*
 * Decides what a login user may do in the manager and which commands a server can carry out.
 * KengenRead turns the stored text into two flags through rightsOfText; rightOfCommand and
 * controlsOfRight then link those flags to command names and to control names, and granted joins
 * the two sides. The command tables hold plain strings, so a name must match the menu tables'
 * spelling exactly, index in brackets included.
 */
#include "estimator/project/manager/operation_rights.h"

#include <algorithm>

#include "estimator/shell/field_text.h"
#include "platform/db/error.h"

namespace estimator::project::manager {

namespace {

// The n-th character (from 0) of UTF-8 text, as its bytes; "" past the end.
std::string_view characterAt(std::string_view text, std::size_t n) {
  // Walks whole UTF-8 characters, because a byte index would split a full-width one. The lead byte
  // gives the length: a full-width blank starts with 0xE3, so it takes three bytes and the next
  // character begins at byte 3.
  std::size_t i = 0;
  for (std::size_t k = 0; i < text.size(); ++k) {
    std::size_t len = 1;
    const auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0xF0) len = 4;
    else if (b >= 0xE0) len = 3;
    else if (b >= 0xC0) len = 2;
    // A sequence cut off at the end of the text is shortened to the bytes that are there, so the
    // step cannot run past the end.
    len = std::min(len, text.size() - i);
    if (k == n) return text.substr(i, len);
    i += len;
  }
  return {};
}

// The second blank is the full-width one; both kinds deny, as does a missing character.
bool grants(std::string_view character) { return !character.empty() && character != " " && character != "　"; }

}  // namespace

OperationRights rightsOfText(std::string_view kengen) {
  // "1" gives projects but not masters, since there is no second character; " 1" gives masters but
  // not projects.
  return {grants(characterAt(kengen, 0)), grants(characterAt(kengen, 1))};
}

OperationRights KengenRead(platform::db::Connection& db, std::string_view loginUser, shell::UserPrompt& prompt) {
  try {
    auto rows = db.query("SELECT 権限２ FROM ログイン WHERE ユーザー名 = ?1",
                         {platform::db::Value(shell::trimSpaces(loginUser))});
    if (rows.empty()) {
      prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ",
                   "ログインユーザーの権限情報が取得できませんでした．ログインユーザー設定で確認してください",
                   shell::PromptIcon::Critical});
      return {};
    }
    // A Null column denies both rights without a message, unlike the missing row above.
    if (platform::db::isNull(rows[0][0])) return {};
    return rightsOfText(platform::db::asText(rows[0][0]));
  } catch (const platform::db::Error& e) {
    prompt.dbError(e.what(), true);
    return {};
  }
}

// Compares the full command name, so "mnu_Rbz(1)" is caught while "mnu_Rbz(0)" passes. This test
// is separate from the rights: "mnu_HC" needs the folders but no right.
bool needsServerFolders(std::string_view command) {
  // The plan data sets are files: so are their compressed saves and restores, and the older
  // version's sets taken over into the plan data folder.
  static const std::vector<std::string_view> commands = {"mnu_HC",     "mnu_HM",     "mnu_HD",     "mnu_InputIfc",
                                                         "mnu_HS",     "mnu_HR",     "mnu_Rbz(1)",
                                                         "mnu_Rbz(2)", "mnu_Rbr(1)", "BackupCAD", "RestoreCAD",
                                                         "mnu_InOutEV70_80(2)"};
  return std::find(commands.begin(), commands.end(), command) != commands.end();
}

std::string serverFoldersRefusal(std::string_view serverName) {
  return "この操作は、このサーバー（" + std::string(serverName) +
         "）では行えません。\nこのサーバーには伏図データやファイルのフォルダがありません。";
}

// Exact names are tried first, then prefixes, then the import list. A name found in none of them
// needs no right, so a new command that must be guarded has to be entered here, and its controls
// in controlsOfRight.
Right rightOfCommand(std::string_view command) {
  static const std::vector<std::string_view> projects = {
      "mnu_bc",     "mnu_bm",     "mnu_bc_2",   "mnu_bc_2_2", "mnu_bc_3",      "mnu_bd",       "mnu_bd2",
      "mnu_bt",     "mnu_bi",     "mnu_bs",     "mnu_bs2",    "mnu_br",        "mnu_Rbz(0)",   "mnu_Rbz(1)",
      "mnu_Rbz(2)", "mnu_Rbr(0)", "mnu_Rbr(1)", "mnupopTMove", "mnuFolderAdd", "mnupopT(1)", "mnuFolderDelete",
      "Copy",       "MoveSelect", "Move",       "Rename",     "Delete",        "Backup",       "Restore"};
  static const std::vector<std::string_view> masters = {"mnu_OptionE(3)", "mnu_MST_A", "mnu_MST_S", "mnu_MST_R"};
  if (std::find(projects.begin(), projects.end(), command) != projects.end()) return Right::Projects;
  if (std::find(masters.begin(), masters.end(), command) != masters.end()) return Right::Masters;
  // The maintenance screens of the masters.
  if (command.starts_with("mnu_buiM(") || command.starts_with("mnu_IEdit(") || command.starts_with("mnu_MEdit(") ||
      command.starts_with("mnu_DEdit("))
    return Right::Masters;
  // The imports of an older version's masters replace the company's masters.
  if (command.starts_with("mnu_V3MstIn(") || command.starts_with("mnu_JetMstIn(")) return Right::Masters;
  static const std::vector<std::string_view> masterImports = {"mnu_InOutEV70_80(1)", "mnu_InOutEV80_90(1)",
                                                              "mnu_InOutEV60_70(1)", "mnu_InOutEV65_70(1)"};
  // Of these exchange commands just index 1 is guarded: "mnu_InOutEV70_80(1)" needs the masters
  // right, "mnu_InOutEV70_80(2)" falls through to None.
  if (std::find(masterImports.begin(), masterImports.end(), command) != masterImports.end()) return Right::Masters;
  return Right::None;
}

const std::vector<std::string>& controlsOfRight(Right right) {
  static const std::vector<std::string> projects = {
      "mnu_Bukken", "mnu_Rbc",     "mnu_Rbc_2",  "mnu_Rbc_3",  "mnu_Rbd",    "mnu_Rbz", "mnu_Rbr",
      "mnu_Rbm",    "mnupopTMove", "mnupopT(0)", "mnupopT(1)", "mnupopT(3)", "Copy",    "MoveSelect",
      "Move",       "Rename",      "Delete",     "Backup",     "Restore"};
  // The master imports of the exchange files merge into the company's masters; their exports
  // only read them and stay.
  static const std::vector<std::string> masters = {"mnu_Master",          "mnu_OptionE(3)",      "mnu_InOutEV70_80(1)",
                                                   "mnu_InOutEV80_90(1)", "mnu_InOutEV60_70(1)", "mnu_InOutEV65_70(1)"};
  // The function returns a reference, so the empty answer must be a static object too.
  static const std::vector<std::string> none;
  switch (right) {
    case Right::Projects: return projects;
    case Right::Masters: return masters;
    case Right::None: break;
  }
  return none;
}

bool granted(const OperationRights& rights, Right right) {
  switch (right) {
    case Right::Projects: return rights.projects;
    case Right::Masters: return rights.masters;
    case Right::None: break;
  }
  // Right::None ends up here, which is how an unguarded command passes for a user who holds
  // neither right.
  return true;
}

}  // namespace estimator::project::manager
