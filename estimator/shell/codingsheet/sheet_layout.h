#pragma once
// The layout of a coding sheet, as data: what each cell of a record's rows holds and how Enter
// moves through it. A record is one grid row (take-off sheets) or two (lists); cells 1 and 2
// of every row carry the sheet's code letters, the fields follow from the first input cell,
// the sequence number takes the last cells.
#include <QString>
#include <vector>

#include "ui/grid/grid_types.h"

namespace ui {
class Grid;
}

namespace estimator::shell::codingsheet {

// When Enter and Shift+Enter right-justify a field.
enum class Justify {
  Never,
  Always,
  StoreyNumber,  // when its first cell holds 1 to 9 (a storey number; a storey name stays left)
  FirstBlank,    // when its first cell is blank (a dimension typed from further right)
};

// Where Enter or Shift+Enter goes: a cell of this row, or of the row above or below. col 0:
// the next field's first cell for Enter (column `firstInputCell` of the next row after the
// last field), the previous field's for Shift+Enter (the last field of the row above before
// the first field).
struct Move {
  int rowDelta = 0;
  int col = 0;
};

struct SheetField {
  int first = 0;
  int width = 1;
  int keyClass = -1;  // the Key_Input class of its cells; -1 takes any single-byte character
  Justify justify = Justify::Never;
  Move enter;
  Move shiftEnter;
  int last() const { return first + width - 1; }
};

// One grid row of a record.
struct RecordLine {
  QString codeLetters;             // written into cells 1, 2 ... of every row of this line
  std::vector<SheetField> fields;  // in cell order
  std::vector<int> lockedCells;    // cells with no field on this line: black and locked
  int lastInputCell = 0;           // typing past it goes to the next row; Left comes back to it

  const SheetField* fieldAt(int col) const;
};

struct SheetLayout {
  int cells = 0;  // cells per row
  int firstInputCell = 3;
  std::vector<RecordLine> lines;
  int markerCell = 0;       // a cell that prepared rows get one blank in (0: none)
  int undoNumber = 0;       // the grid's screen number for undo
  int rowsPerAdd = 100;     // rows that "行追加" adds
  int blankRowsAfterLoad = 99;

  int rowsPerRecord() const { return lines.empty() ? 1 : int(lines.size()); }
  const RecordLine& lineOf(int row) const { return lines[std::size_t((row - 1) % rowsPerRecord())]; }

  // Columns, one-character cells, the sheet font's widths.
  void setUp(ui::Grid& grid) const;
  // The locked black cells of rows first..last, each outlined on its own.
  void formatRows(ui::Grid& grid, int first, int last) const;
  void formatAll(ui::Grid& grid) const;
  // Code letters, the marker cell's blank where it is empty, and formatRows.
  void prepareRows(ui::Grid& grid, int first, int last) const;
  // The row as a record image of `cells` characters: each cell gives its first character when
  // that is single-byte, else a blank.
  QString rowImage(const ui::Grid& grid, int row) const;
};

}  // namespace estimator::shell::codingsheet
