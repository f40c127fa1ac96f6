#include "estimator/output/queries/mark_queries.h"

#include "estimator/output/queries/query_text.h"

namespace estimator::output::queries {

namespace {

using platform::db::Value;

std::string bound(std::vector<Value>& args, std::int64_t v) {
  args.emplace_back(std::in_place_type<std::int64_t>, v);
  return param(args.size());
}

// The element code is not 0 and not above the number of element names.
std::string validElement(const std::string& code) { return "(" + code + " <> 0 AND " + code + " <= (SELECT COUNT(*) FROM 部位名称))"; }

constexpr const char* kEightQuantities =
    "(計算.コンクリート数量 <> 0 OR 計算.型枠数量 <> 0 OR 計算.鉄筋数量 <> 0 OR 計算.ガス圧数量 <> 0 OR 計算.溶接数量 <> 0 OR 計算.ワイヤー数量 <> 0 "
    "OR 計算.機械式数量 <> 0 OR 計算.溶接継手数量 <> 0)";

struct Column {
  const char* name;
  const char* ownTest;
  int kind;
  const char* columns;
  const char* order;
};
const Column kColumns[] = {
    {"計算列_1", "コンクリート数量 <> 0 AND コンクリート識別 <> 1", 1, "部材コード, コンクリート識別, コンクリート強度, コンクリート数量", "コンクリート強度"},
    {"計算列_2", "型枠数量 <> 0", 2, "部材コード, 型枠種別, 型枠数量", "型枠種別"},
    {"計算列_3", "鉄筋数量 <> 0", 3, "部材コード, 鉄筋タイプ, 材種コード, 鉄筋径, 鉄筋数量", "鉄筋タイプ, 材種コード, 鉄筋径"},
    {"計算列_4", "ガス圧数量 <> 0", 4, "部材コード, ガス圧径小, ガス圧径大, ガス圧数量", "ガス圧径小, ガス圧径大"},
    {"計算列_5", "溶接数量 <> 0", 5, "部材コード, 溶接コード, 溶接径, 溶接数量", "溶接コード, 溶接径"},
    {"計算列_6", "ワイヤー数量 <> 0", 6, "部材コード, ワイヤーコード, ワイヤー数量", "ワイヤーコード"},
    {"計算列_7", "機械式数量 <> 0", 7, "部材コード, 機械式径小, 機械式径大, 機械式数量, 機械式材種コード, 機械式鉄筋タイプ",
     "機械式材種コード, 機械式鉄筋タイプ, 機械式径小, 機械式径大"},
    {"計算列_8", "溶接継手数量 <> 0", 9, "部材コード, 溶接継手径小, 溶接継手径大, 溶接継手数量, 溶接継手材種コード, 溶接継手鉄筋タイプ",
     "溶接継手材種コード, 溶接継手鉄筋タイプ, 溶接継手径小, 溶接継手径大"}};

}  // namespace

Query SQL_FloorSymbol(const std::string& name, const PrintSettings& s, const std::optional<ReportFilter>& filter,
                      const std::optional<ElementStorey>& pair) {
  Query q;
  auto division = [&](const std::string& alias) {
    return filter ? " AND " + divisionCondition("計算", s, *filter, q.args, alias) : std::string();
  };
  if (name == "部位階") {
    std::string where = " WHERE 1";
    if (s.floorMarkRange == 1) {
      const std::string e1 = bound(q.args, s.floorMark1.element), s1 = bound(q.args, s.floorMark1.storeyStart),
                        t1 = bound(q.args, s.floorMark1.storeyEnd), e2 = bound(q.args, s.floorMark2.element),
                        s2 = bound(q.args, s.floorMark2.storeyStart), t2 = bound(q.args, s.floorMark2.storeyEnd);
      // The ranges apply only with a valid first element; the second only when valid too.
      where += " AND (NOT " + validElement(e1) + " OR (計算.部位コード = " + e1 + " AND 計算.階コード BETWEEN " + s1 + " AND " + t1 + ") OR (" +
               validElement(e2) + " AND 計算.部位コード = " + e2 + " AND 計算.階コード BETWEEN " + s2 + " AND " + t2 + "))";
    }
    q.sql = "SELECT DISTINCT mei.SEQ AS SORT部位コード, 計算.部位コード AS 部位コード, 計算.階コード AS 階コード, 階基準.ＳＥＱ AS ＳＥＱ, 階基準.階垂直 AS 階垂直, "
            "階基準.階水平 AS 階水平 FROM 計算 LEFT JOIN 階基準 ON 計算.階コード = 階基準.キー LEFT JOIN 部位名称 mei ON mei.部位コード = 計算.部位コード" +
            where + division("計算.") + " AND " + kEightQuantities + " ORDER BY mei.SEQ, 計算.部位コード, 計算.階コード";
    return q;
  }
  if (name == "物件単重") return {"SELECT 材種コード FROM 物件単重 ORDER BY 材種コード, 径 LIMIT 1", {}};
  for (const auto& c : kColumns)
    if (name == c.name) {
      if (!pair) return {};
      const std::string e = bound(q.args, pair->element), st = bound(q.args, pair->storey);
      q.sql = std::string("SELECT ") + c.columns + " FROM 計算 WHERE " + c.ownTest + " AND 部材コード = " + std::to_string(c.kind) +
              " AND 部位コード = " + e + " AND 階コード = " + st + division("計算.") + " ORDER BY " + c.order + ", 連番";
      return q;
    }
  if (name == "計算行") {
    if (!pair) return {};
    const std::string e = bound(q.args, pair->element), st = bound(q.args, pair->storey);
    std::string quantities = kEightQuantities;
    for (std::size_t at = quantities.find("計算."); at != std::string::npos; at = quantities.find("計算.", at)) quantities.replace(at, 7, "k.");
    q.sql = "SELECT k.記号, k.通り名称, k.プルーフＳＥＱ, k.資料拾い, k.連番, i.部材コード集計順 AS 部材コード集計順, k.部材コード, k.コンクリート識別, "
            "k.コンクリート強度, k.コンクリート数量, k.型枠種別, k.型枠数量, k.鉄筋タイプ, k.材種コード, k.鉄筋径, k.鉄筋数量, k.ガス圧径小, k.ガス圧径大, "
            "k.ガス圧数量, k.機械式径小, k.機械式径大, k.機械式数量, k.溶接コード, k.溶接径, k.溶接数量, k.ワイヤーコード, k.ワイヤー数量, k.通り倍数, k.記号印刷, "
            "k.機械式鉄筋タイプ, k.機械式材種コード, k.溶接継手材種コード, k.溶接継手鉄筋タイプ, k.溶接継手径小, k.溶接継手径大, k.溶接継手数量 "
            "FROM 計算 k LEFT JOIN 印刷用部材コード i ON i.部材コード = k.部材コード WHERE " +
            quantities + " AND k.部位コード = " + e + " AND k.階コード = " + st + division("k.") +
            " ORDER BY k.記号, k.通り名称, k.プルーフＳＥＱ, k.資料拾い, k.連番, i.部材コード集計順";
    return q;
  }
  return {};
}

Query SQL_SignFloorTotal(const PrintSettings& s) {
  Query q;
  q.args = {std::int64_t{s.rangeApplies() ? 1 : 0}, std::int64_t{s.divisionStart}, std::int64_t{s.divisionEnd},
            std::int64_t{s.markFloorRange}, std::int64_t{s.markFloorElement1}, std::int64_t{s.markFloorElement2}};
  const std::string storey =
      "CASE WHEN 計算.垂直水平指示 = 1 AND TRIM(COALESCE(階基準.階水平, '')) <> '' THEN 階基準.階水平 ELSE 階基準.階垂直 END";
  auto orBlank = [](const char* c) { return std::string("COALESCE(計算.") + c + ", ' ')"; };
  auto orZero = [](const char* c) { return std::string("COALESCE(計算.") + c + ", 0)"; };
  const std::string materials = orBlank("コンクリート強度") + " AS コンクリート強度, " + orBlank("型枠種別") + " AS 型枠種別, " + orBlank("材種コード") +
                                " AS 材種コード, 計算.鉄筋タイプ AS 鉄筋タイプ, 計算.鉄筋径 AS 鉄筋径, 計算.ガス圧径小 AS ガス圧径小, 計算.ガス圧径大 AS ガス圧径大, "
                                "計算.機械式材種コード AS 機械式材種コード, 計算.機械式鉄筋タイプ AS 機械式鉄筋タイプ, 計算.機械式径小 AS 機械式径小, "
                                "計算.機械式径大 AS 機械式径大, " +
                                orBlank("溶接継手材種コード") + " AS 溶接継手材種コード, " + orZero("溶接継手鉄筋タイプ") + " AS 溶接継手鉄筋タイプ, " +
                                orZero("溶接継手径小") + " AS 溶接継手径小, " + orZero("溶接継手径大") + " AS 溶接継手径大";
  const std::string materialGroups = orBlank("コンクリート強度") + ", " + orBlank("型枠種別") + ", " + orBlank("材種コード") +
                                     ", 計算.鉄筋タイプ, 計算.鉄筋径, 計算.ガス圧径小, 計算.ガス圧径大, 計算.機械式材種コード, 計算.機械式鉄筋タイプ, 計算.機械式径小, "
                                     "計算.機械式径大, " +
                                     orBlank("溶接継手材種コード") + ", " + orZero("溶接継手鉄筋タイプ") + ", " + orZero("溶接継手径小") + ", " +
                                     orZero("溶接継手径大");
  std::string quantities;
  for (const char* c : {"コンクリート数量", "型枠数量", "鉄筋数量", "ガス圧数量", "機械式数量", "溶接継手数量"})
    quantities += ", " + moneySum(std::string("計算.") + c) + " AS " + c;
  const std::string rows =
      " WHERE 計算.部材コード IN (1, 2, 3, 4, 7, 9) AND (計算.コンクリート数量 <> 0 OR 計算.型枠数量 <> 0 OR 計算.鉄筋数量 <> 0 OR 計算.ガス圧数量 <> 0 "
      "OR 計算.機械式数量 <> 0 OR 計算.溶接継手数量 <> 0) AND 計算.コンクリート識別 = 0 AND (?1 = 0 OR 計算.躯体区分コード BETWEEN ?2 AND ?3) "
      "AND (?4 <> 1 OR NOT " + validElement("?5") + " OR 計算.部位コード = ?5 OR (" + validElement("?6") + " AND 計算.部位コード = ?6))";
  // The divisions holding RC and PC rows, found once for both blocks that need them (a test per
  // row would read the table per row). A block is skipped at its start when its condition cannot
  // hold: no PC row at all, or not more than one division in the range. Those tests do not depend
  // on the row, so the engine evaluates them once instead of scanning the table for nothing.
  const std::string kinds = "部材コード IN (1, 2, 3, 4, 7, 9)";
  const std::string with = "WITH rc_pc(躯体区分コード) AS MATERIALIZED (SELECT 躯体区分コード FROM 計算 WHERE PC区分コード = 0 AND " + kinds +
                           " INTERSECT SELECT 躯体区分コード FROM 計算 WHERE PC区分コード = 1 AND " + kinds + ") ";
  const std::string rcAndPc = " AND EXISTS (SELECT 1 FROM 計算 WHERE PC区分コード = 1 AND " + kinds +
                              ") AND 計算.躯体区分コード IN (SELECT 躯体区分コード FROM rc_pc)";
  // More than one division in the range (the lowest differs from the highest).
  const std::string several = " AND (SELECT MIN(躯体区分コード) < MAX(躯体区分コード) FROM 計算 WHERE ?1 = 0 OR 躯体区分コード BETWEEN ?2 AND ?3)";
  const std::string pcName = "CASE 計算.PC区分コード WHEN 0 THEN 'RC' WHEN 1 THEN 'PC' ELSE '' END";
  // Each block groups by the keys of the final order first, so that the engine sorts its rows
  // once for both the grouping and the order; the columns the order does not name (division,
  // storey and element names) come last, as they do in the order.
  auto part = [&](bool grand, bool pcTotal, const std::string& where) {
    const std::string pc = pcTotal ? "" : "計算.PC区分コード, ";
    std::string groups = grand ? "" : "計算.躯体区分コード, ";
    groups += s.pcOption == 1 ? "部位名称.SEQ, 計算.部位コード, 計算.記号, 計算.階コード, " + pc : pc + "部位名称.SEQ, 計算.部位コード, 計算.記号, 計算.階コード, ";
    groups += "印刷用部材コード.部材コード集計順, " + materialGroups + ", 計算.部材コード, " + (grand ? "" : "d.躯体区分名称, ") + storey +
              ", 部位名称.変更名称";
    return std::string("SELECT ") + (grand ? "999" : "計算.躯体区分コード") + " AS 躯体区分コード, " + (grand ? "'総合計'" : "d.躯体区分名称") +
           " AS 躯体区分名称, 計算.階コード AS 階コード, " + storey + " AS 階垂直, 計算.部位コード AS 部位コード, 部位名称.変更名称 AS 部位名称, " +
           (pcTotal ? "9" : "計算.PC区分コード") + " AS PC区分コード, " + (pcTotal ? "'合計'" : pcName) + " AS PC区分名称, 計算.記号 AS 記号, 計算.部材コード AS 部材コード, " +
           materials + quantities + ", 部位名称.SEQ AS SEQ, 印刷用部材コード.部材コード集計順 AS 部材コード集計順 FROM 計算" +
           (grand ? "" : " LEFT JOIN 物件概要３躯体区分 d ON d.躯体区分コード = 計算.躯体区分コード") +
           " LEFT JOIN 階基準 ON 計算.階コード = 階基準.キー LEFT JOIN 部位名称 ON 部位名称.部位コード = 計算.部位コード"
           " LEFT JOIN 印刷用部材コード ON 印刷用部材コード.部材コード = 計算.部材コード" +
           where + " GROUP BY " + groups;
  };
  q.sql = (s.pcOption == 0 ? with : std::string()) + part(false, false, rows);
  if (s.pcOption == 0) q.sql += " UNION ALL " + part(false, true, rows + rcAndPc);
  if (s.grandTotal == 1) {
    q.sql += " UNION ALL " + part(true, false, rows + several);
    if (s.pcOption == 0) q.sql += " UNION ALL " + part(true, true, rows + rcAndPc + several);
  }
  const std::string tail = "部材コード集計順, コンクリート強度, 型枠種別, 材種コード, 鉄筋タイプ, 鉄筋径, ガス圧径小, ガス圧径大, 機械式材種コード, 機械式鉄筋タイプ, "
                           "機械式径小, 機械式径大, 溶接継手材種コード, 溶接継手鉄筋タイプ, 溶接継手径小, 溶接継手径大, 部材コード, 躯体区分名称, 階垂直, 部位名称";
  q.sql += s.pcOption == 1 ? " ORDER BY 躯体区分コード, SEQ, 部位コード, 記号, 階コード, PC区分コード, " + tail
                           : " ORDER BY 躯体区分コード, PC区分コード, SEQ, 部位コード, 記号, 階コード, " + tail;
  return q;
}

}  // namespace estimator::output::queries
