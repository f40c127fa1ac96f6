#pragma once
// The query of the PC totals ＰＣ集計表, read from 計算: per division, element, storey (adjusted
// for horizontal elements) and mark the members and quantities of the PC rows, with storey and
// element totals, and with 躯体区分合計 1 the same over the divisions of the print range (999).
//
// Columns in order: 躯体区分コード, 躯体区分名称, 部位コード, 部位名称, 階コード (999 on element totals),
// 階垂直, 記号, 台数, 部材コード, コンクリート強度, コンクリート数量, 型枠種別, 型枠数量, 材種コード,
// 鉄筋タイプ, 鉄筋径, 鉄筋数量, 鉄筋重量 (REAL; Null without a unit weight), ガス圧径小, ガス圧径大,
// ガス圧数量, 機械式材種コード, 機械式鉄筋タイプ, 機械式径小, 機械式径大, 機械式数量, 溶接継手材種コード,
// 溶接継手鉄筋タイプ, 溶接継手径小, 溶接継手径大, 溶接継手数量, 部材コード集計順, レコードタイプ (0 mark,
// 1 storey total, 2 element total). The quantities are summed as ten-thousandths: money().
#include <string>

#include "estimator/output/queries/print_settings.h"

namespace estimator::output::queries {

// "ＰＣ集計表" (another name: empty); range: the division range applies to the division parts
// when the settings say so (the CSV output passes false).
Query SQL_PcCalculate(const std::string& name, const PrintSettings& s, bool range = true);

}  // namespace estimator::output::queries
