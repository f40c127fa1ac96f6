// Wall lines and their openings' lines of the wall result file, against a golden file read back
// as CP932.
#include "planeditor/calc/wall_calc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc_plan.h"
#include "planeditor/calc/arc_edges.h"
#include "planeditor/calc/wall_reader.h"
#include "planeditor/model/member/user_area.h"

namespace {

using namespace tests::plancalc;
namespace tbl = planeditor::calc::tbl;

constexpr int kMark2 = 30;

// Two storeys of 3000, 1F below 2F. On both, beam G1 along Y1 from X1 to X2 with its tops at
// −50. On 2F column C1 at X2/Y1, wall W18 along Y1 from X1 to X2 under the beam and over the 1F
// beam, with two openings; wall W18 along X1 from Y1 to Y2 with nothing above or below. Border
// 2000.
struct WallPlan : CalcPlan {
  WallPlan() {
    storeyLayers(kMark2, "2F");
    data.floors.push_back(model::start::FloorInf{"2", "2F", kMark2, 3000});
    data.sections[model::start::kWalList] = {tests::members::section("W", "W18", {180}, 0, 1)};
    data.sections[model::start::kBmList][0].type = 1;
    data.sections[model::start::kBmList].push_back(data.sections[model::start::kBmList][0]);
    data.sections[model::start::kBmList].back().floorIdx = 1;
    data.sections[model::start::kPlrList].push_back(data.sections[model::start::kPlrList][0]);
    data.sections[model::start::kPlrList].back().floorIdx = 1;
    data.sections[model::start::kFitList] = {tests::members::section("X", "AW1", {1800, 1200, 0, 0}, 0, -1)};
    data.masters.lists[model::start::kMeshList] = {{"M1", "メッシュ1"}};
    data.masters.borderValue = 2000;
    beam(1, 1, 2);
    onStorey2();
    place(kPillar, 2, 1);
    beam(1, 1, 2);
    lineMember(kWall, yLines[0], 1, 2);
    lineMember(kWall, xLines[0], 1, 4);
    opening(kOpenWallSize, 0, 2000);
    opening(kOpenWallFits, 0, 4000);
  }
  void onStorey2() {
    ctx.markLayer = kMark2;
    ctx.floor = 1;
  }
  void opening(int kind, int listIdx, double x) {
    SpPutInf put;
    ClearMakeSpInf(put);
    put.HostElm = recordFigure(doc, doc.groupElement("8#1#W#W18"));
    put.ListIdx = static_cast<I2>(listIdx);
    put.PosX = x, put.PosY = 0;
    put.SizeX = 1000, put.SizeY = 800;
    put.PosCode = 5;
    ASSERT_EQ(MakeSpart(ctx, kind, put), 0) << kind;
  }
  tbl::FloorSpartTable& t(int f) { return tables.floors[static_cast<std::size_t>(f)]; }
  void settle() {
    for (int f : {0, 1}) t(f).beams[0].rec.Line.SL = {"-50", "-50"};
    t(1).beams[0].rec.PModel[2] = 1;
    t(1).pillars[0].rec.PModel = {0, 1, 0, 1};
    auto& r = t(1).walls[0].rec;
    r.ConSpLR = {2, 0};
    r.UpStair = 1;
    r.UpStairVal = "G2";
    r.DownStair = 2;
    r.DownStairVal = "300";
    r.PModelTxt = {"普通型枠", "打放し型枠"};
    r.ConPModelTxt = {"a", "b", "c"};
    r.Option0 = "2";
    r.Option1 = "3";
    r.Option2 = "100";
    r.Option3 = "600";
    r.Option4 = "4";
    r.Option5 = "5";
    r.Option6 = "6";
    r.Slit = {1, 0, 0};
    r.SlitLen = {"1200", "", ""};
    r.SlHo = {1, 2, 0};
    r.SlitATU = {"25", "", ""};
    r.Vdirect = 3;
    r.Reinf.MStrike[1] = 1;
    r.Reinf.MStrikeThk[1] = "30";
    r.Reinf.MStrikeSide[1] = -1;
    r.Reinf.MStrikeVal1[1] = "500";
    r.Reinf.MStrikeVal2[1] = "1000";
    r.NoRebar = {0, 1};
    r.Reinf.RfText[0] = "SD295";
    r.Reinf.RfRadi[0] = "D10";
    r.Reinf.RfPitch[0] = "200";
    r.Reinf.RfFix[0] = "35d";
    r.SumKai = "2F";
    r.Conc = "21";
    r.Kubun = "Ａ";
    r.ToriaiType = {"G", "C", ""};
    r.Toriai = {"G1", "C1", ""};
    r.ConKubun = {"x", "", ""};
    r.Kousyo = "2500";
    r.FlrSupport = {1, 2};
    t(1).walls[0].openings[0].OpenNum = "2";
    t(1).walls[0].openings[0].Mesh = {0, -1};
    t(1).walls[0].openings[0].MeshNum = {"1", ""};
    t(1).walls[0].openings[0].WeldNum = {"3", "4"};
    t(1).walls[1].rec.Line.FlrHigh = "2500";
  }

  KindOut calculate() { return calculateWith<planeditor::calc::WallCalculation>(); }
};

// Wall 1 (id 1) on 2F along Y1, placement class 0; line Y1, crossing X1 and X2; X1-X2 / Y1.
//   Length: its axis from X1 to the column's face (its end offset −300): 5700. Height: the
//   storey's 3000 and the 2F beam's tops (−50 + −50) / 2: 2950; less the 1F beam's −50: 3000.
//   Top: G G1, depth 600, and as second rule G G1; bottom the 1F beam G G1. End 1 is set to "壁":
//   "W", no symbol, no id; end 2 automatic: the column C C1 (id 1). No override. Junctions above
//   G "G2", below FB "300"; connections A A W A. Faces 普通型枠, 打放し型枠; the beam's bottom
//   formwork type 1: code "2"; end 2's column face: the line X1-X2 first crosses its fourth edge
//   (x 5700), type 1: "2". Connection formwork a b c. Options: corner 2, haunch 100 and 600,
//   welds 4 and 5, first slit count 3; slit lengths 1200 "" "", flags 1 0 0; vertical bars 3;
//   56 to 66 empty. No left thickening; right 30, measured from the right "1", 500, 1000. Bars
//   0 SD295 D10 200 35d; 1 "" "" "" "". Slit bars 1 → "1", 2 → "0", automatic "". 2F; slit
//   thickness 25 "" ""; second slit count 6; 21; Ａ. Ids: top beam 2 (2F), bottom beam 1 (1F);
//   end 1 none, end 2 the column 1. Junction texts G G1, C C1, "" ""; x "" ""; 2500. High
//   formwork: T = 2950 − 600 = 2350 above the border 2000, U = −50 below it: 350. Neither member
//   is a slab: 0 0. Floor bars 1 → "1", 2 → "0".
// Its openings, in its group's order: by size 1000 × 800 at position 5, "開口", count 2, mesh M1
//   (entry 0) 1 and none, welds 3 and 4; fitting AW1 of 1800 × 1200.
// Wall 2 (id 2) along X1, class 1; line X1, crossing Y1 and Y2; X1 / Y1-Y2. It starts at wall 1's
//   face (its offset 90 of 180): 3910. Nothing above or below: height 3000, depth " 0"; end 1
//   automatic: wall 1, W W18, id 1. Override 2500: T = U + 2500 = 2500 over the border: 500.
TEST(WallCalc, LinesAsTheGoldenFile) {
  WallPlan p;
  ASSERT_TRUE(p.prepare());
  p.settle();
  const auto out = p.calculate();
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.result + "\r\n", golden("壁.csv"));
  EXPECT_TRUE(out.misc.empty());
  EXPECT_TRUE(out.failures.empty());
  const auto all = lines(out.result);
  ASSERT_EQ(all.size(), 4u);
  for (const std::size_t i : {0u, 3u}) EXPECT_EQ(fields(all[i]).size(), 113u);
  for (const std::size_t i : {1u, 2u}) EXPECT_EQ(fields(all[i]).size(), 83u);
}

// A badly placed wall is asked about and, on No, left out with its openings.
TEST(WallCalc, ABadPlacementSkipsTheWallAndItsOpenings) {
  WallPlan p;
  ASSERT_TRUE(p.prepare());
  p.t(1).walls[0].h.placed = false;
  const auto out = p.calculate();
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(p.answers.asked, std::vector<std::string>{"8@2 X1-X2 / Y1"});
  const auto all = lines(out.result);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].substr(0, 4), "2\t0\t");
}

// Wall 2 along X1 on 2F between a slab above (position code 0, level −30, 150 thick) and one
// below (level 0): height (3000 − 30) − 0 = 2970, top member S S15 of depth 150; it stands on a
// slab, so a 1F wall along X1 under it continues it: value 111 "1", else "0". A sloped slab above
// counts the mean of its two end levels: (−100 + −20) / 2 = −60 → 2940.
TEST(WallCalc, BetweenSlabs) {
  for (const bool wallBelow : {false, true}) {
    for (const bool sloped : {false, true}) {
      SCOPED_TRACE(std::to_string(wallBelow) + std::to_string(sloped));
      WallPlan p;
      p.data.sections[model::start::kFlrList] = {tests::members::section("S", "S15", {150, 0}, 0, 1),
                                          tests::members::section("S", "S15", {150, 0}, 0, 0)};
      if (wallBelow) {
        p.ctx.markLayer = kMark;
        p.ctx.floor = 0;
        p.lineMember(kWall, p.xLines[0], 1, 4);
      }
      ASSERT_TRUE(p.prepare());
      for (const int f : {0, 1}) {
        tbl::SlabCalcEntry s;
        s.h.id = 40 + f;
        s.h.sectionIndex = f == 1 ? 0 : 1;
        s.rec.Sect = {"S", "S15", 150, 0};
        s.rec.SL = f == 1 ? "-30" : "0";
        if (f == 1 && sloped) {
          s.rec.FlrTyp = 1;
          s.rec.SlopeSL = {"-100", "-20", ""};
        }
        p.t(f).floors.push_back(s);
      }
      auto run = p.run();
      ASSERT_TRUE(planeditor::calc::completeWall(run, 1, 1));
      auto e = p.t(1).walls[1];
      ASSERT_EQ(p.tables.blines.at(static_cast<std::size_t>(e.h.line)).name, "X1");
      e.topSlabs = {{0, 0}};
      e.bottomSlabs = {{0, 0}};
      const auto f = fields(*planeditor::calc::wallLine(run, 1, e));
      ASSERT_EQ(f.size(), 113u);
      EXPECT_EQ(f[13], sloped ? " 2940" : " 2970");
      EXPECT_EQ((std::vector<std::string>{f[14], f[15], f[16], f[19], f[20]}),
                (std::vector<std::string>{"S", "S15", " 150", "S", "S15"}));
      EXPECT_EQ(f[110], wallBelow ? "1" : "0");
    }
  }
}

// An opening given by its size names no fitting: it is placed, and written, on a plan whose
// fittings list is empty as on one that has fittings.
TEST(WallCalc, AnOpeningBySizeNeedsNoFitting) {
  for (const bool fittings : {false, true}) {
    SCOPED_TRACE(fittings);
    CalcPlan p;
    p.data.sections[model::start::kWalList] = {tests::members::section("W", "W18", {180}, 0, 0)};
    if (fittings) p.data.sections[model::start::kFitList] = {tests::members::section("X", "AW1", {1800, 1200, 0, 0}, 0, -1)};
    p.lineMember(kWall, p.yLines[0], 1, 2);
    SpPutInf put;
    ClearMakeSpInf(put);
    put.HostElm = recordFigure(p.doc, p.doc.groupElement("8#1#W#W18"));
    put.PosX = 3000, put.PosY = 0;
    put.SizeX = 1000, put.SizeY = 800;
    put.PosCode = 5;
    put.OpenKind = kOpenWallSize;
    ASSERT_EQ(MakeSpart(p.ctx, kOpenWallSize, put), 0);
    ASSERT_TRUE(p.prepare());
    const auto out = p.calculateWith<planeditor::calc::WallCalculation>();
    ASSERT_TRUE(out.ok);
    const auto all = lines(out.result);
    ASSERT_EQ(all.size(), 2u);
    const auto f = fields(all[1]);
    ASSERT_EQ(f.size(), 83u);
    EXPECT_EQ((std::vector<std::string>{f[0], f[1], f[55], f[56], f[57], f[58]}),
              (std::vector<std::string>{"1", "9", "開口", "1000", "800", "5"}));
  }
}

struct SbCase {
  std::string name;
  double length, clear;
  std::vector<std::array<double, 2>> columns;
  std::optional<double> expected;
};

// (4000 × 2400 − 300 × 3000 / 2) / 2400 = 3812.5 → 3812 (half to even); two columns take both
// halves: (9,600,000 − 900,000) / 2400 = 3625; an area under one clear height's millimetre keeps
// the length; a clear height of 0 measures nothing.
class SbWallLength : public testing::TestWithParam<SbCase> {};

TEST_P(SbWallLength, AreaOverClearHeight) {
  const SbCase& c = GetParam();
  EXPECT_EQ(planeditor::calc::sbWallLength(c.length, c.clear, c.columns), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SbWallLength,
                         testing::Values(SbCase{"One", 4000, 2400, {{300, 3000}}, 3812.0},
                                         SbCase{"Two", 4000, 2400, {{300, 3000}, {300, 3000}}, 3625.0},
                                         SbCase{"UnderOne", 100, 10, {{2000, 1000}}, std::nullopt},
                                         SbCase{"NoClearHeight", 4000, 0, {{300, 3000}}, std::nullopt}),
                         [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

// A 2F wall along Y2 from X1 to X3 (either way) over a 1F floor slab S15 of X1-X2 × Y1-Y2 only:
// the span runs along the slab's upper edge and beyond it, so the slab is found entered first and
// then along the edge, and the first answer, withdrawn, sorts before the slab's own by its centre.
// The wall stands on the slab all the same: bottom member S S15 (id 41), its level 0 the bottom.
class WallOnASlabEdge : public testing::TestWithParam<std::pair<I4, I4>> {};

TEST_P(WallOnASlabEdge, TheSlabIsTheBottomMember) {
  WallPlan p;
  p.data.sections[model::start::kFlrList] = {tests::members::section("S", "S15", {150, 0}, 0, 0)};
  p.lineMember(kWall, p.yLines[1], GetParam().first, GetParam().second);
  ASSERT_TRUE(p.prepare());
  p.addSlab(0, 1);
  auto& s = p.t(0).floors[0];
  s.h.id = 41;
  s.h.sectionIndex = 0;
  s.rec.Sect = {"S", "S15", 150, 0};
  s.rec.SL = "0";
  auto run = p.run();
  const auto& walls = p.t(1).walls;
  const auto wall = std::find_if(walls.begin(), walls.end(), [](const auto& w) { return w.h.id == 3; });
  ASSERT_NE(wall, walls.end());
  const int index = static_cast<int>(wall - walls.begin());
  ASSERT_TRUE(planeditor::calc::completeWall(run, 1, index));
  const auto& e = p.t(1).walls[static_cast<std::size_t>(index)];
  ASSERT_EQ(e.bottomSlabs.size(), 2u);
  EXPECT_EQ(e.bottomSlabs.front().slab, -1);
  const auto f = fields(*planeditor::calc::wallLine(run, 1, e));
  ASSERT_EQ(f.size(), 113u);
  EXPECT_EQ((std::vector<std::string>{f[13], f[19], f[20], f[95]}), (std::vector<std::string>{" 3000", "S", "S15", "41"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, WallOnASlabEdge, testing::Values(std::pair<I4, I4>{4, 6}, std::pair<I4, I4>{6, 4}),
                         [](const auto& info) { return "From" + std::to_string(info.param.first); });

}  // namespace

namespace {

struct SetBackCase {
  std::string name;
  double end;     // x of the outline's far end: the wall's measured length
  double offset;  // the set-back column's head from its foot along x: its plan distance d
  std::string length;
};

// A 1F wall along Y1 from X1, its outline ending at `end`, its second end against a set-back
// column whose head lies `offset` from its foot (base height 0, so Hs = 3000), nothing above or
// below: clear height 3000, so the equivalent length is the measured one less d / 2, rounded
// half to even once, at the end. 4000.5 − 187.5 = 3813 (rounding the outline first gives
// 4000 − 187.5 = 3812.5 → 3812); 4000.4 − 187.5 = 3812.9 → 3813 (first: 3812.5 → 3812);
// 4000.6 − 187.5 = 3813.1 → 3813 (first: 4001 − 187.5 = 3813.5 → 3814); 4000 − 150 = 3850
// either way.
class WallBesideASetBackColumn : public testing::TestWithParam<SetBackCase> {};

TEST_P(WallBesideASetBackColumn, TheLengthIsRoundedOnceFromTheMeasuredOne) {
  const SetBackCase& c = GetParam();
  CalcPlan p;
  p.data.sections[model::start::kWalList] = {tests::members::section("W", "W18", {180}, 0, 0)};
  p.lineMember(kWall, p.yLines[0], 1, 2);
  // The outline cut back to the length of the case.
  for (const ElementNo no : p.doc.groupElements("8#1#W#W18")) {
    const auto* el = p.doc.element(no);
    if (el->type != platform::cad::ElementType::Polygon) continue;
    auto points = el->points;
    for (auto& pt : points)
      if (std::abs(pt.x - 6000) < 1e-6) pt.x = c.end;
    ASSERT_TRUE(p.doc.setPoints(no, points));
  }
  ASSERT_TRUE(p.prepare());
  tbl::SBPillarCalcEntry column;
  column.h.id = 9;
  column.h.crosp1 = column.h.crosp2 = *p.tables.crospById(2);
  column.rec.Point[1].PosX = c.offset;
  column.rec.PlegHigh = "0";
  p.tables.floors[0].sbPillars.push_back(column);
  auto run = p.run();
  ASSERT_TRUE(planeditor::calc::completeWall(run, 0, 0));
  auto e = p.tables.floors[0].walls[0];
  e.endKind[1] = kSBPillar;
  e.endNeighbour[1] = 0;
  const auto f = fields(*planeditor::calc::wallLine(run, 0, e));
  ASSERT_EQ(f.size(), 113u);
  EXPECT_EQ(f[12], c.length);
}

INSTANTIATE_TEST_SUITE_P(Cases, WallBesideASetBackColumn,
                         testing::Values(SetBackCase{"AHalf", 4000.5, 375, " 3813"},
                                         SetBackCase{"UnderAHalf", 4000.4, 375, " 3813"},
                                         SetBackCase{"OverAHalf", 4000.6, 375, " 3813"},
                                         SetBackCase{"Whole", 4000, 300, " 3850"}),
                         [](const auto& info) { return info.param.name; });

// A curved 1F wall along a quarter arc of radius 4000 about X1/Y1, from (4000, 0) to X1/Y2,
// its outline (arcs of 3910 and 4090) ending at 80° against a set-back column at X1/Y2 whose
// head lies 300 from its foot (base height 0: Hs = 3000, clear height 3000). Its own length is
// the arc between the outline's crossings, 4000 × 80° = 5585.05; beside the set-back column the
// area is taken over the arc between the axis ends, 4000 × 90° = 6283.19: 6283.19 − 150 → 6133.
TEST(WallBesideASetBackColumn, ACurvedWallTakesItsAxisArc) {
  CalcPlan p;
  p.data.sections[model::start::kWalList] = {tests::members::section("W", "W18", {180}, 0, 0)};
  p.points.push_back(p.cross(4000, 0, 7));
  const ElementNo arc = p.tagged(p.doc.addArc({0, 0}, 4000, 0, 90), kAuxLayer, planeditor::calc::kArcLine, 1);
  p.lineMember(kWall, arc, 7, 4);
  const std::string group = "8#1#W#W18";
  std::vector<ElementNo> old;
  for (const ElementNo no : p.doc.groupElements(group))
    if (p.doc.element(no)->layer == kMark + 1) old.push_back(no);
  p.doc.remove(old);
  const double a = 80 * 3.14159265358979323846 / 180;
  for (const ElementNo no : {p.doc.addArc({0, 0}, 3910, 0, 80), p.doc.addArc({0, 0}, 4090, 0, 80),
                             p.doc.addLine({3910, 0}, {4090, 0}),
                             p.doc.addLine({3910 * std::cos(a), 3910 * std::sin(a)}, {4090 * std::cos(a), 4090 * std::sin(a)})}) {
    p.doc.setLayer(no, kMark + 1);
    p.doc.setGroup(no, group);
  }
  ASSERT_TRUE(p.prepare());
  tbl::SBPillarCalcEntry column;
  column.h.id = 9;
  column.h.crosp1 = column.h.crosp2 = *p.tables.crospById(4);
  column.rec.Point[1].PosX = 300;
  column.rec.PlegHigh = "0";
  p.tables.floors[0].sbPillars.push_back(column);
  auto run = p.run();
  ASSERT_TRUE(planeditor::calc::completeWall(run, 0, 0));
  auto e = p.tables.floors[0].walls[0];
  EXPECT_EQ(fields(*planeditor::calc::wallLine(run, 0, e)).at(12), " 5585");
  e.endKind[1] = kSBPillar;
  e.endNeighbour[1] = 0;
  EXPECT_EQ(fields(*planeditor::calc::wallLine(run, 0, e)).at(12), " 6133");
}

// The beam along a wall lies on the wall's own line: a curved beam on an arc through the same two
// intersections is not the beam above a straight wall; a straight beam there is.
TEST(WallReader, TheBeamAlongLiesOnTheWallsLine) {
  for (const bool straight : {false, true}) {
    CalcPlan p;
    p.data.sections[model::start::kWalList] = {tests::members::section("W", "W18", {180}, 0, 0)};
    // Centre (3000, −4000), radius 5000: through X1/Y1 and X2/Y1, up to y 1000 between them.
    const double from = std::atan2(4000.0, 3000.0) * 180 / 3.14159265358979323846;
    const ElementNo arc =
        p.tagged(p.doc.addArc({3000, -4000}, 5000, from, 180 - from), kAuxLayer, planeditor::calc::kArcLine, 1);
    p.lineMember(kBeam, arc, 2, 1);
    if (straight) p.beam(1, 1, 2);
    p.lineMember(kWall, p.yLines[0], 1, 2);
    ASSERT_TRUE(p.prepare());
    auto run = p.run();
    ASSERT_TRUE(planeditor::calc::completeWall(run, 0, 0));
    const auto& beams = p.tables.floors[0].beams;
    const int above = p.tables.floors[0].walls[0].beamAbove;
    if (!straight) {
      EXPECT_EQ(above, -1);
      continue;
    }
    ASSERT_GE(above, 0);
    EXPECT_EQ(beams.at(static_cast<std::size_t>(above)).h.line, p.tables.floors[0].walls[0].h.line);
  }
}

// Of two beams along a wall, the wall takes the first of its storey's beams on its line, in the
// storey's order of that line (from the line's start), not the one nearer the wall's own first
// end: under an auxiliary line drawn from x 13000 to x −1000 through three intersections, G2
// (from the middle one to the right one) comes before G1 (left to middle), and tops the wall that
// runs under both.
TEST(WallReader, TheFirstBeamAlongItsLineInTheStoreysOrder) {
  CalcPlan p;
  p.data.sections[model::start::kWalList] = {tests::members::section("W", "W18", {180}, 0, 0)};
  p.data.sections[model::start::kBmList].push_back(tests::members::section("G", "G2", {300, 900, 0, 0, 0}, 0));
  const ElementNo aux = p.tagged(p.doc.addLine({13000, 2000}, {-1000, 2000}), kAuxLayer, 3, 1);
  for (const double x : {0.0, 6000.0, 12000.0}) p.points.push_back(p.cross(x, 2000, static_cast<I4>(p.points.size() + 1), 2));
  p.lineMember(kBeam, aux, 7, 8);
  SpPutInf put;
  ClearMakeSpInf(put);
  put.LineElm = aux;
  put.PointElm = {p.point(8), p.point(9)};
  put.ListIdx = 1;
  ASSERT_EQ(MakeSpart(p.ctx, kBeam, put), 0);
  p.lineMember(kWall, aux, 7, 9);
  ASSERT_TRUE(p.prepare());
  auto run = p.run();
  ASSERT_TRUE(planeditor::calc::completeWall(run, 0, 0));
  const auto& t = p.tables.floors[0];
  ASSERT_EQ(t.beams.size(), 2u);
  ASSERT_EQ(t.beams[0].rec.Sect.Symbol, "G2");  // the line's first beam
  EXPECT_EQ(t.walls[0].beamAbove, 0);
  const auto v = fields(*planeditor::calc::wallLine(run, 0, t.walls[0]));
  EXPECT_EQ(v.at(15), "G2");    // the member closing the top
  EXPECT_EQ(v.at(16), " 900");  // and its depth
}

}  // namespace
