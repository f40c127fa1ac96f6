#pragma once
// The queries of the structural-material totals 躯体材料別集計表, the comparison reports 部位別比較表
// and 階別比較表, and the print run's own small queries ("mdlACT"). Money sums (数量, 値, 計) come as
// whole ten-thousandths: read them with money().
//
// Row types (columns in order):
//   躯体材料別集計表  躯体区分コード, 躯体区分名称, 層コード, 層, 材料別集計コード, 材料名称, 分類名称, 規格名称,
//                    数量, 単位, 分類ソート用キー (division rows per layer, then with the grand total the
//                    999 "総合計" rows per layer)
//   部位別比較        部位コード, 部材コード (the comparison column 1 to 4), 値
//   階別比較-1        階垂直, 面積, 階高, 階コード, 部材コード (comparison column), 計
#include <optional>
#include <string>

#include "estimator/output/queries/print_settings.h"

namespace estimator::output::queries {

// 躯体材料別集計表: one query whatever the name.
Query SQL_KutaiMaterialTotal(const PrintSettings& s);

// 部位別比較表 "部位別比較" and 階別比較表 "階別比較-1"; the filter picks the division and PC division.
Query SQL_PartComparison(const std::string& name, const PrintSettings& s, const std::optional<ReportFilter>& filter);
Query SQL_FloorComparison(const std::string& name, const PrintSettings& s, const std::optional<ReportFilter>& filter);

// What the "mdlACT" queries "物件単重" and "躯体区分" are narrowed to.
struct ActInput {
  // 物件単重: the weight of one material code and diameter (none: every row).
  std::optional<std::string> material;
  std::optional<double> diameter;
  // 躯体区分: only the chosen divisions (選択区分 1), within the print range when it applies.
  bool chosenDivisions = true;
};

// The print run's queries: "物件概要１", "物件概要２", "コンクリート", "型枠", "鉄筋", "溶接", "ワイヤー",
// "物件概要６", "物件単重", "計算情報", "印刷情報", "躯体区分" (with the grand total row 999 last when
// the settings ask for it), "躯体区分件数", "外構名称".
Query SQL_ACT(const std::string& name, const PrintSettings& s, const ActInput& input = {});

}  // namespace estimator::output::queries
