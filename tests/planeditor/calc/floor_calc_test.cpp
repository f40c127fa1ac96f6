// Floor slab lines of the floor result file, against a golden file read back as CP932.
#include "planeditor/calc/floor_calc.h"

#include <gtest/gtest.h>

#include "calc_plan.h"
#include "planeditor/calc/free_slab.h"
#include "planeditor/calc/slab_reader.h"
#include "platform/cad/geom.h"

namespace {

using namespace tests::plancalc;
namespace tbl = planeditor::calc::tbl;

// Slab S15 (150 thick) A over X1-X2 and B over X2-X3, between Y1 and Y2. Beams G1 (300 wide)
// along X1, Y1 and Y2 beside A. Border 2800.
struct FloorPlan : CalcPlan {
  FloorPlan() {
    data.sections[model::start::kBmList][0].type = 1;
    data.sections[model::start::kFlrList] = {tests::members::section("S", "S15", {150, 0}, 0)};
    data.masters.borderValue = 2800;
    beam(1, 1, 4, false);
    beam(1, 1, 2);
    beam(2, 4, 5);
  }
  tbl::FloorSpartTable& t() { return tables.floors[0]; }
  // The slabs, after prepare().
  void settle() {
    addSlab(0, 1);
    addSlab(6000, 2);
    for (std::size_t i = 0; i < 2; ++i) {
      auto& s = t().floors[i];
      s.h.sectionIndex = 0;
      s.h.id = static_cast<I4>(41 + i);
      s.h.xLabel = i == 0 ? "X1-X2" : "X2-X3";
      s.h.yLabel = "Y1-Y2";
      s.rec.Sect.KindCode = "S";
      s.rec.Sect.Symbol = "S15";
      s.rec.SL = "0";
      s.rec.PModel = {999, 1, -1};
      s.rec.PModelTxt = {"型枠無し", "打放し型枠", ""};
      s.rec.Fix.FixTyp = {1, -1, -1, -1};
      s.rec.Fix.FixSp = {3, -1, -1, -1};
      s.rec.Fix.FixInf = {"G1", "", "", ""};
    }
    t().floors[1].rec.SL = "-30";
    auto& a = t().floors[0].rec;
    a.SumKai = "1F";
    a.Kubun = "Ａ";
    a.LineRev = 1;
    a.PCDekki = {"0", "1", "0", "0"};
    a.Kousyo = {"L", "T", "X", "Y"};
  }
  KindOut calculate() { return calculateWith<planeditor::calc::FloorCalculation>(); }
};

// Slab A (id 41), X1-X2 / Y1-Y2, class 0. Sides: X1, X2, Y1, Y2; not free ("0").
//   Spans: along x from the X1 beam's face (its axis on X1, 150 its half width) to the X2 grid
//   line, no member along X2: 6000 − 150 = 5850; along y between the Y1 and Y2 beams' faces:
//   4000 − 150 − 150 = 3700 (both multiples of 5 already). Side beams G G1 on sides 1, 3, 4;
//   side 2 has slab B across it, one slab: its symbol S15 and level "-30". Level slab 0 "0",
//   "" "", placement 0, precedence 0; side 1 connection 1, class 3, "G1"; sides 2 to 4 empty.
//   51 to 57 empty, "0" "0" "". Formwork bottom 999 → "999", top 打放し型枠, side "". 1F, Ａ.
//   Beam ids 1 "" 2 3 (X1 placed first); neighbour ids "" 42 "" "". Reversal 1; PC 0 1 0 0;
//   high-place texts kept L T X Y, written X Y L T. High formwork: top 3000 + 0 over the
//   border 2800, its underside 2850 too: bottom 5850 and 3700; the free edges are those not
//   on a beam's centre line: X2 only, 4000 + 1.8 → 4002; height min(150, 3000 − 2800) = 150.
// Slab B (id 42), X2-X3: no beams along its sides (the Y1 beam ends at X2): spans 6000, 4000;
//   slab A across side 1: S15 "0", id 41. Level −30: 2970 over the border, underside 2820 too:
//   bottom 6000, 4000; free edges X2 and X3 (Y1 and Y2 touch the beams' ends at X2, which counts
//   as lying on them): 2 × 4001.8 = 8003.6 → 8004; height min(150, 170) = 150.
TEST(FloorCalc, LinesAsTheGoldenFile) {
  FloorPlan p;
  ASSERT_TRUE(p.prepare());
  p.settle();
  const auto out = p.calculate();
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.result + "\r\n", golden("床.csv"));
  EXPECT_TRUE(out.failures.empty());
  for (const auto& l : lines(out.result)) EXPECT_EQ(fields(l).size(), 86u);
}

struct SlabHighCase {
  std::string name;
  std::string level;
  planeditor::calc::SlabHighFormwork expected;
};

// Slab B's free edges, 8004 drawn, 150 thick, border 2800: a top at B + 100 (−100) gives the
// edge height 100 and no bottom (its underside B − 50 lies below); a top below the border gives
// nothing.
class SlabHigh : public testing::TestWithParam<SlabHighCase> {};

TEST_P(SlabHigh, ByTheBorder) {
  FloorPlan p;
  ASSERT_TRUE(p.prepare());
  p.settle();
  auto run = p.run();
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(planeditor::calc::completeSlab(run, kFloor, 0, i));
  auto e = p.t().floors[1];
  e.rec.SL = GetParam().level;
  EXPECT_EQ(planeditor::calc::slabHighFormwork(run, 0, e), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlabHigh,
                         testing::Values(SlabHighCase{"OverByHundred", "-100", {0, 0, 8004, 100}},
                                         SlabHighCase{"UnderIt", "-300", {0, 0, 0, 0}}),
                         [](const auto& info) { return info.param.name; });

// Slab B of shape type 2 sloped along x from 0 (3000) to −400 (2600), 150 thick, border 2800:
// its lengths are its last edges along x and y, 1.8 added: Ls = Lc = 6001.8, Lh = 4001.8. Free
// edges: Y1 and Y2 touch the beams' ends (not free); X2 and X3 run across the slope: 2 × 4001.8
// → 8004, height 150. Bottom: 3000 − 150 = 2850 above the border, 2450 below: k = 50 / 400 =
// 0.125; N = 4001.8 × k = 500.225; above at its first end: 6001.8 × 0.875 × (4001.8 + 500.225)
// / 2 = 11,821,360.97 → 11,821,361, and 1.
TEST(FloorCalc, SlopedShapeTwoByItsEdges) {
  FloorPlan p;
  ASSERT_TRUE(p.prepare());
  p.settle();
  auto run = p.run();
  auto e = p.t().floors[1];
  e.rec.SlabType = 2;
  e.rec.FlrTyp = 1;
  e.rec.SlopeFrm = 1;
  e.rec.SlopeSL = {"0", "-400", ""};
  EXPECT_EQ(planeditor::calc::slabHighFormwork(run, 0, e), (planeditor::calc::SlabHighFormwork{11821361, 1, 8004, 150}));
}

// With a beam on every side the spans run between the beams' faces: 6000 − 300 = 5700 and
// 4000 − 300 = 3700; measured between grid lines (placement type 1): 6000 and 4000. Round5:
// 5651.4 → 5650, 5653 → 5655.
TEST(FloorCalc, RectangleSpans) {
  FloorPlan p;
  p.beam(2, 2, 5, false);
  ASSERT_TRUE(p.prepare());
  p.settle();
  auto run = p.run();
  const auto beams = planeditor::calc::rectSlabSpans(run, kFloor, 0, p.t().floors[0]);
  EXPECT_EQ(beams, (std::pair{5700.0, 3700.0}));
  p.t().floors[0].rec.PutType = 1;
  EXPECT_EQ(planeditor::calc::rectSlabSpans(run, kFloor, 0, p.t().floors[0]), (std::pair{6000.0, 4000.0}));
  EXPECT_EQ(platform::cad::geom::round5(5651.4), 5650);
  EXPECT_EQ(platform::cad::geom::round5(5653), 5655);
}

// Slab A as a free shape (type 2): two X lines leave it without side lines, and a free shape
// gets no side beams or slabs across. Its plan size from the clear area: the outline through the
// beams' axes on X1, Y1 and Y2 and the X2 grid line is 6000 × 4000; less the three beams' bands
// (150 each side of the axes): [150, 6000] × [150, 3850] = 5850 × 3700 = 21,645,000 mm², longest
// side 5850; dimension 2 = Round5(21,645,000 / 5850 = 3700). High formwork as the rectangle's.
TEST(FloorCalc, AFreeShapeByItsClearArea) {
  FloorPlan p;
  ASSERT_TRUE(p.prepare());
  p.settle();
  p.t().floors[0].rec.SlabType = 2;
  const auto out = p.calculate();
  ASSERT_TRUE(out.ok);
  EXPECT_TRUE(out.failures.empty());
  const auto f = fields(lines(out.result).at(0));
  ASSERT_EQ(f.size(), 86u);
  EXPECT_EQ((std::vector<std::string>(f.begin() + 9, f.begin() + 16)),
            (std::vector<std::string>{"", "", "", "", "1", " 5850", " 3700"}));
  for (std::size_t i = 16; i < 32; ++i) EXPECT_EQ(f[i], "") << i + 1;
  for (std::size_t i = 65; i < 73; ++i) EXPECT_EQ(f[i], "") << i + 1;
  EXPECT_EQ((std::vector<std::string>(f.begin() + 82, f.end())),
            (std::vector<std::string>{"5850", "3700", "4002", "150"}));
}

struct FreeSizeCase {
  std::string name;
  planeditor::model::member::I2 sloped;
  std::array<std::string, 3> levels;  // as the slope window keeps them: SL1, SL2, a third unused
  std::pair<double, double> expected;
};

// Slab A as a free shape: clear area 21,645,000 mm², longest side 5850. Sloped along x with end
// levels 0 and −600 (rise 600) over its first outline edge along x, 6000 long: area ×
// √(600² + 6000²) / 6000 = 6029.925 / 6000 → 21,752,955.8; / 5850 = 3718.45 → Round5 3720.
// End levels −200 and −400 rise |−200| + |−400| = 600 as well (the third text, empty, is not one).
class FreeSize : public testing::TestWithParam<FreeSizeCase> {};

TEST_P(FreeSize, FromTheClearArea) {
  FloorPlan p;
  ASSERT_TRUE(p.prepare());
  p.settle();
  auto& a = p.t().floors[0].rec;
  a.SlabType = 2;
  a.FlrTyp = GetParam().sloped;
  a.SlopeFrm = 1;
  a.SlopeSL = GetParam().levels;
  auto run = p.run();
  ASSERT_TRUE(planeditor::calc::completeSlab(run, kFloor, 0, 0));
  EXPECT_EQ((std::pair{p.t().floors[0].dim1, p.t().floors[0].dim2}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeSize,
                         testing::Values(FreeSizeCase{"Level", 0, {"0", "-600", ""}, {5850, 3700}},
                                         FreeSizeCase{"SlopedAlongX", 1, {"0", "-600", ""}, {5850, 3720}},
                                         FreeSizeCase{"BothEndLevels", 1, {"-200", "-400", ""}, {5850, 3720}}),
                         [](const auto& info) { return info.param.name; });

struct SideLineCase {
  std::string name;
  planeditor::model::member::I2 shape;
  std::array<int, 4> edges;  // line indices: Y1, Y2 are 0, 1; X1 to X3 are 2 to 4
  std::array<int, 4> expected;
};

// A free shape's side lines. Type 2 takes one X and one Y line and refuses a second of a
// direction (no side lines). Type 3 fits them as a rectangle does: least x, greatest x, least
// y, greatest y.
class FreeSideLines : public testing::TestWithParam<SideLineCase> {};

TEST_P(FreeSideLines, ByShape) {
  FloorPlan p;
  ASSERT_TRUE(p.prepare());
  tbl::SlabCalcEntry s;
  s.rec.SlabType = GetParam().shape;
  s.edgeLines.assign(GetParam().edges.begin(), GetParam().edges.end());
  planeditor::calc::freeSideLines(p.tables, s);
  EXPECT_EQ(s.sideLines, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeSideLines,
                         testing::Values(SideLineCase{"TwoXLines", 2, {0, 3, 1, 2}, {-1, -1, -1, -1}},
                                         SideLineCase{"OtherShape", 3, {0, 3, 1, 2}, {2, 3, 0, 1}}),
                         [](const auto& info) { return info.param.name; });

// An opening's line: the slab's id, "9", size, the bar list's code of its material, diameter,
// counts and position.
TEST(FloorCalc, OpeningLine) {
  FloorPlan p;
  p.data.masters.lists[model::start::kBarList] = {{"SD295", "SD295"}, {"SD345", "SD345"}};
  auto run = p.run();
  const auto f = fields(planeditor::calc::floorOpeningLine(run, sampleOpening(41)));
  ASSERT_EQ(f.size(), 60u);
  EXPECT_EQ((std::vector<std::string>{f[0], f[1], f[50], f[51], f[52], f[53], f[54], f[55], f[56], f[57], f[58], f[59]}),
            (std::vector<std::string>{"41", "9", "600", "450.5", "SD345", "D13", "2", "3", "1", "", "", "5"}));
}

}  // namespace

namespace {

struct NeckCase {
  std::string name;
  double rightRoom;  // x of the right room's inner edge
  double area;
};

// Two rooms over X1-X2 joined by a neck 100 deep along Y1: (0, 0), (6000, 0), (6000, 4000),
// (x, 4000), (x, 100), (2000, 100), (2000, 4000), (0, 4000), with beam G1 (300 wide) along Y1
// only. Its band, y up to 150, takes the neck whole and leaves the left room [0, 2000] ×
// [150, 4000], 2000 × 3850 = 7,700,000, and the right room [x, 6000] × [150, 4000]. The larger
// is kept, the smaller counts when at least a third of it (2,566,667 against the left room):
// x 4000: 7,700,000 too, 15,400,000 in all; x 5000: 1000 × 3850 = 3,850,000 counts, 11,550,000;
// x 5500: 500 × 3850 = 1,925,000 is a sliver, 7,700,000.
class NeckedSlab : public testing::TestWithParam<NeckCase> {};

TEST_P(NeckedSlab, APieceCutOffCountsFromAThird) {
  CalcPlan p;
  const double x = GetParam().rightRoom;
  p.beam(1, 1, 2);
  // Auxiliary lines: along y at x 2000 and x (kind 2, ids 1 and 2), along x at y 100 (kind 3).
  p.tagged(p.doc.addLine({2000, -1000}, {2000, 5000}), kAuxLayer, 2, 1);
  p.tagged(p.doc.addLine({x, -1000}, {x, 5000}), kAuxLayer, 2, 2);
  p.tagged(p.doc.addLine({-1000, 100}, {13000, 100}), kAuxLayer, 3, 1);
  I4 id = 7;
  for (const auto& [cx, cy] : {std::pair{2000.0, 100.0}, {x, 100.0}, {2000.0, 4000.0}, {x, 4000.0}}) p.cross(cx, cy, id++);
  ASSERT_TRUE(p.prepare());
  tbl::SlabCalcEntry s;
  s.rec.SlabType = 3;
  s.rec.VtxCount = 8;
  s.rec.Vertex = {{-2, 1}, {-1, 2}, {-2, 2}, {2, 2}, {3, 1}, {2, 1}, {-2, 2}, {-1, 1}};
  ASSERT_TRUE(planeditor::calc::placeSlabEdges(p.doc, p.tables, s));
  auto run = p.run();
  const auto area = planeditor::calc::freeSlabArea(run, kFloor, 0, s);
  ASSERT_TRUE(area);
  EXPECT_NEAR(area->area, GetParam().area, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, NeckedSlab,
                         testing::Values(NeckCase{"BothRooms", 4000, 15400000}, NeckCase{"AThird", 5000, 11550000},
                                         NeckCase{"Sliver", 5500, 7700000}),
                         [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

struct WallCase {
  std::string name;
  planeditor::model::member::I2 conWl;
  std::pair<double, double> spans;
  double freeArea;
};

// Slab A with a wall W20 (200 thick) along X2, where no beam is: the span along x runs from the
// X1 beam's face to the wall's, 6000 − 150 − 100 = 5750, and as a free shape the wall's band
// (100 either side of X2) is cut off too: [150, 5900] × [150, 3850] = 5750 × 3700 =
// 21,275,000 mm². Measured to the walls' core (ConWl 1) the wall carries nothing: 5850 to the
// grid line, and 5850 × 3700 = 21,645,000.
class SlabWalls : public testing::TestWithParam<WallCase> {};

TEST_P(SlabWalls, SupportAndClearArea) {
  FloorPlan p;
  p.data.sections[model::start::kWalList] = {tests::members::section("W", "W20", {200}, 0)};
  p.lineMember(kWall, p.xLines[1], 2, 5);
  ASSERT_TRUE(p.prepare());
  p.settle();
  auto& a = p.t().floors[0];
  a.rec.ConWl = GetParam().conWl;
  auto run = p.run();
  EXPECT_EQ(planeditor::calc::rectSlabSpans(run, kFloor, 0, a), GetParam().spans);
  a.rec.SlabType = 2;
  const auto area = planeditor::calc::freeSlabArea(run, kFloor, 0, a);
  ASSERT_TRUE(area);
  EXPECT_NEAR(area->area, GetParam().freeArea, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlabWalls,
                         testing::Values(WallCase{"ToTheFace", 0, {5750, 3700}, 21275000},
                                         WallCase{"ToTheCore", 1, {5850, 3700}, 21645000}),
                         [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

struct SideBeamCase {
  std::string name;
  std::vector<std::array<int, 3>> beams;  // more beams along x: line, from, to
  std::vector<std::string> kinds, ids;    // slab B's values 17 to 24 and 66 to 69
};

// Slab B's side beams when its sides' lines carry a beam per span: the first beam on the line
// that overlaps the edge is the side's, wherever it is filed on the line. Slab A's beams along
// Y1 and Y2 (ids 2 and 3) only touch B's corners at X2 and are not B's; a beam over X2-X3 on Y1
// (id 4) and on Y2 (id 5) are.
class SideBeams : public testing::TestWithParam<SideBeamCase> {};

TEST_P(SideBeams, TheFirstOverlappingTheEdge) {
  FloorPlan p;
  for (const auto& [line, from, to] : GetParam().beams) p.beam(line, from, to);
  ASSERT_TRUE(p.prepare());
  p.settle();
  const auto out = p.calculate();
  ASSERT_TRUE(out.ok);
  const auto f = fields(lines(out.result).at(1));
  ASSERT_EQ(f.size(), 86u);
  EXPECT_EQ(f[0], "42");
  EXPECT_EQ((std::vector<std::string>(f.begin() + 16, f.begin() + 24)), GetParam().kinds);
  EXPECT_EQ((std::vector<std::string>(f.begin() + 65, f.begin() + 69)), GetParam().ids);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SideBeams,
    testing::Values(SideBeamCase{"CornersOnly", {}, {"", "", "", "", "", "", "", ""}, {"", "", "", ""}},
                    SideBeamCase{"OneSide", {{1, 2, 3}}, {"", "", "", "", "G", "G1", "", ""}, {"", "", "4", ""}},
                    SideBeamCase{"ABeamPerSpan", {{1, 2, 3}, {2, 5, 6}}, {"", "", "", "", "G", "G1", "G", "G1"},
                                 {"", "", "4", "5"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
