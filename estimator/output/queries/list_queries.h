#pragma once
// The queries of the error list, the storey composition, the project overview, the standards
// list, the floor and miscellaneous data lists and the check table by element, storey and mark.
//
// Row types (columns in order):
//   エラーリスト, 階構成表            every column of the table
//   計算書鉄筋名称, 計算書鉄筋名称２  every column of the table
//   手拾いNN科目                      every column of the table, 科目名称
//   物件概要: "物件概要１" … "物件概要６", the five material tables (as the print run's queries),
//     "物件概要４" (every column and the sort key キー), "物件概要５", "単重" (PG, 材種コード, 径, 重量),
//     "国際物件概要５" (PG, コンクリート強度, 径, 材種コード), "国際単重" (PG, 材種コード, 径, 重量)
//   部位別基準リスト: "柱基準部位径別継手設定" (径, 継手タイプ), "梁基準部位径別継手設定" (径,
//     基礎大梁継手タイプ, 基礎小梁継手タイプ, 大梁継手タイプ, 小梁継手タイプ; -1 where none), and the
//     nine one-row standards tables by name
//   床資料計算 / 雑資料計算            every column, 階垂直1, 階水平1, 階垂直2, 階水平2
//   床資料鉄筋詳細 / 雑資料鉄筋詳細    every column of the bar details, 変更名称
//   部位階記号別チェック_明細          テーブル番号, 記号, 階コード, 階, 台数, 長さ／面積 (money()), 梁巾
//   部位階記号別チェック_記号合計      記号, 台数, 長さ／面積, 梁巾
//   部位階記号別チェック_階合計        階, 階コード, 台数, 長さ／面積
//   部位階記号別チェック_部位合計      部位名称, 台数, 長さ／面積
#include <optional>
#include <string>
#include <vector>

#include "estimator/output/queries/print_settings.h"

namespace estimator::output::queries {

Query SQL_ErrorList(const std::string& name);
// The names the calculation sheets give the bars: "計算書鉄筋名称" (by element and number) and
// "計算書鉄筋名称２" (the miscellaneous take-off's, by code).
Query SQL_RebarNames(const std::string& name);
// The item lines of hand take-off sheet `sheet` (手拾いNN科目) with their item's name (土工事科目), by
// item and line. The sheet is one of the twenty (1 to 20); another is std::out_of_range.
Query SQL_EarthworkItems(int sheet);
// The rows of hand take-off sheet `sheet` (手拾いNN) by key; the sheet is checked as above.
Query SQL_HandTakeoffRows(int sheet);
// The earthwork subjects (土工事科目) in the order of their code as a number.
Query SQL_EarthworkSubjects();
// The pile list (杭リスト, kind 2) or the pile take-off (杭拾い, any other kind), every column, by key.
Query SQL_PileProof(int kind);
Query SQL_KaiKousei(const std::string& name);
Query SQL_ArticleOutline(const std::string& name, const PrintSettings& s);
// Only the two joint queries and the nine standards tables: no other name reaches the text.
Query SQL_PartStandard(const std::string& name);
Query SQL_FloorData(const std::string& name);
inline Query SQL_RoughData(const std::string& name) { return SQL_FloorData(name); }

// What the check table's queries are narrowed to beside the division filter: the element codes
// (for 部位合計 the codes to total) and for 部位合計 the name shown (the element's name in the name
// master, which the caller reads).
struct CheckTableInput {
  std::vector<int> elements;
  std::string shownName;
};
Query SQL_PartFloorSignCheck(const std::string& name, const PrintSettings& s, const CheckTableInput& input,
                             const std::optional<ReportFilter>& filter);

}  // namespace estimator::output::queries
