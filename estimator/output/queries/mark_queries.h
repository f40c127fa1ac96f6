#pragma once
// The queries of the mark totals read from 計算: 階記号別集計表 (one division at a time, one element
// and storey at a time in its detail queries) and 記号別階別集計表 (every division, PC total and grand
// total in one result).
//
// Row types (columns in order):
//   部位階        SORT部位コード, 部位コード, 階コード, ＳＥＱ, 階垂直, 階水平 (pairs with quantities)
//   計算列_1 … 計算列_8   部材コード and the material columns and quantity of one kind, one row per
//                result row
//   計算行        記号, 通り名称, プルーフＳＥＱ, 資料拾い, 連番, 部材コード集計順, 部材コード, コンクリート識別,
//                the material and quantity columns, 通り倍数, 記号印刷, … (one element and storey)
//   物件単重      材種コード (the first unit weight)
//   記号別階別集計表  躯体区分コード, 躯体区分名称, 階コード, 階垂直, 部位コード, 部位名称, PC区分コード,
//                PC区分名称, 記号, 部材コード, the material columns, the six quantities (money()), SEQ,
//                部材コード集計順
#include <optional>
#include <string>

#include "estimator/output/queries/print_settings.h"

namespace estimator::output::queries {

// One element and storey of 階記号別集計表's detail queries.
struct ElementStorey {
  int element = 0;
  int storey = 0;
};

// 階記号別集計表: the filter picks the division and PC division (the detail queries also need the
// pair; without it they give nothing).
Query SQL_FloorSymbol(const std::string& name, const PrintSettings& s, const std::optional<ReportFilter>& filter,
                      const std::optional<ElementStorey>& pair);

// 記号別階別集計表: one query whatever the name.
Query SQL_SignFloorTotal(const PrintSettings& s);

}  // namespace estimator::output::queries
