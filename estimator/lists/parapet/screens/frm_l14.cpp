#include "estimator/lists/parapet/screens/frm_l14.h"

#include "estimator/lists/parapet/parapet_list.h"
#include "ui/grid/grid_types.h"

namespace estimator::lists::parapet::screens {

using shell::codingsheet::SheetLayout;

SheetLayout Frm_L14::parapetSheetLayout() {
  SheetLayout l = common::screens::listSheetLayout(parapetRecordLayout());
  l.sheetCode = QString::fromUtf8(kParapetSheetCode);
  l.seqCode = QStringLiteral("R1");
  l.markerCell = kParapetCells;
  l.markerFirstLineOnly = true;
  l.undoNumber = kParapetUndoNumber;
  l.blankRowsAfterLoad = kParapetBlankRowsAfterLoad;
  l.minimumRows = kParapetMinimumRows;
  l.colourLine = 1;  // the colour of a mark is that of its second row's first cell
  // Delete also clears the cell before the SEQ, which typing reaches though no field keeps it.
  l.deleteLastCell = 79;
  // Fine blue dots before the thousands of 厚, 高さ１ and アゴ縦筋長さ on the first line.
  const ui::CellBorder dotted{ui::LeftEdge, ui::BorderLine::Dotted, QColor(Qt::blue)};
  // The second line's 定着縦 (55-57) and 定着アゴ縦 (58-60) read as one box each from their
  // second cell on: no grid line before cells 56 and 59.
  ui::CellBorder joined;
  joined.leftGridLine = false;
  l.lineBorders = {{0, 19, dotted}, {0, 23, dotted}, {0, 66, dotted}, {1, 56, joined}, {1, 59, joined}};
  return l;
}

namespace {

common::screens::ListSheetSpec parapetSpec() {
  common::screens::ListSheetSpec s;
  s.formName = QStringLiteral("Frm_L14");
  s.caption = QString::fromUtf8(kParapetTable);
  s.table = &parapetTable();
  s.heading = parapetHeading();
  s.lock = kParapetLock;
  s.code = kParapetSheetCode;
  s.choiceKey = kParapetChoiceKey;
  return s;
}

}  // namespace

Frm_L14::Frm_L14(project::screens::ScreenContext& context, QWidget* parent)
    : ListSheet(context, parapetSpec(), parapetSheetLayout(), parent) {}

Frm_L14::~Frm_L14() = default;

}  // namespace estimator::lists::parapet::screens
