/*
 * Describes a one-line record to the shared sheet code and adds the single rule the sheet has of
 * its own. The layout and the edit menu are static because the constructor hands them to the base
 * class before the object's own part exists. The constructor then loads the one record held in
 * memory. From there the base class calls back for the images and for the check on leaving a cell.
 */
#include "tests/ui/demo_sheet/demo_sheet.h"

#include "ui/services/message_service.h"

namespace ui::demo {

using estimator::shell::codingsheet::EditMenu;
using estimator::shell::codingsheet::Justify;
using estimator::shell::codingsheet::RecordLine;
using estimator::shell::codingsheet::SheetLayout;

namespace {
constexpr int kMarkFirst = 4;
constexpr int kMarkLast = 7;
constexpr int kCountFirst = 10;
constexpr int kCountLast = 11;
}  // namespace

SheetLayout DemoSheet::layout() {
  SheetLayout l;
  l.cells = 20;
  l.sheetCode = QStringLiteral("D1");
  l.markerCell = 20;
  l.undoNumber = 21;
  l.rowsPerAdd = 10;
  // One loaded record plus nine blank rows gives the ten rows that minimumRows also asks for.
  l.blankRowsAfterLoad = 9;
  l.minimumRows = 10;
  RecordLine line;
  line.codeLetters = "D1";
  line.fields = {{"種別", 3, 1, 14, Justify::Never, {}, {}},
                 {"記号", 4, 4, 100, Justify::Never, {0, 8}, {0, 3}},
                 {"階", 8, 2, 2, Justify::StoreyNumber, {}, {}},
                 {"本数", 10, 2, 1, Justify::Always, {}, {}},
                 {"長さ", 12, 4, 1, Justify::Always, {}, {}},
                 {"SEQ", 17, 4, 0, Justify::Never, {0, 3}, {0, 3}}};
  line.lockedCells = {16};
  line.lastInputCell = 15;
  l.lines = {line};
  return l;
}

EditMenu DemoSheet::editMenu() {
  EditMenu m;
  m.undo.shortcut = QKeySequence(Qt::CTRL | Qt::Key_Z);
  m.redo.shortcut = QKeySequence(Qt::CTRL | Qt::Key_Y);
  return m;
}

DemoSheet::DemoSheet(QWidget* parent) : SheetScreen(QStringLiteral("Demo_D1"), layout(), editMenu(), parent) {
  setWindowTitle(QStringLiteral("D1 拾い"));
  resize(640, 320);
  load();
}

std::vector<std::u32string> DemoSheet::readImages() { return {U"D1 C1   1 2 350"}; }

// Moves within a row pass at once, so the mark can be typed before the count. Blanks count as
// empty in both ranges. A row with "D" in cell 4 and blanks in 10 and 11 is refused, while a
// wholly blank row can be left.
bool DemoSheet::leaveCellRule(Cell from, Cell to) {
  if (to.row == from.row) return true;
  bool marked = false;
  bool counted = false;
  for (int c = kMarkFirst; c <= kMarkLast; ++c) marked |= !SS->text(from.row, c).trimmed().isEmpty();
  for (int c = kCountFirst; c <= kCountLast; ++c) counted |= !SS->text(from.row, c).trimmed().isEmpty();
  if (!marked || counted) return true;
  refuse(QStringLiteral("台数を入力してください。"));
  return false;
}

}  // namespace ui::demo
