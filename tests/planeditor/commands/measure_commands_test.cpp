/*
 * Drives the measuring commands through a real CommandManager and checks what they tell the user
 * and what they leave in the plan. A test starts a command by number, feeds it clicks and notices
 * as events, and then reads the fakes. The fake control and the command share one plan, so each
 * redraw can record how many elements stood in it at that moment. That record shows a temporary
 * figure which is already gone when the event returns.
 */
#include "planeditor/commands/measure_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "tests/planeditor/support/command_fakes.h"

namespace planeditor::commands {
namespace {

using platform::cad::Point;

// Appends each fixed point whatever its index, so the size of fixed counts the calls since the
// last resetRubber, not distinct indexes.
struct MeasureControl : DrawingControl {
  void setFixedPoint(int index, Point p) override { fixed.push_back(p), (void)index; }
  void setRubber(platform::cad::RubberMode mode) override { rubber = mode; }
  void resetRubber() override { fixed.clear(), rubber = 0; }
  void resetDrag() override {}
  bool autoSnap() const override { return snapOn; }
  void setAutoSnap(bool on) override { snapOn = on; }
  // Ignores the clicked position and returns the preset point, so deciding whether it is near
  // enough is left to the command.
  std::optional<Point> snapPoint(Point, bool) override { return snap; }
  double pickUnit() const override { return 1; }
  void redraw() override { shownElements.push_back(plan ? plan->elementCount() : 0); }
  std::vector<Point> fixed;
  int rubber = 0;
  bool snapOn = false;
  std::optional<Point> snap;
  std::vector<std::size_t> shownElements;
  platform::cad::Document* plan = nullptr;
};

struct MeasureMessages : MessageBox {
  void inform(const std::string& text) override {
    // The text is stored before the hook runs, so a hook that looks at texts already finds the
    // current message.
    texts.push_back(text);
    if (shown) shown();
  }
  std::vector<std::string> texts;
  std::function<void()> shown;  // runs while the message stands
};

using NoHost = tests::planeditor::RecordingHost;

// The manager is declared last: it is built after the host and plan it takes, and destroyed before
// the control and messages its factories refer to.
class MeasureTest : public ::testing::Test {
 protected:
  MeasureTest() : manager(host, plan) {
    control.plan = &plan;
    // Both numbers get the same factory with the same arguments. The tests reach a length with
    // button 1 and an area with button 2.
    for (int n : {95, 999})
      manager.registerCommand(n, [this](CommandManager& m) {
        return std::make_shared<DistanceAreaCommand>(m, plan, control, messages, false);
      });
    manager.registerCommand(1001, [this](CommandManager& m) {
      return std::make_shared<RealDistanceCommand>(m, plan, control, messages);
    });
  }
  void click(double x, double y, short button) { manager.commandEvent(Event::click(button, x, y, "0")); }
  void enter() { manager.commandEvent(Event::notice(kEnter)); }

  NoHost host;
  platform::cad::Document plan;
  MeasureControl control;
  MeasureMessages messages;
  CommandManager manager;
};

// Two legs of 1000 give 2000. Nothing is told until Enter, since the number of points is open.
TEST_F(MeasureTest, LengthAlongLeftClickedPoints) {
  manager.commandStart(95);
  click(0, 0, 1);
  click(1000, 0, 1);
  click(1000, 1000, 1);
  EXPECT_EQ(control.fixed.size(), 3u);
  EXPECT_EQ(control.rubber, 8);
  enter();
  EXPECT_EQ(messages.texts, std::vector<std::string>{"長さ：　2000 mm"});
  EXPECT_EQ(control.shownElements.front(), 1u);  // the path was shown with the result
  EXPECT_EQ(plan.elementCount(), 0u);             // and is gone again
  EXPECT_EQ(manager.depth(), 1);                  // measuring goes on
}

TEST_F(MeasureTest, AreaOfRightClickedPointsInSquareMetres) {
  // Set before the command starts, so the later check also covers adding and removing the
  // temporary figure.
  plan.setUndoPoint();
  manager.commandStart(999);
  for (Point p : {Point{0, 0}, Point{1000, 0}, Point{1000, 1000}, Point{0, 1000}}) click(p.x, p.y, 2);
  click(5, 5, 1);  // a left click after a right one is ignored
  enter();
  EXPECT_EQ(messages.texts, std::vector<std::string>{"面積： 1 ㎡"});
  EXPECT_EQ(plan.elementCount(), 0u);
  EXPECT_FALSE(plan.changedSinceUndoPoint());
}

// The button also selects the command: 1 runs 95 for a length, 2 runs 999 for an area.
struct RoundedResultCase {
  std::vector<Point> points;
  short button;
  std::string shown;
};

class MeasureRoundingTest : public MeasureTest, public ::testing::WithParamInterface<RoundedResultCase> {};

// A half reached through the float error of the sum or the area still rounds up.
TEST_P(MeasureRoundingTest, HalvesRoundUpAlsoAHairBelow) {
  manager.commandStart(GetParam().button == 1 ? 95 : 999);
  for (Point p : GetParam().points) click(p.x, p.y, GetParam().button);
  enter();
  EXPECT_EQ(messages.texts, std::vector<std::string>{GetParam().shown});
}

// Areas round to two decimals: 1005 × 1000 mm² is 1.005 ㎡, which a double holds slightly too low,
// yet 1.01 is expected. 1.004 ㎡ becomes 1, without trailing zeros. Lengths round to whole
// millimetres: 8.7 out and 3.8 back is 12.5, shown as 13.
INSTANTIATE_TEST_SUITE_P(
    Table, MeasureRoundingTest,
    ::testing::Values(
        RoundedResultCase{{{0, 0}, {1005, 0}, {1005, 1000}, {0, 1000}}, 2, "面積： 1.01 ㎡"},
        RoundedResultCase{{{0, 0}, {2005, 0}, {2005, 1000}, {0, 1000}}, 2, "面積： 2.01 ㎡"},
        RoundedResultCase{{{0, 0}, {1004, 0}, {1004, 1000}, {0, 1000}}, 2, "面積： 1 ㎡"},
        RoundedResultCase{{{0, 0}, {2.3, 0}, {2.1, 0}}, 1, "長さ：　3 mm"},  // 2.4999999999999996
        RoundedResultCase{{{0, 0}, {8.7, 0}, {4.9, 0}}, 1, "長さ：　13 mm"},
        RoundedResultCase{{{0, 0}, {1000.4, 0}}, 1, "長さ：　1000 mm"}));

// One point makes no length and two points make no area. The right clicks after the first Enter
// also show that a failed attempt clears its points.
TEST_F(MeasureTest, TooFewPointsShowNothingAndStartAgain) {
  manager.commandStart(95);
  click(0, 0, 1);
  enter();
  click(0, 0, 2);
  click(1000, 0, 2);
  enter();
  EXPECT_TRUE(messages.texts.empty());
  click(0, 0, 1);
  // Takes back the only point, which also lifts the tie to the left button.
  manager.commandEvent(Event::notice(kBackspace));
  EXPECT_TRUE(control.fixed.empty());
  click(0, 0, 2);  // the mode is free again
  EXPECT_EQ(control.fixed.size(), 1u);
}

TEST_F(MeasureTest, ASnapPointInThePickBoxIsTaken) {
  manager.commandStart(95);
  control.snapOn = true;
  // Lies 5 from the click on each axis, inside the box, so the path starts at (5, 5). The second
  // snap point is 900 away in x, so the click itself counts: from (5, 5) to (1000, 0) is about
  // 995.01, shown as 995. Without snapping it would be 1000.
  control.snap = Point{5, 5};
  click(0, 0, 1);
  control.snap = Point{100, 100};  // outside the box of 10 pick units
  click(1000, 0, 1);
  enter();
  EXPECT_EQ(messages.texts.back(), "長さ：　995 mm");
}

struct RealCase {
  double length;
  const char* message;
};

class RealDistanceTest : public MeasureTest, public ::testing::WithParamInterface<RealCase> {};

TEST_P(RealDistanceTest, RoundsHalvesToEven) {
  manager.commandStart(1001);
  EXPECT_TRUE(control.snapOn);
  click(0, 0, 1);
  EXPECT_EQ(manager.inputMode(), kInputPoint);
  EXPECT_EQ(control.rubber, 14);
  click(GetParam().length, 0, 1);
  EXPECT_EQ(messages.texts, std::vector<std::string>{GetParam().message});
  EXPECT_EQ(plan.elementCount(), 0u);
  EXPECT_TRUE(control.snapOn);
}

INSTANTIATE_TEST_SUITE_P(Table, RealDistanceTest,
                         ::testing::Values(RealCase{1000.5, "取得距離 : 1000 mm"}, RealCase{1001.5, "取得距離 : 1002 mm"},
                                           RealCase{6000, "取得距離 : 6000 mm"}));

TEST_F(MeasureTest, RealDistanceBackspaceAndCancel) {
  manager.commandStart(1001);
  click(0, 0, 1);
  // Drops the first point. If it stayed, the next click would complete a distance and show a
  // message.
  manager.commandEvent(Event::notice(kBackspace));
  click(10, 0, 1);  // a first point again
  EXPECT_TRUE(messages.texts.empty());
  manager.commandEvent(Event::cancel());
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_TRUE(control.snapOn);
}

struct FigureCase {
  int command;
  short button;
  std::vector<Point> points;
};

class MeasuredFigureTest : public MeasureTest, public ::testing::WithParamInterface<FigureCase> {};

// The figure measured stands on the drawing while its result is told, and is gone from the
// drawing and from the picture once the message is closed.
TEST_P(MeasuredFigureTest, ShowsWhileTheResultIsToldAndGoesAfter) {
  // Stays empty if the message never appears, which keeps that case apart from a message shown
  // over an empty drawing.
  std::optional<std::size_t> shownAtMessage;
  messages.shown = [&] { shownAtMessage = control.shownElements.empty() ? 0 : control.shownElements.back(); };
  manager.commandStart(GetParam().command);
  for (Point p : GetParam().points) click(p.x, p.y, GetParam().button);
  // Command 1001 has already told its result at the second click; the other two wait for Enter.
  if (GetParam().command != 1001) enter();
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(shownAtMessage, std::optional<std::size_t>(1)) << "the last redraw before the message showed the figure";
  EXPECT_EQ(plan.elementCount(), 0u);
  ASSERT_FALSE(control.shownElements.empty());
  EXPECT_EQ(control.shownElements.back(), 0u) << "the last redraw shows it gone";
}

INSTANTIATE_TEST_SUITE_P(Table, MeasuredFigureTest,
                         ::testing::Values(FigureCase{95, 1, {{0, 0}, {1000, 0}, {1000, 1000}}},
                                           FigureCase{999, 2, {{0, 0}, {1000, 0}, {1000, 1000}}},
                                           FigureCase{1001, 1, {{0, 0}, {1000, 0}}}));

// 1234567 has seven digits, where default stream formatting would switch to an exponent. Negative
// zero must lose its sign.
TEST(PlainNumber, NoGroupingNoTrailingZeros) {
  EXPECT_EQ(plainNumber(2000), "2000");
  EXPECT_EQ(plainNumber(1.5), "1.5");
  EXPECT_EQ(plainNumber(12.25), "12.25");
  EXPECT_EQ(plainNumber(1234567), "1234567");
  EXPECT_EQ(plainNumber(-0.0), "0");
}

}  // namespace
}  // namespace planeditor::commands
