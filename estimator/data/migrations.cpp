#include "estimator/data/migrations.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "estimator/data/ddl.h"
#include "estimator/data/error_refresh.h"
#include "estimator/data/file_mark.h"
#include "estimator/data/international.h"
#include "estimator/data/schema.h"
#include "estimator/data/seed.h"
#include "estimator/data/seed_fixes.h"
#include "platform/text/sjis.h"
#include "platform/text/width.h"

namespace estimator::data {

namespace {

using platform::db::Connection;
using platform::db::Value;

std::string q(std::string_view name) { return "\"" + platform::text::fullAsciiToHalf(name) + "\""; }

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The width n of a varchar(n) declaration, 0 for any other type.
std::size_t varcharWidth(std::string_view declType) {
  const std::string t = lower(std::string(declType));
  if (!t.starts_with("varchar(") && !t.starts_with("char(")) return 0;
  return static_cast<std::size_t>(std::atoi(t.c_str() + t.find('(') + 1));
}

// ---- fills derived from the standards ----------------------------------------------------

std::optional<std::string> firstRowText(Connection& db, const std::string& table, const std::string& prefix) {
  if (!db.tableExists(table)) return std::nullopt;
  // The first row of a plain select, as the older releases took it.
  platform::db::Rows r = db.query("SELECT " + q(prefix + "タイプ") + ", " + q(prefix + "記号") + ", " + q(prefix + "径倍") +
                                  ", " + q(prefix + "長さ") + " FROM " + q(table) + " LIMIT 1");
  if (r.empty()) return std::nullopt;
  return anchorText(r[0][0], r[0][1], r[0][2], r[0][3]);
}

Value columnValue(Connection& db) { return firstRowText(db, "柱基準", "定着").value_or(""); }
Value girderValue(Connection& db) {
  if (auto v = firstRowText(db, "梁基準", "大上継手")) return *v;
  return columnValue(db);
}
Value beamValue(Connection& db) { return firstRowText(db, "梁基準", "小上継手").value_or(""); }

AddColumn add(std::string table, std::string column, std::string type, std::optional<Value> fill) {
  return AddColumn{std::move(table), std::move(column), std::move(type), std::move(fill), {}};
}
AddColumn derived(std::string table, std::string column, std::string type, Fill f) {
  return AddColumn{std::move(table), std::move(column), std::move(type), std::nullopt, std::move(f)};
}

// Column additions of the standards tables, in the order the releases made them; the same
// for the master (every calculation standard) and the project (its one row).
void standardsAdditions(std::vector<Step>& s) {
  s.push_back(add("基礎基準", "コーナー定着１", "varchar(3)", Value(std::string("S2"))));
  s.push_back(add("基礎基準", "コーナー定着２", "varchar(4)", Value(std::string("0"))));
  s.push_back(derived("柱基準", "最下階一般定着", "varchar(4)", columnValue));
  s.push_back(add("床基準", "スハンチクロス筋定着", "varchar(4)", Value(std::string("S2"))));
  s.push_back(add("床基準", "片持トップ筋上端範囲１", "tinyint", Value(std::int64_t{2})));
  s.push_back(add("床基準", "片持トップ筋上端範囲２", "tinyint", Value(std::int64_t{3})));
  s.push_back(add("床基準", "片持トップ筋上端余長１", "tinyint", Value(std::int64_t{15})));
  s.push_back(add("床基準", "片持トップ筋上端余長２", "varchar(4)", Value(std::string("0"))));
  s.push_back(add("床基準", "片持トップ筋下端範囲１", "tinyint", Value(std::int64_t{1})));
  s.push_back(add("床基準", "片持トップ筋下端範囲２", "tinyint", Value(std::int64_t{2})));
  s.push_back(add("床基準", "片持トップ筋下端余長１", "tinyint", Value(std::int64_t{15})));
  s.push_back(add("床基準", "片持トップ筋下端余長２", "varchar(4)", Value(std::string("0"))));
  s.push_back(add("壁基準", "床補強長さ１", "varchar(3)", Value(std::string("0"))));
  s.push_back(add("壁基準", "床補強長さ２", "money", Value(0.0)));
  s.push_back(add("壁基準", "床補強材種コード", "varchar(1)", Value(std::string("3"))));
  s.push_back(add("壁基準", "床補強径", "tinyint", Value(std::int64_t{10})));
  s.push_back(add("壁基準", "床補強ピッチ", "smallint", Value(std::int64_t{100})));
  for (const char* kind : {"基礎大梁", "基礎小梁", "大梁", "小梁"}) {
    const bool girder = std::string(kind) == "基礎大梁" || std::string(kind) == "大梁";
    s.push_back(derived("梁基準２", std::string(kind) + "ハンチ定着１", "varchar(3)", girder ? girderValue : beamValue));
    s.push_back(add("梁基準２", std::string(kind) + "ハンチ定着２", "varchar(4)", Value(std::string("0"))));
  }
  for (const char* kind : {"片持基礎大梁", "片持基礎小梁", "片持大梁", "片持小梁"})
    for (const char* end : {"上端", "下端"}) {
      s.push_back(add("梁基準２", std::string(kind) + end + "鉄筋長１", "tinyint", Value(std::int64_t{2})));
      s.push_back(add("梁基準２", std::string(kind) + end + "鉄筋長２", "tinyint", Value(std::int64_t{3})));
    }
  s.push_back(add("梁基準２", "縦補強２ＳＴＰフラグ", "tinyint", Value(std::int64_t{0})));
  s.push_back(add("梁基準２", "横補強ＳＴＰフラグ", "tinyint", Value(std::int64_t{0})));
  s.push_back(add("梁基準２", "縦補強１定着１", "varchar(3)", Value(std::string("S2"))));
  s.push_back(add("梁基準２", "縦補強１定着２", "varchar(4)", Value(std::string("150"))));
  s.push_back(add("梁基準２", "縦補強２定着１", "varchar(3)", Value(std::string("S2"))));
  s.push_back(add("梁基準２", "縦補強２定着２", "varchar(4)", Value(std::string("0"))));
  s.push_back(add("梁基準２", "横補強定着１", "varchar(3)", Value(std::string("S2"))));
  s.push_back(add("梁基準２", "横補強定着２", "varchar(4)", Value(std::string("0"))));
  for (const char* bar : {"縦補強１継手", "縦補強２継手", "横補強継手"}) {
    s.push_back(derived("梁基準２", std::string(bar) + "１", "varchar(3)", girderValue));
    s.push_back(add("梁基準２", std::string(bar) + "２", "varchar(4)", Value(std::string("0"))));
  }
  s.push_back(add("梁基準２", "縦補強１ピッチ", "smallint", Value(std::int64_t{0})));
}

void calculationConditionAdditions(std::vector<Step>& s) {
  s.push_back(add("計算情報", "ベース筋外周部余長フラグ", "tinyint", Value(std::int64_t{0})));
  s.push_back(add("計算情報", "柱かんざし筋フラグ", "tinyint", Value(std::int64_t{0})));
  s.push_back(add("計算情報", "開口キャップ筋フラグ", "tinyint", Value(std::int64_t{0})));
  s.push_back(add("計算情報", "梁定着計算加算フラグ", "tinyint", Value(std::int64_t{0})));
  s.push_back(add("計算情報", "基礎梁ハンチ長フラグ", "tinyint", Value(std::int64_t{1})));
  s.push_back(add("計算情報", "Ｌ２以外柱巾加算対象", "tinyint", Value(std::int64_t{0})));
  // Older rows may hold Null here; the calculation reads the flag as a number.
  s.push_back(Refresh{"計算情報.梁定着計算加算フラグ Null → 0",
                      [](Connection& db) {
                        db.exec("UPDATE 計算情報 SET 梁定着計算加算フラグ = 0 WHERE 梁定着計算加算フラグ IS NULL");
                      },
                      [](Connection& db) {
                        return db.columnExists("計算情報", "梁定着計算加算フラグ") &&
                               db.query("SELECT 1 FROM 計算情報 WHERE 梁定着計算加算フラグ IS NULL LIMIT 1").empty();
                      }});
}

// The earthwork import's work tables, which older projects lack, and the columns later
// releases added to them (a table just created has them already).
void earthworkWorkTables(std::vector<Step>& s) {
  for (const char* t : {"土工事基礎ＣＳＶ", "土工事基礎梁ＣＳＶ", "土工事すきとりＣＳＶ", "土工事連続基礎ＣＳＶ", "土工事総掘ＣＳＶ"})
    s.push_back(CreateTable{t, [](Connection&) {}});
  s.push_back(add("土工事基礎ＣＳＶ", "柱Ｘ寸法", "money", std::nullopt));
  s.push_back(add("土工事基礎ＣＳＶ", "柱Ｙ寸法", "money", std::nullopt));
  s.push_back(add("土工事連続基礎ＣＳＶ", "梁ＩＤ", "int", std::nullopt));
  s.push_back(add("土工事連続基礎ＣＳＶ", "梁巾", "money", std::nullopt));
  s.push_back(add("土工事総掘ＣＳＶ", "形状", "tinyint", std::nullopt));
  for (const char* side : {"左", "右"}) {
    s.push_back(add("土工事基礎ＣＳＶ", std::string(side) + "端部タイプ", "varchar(4)", Value(std::string())));
    s.push_back(add("土工事基礎ＣＳＶ", std::string(side) + "端部記号寸法", "varchar(10)", Value(std::string())));
  }
  s.push_back(add("土工事基礎ＣＳＶ", "芯寸法", "varchar(10)", Value(std::string())));
}

void beamBuildOutAdditions(std::vector<Step>& s) {
  s.push_back(add("梁フカシ基準", "ＳＴ長さ１", "varchar(2)", Value(std::string())));
  s.push_back(add("梁フカシ基準", "ＳＴ長さ２", "varchar(4)", Value(std::string())));
}

// Whether every row of the seed is in its table, looked up by its first keyColumns values.
bool hasSeedRows(Connection& db, const SeedTable& seed, std::size_t keyColumns) {
  if (!db.tableExists(seed.table)) return false;
  std::string sql = "SELECT 1 FROM " + q(seed.table) + " WHERE ";
  for (std::size_t k = 0; k < keyColumns; ++k)
    sql += (k ? " AND " : "") + q(seed.columns.at(k)) + " = ?" + std::to_string(k + 1);
  platform::db::Statement st = db.prepare(sql + " LIMIT 1");
  for (const auto& row : seed.rows) {
    st.reset();
    bool keyed = true;
    for (std::size_t k = 0; k < keyColumns; ++k) {
      keyed = keyed && row[k].has_value();
      if (row[k]) st.bind(static_cast<int>(k) + 1, Value(*row[k]));
    }
    if (keyed && !st.step()) return false;
  }
  return true;
}

SeedTable requiredSeed(std::string_view master, std::string_view table) {
  auto seed = seedOf(master, table);
  if (!seed) throw std::runtime_error("no seed for " + std::string(table));
  return *seed;
}

// Seed rows of one table with the given keys (first columns), inserted when missing.
Refresh seedRows(std::string master, std::string table, std::vector<std::vector<std::string>> keys, std::string name) {
  auto chosen = [master, table, keys] {
    const SeedTable seed = requiredSeed(master, table);
    SeedTable out = seed;
    out.rows.clear();
    for (const auto& row : seed.rows)
      for (const auto& k : keys) {
        bool match = true;
        for (std::size_t i = 0; i < k.size(); ++i) match = match && row[i] && *row[i] == k[i];
        if (match) out.rows.push_back(row);
      }
    return out;
  };
  const std::size_t keyColumns = keys.empty() ? 1 : keys.front().size();
  return Refresh{std::move(name), [chosen](Connection& db) { loadSeed(db, chosen(), true); },
                 [chosen, keyColumns](Connection& db) { return hasSeedRows(db, chosen(), keyColumns); }};
}

std::vector<Step> stepsOf(std::string_view kind) {
  std::vector<Step> s;
  if (kind == "ＲＣエラーファイル") {
    // Every definition the checks raise is present; a definition the company reworded keeps
    // its wording. S11181 is rewritten at every upgrade, as its wording changed.
    s.push_back(Refresh{"error definitions of the checks",
                        [](Connection& db) { loadSeed(db, requiredSeed("ＲＣエラーファイル", "エラーＦ"), true); },
                        [](Connection& db) { return hasSeedRows(db, requiredSeed("ＲＣエラーファイル", "エラーＦ"), 1); }});
    s.push_back(Refresh{"error definition S11181",
                        [](Connection& db) {
                          for (const auto& row : requiredSeed("ＲＣエラーファイル", "エラーＦ").rows)
                            if (row[0] && *row[0] == "S11181")
                              db.exec("UPDATE エラーＦ SET レベル = ?1, カラム = ?2, メッセージ = ?3, 対処 = ?4, 項目名 = ?5 "
                                      "WHERE エラーNO = 'S11181'",
                                      {*row[1], *row[2], *row[3], *row[4], *row[5]});
                        },
                        [](Connection& db) {
                          // Done when the row is absent or holds the seed's wording to the byte.
                          for (const auto& row : requiredSeed("ＲＣエラーファイル", "エラーＦ").rows)
                            if (row[0] && *row[0] == "S11181")
                              return db.query("SELECT 1 FROM エラーＦ WHERE エラーNO = 'S11181' AND NOT ("
                                              "レベル IS ?1 COLLATE BINARY AND カラム IS ?2 COLLATE BINARY AND "
                                              "メッセージ IS ?3 COLLATE BINARY AND 対処 IS ?4 COLLATE BINARY AND "
                                              "項目名 IS ?5 COLLATE BINARY)",
                                              {*row[1], *row[2], *row[3], *row[4], *row[5]})
                                  .empty();
                          return true;
                        }});
    // The definitions whose wording changed between releases are brought back to the shipped
    // wording (one row each), in the step's transaction.
    s.push_back(Refresh{"error definitions reworded by the releases", &refreshErrorDefinitions,
                        &errorDefinitionsRefreshed});
  } else if (kind == "ＲＣ基準値マスター") {
    s.push_back(CreateTable{"国際物件概要５", fillInternationalBarMaterials});
    s.push_back(CreateTable{"床フカシ基準", {}});
    beamBuildOutAdditions(s);
  } else if (kind == "ＲＣロス率マスター") {
    s.push_back(CreateTable{"国際ロス率", fillInternationalLossRates});
  } else if (kind == "ＲＣ名称マスター") {
    s.push_back(CreateTable{"国名称", {}});
    s.push_back(CreateTable{"外構名称", {}});
    s.push_back(seedRows("ＲＣ名称マスター", "計算書鉄筋名称",
                         {{"1", "16"}, {"6", "15"}, {"10", "21"}, {"10", "22"}, {"10", "23"}, {"10", "24"}, {"10", "25"},
                          {"9", "65"}, {"9", "66"}, {"9", "67"}, {"9", "68"}},
                         "calculation-sheet bar names of the later elements"));
  } else if (kind == "ＲＣ単重マスター") {
    s.push_back(CreateTable{"国際単重", fillInternationalUnitWeights});
  } else if (kind == "ＲＣフックマスター") {
    s.push_back(CreateTable{"国際１８０", fillInternationalHooks});
  } else if (kind == "ＲＣ部位別基準マスター") {
    s.push_back(CreateTable{"国際部位径別継手設定", fillInternationalJoints});
    standardsAdditions(s);
  } else if (kind == "ＲＣ基本情報") {
    s.push_back(add("ログイン", "物件フォルダ", "varchar(256)", std::nullopt));
    calculationConditionAdditions(s);
  } else if (kind == templateName()) {
    standardsAdditions(s);
    calculationConditionAdditions(s);
    beamBuildOutAdditions(s);
    s.push_back(CreateTable{"床フカシ基準", [](Connection&) {}});  // a new project starts without its row
  }
  appendSeedMends(kind, s);
  if (kind == templateName()) earthworkWorkTables(s);
  return s;
}

bool sameType(std::string_view a, std::string_view b) {
  std::string x, y;
  for (char c : a) if (c != ' ') x += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char c : b) if (c != ' ') y += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return x == y;
}

const ColumnDef& schemaColumn(const TableDef& t, std::string_view column) {
  for (const ColumnDef& c : t.columns)
    if (nameKey(c.name) == nameKey(column)) return c;
  throw std::runtime_error("the schema of " + t.name + " has no column " + std::string(column));
}

TableDef schemaTable(std::string_view kind, std::string_view table) {
  auto t = tableDefinition(kind, table);
  if (!t) throw std::runtime_error("the schema of " + std::string(kind) + " has no table " + std::string(table));
  return *t;
}

void runAddColumn(Connection& db, std::string_view kind, const AddColumn& a) {
  const TableDef table = schemaTable(kind, a.table);
  const ColumnDef& c = schemaColumn(table, a.column);
  db.exec("ALTER TABLE " + q(a.table) + " ADD COLUMN " + q(c.name) + " " + c.definition);
  std::optional<Value> fill = a.fill;
  if (a.derivedFill) fill = a.derivedFill(db);
  if (!fill || platform::db::isNull(*fill)) return;
  // A text longer than the column is not written: the cell stays Null rather than holding
  // a value that the column's readers would cut.
  if (const auto* text = std::get_if<std::string>(&*fill)) {
    const std::size_t width = varcharWidth(c.declType);
    if (width && platform::text::byteLength(*text) > width) return;
  }
  db.exec("UPDATE " + q(a.table) + " SET " + q(c.name) + " = ?1 WHERE " + q(c.name) + " IS NULL", {*fill});
}

void runCreateTable(Connection& db, std::string_view kind, const CreateTable& c) {
  const TableDef t = schemaTable(kind, c.table);
  db.execScript(t.statement);
  if (c.filler) {
    c.filler(db);
  } else if (kind != templateName()) {
    if (auto seed = seedOf(kind, c.table)) loadSeed(db, *seed);
  }
}

void runRetype(Connection& db, std::string_view kind, const Retype& r) {
  const TableDef t = schemaTable(kind, r.table);
  std::vector<std::string> existing = db.columnNames(r.table);
  std::string list;
  for (const std::string& e : existing) {
    bool known = false;
    for (const ColumnDef& c : t.columns) known = known || nameKey(c.name) == nameKey(e);
    if (!known)
      throw std::runtime_error("cannot retype " + r.table + "." + r.column + ": column " + e +
                               " is not in the schema and would be lost");
    list += (list.empty() ? "" : ", ") + q(e);
  }
  const std::string tmp = platform::text::fullAsciiToHalf(r.table) + "__retype";
  db.execScript("CREATE TABLE " + q(tmp) + " " + t.statement.substr(t.statement.find('(')));
  db.exec("INSERT INTO " + q(tmp) + " (" + list + ") SELECT " + list + " FROM " + q(r.table));
  db.exec("DROP TABLE " + q(r.table));
  db.exec("ALTER TABLE " + q(tmp) + " RENAME TO " + q(r.table));
}

}  // namespace

std::optional<std::string> anchorText(const Value& type, const Value& symbol, const Value& multiple,
                                      const Value& length) {
  const std::int64_t t = platform::db::asInt(type, -1);
  if (t == 1) {
    std::string sym = platform::db::asText(symbol);
    while (!sym.empty() && sym.back() == ' ') sym.pop_back();
    while (!sym.empty() && sym.front() == ' ') sym.erase(sym.begin());
    return "S" + sym;
  }
  if (t == 2) return std::to_string(platform::db::asInt(multiple)) + "D";
  if (t == 3) {
    if (platform::db::isNull(length)) return std::nullopt;
    const double mm = std::round(platform::db::asDouble(length) * 10000.0) / 10.0;  // metres to mm, exact to 0.1
    char buf[32];
    if (mm == std::floor(mm)) std::snprintf(buf, sizeof buf, "%.0f", mm);
    else std::snprintf(buf, sizeof buf, "%.1f", mm);
    return std::string(buf);
  }
  return std::string("S1");
}

std::vector<Step> upgradeSteps(std::string_view kind) { return stepsOf(kind); }

int schemaLevel(std::string_view kind) { return static_cast<int>(stepsOf(kind).size()); }

std::string describe(const Step& step) {
  return std::visit(
      [](const auto& s) -> std::string {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, AddColumn>) return "add " + s.table + "." + s.column + " " + s.declType;
        if constexpr (std::is_same_v<T, CreateTable>) return "create " + s.table;
        if constexpr (std::is_same_v<T, Retype>) return "retype " + s.table + "." + s.column + " " + s.declType;
        if constexpr (std::is_same_v<T, Refresh>) return "refresh " + s.name;
      },
      step);
}

bool isDone(Connection& db, std::string_view kind, const Step& step) {
  return std::visit(
      [&](const auto& s) -> bool {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, AddColumn>) return !db.tableExists(s.table) || db.columnExists(s.table, s.column);
        if constexpr (std::is_same_v<T, CreateTable>) return db.tableExists(s.table);
        if constexpr (std::is_same_v<T, Retype>)
          return !db.tableExists(s.table) || !db.columnExists(s.table, s.column) ||
                 sameType(db.declaredType(s.table, s.column), s.declType);
        if constexpr (std::is_same_v<T, Refresh>) return s.done ? s.done(db) : false;
      },
      step);
}

namespace {

bool stepDue(Connection& db, std::string_view kind, const Step& step, std::size_t index, int level) {
  if (const auto* r = std::get_if<Refresh>(&step)) return r->done ? !r->done(db) : static_cast<int>(index) >= level;
  return !isDone(db, kind, step);
}

void runStep(Connection& db, std::string_view kind, const Step& step) {
  std::visit(
      [&](const auto& s) {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, AddColumn>) runAddColumn(db, kind, s);
        if constexpr (std::is_same_v<T, CreateTable>) runCreateTable(db, kind, s);
        if constexpr (std::is_same_v<T, Retype>) runRetype(db, kind, s);
        if constexpr (std::is_same_v<T, Refresh>) s.run(db);
      },
      step);
}

}  // namespace

std::vector<std::string> dueSteps(Connection& db, std::string_view kind) {
  const FileIdentity id = requireKind(db, kind);
  const std::vector<Step> steps = stepsOf(kind);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (stepDue(db, kind, steps[i], i, id.level)) out.push_back(describe(steps[i]));
  return out;
}

std::vector<StepResult> runSteps(Connection& db, std::string_view kind, const std::vector<Step>& steps) {
  const FileIdentity id = requireKind(db, kind);
  const int count = static_cast<int>(steps.size());
  std::vector<StepResult> out;
  for (const Step& step : steps) out.push_back({describe(step), false});
  int level = id.level;
  bool marked = id.marked;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (!stepDue(db, kind, steps[i], i, level)) continue;
    platform::db::Transaction tx = db.begin(platform::db::TxMode::Immediate);
    // Decided again under the write lock: another program may have run the step meanwhile.
    const int now = recordedLevel(db);
    if (stepDue(db, kind, steps[i], i, now)) {
      runStep(db, kind, steps[i]);
      out[i].ran = true;
    }
    level = std::max(now, static_cast<int>(i) + 1);
    writeMark(db, kind, level);
    tx.commit();
    marked = true;
  }
  if (!marked || level < count) {
    platform::db::Transaction tx = db.begin(platform::db::TxMode::Immediate);
    const int now = recordedLevel(db);
    if (!isMarked(db) || now < count) {
      writeMark(db, kind, std::max(now, count));
      out.push_back({"mark the file as " + kindLabel(kind) + ", level " + std::to_string(std::max(now, count)), true});
    }
    tx.commit();
  }
  return out;
}

std::vector<StepResult> upgrade(Connection& db, std::string_view kind) { return runSteps(db, kind, stepsOf(kind)); }

}  // namespace estimator::data
