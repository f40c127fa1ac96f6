#include "estimator/output/queries/sheet_queries.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "estimator/data/result_indexes.h"
#include "estimator/output/queries/query_text.h"

namespace estimator::output::queries {

namespace {

using platform::db::Value;

// 1,000 rows of 計算 are some 5 MB held: the sheet's reader holds a few parts at once, as many
// as its read-ahead's values allow, and a storey of a small building fills them as a large one's
// does.
constexpr std::size_t kSheetPartRows = 1000;

std::atomic<std::size_t>& partRows() {
  static std::atomic<std::size_t> n{kSheetPartRows};
  return n;
}

// The narrowing of a sheet: by structure division, by one or two element and storey ranges, both
// or none, as the switches say. `element` is how the first range names the row's element (through
// the joined name table); the second range tests the row's own code.
std::string sheetCondition(const PrintSettings& s, bool exterior, std::vector<Value>& args) {
  const int divisionSwitch = exterior ? s.exteriorDivisionRange : s.divisionRange;
  const int start = exterior ? s.exteriorDivisionStart : s.divisionStart;
  const int end = exterior ? s.exteriorDivisionEnd : s.divisionEnd;
  const int sheetSwitch = exterior ? s.exteriorSheetRange : s.sheetRange;
  const auto& r1 = exterior ? s.exteriorSheet1 : s.sheet1;
  const auto& r2 = exterior ? s.exteriorSheet2 : s.sheet2;
  const std::string element = exterior ? "bui.外構コード" : "bui.部位コード";
  auto bind = [&](int v) {
    args.emplace_back(std::in_place_type<std::int64_t>, v);
    return param(args.size());
  };
  auto division = [&] { return "k.躯体区分コード BETWEEN " + bind(start) + " AND " + bind(end); };
  auto ranges = [&] {
    std::string c = "(" + element + " = " + bind(r1.element) + " AND k.階コード BETWEEN " + bind(r1.storeyStart) + " AND " + bind(r1.storeyEnd) + ")";
    if (r2.element != 0)
      c += " OR (k.部位コード = " + bind(r2.element) + " AND k.階コード BETWEEN " + bind(r2.storeyStart) + " AND " + bind(r2.storeyEnd) + ")";
    return "(" + c + ")";
  };
  if (s.byDivision == 1 && sheetSwitch == 1 && divisionSwitch == 1)
    return r1.element != 0 && end >= start ? " WHERE " + division() + " AND " + ranges() : "";
  if (s.byDivision == 1 && divisionSwitch == 1) return end >= start ? " WHERE " + division() : "";
  return sheetSwitch == 1 && r1.element != 0 ? " WHERE " + ranges() : "";
}

Query sheet(const PrintSettings& s, bool exterior) {
  Query q;
  q.args.emplace_back(std::in_place_type<std::int64_t>, s.byDivision);
  const std::string table = exterior ? "外構計算" : "計算";
  const std::string condition = sheetCondition(s, exterior, q.args);
  auto select = [&](const std::string& from) {
    return "SELECT k.*, kai.階垂直 AS 階垂直, kai.階水平 AS 階水平, CASE WHEN ?1 = 1 THEN k.躯体区分コード ELSE 0 END AS ソート躯体区分コード, "
           "gaiku.躯体区分名称 AS 躯体区分名称" +
           std::string(exterior ? ", bui.名称 AS 外構名称" : "") + " FROM " + from + " LEFT JOIN 階基準 kai ON k.階コード = kai.キー" +
           (exterior ? " LEFT JOIN 物件概要３外構 bui ON k.部位コード = bui.外構コード" : " LEFT JOIN 部位名称 bui ON k.部位コード = bui.部位コード") +
           " LEFT JOIN 物件概要３躯体区分 gaiku ON k.躯体区分コード = gaiku.躯体区分コード" + condition;
  };
  const std::string within = "k.階コード, k.拾い用紙番号, k.プルーフＳＥＱ, k.連番, k.通り名称";
  q.sql = select(table + " k") + " ORDER BY ソート躯体区分コード, " + (exterior ? "" : "bui.SEQ, ") + "k.部位コード, " + within;
  if (exterior) return q;
  // Sorting the whole table is most of the sheet's time. The element order is the element
  // names' SEQ, a joined key no index on 計算 holds, so the storeys of each element (and division,
  // when the sheet runs by division) are listed in the sheet's order first, and the rows of each
  // are read from the index already in order: the same rows in the same order, without a sort.
  // The element's name row is unique (its primary key), so SEQ is one value per element.
  // A storey of a large building holds tens of thousands of rows: each part reads at most
  // sheetPartRows() of them, a run of the storey's rows in the index's order. The keys give each
  // run's bounds, the last row of the run before it (g: there is one) and its own last row (h:
  // a run follows it), as (拾い用紙番号, プルーフＳＥＱ, 連番): 連番 is unique, the other two may
  // be Null, which the index puts first.
  auto parts = std::make_shared<PartedRead>();
  const bool byDivision = s.byDivision == 1;
  const std::string storey = byDivision ? "躯体区分コード, 部位コード, 階コード" : "部位コード, 階コード";
  parts->keys = std::string("WITH r AS (SELECT ") + (byDivision ? "躯体区分コード AS d, " : "") +
                "部位コード AS e, 階コード AS f, 拾い用紙番号 AS a, プルーフＳＥＱ AS b, 連番 AS c, row_number() OVER w AS i, "
                "lead(連番) OVER w IS NULL AS last FROM 計算 INDEXED BY " + data::kSheetIndex +
                " WINDOW w AS (PARTITION BY " + storey + " ORDER BY 拾い用紙番号, プルーフＳＥＱ, 連番)), "
                "ends AS (SELECT * FROM r WHERE i % ?1 = 0 OR last) "
                "SELECT " + (byDivision ? "d, " : "") +
                "e, f, lag(c) OVER p IS NOT NULL AS g, lag(a) OVER p AS la, lag(b) OVER p AS lb, lag(c) OVER p AS lc, NOT last AS h, a, b, c "
                "FROM ends LEFT JOIN 部位名称 bui ON bui.部位コード = e WINDOW p AS (PARTITION BY " + (byDivision ? "d, " : "") +
                "e, f ORDER BY i) ORDER BY " + (byDivision ? "d, " : "") + "bui.SEQ, e, f, i";
  parts->keyArgs = {Value{static_cast<std::int64_t>(sheetPartRows())}};
  parts->partArgs = q.args;
  std::size_t next = q.args.size() + 1;
  const auto key = [&] { return param(next++); };
  const std::string d = byDivision ? key() : "", e = key(), f = key(), g = key(), la = key(), lb = key(), lc = key(), h = key(),
                    a = key(), b = key(), c = key();
  // Whether a row comes after (x, y, z) in the index's order, Null first; never Null itself.
  const auto after = [](const std::string& x, const std::string& y, const std::string& z) {
    return "(CASE WHEN " + x + " IS NULL THEN k.拾い用紙番号 IS NOT NULL ELSE coalesce(k.拾い用紙番号 > " + x + ", 0) END OR (k.拾い用紙番号 IS " +
           x + " AND (CASE WHEN " + y + " IS NULL THEN k.プルーフＳＥＱ IS NOT NULL ELSE coalesce(k.プルーフＳＥＱ > " + y +
           ", 0) END OR (k.プルーフＳＥＱ IS " + y + " AND k.連番 > " + z + "))))";
  };
  // IS, not =: a Null element, storey or division is a piece of its own, as the sort keeps it.
  parts->part = select(table + " k INDEXED BY " + data::kSheetIndex) + (condition.empty() ? " WHERE " : " AND ") + "k.部位コード IS " + e +
                " AND k.階コード IS " + f + (byDivision ? " AND k.躯体区分コード IS " + d : "") + " AND (" + g + " = 0 OR " + after(la, lb, lc) +
                ") AND (" + h + " = 0 OR NOT " + after(a, b, c) + ") ORDER BY " + within;
  parts->ready = data::sheetIndexReady;
  q.parts = std::move(parts);
  return q;
}

constexpr const char* kKinds = "(1, 2, 3, 4, 7, 9)";

}  // namespace

std::size_t sheetPartRows() { return partRows().load(); }
void setSheetPartRows(std::size_t rows) { partRows() = std::max<std::size_t>(rows, 1); }

Query SQL_Calculate(const std::string& name, const PrintSettings& s) {
  if (name == "計算書") return sheet(s, false);
  if (name == "外構計算書") return sheet(s, true);
  if (name == "分類件数取得") return {"SELECT COUNT(DISTINCT PC区分コードサブ) AS RecCount FROM 計算", {}};
  if (name == "外構分類件数取得") return {"SELECT COUNT(DISTINCT PC区分コード) AS RecCount FROM 外構計算", {}};
  if (name == "計算書躯体区分別") return {"SELECT 躯体区分別 FROM 印刷情報", {}};
  return {};
}

Query SQL_ExteriorTotal(const PrintSettings& s) {
  Query q;
  const bool range = s.exteriorRangeApplies();
  if (range) q.args = {std::int64_t{s.exteriorDivisionStart}, std::int64_t{s.exteriorDivisionEnd}};
  const std::string rows = std::string(" WHERE t.部材コード IN ") + kKinds + " AND t.数量 <> 0" + (range ? " AND t.躯体区分コード BETWEEN ?1 AND ?2" : "");
  const std::string several = " AND (SELECT COUNT(DISTINCT 躯体区分コード) FROM 外構部位階別集計" +
                              std::string(range ? " WHERE 躯体区分コード BETWEEN ?1 AND ?2" : "") + ") > 1";
  // The divisions holding RC and PC rows, found once.
  const std::string rcAndPc = std::string(" AND t.躯体区分コード IN (SELECT 躯体区分コード FROM 外構部位階別集計 WHERE PC区分コード = 0 AND 部材コード IN ") +
                              kKinds + " INTERSECT SELECT 躯体区分コード FROM 外構部位階別集計 WHERE PC区分コード = 1 AND 部材コード IN " + kKinds + ")";
  const std::string materials =
      "t.部材コード AS 部材コード, t.コンクリート強度 AS コンクリート強度, t.型枠種別 AS 型枠種別, t.材種コード AS 材種コード, t.鉄筋タイプ AS 鉄筋タイプ, "
      "t.鉄筋径 AS 鉄筋径, t.ガス圧径１ AS ガス圧径小, t.ガス圧径２ AS ガス圧径大, t.機械式材種コード AS 機械式材種コード, "
      "t.機械式鉄筋タイプ AS 機械式鉄筋タイプ, t.機械式径１ AS 機械式径小, t.機械式径２ AS 機械式径大, t.溶接継手材種コード AS 溶接継手材種コード, "
      "t.溶接継手鉄筋タイプ AS 溶接継手鉄筋タイプ, t.溶接継手径１ AS 溶接継手径小, t.溶接継手径２ AS 溶接継手径大";
  const std::string groupMaterials =
      "t.部材コード, t.コンクリート強度, t.型枠種別, t.材種コード, t.鉄筋タイプ, t.鉄筋径, t.ガス圧径１, t.ガス圧径２, t.機械式材種コード, "
      "t.機械式鉄筋タイプ, t.機械式径１, t.機械式径２, t.溶接継手材種コード, t.溶接継手鉄筋タイプ, t.溶接継手径１, t.溶接継手径２, i.部材コード集計順";
  auto block = [&](bool grand, bool pcTotal, const std::string& where) {
    const std::string division = grand ? "999" : "t.躯体区分コード";
    const std::string name = grand ? "'総合計'" : "d.躯体区分名称";
    const std::string pc = pcTotal ? "9" : "t.PC区分コード";
    const std::string pcName = pcTotal ? "'合計'" : "CASE t.PC区分コード WHEN 0 THEN 'RC' WHEN 1 THEN 'PC' ELSE '' END";
    return "SELECT " + division + " AS 躯体区分コード, " + name + " AS 躯体区分名称, t.階コード AS 階コード, k.階垂直 AS 階垂直, t.部位コード AS 部位コード, "
           "g.名称 AS 外構名称, " + pc + " AS PC区分コード, " + pcName + " AS PC区分名称, " + materials + ", " + moneySum("t.数量") + " AS 数量, " +
           moneySum("t.鉄筋長さ") + " AS 鉄筋長さ, i.部材コード集計順 AS 部材コード集計順 FROM 外構部位階別集計 t LEFT JOIN 階基準 k ON k.キー = t.階コード"
           " LEFT JOIN 物件概要３外構 g ON g.外構コード = t.部位コード LEFT JOIN 印刷用部材コード i ON i.部材コード = t.部材コード" +
           (grand ? "" : " LEFT JOIN 物件概要３躯体区分 d ON d.躯体区分コード = t.躯体区分コード") + where + " GROUP BY " +
           (grand ? "" : "t.躯体区分コード, d.躯体区分名称, ") + "t.階コード, k.階垂直, t.部位コード, g.名称" + (pcTotal ? "" : ", t.PC区分コード") + ", " +
           groupMaterials;
  };
  // Without a PC total block when the option mixes RC and PC (1) or is unknown.
  const bool pcTotals = s.pcOption == 0;
  q.sql = block(false, false, rows);
  if (pcTotals) q.sql += " UNION ALL " + block(false, true, rows + rcAndPc);
  if (s.grandTotal == 1) {
    q.sql += " UNION ALL " + block(true, false, rows + several);
    if (pcTotals) q.sql += " UNION ALL " + block(true, true, rows + rcAndPc + several);
  }
  const std::string tail = "部材コード集計順, コンクリート強度, 型枠種別, 材種コード, 鉄筋タイプ, 鉄筋径, ガス圧径小, ガス圧径大, 機械式材種コード, "
                           "機械式鉄筋タイプ, 機械式径小, 機械式径大, 溶接継手材種コード, 溶接継手鉄筋タイプ, 溶接継手径小, 溶接継手径大, 部材コード";
  // An unknown option orders as 0, so that the rows always come in one order.
  q.sql += s.pcOption == 1 ? " ORDER BY 躯体区分コード, 部位コード, 階コード, PC区分コード, " + tail
                           : " ORDER BY 躯体区分コード, PC区分コード, 部位コード, 階コード, " + tail;
  return q;
}

}  // namespace estimator::output::queries
