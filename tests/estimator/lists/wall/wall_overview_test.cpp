// What the wall lists' overviews show of a mark: the list row and the card, from the mark's two
// row images.
#include <gtest/gtest.h>

#include "estimator/lists/wall/wall_overview.h"
#include "estimator/shell/records/record_layout.h"

namespace {

using namespace estimator::lists::wall;
namespace rec = estimator::shell::records;

// The row opens with its two-character code and is padded with blanks to `cells` code points. Each
// text then overwrites the blanks from its 1-based cell, one code point per cell, and must end
// inside the row: in a 100-cell row {97, "  12"} fills exactly cells 97 to 100.
std::u32string overviewLine(const char* code, int cells, std::initializer_list<std::pair<int, const char*>> at = {}) {
  std::u32string r = rec::codePoints(code) + std::u32string(std::size_t(cells - 2), U' ');
  for (auto [cell, text] : at) {
    const std::u32string t = rec::codePoints(text);
    for (std::size_t i = 0; i < t.size(); ++i) r[std::size_t(cell - 1) + i] = t[i];
  }
  return r;
}

// One pair of row images with the card expected from it. A case that leaves wallKind off expects
// 0.
struct CardCase {
  const char* name;
  std::u32string first, second;
  std::string markLabel, floors, layerName, thickness, verticalOuter, horizontalInner;
  BarLayers layers;
  int wallKind = 0;
};

class WallCards : public testing::TestWithParam<CardCase> {};

TEST_P(WallCards, ShowTheMarksData) {
  const CardCase& c = GetParam();
  const WallCard k = wallCard(wallList(), c.first, c.second, 3);
  EXPECT_EQ(k.number, 3);
  EXPECT_EQ(k.markLabel, c.markLabel);
  // Only the 未 入 力 label means a missing mark. An empty label, as in CapBarsOnly, belongs to a
  // mark that has data but no name typed.
  EXPECT_EQ(k.markMissing, c.markLabel == "未 入 力");
  EXPECT_EQ(k.floors, c.floors);
  EXPECT_EQ(k.layerName, c.layerName);
  EXPECT_EQ(k.layers, c.layers);
  EXPECT_EQ(k.thickness, c.thickness);
  // Every mark with data is drawn by its arrangement, whether its thickness is given or not.
  EXPECT_EQ(k.section, c.markLabel != "未 入 力");
  EXPECT_EQ(k.verticalOuter, c.verticalOuter);
  EXPECT_EQ(k.horizontalInner, c.horizontalInner);
  EXPECT_EQ(k.wallKind, c.wallKind);
}

const std::u32string kCardW1 = overviewLine("W1", 100), kCardW2 = overviewLine("W2", 100);
// Cell 16 of the first row picks the arrangement: blank gives double, S single, T staggered, and X
// no name and None, though the section is still drawn. A 1 in cell 95 of the second row drops the
// "W " before the mark. Diameters 10 and 13 with pitch 200 read "D10,13-@200"; with one diameter,
// three blanks stand where ",13" would be, as in "D10   -@250". A pitch without a diameter, or a
// second storey without a first, shows nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallCards,
    testing::Values(
        CardCase{"Empty", kCardW1, kCardW2, "未 入 力", "", "", "", "", "", BarLayers::None},
        CardCase{"SeqAloneIsEmpty", overviewLine("W1", 100, {{97, "  12"}}), kCardW2, "未 入 力", "", "", "", "", "", BarLayers::None},
        CardCase{"CapBarsOnly", overviewLine("W1", 100, {{83, "13"}}), kCardW2, "", "", "ﾀﾞﾌﾞﾙ", "", "", "", BarLayers::Double},
        CardCase{"MarkAndStoreys", overviewLine("W1", 100, {{3, "W12"}, {11, " 1"}, {13, " 3"}}), kCardW2, "W W12", " 1階～3 階", "ﾀﾞﾌﾞﾙ", "",
                 "", "", BarLayers::Double},
        CardCase{"MarkTypedAfterBlanks", overviewLine("W1", 100, {{5, "W12"}}), kCardW2, "W W12", "", "ﾀﾞﾌﾞﾙ", "", "", "", BarLayers::Double},
        CardCase{"PrintedAlone", overviewLine("W1", 100, {{3, "W12"}, {11, " 1"}}), overviewLine("W2", 100, {{95, "1"}}), "W12", " 1階", "ﾀﾞﾌﾞﾙ",
                 "", "", "", BarLayers::Double},
        CardCase{"Single", overviewLine("W1", 100, {{3, "W1"}, {16, "S"}}), kCardW2, "W W1", "", "ｼﾝｸﾞﾙ", "", "", "", BarLayers::Single},
        CardCase{"StaggeredFullPc", overviewLine("W1", 100, {{3, "W1"}, {16, "T"}}), overviewLine("W2", 100, {{3, " 180"}, {7, "2"}}), "W W1", "",
                 "ﾁﾄﾞﾘ", "180", "", "", BarLayers::Staggered, 2},
        CardCase{"OtherCode", overviewLine("W1", 100, {{3, "W1"}, {16, "X"}}), overviewLine("W2", 100, {{7, "1"}}), "W W1", "", "", "", "", "",
                 BarLayers::None},
        CardCase{"TwoDiameters", overviewLine("W1", 100, {{3, "W1"}, {18, "10"}, {21, "13"}, {23, "200"}}),
                 overviewLine("W2", 100, {{27, "10"}, {32, "250"}}), "W W1", "", "ﾀﾞﾌﾞﾙ", "", "D10,13-@200", "D10   -@250",
                 BarLayers::Double},
        CardCase{"PitchWithoutDiameter", overviewLine("W1", 100, {{3, "W1"}, {23, "200"}}), kCardW2, "W W1", "", "ﾀﾞﾌﾞﾙ", "", "", "",
                 BarLayers::Double},
        CardCase{"SecondStoreyAlone", overviewLine("W1", 100, {{3, "W1"}, {13, " 3"}}), kCardW2, "W W1", "", "ﾀﾞﾌﾞﾙ", "", "", "",
                 BarLayers::Double}),
    [](const testing::TestParamInfo<CardCase>& i) { return std::string(i.param.name); });

TEST(BasementWallCards, AlwaysTwoLayersTheMiddleZoneAndTheStoreysAsStored) {
  // The vertical bars shown come from cells 29, 32 and 34 of the first row, giving "D13,10-@200";
  // the 16 put in cell 20 must not turn up in them. The storeys keep their blanks where they were
  // stored, so "1 " and "3 " read "1 階～3 階".
  const WallCard k = wallCard(basementWallList(),
                              overviewLine("W3", 87, {{3, "EW1"}, {11, "1 "}, {13, "3 "}, {29, "13"}, {32, "10"}, {34, "200"}, {20, "16"}}),
                              overviewLine("W4", 87, {{3, " 300"}, {47, "13"}, {52, "150"}}), 1);
  EXPECT_EQ(k.markLabel, "BW EW1");
  EXPECT_EQ(k.floors, "1 階～3 階");
  EXPECT_EQ(k.layers, BarLayers::Double);
  EXPECT_EQ(k.layerName, "");
  EXPECT_EQ(k.verticalOuter, "D13,10-@200");
  EXPECT_EQ(k.horizontalInner, "D13   -@150");
  EXPECT_EQ(k.thickness, "300");
  // A 1 in cell 82 of the second row drops the "BW " prefix, as cell 95 does for the other list.
  EXPECT_EQ(wallCard(basementWallList(), overviewLine("W3", 87, {{3, "EW1"}}), overviewLine("W4", 87, {{82, "1"}}), 1).markLabel, "EW1");
  // Cells 84 to 87 hold the sequence number, which alone does not count as data.
  EXPECT_TRUE(wallCard(basementWallList(), overviewLine("W3", 87, {{84, "   9"}}), overviewLine("W4", 87), 1).markMissing);
  // Bars without a thickness or a mark: the two layers are drawn all the same.
  const WallCard bare = wallCard(basementWallList(), overviewLine("W3", 87, {{29, "13"}, {34, "200"}}), overviewLine("W4", 87), 1);
  EXPECT_TRUE(bare.section);
  EXPECT_EQ(bare.layers, BarLayers::Double);
  EXPECT_EQ(bare.markLabel, "");
  EXPECT_EQ(bare.verticalOuter, "D13   -@200");
}

TEST(WallMarkList, RowsAndPages) {
  // Four row images make two marks, each from two neighbouring rows. The mark and the sequence
  // number lose their blanks, while the storey keeps its leading one.
  const auto rows = wallMarkList(wallList(), {overviewLine("W1", 100, {{3, "W1 "}, {11, " 1"}, {97, "  12"}}), kCardW2, kCardW1, kCardW2});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].mark, "W1");
  EXPECT_EQ(rows[0].from, " 1");
  EXPECT_EQ(rows[0].to, "");
  EXPECT_EQ(rows[0].seq, "12");
  EXPECT_EQ(rows[1].number, 2);
  EXPECT_EQ(rows[1].mark, "");
  // Only blanks are stripped from a sequence number; its leading zeros stay.
  EXPECT_EQ(wallMarkList(basementWallList(), {overviewLine("W3", 87, {{84, "0003"}}), overviewLine("W4", 87)})[0].seq, "0003");
  // A page holds 20 rows, so row 23 is on the page that starts at 21. The first pair is spelled
  // out because the type of the other braces is deduced from it.
  for (auto [row, first] : {std::pair{1, 1}, {19, 1}, {21, 21}, {23, 21}, {41, 41}}) EXPECT_EQ(wallPageFirstRow(row), first) << row;
}

}  // namespace
