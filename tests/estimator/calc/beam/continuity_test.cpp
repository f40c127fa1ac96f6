// The main bars running on between the spans of a line: which layers pass a support, from which
// end of the neighbour's section, and when nothing passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "estimator/calc/beam/beam_steps.h"
#include "tests/estimator/calc/beam/beam_fixture.h"
#include "tests/estimator/calc/field_values.h"

namespace {

using estimator::calc::beam::BeamRun;
using platform::numeric::Currency;
using tests::BeamFields;
using tests::BeamProject;
using tests::money;
using tests::text;

// The fields of base with those of over put in their place or added.
using tests::merged;

// Of a position: 主筋１上１, 主筋１下１, 主筋２上１, 主筋２下１ (layers 0, 3, 6, 9).
using Layers = std::array<int, 4>;

struct Positions {
  Layers zero, four;
};

std::vector<Positions> continuingBars(BeamProject& p) {
  tests::Log log;
  tests::RecordingProgress progress(log);
  BeamRun r(p.conn());
  std::vector<Positions> seen;
  estimator::calc::beam::SpanSteps steps;
  steps.geometry = &estimator::calc::beam::Hari_Sunpo;
  steps.highPlace = [&seen](BeamRun& b) {
    const auto pick = [](const auto& bars) { return Layers{bars[0], bars[3], bars[6], bars[9]}; };
    seen.push_back({pick(b.layout[b.span][0].mainBars), pick(b.layout[b.span][4].mainBars)});
  };
  Hari_Keisan(r, progress, steps);
  return seen;
}

// Outer end 4, 3, 2, 7 and inner end 5, 6, 1, 8 in the four layers; bars D25 and D22 of grade 1.
BeamFields section(const BeamFields& extra = {}) {
  BeamFields f{{"梁成", money("0.7")},        {"主筋１材種", text("1")},     {"主筋１径", std::int64_t{25}},
               {"主筋２材種", text("1")},     {"主筋２径", std::int64_t{22}}, {"主筋１外端上１", std::int64_t{4}},
               {"主筋１外端下１", std::int64_t{3}}, {"主筋２外端上１", std::int64_t{2}}, {"主筋２外端下１", std::int64_t{7}},
               {"主筋１内端上１", std::int64_t{5}}, {"主筋１内端下１", std::int64_t{6}}, {"主筋２内端上１", std::int64_t{1}},
               {"主筋２内端下１", std::int64_t{8}}, {"主筋１中央上１", std::int64_t{9}}};
  return merged(f, extra);
}

struct ContinuityCase {
  const char* name;
  BeamFields header;  // over 梁数 2
  BeamFields span1, span2;
  BeamFields section2;  // span 2's section (mark 2) over the common one
  Layers firstRight;    // span 1, position 4
  Layers secondLeft;    // span 2, position 0
  friend std::ostream& operator<<(std::ostream& os, const ContinuityCase& c) { return os << c.name; }
};
class BeamContinuity : public testing::TestWithParam<ContinuityCase> {};
TEST_P(BeamContinuity, BarsThroughTheSharedSupport) {
  const ContinuityCase& c = GetParam();
  BeamProject p;
  p.header("1", "  ", merged({{"梁数", text("2")}}, c.header));
  BeamFields s1{{"スパン長", text("6000")}}, s2{{"スパン長", text("6000")}};
  s1.insert(s1.end(), c.span1.begin(), c.span1.end());
  s2.insert(s2.end(), c.span2.begin(), c.span2.end());
  p.span("G ", "1", s1);
  p.span("G ", "2", s2);
  p.beamIndex(7, 2, "1", section());
  p.beamIndex(7, 2, "2", section(c.section2));
  const auto seen = continuingBars(p);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].zero, Layers{}) << "the first span takes nothing from its left";
  EXPECT_EQ(seen[1].four, Layers{}) << "the last span gives nothing to its right";
  EXPECT_EQ(seen[0].four, c.firstRight);
  EXPECT_EQ(seen[1].zero, c.secondLeft);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, BeamContinuity,
    testing::Values(
        ContinuityCase{"SameSectionsInnerEnds", {}, {}, {}, {}, {5, 6, 1, 8}, {5, 6, 1, 8}},
        ContinuityCase{"DepthsDifferMoreThanATenth", {}, {}, {}, {{"梁成", money("0.85")}}, {5, 0, 1, 0}, {5, 0, 1, 0}},
        ContinuityCase{"DepthsDifferJustATenth", {}, {}, {}, {{"梁成", money("0.8")}}, {5, 6, 1, 8}, {5, 6, 1, 8}},
        ContinuityCase{"AnchoredTop", {}, {{"アンカー指示", text("1")}}, {}, {}, {0, 6, 0, 8}, {0, 6, 0, 8}},
        ContinuityCase{"AnchoredBottom", {}, {{"アンカー指示", text("2")}}, {}, {}, {5, 0, 1, 0}, {5, 0, 1, 0}},
        ContinuityCase{"AnchoredBoth", {}, {{"アンカー指示", text("3")}}, {}, {}, {}, {}},
        ContinuityCase{"ZeroAsBlank", {}, {{"アンカー指示", text("0")}}, {}, {{"梁成", money("0.85")}}, {5, 0, 1, 0}, {5, 0, 1, 0}},
        // The instruction of span 2 is for its right support, which has no span beyond.
        ContinuityCase{"InstructionOfTheSpanAfterDoesNotCount", {}, {}, {{"アンカー指示", text("3")}}, {}, {5, 6, 1, 8}, {5, 6, 1, 8}},
        ContinuityCase{"SecondBarsOfAnotherDiameter", {}, {}, {}, {{"主筋２径", std::int64_t{19}}}, {5, 6, 0, 0}, {5, 6, 0, 0}},
        ContinuityCase{"FirstBarsOfAnotherGrade", {}, {}, {}, {{"主筋１材種", text("2")}}, {0, 0, 1, 8}, {0, 0, 1, 8}},
        ContinuityCase{"FreeRightEndOfTheSpanBefore", {}, {{"端部タイプ右", text("F")}}, {}, {}, {5, 6, 1, 8}, {}},
        ContinuityCase{"FreeLeftEndOfTheSpanAfter", {}, {}, {{"端部タイプ左", text("F")}}, {}, {}, {5, 6, 1, 8}},
        ContinuityCase{"OuterEndOfTheSpanBefore", {}, {{"リスト指示", text("1")}}, {}, {}, {5, 6, 1, 8}, {4, 3, 2, 7}},
        ContinuityCase{"InnerEndOfTheSpanBeforeByChoice2", {}, {{"リスト指示", text("2")}}, {}, {}, {5, 6, 1, 8}, {5, 6, 1, 8}},
        ContinuityCase{"OuterEndOfTheSpanAfter", {}, {}, {{"リスト指示", text("3")}}, {}, {4, 3, 2, 7}, {5, 6, 1, 8}},
        ContinuityCase{"InnerEndOfTheSpanAfterByChoice1", {}, {}, {{"リスト指示", text("1")}}, {}, {5, 6, 1, 8}, {5, 6, 1, 8}},
        ContinuityCase{"OneBeamInTheLine", {{"梁数", text("1")}}, {}, {}, {}, {}, {}},
        ContinuityCase{"BlankBeamCountIsOne", {{"梁数", text("  ")}}, {}, {}, {}, {}, {}},
        // Codes without a meaning pass nothing (nothing of an earlier span is kept).
        ContinuityCase{"UnknownAnchorage", {}, {{"アンカー指示", text("9")}}, {}, {}, {}, {}},
        ContinuityCase{"UnknownListChoiceOfTheSpanBefore", {}, {{"リスト指示", text("7")}}, {}, {}, {5, 6, 1, 8}, {}},
        ContinuityCase{"UnknownListChoiceOfTheSpanAfter", {}, {}, {{"リスト指示", text("7")}}, {}, {}, {5, 6, 1, 8}}));

TEST(BeamContinuity, AMiddleSpanPassesItsOuterEndAndASpanWithoutSectionNothing) {
  BeamProject p;
  p.header("1", "  ", {{"梁数", text("3")}});
  for (const char* mark : {"1", "1", "1", "9"}) p.span("G ", mark, {{"スパン長", text("6000")}});
  p.beamIndex(7, 2, "1", section());
  const auto seen = continuingBars(p);
  ASSERT_EQ(seen.size(), 4u);
  // Span 2 is not the last: span 1 takes its outer end.
  EXPECT_EQ(seen[0].four, (Layers{4, 3, 2, 7}));
  EXPECT_EQ(seen[1].zero, (Layers{5, 6, 1, 8}));
  // Span 4 has no section: its grades differ from span 3's, nothing passes either way.
  EXPECT_EQ(seen[2].four, Layers{});
  EXPECT_EQ(seen[3].zero, Layers{});
}

}  // namespace
