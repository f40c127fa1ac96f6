#pragma once
// What the figure screens share between the work tables and their grids and boxes, as plain
// data and functions: how a cell is stored (fixed width, aligned), which characters a field
// takes (key rules), the line check, free line keys, Enter moves in a row grid and progress.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace estimator::takeoff::figure {

// How a screen value is stored in its fixed-width field.
enum class Store {
  Right,   // trimmed, right-aligned (blanks on the left)
  Left,    // trimmed, left-aligned
  AsIs,    // as it stands; blanks when empty
  Storey,  // a number right-aligned, any other name left-aligned
  Floor,   // the storey boxes: F/B/P/R left-aligned, anything else right-aligned
  MarkOrDimension,  // Right while the row's member kind beside it is blank, else Left
};

// The stored text of a value: exactly `width` characters; an all-blank value gives blanks.
// `memberKind` is read by MarkOrDimension only. A value longer than the width is cut.
std::string storeText(std::string_view value, int width, Store how, std::string_view memberKind = {});

// The storey format of the header boxes: "" two blanks, F/B/P/R left ("R "), else trimmed and
// right-aligned ("1" " 1", "B1" "B1").
std::string storeyText(std::string_view value);

// The rows a grid shows for n rows: `minimum` below it, else n + minimum (row grids 10 or 8,
// line lists 20).
int gridRows(int rows, int minimum = 10);
inline int listRows(int lines, int minimum = 20) { return gridRows(lines, minimum); }

// A character class of a field: which characters typing or pasting may put there.
struct KeyRule {
  bool any = false;        // every single-byte character
  bool upper = true;       // a-z become capitals first
  bool blank = true;       // the blank
  bool digits = false;
  std::string letters;     // further characters, as typed after upper-casing ("X1234")
  bool none = false;       // nothing at all
};

// The usual rules: these characters (and digits) besides the blank; digits; any single-byte
// character (upper-cased or not); nothing.
KeyRule keysOf(std::string letters, bool digits = false);
KeyRule digitKeys();
KeyRule anyKeys(bool upper);
KeyRule noKeys();

// The character as the field takes it (upper-cased where the rule says); nullopt: refused.
// Control keys are the caller's.
std::optional<char32_t> acceptKey(const KeyRule& rule, char32_t c);
// A pasted text as the field takes it: refused characters dropped, the rest cut to `width`.
std::u32string filterPaste(const KeyRule& rule, std::u32string_view text, int width);

// The line check before a line is left.
enum class LineCheck {
  Store = 0,   // it has its mark: store it
  Refuse = 1,  // header values or rows without a mark: stay, say so
  Remove = 2,  // nothing in it: remove it, store nothing
};
// `headerValues` the header boxes the check reads besides the mark (place, storeys);
// `rowsHoldData`: a row holds take-off data.
LineCheck checkLine(std::string_view mark, const std::vector<std::string>& headerValues, bool rowsHoldData);

// The smallest key 1..9999 not in `used`; 0 when every key is taken (the caller refuses then).
int freeKey(const std::vector<int>& used);

// Where Enter (or Shift+Enter) goes in a row grid whose input columns run first..last, the
// last row being `rows`; nullopt: nowhere (the first or the last cell).
struct GridCell {
  int row = 0;
  int col = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};
std::optional<GridCell> gridEnter(GridCell at, bool shift, int first, int last, int rows);

// The progress the line-order pass shows at line i of n: the first of 5, 10, ... 100 whose
// rounded share of n is i; nullopt: the bar keeps its value.
std::optional<int> orderProgress(int i, int n);

// A SEQ as compared: trimmed, right-aligned in 4.
std::string seqKey(std::string_view seq);
// The row of a SEQ in a list of SEQs (row 1 first): the last row not above it (atMost) or equal
// to it; blank rows passed over; 1 when none.
int seekSeq(const std::vector<std::string>& seqs, std::string_view seq, bool atMost);

}  // namespace estimator::takeoff::figure
