// The calculation tables: intersections and lines in their order, member entries with their grid
// points, lookups that find nothing, and the column-stack and beam-run numbering.
#include "planeditor/calc/prepare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "calc_plan.h"
#include "planeditor/calc/floor_calc.h"
#include "planeditor/model/grid/grid_records.h"

namespace {

using namespace tests::plancalc;
using planeditor::calc::tbl::CalcTables;

TEST(CalcPrepare, IntersectionsRowByRowAndLinesYThenX) {
  CalcPlan p;
  // A loose point off the grid lines (relation 5) comes after the grid crossings.
  p.cross(3000, 2000, 99, 5);
  ASSERT_TRUE(p.prepare());
  std::vector<I4> ids;
  for (const auto& c : p.tables.crosps) ids.push_back(c.pointId);
  EXPECT_EQ(ids, (std::vector<I4>{1, 2, 3, 4, 5, 6, 99}));
  EXPECT_EQ(p.tables.crosps[6].xLabel, "X1-X2");
  EXPECT_EQ(p.tables.crosps[6].yLabel, "Y1-Y2");
  std::vector<std::string> names;
  for (const auto& b : p.tables.blines) names.push_back(b.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Y1", "Y2", "X1", "X2", "X3"}));
  // Y1 carries the three lower intersections, X2 the two of x 6000.
  EXPECT_EQ(p.tables.blines[0].points, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(p.tables.blines[3].points, (std::vector<int>{1, 4}));
  EXPECT_NEAR(p.tables.blines[3].angle, 90, 1e-9);
  // One storey and the empty one above it.
  EXPECT_EQ(p.tables.floors.size(), 2u);
}

TEST(CalcPrepare, DuplicateGridLineElementEntersOnce) {
  CalcPlan p;
  p.tagged(p.doc.addLine({6000, -500}, {6000, 4500}), kGridLayer, -1, 7);
  ASSERT_TRUE(p.prepare());
  int x2 = 0;
  for (const auto& b : p.tables.blines) x2 += b.name == "X2";
  EXPECT_EQ(x2, 1);
}

// Auxiliary lines carry the names given to them in the drawing (empty when none), as the grid
// lines carry those of the grid definition.
TEST(CalcPrepare, AuxiliaryLinesTakeTheirDrawnNames) {
  CalcPlan p;
  const ElementNo along = p.tagged(p.doc.addLine({3000, -1000}, {3000, 5000}), kAuxLayer, 2, 1);
  const ElementNo across = p.tagged(p.doc.addLine({-1000, 2000}, {13000, 2000}), kAuxLayer, 3, 1);
  const ElementNo slanted = p.tagged(p.doc.addLine({0, 0}, {6000, 4000}), kAuxLayer, 4, 1);
  for (const auto& [kind, name] : {std::pair{2, "A'"}, {3, "Ｂ１"}}) {
    const ElementNo text = p.doc.addText({0, 0}, name);
    p.doc.setLayer(text, kAuxLayer);
    ASSERT_TRUE(planeditor::model::grid::setBlineNameRecord(p.doc, kind, text, kind, 1));
  }
  ASSERT_TRUE(p.prepare());
  const std::map<ElementNo, std::string> expected{{along, "A'"}, {across, "Ｂ１"}, {slanted, ""}};
  for (const auto& [element, name] : expected) {
    const auto b = std::find_if(p.tables.blines.begin(), p.tables.blines.end(),
                                [&](const auto& e) { return e.elmNo == element; });
    ASSERT_NE(b, p.tables.blines.end()) << element;
    EXPECT_EQ(b->name, name) << b->kind;
  }
}

TEST(CalcPrepare, NoIntersectionLayerFails) {
  CalcPlan p;
  p.doc.setLayerInfo(kCrossLayer, "other", false, true, true);
  EXPECT_FALSE(p.prepare());
}

TEST(CalcLookups, MissesAreNone) {
  CalcPlan p;
  ASSERT_TRUE(p.prepare());
  EXPECT_EQ(p.tables.crospById(5), 4);
  EXPECT_FALSE(p.tables.crospById(77));
  EXPECT_EQ(p.tables.crospAtPoint(6000.5, 3999.5), 4);
  EXPECT_FALSE(p.tables.crospAtPoint(6001.5, 4000));
  EXPECT_EQ(p.tables.blineIndex(-1, 2), 3);
  EXPECT_FALSE(p.tables.blineIndex(-1, 9));
  EXPECT_FALSE(p.tables.spartIndexById(0, kFoundation, 1));
  EXPECT_FALSE(p.tables.spartIndexById(0, 11, 1));
}

TEST(CalcLookups, SpanRunsFromFirstToSecond) {
  CalcPlan p;
  ASSERT_TRUE(p.prepare());
  EXPECT_EQ(p.tables.spanCrosp(0, 0, 2), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(p.tables.spanCrosp(0, 2, 0), (std::vector<int>{2, 1, 0}));
  // Only the first on the line: from it to the end of the line's list.
  EXPECT_EQ(p.tables.spanCrosp(0, 1, 5), (std::vector<int>{1, 2}));
  EXPECT_TRUE(p.tables.isCrospOnSpan(0, 0, 2, 1));
  EXPECT_FALSE(p.tables.isCrospOnSpan(0, 0, 1, 2));
  EXPECT_TRUE(p.tables.spanCrosp(9, 0, 1).empty());
}

TEST(CalcPrepare, MembersTakeTheirGridPointsAndLabels) {
  CalcPlan p;
  p.place(kFoundation, 5, 0);
  p.place(kPillar, 5, 0);
  p.beam(1, 1, 2);
  ASSERT_TRUE(p.prepare());
  const auto& f = p.tables.floors[0];
  ASSERT_EQ(f.foundations.size(), 1u);
  EXPECT_EQ(f.foundations[0].h.crosp1, 4);
  EXPECT_EQ(f.foundations[0].h.xLabel, "X2");
  EXPECT_EQ(f.foundations[0].h.yLabel, "Y2");
  EXPECT_EQ(f.foundations[0].h.sectionIndex, 0);
  EXPECT_TRUE(f.foundations[0].h.placed);
  // Without a category the member takes that of its place ("1" where none is given).
  EXPECT_EQ(f.foundations[0].rec.Kubun, "1");
  EXPECT_EQ(f.foundations[0].rec.Zatu.Kutai, "1");
  ASSERT_EQ(f.beams.size(), 1u);
  EXPECT_EQ(f.beams[0].h.line, 0);
  EXPECT_EQ(f.beams[0].h.xLabel, "X1-X2");
  EXPECT_EQ(f.beams[0].h.yLabel, "Y1");
  EXPECT_EQ(f.beams[0].placeClass, 0);
  EXPECT_EQ(f.pillars[0].number, 1);
}

TEST(CalcPrepare, AMemberBelongsToTheStoreyOfItsFiguresNotOfItsGroupHead) {
  CalcPlan p;
  p.storeyLayers(kMark + 2, "2F");
  p.data.floors.push_back({"2", "2F", kMark + 2, 3000});
  p.data.sections[model::start::kFootingList].push_back(tests::members::section("F", "F1", {2000, 0, 2000, 0, 800, 0}, 1, 1));
  // The head is made on the current layer, here storey 1's mark layer, for a footing of storey 2.
  p.doc.setLayerInfo(kMark, "1F_mark層", true, true, true);
  BuildContext upper{p.doc, p.data, p.property, p.counters, kMark + 2, &p.index};
  upper.floor = 1;
  SpPutInf put;
  ClearMakeSpInf(put);
  put.CrossElm = p.point(1);
  put.ListIdx = 2;
  ASSERT_EQ(MakeSpart(upper, kFoundation, put), 0);
  ASSERT_EQ(p.doc.element(p.doc.groupElement(put.GroupName))->layer, kMark);
  ASSERT_TRUE(p.prepare());
  EXPECT_TRUE(p.tables.floors[0].foundations.empty());
  EXPECT_EQ(p.tables.floors[1].foundations.size(), 1u);
}

TEST(CalcPrepare, AMissingGridPointIsNotFiledAgainstTheFirst) {
  CalcPlan p;
  p.place(kFoundation, 5, 0);
  p.doc.remove({p.point(5)});
  ASSERT_TRUE(p.prepare());
  const auto& e = p.tables.floors[0].foundations.at(0);
  EXPECT_FALSE(e.h.placed);
  EXPECT_EQ(e.h.crosp1, -1);
}

TEST(SlabEdges, CornersWhereSuccessiveEdgeLinesCross) {
  CalcPlan p;
  ASSERT_TRUE(p.prepare());
  planeditor::calc::tbl::SlabCalcEntry s;
  // Edges Y1, X2, Y2, X1: corners (6000, 0), (6000, 4000), (0, 4000), (0, 0).
  s.rec.VtxCount = 4;
  s.rec.Vertex = {{-2, 1}, {-1, 2}, {-2, 2}, {-1, 1}};
  ASSERT_TRUE(planeditor::calc::placeSlabEdges(p.doc, p.tables, s));
  EXPECT_EQ(s.edgeLines, (std::vector<int>{0, 3, 1, 2}));
  EXPECT_EQ(s.corners, (std::vector<int>{0, 1, 4, 3, 0}));
  // An edge line that is not in the tables, an outline count beyond its edges, two parallel
  // edges in a row: not placed.
  for (const auto& [count, vertex] :
       {std::pair<I2, std::vector<SpFlrVertex>>{4, {{-2, 1}, {-1, 9}, {-2, 2}, {-1, 1}}},
        std::pair<I2, std::vector<SpFlrVertex>>{5, {{-2, 1}, {-1, 2}, {-2, 2}, {-1, 1}}},
        std::pair<I2, std::vector<SpFlrVertex>>{4, {{-2, 1}, {-2, 2}, {-1, 2}, {-1, 1}}}}) {
    s.rec.VtxCount = count;
    s.rec.Vertex = vertex;
    EXPECT_FALSE(planeditor::calc::placeSlabEdges(p.doc, p.tables, s));
  }
}

struct TwiceCase {
  std::string name;
  std::vector<SpFlrVertex> edges;
  double refX, refY;
  std::vector<I4> corners;  // point ids, the first repeating the last
};

// An arc line of radius 4500 about X2/Y1 (6000, 0), 0° to 180°, meets Y2 (y 4000) twice, at
// x 6000 ∓ √(4500² − 4000²) = 6000 ∓ 2061.55: points 7 (3938.45, 4000) and 8 (8061.55, 4000);
// it meets X2 once, at point 9 (6000, 4500). A slab right of X2 between Y2 and the arc (its box
// centre (7030.78, 4250)) takes point 8 for its corner on Y2, one left of X2 (box centre
// (4969.22, 4250)) point 7, whichever crossing the drawing gives first.
class SlabEdgesTwice : public testing::TestWithParam<TwiceCase> {};

TEST_P(SlabEdgesTwice, TheCrossingNearerTheReferencePoint) {
  const TwiceCase& c = GetParam();
  CalcPlan p;
  const double half = std::sqrt(4500.0 * 4500.0 - 4000.0 * 4000.0);
  p.cross(6000 - half, 4000, 7);
  p.cross(6000 + half, 4000, 8);
  p.cross(6000, 4500, 9);
  p.tagged(p.doc.addArc({6000, 0}, 4500, 0, 180), kAuxLayer, 5, 1);
  ASSERT_TRUE(p.prepare());
  planeditor::calc::tbl::SlabCalcEntry s;
  s.rec.VtxCount = static_cast<I2>(c.edges.size());
  s.rec.Vertex = c.edges;
  s.refX = c.refX;
  s.refY = c.refY;
  ASSERT_TRUE(planeditor::calc::placeSlabEdges(p.doc, p.tables, s));
  std::vector<I4> ids;
  for (const int k : s.corners) ids.push_back(p.tables.crosps.at(static_cast<std::size_t>(k)).pointId);
  EXPECT_EQ(ids, c.corners);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlabEdgesTwice,
    testing::Values(TwiceCase{"Right", {{-1, 2}, {5, 1}, {-2, 2}}, 7030.78, 4250, {5, 9, 8, 5}},
                    TwiceCase{"Left", {{-2, 2}, {5, 1}, {-1, 2}}, 4969.22, 4250, {5, 7, 9, 5}}),
    [](const auto& info) { return info.param.name; });

// The preparation sets the reference point before it looks for the corners. A footing slab
// placed right of the arc of the cases above: edges Y1, the arc, Y2, X3. The arc's extent is its
// whole circle, so the slab's box runs x 1500 to 12000, y −4500 to 4500, its centre (6750, 0).
// On Y1 the arc ends at points 9 (1500, 0) and 7 (10500, 0), 5250 and 3750 away: 7; on Y2 point
// 10 (3938.45, 4000) lies 4889 away, point 8 (8061.55, 4000) 4209: 8. From (0, 0) it would take
// 9 and 10.
TEST(SlabEdgesTwice, ThePreparationSetsTheReferencePointFirst) {
  CalcPlan p;
  const double half = std::sqrt(4500.0 * 4500.0 - 4000.0 * 4000.0);
  p.cross(10500, 0, 7);
  p.cross(6000 + half, 4000, 8);
  p.cross(1500, 0, 9);
  p.cross(6000 - half, 4000, 10);
  const ElementNo arc = p.tagged(p.doc.addArc({6000, 0}, 4500, 0, 180), kAuxLayer, 5, 1);
  p.data.sections[planeditor::model::start::kBsFlrList] = {tests::members::section("FS", "FS1", {250, 0}, 0)};
  SpPutInf put;
  ClearMakeSpInf(put);
  put.VtxCount = 4;
  put.VtxElm = {p.yLines[0], arc, p.yLines[1], p.xLines[2]};
  put.Point.SL = "-1200";
  ASSERT_EQ(MakeSpart(p.ctx, kBaseFloor, put), 0);
  ASSERT_TRUE(p.prepare());
  const auto& slabs = p.tables.floors[0].baseFloors;
  ASSERT_EQ(slabs.size(), 1u);
  EXPECT_NEAR(slabs[0].refX, 6750, 1e-6);
  std::vector<I4> ids;
  for (const int k : slabs[0].corners) ids.push_back(p.tables.crosps.at(static_cast<std::size_t>(k)).pointId);
  EXPECT_EQ(ids, (std::vector<I4>{3, 7, 8, 6, 3}));
}

// A slab whose outline reaches past the grid on both sides of an axis (eaves all round) has no
// location labels, but it is placed like any other and its line is written.
TEST(CalcPrepare, ASlabPastTheGridKeepsEmptyLabels) {
  CalcPlan p;
  p.data.sections[planeditor::model::start::kFlrList] = {tests::members::section("S", "S15", {150, 0}, 0)};
  p.cross(0, -500, 7);
  p.cross(6000, -500, 8);
  p.cross(0, 4500, 9);
  p.cross(6000, 4500, 10);
  const ElementNo below = p.tagged(p.doc.addLine({-1000, -500}, {13000, -500}), kAuxLayer, 3, 1);
  const ElementNo above = p.tagged(p.doc.addLine({-1000, 4500}, {13000, 4500}), kAuxLayer, 3, 2);
  SpPutInf put;
  ClearMakeSpInf(put);
  put.VtxCount = 4;
  put.VtxElm = {below, p.xLines[1], above, p.xLines[0]};
  ASSERT_EQ(MakeSpart(p.ctx, kFloor, put), 0);
  ASSERT_TRUE(p.prepare());
  const auto& slabs = p.tables.floors[0].floors;
  ASSERT_EQ(slabs.size(), 1u);
  EXPECT_TRUE(slabs[0].h.placed);
  EXPECT_EQ(slabs[0].h.xLabel, "");
  EXPECT_EQ(slabs[0].h.yLabel, "");
  EXPECT_EQ(slabs[0].placeClass, 0);
  const auto out = p.calculateWith<planeditor::calc::FloorCalculation>();
  EXPECT_TRUE(out.ok);
  EXPECT_TRUE(p.answers.asked.empty());
  const auto written = lines(out.result);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(fields(written[0]).size(), 86u);
  EXPECT_TRUE(out.failures.empty());
}

// Numbering works on the tables alone: entries are made by hand.
planeditor::calc::tbl::PillarCalcEntry pillar(int crosp) {
  planeditor::calc::tbl::PillarCalcEntry e;
  e.h.crosp1 = crosp;
  return e;
}
planeditor::calc::tbl::SBPillarCalcEntry sbPillar(int foot, int head) {
  planeditor::calc::tbl::SBPillarCalcEntry e;
  e.h.crosp1 = foot;
  e.h.crosp2 = head;
  return e;
}

TEST(ColumnNumbers, StacksCarryUpThroughSetBackColumns) {
  CalcTables t;
  t.crosps.resize(4);
  t.floors.resize(4);
  // Floor 1: two columns at point 0 and one at point 3; floor 2: a set-back column from 0 to 1;
  // floor 3: a column at 1, the set-back column's head.
  t.floors[0].pillars = {pillar(0), pillar(0), pillar(3)};
  t.floors[1].sbPillars = {sbPillar(0, 1)};
  t.floors[2].pillars = {pillar(1), pillar(2)};
  planeditor::calc::numberPillars(t);
  EXPECT_EQ(t.floors[0].pillars[0].number, 1);
  EXPECT_EQ(t.floors[0].pillars[1].number, -1);
  EXPECT_EQ(t.floors[0].pillars[2].number, 2);
  EXPECT_EQ(t.floors[1].sbPillars[0].number, 1);
  EXPECT_EQ(t.floors[2].pillars[0].number, 1);
  EXPECT_EQ(t.floors[2].pillars[1].number, 3);
}

TEST(BeamRuns, ContinueAlongALineUnlessAnEndIsACantilever) {
  struct Case {
    const char* name;
    I2 endAtB;
    std::vector<std::pair<int, int>> runs;
  };
  for (const Case& c : {Case{"joined", 0, {{1, 1}, {1, 2}, {2, 1}}}, Case{"cantilever", 3, {{1, 1}, {2, 1}, {3, 1}}}}) {
    SCOPED_TRACE(c.name);
    planeditor::calc::tbl::FloorSpartTable f;
    f.beams.resize(3);
    // A→B and B→C on line 0, then a beam on line 1.
    const int ends[3][3] = {{0, 1, 0}, {1, 2, 0}, {2, 5, 1}};
    for (int i = 0; i < 3; ++i) {
      auto& h = f.beams[static_cast<std::size_t>(i)].h;
      h.crosp1 = ends[i][0];
      h.crosp2 = ends[i][1];
      h.line = ends[i][2];
    }
    f.beams[0].rec.EndSpType = {0, c.endAtB};
    planeditor::calc::numberBeamRuns(f);
    std::vector<std::pair<int, int>> got;
    for (const auto& b : f.beams) got.emplace_back(b.run, b.runPos);
    EXPECT_EQ(got, c.runs);
  }
}

TEST(EntryAtIntersection, TheFirstEntryThereAlsoAfterTheListGrows) {
  CalcTables t;
  t.crosps.resize(6);
  t.blines.resize(1);
  t.blines[0].points = {0, 1, 2, 3, 4};
  t.floors.resize(1);
  auto& f = t.floors[0];
  f.pillars = {pillar(2), pillar(4), pillar(2)};
  f.beams.resize(2);
  // Beams on line 0 from 1 to 3 and from 3 to 4.
  const int spans[2][2] = {{1, 3}, {3, 4}};
  for (std::size_t i = 0; i < 2; ++i) {
    f.beams[i].h.line = 0;
    f.beams[i].h.crosp1 = spans[i][0];
    f.beams[i].h.crosp2 = spans[i][1];
  }
  constexpr int kPillar = 5, kBeam = 7, kStairs = 10;
  struct Case {
    int kind, crosp;
    std::optional<int> entry;
  };
  const Case cases[] = {{kPillar, 2, 0}, {kPillar, 4, 1}, {kPillar, 0, std::nullopt}, {kPillar, -1, std::nullopt},
                        {kPillar, 9, std::nullopt}, {kBeam, 1, 0}, {kBeam, 2, 0}, {kBeam, 3, 0}, {kBeam, 4, 1},
                        {kBeam, 0, std::nullopt}, {kStairs, 2, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " at " + std::to_string(c.crosp));
    EXPECT_EQ(t.spartAtCrosp(0, c.kind, c.crosp), c.entry);
  }
  EXPECT_EQ(t.spartAtCrosp(1, kPillar, 2), std::nullopt);
  // An entry added later is found too.
  f.pillars.push_back(pillar(0));
  EXPECT_EQ(t.spartAtCrosp(0, kPillar, 0), 3);
  EXPECT_EQ(t.spartAtCrosp(0, kPillar, 2), 0);
  // The lines through an intersection, and none outside the table.
  EXPECT_EQ(t.linesThrough(3), std::vector<int>{0});
  EXPECT_TRUE(t.linesThrough(5).empty());
  EXPECT_TRUE(t.linesThrough(-1).empty());
}

}  // namespace
