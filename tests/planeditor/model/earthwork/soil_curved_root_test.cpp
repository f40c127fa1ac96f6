// Roots along members laid on an arc: the long sides' radii and the ends moved out by the margins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/earthwork/soil_outline.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/model/member/user_area.h"
#include "platform/cad/geom.h"
#include "tests/planeditor/support/soil_plan.h"

namespace {

namespace ew = planeditor::model::earthwork;
namespace mm = planeditor::model::member;
using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

// An FG beam copy on the quarter arc about the origin from 0° to 90°, radius 10000, 400 wide.
struct CurvedBeam {
  Document soil;
  ew::SoilStandSetting stand;
  ew::SoilIdSeries ids;
  ElementNo figure = 0;
  CurvedBeam() {
    planeditor::model::makeSoilLayers(soil);
    tests::planeditor::soilStandards(stand);
    soil.setLayerFlags("1_soil層", true, true, true);
    soil.addGroupHead("7#1#FG#FG1");
    soil.setCurrentGroup("7#1#FG#FG1");
    figure = soil.addArc({0, 0}, 10200, 0, 90);
    soil.addArc({0, 0}, 9800, 0, 90);
    soil.addLine({9800, 0}, {10200, 0});
    soil.addLine({0, 9800}, {0, 10200});
    const auto centre = soil.addArc({0, 0}, 10000, 0, 90);
    soil.setVisible(centre, false);
    soil.setCurrentGroup("");
    mm::SpProperty property;
    auto& beam = property.current<mm::SpBeamInf>();
    beam.Sect = {"FG", "FG1", 0, 0};
    beam.Line.LineKind = 5;
    beam.Line.LineNo = 1;
    beam.Line.PointNo = {1, 2};
    beam.Line.SL = {"-200", "-200"};
    for (const ElementNo no : soil.groupElements("7#1#FG#FG1")) EXPECT_TRUE(mm::WriteSpUserArea(soil, property, no, mm::kBeam, 1));
  }
  ew::SoilFloorContext context() { return {&stand, 3000, "1_soil層", {}, &ids, {}, {}}; }
  // A 2000 × 1500 footing copy on the beam's first grid point (10000, 0) with a root 500 beyond it
  // all round: x 8500 to 11500, y −1250 to 1250.
  void footingRootAtTheStart() {
    soil.addGroupHead("1#1#F#F1");
    soil.setCurrentGroup("1#1#F#F1");
    const ElementNo fig = soil.addPoly({{9000, -750}, {11000, -750}, {11000, 750}, {9000, 750}, {9000, -750}}, true);
    soil.setCurrentGroup("");
    mm::SpProperty property;
    auto& f = property.current<mm::SpFoundationInf>();
    f.Point.PointNo = 1;
    f.Point.SL = "-1500";
    f.Sect = {"F", "F1", 0, 0};
    ASSERT_TRUE(mm::WriteSpUserArea(soil, property, fig, mm::kFoundation, 1));
    auto root = ew::footRootDefault(stand, "-1500", 3000, 0, 0);
    root.margins = {500, 500, 500, 500};
    ASSERT_EQ(ew::buildFootRoot(soil, context(), fig, root, "", "30#1"), ew::kSoilBuilt);
  }
};

constexpr double kCurveDeg = 180 / std::numbers::pi;
double curveChord(double r, double degrees) { return 2 * r * std::sin(std::fabs(degrees) / 2 / kCurveDeg); }

TEST(CurvedRoot, ArcsAndEndsMoveOutByTheMargins) {
  CurvedBeam b;
  ew::SoilSpartInf part;
  part.kind = ew::kSoilGirderRoot;
  part.beam.margins = {300, 200, 100, 150};
  ASSERT_EQ(ew::buildLinearRoot(b.soil, b.context(), b.figure, part, nullptr, "", "32#1"), ew::kSoilBuilt);
  std::vector<const platform::cad::Element*> arcs, lines;
  for (const ElementNo no : b.soil.groupElements("32#1")) {
    const auto* e = b.soil.element(no);
    if (e->type == ElementType::Arc) arcs.push_back(e);
    if (e->type == ElementType::Line) lines.push_back(e);
  }
  ASSERT_EQ(arcs.size(), 2u);
  ASSERT_EQ(lines.size(), 2u);
  // A is the outer arc (its middle lies higher): 10200 + 300; B the inner, 9800 − 200. End A is the
  // 90° end (its point lies higher): 100 beyond it; the 0° end 150 beyond.
  EXPECT_DOUBLE_EQ(arcs[0]->radius, 10500);
  EXPECT_DOUBLE_EQ(arcs[1]->radius, 9600);
  // The end lines carry the marks, 1 at the member's start (the 0° end) and 2 at its end; the
  // arcs none.
  EXPECT_EQ(arcs[0]->userArea.i2(0), 0);
  EXPECT_EQ(arcs[1]->userArea.i2(0), 0);
  for (const auto* l : lines) EXPECT_EQ(l->userArea.i2(0), l->points[0].y > 5000 ? 2 : 1);
  const double deg = 180 / std::numbers::pi;
  EXPECT_NEAR(arcs[0]->startAngle, 360 - std::asin(150.0 / 10500) * deg, 1e-9);
  EXPECT_NEAR(arcs[0]->endAngle, 90 + std::asin(100.0 / 10500) * deg, 1e-9);
  EXPECT_NEAR(arcs[1]->startAngle, 360 - std::asin(150.0 / 9600) * deg, 1e-9);
  // The end lines run square to the ends, 100 left of the y axis and 150 below the x axis.
  for (const auto* l : lines) {
    const bool top = l->points[0].y > 5000;
    for (const auto& p : l->points) EXPECT_NEAR(top ? p.x : p.y, top ? -100 : -150, 1e-6);
  }
  // Its outline for the fills and the searches: the arcs by points, in loop order, closed.
  const auto outline = ew::soilPartOutline(b.soil, "32#1");
  ASSERT_EQ(outline.size(), 23u);
  double twice = 0;
  for (std::size_t i = 0; i + 1 < outline.size(); ++i)
    twice += outline[i].x * outline[i + 1].y - outline[i + 1].x * outline[i].y;
  EXPECT_NEAR(std::fabs(twice) / 2, 0.25 * std::numbers::pi * (10500.0 * 10500 - 9600.0 * 9600), 0.03e6 * 60);
  // The record and the copy's link.
  const auto root = ew::readSoilUserArea(b.soil, b.soil.groupElement("32#1"));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->memberKind, mm::kBeam);
  EXPECT_EQ(root->memberId, 1);
  const auto copy = ew::readSoilUserArea(b.soil, b.figure);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->linkedId, 1);
  EXPECT_EQ(copy->linkedKind, ew::kSoilGirderRoot);
}

TEST(CurvedRoot, MarginsThatCloseTheRingMakeNoRoot) {
  CurvedBeam b;
  ew::SoilSpartInf part;
  part.kind = ew::kSoilGirderRoot;
  part.beam.margins = {0, 9800, 0, 0};  // the inner side pulled to the centre
  const auto before = b.soil.elementCount();
  EXPECT_EQ(ew::buildLinearRoot(b.soil, b.context(), b.figure, part, nullptr, "", "32#1"), ew::kSoilNoArea);
  EXPECT_EQ(b.soil.elementCount(), before);
}

// The arcs are cut back at the roots met at either end, as the straight sides are: each arc where
// it runs into the neighbour nearest its end, both then to the one that reaches further, and the
// end's margin lowered by how far the arc running into it moved.
TEST(CurvedRoot, IsCutBackAtTheFootingRootAtItsStart) {
  CurvedBeam b;
  b.footingRootAtTheStart();
  ew::SoilSpartInf part;
  part.kind = ew::kSoilGirderRoot;
  part.beam.margins = {300, 200, 100, 150};
  ASSERT_EQ(ew::buildLinearRoot(b.soil, b.context(), b.figure, part, nullptr, "", "32#1"), ew::kSoilBuilt);
  std::vector<const platform::cad::Element*> arcs, lines;
  for (const ElementNo no : b.soil.groupElements("32#1")) {
    const auto* e = b.soil.element(no);
    if (e->type == ElementType::Arc) arcs.push_back(e);
    if (e->type == ElementType::Line) lines.push_back(e);
  }
  ASSERT_EQ(arcs.size(), 2u);
  ASSERT_EQ(lines.size(), 2u);
  // The root's top side y 1250: the outer arc (10500) meets it at asin(1250 / 10500) = 6.836°, the
  // inner (9600) at asin(1250 / 9600) = 7.482°; both start at the first.
  const double start = std::asin(1250.0 / 10500) * kCurveDeg;
  EXPECT_NEAR(arcs[0]->startAngle, start, 1e-9);
  EXPECT_NEAR(arcs[1]->startAngle, start, 1e-9);
  // The 90° end met nothing: as the margins put it.
  EXPECT_NEAR(arcs[0]->endAngle, 90 + std::asin(100.0 / 10500) * kCurveDeg, 1e-9);
  EXPECT_NEAR(arcs[1]->endAngle, 90 + std::asin(100.0 / 9600) * kCurveDeg, 1e-9);
  // The start's end line now runs along the radius at that angle.
  for (const auto* l : lines) {
    if (l->points[0].y > 5000) continue;
    for (const auto& p : l->points) EXPECT_NEAR(platform::cad::geom::getVectAngle({0, 0}, p), start, 1e-9);
  }
  // Margin ④ (the 0° end is end B) lowered by the inner arc's move from −asin(150 / 9600).
  const auto root = ew::getSoilSpartInf(b.soil, 0, 1, ew::kSoilGirderRoot);
  ASSERT_TRUE(root);
  const double from = -std::asin(150.0 / 9600) * kCurveDeg;
  EXPECT_NEAR(root->beam.margins[3], 150 - curveChord(9600, start - from), 1e-6);
  EXPECT_NEAR(root->beam.margins[3], 150 - 1294.6, 0.1);
  EXPECT_EQ(root->beam.margins[2], 100);
  EXPECT_EQ(part.beam.margins, root->beam.margins);
}

// A straight beam ending on the curved one at its start (10000, 0), coming from +x: its long
// sides run into the curved root's outer arc and are cut on the arc itself, not on the chords
// by which the root's outline is drawn into the fills.
TEST(CurvedRoot, AStraightRootRunningIntoItIsCutOnTheArc) {
  CurvedBeam b;
  ew::SoilSpartInf curved;
  curved.kind = ew::kSoilGirderRoot;
  curved.beam.margins = {300, 200, 100, 800};  // outer arc 10500, the start's end line at y −800
  ASSERT_EQ(ew::buildLinearRoot(b.soil, b.context(), b.figure, curved, nullptr, "", "32#1"), ew::kSoilBuilt);

  b.soil.addGroupHead("7#2#B#B1");
  b.soil.setCurrentGroup("7#2#B#B1");
  const ElementNo straight =
      b.soil.addPoly({{16000, -200}, {16000, 200}, {10000, 200}, {10000, -200}, {16000, -200}}, true);
  b.soil.setVisible(b.soil.addLine({16000, 0}, {10000, 0}), false);
  b.soil.setCurrentGroup("");
  mm::SpProperty property;
  auto& beam = property.current<mm::SpBeamInf>();
  beam.Sect = {"B", "B1", 0, 0};
  beam.Line.LineKind = 4;
  beam.Line.PointNo = {3, 1};
  beam.Line.EndSpKind = {mm::kPillar, mm::kBeam};  // its end 1 rests on the curved beam
  beam.Line.SL = {"-200", "-200"};
  for (const ElementNo no : b.soil.groupElements("7#2#B#B1")) ASSERT_TRUE(mm::WriteSpUserArea(b.soil, property, no, mm::kBeam, 2));

  ew::SoilSpartInf part;
  part.kind = ew::kSoilSmallBeamRoot;
  part.beam.margins = {300, 300, 300, 300};  // long sides at y ±500
  ASSERT_EQ(ew::buildLinearRoot(b.soil, b.context(), straight, part, nullptr, "", "33#1"), ew::kSoilBuilt);
  // Both long sides meet the arc of radius 10500 at y ±500.
  const double cut = std::sqrt(10500.0 * 10500.0 - 500.0 * 500.0);
  std::vector<double> ends;
  for (const ElementNo no : b.soil.groupElements("33#1")) {
    const auto* e = b.soil.element(no);
    if (e->type != ElementType::Line) continue;
    for (const auto& p : e->points) ends.push_back(p.x);
  }
  ASSERT_EQ(ends.size(), 8u);
  EXPECT_NEAR(*std::min_element(ends.begin(), ends.end()), cut, 1e-6);
  EXPECT_NEAR(*std::max_element(ends.begin(), ends.end()), 16300, 1e-6);
  // The margin of that end lowered by how far the end moved in.
  const auto root = ew::getSoilSpartInf(b.soil, 0, 1, ew::kSoilSmallBeamRoot);
  ASSERT_TRUE(root);
  const double lowered = root->beam.margins[2] == 300 ? root->beam.margins[3] : root->beam.margins[2];
  EXPECT_NEAR(lowered, 300 - (cut - 9700), 1e-6);
}

TEST(CurvedRootOutline, CutsTheArcsAtEitherEnd) {
  // Arcs 10500 (A) and 9600 (B) from 0° to 90°.
  const auto outline = [] {
    ew::CurvedOutline o;
    o.rA = 10500, o.rB = 9600;
    o.sA = o.sB = 0, o.eA = o.eB = 90;
    o.startIsA = false;
    return o;
  };
  const auto box = [](double x1, double y1, double x2, double y2) {
    return std::vector<platform::cad::Point>{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
  };
  struct Case {
    const char* what;
    std::vector<ew::LinearNeighbour> neighbours;
    double s, e;            // expected common start and end (degrees)
    double lowered3, lowered4;  // how far ③ and ④ go down
  };
  const double a1250 = std::asin(1250.0 / 10500) * kCurveDeg, a1000 = std::asin(1000.0 / 10500) * kCurveDeg;
  // A curved neighbour at the start: arcs of 10500 and 11000 about (20000, 0) from 150° to 210°
  // and their end lines; its outline by ten chords an arc, as drawn into the fills. The inner
  // arc (9600) meets its arc of 10500 where x = (9600² − 10500² + 20000²) / 40000: the arcs are
  // cut there, on the arc itself.
  ew::LinearNeighbour curved{{}, {10000, 0}, 0};
  {
    const Point c{20000, 0};
    const auto on = [&](double r, double deg) {
      return Point{c.x + r * std::cos(deg / kCurveDeg), c.y + r * std::sin(deg / kCurveDeg)};
    };
    for (int k = 0; k <= 10; ++k) curved.outline.push_back(on(10500, 150 + 6 * k));
    for (int k = 10; k >= 0; --k) curved.outline.push_back(on(11000, 150 + 6 * k));
    curved.outline.push_back(curved.outline.front());
    curved.elements = {{on(10500, 210), on(11000, 210)}, {on(11000, 150), on(10500, 150)}};
    curved.arcs = {{c, 10500, 150, 210}, {c, 11000, 150, 210}};
  }
  const double xArc = (9600.0 * 9600 - 10500.0 * 10500 + 20000.0 * 20000) / 40000;
  const double aArc = std::atan2(std::sqrt(9600.0 * 9600 - xArc * xArc), xArc) * kCurveDeg;
  const Case cases[] = {
      {"none", {}, 0, 90, 0, 0},
      // End 0 (the start): the outer arc reaches further; ④ by the inner arc's move.
      {"start", {{box(8500, -1250, 11500, 1250), {10000, 0}, 0}}, a1250, 90, 0, curveChord(9600, a1250)},
      // End 1 (the 90° end): mirrored about the diagonal; ③ by the outer arc's move.
      {"end", {{box(-1250, 8500, 1250, 11500), {0, 10000}, 1}}, 0, 90 - a1250, curveChord(10500, a1250), 0},
      // Two neighbours at the start: the cut nearest the end wins on each arc.
      {"nearest",
       {{box(8500, -2000, 11500, 2000), {10000, 0}, 0}, {box(8500, -1000, 11500, 1000), {10000, 0}, 0}},
       a1000, 90, 0, curveChord(9600, a1000)},
      // Only the inner arc runs into it: both take the outer arc's own start, nothing moves.
      {"one arc", {{box(8000, -2000, 10000, 2000), {9000, 0}, 0}}, 0, 90, 0, 0},
      {"a curved neighbour", {curved}, aArc, 90, 0, curveChord(9600, aArc)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto o = outline();
    ew::SoilMargins m{100, 100, 100, 100};
    ew::cutCurvedRoot(o, c.neighbours, m);
    EXPECT_NEAR(o.sA, c.s, 1e-9);
    EXPECT_NEAR(o.sB, c.s, 1e-9);
    EXPECT_NEAR(o.eA, c.e, 1e-9);
    EXPECT_NEAR(o.eB, c.e, 1e-9);
    EXPECT_NEAR(m[2], 100 - c.lowered3, 1e-6);
    EXPECT_NEAR(m[3], 100 - c.lowered4, 1e-6);
  }
}

}  // namespace
