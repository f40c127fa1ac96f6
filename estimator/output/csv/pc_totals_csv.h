#pragma once
// ＰＣ集計表 as CSV: per division and element the precast marks storey by storey with their
// storey subtotals and the element's total, each a few lines of concrete, formwork, bars (length,
// weight) and joints side by side; a subtotal's and the total's bars closed by "** 計 **", the
// total's bar weights those of the storey subtotals added up.
#include "estimator/output/csv/csv_file.h"
#include "estimator/output/queries/print_settings.h"
#include "estimator/shell/element_names/element_names.h"
#include "platform/db/connection.h"

namespace estimator::output::csv {

// false when there are no PC rows (nothing written). A failing query is an exception.
bool writePcTotalsCsv(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                      const queries::PrintSettings& settings, int divisionCount, CsvFile& out);

}  // namespace estimator::output::csv
