/*
 * Builds the text and the bound values of the PC totals query; nothing is run here. WITH tables
 * narrow 計算 to the PC rows, once for the division parts and once for the grand total, and part()
 * writes one SELECT per summary level over them. The SELECTs are joined by UNION ALL, so they must
 * all give the same columns in the same order.
 */
#include "estimator/output/queries/pc_queries.h"

#include "estimator/output/queries/query_text.h"

namespace estimator::output::queries {

namespace {

// Columns that split a group into separate result rows. Each goes into the select list, the GROUP
// BY and the ORDER BY, so a name added here must exist in 計算 and widens the result.
const char* const kAttributes[] = {"部材コード",         "コンクリート強度",   "型枠種別",     "材種コード",     "鉄筋タイプ",     "鉄筋径",
                                   "ガス圧径小",         "ガス圧径大",         "機械式材種コード", "機械式鉄筋タイプ", "機械式径小",     "機械式径大",
                                   "溶接継手材種コード", "溶接継手鉄筋タイプ", "溶接継手径小",   "溶接継手径大"};

}  // namespace

Query SQL_PcCalculate(const std::string& name, const PrintSettings& s, bool range) {
  if (name != "ＰＣ集計表") return {};
  Query q;
  // Bound by position as ?1 to ?5. The grand bounds ignore `range`. With a range set from 5 to 3,
  // ?1 is 0 and the division parts read every division, while BETWEEN 5 AND 3 leaves the grand
  // total without rows.
  q.args = {std::int64_t{range && s.rangeApplies() ? 1 : 0}, std::int64_t{s.divisionStart}, std::int64_t{s.divisionEnd},
            std::int64_t{s.grandStart()}, std::int64_t{s.grandEnd()}};
  // The PC rows with their adjusted storey (a horizontal element one storey lower, storey 1 stays).
  q.sql = "WITH r AS (SELECT t.*, CASE WHEN e.垂直水平指示 = 1 AND t.階コード > 1 THEN t.階コード - 1 ELSE t.階コード END AS 調整階, "
          "e.変更名称 AS 部位名 FROM 計算 t LEFT JOIN 部位名称 e ON e.部位コード = t.部位コード WHERE t.PC区分コード = 1 AND t.部材コード IN (1, 2, 3, 4, 7, 9) "
          "AND t.コンクリート識別 <> 1 AND (t.コンクリート数量 <> 0 OR t.型枠数量 <> 0 OR t.鉄筋数量 <> 0 OR t.ガス圧数量 <> 0 OR t.機械式数量 <> 0 "
          "OR t.溶接継手数量 <> 0)), "
          "rd AS (SELECT * FROM r WHERE ?1 = 0 OR 躯体区分コード BETWEEN ?2 AND ?3), "
          "rg AS (SELECT * FROM r WHERE 躯体区分コード BETWEEN ?4 AND ?5 AND (SELECT COUNT(DISTINCT 躯体区分コード) FROM 計算 WHERE 躯体区分コード BETWEEN ?4 AND ?5) > 1), "
          // Each take-off line once: its members are 通り倍数, whatever rows it made.
          "ld AS (SELECT DISTINCT 躯体区分コード, 部位コード, 調整階, 記号, 通り倍数, プルーフＳＥＱ, 資料拾い FROM rd), "
          "lg AS (SELECT DISTINCT 躯体区分コード, 部位コード, 調整階, 記号, 通り倍数, プルーフＳＥＱ, 資料拾い FROM rg)";
  std::string attributes, groups, order;
  for (const char* a : kAttributes) {
    attributes += std::string(", t.") + a + " AS " + a;
    groups += std::string(", t.") + a;
  }
  // Type 1 drops the mark from the grouping, type 2 the storey as well, and grand the division;
  // 999 or '' fills a dropped column.
  auto part = [&](bool grand, int type) {
    const std::string src = grand ? "rg" : "rd", lines = grand ? "lg" : "ld";
    std::string keys = grand ? "" : "躯体区分コード, ";
    keys += "部位コード";
    if (type <= 1) keys += ", 調整階";
    if (type == 0) keys += ", 記号";
    std::string on;
    // Derives the join from the key list, so it always matches the GROUP BY of the count:
    // part(true, 1) gives "c.部位コード = t.部位コード AND c.調整階 = t.調整階".
    for (std::size_t at = 0; at < keys.size();) {
      const auto comma = keys.find(", ", at);
      const std::string k = keys.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
      on += (on.empty() ? "" : " AND ") + std::string("c.") + k + " = t." + k;
      if (comma == std::string::npos) break;
      at = comma + 2;
    }
    // Members are summed apart from the quantities, as joining the lines directly would multiply
    // both. A mark with 台数 4 and three bar sizes shows 4 on all three rows, so 台数 must not be
    // added up over them.
    const std::string count = "(SELECT " + keys + ", SUM(通り倍数) AS 台数 FROM " + lines + " GROUP BY " + keys + ") c";
    return std::string("SELECT ") + (grand ? "999" : "t.躯体区分コード") + " AS 躯体区分コード, " + (grand ? "'総合計'" : "d.躯体区分名称") +
           " AS 躯体区分名称, t.部位コード AS 部位コード, t.部位名 AS 部位名称, " + (type <= 1 ? "t.調整階" : "999") + " AS 階コード, " +
           (type <= 1 ? "k.階垂直" : "''") + " AS 階垂直, " + (type == 0 ? "t.記号" : "''") + " AS 記号, c.台数 AS 台数" + attributes + ", " +
           moneySum("t.コンクリート数量") + " AS コンクリート数量, " + moneySum("t.型枠数量") + " AS 型枠数量, " + moneySum("t.鉄筋数量") + " AS 鉄筋数量, (" +
           moneySum("t.鉄筋数量") + " / 10000.0) * w.重量 AS 鉄筋重量, " + moneySum("t.ガス圧数量") + " AS ガス圧数量, " + moneySum("t.機械式数量") +
           " AS 機械式数量, " + moneySum("t.溶接継手数量") + " AS 溶接継手数量, i.部材コード集計順 AS 部材コード集計順, " + std::to_string(type) +
           " AS レコードタイプ FROM " + src + " t LEFT JOIN 物件概要３躯体区分 d ON d.躯体区分コード = t.躯体区分コード LEFT JOIN 階基準 k ON k.キー = t.調整階"
           " LEFT JOIN 物件単重 w ON w.材種コード = t.材種コード AND w.径 = t.鉄筋径 LEFT JOIN 印刷用部材コード i ON i.部材コード = t.部材コード LEFT JOIN " +
           count + " ON " + on + " GROUP BY " + (grand ? "" : "t.躯体区分コード, d.躯体区分名称, ") + "t.部位コード, t.部位名" +
           (type <= 1 ? ", t.調整階, k.階垂直" : "") + (type == 0 ? ", t.記号" : "") + ", c.台数" + groups + ", i.部材コード集計順, w.重量";
  };
  q.sql += " " + part(false, 0) + " UNION ALL " + part(false, 1) + " UNION ALL " + part(false, 2);
  if (s.grandTotal == 1) q.sql += " UNION ALL " + part(true, 0) + " UNION ALL " + part(true, 1) + " UNION ALL " + part(true, 2);
  // 999 sorts the totals behind lower storey and division codes; レコードタイプ puts a storey total after
  // its marks.
  q.sql += " ORDER BY 躯体区分コード, 部位コード, 階コード, レコードタイプ, 記号, 部材コード集計順";
  for (const char* a : kAttributes)
    if (std::string(a) != "部材コード") q.sql += std::string(", ") + a;
  q.sql += ", 部材コード";
  return q;
}

}  // namespace estimator::output::queries
