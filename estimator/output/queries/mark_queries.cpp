#include "estimator/output/queries/mark_queries.h"

#include <memory>

#include "estimator/data/result_indexes.h"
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
  const std::string rows =
      " WHERE 計算.部材コード IN (1, 2, 3, 4, 7, 9) AND (計算.コンクリート数量 <> 0 OR 計算.型枠数量 <> 0 OR 計算.鉄筋数量 <> 0 OR 計算.ガス圧数量 <> 0 "
      "OR 計算.機械式数量 <> 0 OR 計算.溶接継手数量 <> 0) AND 計算.コンクリート識別 = 0 AND (?1 = 0 OR 計算.躯体区分コード BETWEEN ?2 AND ?3) "
      "AND (?4 <> 1 OR NOT " + validElement("?5") + " OR 計算.部位コード = ?5 OR (" + validElement("?6") + " AND 計算.部位コード = ?6))";
  // The result has up to four blocks: 0 the divisions, 1 their PC totals (only the divisions with
  // RC and PC rows), 2 the grand total (only with more than one division in the range), 3 its PC
  // totals. Each row of 計算 is read once and joined to the blocks it belongs to, which give the
  // keys it is totalled by there (999, 9); one grouping over all then sums them. The grouping
  // names exactly the terms of the order, so that the engine sorts the rows once for both (a
  // union of blocks grouped apart sorted every row twice and copied it through the union).
  // What the blocks ask of the whole table is found in one pass over it: per division whether it
  // holds RC and PC rows of the kinds. A block that cannot hold is left out of `blocks` before any
  // row is read.
  const bool pcTotals = s.pcOption == 0, grand = s.grandTotal == 1;
  const std::string kinds = "部材コード IN (1, 2, 3, 4, 7, 9)";
  const std::string anyPc = "EXISTS (SELECT 1 FROM divs WHERE pc)";
  // More than one division in the range (the lowest differs from the highest).
  const std::string several = "(SELECT MIN(躯体区分コード) < MAX(躯体区分コード) FROM divs WHERE ?1 = 0 OR 躯体区分コード BETWEEN ?2 AND ?3)";
  const bool needsDivs = pcTotals || grand;
  // Grouped from the distinct (division, PC division, kind test) triples, a handful, rather than
  // from every row, which the engine would sort whole to group them.
  const std::string divsOfTable = "divs AS MATERIALIZED (SELECT 躯体区分コード, MAX(PC区分コード = 0 AND k) AS rc, MAX(PC区分コード = 1 AND k) AS pc "
                                  "FROM (SELECT DISTINCT 躯体区分コード, PC区分コード, " + kinds + " AS k FROM 計算) GROUP BY 躯体区分コード)";
  std::string blocks = "SELECT 0";
  if (pcTotals) blocks += " UNION ALL SELECT 1 WHERE " + anyPc;
  if (grand) blocks += " UNION ALL SELECT 2 WHERE " + several;
  if (pcTotals && grand) blocks += " UNION ALL SELECT 3 WHERE " + anyPc + " AND " + several;
  auto with = [&](const std::string& divs) { return "WITH " + (needsDivs ? divs + ", " : std::string()) + "blocks(n) AS MATERIALIZED (" + blocks + ") "; };
  // Every row is in every block unless the PC totals pick theirs (a join needs its ON on a server).
  const std::string inBlock = pcTotals ? " ON b.n IN (0, 2) OR 計算.躯体区分コード IN (SELECT 躯体区分コード FROM divs WHERE rc AND pc)" : " ON 1 = 1";
  const std::string division = "CASE WHEN b.n >= 2 THEN 999 ELSE 計算.躯体区分コード END";
  // The grand total's name is fixed text. Rows are grouped and ordered by the division's own name
  // column, so that they compare as the division names do (its collation); the grand total's
  // rows hold none there, and their division 999 and block keep them apart.
  const std::string divisionName = "CASE WHEN b.n >= 2 THEN '総合計' ELSE d.躯体区分名称 END";
  const std::string divisionOrder = "d.躯体区分名称";
  const std::string pc = "CASE WHEN b.n IN (1, 3) THEN 9 ELSE 計算.PC区分コード END";
  // Named from the grouped key itself, which a server takes as grouped.
  const std::string pcName = "CASE WHEN b.n IN (1, 3) THEN '合計' WHEN (" + pc + ") = 0 THEN 'RC' WHEN (" + pc + ") = 1 THEN 'PC' ELSE '' END";
  std::string quantities;
  for (const char* c : {"コンクリート数量", "型枠数量", "鉄筋数量", "ガス圧数量", "機械式数量", "溶接継手数量"})
    quantities += ", " + moneySum(std::string("計算.") + c) + " AS " + c;
  const std::string tail = "印刷用部材コード.部材コード集計順, " + materialGroups + ", 計算.部材コード, " + divisionOrder + ", " + storey +
                           ", 部位名称.変更名称, b.n";
  // An unknown option orders as 0.
  const bool pcAfterStorey = s.pcOption == 1;
  const std::string keys = pcAfterStorey ? division + ", 部位名称.SEQ, 計算.部位コード, 計算.記号, 計算.階コード, " + pc + ", " + tail
                                         : division + ", " + pc + ", 部位名称.SEQ, 計算.部位コード, 計算.記号, 計算.階コード, " + tail;
  auto select = [&](const std::string& table, const std::string& only) {
    return "SELECT " + division + " AS 躯体区分コード, " + divisionName + " AS 躯体区分名称, 計算.階コード AS 階コード, " + storey + " AS 階垂直, 計算.部位コード AS 部位コード, "
           "部位名称.変更名称 AS 部位名称, " + pc + " AS PC区分コード, " + pcName + " AS PC区分名称, 計算.記号 AS 記号, 計算.部材コード AS 部材コード, " + materials +
           quantities + ", 部位名称.SEQ AS SEQ, 印刷用部材コード.部材コード集計順 AS 部材コード集計順 FROM blocks b JOIN " + table + inBlock +
           " LEFT JOIN 物件概要３躯体区分 d ON d.躯体区分コード = 計算.躯体区分コード AND b.n < 2"
           " LEFT JOIN 階基準 ON 計算.階コード = 階基準.キー LEFT JOIN 部位名称 ON 部位名称.部位コード = 計算.部位コード"
           " LEFT JOIN 印刷用部材コード ON 印刷用部材コード.部材コード = 計算.部材コード" +
           rows + only + " GROUP BY " + keys + " ORDER BY " + keys;
  };
  q.sql = with(divsOfTable) + select("計算", "");
  // The same groups read a storey of an element at a time from the sheet's index, each part
  // sorting only its own rows, merged by the leading terms of the order (the terms after them
  // hold within one element and storey). What the blocks ask of the whole table is found once, by
  // the key query, and handed to every part as a JSON list of [division, rc, pc].
  auto parts = std::make_shared<PartedRead>();
  parts->keys = (needsDivs ? "WITH " + divsOfTable + " SELECT e, f, (SELECT json_group_array(json_array(躯体区分コード, rc, pc)) FROM divs)"
                           : std::string("SELECT e, f")) +
                " FROM (SELECT DISTINCT 部位コード AS e, 階コード AS f FROM 計算) LEFT JOIN 部位名称 bui ON bui.部位コード = e ORDER BY bui.SEQ, e, f";
  parts->partArgs = q.args;
  const std::string divsOfKey =
      "divs AS MATERIALIZED (SELECT json_extract(value, '$[0]') AS 躯体区分コード, json_extract(value, '$[1]') AS rc, json_extract(value, '$[2]') AS pc "
      "FROM json_each(?9))";
  parts->part = with(divsOfKey) + select(std::string("計算 INDEXED BY ") + data::kSheetIndex, " AND 計算.部位コード IS ?7 AND 計算.階コード IS ?8");
  parts->ready = data::sheetIndexReady;
  parts->merge = {{"躯体区分コード"}};
  if (!pcAfterStorey) parts->merge.push_back({"PC区分コード"});
  for (const MergeTerm& t : std::initializer_list<MergeTerm>{{"SEQ"}, {"部位コード"}, {"記号", true}, {"階コード"}}) parts->merge.push_back(t);
  q.parts = std::move(parts);
  return q;
}

}  // namespace estimator::output::queries
