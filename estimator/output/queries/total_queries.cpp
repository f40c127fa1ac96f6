/*
 * Composes the queries of the total reports from shared pieces: one table of material columns
 * feeds select lists, groupings and sort keys, so that they agree. The reports for one division
 * take their condition from divisionCondition(), which appends its own arguments. The reports over
 * all divisions instead write ?1 to ?4 into their text, join division, PC-total and grand-total
 * blocks with UNION ALL, and pass the finished text through withBounds() as the last step. Money
 * sums are read back with money().
 */
#include "estimator/output/queries/total_queries.h"

#include "estimator/output/queries/query_text.h"

namespace estimator::output::queries {

namespace {

using platform::db::Value;


// The material columns in material order, as selected (diameters renamed) and as stored.
const char* const kMaterials[][2] = {
    {"コンクリート強度", "コンクリート強度"}, {"型枠種別", "型枠種別"},   {"鉄筋タイプ", "鉄筋タイプ"},
    {"材種コード", "材種コード"},             {"鉄筋径", "鉄筋径"},       {"ガス圧径小", "ガス圧径１"},
    {"ガス圧径大", "ガス圧径２"},             {"機械式鉄筋タイプ", "機械式鉄筋タイプ"}, {"機械式材種コード", "機械式材種コード"},
    {"機械式径小", "機械式径１"},             {"機械式径大", "機械式径２"}, {"溶接継手鉄筋タイプ", "溶接継手鉄筋タイプ"},
    {"溶接継手材種コード", "溶接継手材種コード"}, {"溶接継手径小", "溶接継手径１"}, {"溶接継手径大", "溶接継手径２"},
    {"溶接コード", "溶接コード"},             {"溶接径", "溶接径"},       {"ワイヤーコード", "ワイヤーコード"}};

// Starts with a comma, so it can only follow an existing column in a GROUP BY. It uses the stored
// names, since the renamed diameters are output names and cannot take a table alias.
std::string stored(const std::string& alias) {
  std::string out;
  for (const auto& m : kMaterials) out += ", " + alias + m[1];
  return out;
}

// Gives "b.ガス圧径１ AS ガス圧径小" for ガス圧径小 with alias "b.". A name that is not in the table is selected
// under itself.
std::string column(const std::string& alias, const char* name) {
  for (const auto& m : kMaterials)
    if (std::string(m[0]) == name) return alias + m[1] + " AS " + m[0];
  return alias + name + " AS " + name;
}

// Unlike stored(), the result has no leading comma, so the callers write the commas around it.
std::string columns(const std::string& alias, std::initializer_list<const char*> names) {
  std::string out;
  for (const char* n : names) out += std::string(out.empty() ? "" : ", ") + column(alias, n);
  return out;
}

// The division and PC filter on alias `b` of `table`.
std::string divisionFilter(const std::string& table, const PrintSettings& s, const std::optional<ReportFilter>& f,
                           std::vector<Value>& args, const std::string& alias) {
  // Without a filter nothing is added to args either, so the statement has no parameters and reads
  // every row.
  if (!f) return "";
  return " WHERE " + divisionCondition(table, s, *f, args, alias);
}

// The data query of 部位別集計表 / 階別集計表 by `lead` (b.部位コード or b.階コード).
Query dataQuery(const std::string& table, const std::string& lead, const PrintSettings& s, const std::optional<ReportFilter>& f) {
  Query q;
  // substr(2) cuts the two bytes "b." to get the output name, so lead must begin with a one-letter
  // alias and a dot.
  q.sql = "SELECT " + lead + " AS " + lead.substr(2) + ", i.部材コード AS 部材コード, " +
          columns("b.", {"コンクリート強度", "型枠種別", "鉄筋タイプ", "材種コード", "鉄筋径", "ガス圧径小", "ガス圧径大", "機械式鉄筋タイプ",
                         "機械式材種コード", "機械式径小", "機械式径大", "溶接コード", "溶接径", "ワイヤーコード"}) +
          ", " + moneySum("b.数量") + " AS 計, MAX(b.ロス率) AS CCC, " +
          columns("b.", {"溶接継手鉄筋タイプ", "溶接継手材種コード", "溶接継手径小", "溶接継手径大"}) + " FROM " + table +
          " b LEFT JOIN 印刷用部材コード i ON i.部材コード = b.部材コード" + divisionFilter(table, s, f, q.args, "b.");
  // All 18 material columns are grouped and all are selected above, so no selected material value
  // is picked from an arbitrary row of a group. Kinds that 印刷用部材コード lacks have Null in both i
  // columns and share groups where the rest is equal.
  const std::string group = "i.部材コード集計順, " + lead + ", i.部材コード" + stored("b.");
  q.sql += " GROUP BY " + group + " ORDER BY " + group;
  return q;
}

// Has no aggregate: the GROUP BY only removes duplicates. The kind comes from b here, not from i,
// so a kind that 印刷用部材コード lacks still shows its own code.
Query materialsQuery(const std::string& table, const PrintSettings& s, const std::optional<ReportFilter>& f) {
  Query q;
  q.sql = "SELECT i.部材コード集計順 AS 部材コード集計順, b.部材コード AS 部材コード, " +
          columns("b.", {"コンクリート強度", "型枠種別", "鉄筋タイプ", "材種コード", "鉄筋径", "ガス圧径小", "ガス圧径大", "溶接コード", "溶接径",
                         "ワイヤーコード", "機械式鉄筋タイプ", "機械式材種コード", "機械式径小", "機械式径大", "溶接継手鉄筋タイプ",
                         "溶接継手材種コード", "溶接継手径小", "溶接継手径大"}) +
          " FROM " + table + " b LEFT JOIN 印刷用部材コード i ON i.部材コード = b.部材コード" + divisionFilter(table, s, f, q.args, "b.");
  const std::string group = "i.部材コード集計順, b.部材コード" + stored("b.");
  q.sql += " GROUP BY " + group + " ORDER BY " + group;
  return q;
}

// Both PC divisions of the row's division exist in `table` (kinds: an extra condition on them),
// the divisions found once rather than tested row by row.
std::string rcAndPc(const std::string& table, const std::string& alias, const std::string& kinds = "") {
  // `kinds` names its columns "x.": the set's rows are read under that alias.
  return alias + "躯体区分コード IN (SELECT x.躯体区分コード FROM " + table + " x WHERE x.PC区分コード = 0" + kinds +
         " INTERSECT SELECT x.躯体区分コード FROM " + table + " x WHERE x.PC区分コード = 1" + kinds + ")";
}

// More than one division of `table` lies between ?3 and ?4.
std::string grandTest(const std::string& table) {
  // Writes ?3 and ?4 as plain text, so the statement that holds it must go through withBounds()
  // afterwards.
  return "(SELECT COUNT(DISTINCT 躯体区分コード) FROM " + table + " WHERE 躯体区分コード BETWEEN ?3 AND ?4) > 1";
}

// The four bounds as one row, so that every query binds them whatever parts it holds.
std::string withBounds(std::string sql) {
  // Apply this once and to the complete text. A second pass would also replace the parameters
  // inside the WITH clause. A parameter numbered ?10 or above would be damaged too, because "?1"
  // matches its start.
  const char* names[] = {"(SELECT s FROM p)", "(SELECT e FROM p)", "(SELECT gs FROM p)", "(SELECT ge FROM p)"};
  for (int i = 0; i < 4; ++i) {
    const std::string param = "?" + std::to_string(i + 1);
    // The search resumes at the replaced spot; it ends because the replacements contain no
    // question mark. "BETWEEN ?1 AND ?2" becomes "BETWEEN (SELECT s FROM p) AND (SELECT e FROM
    // p)".
    for (std::size_t at = sql.find(param); at != std::string::npos; at = sql.find(param, at)) sql.replace(at, param.size(), names[i]);
  }
  // + 0: whole numbers on a server too, which would take the bare values for texts
  return "WITH p(s, e, gs, ge) AS (SELECT ?1 + 0, ?2 + 0, ?3 + 0, ?4 + 0) " + sql;
}

}  // namespace

std::string divisionCondition(const std::string& table, const PrintSettings& s, const ReportFilter& f, std::vector<Value>& args,
                              const std::string& alias, bool withPc) {
  // Numbering continues after the arguments already present: with four in args, this condition
  // uses numbers 5 to 8. The order of the four additions below must match the numbers given to d,
  // lo, hi and pc.
  const auto n = args.size();
  args.emplace_back(std::in_place_type<std::int64_t>, f.division);
  args.emplace_back(std::in_place_type<std::int64_t>, s.grandStart());
  args.emplace_back(std::in_place_type<std::int64_t>, s.grandEnd());
  args.emplace_back(std::in_place_type<std::int64_t>, f.pc);
  // Division 999 stands for all divisions between lo and hi, and matches nothing when fewer than
  // two of them have rows. Any other value selects that one division and ignores lo and hi. PC
  // value 9 accepts both PC kinds.
  const std::string d = param(n + 1), lo = param(n + 2), hi = param(n + 3), pc = param(n + 4);
  // Without the PC test the PC value is still named, as a number (a server types no bare value).
  return "((" + d + " <> 999 AND " + alias + "躯体区分コード = " + d + ") OR (" + d + " = 999 AND " + alias + "躯体区分コード BETWEEN " + lo +
         " AND " + hi + " AND (SELECT COUNT(DISTINCT 躯体区分コード) FROM " + table + " WHERE 躯体区分コード BETWEEN " + lo + " AND " + hi +
         ") > 1))" + (withPc ? " AND (" + pc + " = 9 OR " + alias + "PC区分コード = " + pc + ")" : " AND " + pc + " + 0 IS NOT NULL");
}

platform::numeric::Currency money(const platform::db::Value& v) {
  if (platform::db::isNull(v)) return {};
  // An integer is taken as already scaled to ten-thousandths, so 12345 means 1.2345. Do not use
  // this for a plain whole-number column: a stored 5 would read as 0.0005.
  if (std::holds_alternative<std::int64_t>(v)) return platform::numeric::Currency::fromRaw(std::get<std::int64_t>(v));
  return platform::db::asCurrency(v);
}

Query SQL_PartTotal(const std::string& name, const PrintSettings& s, const std::optional<ReportFilter>& filter) {
  // The two data queries differ only in their table, so the stock-length twin must have the same
  // columns.
  if (name == "部位別集計-1") return dataQuery("部位別集計", "b.部位コード", s, filter);
  if (name == "部位別集計-T") return dataQuery("部位別集計定尺", "b.部位コード", s, filter);
  if (name == "部材情報") return materialsQuery("部位別集計", s, filter);
  return {};
}

Query SQL_FloorTotal(const std::string& name, const PrintSettings& s, const std::optional<ReportFilter>& filter) {
  if (name == "階別集計-1") return dataQuery("階別集計", "b.階コード", s, filter);
  if (name == "階別集計-T") return dataQuery("階別集計定尺", "b.階コード", s, filter);
  if (name == "部材情報") return materialsQuery("階別集計", s, filter);
  if (name == "階情報") {
    Query q;
    // The grouping serves as a DISTINCT, giving one row per storey, 地下地上区分 and 階垂直 however many
    // materials the storey has.
    q.sql = "SELECT b.階コード AS 階コード, b.地下地上区分 AS 地下地上区分, k.階垂直 AS 階垂直 FROM 階別集計 b LEFT JOIN 階基準 k ON b.階コード = k.キー" +
            divisionFilter("階別集計", s, filter, q.args, "b.") +
            " GROUP BY b.階コード, b.地下地上区分, k.階垂直 ORDER BY b.階コード, b.地下地上区分, k.階垂直";
    return q;
  }
  return {};
}

Query SQL_PartFloorTotal(const std::string& name, const PrintSettings& s) {
  std::string table;
  if (name == "部位階別集計-1") table = "部位階別集計";
  if (name == "部位階別集計-T") table = "部位階別集計定尺";
  // An unknown name leaves table empty and must stop here, before it is placed in the SQL.
  if (table.empty()) return {};
  Query q;
  // These fill the parameters of the WITH clause that withBounds() adds, so all four are needed
  // even if the division range does not apply.
  q.args = {std::int64_t{s.divisionStart}, std::int64_t{s.divisionEnd}, std::int64_t{s.grandStart()}, std::int64_t{s.grandEnd()}};
  // Shared by all blocks so that their columns line up by position. The first block also names the
  // three columns appended after it; later blocks can omit those names because a union takes its
  // names from the first.
  const std::string select =
      "SELECT t.部位コード AS 部位コード, t.階コード AS 階コード, t.部材コード AS 部材コード, i.部材コード集計順 AS 部材コード集計順, t.地下地上区分 AS 地下地上区分, " +
      columns("t.", {"鉄筋タイプ", "鉄筋径", "ガス圧径小", "ガス圧径大", "機械式鉄筋タイプ", "機械式材種コード", "機械式径小", "機械式径大", "溶接径",
                     "コンクリート強度", "型枠種別", "材種コード", "溶接コード", "ワイヤーコード"}) +
      ", " + moneySum("t.数量") + " AS 計, k.階垂直 AS 階垂直, k.階水平 AS 階水平, " +
      columns("t.", {"溶接継手鉄筋タイプ", "溶接継手材種コード", "溶接継手径小", "溶接継手径大"});
  const std::string from = " FROM " + table +
                           " t LEFT JOIN 階基準 k ON t.階コード = k.キー LEFT JOIN 印刷用部材コード i ON i.部材コード = t.部材コード "
                           "LEFT JOIN 物件概要３躯体区分 d ON d.躯体区分コード = t.躯体区分コード";
  const std::string group = " GROUP BY i.部材コード集計順, t.部位コード, t.階コード, t.部材コード, t.地下地上区分" + stored("t.") +
                            ", k.階垂直, k.階水平";
  const std::string range = s.rangeApplies() ? " AND t.躯体区分コード BETWEEN ?1 AND ?2" : "";
  const std::string grand = " AND t.躯体区分コード BETWEEN ?3 AND ?4 AND " + grandTest(table);
  q.sql = select + ", t.躯体区分コード AS 躯体区分コード, d.躯体区分名称 AS 躯体区分名称, t.PC区分コード AS PC区分コード" + from +
          " WHERE 1" + range + group + ", t.躯体区分コード, d.躯体区分名称, t.PC区分コード";
  // Dropping the PC column from the grouping adds RC and PC together: quantities 6 and 2 of the
  // same material in one storey and element give a third row, PC 9, with 8.
  q.sql += " UNION ALL " + select + ", t.躯体区分コード, d.躯体区分名称, 9" + from + " WHERE " + rcAndPc(table, "t.") + range + group +
           ", t.躯体区分コード, d.躯体区分名称";
  // Neither block groups by division, so equal materials of different divisions merge into one row
  // under 999. These rows follow the grand range, not the range of the division rows.
  if (s.grandTotal == 1) {
    q.sql += " UNION ALL " + select + ", 999, '総合計', t.PC区分コード" + from + " WHERE 1" + grand + group + ", t.PC区分コード";
    q.sql += " UNION ALL " + select + ", 999, '総合計', 9" + from + " WHERE " + rcAndPc(table, "t.") + grand + group;
  }
  q.sql += " ORDER BY 躯体区分コード, PC区分コード, 部材コード集計順";
  // Sorts by the output names, all of which the select list contains.
  for (const auto& m : kMaterials) q.sql += std::string(", ") + m[0];
  q.sql += ", 階コード, 部位コード, 部材コード, 地下地上区分";
  q.sql = withBounds(q.sql);
  return q;
}

Query SQL_FloorPartTotal(const PrintSettings& s) {
  Query q;
  q.args = {std::int64_t{s.divisionStart}, std::int64_t{s.divisionEnd}, std::int64_t{s.grandStart()}, std::int64_t{s.grandEnd()}};
  const std::string table = "部位階別集計";
  const std::string materials =
      columns("t.", {"コンクリート強度", "型枠種別", "材種コード", "鉄筋タイプ", "鉄筋径", "ガス圧径小", "ガス圧径大", "機械式材種コード", "機械式鉄筋タイプ",
                     "機械式径小", "機械式径大", "溶接継手材種コード", "溶接継手鉄筋タイプ", "溶接継手径小", "溶接継手径大"});
  std::string storedMaterials;
  // Must list the same 15 columns as materials, but under their stored names. A column selected
  // and not grouped would show a value from an arbitrary row of its group.
  for (const char* c : {"コンクリート強度", "型枠種別", "材種コード", "鉄筋タイプ", "鉄筋径", "ガス圧径１", "ガス圧径２", "機械式材種コード",
                        "機械式鉄筋タイプ", "機械式径１", "機械式径２", "溶接継手材種コード", "溶接継手鉄筋タイプ", "溶接継手径１", "溶接継手径２"})
    storedMaterials += std::string(", t.") + c;
  const std::string from = " FROM " + table +
                           " t LEFT JOIN 物件概要３躯体区分 d ON d.躯体区分コード = t.躯体区分コード LEFT JOIN 階基準 k ON t.階コード = k.キー "
                           "LEFT JOIN 部位名称 e ON e.部位コード = t.部位コード LEFT JOIN 印刷用部材コード i ON i.部材コード = t.部材コード";
  // The same kinds as in where, written for the alias x inside rcAndPc(). Without it, a division
  // whose PC rows are all of other kinds would get a 合計 row that repeats its RC row.
  const std::string kinds = " AND x.部材コード IN (1, 2, 3, 4, 7, 9)";
  const std::string where = " WHERE t.部材コード IN (1, 2, 3, 4, 7, 9) AND t.数量 <> 0" +
                            std::string(s.rangeApplies() ? " AND t.躯体区分コード BETWEEN ?1 AND ?2" : "");
  const std::string grand = " AND " + grandTest(table);
  // condition is appended to where and so must start with AND. extraGroup carries the grouping
  // columns that are not constants in the block, as with the division and PC columns.
  auto part = [&](const std::string& division, const std::string& divisionName, const std::string& pc, const std::string& pcName,
                  const std::string& condition, const std::string& extraGroup) {
    return "SELECT " + division + " AS 躯体区分コード, " + divisionName + " AS 躯体区分名称, t.階コード AS 階コード, k.階垂直 AS 階垂直, t.部位コード AS 部位コード, e.変更名称 AS 部位名称, " +
           pc + " AS PC区分コード, " + pcName + " AS PC区分名称, t.部材コード AS 部材コード, " + materials + ", " + moneySum("t.数量") + " AS 数量, " +
           moneySum("t.鉄筋長さ") + " AS 鉄筋長さ, e.SEQ AS SEQ, i.部材コード集計順 AS 部材コード集計順" + from + where + condition +
           " GROUP BY t.階コード, k.階垂直, t.部位コード, e.変更名称, t.部材コード" + storedMaterials + ", e.SEQ, i.部材コード集計順" +
           extraGroup;
  };
  const std::string pcName = "CASE t.PC区分コード WHEN 0 THEN 'RC' WHEN 1 THEN 'PC' ELSE '' END";
  q.sql = part("t.躯体区分コード", "d.躯体区分名称", "t.PC区分コード", pcName, "", ", t.躯体区分コード, d.躯体区分名称, t.PC区分コード");
  // The 合計 rows exist only under pcOption 0; the sort order below changes with the same setting.
  if (s.pcOption == 0)
    q.sql += " UNION ALL " + part("t.躯体区分コード", "d.躯体区分名称", "9", "'合計'", " AND " + rcAndPc(table, "t.", kinds),
                                  ", t.躯体区分コード, d.躯体区分名称");
  if (s.grandTotal == 1) {
    q.sql += " UNION ALL " + part("999", "'総合計'", "t.PC区分コード", pcName, grand, ", t.PC区分コード");
    if (s.pcOption == 0)
      q.sql += " UNION ALL " + part("999", "'総合計'", "9", "'合計'", " AND " + rcAndPc(table, "t.", kinds) + grand, "");
  }
  // With PC totals, each PC kind forms a list of its own within the division, ending with 9.
  // Otherwise PC comes last, so the RC and PC rows of one element in one storey stand together.
  q.sql += s.pcOption == 0 ? " ORDER BY 躯体区分コード, PC区分コード, 階コード, SEQ, 部位コード"
                           : " ORDER BY 躯体区分コード, 階コード, SEQ, 部位コード, PC区分コード";
  q.sql += ", 部材コード集計順, コンクリート強度, 型枠種別, 材種コード, 鉄筋タイプ, 鉄筋径, ガス圧径小, ガス圧径大, 機械式材種コード, 機械式鉄筋タイプ, "
           "機械式径小, 機械式径大, 溶接継手材種コード, 溶接継手鉄筋タイプ, 溶接継手径小, 溶接継手径大, 部材コード, 階垂直";
  // Has to follow every addition to the text, because the range, rcAndPc() and grandTest() pieces
  // may stand in any block.
  q.sql = withBounds(q.sql);
  return q;
}

}  // namespace estimator::output::queries
