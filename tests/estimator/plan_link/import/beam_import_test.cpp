/*
 * Checks the conversion of beam result lines into take-off rows, together with the floor type and
 * section lookups it relies on. A test fills run.hari with spans and calls Conv_CSV_G9, which
 * sorts them into lines and gives a header row followed by one row per span; that is why rows[0]
 * is usually a header and rows[1] the first span. Problems are returned in the result, as an error
 * text or a list of lines that are too long. Building out goes through hooks in
 * thickeningBuilders(), shared state that the tests set and have to reset.
 */
#include "estimator/plan_link/import/beam_import.h"

#include <gtest/gtest.h>

#include "tests/estimator/plan_link/export/export_project.h"

namespace estimator::plan_link::import {
namespace {

// Indexes into a G9Row, counted from 0. The enum is unscoped, so its names can be used as
// subscripts without a cast.
enum : std::size_t { gT = 2, gBui = 3, gKigou = 4, gKai1 = 5, gLType = 8, gHariSu = 10, gLSun = 12, gSpan = 13, gRSun = 17,
                     gSlabJoin = 18, gSlabSun = 19, gAnchor = 23, gLH = 24, gLI = 25, gPreTop = 45, gId = 61, gCutExLU = 68,
                     gKutai = 85 };

// A beam result line: element G, mark G1, floor, line number and position, field k by {k, text}.
TextRecord span(const char* floor, const char* line, const char* position, std::initializer_list<std::pair<int, std::string>> more = {}) {
  TextRecord r(182);
  r[2] = "G";
  r[3] = "G1";
  r[5] = floor;
  r[7] = line;
  r[8] = position;
  r[9] = "X1";
  r[10] = "Y1";
  r[11] = "Y2";
  r[14] = "6000";
  for (const auto& [k, v] : more) r[static_cast<std::size_t>(k - 1)] = v;
  return r;
}

class BeamConversion : public testing::Test {
 protected:
  void SetUp() override { run.kaiInfo = {{1, "F ", "F", "1500"}, {2, " 1", " 2", "3500"}, {3, " 2", " 3", "3500"}, {4, " 3", "R ", "3600"}}; }
  G9Result convert(bool thickening = false) { return Conv_CSV_G9(run, floors, thickening); }
  ImportRun run;
  FloorTypes floors;
};

// The spans are given in reverse and come out by storey, line number and position: header, 21, 22,
// header, 30. A header counts its spans, but stays blank for a single one.
TEST_F(BeamConversion, SpansSortedIntoLinesByStoreyAndLineNumber) {
  run.hari = {span("3", "1", "1", {{1, "30"}}), span("2", "1", "2", {{1, "22"}, {12, "Y3"}}), span("2", "1", "1", {{1, "21"}})};
  const auto g = convert();
  ASSERT_TRUE(g.error.empty()) << g.error;
  ASSERT_EQ(g.rows.size(), 5u);
  const std::vector<std::string> ids = {"", "   21", "   22", "", "   30"};
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(g.rows[i][gT], i == 0 || i == 3 ? "T" : " ") << i;
    if (!ids[i].empty()) {
      EXPECT_EQ(g.rows[i][gId], ids[i]) << i;
    }
  }
  EXPECT_EQ(g.rows[0][gKai1], " 2");
  EXPECT_EQ(g.rows[0][gHariSu], " 2");
  EXPECT_EQ(g.rows[0][gBui] + g.rows[0][gKigou], "X1 Y1-Y3");  // ends at the last span's grid
  EXPECT_EQ(g.rows[3][gKai1], " 3");
  EXPECT_EQ(g.rows[3][gHariSu], "  ");  // one span
}

TEST_F(BeamConversion, LineNameSplitIntoPartAndMark) {
  run.hari = {span("2", "1", "1", {{10, "A"}, {11, "1"}, {12, "5"}})};
  const auto g = convert();
  EXPECT_EQ(g.rows[0][gBui], "A ");
  // The name 'A 1-5' is cut after two characters, just as 'X1 Y1-Y3' gives 'X1' and ' Y1-Y3'.
  EXPECT_EQ(g.rows[0][gKigou], "1-5");
}

// A count of 99 fills the two characters. With 100 spans the header shows 0 and a blank gPreTop,
// and longLines names the beam line by its storey and name.
TEST_F(BeamConversion, SpanCountFitsTwoCharactersOrIsNamed) {
  for (const int n : {99, 100}) {
    run.hari.clear();
    for (int i = 1; i <= n; ++i) run.hari.push_back(span("2", "1", std::to_string(i).c_str(), {{123, "1"}}));
    const auto g = convert();
    EXPECT_EQ(g.rows[0][gHariSu], n == 99 ? "99" : " 0");
    EXPECT_EQ(g.rows[0][gPreTop], n == 99 ? "1" : " ");
    EXPECT_EQ(g.longLines, n == 99 ? std::vector<std::string>{} : std::vector<std::string>{"2 X1 Y1-Y2"});
  }
}

TEST_F(BeamConversion, NegativeEndsCarriedIntoTheLengths) {
  // A negative end lengthens its own span and is then set to 0. The right end's 100 is also taken
  // from the next span of the line, so 5000 becomes 4900.
  run.hari = {span("2", "1", "1", {{16, "-150"}, {17, "-100"}}), span("2", "1", "2", {{15, "5000"}})};
  const auto g = convert();
  EXPECT_EQ(g.rows[1][gLSun], "       0");
  EXPECT_EQ(g.rows[1][gRSun], "       0");
  EXPECT_EQ(g.rows[1][gSpan], " 6250");  // 6000 + 150 + 100
  EXPECT_EQ(g.rows[0][gSpan], " 6250");  // the header follows its first span
  EXPECT_EQ(g.rows[2][gSpan], " 4900");
  EXPECT_EQ(g.rows[2][gLSun], "");       // only a line's first span gives the left end
}

TEST_F(BeamConversion, SlopedSpanMeasuredAlongTheSlope) {
  const struct {
    const char *a, *b, *want;
  } cases[] = {{"300", "-300", " 8022"}, {"300", "100", " 8002"}, {"0", "", " 8000"}};
  // The length is the hypotenuse over the difference of the two end levels: 600 over 8000 gives
  // 8022, and 200 gives 8002. An empty level next to 0 means no slope.
  for (const auto& c : cases) {
    run.hari = {span("2", "1", "1", {{15, "8000"}, {29, c.a}, {30, c.b}})};
    EXPECT_EQ(convert().rows[1][gSpan], c.want) << c.a << " " << c.b;
  }
}

// With slabs on both sides the text is the mark if mark and thickness agree, otherwise the mean
// thickness: 150 and 200 give 175, 150 and 151 give 150. A slab on one side sets the junction to 1
// or 3 and shows its mark, or its thickness if it has no mark.
TEST_F(BeamConversion, SlabJunctions) {
  const struct {
    const char *a, *b, *c, *d, *join, *text;
  } cases[] = {{"S1", "150", "S2", "200", " ", "     175"}, {"S1", "150", "S2", "151", " ", "     150"},
               {"S1", "150", "S1", "150", " ", "S1      "}, {"S1", "150", "S2", "150", " ", "     150"},
               {"S1", "150", "", "", "1", "S1      "},     {"", "", "", "180", "3", "     180"},
               {"", "", "", "", " ", "       0"}};
  for (const auto& c : cases) {
    run.hari = {span("2", "1", "1", {{57, c.a}, {58, c.b}, {59, c.c}, {60, c.d}})};
    const auto g = convert();
    EXPECT_EQ(g.rows[1][gSlabJoin], c.join) << c.a << c.b << c.c << c.d;
    EXPECT_EQ(g.rows[1][gSlabSun], c.text) << c.a << c.b << c.c << c.d;
  }
}

TEST_F(BeamConversion, HaunchesOfAGivenEnd) {
  const struct {
    const char *mode, *want;
  } cases[] = {{"0", "1350"}, {"1", " 900"}, {"2", "1201"}};  // (6000 − 300 − 300) / 4, / 6, the given 1200.5
  for (const auto& c : cases) {
    run.hari = {span("2", "1", "1", {{31, "1"}, {41, "150"}, {42, c.mode}, {43, "1200.5"}, {16, "300"}, {17, "300"}})};
    const auto g = convert();
    EXPECT_EQ(g.rows[1][gLType], "B");
    EXPECT_EQ(g.rows[1][gLH], " 15");
    // A half is rounded up here, so 1200.5 gives 1201, whereas a mean slab thickness of 150.5
    // becomes 150.
    EXPECT_EQ(g.rows[1][gLI], c.want) << c.mode;
  }
}

TEST_F(BeamConversion, CopiedDetailFields) {
  run.hari = {span("2", "1", "1", {{163, "12345"}, {147, "2"}}), span("2", "1", "2", {{163, "H"}, {147, "1"}})};
  const auto g = convert();
  // The text is cut or padded to four characters. Of the two codes below, 2 is kept right-aligned
  // and 1 is stored as blanks.
  EXPECT_EQ(g.rows[1][gCutExLU], "1234");
  EXPECT_EQ(g.rows[1][gKutai], " 2");
  EXPECT_EQ(g.rows[2][gCutExLU], "H   ");
  EXPECT_EQ(g.rows[2][gKutai], "  ");
}

// The mark compares the levels where the first span ends and the second begins, over a column. 1
// means that the tops alone differ, 3 that the undersides do as well: with G1 on both sides they
// lie at 0 − 700 and 150 − 700. The depths come from run.beams, so the mark in b[3] decides the
// result.
TEST_F(BeamConversion, AnchorageMarksWhereSpansMeetOverAColumn) {
  run.beams = {{"G", "G1", "2", {"400", "700"}, {}, ""}, {"G", "G2", "2", {"400", "850"}, {}, ""}};
  const auto line = [](const char* secondDepthMark) {
    TextRecord a = span("2", "1", "1", {{22, "C"}, {24, "600"}, {30, "0"}});
    TextRecord b = span("2", "1", "2", {{29, "150"}});
    b[3] = secondDepthMark;
    return std::vector<TextRecord>{a, b};
  };
  run.hari = line("G2");  // tops differ by 150 > 100, the undersides (700 and 850 − 150) do not
  EXPECT_EQ(convert().rows[1][gAnchor], "1");
  run.hari = line("G1");  // equal depths: the undersides differ too
  EXPECT_EQ(convert().rows[1][gAnchor], "3");
  EXPECT_EQ(convert().rows[2][gAnchor], " ");  // the last span of a line is never marked
}

// The length 'A' is not a number, and the sloped span needs one. The error is returned with the
// rows made so far, and the third line is not reached.
TEST_F(BeamConversion, ASlopeWithoutALengthEndsTheConversion) {
  run.hari = {span("2", "1", "1", {{1, "1"}}), span("2", "2", "1", {{15, "A"}, {29, "100"}, {30, "0"}}), span("2", "3", "1")};
  const auto g = convert();
  EXPECT_EQ(g.error.substr(0, 4), "13: ");
  ASSERT_EQ(g.rows.size(), 4u);  // the first line, and the failing line as far as it got
  EXPECT_EQ(g.rows[0][gHariSu], "  ");
  EXPECT_EQ(g.rows[2][gHariSu], "");  // never closed
}

TEST_F(BeamConversion, BuildOutFacesGoToTheBuildOutOnce) {
  std::vector<std::string> seen;
  // The hook captures the local vector by reference and outlives this test, so it is reset before
  // the function ends.
  thickeningBuilders().beam = [&](ImportRun&, const BeamThickening& t) {
    seen.push_back(t.spanName + "|" + std::to_string(t.clearLength) + "|" + t.id);
  };
  run.hari = {span("2", "1", "1", {{1, "5"}, {16, "300"}, {17, "250"}, {92, "50"}}), span("2", "1", "2", {{1, "6"}, {80, "30"}}),
              span("2", "1", "3", {{1, "7"}})};
  convert(true);
  thickeningBuilders().beam = nullptr;
  // The clear length is 6000 − 300 − 250 = 5450. The third span has no build-out face and is not
  // passed on, and the whole line adds a single title row to run.za.
  EXPECT_EQ(seen, (std::vector<std::string>{"X1 Y1-Y2|5450|    5", "X1 Y1-Y2|6000|    6"}));
  ASSERT_EQ(run.za.size(), 1u);
  EXPECT_EQ(run.za.rows()[0][kZaBasho], zaTitle(1));
  run.za.clear();
  convert(false);
  EXPECT_EQ(run.za.size(), 0u);
}

class PlacedSlabs : public testing::Test {
 protected:
  void SetUp() override {
    p.threeStoreys();
    p.row("床一般リスト", {{"部位", " "}, {"記号", "S1"}, {"階１", " 1"}, {"床種別", "7"}});
    run.kaiInfo = Kai_InfoSet(shell::lookups::readStoreys(p.conn()));
    run.members.lists[MemberIndex::S] = {{"5", "S", "S1", "2", "", "", {"0", "500"}}};
    // The hook keeps what it was given in the fixture's members. leftAdjust starts at -1 and slab
    // at 0, so a hook that was not called shows up in the test.
    thickeningBuilders().placedSlab = [this](ImportRun&, PlacedSlabSpan& s) {
      sides = s.sides;
      leftAdjust = s.leftAdjust;
      slab = s.slabIndex;
    };
  }
  void TearDown() override { thickeningBuilders().placedSlab = nullptr; }
  tests::ExportProject p;
  ImportRun run;
  int sides = 0;
  long long leftAdjust = -1, slab = 0;
};

// The slab is named in the span's fields 57 and 58, yet the junction ends up empty and the slab
// goes to the hook instead.
TEST_F(PlacedSlabs, ASlabBelowTheBeamTopLeavesTheJunction) {
  run.hari = {span("2", "1", "1", {{57, "S1"}, {58, "150"}, {150, "5"}, {29, "0"}, {30, "0"}})};
  const auto g = Conv_CSV_G9(run, FloorTypes::load(p.conn(), run.kaiInfo), true);
  ASSERT_TRUE(g.error.empty()) << g.error;
  EXPECT_EQ(g.rows[1][gSlabJoin], " ");
  EXPECT_EQ(g.rows[1][gSlabSun], "       0");
  EXPECT_EQ(sides, 1);
  EXPECT_EQ(leftAdjust, 350);  // 500 − 150 over the beam top at 0
  EXPECT_EQ(slab, 1);
}

// The row for storey 3 also holds for R above it, while storey 2 still takes the row for storey 1.
// Type 1 is the answer where no row applies: below the first listed storey, for another part or
// for an unknown mark. The type 300 loads without complaint and throws when it is asked for.
TEST(FloorTypes, AListRowAppliesFromItsStoreyUp) {
  tests::ExportProject p;
  p.storey(1, "F ", "  ", "1500");
  p.storey(2, " 1", "  ", "3500");
  p.storey(3, " 2", "  ", "3500");
  p.storey(4, " 3", "  ", "3500");
  p.storey(5, "  ", "R ", "");
  p.row("床一般リスト", {{"部位", " "}, {"記号", "S1"}, {"階１", " 1"}, {"床種別", "1"}});
  p.row("床一般リスト", {{"部位", " "}, {"記号", "S1"}, {"階１", " 3"}, {"床種別", "7"}});
  p.row("床一般リスト", {{"部位", " "}, {"記号", "S9"}, {"階１", " 3"}, {"床種別", "300"}});
  const auto types = FloorTypes::load(p.conn(), Kai_InfoSet(shell::lookups::readStoreys(p.conn())));
  const struct {
    const char *part, *mark, *storey;
    int want;
  } cases[] = {{"", "S1", "2", 1}, {"", "S1", "3", 7}, {"", "S1", "R", 7}, {"", "S1", "F", 1}, {"T", "S1", "3", 1}, {"", "S2", "3", 1}};
  for (const auto& c : cases) EXPECT_EQ(types.type(c.part, c.mark, c.storey), c.want) << c.mark << " " << c.storey;
  EXPECT_THROW(types.type("", "S9", "3"), std::range_error);
}

// A name pairs a vertical storey with the one at its top, so going back from 3 gives 2. C1 is
// listed on storey 2: asked for on 3 it is found one step back as type 5, asked for on 2 the
// search looks on 1 and falls back to type 1. FB gives 1 although its row says 2.
TEST(SectionLookups, TypeCodesAndTheStoreyBack) {
  const std::vector<KaiNameRec> names = {{"F", "F"}, {"1", "2"}, {"2", "3"}, {"3", "R"}};
  const std::vector<KubunRec> table = {{"FB", "2", "FB1", "2", ""}, {"C", "2", "C1", "5", ""}, {"G", "2", "G1", "0", ""},
                                       {"S", "2", "S1", "1", "D"}};
  EXPECT_EQ(Kai_PrevName(names, "3"), "2");
  EXPECT_EQ(Kai_PrevName(names, "F"), "F");
  EXPECT_EQ(Kai_PrevName(names, "9"), "");
  EXPECT_EQ(Get_ListSyubetu(table, names, "FB", "FB1", "2"), "1");  // footing beams always
  EXPECT_EQ(Get_ListSyubetu(table, names, "C", "C1", "3"), "5");     // a column one storey row back
  EXPECT_EQ(Get_ListSyubetu(table, names, "C", "C1", "2"), "1");
  EXPECT_EQ(Get_ListSyubetu(table, names, "G", "G1", "2"), "1");     // "0" is none
  EXPECT_TRUE(Chk_SyukeiBuiD(table, "S1", "2"));
  EXPECT_FALSE(Chk_SyukeiBuiD(table, "S1", "3"));
}

TEST(InsG9, AfterTheLargestKey) {
  tests::ExportProject p;
  p.row("梁拾い", {{"キー", "57"}, {"記号", "KEPT"}});
  G9Row a, b;
  a[4] = "通り通り通り";  // 12 bytes into 10
  // The empty second row is stored as well and takes key 59.
  EXPECT_EQ(Ins_G9(p.conn(), {a, b}), 2);
  const auto r = p.conn().query("SELECT キー, 記号 FROM 梁拾い ORDER BY キー");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1].integer("キー"), 58);
  EXPECT_EQ(r[1].text("記号"), "通り通り通");
  EXPECT_EQ(r[2].integer("キー"), 59);
}

}  // namespace
}  // namespace estimator::plan_link::import
