/*
 * Builds the storey sheet's layout on top of the storey record layout and holds the shared copy
 * state.
 */
#include "estimator/project/header/screens/storey_sheet.h"

#include "estimator/project/header/storey_table.h"

namespace estimator::project::screens_storey {

using estimator::shell::codingsheet::SheetLayout;

SheetLayout storeySheetLayout() {
  SheetLayout l{header::storeyRecordLayout()};
  l.sheetCode = QString::fromUtf8(kStoreySheetCode);
  l.markerCell = 83;
  l.undoNumber = 7;
  l.rowsPerAdd = 100;
  l.blankRowsAfterLoad = 99;
  l.minimumRows = 26;
  l.marking = true;
  return l;
}

SheetCopyState& sheetCopyState() {
  // Made at the first call; every caller gets a reference to this same object.
  static SheetCopyState state;
  return state;
}

}  // namespace estimator::project::screens_storey
