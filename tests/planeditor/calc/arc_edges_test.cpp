// Slabs with an edge on an arc grid line: the arc's points, a floor slab's plan size and a
// footing slab's pieces; a curved beam along a footing slab's arc edge and its contact length.
#include "planeditor/calc/arc_edges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "calc_plan.h"
#include "planeditor/calc/base_floor_calc.h"
#include "planeditor/calc/beam_calc.h"
#include "planeditor/calc/beam_contact.h"
#include "planeditor/calc/beam_reader.h"
#include "planeditor/calc/floor_calc.h"
#include "planeditor/calc/free_slab.h"
#include "planeditor/calc/slab_reader.h"
#include "platform/cad/geom.h"

namespace {

using namespace tests::plancalc;
namespace tbl = planeditor::calc::tbl;
namespace geom = platform::cad::geom;
using platform::cad::Point;

double angleOf(Point p) { return geom::getVectAngle({0, 0}, p); }

// A tenth of the sweep a step, the end itself not taken: 0° to 90° gives 0, 9, ..., 81 (ten
// points); a sweep of 45.5° stops below 46 rounded: 0, 4.55, ..., 40.95 and 45.5 (45.50 < 46),
// eleven points.
TEST(ArcEdges, DivideArc) {
  const auto quarter = planeditor::calc::divideArc({0, 0}, 1000, 0, 90);
  ASSERT_EQ(quarter.size(), 10u);
  EXPECT_NEAR(quarter.front().x, 1000, 1e-9);
  EXPECT_NEAR(angleOf(quarter.back()), 81, 1e-9);
  const auto odd = planeditor::calc::divideArc({0, 0}, 1000, 0, 45.5);
  ASSERT_EQ(odd.size(), 11u);
  EXPECT_NEAR(angleOf(odd.back()), 45.5, 1e-9);
}

// The arc line runs 0° to 90°. From its 90° end to its 0° end counter-clockwise would be 270°,
// wider than the line: the edge goes clockwise, 90, 81, ... down to 9 (and a last point at 0
// when the tenth step lands a hair above it).
TEST(ArcEdges, AnEdgeAgainstTheLinesSweepRunsBack) {
  tbl::BlineEntry arc;
  arc.kind = planeditor::calc::kArcLine;
  arc.radius = 4000;
  arc.startAngle = 0;
  arc.endAngle = 90;
  const auto back = planeditor::calc::arcEdgePoints(arc, {0, 4000}, {4000, 0}, 4000);
  ASSERT_GE(back.size(), 10u);
  EXPECT_NEAR(angleOf(back[0]), 90, 1e-9);
  EXPECT_NEAR(angleOf(back[9]), 9, 1e-9);
  const auto on = planeditor::calc::arcEdgePoints(arc, {4000, 0}, {0, 4000}, 4000);
  ASSERT_EQ(on.size(), 10u);
  EXPECT_NEAR(angleOf(on[1]), 9, 1e-9);
}

// A curved member drawn by its two arcs, radii 3850 and 4150 over 0° to 90°: the inner arc's
// ten points forwards, the outer's backwards (81° down to 0°), the first point again: 21 points.
TEST(ArcEdges, ACurvedMembersFootprint) {
  platform::cad::Document d;
  const auto inner = d.addArc({0, 0}, 3850, 0, 90), outer = d.addArc({0, 0}, 4150, 0, 90);
  const auto band = planeditor::calc::arcFootprint(d, {inner, outer});
  ASSERT_TRUE(band);
  ASSERT_EQ(band->size(), 21u);
  EXPECT_NEAR((*band)[0].x, 3850, 1e-9);
  EXPECT_NEAR(angleOf((*band)[9]), 81, 1e-9);
  EXPECT_NEAR(geom::dist({0, 0}, (*band)[10]), 4150, 1e-9);
  EXPECT_NEAR(angleOf((*band)[10]), 81, 1e-9);
  EXPECT_NEAR((*band)[19].x, 4150, 1e-9);
  EXPECT_EQ((*band)[20], (*band)[0]);
  EXPECT_FALSE(planeditor::calc::arcFootprint(d, {d.addLine({0, 0}, {1, 0})}));
}

// A quarter disc of radius 4000 about X1/Y1: edges Y1 from (0, 0) to (4000, 0), the arc to X1/Y2
// (0, 4000), X1 back down; no members along them.
struct ArcPlan : CalcPlan {
  ElementNo arc = 0;
  ArcPlan() {
    points.push_back(cross(4000, 0, 7));
    arc = tagged(doc.addArc({0, 0}, 4000, 0, 90), kAuxLayer, planeditor::calc::kArcLine, 1);
  }
  void addSector(bool base) {
    tbl::SlabCalcEntry s;
    for (const ElementNo no : {doc.addLine({0, 0}, {4000, 0}), doc.addArc({0, 0}, 4000, 0, 90),
                               doc.addLine({0, 4000}, {0, 0})}) {
      doc.setLayer(no, kMark + 1);
      s.elements.push_back(no);
    }
    s.rec.SlabType = 2;
    s.rec.VtxCount = 3;
    s.rec.Vertex = {{-2, 1}, {planeditor::calc::kArcLine, 1}, {-1, 1}};
    ASSERT_TRUE(planeditor::calc::placeSlabEdges(doc, tables, s));
    s.h.id = 51;
    s.rec.SL = base ? "-1200" : "0";
    s.textX = s.textY = 1000;
    (base ? tables.floors[0].baseFloors : tables.floors[0].floors).push_back(s);
  }
};

// The outline: the Y1 edge, the arc sampled 0°, 9°, ..., 81° (P0 = (4000, 0) ... P81 =
// (625.74, 3950.75)) and the X1 edge. The last chord P72 (1236.07, 3804.23) – P81 does not reach
// X1; its line meets it at y* = 3950.75 + 625.74 × (146.53 / 610.33) = 4100.98. Vertices (4000,
// 0), P9 ... P72, (0, 4100.98), (0, 0). Area: eight chord triangles from the centre, each
// ½ × 4000² × sin 9° = 1,251,475.72, 10,011,805.76 in all, and the triangle centre–P72–(0, y*),
// ½ × 4100.98 × 1236.07 = 2,534,544.87: 12,546,350.6 mm². Longest side the X1 one, 4100.98:
// dimension 1 = 4101, dimension 2 = Round5(12,546,350.6 / 4101 = 3059.3) = 3060.
TEST(ArcEdges, AFloorSlabByItsClearArea) {
  ArcPlan p;
  ASSERT_TRUE(p.prepare());
  p.addSector(false);
  auto run = p.run();
  const auto area = planeditor::calc::freeSlabArea(run, kFloor, 0, p.tables.floors[0].floors[0]);
  ASSERT_TRUE(area);
  EXPECT_NEAR(area->area, 12546350.6, 0.1);
  EXPECT_NEAR(area->longest, 4100.98, 0.01);
  ASSERT_TRUE(planeditor::calc::completeSlab(run, kFloor, 0, 0));
  const auto& s = p.tables.floors[0].floors[0];
  EXPECT_FALSE(s.sizeOpen);
  EXPECT_EQ((std::pair{s.dim1, s.dim2}), (std::pair{4101.0, 3060.0}));
}

// As a footing slab, top SL −1200, with footing F1 (2000 × 2000, 800 deep, bottom SL −1500)
// about X1/Y1: inside the outline [0, 1000] × [0, 1000], no beams: one 1000 × 1000 piece, depth
// 1200 − (1500 − 800) = 500, volume 1 × 1 × 0.5 = 0.5. The plan size as the floor slab's.
TEST(ArcEdges, AFootingSlabGetsItsPieces) {
  ArcPlan p;
  p.place(kFoundation, 1, 0, "-1500");
  ASSERT_TRUE(p.prepare());
  p.addSector(true);
  auto run = p.run();
  ASSERT_TRUE(planeditor::calc::completeSlab(run, kBaseFloor, 0, 0));
  const auto& s = p.tables.floors[0].baseFloors[0];
  EXPECT_FALSE(s.sizeOpen);
  EXPECT_EQ((std::pair{s.dim1, s.dim2}), (std::pair{4101.0, 3060.0}));
  ASSERT_EQ(s.pieces.size(), 1u);
  EXPECT_NEAR(s.pieces[0].first, 1000, 1e-9);
  EXPECT_NEAR(s.pieces[0].second, 1000, 1e-9);
  EXPECT_NEAR(s.footingVolume, 0.5, 1e-9);
}

// A free-shaped slab whose clear area cannot be worked out (a corner without its intersection)
// keeps its line, with plan dimensions 0 (values 15 and 16), and is named among the failures: it
// is neither taken off as 0 × 0 in silence nor dropped with its openings' host.
TEST(ArcEdges, ASlabWithoutSizeIsWrittenAndNamed) {
  for (const bool base : {false, true}) {
    ArcPlan p;
    p.data.sections[planeditor::model::start::kFlrList] = {tests::members::section("S", "S15", {150, 0}, 0)};
    p.data.sections[planeditor::model::start::kBsFlrList] = {tests::members::section("FS", "FS1", {250, 0}, 0)};
    ASSERT_TRUE(p.prepare());
    p.addSector(base);
    auto& s = base ? p.tables.floors[0].baseFloors[0] : p.tables.floors[0].floors[0];
    s.h.sectionIndex = 0;
    s.h.xLabel = "X1";
    s.h.yLabel = "Y1-Y2";
    s.corners[1] = -1;
    const auto out = base ? p.calculateWith<planeditor::calc::BaseFloorCalculation>()
                          : p.calculateWith<planeditor::calc::FloorCalculation>();
    ASSERT_TRUE(out.ok) << base;
    const auto rows = lines(out.result);
    ASSERT_FALSE(rows.empty()) << base;
    const auto v = fields(rows[0]);
    ASSERT_EQ(v.size(), base ? 75u : 86u) << base;
    EXPECT_EQ(v[0], "51");
    EXPECT_EQ(v[14], " 0") << base;
    EXPECT_EQ(v[15], " 0") << base;
    EXPECT_EQ(out.failures, (std::vector<planeditor::calc::LineFailure>{{base ? kBaseFloor : kFloor, 1, "X1", "Y1-Y2", 51}}))
        << base;
  }
}

struct CurvedContactCase {
  std::string name;
  int side;                            // the footing slab's side, as given to the contact
  bool column, footing, framingBeam;  // at X1/Y1's neighbour (4000, 0); the beam along X1
  double left, right;
};

// Beam G1 (300 wide) along the arc from (4000, 0) counter-clockwise to X1/Y2 (0, 4000), the
// quarter-disc footing slab inside it (on its left, side 2). The slab's arc edge runs along the
// beam's centre arc from end to end: the stretch is the whole quarter, 4000 × π / 2 = 6283.19.
// - Column C1 (600 × 650) at (4000, 0): the arc leaves it through its top face y 325, at
//   asin(325 / 4000) = 4.6604°: 4000 × (90 − 4.6604)° = 5957.83.
// - Footing F1 (2000 × 2000) under it as well: the arc leaves the footing through y 1000 at
//   asin(1000 / 4000) = 14.4775°, past the column's face: 4000 × (90 − 14.4775)° = 5272.46; the
//   same on both sides when the beam runs through the slab (side 0); on the right (side 1) the
//   column alone gives 5957.83 there.
// - A beam along X1 (1 to 4) framing in at X1/Y2 from the slab's side (its far end (0, 0) on
//   the left of the chord (4000, 0)–(0, 4000)); it stops at the curved beam's inner face, its
//   end at (0, 3850). Of its corners only (150, 3850) has its foot on the arc (on the radius
//   through it, at atan2(3850, 150) = 87.7688°) within 150 of it, 147.08 away; the stretch's
//   end at 90° moves there: 4000 × 87.7688° = 6127.42.
class CurvedBeamContact : public testing::TestWithParam<CurvedContactCase> {};

TEST_P(CurvedBeamContact, AlongTheArcEdge) {
  const CurvedContactCase& c = GetParam();
  ArcPlan p;
  p.data.sections[planeditor::model::start::kBsFlrList] = {tests::members::section("FS", "FS1", {250, 0}, 0)};
  if (c.footing) p.place(kFoundation, 7);
  if (c.column) p.place(kPillar, 7);
  p.lineMember(kBeam, p.arc, 7, 4);
  if (c.framingBeam) p.beam(1, 1, 4, false);
  ASSERT_TRUE(p.prepare());
  p.addSector(true);
  auto run = p.run();
  const auto& beams = p.tables.floors[0].beams;
  int curved = -1;
  for (std::size_t i = 0; i < beams.size(); ++i)
    if (p.tables.blines.at(static_cast<std::size_t>(beams[i].h.line)).kind == planeditor::calc::kArcLine)
      curved = static_cast<int>(i);
  ASSERT_GE(curved, 0);
  ASSERT_TRUE(planeditor::calc::completeBeam(run, 0, curved));
  auto e = beams.at(static_cast<std::size_t>(curved));
  ASSERT_EQ(e.baseSlabSides, std::vector<int>{2});
  e.baseSlabSides = {c.side};
  const auto contact = planeditor::calc::baseSlabContact(run, 0, e);
  ASSERT_TRUE(contact);
  EXPECT_NEAR(contact->left, c.left, 0.01);
  EXPECT_NEAR(contact->right, c.right, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurvedBeamContact,
    testing::Values(CurvedContactCase{"Alone", 2, false, false, false, 6283.19, 0},
                    CurvedContactCase{"Column", 2, true, false, false, 5957.83, 0},
                    CurvedContactCase{"FootingUnderColumn", 2, true, true, false, 5272.46, 0},
                    CurvedContactCase{"Through", 0, true, true, false, 5272.46, 5272.46},
                    CurvedContactCase{"OnTheRight", 1, true, false, false, 0, 5957.83},
                    CurvedContactCase{"FramingBeam", 2, false, false, true, 6127.42, 0}),
    [](const auto& info) { return info.param.name; });

// A straight beam along y 2000 from (1000, 2000) inside the quarter disc out to X2 (6000, 2000)
// leaves the footing slab through its arc edge at x = √(4000² − 2000²) = 3464.10: the stretch
// runs from the beam's inside end to that crossing, 2464.10, on the slab's side.
TEST(StraightBeamContact, OutThroughTheArcEdge) {
  ArcPlan p;
  p.data.sections[planeditor::model::start::kBsFlrList] = {tests::members::section("FS", "FS1", {250, 0}, 0)};
  p.points.push_back(p.cross(1000, 2000, 8));
  p.points.push_back(p.cross(6000, 2000, 9));
  const ElementNo line = p.tagged(p.doc.addLine({-1000, 2000}, {13000, 2000}), kAuxLayer, 3, 1);
  p.lineMember(kBeam, line, 8, 9);
  ASSERT_TRUE(p.prepare());
  p.addSector(true);
  auto run = p.run();
  ASSERT_TRUE(planeditor::calc::completeBeam(run, 0, 0));
  auto e = p.tables.floors[0].beams.at(0);
  for (const auto& [side, left, right] : {std::tuple{2, 2464.10, 0.0}, {1, 0.0, 2464.10}}) {
    e.baseSlabs = {0};
    e.baseSlabSides = {side};
    const auto contact = planeditor::calc::baseSlabContact(run, 0, e);
    ASSERT_TRUE(contact) << side;
    EXPECT_NEAR(contact->left, left, 0.01) << side;
    EXPECT_NEAR(contact->right, right, 0.01) << side;
  }
}

// The beam line writes the contact rounded: value 180 (left) 6283, value 181 (right) empty.
TEST(CurvedBeamContact, TheBeamLineWritesIt) {
  ArcPlan p;
  p.data.sections[planeditor::model::start::kBsFlrList] = {tests::members::section("FS", "FS1", {250, 0}, 0)};
  p.lineMember(kBeam, p.arc, 7, 4);
  ASSERT_TRUE(p.prepare());
  p.addSector(true);
  p.tables.floors[0].baseFloors[0].h.sectionIndex = 0;  // FS1
  const auto out = p.calculateWith<planeditor::calc::BeamCalculation>();
  ASSERT_TRUE(out.ok);
  const auto rows = lines(out.result);
  ASSERT_EQ(rows.size(), 1u);
  const auto v = fields(rows[0]);
  ASSERT_EQ(v.size(), 182u);
  EXPECT_EQ(v[179], "6283");
  EXPECT_EQ(v[180], "");
}

}  // namespace
