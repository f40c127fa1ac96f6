#include "estimator/project/screen_locks.h"

#include <algorithm>
#include <map>
#include <utility>

#include "estimator/shell/field_text.h"
#include "platform/db/error.h"
#include "platform/text/width.h"

namespace estimator::project {

using platform::db::Error;
using platform::db::TxMode;
using platform::db::Value;

namespace {

struct LockColumn {
  int number;
  std::string_view column;
};

constexpr LockColumn kLockColumns[] = {
    {1, "概要１"},       {2, "概要２"},         {3, "概要３"},         {4, "概要４"},
    {5, "概要５"},       {6, "概要６"},         {7, "階基準"},         {8, "基礎基準"},
    {9, "柱基準"},       {10, "梁基準"},        {11, "床基準"},        {12, "壁基準"},
    {13, "階段基準"},    {14, "基礎リスト"},    {15, "柱リスト"},      {16, "梁リスト"},
    {17, "床一般リスト"}, {18, "床汎用リスト"},  {19, "礎版ハンチリスト"}, {20, "壁リスト"},
    {21, "地下壁リスト"}, {22, "建具リスト"},    {23, "階段リスト"},    {24, "雑資料リスト"},
    {25, "基礎拾い"},    {26, "柱拾い"},        {27, "梁拾い"},        {28, "床１本拾い"},
    {29, "礎版資料拾い"}, {30, "スラブ資料拾い"}, {31, "壁拾い"},        {32, "壁式拾い"},
    {33, "階段拾い"},    {34, "雑資料拾い"},    {35, "雑拾い"},        {36, "計算"},
    {37, "条件設定"},    {38, "印刷"},          {39, "ドッキング"},    {40, "仕上建具取込"},
    {42, "伏図入力"},    {43, "伏図出力"},      {44, "伏図編集"},      {45, "ボイドリスト"},
    {51, "パラペットリスト"}, {52, "パラペット拾い"}, {53, "雑基準"},   {54, "Quorbell取込"},
    {55, "雑拾いＡ"},    {56, "スリーブリスト"}, {57, "杭リスト"},      {58, "杭拾い"},
};

// The batch columns: every screen check tests them (held by another user).
constexpr std::string_view kBatchColumns[] = {"計算", "印刷", "ドッキング", "仕上建具取込", "計算基準変更"};

bool numberIn(int lo, int hi, int n) { return n >= lo && n <= hi; }

std::string folded(std::string_view name) { return platform::text::fullAsciiToHalf(name); }

// An identifier of a fixed lock column, quoted for the statement (never input).
std::string quoted(std::string_view column) { return "\"" + std::string(column) + "\""; }

}  // namespace

std::string_view Haita_ColumnName(int number) {
  for (const LockColumn& c : kLockColumns)
    if (c.number == number) return c.column;
  return {};
}

std::string Haita_ColumnSpelling(std::string_view resultName) {
  const std::string f = folded(resultName);
  for (const LockColumn& c : kLockColumns)
    if (folded(c.column) == f) return std::string(c.column);
  return std::string(resultName);
}

std::vector<HaitaCheckEntry> Haita_ReportList(int n) {
  std::vector<HaitaCheckEntry> list;
  auto other = [&](std::string_view c) { list.push_back({c, false}); };
  auto anyone = [&](std::string_view c) { list.push_back({c, true}); };
  auto batch = [&] {
    for (std::string_view c : kBatchColumns) other(c);
  };
  if (n == 1) {
    other("概要１");
    other("階基準");
    batch();
  } else if (numberIn(2, 6, n)) {
    other(Haita_ColumnName(n));
    batch();
  } else if (n == 7) {
    other("階基準");
    other("概要１");
    batch();
  } else if (numberIn(771, 776, n)) {
    other("階基準");
    other(Haita_ColumnName(n - 770));
    batch();
  } else if (numberIn(8, 13, n) || n == 53 || n == 19 || n == 24 || n == 29 || numberIn(32, 35, n) || n == 52) {
    other(Haita_ColumnName(n));
    batch();
  } else if (numberIn(14, 18, n) || numberIn(20, 23, n) || n == 45 || n == 51 || numberIn(56, 58, n)) {
    other(Haita_ColumnName(n));
    batch();
    other("伏図出力");
  } else if (numberIn(25, 28, n) || n == 30 || n == 31) {
    other(Haita_ColumnName(n));
    batch();
    other("伏図入力");
  } else if (n == 36) {
    other("雑拾いＡ");
    batch();
  } else if (n == 37) {
    other("条件設定");
    batch();
  } else if (n == 42) {
    anyone("伏図入力");
    batch();
    for (std::string_view c : {"基礎拾い", "柱拾い", "梁拾い", "床１本拾い", "スラブ資料拾い", "壁拾い", "伏図出力",
                               "伏図編集", "雑拾いＡ", "階段拾い", "パラペット拾い"})
      anyone(c);
  } else if (n == 43) {
    anyone("伏図出力");
    batch();
    for (std::string_view c : {"階基準", "基礎リスト", "柱リスト", "梁リスト", "床一般リスト", "床汎用リスト", "壁リスト",
                               "地下壁リスト", "建具リスト", "伏図入力", "階段リスト", "パラペットリスト", "ボイドリスト"})
      anyone(c);
  } else if (n == 44) {
    anyone("伏図編集");
    anyone("伏図入力");
    batch();
  } else {
    batch();
  }
  return list;
}

const std::vector<std::string_view>& Haita_CheckAllColumns() {
  static const std::vector<std::string_view> columns = {
      "概要１",       "概要２",       "概要３",         "概要４",     "概要５",         "概要６",
      "階基準",       "基礎基準",     "柱基準",         "梁基準",     "床基準",         "壁基準",
      "階段基準",     "雑基準",       "基礎リスト",     "柱リスト",   "梁リスト",       "床一般リスト",
      "床汎用リスト", "礎版ハンチリスト", "壁リスト",   "地下壁リスト", "建具リスト",   "階段リスト",
      "パラペットリスト", "雑資料リスト", "基礎拾い",   "柱拾い",     "梁拾い",         "床１本拾い",
      "礎版資料拾い", "スラブ資料拾い", "壁拾い",       "壁式拾い",   "階段拾い",       "パラペット拾い",
      "雑資料拾い",   "雑拾い",       "雑拾いＡ",       "条件設定",   "計算",           "印刷",
      "ドッキング",   "仕上建具取込", "計算基準変更",   "伏図入力",   "伏図出力",       "伏図編集",
      "Quorbell取込"};
  return columns;
}

std::string Haita_RefusalText(std::string_view holder, std::string_view activity, bool job, std::string_view who) {
  return std::string(who) + "： ｢" + std::string(holder) + "｣ が ｢" + std::string(activity) +
         (job ? "｣ 処理中です。" : "｣ 画面を編集中です。");
}

bool Haita_IsJobColumn(std::string_view column) {
  const std::string f = folded(column);
  for (std::string_view c : {"計算", "印刷", "ドッキング", "伏図出力", "伏図入力", "伏図編集", "仕上建具取込", "計算基準変更"})
    if (folded(c) == f) return true;
  return false;
}

// The row of 物件排他 and the users of エラー排他, read in one go.
struct ScreenLocks::State {
  bool hasRow = false;
  std::vector<std::string> order;                  // folded column names, table order
  std::map<std::string, std::string> value;        // folded column name -> value ('' for Null)
  std::vector<std::string> errorListUsers;         // エラー排他, table order
  const std::string* find(std::string_view column) const {
    auto it = value.find(folded(column));
    return it == value.end() ? nullptr : &it->second;
  }
};

ScreenLocks::ScreenLocks(platform::db::Connection& project, std::string loginUser, shell::UserPrompt& prompt,
                         SessionLiveness live)
    : conn_(project), user_(shell::trimSpaces(loginUser)), prompt_(prompt), live_(std::move(live)) {}

bool ScreenLocks::isMe(std::string_view value) const {
  return platform::text::collationKey(shell::trimSpaces(value)) == platform::text::collationKey(user_);
}

bool ScreenLocks::holderIsGone(std::string_view value) const {
  return live_ && !isMe(value) && !live_(shell::trimSpaces(value));
}

// Held: a name is there and its holder still works.
bool ScreenLocks::held(std::string_view value) const {
  return !shell::trimSpaces(value).empty() && !holderIsGone(value);
}

bool ScreenLocks::heldByOther(std::string_view value) const { return held(value) && !isMe(value); }

ScreenLocks::State ScreenLocks::readState() {
  State s;
  platform::db::Rows rows = conn_.query("SELECT * FROM 物件排他 WHERE キー = 1");
  if (!rows.empty()) {
    s.hasRow = true;
    for (std::size_t i = 0; i < rows.columns().size(); ++i) {
      const std::string name = folded(rows.columns()[i]);
      s.order.push_back(name);
      s.value[name] = platform::db::asText(rows[0][i]);
    }
  }
  for (auto r : conn_.query("SELECT ユーザー名 FROM エラー排他 ORDER BY rowid")) s.errorListUsers.push_back(platform::db::asText(r[0]));
  return s;
}

bool ScreenLocks::refusedBy(const State& s, int number, HaitaRefusal& out) const {
  const std::vector<HaitaCheckEntry> list = Haita_ReportList(number);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string* v = s.find(list[i].column);
    if (!v) continue;  // an older project without the column: nobody can hold it
    if (list[i].heldByAnyone ? held(*v) : heldByOther(*v)) {
      out.number = number;
      out.letter = static_cast<char>('a' + i);
      out.holder = *v;
      out.column = std::string(list[i].column);
      return true;
    }
  }
  return false;
}

std::string ScreenLocks::checkAllRefusal(const State& s) const {
  for (const std::string& u : s.errorListUsers)
    if (held(u)) return "ユーザー名： ｢" + u + "｣ がエラー画面表示中です。";
  std::map<std::string, std::string_view> tested;  // folded -> the name as the system spells it
  for (std::string_view c : Haita_CheckAllColumns()) tested[folded(c)] = c;
  for (const std::string& name : s.order) {
    auto t = tested.find(name);
    if (t == tested.end()) continue;
    const std::string& v = s.value.at(name);
    if (!heldByOther(v)) continue;
    return Haita_RefusalText(v, t->second, Haita_IsJobColumn(t->second));
  }
  return {};
}

void ScreenLocks::ensureRow() {
  // A project whose row was lost holds no locks; putting the row back lets locks be recorded
  // again instead of every screen opening unguarded.
  conn_.exec("INSERT INTO 物件排他 (キー) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM 物件排他 WHERE キー = 1)");
}

bool ScreenLocks::writeLock(int number) {
  if (number == kErrorListLock) {
    conn_.exec("DELETE FROM エラー排他 WHERE ユーザー名 = ?1", {Value(user_)});
    conn_.exec("INSERT INTO エラー排他 (ユーザー名) VALUES (?1)", {Value(user_)});
    return true;
  }
  const std::string_view column = Haita_ColumnName(number);
  if (column.empty()) return true;  // a number without a column takes nothing
  if (!conn_.columnExists("物件排他", column)) return true;
  ensureRow();
  const std::string c = quoted(column);
  // Every caller holds the write transaction, so the holder read here is the one replaced.
  const platform::db::Rows current = conn_.query("SELECT " + c + " FROM 物件排他 WHERE キー = 1");
  if (!current.empty() && heldByOther(platform::db::asText(current[0][0]))) return false;
  conn_.exec("UPDATE 物件排他 SET " + c + " = ?1 WHERE キー = 1", {Value(user_)});
  return conn_.changes() == 1;
}

bool ScreenLocks::Haita_Set(int number) {
  try {
    auto tx = conn_.begin(TxMode::Immediate);
    const bool taken = writeLock(number);
    tx.commit();
    return taken;
  } catch (const Error& e) {
    prompt_.dbError(e);
    return false;
  }
}

bool ScreenLocks::Haita_Clear(int number) {
  try {
    if (number == kErrorListLock) {
      conn_.exec("DELETE FROM エラー排他 WHERE ユーザー名 = ?1", {Value(user_)});
      return true;
    }
    const std::string_view column = Haita_ColumnName(number);
    if (column.empty() || !conn_.columnExists("物件排他", column)) return true;
    const std::string c = quoted(column);
    conn_.exec("UPDATE 物件排他 SET " + c + " = '' WHERE キー = 1 AND " + c + " = ?1", {Value(user_)});
    return true;
  } catch (const Error& e) {
    prompt_.dbError(e);
    return false;
  }
}

bool ScreenLocks::Haita_Check(int number, std::string& holder, char& letter) {
  try {
    HaitaRefusal r;
    if (!refusedBy(readState(), number, r)) return true;
    holder = r.holder;
    letter = r.letter;
    return false;
  } catch (const Error& e) {
    prompt_.dbError(e);
    return false;
  }
}

bool ScreenLocks::Haita_CheckAll(std::string& message) {
  try {
    std::string refusal = checkAllRefusal(readState());
    if (refusal.empty()) return true;
    message = std::move(refusal);
    return false;
  } catch (const Error& e) {
    prompt_.dbError(e);
    return false;
  }
}

bool ScreenLocks::Haita_Take(int number, HaitaRefusal* refusal) { return Haita_Take({number}, number, refusal); }

bool ScreenLocks::Haita_Take(const std::vector<int>& checkNumbers, int lockNumber, HaitaRefusal* refusal) {
  try {
    // IMMEDIATE: nobody writes a lock between our test and our write.
    auto tx = conn_.begin(TxMode::Immediate);
    const State s = readState();
    for (int n : checkNumbers) {
      HaitaRefusal r;
      if (refusedBy(s, n, r)) {
        if (refusal) *refusal = std::move(r);
        return false;
      }
    }
    if (!writeLock(lockNumber)) {
      // Only a holder outside the report list can be left here (the lock's own column is not in
      // every list): refuse naming that holder rather than share the column.
      if (refusal) {
        const std::string* v = s.find(Haita_ColumnName(lockNumber));
        *refusal = {lockNumber, 0, v ? *v : std::string(), std::string(Haita_ColumnName(lockNumber))};
      }
      return false;
    }
    tx.commit();
    return true;
  } catch (const Error& e) {
    prompt_.dbError(e);
    return false;
  }
}

bool ScreenLocks::Haita_TakeAll(int lockNumber, std::string& message) {
  try {
    auto tx = conn_.begin(TxMode::Immediate);
    std::string refusal = checkAllRefusal(readState());
    if (!refusal.empty()) {
      message = std::move(refusal);
      return false;
    }
    if (lockNumber != 0 && !writeLock(lockNumber)) {
      // Columns CheckAll leaves untested (void, sleeve and pile screens) cannot be a job's lock;
      // a job's own column held by another user was refused above.
      message.clear();
      return false;
    }
    tx.commit();
    return true;
  } catch (const Error& e) {
    prompt_.dbError(e);
    return false;
  }
}

}  // namespace estimator::project
