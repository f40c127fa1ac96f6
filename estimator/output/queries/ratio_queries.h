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

// 総合構造比率表(PC歩掛): per division (and 999), element line (each element but 1 to 4 and 13, then
// 100 "基礎", 101 "土間", 102 "外構", 999 "合計") and kind (1 "ｺﾝｸﾘｰﾄ" m3, 2 "型枠" ㎡, 3 "鉄筋" t) the
// quantity and its RC, full-PC (PC 1, sub 2) and half-PC (PC 1, sub 3) parts, with the floor area
// (the division's 躯体区分面積 when more than one division is chosen, else 延床面積; 0 given as 1).
// Columns: 躯体区分コード, 躯体区分名称, 部位コード, 部位名称, SEQ, 部材コード, 部材名称, 単位, 数量, RC数量,
// フルPC数量, ハーフPC数量 (money()), 対象面積 (REAL).
Query SQL_StructurePcRatio(const PrintSettings& s);

}  // namespace estimator::output::queries
