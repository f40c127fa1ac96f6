// Member copy (84) through the manager on the edit fixture's storey: a source picked by the
// frame's member type, then target clicks, each making at most one copy.
#include "planeditor/commands/edit/copy_command.h"

#include <gtest/gtest.h>

#include "tests/planeditor/commands/edit/edit_fixture.h"

namespace planeditor::commands::edit {
namespace {

namespace m = model::member;
using platform::cad::Point;

// The frame's member types (the window's target options).
constexpr int kColumns = 3, kBeams = 4, kWalls = 6, kOpenings = 7, kSleeves = 13;
const std::string kNoPlace = std::string(kCopyInfoTitle) + "|" + kCopyNoPlace;

struct Step {
  int spType;  // the member type while the source is picked
  Point source;
  std::vector<Point> targets;
};
struct CopyCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> added;  // the groups the copies add, in the drawing's order
  std::vector<std::string> shown;  // messages
  int beeps = 0;
};
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

const CopyCase kCopyCases[] = {
    {"ColumnOntoFreePoint", {{kColumns, {0, 0}, {{12000, 0}}}}, {"5#5#C#C1"}, {}},
    {"ColumnOntoColumn", {{kColumns, {0, 0}, {{6000, 0}}}}, {}, {kNoPlace}},
    {"ColumnTwice", {{kColumns, {0, 0}, {{12000, 0}, {12000, 0}}}}, {"5#5#C#C1"}, {kNoPlace}},
    // No support beyond x 6000 up to the line's end: nothing, silently.
    {"BeamWithoutSupport", {{kBeams, {3000, 0}, {{9000, 0}}}}, {}, {}},
    {"BeamToNewColumn",
     {{kColumns, {0, 0}, {{12000, 0}}}, {kBeams, {3000, 0}, {{9000, 0}}}},
     {"5#5#C#C1", "7#2#G#G1"},
     {}},
    {"BeamOntoItself", {{kBeams, {3000, 0}, {{2000, 0}}}}, {}, {}, 1},
    {"BeamAcrossToY", {{kBeams, {3000, 0}, {{0, 3000}}}}, {"7#2#G#G1"}, {}},
    {"WallAcrossToY", {{kWalls, {3000, 6000}, {{6000, 3000}}}}, {"8#2#W#W15"}, {}},
    {"SleeveInBeam", {{kSleeves, {1000, 140}, {{4000, 0}}}}, {"15#2#Y#Y100"}, {}},
    {"OpeningInWall", {{kOpenings, {2000, 6075}, {{4500, 6000}}}}, {"11#2#開口"}, {}},
};

class Copy : public testing::EditFixture, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(Copy, Run) {
  const CopyCase& c = GetParam();
  const auto before = groups();
  manager.commandStart(84);
  for (const Step& s : c.steps) {
    frame.spType = s.spType;
    manager.commandEvent(Event::notice(model::kPtTypeChange));
    click(s.source.x, s.source.y);
    for (const Point& t : s.targets) click(t.x, t.y);
    manager.commandEvent(Event::notice(kEnter));
  }
  manager.cancelAll();
  std::vector<std::string> added;
  for (const std::string& g : groups())
    if (std::find(before.begin(), before.end(), g) == before.end()) added.push_back(g);
  EXPECT_EQ(added, c.added);
  EXPECT_EQ(messages.shown, c.shown);
  EXPECT_EQ(messages.beeps, c.beeps);
  expectNoStrayFigures();
  expectSameAfterReopen();
}

INSTANTIATE_TEST_SUITE_P(Edit, Copy, ::testing::ValuesIn(kCopyCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CopyRecords : public testing::EditFixture {
 public:
  // One source of the member type copied to one target, the command ended.
  void copyOnce(int spType, Point source, Point target) {
    manager.commandStart(84);
    frame.spType = spType;
    manager.commandEvent(Event::notice(model::kPtTypeChange));
    click(source.x, source.y);
    click(target.x, target.y);
    manager.cancelAll();
  }
};

// The copy spans support to support on its own line and intersections, with its own id.
TEST_F(CopyRecords, BeamTakesTheTargetLine) {
  const auto source = record<m::SpBeamInf>(m::kBeam, 1);
  ASSERT_NE(source.Line.EndX, source.Line.EndY);
  copyOnce(kBeams, {3000, 0}, {0, 3000});
  const auto copy = record<m::SpBeamInf>(m::kBeam, 2);
  EXPECT_EQ(copy.Line.LineKind, -1);
  EXPECT_EQ(copy.Line.LineNo, 1);
  EXPECT_EQ(copy.Line.PointNo, (std::array<m::I4, 2>{100, 110}));
  EXPECT_EQ(copy.Line.EndSpKind, (std::array<m::I2, 2>{m::kPillar, m::kPillar}));
  // Across the axes the offsets change places.
  EXPECT_EQ(copy.Line.EndX, source.Line.EndY);
  EXPECT_EQ(copy.Line.EndY, source.Line.EndX);
  EXPECT_EQ(record<m::SpBeamInf>(m::kBeam, 1), source);
}

// A sleeve placed by the sleeve placement then takes the source's record but for its place.
TEST_F(CopyRecords, SleeveKeepsTheSourceRecord) {
  auto source = record<m::SpSleeveInf>(m::kSleeve, 1);
  copyOnce(kSleeves, {1000, 140}, {4000, 0});
  const auto copy = record<m::SpSleeveInf>(m::kSleeve, 2);
  EXPECT_EQ(copy.HostSpId, 1);
  EXPECT_NEAR(copy.PosX, 4000, 1);
  source.PosX = copy.PosX, source.PosY = copy.PosY;
  EXPECT_EQ(copy, source);
}

// A floor goes through the floor placement into the bay clicked, then takes the source's record
// but for its outline; into its own bay the placement tells the place is taken.
TEST_F(CopyRecords, FloorThroughItsPlacement) {
  constexpr int kFloors = 5;
  placeFloorInFirstBay();
  addColumns({4, 6});
  frame.type = 2;
  manager.commandStart(56);
  for (const Point p : {Point{9000, 0}, Point{9000, 6000}, Point{12000, 3000}}) click(p.x, p.y);
  manager.cancelAll();
  frame.type = 0;
  auto source = record<m::SpFloorInf>(m::kFloor, 1);
  manager.commandStart(84);
  frame.spType = kFloors;
  manager.commandEvent(Event::notice(model::kPtTypeChange));
  click(3000, 3000);
  click(3000, 3000);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"床配置 確認|指定位置には既に床が存在します"}));
  click(9000, 3000);
  manager.cancelAll();
  ASSERT_EQ(context.plan.groupMatch("4#*"), (std::vector<std::string>{"4#1#S#S1", "4#2#S#S1"}));
  const auto copy = record<m::SpFloorInf>(m::kFloor, 2);
  std::vector<std::pair<int, int>> lines;
  for (const auto& v : copy.Vertex) lines.emplace_back(v.VtxKind, v.VtxNo);
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::pair<int, int>>{{-2, 1}, {-2, 2}, {-1, 2}, {-1, 3}}));
  source.Vertex = copy.Vertex, source.VtxCount = copy.VtxCount, source.SlabType = copy.SlabType;
  EXPECT_EQ(copy, source);
  expectNoStrayFigures();
  expectSameAfterReopen();
}

TEST_F(CopyRecords, SetBackColumnRefused) {
  auto& services = place::placementPart(commandContext);
  auto ctx = services.build();
  m::SpPutInf put;
  m::ClearMakeSpInf(put);
  put.PointElm = {points[4], points[6]};
  ASSERT_EQ(m::MakeSpart(ctx, m::kSBPillar, put), 0);
  const auto before = context.plan.elementMap();
  manager.commandStart(84);
  frame.spType = kColumns;
  manager.commandEvent(Event::notice(model::kPtTypeChange));
  click(11700, 0);  // the foot's face
  EXPECT_EQ(messages.shown, (std::vector<std::string>{kCopyNoSetBack}));
  EXPECT_EQ(messages.notices, messages.shown) << "under the information icon";
  EXPECT_EQ(messages.beeps, 1);
  EXPECT_EQ(host.guide, kCopySourceGuide);
  // Back to a source: a column picked now is copied.
  click(0, 0);
  click(18000, 0);
  manager.cancelAll();
  EXPECT_EQ(context.plan.groupMatch("5#*").size(), 5u);
  EXPECT_EQ(context.plan.groupMatch("6#*").size(), 1u);
}

TEST_F(CopyRecords, HiddenMarksRefuseTheStart) {
  context.plan.setLayerInfo(20, "1_mark層", false, false, true);
  manager.commandStart(84);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{kNoPlace}));
}

}  // namespace
}  // namespace planeditor::commands::edit
