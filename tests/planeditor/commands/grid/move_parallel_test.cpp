/*
 * Drives the command started as 39, which moves an auxiliary line parallel to itself: one click
 * picks the line, a second the reference, and a dialog shows the measured distance and returns the
 * wanted one. The tests answer that dialog through typed and read what it was shown from asked.
 * After a move or a cancelled dialog the command waits for a new line.
 */
#include <gtest/gtest.h>

#include "tests/planeditor/commands/grid/grid_fixture.h"

namespace planeditor::commands::grid {
namespace {

using namespace fixture;

// Sets up one auxiliary line along Y at x 1500; while typed is empty the dialog counts as
// cancelled.
class MoveParallelTest : public GridCommandsTest {
 protected:
  MoveParallelTest() {
    dialogs.moveParallel = [this](int kind, double measured) {
      asked.emplace_back(kind, measured);
      return typed;
    };
    // The base constructor registered the commands before this dialog was set, so they are
    // registered again.
    registerGridCommands(commandContext);
    makeGrid({0, 6000}, {0, 5000});
    mg::BlineRecord r;
    r.endX = {1500, 1500};
    r.endY = {500, 4500};
    int kind = mg::kAuxAlongY;
    EXPECT_EQ(ops().makeHline(kind, r, line), 0);
    id = ops().getBlineInf(line)->id;
  }
  // Looks the line up by kind and id at each call, as the id is what a move is checked to keep.
  const platform::cad::Element* current() { return context.plan.element(ops().findBline(mg::kAuxAlongY, id)); }
  void click(double x, double y) { manager.commandEvent(Event::click(1, x, y, "0")); }
  std::vector<std::pair<int, double>> asked;
  std::optional<double> typed;
  ElementNo line = 0;
  int id = 0;
};

// Distances are signed, the line's x less the reference's: 1500 - 6000 gives -4500, and typing
// -800 puts the line at 6000 - 800 = 5200.
TEST_F(MoveParallelTest, TheLineGoesToTheTypedDistanceFromTheReference) {
  manager.commandStart(39);
  EXPECT_EQ(host.guide, "移動する平行補助線を指定してください");
  click(1500, 2000);
  EXPECT_EQ(host.guide, "移動距離の基準となる通り芯(又は補助線)を指定してください");
  typed = -800;
  click(6000, 2000);  // X2: the line lies 4500 on its -X side
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, mg::kAuxAlongY);
  EXPECT_DOUBLE_EQ(asked[0].second, -4500);
  EXPECT_EQ(current()->points[0], (Point{5200, 500}));
  EXPECT_EQ(current()->points[1], (Point{5200, 4500}));
  EXPECT_EQ(ops().getBlineInf(ops().findBline(mg::kAuxAlongY, id))->id, id);
  // Itself as the reference: 0 shown, the line moves by the amount typed.
  typed = 300;
  click(5200, 2000);
  click(5200, 2000);
  EXPECT_DOUBLE_EQ(asked.back().second, 0);
  EXPECT_EQ(current()->points[0], (Point{5500, 500}));
}

// The refused reference leaves the pick in place, so the click on X1 still opens the dialog,
// showing 1500 - 0.
TEST_F(MoveParallelTest, AReferenceOfTheOtherDirectionOrACancelledDialogChangesNothing) {
  manager.commandStart(39);
  click(1500, 2000);
  click(3000, 0);  // Y1 runs along X: not a reference for a line along Y
  EXPECT_EQ(messages.beeps, 1);
  EXPECT_TRUE(asked.empty());
  click(0, 2000);  // X1
  EXPECT_DOUBLE_EQ(asked.back().second, 1500);
  EXPECT_EQ(current()->points[0], (Point{1500, 500}));  // the dialog was cancelled
  EXPECT_EQ(host.guide, "移動する平行補助線を指定してください");
}

TEST_F(MoveParallelTest, ALineWithAMemberIsNotPicked) {
  beamOn(line, {1500, 1000}, {1500, 3000});
  manager.commandStart(39);
  click(1500, 2000);
  EXPECT_EQ(messages.beeps, 1);
  EXPECT_EQ(host.guide, "移動する平行補助線を指定してください");
}

}  // namespace
}  // namespace planeditor::commands::grid
