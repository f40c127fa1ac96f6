// What the stairs list's overview shows of a mark: the list row, the card, the page and the
// landing's bar dots.
#include <gtest/gtest.h>

#include "estimator/lists/stairs/stair_overview.h"
#include "tests/estimator/lists/common/mark_rows.h"

namespace {

using namespace estimator::lists::stairs;
using tests::MarkRows;

struct StairCardCase {
  const char* name;
  std::vector<std::tuple<int, int, const char*>> put;  // line, cell, text
  std::string markLabel, floors, tread, flightLayers, landingLayers;
  bool lShape = false, flightSingle = false;
};

class StairCards : public testing::TestWithParam<StairCardCase> {};

TEST_P(StairCards, ShowTheMarksData) {
  const StairCardCase& c = GetParam();
  MarkRows m(1, U"X1", U"X2", 87);
  for (const auto& [line, cell, text] : c.put) m.put(1, line, cell, text);
  const StairCard k = stairCard(m.rows()[0], m.rows()[1], 3);
  EXPECT_EQ(k.number, 3);
  EXPECT_EQ(k.markLabel, c.markLabel);
  EXPECT_EQ(k.markMissing, c.markLabel == "未 入 力");
  EXPECT_EQ(k.floors, c.floors);
  EXPECT_EQ(k.tread, c.tread);
  EXPECT_EQ(k.flightLayers, c.flightLayers);
  EXPECT_EQ(k.landingLayers, c.landingLayers);
  EXPECT_EQ(k.lShape, c.lShape);
  EXPECT_EQ(k.flightSingle, c.flightSingle);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, StairCards,
    testing::Values(
        StairCardCase{"Blank", {}, "未 入 力", "", "", "", ""},
        StairCardCase{"Prefixed", {{1, 3, "ST1"}, {1, 11, " 1"}, {1, 13, "3 "}}, "K ST1", " 1階～3 階", "", "ﾀﾞﾌﾞﾙ", "ﾀﾞﾌﾞﾙ"},
        StairCardCase{"MarkOnly", {{1, 3, "ST1"}, {2, 82, "1"}, {1, 11, "3 "}}, "ST1", " 3階", "", "ﾀﾞﾌﾞﾙ", "ﾀﾞﾌﾞﾙ"},
        // No mark but a tread: no label, the figures.
        StairCardCase{"TreadOnly", {{1, 17, "012"}}, "", "", "12", "ﾀﾞﾌﾞﾙ", "ﾀﾞﾌﾞﾙ"},
        StairCardCase{"Single", {{1, 3, "A"}, {1, 26, "S"}, {1, 63, "S"}, {1, 16, "L"}}, "K A", "", "", "ｼﾝｸﾞﾙ", "ｼﾝｸﾞﾙ", true, true},
        StairCardCase{"OtherCode", {{1, 3, "A"}, {1, 26, "X"}, {1, 17, "000"}}, "K A", "", "", "ﾀﾞﾌﾞﾙ", "ﾀﾞﾌﾞﾙ"},
        // A formwork kind alone keeps the mark: not "未 入 力".
        StairCardCase{"SecondLineOnly", {{2, 15, "1"}}, "", "", "", "ﾀﾞﾌﾞﾙ", "ﾀﾞﾌﾞﾙ"}),
    [](const testing::TestParamInfo<StairCardCase>& i) { return i.param.name; });

TEST(StairOverview, FiguresListRowsAndPages) {
  EXPECT_EQ(stairFigureText(" 25"), "25");
  EXPECT_EQ(stairFigureText("000"), "");
  EXPECT_EQ(stairFigureText("   "), "   ");  // not numeric: unchanged
  EXPECT_EQ(stairFigureText("1a "), "1a ");

  MarkRows m(3, U"X1", U"X2", 87);
  m.put(2, 1, 3, "ST2").put(2, 1, 11, "1 ").put(2, 1, 13, "B1").put(2, 1, 84, "  12");
  const auto rows = stairMarkList(m.rows());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].number, 2);
  EXPECT_EQ(rows[1].mark, "ST2");
  EXPECT_EQ(rows[1].from, " 1");
  EXPECT_EQ(rows[1].to, "B1");
  EXPECT_EQ(rows[1].seq, "12");
  EXPECT_EQ(rows[0].mark, "");
  EXPECT_EQ(rows[0].from, "");

  for (auto [row, first] : std::vector<std::pair<int, int>>{{1, 1}, {7, 1}, {8, 9}, {9, 9}, {15, 9}, {17, 17}})
    EXPECT_EQ(stairPageFirstRow(row), first) << row;
}

TEST(StairOverview, LandingDots) {
  // A single layer: four dots halfway; a double one: four under the top line, four over the
  // bottom line, each under a top dot.
  const auto single = landingDots(0, 800, 100, 300, true);
  ASSERT_EQ(single.size(), 4u);
  EXPECT_EQ(single[0], (LandingDot{100, 200}));
  EXPECT_EQ(single[3], (LandingDot{400, 200}));
  const auto both = landingDots(0, 805, 100, 300, false);
  ASSERT_EQ(both.size(), 8u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(both[std::size_t(k)].y, 100);
    EXPECT_EQ(both[std::size_t(k + 4)].y, 240);
    EXPECT_EQ(both[std::size_t(k + 4)].x, both[std::size_t(k)].x);
  }
  EXPECT_EQ(both[0].x, 100);
}

}  // namespace
