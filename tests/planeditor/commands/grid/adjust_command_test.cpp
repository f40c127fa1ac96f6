/*
 * Drives commands 40 and 64, which lengthen and shorten an auxiliary line, through the command
 * manager as a user would: start, a click that picks the line, a click that gives the new end,
 * then Backspace or cancel. Results are read back from the plan, the guide text, the message and
 * beep counters and the pointer control, all shared through the grid fixture. A refused click
 * leaves the line as it was, and a finished adjustment returns to the pick, so one start can serve
 * several adjustments.
 */
#include <gtest/gtest.h>

#include "planeditor/model/member/current_records.h"
#include "platform/cad/geom.h"
#include "planeditor/model/member/user_area.h"
#include "tests/planeditor/commands/grid/grid_fixture.h"

namespace planeditor::commands::grid {
namespace {

using namespace fixture;
namespace mm = model::member;

class AdjustCommandTest : public GridCommandsTest {
 protected:
  // The line the tests adjust runs from (1000, 2000) to (4000, 2000); the coordinates and
  // distances in the tests follow from these ends.
  AdjustCommandTest() {
    makeGrid({0, 6000}, {0, 5000});
    mg::BlineRecord r;
    r.endX = {1000, 4000};
    r.endY = {2000, 2000};
    int kind = mg::kAuxAlongX;
    EXPECT_EQ(ops().makeHline(kind, r, line), 0);
    id = ops().getBlineInf(line)->id;
  }
  // Finds the line by its id on each call, because the id is what an adjustment is checked to
  // keep; `line` holds just the element number from before it.
  const platform::cad::Element* current() { return context.plan.element(ops().findBline(mg::kAuxAlongX, id)); }
  void click(double x, double y) { manager.commandEvent(Event::click(1, x, y, "0")); }
  ElementNo line = 0;
  int id = 0;
};

TEST_F(AdjustCommandTest, ExtendingMovesTheNearerEndToAPointBeyondTheLine) {
  manager.commandStart(40);
  EXPECT_EQ(host.comName, "平行補助線延長");
  EXPECT_EQ(host.guide, "延長する平行補助線を指定してください");
  click(3000, 2000);
  EXPECT_EQ(host.guide, "平行芯の延長点を指定してください");
  EXPECT_EQ(control.rubber, 1);
  // Between the ends: refused.
  click(2000, 2100);
  EXPECT_EQ(messages.beeps, 1);
  EXPECT_EQ(current()->points[1], (Point{4000, 2000}));
  // 5500 lies 1500 past the end at 4000 but 4500 from the one at 1000, so the right end moves. The
  // click's y of 2300 is dropped onto the line, giving y 2000.
  click(5500, 2300);
  EXPECT_EQ(current()->points[0], (Point{1000, 2000}));
  EXPECT_EQ(current()->points[1], (Point{5500, 2000}));
  EXPECT_EQ(ops().getBlineInf(ops().findBline(mg::kAuxAlongX, id))->id, id);  // the id is kept
  EXPECT_EQ(host.guide, "延長する平行補助線を指定してください");
  // Beyond the other end.
  click(3000, 2000);
  click(-500, 2000);
  EXPECT_EQ(current()->points[0], (Point{-500, 2000}));
}

TEST_F(AdjustCommandTest, ShrinkingCutsTheEndOnThePickedSide) {
  manager.commandStart(64);
  EXPECT_EQ(host.comName, "補助線縮小");
  // The pick itself chooses the end: 1200 is 200 from the left end and 2800 from the right.
  click(1200, 2000);  // near the left end
  EXPECT_EQ(host.guide, "芯の縮小点を指定してください");
  click(7000, 2000);  // beyond the line: refused
  EXPECT_EQ(messages.beeps, 1);
  click(2500, 1900);
  EXPECT_EQ(current()->points[0], (Point{2500, 2000}));
  EXPECT_EQ(current()->points[1], (Point{4000, 2000}));
  // Backspace goes back to the pick; with nothing picked it beeps.
  click(3800, 2000);
  manager.commandEvent(Event::notice(kBackspace));
  EXPECT_EQ(host.guide, "延長する補助線を指定してください");
  manager.commandEvent(Event::notice(kBackspace));
  // The counter runs on through the test: one beep from the refused point, one from this second
  // Backspace.
  EXPECT_EQ(messages.beeps, 2);
}

TEST_F(AdjustCommandTest, ABeamOnTheLineKeepsItsEndsOnIt) {
  // A beam on the line between points at x 1000 and 3000.
  int link = 1, cls = mg::kClassAux;
  ElementNo p1 = 0, p3 = 0;
  ops().makeCrosp({1000, 2000}, link, cls, p1);
  ops().makeCrosp({3000, 2000}, link, cls, p3);
  context.plan.setCurrentGroup("7#1#G#G1");
  const ElementNo beam = context.plan.addLine({1000, 2000}, {3000, 2000});
  context.plan.setCurrentGroup("");
  context.plan.setLayer(beam, context.plan.layerInfo("1_mark層")->number + 1);
  mm::SpProperty p;
  auto& b = p.current<mm::SpBeamInf>();
  b.Sect = {"G", "G1", 300, 600};
  b.Line.LineKind = mg::kAuxAlongX;
  // The beam refers to the line and its points by id, not by element number.
  b.Line.LineNo = id;
  b.Line.PointNo = {ops().getCrospInf(p1)->id, ops().getCrospInf(p3)->id};
  ASSERT_TRUE(mm::WriteSpUserArea(context.plan, p, beam, mm::kBeam, 1));
  manager.commandStart(64);
  click(3900, 2000);
  click(2000, 2000);  // would leave the beam's end at 3000 beyond the line
  EXPECT_EQ(messages.beeps, 1);
  EXPECT_EQ(current()->points[1], (Point{4000, 2000}));
  // The refused click kept the pick, so this is a second try at the same right end without picking
  // again.
  click(3000, 2000);  // exactly at the beam's end: taken
  EXPECT_EQ(current()->points[1], (Point{3000, 2000}));
}

TEST_F(AdjustCommandTest, ALineHiddenOnTheStoreyStaysHidden) {
  ASSERT_TRUE(ops().setHlineState(mg::currentFloor(context), true, {line}));
  manager.commandStart(40);
  EXPECT_TRUE(context.plan.element(line)->visible);
  click(3000, 2000);
  click(5000, 2000);
  // The line is shown while the command runs, so its hiding can be checked only after the cancel.
  manager.commandEvent(Event::cancel());
  EXPECT_EQ(current()->points[1], (Point{5000, 2000}));
  EXPECT_FALSE(current()->visible);
}

TEST_F(AdjustCommandTest, AHiddenGridRefusesTheCommand) {
  context.plan.setLayerFlags(model::kGridLayer, false, false, true);
  manager.commandStart(64);
  EXPECT_EQ(messages.texts.back(), "補助線延長 確認:通り芯非表示の状態で補助線調整を行うことは出来ません");
  EXPECT_EQ(manager.depth(), 0);
}

// While the new end is given the pointer is held on the picked line's direction: 0 degrees along
// X, 90 along Y, the line's own angle for a sloping one; a step back or the end lets it go.
TEST_F(AdjustCommandTest, ThePointerIsHeldOnThePickedLinesDirection) {
  mg::BlineRecord alongY, sloping;
  alongY.endX = {3000, 3000};
  alongY.endY = {500, 4500};
  sloping.endX = {1000, 5000};
  sloping.endY = {3000, 4000};
  ASSERT_TRUE(ops().makeBline(mg::kAuxAlongY, alongY).ok);
  ASSERT_TRUE(ops().makeBline(mg::kAuxTwoPoint, sloping).ok);
  struct Case {
    int command;
    Point at, foot;
    double angle;
  };
  // Each pick lies exactly on its line, so the expected foot equals the click. On the sloping
  // line, x 2000 is a quarter of the way from 1000 to 5000, so y is 3000 + 1000 / 4 = 3250.
  const Case cases[] = {
      {40, {2000, 2000}, {2000, 2000}, 0},
      {64, {3000, 1000}, {3000, 1000}, 90},
      {40, {2000, 3250}, {2000, 3250}, platform::cad::geom::getVectAngle({1000, 3000}, {5000, 4000})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    manager.commandStart(c.command);
    click(c.at.x, c.at.y);
    ASSERT_TRUE(control.holding);
    ASSERT_TRUE(control.held);
    EXPECT_NEAR(control.held->base.x, c.foot.x, 1e-6);
    EXPECT_NEAR(control.held->base.y, c.foot.y, 1e-6);
    EXPECT_NEAR(control.held->angle, c.angle, 1e-9);
    EXPECT_EQ(control.held->step, 180);
    manager.commandEvent(Event::notice(kBackspace));
    EXPECT_FALSE(control.holding);
    // Picks again so that the cancel has a hold to release, apart from the one Backspace released.
    click(c.at.x, c.at.y);
    manager.commandEvent(Event::cancel());
    EXPECT_FALSE(control.holding);
  }
}

}  // namespace
}  // namespace planeditor::commands::grid
