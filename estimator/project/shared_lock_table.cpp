/*
 * Works on the table 排他共通, where a user's row records the activity under way and the project files
 * it concerns. Fixed rules say which activity numbers shut out which. The take functions read the
 * rows, test them and write the user's own row in one transaction; the Set functions write without
 * a test. Most functions turn a database error into a prompt and false, but takeInStep,
 * resetInStep, ownNumber and User_IsLoggedIn let it through to the caller.
 */
#include "estimator/project/shared_lock_table.h"

#include <algorithm>
#include <map>
#include <utility>

#include "estimator/shell/field_text.h"
#include "platform/db/error.h"
#include "platform/text/width.h"

namespace estimator::project {

using platform::db::Connection;
using platform::db::Error;
using platform::db::TxMode;
using platform::db::Value;

namespace {

const std::map<int, std::string_view>& activityNames() {
  static const std::map<int, std::string_view> names = {
      {0, "初期処理メニュー"},
      {1, "物件データにログイン中"},
      {2, "物件データの新規作成中"},
      {3, "物件データの新規作成中"},
      {4, "概要２で基準変更中"},
      {5, "ドッキング処理中"},
      {101, "物件管理～複写 作業中"},
      {102, "物件管理～削除 作業中"},
      {103, "物件管理～ＦＤＤ保存 作業中"},
      {104, "物件管理～ＦＤＤ読込 作業中"},
      {105, "物件管理～名前の変更 作業中"},
      {106, "物件管理～退避データ復元 作業中"},
      {107, "物件管理～退避データ削除 作業中"},
      {108, "物件管理～修復 作業中"},
      {200, "マスター管理～メンテ～基礎基準マスター 作業中"},
      {201, "マスター管理～メンテ～柱基準マスター 作業中"},
      {202, "マスター管理～メンテ～梁基準マスター 作業中"},
      {203, "マスター管理～メンテ～床基準マスター 作業中"},
      {204, "マスター管理～メンテ～壁基準マスター 作業中"},
      {205, "マスター管理～メンテ～階段基準マスター 作業中"},
      {206, "マスター管理～メンテ～定着マスター 作業中"},
      {207, "マスター管理～メンテ～単重マスター 作業中"},
      {208, "マスター管理～メンテ～フックマスター 作業中"},
      {209, "マスター管理～メンテ～ロス率マスター 作業中"},
      {210, "マスター管理～メンテ～ＲＣ名称マスター 作業中"},
      {211, "マスター管理～メンテ～定尺マスター 作業中"},
      {212, "マスター管理～メンテ～用途マスター 作業中"},
      {213, "マスター管理～メンテ～構造マスター 作業中"},
      {214, "マスター管理～ＦＤＤ保存 作業中"},
      {215, "マスター管理～ＦＤＤ読込 作業中"},
      {216, "マスター管理～修復 作業中"},
      {217, "マスター管理～メンテ～土工事地業マスター 作業中"},
      {218, "マスター管理～メンテ～土工事名称マスター 作業中"},
      {219, "マスター管理～メンテ～土工事単位マスター 作業中"},
      {220, "マスター管理～メンテ～土工事追加明細マスター 作業中"},
      {221, "マスター管理～メンテ～雑基準マスター 作業中"},
      {230, "マスター管理～メンテ～鉄筋径別材種マスター 作業中"},
      {231, "マスター管理～メンテ～部位名称マスター 作業中"},
      {232, "マスター管理～メンテ～土工事科目マスター 作業中"},
      {240, "マスター管理～メンテ～国際設定～国際単重マスター 作業中"},
      {241, "マスター管理～メンテ～国際設定～国際フックマスター 作業中"},
      {242, "マスター管理～メンテ～国際設定～国際ロス率マスター 作業中"},
      {243, "マスター管理～メンテ～国際設定～国際鉄筋径別基準材種設定マスター 作業中"},
      {244, "マスター管理～メンテ～国際設定～国際柱基準マスター 作業中"},
      {245, "マスター管理～メンテ～国際設定～国際梁基準マスター 作業中"},
      {301, "外部入出力～ＯＣＲ入力 作業中"},
      {302, "外部入出力～Ver.1.0物件データ変換 作業中"},
      {303, "外部入出力～Ver.2.0物件データ変換 作業中"},
      {304, "外部入出力～Ver.1.0マスター変換 作業中"},
      {305, "外部入出力～Ver.2.0マスター変換 作業中"},
      {307, "外部入出力～ＣＳＶ出力 作業中"},
      {308, "外部入出力～メリダン出力 作業中"},
      {309, "外部入出力～土工事出力 作業中"},
      {310, "外部入出力～Ver.2.2物件データ逆変換 作業中"},
      {311, "外部入出力～Ver.3.0物件データ変換 作業中"},
      {312, "外部入出力～Ver.3.0マスター変換 作業中"},
      {400, "オプション～計算条件設定初期値 作業中"},
      {401, "オプション～拾い入力画面選択 作業中"},
      {402, "オプション～ログインユーザー設定 作業中"},
      {403, "ログイン初期画面～ログイン排他情報クリア 作業中"},
      {404, "オプション～物件排他情報クリア 作業中"},
      {405, "オプション～システムログイン情報 作業中"},
      {406, "オプション～バージョン情報 作業中"},
  };
  return names;
}

// A conflict set as ranges of numbers; kSelf stands for the requested number itself (the rules
// that cover a span of numbers, such as 201-211, conflict with their own number only).
struct Span {
  // Both ends belong to the span; a single number has lo equal to hi.
  int lo, hi;
};
// The numbers in these tables start at 0, so -1 can't be mistaken for one.
constexpr int kSelf = -1;

// A request for a number from lo to hi is refused while some row holds a number of the set.
struct ConflictRule {
  int lo, hi;  // the requested numbers the rule covers
  std::vector<Span> set;
};

// The rules work in one direction, from the requested number to the held one. A request for 6 is
// refused while 101 is held, but 101 has no rule, so it passes while 6 is held. Two activities
// that must shut each other out need an entry on both sides.
const std::vector<ConflictRule>& conflictRules() {
  static const std::vector<ConflictRule> rules = {
      {2, 2, {{2, 2}, {200, 211}, {214, 221}, {230, 232}, {304, 305}, {312, 313}, {400, 401}}},
      {4, 4, {{200, 211}, {214, 221}, {230, 232}, {304, 305}, {312, 313}}},
      {6, 6, {{101, 103}, {105, 105}, {108, 108}}},
      {106, 106, {{102, 102}, {107, 107}}},
      {107, 107, {{102, 102}, {106, 106}}},
      {200, 200, {{2, 2}, {4, 4}, {200, 200}, {214, 216}, {230, 231}, {304, 305}, {312, 315}}},
      {201, 211, {{2, 2}, {4, 4}, {kSelf, kSelf}, {214, 216}, {304, 305}, {312, 315}}},
      {221, 221, {{2, 2}, {4, 4}, {kSelf, kSelf}, {214, 216}, {304, 305}, {312, 315}}},
      {212, 213, {{kSelf, kSelf}, {214, 216}, {304, 305}, {312, 315}}},
      {214, 215, {{2, 2}, {4, 4}, {200, 221}, {230, 232}, {240, 245}, {304, 305}, {312, 315}}},
      {217, 220, {{2, 2}, {4, 4}, {kSelf, kSelf}, {214, 216}, {304, 305}, {314, 315}}},
      {230, 230, {{2, 2}, {4, 4}, {200, 200}, {214, 216}, {230, 230}, {304, 305}, {312, 315}}},
      {231, 231, {{2, 2}, {4, 4}, {200, 200}, {214, 216}, {231, 231}, {304, 305}, {312, 315}}},
      {232, 232, {{2, 2}, {4, 4}, {214, 216}, {232, 232}, {304, 305}, {314, 315}}},
      {240, 245, {{2, 2}, {4, 4}, {kSelf, kSelf}, {214, 216}, {304, 305}, {312, 315}}},
      {314, 315, {{2, 2}, {4, 4}, {200, 221}, {230, 232}, {314, 315}}},
      {400, 400, {{2, 2}, {215, 215}, {400, 400}}},
      {401, 401, {{2, 2}, {401, 401}}},
      {402, 402, {{2, 2}, {402, 402}}},
  };
  return rules;
}

// The first rule that covers the number decides, so the ranges must stay disjoint: a later rule
// for the same number would never be reached. nullptr means the number conflicts with nothing.
const ConflictRule* ruleOf(int number) {
  for (const ConflictRule& r : conflictRules())
    if (number >= r.lo && number <= r.hi) return &r;
  return nullptr;
}

bool inSpan(int lo, int hi, int n) { return n >= lo && n <= hi; }

std::string trimmed(std::string_view s) { return shell::trimSpaces(s); }

// The lock refusals carry no title of their own (the program's title shows).
void refuseUntitled(shell::UserPrompt& prompt, const std::string& text) {
  prompt.show({"", text, shell::PromptIcon::Exclamation, shell::PromptButtons::Ok});
}

// Two user names are one user as the table's collation sees them (case, width, trailing blanks).
bool sameUser(std::string_view a, std::string_view b) {
  return platform::text::collationKey(trimmed(a)) == platform::text::collationKey(trimmed(b));
}

// One UPDATE of the user's row; the statement names the column fixed by the number's table.
void updateOwnRow(Connection& conn, const std::string& user, int number, ProjectColumn column,
                  std::string_view fileName) {
  // The file column that isn't chosen keeps its old content, and with None the file name is not
  // stored at all. A user without a row changes nothing and raises no error; take() looks at
  // changes() to notice that.
  switch (column) {
    case ProjectColumn::Project:
      conn.exec("UPDATE 排他共通 SET 処理番号 = ?1, 物件ファイル名 = ?2 WHERE ユーザー名 = ?3",
                {Value(std::int64_t{number}), Value(std::string(fileName)), Value(user)});
      break;
    case ProjectColumn::Reference:
      conn.exec("UPDATE 排他共通 SET 処理番号 = ?1, 参照ファイル名 = ?2 WHERE ユーザー名 = ?3",
                {Value(std::int64_t{number}), Value(std::string(fileName)), Value(user)});
      break;
    case ProjectColumn::None:
      conn.exec("UPDATE 排他共通 SET 処理番号 = ?1 WHERE ユーザー名 = ?2",
                {Value(std::int64_t{number}), Value(user)});
      break;
  }
}

}  // namespace

std::string HaitaCommon_ShoriName(int number) {
  const auto& names = activityNames();
  auto it = names.find(number);
  // A number without an entry, such as 306, gives an empty name, and the refusal text then shows
  // empty brackets.
  return it == names.end() ? std::string() : std::string(it->second);
}

// Writes the rule out as single numbers: 201 gives 2, 4, 201, 214, 215, 216, 304, 305, 312, 313,
// 314, 315. A number without a rule gives an empty list.
std::vector<int> HaitaCommon_ConflictSet(int number) {
  std::vector<int> out;
  const ConflictRule* rule = ruleOf(number);
  if (!rule) return out;
  for (const Span& s : rule->set) {
    if (s.lo == kSelf) {
      out.push_back(number);
      continue;
    }
    for (int n = s.lo; n <= s.hi; ++n) out.push_back(n);
  }
  // The number put in for kSelf can be out of order (for 221 it comes before 214), and std::unique
  // removes only neighbouring duplicates, so the sort has to come first.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Gives the same answer as a search in HaitaCommon_ConflictSet without building the list. A
// request for 205 conflicts with a held 205 through kSelf, but not with a held 206.
bool HaitaCommon_Conflicts(int requested, int held) {
  const ConflictRule* rule = ruleOf(requested);
  if (!rule) return false;
  for (const Span& s : rule->set) {
    if (s.lo == kSelf ? held == requested : inSpan(s.lo, s.hi, held)) return true;
  }
  return false;
}

// Chooses the column for HaitaCommon_Set, HaitaCommon_Take and HaitaCommon_TakeAgainst: 103 stores
// its file as the project, 5 as the reference, and 107 or 200 stores none.
ProjectColumn HaitaCommon_SetColumn(int n) {
  if (inSpan(1, 4, n) || inSpan(101, 106, n) || inSpan(108, 110, n) || inSpan(301, 303, n) ||
      inSpan(307, 311, n))
    return ProjectColumn::Project;
  if (n == 5) return ProjectColumn::Reference;
  return ProjectColumn::None;
}

// The counterpart for the Shori functions. For 1, 5, 101 and 105 it names the other column than
// HaitaCommon_SetColumn, so one call of each kind with the same number fills both. For 106 both
// name the project column, and the second call overwrites the first.
ProjectColumn HaitaCommon_SetShoriColumn(int n) {
  if (n == 5 || n == 106) return ProjectColumn::Project;
  if (n == 1 || n == 101 || n == 105) return ProjectColumn::Reference;
  return ProjectColumn::None;
}

std::string HaitaCommon_RefusalText(std::string_view user, int number) {
  return "ユーザー名： ｢" + std::string(user) + "｣ が ｢" + HaitaCommon_ShoriName(number) + "｣ です。";
}

std::string Bukken_InUseText(std::string_view projectDbName, std::string_view user, int number) {
  return "物件「" + std::string(projectDbName) + "」は" + HaitaCommon_RefusalText(user, number);
}

// The name is trimmed once here, since the statements below use user_ as the row's key. With an
// empty live function no row is passed over as a left-over.
SharedLockTable::SharedLockTable(Connection& basicInfo, std::string loginUser, shell::UserPrompt& prompt,
                                 SessionLiveness live)
    : conn_(basicInfo), user_(trimmed(loginUser)), prompt_(prompt), live_(std::move(live)) {}

std::vector<SharedLockTable::Row> SharedLockTable::readRows() {
  std::vector<Row> rows;
  // The fixed order decides whom a refusal names when several rows conflict: the one with the
  // lowest rowid.
  for (auto r : conn_.query("SELECT ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号 FROM 排他共通 ORDER BY rowid")) {
    // hasNumber keeps NULL apart from 0: conflictMessage passes over a row without a number, while
    // inUseMessage reports it as 0.
    Row row{platform::db::asText(r[0]), platform::db::asText(r[1]), platform::db::asText(r[2]),
            !platform::db::isNull(r[3]), static_cast<int>(platform::db::asInt(r[3]))};
    // The user's own row is kept without asking for its liveness. A row passed over here is only
    // ignored; it stays in the table.
    if (live_ && !sameUser(row.user, user_) && !live_(trimmed(row.user))) continue;  // a crashed program's row
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string SharedLockTable::conflictMessage(const std::vector<Row>& rows, int number) const {
  // The user's own row is tested like the others: a request for 2 is refused while that row still
  // holds 2.
  for (const Row& r : rows)
    if (r.hasNumber && HaitaCommon_Conflicts(number, r.number)) return HaitaCommon_RefusalText(r.user, r.number);
  return {};
}

std::string SharedLockTable::inUseMessage(const std::vector<Row>& rows, std::string_view projectDbName) const {
  // The name is looked for in both file columns, the user's own row included. It must not be
  // empty, because rows without a file hold '' and would match.
  const std::string key = platform::text::collationKey(projectDbName);
  for (const Row& r : rows) {
    if (platform::text::collationKey(r.project) == key || platform::text::collationKey(r.reference) == key)
      return Bukken_InUseText(projectDbName, r.user, r.hasNumber ? r.number : 0);
  }
  return {};
}

// Tests no conflict. True means that the statement ran, which it also does when the user has no
// row and nothing was recorded.
bool SharedLockTable::HaitaCommon_Set(int number, std::string_view fileName) {
  try {
    updateOwnRow(conn_, user_, number, HaitaCommon_SetColumn(number), fileName);
    return true;
  } catch (const Error& e) {
    prompt_.dbError(e.what());
    return false;
  }
}

bool SharedLockTable::HaitaCommon_SetShori(int number, std::string_view fileName) {
  try {
    updateOwnRow(conn_, user_, number, HaitaCommon_SetShoriColumn(number), fileName);
    return true;
  } catch (const Error& e) {
    prompt_.dbError(e.what());
    return false;
  }
}

// Empties the row but leaves it in place, so User_IsLoggedIn stays true; Logout_User is what
// deletes it.
bool SharedLockTable::HaitaCommon_Reset() {
  try {
    conn_.exec("UPDATE 排他共通 SET 物件ファイル名 = '', 参照ファイル名 = '', 処理番号 = 0 WHERE ユーザー名 = ?1",
               {Value(user_)});
    return true;
  } catch (const Error& e) {
    prompt_.show({"排他共通", e.what(), shell::PromptIcon::Critical});
    return false;
  }
}

bool SharedLockTable::Logout_User(std::string_view currentFolder) {
  try {
    // One transaction for both statements, so the row isn't removed without the folder being
    // stored for the next login.
    auto tx = conn_.begin(TxMode::Immediate);
    conn_.exec("DELETE FROM 排他共通 WHERE ユーザー名 = ?1", {Value(user_)});
    conn_.exec("UPDATE ログイン SET 物件フォルダ = ?1 WHERE ユーザー名 = ?2",
               {Value(std::string(currentFolder)), Value(user_)});
    tx.commit();
    return true;
  } catch (const Error& e) {
    prompt_.dbError(e.what());
    return false;
  }
}

// False has two meanings. With a conflict the text is in message and the caller has to show it;
// after a database error the box has been shown and message is untouched, so it should be empty
// before the call. Nothing is reserved either: another user may record an activity before a
// following HaitaCommon_Set, a gap the take functions close.
bool SharedLockTable::HaitaCommon_Check(int number, std::string& message) {
  try {
    std::string refusal = conflictMessage(readRows(), number);
    if (refusal.empty()) return true;
    message = std::move(refusal);
    return false;
  } catch (const Error& e) {
    prompt_.dbError(e.what());
    return false;
  }
}

// Shows the refusal itself, unlike HaitaCommon_Check, so false needs no further message from the
// caller.
bool SharedLockTable::Bukken_InUseCheck(std::string_view projectDbName) {
  std::string refusal;
  try {
    refusal = inUseMessage(readRows(), projectDbName);
  } catch (const Error& e) {
    prompt_.dbError(e.what());
    return false;
  }
  if (refusal.empty()) return true;
  refuseUntitled(prompt_, refusal);
  return false;
}

bool SharedLockTable::HaitaCommon_Take(int number, std::string_view fileName,
                                       const std::vector<std::string>& inUseProjects) {
  return take(number, HaitaCommon_SetColumn(number), fileName, inUseProjects);
}

// Differs from HaitaCommon_Take only in the column: for 101 the file name goes to the reference
// column instead of the project column.
bool SharedLockTable::HaitaCommon_TakeShori(int number, std::string_view fileName,
                                            const std::vector<std::string>& inUseProjects) {
  return take(number, HaitaCommon_SetShoriColumn(number), fileName, inUseProjects);
}

// The caller's numbers replace the fixed rules for this request. With an empty list only the
// projects in use can refuse it.
bool SharedLockTable::HaitaCommon_TakeAgainst(int number, std::string_view fileName, const std::vector<int>& conflicting,
                                              const std::vector<std::string>& inUseProjects) {
  return take(number, HaitaCommon_SetColumn(number), fileName, inUseProjects, &conflicting);
}

// Activity numbers are tested before projects, and the first hit supplies the refusal. A null
// conflicting list means that the fixed rules apply.
bool SharedLockTable::take(int number, ProjectColumn column, std::string_view fileName,
                           const std::vector<std::string>& inUseProjects, const std::vector<int>* conflicting) {
  std::string refusal;
  try {
    // IMMEDIATE: the write lock is ours before we read, so nobody records an activity between
    // our test and our write.
    auto tx = conn_.begin(TxMode::Immediate);
    const std::vector<Row> rows = readRows();
    if (!conflicting) {
      refusal = conflictMessage(rows, number);
    } else {
      for (const Row& r : rows)
        if (refusal.empty() && r.hasNumber && std::find(conflicting->begin(), conflicting->end(), r.number) != conflicting->end())
          refusal = HaitaCommon_RefusalText(r.user, r.number);
    }
    for (std::size_t i = 0; refusal.empty() && i < inUseProjects.size(); ++i)
      refusal = inUseMessage(rows, inUseProjects[i]);
    if (refusal.empty()) {
      updateOwnRow(conn_, user_, number, column, fileName);
      // No row was updated, so the user has none yet: an empty one is inserted and the update
      // repeated, which leaves the choice of column to updateOwnRow. changes() has to be read
      // before another statement runs.
      if (conn_.changes() == 0) {
        conn_.exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号) VALUES (?1, '', '', 0)",
                   {Value(user_)});
        updateOwnRow(conn_, user_, number, column, fileName);
      }
      tx.commit();
      return true;
    }
  } catch (const Error& e) {
    prompt_.dbError(e.what());
    return false;
  }
  // Shown after the try block, when the transaction has gone out of scope, so that other users'
  // writes don't wait until the box is answered.
  refuseUntitled(prompt_, refusal);
  return false;
}

// For a caller with a transaction of its own: it begins and commits nothing, shows nothing and
// lets errors through. That transaction must already hold the write lock, or another user could
// record an activity between the test and the write. An empty result means the row is written;
// otherwise it is the refusal text and nothing was changed. Unlike take(), it sets both file
// columns.
std::string SharedLockTable::takeInStep(int number, std::string_view project, std::string_view reference,
                                        const std::vector<std::string>& inUseProjects) {
  const std::vector<Row> rows = readRows();
  std::string refusal = conflictMessage(rows, number);
  for (std::size_t i = 0; refusal.empty() && i < inUseProjects.size(); ++i) refusal = inUseMessage(rows, inUseProjects[i]);
  if (!refusal.empty()) return refusal;
  const auto write = [&] {
    conn_.exec("UPDATE 排他共通 SET 処理番号 = ?1, 物件ファイル名 = ?2, 参照ファイル名 = ?3 WHERE ユーザー名 = ?4",
               {Value(std::int64_t{number}), Value(std::string(project)), Value(std::string(reference)), Value(user_)});
  };
  write();
  if (conn_.changes() == 0) {
    conn_.exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号) VALUES (?1, '', '', 0)",
               {Value(user_)});
    write();
  }
  return {};
}

// Does the update of HaitaCommon_Reset inside the caller's transaction; an error reaches the
// caller, who can then give up the whole step.
void SharedLockTable::resetInStep() {
  conn_.exec("UPDATE 排他共通 SET 物件ファイル名 = '', 参照ファイル名 = '', 処理番号 = 0 WHERE ユーザー名 = ?1",
             {Value(user_)});
}

// nullopt means the user has no row; a row whose number is NULL reads as 0, like an idle one.
std::optional<int> SharedLockTable::ownNumber() {
  const auto rows = conn_.query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?1 LIMIT 1", {Value(user_)});
  if (rows.empty()) return std::nullopt;
  return platform::db::isNull(rows[0][0]) ? 0 : static_cast<int>(platform::db::asInt(rows[0][0]));
}

// Asks the table directly and not through readRows, so a crashed program's left-over row counts as
// logged in here.
bool SharedLockTable::User_IsLoggedIn(std::string_view user) {
  return !conn_.query("SELECT 1 FROM 排他共通 WHERE ユーザー名 = ?1 LIMIT 1", {Value(trimmed(user))}).empty();
}

// Refuses for another user's row whatever its number, even an idle 0. Rows that readRows passes
// over as left-overs don't count.
bool SharedLockTable::OtherUser_Check() {
  std::string other;
  // Kept apart from the name, so that a row with an empty user name still counts as found.
  bool found = false;
  try {
    for (const Row& r : readRows()) {
      if (!sameUser(r.user, user_)) {
        other = r.user;
        found = true;
        break;
      }
    }
  } catch (const Error& e) {
    prompt_.dbError(e.what());
    return false;
  }
  if (!found) return true;
  refuseUntitled(prompt_, "「" + other + "」がログインしているため、修復できません。");
  return false;
}

}  // namespace estimator::project
