#include "planeditor/commands/command_manager.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "planeditor/commands/command_table.h"
#include "tests/planeditor/support/command_fakes.h"

namespace planeditor::commands {
namespace {

// A command that records what reaches it and ends on a scripted event.
struct Probe : Command {
  Probe(CommandManager& m, int number, std::vector<std::string>& log, bool endsAtOnce = false)
      : m(m), number(number), log(log), endsAtOnce(endsAtOnce) {
    m.setComName("cmd" + std::to_string(number));
    m.setGuide("guide" + std::to_string(number));
  }
  ~Probe() override { log.push_back("gone " + std::to_string(number)); }
  bool execute() override {
    log.push_back("execute " + std::to_string(number));
    return endsAtOnce;
  }
  bool onClick(short button, double x, double y, const std::string&) override {
    log.push_back("click " + std::to_string(number) + " " + std::to_string(button) + " " + fmt(x) + "," + fmt(y));
    return button == 2;
  }
  bool onText(const std::string& text, short button) override {
    log.push_back("text " + std::to_string(number) + " [" + (text == "\r" ? "CR" : text) + "] " + std::to_string(button));
    return false;
  }
  // Backspace reaches a command as its step back; logged as the text it was typed as.
  bool stepBack() override { return onText(kBackspace, 0), true; }
  bool onNumber(double v) override {
    log.push_back("number " + std::to_string(number) + " " + fmt(v));
    return false;
  }
  bool onCancel() override {
    log.push_back("cancel " + std::to_string(number));
    return true;
  }
  static std::string fmt(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
  CommandManager& m;
  int number;
  std::vector<std::string>& log;
  bool endsAtOnce;
};

// Draws a line on the plan per click: a stand-in for the auxiliary-line and delete commands.
struct Drawer : Command {
  Drawer(platform::cad::Document& plan, bool deletes) : plan(plan), deletes(deletes) {}
  bool onClick(short, double x, double y, const std::string&) override {
    if (deletes) {
      const auto all = plan.elements();
      if (!all.empty()) plan.remove({all.front()});
      plan.addPoint({x, y});  // the count stays as it was
    } else {
      plan.addLine({0, 0}, {x, y});
    }
    return false;
  }
  platform::cad::Document& plan;
  bool deletes;
};

class CommandManagerTest : public ::testing::Test {
 protected:
  CommandManagerTest() : manager(host, plan) {
    // While a pick list waits the window runs what is pending; with nothing more to come a real
    // window would wait, and a waiting list is ended.
    host.pump = [this] {
      if (pending.empty()) {
        if (endWaitsWhenIdle) endWaitsWhenIdle = false, manager.cancelAll();
        return;
      }
      auto next = std::move(pending.front());
      pending.pop_front();
      next();
    };
    for (int n : {11, 12, 14, 20, 21, 56, 95, 1001})
      manager.registerCommand(n, [this, n](CommandManager& m) { return std::make_shared<Probe>(m, n, log); });
    manager.registerCommand(4, [this](CommandManager& m) { return std::make_shared<Probe>(m, 4, log, true); });
    manager.registerCommand(33, [this](CommandManager&) { return std::make_shared<Drawer>(plan, false); });
    manager.registerCommand(76, [this](CommandManager&) { return std::make_shared<Drawer>(plan, true); });
    registerShellCommands(manager);
  }
  void click(double x, double y, short button = 1) { manager.commandEvent(Event::click(button, x, y, "0")); }
  void type(const std::string& text) {
    for (char c : text) manager.commandKeyPress(static_cast<unsigned char>(c));
  }

  // Declared before the manager: the commands it still holds at the end write to the log.
  tests::planeditor::RecordingHost host;
  std::deque<std::function<void()>> pending;
  bool endWaitsWhenIdle = false;
  platform::cad::Document plan;
  std::vector<std::string> log;
  CommandManager manager;
};

TEST(CommandTable, NumbersAreOrderedAndCarryTheirFlags) {
  const auto table = commandTable();
  EXPECT_EQ(table.size(), 127u);
  for (std::size_t i = 1; i < table.size(); ++i) EXPECT_LT(table[i - 1].number, table[i].number);
  EXPECT_STREQ(findCommand(999)->className, "clsCmdOptDAMeas");
  EXPECT_STREQ(findCommand(95)->className, "clsCmdOptDAMeas");
  for (int n : {10, 13, 29, 81, 148, 0, 1003}) EXPECT_EQ(findCommand(n), nullptr) << n;
  ASSERT_NE(findCommand(161), nullptr) << "the skimming area's item ends the running commands";
  for (int n : {11, 12, 92, 111, 112}) EXPECT_TRUE(findCommand(n)->flags & kKeepsStack) << n;
  for (int n : {33, 34, 35, 36, 37, 38, 41, 76}) EXPECT_TRUE(findCommand(n)->flags & kUndoable) << n;
  for (int n : {11, 12, 33, 41, 76, 77}) EXPECT_FALSE(findCommand(n)->flags & kClearsJournal) << n;
  for (int n : {1, 14, 20, 56, 1002}) EXPECT_TRUE(findCommand(n)->flags & kClearsJournal) << n;
}

TEST_F(CommandManagerTest, AZoomRunsOnTopAndGivesThePlacementItsTextsBack) {
  manager.commandStart(56);
  manager.commandStart(12);
  ASSERT_EQ(manager.depth(), 2);
  EXPECT_EQ(manager.levelNumber(1), 56);
  EXPECT_EQ(manager.levelNumber(2), 12);
  EXPECT_EQ(host.comName, "cmd12");
  click(0, 0);
  click(10, 10, 2);  // the zoom ends
  EXPECT_EQ(manager.depth(), 1);
  EXPECT_EQ(host.comName, "cmd56");
  EXPECT_EQ(host.guide, "guide56");
  click(5, 5);
  EXPECT_EQ(log.back(), "click 56 1 5,5");
}

TEST_F(CommandManagerTest, NumbersWithoutAClassCancelTheRunningCommandAndStartNothing) {
  for (int n : {10, 13}) {
    manager.commandStart(56);
    log.clear();
    manager.commandStart(n);
    EXPECT_EQ(manager.depth(), 0) << n;
    EXPECT_EQ(manager.currentCommand(), n);
    EXPECT_EQ(log, (std::vector<std::string>{"cancel 56", "gone 56"})) << n;
    EXPECT_EQ(host.guide, kIdleGuide);
    EXPECT_EQ(host.comName, "");
  }
}

TEST_F(CommandManagerTest, UndoRemovesTheAuxiliaryLinesOnceThenIsDisabled) {
  manager.commandStart(33);
  click(1000, 0);
  click(0, 1000);
  EXPECT_TRUE(host.undo);
  EXPECT_EQ(plan.elementCount(), 2u);
  manager.commandStart(77);
  EXPECT_EQ(plan.elementCount(), 0u);
  EXPECT_FALSE(host.undo);
  manager.commandStart(33);
  click(5, 5);
  manager.commandStart(11);  // not undoable: the item goes off
  manager.commandStart(77);
  EXPECT_EQ(plan.elementCount(), 1u);
  // The undo of an undo does nothing.
  manager.commandStart(33);
  click(6, 6);
  manager.commandStart(77);
  manager.commandStart(77);
  EXPECT_EQ(plan.elementCount(), 1u);
}

TEST_F(CommandManagerTest, ADeleteWithAnAddIsUndoneThoughTheCountStayed) {
  const auto kept = plan.addPoint({1, 1});
  manager.commandStart(76);
  click(9, 9);  // deletes one element and adds one
  EXPECT_EQ(plan.elementCount(), 1u);
  EXPECT_FALSE(plan.exists(kept));
  manager.commandStart(77);
  EXPECT_TRUE(plan.exists(kept));
  EXPECT_EQ(plan.elementCount(), 1u);
}

TEST_F(CommandManagerTest, UndoWithNothingChangedDoesNothing) {
  plan.addPoint({1, 1});
  manager.commandStart(76);
  manager.commandStart(77);
  EXPECT_EQ(plan.elementCount(), 1u);
  EXPECT_FALSE(host.undo);
}

TEST_F(CommandManagerTest, DeleteThenZoomFitDisablesUndo) {
  plan.addPoint({1, 1});
  manager.commandStart(76);
  click(9, 9);
  manager.commandStart(11);
  EXPECT_FALSE(host.undo);
  EXPECT_FALSE(manager.undoEnabled());
}

TEST_F(CommandManagerTest, EnableUndoMakesTheLastChangeUndoable) {
  manager.commandStart(20);
  plan.setUndoPoint();
  plan.remove(plan.elements());
  plan.addPoint({3, 3});
  manager.enableUndo();
  EXPECT_TRUE(host.undo);
  manager.commandStart(77);
  EXPECT_EQ(plan.elementCount(), 0u);
}

TEST_F(CommandManagerTest, SpaceRepeatsTheLastLevelOneCommandOnlyWhenOneRan) {
  type(" ");
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_TRUE(log.empty());
  manager.commandStart(4);  // ends in execute
  EXPECT_EQ(host.idleStarts, std::vector<int>{4});
  log.clear();
  type(" ");
  EXPECT_EQ(log, (std::vector<std::string>{"execute 4", "gone 4"}));
}

struct EnterCase {
  int inputMode;
  std::string typed;  // the stored command-name text when Enter comes
  std::string expected;
};

class EnterKeyTest : public CommandManagerTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterKeyTest, TurnsTheEnteredTextIntoTheEventOfTheInputMode) {
  manager.commandStart(95);
  manager.setInputMode(GetParam().inputMode);
  manager.setComName(GetParam().typed);
  log.clear();
  manager.commandKeyPress(13);
  const std::vector<std::string> expected =
      GetParam().expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{GetParam().expected};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(manager.levelComName(1), "");
}

INSTANTIATE_TEST_SUITE_P(Table, EnterKeyTest,
                         ::testing::Values(EnterCase{0, "12.5,30", "text 95 [CR] 0"},
                                           EnterCase{1, "12.5,30", "click 95 0 12.5,30"},
                                           EnterCase{1, " 12.5 , 30 ", "click 95 0 12.5,30"},
                                           EnterCase{1, "12.5,x", ""},
                                           EnterCase{1, "12.5", "text 95 [CR] 0"},
                                           EnterCase{2, "250", "number 95 250"},
                                           EnterCase{3, "250", "number 95 250"},
                                           EnterCase{2, "25o", "text 95 [CR] 0"},
                                           EnterCase{4, "G1", "text 95 [G1] 1"},
                                           EnterCase{5, "1,2", "text 95 [1,2] 1"}));

TEST_F(CommandManagerTest, EscBackspaceAndOtherKeys) {
  manager.commandStart(95);
  manager.setComName("ab梁");
  manager.commandKeyPress(8);
  EXPECT_EQ(log.back(), "text 95 [\b] 0");
  manager.restoreGuide(8);
  EXPECT_EQ(host.comName, "ab");
  manager.commandKeyPress('x');
  EXPECT_EQ(host.comName, "ab");
  manager.commandKeyPress(27);
  EXPECT_EQ(manager.depth(), 0);
}

// The step protocol of the base: Backspace steps back and beeps only where there is no step
// before; it never reaches onText. A cancel runs finish() and ends the command.
struct Stepper : Command {
  int steps = 1, beeps = 0, finished = 0, texts = 0;
  bool stepBack() override { return steps > 0 ? (--steps, true) : false; }
  void beep() override { ++beeps; }
  void finish() override { ++finished; }
  bool onText(const std::string&, short) override { return ++texts, false; }
};

TEST(CommandSteps, BackspaceStepsBackThenBeepsAndCancelFinishes) {
  Stepper c;
  EXPECT_FALSE(c.eventAction(Event::notice(kBackspace)));
  EXPECT_EQ(c.steps, 0);
  EXPECT_EQ(c.beeps, 0);
  EXPECT_FALSE(c.eventAction(Event::notice(kBackspace)));
  EXPECT_EQ(c.beeps, 1);
  EXPECT_EQ(c.texts, 0);
  EXPECT_FALSE(c.eventAction(Event::notice(kEnter)));
  EXPECT_EQ(c.texts, 1);
  EXPECT_EQ(c.finished, 0);
  EXPECT_TRUE(c.eventAction(Event::cancel()));
  EXPECT_EQ(c.finished, 1);
}

TEST_F(CommandManagerTest, ReferenceCommandsUseTheReferenceBoxes) {
  manager.registerCommand(112, [this](CommandManager& m) { return std::make_shared<Probe>(m, 112, log); });
  manager.commandStart(112);
  manager.restoreGuide(0);
  EXPECT_TRUE(host.reference);
  manager.commandStart(56);
  manager.restoreGuide(0);
  EXPECT_FALSE(host.reference);
}

// A command of the reference panel: its texts there, ending as told.
struct PanelProbe : Command {
  enum class End { AtOnce, OnClick, OnCancel };
  PanelProbe(CommandManager& m, int number, End end) : end(end) {
    m.setComName2("ref" + std::to_string(number));
    m.setGuide2("refguide" + std::to_string(number));
  }
  bool execute() override { return end == End::AtOnce; }
  bool onReferenceClick(short, double, double) override { return end == End::OnClick; }
  bool onCancel() override { return true; }
  End end;
};

TEST_F(CommandManagerTest, EveryReferenceCommandLeavesThePanelIdleHoweverItEnds) {
  using End = PanelProbe::End;
  struct Way {
    const char* name;
    End end;
    std::function<void()> finish;
  };
  const Way ways[] = {
      {"in its start", End::AtOnce, [] {}},
      {"on a click", End::OnClick, [this] { manager.commandEvent(Event::referenceClick(1, 0, 0)); }},
      {"on Esc", End::OnCancel, [this] { manager.commandEvent(Event::cancel()); }},
      {"by the next command", End::OnCancel, [this] { manager.commandStart(56); }},
  };
  int numbers = 0;
  for (const auto& def : commandTable()) {
    if (def.number < 92 || def.number > 116) continue;
    ++numbers;
    for (const Way& way : ways) {
      const int n = def.number;
      const End end = way.end;
      manager.registerCommand(n, [n, end](CommandManager& m) { return std::make_shared<PanelProbe>(m, n, end); });
      manager.cancelAll();
      manager.commandStart(n);
      if (way.end != End::AtOnce) {
        ASSERT_EQ(manager.depth(), 1) << n << " " << way.name;
        EXPECT_EQ(host.referenceGuide, "refguide" + std::to_string(n));
      }
      way.finish();
      EXPECT_EQ(host.referenceGuide, kIdleGuide) << n << " " << way.name;
      EXPECT_EQ(host.referenceName, "") << n << " " << way.name;
    }
  }
  EXPECT_EQ(numbers, 18);  // 92-95, 100-106, 110-116
  manager.cancelAll();
}

TEST_F(CommandManagerTest, AReferenceCommandEndingOverAnotherGivesThePanelBackToIt) {
  using End = PanelProbe::End;
  for (int n : {104, 112})
    manager.registerCommand(n, [n](CommandManager& m) { return std::make_shared<PanelProbe>(m, n, End::OnClick); });
  manager.registerCommand(111, [](CommandManager& m) { return std::make_shared<PanelProbe>(m, 111, End::AtOnce); });
  manager.commandStart(104);
  manager.commandStart(111);
  EXPECT_EQ(host.referenceGuide, "refguide104");
  EXPECT_EQ(host.referenceName, "ref104");
  manager.commandStart(112);
  manager.commandEvent(Event::referenceClick(1, 0, 0));
  EXPECT_EQ(manager.depth(), 1);
  EXPECT_EQ(host.referenceGuide, "refguide104");
  EXPECT_EQ(host.referenceName, "ref104");
  // Over a plan command the panel goes idle and the plan's boxes show that command's texts.
  manager.cancelAll();
  manager.commandStart(56);
  manager.commandStart(112);
  manager.commandEvent(Event::referenceClick(1, 0, 0));
  EXPECT_EQ(host.referenceGuide, kIdleGuide);
  EXPECT_EQ(host.referenceName, "");
  EXPECT_EQ(host.planGuide, "guide56");
  manager.cancelAll();
}

TEST_F(CommandManagerTest, AnEleventhLevelIsRefusedSilently) {
  manager.commandStart(56);
  for (int i = 0; i < 9; ++i) manager.commandStart(12);
  ASSERT_EQ(manager.depth(), 10);
  log.clear();
  manager.commandStart(12);
  EXPECT_EQ(manager.depth(), 10);
  EXPECT_TRUE(log.empty());
  manager.commandStart(14);  // full: not even the cancel runs
  EXPECT_EQ(manager.depth(), 10);
  manager.cancelAll();
  EXPECT_EQ(manager.depth(), 0);
}

// A command that ends on nothing, not even a cancel.
struct Stubborn : Command {
  bool onCancel() override { return false; }
};

TEST_F(CommandManagerTest, CancelAllDropsACommandThatDoesNotEnd) {
  manager.registerCommand(21, [](CommandManager&) { return std::make_shared<Stubborn>(); });
  manager.commandStart(21);
  manager.commandStart(12);
  manager.cancelAll();
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_EQ(manager.top(), nullptr);
}

// Starts another command from inside its own click: the manager is re-entered while the
// command's handler is still running.
struct Restarter : Command {
  explicit Restarter(CommandManager& m) : m(m) {}
  bool onClick(short, double, double, const std::string&) override {
    m.commandStart(14);  // cancels this very command while it runs
    return true;         // and says it has finished: nothing more is popped
  }
  CommandManager& m;
};

TEST_F(CommandManagerTest, ACommandEndedWhileItsHandlerRunsIsPoppedByIdentity) {
  manager.registerCommand(1001, [](CommandManager& m) { return std::make_shared<Restarter>(m); });
  manager.commandStart(1001);
  click(1, 1);
  ASSERT_EQ(manager.depth(), 1);
  EXPECT_EQ(manager.levelNumber(1), 14);  // the new command stays
}

// A pick list standing in for the element pick list: left steps, right takes.
struct Picker : Command {
  explicit Picker(int& chosen) : chosen(chosen) {}
  bool onClick(short button, double x, double, const std::string&) override {
    if (button != 2) return false;
    chosen = static_cast<int>(x);
    return true;
  }
  bool onCancel() override { return chosen = 0, true; }
  int& chosen;
};

// Opens a pick list inside its click and waits for it.
struct Asker : Command {
  Asker(CommandManager& m, std::vector<std::string>& log) : m(m), log(log) {}
  bool onClick(short, double, double, const std::string&) override {
    int chosen = -1;
    m.runNested(std::make_shared<Picker>(chosen));
    log.push_back("chose " + std::to_string(chosen));
    return false;
  }
  CommandManager& m;
  std::vector<std::string>& log;
};

TEST_F(CommandManagerTest, APickListRunsNestedAndGivesItsChoiceBack) {
  manager.registerCommand(21, [this](CommandManager& m) { return std::make_shared<Asker>(m, log); });
  manager.commandStart(21);
  pending.push_back([this] { click(0, 0, 1); });
  pending.push_back([this] { click(7, 0, 2); });
  click(1, 1);
  EXPECT_EQ(log.back(), "chose 7");
  EXPECT_EQ(manager.depth(), 1);
  // Another command started while the list waits ends the list and its caller.
  pending.push_back([this] { manager.commandStart(56); });
  click(1, 1);
  EXPECT_EQ(log.back(), "chose 0");
  EXPECT_EQ(manager.depth(), 1);
  EXPECT_EQ(manager.levelNumber(1), 56);
  // A list that nothing answers waits until everything is cancelled.
  manager.commandStart(21);
  endWaitsWhenIdle = true;
  click(1, 1);
  EXPECT_EQ(log.back(), "chose 0");
  EXPECT_EQ(manager.depth(), 0);
}

// A reference command whose click opens a pick list that shows its own guidance in the panel.
struct RefAsker : PanelProbe {
  RefAsker(CommandManager& m) : PanelProbe(m, 104, End::OnCancel), m(m) {}
  bool onReferenceClick(short, double, double) override {
    int chosen = -1;
    auto list = std::make_shared<Picker>(chosen);
    m.runNested(list);
    return false;
  }
  CommandManager& m;
};

TEST_F(CommandManagerTest, APickListOfAReferenceCommandGivesThePanelBackToIt) {
  manager.registerCommand(104, [](CommandManager& m) { return std::make_shared<RefAsker>(m); });
  // A plan command once ran a level up: the list's level must not be taken for it.
  manager.commandStart(56);
  manager.commandStart(12);
  manager.cancelAll();
  manager.commandStart(104);
  pending.push_back([this] {
    manager.setGuide2("pick list");
    EXPECT_EQ(host.referenceGuide, "pick list");
    // A key typed meanwhile shows the list's texts again in the owner's panel.
    manager.commandKeyPress('a');
    EXPECT_TRUE(host.reference);
    EXPECT_EQ(host.referenceGuide, "pick list");
  });
  pending.push_back([this] { click(7, 0, 2); });
  manager.commandEvent(Event::referenceClick(1, 0, 0));
  EXPECT_EQ(manager.depth(), 1);
  EXPECT_EQ(host.referenceGuide, "refguide104");
  EXPECT_EQ(host.referenceName, "ref104");
  manager.commandEvent(Event::cancel());
  EXPECT_EQ(host.referenceGuide, kIdleGuide);
  // A list run with no command running leaves the space key's command as it was.
  int chosen = -1;
  pending.push_back([this] { click(3, 0, 2); });
  manager.runNested(std::make_shared<Picker>(chosen));
  EXPECT_EQ(chosen, 3);
  manager.commandKeyPress(' ');
  EXPECT_EQ(manager.depth(), 1);
  EXPECT_EQ(manager.levelNumber(1), 104);
  manager.cancelAll();
}

}  // namespace
}  // namespace planeditor::commands
