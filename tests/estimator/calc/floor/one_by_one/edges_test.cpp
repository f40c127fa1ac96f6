// The edge rules of a slab piece: the member on an edge, how far the piece reaches onto it, the
// free-edge lengths and the side formwork by pattern.
#include "tests/estimator/calc/floor/one_by_one/one_by_one_fixture.h"

namespace {

using estimator::calc::floor::one_by_one::Currency;
using estimator::calc::floor::one_by_one::OneByOneError;
using estimator::calc::floor::one_by_one::OneByOneRun;
using estimator::calc::floor::one_by_one::PieceEdge;
namespace obo = estimator::calc::floor::one_by_one;

Currency c(const char* t) { return Currency::parse(t); }

// Members are destroyed in reverse order, so run goes before the storeys and the project whose
// connection it was built from.
class Edges : public ::testing::Test {
 protected:
  // The beams differ in their last value as well as in width: G1 and FG1 have kind 5, G2 has kind
  // 1. The reach and strip tests depend on this, as the same edge gives 0.35 over G1 and 0 over
  // G2.
  Edges() {
    p.addBeam(7, 3, "G1", "0.35", 5);
    p.addBeam(3, 1, "FG1", "0.4", 5);
    p.addBeam(7, 3, "G2", "0.3", 1);
    storeys.KaiKijun_Load(p.conn());
    run = std::make_unique<OneByOneRun>(p.conn(), storeys);
    // Get_UkeNobi, Get_KakariNobi and Get_GenatsuHen are passed no storey, so the tests that call
    // them rely on this value; G1 and G2 exist at code 3 only.
    run->storey = 3;
  }
  tests::OneByOneProject p;
  estimator::shell::lookups::StoreyCache storeys;
  std::unique_ptr<OneByOneRun> run;
};

struct MemberCase {
  const char* name;
  const char* member;
  const char* size;
  int storey;
  std::int64_t kind;
  const char* width;
};

class Member : public Edges, public ::testing::WithParamInterface<MemberCase> {};

// The width starts at 9, so an expected 0 proves that it was overwritten. The kind starts at -1,
// so an expected -1 means no kind was reported, whether or not the call wrote to it.
TEST_P(Member, WidthAndKind) {
  const auto& m = GetParam();
  std::int64_t kind = -1;
  Currency width = c("9");
  run->storey = m.storey;
  run->Get_HariHaba(PieceEdge{" ", m.member, m.size, " ", "Ｘ１寸法記号"}, m.storey, kind, width);
  EXPECT_EQ(kind, m.kind);
  EXPECT_EQ(width.toString(), Currency::parse(m.width).toString());
}

INSTANTIATE_TEST_SUITE_P(Edges, Member,
                         ::testing::Values(MemberCase{"Girder", "G ", "G1      ", 3, 5, "0.35"},
                                           MemberCase{"NotAtStorey", "G ", "G1      ", 4, -1, "0"},
                                           MemberCase{"FGAt2LooksAt1", "FG", "FG1     ", 2, 5, "0.4"},
                                           MemberCase{"FGAt3", "FG", "FG1     ", 3, -1, "0"},
                                           MemberCase{"Millimetres", "  ", "350     ", 3, 1, "0.35"},
                                           MemberCase{"MillimetresRounded", "  ", "350.5   ", 3, 1, "0.351"},
                                           MemberCase{"BlankMark", "G ", "        ", 3, -1, "0"}),
                         [](const auto& i) { return std::string(i.param.name); });

// The size ends in the letter O, not a zero. The message must contain the field name carried as
// the last value of the PieceEdge, which tells the user which entry to correct.
TEST_F(Edges, AWidthThatIsNoNumberFailsNamingTheField) {
  std::int64_t kind = 0;
  Currency width;
  try {
    run->Get_HariHaba(PieceEdge{" ", "  ", "35O     ", " ", "Ｙ２寸法記号"}, 3, kind, width);
    // Reached only when nothing was thrown; FAIL records the failure and returns from the test.
    FAIL();
  } catch (const OneByOneError& e) {
    EXPECT_NE(std::string(e.what()).find("Ｙ２寸法記号"), std::string::npos) << e.what();
  }
}

struct ReachCase {
  const char* name;
  const char* instruction;
  const char* size;
  const char* adjacent;
  int floorKind;
  int pass;
  const char* support;  // Get_UkeNobi
  const char* bearing;  // Get_KakariNobi, かかり代 0.05
};

class Reach : public Edges, public ::testing::WithParamInterface<ReachCase> {};

// Get_KakariNobi takes no pass, so the two Omnia cases expect the same bearing of 0.05 while their
// support changes from 0.35 to 0.05. Sizes are unpadded here and padded to eight characters in the
// Member cases; both forms must find the beam.
TEST_P(Reach, SupportAndBearing) {
  const auto& r = GetParam();
  const PieceEdge e{r.instruction, "G ", r.size, r.adjacent, "Ｘ１寸法記号"};
  EXPECT_EQ(obo::Get_UkeNobi(*run, e, r.floorKind, c("0.05"), r.pass).toString(), c(r.support).toString());
  EXPECT_EQ(obo::Get_KakariNobi(*run, e, r.floorKind, c("0.05")).toString(), c(r.bearing).toString());
}

INSTANTIATE_TEST_SUITE_P(
    Edges, Reach,
    ::testing::Values(ReachCase{"RcOnSteel", " ", "G1", " ", 1, 0, "0.35", "0"}, ReachCase{"RcHalf", "1", "G1", "1", 1, 0, "0.175", "0"},
                      ReachCase{"RcOnRcBeam", " ", "G2", " ", 1, 0, "0", "0"},
                      ReachCase{"PlacedOnRcInstruction2", "2", "G2", " ", 7, 0, "0.3", "0"},
                      ReachCase{"OmniaTopping", " ", "G1", " ", 5, 0, "0.35", "0.05"},
                      ReachCase{"OmniaPlank", " ", "G1", " ", 5, 1, "0.05", "0.05"},
                      ReachCase{"DeckFreeEdge", "X", "G1", " ", 2, 0, "0", "0"},
                      ReachCase{"FullPrecastHalf", " ", "G1", "1", 6, 1, "0.175", "0.175"}),
    [](const auto& i) { return std::string(i.param.name); });

// The strip is the girder's width less the bearing: 0.35 - 0.05 = 0.3. With an adjacent "1" the
// width is halved first, 0.175 - 0.05 = 0.125.
TEST_F(Edges, StripWidthOnlyOverSteelGirders) {
  EXPECT_EQ(obo::Get_GenatsuHen(*run, PieceEdge{" ", "G ", "G1", " ", ""}, c("0.05")).toString(), c("0.3").toString());
  EXPECT_EQ(obo::Get_GenatsuHen(*run, PieceEdge{" ", "G ", "G1", "1", ""}, c("0.05")).toString(), c("0.125").toString());
  EXPECT_EQ(obo::Get_GenatsuHen(*run, PieceEdge{" ", "G ", "G2", " ", ""}, c("0.05")).toString(), c("0").toString());
}

// The pattern must have four characters, in the order X1, X2, Y1, Y2, because the test reads
// exactly four.
struct StopCase {
  const char* pattern;
  const char* length;
};

class StopEdges : public ::testing::TestWithParam<StopCase> {};

// An X edge has the piece's Y length and a Y edge its X length. For " XXX" that is 1.005, rounded
// to 1.01, plus 2 × 1.0025 = 2.005, rounded to 2.01, so 3.02; rounding the sum 3.01 once would
// lose 0.01. A lower-case x does not count as a mark.
TEST_P(StopEdges, LengthOfTheMarkedEdges) {
  std::array<std::string, 4> i;
  for (std::size_t k = 0; k < 4; ++k) i[k] = std::string(1, GetParam().pattern[k]);
  EXPECT_EQ(obo::Get_TomeNagasa(c("1.0025"), c("1.005"), i).toString(), c(GetParam().length).toString());
}

// X 1.0025, Y 1.005: three edges round two terms, the others the sum once.
INSTANTIATE_TEST_SUITE_P(Edges, StopEdges,
                         ::testing::Values(StopCase{"    ", "0"}, StopCase{" XXX", "3.02"}, StopCase{"XXXX", "4.02"},
                                           StopCase{"X  X", "2.01"}, StopCase{"x   ", "0"}, StopCase{"XX  ", "2.01"}),
                         [](const auto& i) {
                           // Test names cannot hold blanks, so a blank edge becomes an underscore;
                           // the case of x is kept because it changes the result.
                           std::string n;
                           for (const char ch : std::string(i.param.pattern)) n += ch == 'X' ? 'X' : ch == 'x' ? 'x' : '_';
                           return n;
                         });

struct SideCase {
  const char* name;
  const char* pattern;
  const char* ratio;  // コンクリート面積比 (V = 2 × ratio − 0.15)
  std::vector<std::pair<const char*, const char*>> parts;
};

class Side : public ::testing::TestWithParam<SideCase> {};

// A ratio of 0.18 makes v = 0.36 - 0.15 = 0.21, so q and v average back to the ratio. A ratio of
// 0.15 makes both heights equal and hides which one was used.
TEST_P(Side, PartsOfAFivebyFourPiece) {
  const auto& s = GetParam();
  const Currency q = c("0.15"), v = c(s.ratio) * std::int64_t{2} - q;
  const auto parts = obo::sideFormwork(s.pattern, c("5"), c("4"), q, v, Currency(), false);
  // Stops the test on a wrong count, since the loop indexes both lists.
  ASSERT_EQ(parts.size(), s.parts.size());
  for (std::size_t k = 0; k < parts.size(); ++k) {
    EXPECT_EQ(parts[k].length.toString(), c(s.parts[k].first).toString());
    EXPECT_EQ(parts[k].height.toString(), c(s.parts[k].second).toString());
  }
}

// With v at 0.21, a single Y2 edge takes 0.21, while a corner takes the mean 0.18 over 5 + 4 = 9.
// Three edges split into the lone X edge, 4 long at 0.21, and the Y pair, 10 long at 0.18.
INSTANTIATE_TEST_SUITE_P(Edges, Side,
                         ::testing::Values(SideCase{"Y2Free", "   X", "0.15", {{"5", "0.15"}}},
                                           SideCase{"Corner", "X X ", "0.15", {{"9", "0.15"}}},
                                           SideCase{"CornerMean", "X X ", "0.18", {{"9", "0.18"}}},
                                           SideCase{"SingleHigher", "   X", "0.18", {{"5", "0.21"}}},
                                           SideCase{"ThreeEdges", " XXX", "0.18", {{"4", "0.21"}, {"10", "0.18"}}},
                                           SideCase{"Pair", "XX  ", "0.15", {{"8", "0.15"}}},
                                           SideCase{"None", "    ", "0.15", {}}),
                         [](const auto& i) { return std::string(i.param.name); });

// With the last argument true, the 4 and 10 that three edges otherwise give separately become one
// part of 14.
TEST(SideVoid, OneRowOfTheSummedLength) {
  const auto parts = obo::sideFormwork(" XXX", c("5"), c("4"), c("0.3"), c("0.3"), Currency(), true);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].length.toString(), c("14").toString());
  EXPECT_EQ(parts[0].height.toString(), c("0.3").toString());
}

// A record value of "1" defers to the floor data, where "0" yields an empty kind; "2" stands by
// itself, and "0" gives "1" when the floor data is empty.
TEST(SideKind, ByTheRecordAndTheFloorData) {
  EXPECT_EQ(obo::sideKind("2", " "), "2");
  EXPECT_EQ(obo::sideKind("0", ""), "1");
  EXPECT_EQ(obo::sideKind("1", "3"), "3");
  EXPECT_EQ(obo::sideKind("1", "0"), "");
}

// Floor kind 5 has a different pair for each pass, so the pass has to be given along with the
// kind; kind 3 gets zeros.
TEST(PCKubun, ByFloorKindAndPass) {
  EXPECT_EQ(obo::Set_PCKubun(6, 1), std::make_pair(1, 2));
  EXPECT_EQ(obo::Set_PCKubun(5, 0), std::make_pair(0, 1));
  EXPECT_EQ(obo::Set_PCKubun(5, 1), std::make_pair(1, 3));
  EXPECT_EQ(obo::Set_PCKubun(3, 0), std::make_pair(0, 0));
}

}  // namespace
