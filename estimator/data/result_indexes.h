#pragma once
// Indexes of the result tables that the reports read by: made once on a file that lacks them
// (by the calculation run at its end, or by the first report that needs one), then kept up by the
// engine as the calculation rewrites the tables.
#include "platform/db/connection.h"

namespace estimator::data {

// The index of 計算 in the calculation sheet's order (element, storey, sheet number, proof SEQ,
// serial, grid name, then division, PC division and kind), which the large reports of 計算 read
// their parts from.
inline constexpr const char* kSheetIndex = "IX_計算_計算書";

// Makes the sheet's index when the file has none yet (a file calculated before it existed, or
// whose index was dropped); false when it cannot be made (a read-only file, say), and the reports
// are then read by their single statements. On the server engine, where nothing reads by it, it
// is never made (false).
bool sheetIndexReady(platform::db::Connection& project);

}  // namespace estimator::data
