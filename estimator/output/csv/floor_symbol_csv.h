#pragma once
// 階記号別集計表 as CSV: per block (division, PC division) and element and storey with quantities
// the printed report's matrix: the marks down, the materials and sizes across, the column totals,
// the bars' unit weights and weights, and the bar length and weight of the matrix; an empty line
// between the matrices.
#include "estimator/output/csv/csv_file.h"
#include "estimator/output/queries/print_settings.h"
#include "estimator/shell/element_names/element_names.h"

namespace estimator::output::csv {

// sameMark: one row a mark (階記号別 同一記号集計). false when no matrix has rows (nothing written).
// A failing query is an exception.
bool writeFloorSymbolCsv(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                         const queries::PrintSettings& settings, bool sameMark, CsvFile& out);

}  // namespace estimator::output::csv
