#pragma once
// One mark of a list as the controls of its one-mark dialog: a table of controls, each with
// the cells it shows on one of the mark's sheet rows, how it shows them and how it writes them
// back. Reading takes every cell as one character (an empty cell a blank); writing cuts a text
// to its first characters as wide as the field, makes an empty text one blank and aligns it
// left or right in the field's cells. The dialogs of the lists share these rules, so the
// foundation, haunch and column dialogs read and write their sheets alike.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::common {

// What a control offers: a text box, or a combo box of one of the project's lists.
enum class MarkControl { Text, Storey, Concrete, Formwork, Grade, Diameter, Count, Shape, Element, Single, Check };
// How a control shows its cells.
enum class MarkShown { AsIs, Trimmed, RightTrimmed };

struct MarkField {
  std::string control;  // the control's name on the dialog ("Text3(0)")
  std::string column;   // the table column it edits
  int line = 0;         // 0: the mark's first sheet row, 1: its second
  int first = 0;        // first cell
  int width = 0;
  MarkControl kind = MarkControl::Text;
  bool right = false;   // written right-aligned (else left)
  MarkShown shown = MarkShown::AsIs;
  int last() const { return first + width - 1; }
};

// The texts of the controls, by control name.
using MarkTexts = std::map<std::string, std::string, std::less<>>;

// A member of a control array by its name and index, "Combo2(3)"; and the array a control
// belongs to, "Combo2" (a single control's own name).
inline std::string indexedControl(std::string_view name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }
inline std::string controlGroup(std::string_view control) { return std::string(control.substr(0, control.find('('))); }

// A cell's character classes: an ASCII digit, an ASCII capital.
inline bool isDigitChar(char32_t c) { return c >= U'0' && c <= U'9'; }
inline bool isUpperChar(char32_t c) { return c >= U'A' && c <= U'Z'; }
// Cells as a text without its leading and trailing blanks.
std::string trimmedCells(std::u32string_view cells);
// The first `n` characters of a text (all of it when shorter).
std::string firstCharacters(std::string_view text, int n);

// Cells first..first+width-1 of a row image (cells from 1; missing and NUL cells are blanks).
std::string markCells(const std::u32string& line, int first, int width);
// Cells first..last of a row image, by the same rule.
inline std::string markCellRange(const std::u32string& line, int first, int last) {
  return markCells(line, first, last - first + 1);
}
// The text as a field of `width` cells: its first `width` characters, an empty text one blank,
// aligned left or right and padded with blanks.
std::string fieldCells(std::string_view text, int width, bool right);

// The field of a control that edits `column` of a list record: its line and cells taken from the
// record's own field table, so a dialog does not restate them. Throws std::logic_error for a
// column the record has not.
MarkField markFieldOf(const shell::records::RecordLayout& layout, std::string control, const std::string& column,
                      MarkControl kind, bool right, MarkShown shown);

// The field an error row names on a mark: the one editing `column`, else the one covering cell
// `cell` of the mark's sheet row `line` (0 first); nullptr: none.
const MarkField* namedField(const std::vector<MarkField>& fields, std::string_view column, int line, int cell);

// The controls' texts from the mark's rows. A check box reads "1" or ""; the single-bar
// instruction reads `singleEntry` when its trimmed cell is "1", else "".
MarkTexts readMarkFields(const std::vector<MarkField>& fields, const std::vector<std::u32string>& lines,
                         std::string_view singleEntry = {});
// The controls' texts into the mark's rows (which grow to `cells`): every field by the rules
// above; a check box writes "1" for "1" and a blank for anything else. Cells outside the fields
// keep what they hold; `blanks` lists (line, first, last) ranges written as blanks first.
struct MarkCells {
  int line, first, last;
};
void writeMarkFields(const std::vector<MarkField>& fields, const MarkTexts& texts, std::vector<std::u32string>& lines,
                     int cells, const std::vector<MarkCells>& blanks = {});

// A storey box when it loses the focus: a number right-aligned in two (" 3"), "F" and "R"
// (trimmed, any case) as "F " and "R "; anything else as typed.
std::string storeyBoxText(std::string_view text);
// A mark box when it loses the focus: a mark that is not blank trimmed and left-aligned in
// `width`; a blank one as typed.
std::string markBoxText(std::string_view text, int width);

// A diameter or a bar count holds its number alone (D22 is typed 22): true for a value with
// anything but digits and blanks.
bool notANumber(std::string_view value);
// What such a field says when it refuses a value or a key ("「主筋１径」には径を数字で入力して
// 下さい（D22 は 22）。"; a count "…には本数を数字で入力して下さい。").
std::string numberFieldText(std::string_view caption, bool diameter);

}  // namespace estimator::lists::common
