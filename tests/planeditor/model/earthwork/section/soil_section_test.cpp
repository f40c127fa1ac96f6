// The cross-section of a grid line: its stations, the members in their slots, where each is
// drawn along the section and the pits of their roots, and the copy onto the earthwork drawing.
#include <gtest/gtest.h>

#include <algorithm>

#include "planeditor/model/earthwork/section/soil_section.h"
#include "planeditor/model/grid/grid_store.h"
#include "tests/planeditor/support/section_plan.h"

namespace {

namespace es = planeditor::model::earthwork::section;
namespace ew = planeditor::model::earthwork;
namespace mg = planeditor::model::grid;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

struct Section {
  planeditor::model::EditorContext editor;
  tests::planeditor::SectionPlan plan;
  Document sheet;
  es::SectionLine line;

  explicit Section(int columns = 3, int rows = 2) : plan(editor, columns, rows) {}
  ~Section() { mg::forgetPlanGrid(editor); }

  int build(Point a, Point b) {
    auto& g = mg::planGrid(editor);
    const mg::GridOps ops(editor.plan, g.model, g.settings, g.members, &editor.soil);
    const es::SectionSource source{editor.soil, ops, editor.data, 0, editor.soil.layerInfo(std::string("1_soil層"))->number,
                                   3000, -300, nullptr};
    return es::buildSoilSection(source, plan.soilLine(a, b), sheet, &line);
  }
  std::vector<const Element*> on(const char* layer, ElementType type) const {
    std::vector<const Element*> out;
    for (const ElementNo no : sheet.layerElements(sheet.layerInfo(std::string(layer))->number))
      if (const Element* e = sheet.element(no); e->type == type) out.push_back(e);
    return out;
  }
  std::vector<std::string> texts(const char* layer) const {
    std::vector<std::string> out;
    for (const Element* e : on(layer, ElementType::Text)) out.push_back(e->text);
    return out;
  }
};

void expectPoints(const std::vector<Point>& got, const std::vector<Point>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-6) << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-6) << i;
  }
}

TEST(SoilSection, StationsAlongTheLineWithTheCrossingNames) {
  Section s;
  s.plan.footing(1, {6000, 0});
  s.plan.copy();
  ASSERT_TRUE(s.plan.ok);
  ASSERT_EQ(s.build({0, 0}, {12000, 0}), es::kSectionBuilt);
  ASSERT_EQ(s.line.stations.size(), 3u);
  EXPECT_EQ(s.line.name, "Y1");
  EXPECT_DOUBLE_EQ(s.line.length, 12000);
  EXPECT_DOUBLE_EQ(s.line.angle, 0);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(s.line.stations[i].distance, 6000.0 * static_cast<double>(i));
    EXPECT_EQ(s.line.stations[i].crossName, "X" + std::to_string(i + 1));
  }
  EXPECT_NE(s.line.stations[1].member[es::kSlotFooting], 0);
  EXPECT_EQ(s.line.stations[0].member[es::kSlotFooting], 0);
  // SL broken, GL solid at −300, the names of the crossing lines and the line's own.
  const auto lines = s.on("baseline", ElementType::Line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_DOUBLE_EQ(lines[0]->points[0].y, 0);
  EXPECT_DOUBLE_EQ(lines[1]->points[0].y, -300);
  EXPECT_NE(lines[0]->attr.lineType, lines[1]->attr.lineType);
  auto names = s.texts("bslinetxt");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"GL(Y1)", "SL", "X1", "X2", "X3"}));
  EXPECT_EQ(s.on("bslinetxt", ElementType::Dimension).size(), 2u);
}

// The distances between the stations: measured between the stations at a fifth of the storey
// below its base, their line and numbers at three fifths above SL, over the tops of the station
// marks.
TEST(SoilSection, TheStationDistancesStandAboveTheSection) {
  Section s;
  s.plan.footing(1, {6000, 0});
  s.plan.copy();
  ASSERT_EQ(s.build({0, 0}, {12000, 0}), es::kSectionBuilt);
  const auto dims = s.on("bslinetxt", ElementType::Dimension);
  ASSERT_EQ(dims.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const double x0 = 6000.0 * static_cast<double>(i), x1 = x0 + 6000;
    expectPoints(dims[i]->points, {{x0, -3600}, {x1, -3600}, {(x0 + x1) / 2, 1800}});
  }
  for (const Element* mark : s.on("bslinetxt", ElementType::Line)) EXPECT_LT(mark->points[1].y, 1800);
}

TEST(SoilSection, ALineWithoutMembersOrStations) {
  Section s;
  s.plan.footing(1, {6000, 0});
  s.plan.copy();
  EXPECT_EQ(s.build({0, 5000}, {12000, 5000}), es::kSectionNoMember);
  EXPECT_EQ(s.sheet.elementCount(), 0u);
  auto& g = mg::planGrid(s.editor);
  const mg::GridOps ops(s.editor.plan, g.model, g.settings, g.members, &s.editor.soil);
  const es::SectionSource source{s.editor.soil, ops, s.editor.data, 0, 0, 3000, -300, nullptr};
  EXPECT_EQ(es::buildSoilSection(source, 0, s.sheet), es::kSectionFailed);
}

// A line under walls or parapets alone has a section: they take their slots (along the line
// from its first station, ending at its last) though nothing draws them, and the sheet holds the
// base lines, the station names and their distances only.
TEST(SoilSection, ALineUnderWallsOrParapetsAloneHasItsBaseLines) {
  const struct {
    int kind;
    const char* code;
    int slot;
  } cases[] = {{8, "W", es::kSlotWallAlong}, {9, "PA", es::kSlotParapetAlong}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Section s;
    s.plan.lineMember(c.kind, 1, c.code, {0, 5000}, {12000, 5000});
    s.plan.copy();
    ASSERT_TRUE(s.plan.ok);
    ASSERT_EQ(s.build({0, 5000}, {12000, 5000}), es::kSectionBuilt);
    ASSERT_EQ(s.line.stations.size(), 3u);
    EXPECT_NE(s.line.stations[0].member[static_cast<std::size_t>(c.slot)], 0);
    EXPECT_NE(s.line.stations[2].member[static_cast<std::size_t>(c.slot)], 0);
    EXPECT_EQ(s.line.stations[1].member[static_cast<std::size_t>(c.slot)], 0);
    EXPECT_EQ(s.on("baseline", ElementType::Line).size(), 2u);
    EXPECT_EQ(s.on("bslinetxt", ElementType::Dimension).size(), 2u);
    for (const char* layer : {"wall", "parapet", "paint"}) {
      EXPECT_TRUE(s.sheet.layerElements(s.sheet.layerInfo(std::string(layer))->number).empty()) << layer;
    }
  }
}

TEST(SoilSection, OnlyTheFirstHundredStations) {
  Section s(120);
  s.plan.footing(1, {6000, 0});
  s.plan.copy();
  ASSERT_EQ(s.build({0, 0}, {6000, 0}), es::kSectionBuilt);
  ASSERT_EQ(s.line.stations.size(), 100u);
  EXPECT_DOUBLE_EQ(s.line.length, 99 * 6000.0);
  EXPECT_EQ(s.line.stations.back().crossName, "X100");
}

// Footing roots: the pit from GL to the bedding's bottom, sides at the margins ① and ②.
TEST(SoilSection, TheFootingPitAndItsLabel) {
  struct Case {
    double depth;
    const char* label;
  };
  for (const Case c : {Case{800, "GL-910"}, Case{800.4, "GL-910"}, Case{1500, "GL-1610"}}) {
    Section s;
    s.plan.footing(1, {6000, 0});
    s.plan.copy();
    s.plan.footRoot(1, c.depth, {300, 500, 0, 0});
    ASSERT_TRUE(s.plan.ok);
    ASSERT_EQ(s.build({0, 0}, {12000, 0}), es::kSectionBuilt);
    const auto pits = s.on("soilfnd", ElementType::Polygon);
    ASSERT_EQ(pits.size(), 1u);
    const double bottom = -300 - c.depth - 110;
    expectPoints(pits[0]->points, {{4700, -300}, {4700, bottom}, {7500, bottom}, {7500, -300}});
    EXPECT_EQ(s.texts("soilfnd"), std::vector<std::string>{c.label});
    // The footing stands on its root's bottom, 2000 wide and 800 high.
    const auto footing = s.on("foundation", ElementType::Polygon);
    ASSERT_EQ(footing.size(), 1u);
    expectPoints(footing[0]->points, {{5000, -300 - c.depth},
                                      {5000, -300 - c.depth + 800},
                                      {7000, -300 - c.depth + 800},
                                      {7000, -300 - c.depth},
                                      {5000, -300 - c.depth}});
    // Its mark is drawn hidden; the pit's width dimension stands at the storey base.
    const auto marks = s.on("foundation", ElementType::Text);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_FALSE(marks[0]->visible);
    const auto dims = s.on("soilfnd", ElementType::Dimension);
    ASSERT_EQ(dims.size(), 1u);
    EXPECT_DOUBLE_EQ(dims[0]->points[0].y, -3000);
  }
}

TEST(SoilSection, AFootingWithoutRootStandsOnItsLevel) {
  Section s;
  s.plan.footing(1, {6000, 0});
  s.plan.copy();
  ASSERT_EQ(s.build({0, 0}, {12000, 0}), es::kSectionBuilt);
  const auto footing = s.on("foundation", ElementType::Polygon);
  ASSERT_EQ(footing.size(), 1u);
  EXPECT_DOUBLE_EQ(footing[0]->points[0].y, -1500);
  EXPECT_TRUE(s.on("soilfnd", ElementType::Polygon).empty());
}

// Columns: drawn at their own centre along the line; on a footing they stand on its top, elsewhere
// on the storey base, up to SL.
TEST(SoilSection, ColumnsAtTheirOffsets) {
  Section s;
  s.plan.column(1, {0, 0}, 300);
  s.plan.column(2, {6000, 0}, -300);
  s.plan.footing(3, {6000, 0});
  s.plan.copy();
  ASSERT_TRUE(s.plan.ok);
  ASSERT_EQ(s.build({0, 0}, {12000, 0}), es::kSectionBuilt);
  auto columns = s.on("pillar", ElementType::Polygon);
  ASSERT_EQ(columns.size(), 2u);
  std::sort(columns.begin(), columns.end(), [](auto* a, auto* b) { return a->points[0].x < b->points[0].x; });
  expectPoints(columns[0]->points, {{0, -3000}, {0, 0}, {600, 0}, {600, -3000}, {0, -3000}});
  // The footing's top: −1500 + 800.
  expectPoints(columns[1]->points, {{5400, -700}, {5400, 0}, {6000, 0}, {6000, -700}, {5400, -700}});
}

// A beam along the line is drawn once, from its start station; its root's pit reaches ③ and ④
// beyond its ends, and a footing pit's side beside it starts under the beam pit's bottom.
TEST(SoilSection, ABeamAlongTheLineWithItsRootAndTheTrim) {
  Section s;
  s.plan.footing(1, {0, 0});
  s.plan.beam(2, {0, 0}, {6000, 0});
  s.plan.copy();
  s.plan.beamRoot(2, -200, {0, 0, 100, 200});
  s.plan.footRoot(1, 1500, {300, 500, 0, 0});
  ASSERT_TRUE(s.plan.ok);
  ASSERT_EQ(s.build({0, 0}, {12000, 0}), es::kSectionBuilt);
  EXPECT_NE(s.line.stations[0].member[es::kSlotBeamAlong], 0);
  EXPECT_EQ(s.line.stations[1].member[es::kSlotBeamAlong], 0);
  EXPECT_EQ(s.line.stations[1].member[es::kSlotBeamCross], 0);
  const auto beams = s.on("beam", ElementType::Polygon);
  ASSERT_EQ(beams.size(), 1u);
  // Top at GL + (−200) = −500, 800 deep.
  expectPoints(beams[0]->points, {{0, -1300}, {0, -500}, {6000, -500}, {6000, -1300}, {0, -1300}});
  const auto pits = s.on("soilbm", ElementType::Polygon);
  ASSERT_EQ(pits.size(), 1u);
  expectPoints(pits[0]->points, {{-100, -300}, {-100, -1410}, {6200, -1410}, {6200, -300}});
  EXPECT_EQ(s.texts("soilbm"), std::vector<std::string>{"GL-1110"});
  // The footing pit: its left side meets nothing, its right side starts at the beam pit's bottom.
  const auto foot = s.on("soilfnd", ElementType::Polygon);
  ASSERT_EQ(foot.size(), 1u);
  expectPoints(foot[0]->points, {{-1300, -300}, {-1300, -1910}, {1500, -1910}, {1500, -1410}});
}

// A beam's end levels (end 1 −200, end 2 −100): along the line each end stands at its own level,
// also for a beam drawn from the far station back (or both at the root's depth from GL); a beam
// crossing the line stands at SL, or at GL plus its root's depth, whatever its end levels.
TEST(SoilSection, TheLevelsABeamIsDrawnAt) {
  struct Case {
    const char* name;
    Point a, b;
    bool rooted;
    std::vector<Point> outline;
  };
  const Case cases[] = {
      {"along", {0, 0}, {6000, 0}, false, {{0, -1000}, {0, -200}, {6000, -100}, {6000, -900}, {0, -1000}}},
      {"along, drawn back", {6000, 0}, {0, 0}, false, {{6000, -1000}, {6000, -200}, {0, -100}, {0, -900}, {6000, -1000}}},
      {"along, rooted", {0, 0}, {6000, 0}, true, {{0, -1300}, {0, -500}, {6000, -500}, {6000, -1300}, {0, -1300}}},
      {"crossing", {6000, 0}, {6000, 5000}, false, {{5800, -800}, {5800, 0}, {6200, 0}, {6200, -800}, {5800, -800}}},
      {"crossing, rooted", {6000, 0}, {6000, 5000}, true,
       {{5800, -1300}, {5800, -500}, {6200, -500}, {6200, -1300}, {5800, -1300}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Section s;
    s.plan.beam(2, c.a, c.b, {0, 0}, {0, 0}, {"-200", "-100"});
    s.plan.copy();
    if (c.rooted) s.plan.beamRoot(2, -200, {0, 0, 0, 0});
    ASSERT_TRUE(s.plan.ok);
    ASSERT_EQ(s.build({0, 0}, {12000, 0}), es::kSectionBuilt);
    const auto beams = s.on("beam", ElementType::Polygon);
    ASSERT_EQ(beams.size(), 1u);
    expectPoints(beams[0]->points, c.outline);
  }
}

// A beam crossing the line gives way to one lying along it at the station, unless that one
// cannot be drawn (its section is not in the storey's list): the crossing beam is drawn then.
TEST(SoilSection, ACrossingBeamGivesWayOnlyToADrawableBeamAlongTheLine) {
  for (const bool listed : {true, false}) {
    SCOPED_TRACE(listed);
    Section s(3, 3);
    s.plan.beam(1, {0, 5000}, {6000, 5000}, {0, 0}, {0, 0}, {"", ""}, listed ? "" : "FG9");
    s.plan.beam(2, {0, 0}, {0, 10000});  // through the first station of Y2
    s.plan.copy();
    ASSERT_TRUE(s.plan.ok);
    ASSERT_EQ(s.build({0, 5000}, {12000, 5000}), es::kSectionBuilt);
    const auto& st = s.line.stations[0];
    EXPECT_EQ(st.member[es::kSlotBeamAlong] != 0, listed);
    EXPECT_EQ(st.member[es::kSlotBeamCross] != 0, !listed);
    const auto beams = s.on("beam", ElementType::Polygon);
    ASSERT_EQ(beams.size(), 1u);
    if (listed)
      expectPoints(beams[0]->points, {{0, -800}, {0, 0}, {6000, 0}, {6000, -800}, {0, -800}});
    else
      expectPoints(beams[0]->points, {{-200, -800}, {-200, 0}, {200, 0}, {200, -800}, {-200, -800}});
  }
}

// Along the line a beam root's pit reaches margin ③ beyond the beam's end 1 and ④ beyond its
// end 2, whichever way the beam was drawn.
TEST(SoilSection, ABeamPitsEndMarginsFollowTheBeamsEnds) {
  struct Case {
    Point a, b;
    double left, right;
  };
  for (const Case c : {Case{{0, 0}, {6000, 0}, -100, 6200}, Case{{6000, 0}, {0, 0}, -200, 6100}}) {
    SCOPED_TRACE(c.a.x);
    Section s;
    s.plan.beam(2, c.a, c.b);
    s.plan.copy();
    s.plan.beamRoot(2, -200, {0, 0, 100, 200});
    ASSERT_TRUE(s.plan.ok);
    ASSERT_EQ(s.build({0, 0}, {12000, 0}), es::kSectionBuilt);
    const auto pits = s.on("soilbm", ElementType::Polygon);
    ASSERT_EQ(pits.size(), 1u);
    expectPoints(pits[0]->points, {{c.left, -300}, {c.left, -1410}, {c.right, -1410}, {c.right, -300}});
  }
}

TEST(SoilSection, TheCopyTakesLinesTextsAndDimensionsButNoFillsOrHiddenMarks) {
  Section s;
  s.plan.footing(1, {6000, 0});
  s.plan.copy();
  s.plan.footRoot(1, 800, {300, 500, 0, 0});
  ASSERT_EQ(s.build({0, 0}, {12000, 0}), es::kSectionBuilt);
  es::SectionCopy copy;
  const Point base{-1000, -2000};
  ASSERT_TRUE(es::copySoilSection(s.sheet, s.editor.soil, "1_soil層", 5, base, copy));
  EXPECT_EQ(copy.group, "37#5");
  std::size_t expected = 0;
  for (const ElementNo no : s.sheet.elements()) {
    const Element* e = s.sheet.element(no);
    if (e->type == ElementType::Fill || (e->type == ElementType::Text && !e->visible)) continue;
    ++expected;
  }
  EXPECT_EQ(copy.elements.size(), expected);
  const int layer = s.editor.soil.layerInfo(std::string("1_soil層"))->number;
  bool pitFound = false;
  for (const ElementNo no : copy.elements) {
    const Element* e = s.editor.soil.element(no);
    EXPECT_EQ(e->group, "37#5");
    EXPECT_EQ(e->layer, layer);
    EXPECT_EQ(e->attr.lineColor, 5);
    EXPECT_NE(e->type, ElementType::Fill);
    if (e->type == ElementType::Text) {
      EXPECT_TRUE(e->visible);
    }
    if (e->type == ElementType::Polygon && e->points.size() == 4 && e->points[0].x == 4700 + base.x) {
      EXPECT_DOUBLE_EQ(e->points[1].y, -1210 + base.y);
      pitFound = true;
    }
  }
  EXPECT_TRUE(pitFound);
  ASSERT_TRUE(es::writeSectionRecord(s.editor.soil, copy));
  const auto part = ew::readSoilUserArea(s.editor.soil, copy.elements.front());
  ASSERT_TRUE(part);
  EXPECT_EQ(part->kind, ew::kSoilSection);
  EXPECT_EQ(part->id, 5);
  EXPECT_EQ(ew::nextSoilId(s.editor.soil, ew::kSoilSection), 6);
}

TEST(SoilSection, ACopyOntoAMissingLayerLeavesTheDrawingAsItWas) {
  Section s;
  s.plan.footing(1, {6000, 0});
  s.plan.copy();
  ASSERT_EQ(s.build({0, 0}, {12000, 0}), es::kSectionBuilt);
  const auto count = s.editor.soil.elementCount();
  es::SectionCopy copy;
  EXPECT_FALSE(es::copySoilSection(s.sheet, s.editor.soil, "9_soil層x", 1, {0, 0}, copy));
  EXPECT_FALSE(es::copySoilSection(Document(), s.editor.soil, "1_soil層", 1, {0, 0}, copy));
  EXPECT_EQ(s.editor.soil.elementCount(), count);
  EXPECT_TRUE(copy.elements.empty());
}

// A set-back column with both points on the line stands in slot 4 at its foot: a leg over the
// storey base and the shaft sloping up to its head at SL. A beam along the line resting on it ends
// at the column's inner face: cut back to it below the leg's top, its end kept above.
TEST(SoilSection, ASetBackColumnAlongTheLineAndTheBeamEndingAtIt) {
  struct Case {
    const char* leg;
    bool drawnBack;  // the beam from X2 to X1, its end 2 on the column
    std::vector<Point> column, beam;
  };
  const std::vector<Point> lowLeg{{-300, -3000}, {-300, -2000}, {0, 0}, {600, 0}, {300, -2000}, {300, -3000}, {-300, -3000}},
      highLeg{{-300, -3000}, {-300, -500}, {0, 0}, {600, 0}, {300, -500}, {300, -3000}, {-300, -3000}};
  const Case cases[] = {
      // Leg top −2000 under the beam's underside −800: the end's foot moves to the shaft's inner
      // side at −800 (x 300 + 0.6 × 300).
      {"1000", false, lowLeg, {{480, -800}, {0, 0}, {6000, 0}, {6000, -800}, {480, -800}}},
      {"1000", true, lowLeg, {{6000, -800}, {6000, 0}, {0, 0}, {480, -800}, {6000, -800}}},
      // Leg top −500 over it: below it the end is cut back to the leg's face x 300.
      {"2500", false, highLeg, {{300, -800}, {300, -500}, {0, 0}, {6000, 0}, {6000, -800}, {300, -800}}},
      {"2500", true, highLeg, {{6000, -800}, {6000, 0}, {0, 0}, {300, -500}, {300, -800}, {6000, -800}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.leg) + (c.drawnBack ? " drawn back" : ""));
    Section s;
    // Foot on X1, head on X2 drawn 5700 back towards the foot: at x 300.
    s.plan.setBack(1, {0, 0}, {6000, 0}, {-5700, 0}, c.leg);
    if (c.drawnBack)
      s.plan.beam(2, {6000, 0}, {0, 0}, {0, 6}, {0, 1});
    else
      s.plan.beam(2, {0, 0}, {6000, 0}, {6, 0}, {1, 0});
    s.plan.copy();
    ASSERT_TRUE(s.plan.ok);
    ASSERT_EQ(s.build({0, 0}, {12000, 0}), es::kSectionBuilt);
    EXPECT_NE(s.line.stations[0].member[es::kSlotSBAlong], 0);
    for (const auto& st : s.line.stations) EXPECT_EQ(st.member[es::kSlotSBCross], 0);
    EXPECT_EQ(s.line.stations[1].member[es::kSlotSBAlong], 0);
    const auto columns = s.on("sbpillar", ElementType::Polygon);
    ASSERT_EQ(columns.size(), 1u);
    expectPoints(columns[0]->points, c.column);
    EXPECT_EQ(columns[0]->attr.lineType, 0);
    const auto beams = s.on("beam", ElementType::Polygon);
    ASSERT_EQ(beams.size(), 1u);
    expectPoints(beams[0]->points, c.beam);
  }
}

// The bedding under a rooted beam runs along the beam as drawn: from the set-back column's face
// the beam is cut back to (x 300), less the projection 100, not from the beam's own end.
TEST(SoilSection, TheBeddingOfABeamCutAtASetBackColumn) {
  Section s;
  s.plan.setBack(1, {0, 0}, {6000, 0}, {-5700, 0}, "2500");
  s.plan.beam(2, {0, 0}, {6000, 0}, {6, 0}, {1, 0});
  s.plan.copy();
  s.plan.beamRoot(2, 300, {0, 0, 0, 0});  // top at GL + 300: SL, as without the root
  ASSERT_TRUE(s.plan.ok);
  ASSERT_EQ(s.build({0, 0}, {12000, 0}), es::kSectionBuilt);
  const auto beams = s.on("beam", ElementType::Polygon);
  ASSERT_EQ(beams.size(), 1u);
  expectPoints(beams[0]->points, {{300, -800}, {300, -500}, {0, 0}, {6000, 0}, {6000, -800}, {300, -800}});
  double left = 1e9, right = -1e9;
  for (const Element* e : s.on("soilbm", ElementType::Line))
    for (const Point& p : e->points) left = std::min(left, p.x), right = std::max(right, p.x);
  EXPECT_DOUBLE_EQ(left, 200);
  EXPECT_DOUBLE_EQ(right, 6000);  // the projection stays inside the pit
}

// One with only its foot on the line crosses it: a broken rectangle from the storey base to SL.
// Along the other line it lies on, both its points are stations.
TEST(SoilSection, ASetBackColumnCrossingTheLine) {
  Section s;
  s.plan.setBack(1, {6000, 0}, {6000, 5000}, {0, -4500}, "");
  s.plan.copy();
  ASSERT_TRUE(s.plan.ok);
  ASSERT_EQ(s.build({0, 0}, {12000, 0}), es::kSectionBuilt);
  EXPECT_NE(s.line.stations[1].member[es::kSlotSBCross], 0);
  EXPECT_EQ(s.line.stations[1].member[es::kSlotSBAlong], 0);
  auto columns = s.on("sbpillar", ElementType::Polygon);
  ASSERT_EQ(columns.size(), 1u);
  expectPoints(columns[0]->points, {{5700, -3000}, {5700, 0}, {6300, 0}, {6300, -3000}, {5700, -3000}});
  EXPECT_NE(columns[0]->attr.lineType, 0);  // broken
  // Along X2 (first station at y 0, the line at 90°): the line alone turns it, so it shows its Y
  // size 700; a leg of 0, the shaft from the foot to the head at y 500.
  Section x;
  x.plan.setBack(1, {6000, 0}, {6000, 5000}, {0, -4500}, "");
  x.plan.copy();
  ASSERT_EQ(x.build({6000, 0}, {6000, 5000}), es::kSectionBuilt);
  EXPECT_NE(x.line.stations[0].member[es::kSlotSBAlong], 0);
  columns = x.on("sbpillar", ElementType::Polygon);
  ASSERT_EQ(columns.size(), 1u);
  expectPoints(columns[0]->points,
               {{-350, -3000}, {-350, -3000}, {150, 0}, {850, 0}, {350, -3000}, {350, -3000}, {-350, -3000}});
}

// A stud column stops under the beam at its grid point (its depth less its mean end level); a
// standard column, or a stud column with no beam there, runs up to SL.
TEST(SoilSection, AStudColumnStopsUnderItsBeam) {
  struct Case {
    int type;
    bool beam;
    double top;
  };
  for (const Case c : {Case{2, true, -800}, Case{0, true, 0}, Case{2, false, 0}}) {
    SCOPED_TRACE(c.type);
    Section s;
    s.plan.column(1, {6000, 0}, 0, c.type);
    if (c.beam) s.plan.beam(2, {6000, 0}, {6000, 5000});
    s.plan.copy();
    ASSERT_TRUE(s.plan.ok);
    ASSERT_EQ(s.build({0, 0}, {12000, 0}), es::kSectionBuilt);
    const auto columns = s.on("pillar", ElementType::Polygon);
    ASSERT_EQ(columns.size(), 1u);
    expectPoints(columns[0]->points, {{5700, -3000}, {5700, c.top}, {6300, c.top}, {6300, -3000}, {5700, -3000}});
  }
}

// The sheet's switches: a kind switched off hides its layers and its fills, the fills' switch the
// fill layer; hidden layers are not copied. Outlines and labels go to the back, the fills behind.
TEST(SoilSection, TheSheetsSwitchesAndDrawingOrder) {
  Section s;
  s.plan.footing(1, {6000, 0});
  s.plan.column(2, {6000, 0});
  s.plan.copy();
  ASSERT_TRUE(s.plan.ok);
  ASSERT_EQ(s.build({0, 0}, {12000, 0}), es::kSectionBuilt);
  const auto& st = s.line.stations[1];
  const auto z = [&](ElementNo no) { return s.sheet.element(no)->z; };
  ASSERT_NE(st.fill[es::kSlotColumn], 0);
  EXPECT_LT(z(st.outline[es::kSlotFooting]), 0);
  EXPECT_LT(z(st.fill[es::kSlotFooting]), z(st.outline[es::kSlotColumn]));
  EXPECT_LT(z(st.fill[es::kSlotColumn]), z(st.label[es::kSlotColumn]));
  const auto visible = [&](const char* layer) { return s.sheet.layerInfo(std::string(layer))->visible; };
  EXPECT_TRUE(visible("pillar") && visible("paint") && visible("foundation"));

  es::SectionDisplay display;
  display.shown[4] = false;  // columns
  es::setSectionLayerDisp(s.sheet, s.line, display);
  EXPECT_FALSE(visible("pillar"));
  EXPECT_FALSE(visible("sbpillar"));
  EXPECT_TRUE(visible("foundation"));
  EXPECT_FALSE(s.sheet.element(st.fill[es::kSlotColumn])->visible);
  EXPECT_TRUE(s.sheet.element(st.fill[es::kSlotFooting])->visible);
  es::SectionCopy copy;
  ASSERT_TRUE(es::copySoilSection(s.sheet, s.editor.soil, "1_soil層", 1, {0, 0}, copy));
  for (const ElementNo no : copy.elements)
    EXPECT_FALSE(s.editor.soil.element(no)->type == ElementType::Polygon &&
                 s.editor.soil.element(no)->points.front().x == 5700)
        << "no column outline";
  display.paint = false;
  es::setSectionLayerDisp(s.sheet, s.line, display);
  EXPECT_FALSE(visible("paint"));
  EXPECT_TRUE(visible("baseline"));
}

}  // namespace
