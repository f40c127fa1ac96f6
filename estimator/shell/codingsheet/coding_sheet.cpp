#include "estimator/shell/codingsheet/coding_sheet.h"

#include <algorithm>

#include "estimator/shell/codingsheet/cell_helpers.h"
#include "estimator/shell/codingsheet/row_colours.h"
#include "ui/grid/grid.h"
#include "ui/keys/key_filter.h"

namespace estimator::shell::codingsheet {

namespace {
bool isArrow(int key) { return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down; }
}  // namespace

CodingSheet::CodingSheet(ui::Grid& grid, SheetLayout layout, QObject* parent)
    : QObject(parent), grid_(grid), layout_(std::move(layout)), undo_(layout_.undoNumber) {
  layout_.setUp(grid_);
  undo_.setReformat([this](ui::Grid& g) { layout_.formatAll(g); });
  grid_.onKeyDown = [this](const ui::KeyDown& k) { return keyDown(k); };
  grid_.onKeyPress = [this](ui::KeyPress& k) { return keyPress(k); };
}

CodingSheet::~CodingSheet() {
  grid_.onKeyDown = nullptr;
  grid_.onKeyPress = nullptr;
}

void CodingSheet::load(const std::vector<QString>& rowImages) {
  movedBack_ = false;
  ui::Grid::RedrawOff off(grid_);
  std::vector<QStringList> cells;
  cells.reserve(rowImages.size());
  for (const QString& image : rowImages) {
    QStringList row;
    for (int c = 0; c < layout_.cells; ++c) row.push_back(c < image.size() ? QString(image[c]) : QString());
    cells.push_back(row);
  }
  // Whole records only: a two-row record never ends half-way.
  const int n = layout_.rowsPerRecord();
  const int loaded = (int(rowImages.size()) + n - 1) / n * n;
  const int blank = (layout_.blankRowsAfterLoad + n - 1) / n * n;
  grid_.setRowCount(0);
  grid_.setRowCount(loaded + blank);
  grid_.setBlock(1, 1, cells);
  layout_.prepareRows(grid_, 1, grid_.rowCount());
  grid_.setActiveCell({1, layout_.firstInputCell});
}

std::vector<QString> CodingSheet::rowImages() const {
  std::vector<QString> out;
  for (int r = 1; r <= grid_.lastRowWithData(); ++r) out.push_back(layout_.rowImage(grid_, r));
  return out;
}

void CodingSheet::display() {
  undo_.clear(0);
  undo_.save(grid_, false);
  grid_.setFocus();
}

void CodingSheet::addRows() {
  {
    ui::Grid::RedrawOff off(grid_);
    const int first = grid_.rowCount() + 1;
    grid_.setRowCount(grid_.rowCount() + layout_.rowsPerAdd);
    layout_.prepareRows(grid_, first, grid_.rowCount());
  }
  storeUndoStep();
}

void CodingSheet::storeUndoStep() {
  undo_.save(grid_, true);
  emit changed();
}

ui::Block CodingSheet::target() const {
  const std::vector<ui::Block> blocks = grid_.selections();
  if (blocks.empty()) {
    const ui::Cell c = grid_.activeCell();
    return ui::Block::cell(c.row, c.col);
  }
  return blocks.back();
}

void CodingSheet::copy() { grid_.copyToClipboard(target()); }

void CodingSheet::paste() {
  {
    ui::Grid::RedrawOff off(grid_);
    grid_.paste(target());
  }
  storeUndoStep();
}

void CodingSheet::clear() {
  // The code letters and the sequence number are the sheet's own; only input cells clear.
  ui::Block b = target();
  if (b.left == -1 || b.left < layout_.firstInputCell) b.left = layout_.firstInputCell;
  if (b.right == -1 || b.right > layout_.cells) b.right = layout_.cells;
  {
    ui::Grid::RedrawOff off(grid_);
    const int top = b.top == -1 ? 1 : b.top;
    const int bottom = b.bottom == -1 ? grid_.rowCount() : b.bottom;
    for (int r = top; r <= bottom; ++r)
      grid_.clearText(ui::Block{r, b.left, r, std::min(b.right, layout_.lineOf(r).lastInputCell)});
  }
  storeUndoStep();
}

void CodingSheet::undo() {
  ui::Grid::RedrawOff off(grid_);
  undo_.undoRedo(grid_, 0);
}

void CodingSheet::redo() {
  ui::Grid::RedrawOff off(grid_);
  undo_.undoRedo(grid_, 1);
}

ui::KeyResult CodingSheet::keyDown(const ui::KeyDown& key) {
  if (key.key == Qt::Key_Control) return ui::KeyResult::Swallow;
  // Every key ends the moved-back state; Shift+arrows move the cursor (the keyboard block of
  // the sheets, which reads that state, is not part of this engine yet).
  movedBack_ = false;
  if (isArrow(key.key) && key.modifiers != Qt::NoModifier) return ui::KeyResult::Pass;
  const ui::Cell cur = grid_.activeCell();
  if (!cur.valid()) return ui::KeyResult::Pass;
  const RecordLine& line = layout_.lineOf(cur.row);
  const int first = layout_.firstInputCell;
  switch (key.key) {
    case Qt::Key_Left:
      if (key.modifiers == Qt::NoModifier && cur.col <= first && cur.row > 1) {
        grid_.moveTo({cur.row - 1, layout_.lineOf(cur.row - 1).lastInputCell});
        return ui::KeyResult::Swallow;
      }
      return ui::KeyResult::Pass;
    case Qt::Key_Right:
      if (key.modifiers == Qt::NoModifier && cur.col >= line.lastInputCell && cur.row < grid_.rowCount()) {
        grid_.moveTo({cur.row + 1, first});
        return ui::KeyResult::Swallow;
      }
      return ui::KeyResult::Pass;
    case Qt::Key_Home: grid_.moveTo({cur.row, first}); return ui::KeyResult::Pass;
    case Qt::Key_End: grid_.moveTo({cur.row, line.lastInputCell}); return ui::KeyResult::Pass;
    case Qt::Key_Delete:
      if (cur.col >= first && cur.col <= line.lastInputCell && !grid_.isLocked(cur.row, cur.col))
        grid_.setText(cur.row, cur.col, QString());
      storeUndoStep();
      return ui::KeyResult::Pass;
    case Qt::Key_F2:
    case Qt::Key_F3:
      Block_BackColor(grid_, layout_.rowsPerRecord(), key.key == Qt::Key_F2 ? colourNumber(highlight_) : kColourWhite);
      storeUndoStep();
      return ui::KeyResult::Pass;
    default: return ui::KeyResult::Pass;
  }
}

ui::KeyResult CodingSheet::keyPress(ui::KeyPress& key) {
  const ui::Cell cur = grid_.activeCell();
  if (!cur.valid()) return ui::KeyResult::Pass;
  const RecordLine& line = layout_.lineOf(cur.row);
  const SheetField* field = line.fieldAt(cur.col);
  const char32_t typed = key.ch.unicode();
  char32_t ch = typed;
  if (!ui::keys::isControlKey(typed)) {
    // A cell without a field takes any single-byte character; a double-byte one would only
    // become a blank when the sheet is saved.
    const ui::keys::KeyOutcome out = ui::keys::Key_Input(field ? field->keyClass : 0, typed);
    if (out.refused()) return ui::KeyResult::Swallow;
    ch = out.key;
  }
  switch (ch) {
    case U'\r': enter(key.modifiers.testFlag(Qt::ShiftModifier)); return ui::KeyResult::Handled;
    case U'\b':
      if (cur.col >= layout_.firstInputCell) {
        if (!grid_.isLocked(cur.row, cur.col)) grid_.setText(cur.row, cur.col, QStringLiteral(" "));
        int to = cur.col - 1;
        while (to > layout_.firstInputCell && grid_.isLocked(cur.row, to)) --to;
        if (cur.col > layout_.firstInputCell) grid_.moveTo({cur.row, to});
        storeUndoStep();
      }
      return ui::KeyResult::Handled;
    case U'\t':
    case U'\n':
    case 0x1B:
      key.ch = QChar(static_cast<char16_t>(ch));
      return ui::KeyResult::Pass;
    default:
      if (!grid_.isLocked(cur.row, cur.col)) grid_.setText(cur.row, cur.col, QString(QChar(static_cast<char16_t>(ch))));
      advance(cur);
      storeUndoStep();
      return ui::KeyResult::Handled;
  }
}

void CodingSheet::advance(ui::Cell from) {
  const RecordLine& line = layout_.lineOf(from.row);
  if (from.col < line.lastInputCell) {
    int to = from.col + 1;
    while (to < line.lastInputCell && grid_.isLocked(from.row, to)) ++to;
    grid_.moveTo({from.row, to});
  } else if (from.row < grid_.rowCount()) {
    grid_.moveTo({from.row + 1, layout_.firstInputCell});
  }
}

void CodingSheet::justify(const SheetField& field, int row) {
  const QString head = grid_.text(row, field.first);
  const QChar c = head.isEmpty() ? QLatin1Char(' ') : head[0];
  bool apply = false;
  switch (field.justify) {
    case Justify::Never: break;
    case Justify::Always: apply = true; break;
    case Justify::StoreyNumber: apply = c >= QLatin1Char('1') && c <= QLatin1Char('9'); break;
    case Justify::FirstBlank: apply = c == QLatin1Char(' '); break;
  }
  if (apply) Cell_RightSet(grid_, field.first, field.width);
}

void CodingSheet::enter(bool shift) {
  const ui::Cell cur = grid_.activeCell();
  const RecordLine& line = layout_.lineOf(cur.row);
  const SheetField* field = line.fieldAt(cur.col);
  Move move{0, layout_.firstInputCell};
  if (field) {
    justify(*field, cur.row);
    move = shift ? field->shiftEnter : field->enter;
    if (move.col == 0) {
      const auto it = std::find_if(line.fields.begin(), line.fields.end(),
                                   [field](const SheetField& f) { return &f == field; });
      if (!shift) {
        move = (it + 1 != line.fields.end()) ? Move{0, (it + 1)->first} : Move{1, layout_.firstInputCell};
      } else if (it != line.fields.begin()) {
        move = Move{0, (it - 1)->first};
      } else {
        move = Move{-1, 0};
      }
    }
  }
  const int row = cur.row + move.rowDelta;
  if (row < 1 || row > grid_.rowCount()) return;  // the first and last rows keep the cursor
  int col = move.col;
  if (col == 0) {
    const RecordLine& above = layout_.lineOf(row);
    col = above.fields.empty() ? layout_.firstInputCell : above.fields.back().first;
  }
  if (grid_.moveTo({row, col}) && move.rowDelta < 0) movedBack_ = true;
}

}  // namespace estimator::shell::codingsheet
