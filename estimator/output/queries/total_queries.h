#pragma once
// The queries of the total reports 部位別集計表, 階別集計表, 部位階別集計表 and 階別部位別集計表,
// read from the totals of the calculation (部位別集計, 階別集計, 部位階別集計 and their stock-length
// twins), 印刷用部材コード, 階基準, 部位名称 and 物件概要３躯体区分. Money sums (計, 数量, 鉄筋長さ)
// come as whole ten-thousandths: read them with money().
//
// Row types (columns in order):
//   部位別集計-1 / -T  部位コード, 部材コード (of 印刷用部材コード; Null for a kind it lacks),
//                     コンクリート強度, 型枠種別, 鉄筋タイプ, 材種コード, 鉄筋径, ガス圧径小, ガス圧径大,
//                     機械式鉄筋タイプ, 機械式材種コード, 機械式径小, 機械式径大, 溶接コード, 溶接径,
//                     ワイヤーコード, 計, CCC (largest ロス率), 溶接継手鉄筋タイプ, 溶接継手材種コード,
//                     溶接継手径小, 溶接継手径大
//   階別集計-1 / -T    the same with 階コード in place of 部位コード
//   部材情報           部材コード集計順, 部材コード, コンクリート強度, 型枠種別, 鉄筋タイプ, 材種コード,
//                     鉄筋径, ガス圧径小, ガス圧径大, 溶接コード, 溶接径, ワイヤーコード, 機械式鉄筋タイプ,
//                     機械式材種コード, 機械式径小, 機械式径大, 溶接継手鉄筋タイプ, 溶接継手材種コード,
//                     溶接継手径小, 溶接継手径大 (one row per distinct material)
//   階情報             階コード, 地下地上区分, 階垂直
//   部位階別集計-1/-T  部位コード, 階コード, 部材コード, 部材コード集計順, 地下地上区分, 鉄筋タイプ, 鉄筋径,
//                     ガス圧径小, ガス圧径大, 機械式鉄筋タイプ, 機械式材種コード, 機械式径小, 機械式径大,
//                     溶接径, コンクリート強度, 型枠種別, 材種コード, 溶接コード, ワイヤーコード, 計,
//                     階垂直, 階水平, 溶接継手鉄筋タイプ, 溶接継手材種コード, 溶接継手径小, 溶接継手径大,
//                     躯体区分コード, 躯体区分名称, PC区分コード (division rows, PC totals 9, grand
//                     totals 999 "総合計")
//   階別部位別集計表   躯体区分コード, 躯体区分名称, 階コード, 階垂直, 部位コード, 部位名称, PC区分コード,
//                     PC区分名称, 部材コード, コンクリート強度, 型枠種別, 材種コード, 鉄筋タイプ, 鉄筋径,
//                     ガス圧径小, ガス圧径大, 機械式材種コード, 機械式鉄筋タイプ, 機械式径小, 機械式径大,
//                     溶接継手材種コード, 溶接継手鉄筋タイプ, 溶接継手径小, 溶接継手径大, 数量, 鉄筋長さ,
//                     SEQ, 部材コード集計順
#include <optional>
#include <string>

#include "estimator/output/queries/print_settings.h"

namespace estimator::output::queries {

// 部位別集計表: "部位別集計-1", "部位別集計-T", "部材情報"; the filter picks the division and PC
// division (none: every row). Another name gives an empty query.
Query SQL_PartTotal(const std::string& name, const PrintSettings& s, const std::optional<ReportFilter>& filter);

// 階別集計表: "階情報", "部材情報", "階別集計-1", "階別集計-T".
Query SQL_FloorTotal(const std::string& name, const PrintSettings& s, const std::optional<ReportFilter>& filter);

// 部位階別集計表: "部位階別集計-1", "部位階別集計-T": every division, PC total and grand total.
Query SQL_PartFloorTotal(const std::string& name, const PrintSettings& s);

// 階別部位別集計表: one query; the division range applies when the settings say so.
Query SQL_FloorPartTotal(const PrintSettings& s);

}  // namespace estimator::output::queries
