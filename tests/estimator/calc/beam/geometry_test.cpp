// The span geometry: deductions and support widths from the end instructions over the storeys
// of a line, the slabs along the beam, haunch defaults and the bars of each position.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "estimator/calc/beam/beam_steps.h"
#include "tests/estimator/calc/beam/beam_fixture.h"
#include "tests/estimator/calc/field_values.h"

namespace {

using estimator::calc::beam::BeamRun;
using estimator::calc::beam::SpanGeometry;
using estimator::calc::beam::SpanLayout;
using platform::numeric::Currency;
using tests::BeamFields;
using tests::BeamProject;
using tests::money;
using tests::text;

// What one span held when the recorder ran. The geometry and layout are kept as values, because
// the run goes on to the next span afterwards. The storey is the storey code, and the span number
// counts from one.
struct Seen {
  int storey;
  std::size_t span;
  SpanGeometry g;
  SpanLayout layout;
};

// Runs the step with the geometry and keeps what each span left.
std::vector<Seen> spansSeen(BeamProject& p) {
  // The entries come storey by storey and, within a storey, span by span from the left. With two
  // spans over two storeys, entries 0 and 1 are the first storey and entries 2 and 3 the second.
  tests::Log log;
  tests::RecordingProgress progress(log);
  BeamRun r(p.conn());
  std::vector<Seen> seen;
  auto steps = estimator::calc::beam::builtSpanSteps();
  // The recorder takes the place of the highPlace step, so nothing is measured at height here, and
  // it sees the geometry that the earlier steps have built for the current span. It holds the list
  // by reference, which is sound because Hari_Keisan returns before the list goes out of scope.
  steps.highPlace = [&seen](BeamRun& b) { seen.push_back({b.kaiCode, b.span + 1, b.currentGeometry(), b.layout[b.span]}); };
  Hari_Keisan(r, progress, steps);
  return seen;
}

// Files a column section under element code 6 with the mark "1"; spans name it as "C1". The sides
// are in metres. In the letter cases L, R and M work with the short side, and U, D and C with the
// long one.
void addColumn(BeamProject& p, int storey, const char* shortSide, const char* longSide) {
  p.insert("柱リスト索引", {{"部位コード", std::int64_t{6}}, {"階コード", std::int64_t{storey}}, {"記号", text("1")},
                            {"断面短辺", money(shortSide)}, {"断面長辺", money(longSide)}});
}

// A plain number with no instruction letter is the deduction itself: 250 mm gives 0.25 and a clear
// span of 6.00 − 0.25 = 5.75. The right end is left blank and deducts nothing, and a span that
// gives no beam count counts as one beam.
TEST(BeamGeometry, OneSpanWithoutInstructions) {
  BeamProject p;
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("6000")}, {"左端部記号寸法", text("250")}});
  p.beamIndex(7, 2, "1");
  const auto seen = spansSeen(p);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].g.leftDeduction, money("0.25"));
  EXPECT_EQ(seen[0].g.rightDeduction, Currency());
  EXPECT_EQ(seen[0].g.clearSpan, money("5.75"));
  EXPECT_EQ(seen[0].g.beams, 1);
}

TEST(BeamGeometry, ASharedSupportNamedOnlyByItsWidthIsSplitAtItsMiddle) {
  BeamProject p;
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("6000")}, {"梁間柱巾記号寸法", text("600")}});
  p.span("G ", "1", {{"スパン長", text("5000")}, {"左端部指示", text("L")}, {"左端部記号寸法", text("C1")}});
  p.beamIndex(7, 2, "1");
  const auto seen = spansSeen(p);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].g.rightDeduction, money("0.3"));
  EXPECT_EQ(seen[0].g.clearSpan, money("5.7"));
  EXPECT_EQ(seen[1].g.leftDeduction, money("0.3"));
  EXPECT_EQ(seen[1].g.leftSupportWidth, money("0.6"));
}

// The left deduction expected at the line's first and second storey for one instruction letter, in
// metres.
struct LetterCase {
  const char* letter;
  const char* firstStorey;
  const char* secondStorey;
  friend std::ostream& operator<<(std::ostream& os, const LetterCase& c) { return os << c.letter; }
};
class BeamGeometryLetters : public testing::TestWithParam<LetterCase> {};
// The column shrinks from 0.8 × 1.0 to 0.6 × 0.9 going up. At the first storey it sits centred, so
// each letter gives half its side, 0.4 or 0.5. Above that, L holds the left face 0.4 from the
// axis, which leaves 0.6 − 0.4 = 0.2 towards the span; R holds the right face, so 0.4 stays; M
// stays centred with 0.3. U, D and C do the same with the long side: 0.9 − 0.5 = 0.4, then 0.5 and
// 0.45.
TEST_P(BeamGeometryLetters, KeepTheFaceTheLetterNamesWhereItWasAtTheFirstStorey) {
  BeamProject p;
  addColumn(p, 2, "0.8", "1.0");  // below the line's first storey (code 3)
  addColumn(p, 3, "0.6", "0.9");
  p.header("2", "3");
  p.span("G ", "1", {{"スパン長", text("6000")}, {"左端部指示", text(GetParam().letter)}, {"左端部記号寸法", text("C1")}});
  // The line runs over storeys 2 and 3, so the section is needed under both codes, 3 and 4. The
  // columns above are filed one code lower, because a girder rests on the column of the storey
  // below.
  for (int storey : {3, 4}) p.beamIndex(7, storey, "1");
  const auto seen = spansSeen(p);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].g.leftDeduction, money(GetParam().firstStorey));
  EXPECT_EQ(seen[1].g.leftDeduction, money(GetParam().secondStorey));
}
INSTANTIATE_TEST_SUITE_P(Cases, BeamGeometryLetters,
                         testing::Values(LetterCase{"L", "0.4", "0.2"}, LetterCase{"R", "0.4", "0.4"},
                                         LetterCase{"M", "0.4", "0.3"}, LetterCase{"U", "0.5", "0.4"},
                                         LetterCase{"D", "0.5", "0.5"}, LetterCase{"C", "0.5", "0.45"}));

// The second span has no instruction for its left end, so it takes whatever part of the shared
// column the first span did not deduct. The checks look at the upper storey, where the column is
// narrower and the two parts differ.
TEST(BeamGeometry, RightEndNamedAboveTheFirstStoreyAndTheNextSpanTakesTheRest) {
  BeamProject p;
  addColumn(p, 2, "0.8", "1.0");
  addColumn(p, 3, "0.6", "0.9");
  p.header("2", "3");
  p.span("G ", "1", {{"スパン長", text("6000")}, {"右端部指示", text("R")}, {"右端部記号寸法", text("C1")}});
  p.span("G ", "1", {{"スパン長", text("6000")}});
  for (int storey : {3, 4}) p.beamIndex(7, storey, "1");
  const auto seen = spansSeen(p);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[2].g.rightDeduction, money("0.2"));  // 0.6 − 0.8 / 2
  EXPECT_EQ(seen[2].g.supportWidth, money("0.6"));
  EXPECT_EQ(seen[3].g.leftDeduction, money("0.4"));   // 0.6 − 0.2
}

// One slab entry of a span and the result expected from it. The value of joins is the number of
// faces that meet a slab, and sides tells which: 1 for side one, 2 for side two, 3 for both and 0
// for none. Thicknesses are in metres.
struct SlabCase {
  const char* name;
  BeamFields span;
  int storeyFrom;  // the line's storey name ("F" is code 1)
  int joins, sides;
  const char* thickness;
  const char* side1;
  const char* side2;
  const char* mark;
  friend std::ostream& operator<<(std::ostream& os, const SlabCase& c) { return os << c.name; }
};
class BeamGeometrySlabs : public testing::TestWithParam<SlabCase> {};
TEST_P(BeamGeometrySlabs, ThicknessSidesAndMark) {
  BeamProject p;
  // Both slabs cover storey codes 1 to 6, so a case that names no slab has two candidates and is
  // expected to take S1. The differing thicknesses, 0.18 and 0.2, show which one was read.
  p.insert("床資料計算", {{"部位コード", std::int64_t{9}}, {"記号", text("S1")}, {"階コード１", std::int64_t{1}},
                          {"階コード２", std::int64_t{6}}, {"コンクリート厚", money("0.18")}});
  p.insert("床資料計算", {{"部位コード", std::int64_t{9}}, {"記号", text("S2")}, {"階コード１", std::int64_t{1}},
                          {"階コード２", std::int64_t{6}}, {"コンクリート厚", money("0.2")}});
  // The header takes a storey name and the section a storey code. "F" belongs to code 1 and "1" to
  // code 2, so both have to follow the same case value.
  p.header(GetParam().storeyFrom == 1 ? "F" : "1", "  ");
  BeamFields f{{"スパン長", text("6000")}};
  f.insert(f.end(), GetParam().span.begin(), GetParam().span.end());
  p.span("G ", "1", f);
  p.beamIndex(7, GetParam().storeyFrom, "1");
  const auto seen = spansSeen(p);
  ASSERT_EQ(seen.size(), 1u);
  const auto& s = seen[0].g.slab;
  EXPECT_EQ(s.joins, GetParam().joins);
  EXPECT_EQ(s.sides, GetParam().sides);
  EXPECT_EQ(s.thickness, money(GetParam().thickness));
  EXPECT_EQ(s.side1, money(GetParam().side1));
  EXPECT_EQ(s.side2, money(GetParam().side2));
  EXPECT_EQ(s.mark, GetParam().mark);
  EXPECT_EQ(seen[0].g.footing.thickness, Currency());
  // Marks are fixed at eight characters and compared with their padding, so an absent mark is
  // eight blanks and not an empty string.
  EXPECT_EQ(seen[0].g.footing.mark, "        ");
}
// A number gives the thickness in millimetres (150 is 0.15) but leaves the storey's mark S1 in
// place, whereas a written 0 removes slab and mark. An unlisted mark S9 keeps its two joined faces
// with thickness 0. The unknown join code 9 still reads 0.18 for the slab, but neither side
// receives it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BeamGeometrySlabs,
    testing::Values(
        SlabCase{"NumberJoinedOnOneSide", {{"スラブ取合", text("1")}, {"スラブ記号厚", text("     150")}}, 2, 1, 1, "0.15", "0.15", "0.15", "S1      "},
        SlabCase{"NoSlab", {{"スラブ記号厚", text("       0")}}, 2, 0, 0, "0", "0", "0", "        "},
        SlabCase{"MarkOnSideTwo", {{"スラブ取合", text("3")}, {"スラブ記号厚", text("S2")}}, 2, 1, 2, "0.2", "0", "0.2", "S2      "},
        SlabCase{"MarkNotFound", {{"スラブ記号厚", text("S9")}}, 2, 2, 3, "0", "0", "0", "S9      "},
        SlabCase{"StoreyDefaultBothSides", {}, 2, 2, 3, "0.18", "0.18", "0.18", "S1      "},
        SlabCase{"FirstStoreyDefault", {}, 1, 2, 3, "0.18", "0.18", "0.18", "S1      "},
        SlabCase{"UnknownJoinCodeJoinsNothing", {{"スラブ取合", text("9")}, {"スラブ記号厚", text("S1")}}, 2, 0, 0, "0.18", "0", "0", "S1      "}));

TEST(BeamGeometry, HaunchDefaultsFromTheHeaderOrTheSection) {
  BeamProject p;
  p.header("1", "  ", {{"右端Ｉ", text("900")}});
  p.span("G ", "1", {{"スパン長", text("6000")}, {"端部タイプ左", text("B")}, {"端部タイプ右", text("C")}, {"左端Ｉ", text("1200")}});
  p.beamIndex(7, 2, "1", {{"ハンチ成", money("0.25")}, {"ハンチ巾", money("0.15")}, {"ハンチ長", money("1.5")}});
  const auto seen = spansSeen(p);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].g.leftH, money("0.25"));   // the section's depth
  EXPECT_EQ(seen[0].g.leftI, money("1.2"));    // the span's own
  EXPECT_EQ(seen[0].g.rightH, money("0.15"));  // type C: the section's width
  EXPECT_EQ(seen[0].g.rightI, money("0.9"));   // the header's
}

// The main bars 主筋１上１ of each position and the stirrup counts, for a section whose outer
// end has 5 top bars, centre 3, inner end 4 (stirrups 10, 20, 30).
struct PositionCase {
  const char* name;
  // Spans before the last carry only a length. The last one is checked, and being first or not
  // decides whether its left end is an outer or an inner end.
  int spans;
  BeamFields last;  // fields of the line's last span
  // Left end, centre and right end, in that order; the stirrup counts below follow the same order.
  std::vector<int> top;
  std::vector<int> stirrups;
  friend std::ostream& operator<<(std::ostream& os, const PositionCase& c) { return os << c.name; }
};
class BeamGeometryPositions : public testing::TestWithParam<PositionCase> {};
TEST_P(BeamGeometryPositions, TheListChoiceAndFreeEnds) {
  BeamProject p;
  p.header("1", "  ");
  for (int i = 1; i < GetParam().spans; ++i) p.span("G ", "1", {{"スパン長", text("6000")}});
  BeamFields f{{"スパン長", text("6000")}};
  f.insert(f.end(), GetParam().last.begin(), GetParam().last.end());
  p.span("G ", "1", f);
  // The counts differ for each place in the section, so a result tells where it was read from: 5
  // and 10 are the outer end, 4 and 30 the inner end. The centre's 20 stirrups of form 4 are
  // expected as 0 in each case.
  p.beamIndex(7, 2, "1",
              {{"主筋１外端上１", std::int64_t{5}}, {"主筋１中央上１", std::int64_t{3}}, {"主筋１内端上１", std::int64_t{4}},
               {"スター外端本数", std::int64_t{10}}, {"スター中央本数", std::int64_t{20}}, {"スター内端本数", std::int64_t{30}},
               {"スター外端形式", std::int64_t{5}}, {"スター外端溶接個所", std::int64_t{2}}, {"スター中央形式", std::int64_t{4}},
               {"スター中央溶接個所", std::int64_t{2}}, {"スター内端形式", std::int64_t{1}}, {"スター内端溶接個所", std::int64_t{2}}});
  const auto seen = spansSeen(p);
  const SpanLayout& l = seen.back().layout;
  EXPECT_EQ((std::vector<int>{l[1].mainBars[0], l[2].mainBars[0], l[3].mainBars[0]}), GetParam().top);
  EXPECT_EQ((std::vector<int>{l[1].count, l[2].count, l[3].count}), GetParam().stirrups);
}
// A single span takes the outer bars at its left and the inner bars at its right. The last of
// three spans starts at an inner support, so the order turns round to 4, 3, 5. Choice 2 puts the
// inner bars at both ends, choice 3 the outer ones, and an unknown choice clears bars and stirrups
// alike. With both ends free only the right end loses its top bars; its 30 stirrups remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, BeamGeometryPositions,
    testing::Values(PositionCase{"SingleSpanOuterThenInner", 1, {}, {5, 3, 4}, {10, 0, 30}},
                    PositionCase{"LastOfThreeInnerThenOuter", 3, {}, {4, 3, 5}, {30, 0, 10}},
                    PositionCase{"ChoiceTwoInnerBoth", 1, {{"リスト指示", text("2")}}, {4, 3, 4}, {30, 0, 30}},
                    PositionCase{"ChoiceThreeOuterBoth", 1, {{"リスト指示", text("3")}}, {5, 3, 5}, {10, 0, 10}},
                    PositionCase{"UnknownChoiceNoBars", 1, {{"リスト指示", text("7")}}, {0, 0, 0}, {0, 0, 0}},
                    PositionCase{"BothEndsFree", 1, {{"端部タイプ左", text("F")}, {"端部タイプ右", text("F")}}, {5, 3, 0}, {10, 0, 30}}));

// Both places are given two welds, and only the outer end, of form 5, keeps them. The centre has
// form 4, so its welds and also its seven stirrups come out as 0.
TEST(BeamGeometry, StirrupWeldsOnlyForForm5) {
  BeamProject p;
  p.header("1", "  ");
  p.span("G ", "1", {{"スパン長", text("6000")}});
  p.beamIndex(7, 2, "1", {{"スター外端形式", std::int64_t{5}}, {"スター外端溶接個所", std::int64_t{2}}, {"スター中央形式", std::int64_t{4}},
                          {"スター中央溶接個所", std::int64_t{2}}, {"スター中央本数", std::int64_t{7}}});
  const auto seen = spansSeen(p);
  EXPECT_EQ(seen[0].layout[1].welds, 2);
  EXPECT_EQ(seen[0].layout[2].welds, 0);
  EXPECT_EQ(seen[0].layout[2].count, 0);
}

}  // namespace
