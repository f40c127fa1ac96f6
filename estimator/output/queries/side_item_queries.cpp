/*
 * Builds the SQL text and bound arguments for wall slits, anchor plates, hairpin bars, rebar
 * stands and three listings without settings; nothing is executed here. The printed sheets first
 * turn the filter or print range into WHERE texts, which also fills the arguments, then write one
 * SELECT for the division rows and, with the grand total on, a second one labelled 999. UNION ALL
 * joins the blocks and a single ORDER BY closes the query. Placeholders are numbered, so blocks
 * repeat the same condition text without binding its values again. Builders that take a name
 * return an empty Query for one they do not know.
 */
#include "estimator/output/queries/side_item_queries.h"

#include "estimator/output/queries/query_text.h"

namespace estimator::output::queries {

namespace {

// The caller's division on alias t (or the print range, or nothing), then, for the grand-total
// copy, more than one division of the table between the grand-total bounds.
struct Conditions {
  std::string rows;   // " WHERE …" or ""
  // Stays empty unless grandTotal is 1, so only the grand-total blocks may use it; elsewhere it
  // would select every row.
  std::string grand;  // the same with the grand-total test
};

// Appends to q.args in the order the placeholders are numbered, so values bound later cannot
// disturb the texts returned here. Example: no filter, toRange set, divisions 2 to 5 and
// grandTotal 1 bind 2 and 5 as arguments 1 and 2, and the grand-total bounds as 3 and 4.
Conditions conditions(const std::string& table, const PrintSettings& s, const DivisionFilter& f, bool withPc, bool toRange, Query& q) {
  Conditions c;
  // A filter takes precedence: toRange is not looked at when one is given.
  if (f) c.rows = " WHERE " + divisionCondition(table, s, *f, q.args, "t.", withPc);
  else if (toRange) {
    // BETWEEN with a start above the end matches no row, so a reversed range yields an empty
    // report rather than an unfiltered one.
    q.args.emplace_back(std::in_place_type<std::int64_t>, s.divisionStart);
    q.args.emplace_back(std::in_place_type<std::int64_t>, s.divisionEnd);
    c.rows = " WHERE t.躯体区分コード BETWEEN " + param(q.args.size() - 1) + " AND " + param(q.args.size());
  }
  if (s.grandTotal != 1) return c;  // no grand-total copy, no bounds to bind
  q.args.emplace_back(std::in_place_type<std::int64_t>, s.grandStart());
  q.args.emplace_back(std::in_place_type<std::int64_t>, s.grandEnd());
  const std::string lo = param(q.args.size() - 1), hi = param(q.args.size());
  // The count reads the table itself between the grand-total bounds, independent of the row
  // condition. With one division there the test is false for each row and the 999 block comes out
  // empty.
  c.grand = (c.rows.empty() ? " WHERE " : c.rows + " AND ") + "(SELECT COUNT(DISTINCT 躯体区分コード) FROM " + table +
            " WHERE 躯体区分コード BETWEEN " + lo + " AND " + hi + ") > 1";
  return c;
}

// The storey of a sheet: 階垂直, or 階水平 where 階垂直 holds blanks or was never written.
constexpr const char* kSheetStorey = "CASE WHEN TRIM(COALESCE(k.階垂直, '')) = '' THEN k.階水平 ELSE k.階垂直 END";

// The hairpin and rebar-stand twins: `columns` after the storey, over `table`. The totals' order
// ends in 連番: the grand total holds one row per division of the same keys, which keep the
// table's order so (otherwise the engine's own).
Query beamItems(const char* table, const std::string& storey, const std::string& columns, const std::string& order, const PrintSettings& s,
                const DivisionFilter& f, bool toRange) {
  Query q;
  // Must run before the SQL is put together, because both blocks quote its placeholders.
  const auto c = conditions(table, s, f, false, toRange, q);
  // UNION ALL pairs columns by position, so both blocks come from this one text and differ only in
  // division code, division name and condition. The LEFT JOINs keep a row whose division or storey
  // has no master entry, with Null in its place.
  auto part = [&](bool grand) {
    return std::string("SELECT ") + (grand ? "999" : "t.躯体区分コード") + " AS 躯体区分コード, " + (grand ? "'総合計'" : "d.躯体区分名称") +
           " AS 躯体区分名称, t.階コード AS 階コード, " + storey + " AS 階垂直, t.部位コード AS 部位コード, t.記号 AS 記号, " + columns + " FROM " + table +
           " t LEFT JOIN 物件概要３躯体区分 d ON d.躯体区分コード = t.躯体区分コード LEFT JOIN 階基準 k ON k.キー = t.階コード" + (grand ? c.grand : c.rows);
  };
  q.sql = part(false);
  if (s.grandTotal == 1) q.sql += " UNION ALL " + part(true);
  // The ORDER BY of a compound SELECT can sort only by result columns, so `order` has to use the
  // output names, and 連番 must be among `columns` where it is sorted by.
  q.sql += " ORDER BY " + order;
  return q;
}

}  // namespace

Query SQL_WallSlit(const std::string& name, const PrintSettings& s, const DivisionFilter& f, bool toRange) {
  if (name != "壁スリット計算書") return {};
  Query q;
  const auto c = conditions("壁スリット", s, f, true, toRange, q);
  // The columns are spelled out instead of t.* because the grand-total copy replaces 躯体区分コード in
  // the middle of the row.
  auto part = [&](bool grand) {
    return std::string("SELECT t.ＮＯ, t.部位コード, t.階コード, t.記号, t.通り名, t.垂直水平, t.長さ, t.個所, t.壁厚, t.記号印刷, t.スリット厚, t.ＩＤコード, ") +
           (grand ? "999" : "t.躯体区分コード") + " AS 躯体区分コード, t.PC区分コード, t.PC区分コードサブ, k.階垂直 AS 階垂直, k.階水平 AS 階水平, " +
           (grand ? "'総合計'" : "d.躯体区分名称") +
           " AS 躯体区分名称 FROM 壁スリット t LEFT JOIN 階基準 k ON k.キー = t.階コード LEFT JOIN 物件概要３躯体区分 d ON d.躯体区分コード = t.躯体区分コード" +
           (grand ? c.grand : c.rows);
  };
  q.sql = part(false);
  if (s.grandTotal == 1) q.sql += " UNION ALL " + part(true);
  q.sql += " ORDER BY 躯体区分コード, 階コード, 部位コード, 記号, 通り名, 垂直水平, ＮＯ";
  return q;
}

Query SQL_WallSlitTotal(const std::string& name, const PrintSettings& s, const DivisionFilter& f) {
  Query q;
  // Without a filter all divisions are read; there is neither a print range nor a 999 copy here.
  const std::string where = f ? " WHERE " + divisionCondition("壁スリット", s, *f, q.args, "t.") : "";
  const std::string from = " FROM 壁スリット t LEFT JOIN 階基準 k ON k.キー = t.階コード" + where;
  if (name == "壁スリット集計表") q.sql = "SELECT t.*, k.階垂直 AS 階垂直, k.階水平 AS 階水平" + from + " ORDER BY t.垂直水平, t.壁厚, t.スリット厚, t.ＮＯ";
  else if (name == "階情報")
    q.sql = "SELECT t.階コード AS 階コード, k.階垂直 AS 階垂直, k.階水平 AS 階水平" + from +
            " GROUP BY t.階コード, k.階垂直, k.階水平 ORDER BY t.階コード, k.階垂直, k.階水平";
  else if (name == "壁厚情報")
    q.sql = "SELECT t.垂直水平 AS 垂直水平, t.壁厚 AS 壁厚" + from + " GROUP BY t.垂直水平, t.壁厚 ORDER BY t.垂直水平, t.壁厚";
  else return {};
  return q;
}

Query SQL_TeichakuPlate(const std::string& name, const PrintSettings& s, const DivisionFilter& f, bool toRange) {
  if (name != "定着プレート計算-1") return {};
  Query q;
  const auto c = conditions("定着プレート計算", s, f, true, toRange, q);
  // Divisions with at least one row of PC区分コード 0 and one of 1. It begins with AND, so it can only
  // follow an existing WHERE.
  const std::string rcAndPc = " AND t.躯体区分コード IN (SELECT 躯体区分コード FROM 定着プレート計算 WHERE PC区分コード = 0"
                              " INTERSECT SELECT 躯体区分コード FROM 定着プレート計算 WHERE PC区分コード = 1)";
  const std::string from = " FROM 定着プレート計算 t LEFT JOIN 階基準 k ON k.キー = t.階コード LEFT JOIN 物件概要３鉄筋 r ON r.材種コード = t.材種コード"
                           " LEFT JOIN 物件概要３躯体区分 d ON d.躯体区分コード = t.躯体区分コード";
  const std::string same = "t.部位コード AS 部位コード, t.階コード AS 階コード, t.垂直水平指示 AS 垂直水平指示, t.記号 AS 記号, t.プルーフＳＥＱ AS プルーフＳＥＱ, "
                           "t.通り名称 AS 通り名称, t.部材コード AS 部材コード, t.材種コード AS 材種コード, t.鉄筋径 AS 鉄筋径";
  const std::string sameGroups = "t.部位コード, t.階コード, t.垂直水平指示, t.記号, t.プルーフＳＥＱ, t.通り名称, t.部材コード, t.材種コード, t.鉄筋径";
  auto part = [&](const std::string& serial, const std::string& counts, const std::string& division, const std::string& name,
                  const std::string& pc, const std::string& where) {
    return "SELECT " + serial + " AS 連番, " + same + ", " + counts + ", t.鉄筋タイプ AS 鉄筋タイプ, k.階垂直 AS 階垂直, k.階水平 AS 階水平, r.変更名称 AS 材種名称, " +
           division + " AS 躯体区分コード, " + name + " AS 躯体区分名称, " + pc + " AS PC区分コード" + from + where;
  };
  const std::string each = "t.個所 AS 個所, t.倍数 AS 倍数, t.合計個数 AS 合計個数";
  // Supplies a WHERE that is true for every row when there is no condition, so that rcAndPc can be
  // appended. c.grand needs no such help, as it always holds a WHERE when used.
  const std::string where = c.rows.empty() ? " WHERE 1" : c.rows;
  q.sql = part("t.連番", each, "t.躯体区分コード", "d.躯体区分名称", "t.PC区分コード", c.rows);
  // A division's PC total, summed over its RC and PC plates.
  q.sql += " UNION ALL " + part("1", "SUM(t.個所) AS 個所, t.倍数 AS 倍数, SUM(t.合計個数) AS 合計個数", "t.躯体区分コード", "d.躯体区分名称", "9", where + rcAndPc) +
           " GROUP BY " + sameGroups + ", t.倍数, t.鉄筋タイプ, k.階垂直, k.階水平, r.変更名称, t.躯体区分コード, d.躯体区分名称";
  if (s.grandTotal == 1) {
    // Neither 999 block is grouped, so plates keep their own rows and counts.
    q.sql += " UNION ALL " + part("t.連番", each, "999", "'総合計'", "t.PC区分コード", c.grand);
    q.sql += " UNION ALL " + part("1", each, "999", "'総合計'", "9", c.grand + rcAndPc);
  }
  q.sql += " ORDER BY 躯体区分コード, PC区分コード, 部位コード, 階コード, 記号, 連番, 垂直水平指示, プルーフＳＥＱ, 通り名称, 部材コード, 材種コード, 鉄筋径";
  return q;
}

Query SQL_TeichakuPlateTotal(const std::string& name, const PrintSettings& s, const DivisionFilter& f) {
  if (name != "定着プレート集計-1") return {};
  Query q;
  const std::string groups =
      "t.部材コード, t.コンクリート強度, t.型枠種別, t.鉄筋タイプ, t.材種コード, t.鉄筋径, t.ガス圧径１, t.ガス圧径２, t.機械式鉄筋タイプ, t.機械式材種コード, "
      "t.機械式径１, t.機械式径２, t.溶接コード, t.溶接径, t.ワイヤーコード, t.階コード, t.部位コード, t.地下地上区分, k.階垂直, k.階水平";
  // The fixed element list keeps a WHERE in the text at all times, which lets the filter below
  // join with AND.
  q.sql = "SELECT t.部位コード AS 部位コード, t.階コード AS 階コード, t.部材コード AS 部材コード, t.地下地上区分 AS 地下地上区分, t.鉄筋タイプ AS 鉄筋タイプ, "
          "t.鉄筋径 AS 鉄筋径, t.ガス圧径１ AS ガス圧径小, t.ガス圧径２ AS ガス圧径大, t.機械式鉄筋タイプ AS 機械式鉄筋タイプ, t.機械式材種コード AS 機械式材種コード, "
          "t.機械式径１ AS 機械式径小, t.機械式径２ AS 機械式径大, t.溶接径 AS 溶接径, t.コンクリート強度 AS コンクリート強度, t.型枠種別 AS 型枠種別, "
          "t.材種コード AS 材種コード, t.溶接コード AS 溶接コード, t.ワイヤーコード AS ワイヤーコード, " +
          moneySum("t.数量") +
          " AS 計, k.階垂直 AS 階垂直, k.階水平 AS 階水平 FROM 定着プレート部位階別集計 t LEFT JOIN 階基準 k ON k.キー = t.階コード"
          " WHERE t.部位コード IN (3, 4, 6, 7, 8)";
  if (f) q.sql += " AND " + divisionCondition("定着プレート部位階別集計", s, *f, q.args, "t.");
  // Using one list for grouping and sorting gives each row a distinct sort key, so the order is
  // fully determined.
  q.sql += " GROUP BY " + groups + " ORDER BY " + groups;
  return q;
}

Query SQL_HairpinCalc(const PrintSettings& s, const DivisionFilter& f, bool toRange) {
  return beamItems("かんざし筋計算", kSheetStorey, "t.通り名 AS 通り名, t.梁巾 AS 梁巾, t.梁成 AS 梁成, t.個数 AS 個数",
                   "躯体区分コード, 階コード, 部位コード, 記号, 通り名, 梁巾, 梁成", s, f, toRange);
}
Query SQL_TrestleCalc(const PrintSettings& s, const DivisionFilter& f, bool toRange) {
  return beamItems("鉄筋架台計算", kSheetStorey, "t.通り名 AS 通り名, t.梁巾 AS 梁巾, t.梁成 AS 梁成, t.個数 AS 個数",
                   "躯体区分コード, 階コード, 部位コード, 記号, 通り名, 梁巾, 梁成", s, f, toRange);
}
// The totals take 階垂直 as stored, without the fallback to 階水平 that the calculation sheets use.
Query SQL_HairpinTotal(const PrintSettings& s, const DivisionFilter& f, bool toRange) {
  return beamItems("かんざし筋集計", "k.階垂直", "t.梁成 AS 梁成, t.個数 AS 個数, t.連番 AS 連番", "躯体区分コード, 階コード, 部位コード, 記号, 梁成, 連番", s, f, toRange);
}
Query SQL_TrestleTotal(const PrintSettings& s, const DivisionFilter& f, bool toRange) {
  return beamItems("鉄筋架台集計", "k.階垂直", "t.梁巾 AS 梁巾, t.梁成 AS 梁成, t.個数 AS 個数, t.連番 AS 連番",
                   "躯体区分コード, 階コード, 部位コード, 記号, 梁巾, 梁成, 連番", s, f, toRange);
}

// Takes no settings, so the rows of all divisions are listed.
Query SQL_Grout() {
  return {"SELECT 躯体区分コード, 部位コード, 階コード, 記号, Ｘ寸法, Ｙ寸法, 面積, 個所, 通り名, ＩＤコード, 連番 FROM グラウト "
          "ORDER BY 躯体区分コード, 部位コード, 階コード, 記号, 連番",
          {}};
}

// The LEFT JOIN keeps joints whose storey is not in 階基準, with a Null 階垂直.
Query SQL_Wjoint() {
  return {"SELECT t.躯体区分コード, t.部位コード, k.階垂直 AS 階垂直, t.階コード, t.記号, t.通り名, t.縦主筋径, t.縦主筋本数, t.横主筋径, t.横主筋本数, t.壁巾, "
          "t.壁高, t.接続部位上, t.接続部位下, t.接続部位左, t.接続部位右, t.リレージョイント上, t.リレージョイント左, t.リレージョイント右, t.建具記号, "
          "t.建具寸法Ｗ, t.建具寸法Ｈ, t.建具寸法Ａ, t.建具寸法Ｂ, t.建具接続部位上, t.建具接続部位下, t.建具接続部位左, t.建具接続部位右, t.ＩＤコード, t.連番, "
          "t.グループ連番 FROM リレージョイント t LEFT JOIN 階基準 k ON k.キー = t.階コード "
          "ORDER BY t.躯体区分コード, t.部位コード, t.階コード, t.記号, t.連番, t.グループ連番",
          {}};
}

// Sorts by 連番 without returning it, which a single SELECT allows. Material and diameter come
// before the column mark, so equal bars of a storey stand together.
Query SQL_PcHashiraTeichaku() {
  return {"SELECT 躯体区分コード, 柱階コード, 柱記号, 材種コード, 鉄筋径, 鉄筋長さ, 鉄筋本数, 鉄筋数量ｍ, 梁記号, 梁通り名, 梁ＩＤコード FROM ＰＣ柱内定着筋明細 "
          "ORDER BY 躯体区分コード, 柱階コード, 材種コード, 鉄筋径, 柱記号, 連番",
          {}};
}

}  // namespace estimator::output::queries
