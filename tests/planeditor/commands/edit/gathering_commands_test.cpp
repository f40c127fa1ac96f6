// The plan's commands on the gathering loop, one table: each opens the box at a first click on
// empty ground, Backspace at the corner takes the box off and gives the start's guide back, and
// a second start of the box draws it again.
#include <gtest/gtest.h>

#include "tests/planeditor/commands/edit/edit_fixture.h"

namespace planeditor::commands::edit::testing {
namespace {

class GatheringCommandsTest : public EditFixture {};

TEST_F(GatheringCommandsTest, EveryCommandOnTheLoopStepsBackFromTheCorner) {
  struct Row {
    const char* name;
    int command;
  };
  for (const Row& r : {Row{"部位削除", 76}, Row{"部位回転", 73}, Row{"包絡", 78}, Row{"領域複写", 86}}) {
    manager.commandStart(r.command);
    const std::string start = host.guide;
    const int beeps = messages.beeps;
    click(2000, 3000);  // empty ground: the first corner
    EXPECT_EQ(control.rubber, 7) << r.name;
    EXPECT_NE(host.guide, start) << r.name << ": the corner's own guide";
    backspace();
    EXPECT_EQ(control.rubber, 0) << r.name;
    EXPECT_EQ(host.guide, start) << r.name;
    EXPECT_EQ(messages.beeps, beeps) << r.name << ": a step back, no fault";
    click(2000, 3000);
    EXPECT_EQ(control.rubber, 7) << r.name << ": the box again";
    manager.commandEvent(Event::cancel());
  }
}

}  // namespace
}  // namespace planeditor::commands::edit::testing
