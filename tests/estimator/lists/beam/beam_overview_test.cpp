// The overview's cards from a mark's two sheet rows.
#include <gtest/gtest.h>

#include "estimator/lists/beam/beam_overview.h"
#include "tests/estimator/lists/beam/beam_row_text.h"

namespace {

using namespace estimator::lists::beam;

using tests::beam_rows::blankRow;
using tests::beam_rows::put;

TEST(BeamOverview, ListRowsAndPages) {
  // Cells 13-14 and 15-16 hold the two storeys and 148-151 the sequence number. The list row trims
  // the kind, mark and sequence number but leaves the storeys at two characters.
  std::string g1 = put(put(put(put(blankRow("G1"), 3, " G"), 5, "G1      "), 13, " 1 3"), 148, "  12");
  EXPECT_EQ(beamListRow(6, g1), (std::vector<std::string>{"6", "G", "G1", " 1", " 3", "12"}));
  // The results fit a page that moves by four marks: take the first mark of the group of four, go
  // back four, and stop at 1. Mark 9 starts its group, so 9 - 4 = 5; mark 8 is in the group from
  // 5, which gives 1.
  EXPECT_EQ(beamPageFirstMark(12), 5);
  EXPECT_EQ(beamPageFirstMark(11), 5);
  EXPECT_EQ(beamPageFirstMark(1), 1);
  EXPECT_EQ(beamPageFirstMark(8), 1);
  EXPECT_EQ(beamPageFirstMark(9), 5);
}

TEST(BeamOverview, CaptionsOfACard) {
  const std::string g2 = blankRow("G2");
  BeamCard c = beamCard(1, blankRow("G1"), g2, {});
  EXPECT_EQ(c.markCaption, "未 入 力");
  EXPECT_TRUE(c.markMissing);
  EXPECT_EQ(c.arrangement, Arrangement::Nothing);
  // The text at cell 19 fills two fields of four cells, width 400 and depth 700.
  std::string g1 = put(put(put(put(blankRow("G1"), 3, "G "), 5, "G1      "), 13, " 1 3"), 19, " 400 700");
  c = beamCard(3, g1, g2, {});
  EXPECT_EQ(c.markCaption, "G  G1");
  EXPECT_EQ(c.storeyCaption, " 1階～ 3階");
  EXPECT_EQ(c.sizeCaption, "400 X 700");
  EXPECT_FALSE(c.markMissing);
  // The print mark alone: the mark by itself.
  c = beamCard(3, g1, put(g2, 146, "1"), {});
  // With the print mark the caption keeps the mark's full eight cells, while the usual caption
  // above is trimmed at its end.
  EXPECT_EQ(c.markCaption, "G1      ");
  // Something entered but no mark: no caption.
  c = beamCard(3, put(blankRow("G1"), 19, " 400"), g2, {});
  EXPECT_EQ(c.markCaption, "");
  // markMissing was true for the wholly blank pair, but it stays false here although the mark's
  // name is blank, since a width has been entered.
  EXPECT_FALSE(c.markMissing);
}

// Each pair is a cell and the text put there, one list for each row. The name becomes the end of
// the test's name, so GoogleTest accepts only letters, digits and underscores in it, and no name
// twice.
struct ArrangementCase {
  const char* name;
  std::vector<std::pair<int, const char*>> g1;
  std::vector<std::pair<int, const char*>> g2;
  Arrangement expected;
};

class BeamArrangement : public ::testing::TestWithParam<ArrangementCase> {};

TEST_P(BeamArrangement, FollowsWhichZonesDiffer) {
  const ArrangementCase& c = GetParam();
  std::string g1 = blankRow("G1"), g2 = blankRow("G2");
  for (const auto& [cell, text] : c.g1) g1 = put(g1, cell, text);
  for (const auto& [cell, text] : c.g2) g2 = put(g2, cell, text);
  const BeamCard card = beamCard(1, g1, g2, {});
  EXPECT_EQ(card.arrangement, c.expected) << c.name;
}

// Cells 35, 47 and 59 are the first top layer at the outer end, centre and inner end; 77, 91 and
// 105 are the stirrup diameters in the same order. A blank inner end goes along with the outer
// end, so 5 and 4 give EndsAndCentre, while 5, 4, 3 give AllThree. With equal bars the stirrups
// decide: 13, 10 and a blank give EndsAndCentre, but 13, 13, 10 give AllThree. A second kind of
// bar at the centre also gives AllThree.
INSTANTIATE_TEST_SUITE_P(
    Cases, BeamArrangement,
    ::testing::Values(ArrangementCase{"nothing", {}, {}, Arrangement::Nothing},
                      ArrangementCase{"centre_only", {{47, " 4"}}, {}, Arrangement::Whole},
                      ArrangementCase{"outer_differs", {{35, " 5"}, {47, " 4"}}, {}, Arrangement::EndsAndCentre},
                      ArrangementCase{"inner_differs", {{35, " 5"}, {47, " 4"}, {59, " 3"}}, {}, Arrangement::AllThree},
                      ArrangementCase{"equal_bars_outer_stirrups_differ",
                                      {{35, " 4"}, {47, " 4"}, {59, " 4"}, {77, "13"}, {91, "10"}},
                                      {},
                                      Arrangement::EndsAndCentre},
                      ArrangementCase{"equal_bars_inner_stirrups_differ",
                                      {{35, " 4"}, {47, " 4"}, {59, " 4"}, {77, "13"}, {91, "13"}, {105, "10"}},
                                      {},
                                      Arrangement::AllThree},
                      ArrangementCase{"second_kind", {{47, " 4"}}, {{47, " 2"}}, Arrangement::AllThree}),
    [](const ::testing::TestParamInfo<ArrangementCase>& i) { return std::string(i.param.name); });

TEST(BeamOverview, TextsAndPictures) {
  std::string g1 = put(put(put(blankRow("G1"), 33, "25"), 47, " 4"), 57, " 3");
  // The stirrup text is read by cell: material at 90, diameter at 91-92 and pitch at 95-97, hence
  // D10-@200. The 1 at cell 94 does not appear in it.
  g1 = put(g1, 90, "A10 1200");
  BeamCard c = beamCard(1, g1, blankRow("G2"), {});
  ASSERT_EQ(c.arrangement, Arrangement::Whole);
  // The order is outer end, centre, inner end; Whole shows the centre's texts only.
  EXPECT_EQ(c.shown, (std::array<bool, 3>{false, true, false}));
  EXPECT_EQ(c.barTexts[1][0], "D25- 4");
  EXPECT_EQ(c.barTexts[1][1], "D25- 0");  // a blank count shows 0
  EXPECT_EQ(c.barTexts[1][3], "D25- 3");
  EXPECT_EQ(c.barTexts[0][0], "");
  EXPECT_EQ(c.stirrupTexts[1], "D10-@200");
  // The dots repeat the centre at the blank ends.
  EXPECT_EQ(c.bars.layers[0][0], 4);
  // All three: a blank diameter leaves every bar text empty.
  std::string g1b = put(put(put(blankRow("G1"), 35, " 5"), 47, " 4"), 59, " 3");
  c = beamCard(1, g1b, blankRow("G2"), {});
  ASSERT_EQ(c.arrangement, Arrangement::AllThree);
  EXPECT_EQ(c.barTexts[0][0], "");
  c = beamCard(1, put(g1b, 33, "22"), blankRow("G2"), {});
  EXPECT_EQ(c.barTexts[0][0], "D22- 5");
  EXPECT_EQ(c.barTexts[2][0], "D22- 3");
}

// A card gives blank web bars the standard pair of its kind and depth, whatever its beam type.
TEST(BeamOverview, BlankWebBarsTakeTheStandardOfTheKindAndDepth) {
  // A general beam (kind G) is measured against 600 and a foundation beam (FB) against 800, so the
  // same depth of 700 earns four web bars as G and none as FB.
  BeamStandardDefaults s;
  s.webDepthGeneral = 600;
  s.webCountGeneral = 4;
  s.webDepthFoundation = 800;
  s.webCountFoundation = 2;
  std::string g1 = put(put(blankRow("G1"), 3, "G "), 23, " 700");
  EXPECT_EQ(beamCard(1, g1, blankRow("G2"), s).webBars, 4);
  for (const char* type : {"5", "1", " ", "X"})
    EXPECT_EQ(beamCard(1, put(g1, 27, type), blankRow("G2"), s).webBars, 4) << "beam type '" << type << "'";
  EXPECT_EQ(beamCard(1, put(g1, 23, " 599"), blankRow("G2"), s).webBars, 0);  // below the depth
  EXPECT_EQ(beamCard(1, put(g1, 74, " 0"), blankRow("G2"), s).webBars, 0);  // an explicit 0
  EXPECT_EQ(beamCard(1, put(g1, 3, "FB"), blankRow("G2"), s).webBars, 0);   // below the foundation depth
  // Entered counts of the two rows are added, 2 + 4 = 6, and the standard's 4 plays no part.
  EXPECT_EQ(beamCard(1, put(g1, 74, " 2"), put(blankRow("G2"), 74, " 4"), s).webBars, 6);
  // A kind that is not known has no standard to take, even at a sufficient depth.
  EXPECT_EQ(beamCard(1, put(g1, 3, "X "), blankRow("G2"), s).webBars, 0);
  EXPECT_EQ(beamCard(1, g1, blankRow("G2"), {}).webBars, 0);  // no standards row: all 0
}

}  // namespace
