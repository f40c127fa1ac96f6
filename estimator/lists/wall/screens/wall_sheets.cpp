#include "estimator/lists/wall/screens/wall_sheets.h"

#include "ui/grid/grid.h"

namespace estimator::lists::wall::screens {

using shell::codingsheet::SheetLayout;

SheetLayout wallSheetLayout(const WallListKind& kind) {
  SheetLayout l = common::screens::listSheetLayout(*kind.layout);
  l.sheetCode = QString::fromUtf8(kind.sheetCode);
  l.seqCode = QString::fromUtf8(kind.seqCode);
  l.markerCell = kind.markerCell;
  l.markerFirstLineOnly = true;
  l.undoNumber = kind.undoNumber;
  l.designRows = 0;  // an empty table opens as the blank marks alone
  l.blankRowsAfterLoad = kWallBlankRowsAfterLoad;
  l.minimumRows = kWallMinimumRows;
  l.colourLine = 1;  // the colour of a mark is that of its second row's first cell
  // Rules that set groups of cells apart: fine blue dots, and on the wall list's second line a
  // solid frame round 壁種別.
  const ui::CellBorder dotted{ui::LeftEdge, ui::BorderLine::Dotted, QColor(Qt::blue)};
  const ui::CellBorder framed{ui::LeftEdge | ui::RightEdge, ui::BorderLine::Solid, QColor(Qt::black)};
  if (kind.cells == 100)
    l.lineBorders = {{0, 39, dotted}, {1, 4, dotted}, {1, 7, framed}};
  else
    l.lineBorders = {{0, 80, dotted}, {1, 4, dotted}};
  return l;
}

namespace {

common::screens::ListSheetSpec wallSpec(const WallListKind& kind, const char* form) {
  common::screens::ListSheetSpec s;
  s.formName = QString::fromUtf8(form);
  s.caption = QString::fromUtf8(kind.caption);
  s.table = kind.table;
  s.heading = *kind.heading;
  s.lock = kind.lock;
  s.code = kind.sheetCode;
  s.choiceKey = kind.choiceKey;
  s.maximised = true;
  return s;
}

}  // namespace

Frm_L7::Frm_L7(project::screens::ScreenContext& context, QWidget* parent)
    : ListSheet(context, wallSpec(wallList(), "Frm_L7"), wallSheetLayout(wallList()), parent) {}
Frm_L7::~Frm_L7() = default;

Frm_L8::Frm_L8(project::screens::ScreenContext& context, QWidget* parent)
    : ListSheet(context, wallSpec(basementWallList(), "Frm_L8"), wallSheetLayout(basementWallList()), parent) {}
Frm_L8::~Frm_L8() = default;

int Frm_L8::backspaceTarget(ui::Cell at, int computed) {
  constexpr int kPrintMarkCell = 82, kLastBarCell = 75;
  if (at.row % 2 == 0 && at.col >= kPrintMarkCell) return kLastBarCell;
  return computed;
}

}  // namespace estimator::lists::wall::screens
