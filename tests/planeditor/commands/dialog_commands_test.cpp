/*
 * Drives the print command and the floor-switch command against fake dialogs and checks the
 * dialog's life, the drag frame, the messages and the prints. The command owns its dialog through
 * a unique_ptr, so the fakes write into a Life and a list of prints that belong to the test and
 * outlast them. Events mostly go straight to eventAction, which gives true when the command ends
 * and false while it goes on; one test runs through the driver's manager instead. The floor switch
 * is checked from a table of dialog settings and expected messages.
 */
#include <gtest/gtest.h>

#include "planeditor/commands/floor_switch_command.h"
#include "planeditor/commands/print_command.h"
#include "planeditor/model/plan_layers.h"
#include "tests/planeditor/support/command_driver.h"
#include "tests/planeditor/support/command_fakes.h"

namespace planeditor::commands {
namespace {

using platform::cad::Point;

// The dialog's life the commands see: shown, then closed once, whatever ends the command.
struct Life {
  int shown = 0, closed = 0;
};

struct FakePrint : PrintDialog {
  explicit FakePrint(Life& l, std::vector<std::optional<Point>>& p) : life(l), prints(p) {}
  void show() override { ++life.shown; }
  // The count rises even if the dialog is already gone, so the tests that expect closed == 1 also
  // catch a second close.
  void close() override { ++life.closed, gone = true; }
  bool open() const override { return !gone; }
  std::pair<double, double> paperSize() const override { return {297, 210}; }
  double scale() const override { return 50; }
  // The optional is kept as it came, so a missing origin stays distinct from a point at (0, 0).
  void printOut(const std::optional<Point>& origin) override { prints.push_back(origin); }
  Life& life;
  std::vector<std::optional<Point>>& prints;
  bool gone = false;
};

struct DragControl : tests::planeditor::RecordingControl {
  void setDragFrame(double w, double h) override { frame = {w, h}; }
  void resetDrag() override { frame = {0, 0}; }
  std::pair<double, double> frame{};
};

// Keeps the severity and title of titled messages and drops their body: "i:" for information, "w:"
// for a warning. Untitled texts are kept without a prefix.
struct Titled : MessageBox {
  void inform(const std::string& text) override { shown.push_back(text); }
  void informTitled(const std::string& title, const std::string&) override { shown.push_back("i:" + title); }
  void warnTitled(const std::string& title, const std::string&) override { shown.push_back("w:" + title); }
  std::vector<std::string> shown;
};

class DialogCommandsTest : public ::testing::Test {
 protected:
  DialogCommandsTest() : manager(host, context.plan) { model::makePlanLayers(context.plan); }
  model::EditorContext context;
  tests::planeditor::RecordingHost host;
  DragControl control;
  Titled messages;
  Life life;
  std::vector<std::optional<Point>> prints;
  // Built from host and context.plan, so it has to be declared after both: members are initialised
  // in the order of declaration.
  CommandManager manager;
};

TEST_F(DialogCommandsTest, PrintByScaleFollowsThePaperThenPrintsAtTheClick) {
  PrintCommand print(manager, control, [this] { return std::make_unique<FakePrint>(life, prints); });
  print.execute();
  EXPECT_EQ(life.shown, 1);
  EXPECT_FALSE(print.eventAction(Event::click(1, 5, 5)));  // no origin asked yet
  EXPECT_FALSE(print.eventAction(Event::notice(kDlgScaleEnd)));
  // The frame is the paper times the scale: 297 * 50 = 14850 wide and 210 * 50 = 10500 high.
  EXPECT_EQ(control.frame, (std::pair<double, double>{297 * 50, 210 * 50}));
  EXPECT_EQ(host.guide, "印刷の基準点を入力してください。 Enter : 原点");
  EXPECT_TRUE(print.eventAction(Event::click(1, 100, 200)));
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0], (Point{100, 200}));
  EXPECT_EQ(control.frame, (std::pair<double, double>{0, 0}));
  EXPECT_EQ(life.closed, 1);
}

TEST_F(DialogCommandsTest, TheDialogGoesOnEveryEnd) {
  for (const Event& end : {Event::notice(kDlgOkEnd), Event::notice(kDlgCancelEnd), Event::cancel()}) {
    // A fresh count for each end, declared before the command so that it is still there when the
    // command and its dialog are destroyed. The prints are shared, so one check after the loop
    // covers all three ends.
    Life l;
    PrintCommand print(manager, control, [&] { return std::make_unique<FakePrint>(l, prints); });
    print.execute();
    EXPECT_TRUE(print.eventAction(end));
    EXPECT_EQ(l.closed, 1);
  }
  EXPECT_TRUE(prints.empty());
}

// As the window runs it: Enter at the origin question prints at the drawing's origin, and the
// stack is idle again.
TEST_F(DialogCommandsTest, PrintByScaleAtTheOriginThroughTheManager) {
  // The driver brings its own manager and host; the name and guide are therefore read from it and
  // not from the fixture's host.
  tests::planeditor::CommandDriver driver(context.plan);
  driver.manager.registerCommand(2, [&](CommandManager& m) {
    return std::make_shared<PrintCommand>(m, control, [&] { return std::make_unique<FakePrint>(life, prints); });
  });
  driver.start(2);
  EXPECT_EQ(driver.host.comName, "印刷");
  driver.answer(kDlgScaleEnd);
  EXPECT_TRUE(driver.running());
  driver.enter();
  EXPECT_FALSE(driver.running());
  ASSERT_EQ(prints.size(), 1u);
  // An empty optional would not compare equal to a Point, so Enter has to hand over a real origin.
  EXPECT_EQ(prints[0], (Point{0, 0}));
  EXPECT_EQ(driver.guide(), kIdleGuide);
  EXPECT_EQ(life.closed, 1);
}

struct FakeFloors : FloorDialog {
  explicit FakeFloors(Life& l) : life(l) {}
  void show() override { ++life.shown; }
  void close() override { ++life.closed; }
  bool open() const override { return true; }
  int copySourceFloor() const override { return 0; }
  std::vector<int> copyTargetFloors() const override { return {}; }
  bool columnsOnly() const override { return false; }
  void buildList() override {}
  bool saveOnSwitch() const override { return save; }
  bool floorChanged() const override { return changed; }
  Life& life;
  bool save = false, changed = false;
};

struct SwitchCase {
  bool save, saveFails, changed;
  std::vector<std::string> shown;
};

class FloorSwitchTest : public DialogCommandsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(FloorSwitchTest, OkEndSavesWhenAskedAndTellsTheOutcome) {
  const SwitchCase& c = GetParam();
  int saves = 0;
  FloorSwitchHooks hooks;
  hooks.open = [&] {
    auto d = std::make_unique<FakeFloors>(life);
    d->save = c.save, d->changed = c.changed;
    return d;
  };
  // Counts the call, then returns saveFails: true reports a save that failed.
  hooks.savePlan = [&] { return ++saves, c.saveFails; };
  FloorSwitchCommand command(manager, context, control, messages, hooks);
  command.execute();
  EXPECT_EQ(host.comName, "階切替");
  EXPECT_TRUE(command.eventAction(Event::notice(kDlgOkEnd)));
  EXPECT_EQ(saves, c.save ? 1 : 0);
  EXPECT_EQ(messages.shown, c.shown);
  EXPECT_EQ(life.closed, 1);
}

// The changed flag decides between the confirmation and the warning. A failed save puts its own
// warning first, and the switch is still confirmed after it.
INSTANTIATE_TEST_SUITE_P(
    Table, FloorSwitchTest,
    ::testing::Values(SwitchCase{false, false, true, {"i:階切替 確認"}}, SwitchCase{false, false, false, {"w:階切替 不正"}},
                      SwitchCase{true, false, true, {"i:階切替 確認"}},
                      SwitchCase{true, true, true, {"w:ファイル保存不正", "i:階切替 確認"}}));

}  // namespace
}  // namespace planeditor::commands
