#pragma once
// The queries of the structure-ratio reports 総合構造比率表(総合) and 総合構造比率表(階別), read from
// 総合構造比率集計: per structure division (and 999 "総合計" when the settings ask and more than one
// division lies in the range) and per layer (1 地上, 2 地下, 3 基礎, 4 総合, 5 土間, 6 外構) the
// concrete, formwork and rebar quantities of each element line, with the floor area of the layer.
//
// 総合構造比率表(総合) columns: 躯体区分コード, 躯体区分名称, 層, 層コード, 部位コード, 部位名称,
//   コンクリート数量, 型枠数量, 鉄筋数量, 対象面積, SEQ; every element line of the layer, also without
//   totals (then with Null quantities and area).
// 総合構造比率表(階別) columns: 躯体区分コード, 躯体区分名称, 層, 層コード, 階コード, 階垂直, 部位コード,
//   部位名称, コンクリート数量, 型枠数量, 鉄筋数量, 対象面積, SEQ; only lines with totals, no layer 4.
// Quantities and areas are summed as ten-thousandths: read them with money(). A storey area that
// is blank, not a plain decimal number or too large for the area column is left out.
#include "estimator/output/queries/print_settings.h"

namespace estimator::output::queries {

Query SQL_StructureRatio(const PrintSettings& s);
Query SQL_StructureFloorRatio(const PrintSettings& s);

}  // namespace estimator::output::queries
