// The row list's twelve layouts: which lines of a caller's sheet are listed, with which cells.
#include <gtest/gtest.h>

#include "estimator/shell/records/record_layout.h"
#include "estimator/takeoff/row_list.h"

namespace {

namespace tk = estimator::takeoff;
using estimator::shell::records::codePoints;

// Lays texts into a blank line, one code point a cell. Cells count from 1, so {3, "K1"} fills
// indexes 2 and 3. A text has to end within the line, as its length is not checked.
std::u32string row(std::vector<std::pair<int, std::string>> at, int cells = 120) {
  std::u32string l(std::size_t(cells), U' ');
  for (const auto& [cell, text] : at) {
    const std::u32string t = codePoints(text);
    for (std::size_t k = 0; k < t.size(); ++k) l[std::size_t(cell - 1) + k] = t[k];
  }
  return l;
}

TEST(RowList, EachCallerListsItsOwnKindOfLine) {
  struct Case {
    const char* form;
    int layout;
    std::u32string listed;
    std::u32string notListed;
  };
  const Case cases[] = {
      {"Frm_H1", 1, row({{3, "K1"}}), row({{11, "1"}})},        // a storey without a mark
      {"Frm_H2", 2, row({{3, "T"}, {4, "X1"}}), row({{4, "C1"}})},  // only line headers
      {"Frm_H3", 3, row({{3, "T"}}), row({{3, "*"}, {4, "G1"}})},
      {"Frm_H6", 4, row({{4, "S1"}}), row({{3, "T"}})},
      {"Frm_H4", 5, row({{10, "x"}}), row({{13, "place"}})},
      {"Frm_H5", 6, row({{3, "**note"}}), row({{11, "12"}})},  // comment lines with a mark are listed
      {"Frm_H9", 10, row({{3, "G"}}), row({{13, "1"}})},
      {"Frm_H10A_222", 11, row({{2, "x"}}), row({{4, "1"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    const tk::RowListLayout& l = tk::rowListLayout(c.form);
    EXPECT_EQ(l.number, c.layout);
    // The listed line stands between two that are not, so the row 2 checked below is its place in
    // the caller's sheet, not in the result.
    const auto lines = tk::rowListLines(l, {c.notListed, c.listed, c.notListed});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].row, 2);
    EXPECT_EQ(lines[0].texts.size(), l.columns.size());
  }
  // An unknown form gets layout 0, which lists nothing, not even a line with a T.
  EXPECT_EQ(tk::rowListLayout("Frm_X").number, 0);
  EXPECT_TRUE(tk::rowListLines(tk::rowListLayout("Frm_X"), {row({{3, "T"}})}).empty());
}

TEST(RowList, ALineShowsItsCellsAsTheyStand) {
  const auto lines = tk::rowListLines(tk::rowListLayout("Frm_H6"), {row({{3, "T"}, {4, " S1"}, {12, " 2"}, {16, "east"}})});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].texts[0], U"T");
  // The field covers cells 4 to 11: the three characters of " S1" and five blanks make eight, and
  // the next text starts at cell 12.
  EXPECT_EQ(lines[0].texts[1], U" S1     ");  // blanks kept, nothing trimmed
  EXPECT_EQ(lines[0].texts[2], U" 2");
  EXPECT_EQ(lines[0].texts[4], U"east        ");
}

}  // namespace
