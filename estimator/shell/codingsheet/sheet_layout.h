#pragma once
// The layout of a coding sheet on the grid: the record's field map (estimator/shell/records)
// and what the sheet adds to it on screen: its code for the copy state, the marker cell, the
// undo number, the prepared rows it adds and keeps, and whether F5 marks lines.
#include <QString>
#include <utility>
#include <vector>

#include "estimator/shell/records/record_layout.h"
#include "ui/grid/grid_types.h"

namespace ui {
class Grid;
}

namespace estimator::shell::codingsheet {

using records::Justify;
using records::Move;
using records::RecordField;
using records::RecordLine;

struct SheetLayout : records::RecordLayout {
  // The sheet of a record's field map; the sheet's own settings are set after.
  explicit SheetLayout(records::RecordLayout record = {}) : records::RecordLayout(std::move(record)) {}

  QString sheetCode;        // the screen's code in the copy state ("G7", "L3"); whole lines go only
                            // between screens of one code
  int markerCell = 0;       // a cell that prepared rows get one blank in (0: none)
  bool markerFirstLineOnly = false;  // only a record's first line gets it, but on "行追加"
  int undoNumber = 0;       // the grid's screen number for undo (0: the sheet records no steps)
  int rowsPerAdd = 100;     // rows that "行追加" adds
  int blankRowsAfterLoad = 99;
  int designRows = 0;       // rows an empty table still loads as, before the blank rows
  int minimumRows = 0;      // deleting lines never leaves fewer rows; the rest come back prepared
  bool marking = false;     // F5 swaps the marking colour of the selected lines
  // Shift+Up straight after a Shift+Enter that went back a row. False: it only takes the cell
  // back into edit mode; true: it is a plain Up in edit mode. Neither starts a block.
  bool shiftUpAfterWrapMovesUp = false;
  int deleteLastCell = 0;   // the last cell Delete clears (0: the line's last input cell)
  // Delete outside the cells it clears still records an undo step (which drops the redo steps);
  // false: there it changes nothing at all.
  bool deleteStepOutsideCleared = true;
  // A block of cells pastes from the active line rather than from the selection's top (it still
  // ends at the selection's last line). Whole lines always paste from the active line's record.
  bool cellsPasteFromActiveLine = false;
  // A cell block pastes only into the selected cells (from where it starts): a larger clipboard
  // is cut to them rather than running on past the selection (the cursor alone cuts nothing).
  bool pasteWithinSelection = false;
  QString seqCode;          // the record code the SEQ search knows the sheet by ("C1"); empty:
                            // the layout's own SEQ field
  int rowHeightTwips = 0;   // 0: the grid's own row height
  int cellWidthTwips = 0;   // 0: one character of the sheet font
  int colourLine = -1;      // the record line (0-based) whose cell `colourCell` keeps the record's
  int colourCell = 1;       // colour (行色属性); -1: the sheet keeps no record colours
  // The code letters and the sequence number are the sheet's own: their cells are locked in every
  // row, the sequence number's pale yellow (colouring a record passes over it).
  bool codeAndSeqLocked = false;
  // Locked cells that still belong to the record (fields the sheet keeps but nobody types):
  // whole lines pasted or inserted as copies bring them along; 0: none.
  int carriedFirst = 0;
  int carriedLast = 0;

  // A ruling line the sheet draws on one cell of every row of a record line, so the eye finds
  // the groups of fields, or the grid line it leaves out before the cell (leftGridLine false)
  // so that cells read as one box; it is set wherever rows are formatted, as the black cells are.
  struct LineBorder {
    int line = 0;  // the record line, 0-based
    int cell = 0;
    ui::CellBorder border;
  };
  std::vector<LineBorder> lineBorders;

  // The first SEQ cell and the cells the SEQ search reads.
  int seqSearchCell() const;

  // The first row of the record that holds `row`, and its last.
  int recordStart(int row) const { return (row - 1) / rowsPerRecord() * rowsPerRecord() + 1; }
  int recordEnd(int row) const { return recordStart(row) + rowsPerRecord() - 1; }
  // The last cell that clearing and marking touch: the one before the sequence number.
  int lastEditCell() const { return seqCell() > 0 ? seqCell() - 1 : cells; }

  // Columns, one-character cells (the layout's width and height where it gives them, else, the
  // sheet font's widths), the cell numbers as headers; the locked code and SEQ columns.
  void setUp(ui::Grid& grid) const;
  // The locked black cells of rows first..last, each outlined on its own, and the ruling lines.
  void formatRows(ui::Grid& grid, int first, int last) const;
  void formatAll(ui::Grid& grid) const;
  // Code letters, the marker cell's blank where it is empty (on every line with everyLine),
  // and formatRows.
  void prepareRows(ui::Grid& grid, int first, int last, bool everyLine = false) const;
  // The row as a record image of `cells` characters: each cell gives its first character when
  // that is single-byte, else a blank.
  QString rowImage(const ui::Grid& grid, int row) const;
};

}  // namespace estimator::shell::codingsheet
