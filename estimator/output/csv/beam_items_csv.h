#pragma once
// The beam items and the high-place formwork as CSV: the rebar-stand and hairpin-bar sheets (a
// line a row), their totals with "( 計 )" after a storey and "( 合計 )" after a division, and the
// high-place formwork with "( 部位計 )", "( 階計 )" and "( 合計 )".
#include "estimator/output/csv/csv_file.h"
#include "estimator/output/queries/print_settings.h"
#include "estimator/shell/element_names/element_names.h"
#include "platform/db/connection.h"

namespace estimator::output::csv {

enum class BeamItems { HairpinSheet, HairpinTotal, TrestleSheet, TrestleTotal, HighPlaceTotal };

// Writes the report into out; false when it has no rows (nothing written). A failing query is an
// exception.
bool writeBeamItemsCsv(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                       const queries::PrintSettings& settings, BeamItems which, CsvFile& out);

}  // namespace estimator::output::csv
