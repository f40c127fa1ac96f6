// Footing-slab lines of the footing-slab result file with their opening and footing-piece lines,
// against a golden file read back as CP932; the footings under a slab, the pieces' dimensions.
#include "planeditor/calc/base_floor_calc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc_plan.h"
#include "planeditor/calc/slab_overlap.h"
#include "planeditor/calc/slab_reader.h"

namespace {

using namespace tests::plancalc;
namespace tbl = planeditor::calc::tbl;
using platform::cad::Point;
using platform::cad::Polygon;

// Footing slabs FS1 A over X1-X2 and B over X2-X3, between Y1 and Y2, top at SL −1200. Beams G1
// (300 wide) along X1 (id 1) and along Y1 from X1 to X2 (id 2); continuous footing N1 (700 wide,
// third size 400, bottom SL −1000) along X1. Footings F1 (2000 × 2000, third size 800, bottom
// SL −1500) at X1/Y1 and X2/Y2. Storey height 3000, ground line 200.
struct BasePlan : CalcPlan {
  BasePlan() {
    data.sections[model::start::kContFootingList] = {tests::members::section("N", "N1", {700, 0, 400}, 0)};
    data.sections[model::start::kContFootingList][0].text = "i";
    beam(1, 1, 4, false);
    beam(1, 1, 2);
    lineMember(kAreaFoundation, xLines[0], 1, 4);
    place(kFoundation, 1, 0, "-1500");
    place(kFoundation, 5, 0, "-1500");
  }
  tbl::FloorSpartTable& t() { return tables.floors[0]; }
  // The slabs, after prepare().
  void settle() {
    t().areaFoundations.at(0).rec.Line.SL = {"-1000", "-1000"};
    addSlab(0, 1, true);
    addSlab(6000, 2, true);
    for (std::size_t i = 0; i < 2; ++i) {
      auto& s = t().baseFloors[i];
      s.h.id = static_cast<I4>(31 + i);
      s.h.xLabel = i == 0 ? "X1-X2" : "X2-X3";
      s.h.yLabel = "Y1-Y2";
      s.rec.Sect.KindCode = "FS";
      s.rec.Sect.Symbol = "FS1";
      s.rec.SL = "-1200";
      s.rec.PModel = {999, 999, 999};
      s.rec.PModelTxt = {"型枠無し", "型枠無し", "型枠無し"};
      s.rec.Fix.FixTyp = {-1, -1, 1, -1};
      s.rec.Fix.FixSp = {-1, -1, 1, -1};
      s.rec.Fix.FixInf = {"", "", "FG1", ""};
    }
    auto& a = t().baseFloors[0];
    a.rec.PModel = {0, 1, 1};
    a.rec.PModelTxt = {"普通型枠", "打放し型枠", "打放し型枠"};
    a.rec.SumKai = "1F";
    a.rec.Kubun = "Ａ";
    a.rec.LineRev = 1;
    a.openings.push_back(sampleOpening(31));
  }
  KindOut calculate() {
    auto r = run();
    r.groundLine = 200;
    KindOut o;
    o.ok = planeditor::calc::BaseFloorCalculation().run(r, o.result, o.misc);
    o.failures = r.lineFailures;
    return o;
  }
};

// Slab A (id 31), X1-X2 / Y1-Y2, class 0, sides X1, X2, Y1, Y2, not free ("0").
//   Spans: along x from the continuous footing's face on X1 (it comes before the beam there;
//   half width 350) to the X2 grid line: 6000 − 350 = 5650; along y from the Y1 beam's face
//   (150) to the Y2 grid line: 4000 − 150 = 3850. Side beams: X1 has beam 1 but the continuous
//   footing covers that edge, so side 1 is empty; Y1 beam G G1 (id 2) on side 3. Slab B across
//   side 2: FS1 "-1200", id 32. Level "0" slope, "-1200", "" "", placement 0, precedence 0;
//   side 3 connection 1, class 1, "FG1". 51 to 57 empty, "0" "0".
//   Footings under it: edge Y1 passes X1/Y1, edge X2 passes X2/Y2: both bottoms at 3000 − 1500
//   = 1500, depth 800, its top at 3000 − 1200 = 1800: 1500 < 1800 ≤ 2300, both taken, in that
//   order. Their overlap depth: 1200 − (1500 − 800) = 500.
//   Footing at X1/Y1: 2000 × 2000 about (0, 0), inside the slab [0, 1000] × [0, 1000], less the
//   beams 500 longer at both ends (X1: x ≤ 150, Y1: y ≤ 150): 850 × 850; 0.85 × 0.85 × 0.5 =
//   0.36125. Footing at X2/Y2: [5000, 6000] × [3000, 4000], no beam there: 1000 × 1000, 0.5.
//   Value 60: 0.86125.
//   Continuous footing on X1: 700 wide, [−350, 350] across, inside the slab [0, 350] × [0, 4000],
//   less the beams 1 longer (x ≤ 150, y ≤ 150): 200 × 3850 = 770,000 mm², / 1000 = 770; depth
//   |−1000| + 200 − 400 = 800: 770 × 800 × 10⁻⁶ = 0.616 (value 61).
//   Formwork bottom, top as named (普通型枠, 打放し型枠), side 打放し型枠. 1F, Ａ. Beam ids "" "" 2
//   ""; neighbour ids "" 32 "" ""; reversal 1.
//   Then its opening (31, "9", 600, 450.5, SD345, D13, 2, 3, 1, "") and one line a piece,
//   dimension 2 before dimension 1, blank-led: " 850" " 850", " 1000" " 1000".
// Slab B (id 32), X2-X3: no members along its sides: 6000, 4000; slab A across side 1. The
//   footing at X2/Y2 only: [6000, 7000] × [3000, 4000], 1000 × 1000, 0.5; no continuous footing:
//   "0". Formwork 999 throughout: bottom and top write their name 型枠無し, the side "999".
TEST(BaseFloorCalc, LinesAsTheGoldenFile) {
  BasePlan p;
  p.data.masters.lists[model::start::kBarList] = {{"SD295", "SD295"}, {"SD345", "SD345"}};
  ASSERT_TRUE(p.prepare());
  p.settle();
  const auto out = p.calculate();
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.result + "\r\n", golden("礎版.csv"));
  EXPECT_TRUE(out.failures.empty());
  // 75 values a slab, 58 an opening, 61 fields a piece (the last without its tab).
  const auto l = lines(out.result);
  ASSERT_EQ(l.size(), 6u);
  for (const std::size_t i : {0, 4}) EXPECT_EQ(fields(l[i]).size(), 75u);
  EXPECT_EQ(fields(l[1]).size(), 58u);
  for (const std::size_t i : {2, 3, 5}) {
    EXPECT_EQ(fields(l[i]).size(), 60u);
    EXPECT_NE(l[i].back(), '\t');
  }
}

// Slab A as a free shape (type 2): no side lines, beams or slabs across. Its clear area: the
// outline through the beams' axes on X1 and Y1 and the grid lines X2, Y2, less the beams' bands
// (x ≤ 150, y ≤ 150): 5850 × 3850 = 22,522,500 mm²; Round5(22,522,500 / 5850 = 3850). Its
// opening and piece lines as the rectangle's.
TEST(BaseFloorCalc, AFreeShapeByItsClearArea) {
  BasePlan p;
  ASSERT_TRUE(p.prepare());
  p.settle();
  p.t().baseFloors[0].rec.SlabType = 2;
  const auto out = p.calculate();
  ASSERT_TRUE(out.ok);
  EXPECT_TRUE(out.failures.empty());
  const auto l = lines(out.result);
  ASSERT_EQ(l.size(), 6u);
  const auto f = fields(l[0]);
  ASSERT_EQ(f.size(), 75u);
  EXPECT_EQ((std::vector<std::string>(f.begin() + 9, f.begin() + 16)),
            (std::vector<std::string>{"", "", "", "", "1", " 5850", " 3850"}));
  EXPECT_EQ(f[20], "");  // the Y1 beam is no side beam of a free shape
  EXPECT_EQ((std::vector<std::string>{f[59], f[60]}), (std::vector<std::string>{"0.86125", "0.616"}));
  EXPECT_EQ(fields(l[1]).at(1), "9");
  EXPECT_EQ(fields(l[2]).at(1), "1");
}

// The footprint of the Y1 beam, 300 wide, its axis from the X1 beam's face (150, 0) to (6000, 0):
// a closed rectangle of five points 150 either side of the axis, 500 longer at both ends when
// lengthened so.
TEST(BaseFloorCalc, BeamFootprint) {
  BasePlan p;
  ASSERT_TRUE(p.prepare());
  auto run = p.run();
  const auto& beams = p.t().beams;
  const auto y1 = std::find_if(beams.begin(), beams.end(), [](const auto& b) { return b.h.id == 2; });
  ASSERT_NE(y1, beams.end());
  const auto band =
      planeditor::calc::memberFootprint(run, 0, kBeam, static_cast<int>(y1 - beams.begin()), 500);
  ASSERT_TRUE(band);
  const Polygon expected{{-350, 150}, {6500, 150}, {6500, -150}, {-350, -150}, {-350, 150}};
  ASSERT_EQ(band->size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR((*band)[i].x, expected[i].x, 1e-6) << i;
    EXPECT_NEAR((*band)[i].y, expected[i].y, 1e-6) << i;
  }
}

struct LevelCase {
  std::string name, footing, slab;
  std::size_t taken;
};

// Footings 800 deep, storey 3000: a footing is under the slab when the slab's top lies above
// the footing's bottom and not above its top. Bottom −1500 (1500): top −700 (2300, its top) is
// taken, −1500 (1500, its bottom) and −600 (2400) are not; no bottom level puts the footing at
// 3000, above a top at 1800. Not taken, the slab writes no pieces and volume "0".
class FootingsUnder : public testing::TestWithParam<LevelCase> {};

TEST_P(FootingsUnder, ByLevel) {
  BasePlan p;
  ASSERT_TRUE(p.prepare());
  p.settle();
  for (auto& f : p.t().foundations) f.rec.Point.SL = GetParam().footing;
  p.t().baseFloors[0].rec.SL = GetParam().slab;
  auto run = p.run();
  ASSERT_TRUE(planeditor::calc::completeSlab(run, kBaseFloor, 0, 0));
  const auto& a = p.t().baseFloors[0];
  EXPECT_EQ(a.footings.size(), GetParam().taken);
  EXPECT_EQ(a.pieces.size(), GetParam().taken);
  if (GetParam().taken == 0) {
    EXPECT_EQ(fields(*planeditor::calc::baseFloorLine(run, 0, a)).at(59), "0");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FootingsUnder,
                         testing::Values(LevelCase{"TopAtFootingTop", "-1500", "-700", 2},
                                         LevelCase{"TopAtFootingBottom", "-1500", "-1500", 0},
                                         LevelCase{"TopAboveFooting", "-1500", "-600", 0},
                                         LevelCase{"FootingWithoutLevel", "", "-1200", 0}),
                         [](const auto& info) { return info.param.name; });

struct PieceCase {
  std::string name;
  Polygon piece;
  std::pair<double, double> expected;
};

// A piece counts as a rectangle only when its edges run at 0° or within 1° of 90° (180° and
// 270° counting as those): its sides along x and along y. Any other outline: area / 1000 and
// 1000. L of 1000 × 1000 less 500 × 500: 750,000 → 750. 1000 × 1000 turned 0.5°: 1,000,000 →
// 1000.
class PieceDimensions : public testing::TestWithParam<PieceCase> {};

TEST_P(PieceDimensions, RectangleOrArea) {
  const auto [d1, d2] = planeditor::calc::pieceDimensions(GetParam().piece);
  EXPECT_NEAR(d1, GetParam().expected.first, 1e-6);
  EXPECT_NEAR(d2, GetParam().expected.second, 1e-6);
}

Polygon turned(double degrees) {
  Polygon p;
  for (const Point c : {Point{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}) {
    const double r = degrees * std::numbers::pi / 180;
    p.push_back({c.x * std::cos(r) - c.y * std::sin(r), c.x * std::sin(r) + c.y * std::cos(r)});
  }
  return p;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PieceDimensions,
    testing::Values(PieceCase{"Rectangle", {{0, 0}, {1000, 0}, {1000, 850}, {0, 850}}, {1000, 850}},
                    PieceCase{"Clockwise", {{0, 0}, {0, 850}, {1000, 850}, {1000, 0}, {0, 0}}, {1000, 850}},
                    PieceCase{"LShape", {{0, 0}, {1000, 0}, {1000, 500}, {500, 500}, {500, 1000}, {0, 1000}}, {750, 1000}},
                    PieceCase{"TurnedHalfDegree", turned(0.5), {1000, 1000}}),
    [](const auto& info) { return info.param.name; });

// A footing under the beams' footprints (each 500 longer than the beam) leaves no piece: the
// footing at X1/Y1 has [0, 1000]² inside the slab, beams 2400 wide along X1 and Y1 cover x ≤ 1200
// and y ≤ 1200. The one at X2/Y2 keeps its 1000 × 1000.
TEST(BaseFloorCalc, AFootingUnderTheBeamsGivesNoPiece) {
  BasePlan p;
  ASSERT_TRUE(p.prepare());
  p.settle();
  p.data.sections[model::start::kBmList][0].sizes[0] = 2400;
  auto run = p.run();
  ASSERT_TRUE(planeditor::calc::completeSlab(run, kBaseFloor, 0, 0));
  const auto& a = p.t().baseFloors[0];
  ASSERT_EQ(a.footings.size(), 2u);
  ASSERT_EQ(a.pieces.size(), 1u);
  EXPECT_EQ(a.pieces[0], (std::pair{1000.0, 1000.0}));
}

// The continuous footing along X1 covers slab A's edge there and takes its side beam's place
// whichever way it was drawn (from Y1 to Y2, or back).
TEST(BaseFloorCalc, AContinuousFootingDrawnEitherWayClearsTheSideBeam) {
  for (const bool back : {false, true}) {
    SCOPED_TRACE(back);
    BasePlan p;
    ASSERT_TRUE(p.prepare());
    p.settle();
    auto& h = p.t().areaFoundations.at(0).h;
    if (back) std::swap(h.crosp1, h.crosp2);
    auto run = p.run();
    ASSERT_TRUE(planeditor::calc::completeSlab(run, kBaseFloor, 0, 0));
    const auto& a = p.t().baseFloors[0];
    EXPECT_EQ(a.edgeAreaFootings, (std::vector<int>{-1, -1, -1, 0}));
    EXPECT_EQ(a.sideBeams[0], -1);
  }
}

}  // namespace
