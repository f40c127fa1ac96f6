/*
 * Turns print settings and a query name into SQL text with its bound arguments; nothing is run
 * here. The material totals are a UNION ALL of one SELECT per layer, repeated without the division
 * for the grand total. The two comparison reports share one builder and differ in source table,
 * fixed condition and grouping. The small queries come from a table of fixed texts or, where input
 * narrows them, are built with arguments. A name that a by-name function does not know gives an
 * empty Query.
 */
#include "estimator/output/queries/material_queries.h"

#include "estimator/output/queries/query_text.h"

namespace estimator::output::queries {

namespace {

using platform::db::Value;

// rows is spliced in after an AND, so a condition with OR at its top level would need its own
// brackets.
struct Layer {
  int code;
  const char* name;
  const char* rows;  // on 躯体材料別集計 m and 階基準 k
};

// Materials below 16 are the building's, 16 and above the exterior works'. A building row whose
// storey has no name belongs to no layer of the split form.
const Layer kSplitLayers[] = {
    {1, "地上", "m.材料別集計コード < 16 AND k.階垂直 IS NOT NULL AND k.階垂直 <> 'F' AND k.階垂直 NOT LIKE 'B%'"},
    {2, "地下", "m.材料別集計コード < 16 AND k.階垂直 LIKE 'B%'"},
    {3, "基礎", "m.材料別集計コード < 16 AND k.階垂直 = 'F'"},
    {4, "外構", "m.材料別集計コード >= 16"}};
// Here the storey plays no part: a building row of code 15 without a storey name counts in 本体,
// though the split form leaves it out.
const Layer kWholeLayers[] = {{1, "本体", "m.材料別集計コード < 16"}, {2, "外構", "m.材料別集計コード >= 16"}};

// The comparison sums of `source` (alias a, optionally joined to 階基準 kk).
Query comparison(const std::string& select, const std::string& from, const std::string& alias, const std::string& fixed,
                 const std::string& group, const std::string& order, const std::string& table, const PrintSettings& s,
                 const std::optional<ReportFilter>& f) {
  Query q;
  // alias carries its dot ("k."), and fixed stands unbracketed between ANDs. A material without a
  // match gives Null in its join, and Null = 0 is not true, so a row passes through the material
  // it does match, or through comparison column 4 without any. The BETWEEN likewise drops rows
  // that have no 印刷用部材コード.
  q.sql = "SELECT " + select + " FROM " + from + " LEFT JOIN 印刷用部材コード i ON i.部材コード = " + alias +
          "部材コード LEFT JOIN 物件概要３鉄筋 g3t ON g3t.材種コード = " + alias +
          "材種コード LEFT JOIN 物件概要３コンクリート g3c ON g3c.コンクリート強度 = " + alias +
          "コンクリート強度 LEFT JOIN 物件概要３型枠 g3k ON g3k.型枠種別 = " + alias + "型枠種別 WHERE i.部材コード比較順 BETWEEN 1 AND 4 AND " +
          fixed + " AND (g3t.歩掛対象外 = 0 OR g3c.歩掛対象外 = 0 OR g3k.歩掛対象外 = 0 OR i.部材コード比較順 = 4)";
  if (f) q.sql += " AND " + divisionCondition(table, s, *f, q.args, alias);
  q.sql += " GROUP BY " + group + " ORDER BY " + order;
  return q;
}

}  // namespace

Query SQL_KutaiMaterialTotal(const PrintSettings& s) {
  Query q;
  // Bound once for the whole union: the numbered ?1 and ?2 recur in every branch and in the grand
  // total's count. They must be present exactly when the range text below is.
  if (s.rangeApplies()) q.args = {std::int64_t{s.divisionStart}, std::int64_t{s.divisionEnd}};
  const std::string range = s.rangeApplies() ? " AND m.躯体区分コード BETWEEN ?1 AND ?2" : "";
  const bool split = s.layers == 1;
  const auto* layers = split ? kSplitLayers : kWholeLayers;
  // The pointer has lost the array's length, so count must follow the size of the array chosen.
  const int count = split ? 4 : 2;
  // A grand branch leaves the division out of SELECT and GROUP BY, so one sum spans the divisions.
  // Its COUNT condition drops the total when it would only repeat a single division: with the
  // range 2 to 2 the count is 1, 1 > 1 fails, and no 999 row appears.
  auto part = [&](const Layer& l, bool grand) {
    return std::string("SELECT ") + (grand ? "999" : "m.躯体区分コード") + " AS 躯体区分コード, " + (grand ? "'総合計'" : "d.躯体区分名称") +
           " AS 躯体区分名称, " + std::to_string(l.code) + " AS 層コード, '" + l.name +
           "' AS 層, m.材料別集計コード AS 材料別集計コード, m.材料名称 AS 材料名称, m.分類名称 AS 分類名称, m.規格名称 AS 規格名称, " +
           moneySum("m.数量") + " AS 数量, m.単位 AS 単位, MIN(m.キー) AS 分類ソート用キー FROM 躯体材料別集計 m"
           " LEFT JOIN 物件概要３躯体区分 d ON d.躯体区分コード = m.躯体区分コード LEFT JOIN 階基準 k ON m.階コード = k.キー WHERE m.数量 <> 0" +
           range + " AND " + l.rows +
           (grand ? " AND (SELECT COUNT(DISTINCT 躯体区分コード) FROM 躯体材料別集計" +
                        std::string(s.rangeApplies() ? " WHERE 躯体区分コード BETWEEN ?1 AND ?2" : "") + ") > 1"
                  : "") +
           " GROUP BY " + (grand ? "" : "m.躯体区分コード, d.躯体区分名称, ") + "m.材料別集計コード, m.分類名称, m.材料名称, m.規格名称, m.単位";
  };
  for (int i = 0; i < count; ++i) q.sql += (q.sql.empty() ? "" : " UNION ALL ") + part(layers[i], false);
  if (s.grandTotal == 1)
    for (int i = 0; i < count; ++i) q.sql += " UNION ALL " + part(layers[i], true);
  // The last keys keep one material's classifications in the order the totals pass wrote them.
  q.sql += " ORDER BY 躯体区分コード, 躯体区分名称, 層コード, 層, 材料別集計コード, 材料名称, 分類ソート用キー";
  return q;
}

Query SQL_PartComparison(const std::string& name, const PrintSettings& s, const std::optional<ReportFilter>& filter) {
  if (name != "部位別比較") return {};
  return comparison("k.部位コード AS 部位コード, i.部材コード比較順 AS 部材コード, " + moneySum("k.数量") + " AS 値", "部位別集計 k", "k.",
                    "k.部位コード BETWEEN 1 AND 15", "k.部位コード, i.部材コード比較順", "k.部位コード, i.部材コード比較順", "部位別集計", s, filter);
}

Query SQL_FloorComparison(const std::string& name, const PrintSettings& s, const std::optional<ReportFilter>& filter) {
  if (name != "階別比較-1") return {};
  // The conditions on kk drop sums whose storey has no 階基準 row or a blank name. Area and height
  // are in the grouping because they are selected beside the sum.
  return comparison("kk.階垂直 AS 階垂直, kk.面積 AS 面積, kk.階高 AS 階高, ks.階コード AS 階コード, i.部材コード比較順 AS 部材コード, " +
                        moneySum("ks.数量") + " AS 計",
                    "階別集計 ks LEFT JOIN 階基準 kk ON ks.階コード = kk.キー", "ks.", "kk.階垂直 IS NOT NULL AND TRIM(kk.階垂直) <> ''",
                    "kk.階垂直, kk.面積, kk.階高, ks.階コード, i.部材コード比較順", "ks.階コード, i.部材コード比較順", "階別集計", s, filter);
}

Query SQL_ACT(const std::string& name, const PrintSettings& s, const ActInput& input) {
  static const std::pair<const char*, const char*> kWhole[] = {
      {"物件概要１", "SELECT * FROM 物件概要１"},
      {"物件概要２", "SELECT * FROM 物件概要２"},
      {"コンクリート", "SELECT * FROM 物件概要３コンクリート ORDER BY コンクリート強度"},
      {"型枠", "SELECT * FROM 物件概要３型枠 ORDER BY 型枠種別"},
      {"鉄筋", "SELECT * FROM 物件概要３鉄筋 ORDER BY 材種コード"},
      {"溶接", "SELECT * FROM 物件概要３溶接 ORDER BY 溶接コード"},
      {"ワイヤー", "SELECT * FROM 物件概要３ワイヤー ORDER BY ワイヤーコード"},
      {"物件概要６", "SELECT * FROM 物件概要６"},
      {"計算情報", "SELECT * FROM 計算情報"},
      {"印刷情報", "SELECT * FROM 印刷情報"},
      {"躯体区分件数", "SELECT COUNT(躯体区分コード) FROM 物件概要３躯体区分 WHERE 選択区分 = 1"},
      {"外構名称", "SELECT 外構コード, 名称 FROM 物件概要３外構 ORDER BY 外構コード, 名称"}};
  for (const auto& [n, sql] : kWhole)
    if (name == n) return {sql, {}};
  if (name == "物件単重") {
    // Each value compared with its column first: a server takes the value's type from there.
    Query q{"SELECT 重量 FROM 物件単重 WHERE (材種コード = ?1 OR ?1 IS NULL) AND (径 = ?2 OR ?2 IS NULL) ORDER BY 材種コード, 径", {}};
    // The order of the two pushes decides which is ?1 and which ?2, so an absent value still takes
    // its place.
    if (input.material) q.args.emplace_back(std::in_place_type<std::string>, *input.material);
    else q.args.emplace_back();
    if (input.diameter) q.args.emplace_back(std::in_place_type<double>, *input.diameter);
    else q.args.emplace_back();
    return q;
  }
  if (name == "躯体区分") {
    Query q;
    q.args = {std::int64_t{input.chosenDivisions ? 1 : 0}, std::int64_t{s.rangeApplies() ? 1 : 0}, std::int64_t{s.divisionStart},
              std::int64_t{s.divisionEnd}};
    // ?1 and ?2 are switches: at 0 their test passes for every row. All four arguments are
    // therefore bound whatever the settings, and the total's SELECT can reuse the same text.
    const std::string where = " WHERE (?1 = 0 OR 選択区分 = 1) AND (?2 = 0 OR 躯体区分コード BETWEEN ?3 AND ?4)";
    q.sql = "SELECT 躯体区分コード, 躯体区分名称, 躯体区分面積, 躯体区分容積, 選択区分 FROM 物件概要３躯体区分" + where;
    // The grand total comes last, with the sums of the same divisions (Null when there are none).
    if (s.grandTotal == 1)
      q.sql += " UNION ALL SELECT 999, '総合計', " + moneyTotal("躯体区分面積") + ", " + moneyTotal("躯体区分容積") + ", 1 FROM 物件概要３躯体区分" + where;
    // Sorts the whole union. The total has no GROUP BY, so its row comes even for one division or
    // none, unlike in the material totals.
    q.sql += " ORDER BY 躯体区分コード";
    return q;
  }
  return {};
}

}  // namespace estimator::output::queries
