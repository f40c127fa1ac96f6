#pragma once
// The wall slits as CSV: the calculation sheet (a line a slit, the storey where storey or division
// changes) and the totals, per division the printed report's matrix of storeys against slit
// columns (direction, wall thickness, slit thickness) with 小　計, 中　計 and 合　計; and the end
// formwork 小口型枠集計表, per division and receiving element its connections with a "(計)" after
// each run of one storey, connected element and formwork kind.
#include "estimator/output/csv/csv_file.h"
#include "estimator/output/queries/print_settings.h"
#include "estimator/shell/element_names/element_names.h"
#include "platform/db/connection.h"

namespace estimator::output::csv {

// Each writes into out; false when there are no rows (nothing written). A failing query is an
// exception.
bool writeWallSlitSheetCsv(platform::db::Connection& project, const queries::PrintSettings& settings, CsvFile& out);
bool writeWallSlitTotalCsv(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                           const queries::PrintSettings& settings, CsvFile& out);
bool writeEndFormworkCsv(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                         const queries::PrintSettings& settings, CsvFile& out);

}  // namespace estimator::output::csv
