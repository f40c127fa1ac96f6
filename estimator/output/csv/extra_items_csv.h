#pragma once
// The lists of the side items the element steps keep beside their totals, a line a row:
// グラウト, 止め型枠, ＰＣ柱内定着筋 and リレージョイント (a wall's group of rows shows the wall on
// its first row, and again on a row of vertical bars after one of horizontal bars).
#include "estimator/output/csv/csv_file.h"
#include "estimator/shell/element_names/element_names.h"
#include "platform/db/connection.h"

namespace estimator::output::csv {

enum class ExtraItems { Grout, StopFormwork, PcColumnAnchors, RelayJoints };

// Writes the list into out; false when the table has no rows (nothing written). A failing query
// is an exception.
bool writeExtraItemsCsv(platform::db::Connection& project, const shell::element_names::ElementNames& names, ExtraItems which,
                          CsvFile& out);

}  // namespace estimator::output::csv
