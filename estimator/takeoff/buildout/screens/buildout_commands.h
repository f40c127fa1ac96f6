#pragma once
// The build-out commands of the misc take-off screens: 単独ﾌｶｼ作成 turns the active typed row into
// its group of rows, 総ﾌｶｼ作成 (Form_A04_01) appends the rows of every beam of a storey after the
// last data row. The grid changes only once every row is built, in one block, and one undo step
// records the change; a refused row or a database error leaves the grid as it was.
#include <functional>
#include <string>

#include "estimator/takeoff/buildout/overall_buildout.h"
#include "platform/db/connection.h"
#include "ui/grid/grid.h"

namespace estimator::takeoff::buildout::screens {

// The misc take-off screen the rows go to.
struct BuildoutGrid {
  ui::Grid& grid;
  std::string code;                      // "Z9", or "ZA" on the 雑拾いＡ screens
  std::function<void(int)> setRowFormat;  // the screen's row format
  std::function<void()> storeUndoStep;    // one undo step of the grid as it now is
};

// 単独ﾌｶｼ作成 on the active row: asks before replacing a row holding data from 型枠種別 on;
// true when the rows were written.
bool Hukashi_Row(platform::db::Connection& project, BuildoutGrid& target);

// The overall build-out of a checked request: the rows from the row after the last data row on,
// the grid grown by 6 × beams + 1000 rows when the free rows are fewer than 6 × beams.
// "該当階には梁拾いデータがありません。" when the storey has no beam.
struct OverallOutcome {
  bool written = false;
  bool beamMissing = false;
};
OverallOutcome SoHukashi_Main(platform::db::Connection& project, BuildoutGrid& target, const OverallRequest& request);

}  // namespace estimator::takeoff::buildout::screens
