#include <gtest/gtest.h>

#include "tests/planeditor/commands/grid/grid_fixture.h"

namespace planeditor::commands::grid {
namespace {

using namespace fixture;

class PointDisplayTest : public GridCommandsTest {
 protected:
  PointDisplayTest() { makeGrid({0, 6000}, {0, 5000}); }
  void click(short button, double x, double y) { manager.commandEvent(Event::click(button, x, y, "0")); }
  bool visible(Point p) {
    const auto found = ops().getCrospAtPoint(p);
    return found && context.plan.element(found->first)->visible;
  }
};

TEST_F(PointDisplayTest, HiddenByAreaOrClickThenShownInRedAndChosen) {
  const std::uint32_t colour31 = context.plan.paletteColor(31);
  manager.commandStart(46);
  EXPECT_EQ(host.comName, "交点非表示");
  // An area around the two left points, then a right click ends the selection.
  click(1, -100, -100);
  EXPECT_EQ(control.rubber, 7);
  click(1, 100, 5100);
  EXPECT_EQ(host.guide, "選択追加または除外する交点を指定してください(右ボタン:選択終了)");
  EXPECT_EQ(context.plan.selectElements().size(), 2u);
  click(2, 0, 0);
  EXPECT_FALSE(visible({0, 0}));
  EXPECT_FALSE(visible({0, 5000}));
  // A right click at step 0 hides one at once.
  click(2, 6000, 0);
  EXPECT_FALSE(visible({6000, 0}));
  EXPECT_TRUE(visible({6000, 5000}));
  manager.commandEvent(Event::cancel());

  manager.commandStart(45);
  EXPECT_TRUE(visible({0, 0}));  // shown in red meanwhile
  EXPECT_EQ(context.plan.paletteColor(31), 0xFF0000u);
  EXPECT_EQ(context.plan.look(ops().getCrospAtPoint({0, 0})->first)->color, 31);
  click(2, 0, 0);  // chosen for good
  EXPECT_FALSE(context.plan.look(ops().getCrospAtPoint({0, 0})->first));
  // A visible point that was never hidden does not qualify.
  click(2, 6000, 5000);
  EXPECT_EQ(messages.beeps, 1);
  manager.commandEvent(Event::cancel());
  EXPECT_TRUE(visible({0, 0}));
  EXPECT_FALSE(visible({0, 5000}));
  EXPECT_FALSE(visible({6000, 0}));
  // The plan's colour table is as it was.
  EXPECT_EQ(context.plan.paletteColor(31), colour31);
}

TEST_F(PointDisplayTest, AnotherCommandHidesTheUnchosenPointsAgain) {
  manager.commandStart(46);
  click(2, 0, 0);
  manager.commandStart(45);
  EXPECT_TRUE(visible({0, 0}));
  manager.commandStart(46);  // clears the stack
  EXPECT_FALSE(visible({0, 0}));
  manager.commandEvent(Event::cancel());
  // Nothing hidden: every pick of 45 beeps and a cancel changes nothing.
  manager.commandStart(45);
  manager.commandEvent(Event::cancel());
  manager.commandStart(46);
  click(1, 5000, 4000);
  click(1, 5100, 4100);  // an empty area
  EXPECT_EQ(messages.beeps, 1);
  EXPECT_EQ(control.rubber, 7);
}

}  // namespace
}  // namespace planeditor::commands::grid
