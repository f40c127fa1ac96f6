#include "estimator/data/migrations.h"

#include <algorithm>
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

// ---- the project layouts of the later releases ------------------------------------------

Value spaces(std::size_t n) { return Value(std::string(n, ' ')); }

// Columns an input list or take-off sheet gained: fixed-width fields, blank (spaces) in old rows.
void addFields(std::vector<Step>& s, const std::string& table,
               std::initializer_list<std::pair<const char*, std::size_t>> fields) {
  for (const auto& [name, width] : fields)
    s.push_back(add(table, name, "varchar(" + std::to_string(width) + ")", spaces(width)));
}
void addPlain(std::vector<Step>& s, const std::string& table,
              std::initializer_list<std::pair<const char*, const char*>> columns) {
  for (const auto& [name, type] : columns) s.push_back(add(table, name, type, std::nullopt));
}

// What the intermediate release held under the names of the later layout, dropped before those
// columns are added again with their present types and fills.
struct IntermediateDrop {
  const char* table;
  std::vector<std::string> columns;
};

const std::vector<std::string>& floorHaunchColumns() {
  static const std::vector<std::string> c = {
      "メッシュ材種", "短辺ハンチ形状", "短辺ハンチ成", "短辺ハンチ長さ", "短辺ハンチ斜め筋材種１", "短辺ハンチ斜め筋径１",
      "短辺ハンチ斜め筋材種２", "短辺ハンチ斜め筋径２", "短辺ハンチ斜め筋ピッチ", "短辺ハンチつなぎ筋材種１",
      "短辺ハンチつなぎ筋径１", "短辺ハンチつなぎ筋本数１", "短辺ハンチつなぎ筋材種２", "短辺ハンチつなぎ筋径２",
      "短辺ハンチつなぎ筋本数２", "長辺ハンチ形状", "長辺ハンチ成", "長辺ハンチ長さ", "長辺ハンチ斜め筋材種１",
      "長辺ハンチ斜め筋径１", "長辺ハンチ斜め筋材種２", "長辺ハンチ斜め筋径２", "長辺ハンチ斜め筋ピッチ",
      "長辺ハンチつなぎ筋材種１", "長辺ハンチつなぎ筋径１", "長辺ハンチつなぎ筋本数１", "長辺ハンチつなぎ筋材種２",
      "長辺ハンチつなぎ筋径２", "長辺ハンチつなぎ筋本数２", "端部範囲", "構造土間"};
  return c;
}

const std::vector<IntermediateDrop>& intermediateDrops() {
  static const std::vector<IntermediateDrop> d = [] {
    std::vector<IntermediateDrop> out = {
        {"基礎基準", {"コーナー定着２", "コーナー定着１"}},
        {"柱基準", {"最下階一般定着"}},
        {"床基準", {"スハンチクロス筋定着"}},
        {"壁基準", {"床補強ピッチ", "床補強径", "床補強材種コード", "床補強長さ２", "床補強長さ１"}},
        {"床一般リスト", {}}};
    out.back().columns.assign(floorHaunchColumns().rbegin(), floorHaunchColumns().rend());
    return out;
  }();
  return d;
}
const char* const kIntermediateTables[] = {"外構計算", "物件概要３外構", "総合構造比率集計"};

// A project of the intermediate release: 計算 has its structural-slab flag but not the
// storey-of-origin column the later layout added with it.
bool intermediateRelease(Connection& db) {
  return db.tableExists("計算") && db.columnExists("計算", "構造土間フラグ") && !db.columnExists("計算", "階コード元");
}

// The table made again without the given columns, its rows copied by name. The columns kept
// keep the definitions the schema file gives them (the database's own type for one it does not
// know), so nothing else of the table changes.
void rebuildWithout(Connection& db, std::string_view kind, const std::string& table,
                    const std::vector<std::string>& dropped) {
  const auto def = tableDefinition(kind, table);
  std::vector<std::string> kept;
  for (const std::string& e : db.columnNames(table)) {
    bool drop = false;
    for (const std::string& d : dropped) drop = drop || nameKey(d) == nameKey(e);
    if (!drop) kept.push_back(e);
  }
  if (kept.size() == db.columnNames(table).size()) return;
  const auto known = [&](const std::string& column) -> const ColumnDef* {
    if (def)
      for (const ColumnDef& c : def->columns)
        if (nameKey(c.name) == nameKey(column)) return &c;
    return nullptr;
  };
  std::string columns, list;
  for (const std::string& k : kept) {
    const ColumnDef* c = known(k);
    columns += (columns.empty() ? "" : ", ") + q(k) + " " + (c ? c->definition : db.declaredType(table, k));
    list += (list.empty() ? "" : ", ") + q(k);
  }
  const auto allKept = [&](const std::vector<std::string>& key) {
    for (const std::string& col : key) {
      bool found = false;
      for (const std::string& k : kept) found = found || nameKey(k) == nameKey(col);
      if (!found) return false;
    }
    return !key.empty();
  };
  if (def && allKept(def->primaryKey)) {
    std::string key;
    for (const std::string& col : def->primaryKey) key += (key.empty() ? "" : ", ") + q(col);
    columns += ", PRIMARY KEY (" + key + ")";
  }
  const std::string tmp = platform::text::fullAsciiToHalf(table) + "__rebuild";
  db.execScript("CREATE TABLE " + q(tmp) + " (" + columns + ")");
  db.exec("INSERT INTO " + q(tmp) + " (" + list + ") SELECT " + list + " FROM " + q(table));
  db.exec("DROP TABLE " + q(table));
  db.exec("ALTER TABLE " + q(tmp) + " RENAME TO " + q(table));
}

Refresh intermediateReleaseDrops() {
  return Refresh{"the intermediate release's columns and tables dropped before they are made again",
                 [](Connection& db) {
                   for (const IntermediateDrop& d : intermediateDrops())
                     if (db.tableExists(d.table)) rebuildWithout(db, templateName(), d.table, d.columns);
                   for (const char* t : kIntermediateTables)
                     if (db.tableExists(t)) db.exec("DROP TABLE " + q(t));
                 },
                 [](Connection& db) { return !intermediateRelease(db); }};
}

// The names of the exterior-works codes 80 to 99: 外構01 to 外構20.
void fillExteriorNames(Connection& db) {
  platform::db::Statement ins = db.prepare("INSERT INTO 物件概要３外構 (外構コード, 名称) VALUES (?1, ?2)");
  for (int code = 80; code <= 99; ++code) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d", code - 79);
    ins.executeWith({Value(std::int64_t{code}), Value("外構" + std::string(name))});
  }
}

// The columns, tables and retypes of the later releases' project layout, after the dropping of
// the intermediate release's versions of some of them.
void laterProjectLayout(std::vector<Step>& s) {
  s.push_back(intermediateReleaseDrops());
  addPlain(s, "物件概要１", {{"国際鉄筋フラグ", "tinyint"}, {"国コード", "tinyint"}});
  // The standards columns the intermediate release held otherwise, added again with their fills.
  s.push_back(add("基礎基準", "コーナー定着１", "varchar(3)", Value(std::string("S2"))));
  s.push_back(add("基礎基準", "コーナー定着２", "varchar(4)", Value(std::string("0"))));
  s.push_back(derived("柱基準", "最下階一般定着", "varchar(4)", columnValue));
  s.push_back(add("床基準", "スハンチクロス筋定着", "varchar(4)", Value(std::string("S2"))));
  s.push_back(add("壁基準", "床補強長さ１", "varchar(3)", Value(std::string("0"))));
  s.push_back(add("壁基準", "床補強長さ２", "money", Value(0.0)));
  s.push_back(add("壁基準", "床補強材種コード", "varchar(1)", Value(std::string("3"))));
  s.push_back(add("壁基準", "床補強径", "tinyint", Value(std::int64_t{10})));
  s.push_back(add("壁基準", "床補強ピッチ", "smallint", Value(std::int64_t{100})));

  // Section lists: fixed-width fields, blank in the rows already there.
  addFields(s, "基礎リスト", {{"断面高さ３", 4}, {"端部ベース２", 4}, {"端部ハカマ曲げ２", 4}, {"端部ハカマ定着２", 4},
                             {"外周余長１", 3}, {"外周余長２", 4}, {"コーナー材種", 1}, {"コーナー径", 2},
                             {"ハカマ減指示", 1}});
  addFields(s, "柱リスト", {{"拘束筋材種", 1}, {"拘束筋径", 2}, {"拘束筋ピッチ", 3}, {"拘束筋長さ", 4}, {"拘束筋本数", 2}});
  addFields(s, "梁リスト", {{"主筋定着上端余長", 4}, {"主筋定着下端余長", 4}});
  {
    static const std::size_t widths[] = {1, 1, 3, 3, 1, 2, 1, 2, 3, 1, 2, 2, 1, 2, 2,
                                         1, 3, 3, 1, 2, 1, 2, 3, 1, 2, 2, 1, 2, 2, 4, 1};
    for (std::size_t i = 0; i < floorHaunchColumns().size(); ++i)
      s.push_back(add("床一般リスト", floorHaunchColumns()[i], "varchar(" + std::to_string(widths[i]) + ")", spaces(widths[i])));
  }
  addFields(s, "壁リスト", {{"縦筋上定着長さ１", 3}, {"縦筋上定着長さ２", 4}, {"縦筋下定着長さ１", 3}, {"縦筋下定着長さ２", 4},
                           {"縦筋梁成", 1}, {"キャップ垂直材種１", 1}, {"キャップ垂直径１", 2}, {"キャップ垂直材種２", 1},
                           {"キャップ垂直径２", 2}, {"キャップ垂直ピッチ", 3}, {"キャップ水平材種１", 1},
                           {"キャップ水平径１", 2}, {"キャップ水平材種２", 1}, {"キャップ水平径２", 2},
                           {"キャップ水平ピッチ", 3}, {"キャップ定着長さ", 4}});
  // List indexes: rebuilt by every calculation run, so no fill.
  addPlain(s, "基礎リスト索引", {{"断面高さ３", "money"}, {"端部ベース長さ２", "money"}, {"ハカマ曲げ長さ２", "money"},
                               {"ハカマ定着長さ２", "money"}, {"外周余長１", "varchar(3)"}, {"外周余長２", "money"},
                               {"コーナー材種", "varchar(1)"}, {"コーナー径", "tinyint"}, {"ハカマ減指示", "varchar(1)"}});
  addPlain(s, "柱リスト索引", {{"拘束筋材種", "varchar(1)"}, {"拘束筋径", "tinyint"}, {"拘束筋ピッチ", "smallint"},
                             {"拘束筋長さ", "money"}, {"拘束筋本数", "tinyint"}});
  addPlain(s, "梁リスト索引", {{"主筋定着上端余長", "varchar(4)"}, {"主筋定着下端余長", "varchar(4)"}});
  {
    static const char* const types[] = {"tinyint", "varchar(1)", "money", "money", "varchar(1)", "tinyint", "varchar(1)",
                                        "tinyint", "money", "varchar(1)", "tinyint", "tinyint", "varchar(1)", "tinyint",
                                        "tinyint", "varchar(1)", "money", "money", "varchar(1)", "tinyint", "varchar(1)",
                                        "tinyint", "money", "varchar(1)", "tinyint", "tinyint", "varchar(1)", "tinyint",
                                        "tinyint", "varchar(4)", "tinyint"};
    for (std::size_t i = 0; i < floorHaunchColumns().size(); ++i)
      s.push_back(add("床一般リスト索引", floorHaunchColumns()[i], types[i], std::nullopt));
  }
  addPlain(s, "壁リスト索引", {{"縦筋上定着長さ１", "varchar(3)"}, {"縦筋上定着長さ２", "money"},
                             {"縦筋下定着長さ１", "varchar(3)"}, {"縦筋下定着長さ２", "money"}, {"縦筋梁成", "tinyint"},
                             {"キャップ垂直材種１", "varchar(1)"}, {"キャップ垂直径１", "tinyint"},
                             {"キャップ垂直材種２", "varchar(1)"}, {"キャップ垂直径２", "tinyint"},
                             {"キャップ垂直ピッチ", "smallint"}, {"キャップ水平材種１", "varchar(1)"},
                             {"キャップ水平径１", "tinyint"}, {"キャップ水平材種２", "varchar(1)"},
                             {"キャップ水平径２", "tinyint"}, {"キャップ水平ピッチ", "smallint"},
                             {"キャップ定着長さ", "varchar(4)"}});
  addPlain(s, "記号リスト索引", {{"断面短辺２", "varchar(5)"}, {"断面長辺２", "varchar(5)"}, {"断面高さ２", "varchar(4)"},
                               {"断面高さ１", "varchar(4)"}, {"縦筋梁成", "varchar(1)"}, {"短辺ハンチ成", "varchar(3)"},
                               {"短辺ハンチ長さ", "varchar(3)"}, {"長辺ハンチ成", "varchar(3)"},
                               {"長辺ハンチ長さ", "varchar(3)"}});
  // Take-off sheets: the main sheets' rows get blank fields, their companions stay Null.
  addFields(s, "基礎拾い", {{"勾配基礎短辺", 5}, {"勾配基礎長辺", 5}, {"梁巾", 5}, {"左端部梁巾", 5}, {"右端部梁巾", 5}});
  addFields(s, "床１本拾い", {{"構造土間", 1}});
  addPlain(s, "床１本拾い1", {{"構造土間", "varchar(1)"}});
  addPlain(s, "床１本拾い2", {{"構造土間", "varchar(1)"}});
  addFields(s, "壁拾い", {{"上床接続補強筋指示", 1}, {"下床接続補強筋指示", 1}});
  for (const char* companion : {"壁拾い1", "壁拾い2"})
    addPlain(s, companion, {{"上床接続補強筋指示", "varchar(1)"}, {"下床接続補強筋指示", "varchar(1)"}});
  addFields(s, "雑拾い", {{"真数長さ", 6}, {"真数ピッチ", 4}});
  addFields(s, "雑拾いＡ", {{"真数長さ", 6}, {"真数ピッチ", 4}});
  // 階コード元 marks the layout as complete: the intermediate release's drops are done with it.
  addPlain(s, "計算", {{"構造土間フラグ", "tinyint"}, {"階コード元", "tinyint"}});
  // Work tables.
  addPlain(s, "基礎計算ワーク", {{"断面高さ３", "money"}, {"端部ベース長さ２", "money"}, {"ハカマ曲げ長さ２", "money"},
                               {"ハカマ定着長さ２", "money"}, {"外周余長１", "varchar(4)"}, {"外周余長２", "money"},
                               {"コーナー材種", "varchar(1)"}, {"コーナー径", "tinyint"}, {"左端部梁巾", "money"},
                               {"右端部梁巾", "money"}, {"ハカマ減指示", "varchar(1)"}});
  addPlain(s, "柱計算ワーク", {{"拘束筋材種", "varchar(1)"}, {"拘束筋径", "tinyint"}, {"拘束筋ピッチ", "smallint"},
                             {"拘束筋長さ", "money"}, {"拘束筋本数", "tinyint"}});
  addPlain(s, "床資料計算", {{"メッシュ材種", "tinyint"}, {"短辺ハンチ形状", "varchar(1)"}, {"短辺ハンチ成", "money"},
                           {"短辺ハンチ長さ", "money"}, {"長辺ハンチ形状", "varchar(1)"}, {"長辺ハンチ成", "money"},
                           {"長辺ハンチ長さ", "money"}, {"端部範囲", "varchar(4)"}, {"構造土間", "tinyint"}});
  // Print settings: every choice off in the rows already there.
  for (const char* c : {"躯体区分別", "躯体区分合計", "記号別階別集計表", "総合構造比率表", "階別総合構造比率表",
                        "ＰＣ歩掛総合構造比率表", "躯体材料別集計表", "外構計算書", "外構集計表", "記号別階別範囲",
                        "記号別階別１部位", "記号別階別２部位"})
    s.push_back(add("印刷情報", c, "tinyint", Value(std::int64_t{0})));
  s.push_back(add("印刷情報", "記号別階別Ｐ初期値", "smallint", Value(std::int64_t{0})));
  for (const char* c : {"外構計算書範囲", "外構計算書１部位", "外構計算書１階Ｓ", "外構計算書１階Ｅ", "外構計算書２部位",
                        "外構計算書２階Ｓ", "外構計算書２階Ｅ"})
    s.push_back(add("印刷情報", c, "tinyint", Value(std::int64_t{0})));
  s.push_back(add("印刷情報", "外構計算書Ｐ初期値", "smallint", Value(std::int64_t{0})));
  s.push_back(add("印刷情報", "外構躯体区分範囲", "tinyint", Value(std::int64_t{0})));
  s.push_back(add("印刷情報", "外構躯体区分Ｓ", "smallint", Value(std::int64_t{0})));
  s.push_back(add("印刷情報", "外構躯体区分Ｅ", "smallint", Value(std::int64_t{0})));
  s.push_back(add("印刷情報", "地上地下基礎別", "tinyint", Value(std::int64_t{0})));
  addPlain(s, "土工事基礎ＣＳＶ", {{"柱Ｘ寸法", "money"}, {"柱Ｙ寸法", "money"}});
  addPlain(s, "土工事連続基礎ＣＳＶ", {{"梁ＩＤ", "int"}, {"梁巾", "money"}});
  addPlain(s, "土工事総掘ＣＳＶ", {{"形状", "tinyint"}});
  s.push_back(add("スリーブリスト", "集計外構", "varchar(2)", spaces(2)));
  // Exterior works and the summary tables; the name table starts with its twenty names.
  for (const char* t : {"外構計算", "躯体材料別集計"}) s.push_back(CreateTable{t, [](Connection&) {}});
  s.push_back(CreateTable{"物件概要３外構", fillExteriorNames});
  for (const char* t : {"外構定着プレート計算", "外構壁スリット", "外構定着プレート部位階別集計", "外構部材別集計",
                        "外構階別集計", "外構部位別集計", "外構部位階別集計", "総合構造比率集計"})
    s.push_back(CreateTable{t, [](Connection&) {}});
  // Lengths of the star bars are money; older indexes held them otherwise.
  for (const char* c : {"スター外端長さ_外周", "スター中央長さ_外周", "スター内端長さ_外周", "スター外端長さ_内周",
                        "スター中央長さ_内周", "スター内端長さ_内周"})
    s.push_back(Retype{"梁リスト索引", c, "money"});
  s.push_back(Retype{"外構計算", "メモ", "varchar(8)"});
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

// An older project's floor build-out standard: its starting row, and the haunch-length flag that
// came with it filled where it is Null (the column may have been there before the table). A new
// project's copy of the template has the table already and takes the master's rows.
void floorThickeningStart(Connection& db) {
  db.exec("INSERT INTO 床フカシ基準 (キー, コンクリート強度タイプ, コンクリート強度, 主筋鉄筋名称, 主筋固定径, 主筋定着長さ, "
          "主筋定着長さ２, 主筋継手長さ, 主筋真数中間部本数, 主筋真数端部本数, 補強筋鉄筋名称, 補強筋径タイプ, 補強筋固定径, "
          "補強筋タイプ, 補強筋長さ, 補強筋長さ２, 補強筋外周タイプ, 補強筋床厚タイプ, 補強筋定着長さ, 補強筋定着長さ２, "
          "補強筋真数タイプ, 補強筋真数固定ピッチ) VALUES (1, 0, '', 'RB', '13', '2S2', '0', 'S1', '2', '1', 'ST', 0, '13', 0, "
          "'35', '0', 1, 0, '2S2', '0', 0, '200')");
  if (db.tableExists("計算情報") && db.columnExists("計算情報", "基礎梁ハンチ長フラグ"))
    db.exec("UPDATE 計算情報 SET 基礎梁ハンチ長フラグ = 1 WHERE 基礎梁ハンチ長フラグ IS NULL");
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
    s.push_back(CreateTable{"床フカシ基準", floorThickeningStart});
  }
  appendSeedMends(kind, s);
  if (kind == templateName()) {
    // The columns a table gains together are one step each table (a step per transaction, and
    // a few dozen commits instead of hundreds on a large project).
    std::vector<Step> later;
    laterProjectLayout(later);
    for (Step& step : later) {
      const auto* a = std::get_if<AddColumn>(&step);
      auto* group = s.empty() ? nullptr : std::get_if<AddColumns>(&s.back());
      if (a && group && group->table == a->table) {
        group->columns.push_back(*a);
      } else if (a) {
        s.push_back(AddColumns{a->table, {*a}});
      } else {
        s.push_back(std::move(step));
      }
    }
  }
  if (kind == templateName()) {
    earthworkWorkTables(s);
    // Checked at every opening: copies and archives of projects made without them come back
    // with them.
    s.push_back(Refresh{"手拾い排他: a lock row for every hand take-off sheet", &addSheetLockRows, &sheetLockRowsComplete});
  }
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

// The columns of a column step still missing from its table, with their schema.
struct ColumnPlan {
  TableDef table;
  std::vector<const AddColumn*> due;
};

ColumnPlan planColumns(Connection& db, std::string_view kind, const std::string& table,
                       const std::vector<const AddColumn*>& columns) {
  ColumnPlan plan{schemaTable(kind, table), {}};
  for (const AddColumn* a : columns) {
    schemaColumn(plan.table, a->column);
    const bool twice =
        std::any_of(plan.due.begin(), plan.due.end(), [&](const AddColumn* d) { return nameKey(d->column) == nameKey(a->column); });
    if (!twice && !db.columnExists(a->table, a->column)) plan.due.push_back(a);
  }
  return plan;
}

ColumnPlan planColumns(Connection& db, std::string_view kind, const Step& step) {
  if (const auto* a = std::get_if<AddColumn>(&step)) return planColumns(db, kind, a->table, {a});
  const auto& g = std::get<AddColumns>(step);
  std::vector<const AddColumn*> columns;
  for (const AddColumn& a : g.columns) columns.push_back(&a);
  return planColumns(db, kind, g.table, columns);
}

std::vector<std::string> definitionsOf(const ColumnPlan& plan) {
  std::vector<std::string> out;
  for (const AddColumn* a : plan.due) {
    const ColumnDef& c = schemaColumn(plan.table, a->column);
    out.push_back(q(c.name) + " " + c.definition);
  }
  return out;
}

// The fills of the columns just added, in one pass over the rows: what one UPDATE of each
// column's Null cells would leave.
void fillColumns(Connection& db, const ColumnPlan& plan) {
  std::string sets, nulls;
  std::vector<Value> fills;
  for (const AddColumn* a : plan.due) {
    const ColumnDef& c = schemaColumn(plan.table, a->column);
    std::optional<Value> fill = a->fill;
    if (a->derivedFill) fill = a->derivedFill(db);
    if (!fill || platform::db::isNull(*fill)) continue;
    // A text longer than the column is not written: the cell stays Null rather than holding
    // a value that the column's readers would cut.
    if (const auto* text = std::get_if<std::string>(&*fill)) {
      const std::size_t width = varcharWidth(c.declType);
      if (width && platform::text::byteLength(*text) > width) continue;
    }
    fills.push_back(*fill);
    const std::string n = "?" + std::to_string(fills.size());
    sets += (sets.empty() ? "" : ", ") + q(c.name) + " = coalesce(" + q(c.name) + ", " + n + ")";
    nulls += (nulls.empty() ? "" : " OR ") + q(c.name) + " IS NULL";
  }
  if (!fills.empty()) db.exec("UPDATE " + q(plan.table.name) + " SET " + sets + " WHERE " + nulls, fills);
}

// A column step: its missing columns added together (one change of the table's definition),
// then filled in one pass, which leaves the table as one ALTER and one UPDATE a column would,
// at a single rewrite of its rows.
void runColumnStep(Connection& db, std::string_view kind, const Step& step) {
  const ColumnPlan plan = planColumns(db, kind, step);
  db.addColumns(platform::text::fullAsciiToHalf(plan.table.name), definitionsOf(plan));
  fillColumns(db, plan);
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
  std::vector<std::string> unknown;  // a column of the file's own: kept, with its type, at the end
  for (const std::string& e : existing) {
    bool known = false;
    for (const ColumnDef& c : t.columns) known = known || nameKey(c.name) == nameKey(e);
    if (!known) unknown.push_back(q(e) + " " + db.declaredType(r.table, e));
    list += (list.empty() ? "" : ", ") + q(e);
  }
  const std::string tmp = platform::text::fullAsciiToHalf(r.table) + "__retype";
  db.execScript("CREATE TABLE " + q(tmp) + " " + t.statement.substr(t.statement.find('(')));
  if (!unknown.empty()) db.addColumns(tmp, unknown);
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

namespace {

// One added column's fill written into its Null cells; false when it has no fill to write.
bool fillNullCells(Connection& db, const AddColumn& a) {
  std::optional<Value> fill = a.fill;
  if (a.derivedFill) fill = a.derivedFill(db);
  if (!fill || platform::db::isNull(*fill)) return false;
  if (const auto* text = std::get_if<std::string>(&*fill)) {
    const std::size_t width = varcharWidth(a.declType);
    if (width && platform::text::byteLength(*text) > width) return false;
  }
  db.exec("UPDATE " + q(a.table) + " SET " + q(a.column) + " = ?1 WHERE " + q(a.column) + " IS NULL", {*fill});
  return true;
}

// A project of a layout older than the results' storey of origin: its upgrade fills the Null
// cells of every column the list adds, also of one that was there already (the intermediate
// release held some later columns without their values).
bool olderLayout(Connection& db) { return db.tableExists("計算") && !db.columnExists("計算", "階コード元"); }

void fillNullCellsOfListedColumns(Connection& db, std::string_view kind) {
  platform::db::Transaction tx = db.begin(platform::db::TxMode::Immediate);
  for (const Step& step : stepsOf(kind))
    for (const AddColumn& a : addedColumns(step)) {
      if (!db.tableExists(a.table) || !db.columnExists(a.table, a.column)) continue;
      try {
        fillNullCells(db, a);
      } catch (const std::exception& e) {
        throw std::runtime_error("構造の更新「fill " + a.table + "." + a.column + "」に失敗しました: " + e.what());
      }
    }
  addBarNamesToAnEmptyTable(db);
  tx.commit();
}

}  // namespace

std::vector<std::string> fillAddedColumns(Connection& db, std::string_view kind, std::string_view table) {
  std::vector<std::string> out;
  for (const Step& step : stepsOf(kind))
    for (const AddColumn& a : addedColumns(step)) {
      if (nameKey(a.table) != nameKey(table) || !db.columnExists(a.table, a.column)) continue;
      if (fillNullCells(db, a)) out.push_back(a.column);
    }
  return out;
}

std::string describe(const Step& step) {
  return std::visit(
      [](const auto& s) -> std::string {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, AddColumn>) return "add " + s.table + "." + s.column + " " + s.declType;
        if constexpr (std::is_same_v<T, CreateTable>) return "create " + s.table;
        if constexpr (std::is_same_v<T, Retype>) return "retype " + s.table + "." + s.column + " " + s.declType;
        if constexpr (std::is_same_v<T, Refresh>) return "refresh " + s.name;
        if constexpr (std::is_same_v<T, AddColumns>) {
          std::string d = "add " + s.table + ".";
          for (std::size_t i = 0; i < s.columns.size(); ++i) d += (i ? ", " : "") + s.columns[i].column;
          return d;
        }
      },
      step);
}

std::vector<AddColumn> addedColumns(const Step& step) {
  if (const auto* a = std::get_if<AddColumn>(&step)) return {*a};
  if (const auto* g = std::get_if<AddColumns>(&step)) return g->columns;
  return {};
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
        if constexpr (std::is_same_v<T, AddColumns>) {
          if (!db.tableExists(s.table)) return true;
          for (const AddColumn& a : s.columns)
            if (!db.columnExists(a.table, a.column)) return false;
          return true;
        }
      },
      step);
}

namespace {

bool stepDue(Connection& db, std::string_view kind, const Step& step, std::size_t index, int level) {
  if (const auto* r = std::get_if<Refresh>(&step)) return r->done ? !r->done(db) : static_cast<int>(index) >= level;
  return !isDone(db, kind, step);
}

std::string stepFailure(const Step& step, const std::exception& e) {
  return "構造の更新「" + describe(step) + "」に失敗しました: " + e.what();
}

void runStep(Connection& db, std::string_view kind, const Step& step) {
  std::visit(
      [&](const auto& s) {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, AddColumn>) runColumnStep(db, kind, step);
        if constexpr (std::is_same_v<T, CreateTable>) runCreateTable(db, kind, s);
        if constexpr (std::is_same_v<T, Retype>) runRetype(db, kind, s);
        if constexpr (std::is_same_v<T, Refresh>) s.run(db);
        if constexpr (std::is_same_v<T, AddColumns>) runColumnStep(db, kind, step);
      },
      step);
}

bool addsColumns(const Step& step) { return std::holds_alternative<AddColumn>(step) || std::holds_alternative<AddColumns>(step); }

// A run of due column steps [first, end) in one transaction: every table's columns added at one
// reload of the schema (a reload reads the definitions of every table, and an older project
// misses columns in dozens), then the fills in the steps' order, then the level of the last.
// False, with nothing kept, when one of them is no longer due or fails: the caller then runs
// them one at a time, so that a failing one is named and those before it stay made.
bool runColumnSteps(Connection& db, std::string_view kind, const std::vector<Step>& steps, std::size_t first,
                    std::size_t end, int& level) {
  try {
    platform::db::Transaction tx = db.begin(platform::db::TxMode::Immediate);
    const int now = recordedLevel(db);
    std::vector<ColumnPlan> plans;
    std::vector<platform::db::ColumnAdditions> additions;
    for (std::size_t k = first; k < end; ++k) {
      if (!stepDue(db, kind, steps[k], k, now)) return false;
      plans.push_back(planColumns(db, kind, steps[k]));
      const std::string table = platform::text::fullAsciiToHalf(plans.back().table.name);
      auto same = std::find_if(additions.begin(), additions.end(),
                               [&](const platform::db::ColumnAdditions& t) { return nameKey(t.table) == nameKey(table); });
      if (same == additions.end()) same = additions.insert(additions.end(), platform::db::ColumnAdditions{table, {}});
      for (const std::string& d : definitionsOf(plans.back())) {
        if (std::find(same->definitions.begin(), same->definitions.end(), d) != same->definitions.end()) return false;
        same->definitions.push_back(d);
      }
    }
    db.addColumns(additions);
    for (const ColumnPlan& plan : plans) fillColumns(db, plan);
    const int reached = std::max(now, static_cast<int>(end));
    writeMark(db, kind, reached);
    tx.commit();
    level = reached;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

std::vector<std::string> dueSteps(
Connection& db, std::string_view kind) {
  const FileIdentity id = requireKind(db, kind);
  const std::vector<Step> steps = stepsOf(kind);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (stepDue(db, kind, steps[i], i, id.level)) out.push_back(describe(steps[i]));
  return out;
}

bool isCurrent(Connection& db, std::string_view kind) {
  const FileIdentity id = requireKind(db, kind);
  const std::vector<Step> steps = stepsOf(kind);
  if (!id.marked || id.level < static_cast<int>(steps.size())) return false;
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (stepDue(db, kind, steps[i], i, id.level)) return false;
  return true;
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
    // Column steps due one after another run together on the embedded engine (on the server
    // engine a column costs the same either way).
    std::size_t end = i + 1;
    if (db.handle() && addsColumns(steps[i]))
      while (end < steps.size() && addsColumns(steps[end]) && stepDue(db, kind, steps[end], end, level)) ++end;
    if (end - i > 1 && runColumnSteps(db, kind, steps, i, end, level)) {
      for (std::size_t k = i; k < end; ++k) out[k].ran = true;
      marked = true;
      i = end - 1;
      continue;
    }
    platform::db::Transaction tx
 = db.begin(platform::db::TxMode::Immediate);
    // Decided again under the write lock: another program may have run the step meanwhile.
    const int now = recordedLevel(db);
    if (stepDue(db, kind, steps[i], i, now)) {
      // A failing step is rolled back alone and named; the steps before it stay made.
      try {
        runStep(db, kind, steps[i]);
      } catch (const platform::db::Error& e) {
        throw platform::db::Error(e.kind(), stepFailure(steps[i], e), e.engineCode());
      } catch (const std::exception& e) {
        throw std::runtime_error(stepFailure(steps[i], e));
      }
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

std::vector<StepResult> upgrade(Connection& db, std::string_view kind) {
  const bool older = kind == templateName() && olderLayout(db);
  std::vector<StepResult> out;
  try {
    out = runSteps(db, kind, stepsOf(kind));
  } catch (...) {
    // The steps made before the failure may include the layout's marker, after which the next
    // opening no longer sees an older layout: the cells there are filled now. The failure named
    // by the step is the one reported.
    if (older) {
      try {
        fillNullCellsOfListedColumns(db, kind);
      } catch (const std::exception&) {
        // The step's failure stands; the cells are filled at the next opening's run.
      }
    }
    throw;
  }
  if (older) fillNullCellsOfListedColumns(db, kind);
  return out;
}

}  // namespace estimator::data
