#include <gtest/gtest.h>

#include "planeditor/commands/window/window_commands.h"
#include "planeditor/model/plan_layers.h"
#include "tests/planeditor/support/command_driver.h"
#include "tests/planeditor/support/command_fakes.h"

namespace planeditor::commands::window {
namespace {

struct Quiet : MessageBox {
  void inform(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

class WindowCommandsTest : public ::testing::Test {
 protected:
  WindowCommandsTest() : driver(editor.plan), context(driver.manager, editor, control, soil, messages) {
    model::makePlanLayers(editor.plan);
    context.window = tests::planeditor::borrowed(dialogs);
    registerWindowCommands(context);
  }
  model::EditorContext editor;
  tests::planeditor::CommandDriver driver;
  tests::planeditor::RecordingControl control, soil;
  Quiet messages;
  WindowDialogs dialogs;
  CommandContext context;
};

// Without the window's dialogs every command still starts and leaves the stack idle (the modeless
// ones and the thickening display stay until Esc).
TEST_F(WindowCommandsTest, EveryNumberRunsWithoutDialogs) {
  WindowDialogs none;
  context.window = tests::planeditor::borrowed(none);
  for (const int number : {3, 4, 5, 14, 93, 94}) {
    driver.start(number);
    EXPECT_FALSE(driver.running()) << number;
  }
  for (const int number : {2, 20, 25}) {
    driver.start(number);
    driver.escape();
    EXPECT_FALSE(driver.running()) << number;
  }
}

TEST_F(WindowCommandsTest, PrinterKeepsTheChoiceAndACancelKeepsTheOld) {
  editor.printerName = "A";
  std::vector<std::string> offered;
  std::optional<std::string> answer = "B";
  dialogs.printer = [&](const std::string& current) { return offered.push_back(current), answer; };
  driver.start(3);
  EXPECT_EQ(editor.printerName, "B");
  answer.reset();
  driver.start(3);
  EXPECT_EQ(editor.printerName, "B");
  EXPECT_EQ(offered, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(driver.host.names.front(), "印刷設定");
}

// The master settings are asked for first; a "no" shows no dialog. The plan settings are not.
TEST_F(WindowCommandsTest, OnlyTheMasterSettingsAskFirst) {
  int asked = 0;
  bool go = false;
  std::vector<bool> shown;
  dialogs.confirmMaster = [&] { return ++asked, go; };
  dialogs.settings = [&](bool master, const std::function<void()>&) { shown.push_back(master); };
  driver.start(5);
  go = true;
  driver.start(5);
  driver.start(4);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(shown, (std::vector<bool>{true, false}));
  EXPECT_EQ(driver.host.names[driver.host.names.size() - 2], "物件基準値設定");
  EXPECT_EQ(control.redraws, 3);  // the drawing settles after each, asked or not
}

// The ID search highlights while its dialog is open; the highlight goes when it closes.
TEST_F(WindowCommandsTest, IdSearchTakesTheHighlightDownAfterTheDialog) {
  int searches = 0;
  dialogs.idSearch = [&](IdSearch&) { ++searches; };
  driver.start(94);
  EXPECT_EQ(searches, 1);
  EXPECT_EQ(control.redraws, 1);
  EXPECT_EQ(driver.host.names.front(), "ID検索");
  EXPECT_FALSE(driver.running());
}

TEST_F(WindowCommandsTest, MemberDisplayAppliesOnConfirm) {
  int applied = 0;
  dialogs.memberDisplay = [&](const std::function<void()>& apply) {
    apply();
    ++applied;
  };
  driver.start(14);
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(driver.host.names.front(), "部位選択表示");
  EXPECT_EQ(control.redraws, 1);
}

}  // namespace
}  // namespace planeditor::commands::window
