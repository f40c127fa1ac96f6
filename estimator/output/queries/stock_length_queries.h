#pragma once
// The queries of the stock-length total 定尺集計表, the end-formwork list 小口型枠集計表, the
// high-place formwork list 高所型枠集計表 and the stop-formwork rows 止め型枠 (CSV).
//
// Row types (columns in order):
//   定尺集計-1  名称, 編集長さ, 編集本数の合計, 材種コード, 鉄筋タイプ, 鉄筋径, 躯体区分コード, 躯体区分名称,
//               PC区分コード
//   定尺集計-2  名称, 編集長さ, 編集本数の合計, 部位コード, SEQ, 材種コード, 鉄筋タイプ, 鉄筋径, 躯体区分コード,
//               躯体区分名称, PC区分コード
//   定尺集計-3  名称, 編集長さ, 編集本数の合計, 階垂直, 材種コード, 鉄筋タイプ, 鉄筋径, 階コード, 躯体区分コード,
//               躯体区分名称, PC区分コード
//     (division rows, PC totals 9 of divisions holding RC and PC rows, grand totals 999 "総合計")
//   物件単重    材種コード (the first of the project's unit weights)
//   小口型枠集計 the columns of 小口型枠, 階垂直, 階水平, SEQ, 集計躯体区分コード (999 on the grand-total
//               copies), 躯体区分名称
//   高所型枠集計表 躯体区分コード, 躯体区分名称, 階コード (adjusted), 階垂直, 部位コード, 記号, 通り名, 計算式,
//               数量
//   止め型枠    躯体区分コード, 部位コード, 階コード, 記号, Ｘ寸法, Ｙ寸法, 周長, 小口長さ, 個所, 通り名, ＩＤコード,
//               連番
#include <string>

#include "estimator/output/queries/print_settings.h"

namespace estimator::output::queries {

Query SQL_FixMeasure(const std::string& name, const PrintSettings& s);
// Where the grand-total copies of the end formwork stand: the printed total takes each element once
// over all the divisions; the CSV keeps each division's rows together under the grand total too.
enum class GrandTotalOrder { AcrossDivisions, ByDivision };
Query SQL_SmallFrame(const std::string& name, const PrintSettings& s, GrandTotalOrder grand = GrandTotalOrder::AcrossDivisions);
// The division range applies when 躯体区分範囲 is 1.
Query SQL_KosyoTotal(const PrintSettings& s);
Query SQL_Tomekata();

}  // namespace estimator::output::queries
