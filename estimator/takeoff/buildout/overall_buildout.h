#pragma once
// The overall build-out on the tops of the beams of one storey: the three values its dialog
// keeps in 梁フカシ基準２ (one row, キー 1, stored as typed), the dialog's checks, and the run that
// collects the storey's beam spans of 梁拾い and makes their rows.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "estimator/takeoff/buildout/hukashi_rows.h"
#include "platform/db/connection.h"

namespace estimator::takeoff::buildout {

struct OverallValues {
  std::string storey, strength, height;  // 総フカシ階, 総フカシコン強度 (trimmed on reading), 総フカシ高さ
};
// The first row's values; all empty when the table is empty.
OverallValues readOverallValues(platform::db::Connection& project);
// Replaces the row in one transaction, the values bound; a failure leaves the row as it was.
void writeOverallValues(platform::db::Connection& project, const OverallValues& values);

// A storey box's text once it loses the focus: a number right-aligned in two characters.
std::string storeyBoxText(const std::string& typed);

// What the run takes from the dialog: the storey as 階基準 names it, the strength untrimmed and
// the height right-aligned in four characters.
struct OverallRequest {
  std::string storey, strength, height;
};
struct OverallRefusal {
  std::string message;
  int box;  // 1 storey, 3 height
};
std::variant<OverallRequest, OverallRefusal> checkOverallValues(platform::db::Connection& project,
                                                                const OverallValues& values);

struct OverallRows {
  std::vector<WorkRow> rows;
  std::size_t beams = 0;     // beams of the storey; 0: nothing to write
  bool beamMissing = false;  // a beam without its 梁リスト索引 row (written with width 0)
};
// The rows of every beam span of the storey, in take-off order, with the setting in force
// (setting 1 when the pointer names no row; none: no rows) and the tables read now.
OverallRows overallRows(platform::db::Connection& project, const OverallRequest& request, const std::string& code);

}  // namespace estimator::takeoff::buildout
