#include "estimator/lists/foundation/screens/frm_l1.h"

#include "estimator/lists/foundation/foundation_list.h"
#include "ui/grid/grid.h"

namespace estimator::lists::foundation::screens {

using shell::codingsheet::SheetLayout;

SheetLayout Frm_L1::foundationSheetLayout() {
  SheetLayout l = common::screens::listSheetLayout(foundationRecordLayout());
  l.sheetCode = QString::fromUtf8(kFoundationSheetCode);
  l.seqCode = QStringLiteral("B1");
  l.markerCell = 107;
  l.markerFirstLineOnly = true;
  l.undoNumber = 1;
  l.blankRowsAfterLoad = kFoundationBlankRowsAfterLoad;
  l.minimumRows = kFoundationMinimumRows;
  l.colourLine = 1;  // the colour of a mark is that of its B2 row's first cell
  return l;
}

namespace {

common::screens::ListSheetSpec foundationSpec() {
  common::screens::ListSheetSpec s;
  s.formName = QStringLiteral("Frm_L1");
  s.caption = QStringLiteral("基礎リスト");
  s.table = &foundationTable();
  s.heading = foundationHeading();
  s.lock = kFoundationLock;
  s.code = kFoundationSheetCode;
  s.choiceKey = kFoundationChoiceKey;
  return s;
}

}  // namespace

Frm_L1::Frm_L1(project::screens::ScreenContext& context, QWidget* parent)
    : ListSheet(context, foundationSpec(), foundationSheetLayout(), parent) {}

Frm_L1::~Frm_L1() = default;

bool Frm_L1::enterRule(ui::Cell at, bool shift) {
  // The black cells between 断面高さ２ and the second base bars stand for the third section
  // height of the first line: Enter goes on to the base bars, Shift+Enter back to 断面高さ２.
  if (at.row % 2 != 0 || at.col < 46 || at.col > 49) return false;
  SS->moveTo({at.row, shift ? 42 : 50});
  return true;
}

}  // namespace estimator::lists::foundation::screens
