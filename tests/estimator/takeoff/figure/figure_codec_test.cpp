// The figure screens' codecs: stored cell texts, key rules and pastes, the line check, free
// keys, Enter moves, progress and the SEQ seek; with the floor sheet's tables.
#include <gtest/gtest.h>

#include "estimator/shell/records/record_layout.h"
#include "estimator/takeoff/floor_figure/floor_sheet.h"

namespace {

namespace fg = estimator::takeoff::figure;
using estimator::takeoff::floor_figure::floorSheet;
using fg::Store;

// One stored-text case: storeText must turn value into stored at the given width and rule. name
// becomes the test's suffix, so it has to be unique and made of letters and digits.
struct StoreCase {
  const char* name;
  const char* value;
  int width;
  Store how;
  // The member kind beside the cell, which decides the alignment under MarkOrDimension: with a
  // blank kind "150" stands right after five blanks, with "G " the text "S1" stands left before
  // six.
  const char* kind;
  const char* stored;
};

class StoredText : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoredText, IsTheFieldsWidthAligned) {
  const StoreCase& c = GetParam();
  EXPECT_EQ(fg::storeText(c.value, c.width, c.how, c.kind), c.stored);
}

// Storey and Floor put a number right and a name left, so "3" gives " 3" but "R" gives "R ". The
// place name loses its leading blank and is filled up by characters, not bytes: three full-width
// characters take nine blanks to reach 12.
INSTANTIATE_TEST_SUITE_P(Codec, StoredText,
                         ::testing::Values(StoreCase{"Dimension", "150", 8, Store::MarkOrDimension, "  ", "     150"},
                                           StoreCase{"MarkOnBeam", "S1", 8, Store::MarkOrDimension, "G ", "S1      "},
                                           StoreCase{"TotalNumber", "3", 2, Store::Storey, "", " 3"},
                                           StoreCase{"TotalName", "R", 2, Store::Storey, "", "R "},
                                           StoreCase{"FloorB1", "B1", 2, Store::Floor, "", "B1"},
                                           StoreCase{"FloorP", "P", 2, Store::Floor, "", "P "},
                                           StoreCase{"FloorOne", "1", 2, Store::Floor, "", " 1"},
                                           StoreCase{"Zero", "0", 6, Store::Right, "", "     0"},
                                           StoreCase{"Blank", "  ", 12, Store::Left, "", "            "},
                                           StoreCase{"PlaceName", " 通り１", 12, Store::Left, "",
                                                     "通り１         "}),
                         [](const auto& i) { return std::string(i.param.name); });

// A full grid gets further rows, so a blank one is left to type into: 9 rows of data fit in 10,
// while 10 need 20. The list does the same at 20.
TEST(Codec, GridAndListRows) {
  EXPECT_EQ(fg::gridRows(0), 10);
  EXPECT_EQ(fg::gridRows(9), 10);
  EXPECT_EQ(fg::gridRows(10), 20);
  EXPECT_EQ(fg::listRows(19), 20);
  EXPECT_EQ(fg::listRows(20), 40);
}

// Columns are numbered from 1 and the vector from 0, hence the "- 1" in each index. Column 7 stays
// empty, so column 8 is stored as a dimension; the "G" in column 10 makes column 11 a mark.
TEST(Codec, StoredRowsKeepEveryFieldOfTheGrid) {
  const fg::FigureSheet& s = floorSheet();
  ASSERT_EQ(s.grid.size(), 41u);
  std::vector<std::string> cells(41);
  cells[8 - 1] = "150";
  cells[10 - 1] = "G";
  cells[11 - 1] = "S1";
  cells[28 - 1] = "255";
  cells[29 - 1] = "1";
  const fg::FigureRecord r = fg::rowRecord(s, cells);
  EXPECT_EQ(s.tables.value(r, "Ｘ１寸法記号"), "     150");
  EXPECT_EQ(s.tables.value(r, "Ｘ２寸法記号"), "S1      ");
  EXPECT_EQ(s.tables.value(r, "Ｘ２部位"), "G ");
  // A cell left empty is stored as blanks over its column's whole width, not as an empty text.
  EXPECT_EQ(s.tables.value(r, "ＳＥＱ"), "    ");
  EXPECT_EQ(r.colour, 255);
  EXPECT_TRUE(fg::cellsHoldData(s, cells));
  // ＩＤ, SEQ and the hidden columns are no take-off data, but an attribute is kept.
  std::vector<std::string> idOnly(41);
  // The two checks differ on a lone ＩＤ: it is no take-off data, yet the row still counts as
  // holding something. A lone SEQ, tried next, satisfies neither.
  idOnly[26 - 1] = "7";
  EXPECT_FALSE(fg::cellsHoldData(s, idOnly));
  EXPECT_TRUE(fg::cellsHoldRow(s, idOnly));
  std::vector<std::string> seqOnly(41);
  seqOnly[27 - 1] = "  10";
  EXPECT_FALSE(fg::cellsHoldRow(s, seqOnly));
  // The way back hands out the stored text with its padding, and the colour as a decimal number.
  EXPECT_EQ(fg::rowCells(s, r)[11 - 1], "S1      ");
  EXPECT_EQ(fg::rowCells(s, r)[28 - 1], "255");
}

struct KeyCase {
  const char* name;
  int column;
  char32_t typed;
  char32_t taken;  // 0: refused
  // Picks the column's memberKeys instead of its keys: column 8 refuses "a" under keys and takes
  // it under memberKeys.
  bool member = false;
};

class Keys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Keys, FollowTheColumnsRule) {
  const KeyCase& c = GetParam();
  const fg::GridColumn& g = floorSheet().column(c.column);
  // A refused key comes back as no value and is turned into 0 to match the table's notation.
  const auto got = fg::acceptKey(c.member ? g.memberKeys : g.keys, c.typed);
  EXPECT_EQ(got.value_or(0), c.taken);
}

// Column 6 turns "x" into "X", whereas column 8 keeps a mark's lower case. A full-width digit is
// refused even where the plain digit is allowed.
INSTANTIATE_TEST_SUITE_P(Codec, Keys,
                         ::testing::Values(KeyCase{"AnchorX", 6, U'x', U'X'}, KeyCase{"AnchorFive", 6, U'5', 0},
                                           KeyCase{"KindF", 7, U'f', U'F'}, KeyCase{"DimensionDigit", 8, U'5', U'5'},
                                           KeyCase{"DimensionLetter", 8, U'a', 0},
                                           KeyCase{"MarkLowerKept", 8, U'a', U'a', true},
                                           KeyCase{"SignMinus", 2, U'-', U'-'}, KeyCase{"IdBlank", 26, U' ', 0},
                                           KeyCase{"NumberColumn", 1, U'1', 0}, KeyCase{"FullWidth", 3, U'１', 0}),
                         [](const auto& i) { return std::string(i.param.name); });

// The filter runs before the cut: without "a", "b" and the full-width 3 the text is 1245678, and
// six characters of it remain. Cutting first would leave only 124.
TEST(Codec, PastesAreFilteredAndCutPerColumn) {
  const fg::FigureSheet& s = floorSheet();
  EXPECT_EQ(fg::filterPaste(s.column(3).keys, U"12ab３45678", 6), U"124567");
  EXPECT_EQ(fg::filterPaste(s.column(6).keys, U"x", 1), U"X");
  EXPECT_EQ(fg::filterPaste(s.header[0].keys, U"通りa-1", 12), U"A-1");
}

// A line without its mark is refused if another header text is filled or the last argument is
// true; with neither it is removed. Blanks count as empty.
TEST(Codec, LineCheck) {
  using C = fg::LineCheck;
  EXPECT_EQ(fg::checkLine("S1", {"", "", ""}, true), C::Store);
  EXPECT_EQ(fg::checkLine("  ", {"X1", "", ""}, false), C::Refuse);
  EXPECT_EQ(fg::checkLine("", {"", "", ""}, true), C::Refuse);
  EXPECT_EQ(fg::checkLine("", {" ", "", ""}, false), C::Remove);
}

// The lowest gap is taken, so {1, 2, 4} gives 3. With 1 to 9999 all in use the result is 0, which
// a caller must not take for a key.
TEST(Codec, FreeKeys) {
  EXPECT_EQ(fg::freeKey({1, 2, 4}), 3);
  EXPECT_EQ(fg::freeKey({}), 1);
  std::vector<int> all;
  for (int k = 1; k <= 9999; ++k) all.push_back(k);
  EXPECT_EQ(fg::freeKey(all), 0);
}

// The arguments after the cell are the direction (true goes back), the first and last input column
// and the row count. Past either end of the grid there is no target, and the caller has to decide
// what happens then.
TEST(Codec, EnterRunsThroughTheInputColumnsRowByRow) {
  using C = fg::GridCell;
  EXPECT_EQ(fg::gridEnter({3, 25}, false, 2, 26, 10), (C{3, 26}));
  EXPECT_EQ(fg::gridEnter({3, 26}, false, 2, 26, 10), (C{4, 2}));
  EXPECT_EQ(fg::gridEnter({10, 26}, false, 2, 26, 10), std::nullopt);
  EXPECT_EQ(fg::gridEnter({5, 2}, true, 2, 26, 10), (C{4, 26}));
  EXPECT_EQ(fg::gridEnter({1, 2}, true, 2, 26, 10), std::nullopt);
}

// A step that reports no progress would show up as -1. For twenty lines only the first and last
// step are checked.
TEST(Codec, LineOrderProgress) {
  std::vector<int> three, twenty;
  for (int i = 1; i <= 3; ++i) three.push_back(fg::orderProgress(i, 3).value_or(-1));
  EXPECT_EQ(three, (std::vector<int>{20, 50, 85}));
  for (int i = 1; i <= 20; ++i) twenty.push_back(fg::orderProgress(i, 20).value_or(-1));
  EXPECT_EQ(twenty.front(), 5);
  EXPECT_EQ(twenty.back(), 100);
}

// Positions count from 1 and include the line without a SEQ, so "30" is found at 4. With true,
// "25" falls back to the line of 20, and "5", lower than every SEQ, to the first line.
TEST(Codec, SeqSeek) {
  const std::vector<std::string> lines = {"  10", "  20", "", "  30"};
  EXPECT_EQ(fg::seekSeq(lines, "25", true), 2);
  EXPECT_EQ(fg::seekSeq(lines, "5", true), 1);
  EXPECT_EQ(fg::seekSeq(lines, "30", true), 4);
  EXPECT_EQ(fg::seekSeq({"  24", "  25"}, "25", false), 2);
  EXPECT_EQ(fg::seekSeq({"  24"}, "25", false), 1);
}

}  // namespace
