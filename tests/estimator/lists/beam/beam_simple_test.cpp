// The simple check of a beam mark: the first question it asks, and the sizes it normalises.
#include <gtest/gtest.h>

#include "estimator/lists/beam/beam_detail.h"
#include "estimator/lists/beam/beam_section.h"
#include "estimator/lists/beam/beam_simple.h"

namespace {

using namespace estimator::lists::beam;

// Builds a mark's two sheet rows, each 151 characters: the two-character code, then 149 blanks.
// Every pair is a cell number counted from 1 and the text that starts there, so {17, U"A"} lands
// at index 16. The text overwrites as many characters as it is long, so a row keeps its length
// while the text ends by cell 151.
std::vector<std::u32string> lines(std::initializer_list<std::pair<int, const char32_t*>> g1 = {},
                                  std::initializer_list<std::pair<int, const char32_t*>> g2 = {}) {
  std::vector<std::u32string> l = {U"G1" + std::u32string(149, U' '), U"G2" + std::u32string(149, U' ')};
  for (const auto& [c, t] : g1) l[0].replace(std::size_t(c - 1), std::char_traits<char32_t>::length(t), t);
  for (const auto& [c, t] : g2) l[1].replace(std::size_t(c - 1), std::char_traits<char32_t>::length(t), t);
  return l;
}

// Storey "9" is missing here, so it is refused, and "3" to "1" is refused as running backwards.
const std::vector<std::string> kStoreys = {"", "1", "2", "3"};

struct CheckCase {
  const char* name;
  BeamSimpleBoxes boxes;
  std::vector<std::u32string> mark;
  // Empty when the check should pass without a question; `box` is then not compared.
  std::optional<std::string> key;
  const char* box;
};

class BeamSimpleCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(BeamSimpleCheck, AsksTheFirstFailingQuestion) {
  // A copy, because the check rewrites the sizes in the boxes it is given and GetParam returns a
  // const reference.
  CheckCase c = GetParam();
  const auto q = beamSimpleCheck(c.boxes, c.mark, kStoreys);
  if (!c.key) {
    EXPECT_EQ(q, std::nullopt) << c.name;
    return;
  }
  // Stops the case here when no question came, as the next lines dereference it.
  ASSERT_TRUE(q) << c.name;
  EXPECT_EQ(q->key, *c.key) << c.name;
  EXPECT_EQ(q->box, c.box) << c.name;
}

// Some cases fail in several places and so pin the order of the questions: "no_first_storey" also
// lacks both sizes, yet the storey is asked for. Entries in cells 17, 27 and 90 alone leave the
// mark counting as empty, while "G " in cell 3 does not. The last argument turns `name` into the
// test's name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BeamSimpleCheck,
    ::testing::Values(
        CheckCase{"all_empty", {}, lines(), std::nullopt, ""},
        CheckCase{"part_c", {"C", "G1", {"1", ""}, {"400", "700"}}, lines(), std::string("部位"), "imTxt_Bui"},
        CheckCase{"only_the_part", {"G", "", {"", ""}, {"", ""}}, lines({{3, U"G "}}), std::string("記号"), "imTxt_Kigou"},
        CheckCase{"entries_only_in_skipped_cells", {"", "", {"", ""}, {"", ""}}, lines({{17, U"A"}, {27, U"1"}, {90, U"X"}}),
                  std::nullopt, ""},
        CheckCase{"no_first_storey", {"G", "G1", {"", ""}, {"", ""}}, lines({{5, U"G1"}}), std::string("階(1)"), "imTxt_Kai(0)"},
        CheckCase{"unknown_storey", {"G", "G1", {"9", ""}, {"400", "700"}}, lines(), std::string("階(1)"), "imTxt_Kai(0)"},
        CheckCase{"storeys_reversed", {"G", "G1", {"3", "1"}, {"400", "700"}}, lines(), std::string("階(1)"), "imTxt_Kai(1)"},
        CheckCase{"same_storey", {"G", "G1", {"1", "1"}, {"400", "700"}}, lines(), std::nullopt, ""},
        CheckCase{"no_width", {"G", "G1", {"1", ""}, {"0", "700"}}, lines(), std::string("断面梁巾"), "imTxt_Danmen(0)"},
        CheckCase{"no_depth", {"FG", "G1", {"1", ""}, {"400", " "}}, lines(), std::string("断面梁成"), "imTxt_Danmen(1)"}),
    [](const ::testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

TEST(BeamSimpleCheckSizes, AreMadeWholeNumbers) {
  // The results are read back from `b` itself: "0400" loses its leading zero and "700.4" its
  // fraction.
  BeamSimpleBoxes b{"G", "G1", {"1", ""}, {"0400", "700.4"}};
  EXPECT_EQ(beamSimpleCheck(b, lines(), kStoreys), std::nullopt);
  EXPECT_EQ(b.size[0], "400");
  EXPECT_EQ(b.size[1], "700");
  EXPECT_EQ(beamCheckTexts().size(), 5u);
}

}  // namespace

namespace {

using namespace estimator::lists::beam;

// The byte-string counterpart of `lines`. Lengths here are bytes, so a text must be ASCII for one
// character to fill one cell.
std::string row(const char* code, std::initializer_list<std::pair<int, const char*>> cells) {
  std::string r = std::string(code) + std::string(149, ' ');
  for (const auto& [c, t] : cells) r.replace(std::size_t(c - 1), std::string_view(t).size(), t);
  return r;
}

TEST(BeamSimpleBoxes, ShowTheirFieldsAndWriteBackOverTheSnapshot) {
  // The long text from cell 76 spans several fields: "A" in 76, the diameter "13" in 77-78 and the
  // pitch "200" in 81-83. " 400 700" from cell 19 is the width in 19-22, then the depth.
  const std::string g1 = row("G1", {{3, " G"}, {5, "B1"}, {13, " 1"}, {17, "Q2"}, {19, " 400 700"}, {33, "22"},
                                    {47, " 4"}, {76, "A13 1200 3000 1"}, {126, "L/4 "}, {148, "  12"}});
  const std::string g2 = row("G2", {{19, " 100"}, {28, "1"}, {29, "XYZ"}, {35, " 2"}, {123, "150"}, {146, "1"}});
  SimpleBoxes b = simpleBoxes(g1, g2);
  EXPECT_EQ(b["imTxt_Bui"], "G");
  EXPECT_EQ(b["imTxt_Kigou"], "B1");
  // Storeys and counts keep their leading blank, whereas sizes come out trimmed.
  EXPECT_EQ(b["imTxt_Kai(0)"], " 1");
  EXPECT_EQ(b["imTxt_Danmen(0)"], "400");
  EXPECT_EQ(b["imTxt_Honsuu(4)"], " 4");  // centre, top 1st
  EXPECT_EQ(b["imTxt_Kei(1)"], "13");
  EXPECT_EQ(b["imTxt_Pitch(0)"], "200");
  EXPECT_EQ(b["imTxt_Hanti(1)"], "100");
  // The flag tells whether the haunch is on one side only: 400 + 2 × 100 = 600 without it, 400 +
  // 100 = 500 with it.
  EXPECT_EQ(sectionWidthWithHaunch(b["imTxt_Danmen(0)"], b["imTxt_Hanti(1)"], false), "600");
  EXPECT_EQ(sectionWidthWithHaunch(b["imTxt_Danmen(0)"], b["imTxt_Hanti(1)"], true), "500");
  b["imTxt_Danmen(0)"] = "45";
  b["imTxt_Bui"] = "fg";
  b["imTxt_Pitch(0)"] = "";
  // The original rows go in again as the snapshot, which supplies the cells that have no box but
  // must survive.
  const auto [w1, w2] = writeSimpleBoxes(b, g1, g2);
  EXPECT_EQ(cellsOf(w1, 19, 22), "  45");
  EXPECT_EQ(cellsOf(w1, 3, 4), "fg");  // the sheet's save upper-cases it
  // An emptied box blanks its own three cells; the neighbours in 84-89 stay as they were.
  EXPECT_EQ(cellsOf(w1, 81, 83), "   ");
  EXPECT_EQ(cellsOf(w1, 76, 76), "A");          // kept from the snapshot
  EXPECT_EQ(cellsOf(w1, 84, 89), cellsOf(g1, 84, 89));
  EXPECT_EQ(cellsOf(w1, 126, 129), "L/4 ");
  EXPECT_EQ(cellsOf(w1, 148, 151), "  12");
  EXPECT_EQ(cellsOf(w2, 29, 31), "   ");          // no field: blank
  EXPECT_EQ(cellsOf(w2, 35, 36), " 2");           // the second kind kept
  EXPECT_EQ(cellsOf(w2, 123, 125), "150");
  EXPECT_EQ(cellsOf(w2, 146, 146), "1");
}

// A number keeps its characters, right-aligned: "01" is a storey of its own, not " 1".
TEST(BeamSimpleBoxes, StoreysAreTidiedOnLeaving) {
  // Letters are upper-cased and left-aligned, so "f" becomes "F ", and an empty entry stays empty
  // instead of turning into two blanks.
  const std::pair<const char*, const char*> cases[] = {{"1", " 1"}, {"01", "01"}, {"+1", "+1"}, {"12", "12"}, {"1 ", " 1"},
                                                       {"f", "F "}, {"R", "R "},   {"B1", "B1"}, {"", ""}};
  for (const auto& [typed, stored] : cases) EXPECT_EQ(simpleStorey(typed), stored) << "'" << typed << "'";
}


// The face's pictures: the one web-bar box, else the standard bars; a girder or beam gets them
// only with a beam type typed as a number other than 5.
struct WebCase {
  const char* count;
  const char* kind;
  const char* depth;
  // Matters only for the standard bars of "G " and "B "; a typed count or a foundation kind
  // ignores it.
  const char* type;
  int bars;
};

// Two standards apply: "G " and "B " get 2 bars by the 600 depth, "FG" and "FB" get 4 by the 800
// depth. So "FG" at 900 gives 4 even with type 5, "FB" at 700 gives none, and the unknown kind "X
// " gets none at any type.
TEST(BeamSimpleWebBars, FollowTheWebBarBoxAndTheTypedBeamType) {
  BeamStandardDefaults s;
  s.webDepthGeneral = 600;
  s.webCountGeneral = 2;
  s.webDepthFoundation = 800;
  s.webCountFoundation = 4;
  const WebCase cases[] = {
      {"  ", "G ", "700", "1", 2},  {"  ", "B ", "700", "3", 2}, {"  ", "G ", "700", "", 0},    // an empty type: none
      {"  ", "G ", "700", "5", 0},  {"  ", "G ", "700", "A", 0},  {"  ", "G ", "500", "1", 0},  // below the depth
      {" 0", "G ", "700", "1", 0},  {"0 ", "G ", "700", "1", 0},  {" 3", "G ", "700", "", 3},   // a typed count
      {" 3", "G ", "700", "5", 3},  {"  ", "FG", "900", "", 4},   {"  ", "FB", "700", "", 0},
      {"  ", "FG", "900", "5", 4},  {"  ", "X ", "900", "1", 0},  {"x ", "G ", "700", "2", 2},  // not a number: standard
      {"  ", "G ", "", "1", 0},
  };
  for (const WebCase& c : cases)
    EXPECT_EQ(simpleFaceWebBars(c.count, c.kind, c.depth, c.type, s), c.bars)
        << "count '" << c.count << "' kind " << c.kind << " depth " << c.depth << " type '" << c.type << "'";
}

}  // namespace
