/*
 * Builds the three structure ratio queries, which set the concrete, formwork and rebar quantities
 * of 総合構造比率集計 against floor areas. The first two share the WITH tables of common() and the layer
 * split of layers(); one merges the storeys, the other keeps them apart. The PC query follows the
 * same pattern in its own text, since it also carries the PC codes of a row. In all three a row is
 * filtered, copied under 999 for the grand total, given a line (線) and only then summed, so the
 * line rules hold for the grand total too.
 */
#include "estimator/output/queries/ratio_queries.h"

#include "estimator/output/queries/query_text.h"

namespace estimator::output::queries {

namespace {

// The rows counted, the divisions (with the grand total) and the numeric storey areas.
std::string common(const PrintSettings& s, std::vector<platform::db::Value>& args) {
  // Replaces whatever args held. The numbers ?1 to ?4 are fixed in the text below, so a caller
  // that needs another value must append it as ?5. With ?1 at 0 the bounds in ?2 and ?3 have no
  // effect.
  args = {std::int64_t{s.rangeApplies() ? 1 : 0}, std::int64_t{s.divisionStart}, std::int64_t{s.divisionEnd}, std::int64_t{s.grandTotal}};
  // A plain decimal number (sign, digits, one point) that fits the area column (8 digits, 2 decimals).
  const std::string a = "TRIM(面積)";
  // 面積 is free text, and a CAST alone would turn "abc" into 0 and "12m" into 12. Signs are barred
  // from the second character on: "-12.5" passes, while "1-2", "1.2.3" and "." are left out. A
  // storey that fails has no row in st and adds nothing to an area.
  const std::string numeric = a + " <> '' AND " + a + " NOT GLOB '*[^0-9.+-]*' AND SUBSTR(" + a + ", 2) NOT GLOB '*[+-]*' AND " + a +
                              " NOT GLOB '*.*.*' AND " + a + " GLOB '*[0-9]*' AND ABS(CAST(" + a + " AS REAL)) < 1000000";
  // The text ends in a comma, so the caller must go on with another WITH table. Areas are rounded
  // to two decimals and then scaled like the quantities: "123.456" becomes 123.46 and then
  // 1234600. The test for a second division counts stored rows even where their quantity is 0, so
  // 999 can appear in dv beside a single division with quantities.
  return "WITH src AS (SELECT t.躯体区分コード AS 区分, t.部位コード AS 部位, t.部材コード AS 部材, t.数量 AS 数量, COALESCE(t.構造土間フラグ, 0) AS 土間, "
         "t.階コード AS 階コード, k.階垂直 AS 階垂直 FROM 総合構造比率集計 t LEFT JOIN 階基準 k ON k.キー = t.階コード "
         "WHERE t.数量 <> 0 AND t.部材コード IN (1, 2, 3) AND (?1 = 0 OR t.躯体区分コード BETWEEN ?2 AND ?3)), "
         // The grand total takes every counted row once more under 999.
         "src2 AS (SELECT * FROM src UNION ALL SELECT 999, 部位, 部材, 数量, 土間, 階コード, 階垂直 FROM src WHERE ?4 = 1 AND "
         "(SELECT COUNT(DISTINCT 躯体区分コード) FROM 総合構造比率集計 WHERE ?1 = 0 OR 躯体区分コード BETWEEN ?2 AND ?3) > 1), "
         // The divisions with quantities, and the grand total wherever two divisions hold rows at all.
      "dv AS (SELECT x.区分 AS 躯体区分コード, CASE WHEN x.区分 = 999 THEN '総合計' ELSE d.躯体区分名称 END AS 躯体区分名称 FROM (SELECT DISTINCT 区分 FROM src "
      "UNION SELECT 999 WHERE ?4 = 1 AND (SELECT COUNT(DISTINCT 躯体区分コード) FROM 総合構造比率集計 WHERE ?1 = 0 OR 躯体区分コード BETWEEN ?2 AND ?3) > 1) x "
         "LEFT JOIN 物件概要３躯体区分 d ON d.躯体区分コード = x.区分 AND x.区分 <> 999), "
         "st AS (SELECT キー, 階垂直, CAST(ROUND(ROUND(CAST(" + a + " AS REAL), 2) * 10000) AS INTEGER) AS 面積 FROM 階基準 WHERE " + numeric + "), ";
}

// The layers of a counted row (alias r of src2): 層コード and the element line.
constexpr const char* kAbove = "r.階垂直 <> 'F' AND r.階垂直 NOT LIKE 'B%'";
// Layers 1 to 3 do not overlap: `body` leaves out what `foundation` takes by element or ground
// slab flag, and the storey tests part the rest. Element 9 with 土間 1 on an upper storey therefore
// counts as foundation, not as above ground. A row whose storey is not in 階基準 has a Null 階垂直,
// which fails every storey test, so it reaches layer 3 only through its element or flag.
std::string layers(bool overall) {
  const std::string body = "r.部位 < 80 AND r.部位 NOT IN (1, 2, 3, 4, 13) AND r.土間 <> 1";
  const std::string foundation = "r.部位 < 80 AND r.部位 <> 13 AND (r.階垂直 = 'F' OR (r.部位 = 9 AND r.土間 = 1) OR r.部位 IN (1, 2, 3, 4))";
  std::string out = "SELECT r.*, 1 AS 層コード, r.部位 AS 線 FROM src2 r WHERE " + body + " AND " + kAbove +
                    " UNION ALL SELECT r.*, 2, r.部位 FROM src2 r WHERE " + body + " AND r.階垂直 LIKE 'B%'" +
                    " UNION ALL SELECT r.*, 3, r.部位 FROM src2 r WHERE " + foundation;
  if (overall)
    out += " UNION ALL SELECT r.*, 4, 1 FROM src2 r WHERE " + foundation + " UNION ALL SELECT r.*, 4, r.部位 FROM src2 r WHERE " + body +
           " AND r.階垂直 <> 'F'";
  out += " UNION ALL SELECT r.*, 5, r.部位 FROM src2 r WHERE r.部位 = 13 UNION ALL SELECT r.*, 6, 99 FROM src2 r WHERE r.部位 >= 80";
  return out;
}

// The CASE has no ELSE, so a material without rows sums to Null, not 0. SQL_StructureRatio relies
// on this to tell an empty line from one with quantities.
std::string sums() {
  auto kind = [](int k) { return moneySum("CASE WHEN 部材 = " + std::to_string(k) + " THEN 数量 END"); };
  return kind(1) + " AS c, " + kind(2) + " AS f, " + kind(3) + " AS r";
}

// The % is a placeholder for the table alias, filled in by layerName(), which replaces only the
// first one. Layer 6 falls to the ELSE.
constexpr const char* kLayerName = "CASE %.層コード WHEN 1 THEN '地上' WHEN 2 THEN '地下' WHEN 3 THEN '基礎' WHEN 4 THEN '総合' WHEN 5 THEN '土間' ELSE '外構' END";

std::string layerName(const std::string& alias) {
  std::string out = kLayerName;
  out.replace(out.find('%'), 1, alias);
  return out;
}

}  // namespace

Query SQL_StructureRatio(const PrintSettings& s) {
  Query q;
  // The cross join of dv and sk gives every division the full list of lines, with Null quantities
  // and a Null area where g has no match. A line added in layers() needs its partner in sk, or its
  // sums are lost in the left join. Layers 5 and 6 have no row in ar and so no area. SEQ is Null
  // for 基礎 in layer 4, which SQLite sorts ahead of the numbered elements.
  q.sql = common(s, q.args) + "lr AS (" + layers(true) + "), g AS (SELECT 区分, 層コード, 線, " + sums() +
          " FROM lr GROUP BY 区分, 層コード, 線), "
          "ar AS (SELECT 1 AS 層コード, SUM(面積) AS 面積 FROM st WHERE 階垂直 <> 'F' AND 階垂直 NOT LIKE 'B%' "
          "UNION ALL SELECT 2, SUM(面積) FROM st WHERE 階垂直 LIKE 'B%' UNION ALL SELECT 3, SUM(面積) FROM st WHERE 階垂直 = 'F' "
          "UNION ALL SELECT 4, SUM(面積) FROM st WHERE 階垂直 IS NOT NULL), "
          "sk AS (SELECT 1 AS 層コード, 部位コード, 変更名称 AS 部位名称, SEQ FROM 部位名称 WHERE 部位コード NOT IN (1, 2, 3, 4, 13) "
          "UNION ALL SELECT 2, 部位コード, 変更名称, SEQ FROM 部位名称 WHERE 部位コード NOT IN (1, 2, 3, 4, 13) "
          "UNION ALL SELECT 3, 部位コード, 変更名称, SEQ FROM 部位名称 WHERE 部位コード <> 13 UNION ALL SELECT 4, 1, '基礎', NULL "
          "UNION ALL SELECT 4, 部位コード, 変更名称, SEQ FROM 部位名称 WHERE 部位コード NOT IN (1, 2, 3, 4, 13) "
          "UNION ALL SELECT 5, 部位コード, 変更名称, SEQ FROM 部位名称 WHERE 部位コード = 13 UNION ALL SELECT 6, 99, '外構', NULL) "
          "SELECT dv.躯体区分コード AS 躯体区分コード, dv.躯体区分名称 AS 躯体区分名称, " +
          layerName("sk") +
          " AS 層, sk.層コード AS 層コード, sk.部位コード AS 部位コード, sk.部位名称 AS 部位名称, g.c AS コンクリート数量, g.f AS 型枠数量, g.r AS 鉄筋数量, "
          "CASE WHEN g.c IS NULL AND g.f IS NULL AND g.r IS NULL THEN NULL ELSE ar.面積 END AS 対象面積, sk.SEQ AS SEQ "
          "FROM dv CROSS JOIN sk LEFT JOIN g ON g.区分 = dv.躯体区分コード AND g.層コード = sk.層コード AND g.線 = sk.部位コード "
          "LEFT JOIN ar ON ar.層コード = sk.層コード ORDER BY dv.躯体区分コード, dv.躯体区分名称, sk.層コード, sk.SEQ, sk.部位コード, sk.部位名称";
  return q;
}

Query SQL_StructureFloorRatio(const PrintSettings& s) {
  Query q;
  // Here dv is joined to g directly, so only lines with quantities appear. Foundation rows can lie
  // on any storey through their element, which is why the F area is repeated for each: F storeys
  // of 100 and 50 give 1500000 everywhere. Without a usable F area the sum is Null, but the rows
  // remain.
  q.sql = common(s, q.args) + "lr AS (" + layers(false) + "), g AS (SELECT 区分, 層コード, 線, 階コード, 階垂直, " + sums() +
          " FROM lr GROUP BY 区分, 層コード, 線, 階コード, 階垂直), "
          // Above ground and basement: the storey's own area; foundation: all F storeys, on every storey.
          "ar AS (SELECT 1 AS 層コード, キー, 面積 FROM st WHERE 階垂直 <> 'F' AND 階垂直 NOT LIKE 'B%' "
          "UNION ALL SELECT 2, キー, 面積 FROM st WHERE 階垂直 LIKE 'B%' "
          "UNION ALL SELECT 3, k.キー, fa.面積 FROM 階基準 k CROSS JOIN (SELECT SUM(f.面積) AS 面積 FROM st f WHERE f.階垂直 = 'F') fa) "
          "SELECT dv.躯体区分コード AS 躯体区分コード, dv.躯体区分名称 AS 躯体区分名称, " +
          layerName("g") +
          " AS 層, g.層コード AS 層コード, g.階コード AS 階コード, g.階垂直 AS 階垂直, CASE WHEN g.層コード = 6 THEN 99 ELSE g.線 END AS 部位コード, "
          "CASE WHEN g.層コード = 6 OR (g.層コード = 5 AND dv.躯体区分コード = 999) THEN '' ELSE e.変更名称 END AS 部位名称, g.c AS コンクリート数量, "
          "g.f AS 型枠数量, g.r AS 鉄筋数量, ar.面積 AS 対象面積, CASE WHEN g.層コード = 6 THEN NULL ELSE e.SEQ END AS SEQ "
          "FROM dv JOIN g ON g.区分 = dv.躯体区分コード LEFT JOIN 部位名称 e ON e.部位コード = g.線 "
          "LEFT JOIN ar ON ar.層コード = g.層コード AND ar.キー = g.階コード "
          "ORDER BY dv.躯体区分コード, dv.躯体区分名称, g.層コード, g.階コード, SEQ, 部位コード, 部位名称";
  return q;
}

Query SQL_StructurePcRatio(const PrintSettings& s) {
  Query q;
  // The same four positions as in common(), whose text this query does not use.
  q.args = {std::int64_t{s.rangeApplies() ? 1 : 0}, std::int64_t{s.divisionStart}, std::int64_t{s.divisionEnd}, std::int64_t{s.grandTotal}};
  auto sum = [](const std::string& when) { return moneySum("CASE WHEN " + when + " THEN r.数量 END"); };
  q.sql =
      "WITH src AS (SELECT t.躯体区分コード AS 区分, t.部位コード AS 部位, t.部材コード AS 部材, t.数量 AS 数量, COALESCE(t.構造土間フラグ, 0) AS 土間, "
      "t.PC区分コード AS pc, t.PC区分コードサブ AS sub, k.階垂直 AS 階垂直 FROM 総合構造比率集計 t LEFT JOIN 階基準 k ON k.キー = t.階コード "
      "WHERE t.数量 <> 0 AND t.部材コード IN (1, 2, 3) AND (?1 = 0 OR t.躯体区分コード BETWEEN ?2 AND ?3)), "
      "src2 AS (SELECT * FROM src UNION ALL SELECT 999, 部位, 部材, 数量, 土間, pc, sub, 階垂直 FROM src WHERE ?4 = 1 AND "
      "(SELECT COUNT(DISTINCT 躯体区分コード) FROM 総合構造比率集計 WHERE ?1 = 0 OR 躯体区分コード BETWEEN ?2 AND ?3) > 1), "
      // The lines of the overall layer: the elements above ground and below, the foundation, the
      // ground slabs, the exterior works; every counted row also in the total line.
      "lr AS (SELECT r.*, r.部位 AS 線 FROM src2 r WHERE r.部位 < 80 AND r.部位 NOT IN (1, 2, 3, 4, 13) AND r.土間 <> 1 AND r.階垂直 <> 'F' "
      "UNION ALL SELECT r.*, 100 FROM src2 r WHERE r.部位 < 80 AND r.部位 <> 13 AND (r.階垂直 = 'F' OR (r.部位 = 9 AND r.土間 = 1) OR r.部位 IN (1, 2, 3, 4)) "
      "UNION ALL SELECT r.*, 101 FROM src2 r WHERE r.部位 = 13 UNION ALL SELECT r.*, 102 FROM src2 r WHERE r.部位 >= 80), "
      "la AS (SELECT * FROM lr UNION ALL SELECT 区分, 部位, 部材, 数量, 土間, pc, sub, 階垂直, 999 FROM lr), "
      "g AS (SELECT r.区分 AS 区分, r.線 AS 線, r.部材 AS 部材, " +
      moneySum("r.数量") + " AS 数量, " + sum("r.pc = 0") + " AS rc, " + sum("r.pc = 1 AND r.sub = 2") + " AS full, " + sum("r.pc = 1 AND r.sub = 3") +
      " AS half FROM la r GROUP BY r.区分, r.線, r.部材), "
      // The divisions with quantities, and the grand total wherever two divisions hold rows at all.
      "dv AS (SELECT x.区分 AS 躯体区分コード, CASE WHEN x.区分 = 999 THEN '総合計' ELSE d.躯体区分名称 END AS 躯体区分名称 FROM (SELECT DISTINCT 区分 FROM src "
      "UNION SELECT 999 WHERE ?4 = 1 AND (SELECT COUNT(DISTINCT 躯体区分コード) FROM 総合構造比率集計 WHERE ?1 = 0 OR 躯体区分コード BETWEEN ?2 AND ?3) > 1) x "
      "LEFT JOIN 物件概要３躯体区分 d ON d.躯体区分コード = x.区分 AND x.区分 <> 999), "
      "sk AS (SELECT 部位コード, 変更名称 AS 部位名称, SEQ FROM 部位名称 WHERE 部位コード NOT IN (1, 2, 3, 4, 13) UNION ALL SELECT 100, '基礎', NULL "
      "UNION ALL SELECT 101, '土間', NULL UNION ALL SELECT 102, '外構', NULL UNION ALL SELECT 999, '合計', NULL), "
      "kd AS (SELECT 1 AS 部材コード, 'ｺﾝｸﾘｰﾄ' AS 部材名称, 'm3' AS 単位 UNION ALL SELECT 2, '型枠', '㎡' UNION ALL SELECT 3, '鉄筋', 't'), "
      // The floor area: the division's own when several divisions are chosen, else the project's.
      "chosen AS (SELECT 躯体区分コード, 躯体区分面積 FROM 物件概要３躯体区分 WHERE 選択区分 = 1), "
      "fa AS (SELECT dv.躯体区分コード AS 区分, CASE WHEN (SELECT COUNT(*) FROM chosen) > 1 THEN CASE WHEN dv.躯体区分コード = 999 THEN " +
      moneyTotal("c.躯体区分面積") +
      " ELSE (SELECT MAX(c.躯体区分面積) FROM chosen c WHERE c.躯体区分コード = dv.躯体区分コード) END "
      "ELSE (SELECT 延床面積 FROM 物件概要１ LIMIT 1) END AS 面積 FROM dv LEFT JOIN chosen c ON dv.躯体区分コード = 999 AND (?1 = 0 OR c.躯体区分コード BETWEEN ?2 AND ?3) "
      "GROUP BY dv.躯体区分コード) "
      "SELECT dv.躯体区分コード AS 躯体区分コード, dv.躯体区分名称 AS 躯体区分名称, sk.部位コード AS 部位コード, sk.部位名称 AS 部位名称, sk.SEQ AS SEQ, "
      "kd.部材コード AS 部材コード, kd.部材名称 AS 部材名称, kd.単位 AS 単位, g.数量 AS 数量, g.rc AS RC数量, g.full AS フルPC数量, g.half AS ハーフPC数量, "
      // An area of 0 is given as 1 (the ratio then is V itself); a division without an area
      // (not chosen among several, or a project without its floor area) has none.
      "CASE WHEN fa.面積 IS NULL THEN NULL WHEN fa.面積 = 0 THEN 1 ELSE fa.面積 END AS 対象面積 "
      "FROM dv CROSS JOIN sk CROSS JOIN kd LEFT JOIN g ON g.区分 = dv.躯体区分コード AND g.線 = sk.部位コード AND g.部材 = kd.部材コード "
      "LEFT JOIN fa ON fa.区分 = dv.躯体区分コード "
      "ORDER BY dv.躯体区分コード, dv.躯体区分名称, CASE WHEN sk.部位コード >= 100 THEN 1 ELSE 0 END, sk.SEQ, sk.部位コード, kd.部材コード";
  return q;
}

}  // namespace estimator::output::queries
