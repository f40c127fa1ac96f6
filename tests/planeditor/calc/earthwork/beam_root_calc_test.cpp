// Beams with a root in "DK002.CSV": the runs of a floor's beams, what stands at a beam's ends,
// the three end measurements and the lines, on hand-made drawings and on the footing fixture's
// plan over X1–X3 (0, 6000, 12000) and Y1–Y2 (0, 5000).
#include <gtest/gtest.h>

#include "planeditor/calc/earthwork/all_root_calc.h"
#include "planeditor/calc/earthwork/beam_root_calc.h"
#include "tests/planeditor/calc/earthwork/footing_plan.h"
#include "tests/planeditor/calc/earthwork/soil_text.h"

namespace {

namespace ce = planeditor::calc::earthwork;
namespace ew = planeditor::model::earthwork;
namespace mm = planeditor::model::member;
using platform::cad::Document;
using platform::cad::Point;
using tests::soil_calc::FootingPlan;
using tests::soil_calc::sectionEntry;
using tests::soil_text::fields;
using tests::soil_text::lines;

TEST(BeamRuns, ABeamGoesOnTheRunOfTheOneBeforeUnlessTheJointBreaksIt) {
  struct Beam {
    int line, from, to;
    mm::I2 startType, endType;
  };
  struct Case {
    const char* what;
    std::vector<Beam> beams;
    std::vector<std::pair<int, int>> want;  // run, position
  };
  const Case cases[] = {
      {"three in a row", {{0, 0, 1, 0, 0}, {0, 1, 2, 0, 0}, {0, 2, 3, 0, 0}}, {{1, 1}, {1, 2}, {1, 3}}},
      {"the first's end is of type 2", {{0, 0, 1, 0, 2}, {0, 1, 2, 0, 0}, {0, 2, 3, 0, 0}}, {{1, 1}, {2, 1}, {2, 2}}},
      {"the third's start is of type 2", {{0, 0, 1, 0, 0}, {0, 1, 2, 0, 0}, {0, 2, 3, 2, 0}}, {{1, 1}, {1, 2}, {2, 1}}},
      {"another line", {{0, 0, 1, 0, 0}, {1, 1, 4, 0, 0}}, {{1, 1}, {2, 1}}},
      {"a gap", {{0, 0, 1, 0, 0}, {0, 2, 3, 0, 0}}, {{1, 1}, {2, 1}}},
      {"type 1 does not break", {{0, 0, 1, 1, 1}, {0, 1, 2, 1, 1}}, {{1, 1}, {1, 2}}},
  };
  for (const Case& c : cases) {
    std::vector<ce::SoilMemberEntry> beams;
    for (const Beam& b : c.beams) {
      ce::SoilMemberEntry e;
      e.kind = mm::kBeam;
      e.line = b.line;
      e.crosp1 = b.from;
      e.crosp2 = b.to;
      e.beam.makeNew();
      e.beam->EndSpType = {b.startType, b.endType};
      beams.push_back(e);
    }
    ce::numberBeamRuns(beams);
    std::vector<std::pair<int, int>> got;
    for (const auto& b : beams) got.push_back({b.run, b.runPosition});
    EXPECT_EQ(got, c.want) << c.what;
  }
}

// A drawing with one group of a beam's figure: an outline polyline from x0 to x1 (400 wide about
// y 0) or its two end lines, and a hidden centre line from 0 to 6000.
Document beamFigure(double x0, double x1, bool polyline, bool centre = true) {
  Document d;
  d.setLayerInfo(1, "1_soil層", true, true, true);
  d.addGroupHead("7#1#FG#FG1");
  d.setCurrentGroup("7#1#FG#FG1");
  if (polyline) {
    d.addPoly({{x0, 200}, {x0, -200}, {x1, -200}, {x1, 200}, {x0, 200}}, true);
  } else {
    d.addLine({x0, 200}, {x0, -200});
    d.addArc({3000, -100000}, 100200, 80, 100);
    d.addLine({x1, 200}, {x1, -200});
  }
  if (centre) d.setVisible(d.addLine({0, 0}, {6000, 0}), false);
  d.setCurrentGroup("");
  return d;
}

TEST(BeamCentreOffset, FromTheEndPointToTheDrawnEndAlongTheCentreWholeHalvesToEven) {
  struct Case {
    const char* what;
    double x0;
    bool polyline;
    double offsetX;
    double want;
  };
  const Case cases[] = {
      {"outline set back 350.5", 350.5, true, 0, 350},
      {"outline set back 351.5", 351.5, true, 0, 352},
      {"outline from the end point", 0, true, 0, 0},
      {"outline from the offset end point", 300, true, 300, 0},
      {"outline beyond the centre line's end", -400, true, -800, -400},
      // The end point inside the outline: the way to the centre crosses nothing, its line
      // carried on behind the end point meets the drawn end.
      {"end point inside, on the centre line's end", -400, true, 0, -400},
      {"end point inside, before the centre line's end", -400, true, -200, -200},
      {"end point inside, on the centre line", 350.5, true, 500, 150},
      {"end lines: the nearer one's middle", 350.5, false, 0, 350},
  };
  for (const Case& c : cases) {
    const Document d = beamFigure(c.x0, 6000, c.polyline);
    EXPECT_EQ(ce::beamCentreOffset(d, "7#1#FG#FG1", {0, 0}, {c.offsetX, 0}), c.want) << c.what;
  }
  const Document none = beamFigure(350.5, 6000, true, false);
  EXPECT_EQ(ce::beamCentreOffset(none, "7#1#FG#FG1", {0, 0}, {0, 0}), 0) << "no centre element: nothing measured";
}

// A hand-made floor: grid points (0, 0) and (span, 0) on the line "Y1" crossed by "X1" and "X2",
// one beam FG1 (400 × 900) between them, drawn from beamX0, with a root of four lines from
// rootX0 to rootX1.
struct HandBeam {
  Document soil;
  planeditor::model::start::StartData data;
  ce::SoilCalcModel model;
  ce::SoilCalcFloor floor;
  explicit HandBeam(double span = 6000, double rootX0 = -100, double rootX1 = 6200, double beamX0 = 0) {
    soil.setLayerInfo(1, "1_soil層", true, true, true);
    data.sections[planeditor::model::start::kBmList] = {sectionEntry("FG", "FG1", 0, {400, 900})};
    ce::SoilGridLists grid;
    ce::SoilCrospInf a, b;
    a.id = 1;
    b.id = 2, b.x = span;
    grid.crosps = {a, b};
    ce::SoilBlineInf y1, x1, x2;
    y1.kind = -2, y1.name = "Y1", y1.points = {0, 1};
    x1.kind = -1, x1.name = "X1", x1.points = {0};
    x2.kind = -1, x2.name = "X2", x2.points = {1};
    grid.blines = {y1, x1, x2};
    model.grid = grid;
    model.soil = &soil;
    model.data = &data;
    floor.name = "1F";
    ce::SoilMemberEntry beam;
    beam.kind = mm::kBeam;
    beam.id = 11;
    beam.group = "7#11#FG#FG1";
    beam.crosp1 = 0, beam.crosp2 = 1, beam.line = 0, beam.sectionIndex = 0;
    beam.xLabel = "X1-X2", beam.yLabel = "Y1";
    beam.beam.makeNew();
    beam.sect = {"FG", "FG1", 400, 900};
    beam.hasRoot = true;
    beam.rootGroup = "32#1";
    beam.root.makeNew();
    beam.root->kind = ew::kSoilGirderRoot;
    beam.root->beam().depth = -300;
    beam.root->beam().margins = {300, 300, 100, 200};
    floor.beams.push_back(beam);
    soil.addGroupHead(beam.group);
    soil.setCurrentGroup(beam.group);
    soil.addPoly({{beamX0, 200}, {beamX0, -200}, {span, -200}, {span, 200}, {beamX0, 200}}, true);
    soil.setVisible(soil.addLine({0, 0}, {span, 0}), false);
    soil.addGroupHead("32#1");
    soil.setCurrentGroup("32#1");
    // The ends marked as the builder marks them: 1 at the beam's start, 2 at its end.
    soil.addLine({rootX0, 500}, {rootX1, 500});
    soil.setUserI2(soil.addLine({rootX1, 500}, {rootX1, -500}), 0, 2);
    soil.addLine({rootX1, -500}, {rootX0, -500});
    soil.setUserI2(soil.addLine({rootX0, -500}, {rootX0, 500}), 0, 1);
    soil.setCurrentGroup("");
  }
  ce::SoilMemberEntry& beam() { return floor.beams[0]; }
  // A member of that kind on the grid point whose figure is a square of half-side half about c.
  ce::SoilMemberEntry& member(int kind, int id, int point, Point c, double half, const std::string& code,
                              const std::string& symbol) {
    ce::SoilMemberEntry m;
    m.kind = kind;
    m.id = id;
    m.group = std::to_string(kind) + "#" + std::to_string(id) + "#" + code + "#" + symbol;
    m.crosp1 = point;
    m.sect = {code, symbol, 0, 0};
    if (kind == mm::kPillar) m.pillar.makeNew();
    soil.addGroupHead(m.group);
    soil.setCurrentGroup(m.group);
    soil.addPoly({{c.x - half, c.y - half}, {c.x + half, c.y - half}, {c.x + half, c.y + half}, {c.x - half, c.y + half},
                  {c.x - half, c.y - half}},
                 true);
    soil.setCurrentGroup("");
    auto& list = *floor.members(kind);
    list.push_back(std::move(m));
    return list.back();
  }
  std::optional<ce::BeamEndContext> context() { return ce::beamEndContext(model, floor, beam()); }
};

TEST(BeamEndToOutline, FromTheGridPointOnTheAxisToTheNearestCrossingOfTheRoot) {
  struct Case {
    const char* what;
    double rootX0, rootX1;
    int end;
    double want;
  };
  const Case cases[] = {
      {"left end 350.5 in", 350.5, 6200, 0, 350},
      {"left end 351.5 in", 351.5, 6200, 0, 352},
      {"right end 1300 in, from the right", -100, 4700, 1, 1300},
      // A root not cut back reaches past the beam's end: its end line is met on the axis taken
      // beyond the end, nearer than the far end's.
      {"left end 100 past, the far end 4700 in", -100, 4700, 0, 100},
      {"left end 100 past", -100, 6200, 0, 100},
      {"right end 200 past", -100, 6200, 1, 200},
  };
  for (const Case& c : cases) {
    HandBeam h(6000, c.rootX0, c.rootX1);
    const auto d = ce::beamEndToOutline(h.model, h.beam(), c.end);
    ASSERT_TRUE(d) << c.what;
    EXPECT_EQ(*d, c.want) << c.what;
  }
  {
    // Only the long sides left: nothing meets the axis, however far it is taken.
    HandBeam h;
    std::vector<platform::cad::ElementNo> ends;
    for (const auto no : h.soil.groupElements("32#1"))
      if (h.soil.element(no)->type == platform::cad::ElementType::Line && h.soil.userArea(no).i2(0) != 0) ends.push_back(no);
    ASSERT_EQ(h.soil.remove(ends), 2);
    EXPECT_EQ(ce::beamEndToOutline(h.model, h.beam(), 0), -1.0) << "not crossed";
  }
  HandBeam h;
  h.beam().beam->Line.EndX[1] = -6000;
  EXPECT_FALSE(ce::beamEndToOutline(h.model, h.beam(), 0)) << "an axis of no length";
}

TEST(BeamFootJoint, FromTheFootingsOutlineToTheColumnsAlongTheAxis) {
  {
    HandBeam h;
    h.member(mm::kFoundation, 1, 1, {6000, 0}, 1000, "F", "F1");
    const auto none = h.context();
    ASSERT_TRUE(none);
    EXPECT_EQ(ce::beamFootJoint(h.model, h.beam(), *none, 1), "") << "a footing without column";
    h.member(mm::kPillar, 2, 1, {6000, 0}, 300, "C", "C1");
    const auto c = h.context();
    EXPECT_EQ(ce::beamFootJoint(h.model, h.beam(), *c, 1), "700") << "5000 to 5700";
    EXPECT_EQ(ce::beamFootJoint(h.model, h.beam(), *c, 0), "") << "nothing at the left end";
  }
  {
    // The column stands off the axis: the foot of its point, offsets 100 and 1000 from the grid.
    HandBeam h;
    h.member(mm::kFoundation, 1, 1, {6000, 0}, 1000, "F", "F1");
    auto& col = h.member(mm::kPillar, 2, 1, {6100, 1000}, 300, "C", "C1");
    col.pillar->Point.PosX = 100;
    col.pillar->Point.PosY = 1000;
    const auto c = h.context();
    EXPECT_EQ(ce::beamFootJoint(h.model, h.beam(), *c, 1), "1100") << "5000 to 6100";
  }
  {
    // The column face on the footing's outline: nothing inside.
    HandBeam h;
    h.member(mm::kFoundation, 1, 1, {6000, 0}, 300, "F", "F1");
    h.member(mm::kPillar, 2, 1, {6000, 0}, 300, "C", "C1");
    const auto c = h.context();
    EXPECT_EQ(ce::beamFootJoint(h.model, h.beam(), *c, 1), "0");
  }
}

TEST(BeamRootLine, SpanWholeHalvesToEvenAndSeventySixFields) {
  struct Case {
    double span;
    const char* want;
  } cases[] = {{7199.5, "7200"}, {7200.5, "7200"}, {7201.5, "7202"}};
  for (const Case& c : cases) {
    HandBeam h(c.span, -100, c.span + 200);
    const auto ctx = h.context();
    ASSERT_TRUE(ctx);
    const auto line = ce::beamRootLine(h.model, h.floor, h.beam(), *ctx);
    ASSERT_TRUE(line) << c.span;
    EXPECT_EQ(std::count(line->begin(), line->end(), '\t'), 75);
    EXPECT_EQ(line->back(), '\t');
    EXPECT_EQ(fields(*line)[9], c.want) << c.span;
  }
}

TEST(BeamRootLine, TheEndsWhatStandsThereAndTheirMeasurements) {
  HandBeam h(6000, -100, 4700);
  h.beam().beam->EndSpType = {1, 3};
  h.member(mm::kPillar, 5, 0, {0, 0}, 300, "C", "C1");
  auto& footing = h.member(mm::kFoundation, 1, 1, {6000, 0}, 1000, "F", "F1");
  footing.hasRoot = true;
  footing.root.makeNew();
  footing.root->foot().depth = 1500;
  h.member(mm::kPillar, 6, 1, {6000, 0}, 300, "C", "C2");
  const auto ctx = h.context();
  ASSERT_TRUE(ctx);
  EXPECT_EQ(ctx->lineName, "Y1");
  EXPECT_EQ(ctx->crossingNames, (std::array<std::string, 2>{"X1", "X2"}));
  EXPECT_EQ(ctx->ends[0].first()->id, 5);
  EXPECT_EQ(ctx->ends[1].footing->id, 1);
  const auto line = ce::beamRootLine(h.model, h.floor, h.beam(), *ctx);
  ASSERT_TRUE(line);
  const auto f = fields(*line);
  ASSERT_EQ(f.size(), 76u);
  const std::pair<int, const char*> want[] = {
      {0, "0"},    {1, "FG"},  {2, "1F"},    {3, "FG1"},   {4, "Y1"},   {5, "X1"},    {6, "X2"},  {7, "400"},
      {8, "900"},  {9, "6000"}, {10, "-300"},
      // Left: the column alone, which has no root.
      {11, ""},    {12, "CC1"}, {13, "1"},   {14, "0"},    {15, "0"},   {16, ""},     {17, "0"},
      // Right: the footing with its root and the column; from the grid point to the root's end
      // 1300, less the junction 5000 to 5700.
      {18, "FF1"}, {19, "CC2"}, {20, "3"},   {21, "1500"}, {22, "0"},   {23, "700"},  {24, "600"},
      {29, "1200"},
      // Along X the marked ends lie side by side: ③, the left end's, then ④.
      {30, "300"}, {31, "300"}, {32, "100"}, {33, "200"}, {34, "0"},   {36, "X1-X2"}, {37, "Y1"},
      {40, "11"},  {57, ""},    {58, ""},    {75, ""},
  };
  for (const auto& [i, v] : want) EXPECT_EQ(f[static_cast<std::size_t>(i)], v) << "field " << i;
}

TEST(BeamRootLine, AnEndPointInsideTheDrawnBeamIsMeasuredToItsDrawnEnd) {
  // The beam drawn from -400: its left end point at the grid point or 200 before it.
  struct Case {
    double endX;
    const char* want;
  } cases[] = {{0, "-400"}, {-200, "-200"}};
  for (const Case& c : cases) {
    HandBeam h(6000, -500, 6200, -400);
    h.beam().beam->Line.EndX[0] = c.endX;
    const auto ctx = h.context();
    ASSERT_TRUE(ctx);
    const auto line = ce::beamRootLine(h.model, h.floor, h.beam(), *ctx);
    ASSERT_TRUE(line) << c.endX;
    EXPECT_EQ(fields(*line)[15], c.want) << "the left end's centre offset, end point " << c.endX;
  }
}

TEST(BeamRootLine, ThickeningOnItsSidesAndInTheDepth) {
  HandBeam h;
  auto& b = *h.beam().beam;
  b.MStrike = {1, 0, 1, 0};
  b.setStrikeTexts(0, "50", "10", "1000");
  b.setStrikeTexts(1, "70", "11", "1100");  // not on: not written
  b.setStrikeTexts(2, " 100 ", "20", "2000");
  b.MStrikeSide = {-1, -1, 0, 0};
  const auto ctx = h.context();
  const auto line = ce::beamRootLine(h.model, h.floor, h.beam(), *ctx);
  ASSERT_TRUE(line);
  const auto f = fields(*line);
  // 900 + 300 + 0 + 0 and the bottom thickening's 100.
  EXPECT_EQ(f[29], "1300");
  const std::vector<std::string> thick(f.begin() + 41, f.begin() + 57);
  EXPECT_EQ(thick, (std::vector<std::string>{"50", "1", "10", "1000", "", "1", "", "", " 100 ", "0", "20", "2000", "", "0",
                                             "", ""}));
}

TEST(BeamRootText, RootedBeamsAlongXAndYWithTheirPiecesOnThePlan) {
  FootingPlan p;
  p.data.sections[planeditor::model::start::kBmList] = {sectionEntry("FG", "FG1", 0, {400, 900})};
  p.footing(1, {0, 0}, "F1");
  p.linear(mm::kBeam, 11, "FG", -2, 1, {0, 0}, {6000, 0});
  p.linear(mm::kBeam, 12, "FG", -1, 3, {12000, 0}, {12000, 5000});
  p.linear(mm::kBeam, 13, "FG", -2, 2, {0, 5000}, {6000, 5000});
  const auto model = p.prepare({}, {{1, 1500, {300, 300, 300, 300}}},
                               {{mm::kBeam, 11, ew::kSoilGirderRoot, -300, {300, 300, 100, 100}},
                                {mm::kBeam, 12, ew::kSoilGirderRoot, -300, {300, 300, 100, 200}}});
  std::string text;
  std::vector<ce::SoilSkip> skipped;
  ASSERT_TRUE(ce::beamRootText(model, text, skipped));
  EXPECT_TRUE(skipped.empty());
  const auto ls = lines(text);
  ASSERT_EQ(ls.size(), 3u) << "two main lines and the piece the deeper footing root takes; the beam without root none";
  // Y1 lies before X3 in the line list.
  const auto along = fields(ls[0]);
  ASSERT_EQ(along.size(), 76u);
  const std::pair<int, const char*> want[] = {
      {3, "FG1"},  {4, "Y1"},    {5, "X1"},   {6, "X2"},    {11, "FF1"}, {12, ""},      {14, "1500"}, {16, ""},
      {29, "1310"}, {32, "100"}, {33, "100"}, {36, "X1-X2"}, {37, "Y1"}, {38, "1000"}, {39, "6200"}, {40, "11"},
  };
  for (const auto& [i, v] : want) EXPECT_EQ(along[static_cast<std::size_t>(i)], v) << "field " << i;
  // Footing root x -1300 to 1300, y -1050 to 1050; the beam's root x -100 on, y -500 to 500.
  EXPECT_EQ(fields(ls[1]), (std::vector<std::string>{"1", "FG", "1F", "FGFG1", "", "", "", "", "1400", "1000", "1310",
                                                     "0", "X1-X2", "Y1", "11", ""}));
  const auto up = fields(ls[2]);
  ASSERT_EQ(up.size(), 76u);
  EXPECT_EQ(up[40], "12");
  EXPECT_EQ(up[4], "X3");
  EXPECT_EQ(up[5], "Y1");
  EXPECT_EQ(up[6], "Y2");
  EXPECT_EQ(up[11], "") << "nothing stands at its ends";
  EXPECT_EQ(up[17], "0");
  // Along Y the marked ends lie one above the other: ④, the lower end's (its first grid point,
  // Y1), then ③.
  EXPECT_EQ(up[32], "200") << "along Y the ends' margins change places";
  EXPECT_EQ(up[33], "100");
  EXPECT_EQ(up[39], "5300");
}

TEST(BeamEndContext, ABeamEndingInTheMiddleOfAnotherIsItsCrossingBeam) {
  FootingPlan p;
  p.data.sections[planeditor::model::start::kBmList] = {sectionEntry("FG", "FG1", 0, {400, 900}),
                                                       sectionEntry("FB", "FB1", 0, {300, 600})};
  p.linear(mm::kBeam, 11, "FG", -2, 1, {0, 0}, {12000, 0});
  p.linear(mm::kBeam, 12, "FB", -1, 2, {6000, 0}, {6000, 5000});
  p.column(mm::kPillar, 5, {6000, 5000}, "C1");
  const auto model = p.prepare({});
  const auto& floor = model.floors.at(0);
  ASSERT_EQ(floor.beams.size(), 2u);
  const auto& beam = floor.beams[1];
  ASSERT_EQ(beam.id, 12);
  const auto c = ce::beamEndContext(model, floor, beam);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->lineName, "X2");
  EXPECT_EQ(c->crossingNames, (std::array<std::string, 2>{"Y1", "Y2"}));
  ASSERT_TRUE(c->ends[0].crossingBeam);
  EXPECT_EQ(c->ends[0].crossingBeam->id, 11);
  EXPECT_EQ(c->ends[0].first()->id, 11);
  EXPECT_FALSE(c->ends[0].column);
  ASSERT_TRUE(c->ends[1].column);
  EXPECT_EQ(c->ends[1].column->id, 5);
  EXPECT_FALSE(c->ends[1].crossingBeam);
  EXPECT_FALSE(ce::beamEndContext(model, floor, floor.footings.empty() ? ce::SoilMemberEntry{} : floor.footings[0]));
}

}  // namespace
