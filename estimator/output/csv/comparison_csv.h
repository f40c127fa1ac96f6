#pragma once
// 部位別比較表 and 階別比較表 as CSV: per block the division line, the class line where the
// division has PC rows, three heading lines, a line an element (or storey) and the total line,
// the values as the printed report makes them; an empty line between the blocks.
#include "estimator/output/csv/csv_file.h"
#include "estimator/output/queries/print_settings.h"
#include "estimator/output/reports/comparison.h"
#include "estimator/shell/element_names/element_names.h"

namespace estimator::output::csv {

// false when no block has rows (nothing written). A failing query is an exception.
bool writeComparisonCsv(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                        const queries::PrintSettings& settings, reports::ComparisonReport::By by, CsvFile& out);

}  // namespace estimator::output::csv
