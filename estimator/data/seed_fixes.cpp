#include "estimator/data/seed_fixes.h"

#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include "estimator/data/schema.h"
#include "estimator/data/seed.h"

namespace estimator::data {

namespace {

using platform::db::Connection;
using platform::db::Value;

constexpr std::string_view kNamesMaster = "ＲＣ名称マスター";
constexpr std::string_view kStandardsMaster = "ＲＣ部位別基準マスター";
constexpr std::string_view kErrorMaster = "ＲＣエラーファイル";
constexpr std::string_view kBarNames = "計算書鉄筋名称";

// ---- bar names ---------------------------------------------------------------------------

SeedTable barNameSeed() {
  auto seed = seedOf(kNamesMaster, kBarNames);
  if (!seed) throw std::runtime_error("no seed for 計算書鉄筋名称");
  return *seed;
}

// Whether the table lacks an item of the seed. A project's empty table is no gap: the project
// has not taken its names yet.
bool barNamesComplete(Connection& db, bool emptyIsComplete) {
  if (!db.tableExists(std::string(kBarNames))) return true;
  std::set<std::pair<std::int64_t, std::int64_t>> present;
  for (const auto row : db.query("SELECT 部位コード, 番号 FROM 計算書鉄筋名称"))
    present.emplace(platform::db::asInt(row[0], -1), platform::db::asInt(row[1], -1));
  if (present.empty() && emptyIsComplete) return true;
  for (const auto& row : barNameSeed().rows)
    if (!present.contains({std::stoll(*row[0]), std::stoll(*row[1])})) return false;
  return true;
}

}  // namespace

void addBarNamesToAnEmptyTable(Connection& db) {
  if (!db.tableExists(std::string(kBarNames))) return;
  if (!db.query("SELECT 1 FROM 計算書鉄筋名称 LIMIT 1").empty()) return;
  loadSeed(db, barNameSeed(), true);
}

namespace {

SeedMend barNames(bool project) {
  return SeedMend{"計算書鉄筋名称: every item of each element code from 1 without gaps",
                  [project](Connection& db) { return barNamesComplete(db, project); },
                  [](Connection& db) { loadSeed(db, barNameSeed(), true); }};
}

// ---- standards values --------------------------------------------------------------------

struct Cell {
  std::string column;
  Value old, now;
};

// Rows of a standards table whose cells all still hold the old seed values get the new ones.
struct ValueMend {
  std::string table;
  std::vector<Cell> cells;
  std::string why;
};

const std::vector<ValueMend>& valueMends() {
  static const std::vector<ValueMend> mends = {
      // The diamond-hoop page refuses to close without a diameter of its list and a pitch;
      // with type X (no diamond hoop) the two stand ready for a type chosen later.
      {"柱基準", {{"ダイヤ径", std::string(" "), std::string("10")}}, "a diameter of the diamond-hoop page's list"},
      {"柱基準", {{"ダイヤピッチ", std::string(" "), std::string("100")}}, "a pitch the diamond-hoop page accepts (mm)"},
      // The wall page holds the pitch in hundredths of a metre: 1.00 m is 100.
      {"壁基準", {{"巾止ピッチ", std::string("1000"), std::string("100")}}, "1.00 m in hundredths of a metre"},
      // The beam page and the beam list take a pitch of at most three digits (mm).
      {"梁基準", {{"巾止般ピッチ", std::string("1000"), std::string("900")}}, "a pitch of three digits (mm)"},
      {"梁基準", {{"巾止地ピッチ", std::string("1000"), std::string("900")}}, "a pitch of three digits (mm)"},
      // The spiral joint pages take a weight of at most two digits (kg per joint).
      {"柱基準", {{"スパイラル重量", std::int64_t{100}, std::int64_t{50}}}, "a weight of two digits (kg)"},
      {"梁基準", {{"スパイラル重量", std::int64_t{100}, std::int64_t{50}}}, "a weight of two digits (kg)"},
      // The parapet page shows 1, 0 and -1 for empty corrections; the old seed held 0, 0, 0.
      {"雑基準",
       {{"コーナー補正本数0", std::int64_t{0}, std::int64_t{1}},
        {"コーナー補正本数1", std::int64_t{0}, std::int64_t{0}},
        {"コーナー補正本数2", std::int64_t{0}, std::int64_t{-1}}},
       "the corner corrections the parapet page shows for empty values"},
  };
  return mends;
}

// Bar names an older seed gave items of another role: items 15 and 16 of a slab are the pair of
// stepped-up bars that closes each direction's zone bars, not its column-strip bars (those print
// under items 1 to 4); item 20 of a wall is the slit's axial bar, which the old name made look
// like item 11's connecting bars; a parapet's items 5 and 6 are its top and bottom bars, not two
// horizontal reinforcements. Each name column is mended by itself, so a company's own name stays.
const std::vector<ValueMend>& barNameMends() {
  static const std::vector<ValueMend> mends = [] {
    std::vector<ValueMend> out;
    struct Item {
      std::int64_t element, item;
      const char *old, *now, *why;
    };
    const Item items[] = {{9, 15, "短辺柱列筋", "短辺追加筋", "the slab's pair row"},
                          {9, 16, "長辺柱列筋", "長辺追加筋", "the slab's pair row"},
                          {10, 20, "ｽﾘｯﾄ横筋", "ｽﾘｯﾄ軸補強筋", "the wall slit's axial bar"},
                          {14, 5, "横補強筋", "上部筋", "the parapet's top bars"},
                          {14, 6, "横補強筋", "下部筋", "the parapet's bottom bars"}};
    for (const Item& i : items)
      for (const char* column : {"標準名称", "変更名称"})
        out.push_back({std::string(kBarNames),
                       {{"部位コード", i.element, i.element}, {"番号", i.item, i.item}, {column, std::string(i.old), std::string(i.now)}},
                       i.why});
    return out;
  }();
  return mends;
}

bool applies(Connection& db, const ValueMend& m) {
  if (!db.tableExists(m.table)) return false;
  for (const Cell& c : m.cells)
    if (!db.columnExists(m.table, c.column)) return false;
  return true;
}

// The condition that a row still holds the old values, compared exactly (no folding).
std::string stillOld(const ValueMend& m, std::vector<Value>& args) {
  std::string where;
  for (const Cell& c : m.cells) {
    args.push_back(c.old);
    where += (where.empty() ? "" : " AND ") + ("\"" + c.column + "\" = ?" + std::to_string(args.size())) +
             (std::holds_alternative<std::string>(c.old) ? " COLLATE BINARY" : "");
  }
  return where;
}

std::string describe(const ValueMend& m) {
  std::string s = m.table + ":";
  for (const Cell& c : m.cells)
    s += " " + c.column + " " + platform::db::asText(c.old) + " → " + platform::db::asText(c.now);
  return s + " (" + m.why + ")";
}

SeedMend valueMend(const ValueMend& m) {
  return SeedMend{describe(m),
                  [m](Connection& db) {
                    if (!applies(db, m)) return true;
                    std::vector<Value> args;
                    const std::string where = stillOld(m, args);
                    return platform::db::asInt(db.query("SELECT count(*) FROM \"" + m.table + "\" WHERE " + where, args)[0][0]) == 0;
                  },
                  [m](Connection& db) {
                    if (!applies(db, m)) return;
                    std::vector<Value> args;
                    std::string set;
                    for (const Cell& c : m.cells) {
                      args.push_back(c.now);
                      set += (set.empty() ? "\"" : ", \"") + c.column + "\" = ?" + std::to_string(args.size());
                    }
                    const std::string where = stillOld(m, args);
                    db.exec("UPDATE \"" + m.table + "\" SET " + set + " WHERE " + where, args);
                  }};
}

// The print order of the totals reports per kind of quantity and its comparison column (concrete,
// formwork, rebar, then joints together; welding and wire have none).
struct PrintKind {
  std::int64_t kind, order;
  std::optional<std::int64_t> comparison;
};
constexpr PrintKind kPrintKinds[] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4},
                                     {7, 5, 4}, {9, 6, 4}, {5, 7, std::nullopt}, {6, 8, std::nullopt}};

}  // namespace

void seedPrintKinds(Connection& db) {
  for (const PrintKind& k : kPrintKinds)
    db.exec("INSERT INTO 印刷用部材コード (部材コード, 部材コード集計順, 部材コード比較順) SELECT ?1, ?2, ?3 "
            "WHERE NOT EXISTS (SELECT 1 FROM 印刷用部材コード WHERE 部材コード = ?1)",
            {k.kind, k.order, k.comparison ? Value(*k.comparison) : Value()});
}

namespace {
constexpr const char* kLockless = " FROM 手拾い一覧 WHERE キー IS NOT NULL AND キー NOT IN "
                                  "(SELECT キー FROM 手拾い排他 WHERE キー IS NOT NULL)";
}

void addSheetLockRows(Connection& db) {
  db.exec(std::string("INSERT INTO 手拾い排他 (キー, ユーザー名) SELECT キー, ''") + kLockless + " ORDER BY キー");
}

bool sheetLockRowsComplete(Connection& db) {
  return !db.tableExists("手拾い一覧") || !db.tableExists("手拾い排他") ||
         db.query(std::string("SELECT 1") + kLockless + " LIMIT 1").empty();
}

// The outer first diameters of a wall missing are warnings; definitions an older release wrote
// at E refused every run that met them. A company's own level other than E stays.
SeedMend wallDiameterWarnings() {
  constexpr const char* kOld = "SELECT 1 FROM エラーＦ WHERE エラーNO IN ('W10400', 'W10420') AND レベル = 'E'";
  return SeedMend{"エラーＦ: W10400 and W10420 are warnings",
                  [kOld](Connection& db) { return !db.tableExists("エラーＦ") || db.query(kOld).empty(); },
                  [](Connection& db) {
                    db.exec("UPDATE エラーＦ SET レベル = 'W' WHERE エラーNO IN ('W10400', 'W10420') AND レベル = 'E'");
                  }};
}

std::vector<SeedMend> seedMends(std::string_view kind) {
  std::vector<SeedMend> out;
  const bool project = kind == templateName();
  if (kind == kErrorMaster) out.push_back(wallDiameterWarnings());
  if (kind == kNamesMaster || project) {
    out.push_back(barNames(project));
    for (const ValueMend& m : barNameMends()) out.push_back(valueMend(m));
  }
  if (kind == kStandardsMaster || project)
    for (const ValueMend& m : valueMends()) out.push_back(valueMend(m));
  if (project)
    out.push_back(SeedMend{"印刷用部材コード: the print order of every kind of quantity",
                           [](Connection& db) {
                             return !db.tableExists("印刷用部材コード") ||
                                    platform::db::asInt(db.query("SELECT count(*) FROM 印刷用部材コード")[0][0]) > 0;
                           },
                           [](Connection& db) { seedPrintKinds(db); }});
  return out;
}

void appendSeedMends(std::string_view kind, std::vector<Step>& steps) {
  for (SeedMend& m : seedMends(kind))
    steps.push_back(Refresh{"seed mend " + m.name, m.run, m.done});  // due while its done-test fails
}

}  // namespace estimator::data
