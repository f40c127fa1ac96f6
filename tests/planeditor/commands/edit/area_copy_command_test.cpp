// Area copy (86) through the manager on the edit fixture's storey: a rectangle, Enter, the base
// and the target intersection.
#include "planeditor/commands/edit/area_copy_command.h"

#include <set>

#include <gtest/gtest.h>

#include "planeditor/model/grid/grid_ops.h"
#include "planeditor/model/grid/grid_records.h"
#include "tests/planeditor/commands/edit/edit_fixture.h"
#include "tests/planeditor/support/recording_status.h"

namespace planeditor::commands::edit {
namespace {

using platform::cad::Point;

struct AreaCase {
  const char* name;
  std::array<Point, 2> corners;
  Point target;
  std::vector<std::string> added;  // in the fixture's group order
};
void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

const std::array<Point, 2> kFirstBay{Point{-500, -500}, Point{6500, 6500}};

const AreaCase kAreaCases[] = {
    {"FreeBay", kFirstBay, {12000, 0}, {"5#5#C#C1", "5#6#C#C1", "5#7#C#C1", "5#8#C#C1", "7#2#G#G1", "8#2#W#W15", "15#2#Y#Y100", "11#2#開口"}},
    // The columns at x 6000 stand already; the beam and wall span the next bay all the same.
    {"OverlappingBay", kFirstBay, {6000, 0}, {"5#5#C#C1", "5#6#C#C1", "7#2#G#G1", "8#2#W#W15", "15#2#Y#Y100", "11#2#開口"}},
    // Past the last grid line: only the columns on x 18000.
    {"PastTheLastLine", kFirstBay, {18000, 0}, {"5#5#C#C1", "5#6#C#C1"}},
    {"SamePlace", kFirstBay, {0, 0}, {}},
    {"OpeningWithoutWall", {Point{1000, 5800}, Point{3000, 6300}}, {12000, 0}, {}},
};

class AreaCopyFixture : public testing::EditFixture {
 public:
  // The members in the rectangle copied from the intersection (0, 0) to the target.
  void areaCopy(const std::array<Point, 2>& corners, Point target) {
    manager.commandStart(86);
    click(corners[0].x, corners[0].y);
    click(corners[1].x, corners[1].y);
    manager.commandEvent(Event::notice(kEnter));
    guideAfterEnter = host.guide;
    click(0, 0);
    click(target.x, target.y);
    manager.cancelAll();
  }
  void copyFirstBayTo(Point target) { areaCopy(kFirstBay, target); }
  // A beam from (0, 0) to (6000, 6000) on an auxiliary line drawn between those points.
  void beamOnAuxiliaryLine() {
    frame.type = 4;
    manager.commandStart(56);
    click(0, 0);
    click(6000, 6000);
    manager.cancelAll();
  }
  std::string guideAfterEnter;
};

class AreaCopy : public AreaCopyFixture, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(AreaCopy, Run) {
  const AreaCase& c = GetParam();
  const auto before = groups();
  areaCopy(c.corners, c.target);
  EXPECT_EQ(guideAfterEnter, kAreaCopyBaseGuide) << "nothing gathered";
  std::vector<std::string> added;
  for (const std::string& g : groups())
    if (std::find(before.begin(), before.end(), g) == before.end()) added.push_back(g);
  EXPECT_EQ(added, c.added);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
  expectNoStrayFigures();
  expectSameAfterReopen();
}

INSTANTIATE_TEST_SUITE_P(Edit, AreaCopy, ::testing::ValuesIn(kAreaCases),
                         [](const auto& info) { return std::string(info.param.name); });

using AreaCopyRecords = AreaCopyFixture;

// The beam lands on the intersections as many grid lines from the target, its sleeve along.
TEST_F(AreaCopyRecords, MembersFollowTheGrid) {
  namespace m = model::member;
  copyFirstBayTo({12000, 0});
  const auto beam = record<m::SpBeamInf>(m::kBeam, 2);
  EXPECT_EQ(beam.Line.PointNo, (std::array<m::I4, 2>{102, 103}));
  const auto sleeve = record<m::SpSleeveInf>(m::kSleeve, 2);
  const auto source = record<m::SpSleeveInf>(m::kSleeve, 1);
  EXPECT_EQ(sleeve.HostSpId, 2);
  EXPECT_DOUBLE_EQ(sleeve.PosX, source.PosX + 12000);
}

// Stairs keep their offset from the nearest grid intersection; a second copy there is left out.
TEST_F(AreaCopyRecords, StairsByTheNearestIntersection) {
  namespace m = model::member;
  context.data.sections[model::start::kStepList] = {testing::sectionEntry("K", "K1", {})};
  manager.commandStart(61);
  click(1000, 1500);
  manager.cancelAll();
  ASSERT_EQ(context.plan.groupMatch("10#*").size(), 1u);
  for (int run = 0; run < 2; ++run) {
    copyFirstBayTo({12000, 0});
  }
  EXPECT_EQ(context.plan.groupMatch("10#*").size(), 2u);
  const auto stairs = record<m::SpStairsInf>(m::kStairs, 2);
  EXPECT_DOUBLE_EQ(stairs.PosX, 13000);
  EXPECT_DOUBLE_EQ(stairs.PosY, 1500);
  expectSameAfterReopen();
}

// A beam on an auxiliary line takes a copy of the line between its landing points; a second
// copy finds the line there and makes none.
TEST_F(AreaCopyRecords, AuxiliaryLineGoesAlong) {
  namespace m = model::member;
  beamOnAuxiliaryLine();
  ASSERT_EQ(record<m::SpBeamInf>(m::kBeam, 2).Line.LineKind, 4);
  const auto auxLines = [&] {
    int lines = 0;
    for (const auto no : context.plan.layerElements(context.plan.layerInfo(std::string(m::kAuxLineLayer))->number))
      lines += context.plan.element(no)->type == platform::cad::ElementType::Line;
    return lines;
  };
  const auto linesBefore = auxLines();
  for (int run = 0; run < 2; ++run) {
    copyFirstBayTo({12000, 0});
    EXPECT_EQ(auxLines(), linesBefore + 1) << run;
  }
  const auto copy = record<m::SpBeamInf>(m::kBeam, 4);
  EXPECT_EQ(copy.Line.LineKind, 4);
  EXPECT_EQ(copy.Line.PointNo, (std::array<m::I4, 2>{102, 113}));
  EXPECT_EQ(context.plan.groupMatch("7#*").size(), 4u);
  expectSameAfterReopen();
}

// Columns whose section is gone cannot be written: told once, naming them; the others copied.
TEST_F(AreaCopyRecords, FailedWritesToldOnce) {
  context.data.sections[model::start::kPlrList].clear();
  copyFirstBayTo({12000, 0});
  EXPECT_EQ(messages.shown, (std::vector<std::string>{std::string(kAreaCopyFailedTitle) + "|" + kAreaCopyFailed +
                                                      "\n5#1#C#C1\n5#2#C#C1\n5#3#C#C1\n5#4#C#C1"}));
  EXPECT_EQ(context.plan.groupMatch("5#*").size(), 4u);
}

// A floor is bound again to the lines between its corners' landings; its opening follows it.
// Copied onto itself nothing is added.
TEST_F(AreaCopyRecords, FloorWithItsOpening) {
  namespace m = model::member;
  placeFloorInFirstBay();
  const auto source = record<m::SpFloorInf>(m::kFloor, 1);
  copyFirstBayTo({0, 0});
  EXPECT_EQ(context.plan.groupMatch("4#*").size(), 1u);
  copyFirstBayTo({12000, 0});
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
  ASSERT_EQ(context.plan.groupMatch("4#*"), (std::vector<std::string>{"4#1#S#S1", "4#2#S#S1"}));
  auto copy = record<m::SpFloorInf>(m::kFloor, 2);
  std::vector<std::pair<int, int>> lines, sourceLines;
  for (const auto& v : copy.Vertex) lines.emplace_back(v.VtxKind, v.VtxNo);
  for (const auto& v : source.Vertex) sourceLines.emplace_back(v.VtxKind, v.VtxKind == -1 ? v.VtxNo + 2 : v.VtxNo);
  EXPECT_EQ(lines, sourceLines) << "x lines 1, 2 become 3, 4; the y lines stay";
  copy.Vertex = source.Vertex;
  EXPECT_EQ(copy, source);
  const auto opening = record<m::SpOpenFlrInf>(m::kOpenFloor, 2);
  const auto sourceOpening = record<m::SpOpenFlrInf>(m::kOpenFloor, 1);
  EXPECT_EQ(opening.HostSpId, 2);
  EXPECT_DOUBLE_EQ(opening.PosX, sourceOpening.PosX + 12000);
  EXPECT_DOUBLE_EQ(opening.PosY, sourceOpening.PosY);
  expectNoStrayFigures();
  expectSameAfterReopen();
}

// An L-shaped floor, the mean of whose corners lies outside it, is copied all the same: the free
// place is tested at a point inside its outline. The grid grows by y 18000 and x 24000.
TEST_F(AreaCopyRecords, ConcaveFloorCopied) {
  namespace m = model::member;
  Document& d = context.plan;
  std::vector<ElementNo> xLines, yLines;
  for (const auto& [no, e] : d.elementMap())
    if (e.type == platform::cad::ElementType::Line && e.layer == 2) {
      (e.points[0].x == e.points[1].x ? xLines : yLines).push_back(no);
    }
  ASSERT_EQ(xLines.size(), 4u);
  for (const ElementNo no : xLines) {
    const double x = d.element(no)->points[0].x;
    d.setPoints(no, {{x, -1000}, {x, 19000}});
  }
  gridLine({-1000, 18000}, {25000, 18000}, -2, 3);
  gridLine({24000, -1000}, {24000, 19000}, -1, 5);
  for (const ElementNo no : yLines) {
    const double y = d.element(no)->points[0].y;
    d.setPoints(no, {{-1000, y}, {25000, y}});
  }
  d.setLayerInfo(3, m::kCrossPointLayer, true, true, true);
  const auto crossing = [&](double x, double y, int id) {
    const ElementNo p = d.addPoint({x, y});
    d.setUserI2(p, 0, 1);
    d.setUserI4(p, 2, id);
    d.setUserI2(p, 8, 1);
  };
  for (int i = 0; i < 5; ++i) crossing(i * 6000.0, 18000, 130 + i);
  crossing(24000, 0, 104);
  crossing(24000, 6000, 114);
  model::grid::forgetPlanGrid(context);
  const auto lineOf = [&](double x, double y, bool vertical) {
    for (const ElementNo no : vertical ? xLines : yLines)
      if ((vertical ? d.element(no)->points[0].x == x : d.element(no)->points[0].y == y)) return no;
    return ElementNo{0};
  };
  ElementNo top = 0, right = 0;
  for (const auto& [no, e] : d.elementMap())
    if (e.type == platform::cad::ElementType::Line && e.layer == 2) {
      if (e.points[0].y == 18000 && e.points[1].y == 18000) top = no;
      if (e.points[0].x == 24000 && e.points[1].x == 24000) right = no;
    }
  ASSERT_NE(top, 0);
  ASSERT_NE(right, 0);
  context.data.sections[model::start::kFlrList] = {testing::sectionEntry("S", "S1", {150, 0})};
  auto& services = place::placementPart(commandContext);
  auto build = services.build();
  m::SpPutInf put;
  m::ClearMakeSpInf(put);
  // Corners (18000,0) (18000,6000) (6000,6000) (6000,18000) (0,18000) (0,0): their mean
  // (8000,8000) lies outside.
  put.VtxElm = {lineOf(0, 0, false), lineOf(18000, 0, true), lineOf(0, 6000, false),
                lineOf(6000, 0, true), top, lineOf(0, 0, true)};
  put.VtxCount = 6;
  put.SlabType = 2;
  ASSERT_EQ(m::MakeSpart(build, m::kFloor, put), 0);
  ASSERT_EQ(d.groupMatch("4#*"), (std::vector<std::string>{"4#1#S#S1"}));
  areaCopy({Point{-500, -500}, Point{18500, 18500}}, {6000, 0});
  ASSERT_EQ(d.groupMatch("4#*"), (std::vector<std::string>{"4#1#S#S1", "4#2#S#S1"}));
  const auto copy = record<m::SpFloorInf>(m::kFloor, 2);
  std::vector<std::pair<int, int>> lines;
  for (int i = 0; i < copy.VtxCount; ++i) lines.emplace_back(copy.Vertex[i].VtxKind, copy.Vertex[i].VtxNo);
  EXPECT_EQ(lines, (std::vector<std::pair<int, int>>{{-2, 1}, {-1, 5}, {-2, 2}, {-1, 3}, {-2, 3}, {-1, 2}}));
}

// The copy runs under the progress window: opened once, the bar from 10 to 100, closed.
TEST_F(AreaCopyRecords, ProgressWindowAroundTheCopy) {
  auto status = std::make_shared<tests::planeditor::RecordingStatus>();
  context.status = status;
  copyFirstBayTo({12000, 0});
  ASSERT_GE(status->log.size(), 3u);
  EXPECT_EQ(status->log.front(), std::string("open ") + kAreaCopyName);
  EXPECT_EQ(status->log[1], "10 1 / 100 %");
  EXPECT_EQ(status->log[status->log.size() - 2], "100 100 / 100 %");
  EXPECT_EQ(status->log.back(), "close");
  EXPECT_EQ(std::count(status->log.begin(), status->log.end(), "close"), 1);
  EXPECT_FALSE(status->shown);
}

// A base on an auxiliary point is refused, the step kept; a grid intersection then goes on.
TEST_F(AreaCopyRecords, BaseOnAnAuxiliaryPoint) {
  model::grid::BlineRecord free;
  free.endX[0] = 3000;
  free.endY[0] = 3000;
  free.pointLink = model::grid::kLinkNone;
  ASSERT_TRUE(model::grid::planGridOps(context).makeBline(1, free).ok);
  manager.commandStart(86);
  click(-500, -500);
  click(6500, 6500);
  manager.commandEvent(Event::notice(kEnter));
  click(3000, 3000);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{kAreaCopyGridOnly}));
  EXPECT_EQ(host.guide, kAreaCopyBaseGuide);
  click(0, 0);
  EXPECT_EQ(host.guide, kAreaCopyTargetGuide);
  manager.cancelAll();
}

// A copied auxiliary line overlapping one that lies along part of its way is joined with it:
// one line from landing to landing.
TEST_F(AreaCopyRecords, OverlappingAuxiliaryLinesJoined) {
  namespace m = model::member;
  beamOnAuxiliaryLine();
  auto& grid = model::grid::planGridOps(context);
  model::grid::BlineRecord part;
  part.endX = {12000, 15000};
  part.endY = {0, 3000};
  ASSERT_TRUE(grid.makeBline(4, part).ok);
  ASSERT_EQ(grid.getBlineOnSeg({12000, 0}, {18000, 6000}, false).size(), 1u);
  copyFirstBayTo({12000, 0});
  std::vector<std::vector<Point>> along;
  for (const auto no : grid.getBlineOnSeg({12000, 0}, {18000, 6000}, false))
    along.push_back(context.plan.element(no)->points);
  ASSERT_EQ(along.size(), 1u);
  const auto ends = std::minmax({along[0].front().x, along[0].back().x});
  EXPECT_NEAR(ends.first, 12000, 1);
  EXPECT_NEAR(ends.second, 18000, 1);
  EXPECT_EQ(record<m::SpBeamInf>(m::kBeam, 4).Line.LineKind, 4);
  expectSameAfterReopen();
}

// The rectangle and the picks take the left button only. A rectangle that keeps no member, or
// with no kind ticked, beeps and waits for the opposite corner again; a pick on empty ground
// beeps.
TEST_F(AreaCopyRecords, GatheringByTheLeftButton) {
  constexpr const char* kCorner = "部位選択領域2点目(対角点)を指定してください";
  struct Click {
    Point at;
    short button;
  };
  struct Case {
    const char* name;
    std::vector<int> ticked;
    std::vector<Click> clicks;
    const char* guide;
    int beeps;
    std::size_t gathered;
  };
  const Case cases[] = {
      {"Rectangle", {0}, {{{-500, -500}, 1}, {{6500, 6500}, 1}}, kAreaCopyGatherGuide, 0, 8},
      {"EmptyRectangle", {0}, {{{-900, -900}, 1}, {{-600, -600}, 1}}, kCorner, 1, 0},
      {"EmptyThenAgain", {0}, {{{-900, -900}, 1}, {{-600, -600}, 1}, {{6500, 6500}, 1}}, kAreaCopyGatherGuide, 1, 8},
      {"RightAtTheCorner", {0}, {{{-500, -500}, 1}, {{6500, 6500}, 2}}, kCorner, 0, 0},
      {"MiddleAtTheCorner", {0}, {{{-500, -500}, 1}, {{6500, 6500}, 3}}, kCorner, 0, 0},
      {"PickOnEmptyGround", {0}, {{{-500, -500}, 1}, {{6500, 6500}, 1}, {{3000, 3000}, 1}}, kAreaCopyGatherGuide, 1, 8},
      {"PickTakesOneOut", {0}, {{{-500, -500}, 1}, {{6500, 6500}, 1}, {{3000, 0}, 1}}, kAreaCopyGatherGuide, 0, 7},
      {"NothingTicked", {}, {{{-500, -500}, 1}, {{6500, 6500}, 1}}, kCorner, 1, 0},
      {"ColumnsOnly", {5}, {{{-500, -500}, 1}, {{6500, 6500}, 1}}, kAreaCopyGatherGuide, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame.checked = c.ticked;
    messages.beeps = 0;
    manager.commandStart(86);
    for (const Click& k : c.clicks) click(k.at.x, k.at.y, k.button);
    EXPECT_EQ(host.guide, c.guide);
    EXPECT_EQ(messages.beeps, c.beeps);
    EXPECT_EQ(control.rubber != 0, c.guide == std::string(kCorner)) << "the rubber box only at a corner";
    std::set<std::string> gathered;
    for (const ElementNo no : context.plan.selectElements())
      if (const auto* e = context.plan.element(no); e && !e->group.empty()) gathered.insert(e->group);
    EXPECT_EQ(gathered.size(), c.gathered);
    manager.cancelAll();
  }
  EXPECT_TRUE(areaCopyKinds({}).empty()) << "no kind ticked searches none";
}

TEST_F(AreaCopyRecords, BackspaceStepsBack) {
  manager.commandStart(86);
  click(-500, -500);
  click(6500, 6500);
  manager.commandEvent(Event::notice(kEnter));
  click(0, 0);
  EXPECT_EQ(host.guide, kAreaCopyTargetGuide);
  backspace();
  EXPECT_EQ(host.guide, kAreaCopyBaseGuide);
  EXPECT_TRUE(control.dragged.empty());
  backspace();
  EXPECT_EQ(host.guide, kAreaCopyGatherGuide);
  backspace();
  EXPECT_EQ(host.guide, kAreaCopyGuide);
  manager.cancelAll();
  EXPECT_EQ(groups().size(), 8u);
}

}  // namespace
}  // namespace planeditor::commands::edit
