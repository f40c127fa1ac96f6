#pragma once
// The element totals of one hand take-off sheet as a small CSV matrix (DKDATA.CSV): a column per
// item of the sheet (named by the heading memo above its rows, with its unit) in the order of its
// first row, a line per element group (基礎, 基礎大梁, 基礎小梁, 礎版, 床, その他), each cell the sum
// of the row totals of that item and element, and the items' totals.
#include <filesystem>
#include <string>

#include "estimator/output/csv/csv_export.h"
#include "platform/db/connection.h"

namespace estimator::output::csv {

inline constexpr const char* kHandTakeoffCsvName = "DKDATA.CSV";

// Writes the matrix of sheet (1 to 20) into path, beside and renamed. Nothing (the old file kept)
// when no row of the sheet has an element; Failed, naming the row, for an element code outside
// 1 to 6 or a failing read.
CsvOutcome writeHandTakeoffCsv(platform::db::Connection& project, int sheet, const std::filesystem::path& path);

}  // namespace estimator::output::csv
