/*
 * Runs the editing of a grid laid out as one-character cells, in records of one or more rows. Keys
 * arrive through two grid callbacks: keyDown handles navigation and commands, keyPress filters a
 * character, writes it and moves the cursor on. The layout supplies fields and limits, and
 * optional rules can override them at several points. Commands such as paste and clear end in
 * storeUndoStep, which saves the grid for undo and emits changed. The copy state is shared by the
 * sheets, so a paste can tell whole lines from loose cells. Call load before display, which
 * restarts the undo store from the grid as it stands.
 */
#include "estimator/shell/codingsheet/coding_sheet.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

#include "estimator/shell/codingsheet/cell_helpers.h"
#include "estimator/shell/codingsheet/row_colours.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/records/seq_cells.h"
#include "ui/grid/clipboard_text.h"
#include "ui/grid/grid.h"
#include "ui/keys/key_filter.h"
#include "ui/keys/refusal_text.h"
#include "ui/services/message_service.h"

namespace estimator::shell::codingsheet {

namespace {
bool isArrow(int key) { return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down; }
const QColor kMarked(200, 255, 255);
}  // namespace

// One object for the whole process, created at the first call; a copy on one sheet can therefore
// be judged by a paste on another.
SheetCopyState& sheetCopyState() {
  static SheetCopyState state;
  return state;
}

CodingSheet::CodingSheet(ui::Grid& grid, SheetLayout layout, QObject* parent, SheetRules* rules)
    : QObject(parent), grid_(grid), layout_(std::move(layout)), rules_(rules), undo_(layout_.undoNumber) {
  layout_.setUp(grid_);
  undo_.setReformat([this](ui::Grid& g) { layout_.formatAll(g); });
  // Both callbacks capture this and are not tied to its lifetime, unlike the connections below,
  // which Qt drops with their context object. The destructor has to clear them.
  grid_.onKeyDown = [this](const ui::KeyDown& k) { return keyDown(k); };
  grid_.onKeyPress = [this](ui::KeyPress& k) { return keyPress(k); };
  connect(&grid_, &ui::Grid::activeCellChanged, this, [this](ui::Cell, ui::Cell to) {
    resetBlock();
    // Leaving the field (by any move) ends its entry; moving inside it does not.
    if (entryField_ && (to.row != entryRow_ || lineFor(to.row).fieldAt(to.col) != entryField_)) entryField_ = nullptr;
  });
  connect(&grid_, &ui::Grid::mousePressed, this, [this] { grid_.setEditMode(false); });
  connect(&grid_, &ui::Grid::mouseReleased, this, [this] { mouseReleased(); });
  connect(&grid_, &ui::Grid::clicked, this, [this](int, int c) {
    if (c == 0) roundSelectionToRecords();
  });
}

CodingSheet::~CodingSheet() {
  // The grid is only referred to, not owned, so it can outlive this object; a key arriving later
  // would otherwise call into a destroyed sheet.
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
    // An image shorter than the row leaves empty cells at the end, and characters beyond the
    // layout's cell count are dropped.
    for (int c = 0; c < layout_.cells; ++c) row.push_back(c < image.size() ? QString(image[c]) : QString());
    cells.push_back(row);
  }
  // Whole records only: a two-row record never ends half-way.
  const int n = layout_.rowsPerRecord();
  // Both counts round up to whole records: with two rows per record, 5 images give (5 + 1) / 2 * 2
  // = 6 rows and 3 blank rows become 4. Without images designRows is taken as it is, unrounded.
  const int loaded = rowImages.empty() ? layout_.designRows : (int(rowImages.size()) + n - 1) / n * n;
  const int blank = (layout_.blankRowsAfterLoad + n - 1) / n * n;
  // Passing through zero rows discards the old lines, so a shorter load leaves no earlier text
  // below the new images.
  grid_.setRowCount(0);
  grid_.setRowCount(loaded + blank);
  grid_.setBlock(1, 1, cells);
  layout_.prepareRows(grid_, 1, grid_.rowCount());
  grid_.setActiveCell({1, layout_.firstInputCell});
}

std::vector<QString> CodingSheet::rowImages() const {
  std::vector<QString> out;
  // Empty rows between filled ones are returned, since later images depend on their position; the
  // empty rows after the last data are not.
  for (int r = 1; r <= grid_.lastRowWithData(); ++r) out.push_back(layout_.rowImage(grid_, r));
  return out;
}

void CodingSheet::display() {
  undo_.clear(0);
  undo_.save(grid_, false);
  grid_.setFocus();
}

void CodingSheet::addRows() {
  appendRows(layout_.rowsPerAdd, true);
  storeUndoStep();
}

void CodingSheet::appendRows(int n, bool everyLine) {
  if (n <= 0) return;
  ui::Grid::RedrawOff off(grid_);
  // Must be worked out before the row count changes: with 20 rows and n = 5, rows 21 to 25 are
  // prepared. No undo step is stored here; addRows does that.
  const int first = grid_.rowCount() + 1;
  grid_.setRowCount(grid_.rowCount() + n);
  layout_.prepareRows(grid_, first, grid_.rowCount(), everyLine);
}

void CodingSheet::storeUndoStep() {
  undo_.save(grid_, true);
  emit changed();
}

ui::Block CodingSheet::target() const {
  // The block picked last counts when there are several, and the cursor's cell stands in when
  // there is none. Edges of -1 (whole rows or columns) are passed on, so a caller that needs real
  // numbers has to resolve them, as clear does.
  const std::vector<ui::Block> blocks = grid_.selections();
  if (blocks.empty()) {
    const ui::Cell c = grid_.activeCell();
    return ui::Block::cell(c.row, c.col);
  }
  return blocks.back();
}

// On false, first and last keep the values the caller gave them. On true they cover whole records,
// cut only by the end of the sheet.
bool CodingSheet::selectedLines(int& first, int& last) const {
  const std::vector<ui::Block> blocks = grid_.selections();
  if (blocks.empty() || grid_.rowCount() < 1) return false;
  const ui::Block b = blocks.back();
  // Whole columns are cells of every row, not lines; only the whole sheet is every line.
  if (!b.wholeRows()) return false;
  if (b.wholeCols()) {
    first = 1;
    last = grid_.rowCount();
  } else {
    // With two rows per record, picked rows 4 to 5 widen to 3 to 6. The deletion, copying and
    // blank-line commands rely on this to keep records in one piece.
    first = layout_.recordStart(b.top);
    last = std::min(layout_.recordEnd(b.bottom), grid_.rowCount());
  }
  return true;
}

void CodingSheet::roundSelectionToRecords() {
  if (layout_.rowsPerRecord() < 2) return;
  const std::vector<ui::Block> blocks = grid_.selections();
  if (blocks.empty() || !blocks.back().wholeRows() || blocks.back().wholeCols()) return;
  const ui::Block b = blocks.back();
  const int first = layout_.recordStart(b.top);
  const int last = std::min(layout_.recordEnd(b.bottom), grid_.rowCount());
  // An already rounded selection is left alone, so a repeated call from the click and release
  // handlers selects nothing again.
  if (first == b.top && last == b.bottom) return;
  grid_.select(ui::Block::rows(first, last));
}

void CodingSheet::mouseReleased() {
  // The selection decides, wherever the button came up (inside a line, across lines, or off
  // the grid after a drag).
  const std::vector<ui::Block> blocks = grid_.selections();
  if (blocks.empty()) {
    if (grid_.activeCell().valid()) grid_.setEditMode(true);
    return;
  }
  const ui::Block b = blocks.back();
  if (b.wholeRows() && !b.wholeCols()) {
    roundSelectionToRecords();
    return;
  }
  // A one-cell selection counts as a plain click and opens the cell for editing. Whole columns or
  // the whole sheet carry edges of -1, which could compare equal to each other; the tests for at
  // least 1 keep them out.
  if (b.top == b.bottom && b.left == b.right && b.top >= 1 && b.left >= 1) grid_.setEditMode(true);
}

std::vector<std::optional<std::int32_t>> CodingSheet::recordColours() const {
  std::vector<std::optional<std::int32_t>> out;
  if (layout_.colourLine < 0) return out;
  const int n = layout_.rowsPerRecord();
  for (int first = 1; first <= grid_.rowCount(); first += n) {
    const int row = first + layout_.colourLine;
    // Entry i belongs to record i + 1, so a record whose colour row lies past the end still gets
    // an entry, as white. White is reported as no colour.
    const std::int32_t c = row <= grid_.rowCount() ? colourNumber(grid_.backColour(row, layout_.colourCell)) : kColourWhite;
    out.push_back(c == kColourWhite ? std::nullopt : std::optional<std::int32_t>(c));
  }
  return out;
}

void CodingSheet::paintRecord(int record, std::int32_t colour) {
  const int n = layout_.rowsPerRecord();
  // Records count from 1: with two rows each, record 3 starts at (3 - 1) * 2 + 1 = 5 and paints
  // rows 5 and 6.
  const int first = (record - 1) * n + 1;
  for (int r = first; r < first + n && r <= grid_.rowCount(); ++r) Row_BackColor(grid_, r, colour);
}

// Asks about the cursor's row, not about the selection as such: lines picked elsewhere do not
// count. Copy and paste use the same test, so their answers can be compared.
bool CodingSheet::activeLineWholeSelected() const { return grid_.rowFullySelected(grid_.activeCell().row); }

void CodingSheet::copy() {
  int first = 0, last = 0;
  const bool lines = selectedLines(first, last);
  ui::Block block = lines ? ui::Block::rows(first, last) : target();
  if (block.wholeCols()) block.top = 1, block.bottom = grid_.rowCount();  // those columns of every row
  grid_.copyToClipboard(block);
  SheetCopyState& state = sheetCopyState();
  // Whole-line copying needs both a line selection and the cursor on a selected line. Rows 3 to 6
  // of two-row records then store 2 records; a loose block stores 0 and no sheet code, which
  // insertCopiedLines refuses.
  state.wholeLines = lines && activeLineWholeSelected();
  state.records = state.wholeLines ? (last - first + 1) / layout_.rowsPerRecord() : 0;
  state.sheetCode = state.wholeLines ? layout_.sheetCode : QString();
}

void CodingSheet::paste() {
  const SheetCopyState& state = sheetCopyState();
  const bool whole = activeLineWholeSelected();
  {
    // The inner scope ends the redraw stop before storeUndoStep runs, so receivers of changed do
    // not work on a grid with drawing held back.
    ui::Grid::RedrawOff off(grid_);
    // Lines go only onto a selected line and cells only onto a cell target; a mismatch leaves the
    // grid's text as it is.
    if (whole == state.wholeLines) {
      if (whole) {
        // Lines copied on another sheet would land in fields of another shape.
        if (state.sheetCode != layout_.sheetCode) return;
        // Here selectedLines serves as a test that lines are picked. Its first row is replaced
        // below and its last is not used, because the length comes from the copied records.
        int first = 0, last = 0;
        if (!selectedLines(first, last)) return;
        // From the record of the line the cursor stands on: a block picked downwards leaves it
        // on the line clicked last, not on the block's top.
        first = layout_.recordStart(std::max(1, grid_.activeCell().row));
        // The size of the copy decides, not the size of the selection: 3 two-row records pasted at
        // row 9 fill rows 9 to 14, or as far as the sheet reaches.
        const int rows = state.records * layout_.rowsPerRecord();
        grid_.paste(ui::Block::rows(first, std::min(grid_.rowCount(), first + rows - 1)));
        pasteCarried(first, rows);
      } else {
        ui::Block b = target();
        const int active = grid_.activeCell().row;
        // Where the layout asks for it, a block over rows 3 to 8 with the cursor on 5 is filled
        // from row 5. A cursor outside the block, or on its top row, changes nothing.
        if (layout_.cellsPasteFromActiveLine && b.top > 0 && active > b.top && active <= b.bottom) b.top = active;
        // The cursor alone is no block to cut to: the clipboard's block goes in from it.
        if (layout_.pasteWithinSelection && (b.top != b.bottom || b.left != b.right)) grid_.pasteWithin(b);
        else grid_.paste(b);
      }
    }
  }
  storeUndoStep();
}

void CodingSheet::insertBlankLines() {
  int first = 0, last = 0;
  if (!selectedLines(first, last)) return;
  const int n = last - first + 1;
  // Cursor and selection are read before the insertion, which can shift them. Picking rows 3 to 4
  // opens two blank rows there and moves the old row 3 to 5.
  const ui::Cell at = grid_.activeCell();
  const std::vector<ui::Block> picked = grid_.selections();
  {
    ui::Grid::RedrawOff off(grid_);
    grid_.insertRows(first, n);
    layout_.prepareRows(grid_, first, first + n - 1);
    // The cursor and the picked lines stay where they stood: on the blank lines there now.
    grid_.clearSelection();
    for (const ui::Block& b : picked) grid_.addSelection(b);
    grid_.keepActivePlace(at);
  }
  storeUndoStep();
}

void CodingSheet::insertCopiedLines() {
  const SheetCopyState& state = sheetCopyState();
  // Tested before any row is opened, so a refused insertion changes neither the sheet nor the undo
  // steps.
  if (!state.wholeLines || state.sheetCode != layout_.sheetCode || state.records <= 0) return;
  const int at = layout_.recordStart(std::max(1, grid_.activeCell().row));
  const int rows = state.records * layout_.rowsPerRecord();
  {
    ui::Grid::RedrawOff off(grid_);
    grid_.insertRows(at, rows);
    layout_.prepareRows(grid_, at, at + rows - 1);
    // The cursor goes into the new rows first and the rows are selected afterwards; the whole-line
    // test below looks at the cursor's row and needs it inside that selection.
    grid_.setActiveCell({at, layout_.firstInputCell});
    grid_.select(ui::Block::rows(at, at + rows - 1));
    if (activeLineWholeSelected() == state.wholeLines) {
      grid_.paste(ui::Block::rows(at, at + rows - 1));
      pasteCarried(at, rows);
    }
  }
  storeUndoStep();
}

void CodingSheet::pasteCarried(int first, int rows) {
  if (layout_.carriedFirst <= 0) return;
  // Whole lines go to the clipboard from their first cell.
  const std::vector<QStringList> lines = ui::fromClipboardText(QGuiApplication::clipboard()->text());
  // Runs until the copied rows, the clipboard's lines or the sheet's rows run out, whichever comes
  // first.
  for (int i = 0; i < rows && i < int(lines.size()) && first + i <= grid_.rowCount(); ++i)
    for (int c = layout_.carriedFirst; c <= std::min(layout_.carriedLast, grid_.columnCount()); ++c)
      grid_.setText(first + i, c, c <= lines[std::size_t(i)].size() ? lines[std::size_t(i)][c - 1] : QString());
}

void CodingSheet::clear() {
  // The code letters and the sequence number are the sheet's own; only the cells between clear.
  ui::Block b = target();
  if (b.top == -1) b.top = 1, b.bottom = grid_.rowCount();
  if (b.left == -1 || b.left < layout_.firstInputCell) b.left = layout_.firstInputCell;
  if (b.right == -1 || b.right > layout_.lastEditCell()) b.right = layout_.lastEditCell();
  // The clipping above can leave nothing: with the first input cell at 3, a block over columns 1
  // to 2 becomes left 3, right 2. No text is cleared then and no undo step is stored.
  if (b.left > b.right || b.top < 1) return;
  {
    ui::Grid::RedrawOff off(grid_);
    grid_.clearText(b);
  }
  storeUndoStep();
}

bool CodingSheet::removeLines() {
  int first = 0, last = 0;
  if (!selectedLines(first, last)) return false;
  // Noted before the deletion so that the cursor can be put back on the same place afterwards.
  // Storing the undo step is left to the caller, as deleteLines does.
  const ui::Cell at = grid_.activeCell();
  ui::Grid::RedrawOff off(grid_);
  grid_.deleteRows(first, last - first + 1);
  const int kept = grid_.rowCount();
  // The sheet is topped up to its minimum: with a minimum of 20 and 18 rows left, rows 19 and 20
  // are added and prepared. At exactly 20 the range to prepare is empty.
  if (kept <= layout_.minimumRows) {
    grid_.setRowCount(layout_.minimumRows);
    layout_.prepareRows(grid_, kept + 1, layout_.minimumRows);
  }
  // The cursor stays on its place, on the line that came up into it.
  grid_.keepActivePlace(at);
  return true;
}

void CodingSheet::deleteLines() {
  if (removeLines()) storeUndoStep();
}

void CodingSheet::cut() {
  int first = 0, last = 0;
  const bool lines = selectedLines(first, last);
  // Copying has to come first, because the next step removes the text. Picked lines leave as rows;
  // for any other block only the text goes.
  copy();
  if (lines) deleteLines();
  else clear();
}

void CodingSheet::toggleMarking() {
  int first = 0, last = 0;
  // Picked lines are widened to whole records, while another block gives just its own rows. Its
  // columns play no part: marking runs from cell 1 to the last edit cell.
  if (!selectedLines(first, last)) {
    const ui::Block b = target();
    first = b.top == -1 ? 1 : b.top;
    last = b.bottom == -1 ? grid_.rowCount() : b.bottom;
  }
  ui::Grid::RedrawOff off(grid_);
  for (int r = std::max(1, first); r <= std::min(last, grid_.rowCount()); ++r)
    for (int col = 1; col <= layout_.lastEditCell(); ++col) {
      // Each cell flips by its own colour, so a partly marked row is inverted, not made uniform.
      // Cells that are neither white nor marked, such as highlighted ones, keep their colour.
      const QColor now = grid_.backColour(r, col);
      if (now == kMarked) grid_.setBackColour(ui::Block::cell(r, col), Qt::white);
      else if (now == QColor(Qt::white)) grid_.setBackColour(ui::Block::cell(r, col), kMarked);
    }
}

void CodingSheet::seqSearch() { findSeq(askSeqNumber(&grid_)); }

bool CodingSheet::findSeq(const QString& text) {
  const int cells = layout_.seqCode.isEmpty() ? 4 : records::seqCellsOf(layout_.seqCode.toStdString()).cells;
  return Seq_Find(grid_, text, layout_.seqSearchCell(), cells);
}

bool CodingSheet::goToField(int row, std::string_view item, std::string_view columns) {
  if (row < 1 || row > grid_.rowCount()) return false;
  const std::string name = trimSpaces(item);
  // The name is looked for in the whole record, so a field on a record's second row is found from
  // its first. An unknown or empty name falls back on the column number.
  const int first = layout_.recordStart(row);
  if (!name.empty())
    for (int r = first; r < first + layout_.rowsPerRecord() && r <= grid_.rowCount(); ++r)
      for (const RecordField& f : lineFor(r).fields)
        if (f.column == name) {
          grid_.setActiveCell({r, f.first});
          return true;
        }
  // The range's first cell: "7-11" is cell 7.
  int cell = 0;
  for (const char c : trimSpaces(columns)) {
    if (c < '0' || c > '9') break;
    cell = cell * 10 + (c - '0');
  }
  // Text without a leading digit leaves cell at 0 and ends here. The column applies to the row
  // given, not to the start of its record.
  if (cell < 1 || cell > grid_.columnCount()) return false;
  grid_.setActiveCell({row, cell});
  return true;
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
  // The rules see the key before anything else, and an answer other than Pass ends the handling,
  // leaving even the moved-back state untouched.
  if (rules_) {
    const ui::KeyResult own = rules_->keyRule(key);
    if (own != ui::KeyResult::Pass) return own;
  }
  if (key.key == Qt::Key_F7 && layout_.seqSearchCell() > 0) {
    seqSearch();
    return ui::KeyResult::Swallow;
  }
  if (key.key == Qt::Key_F5 && layout_.marking) {
    toggleMarking();
    return ui::KeyResult::Swallow;
  }
  // Pressing Control alone returns before movedBack_ is reset and before the keyboard block is
  // dropped.
  if (key.key == Qt::Key_Control) return ui::KeyResult::Swallow;
  // Every key ends the moved-back state. Shift+Up straight after a Shift+Enter that went up a
  // row starts no block: it takes the cell back into edit mode and, where the layout says so,
  // goes on to the grid as a plain Up; otherwise the cursor stays where the Enter put it.
  const bool movedBack = movedBack_;
  movedBack_ = false;
  if (key.key == Qt::Key_Up && key.modifiers == Qt::ShiftModifier && movedBack) {
    grid_.setEditMode(true);
    return layout_.shiftUpAfterWrapMovesUp ? ui::KeyResult::Pass : ui::KeyResult::Swallow;
  }
  if (isArrow(key.key) && key.modifiers == Qt::ShiftModifier && extendBlock(key.key)) return ui::KeyResult::Swallow;
  if (isArrow(key.key) && key.modifiers != Qt::NoModifier) return ui::KeyResult::Pass;
  // These keys drop the block that Shift+arrow was building. Plain Up and Down need no mention, as
  // the change of active cell drops it.
  if (key.key == Qt::Key_Home || key.key == Qt::Key_End || key.key == Qt::Key_Left || key.key == Qt::Key_Right)
    resetBlock();
  const ui::Cell cur = grid_.activeCell();
  if (!cur.valid()) return ui::KeyResult::Pass;
  const RecordLine& line = lineFor(cur.row);
  const int first = layout_.firstInputCellOf(cur.row);
  switch (key.key) {
    case Qt::Key_Left:
      // At or before the first input cell, Left continues at the last input cell of the row above.
      // In row 1 the key is left to the grid. Right mirrors this at the other end of the row.
      if (key.modifiers == Qt::NoModifier && cur.col <= first && cur.row > 1) {
        grid_.moveTo({cur.row - 1, lineFor(cur.row - 1).lastInputCell});
        return ui::KeyResult::Swallow;
      }
      return ui::KeyResult::Pass;
    case Qt::Key_Right:
      if (key.modifiers == Qt::NoModifier && cur.col >= line.lastInputCell && cur.row < grid_.rowCount()) {
        grid_.moveTo({cur.row + 1, layout_.firstInputCellOf(cur.row + 1)});
        return ui::KeyResult::Swallow;
      }
      return ui::KeyResult::Pass;
    case Qt::Key_Home: grid_.moveTo({cur.row, first}); return ui::KeyResult::Pass;
    case Qt::Key_End: grid_.moveTo({cur.row, line.lastInputCell}); return ui::KeyResult::Pass;
    case Qt::Key_Delete: {
      // A positive deleteLastCell replaces the line's own limit. A locked cell inside the range
      // keeps its text, though the undo step is stored all the same.
      const bool inRange = cur.col >= first && cur.col <= (layout_.deleteLastCell > 0 ? layout_.deleteLastCell : line.lastInputCell);
      if (inRange && !grid_.isLocked(cur.row, cur.col)) grid_.setText(cur.row, cur.col, QString());
      if (inRange || layout_.deleteStepOutsideCleared) storeUndoStep();
      return ui::KeyResult::Pass;
    }
    case Qt::Key_F2:
    case Qt::Key_F3:
      // The source is asked at each F2, so the paint follows the colour current at that moment. F3
      // paints white, which recordColours reports as no colour.
      if (key.key == Qt::Key_F2 && highlightSource_) highlight_ = highlightSource_();
      Block_BackColor(grid_, layout_.rowsPerRecord(), key.key == Qt::Key_F2 ? colourNumber(highlight_) : kColourWhite);
      storeUndoStep();
      return ui::KeyResult::Pass;
    default: return ui::KeyResult::Pass;
  }
}

ui::KeyResult CodingSheet::keyPress(ui::KeyPress& key) {
  resetBlock();
  const ui::Cell cur = grid_.activeCell();
  if (!cur.valid()) return ui::KeyResult::Pass;
  // Enter is always the Enter of the field the cursor is in, also straight after a field typed
  // full sent the cursor on into it.
  if (key.ch == QLatin1Char('\r') && rules_ && rules_->enterRule(cur, key.modifiers.testFlag(Qt::ShiftModifier)))
    return ui::KeyResult::Handled;
  const RecordLine& line = lineFor(cur.row);
  const RecordField* field = line.fieldAt(cur.col);
  const char32_t typed = key.ch.unicode();
  // A cell the rules close to typing is stepped over: a printable ASCII or half-width katakana
  // character moves the cursor on without being written, while other characters leave it in place.
  if (rules_ && !ui::keys::isControlKey(typed) && !rules_->typedInto(cur)) {
    const bool oneByte = (typed >= 0x20 && typed < 0x7F) || (typed >= 0xFF61 && typed <= 0xFF9F);
    if (oneByte) advance(cur);
    return ui::KeyResult::Swallow;
  }
  char32_t ch = typed;
  if (!ui::keys::isControlKey(typed)) {
    // A cell without a field takes any single-byte character; a double-byte one would only
    // become a blank when the sheet is saved.
    int keyClass = field ? field->keyClass : 0;
    if (rules_) keyClass = rules_->keyClassRule(cur, keyClass);
    const ui::keys::KeyOutcome out = ui::keys::Key_Input(keyClass, typed);
    if (out.refused()) {
      // A refused key neither writes nor moves. The note lets unfinishedField report a value whose
      // typing broke off here.
      noteEntry(true);
      key.refused = true;
      if (typed == U'.' && field)
        ui::refuse(QStringLiteral("この欄には小数点「.」を入力できません。\n小数部のある数値は、小数点を入力せずに小数部の桁まで続けて入力します"
                                  "（例：小数部２桁の欄の 1.5 は「150」）。"));
      else
        ui::refuse(QString::fromStdString(ui::keys::refusalText(
            typed, field ? std::string_view(field->column) : std::string_view(), ui::keys::keyClassCharacters(keyClass))));
      return ui::KeyResult::Swallow;
    }
    // What the filter returns is written, not what was typed, so a conversion made for the key
    // class reaches the cell.
    ch = out.key;
  }
  switch (ch) {
    case U'\r': enter(key.modifiers.testFlag(Qt::ShiftModifier)); return ui::KeyResult::Handled;
    case U'\b':
      if (const int first = layout_.firstInputCellOf(cur.row); cur.col >= first) {
        // Backspace leaves a space, not an empty cell; unfinishedField treats the two alike for
        // that reason.
        if (!grid_.isLocked(cur.row, cur.col)) grid_.setText(cur.row, cur.col, QStringLiteral(" "));
        noteEntry(false);
        // Walks back over locked cells: from cell 10 with 9 locked the cursor goes to 8. The first
        // input cell ends the walk even if it is locked, and from there the cursor does not move
        // back.
        int to = cur.col - 1;
        while (to > first && grid_.isLocked(cur.row, to)) --to;
        if (cur.col <= first) to = cur.col;
        if (rules_) to = rules_->backspaceTarget(cur, to);
        if (to != cur.col) grid_.moveTo({cur.row, to});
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
      // Has to come before advance: the note reads the field under the cursor, and advance may
      // already have left it, which ends the entry.
      noteEntry(false);
      advance(cur);
      // The rules get the cell that was typed into, not the cursor's new place. They run before
      // the step is stored, so their changes are undone together with the character.
      if (rules_) rules_->afterTyped(cur);
      storeUndoStep();
      return ui::KeyResult::Handled;
  }
}

// A line from the rules takes precedence over the layout's. Fields are remembered and compared by
// address in the entry tracking, so the returned lines must stay in place while a field is being
// typed.
const RecordLine& CodingSheet::lineFor(int row) const {
  if (rules_)
    if (const RecordLine* own = rules_->lineRule(row)) return *own;
  return layout_.lineOf(row);
}

void CodingSheet::advance(ui::Cell from) {
  const RecordLine& line = lineFor(from.row);
  if (from.col < line.lastInputCell) {
    // Locked cells are passed over, but the last input cell ends the search even when locked. From
    // that cell the cursor goes to the next row, and on the sheet's last row it stays.
    int to = from.col + 1;
    while (to < line.lastInputCell && grid_.isLocked(from.row, to)) ++to;
    grid_.moveTo({from.row, to});
  } else if (from.row < grid_.rowCount()) {
    grid_.moveTo({from.row + 1, layout_.firstInputCellOf(from.row + 1)});
  }
}

bool CodingSheet::justifies(const RecordField& field, int row) const {
  if (rules_ && !rules_->justifiesRow(row)) return false;
  // The first cell decides the conditional cases. Under StoreyNumber "3", "" becomes "", "3",
  // while "B", "1" stays. Under FirstBlank a field is moved only when its first cell is blank or
  // empty.
  const QString head = grid_.text(row, field.first);
  const QChar c = head.isEmpty() ? QLatin1Char(' ') : head[0];
  switch (field.justify) {
    case Justify::Never: return false;
    case Justify::Always: return true;
    case Justify::StoreyNumber: return c >= QLatin1Char('1') && c <= QLatin1Char('9');
    case Justify::FirstBlank: return c == QLatin1Char(' ');
  }
  return false;
}

void CodingSheet::justify(const RecordField& field, int row) {
  if (!justifies(field, row)) return;
  // The row given, which need not be the active one (a field finished before a save).
  QStringList cells;
  for (int c = field.first; c <= field.last(); ++c) cells.push_back(grid_.text(row, c));
  grid_.setBlock(row, field.first, {rightJustified(cells)});
}

void CodingSheet::noteEntry(bool refused) {
  const ui::Cell cur = grid_.activeCell();
  const RecordField* field = lineFor(cur.row).fieldAt(cur.col);
  // Another field or row starts a new entry with both flags down. Outside the fields entryField_
  // is null, and unfinishedField then has nothing to report.
  if (field != entryField_ || cur.row != entryRow_) {
    entryField_ = field;
    entryRow_ = cur.row;
    entryRefused_ = entryTyped_ = false;
  }
  if (refused) {
    // Only in a value being typed: a refused key in a field left as it was leaves nothing half-typed.
    entryRefused_ = entryTyped_;
  } else {
    // An accepted key takes back an earlier refusal: "1", then a refused key, then "2" leaves the
    // entry typed and not refused.
    entryRefused_ = false;
    entryTyped_ = true;
  }
}

std::optional<CodingSheet::Unfinished> CodingSheet::unfinishedField() const {
  const ui::Cell cur = grid_.activeCell();
  if (!entryField_ || cur.row != entryRow_ || lineFor(cur.row).fieldAt(cur.col) != entryField_) return std::nullopt;
  const Unfinished at{entryRow_, entryField_};
  // A refusal counts whether or not the field justifies; otherwise the entry is unfinished only if
  // justifying would still move something.
  if (entryRefused_) return at;
  if (!entryTyped_ || !justifies(*entryField_, entryRow_)) return std::nullopt;
  QStringList cells;
  for (int c = entryField_->first; c <= entryField_->last(); ++c) {
    const QString t = grid_.text(entryRow_, c);
    // rightJustified returns empty cells, never spaces, so an untouched space would make the
    // comparison fail. "1", "2", "", "" differs from its justified form and is reported; "", " ",
    // "1", "2" is not.
    cells.push_back(t == QStringLiteral(" ") ? QString() : t);
  }
  if (rightJustified(cells) == cells) return std::nullopt;
  return at;
}

QString CodingSheet::fieldText(const Unfinished& at) const {
  QString text;
  for (int c = at.field->first; c <= at.field->last(); ++c) {
    const QString t = grid_.text(at.row, c);
    // Each cell adds exactly one character, so positions in the text match the cells: "1", "", "5"
    // gives "1 5".
    text += t.isEmpty() ? QStringLiteral(" ") : t.left(1);
  }
  return text;
}

void CodingSheet::finishField(const Unfinished& at) {
  justify(*at.field, at.row);
  // Ends the entry, so unfinishedField stops reporting the field even when its rule left the cells
  // unjustified.
  entryField_ = nullptr;
}

void CodingSheet::enter(bool shift) {
  const ui::Cell cur = grid_.activeCell();
  const RecordLine& line = lineFor(cur.row);
  const RecordField* field = line.fieldAt(cur.col);
  Move move{0, layout_.firstInputCellOf(cur.row)};
  if (field) {
    // Justified before the target is worked out, so the value is put in order even if the cursor
    // cannot leave the first or last row.
    justify(*field, cur.row);
    move = shift ? field->shiftEnter : field->enter;
    // A field's own target wins when it names a column. Column 0 asks for the neighbour in field
    // order, and its row step is replaced as well.
    if (move.col == 0) {
      // The fields of the typing order: those from the last input cell on (the sequence
      // number) are reached by no Enter.
      const auto it = std::find_if(line.fields.begin(), line.fields.end(),
                                   [field](const RecordField& f) { return &f == field; });
      const bool hasNext = it + 1 != line.fields.end() && (it + 1)->first <= line.lastInputCell;
      if (!shift) {
        move = hasNext ? Move{0, (it + 1)->first} : Move{1, layout_.firstInputCellOf(cur.row + 1)};
      } else if (it != line.fields.begin()) {
        move = Move{0, (it - 1)->first};
      } else {
        // From the first field Shift+Enter goes to the row above; column 0 now means the last
        // field of that row, found below.
        move = Move{-1, 0};
      }
    }
  }
  const int row = cur.row + move.rowDelta;
  if (row < 1 || row > grid_.rowCount()) return;  // the first and last rows keep the cursor
  int col = move.col;
  if (col == 0) {
    const RecordLine& above = lineFor(row);
    // The last field that starts within the input cells wins: with fields at 1, 5 and 73 and a
    // last input cell of 72, the result is 5. A line without such a field uses the layout's first
    // input cell.
    col = layout_.firstInputCell;
    for (const RecordField& f : above.fields)
      if (f.first <= above.lastInputCell) col = f.first;
  }
  // Set only when the move upward succeeded; keyDown reads it to treat a following Shift+Up
  // differently.
  if (grid_.moveTo({row, col}) && move.rowDelta < 0) movedBack_ = true;
}

bool CodingSheet::extendBlock(int key) {
  const int rows = grid_.rowCount(), cols = grid_.columnCount();
  if (!anchor_.valid()) {
    // The anchor is fixed at the first Shift+arrow and held until the block is reset, so later
    // presses extend from the same cell.
    anchor_ = grid_.activeCell();
    if (!anchor_.valid()) return false;
    const std::vector<ui::Block> blocks = grid_.selections();
    if (blocks.empty()) {
      block_ = ui::Block::cell(anchor_.row, anchor_.col);
    } else {
      // Each edge the largest that edge has among the blocks picked.
      block_ = {1, 1, 1, 1};
      for (ui::Block b : blocks) {
        if (b.top == -1) b.top = 1, b.bottom = rows;
        if (b.left == -1) b.left = 1, b.right = cols;
        // Blocks over rows 2 to 4 and 6 to 7 start the keyboard block at rows 6 to 7. Using min
        // and max also accepts blocks given with their edges reversed.
        block_ = {std::max(block_.top, std::min(b.top, b.bottom)), std::max(block_.left, std::min(b.left, b.right)),
                  std::max(block_.bottom, std::max(b.top, b.bottom)), std::max(block_.right, std::max(b.left, b.right))};
      }
    }
  }
  const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down;
  const int step = key == Qt::Key_Up || key == Qt::Key_Left ? -1 : 1;
  // The edge away from the anchor moves: the first edge while it lies before the anchor and the
  // last edge does not, else the last edge.
  if (vertical) {
    // From anchor row 5 with block 5 to 5, Up lowers the bottom to 4 and the swap below makes it 4
    // to 5. The next Up finds the top before the anchor and moves it to 3; Down then brings it
    // back to 4.
    int& edge = block_.top < anchor_.row && block_.bottom >= anchor_.row ? block_.top : block_.bottom;
    edge = std::clamp(edge + step, 1, rows);
    if (block_.top > block_.bottom) std::swap(block_.top, block_.bottom);
  } else {
    int& edge = block_.left < anchor_.col && block_.right >= anchor_.col ? block_.left : block_.right;
    // The clamp holds the moving edge on the sheet, so a further press at the border leaves the
    // block as it is.
    edge = std::clamp(edge + step, 1, cols);
    if (block_.left > block_.right) std::swap(block_.left, block_.right);
  }
  // Selecting can change the active cell, whose signal runs resetBlock. Without these copies the
  // next Shift+arrow would start from a new anchor.
  const ui::Cell keep = anchor_;
  const ui::Block keepBlock = block_;
  grid_.select(block_);
  anchor_ = keep;  // selecting does not end the keyboard block
  block_ = keepBlock;
  return true;
}

}  // namespace estimator::shell::codingsheet
