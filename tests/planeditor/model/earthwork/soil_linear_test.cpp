#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/earthwork/soil_floor.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/earthwork/soil_outline.h"
#include "planeditor/model/earthwork/soil_print.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/plan_files/plan_settings.h"
#include "platform/cad/geom.h"
#include "tests/planeditor/support/soil_plan.h"

namespace ew = planeditor::model::earthwork;
namespace mm = planeditor::model::member;
using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

namespace {

void expectNear(Point p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-6);
  EXPECT_NEAR(p.y, y, 1e-6);
}

std::vector<Point> box(double x1, double y1, double x2, double y2) {
  return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
}

// The figure of a member copy 400 wide from a to b, as the plan draws one: the start's left and
// right corners, then the end's right and left ones.
std::vector<Point> memberFigure(Point a, Point b) {
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  const double nx = -(b.y - a.y) / len * 200, ny = (b.x - a.x) / len * 200;
  return {{a.x + nx, a.y + ny}, {a.x - nx, a.y - ny}, {b.x - nx, b.y - ny}, {b.x + nx, b.y + ny}, {a.x + nx, a.y + ny}};
}

// The roles by the figure's loop: of its sides 0 and 1 the one along the axis is long side A (①)
// unless the opposite one lies higher, end A (③) the side after A unless the opposite end lies
// higher; level middles keep the figure's order. The outline runs as the figure does, so its
// sides 0 and 2 are the ends pushed out. Margins ① 100, ② 200, ③ 300, ④ 400.
TEST(LinearRootOutline, PushesTheSidesOutAndGivesTheRoles) {
  struct Case {
    const char* what;
    Point a1, a2;
    std::vector<Point> figure;
    std::array<std::pair<Point, Point>, 4> sides;  // in loop order
  };
  const Case cases[] = {
      // ① the upper side, ③ the left end, whichever way the beam runs.
      {"along x", {0, 0}, {6000, 0}, memberFigure({0, 0}, {6000, 0}),
       {{{{-300, 300}, {-300, -400}}, {{-300, -400}, {6400, -400}}, {{6400, -400}, {6400, 300}}, {{6400, 300}, {-300, 300}}}}},
      {"along x, drawn the other way", {6000, 0}, {0, 0}, memberFigure({6000, 0}, {0, 0}),
       {{{{6400, -400}, {6400, 300}}, {{6400, 300}, {-300, 300}}, {{-300, 300}, {-300, -400}}, {{-300, -400}, {6400, -400}}}}},
      // Along y the long sides are level: ① the figure's side 1, right of the way it runs; ③ the
      // upper end.
      {"along y", {0, 0}, {0, 6000}, memberFigure({0, 0}, {0, 6000}),
       {{{{-400, -400}, {300, -400}}, {{300, -400}, {300, 6300}}, {{300, 6300}, {-400, 6300}}, {{-400, 6300}, {-400, -400}}}}},
      {"along y, drawn downward", {0, 6000}, {0, 0}, memberFigure({0, 6000}, {0, 0}),
       {{{{400, 6300}, {-300, 6300}}, {{-300, 6300}, {-300, -400}}, {{-300, -400}, {400, -400}}, {{400, -400}, {400, 6300}}}}},
      // A box from its lower left corner: side 0 the lower long side, A the upper, end A after it.
      {"a box", {0, 0}, {6000, 0}, box(0, -200, 6000, 200),
       {{{{-300, -400}, {6400, -400}}, {{6400, -400}, {6400, 300}}, {{6400, 300}, {-300, 300}}, {{-300, 300}, {-300, -400}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ew::LinearOutline o;
    ASSERT_TRUE(ew::linearRootOutline(c.figure, c.a1, c.a2, {100, 200, 300, 400}, o));
    const auto sides = o.sides();
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      expectNear(sides[k][0], c.sides[k].first.x, c.sides[k].first.y);
      expectNear(sides[k][1], c.sides[k].second.x, c.sides[k].second.y);
    }
    EXPECT_NEAR(platform::cad::geom::polyArea(o.polygon()), 6700.0 * 700.0, 1e-3);
  }
  ew::LinearOutline o;
  EXPECT_FALSE(ew::linearRootOutline(box(0, 0, 1, 1), {0, 0}, {0, 0}, {}, o)) << "an axis of no length";
}

TEST(LinearRootOutline, IsCutBackAtTheNeighboursAndTheEndMarginsFollow) {
  ew::LinearOutline o;
  ew::SoilMargins margins{300, 300, 500, 500};
  ASSERT_TRUE(ew::linearRootOutline(box(0, -200, 6000, 200), {0, 0}, {6000, 0}, margins, o));
  // A footing root round the start: both long sides run into its right side at x 1000.
  ew::cutLinearRoot(o, {{box(-1000, -1000, 1000, 1000), {0, 0}}}, margins);
  EXPECT_DOUBLE_EQ(o.lo, 1000);
  EXPECT_DOUBLE_EQ(o.hi, 6500);
  EXPECT_DOUBLE_EQ(margins[2], 500 - 1500);  // ③ lowered by the distance moved (it may go below 0)
  EXPECT_DOUBLE_EQ(margins[3], 500);

  // A root met by one long side only: both keep the stretch both cover.
  ew::LinearOutline one;
  ew::SoilMargins m1{300, 300, 500, 500};
  ASSERT_TRUE(ew::linearRootOutline(box(0, -200, 6000, 200), {0, 0}, {6000, 0}, m1, one));
  ew::cutLinearRoot(one, {{box(5500, 0, 7000, 7000), {6000, 0}}}, m1);
  EXPECT_DOUBLE_EQ(one.hi, 5500);
  EXPECT_DOUBLE_EQ(m1[3], 500 - 1000);

  // A neighbour touching a long side with a corner gives two equal points: no cut. (Flat, so that
  // its sides carried on cross the other long side only beyond its ends.)
  ew::LinearOutline corner;
  ew::SoilMargins m2{300, 300, 500, 500};
  ASSERT_TRUE(ew::linearRootOutline(box(0, -200, 6000, 200), {0, 0}, {6000, 0}, m2, corner));
  ew::cutLinearRoot(corner, {{{{3000, 500}, {4000, 550}, {3000, 600}, {2000, 550}, {3000, 500}}, {0, 0}}}, m2);
  EXPECT_DOUBLE_EQ(corner.lo, -500);
  EXPECT_EQ(m2, (ew::SoilMargins{300, 300, 500, 500}));
}

struct LinearFloor {
  Document plan, soil;
  tests::planeditor::SoilPlanBuilder build{plan};
  ew::SoilStandSetting stand;
  ew::SoilIdSeries ids;
  ew::SoilFloorContext ctx;
  LinearFloor() {
    planeditor::model::makeSoilLayers(soil);
    tests::planeditor::soilStandards(stand);
    ctx.stand = &stand;
    ctx.floorHeight = 3000;
    ctx.layerName = "1_soil層";
    ctx.ids = &ids;
  }
  int layer() const { return soil.layerInfo(std::string("1_soil層"))->number; }
  std::vector<ElementNo> lines(const std::string& group) const {
    std::vector<ElementNo> out;
    for (const ElementNo no : soil.groupElements(group))
      if (soil.element(no)->type == ElementType::Line) out.push_back(no);
    return out;
  }
};

TEST(NewSoilFloor, MakesEveryPartOfTheFloorAndCutsTheBeamRootsAtTheFootingRoots) {
  LinearFloor f;
  f.build.footing(1, {0, 0}, 1);
  f.build.footing(2, {6000, 0}, 2);
  f.build.linear(7, 1, "FG", {0, 0}, {6000, 0}, 1, 2);
  f.build.linear(7, 2, "G", {0, 0}, {0, 6000}, 1, 3);  // a G girder gets no root
  f.build.linear(7, 3, "FB", {0, 3000}, {6000, 3000}, 4, 5);
  f.build.linear(7, 4, "fb", {0, 9000}, {6000, 9000}, 6, 7);  // on the footing slab: no root
  f.build.linear(2, 1, "FW", {-3000, -3000}, {-3000, 3000}, 8, 9);
  f.build.slab(3, 1, -500, 8000, 6500, 10000, "-1000");
  f.build.slab(4, 1, 0, 0, 6000, 6000, "100");
  const auto r = ew::makeNewSoilFloor(f.plan, f.soil, f.ctx, "1F");
  ASSERT_EQ(r.result, 0);
  EXPECT_EQ(r.roots, 5);  // two footings, FG, FB, the continuous footing
  EXPECT_EQ(r.plows, 1);
  EXPECT_EQ(r.floors, 1);
  for (const char* g : {"30#1", "30#2", "31#1", "32#1", "33#1", "34#1"}) EXPECT_NE(f.soil.groupElement(g), 0) << g;
  EXPECT_EQ(f.soil.groupElement("33#2"), 0);

  // Footing roots 2000 + 2 × 497 wide; the FG root (margins 302) runs from one to the other, in
  // the loop of the beam's figure: its start end (marked 1), the lower side, its end (marked 2),
  // the upper side (①).
  const auto sides = f.lines("32#1");
  ASSERT_EQ(sides.size(), 4u);
  expectNear(f.soil.element(sides[0])->points[0], 1497, 502);
  expectNear(f.soil.element(sides[0])->points[1], 1497, -502);
  expectNear(f.soil.element(sides[3])->points[0], 4503, 502);
  expectNear(f.soil.element(sides[3])->points[1], 1497, 502);
  EXPECT_EQ(f.soil.userArea(sides[0]).i2(0), 1);
  EXPECT_EQ(f.soil.userArea(sides[1]).i2(0), 0);
  EXPECT_EQ(f.soil.userArea(sides[2]).i2(0), 2);
  EXPECT_EQ(f.soil.userArea(sides[3]).i2(0), 0);
  const auto part = ew::getSoilSpartInf(f.soil, 0, 1, 32);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->beam.margins, (ew::SoilMargins{302, 302, 302 - 1799, 302 - 1799}));
  EXPECT_DOUBLE_EQ(part->beam.depth, 100);  // beam level −200 less GL −300
  EXPECT_EQ(part->memberKind, 7);
  const auto copy = ew::getSoilSpartInf(f.soil, f.soil.groupHeads("7#1#").front(), 0, 0);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->linkedKind, 32);
  EXPECT_EQ(copy->linkedId, 1);

  const auto plow = ew::getSoilSpartInf(f.soil, 0, 1, 34);
  ASSERT_TRUE(plow);
  EXPECT_EQ(plow->plow.slabSymbol, "FS1");
  EXPECT_DOUBLE_EQ(plow->plow.depth, -1000 + 300);
  ASSERT_EQ(plow->plow.lines.size(), 4u);

  // The floor copy's GL to slab top: its level 100 less GL −300.
  mm::SpProperty floor;
  ew::I4 id = 0;
  ASSERT_EQ(mm::ReadSpUserArea(f.soil, floor, mm::recordFigure(f.soil, f.soil.groupHeads("4#1#").front()), 4, id), 0);
  EXPECT_DOUBLE_EQ(floor.current<mm::SpFloorInf>().GL, 400);

  // Fills and labels behind the outlines.
  planeditor::model::plan_files::DrawSetting draw;
  EXPECT_EQ(ew::redrawSoilParts(f.soil, f.layer(), draw, false), 6);
  EXPECT_EQ(ew::redrawSoilParts(f.soil, f.layer(), draw, true), 6) << "again: the old fills go first";
  int fills = 0, labels = 0;
  for (const ElementNo no : f.soil.groupElements("30#1")) {
    const auto* e = f.soil.element(no);
    if (e->type == ElementType::Fill) ++fills;
    if (e->type == ElementType::Text) {
      ++labels;
      // Width (across ① and ②) first, in metres.
      EXPECT_EQ(e->text, "2.99×2.49");
    }
  }
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(labels, 1);
}

// An FB beam gets no root where a footing slab lies on its line between its grid points, 100
// short of each: a slab side met along or across that line, or a slab that holds the line. A
// slab that only touches a grid point leaves the beam its root.
TEST(NewSoilFloor, AnFBBeamOnAFootingSlabAnywhereAlongItGetsNoRoot) {
  struct Case {
    const char* what;
    double x1, y1, x2, y2;  // the footing slab
    bool root;
  };
  const Case cases[] = {
      {"over the start only, the middle free", 0, -1000, 2000, 1000, false},
      {"over the end only", 4500, -1000, 7000, 1000, false},
      {"a narrow strip across the middle", 2900, -1000, 3100, 1000, false},
      {"holding the whole beam", -500, -1000, 6500, 1000, false},
      {"a side along the beam", 0, 0, 6000, 3000, false},
      {"beyond the end, touching its grid point", 6000, -1000, 8000, 1000, true},
      {"beside it, 600 away", 0, 600, 6000, 3000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LinearFloor f;
    f.build.crossing(1, {0, 0});
    f.build.crossing(2, {6000, 0});
    f.build.linear(7, 1, "FB", {0, 0}, {6000, 0}, 1, 2);
    f.build.slab(3, 1, c.x1, c.y1, c.x2, c.y2, "-1000");
    const auto r = ew::makeNewSoilFloor(f.plan, f.soil, f.ctx, "1F");
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(f.soil.groupElement("33#1") != 0, c.root);
    EXPECT_EQ(r.plows, 1) << "the slab's skimming either way";
  }
}

// The new drawing gives the fresh footing-slab and floor copies the standards' groundwork (the
// earthwork files carry it): a footing slab the footing-slab row and its GL to slab top (its level
// less GL −300, the mean of two levels when it slopes), a floor the floor row.
TEST(NewSoilFloor, TheSlabCopiesTakeTheStandardsGroundwork) {
  LinearFloor f;
  f.stand.rootStand[4] = {70, 80, 150, 30, 450, 4};  // footing slab: conc, gravel, projection, finish, pile ⌀, piles
  f.stand.rootStand[5] = {40, 90, 0, 20, 0, 0};      // floor
  ASSERT_TRUE(f.build.slab(3, 1, 0, 0, 3000, 3000, "-1000"));
  ASSERT_TRUE(f.build.slab(3, 2, 4000, 0, 7000, 3000, ""));
  ASSERT_TRUE(f.build.slab(4, 1, 0, 4000, 3000, 7000, "100"));
  // The second footing slab slopes from −1200 to −1000.
  for (const ElementNo no : f.plan.groupElements("3#2#FS#FS1")) {
    if (f.plan.element(no)->type != ElementType::Polygon) continue;
    mm::SpProperty property;
    mm::I4 id = 0;
    ASSERT_EQ(mm::ReadSpUserArea(f.plan, property, no, 3, id), 0);
    auto& r = property.current<mm::SpFloorInf>();
    r.FlrTyp = 1;
    r.SlopeSL = {"-1200", "-1000", ""};
    ASSERT_TRUE(mm::WriteSpUserArea(f.plan, property, no, 3, id));
  }
  ASSERT_EQ(ew::makeNewSoilFloor(f.plan, f.soil, f.ctx, "1F").result, 0);
  struct Case {
    const char* group;
    int kind;
    double gl, conc, gravel, over, pileDia;
    mm::I2 piles;
  };
  const Case cases[] = {
      {"3#1#", 3, -1000 + 300, 70, 80, 150, 450, 4},
      {"3#2#", 3, -1100 + 300, 70, 80, 150, 450, 4},
      {"4#1#", 4, 100 + 300, 40, 90, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    mm::SpProperty slab;
    mm::I4 id = 0;
    ASSERT_EQ(mm::ReadSpUserArea(f.soil, slab, mm::recordFigure(f.soil, f.soil.groupHeads(c.group).front()), c.kind, id), 0);
    const auto& r = slab.current<mm::SpFloorInf>();
    EXPECT_DOUBLE_EQ(c.kind == 3 ? r.BGL : r.GL, c.gl);
    EXPECT_DOUBLE_EQ(r.Soil.ConThick, c.conc);
    EXPECT_DOUBLE_EQ(r.Soil.GrvThick, c.gravel);
    EXPECT_DOUBLE_EQ(r.Soil.Over, c.over);
    EXPECT_DOUBLE_EQ(r.Soil.PalingDia, c.pileDia);
    EXPECT_EQ(r.Soil.PalNum, c.piles);
  }
}

// The print legend's row of a beam root: the section depth, levelling concrete and gravel below
// the beam's top, which its end levels place (their mean, texts without a number left out)
// relative to GL -300. The beam's level counts once: it is in the root's depth already.
TEST(SoilPrintLegend, ABeamRootsRowIsBelowTheBeamsLevel) {
  struct Case {
    std::array<std::string, 2> levels;
    const char* label;
  };
  const Case cases[] = {
      {{"", ""}, "-0.51 m ： "},         // top at SL: 700 + 50 + 60 - 300
      {{"-300", "-300"}, "-0.81 m ： "},  // top at GL
      {{"-200", "-400"}, "-0.81 m ： "},
      {{"ABC", "ABC"}, "-0.51 m ： "},    // no number: as no level
      {{"ABC", "-300"}, "-0.81 m ： "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levels[0] + " / " + c.levels[1]);
    LinearFloor f;
    ASSERT_TRUE(f.build.linear(7, 1, "FG", {0, 0}, {6000, 0}, 1, 2, 4, 0, c.levels));
    ASSERT_EQ(ew::makeNewSoilFloor(f.plan, f.soil, f.ctx, "1F").result, 0);
    const ew::SoilPrintKinds all{true, true, true, true, true, true, true, true};
    const auto rows = ew::soilLegendEntries(f.soil, f.layer(), all,
                                            [](const ew::SoilSpartInf&) -> std::optional<double> { return 700; });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Label, c.label);
  }
}

TEST(NewSoilFloor, ABeamAlongYIsCutAtBothFootingRoots) {
  LinearFloor f;
  f.build.footing(1, {0, 0}, 1);
  f.build.footing(2, {0, 6000}, 2);
  f.build.linear(7, 1, "FG", {0, 0}, {0, 6000}, 1, 2);
  f.stand = {};  // no margins: the roots are the footings' and the beam's own outlines
  ASSERT_EQ(ew::makeNewSoilFloor(f.plan, f.soil, f.ctx, "1F").result, 0);
  // The start end, then the side right of the beam's way, each cut at the footing roots.
  const auto sides = f.lines("32#1");
  ASSERT_EQ(sides.size(), 4u);
  expectNear(f.soil.element(sides[0])->points[0], -200, 750);
  expectNear(f.soil.element(sides[0])->points[1], 200, 750);
  expectNear(f.soil.element(sides[1])->points[0], 200, 750);
  expectNear(f.soil.element(sides[1])->points[1], 200, 6000 - 750);
}

// Footing roots cut the beams' roots only: a continuous footing's root runs on over them (the
// calculation takes the overlap off).
TEST(NewSoilFloor, OnlyBeamRootsAreCutAtTheFootingRoots) {
  struct Case {
    int kind;
    const char* code;
    int rootKind;
    double from, to;  // the ends along y of the long side right of the member's way
  };
  for (const Case c : {Case{7, "FG", 32, 750, 6000 - 750}, Case{2, "FW", 31, 0, 6000}}) {
    SCOPED_TRACE(c.code);
    LinearFloor f;
    f.build.footing(1, {0, 0}, 1);
    f.build.footing(2, {0, 6000}, 2);
    f.build.linear(c.kind, 1, c.code, {0, 0}, {0, 6000}, 1, 2);
    f.stand = {};  // no margins: the roots are the members' own outlines
    ASSERT_EQ(ew::makeNewSoilFloor(f.plan, f.soil, f.ctx, "1F").result, 0);
    const auto sides = f.lines(std::to_string(c.rootKind) + "#1");
    ASSERT_EQ(sides.size(), 4u);
    expectNear(f.soil.element(sides[1])->points[0], 200, c.from);
    expectNear(f.soil.element(sides[1])->points[1], 200, c.to);
    const auto part = ew::getSoilSpartInf(f.soil, 0, 1, c.rootKind);
    ASSERT_TRUE(part);
    const auto& margins = c.rootKind == 31 ? part->areaFoot.margins : part->beam.margins;
    EXPECT_DOUBLE_EQ(margins[2], c.rootKind == 31 ? 0 : -750);
  }
}

// The plan member of the group without its record: its figure's user area emptied.
bool dropRecord(Document& plan, const std::string& group) {
  for (const ElementNo no : plan.groupElements(group))
    if (plan.element(no)->type == ElementType::Polygon) return plan.setUserArea(no, platform::cad::ByteArea{});
  return false;
}

// A member whose part cannot be made (its record gone) fails the run, and the run goes on: on a
// first make the two footings' roots and the FG beam's between them are made all the same, the
// floor's copies and the parts of every other member too, and the failure is told at the end.
TEST(NewSoilFloor, APartThatCannotBeMadeLeavesEveryOtherPartMade) {
  struct Case {
    const char* what;
    const char* bad;  // the plan group left without its record
    int roots, plows, floors;
  };
  const Case cases[] = {
      // Made whole: three footing roots, the continuous footing's, two FG beams', the FB beam's.
      {"a footing", "1#3#F#F1", 6, 1, 1},
      {"a continuous footing", "2#1#FW#FW1", 6, 1, 1},
      {"an FG beam", "7#2#FG#FG1", 6, 1, 1},
      {"an FB beam", "7#3#FB#FB1", 6, 1, 1},
      {"a footing slab", "3#1#FS#FS1", 7, 0, 1},
      {"a floor", "4#1#S#S1", 7, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LinearFloor f;
    ASSERT_TRUE(f.build.footing(1, {0, 0}, 1));
    ASSERT_TRUE(f.build.footing(2, {6000, 0}, 2));
    ASSERT_TRUE(f.build.linear(7, 1, "FG", {0, 0}, {6000, 0}, 1, 2));
    ASSERT_TRUE(f.build.footing(3, {20000, 0}, 3));
    ASSERT_TRUE(f.build.linear(2, 1, "FW", {-3000, -3000}, {-3000, 3000}, 8, 9));
    ASSERT_TRUE(f.build.linear(7, 2, "FG", {0, 6000}, {6000, 6000}, 4, 5));
    ASSERT_TRUE(f.build.linear(7, 3, "FB", {0, 3000}, {6000, 3000}, 6, 7));
    ASSERT_TRUE(f.build.slab(3, 1, -500, 8000, 6500, 10000, "-1000"));
    ASSERT_TRUE(f.build.slab(4, 1, 30000, 0, 36000, 6000, "100"));
    ASSERT_TRUE(dropRecord(f.plan, c.bad));
    const auto r = ew::makeNewSoilFloor(f.plan, f.soil, f.ctx, "1F");
    EXPECT_EQ(r.result, -1) << "told as failed";
    EXPECT_TRUE(r.remade) << "on the floor copied again";
    EXPECT_EQ(r.roots, c.roots);
    EXPECT_EQ(r.plows, c.plows);
    EXPECT_EQ(r.floors, c.floors);
    for (const char* g : {"30#1", "30#2", "32#1"}) EXPECT_NE(f.soil.groupElement(g), 0) << g;
    // The FG root was made between the footing roots and cut at them.
    const auto sides = f.lines("32#1");
    EXPECT_EQ(sides.size(), 4u);
    if (!sides.empty()) expectNear(f.soil.element(sides[0])->points[0], 1497, 502);
    EXPECT_FALSE(f.soil.groupHeads("1#3#").empty()) << "the member copies are there";
  }
}

// A beam whose figure is arcs that make no ring of two arcs and two ends gets no root, and that
// is a failure the run tells at its end, as for any member whose root cannot be made: the other
// beam's root is made all the same.
TEST(NewSoilFloor, AMemberOfArcsMakingNoRingIsToldAsNotMade) {
  LinearFloor f;
  ASSERT_TRUE(f.build.linear(7, 1, "FG", {0, 0}, {6000, 0}, 1, 2));
  ASSERT_TRUE(f.build.linear(7, 2, "FG", {0, 6000}, {6000, 6000}, 3, 4));
  // The second beam drawn on the plan as one arc, its record on its first figure.
  const std::string group = "7#2#FG#FG1";
  ElementNo polygon = 0;
  for (const ElementNo no : f.plan.groupElements(group))
    if (f.plan.element(no)->type == ElementType::Polygon) polygon = no;
  ASSERT_NE(polygon, 0);
  const auto record = f.plan.userArea(polygon);
  const int elementLayer = f.plan.element(polygon)->layer;
  f.plan.remove({polygon});
  f.plan.setLayerInfo(elementLayer, f.plan.layerInfo(elementLayer)->name, true, true, true);
  f.plan.setCurrentGroup(group);
  ASSERT_NE(f.plan.addArc({3000, 1000}, 5000, 30, 150), 0);
  f.plan.setCurrentGroup("");
  ASSERT_TRUE(f.plan.setUserArea(mm::recordFigure(f.plan, f.plan.groupElement(group)), record));

  const auto r = ew::makeNewSoilFloor(f.plan, f.soil, f.ctx, "1F");
  EXPECT_TRUE(r.remade);
  EXPECT_EQ(r.result, -1) << "told as failed";
  EXPECT_EQ(r.failed, 1);
  EXPECT_EQ(r.roots, 1);
  EXPECT_NE(f.soil.groupElement("32#1"), 0) << "the other beam's root";
  EXPECT_EQ(f.soil.groupHeads("32#").size(), 1u);
}

// A floor that cannot be copied again (the plan has no such storey) leaves the drawing as it
// was; made again with a footing whose root cannot be made, the floor is new with every other
// part on it.
TEST(NewSoilFloor, AFloorThatCannotBeCopiedLeavesTheDrawingAsItWas) {
  LinearFloor f;
  f.build.footing(1, {0, 0}, 1);
  f.build.linear(7, 1, "FG", {0, 0}, {6000, 0}, 1, 2);
  ASSERT_EQ(ew::makeNewSoilFloor(f.plan, f.soil, f.ctx, "1F").result, 0);
  const auto before = f.soil.elementMap();
  const auto none = ew::makeNewSoilFloor(f.plan, f.soil, f.ctx, "9F");
  EXPECT_EQ(none.result, -1);
  EXPECT_FALSE(none.remade);
  EXPECT_EQ(none.roots, 0);
  EXPECT_EQ(f.soil.elementMap(), before);

  f.build.footing(2, {6000, 0}, 2, false);  // no record: its root cannot be made
  const auto r = ew::makeNewSoilFloor(f.plan, f.soil, f.ctx, "1F");
  EXPECT_EQ(r.result, -1);
  EXPECT_TRUE(r.remade);
  EXPECT_EQ(r.roots, 2);
  EXPECT_EQ(f.soil.groupElement("30#1"), 0) << "the old parts went with the floor";
  EXPECT_NE(f.soil.groupElement("30#2"), 0);
  EXPECT_NE(f.soil.groupElement("32#2"), 0);
}

// The ends of a plan beam: what each rests on and its end flag.
void setBeamEnds(Document& plan, int id, std::array<mm::I2, 2> support, std::array<mm::I2, 2> flag) {
  for (const ElementNo no : plan.groupElements("7#" + std::to_string(id) + "#FG#FG1")) {
    if (plan.element(no)->type != platform::cad::ElementType::Polygon) continue;
    mm::SpProperty property;
    mm::I4 read = 0;
    ASSERT_EQ(mm::ReadSpUserArea(plan, property, no, mm::kBeam, read), 0);
    property.current<mm::SpBeamInf>().Line.EndSpKind = support;
    property.current<mm::SpBeamInf>().Line.EndMode = flag;
    ASSERT_TRUE(mm::WriteSpUserArea(plan, property, no, mm::kBeam, id));
  }
}

TEST(LinearRoot, ANeighbourIsPassedOverOnlyWhenItIsThePartItself) {
  LinearFloor f;
  f.build.linear(7, 1, "FG", {0, 0}, {6000, 0}, 1, 2);
  f.build.linear(7, 2, "FG", {6000, 0}, {6000, 6000}, 2, 3);
  setBeamEnds(f.plan, 1, {5, 7}, {0, 0});  // its second end rests on the other beam
  ASSERT_TRUE(ew::copyFloorToSoil(f.plan, f.soil, "1F", "1_soil層"));
  const ElementNo beam1 = f.soil.groupHeads("7#1#").front(), beam2 = f.soil.groupHeads("7#2#").front();
  ew::SoilSpartInf second;
  ASSERT_TRUE(ew::linearRootDefault(f.soil, f.ctx, 32, beam2, second));
  ASSERT_EQ(ew::buildLinearRoot(f.soil, f.ctx, beam2, second, nullptr, "", "32#1"), ew::kSoilBuilt);
  // 32#1 is part of the name 32#12 but another part: the first beam is cut at it.
  ew::SoilSpartInf first;
  ASSERT_TRUE(ew::linearRootDefault(f.soil, f.ctx, 32, beam1, first));
  ASSERT_EQ(ew::buildLinearRoot(f.soil, f.ctx, beam1, first, nullptr, "", "32#12"), ew::kSoilBuilt);
  EXPECT_DOUBLE_EQ(first.beam.margins[3], 302 - (6302 - 5498));
  // Rebuilt under its own name, with margins −1 taking the defaults.
  first.beam.margins = {-1, -1, -1, -1};
  ASSERT_EQ(ew::buildLinearRoot(f.soil, f.ctx, beam1, first, nullptr, "32#12", "32#12"), ew::kSoilBuilt);
  EXPECT_DOUBLE_EQ(first.beam.margins[3], 302 - (6302 - 5498));
  EXPECT_EQ(f.lines("32#12").size(), 4u);
  // A root wholly inside another keeps no area: nothing is drawn.
  EXPECT_DOUBLE_EQ(ew::soilNetArea(f.soil, f.layer(), "x", box(5600, 100, 6000, 500)), 0);
}

// The layer's roots read once give every outline the net area the drawing's walk gives.
TEST(LinearRoot, TheLayersRootsReadOnceGiveTheDrawingsNetArea) {
  LinearFloor f;
  f.build.linear(7, 1, "FG", {0, 0}, {6000, 0}, 1, 2);
  f.build.linear(7, 2, "FG", {6000, 0}, {6000, 6000}, 2, 3);
  ASSERT_TRUE(ew::copyFloorToSoil(f.plan, f.soil, "1F", "1_soil層"));
  int id = 0;
  for (const char* code : {"7#1#", "7#2#"}) {
    const ElementNo beam = f.soil.groupHeads(code).front();
    ew::SoilSpartInf root;
    ASSERT_TRUE(ew::linearRootDefault(f.soil, f.ctx, 32, beam, root));
    const std::string name = "32#" + std::to_string(++id);
    ASSERT_EQ(ew::buildLinearRoot(f.soil, f.ctx, beam, root, nullptr, "", name), ew::kSoilBuilt);
  }
  const ew::SoilLayerRoots roots(f.soil, f.layer());
  ASSERT_NE(roots.outline("32#1"), nullptr);
  EXPECT_EQ(*roots.outline("32#1"), ew::soilPartOutline(f.soil, "32#1"));
  EXPECT_EQ(roots.outline("7#1"), nullptr);
  EXPECT_GT(roots.widest(), 6000);
  const std::vector<std::vector<Point>> outlines{box(5600, 100, 6000, 500), box(5000, -1000, 7000, 1000),
                                                 box(-500, -500, 500, 500), box(3000, 3000, 4000, 4000),
                                                 box(20000, 20000, 21000, 21000)};
  int cut = 0;
  for (const auto& outline : outlines)
    for (const char* own : {"x", "32#1", "32#2"})
      for (const double reach : {0.0, 100.0}) {
        const double area = ew::soilNetArea(f.soil, f.layer(), own, outline, reach);
        EXPECT_DOUBLE_EQ(roots.netArea(own, outline, reach), area);
        if (area > 0 && area < std::abs(platform::cad::geom::polyArea(outline))) ++cut;
      }
  EXPECT_GT(cut, 0);  // some outlines are cut, not only kept whole or lost
}

// A grid intersection on the plan: the point and its id, on the layer of the number the
// earthwork drawing's intersections layer has (the copy goes by number).
void crossPoint(Document& plan, const Document& soil, int pointNo, Point at) {
  const int layer = soil.layerInfo(std::string("通り芯交点層"))->number;
  plan.setLayerInfo(layer, plan.layerInfo(layer)->name, true, true, true);
  const ElementNo no = plan.addPoint(at);
  ASSERT_TRUE(plan.setUserI2(no, 0, 1));
  ASSERT_TRUE(plan.setUserI4(no, 2, pointNo));
}

// A beam ending on another that passes through the intersection (a T) is cut at that beam's
// root where its end rests on a beam.
TEST(NewSoilFloor, ABeamEndingOnABeamThatPassesThroughIsCutAtItsRoot) {
  for (const mm::I2 support : {mm::I2{7}, mm::I2{5}}) {
    SCOPED_TRACE(support);
    LinearFloor f;
    crossPoint(f.plan, f.soil, 1, {0, 0});
    crossPoint(f.plan, f.soil, 2, {6000, 0});
    crossPoint(f.plan, f.soil, 3, {12000, 0});
    crossPoint(f.plan, f.soil, 4, {6000, 6000});
    f.build.linear(7, 1, "FG", {0, 0}, {12000, 0}, 1, 3);
    f.build.linear(7, 2, "FG", {6000, 0}, {6000, 6000}, 2, 4);
    for (const ElementNo no : f.plan.groupElements("7#2#FG#FG1")) {
      if (f.plan.element(no)->type != ElementType::Polygon) continue;
      mm::SpProperty property;
      mm::I4 read = 0;
      ASSERT_EQ(mm::ReadSpUserArea(f.plan, property, no, mm::kBeam, read), 0);
      property.current<mm::SpBeamInf>().Line.EndSpKind = {support, 5};
      ASSERT_TRUE(mm::WriteSpUserArea(f.plan, property, no, mm::kBeam, 2));
    }
    ASSERT_EQ(ew::makeNewSoilFloor(f.plan, f.soil, f.ctx, "1F").result, 0);
    const auto part = ew::getSoilSpartInf(f.soil, 0, 2, 32);
    ASSERT_TRUE(part);
    // The other root's upper side at 200 + 302: the lower end (④) moved up from −302 by 804.
    EXPECT_DOUBLE_EQ(part->beam.margins[3], support == 7 ? 302 - 804 : 302);
    EXPECT_DOUBLE_EQ(part->beam.margins[2], 302);
  }
}

// A beam's root is cut at the roots of beams only at an end resting on a beam whose flag is clear.
// The thickening of a plan beam: per side (left, right, bottom) its width, none where empty.
void setBeamThickening(Document& plan, int id, const std::string& code, std::array<const char*, 3> widths) {
  for (const ElementNo no : plan.groupElements("7#" + std::to_string(id) + "#" + code + "#" + code + "1")) {
    if (plan.element(no)->type != platform::cad::ElementType::Polygon) continue;
    mm::SpProperty property;
    mm::I4 read = 0;
    ASSERT_EQ(mm::ReadSpUserArea(plan, property, no, mm::kBeam, read), 0);
    auto& beam = property.current<mm::SpBeamInf>();
    for (std::size_t k = 0; k < widths.size(); ++k) {
      beam.MStrike[k] = *widths[k] ? 1 : 0;
      beam.MStrikeThk[k] = widths[k];
    }
    ASSERT_TRUE(mm::WriteSpUserArea(plan, property, no, mm::kBeam, id));
  }
}

// A new root's defaults: a continuous footing on rubble concrete is dug to its bottom with no
// levelling concrete nor gravel; a beam's root is wider by its side thickening (side 1 into ①,
// side 2 into ②, the other way round on a beam drawn upward) and deeper by its bottom one.
TEST(NewSoilFloor, TheRubbleAndTheThickeningGiveTheRootsDefaults) {
  struct Case {
    const char* what;
    int kind;
    const char* code;
    Point to;                        // from the origin
    std::array<const char*, 3> thickening;
    double rubble;
    ew::SoilMargins margins;         // ① ② as made (no neighbours: ③ ④ are the defaults)
    double conc, gravel;
    // The long sides across the member, lower first (y along x, x along y); none for a slant.
    std::optional<std::pair<double, double>> across;
  };
  // Continuous footing: bottom −1500, GL −300: depth 1200, H 1310 (497), on rubble H 1200 (480).
  // Beam: top −200: H −100 + 50 + 60 = 10 (302); 200 thickened below: H 210 (332). Side 1's
  // thickening widens the upper side, or along y the left one, side 2's the other.
  const Case cases[] = {
      {"continuous footing", 2, "FW", {6000, 0}, {"", "", ""}, 0, {497, 497, 497, 497}, 50, 60, {{-697, 697}}},
      {"continuous footing on rubble", 2, "FW", {6000, 0}, {"", "", ""}, 800, {480, 480, 480, 480}, 0, 0, {{-680, 680}}},
      {"beam", 7, "FG", {6000, 0}, {"", "", ""}, 0, {302, 302, 302, 302}, 50, 60, {{-502, 502}}},
      {"beam thickened on both sides", 7, "FG", {6000, 0}, {"100", "50", ""}, 0, {402, 352, 302, 302}, 50, 60, {{-552, 602}}},
      {"beam thickened on side 2", 7, "FB", {6000, 0}, {"", "50", ""}, 0, {302, 352, 302, 302}, 50, 60, {{-552, 502}}},
      {"beam drawn upward", 7, "FG", {0, 6000}, {"100", "50", ""}, 0, {352, 402, 302, 302}, 50, 60, {{-602, 552}}},
      {"beam drawn at 89.5°", 7, "FG", {52.36, 6000}, {"100", "", ""}, 0, {302, 402, 302, 302}, 50, 60, std::nullopt},
      {"beam drawn downward", 7, "FG", {0, -6000}, {"100", "", ""}, 0, {402, 302, 302, 302}, 50, 60, {{-602, 502}}},
      {"beam thickened below", 7, "FG", {6000, 0}, {"", "", "200"}, 0, {332, 332, 332, 332}, 50, 60, {{-532, 532}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LinearFloor f;
    const std::array<std::string, 2> levels = c.kind == 2 ? std::array<std::string, 2>{"-1500", "-1500"}
                                                          : std::array<std::string, 2>{"-200", "-200"};
    ASSERT_TRUE(f.build.crossing(1, {0, 0}));
    ASSERT_TRUE(f.build.crossing(2, c.to));
    ASSERT_TRUE(f.build.linear(c.kind, 1, c.code, {0, 0}, c.to, 1, 2, 4, 0, levels));
    if (c.kind == 7) setBeamThickening(f.plan, 1, c.code, c.thickening);
    f.ctx.rubbleHeight = [&c](const mm::SpSectionRef& s) { return s.Symbol == "FW1" ? c.rubble : 0; };
    f.stand.rupDehaba = 150;
    f.stand.rupYohaba = 250;
    ASSERT_EQ(ew::makeNewSoilFloor(f.plan, f.soil, f.ctx, "1F").result, 0);
    const int rootKind = c.kind == 2 ? 31 : std::string(c.code) == "FB" ? 33 : 32;
    const auto part = ew::getSoilSpartInf(f.soil, 0, 1, rootKind);
    ASSERT_TRUE(part);
    const auto& margins = rootKind == 31 ? part->areaFoot.margins : part->beam.margins;
    const auto& thick = rootKind == 31 ? part->areaFoot.thick : part->beam.thick;
    EXPECT_EQ(margins, c.margins);
    EXPECT_DOUBLE_EQ(thick.concThk, c.conc);
    EXPECT_DOUBLE_EQ(thick.grvThk, c.gravel);
    if (rootKind == 31) {
      EXPECT_EQ(part->areaFoot.rupFlag, c.rubble > 0 ? 1 : 0);
      EXPECT_DOUBLE_EQ(part->areaFoot.rupHeight, c.rubble);
      EXPECT_DOUBLE_EQ(part->areaFoot.rupDehaba, 150);
      EXPECT_DOUBLE_EQ(part->areaFoot.rupYohaba, 250);
    }
    // The outline follows: 400 wide, widened by both long-side margins.
    double width = 0, length = 0;
    ASSERT_TRUE(ew::soilLinearRootSize(f.soil, std::to_string(rootKind) + "#1", width, length));
    EXPECT_NEAR(width, 400 + c.margins[0] + c.margins[1], 1e-6);
    if (!c.across) continue;
    std::vector<double> across;
    for (const ElementNo no : f.lines(std::to_string(rootKind) + "#1")) {
      const auto& p = f.soil.element(no)->points;
      if (std::hypot(p[1].x - p[0].x, p[1].y - p[0].y) < 3000) continue;  // an end
      across.push_back(c.to.y == 0 ? p[0].y : p[0].x);
    }
    std::sort(across.begin(), across.end());
    ASSERT_EQ(across.size(), 2u);
    EXPECT_NEAR(across[0], c.across->first, 1e-6);
    EXPECT_NEAR(across[1], c.across->second, 1e-6);
  }
}

TEST(LinearRoot, OtherBeamsCutOnlyWhereTheEndRestsOnABeam) {
  struct Case {
    std::array<mm::I2, 2> support, flag;
    double margin4;
  };
  for (const Case c : {Case{{5, 7}, {0, 0}, 302 - (6302 - 5498)}, Case{{5, 5}, {0, 0}, 302}, Case{{5, 7}, {0, 1}, 302},
                       Case{{0, 0}, {0, 0}, 302}}) {
    LinearFloor f;
    f.build.linear(7, 1, "FG", {0, 0}, {6000, 0}, 1, 2);
    f.build.linear(7, 2, "FG", {6000, 0}, {6000, 6000}, 2, 3);
    setBeamEnds(f.plan, 1, c.support, c.flag);
    ASSERT_TRUE(ew::copyFloorToSoil(f.plan, f.soil, "1F", "1_soil層"));
    const ElementNo beam1 = f.soil.groupHeads("7#1#").front(), beam2 = f.soil.groupHeads("7#2#").front();
    ew::SoilSpartInf second, first;
    ASSERT_TRUE(ew::linearRootDefault(f.soil, f.ctx, 32, beam2, second));
    ASSERT_EQ(ew::buildLinearRoot(f.soil, f.ctx, beam2, second, nullptr, "", "32#1"), ew::kSoilBuilt);
    ASSERT_TRUE(ew::linearRootDefault(f.soil, f.ctx, 32, beam1, first));
    ASSERT_EQ(ew::buildLinearRoot(f.soil, f.ctx, beam1, first, nullptr, "", "32#2"), ew::kSoilBuilt);
    EXPECT_DOUBLE_EQ(first.beam.margins[3], c.margin4) << c.support[1] << " " << c.flag[1];
  }
}

// Where no neighbour of an end meets a long side, a neighbour's side carried on cuts it.
TEST(LinearRootOutline, TheExtensionCutWhereNothingMeetsTheSide) {
  ew::LinearOutline o;
  ew::SoilMargins margins{300, 300, 500, 500};
  ASSERT_TRUE(ew::linearRootOutline(box(0, -200, 6000, 200), {0, 0}, {6000, 0}, margins, o));
  // Long sides at y ±500 from x −500 to 6500. A neighbour above the start, from x −1000 to 1000 and
  // y 800 to 3000: its right side carried down crosses both long sides at x 1000.
  ew::LinearNeighbour above{box(-1000, 800, 1000, 3000), {0, 0}, 0, {{{1000, 800}, {1000, 3000}}, {{-1000, 800}, {-1000, 3000}},
                                                                   {{-1000, 800}, {1000, 800}}, {{-1000, 3000}, {1000, 3000}}}};
  ew::cutLinearRoot(o, {above}, margins);
  EXPECT_DOUBLE_EQ(o.lo, 1000);
  EXPECT_DOUBLE_EQ(margins[2], 500 - 1500);
  // Within 100 of a side's end, or a line within 10° of the side: no cut.
  for (const auto& neighbour :
       {ew::LinearNeighbour{box(-1000, 800, -450, 3000), {0, 0}, 0, {{{-450, 800}, {-450, 3000}}}},
        ew::LinearNeighbour{box(0, 800, 3000, 900), {0, 0}, 0, {{{0, 800}, {3000, 900}}}}}) {
    ew::LinearOutline p;
    ew::SoilMargins m{300, 300, 500, 500};
    ASSERT_TRUE(ew::linearRootOutline(box(0, -200, 6000, 200), {0, 0}, {6000, 0}, m, p));
    ew::cutLinearRoot(p, {neighbour}, m);
    EXPECT_DOUBLE_EQ(p.lo, -500);
  }
}

// A depth-coloured redraw fills every root by its depth, the beam roots by their beam's bottom
// below GL (its section depth less the root's depth field), and the roots keep those colours: a
// later redraw without depth colours shows them still. The size labels are the excavation's
// width and length in metres, 60 high, in the root's line colour, a footing root's at its lowest
// corner.
TEST(SoilFills, DepthColoursAreKeptAndBeamRootsTakeThem) {
  LinearFloor f;
  ASSERT_TRUE(f.build.footing(1, {0, 0}, 1));  // bottom −1500: 1200 below GL
  ASSERT_TRUE(f.build.crossing(2, {0, 6000}));
  ASSERT_TRUE(f.build.crossing(3, {6000, 6000}));
  ASSERT_TRUE(f.build.linear(7, 1, "FG", {0, 6000}, {6000, 6000}, 2, 3));  // top −200: 100 over GL
  ASSERT_TRUE(f.build.linear(2, 1, "FW", {-6000, -6000}, {-6000, 0}, 4, 5, 4, 0, {"-2500", "-2500"}));  // 2200
  ASSERT_EQ(ew::makeNewSoilFloor(f.plan, f.soil, f.ctx, "1F").result, 0);
  planeditor::model::plan_files::DrawSetting draw;
  for (int i = 0; i < 8; ++i)
    draw.deepRgb[static_cast<std::size_t>(i)] = planeditor::model::plan_files::settingColor(0x110000 * (i + 1));
  const ew::SoilBeamSectionDepth section = [](const ew::SoilSpartInf& root) -> std::optional<double> {
    return root.memberKind == 7 ? std::optional(700.0) : std::nullopt;
  };
  EXPECT_EQ(ew::collectSoilDepths(f.soil, section), (std::vector<double>{2200, 1200, 600}));
  const auto fillOf = [&](const char* group) -> std::uint32_t {
    for (const ElementNo no : f.soil.groupElements(group))
      if (f.soil.element(no)->type == ElementType::Fill) return static_cast<std::uint32_t>(f.soil.element(no)->fillRgb);
    return 0;
  };
  struct Case {
    const char* group;
    int kind;
    std::uint32_t rgb;
  };
  const Case cases[] = {{"31#1", 31, 0x110000}, {"30#1", 30, 0x220000}, {"32#1", 32, 0x330000}};
  // The roots along members measured from their members: the beam 400 wide.
  planeditor::model::start::StartData data;
  planeditor::model::start::SectionEntry fg1;
  fg1.kindCode = "FG", fg1.mark = "FG1", fg1.floorIdx = 0, fg1.sizes = {400, 700};
  data.sections[static_cast<std::size_t>(*mm::spSectionList(mm::kBeam))].push_back(fg1);
  const ew::SoilLinearRootSizes sizes = [&](const ew::SoilSpartInf& root) -> std::optional<std::array<double, 2>> {
    std::array<double, 2> s{};
    if (!ew::linearRootArea(f.soil, data, 0, root, s)) return std::nullopt;
    return s;
  };
  ASSERT_EQ(ew::redrawSoilParts(f.soil, f.layer(), draw, true, true, section, {}, sizes), 3);
  ASSERT_EQ(ew::redrawSoilParts(f.soil, f.layer(), draw, false, true, section, {}, sizes), 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    EXPECT_EQ(fillOf(c.group), c.rgb) << "kept by the redraw without depth colours";
    const auto part = ew::getSoilSpartInf(f.soil, 0, 1, c.kind);
    ASSERT_TRUE(part);
    EXPECT_EQ(static_cast<std::uint32_t>(ew::soilRecordFill(*part)), c.rgb);
  }
  // The footing root's label: 2994 wide (across ① and ②), 2494 long, at its lower left corner.
  const platform::cad::Element* label = nullptr;
  for (const ElementNo no : f.soil.groupElements("30#1"))
    if (f.soil.element(no)->type == ElementType::Text) label = f.soil.element(no);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "2.99×2.49");
  expectNear(label->points[0], -1497, -1247);
  EXPECT_DOUBLE_EQ(label->attr.textHeight, 60);
  EXPECT_EQ(label->attr.textColor, 0);
  EXPECT_EQ(label->attr.textPosition, 0);
  EXPECT_DOUBLE_EQ(label->attr.textAngle, 0);
  // The beam root's: along its lower long side, in its line colour, centred below its point.
  label = nullptr;
  for (const ElementNo no : f.soil.groupElements("32#1"))
    if (f.soil.element(no)->type == ElementType::Text) label = f.soil.element(no);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "1.00×6.60");  // 400 + 2 × 302; 6000 + 2 × 302 (no neighbours cut it)
  EXPECT_EQ(label->attr.textColor, 2);
  EXPECT_EQ(label->attr.textPosition, 1);
  EXPECT_NEAR(label->points[0].y, 6000 - 502, 1e-6);  // the lower long side, 200 + 302 below the axis
}

TEST(SoilFills, TheColourOfAPart) {
  planeditor::model::plan_files::DrawSetting draw;
  for (int i = 0; i < 5; ++i) draw.soilPCol[static_cast<std::size_t>(i)] = planeditor::model::plan_files::settingColor(0x100 * (i + 1));
  for (int i = 0; i < 8; ++i) draw.deepRgb[static_cast<std::size_t>(i)] = planeditor::model::plan_files::settingColor(i + 1);
  // The colour the record keeps (a new part keeps its kind's fill colour), black as any other.
  ew::SoilSpartInf part;
  part.kind = 34;
  EXPECT_EQ(ew::soilFillRgb(part, draw, true, {}), 0u);
  part.kind = 31;
  part.areaFoot.depth = 1500.3;
  EXPECT_EQ(ew::soilFillRgb(part, draw, false, {1800, 1500}), 0u);
  EXPECT_EQ(ew::soilFillRgb(part, draw, true, {1800, 1500}), 2u);
  // A colour of its own (the property screen's choice, or a depth colour kept) is the part's.
  part.areaFoot.fillColor = 0x123456;
  EXPECT_EQ(ew::soilFillRgb(part, draw, false, {1800, 1500}), 0x123456u);
  EXPECT_EQ(ew::soilFillRgb(part, draw, true, {1800, 1500}), 2u);
  part.kind = 34;
  part.plow.fillColor = 0x654321;
  EXPECT_EQ(ew::soilFillRgb(part, draw, true, {}), 0x654321u) << "a skimming is never filled by depth";
  // Metres with two decimals, width first.
  EXPECT_EQ(ew::soilSizeLabel(2400, 3600), "2.40×3.60");
  EXPECT_EQ(ew::soilSizeLabel(2994, 2494), "2.99×2.49");
  EXPECT_EQ(ew::soilSizeLabel(1005, 12345.6), "1.01×12.35");
}

}  // namespace

namespace {

TEST(MakeSoilSpart, BuildsEachKindAgainUnderItsName) {
  LinearFloor f;
  f.build.footing(1, {0, 0}, 1);
  f.build.linear(7, 1, "FG", {0, 0}, {6000, 0}, 1, 2);
  f.build.slab(3, 1, 2000, 2000, 5000, 5000, "-800");
  ASSERT_EQ(ew::makeNewSoilFloor(f.plan, f.soil, f.ctx, "1F").result, 0);
  struct Case {
    int kind;
    ew::I4 id;
  };
  for (const Case c : {Case{30, 1}, Case{32, 1}, Case{34, 1}}) {
    const auto part = ew::getSoilSpartInf(f.soil, 0, c.id, c.kind);
    ASSERT_TRUE(part) << c.kind;
    const std::string name = ew::soilGroupName(c.kind, c.id);
    ew::SoilEdit edit{0, *part, name, name};
    if (c.kind != 34) edit.memberElement = ew::searchSoilElmNo(f.soil, part->memberId, part->memberKind);
    EXPECT_EQ(ew::makeSoilSpart(f.soil, f.ctx, edit), ew::kSoilBuilt) << c.kind;
    const auto again = ew::getSoilSpartInf(f.soil, 0, c.id, c.kind);
    ASSERT_TRUE(again) << c.kind;
    EXPECT_EQ(again->kind, c.kind);
    EXPECT_EQ(again->memberId, part->memberId);
  }
  // An overall excavation: its polyline and record; rebuilt from its own polyline.
  ew::SoilSpartInf all;
  all.kind = 36;
  all.allRoot.name = "総掘A";
  ASSERT_EQ(ew::buildAllRoot(f.soil, f.ctx, box(-3000, -3000, 9000, 3000), all, "", "36#1"), ew::kSoilBuilt);
  ew::SoilEdit edit{0, all, "36#1", "36#1"};
  EXPECT_EQ(ew::makeSoilSpart(f.soil, f.ctx, edit), ew::kSoilBuilt);
  const auto read = ew::getSoilSpartInf(f.soil, 0, 1, 36);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->allRoot.name, "総掘A");
  EXPECT_EQ(ew::soilPartOutline(f.soil, "36#1").size(), 5u);
  // A rebuild with no polyline to take fails as its builder does, and leaves nothing behind.
  ew::SoilEdit lost{0, all, "36#9", "36#9"};
  EXPECT_EQ(ew::makeSoilSpart(f.soil, f.ctx, lost), ew::kSoilBuildFailed);
  EXPECT_EQ(f.soil.groupElement("36#9"), 0);
  EXPECT_EQ(ew::buildAllRoot(f.soil, f.ctx, {}, all, "", "36#2"), ew::kSoilBuildFailed);
  EXPECT_EQ(f.soil.groupElement("36#2"), 0) << "nothing left of a failed build";
}

}  // namespace

namespace {

TEST(LinearRoot, ACurvedMemberGetsNoRootAndTwoPolygonsFail) {
  LinearFloor f;
  f.build.linear(7, 1, "FG", {0, 0}, {6000, 0}, 1, 2);
  f.build.linear(7, 2, "FG", {0, 3000}, {6000, 3000}, 3, 4);
  ASSERT_TRUE(ew::copyFloorToSoil(f.plan, f.soil, "1F", "1_soil層"));
  // The first copy drawn as arcs only, the second with a second polygon.
  const ElementNo curved = f.soil.groupHeads("7#1#").front();
  const ElementNo figure = mm::recordFigure(f.soil, curved);
  const auto record = f.soil.userArea(figure);
  f.soil.remove({figure});
  f.soil.setCurrentGroup(f.soil.element(curved)->heads);
  f.soil.addArc({3000, -5000}, 5000, 30, 150);
  ASSERT_TRUE(f.soil.setUserArea(mm::recordFigure(f.soil, curved), record));  // on the copy's first figure
  const ElementNo twice = f.soil.groupHeads("7#2#").front();
  f.soil.setCurrentGroup(f.soil.element(twice)->heads);
  f.soil.addPoly(box(0, 2800, 6000, 3200), true);
  f.soil.setCurrentGroup("");
  std::string group;
  EXPECT_EQ(ew::putLinearRoot(f.soil, f.ctx, 32, curved, nullptr, group), ew::kSoilBuildFailed);
  EXPECT_EQ(ew::putLinearRoot(f.soil, f.ctx, 32, twice, nullptr, group), ew::kSoilBuildFailed);
  EXPECT_TRUE(group.empty());
  EXPECT_TRUE(f.soil.groupHeads("32#").empty());
}

}  // namespace
