// The earthwork driver of the command tests: a command started in earthwork mode runs on the
// earthwork drawing's control, the plan's is left alone.
#include <gtest/gtest.h>

#include "planeditor/commands/editor_commands.h"
#include "tests/planeditor/support/command_driver.h"

namespace {

TEST(EarthworkDriver, ACommandInEarthworkModeRunsOnTheEarthworkDrawing) {
  tests::planeditor::EarthworkDriver e;
  planeditor::commands::registerEditorCommands(e.context);
  EXPECT_TRUE(e.drawing().layerInfo(std::string("土工事寸法層"))) << "the earthwork drawing's layers are made";
  e.driver.start(95);  // distance and area: on the drawing of the mode
  ASSERT_TRUE(e.driver.running());
  e.driver.click(0, 0);
  e.driver.click(3000, 0);
  EXPECT_EQ(e.soil.fixed.size(), 2u);
  EXPECT_EQ(e.soil.rubber, 8);
  EXPECT_EQ(e.plan.redraws, 0);
  e.driver.enter();
  ASSERT_EQ(e.messages.shown.size(), 1u);
  EXPECT_NE(e.messages.shown[0].find("3000"), std::string::npos) << e.messages.shown[0];
  e.driver.escape();
  EXPECT_FALSE(e.driver.running());
}

}  // namespace
