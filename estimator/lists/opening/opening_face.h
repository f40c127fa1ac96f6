#pragma once
// The opening list as its simple-mode screen shows it: pages of twelve entry rows, one opening a
// sheet row (mark, shape, four dimensions), the fourteen shape codes with the keys of their
// pictures, what each box takes from the keyboard and the check asked before an opening is left.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace estimator::lists::opening {

inline constexpr int kOpeningPageRows = 12;

// The first sheet row of the page holding sheet row `row`.
inline int openingPageFirstRow(int row) { return (row - 1) / kOpeningPageRows * kOpeningPageRows + 1; }

// One entry row: the boxes' texts as they show them.
struct OpeningEntry {
  std::string mark;   // cells 3-10 right-trimmed
  std::string shape;  // cells 11-12 as they stand
  std::string w, h, a, b;  // cells 13-18 … 31-36 trimmed
};

OpeningEntry readOpeningEntry(const std::u32string& row);
// Cells 3-36 of the row from the entry: the mark left-aligned in 8, the shape in 2, each dimension
// right-aligned in 6 (an empty box as blanks); the other cells stay.
void writeOpeningEntry(const OpeningEntry& entry, std::u32string& row);

// The list rows: No (the sheet row), mark right-trimmed, W and H as they stand, SEQ trimmed; a
// blank field shows empty.
struct OpeningListRow {
  int number = 0;
  std::string mark, w, h, seq;
};
std::vector<OpeningListRow> openingMarkList(const std::vector<std::u32string>& rows);

// The shape codes of the buttons: "  ", " 1" … " 9", "10" … "13".
const std::vector<std::string>& openingShapeCodes();
// The key of a shape's picture: "panel\n" for the code's number n (0 for the blank code and for
// any other text); the buttons' pictures are "command\k".
std::string openingPanelKey(std::string_view shape);
int openingShapeNumber(std::string_view shape);  // 0 blank or unknown, else 1-13

// The boxes' typing: the mark takes every single-byte character but Enter (its case kept); a
// dimension digits and the control keys.
std::optional<char32_t> openingMarkKey(char32_t ch);
std::optional<char32_t> openingDimensionKey(char32_t ch);

// The check before the opening is left, when the simple check is on: a blank mark on a row that
// holds other entries asks "記号"; with a mark, a width blank or 0 (read as a whole number) asks
// "寸法Ｗ". The guide key of the question, or none.
std::optional<std::string> openingCheck(const OpeningEntry& entry, const std::u32string& row);

// The guide texts the screen reads, written into a guide file that lacks them.
struct OpeningGuideText {
  const char* section;
  const char* key;
  const char* text;
};
const std::vector<OpeningGuideText>& openingGuideTexts();
inline constexpr const char* kOpeningCheckSection = "C建具ﾘｽﾄ";

}  // namespace estimator::lists::opening
