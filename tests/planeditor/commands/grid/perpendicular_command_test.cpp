#include <gtest/gtest.h>

#include <cmath>

#include "tests/planeditor/commands/grid/grid_fixture.h"

namespace planeditor::commands::grid {
namespace {

using namespace fixture;

class PerpendicularTest : public GridCommandsTest {
 protected:
  PerpendicularTest() {
    dialogs.freePoint = [this](const FreePointRequest& r) {
      requests.push_back(r);
      return answer;
    };
    registerGridCommands(commandContext);
    makeGrid({0, 6000}, {0, 5000});
  }
  void click(double x, double y) { manager.commandEvent(Event::click(1, x, y, "0")); }
  std::vector<FreePointRequest> requests;
  std::optional<FreePointValues> answer;
};

TEST_F(PerpendicularTest, ThroughAPointAtRightAnglesToAnXGridLine) {
  mg::BlineRecord p;
  p.endX[0] = 3000;
  p.endY[0] = 2000;
  p.pointLink = -1;
  p.pointClass = 0;
  ASSERT_TRUE(ops().makeBline(mg::kPoint, p).ok);
  manager.commandStart(47);
  EXPECT_EQ(host.comName, "垂直補助線作成");
  click(0, 2500);  // X1
  EXPECT_EQ(host.guide, "垂線芯の始点とする点、または位置を指定してください");
  click(3000, 2000);
  EXPECT_EQ(host.guide, "垂線芯の始点を指定してください(Enter:通過点を始点に決定)");
  click(1000, 2037);  // taken on the perpendicular
  EXPECT_EQ(control.rubber, 1);
  // Backspace goes back to the start; the perpendicular stays.
  manager.commandEvent(Event::notice(kBackspace));
  EXPECT_EQ(host.guide, "垂線芯の始点とする点、または位置を指定してください");
  click(1000, 1990);
  click(5000, 2100);
  const auto lines = ops().index().ofKind(ops().auxLayer(), mg::kAuxAlongX);
  ASSERT_EQ(lines.size(), 1u);
  const auto* e = context.plan.element(lines.front());
  EXPECT_NEAR(e->points[0].x, 1000, 1e-9);
  EXPECT_NEAR(e->points[0].y, 2000, 1e-9);
  EXPECT_NEAR(e->points[1].x, 5000, 1e-9);
  EXPECT_NEAR(e->points[1].y, 2000, 1e-9);
  EXPECT_EQ(host.guide, "補助線の基準となる通り芯または表示復帰する通り芯を指定してください");
  EXPECT_FALSE(context.plan.look(ops().findBline(mg::kXLine, 1)));  // the base looks as before
}

TEST_F(PerpendicularTest, AFreePositionAsksForItsDistancesAndEnterTakesThePassingPointAsStart) {
  manager.commandStart(47);
  click(3000, 0);  // Y1: the new line runs along Y
  click(3000, 1500);
  EXPECT_EQ(host.guide, "始点位置の基準となる既存交点を指定してください");
  // Cancelled: the step stays.
  click(0, 0);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].type, 1);
  EXPECT_EQ(requests[0].dx, 3000);
  EXPECT_EQ(requests[0].dy, 1500);
  EXPECT_EQ(host.guide, "始点位置の基準となる既存交点を指定してください");
  answer = FreePointValues{2000, 1000, 0};
  click(0, 0);
  manager.commandEvent(Event::notice(kEnter));
  EXPECT_EQ(host.guide, "垂線芯の終点を指定してください");
  click(2050, 4000);
  const auto lines = ops().index().ofKind(ops().auxLayer(), mg::kAuxAlongY);
  ASSERT_EQ(lines.size(), 1u);
  const auto* e = context.plan.element(lines.front());
  EXPECT_NEAR(e->points[0].x, 2000, 1e-9);
  EXPECT_NEAR(e->points[0].y, 1000, 1e-9);
  EXPECT_NEAR(e->points[1].x, 2000, 1e-9);
  EXPECT_NEAR(e->points[1].y, 4000, 1e-9);
}

TEST_F(PerpendicularTest, AnAuxiliaryBaseGivesATwoPointLineAndAnEndTooCloseBeeps) {
  mg::BlineRecord r;
  r.endX = {0, 6000};
  r.endY = {0, 5000};
  ASSERT_TRUE(ops().makeBline(mg::kAuxTwoPoint, r).ok);
  manager.commandStart(47);
  click(3000, 2500);
  click(6000, 0);  // a grid crossing
  manager.commandEvent(Event::notice(kEnter));
  click(6000.3, 0.2);
  EXPECT_EQ(messages.beeps, 1);
  // Along the perpendicular of the slope 5000/6000, away from the crossing.
  click(6000 - 1000, 1200);
  EXPECT_EQ(ops().index().ofKind(ops().auxLayer(), mg::kAuxTwoPoint).size(), 2u);
  // Nothing under the click at the base pick: a beep.
  click(4000, 500);
  EXPECT_EQ(messages.beeps, 2);
}

// While the start and the end are given the pointer is held on the perpendicular through the
// passing point; the passing point and the start carry marks until they are taken back.
TEST_F(PerpendicularTest, ThePointerIsHeldOnThePerpendicularAndThePointsTakenAreMarked) {
  mg::BlineRecord p;
  p.endX[0] = 3000;
  p.endY[0] = 2000;
  p.pointLink = -1;
  p.pointClass = 0;
  ASSERT_TRUE(ops().makeBline(mg::kPoint, p).ok);
  manager.commandStart(47);
  click(0, 2500);  // X1: the perpendicular runs along X
  EXPECT_FALSE(control.holding);
  click(3000, 2000);
  ASSERT_TRUE(control.holding);
  ASSERT_TRUE(control.held);
  EXPECT_NEAR(control.held->base.x, 3000, 1e-9);
  EXPECT_NEAR(control.held->base.y, 2000, 1e-9);
  EXPECT_NEAR(std::fmod(control.held->angle, 180), 0, 1e-9);
  EXPECT_EQ(control.held->step, 180);
  ASSERT_EQ(control.marks.size(), 1u);
  EXPECT_EQ(control.modes.back()[1], 15);
  EXPECT_EQ(control.modes.back()[2], 3000);
  EXPECT_EQ(control.modes.back()[3], 2000);
  click(1000, 2037);  // the start
  ASSERT_EQ(control.marks.size(), 2u);
  EXPECT_EQ(control.modes.back()[2], 1000);
  EXPECT_EQ(control.modes.back()[3], 2000);
  // Back to the start: its mark goes, the hold stays; back to the passing point: both go.
  manager.commandEvent(Event::notice(kBackspace));
  EXPECT_EQ(control.marks.size(), 1u);
  EXPECT_TRUE(control.holding);
  manager.commandEvent(Event::notice(kBackspace));
  EXPECT_TRUE(control.marks.empty());
  EXPECT_FALSE(control.holding);
  click(3000, 2000);
  click(1000, 2000);
  click(5000, 2000);  // made: the restart lets the pointer go and takes the marks away
  EXPECT_EQ(ops().index().ofKind(ops().auxLayer(), mg::kAuxAlongX).size(), 1u);
  EXPECT_FALSE(control.holding);
  EXPECT_TRUE(control.marks.empty());
  click(0, 2500);
  click(3000, 2000);
  manager.commandEvent(Event::cancel());
  EXPECT_FALSE(control.holding);
  EXPECT_TRUE(control.marks.empty());
}

// A start by distance along a line: the existing point measured from shows in blue while the
// dialog is open; the measure drawn stays until the line is made.
TEST_F(PerpendicularTest, TheReferencePointShowsWhileTheDialogIsOpenAndTheMeasureStaysUntilTheEnd) {
  const std::uint32_t before = context.plan.paletteColor(31);
  std::vector<platform::cad::Look> during;
  std::uint32_t shown = 0;
  dialogs.freePoint = [&](const FreePointRequest&) {
    for (const auto& [no, look] : context.plan.looks())
      if (context.plan.element(no)->type == ElementType::Point) during.push_back(look);
    shown = context.plan.paletteColor(31);
    return std::optional<FreePointValues>(FreePointValues{1000, 0, 1});
  };
  manager.commandStart(47);
  click(0, 2500);     // X1: the perpendicular runs along X
  click(6000, 1500);  // on X2, away from its points
  ASSERT_EQ(host.guide, "始点位置の基準となる既存交点を指定してください");
  ASSERT_EQ(control.marks.size(), 1u);
  EXPECT_EQ(control.modes.back()[2], 6000);
  EXPECT_EQ(control.modes.back()[3], 1500);
  const std::size_t count = context.plan.elementCount();
  click(6000, 0);  // the crossing of X2 and Y1
  ASSERT_EQ(during.size(), 1u);
  EXPECT_EQ(during[0], (platform::cad::Look{31, -1, 5}));
  EXPECT_EQ(shown, 0x0000FFu);
  EXPECT_EQ(context.plan.paletteColor(31), before);
  for (const auto& [no, look] : context.plan.looks()) EXPECT_NE(context.plan.element(no)->type, ElementType::Point);
  EXPECT_EQ(context.plan.elementCount(), count + 1) << "the straight measure is still drawn";
  ASSERT_EQ(control.marks.size(), 1u) << "the mark moved to the passing point";
  EXPECT_EQ(control.modes.back()[2], 6000);
  EXPECT_EQ(control.modes.back()[3], 1000);
  ASSERT_TRUE(control.held);
  EXPECT_NEAR(control.held->base.y, 1000, 1e-9);
  EXPECT_TRUE(control.holding);
  click(1000, 1000);
  click(5000, 1000);
  EXPECT_EQ(ops().index().ofKind(ops().auxLayer(), mg::kAuxAlongX).size(), 1u);
  EXPECT_EQ(context.plan.elementCount(), count + 1) << "the measure gone, the new line there";
}

// The measures drawn for a start by distance stay while the reference point is awaited: a click
// that finds no usable point (nothing there, or a point off the carrying line) only beeps.
TEST_F(PerpendicularTest, AMissedReferencePointKeepsTheMeasuresDrawn) {
  manager.commandStart(47);
  click(0, 2500);     // X1: the perpendicular runs along X
  click(6000, 1500);  // on X2, away from its points
  const std::size_t count = context.plan.elementCount();
  click(6000, 0);  // the crossing of X2 and Y1; the dialog is cancelled
  ASSERT_EQ(requests.size(), 1u);
  ASSERT_EQ(host.guide, "始点位置の基準となる既存交点を指定してください");
  ASSERT_EQ(context.plan.elementCount(), count + 1) << "the straight measure is drawn";
  struct Miss {
    const char* what;
    Point at;
  };
  const Miss misses[] = {{"nothing under the click", {3000, 3000}}, {"a crossing off the carrying line", {0, 0}}};
  int beeps = messages.beeps;
  for (const Miss& m : misses) {
    click(m.at.x, m.at.y);
    EXPECT_EQ(messages.beeps, ++beeps) << m.what;
    EXPECT_EQ(requests.size(), 1u) << m.what;
    EXPECT_EQ(host.guide, "始点位置の基準となる既存交点を指定してください") << m.what;
    EXPECT_EQ(context.plan.elementCount(), count + 1) << m.what << ": the measure is still drawn";
  }
  manager.commandEvent(Event::cancel());
  EXPECT_EQ(context.plan.elementCount(), count) << "the measure goes with the command";
}

// In earthwork mode the base is highlighted again on the earthwork drawing after a step back; the
// plan's element of the same number keeps its own look.
TEST_F(PerpendicularTest, InEarthworkModeAStepBackHighlightsTheBaseOnTheEarthworkDrawing) {
  platform::cad::Document& soil = context.soil;
  soil.setLayerInfo(0, model::kGridLayer, false, true, true);
  soil.setLayerInfo(1, model::kAuxLayer, false, true, true);
  soil.setLayerInfo(2, model::kCrossLayer, false, true, true);
  context.sysMode = 1;
  auto& earth = mg::activeGridOps(context, 47);
  mg::BlineRecord r;
  r.endX = {-1000, 7000};
  r.endY = {2000, 2000};
  ASSERT_TRUE(earth.makeBline(mg::kAuxAlongX, r).ok);
  mg::BlineRecord p;
  p.endX[0] = 3000;
  p.endY[0] = 2000;
  p.pointLink = -1;
  p.pointClass = 0;
  earth.makeBline(mg::kPoint, p);
  const ElementNo base = earth.index().ofKind(earth.auxLayer(), mg::kAuxAlongX).front();
  ASSERT_TRUE(context.plan.exists(base)) << "the plan has an element of the same number";
  manager.commandStart(47);
  click(3000, 2000 + 0.0);  // the base line (the point is not on the grid layers)
  click(3000, 2000);        // the passing point
  ASSERT_EQ(host.guide, "垂線芯の始点を指定してください(Enter:通過点を始点に決定)");
  manager.commandEvent(Event::notice(kBackspace));
  EXPECT_EQ(soil.look(base), (platform::cad::Look{15, -1, 2}));
  EXPECT_FALSE(context.plan.look(base));
  manager.commandEvent(Event::cancel());
  EXPECT_FALSE(soil.look(base));
  EXPECT_FALSE(context.plan.hasLooks());
  context.sysMode = 0;
}

}  // namespace
}  // namespace planeditor::commands::grid
