#pragma once
// 定尺集計表 as CSV: per division and PC division the bars by type, grade and diameter, a line a
// stock length (count, total length, unit weight, weight) and "(計)" after each grade and size,
// whose sums add the two-decimal figures the lines show.
#include "estimator/output/csv/csv_file.h"
#include "estimator/output/queries/print_settings.h"
#include "platform/db/connection.h"

namespace estimator::output::csv {

// false when there are no rows (nothing written). A failing query, the PC count of a division
// among them, is an exception.
bool writeStockLengthsCsv(platform::db::Connection& project, const queries::PrintSettings& settings, int divisionCount, CsvFile& out);

}  // namespace estimator::output::csv
