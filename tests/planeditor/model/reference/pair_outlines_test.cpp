#include <gtest/gtest.h>

#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/reference/pair_outlines.h"
#include "platform/cad/geom.h"
#include "tests/planeditor/model/reference/convert_plan.h"

namespace planeditor::model::reference {
namespace {

namespace cad = platform::cad;
namespace mm = planeditor::model::member;
using cad::ElementNo;
using cad::Point;
using testing::ConvertPlan;

start::SectionEntry beamEntry(const std::string& code, const std::string& mark, double width, double depth) {
  return ConvertPlan::beamEntry(code, mark, width, depth);
}

PairSettings settingsOf(std::vector<double> widths, double from = 0, double to = 100000) {
  PairSettings s;
  for (const double w : widths) s.widths.push_back({w, 1, ""});
  s.lengthFrom = from;
  s.lengthTo = to;
  return s;
}

struct MadeBeam {
  std::string group;
  mm::SpLineInf line;
};
std::vector<MadeBeam> beams(EditorContext& c, int kind = mm::kBeam) {
  std::vector<MadeBeam> out;
  for (const ElementNo head : c.plan.groupHeads(std::to_string(kind) + "#")) {
    mm::SpProperty property;
    mm::I4 id = 0;
    if (mm::ReadSpUserArea(c.plan, property, head, kind, id) != 0) continue;
    out.push_back({c.plan.element(head)->heads, kind == mm::kBeam ? property.current<mm::SpBeamInf>().Line
                                                                  : property.current<mm::SpWallInf>().Line});
  }
  return out;
}

PairRun run(ConvertPlan& plan, const std::vector<ElementNo>& picked, const PairSettings& s,
            const PairKind& kind = kBeamPairs) {
  auto tables = prepareConvert(plan.context, kind.memberKind);
  EXPECT_TRUE(tables);
  return convertPairs(plan.context, kind, picked, *tables, s);
}

TEST(PairWidths, TickedWithinOneAndLargest) {
  const std::vector<WidthRow> rows{{2999.6, 1, ""}, {500, 0, "未"}, {450, 1, "未"}};
  struct Case {
    double d;
    bool ticked;
  };
  for (const Case c : {Case{3000.5, true}, Case{3000.6, false}, Case{2998.6, false}, Case{500, false},
                       Case{450.99, true}, Case{451, false}, Case{std::nan(""), false}})
    EXPECT_EQ(isTickedWidth(rows, c.d), c.ticked) << c.d;
  EXPECT_DOUBLE_EQ(largestTickedWidth(rows), 2999.6);
  EXPECT_DOUBLE_EQ(largestTickedWidth(std::vector<WidthRow>{{300, 0, ""}}), 0);
}

TEST(PairFilters, LengthsPolylinesArcsAndPartners) {
  ConvertPlan plan;
  auto& ref = plan.context.reference;
  const PairSettings s = settingsOf({300}, 4000, 9000);
  const ElementNo a = plan.line({0, 0}, {6000, 0});
  const ElementNo b = plan.line({0, 300}, {6000, 300});
  const ElementNo shortLine = plan.line({0, 900}, {3000, 900});
  const ElementNo poly = ref.addPoly({{0, 2000}, {5000, 2000}, {5000, 2300}}, false);
  const ElementNo polyOther = ref.addPoly({{0, 3000}, {300, 3000}, {300, 8000}}, false);
  const ElementNo badPoly = ref.addPoly({{0, 4000}, {5000, 4000}, {5000, 4400}}, false);
  const ElementNo arcIn = ref.addArc({0, 0}, 5000, 0, 90);
  const ElementNo arcOut = ref.addArc({0, 0}, 5300, 0, 90);
  const ElementNo arcAlone = ref.addArc({20000, 0}, 5000, 0, 90);
  const auto pass1 = filterByLength(ref, {a, b, shortLine, poly, polyOther, badPoly, arcIn, arcOut, arcAlone}, s);
  EXPECT_EQ(pass1, (std::vector<ElementNo>{a, b, poly, polyOther, arcIn, arcOut}));
  // Single picks: a polyline needs exactly one side in range and one ticked.
  EXPECT_TRUE(pairPickAccepts(*ref.element(poly), s));
  EXPECT_TRUE(pairPickAccepts(*ref.element(polyOther), s));
  EXPECT_FALSE(pairPickAccepts(*ref.element(badPoly), s));
  EXPECT_TRUE(pairPickAccepts(*ref.element(arcAlone), s));
  // Pass 2 pairs lines only; another kind in the list keeps pass 1.
  EXPECT_EQ(filterByPartners(ref, pass1, s), pass1);
  const ElementNo across = plan.line({3000, -2000}, {3000, 4000});
  const ElementNo far = plan.line({0, 1300}, {6000, 1300});
  const ElementNo apart = plan.line({7000, 300}, {12000, 300});
  EXPECT_EQ(filterByPartners(ref, {a, b, across, far, apart}, s), (std::vector<ElementNo>{a, b, b, a}));
  // Overlapping by more than the probes' inset pairs; lines end to end not.
  const ElementNo c1 = plan.line({20000, 0}, {25000, 0});
  const ElementNo c2 = plan.line({24900, 300}, {30000, 300});
  const ElementNo d1 = plan.line({20000, 5000}, {25000, 5000});
  const ElementNo d2 = plan.line({25000.5, 5300}, {30000, 5300});
  EXPECT_EQ(filterByPartners(ref, {c1, c2}, s).size(), 4u);
  EXPECT_TRUE(filterByPartners(ref, {d1, d2}, s).empty());
}

TEST(PairOutlines, LinesArcsNestingAndAxes) {
  ConvertPlan plan;
  auto& ref = plan.context.reference;
  const std::vector<WidthRow> w{{300, 1, ""}, {30, 1, ""}};
  // 6000 and 5000 long, the shorter beside the middle of the longer.
  const ElementNo longer = plan.line({0, 1000}, {6000, 1000});
  const ElementNo shorter = plan.line({500, 1300}, {5500, 1300});
  auto lines = pickLines(ref, {longer, shorter});
  pairLines(lines, w);
  auto outlines = buildOutlines(lines, w);
  ASSERT_EQ(outlines.size(), 2u);
  EXPECT_NEAR(outlines[0].corners[0].x, 500, 1e-9);   // the longer's turn spans the shorter
  EXPECT_NEAR(outlines[0].corners[3].x, 5500, 1e-9);
  EXPECT_NEAR(outlines[1].corners[0].x, 510, 1e-9);   // the shorter's own turn: 10 in
  EXPECT_NEAR(outlines[1].corners[3].x, 5490, 1e-9);
  dropNested(outlines);
  EXPECT_FALSE(outlines[0].dropped);
  EXPECT_TRUE(outlines[1].dropped);
  // 30 apart: a side under 40, no outline.
  const ElementNo n1 = plan.line({0, 8000}, {6000, 8000});
  const ElementNo n2 = plan.line({0, 8030}, {6000, 8030});
  auto narrow = pickLines(ref, {n1, n2});
  pairLines(narrow, w);
  EXPECT_EQ(narrow[0].partners.size(), 1u);
  EXPECT_TRUE(buildOutlines(narrow, w).empty());
  // Arcs whose start points are not a width apart: the corners are taken crosswise.
  const ElementNo ai = ref.addArc({0, 0}, 5000, 0, 90);
  const ElementNo am = ref.addArc({0, 0}, 5300, 10, 100);
  auto arcs = pickLines(ref, {ai, am});
  pairLines(arcs, w);
  const auto arcOutlines = buildOutlines(arcs, w);
  ASSERT_FALSE(arcOutlines.empty());
  const PairOutline& ao = arcOutlines[0];
  EXPECT_EQ(ao.kind, platform::cad::ElementType::Arc);
  EXPECT_NEAR(cad::geom::getVectAngle({0, 0}, ao.corners[1]), 100, 1e-6);
  EXPECT_NEAR(cad::geom::getVectAngle({0, 0}, ao.corners[2]), 10, 1e-6);
  EXPECT_GT(ao.area, 0);
  // Axes: the grid line Y1 runs along a beam over y = 0; only a 45° auxiliary line crosses the
  // other, which is dropped.
  const ElementNo b1 = plan.line({-200, -150}, {6200, -150});
  const ElementNo b2 = plan.line({-200, 150}, {6200, 150});
  const ElementNo c1 = plan.line({10000, 2000}, {14000, 2000});
  const ElementNo c2 = plan.line({10000, 2300}, {14000, 2300});
  grid::BlineRecord slant;
  slant.endX = {9000, 15000};
  slant.endY = {-2000, 4000};
  ASSERT_TRUE(grid::planGridOps(plan.context).makeBline(4, slant).ok);
  auto pairs = pickLines(ref, {b1, b2, c1, c2});
  pairLines(pairs, w);
  auto found = buildOutlines(pairs, w);
  dropNested(found);
  std::erase_if(found, [](const PairOutline& o) { return o.dropped; });
  ASSERT_EQ(found.size(), 2u);
  findAxes(plan.context.plan, found);
  EXPECT_FALSE(found[0].dropped);
  EXPECT_NE(found[0].axis, 0u);
  EXPECT_EQ(mm::GetBlineInf(plan.context.plan, found[0].axis)->LineKind, -2);
  EXPECT_TRUE(found[1].dropped);
}

TEST(PairOffsets, LineAxisAtBothEnds) {
  cad::Element axis;
  axis.type = cad::ElementType::Line;
  axis.points = {{-1000, 0}, {7000, 0}};
  // Faces at y = 200 and -100, the upper corners 200 from the axis: centre 50 above it.
  auto o = getEndOffsets(axis, 200, 200, {0, 0}, {6000, 0}, 300);
  EXPECT_NEAR(o.dy[0], 50, 1e-9);
  EXPECT_NEAR(o.dy[1], 50, 1e-9);
  EXPECT_NEAR(o.dx[0], 0, 1e-9);
  o = getEndOffsets(axis, 150, 150, {0, 0}, {6000, 0}, 300);
  EXPECT_NEAR(o.dy[0], 0, 1e-9);
  // A wall 200 thick between y = 0 and 200 on a line at y = 50: 150 - 100.
  axis.points = {{-1000, 50}, {7000, 50}};
  o = getEndOffsets(axis, 150, 150, {0, 50}, {6000, 50}, 200);
  EXPECT_NEAR(o.dy[0], 50, 1e-9);
  axis.points = {{0, -1000}, {0, 7000}};
  // Vertical: the corners of smaller x, 100 from the axis: centre 50 right of it.
  axis.points = {{0, -1000}, {0, 7000}};
  o = getEndOffsets(axis, 100, 100, {0, 0}, {0, 5000}, 300);
  EXPECT_NEAR(o.dx[0], 50, 1e-9);
  EXPECT_NEAR(o.dx[1], 50, 1e-9);
  EXPECT_NEAR(o.dy[1], 0, 1e-9);
}

TEST(PairConvert, BeamsBySectionUndefinedAndOffsets) {
  ConvertPlan plan;
  auto& sections = plan.context.data.sections[start::kBmList];
  sections = {beamEntry("G", "G1", 300, 600), beamEntry("G", "G2", 300.5, 700)};
  const auto listBefore = sections;
  // Along Y1 (y = 0), centre 50 above it, measured 300.4.
  const ElementNo a1 = plan.line({-200, -100.2}, {6200, -100.2});
  const ElementNo a2 = plan.line({-200, 200.2}, {6200, 200.2});
  // Along X2 (x = 6000), 450 wide: no entry within 1, "未" of 450.
  const ElementNo b1 = plan.line({5775, 300}, {5775, 4700});
  const ElementNo b2 = plan.line({6225, 300}, {6225, 4700});
  const PairRun r = run(plan, {a1, a2, b1, b2}, settingsOf({300, 450}));
  EXPECT_EQ(r.tally.made, 2);
  EXPECT_EQ(r.tally.undefinedMade, 1);
  EXPECT_EQ(r.failedPlaces(kBeamPairs), 0);
  const auto made = beams(plan.context);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].group, "7#1#G#G1");
  EXPECT_NEAR(made[0].line.EndY[0], 200.2 - 150, 1e-6);
  EXPECT_NEAR(made[0].line.EndY[1], made[0].line.EndY[0], 1e-9);
  EXPECT_NEAR(made[0].line.EndX[0], 0, 1e-9);
  EXPECT_EQ(made[1].group, "7#2#FG#未");
  EXPECT_NEAR(made[1].line.EndX[0], 0, 1e-6);
  EXPECT_EQ(sections, listBefore);
  // "「未定義」作成不可": nothing made for the second, counted.
  ConvertPlan again;
  again.context.data.sections[start::kBmList] = listBefore;
  const ElementNo c1 = again.line({5775, 300}, {5775, 4700});
  const ElementNo c2 = again.line({6225, 300}, {6225, 4700});
  PairSettings s = settingsOf({450});
  s.convert.noUndefined = true;
  const PairRun r2 = run(again, {c1, c2}, s);
  EXPECT_EQ(r2.tally.made, 0);
  EXPECT_EQ(r2.tally.noSection, 1);
  // Chosen section whatever the width; pattern 2 always "未".
  s.convert = {1, 1, false};
  EXPECT_EQ(run(again, {c1, c2}, s).tally.made, 1);
  EXPECT_EQ(beams(again.context)[0].group, "7#1#G#G2");
  // A storey without beam entries still makes "未" beams; its lists stay empty.
  ConvertPlan bare;
  const ElementNo d1 = bare.line({5775, 300}, {5775, 4700});
  const ElementNo d2 = bare.line({6225, 300}, {6225, 4700});
  EXPECT_EQ(run(bare, {d1, d2}, settingsOf({450})).tally.undefinedMade, 1);
  EXPECT_TRUE(bare.context.data.sections[start::kBmList].empty());
}

TEST(PairConvert, OverlapsShortOutlinesAndRefusals) {
  ConvertPlan plan;
  plan.context.data.sections[start::kBmList] = {beamEntry("G", "G1", 300, 600)};
  // Two pairs over the same stretch of Y1: the larger stays.
  const ElementNo a1 = plan.line({-200, -150}, {6200, -150});
  const ElementNo a2 = plan.line({-200, 150}, {6200, 150});
  const ElementNo b1 = plan.line({500, -150}, {5500, -150});
  const ElementNo b2 = plan.line({500, 150}, {5500, 150});
  // A pair that only touches the first points of both: reaches the neighbour it extends to.
  const ElementNo c1 = plan.line({-150, 300}, {-150, 2000});
  const ElementNo c2 = plan.line({150, 300}, {150, 2000});
  const Recognised rec = recognisePairs(plan.context, kBeamPairs, {a1, a2, b1, b2, c1, c2}, settingsOf({300}));
  ASSERT_EQ(rec.outlines.size(), 2u);
  EXPECT_NEAR(rec.outlines[0].area, 6380.0 * 300, 1);
  const auto e0 = mm::GetCrospInf(plan.context.plan, rec.outlines[1].ends[0]);
  const auto e1 = mm::GetCrospInf(plan.context.plan, rec.outlines[1].ends[1]);
  ASSERT_TRUE(e0 && e1);
  EXPECT_NEAR(std::min(e0->Y, e1->Y), 0, 1e-9);
  EXPECT_NEAR(std::max(e0->Y, e1->Y), 5000, 1e-9);
  // The run makes both; again over the same places: refused as already there.
  EXPECT_EQ(run(plan, {a1, a2, b1, b2, c1, c2}, settingsOf({300})).tally.made, 2);
  const PairRun twice = run(plan, {a1, a2}, settingsOf({300}));
  EXPECT_EQ(twice.tally.made, 0);
  EXPECT_EQ(twice.tally.occupied, 1);
  // One element: too few; degenerate lines make nothing.
  EXPECT_TRUE(run(plan, {a1}, settingsOf({300})).tooFew);
  const ElementNo z1 = plan.line({0, 3000}, {0, 3000});
  const ElementNo z2 = plan.line({0, 3000}, {0, 3000});
  EXPECT_EQ(run(plan, {z1, z2}, settingsOf({300})).reached, 0);
}

TEST(PairConvert, WallsByThickness) {
  ConvertPlan plan;
  start::SectionEntry w;
  w.kindCode = "W";
  w.mark = "W15";
  w.floorIdx = 1;
  w.floorText = "1";
  w.sizes = {150.4};
  plan.context.data.sections[start::kWalList] = {w};
  // Three lines 150 apart: a wall on Y1 and one on an auxiliary line at y = 150, sharing a face.
  grid::BlineRecord aux;
  aux.endX = {-1000, 7000};
  aux.endY = {150, 150};
  ASSERT_TRUE(grid::planGridOps(plan.context).makeBline(4, aux).ok);
  const ElementNo l1 = plan.line({-100, -75}, {6100, -75});
  const ElementNo l2 = plan.line({-100, 75}, {6100, 75});
  const ElementNo l3 = plan.line({-100, 225}, {6100, 225});
  const PairRun r = run(plan, {l1, l2, l3}, settingsOf({150}), kWallPairs);
  EXPECT_EQ(r.tally.made, 2);
  const auto walls = beams(plan.context, mm::kWall);
  ASSERT_EQ(walls.size(), 2u);
  EXPECT_EQ(walls[0].group, "8#1#W#W15");
  EXPECT_NEAR(walls[0].line.EndY[0], 75 - 150.4 / 2, 1e-6);
  // An entry 151.0 thick is not within 1 of 150: a wall of "未".
  ConvertPlan other;
  w.sizes = {151.0};
  other.context.data.sections[start::kWalList] = {w};
  const ElementNo m1 = other.line({-100, -75}, {6100, -75});
  const ElementNo m2 = other.line({-100, 75}, {6100, 75});
  EXPECT_EQ(run(other, {m1, m2}, settingsOf({150}), kWallPairs).tally.undefinedMade, 1);
  EXPECT_EQ(beams(other.context, mm::kWall)[0].group, "8#1#W#未");
}

TEST(PairConvert, ArcBeamOnAnAuxiliaryArc) {
  ConvertPlan plan;
  plan.context.data.sections[start::kBmList] = {beamEntry("G", "G1", 300, 600)};
  grid::BlineRecord arc;
  arc.endX = {5000, 0};
  arc.endY = {0, 5000};
  arc.centreX = 0;
  arc.centreY = 0;
  arc.radius = 5000;
  ASSERT_TRUE(grid::planGridOps(plan.context).makeBline(5, arc).ok);
  // Faces at radii 4900 and 5200: the centre line 50 outside the axis.
  auto& ref = plan.context.reference;
  const ElementNo inner = ref.addArc({0, 0}, 4900, 5, 85);
  const ElementNo outer = ref.addArc({0, 0}, 5200, 5, 85);
  const PairRun r = run(plan, {inner, outer}, settingsOf({300}));
  EXPECT_EQ(r.tally.made, 1);
  const auto made = beams(plan.context);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].line.LineKind, 5);
  // Radially at both ends: (0, 5000) up, (5000, 0) to the right.
  const auto& l = made[0].line;
  EXPECT_NEAR(std::hypot(l.EndX[0], l.EndY[0]), 50, 1e-6);
  EXPECT_NEAR(std::hypot(l.EndX[1], l.EndY[1]), 50, 1e-6);
}

}  // namespace
}  // namespace planeditor::model::reference
