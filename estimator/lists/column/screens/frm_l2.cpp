/*
 * Sets up the column list's coding sheet for the shared ListSheet base, which receives two
 * settings objects: the spec names the screen, its table and its lock, and the layout describes
 * the sheet's cells. The class itself adds just the conversion of a mark into its sheet lines.
 */
#include "estimator/lists/column/screens/frm_l2.h"

#include "estimator/lists/column/column_list.h"

namespace estimator::lists::column::screens {

using shell::codingsheet::SheetLayout;

SheetLayout Frm_L2::columnSheetLayout() {
  SheetLayout l = common::screens::listSheetLayout(columnRecordLayout());
  l.sheetCode = QString::fromUtf8(kColumnSheetCode);
  l.seqCode = QStringLiteral("C1");
  l.markerCell = 109;
  l.markerFirstLineOnly = true;
  l.undoNumber = 2;
  l.blankRowsAfterLoad = kColumnBlankRowsAfterLoad;
  l.minimumRows = kColumnMinimumRows;
  l.colourLine = 1;  // the colour of a mark is that of its C2 row's first cell
  return l;
}

namespace {

common::screens::ListSheetSpec columnSpec() {
  common::screens::ListSheetSpec s;
  s.formName = QStringLiteral("Frm_L2");
  s.caption = QStringLiteral("柱リスト");
  s.table = &columnTable();
  s.heading = columnHeading();
  s.lock = kColumnLock;
  s.code = kColumnSheetCode;
  s.choiceKey = kColumnChoiceKey;
  s.maximised = true;
  return s;
}

}  // namespace

// Both arguments are built before the base object exists, so columnSheetLayout has to stay static
// and columnSpec a free function; neither may use members of the screen.
Frm_L2::Frm_L2(ScreenContext& context, QWidget* parent) : ListSheet(context, columnSpec(), columnSheetLayout(), parent) {}

Frm_L2::~Frm_L2() = default;

std::vector<std::u32string> Frm_L2::markLines(const common::ListMark& mark) const {
  return columnMarkLines(mark);
}

}  // namespace estimator::lists::column::screens
