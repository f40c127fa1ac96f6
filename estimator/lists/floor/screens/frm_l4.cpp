#include "estimator/lists/floor/screens/frm_l4.h"

#include "estimator/lists/floor/floor_list.h"
#include "ui/grid/grid.h"

namespace estimator::lists::floor::screens {

using shell::codingsheet::SheetLayout;

namespace {

constexpr int kLine1Last = 132;
constexpr int kLine2First = 4;
constexpr int kLine2Last = 131;
constexpr int kCantileverWidthCell = 96;

bool isS2(int row) { return row % 2 == 0; }

common::screens::ListSheetSpec floorSpec() {
  common::screens::ListSheetSpec s;
  s.formName = QStringLiteral("Frm_L4");
  s.caption = QStringLiteral("床一般リスト");
  s.table = &floorTable();
  s.heading = floorHeading();
  s.lock = kFloorLock;
  s.code = kFloorSheetCode;
  s.choiceKey = kFloorChoiceKey;
  s.editMenu.insertBlank.caption = QStringLiteral("行挿入(空白）(&H)");
  s.voidListAlwaysShown = true;
  s.maximised = true;
  return s;
}

}  // namespace

SheetLayout Frm_L4::floorSheetLayout() {
  SheetLayout l = common::screens::listSheetLayout(floorRecordLayout());
  l.sheetCode = QString::fromUtf8(kFloorSheetCode);
  l.seqCode = QStringLiteral("S1");
  l.markerCell = 92;
  l.markerFirstLineOnly = true;
  l.undoNumber = 4;
  l.blankRowsAfterLoad = kFloorBlankRowsAfterLoad;
  l.minimumRows = kFloorMinimumRows;
  l.rowsPerAdd = 2 * kFloorMarksPerAdd;
  l.colourLine = 1;  // the colour of a mark is that of its S2 row's first cell
  // 片持梁巾指示 is kept with the mark on a black cell of its second line: copies carry it.
  l.carriedFirst = kCantileverWidthCell;
  l.carriedLast = kCantileverWidthCell;
  // Rules that set the thicknesses apart on the second line.
  const ui::CellBorder solid{ui::LeftEdge, ui::BorderLine::Solid, QColor(Qt::black)};
  const ui::CellBorder dotted{ui::LeftEdge, ui::BorderLine::Dotted, QColor(Qt::blue)};
  l.lineBorders = {{1, 5, dotted}, {1, 9, dotted}, {1, 8, solid}, {1, 15, solid}};
  return l;
}

Frm_L4::Frm_L4(project::screens::ScreenContext& context, QWidget* parent)
    : ListSheet(context, floorSpec(), floorSheetLayout(), parent) {}

Frm_L4::~Frm_L4() = default;

// The second line starts at cell 4 (cell 3 is black), and both lines wrap into each other at
// their own first and last input cells.
ui::KeyResult Frm_L4::keyRule(const ui::KeyDown& key) {
  if (key.modifiers != Qt::NoModifier) return ui::KeyResult::Pass;
  const ui::Cell cur = SS->activeCell();
  if (!cur.valid()) return ui::KeyResult::Pass;
  const bool s2 = isS2(cur.row);
  const int first = s2 ? kLine2First : 3, last = s2 ? kLine2Last : kLine1Last;
  switch (key.key) {
    case Qt::Key_Left:
      if (cur.col > first || cur.row <= 1) return ui::KeyResult::Pass;
      SS->moveTo({cur.row - 1, kLine2Last});
      return ui::KeyResult::Swallow;
    case Qt::Key_Right:
      if (cur.col < last || cur.row >= SS->rowCount()) return ui::KeyResult::Pass;
      SS->moveTo({cur.row + 1, s2 ? 3 : kLine2First});
      return ui::KeyResult::Swallow;
    case Qt::Key_Home:
      if (!s2) return ui::KeyResult::Pass;
      SS->moveTo({cur.row, kLine2First});
      return ui::KeyResult::Swallow;
    default: return ui::KeyResult::Pass;
  }
}

// Enter either way from a cell of the second line that holds no field (its code letters, or a
// black cell made active with the mouse) goes to the line's first input cell.
bool Frm_L4::enterRule(ui::Cell at, bool) {
  if (!isS2(at.row) || floorRecordLayout().lines[1].fieldAt(at.col)) return false;
  SS->moveTo({at.row, kLine2First});
  return true;
}

int Frm_L4::keyClassRule(ui::Cell at, int fieldClass) {
  if (!isS2(at.row) && (at.col == 133 || at.col == 134)) return 3;
  if (isS2(at.row) && at.col == 89) return 13;
  return fieldClass;
}

// A Backspace on the first line's first input cell blanks it and steps onto the code letter.
int Frm_L4::backspaceTarget(ui::Cell at, int computed) {
  if (!isS2(at.row) && at.col == 3) return 2;
  return computed;
}

void Frm_L4::afterTyped(ui::Cell at) {
  // Past 集計部位 the cursor goes on at the second line's first input cell.
  if (!isS2(at.row) && at.col >= kLine1Last && SS->activeCell() == ui::Cell{at.row + 1, 3})
    SS->moveTo({at.row + 1, kLine2First});
}

}  // namespace estimator::lists::floor::screens
