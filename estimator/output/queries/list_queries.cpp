/*
 * Builds the SQL text and bound values for the lists and the check table, without running anything
 * itself. The functions that take a name compare it with fixed texts and return an empty Query on
 * a miss, while the hand take-off ones take a sheet number and throw when it is out of range.
 * Table names are spliced in from literals or the checked sheet number. In the check-table queries
 * the caller's element codes and shown name are bound instead, so text and argument list have to
 * grow in step.
 */
#include "estimator/output/queries/list_queries.h"

#include <stdexcept>

#include "estimator/output/queries/material_queries.h"
#include "estimator/output/queries/query_text.h"

namespace estimator::output::queries {

namespace {

using platform::db::Value;

// The third column of the unit-weight pages, over one diameter band (none: every diameter).
std::string page(int pg, const char* table, const char* column, const char* band) {
  // The band is appended straight after the table name, so it must be empty or start with a space.
  // Hook lengths and loss ratios are also renamed 重量, which lets the pages be joined by UNION ALL
  // and sorted by shared column names.
  return "SELECT " + std::to_string(pg) + " AS PG, 材種コード, 径, " + column + " AS 重量 FROM " + table + band;
}

// The two bands meet without overlap at 29 and 30. A diameter below 6 or above 57 is in neither
// and drops out of the banded pages.
constexpr const char* kLow = " WHERE 径 BETWEEN 6 AND 29";
constexpr const char* kHigh = " WHERE 径 BETWEEN 30 AND 57";

// The storey of a check row: 階垂直, or 階水平 where 階垂直 holds blanks.
constexpr const char* kStorey = "CASE WHEN TRIM(COALESCE(k.階垂直, '')) = '' AND k.階垂直 IS NOT NULL THEN k.階水平 ELSE k.階垂直 END";

// Binds each code and returns the matching placeholders. With one value already in args, the codes
// 3 and 4 become the second and third parameters.
std::string elementList(const std::vector<int>& codes, std::vector<Value>& args) {
  std::string out;
  for (int c : codes) {
    args.emplace_back(std::in_place_type<std::int64_t>, c);
    out += (out.empty() ? "" : ", ") + param(args.size());
  }
  // IN (NULL) matches no row, so an empty list still leaves valid SQL.
  return out.empty() ? "NULL" : out;
}

}  // namespace

Query SQL_ErrorList(const std::string& name) {
  if (name != "エラーリスト") return {};
  // ソート holds the group number as text ("1" … "28"): ordered as text, group 10 would come
  // before group 2. Rows of no group come last, as on the error-list screen.
  return {"SELECT * FROM エラーリスト ORDER BY CASE WHEN CAST(ソート AS INTEGER) BETWEEN 1 AND 28 "
          "THEN CAST(ソート AS INTEGER) ELSE 99 END, CAST(ＳＥＱ AS INTEGER)",
          {}};
}

Query SQL_RebarNames(const std::string& name) {
  if (name == "計算書鉄筋名称") return {"SELECT * FROM 計算書鉄筋名称 ORDER BY 部位コード, 番号", {}};
  if (name == "計算書鉄筋名称２") return {"SELECT * FROM 計算書鉄筋名称２ ORDER BY コード", {}};
  return {};
}

Query SQL_EarthworkItems(int sheet) {
  static const char* const digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  // The check also keeps both digit lookups below inside their array.
  if (sheet < 1 || sheet > 20) throw std::out_of_range("手拾い: no sheet " + std::to_string(sheet));
  // the name is one of the twenty tables, made of the checked number alone
  const std::string table = std::string("手拾い") + digits[sheet / 10] + digits[sheet % 10] + "科目";
  // Sheet 7 reads 手拾い０７科目, with full-width digits and a leading zero. The left join keeps lines
  // whose item code has no subject; their name is null.
  return {"SELECT t.*, k.科目名称 AS 科目名称, k.MR7用科目コード AS MR7用科目コード FROM " + table +
              " t LEFT JOIN 土工事科目 k ON t.科目コード = k.科目コード ORDER BY t.科目コード, t.連番",
          {}};
}

Query SQL_HandTakeoffRows(int sheet) {
  static const char* const digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  if (sheet < 1 || sheet > 20) throw std::out_of_range("手拾い: no sheet " + std::to_string(sheet));
  return {std::string("SELECT * FROM 手拾い") + digits[sheet / 10] + digits[sheet % 10] + " ORDER BY キー", {}};
}

// The code itself breaks ties between texts of equal number, such as "1" and "01".
Query SQL_EarthworkSubjects() { return {"SELECT * FROM 土工事科目 ORDER BY CAST(科目コード AS INT), 科目コード", {}}; }

Query SQL_PileProof(int kind) { return {kind == 2 ? "SELECT * FROM 杭リスト ORDER BY キー" : "SELECT * FROM 杭拾い ORDER BY キー", {}}; }

Query SQL_KaiKousei(const std::string& name) {
  if (name != "階構成表") return {};
  return {"SELECT * FROM 階構成表 ORDER BY キー", {}};
}

Query SQL_ArticleOutline(const std::string& name, const PrintSettings& s) {
  for (const char* shared : {"物件概要１", "物件概要２", "コンクリート", "鉄筋", "型枠", "溶接", "ワイヤー", "物件概要６"})
    if (name == shared) return SQL_ACT(name, s);
  // Code "C" with strength 24 gets the key "124C". The LENGTH tests keep out longer codes such as
  // "BA", which as text also lies between "B" and "K". Rows without a key are ordered by the two
  // columns after it.
  if (name == "物件概要４")
    // Groups of ten material codes ("1" to "9" and "A", "B" to "K", …), by strength within each;
    // any other code has no key and comes first.
    return {"SELECT *, CASE WHEN 材種コード IN ('1','2','3','4','5','6','7','8','9','A') THEN '0' "
            "WHEN 材種コード BETWEEN 'B' AND 'K' AND LENGTH(材種コード) = 1 THEN '1' "
            "WHEN 材種コード BETWEEN 'L' AND 'U' AND LENGTH(材種コード) = 1 THEN '2' "
            "WHEN 材種コード BETWEEN 'V' AND 'Z' AND LENGTH(材種コード) = 1 THEN '3' END || コンクリート強度 || 材種コード AS キー "
            "FROM 物件概要４ ORDER BY キー, コンクリート強度, 材種コード",
            {}};
  if (name == "物件概要５") return {"SELECT * FROM 物件概要５ ORDER BY コンクリート強度, 径", {}};
  if (name == "単重")
    return {page(1, "物件単重", "重量", "") + " UNION ALL " + page(2, "物件フック１８０", "フック長さ", "") + " UNION ALL " +
                page(3, "物件ロス率", "ロス率", "") + " ORDER BY PG, 材種コード, 径",
            {}};
  // The second SELECT needs no column aliases, because a union takes its names from the first.
  if (name == "国際物件概要５")
    return {std::string("SELECT 1 AS PG, コンクリート強度, 径, 材種コード FROM 物件概要５") + kLow +
                " UNION ALL SELECT 2, コンクリート強度, 径, 材種コード FROM 物件概要５" + kHigh + " ORDER BY PG, コンクリート強度, 径, 材種コード",
            {}};
  // Each quantity fills two pages, small diameters before large: weights 1 and 2, hooks 3 and 4,
  // loss ratios 5 and 6. A hook of diameter 32 lands on page 4.
  if (name == "国際単重")
    return {page(1, "物件単重", "重量", kLow) + " UNION ALL " + page(2, "物件単重", "重量", kHigh) + " UNION ALL " +
                page(3, "物件フック１８０", "フック長さ", kLow) + " UNION ALL " + page(4, "物件フック１８０", "フック長さ", kHigh) +
                " UNION ALL " + page(5, "物件ロス率", "ロス率", kLow) + " UNION ALL " + page(6, "物件ロス率", "ロス率", kHigh) +
                " ORDER BY PG, 材種コード, 径",
            {}};
  return {};
}

Query SQL_PartStandard(const std::string& name) {
  if (name == "柱基準部位径別継手設定")
    return {"SELECT 径, COALESCE(継手タイプ, -1) AS 継手タイプ FROM 部位径別継手設定 WHERE 部位コード = 6 ORDER BY 径", {}};
  if (name == "梁基準部位径別継手設定") {
    // One lookup per element turns rows into columns. A diameter set only for element 3 still
    // gives a row, with -1 in the other three columns.
    auto kind = [](int element, const char* as) {
      return "COALESCE((SELECT s.継手タイプ FROM 部位径別継手設定 s WHERE s.部位コード = " + std::to_string(element) +
             " AND s.径 = d.径), -1) AS " + as;
    };
    return {"SELECT d.径 AS 径, " + kind(3, "基礎大梁継手タイプ") + ", " + kind(4, "基礎小梁継手タイプ") + ", " + kind(7, "大梁継手タイプ") + ", " +
                kind(8, "小梁継手タイプ") + " FROM (SELECT DISTINCT 径 FROM 部位径別継手設定 WHERE 部位コード IN (3, 4, 7, 8)) d ORDER BY d.径",
            {}};
  }
  // The table name enters the text, so only the standards tables the report lists reach it.
  for (const char* table : {"柱基準", "梁基準", "梁基準2", "梁基準２", "ボイド基準", "壁基準", "床基準", "階段基準", "基礎基準", "雑基準"})
    if (name == table) return {std::string("SELECT * FROM ") + table, {}};
  return {};
}

Query SQL_FloorData(const std::string& name) {
  // 階基準 is joined twice because a row carries two storey codes; a code without a match leaves its
  // pair of names null.
  auto calc = [](const char* table, const char* order) {
    return std::string("SELECT c.*, k1.階垂直 AS 階垂直1, k1.階水平 AS 階水平1, k2.階垂直 AS 階垂直2, k2.階水平 AS 階水平2 FROM ") + table +
           " c LEFT JOIN 階基準 k1 ON k1.キー = c.階コード１ LEFT JOIN 階基準 k2 ON k2.キー = c.階コード２ ORDER BY " + order;
  };
  auto bars = [](const char* table) {
    return std::string("SELECT b.*, r.変更名称 AS 変更名称 FROM ") + table +
           " b LEFT JOIN 物件概要３鉄筋 r ON r.材種コード = b.材種コード ORDER BY b.部位コード, b.記号, b.階コード１, b.階コード２, b.枝番";
  };
  if (name == "床資料計算") return {calc("床資料計算", "c.部位コード, c.記号, c.階コード１, c.階コード２"), {}};
  if (name == "雑資料計算") return {calc("雑資料計算", "c.部位コード, c.記号, c.階コード１, c.階コード２, c.枝番"), {}};
  // The report name ends in 詳細 but the table read ends in 明細; the same holds for the next line.
  if (name == "床資料鉄筋詳細") return {bars("床資料鉄筋明細"), {}};
  if (name == "雑資料鉄筋詳細") return {bars("雑資料鉄筋明細"), {}};
  return {};
}

Query SQL_PartFloorSignCheck(const std::string& name, const PrintSettings& s, const CheckTableInput& input,
                             const std::optional<ReportFilter>& filter) {
  Query q;
  // The division condition adds its own values to args, so later placeholders must be numbered
  // from the current size, never from a fixed count.
  auto narrowed = [&](std::vector<Value>& args) {
    return filter ? " AND " + divisionCondition("部位階記号別チェック", s, *filter, args, "Chk.", false) : std::string();
  };
  // Rows whose storey code is not in 階基準 are kept, with a null storey name.
  const std::string from = " FROM 部位階記号別チェック Chk LEFT JOIN 階基準 k ON Chk.階コード = k.キー";
  const std::string storey = kStorey;
  if (name == "部位階記号別チェック_明細") {
    // テーブル番号 is the position in the caller's list, not the element code: for 7, 3 the rows of 7
    // come first. A code listed twice gives its rows twice. An empty list leaves the text empty,
    // so nothing is opened.
    for (std::size_t i = 0; i < input.elements.size(); ++i) {
      q.args.emplace_back(std::in_place_type<std::int64_t>, input.elements[i]);
      const std::string element = param(q.args.size());
      q.sql += (i ? " UNION ALL " : "") + std::string("SELECT ") + std::to_string(i) + " AS テーブル番号, Chk.記号 AS 記号, Chk.階コード AS 階コード, " +
               storey + " AS 階, SUM(Chk.台数) AS 台数, " + moneySum("Chk.\"長さ／面積\"") + " AS \"長さ／面積\", Chk.梁巾 AS 梁巾" + from +
               " WHERE Chk.部位コード = " + element + narrowed(q.args) + " GROUP BY Chk.階コード, " + storey + ", Chk.記号, Chk.梁巾";
    }
    // Within one element the rows come by storey, mark and width, always in the same order.
    if (!q.sql.empty()) q.sql += " ORDER BY テーブル番号, 階コード, 記号, 梁巾";
    return q;
  }
  // Totals run over all listed elements and storeys together, so equal marks of two elements
  // merge. Width still separates them: one mark with widths 300 and 400 gives two rows.
  if (name == "部位階記号別チェック_記号合計") {
    const std::string list = elementList(input.elements, q.args);
    q.sql = "SELECT Chk.記号 AS 記号, SUM(Chk.台数) AS 台数, " + moneySum("Chk.\"長さ／面積\"") + " AS \"長さ／面積\", Chk.梁巾 AS 梁巾" + from +
            " WHERE Chk.部位コード IN (" + list + ")" + narrowed(q.args) + " GROUP BY Chk.記号, Chk.梁巾 ORDER BY Chk.記号, Chk.梁巾";
    return q;
  }
  if (name == "部位階記号別チェック_階合計") {
    const std::string list = elementList(input.elements, q.args);
    // Rows follow the storey code, not the storey name shown.
    q.sql = "SELECT " + storey + " AS 階, Chk.階コード AS 階コード, SUM(Chk.台数) AS 台数, " + moneySum("Chk.\"長さ／面積\"") +
            " AS \"長さ／面積\"" + from + " WHERE Chk.部位コード IN (" + list + ")" + narrowed(q.args) + " GROUP BY Chk.階コード, " + storey +
            " ORDER BY Chk.階コード";
    return q;
  }
  if (name == "部位階記号別チェック_部位合計") {
    // The name must be bound first, because the text below refers to it as ?1; the element codes
    // follow from the second parameter.
    q.args.emplace_back(std::in_place_type<std::string>, input.shownName);
    const std::string list = elementList(input.elements, q.args);
    // Without GROUP BY the totals always give one row, even when nothing matches; the count is
    // then null, not 0.
    q.sql = "SELECT ?1 AS 部位名称, SUM(Chk.台数) AS 台数, " + moneySum("Chk.\"長さ／面積\"") + " AS \"長さ／面積\"" + from +
            " WHERE Chk.部位コード IN (" + list + ")" + narrowed(q.args);
    return q;
  }
  return {};
}

}  // namespace estimator::output::queries
