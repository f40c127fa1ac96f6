/*
 * Sets up the stairs list for the shared ListSheet, which gets everything particular to this list
 * through two values: the layout of the coding sheet and the spec of table, lock and captions.
 * Both are built while the base class is being constructed, so neither may use the Frm_L10 object.
 */
#include "estimator/lists/stairs/screens/frm_l10.h"

#include "estimator/lists/stairs/stair_list.h"

namespace estimator::lists::stairs::screens {

using shell::codingsheet::SheetLayout;

SheetLayout Frm_L10::stairSheetLayout() {
  // The common layout comes first, since the assignments below override parts of it.
  SheetLayout l = common::screens::listSheetLayout(stairRecordLayout());
  l.sheetCode = QString::fromUtf8(kStairSheetCode);
  l.seqCode = QStringLiteral("X1");
  l.markerCell = kStairCells;
  l.markerFirstLineOnly = true;
  l.undoNumber = kStairUndoNumber;
  l.blankRowsAfterLoad = kStairBlankRowsAfterLoad;
  l.minimumRows = kStairMinimumRows;
  l.colourLine = 1;  // the colour of a mark is that of its second row's first cell
  return l;
}

namespace {

common::screens::ListSheetSpec stairSpec() {
  common::screens::ListSheetSpec s;
  s.formName = QStringLiteral("Frm_L10");
  s.caption = QString::fromUtf8(kStairTable);
  // The spec holds a pointer to the table description, not a copy.
  s.table = &stairTable();
  s.heading = stairHeading();
  s.lock = kStairLock;
  s.code = kStairSheetCode;
  s.choiceKey = kStairChoiceKey;
  return s;
}

}  // namespace

Frm_L10::Frm_L10(project::screens::ScreenContext& context, QWidget* parent)
    : ListSheet(context, stairSpec(), stairSheetLayout(), parent) {}

Frm_L10::~Frm_L10() = default;

}  // namespace estimator::lists::stairs::screens
