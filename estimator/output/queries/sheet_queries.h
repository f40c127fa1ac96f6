#pragma once
// The queries of the calculation sheets 計算書 and 外構計算書 and of the exterior total 外構集計表.
//
// Row types (columns in order):
//   計算書        every column of 計算, 階垂直, 階水平, ソート躯体区分コード (the division with 躯体区分別 1,
//                else 0), 躯体区分名称
//   外構計算書    every column of 外構計算, 階垂直, 階水平, ソート躯体区分コード, 躯体区分名称, 外構名称
//   分類件数取得 / 外構分類件数取得   RecCount
//   計算書躯体区分別                  躯体区分別 (of 印刷情報)
//   外構集計表    躯体区分コード, 躯体区分名称, 階コード, 階垂直, 部位コード, 外構名称, PC区分コード, PC区分名称,
//                部材コード, コンクリート強度, 型枠種別, 材種コード, 鉄筋タイプ, 鉄筋径, ガス圧径小, ガス圧径大,
//                機械式材種コード, 機械式鉄筋タイプ, 機械式径小, 機械式径大, 溶接継手材種コード, 溶接継手鉄筋タイプ,
//                溶接継手径小, 溶接継手径大, 数量, 鉄筋長さ (both summed as ten-thousandths: money()),
//                部材コード集計順
#include <cstddef>
#include <string>

#include "estimator/output/queries/print_settings.h"

namespace estimator::output::queries {

// 計算書 and 外構計算書 share their names: "計算書", "外構計算書", "分類件数取得", "外構分類件数取得",
// "計算書躯体区分別"; the name alone decides the table read.
Query SQL_Calculate(const std::string& name, const PrintSettings& s);
inline Query SQL_ExteriorCalculate(const std::string& name, const PrintSettings& s) { return SQL_Calculate(name, s); }

// How many rows of 計算 one part of 計算書 reads at most (a run of a storey's rows); changed for
// tests, at least 1.
std::size_t sheetPartRows();
void setSheetPartRows(std::size_t rows);

// 外構集計表: one query whatever the name; division rows, PC totals (ＰＣオプション 0) and grand totals.
Query SQL_ExteriorTotal(const PrintSettings& s);

}  // namespace estimator::output::queries
