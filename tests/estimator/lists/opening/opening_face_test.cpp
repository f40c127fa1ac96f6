// The opening list's simple-mode screen as data: an entry row read from and written into its
// sheet row, the list rows, the pages, the shape pictures' keys, the boxes' keys and the check.
#include <gtest/gtest.h>

#include "estimator/lists/opening/opening_face.h"
#include "estimator/shell/records/record_layout.h"

namespace {

using namespace estimator::lists::opening;
namespace rec = estimator::shell::records;

// Builds a sheet row of 60 cells, "W5" and 58 blanks, and lays each text from its cell. Cells
// count from 1, so cell 3 is index 2. A character takes one cell whatever its width, and a text
// has to end by cell 60, as nothing checks it.
std::u32string faceRow(std::initializer_list<std::pair<int, const char*>> at = {}) {
  std::u32string r = U"W5" + std::u32string(58, U' ');
  for (auto [cell, text] : at) {
    const std::u32string t = rec::codePoints(text);
    for (std::size_t i = 0; i < t.size(); ++i) r[std::size_t(cell - 1) + i] = t[i];
  }
  return r;
}

TEST(OpeningEntry, ReadAndWrittenBack) {
  const std::u32string r = faceRow({{3, "AW1"}, {11, " 3"}, {13, "   900"}, {19, "  2000"}, {31, "    50"}, {40, "X"}, {57, "  12"}});
  const OpeningEntry e = readOpeningEntry(r);
  EXPECT_EQ(e.mark, "AW1");
  // The shape keeps its leading blank, being a two-cell code; the dimensions lose theirs.
  EXPECT_EQ(e.shape, " 3");
  EXPECT_EQ(e.w, "900");
  EXPECT_EQ(e.h, "2000");
  EXPECT_EQ(e.a, "");
  EXPECT_EQ(e.b, "50");
  // Holds only what the entry does not cover, so all the rest has to come from the write.
  std::u32string back = faceRow({{40, "X"}, {57, "  12"}});
  writeOpeningEntry(e, back);
  EXPECT_EQ(rec::utf8Text(back), rec::utf8Text(r));  // the spare cells and SEQ stay
  OpeningEntry typed{"sd", "", "15", "", "", ""};
  std::u32string t = faceRow();
  writeOpeningEntry(typed, t);
  // Cells 3 to 36: the mark stands left in its eight cells, the shape is blank, and 15 ends at
  // cell 18, the right edge of the width.
  EXPECT_EQ(rec::utf8Text(t.substr(2, 34)), "sd" + std::string(12, ' ') + "15" + std::string(18, ' '));
}

TEST(OpeningList, RowsPagesAndPictures) {
  const auto list = openingMarkList({faceRow({{3, "AW1 "}, {13, "   900"}, {57, "  12"}}), faceRow()});
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].mark, "AW1");
  EXPECT_EQ(list[0].w, "   900");
  EXPECT_EQ(list[0].h, "");
  EXPECT_EQ(list[0].seq, "12");
  EXPECT_EQ(list[1].number, 2);
  // Twelve rows to a page: row 30 is on the third, which starts at 2 × 12 + 1 = 25.
  for (auto [r, first] : {std::pair{1, 1}, {12, 1}, {13, 13}, {30, 25}}) EXPECT_EQ(openingPageFirstRow(r), first) << r;
  EXPECT_EQ(openingShapeCodes().size(), 14u);
  EXPECT_EQ(openingShapeCodes()[1], " 1");
  EXPECT_EQ(openingShapeCodes()[13], "13");
  EXPECT_EQ(openingPanelKey(" 3"), "panel\\3");
  EXPECT_EQ(openingPanelKey("  "), "panel\\0");
  // A blank or unknown code falls back to picture 0.
  EXPECT_EQ(openingPanelKey("99"), "panel\\0");
}

// A mark takes a letter in the case typed but no full-width character; a dimension takes digits
// only, without point or blank.
TEST(OpeningKeys, MarkAndDimensions) {
  EXPECT_EQ(openingMarkKey(U'a'), U'a');
  EXPECT_EQ(openingMarkKey(U'\r'), std::nullopt);
  EXPECT_EQ(openingMarkKey(U'窓'), std::nullopt);
  EXPECT_EQ(openingDimensionKey(U'7'), U'7');
  EXPECT_EQ(openingDimensionKey(U'.'), std::nullopt);
  EXPECT_EQ(openingDimensionKey(U' '), std::nullopt);
}

// `asked` names the field the check asks for, or is empty when the opening may be left.
struct CheckCase {
  const char* name;
  OpeningEntry entry;
  std::u32string row;
  std::optional<std::string> asked;
};

class OpeningChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(OpeningChecks, AskOnlyWhatIsMissing) { EXPECT_EQ(openingCheck(GetParam().entry, GetParam().row), GetParam().asked); }

// A width of "000" counts as missing, while a blank height is accepted. An entirely empty entry
// asks nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpeningChecks,
    testing::Values(CheckCase{"Empty", {}, faceRow(), std::nullopt},
                    CheckCase{"DimensionsWithoutMark", {"", "", "900", "", "", ""}, faceRow({{13, "   900"}}), "記号"},
                    CheckCase{"MarkWithoutWidth", {"AW1", "", "", "2000", "", ""}, faceRow({{3, "AW1"}}), "寸法Ｗ"},
                    CheckCase{"WidthZero", {"AW1", "", "000", "", "", ""}, faceRow({{3, "AW1"}}), "寸法Ｗ"},
                    CheckCase{"Whole", {"AW1", "", "900", "", "", ""}, faceRow({{3, "AW1"}, {13, "   900"}}), std::nullopt}),
    [](const testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

}  // namespace
