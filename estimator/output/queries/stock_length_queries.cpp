/*
 * Builds the SQL text and bound arguments of the stock-length and formwork lists and leaves
 * running them to the caller. Where a query has division bounds, bounds() must come first: it sets
 * the four arguments and opens the statement with the row p that the range fragments read. Blocks
 * of division rows and of grand-total copies under 999 are then joined with UNION ALL, and one
 * ORDER BY at the end sorts them together by output column name.
 */
#include "estimator/output/queries/stock_length_queries.h"

namespace estimator::output::queries {

namespace {

// Overwrites args, so it has to run before any other argument is added. The order of the four
// values must match ?1 to ?4; p names all of them, so they are bound even when no range fragment
// is used.
std::string bounds(const PrintSettings& s, std::vector<platform::db::Value>& args) {
  args = {std::int64_t{s.divisionStart}, std::int64_t{s.divisionEnd}, std::int64_t{s.grandStart()}, std::int64_t{s.grandEnd()}};
  // kai: the storeys by the number of their SEQ text, worked out once and looked up by an index
  // the engine builds, instead of converting every storey's text again for every row.
  // + 0: whole numbers on a server too, which would take the bare values for texts
  return "WITH p(s, e, gs, ge) AS (SELECT ?1 + 0, ?2 + 0, ?3 + 0, ?4 + 0), "
         "kai AS MATERIALIZED (SELECT CAST(TRIM(SEQ) AS INTEGER) AS 階番号, 階垂直 FROM 階基準) ";
}

// Needs the alias t and the row p. The leading AND needs a condition before it, which the blocks
// supply as WHERE 1.
constexpr const char* kRange = " AND t.躯体区分コード BETWEEN (SELECT s FROM p) AND (SELECT e FROM p)";
constexpr const char* kGrandRange = " AND t.躯体区分コード BETWEEN (SELECT gs FROM p) AND (SELECT ge FROM p)";

// The count does not depend on the row being tested, so it admits the whole grand-total block or
// none of it. With division 3 alone in the range the count is 1 and no 999 rows appear.
std::string andGrandSpansDivisions(const std::string& table) {
  return " AND (SELECT COUNT(DISTINCT 躯体区分コード) FROM " + table +
         " WHERE 躯体区分コード BETWEEN (SELECT gs FROM p) AND (SELECT ge FROM p)) > 1";
}

// INTERSECT keeps the divisions found under both PC values. A division with RC rows alone gets no
// total 9, which would merely repeat them.
std::string andRcAndPcOfT(const std::string& table) {
  return " AND t.躯体区分コード IN (SELECT 躯体区分コード FROM " + table + " WHERE PC区分コード = 0 INTERSECT SELECT 躯体区分コード FROM " + table +
         " WHERE PC区分コード = 1)";
}

Query stockLength(int layout, const PrintSettings& s) {
  Query q;
  const std::string with = bounds(s, q.args);
  // A column added for a layout must also stand in groupLayout. UNION ALL matches columns by
  // position, so every block takes its list from these same strings.
  const std::string layoutColumns = layout == 2 ? "t.部位コード AS 部位コード, buiM.SEQ AS SEQ, " : layout == 3 ? "k.階垂直 AS 階垂直, " : "";
  const std::string storey = layout == 3 ? ", t.階コード AS 階コード" : "";
  const std::string groupLayout = layout == 2 ? ", t.部位コード, buiM.SEQ" : layout == 3 ? ", k.階垂直, t.階コード" : "";
  const std::string from = " FROM 定尺集計 t LEFT JOIN 物件概要３鉄筋 r ON r.材種コード = t.材種コード"
                           " LEFT JOIN 部位名称 buiM ON buiM.部位コード = t.部位コード"
                           " LEFT JOIN 物件概要３躯体区分 d ON d.躯体区分コード = t.躯体区分コード" +
                           std::string(layout == 3 ? " LEFT JOIN kai k ON k.階番号 = t.階コード" : "");
  // extraGroup names the division and PC columns that are real columns in this block; those passed
  // as constants are left out, which is what merges their rows into one sum.
  auto block = [&](const std::string& division, const std::string& name, const std::string& pc, const std::string& where,
                   const std::string& extraGroup) {
    return "SELECT r.変更名称 AS 名称, t.編集長さ AS 編集長さ, SUM(t.編集本数) AS 編集本数の合計, " + layoutColumns +
           "t.材種コード AS 材種コード, t.鉄筋タイプ AS 鉄筋タイプ, t.鉄筋径 AS 鉄筋径" + storey + ", " + division + " AS 躯体区分コード, " + name + " AS 躯体区分名称, " + pc +
           " AS PC区分コード" + from + " WHERE 1" + where + " GROUP BY r.変更名称, t.編集長さ" + groupLayout +
           ", t.材種コード, t.鉄筋タイプ, t.鉄筋径" + extraGroup;
  };
  const std::string range = s.rangeApplies() ? kRange : "";
  q.sql = with + block("t.躯体区分コード", "d.躯体区分名称", "t.PC区分コード", range, ", t.躯体区分コード, d.躯体区分名称, t.PC区分コード");
  // The constant 9 replaces the PC column and the grouping drops it, so both kinds add up: 10 RC
  // bars and 4 PC bars of one length and material give rows 0 with 10, 1 with 4 and 9 with 14.
  q.sql += " UNION ALL " + block("t.躯体区分コード", "d.躯体区分名称", "9", andRcAndPcOfT("定尺集計") + range, ", t.躯体区分コード, d.躯体区分名称");
  if (s.grandTotal == 1) {
    const std::string grand = std::string(kGrandRange) + andGrandSpansDivisions("定尺集計");
    q.sql += " UNION ALL " + block("999", "'総合計'", "t.PC区分コード", grand, ", t.PC区分コード");
    q.sql += " UNION ALL " + block("999", "'総合計'", "9", andRcAndPcOfT("定尺集計") + grand, "");
  }
  if (layout == 1) q.sql += " ORDER BY 躯体区分コード, PC区分コード, 鉄筋タイプ, 材種コード, 鉄筋径, 編集長さ, 名称";
  if (layout == 2) q.sql += " ORDER BY 躯体区分コード, PC区分コード, 鉄筋タイプ, SEQ, 部位コード, 材種コード, 鉄筋径, 編集長さ, 名称";
  if (layout == 3) q.sql += " ORDER BY 躯体区分コード, PC区分コード, 階コード, 鉄筋タイプ, 材種コード, 鉄筋径, 編集長さ, 名称, 階垂直";
  return q;
}

}  // namespace

Query SQL_FixMeasure(const std::string& name, const PrintSettings& s) {
  if (name == "定尺集計-1") return stockLength(1, s);
  if (name == "定尺集計-2") return stockLength(2, s);
  if (name == "定尺集計-3") return stockLength(3, s);
  // Takes the lowest material code, and binds no arguments because the text has no parameters.
  if (name == "物件単重") return {"SELECT 材種コード FROM 物件単重 ORDER BY 材種コード, 径 LIMIT 1", {}};
  return {};
}

Query SQL_SmallFrame(const std::string& name, const PrintSettings& s, GrandTotalOrder grand) {
  if (name != "小口型枠集計") return {};
  Query q;
  const std::string with = bounds(s, q.args);
  auto block = [&](const std::string& division, const std::string& divisionName, const std::string& where) {
    std::string columns;
    // 躯体区分コード stays the element's own division even on the 999 copies, where only 集計躯体区分コード
    // changes. The order by division inside the grand total depends on that.
    for (const char* c : {"連番", "集計先部位コード", "階コード", "接続部位コード", "型枠種別", "通り名称", "プルーフＳＥＱ", "超面積", "個所", "倍数",
                          "合計面積", "記号", "躯体区分コード", "PC区分コード", "PC区分コードサブ"})
      columns += std::string("t.") + c + " AS " + c + ", ";
    return "SELECT " + columns + "k.階垂直 AS 階垂直, k.階水平 AS 階水平, e.SEQ AS SEQ, " +
           division + " AS 集計躯体区分コード, " + divisionName +
           " AS 躯体区分名称 FROM 小口型枠 t LEFT JOIN 階基準 k ON k.キー = t.階コード LEFT JOIN 部位名称 e ON e.部位コード = t.集計先部位コード "
           "LEFT JOIN 物件概要３躯体区分 d ON d.躯体区分コード = t.躯体区分コード WHERE 1" + where;
  };
  q.sql = with + block("t.躯体区分コード", "d.躯体区分名称", s.rangeApplies() ? kRange : "");
  if (s.grandTotal == 1) q.sql += " UNION ALL " + block("999", "'総合計'", std::string(kGrandRange) + andGrandSpansDivisions("小口型枠"));
  // The grand-total copies after every division's rows; among them either those of all divisions
  // together (under 総合計 an element and its subtotals span the divisions) or division by division.
  q.sql += std::string(" ORDER BY 集計躯体区分コード, ") + (grand == GrandTotalOrder::ByDivision ? "躯体区分コード, " : "") +
           "SEQ, 集計先部位コード, 階コード, 接続部位コード, 型枠種別, 連番";
  return q;
}

Query SQL_KosyoTotal(const PrintSettings& s) {
  Query q;
  const std::string with = bounds(s, q.args);
  // An element with 垂直水平指示 1 counts for the storey below: 階コード 3 becomes 2, while 1 stays 1.
  // Without a matching 部位名称 row the test is not true and the code stays as stored. 階垂直 is looked
  // up by the adjusted code.
  const std::string adjusted =
      "(SELECT h.連番 AS 連番, CASE WHEN b.垂直水平指示 = 1 AND h.階コード > 1 THEN h.階コード - 1 ELSE h.階コード END AS 階コード "
      "FROM 高所 h LEFT JOIN 部位名称 b ON b.部位コード = h.部位コード)";
  auto block = [&](const std::string& division, const std::string& divisionName, const std::string& where) {
    return "SELECT " + division + " AS 躯体区分コード, " + divisionName +
           " AS 躯体区分名称, a.階コード AS 階コード, k.階垂直 AS 階垂直, t.部位コード AS 部位コード, t.記号 AS 記号, t.通り名 AS 通り名, "
           "t.計算式 AS 計算式, t.数量 AS 数量 FROM 高所 t JOIN " + adjusted +
           " a ON a.連番 = t.連番 LEFT JOIN 物件概要３躯体区分 d ON d.躯体区分コード = t.躯体区分コード LEFT JOIN 階基準 k ON k.キー = a.階コード "
           "WHERE 1" + where;
  };
  const std::string range = s.divisionRange == 1 ? kRange : "";
  q.sql = with + block("t.躯体区分コード", "d.躯体区分名称", range);
  if (s.grandTotal == 1) q.sql += " UNION ALL " + block("999", "'総合計'", range + andGrandSpansDivisions("高所"));
  q.sql += " ORDER BY 躯体区分コード, 階コード, 部位コード, 記号, 通り名, 計算式, 数量";
  return q;
}

Query SQL_Tomekata() {
  return {"SELECT 躯体区分コード, 部位コード, 階コード, 記号, Ｘ寸法, Ｙ寸法, 周長, 小口長さ, 個所, 通り名, ＩＤコード, 連番 FROM 止め型枠 "
          "ORDER BY 躯体区分コード, 部位コード, 階コード, 記号, 連番",
          {}};
}

}  // namespace estimator::output::queries
