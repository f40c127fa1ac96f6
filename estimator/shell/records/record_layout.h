#pragma once
// The field map of a coding-sheet record, as data: one map per sheet, from which both the
// record codec below and the grid's sheet layout (estimator/shell/codingsheet) are made.
//
// A record is one sheet line (take-off sheets, the storey table) or two (lists), one character
// a cell, cells numbered from 1. Cells 1 and 2 of every line carry the sheet's code letters;
// the fields follow from the first input cell; the sequence number takes the last cells of a
// record's first line. A field names the table column it holds; a field without a column is
// typed like the others but not stored (spare cells).
//
// The codec: a record's lines ⇄ its values, one value for each stored field in map order (line
// by line, in cell order). Encoding writes each value's characters at its field's cells (a
// shorter value leaves the rest blank, a longer one is cut) and the code letters at cells 1, 2
// ...; decoding takes each field's cells, a missing cell or one that holds a double-byte
// character (which these fixed single-byte columns cannot hold) giving a blank, so a value
// always comes back as wide as its field.
#include <string>
#include <string_view>
#include <vector>

namespace estimator::shell::records {

// When Enter and Shift+Enter right-justify a field.
enum class Justify {
  Never,
  Always,
  StoreyNumber,  // when its first cell holds 1 to 9 (a storey number; a storey name stays left)
  FirstBlank,    // when its first cell is blank (a dimension typed from further right)
};

// Where Enter or Shift+Enter goes: a cell of this line, or of the line above or below. col 0:
// the next field's first cell for Enter (the first input cell of the next line after the last
// field), the previous field's for Shift+Enter (the last field of the line above before the
// first field).
struct Move {
  int rowDelta = 0;
  int col = 0;
};

struct RecordField {
  std::string column;  // the table column; empty: typed but not stored
  int first = 0;
  int width = 1;
  int keyClass = -1;  // the Key_Input class of its cells; -1 takes any single-byte character
  Justify justify = Justify::Never;
  Move enter;
  Move shiftEnter;

  int last() const { return first + width - 1; }
  bool stored() const { return !column.empty(); }
};

// One line of a record.
struct RecordLine {
  std::string codeLetters;          // written into cells 1, 2 ... of this line
  std::vector<RecordField> fields;  // in cell order
  std::vector<int> lockedCells;     // cells with no field on this line: black and locked
  int lastInputCell = 0;            // typing past it goes to the next line; Left comes back to it
  int firstInputCell = 0;           // where typing, Right and Enter enter this line from the one
                                    // before, and Backspace and Left stop; 0: the record's

  const RecordField* fieldAt(int col) const;
};

struct RecordLayout {
  int cells = 0;  // cells per line
  int firstInputCell = 3;
  std::vector<RecordLine> lines;

  int rowsPerRecord() const { return lines.empty() ? 1 : int(lines.size()); }
  // The line of sheet row `row` (1-based): rows run through the record's lines in turn.
  const RecordLine& lineOf(int row) const { return lines[std::size_t((row - 1) % rowsPerRecord())]; }
  // The first input cell of sheet row `row`'s line.
  int firstInputCellOf(int row) const {
    const int own = lineOf(row).firstInputCell;
    return own > 0 ? own : firstInputCell;
  }
  // The first of the four cells of the sequence number (the stored field "SEQ" or "ＳＥＱ" of the
  // first line); 0 when the record has none.
  int seqCell() const;
};

// --- the codec ---------------------------------------------------------------------------------

// A UTF-8 text as code points, and back: a record's cells are characters, not bytes.
std::u32string codePoints(std::string_view utf8);
std::string utf8Text(std::u32string_view codePoints);

// A stored field and the record line (0-based) it lies on.
struct StoredField {
  int line = 0;
  const RecordField* field = nullptr;
};

// The stored fields in value order.
std::vector<StoredField> storedFields(const RecordLayout& layout);
// The value index of a column; -1 for a name the layout does not store.
int columnIndex(const RecordLayout& layout, std::string_view column);

// The lines of a record (UTF-8 values in value order; missing values are blank).
std::vector<std::u32string> encodeRecord(const RecordLayout& layout, const std::vector<std::string>& values);
// The values of a record's lines, each as wide as its field.
std::vector<std::string> decodeRecord(const RecordLayout& layout, const std::vector<std::u32string>& lines);
// The same with the layout's storedFields() worked out once by the caller.
std::vector<std::string> decodeRecord(const std::vector<StoredField>& fields, const std::vector<std::u32string>& lines);
// The same for a one-line record, with the layout's storedFields() worked out once by the caller
// (a save decodes thousands of lines).
std::vector<std::string> decodeLine(const std::vector<StoredField>& fields, std::u32string_view line);

// Whether a character takes one byte in the stored code page (NUL does not count): a
// double-byte character is stored as a blank.
bool singleByteChar(char32_t c);

// The records of a sheet's row images: whole records of rowsPerRecord() rows in turn; a last
// record cut short by the end of the rows gets blank lines.
std::vector<std::vector<std::u32string>> splitRecords(const RecordLayout& layout, const std::vector<std::u32string>& rows);

}  // namespace estimator::shell::records
