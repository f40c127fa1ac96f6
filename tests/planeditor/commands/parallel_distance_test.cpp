/*
 * Checks the command that measures the distance between two picked elements, using a fixed drawing
 * of grid lines, crossing points and a polyline. Clicks go through the CommandManager; results are
 * read from the dialog texts and the clipboard, refusals from the beep count. The drawing holds
 * nine elements, and a count back at nine shows that the command's helper lines are gone.
 */
#include "planeditor/commands/parallel_distance.h"
#include "tests/planeditor/support/command_fakes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/cad/geom.h"

namespace planeditor::commands {
namespace {

using platform::cad::ElementNo;
using platform::cad::Point;
namespace geom = platform::cad::geom;

struct ParallelControl : tests::planeditor::RecordingControl {
  ParallelControl() : RecordingControl(20) {}
};

struct Ui : MessageBox {
  void inform(const std::string& text) override { informed.push_back(text); }
  void warn(const std::string& text) override { warned.push_back(text); }
  void beep() override { ++beeps; }
  void showDistanceDialog(const std::string& text) override { dialog.push_back(text); }
  void setClipboardText(const std::string& text) override { clipboard = text; }
  std::vector<std::string> informed, warned, dialog;
  std::string clipboard;
  int beeps = 0;
};

// Pumping events cancels every running command, so a command that pumped between two picks would
// lose its first one.
struct ParallelHost : tests::planeditor::RecordingHost {
  void pumpEvents() override { manager->cancelAll(); }
  // Set in the fixture's constructor before a command runs, because pumpEvents dereferences it.
  CommandManager* manager = nullptr;
};

class ParallelDistanceTest : public ::testing::Test {
 protected:
  ParallelDistanceTest() : manager(host, plan) {
    host.manager = &manager;
    model::makePlanLayers(plan);
    storeys = {{"1", "2", 26, 3500}};
    manager.registerCommand(21, [this](CommandManager& m) {
      return std::make_shared<ParallelDistanceCommand>(m, plan, reference, control, ui, storeys, current);
    });
    // Elements go to the layer set last, so each of these calls decides where the ones after it
    // are drawn.
    plan.setLayerInfo(0, model::kGridLayer, true, true, true);
    gridA = plan.addLine({0, -5000}, {0, 20000});
    gridB = plan.addLine({6000, -5000}, {6000, 20000});
    // Drawn downwards, against the direction of the other upright lines.
    gridOpposite = plan.addLine({9000, 20000}, {9000, -5000});
    gridTilted = plan.addLine({12000, 0}, geom::angPos({12000, 0}, 92, 20000));
    // These two differ by only 0.5 degrees, but across zero: subtracting 0.3 from 359.8 gives
    // 359.5.
    gridNearZero = plan.addLine({-20000, 30000}, geom::angPos({-20000, 30000}, 0.3, 10000));
    gridNearZero2 = plan.addLine({-20000, 31000}, geom::angPos({-20000, 31000}, 359.8, 10000));
    plan.setLayerInfo(2, model::kCrossLayer, true, true, true);
    crossA = plan.addPoint({-6000, -3000});
    crossB = plan.addPoint({-3000, 1000});
    plan.setLayerInfo(27, "2_element層", true, true, true);
    poly = plan.addPoly({{20000, 0}, {30000, 0}, {30000, 1000}, {20000, 1000}}, false);
  }
  void click(double x, double y) { manager.commandEvent(Event::click(1, x, y, "0")); }

  ParallelHost host;
  platform::cad::Document plan, reference;
  ParallelControl control;
  Ui ui;
  std::vector<model::Storey> storeys;
  int current = 0;
  CommandManager manager;
  ElementNo gridA, gridB, gridOpposite, gridTilted, gridNearZero, gridNearZero2, crossA, crossB, poly;
};

// The clicks are 2000 apart in y, yet the result is the perpendicular 6000 and not the roughly
// 6325 between the clicked positions.
TEST_F(ParallelDistanceTest, TwoGridLines6000Apart) {
  manager.commandStart(21);
  click(0, 1000);
  EXPECT_EQ(host.guide, "2つ目の要素を選択して下さい");
  click(6000, 3000);
  EXPECT_EQ(ui.dialog, std::vector<std::string>{"6000"});
  EXPECT_EQ(ui.clipboard, "6000");
  EXPECT_EQ(plan.elementCount(), 9u);  // the result line is gone again
  EXPECT_TRUE(plan.selectElements().empty());
  EXPECT_EQ(host.guide, "1つ目の要素を選択して下さい");
}

// The command starts again after each result, so four clicks give two measurements.
TEST_F(ParallelDistanceTest, TheSameLineTwiceGivesZeroAndOppositeLinesAreMeasured) {
  manager.commandStart(21);
  click(0, 1000);
  click(0, 3000);
  click(0, 1000);
  click(9000, 3000);
  EXPECT_EQ(ui.dialog, (std::vector<std::string>{"0", "9000"}));
}

// 3000 across and 4000 up give 5000. The refused grid line costs only a beep; the first point
// stays picked.
TEST_F(ParallelDistanceTest, TwoCrossingPointsGiveTheirStraightDistance) {
  manager.commandStart(21);
  click(-6000, -3000);
  click(6000, 3000);  // a grid line is not taken after a point
  EXPECT_EQ(ui.beeps, 1);
  click(-3000, 1000);
  EXPECT_EQ(ui.dialog, std::vector<std::string>{"5000"});
}

// The tilted line runs at 92 degrees against 90 for the first one.
TEST_F(ParallelDistanceTest, TwoDegreesOffIsRefusedAtThePick) {
  manager.commandStart(21);
  click(0, 1000);
  const Point onTilted = geom::angPos({12000, 0}, 92, 5000);
  click(onTilted.x, onTilted.y);
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_TRUE(ui.dialog.empty());
  click(6000, 0);  // still waiting for the second element
  EXPECT_EQ(ui.dialog, std::vector<std::string>{"6000"});
}

TEST_F(ParallelDistanceTest, DirectionsOnEitherSideOfZeroDegreesAreParallel) {
  manager.commandStart(21);
  const Point a = geom::angPos({-20000, 30000}, 0.3, 5000), b = geom::angPos({-20000, 31000}, 359.8, 5000);
  click(a.x, a.y);
  click(b.x, b.y);
  ASSERT_EQ(ui.dialog.size(), 1u);
  EXPECT_TRUE(ui.warned.empty());
}

// The side nearest the click gives the direction: y = 1000 is level and does not suit an upright
// grid line, while x = 30000 does, giving 30000 - 6000 = 24000.
TEST_F(ParallelDistanceTest, APolylineIsMeasuredFromTheSideNearestTheClick) {
  manager.commandStart(21);
  click(25000, 1000);  // the third side, y = 1000
  click(0, 1000);     // the grid line is not parallel to it: refused
  EXPECT_EQ(ui.beeps, 1);
  manager.commandEvent(Event::cancel());
  EXPECT_EQ(plan.elementCount(), 9u);  // the side's marker line is gone
  manager.commandStart(21);
  click(30000, 500);  // the second side, x = 30000
  click(6000, 100);
  EXPECT_EQ(ui.dialog, std::vector<std::string>{"24000"});
  EXPECT_EQ(plan.elementCount(), 9u);
}

}  // namespace
}  // namespace planeditor::commands
