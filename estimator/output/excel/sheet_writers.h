#pragma once
// The sheet writers of the report kinds, each filling copies of its template sheet.
#include "estimator/output/excel/excel_output.h"

namespace estimator::output::excel {

// 部位別集計表 (variant 0) and 部位別集計表（定尺） (1): a continuation sheet per block of the
// element totals, ten material columns a page.
SheetResult writeElementTotals(SheetJob& job, int variant);

}  // namespace estimator::output::excel
