/*
 * Runs the union command (8), which adds the members of another saved plan to the open one. The
 * command asks choosePlan for a file, checks it and hands a UnionSession to showDialog, where the
 * test's inDialog plays the user by calling copy with the ticked storeys. The tests then compare
 * the open plan's member counts, the messages, the draw lock and the number of floorShown calls.
 * The other plan reaches the command only as a file path, so a test must save it before it starts
 * the command.
 */
#include "planeditor/commands/file/union_command.h"

#include <gtest/gtest.h>

#include "planeditor/model/member/grid_kinds.h"
#include "platform/cad/byte_area.h"
#include "tests/planeditor/support/command_fakes.h"
#include "tests/planeditor/support/plan_union_fixture.h"
#include "tests/support/temp_dir.h"

namespace planeditor::commands::file {
namespace {

namespace fs = std::filesystem;
namespace pf = model::plan_files;
using platform::cad::Point;

struct UnionControl : ::tests::planeditor::QuietControl {
  UnionControl() : QuietControl(5) {}
  // Keeps the whole sequence; the tests look at the last entry, which must be false once the
  // command is over, after a failure as well.
  void setDrawLock(bool on) override { locks.push_back(on); }
  std::vector<bool> locks;
};

struct UnionMessages : MessageBox {
  void inform(const std::string& text) override { texts.push_back(text); }
  // Warnings share the list with plain messages under a "!" mark, so a test can check the order in
  // which the two kinds came.
  void warn(const std::string& text) override { texts.push_back("!" + text); }
  bool askOkCancel(const std::string& text) override { return asked.push_back(text), answer; }
  std::vector<std::string> texts, asked;
  bool answer = true;
};

using Host = ::tests::planeditor::RecordingHost;

class UnionCommandTest : public ::testing::Test {
 protected:
  // Both plans live under temp, which is declared first: the folder exists before they are built
  // and goes after they are destroyed.
  UnionCommandTest() : open(temp.path(), "PlanA"), other(temp.path(), "PlanB"), manager(host, open.c.plan) {
    open.grid();
    other.grid();
    // Two points on three storeys give PlanB six columns; the open plan gets only its grid, so
    // every column counted there later came from a union.
    for (const Point p : {Point{0, 0}, Point{6000, 0}}) {
      other.column(p, 1);
      other.column(p, 2);
      other.column(p, 3);
    }
    other.save();
    hooks.choosePlan = [this](const std::string& title, const std::string& filter, const std::string& folder) {
      asked.push_back({title, filter, folder});
      return chosen;
    };
    // The dialog is over when this returns, so inDialog has to do all its work on the session
    // inside the call.
    hooks.showDialog = [this](UnionSession& session) {
      ++dialogs;
      if (inDialog) inDialog(session);
    };
    hooks.floorShown = [this] { ++shown; };
    commandContext.planUnion = ::tests::planeditor::borrowed(hooks);
    registerUnionCommand(commandContext);
  }
  ::tests::TempDir temp;
  ::tests::UnionPlan open;
  ::tests::UnionPlan other;
  Host host;
  CommandManager manager;
  UnionControl control;
  UnionMessages messages;
  UnionHooks hooks;
  CommandContext commandContext{manager, open.c, control, control, messages};
  // Empty means the file dialog was cancelled.
  std::optional<std::string> chosen;
  // Title, filter and folder of each request, in that order.
  std::vector<std::array<std::string, 3>> asked;
  std::function<void(UnionSession&)> inDialog;
  int dialogs = 0;
  int shown = 0;
};

TEST_F(UnionCommandTest, CancellingTheFileDialogEndsSilently) {
  manager.commandStart(8);
  // An assertion, since the lines below index the first entry.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0][0], "伏図加算図面選択");
  EXPECT_EQ(asked[0][1], "図面ファイル(*.dav)|*.dav");
  EXPECT_EQ(fs::path(asked[0][2]), temp.path());
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(manager.depth(), 0);
  // Searched for anywhere in the record, so a name set after it does not matter.
  EXPECT_NE(std::find(host.names.begin(), host.names.end(), "伏図加算"), host.names.end());
  EXPECT_NE(std::find(host.guides.begin(), host.guides.end(), "伏図合算を行う物件を選択してください"), host.guides.end());
}

TEST_F(UnionCommandTest, ACheckThatFailsShowsItsMessageAndChangesNothing) {
  // Writes the open plan's own file, so that the path chosen below exists and the refusal is about
  // choosing the same plan.
  open.save();
  const std::size_t before = open.c.plan.elementCount();
  chosen = open.c.planFile().string();
  manager.commandStart(8);
  EXPECT_EQ(messages.texts, std::vector<std::string>{"!現在作業中の図面は選択できません。"});
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(open.c.plan.elementCount(), before);
}

TEST_F(UnionCommandTest, TheCopyButtonAsksAddsAndTells) {
  chosen = other.c.planFile().string();
  // Captured by reference in inDialog, which is sound because commandStart returns only after the
  // dialog has run.
  std::vector<int> percents;
  inDialog = [&](UnionSession& session) {
    // No storey ticked.
    EXPECT_FALSE(session.copy({}));
    EXPECT_EQ(messages.texts.back(), "伏図加算対象の階を指定してください");
    // Declined.
    messages.answer = false;
    // Declining the question returns false, like an empty choice, and must leave the plan without
    // a column.
    EXPECT_FALSE(session.copy({3, 2, 1}));
    EXPECT_EQ(open.count(5), 0);
    messages.answer = true;
    // Only this copy passes a progress callback, so the percents checked below come from a single
    // run.
    EXPECT_TRUE(session.copy({3, 2, 1}, [&](const std::string&, int p) { percents.push_back(p); }));
    EXPECT_EQ(messages.asked.back(), "伏図加算を行います。よろしいですか？");
    EXPECT_EQ(messages.texts.back(), "指定階の伏図加算を行いました");
  };
  manager.commandStart(8);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(percents, (std::vector<int>{0, 25, 50, 75, 100}));
  // 2 points × 3 storeys = 6 columns.
  EXPECT_EQ(open.count(5), 6);
  // Copy was called three times, but only the one that added members shows the floor.
  EXPECT_EQ(shown, 1);
  ASSERT_FALSE(control.locks.empty());
  EXPECT_FALSE(control.locks.back());
  EXPECT_EQ(manager.depth(), 0);
}

}  // namespace
}  // namespace planeditor::commands::file

namespace planeditor::commands::file {
namespace {

// A line of the other plan overlapping one of the open plan on the same straight line: the two
// become one line from the outer ends, named as in the other plan; a second union adds nothing.
TEST_F(UnionCommandTest, AnOverlappingLineIsJoinedAndKeepsItsSourceName) {
  namespace mg = model::grid;
  // Runs from x 0 to 6000; the other plan's line on the same y runs from 3000 to 12000. They
  // overlap between 3000 and 6000, and the joined line has to reach from 0 to 12000.
  open.auxLine(mg::kAuxAlongX, {0, 2500}, {6000, 2500});
  ::tests::UnionPlan third(temp.path(), "PlanC");
  third.grid();
  third.auxLine(mg::kAuxAlongX, {3000, 2500}, {12000, 2500}, "h9");
  third.auxLine(mg::kAuxAlongY, {3000, -1000}, {3000, 6000});
  third.save();
  chosen = third.c.planFile().string();
  inDialog = [&](UnionSession& session) {
    EXPECT_TRUE(session.copy({1}));
    EXPECT_TRUE(session.lastReport().linesOk);
    // The joined line and the line across it at x 3000.
    EXPECT_EQ(session.lastReport().lines, 2);
  };
  manager.commandStart(8);
  mg::GridOps& ops = open.ops();
  const auto along = ops.getBlineOnSeg({0, 2500}, {12000, 2500}, false);
  // Two lines left side by side would both be found on this segment, so a single hit shows the
  // join.
  ASSERT_EQ(along.size(), 1u);
  const auto* line = open.c.plan.element(along[0]);
  ASSERT_TRUE(line);
  // Min and max, so that the test does not depend on which end is stored first.
  EXPECT_NEAR(std::min(line->points[0].x, line->points[1].x), 0, 1e-6);
  EXPECT_NEAR(std::max(line->points[0].x, line->points[1].x), 12000, 1e-6);
  EXPECT_EQ(ops.getBlineInf(along[0])->name, "h9");
  // The union's texts are back after the join's.
  std::vector<std::string> shownNames;
  // Empty names are recorded too, so they are skipped to find the last real one.
  for (const auto& n : host.names)
    if (!n.empty()) shownNames.push_back(n);
  ASSERT_FALSE(shownNames.empty());
  EXPECT_EQ(shownNames.back(), "伏図加算");

  const std::size_t before = open.c.plan.elementCount();
  // Taken before the second union, to show that the line is kept and not replaced by an equal one.
  const auto id = ops.getBlineInf(along[0])->id;
  inDialog = [&](UnionSession& session) {
    EXPECT_TRUE(session.copy({1}));
    EXPECT_EQ(session.lastReport().lines, 0);
  };
  manager.commandStart(8);
  EXPECT_EQ(open.c.plan.elementCount(), before);
  // The joined line is the same line still.
  EXPECT_EQ(ops.getBlineInf(ops.getBlineOnSeg({0, 2500}, {12000, 2500}, false).at(0))->id, id);
}

}  // namespace
}  // namespace planeditor::commands::file

namespace planeditor::commands::file {
namespace {

// A plan whose auxiliary lines cannot be added: a two-point line of the other plan has shrunk to
// a point (a damaged file).
TEST_F(UnionCommandTest, ALinesStepThatFailsAddsNoMemberAndLeavesTheDialogAsItWas) {
  namespace mg = model::grid;
  ::tests::UnionPlan third(temp.path(), "PlanC");
  third.grid();
  // A sound column, there to show that a failed lines step keeps members out as well.
  third.column({0, 0}, 1);
  const auto line = third.auxLine(model::member::kAuxTwoPoint, {1000, 1000}, {4000, 3000});
  ASSERT_NE(line, 0);
  // Moves the ends to 0.2 apart in x and in y after the line was made properly, so the fault
  // exists only in the saved plan.
  ASSERT_TRUE(third.c.plan.setPoints(line, {{1000, 1000}, {1000.2, 1000.2}}));
  third.save();
  chosen = third.c.planFile().string();
  inDialog = [&](UnionSession& session) {
    // False: nothing was added, so the dialog keeps its ticks.
    EXPECT_FALSE(session.copy({1}));
    EXPECT_FALSE(session.lastReport().linesOk);
  };
  manager.commandStart(8);
  EXPECT_EQ(open.count(5), 0);
  EXPECT_EQ(shown, 0);
  // Neither the end message nor a warning comes from the session; the test sees the failure only
  // in the return value and in linesOk.
  EXPECT_TRUE(messages.texts.empty());
  ASSERT_FALSE(control.locks.empty());
  EXPECT_FALSE(control.locks.back());
}

// A storey of the other plan with a member that cannot be read: the members before it are
// added, the storeys after it go on, and the storey is named after the end message.
TEST_F(UnionCommandTest, AStoreyThatStopsKeepsWhatItAddedAndIsNamed) {
  ::tests::UnionPlan third(temp.path(), "PlanC");
  third.grid();
  third.column({0, 0}, 1);
  third.column({6000, 0}, 1);
  third.column({0, 0}, 2);
  // Holds a kind and a number and nothing after them, which makes the member unreadable.
  platform::cad::ByteArea damaged;
  damaged.setI2(0, model::member::kPillar);
  damaged.setI4(2, 2);
  // Kind 5, number 2: the column at x 6000 on storey 1, so the one before it on that storey can
  // still be added.
  const auto groups = third.c.plan.groupMatch("5#2#*");
  ASSERT_FALSE(groups.empty());
  for (const auto no : third.c.plan.groupElements(groups.front()))
    if (third.c.plan.element(no)->heads.empty()) {
      ASSERT_TRUE(third.c.plan.setUserArea(no, damaged));
    }
  third.save();
  chosen = third.c.planFile().string();
  inDialog = [&](UnionSession& session) { EXPECT_TRUE(session.copy({2, 1})); };
  manager.commandStart(8);
  // Three columns less the damaged one: the first of storey 1 and the one on storey 2.
  EXPECT_EQ(open.count(5), 2);
  EXPECT_EQ(messages.texts, (std::vector<std::string>{"指定階の伏図加算を行いました",
                                                       "!次の階は読めない部材があり、その前までを加算しました\n1階/2G"}));
}

// A sleeve whose section neither plan lists any more cannot be placed: the placement's message
// is shown and the union goes on.
TEST_F(UnionCommandTest, ASleeveThatCannotBePlacedIsToldAndTheUnionGoesOn) {
  namespace mm = model::member;
  namespace mg = model::grid;
  ::tests::UnionPlan third(temp.path(), "PlanC");
  third.grid();
  const std::string beam = third.lineMember(mm::kBeam, third.gridLine(mg::kYLine, 1), {0, 0}, {6000, 0});
  // The sleeve sits on the beam at mid-span, so the beam has to be added before it can be placed.
  third.hosted(mm::kSleeve, beam, {3000, 0});
  third.save();
  auto lines = ::tests::planDataFixtureLines("断面リスト.csv");
  // With start position 0, rfind tests only the beginning of the row, so this drops the rows whose
  // first tab-separated field is "Y".
  std::erase_if(lines, [](const std::string& l) { return l.rfind("Y\t", 0) == 0; });
  ::tests::writePlanDataLines(temp.path() / "PlanC", "断面リスト.csv", lines);
  // The open plan's list is emptied in memory as well; otherwise the section could still be found
  // there.
  open.c.data.sections[model::start::kSleeveList].clear();
  chosen = third.c.planFile().string();
  inDialog = [&](UnionSession& session) { EXPECT_TRUE(session.copy({1})); };
  manager.commandStart(8);
  EXPECT_EQ(open.count(mm::kBeam), 1);
  EXPECT_EQ(open.count(mm::kSleeve), 0);
  // The warning comes during the union and the end message after it, and copy still returns true.
  EXPECT_EQ(messages.texts, (std::vector<std::string>{"!スリーブ配置に失敗しました", "指定階の伏図加算を行いました"}));
}

}  // namespace
}  // namespace planeditor::commands::file
