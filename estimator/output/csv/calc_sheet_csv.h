#pragma once
// 計算書 and 計算書(ｺｰﾄﾞ付き) as CSV: the calculation sheet's lines as the sheet producer makes them,
// a block a take-off item (its head line, then the concrete, formwork and bar columns side by
// side), without pages; before the first block and after each change of element (or division,
// when run by division) an empty line and the heading lines.
#include "estimator/output/csv/csv_export.h"
#include "estimator/output/csv/csv_file.h"
#include "estimator/output/queries/print_settings.h"

namespace estimator::output::csv {

enum class CalcSheetForm {
  Plain,  // 13 columns: material lines, the labels padded as printed
  Basis,  // the same and each bar's length broken down (鉄筋計算式印刷)
  Coded,  // 20 columns: no material lines, each line's material, code, kind and size in cells
};

// false when the sheet has no line (nothing written). A failing query is an exception.
bool writeCalcSheetCsv(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                       const queries::PrintSettings& settings, const CsvOptions& options, CalcSheetForm form, CsvFile& out);

}  // namespace estimator::output::csv
