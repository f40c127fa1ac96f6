// What the parapet list's overview shows of a mark: the list row, the card and its section type.
#include <gtest/gtest.h>

#include "estimator/lists/parapet/parapet_overview.h"
#include "tests/estimator/lists/common/mark_rows.h"

namespace {

using namespace estimator::lists::parapet;
using tests::MarkRows;

// One card to check: the texts put into an otherwise blank mark, and what the card must show for
// them. The name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct ParapetCardCase {
  const char* name;
  std::vector<std::tuple<int, int, const char*>> put;  // line, cell, text
  std::string markLabel, floors;
  int type;
  std::string thickness, verticalOuter;
};

class ParapetCards : public testing::TestWithParam<ParapetCardCase> {};

TEST_P(ParapetCards, ShowTheMarksData) {
  const ParapetCardCase& c = GetParam();
  MarkRows m(1, U"R1", U"R2", 83);
  // Each case starts with this ＳＥＱ, so "Blank" also proves that a ＳＥＱ alone does not count as
  // data: its type stays 0.
  m.put(1, 1, 80, "  51");
  for (const auto& [line, cell, text] : c.put) m.put(1, line, cell, text);
  const ParapetCard k = parapetCard(m.rows()[0], m.rows()[1], 7);
  EXPECT_EQ(k.number, 7);
  EXPECT_EQ(k.seq, "51");  // shown on an empty card too
  EXPECT_EQ(k.markLabel, c.markLabel);
  // Missing is tied to the label text, so a card whose label is merely empty, as in
  // "MarkFromCellSeven", must not be reported as missing.
  EXPECT_EQ(k.markMissing, c.markLabel == "未 入 力");
  EXPECT_EQ(k.floors, c.floors);
  EXPECT_EQ(k.type, c.type);
  EXPECT_EQ(k.thickness, c.thickness);
  EXPECT_EQ(k.verticalOuter, c.verticalOuter);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, ParapetCards,
    testing::Values(ParapetCardCase{"Blank", {}, "未 入 力", "", 0, "", ""},
                    ParapetCardCase{"Prefixed", {{1, 3, "P1"}, {1, 11, "1 "}, {1, 13, "3 "}, {1, 18, "150 "}}, "P P1", "1 階～3 階", 1, " 150", ""},
                    ParapetCardCase{"MarkOnly", {{1, 3, "P1"}, {2, 77, "1"}, {1, 11, "1 "}}, "P1", "1 階", 1, "", ""},
                    // The mark left-aligned after the letter: a leading blank is not shown.
                    ParapetCardCase{"MarkAfterABlank", {{1, 3, " P1"}}, "P P1", "", 1, "", ""},
                    // The first four mark cells blank, other data: no label, the picture.
                    ParapetCardCase{"MarkFromCellSeven", {{1, 7, "X"}, {1, 17, "C"}}, "", "", 3, "", ""},
                    ParapetCardCase{"SecondChin", {{1, 3, "A"}, {1, 17, "A"}, {2, 29, " 50"}}, "P A", "", 6, "", ""},
                    ParapetCardCase{"ShapeBIgnoresTheChin", {{1, 3, "A"}, {1, 17, "B"}, {2, 29, " 50"}}, "P A", "", 2, "", ""},
                    ParapetCardCase{"UnknownShape", {{1, 3, "A"}, {1, 17, "Z"}, {2, 29, " 50"}}, "P A", "", 1, "", ""},
                    ParapetCardCase{"TwoDiameters", {{1, 3, "A"}, {1, 34, "13"}, {1, 37, "10"}, {1, 39, "200"}}, "P A", "", 1, "",
                             "D13,10-@200"},
                    ParapetCardCase{"OneDiameter", {{1, 3, "A"}, {1, 34, "13"}, {1, 39, "200"}}, "P A", "", 1, "", "D13   -@200"}),
    [](const testing::TestParamInfo<ParapetCardCase>& i) { return i.param.name; });

TEST(ParapetOverview, TypesListRowsAndPages) {
  struct Case {
    const char* shape;
    bool chin;
    int type;
  };
  // Without a chin, A to E give 1 to 5. With one, A, C, D and E give 6 to 9, while B stays 2 and
  // an unknown shape falls back to 1.
  for (const Case& c : {Case{"", false, 1}, {"A", false, 1}, {"B", false, 2}, {"C", false, 3}, {"D", false, 4}, {"E", false, 5},
                        {"", true, 6}, {"A", true, 6}, {"B", true, 2}, {"C", true, 7}, {"D", true, 8}, {"E", true, 9},
                        {"F", true, 1}})
    EXPECT_EQ(parapetCardType(c.shape, c.chin), c.type) << c.shape << c.chin;
  // Types 4 and 8 are both shape D, without and with the chin.
  EXPECT_FALSE(hasInnerLine(4));
  EXPECT_FALSE(hasInnerLine(8));
  EXPECT_TRUE(hasInnerLine(2));

  MarkRows m(2, U"R1", U"R2", 83);
  m.put(2, 1, 3, "P2").put(2, 1, 11, "3 ").put(2, 1, 80, "  12");
  const auto rows = parapetMarkList(m.rows());
  // The first mark is blank and still gets its row, so a row's index follows the mark's place. The
  // storey is right-aligned, "3 " to " 3", whereas ＳＥＱ loses its blanks.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].mark, "P2");
  EXPECT_EQ(rows[1].from, " 3");
  EXPECT_EQ(rows[1].to, "");
  EXPECT_EQ(rows[1].seq, "12");
  // Pages are 20 rows long, ten marks of two rows, and begin at 1, 21, 41 and so on: row 99 lies
  // in the page 81 to 100, and 101 opens the next.
  for (auto [row, first] : std::vector<std::pair<int, int>>{{19, 1}, {21, 21}, {81, 81}, {99, 81}, {101, 101}})
    EXPECT_EQ(parapetPageFirstRow(row), first) << row;
}

}  // namespace
