/*
 * Brings data of older exchange files up to the present columns. convertMiscRow reshapes the text
 * fields of one row, convertFrom65 and convertFrom70 work on tables already in the database, and
 * the joint functions derive rows that the master merge uses too. The lists of new columns serve
 * twice: the conversions fill columns from them, and columnsAddedAfter65 and columnsAddedAfter70
 * report from them which columns a file may lack. No transaction is opened here, so the caller
 * must hold one: a failure partway leaves the earlier changes in place.
 */
#include "estimator/project/exchange/old_version_conversion.h"

#include "estimator/project/exchange/sql_names.h"
#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "platform/text/utf8.h"
#include "platform/text/width.h"

namespace estimator::project::exchange {

using platform::db::Connection;
using platform::db::Value;

namespace {



std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The stored names of a table's columns by their folded form.
class Columns {
 public:
  // Fails at once when the table is missing, before any SQL is built. If two columns fold alike,
  // the first one is kept.
  Columns(Connection& db, const std::string& table) : table_(table) {
    if (!db.tableExists(table)) throw ConversionError("変換: テーブル「" + table + "」がありません。");
    for (const std::string& c : db.columnNames(table)) byFold_.emplace(names::folded(c), c);
  }
  std::string operator()(std::string_view column) const {
    const auto it = byFold_.find(names::folded(column));
    if (it == byFold_.end()) throw ConversionError("変換: 「" + table_ + "」に列「" + std::string(column) + "」がありません。");
    return names::quoted(it->second);
  }

 private:
  std::string table_;
  std::map<std::string, std::string> byFold_;
};

// Sets each column of every row of the table to its value.
void setAll(Connection& db, const std::string& table, const std::vector<std::pair<std::string, Value>>& values) {
  // An UPDATE needs at least one column. convertFrom65 relies on this for tables whose new columns
  // all come without a value: they are not even looked up.
  if (values.empty()) return;
  const Columns c(db, table);
  std::string sql = "UPDATE " + names::quoted(table) + " SET ";
  std::vector<Value> args;
  for (std::size_t i = 0; i < values.size(); ++i) {
    sql += (i ? ", " : "") + c(values[i].first) + " = ?" + std::to_string(i + 1);
    args.push_back(values[i].second);
  }
  try {
    db.exec(sql, args);
  } catch (const std::exception& e) {
    throw ConversionError("変換: 「" + table + "」を更新できません。\n" + e.what());
  }
}

// Takes widths instead of values: {"躯体区分", 2} stores two blanks, so the new column holds a blank
// text of its whole width rather than Null.
void blankFill(Connection& db, const std::string& table, const std::vector<std::pair<std::string, int>>& widths) {
  std::vector<std::pair<std::string, Value>> v;
  for (const auto& [c, w] : widths) v.emplace_back(c, blanks(w));
  setAll(db, table, v);
}

// Makes an integer literal a 64-bit Value, so that the choice is not left to the literal's type.
Value n(std::int64_t v) { return v; }
Value s(const char* v) { return std::string(v); }

// Both slab sides have the same 14 columns apart from the prefix: 短辺 gives 短辺ハンチ形状 with width 1,
// 長辺 gives 長辺ハンチ形状.
std::vector<std::pair<std::string, int>> haunchGroup(const std::string& side) {
  return {{side + "ハンチ形状", 1},         {side + "ハンチ成", 3},          {side + "ハンチ長さ", 3},
          {side + "ハンチ斜め筋材種１", 1}, {side + "ハンチ斜め筋径１", 2},  {side + "ハンチ斜め筋材種２", 1},
          {side + "ハンチ斜め筋径２", 2},   {side + "ハンチ斜め筋ピッチ", 3}, {side + "ハンチつなぎ筋材種１", 1},
          {side + "ハンチつなぎ筋径１", 2}, {side + "ハンチつなぎ筋本数１", 2}, {side + "ハンチつなぎ筋材種２", 1},
          {side + "ハンチつなぎ筋径２", 2}, {side + "ハンチつなぎ筋本数２", 2}};
}

const std::vector<std::string> kPrintZeros{
    "かんざし筋計算書", "かんざし筋集計表", "鉄筋架台計算書", "鉄筋架台集計表", "高所型枠集計表", "階別部位別集計表",
    "ＰＣ集計表", "ＰＣオプション", "躯体区分範囲", "躯体区分Ｓ", "躯体区分Ｅ", "躯体区分別", "躯体区分合計",
    "記号別階別集計表", "総合構造比率表", "階別総合構造比率表", "ＰＣ歩掛総合構造比率表", "躯体材料別集計表", "外構計算書",
    "外構集計表", "記号別階別範囲", "記号別階別１部位", "記号別階別２部位", "記号別階別Ｐ初期値", "外構計算書範囲",
    "外構計算書１部位", "外構計算書１階Ｓ", "外構計算書１階Ｅ", "外構計算書２部位", "外構計算書２階Ｓ", "外構計算書２階Ｅ",
    "外構計算書Ｐ初期値", "外構躯体区分範囲", "外構躯体区分Ｓ", "外構躯体区分Ｅ", "地上地下基礎別"};

// Names and values are kept together, because columnsAddedAfter70 takes the names from here and
// calculationDefaults the values.
std::vector<std::pair<std::string, Value>> calculationDefaultValues() {
  std::vector<std::pair<std::string, Value>> v{
      {"鉄筋架台端部寸法", n(1000)}, {"鉄筋架台間隔ピッチ", n(3000)}, {"鉄筋架台自動計算", n(1)},
      {"かんざし筋端部寸法", n(1000)}, {"かんざし筋間隔ピッチ", n(3000)}, {"かんざし筋自動計算", n(1)},
      {"高所型枠ボーダー", n(3800)}};
  static const char* const kDigits[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};
  for (int i = 0; i < 9; ++i) {
    // i counts from 0, the column names from １: かかり代２ and かかり代４ get 50, かかり代３ and かかり代５ get 30,
    // the others 0.
    const int bearing = i == 1 || i == 3 ? 50 : i == 2 || i == 4 ? 30 : 0;
    v.emplace_back(std::string("かかり代") + kDigits[i], n(bearing));
    v.emplace_back(std::string("減厚分") + kDigits[i], n(0));
    v.emplace_back(std::string("オムニア厚") + kDigits[i], n(0));
  }
  for (auto& p : std::vector<std::pair<std::string, Value>>{
           {"トップコン厚", n(180)}, {"柱径違いフラグ", n(0)}, {"スリットつなぎフラグ", n(0)}, {"スリットつなぎ長さ", s("250")},
           {"箱ハンチ材種", s("3")}, {"箱ハンチ径", n(13)}, {"箱ハンチ本数", n(2)}, {"減厚分コンクリフラグ", n(0)},
           {"ベース筋外周部余長フラグ", n(0)}, {"柱かんざし筋フラグ", n(0)}, {"開口キャップ筋フラグ", n(0)},
           {"梁定着計算加算フラグ", n(0)}})
    v.push_back(std::move(p));
  return v;
}

void calculationDefaults(Connection& db) { setAll(db, "計算情報", calculationDefaultValues()); }

// The anchorage text of the first row's group (type, mark, ratio, length) of the table.
std::string firstAnchorage(Connection& db, const std::string& table, const std::string& group) {
  // The group name is the prefix of four columns: 定着 reads 定着タイプ, 定着記号, 定着径倍 and 定着長さ.
  const Columns c(db, table);
  const auto rows = db.query("SELECT " + c(group + "タイプ") + ", " + c(group + "記号") + ", " + c(group + "径倍") + ", " +
                             c(group + "長さ") + " FROM " + names::quoted(table) + " LIMIT 1");
  if (rows.empty()) throw ConversionError("変換: 「" + table + "」に行がありません。");
  const auto r = rows[0];
  // The type decides which of the other three columns counts, so a Null here cannot be turned into
  // a text.
  if (platform::db::isNull(r[0])) throw ConversionError("変換: 「" + table + "」の" + group + "タイプが Null です。");
  return anchorageText(platform::db::asInt(r[0]), platform::db::asText(r[1]), platform::db::asInt(r[2]),
                       platform::db::asDouble(r[3]));
}

const std::vector<std::pair<std::string, std::vector<std::string>>> kStandardsAdded{
    {"基礎基準", {"コーナー定着１", "コーナー定着２"}},
    {"壁基準", {"床補強長さ１", "床補強長さ２", "床補強材種コード", "床補強径", "床補強ピッチ"}},
    {"床基準", {"スハンチクロス筋定着", "片持トップ筋上端範囲１", "片持トップ筋上端範囲２", "片持トップ筋上端余長１",
                "片持トップ筋上端余長２", "片持トップ筋下端範囲１", "片持トップ筋下端範囲２", "片持トップ筋下端余長１",
                "片持トップ筋下端余長２"}},
    {"梁フカシ基準", {"ＳＴ長さ１", "ＳＴ長さ２"}},
};

// The new columns get fixed values, except the anchorages and joints that are derived from columns
// the tables already have. Those are read from the first row and written to all rows alike.
void standardsDefaults(Connection& db) {
  setAll(db, "基礎基準", {{"コーナー定着１", s("S2")}, {"コーナー定着２", s("0")}});
  setAll(db, "柱基準", {{"最下階一般定着", firstAnchorage(db, "柱基準", "定着")}});
  setAll(db, "壁基準", {{"床補強長さ１", s("0")}, {"床補強長さ２", n(1000)}, {"床補強材種コード", s("3")}, {"床補強径", n(10)},
                        {"床補強ピッチ", n(100)}});
  setAll(db, "床基準", {{"スハンチクロス筋定着", s("S2")}, {"片持トップ筋上端範囲１", s("2")}, {"片持トップ筋上端範囲２", s("3")},
                        {"片持トップ筋上端余長１", s("15")}, {"片持トップ筋上端余長２", s("0")}, {"片持トップ筋下端範囲１", s("1")},
                        {"片持トップ筋下端範囲２", s("2")}, {"片持トップ筋下端余長１", s("15")}, {"片持トップ筋下端余長２", s("0")}});
  setAll(db, "梁フカシ基準", {{"ＳＴ長さ１", s("")}, {"ＳＴ長さ２", s("")}});
  const std::string a = firstAnchorage(db, "梁基準", "大上継手");
  const std::string b = firstAnchorage(db, "梁基準", "小上継手");
  std::vector<std::pair<std::string, Value>> v{
      {"基礎大梁ハンチ定着１", a}, {"基礎小梁ハンチ定着１", b}, {"大梁ハンチ定着１", a}, {"小梁ハンチ定着１", b},
      {"基礎大梁ハンチ定着２", s("0")}, {"基礎小梁ハンチ定着２", s("0")}, {"大梁ハンチ定着２", s("0")}, {"小梁ハンチ定着２", s("0")}};
  // Four beam kinds times two sides times two lengths make 16 columns, such as 片持大梁上端鉄筋長１ = 2 and
  // 片持大梁上端鉄筋長２ = 3.
  for (const char* k : {"片持基礎大梁", "片持基礎小梁", "片持大梁", "片持小梁"})
    for (const char* e : {"上端", "下端"}) {
      v.emplace_back(std::string(k) + e + "鉄筋長１", n(2));
      v.emplace_back(std::string(k) + e + "鉄筋長２", n(3));
    }
  for (auto& p : std::vector<std::pair<std::string, Value>>{
           {"縦補強２ＳＴＰフラグ", n(0)}, {"横補強ＳＴＰフラグ", n(0)}, {"縦補強１定着１", s("S2")}, {"縦補強１定着２", s("150")},
           {"縦補強２定着１", s("S2")}, {"縦補強２定着２", s("0")}, {"横補強定着１", s("S2")}, {"横補強定着２", s("0")},
           {"縦補強１継手１", a}, {"縦補強２継手１", a}, {"横補強継手１", a}, {"縦補強１継手２", s("0")},
           {"縦補強２継手２", s("0")}, {"横補強継手２", s("0")}, {"縦補強１ピッチ", n(0)}})
    v.push_back(std::move(p));
  setAll(db, "梁基準２", v);
}

// The joint rows of one element from the (diameter from, to, type) ranges of each standard row.
void jointsFromRanges(Connection& db, const std::string& table, const std::string& keyColumn, bool withStandard, int element,
                      const std::string& suffix) {
  const Columns c(db, table);
  // The suffix picks the columns of one beam kind: with FG, ガス機械径１ becomes ガス機械径１FG. An empty
  // suffix leaves the names as they are.
  auto col = [&](const char* base) { return c(std::string(base) + suffix); };
  // Result column 0 is the key, then come three groups of from, to and type at 1 to 3, 4 to 6 and
  // 7 to 9. The indexes below depend on this order.
  const auto rows = db.query("SELECT " + c(keyColumn) + ", " + col("ガス機械径１") + ", " + col("ガス機械径２") + ", " +
                             col("ガス機械タイプ１２") + ", " + col("ガス機械径３") + ", " + col("ガス機械径４") + ", " +
                             col("ガス機械タイプ３４") + ", " + col("ガス機械径５") + ", " + col("ガス機械径６") + ", " +
                             col("ガス機械タイプ５６") + " FROM " + names::quoted(table));
  // The defaulted comparison orders by key, diameter and type, which the set needs; the set then
  // gives rows in that order and drops exact repeats.
  struct Entry {
    std::int64_t key;
    int diameter;
    std::int64_t type;
    auto operator<=>(const Entry&) const = default;
  };
  std::set<Entry> entries;
  for (const auto& r : rows) {
    const std::int64_t key = platform::db::asInt(r[0]);
    const auto whole = [&](int i) { return static_cast<int>(std::llround(platform::db::asDouble(r[static_cast<std::size_t>(i)]))); };
    auto add = [&](int from, int to, std::int64_t type) {
      for (int d : standardDiametersIn(from, to)) entries.insert({key, d, type});
    };
    add(whole(1), whole(2), platform::db::asInt(r[3]));
    // A later range counts only if it reaches beyond the one before it, which also passes over
    // ranges left at 0. With 10 to 16, 19 to 25 and 0 to 0, the first two give 10, 13, 16, 19, 22
    // and 25, and the third is skipped because 0 is not above 25.
    if (whole(5) > whole(2)) add(whole(4), whole(5), platform::db::asInt(r[6]));
    if (whole(8) > whole(5)) add(whole(7), whole(8), platform::db::asInt(r[9]));
  }
  const Columns j(db, "部位径別継手設定");
  platform::db::Statement insert =
      db.prepare("INSERT INTO 部位径別継手設定 (" + j("部位コード") + ", " + j("径") + ", " + j("継手タイプ") +
                 (withStandard ? ", " + j("計算基準") : std::string()) + ") VALUES (?, ?, ?" + (withStandard ? ", ?)" : ")"));
  for (const Entry& e : entries) {
    std::vector<Value> args{n(element), n(e.diameter), n(e.type)};
    if (withStandard) args.push_back(n(e.key));
    insert.executeWith(args);
  }
}

// The characters of a text (a full-width one counts one, as a mark's width counts it).
int characters(std::string_view utf8) {
  int n = 0;
  for (std::size_t at = 0; at < utf8.size(); ++n) platform::text::nextCodePoint(utf8, at);
  return n;
}

// The rows of a table changed in C++ and written back (the table emptied and refilled in the
// caller's transaction); fn gets the row's values and the column positions by folded name.
class RowEdit {
 public:
  RowEdit(std::vector<Value>& values, const std::map<std::string, std::size_t>& at, const std::string& table)
      : values_(values), at_(at), table_(table) {}
  std::string text(std::string_view column) const { return platform::db::asText(values_[pos(column)]); }
  bool has(std::string_view column) const { return at_.count(names::folded(column)) > 0; }
  void set(std::string_view column, Value v) { values_[pos(column)] = std::move(v); }
  // Blanks appended.
  void append(std::string_view column, int n) {
    // A Null stays Null. Otherwise n blanks are added whatever the present length, which widens a
    // padded mark: C1 with two blanks becomes eight characters with n = 4.
    if (!platform::db::isNull(values_[pos(column)])) set(column, text(column) + blanks(n));
  }
  // Trimmed, then padded to width on the right (a mark) or on the left (a dimension).
  void justify(std::string_view column, int width, bool mark) {
    // With width 8, the mark G1 becomes G1 and six blanks, and the dimension 700 becomes five
    // blanks and 700.
    std::string v = text(column);
    const auto b = v.find_first_not_of(' '), e = v.find_last_not_of(' ');
    v = b == std::string::npos ? std::string() : v.substr(b, e - b + 1);
    const int len = characters(v);
    // A text that fills or exceeds the width is stored trimmed and is never cut.
    if (len >= width) return set(column, v);
    set(column, mark ? v + blanks(width - len) : blanks(width - len) + v);
  }
  // Whether the first n characters of the column are all blanks (a Null counts as blank).
  bool blankStart(std::string_view column, std::size_t n) const {
    // Positions past the end count as blank, so an empty or short text passes. The comparison is
    // by byte, so a full-width blank does not count as one.
    const std::string v = text(column);
    for (std::size_t i = 0; i < n; ++i)
      if (i < v.size() && v[i] != ' ') return false;
    return true;
  }

 private:
  std::size_t pos(std::string_view column) const {
    const auto it = at_.find(names::folded(column));
    if (it == at_.end()) throw ConversionError("変換: 「" + table_ + "」に列「" + std::string(column) + "」がありません。");
    return it->second;
  }
  std::vector<Value>& values_;
  const std::map<std::string, std::size_t>& at_;
  const std::string& table_;
};

// Works in three steps: copy all rows, change the copies, then empty and refill the table. Rows
// cannot be added or dropped by fn, and they go back in the order read.
void rewriteRows(Connection& db, const std::string& table, const std::function<void(RowEdit&)>& fn) {
  if (!db.tableExists(table)) throw ConversionError("変換: テーブル「" + table + "」がありません。");
  const std::vector<std::string> columns = db.columnNames(table);
  std::map<std::string, std::size_t> at;
  std::string list, marks;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    at.emplace(names::folded(columns[i]), i);
    list += (i ? ", " : "") + names::quoted(columns[i]);
    marks += i ? ", ?" : "?";
  }
  std::vector<std::vector<Value>> rows;
  db.each("SELECT " + list + " FROM " + names::quoted(table), {}, [&](const platform::db::RowView& r) {
    std::vector<Value> v(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) v[i] = r[i];
    rows.push_back(std::move(v));
    return true;
  });
  // The edits come before the DELETE, so a missing column throws while the table is still
  // untouched.
  for (std::vector<Value>& v : rows) {
    RowEdit edit(v, at, table);
    fn(edit);
  }
  try {
    db.exec("DELETE FROM " + names::quoted(table));
    platform::db::Statement insert = db.prepare("INSERT INTO " + names::quoted(table) + " (" + list + ") VALUES (" + marks + ")");
    for (const std::vector<Value>& v : rows) insert.executeWith(v);
  } catch (const std::exception& e) {
    throw ConversionError("変換: 「" + table + "」を更新できません。\n" + e.what());
  }
}

// The columns a 6.0 (mode 2) or 6.5 (mode 4) file lacks of a table, and what the import gives
// them. No value: the import sees to the column in a step of its own (物件概要４'s ratios where
// all are Null, the lock row made again), or this schema keeps no such column (the screen choice
// of the sleeve and pile lists, which 6.x has no screens for).
struct Lacked {
  std::string table;
  std::vector<int> modes;
  std::vector<std::pair<std::string, std::optional<Value>>> columns;
};

// Built once on first use. convertFrom65 takes the values from it, columnsAddedAfter65 the names,
// including those without a value.
const std::vector<Lacked>& lackedBy65() {
  static const std::vector<Lacked> lacked = [] {
    using Columns = std::vector<std::pair<std::string, std::optional<Value>>>;
    auto blank = [](int n) { return std::optional<Value>(blanks(n)); };
    auto number = [](std::int64_t v) { return std::optional<Value>(v); };
    // The total storey and identity columns the take-off sheets gained.
    auto sheetIds = [&](Columns more = {}) {
      more.emplace_back("集計階", blank(2));
      more.emplace_back("ＩＤ", blank(5));
      return more;
    };
    // No value is given, so these are reported as lacking but not written.
    const Columns sleeveAndPiles{{"スリーブリスト", std::nullopt}, {"杭リスト", std::nullopt}, {"杭拾い", std::nullopt}};
    return std::vector<Lacked>{
        {"床１本拾い", {2, 4}, sheetIds({{"型枠底", blank(1)}, {"型枠上", blank(1)}, {"型枠横", blank(1)}})},
        {"物件概要４", {2}, {{"L1h径倍", {}}, {"L2h径倍", {}}, {"L3h径倍", {}}, {"La径倍", {}}, {"Lb径倍", {}}}},
        {"雑資料拾い", {2, 4}, {{"ＩＤ", blank(5)}}},
        {"雑拾い", {2, 4}, {{"ＩＤ", blank(5)}}},
        {"雑拾いＡ", {2, 4}, {{"ＩＤ", blank(5)}}},
        // 下罫線指示 is cleared with every hand take-off sheet's below.
        {"手拾い０１", {2, 4}, {{"下罫線指示", std::nullopt}}},
        {"手拾い編集", {2, 4}, {{"下罫線指示", std::nullopt}}},
        {"スラブ拾い", {2, 4}, sheetIds()},
        {"パラペット拾い", {2, 4}, sheetIds()},
        {"印刷情報", {2, 4}, {{"リスト一覧", number(0)}, {"計算書ＩＤ", number(0)}}},
        {"階段拾い", {2, 4}, sheetIds()},
        {"基礎拾い", {2, 4}, sheetIds()},
        {"礎版拾い", {2, 4}, sheetIds()},
        {"柱拾い", {2, 4}, sheetIds()},
        {"壁式拾い", {2, 4}, sheetIds()},
        {"建具開口リスト", {2, 4}, {{"建具形状", blank(2)}, {"寸法Ａ", blank(6)}, {"寸法Ｂ", blank(6)}}},
        {"拾い入力画面選択", {2, 4}, sleeveAndPiles},
        {"物件排他", {2, 4}, sleeveAndPiles},
        {"壁リスト", {2, 4}, {{"スリット軸補強横材種", blank(1)}, {"スリット軸補強横径", blank(2)}, {"スリット軸補強横本数", blank(1)}}},
        {"計算情報", {2, 4},
         {{"スリット厚自動計算フラグ", number(0)}, {"スリット固定厚", number(30)}, {"柱プレート材種置換", number(0)},
          {"梁プレート材種置換", number(0)}}},
        {"壁拾い", {2, 4},
         sheetIds({{"スリット軸補強横個所", blank(2)}, {"スリット厚左", blank(2)}, {"スリット厚右", blank(2)}, {"スリット厚下", blank(2)}})},
        {"梁拾い", {2, 4},
         sheetIds({{"スリーブ記号１", blank(8)}, {"スリーブ記号２", blank(8)}, {"スリーブ記号３", blank(8)}, {"スリーブ記号４", blank(8)},
                   {"フカシ厚上", blank(4)}, {"フカシ厚下", blank(4)}, {"フカシ厚左", blank(4)}, {"フカシ厚右", blank(4)}})},
    };
  }();
  return lacked;
}

}  // namespace

// Both ends are included: 10 to 16 gives 10, 13 and 16. A range with no standard size inside gives
// an empty list.
std::vector<int> standardDiametersIn(int from, int to) {
  static const int kStandard[] = {6, 9, 10, 13, 16, 19, 22, 25, 28, 29, 32, 35, 38, 41, 51};
  std::vector<int> out;
  // An upper end below the lower one, such as a 0, makes it a single diameter: 19 to 0 becomes 19
  // to 19 and gives 19 alone.
  if (from > to) to = from;
  for (int d : kStandard)
    if (d >= from && d <= to) out.push_back(d);
  return out;
}

// The type selects the source: 1 with mark 2 gives S2, 2 with ratio 40 gives 40D, 3 with length
// 0.15 gives 150. Any other type falls back to S1, and the arguments not selected are ignored.
std::string anchorageText(std::int64_t type, const std::string& mark, std::int64_t ratio, double length) {
  if (type == 1) return "S" + mark;
  if (type == 2) return std::to_string(ratio) + "D";
  if (type == 3) {
    const double mm = length * 1000;
    char buf[32];
    // Rounding to four decimals removes the floating-point residue of the multiplication, and G
    // drops trailing zeros, so 0.0355 is written as 35.5.
    std::snprintf(buf, sizeof buf, "%.15G", std::round(mm * 10000) / 10000);
    return buf;
  }
  return "S1";
}

// Adds the two division fields to a row of a file that lacks them. Fields are raw text with their
// quotes on, so values are unwrapped before use and wrapped again. A row whose fourth field is **
// is also cut anew: its text is joined and divided by fixed widths.
void convertMiscRow(std::size_t fileColumns, std::vector<std::string>& columns, std::vector<int>& codes,
                    std::vector<std::string>& fields) {
  if (fileColumns >= kMiscColumns) return;
  // columns and codes may have been widened by an earlier call and must not grow again, while
  // fields belongs to one row and is widened in each call that gets this far.
  if (columns.size() < kMiscColumns) {
    columns.push_back("躯体区分");
    columns.push_back("PC区分");
    codes.push_back(200);
    codes.push_back(200);
  }
  fields.resize(fields.size() + 2);
  if (fields.size() < 39) return;  // a damaged row: its field count is refused
  auto q = [](const std::string& v) { return "\"" + v + "\""; };
  if (fields[3] != "\"**\"") {
    fields[37] = q("  ");
    fields[38] = q(" ");
    return;
  }
  auto inner = [](const std::string& f) {
    return f.size() >= 2 && f.front() == '"' && f.back() == '"' ? f.substr(1, f.size() - 2) : f;
  };
  // Joined before anything is overwritten, since the pieces go back into the same fields. Fields
  // 33 to 35 take no part.
  std::string all;
  for (std::size_t i = 8; i <= 32; ++i) all += inner(fields[i]);
  all += inner(fields[36]);
  // Split into code points because the widths count characters; cutting by bytes could break a
  // full-width one in two.
  std::vector<std::string> cps;
  for (std::size_t pos = 0; pos < all.size();) {
    const std::size_t at = pos;
    platform::text::nextCodePoint(all, pos);
    cps.push_back(all.substr(at, pos - at));
  }
  std::size_t at = 0;
  // Each call continues where the last one stopped, so the order of the calls below is the layout.
  // Once the text is used up, the pieces come out short or empty.
  auto piece = [&](std::size_t len) {
    std::string p;
    for (std::size_t i = 0; i < len && at < cps.size(); ++i) p += cps[at++];
    return p;
  };
  // One width for each of the fields 8 to 32, 66 characters in all.
  static const std::size_t kWidths[] = {2, 1, 1, 4, 5, 5, 2, 1, 1, 5, 5, 2, 1, 3, 1, 1, 2, 2, 1, 5, 4, 4, 3, 3, 2};
  // Characters 1 and 2 go to field 37 and character 3 to field 38, so field 8 starts with
  // character 4. The 66 characters of fields 8 to 32 follow, then five for field 36, to which
  // three blanks are added.
  fields[37] = q(piece(2));
  fields[38] = q(piece(1));
  for (std::size_t i = 0; i < 25; ++i) fields[8 + i] = q(piece(kWidths[i]));
  fields[36] = q(piece(5) + "   ");
}

void jointsFromColumnRanges(Connection& db, const std::string& keyColumn, bool withStandard) {
  jointsFromRanges(db, "柱基準", keyColumn, withStandard, 6, "");
}

// Element and suffix must be passed as a matching pair; the callers use 3 with FG, 4 with FB, 7
// with G and 8 with B.
void jointsFromBeamRanges(Connection& db, const std::string& keyColumn, bool withStandard, int element, const std::string& suffix) {
  jointsFromRanges(db, "梁基準２", keyColumn, withStandard, element, suffix);
}

// Copies the unprefixed joint settings to the columns of three beam kinds, for instance 継手箇所１ into
// 大梁継手箇所１. Existing values are overwritten in all rows. The sources are not targets themselves, so
// the order of the assignments does not matter.
void copyBeamJoints(Connection& db) {
  {
    const Columns c(db, "梁基準");
    std::string sql = "UPDATE 梁基準 SET ";
    bool first = true;
    for (const char* from : {"継手箇所１", "継手梁長", "継手箇所２", "継手梁長タイプ"})
      for (const char* kind : {"基礎小梁", "大梁", "小梁"}) {
        sql += (first ? "" : ", ") + c(std::string(kind) + from) + " = " + c(from);
        first = false;
      }
    db.exec(sql);
  }
  const Columns c(db, "梁基準２");
  std::string sql = "UPDATE 梁基準２ SET ";
  bool first = true;
  for (const char* from : {"継手梁長２", "継手箇所３"})
    for (const char* kind : {"基礎小梁", "大梁", "小梁"}) {
      sql += (first ? "" : ", ") + c(std::string(kind) + from) + " = " + c(from);
      first = false;
    }
  db.exec(sql);
}

const std::vector<BlankFill>& blankFillsFrom70() {
  static const std::vector<BlankFill> fills = [] {
    // Built apart from the list below because the two haunch groups are appended by loop; with
    // them 床一般リスト gets 41 columns.
    std::vector<std::pair<std::string, int>> floor{{"床種別", 1}, {"かかり代", 2}, {"減厚分", 3}, {"オムニア厚", 3},
                                                   {"片持梁巾指示", 1}, {"片持上端定着長さ", 4}, {"巾止筋タイプ", 1},
                                                   {"巾止筋材種", 1}, {"巾止筋径", 2}, {"巾止筋ピッチ", 4}, {"メッシュ材種", 1}};
    for (auto& g : haunchGroup("短辺")) floor.push_back(g);
    for (auto& g : haunchGroup("長辺")) floor.push_back(g);
    floor.emplace_back("端部範囲", 4);
    floor.emplace_back("構造土間", 1);
    std::vector<BlankFill> out{
      {"スラブ拾い", {{"躯体区分", 2}}},
      {"階段拾い", {{"躯体区分", 2}}},
      {"基礎リスト", {{"巾止１本数", 2}, {"巾止２本数", 2}, {"断面高さ３", 4}, {"端部ベース２", 4}, {"端部ハカマ曲げ２", 4},
                               {"端部ハカマ定着２", 4}, {"外周余長１", 3}, {"外周余長２", 4}, {"コーナー材種", 1}, {"コーナー径", 2},
                               {"ハカマ減指示", 1}}},
      {"基礎拾い", {{"左端部小口型枠躯体区分", 2}, {"右端部小口型枠躯体区分", 2}, {"躯体区分", 2}, {"勾配基礎短辺", 5},
                             {"勾配基礎長辺", 5}, {"梁巾", 5}, {"左端部梁巾", 5}, {"右端部梁巾", 5}}},
      {"雑資料拾い", {{"躯体区分", 2}}},
      {"床１本拾い", {{"Ｘ１隣接床有無", 1}, {"Ｘ２隣接床有無", 1}, {"Ｙ１隣接床有無", 1}, {"Ｙ２隣接床有無", 1},
                               {"高所分底Ｘ", 5}, {"高所分底Ｙ", 5}, {"高所分側面厚さ", 5}, {"高所分側面長さ", 5}, {"短長逆転", 1},
                               {"躯体区分", 2}, {"構造土間", 1}}},
      {"礎版拾い", {{"躯体区分", 2}}},
      {"柱リスト", {{"柱種別", 1}, {"拘束筋材種", 1}, {"拘束筋径", 2}, {"拘束筋ピッチ", 3}, {"拘束筋長さ", 4}, {"拘束筋本数", 2}}},
      {"柱拾い", {{"パネルゾーン高さ", 5}, {"高所分高さ", 5}, {"躯体区分", 2}}},
      {"壁リスト", {{"壁種別", 1}, {"PC厚", 3}, {"縦筋上定着長さ１", 3}, {"縦筋上定着長さ２", 4}, {"縦筋下定着長さ１", 3},
                             {"縦筋下定着長さ２", 4}, {"縦筋梁成", 1}, {"キャップ垂直材種１", 1}, {"キャップ垂直径１", 2},
                             {"キャップ垂直材種２", 1}, {"キャップ垂直径２", 2}, {"キャップ垂直ピッチ", 3}, {"キャップ水平材種１", 1},
                             {"キャップ水平径１", 2}, {"キャップ水平材種２", 1}, {"キャップ水平径２", 2}, {"キャップ水平ピッチ", 3},
                             {"キャップ定着長さ", 4}}},
      {"壁式拾い", {{"接続躯体区分左", 2}, {"接続躯体区分右", 2}, {"躯体区分", 2}}},
      {"壁拾い", {{"下取合部位", 2}, {"下取合記号", 8}, {"左取合部位", 2}, {"左取合記号", 8}, {"右取合部位", 2},
                           {"右取合記号", 8}, {"高所分高さ", 5}, {"接続躯体区分上", 2}, {"接続躯体区分左", 2}, {"接続躯体区分右", 2},
                           {"躯体区分", 2}, {"上床接続補強筋指示", 1}, {"下床接続補強筋指示", 1}}},
      {"梁リスト", {{"梁種別", 1}, {"トップコン厚", 4}, {"ハンチ形状", 1}, {"水平ハンチ片側", 1}, {"カットオフ上端余長", 4},
                             {"カットオフ下端余長", 4}, {"主筋定着上端", 4}, {"主筋定着下端", 4}, {"腹筋定着", 4}, {"腹筋継手", 4},
                             {"主筋定着上端余長", 4}, {"主筋定着下端余長", 4}}},
      {"スリーブリスト", {{"集計外構", 2}}},
      {"梁拾い", {{"基礎接続区分左", 2}, {"柱梁接続区分左", 2}, {"柱梁接続ＰＣ左", 1}, {"基礎接続区分右", 2},
                           {"柱梁接続区分右", 2}, {"柱梁接続ＰＣ右", 1}, {"カットオフ余長左上", 4}, {"カットオフ余長左下", 4},
                           {"カットオフ余長右上", 4}, {"カットオフ余長右下", 4}, {"トップコン厚", 4}, {"ジョイント巾１", 4},
                           {"ジョイント巾２", 4}, {"ハーフPC用スラブ記号厚左", 8}, {"ハーフPC用スラブ記号厚右", 8}, {"ＰＣ部位左", 2},
                           {"ＰＣ記号左", 8}, {"ＰＣ部位右", 2}, {"ＰＣ記号右", 8}, {"高所分側面長さ", 5}, {"高所分側面厚", 5},
                           {"高所分底長さ", 5}, {"高所分底厚", 5}, {"躯体区分", 2}}},
    };
    out.push_back({"床一般リスト", floor});
    return out;
  }();
  return fills;
}

std::vector<std::string> columnsAddedAfter70(std::string_view table) {
  const std::string t = names::folded(table);
  std::vector<std::string> out;
  for (const BlankFill& f : blankFillsFrom70())
    if (names::folded(f.table) == t)
      for (const auto& c : f.columns) out.push_back(c.first);
  if (t == names::folded("印刷情報")) out = kPrintZeros;
  if (t == names::folded("計算情報"))
    for (const auto& v : calculationDefaultValues()) out.push_back(v.first);
  for (const auto& [name, columns] : kStandardsAdded)
    if (names::folded(name) == t) out = columns;
  return out;
}

// The mode matters: 物件概要４ gives five names for mode 2 and none for mode 4.
std::vector<std::string> columnsAddedAfter65(std::string_view table, int mode) {
  const std::string t = names::folded(table);
  std::vector<std::string> out;
  for (const Lacked& l : lackedBy65())
    if (names::folded(l.table) == t && std::find(l.modes.begin(), l.modes.end(), mode) != l.modes.end())
      for (const auto& c : l.columns) out.push_back(c.first);
  return out;
}

void convertFrom65(Connection& db, int mode) {
  // The columns the file lacked, given their values.
  for (const Lacked& l : lackedBy65()) {
    if (std::find(l.modes.begin(), l.modes.end(), mode) == l.modes.end()) continue;
    std::vector<std::pair<std::string, Value>> values;
    // Columns without a value are left out; if none remain, setAll returns without touching the
    // table.
    for (const auto& [column, value] : l.columns)
      if (value) values.emplace_back(column, *value);
    setAll(db, l.table, values);
  }
  rewriteRows(db, "階基準", [](RowEdit& r) {
    // The part column tells what the text is. If the first two characters of 大梁部位 are blank, the
    // text is a dimension and goes to the right; otherwise it is a mark and goes to the left.
    r.justify("大梁記号寸法", 8, !r.blankStart("大梁部位", 2));
    r.justify("小梁記号寸法", 8, !r.blankStart("小梁部位", 2));
    std::string slab = r.text("スラブ記号");
    // Leading blanks are removed for the comparison only; a text of blanks alone becomes empty. A
    // lone 0 counts as a dimension and is set to the right, other texts to the left.
    slab.erase(0, slab.find_first_not_of(' ') == std::string::npos ? slab.size() : slab.find_first_not_of(' '));
    r.justify("スラブ記号", 8, slab != "0");
  });
  // Marks grow by four blanks at the end, here and in several tables below, so the old text keeps
  // its position.
  for (const char* t : {"スラブ拾い", "パラペット拾い", "階段拾い"}) rewriteRows(db, t, [](RowEdit& r) { r.append("記号", 4); });
  rewriteRows(db, "基礎リスト", [](RowEdit& r) { r.append("記号", 4); });
  rewriteRows(db, "基礎拾い", [](RowEdit& r) {
    r.append("記号", 4);
    // A type that begins with F makes the text a dimension, anything else a mark. rfind with
    // position 0 looks at the first character only.
    r.justify("左端部記号寸法", 8, r.text("左端部タイプ").rfind('F', 0) != 0);
    r.justify("右端部記号寸法", 8, r.text("右端部タイプ").rfind('F', 0) != 0);
  });
  // Only mode 2 resets these six; in mode 4 the stored values stay.
  if (mode == 2)
    setAll(db, "計算情報", {{"Ｈ22梁定着フラグ", n(0)}, {"Ｈ22礎版下定着フラグ", n(0)}, {"Ｈ22片持スラブ上定着フラグ", n(0)},
                            {"Ｈ22礎版下定着フラグ床資料", n(0)}, {"Ｈ22片持スラブ上定着フラグ床資料", n(0)}, {"Ｈ22梁余長", n(0)}});
  rewriteRows(db, "建具開口リスト", [](RowEdit& r) { r.append("記号", 2); });
  rewriteRows(db, "雑資料リスト", [](RowEdit& r) { r.append("記号", 4); });
  // (This schema keeps 雑拾い and 雑拾いＡ only, not 雑拾いＢ and 雑拾いＣ.)
  for (const char* t : {"雑資料拾い", "雑拾い", "雑拾いＡ"}) rewriteRows(db, t, [](RowEdit& r) { r.append("記号", 4); });
  for (int i = 1; i <= 21; ++i) {
    char t[32];
    if (i <= 20) std::snprintf(t, sizeof t, "手拾い%02d", i);
    const std::string table = i <= 20 ? std::string(t) : std::string("手拾い編集");
    rewriteRows(db, table, [](RowEdit& r) {
      r.append("メモ", 4);
      r.set("下罫線指示", n(0));
    });
  }
  // (This schema keeps no screen choice of the sleeve and pile lists to switch on.)
  rewriteRows(db, "床１本拾い", [](RowEdit& r) {
    r.append("記号", 4);
    for (const char* side : {"Ｘ１", "Ｘ２", "Ｙ１", "Ｙ２"})
      r.justify(std::string(side) + "寸法記号", 8, !r.blankStart(std::string(side) + "部位", 2));
  });
  for (const char* t : {"床汎用リスト", "礎版ハンチリスト", "地下壁リスト"}) rewriteRows(db, t, [](RowEdit& r) { r.append("記号", 4); });
  rewriteRows(db, "礎版拾い", [](RowEdit& r) { r.append("記号", 4); });
  rewriteRows(db, "柱拾い", [](RowEdit& r) {
    // The text of 通り名２ is joined to the mark and its column emptied before the blanks are
    // appended; the other way round, the blanks would sit inside the joined mark.
    r.set("記号", r.text("記号") + r.text("通り名２"));
    r.set("通り名２", std::string());
    r.append("記号", 4);
    r.append("床記号", 4);
    r.justify("梁成記号寸法", 8, !r.blankStart("梁成部位", 2));
  });
  db.exec("UPDATE 物件概要３コンクリート SET 軽量 = 0 WHERE 軽量 IS NULL");
  if (mode == 2) {
    db.exec("UPDATE 物件概要３コンクリート SET 軽量 = 0");
    const Columns c(db, "物件概要４");
    std::string sets, nulls;
    // The ratios become 0 only in rows where all five are Null; one filled ratio keeps the row as
    // it is.
    for (const char* col : {"L1h径倍", "L2h径倍", "L3h径倍", "La径倍", "Lb径倍"}) {
      sets += (sets.empty() ? "" : ", ") + c(col) + " = 0";
      nulls += (nulls.empty() ? "" : " AND ") + c(col) + " IS NULL";
    }
    db.exec("UPDATE 物件概要４ SET " + sets + " WHERE " + nulls);
  }
  // Whatever rows came in are replaced by a single one with key 1 and defaults elsewhere.
  db.exec("DELETE FROM 物件排他");
  db.exec("INSERT INTO 物件排他 (キー) VALUES (1)");
  rewriteRows(db, "壁リスト", [](RowEdit& r) { r.append("記号", 4); });
  rewriteRows(db, "壁式拾い", [](RowEdit& r) {
    r.append("記号", 4);
    r.append("建具記号", 2);
    r.justify("直上接続記号寸法", 8, !r.blankStart("直上接続部位", 1));
    r.justify("直下接続記号寸法", 8, !r.blankStart("直下接続部位", 2));
    r.justify("左端部記号寸法", 4, !r.blankStart("左端部部位", 1));
    r.justify("右端部記号寸法", 4, !r.blankStart("右端部部位", 1));
  });
  rewriteRows(db, "壁拾い", [](RowEdit& r) {
    r.append("記号", 4);
    r.append("建具記号", 2);
    r.justify("直上階記号寸法", 8, !r.blankStart("直上階部位", 1));
    r.justify("直下階記号寸法", 8, !r.blankStart("直下階部位", 2));
  });
  rewriteRows(db, "梁リスト", [](RowEdit& r) {
    // A mark of exactly 8 characters is left untouched, including any leading blanks; others go
    // through justify.
    if (characters(r.text("記号")) != 8) r.justify("記号", 8, true);
  });
  rewriteRows(db, "梁拾い", [](RowEdit& r) {
    r.justify("左端部記号寸法", 8, !r.blankStart("左端部指示", 1));
    r.justify("右端部記号寸法", 8, !r.blankStart("右端部指示", 1));
    r.justify("梁間柱巾記号寸法", 8, !r.blankStart("梁間柱巾指示", 1));
    for (const char* c : {"スラブ記号厚", "礎版記号厚"}) {
      std::string v = r.text(c);
      const auto b = v.find_first_not_of(' ');
      // No part column is asked here: a text that is not blank is a mark, and a blank one becomes
      // eight blanks.
      r.justify(c, 8, b != std::string::npos);
    }
  });
  // ?3 is used twice, so the changed name starts out equal to the standard name.
  platform::db::Statement names = db.prepare(
      "INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 標準名称, 変更名称, 旧名称) VALUES (?1, ?2, ?3, ?3, ?4)");
  const std::vector<std::tuple<int, int, const char*, const char*>> added{
      {7, 33, "ｽﾘｰﾌﾞ斜筋", "NB"}, {7, 34, "ｽﾘｰﾌﾞ縦筋", "VB"},   {7, 35, "ｽﾘｰﾌﾞ横筋", "CB"},       {7, 36, "ｽﾘｰﾌﾞ上縦筋", "UVB"},
      {7, 37, "ｽﾘｰﾌﾞ下縦筋", "DVB"}, {7, 38, "ｽﾘｰﾌﾞ補強筋", "RB"}, {10, 20, "ｽﾘｯﾄ横軸補強筋", "CRB"}};
  for (const auto& [part, number, name, old] : added)
    names.executeWith({n(part), n(number), std::string(name), std::string(old)});
  // Sets both names, so a changed name stored for this row is replaced too.
  db.exec("UPDATE 計算書鉄筋名称 SET 標準名称 = ?1, 変更名称 = ?1 WHERE 部位コード = 10 AND 番号 = 19", {std::string("ｽﾘｯﾄ縦軸補強筋")});
}

void convertFrom70(Connection& db) {
  for (const BlankFill& f : blankFillsFrom70()) blankFill(db, f.table, f.columns);
  {
    std::vector<std::pair<std::string, Value>> zeros;
    for (const std::string& c : kPrintZeros) zeros.emplace_back(c, n(0));
    setAll(db, "印刷情報", zeros);
  }
  calculationDefaults(db);
  standardsDefaults(db);
  // The joint rows made here replace the ones of the same elements the template brought.
  db.exec("DELETE FROM 部位径別継手設定 WHERE 部位コード IN (3, 4, 6, 7, 8)");
  // withStandard is false here: キー is read by the query but not written to the joint rows.
  jointsFromColumnRanges(db, "キー", false);
  jointsFromBeamRanges(db, "キー", false, 3, "FG");
  jointsFromBeamRanges(db, "キー", false, 4, "FB");
  jointsFromBeamRanges(db, "キー", false, 7, "G");
  jointsFromBeamRanges(db, "キー", false, 8, "B");
  // The division and outdoor rows, where the template does not hold them already.
  if (platform::db::asInt(db.query("SELECT COUNT(*) FROM 物件概要３躯体区分 WHERE 躯体区分コード = 1")[0][0]) == 0)
    db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 躯体区分面積, 躯体区分容積, 選択区分) VALUES (1, ?1, 1, 1, 1)",
            {std::string(80, ' ')});
  // Code 80 is named 外構01 and code 99 外構20; a code already present keeps its row.
  for (int code = 80; code <= 99; ++code) {
    char name[16];
    std::snprintf(name, sizeof name, "外構%02d", code - 79);
    if (platform::db::asInt(db.query("SELECT COUNT(*) FROM 物件概要３外構 WHERE 外構コード = ?1", {n(code)})[0][0]) == 0)
      db.exec("INSERT INTO 物件概要３外構 (外構コード, 名称) VALUES (?1, ?2)", {n(code), std::string(name)});
  }
  copyBeamJoints(db);
}

}  // namespace estimator::project::exchange
