#pragma once
// The anchor plates as CSV: the calculation sheet (a line a plate row, RC and PC rows only, the
// storey named on its first line) and the totals, per division and PC division a table a bar kind
// of the storeys against the five elements with their subtotals, and a kind's "(合計)" table after
// two or more of its kind, taken from the printed report's lines so file and printout agree.
#include "estimator/output/csv/csv_file.h"
#include "estimator/output/queries/print_settings.h"
#include "estimator/shell/element_names/element_names.h"
#include "platform/db/connection.h"

namespace estimator::output::csv {

// Each writes into out; false when there are no rows (nothing written). A failing query is an
// exception.
bool writeAnchorPlateSheetCsv(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                              const queries::PrintSettings& settings, CsvFile& out);
bool writeAnchorPlateTotalCsv(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                              const queries::PrintSettings& settings, CsvFile& out);

}  // namespace estimator::output::csv
