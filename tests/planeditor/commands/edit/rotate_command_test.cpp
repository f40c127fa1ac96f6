// Footing and column rotate (73): the angle steps and the command driven through the manager
// with a scripted rotation dialog.
#include "planeditor/commands/edit/rotate_command.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/planeditor/commands/edit/edit_fixture.h"

namespace planeditor::commands::edit {
namespace {

namespace m = model::member;
using platform::cad::ElementNo;
using platform::cad::Point;

// Steps from 0 by script: L "芯回転", 9 "90度回転".
struct StepCase {
  const char* name;
  std::vector<double> lineDirections;  // of the lines through the point, degrees
  double from;
  std::string steps;
  std::vector<double> angles;  // after each step
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

// Checks the angle arithmetic alone, on a bare document, without the editor fixture or the dialog.
class AngleSteps : public ::testing::TestWithParam<StepCase> {};

// A line counts in both directions, so 30 and 120 also offer 210 and 300. Stepping goes upwards
// and passes 0 before it starts again: 300, 0, 30. From 45, which is no candidate, the step gives
// 30 and not the next greater 120. With no line at all a line step goes to 0, while the 90 step
// works from any angle and wraps 270 to 0.
const StepCase kStepCases[] = {
    {"GridCrossing", {0, 90}, 0, "LLLL", {90, 180, 270, 0}},
    {"SlantedLines", {30, 120}, 0, "LLLLLL", {30, 120, 210, 300, 0, 30}},
    {"NinetyThenLine", {30, 120}, 30, "9L", {120, 210}},
    {"OffTheCandidates", {30, 120}, 45, "L", {30}},
    {"NinetyWrapsRound", {0, 90}, 0, "9999", {90, 180, 270, 0}},
    {"OneLineOnly", {0}, 90, "L", {0}},
    {"NoLineThroughThePoint", {}, 90, "L9L", {0, 90, 0}},
};

TEST_P(AngleSteps, Run) {
  const StepCase& c = GetParam();
  platform::cad::Document d;
  std::vector<ElementNo> lines;
  for (const double a : c.lineDirections) {
    const double r = a * M_PI / 180;
    // Each line runs 1000 to both sides of the origin, the point lineAngles is asked about next.
    lines.push_back(d.addLine({-1000 * std::cos(r), -1000 * std::sin(r)}, {1000 * std::cos(r), 1000 * std::sin(r)}));
  }
  auto candidates = lineAngles(d, lines, {0, 0});
  // The sine and cosine above leave tiny errors in the angles, and the results are compared for
  // exact equality.
  for (double& a : candidates) a = std::round(a * 1e6) / 1e6;  // exact values for the stepping
  double angle = c.from;
  std::vector<double> got;
  // The assignment inside push_back carries each result into the next step, so "9L" from 30 gives
  // 120 and then 210.
  for (const char s : c.steps) got.push_back(angle = s == 'L' ? nextLineAngle(angle, candidates) : plus90(angle));
  EXPECT_EQ(got, c.angles);
}

INSTANTIATE_TEST_SUITE_P(Rotate, AngleSteps, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The arc's end at (0, 1000) is straight above its centre, so the radius there runs along 90 and,
// the other way, 270. The list holds just these two.
TEST(AngleSteps, AnArcGivesItsRadiusBothWays) {
  platform::cad::Document d;
  const ElementNo arc = d.addArc({0, 0}, 1000, 0, 90);
  EXPECT_EQ(lineAngles(d, {arc}, {0, 1000}), (std::vector<double>{90, 270}));
}

// The dialog: its script of notices runs while it is up; "+" confirms.
struct ScriptedDialog : RotateDialog {
  // Runs the whole script before it returns, as a modal dialog would. The during hook is called
  // after each notice, the confirming one included. A script without "+" returns unconfirmed,
  // which stands for a cancel.
  void exec() override {
    ++shown;
    for (const std::string& notice : script) {
      if (notice == "+")
        manager->commandEvent(Event::notice(kDlgOkEnd));
      else
        manager->commandEvent(Event::notice(notice));
      if (during) during();
    }
  }
  bool footings() const override { return footingsOn; }
  bool columns() const override { return columnsOn; }
  CommandManager* manager = nullptr;
  std::vector<std::string> script;
  bool footingsOn = true, columnsOn = true;
  int shown = 0;
  std::function<void()> during;
};

class RotateCommandTest : public testing::EditFixture {
 public:
  RotateCommandTest() {
    // The factory copies the script when the command asks for its dialog, so a test has to fill
    // the script before it starts the command. The command owns the dialog; last only points at
    // it.
    dialogs.rotate = [this] {
      auto d = std::make_unique<ScriptedDialog>(script);
      d->manager = &manager;
      last = d.get();
      return d;
    };
    commandContext.edit = tests::planeditor::borrowed(dialogs);
  }
  double angle(m::I4 id) { return record<m::SpPillarInf>(m::kPillar, id).Point.Angle; }

  EditDialogs dialogs;
  ScriptedDialog script;
  ScriptedDialog* last = nullptr;
};

struct RotateCase {
  const char* name;
  std::vector<std::string> notices;
  bool columnsOn;
  double angle;  // of the picked column afterwards
};
void PrintTo(const RotateCase& c, std::ostream* os) { *os << c.name; }

class RotateCases : public RotateCommandTest, public ::testing::WithParamInterface<RotateCase> {};

// Column 1 turns from 0 by 90 at each step, whether along the grid lines or by the 90 button, so
// two steps give 180. With columns unchecked the confirmed turn does not reach the column, and
// without "+" nothing is written.
const RotateCase kRotateCases[] = {
    {"LineTwice", {kRotateLine, kRotateLine, "+"}, true, 180},
    {"NinetyThenLine", {kRotate90, kRotateLine, "+"}, true, 180},
    {"ConfirmedUnturned", {"+"}, true, 0},
    {"ColumnsUnchecked", {kRotateLine, kRotateCheck, "+"}, false, 0},
    {"Cancelled", {kRotateLine, kRotateLine}, true, 0},
};

TEST_P(RotateCases, Run) {
  const RotateCase& c = GetParam();
  script.script = c.notices;
  script.columnsOn = c.columnsOn;
  const auto before = context.plan.elementMap();
  manager.commandStart(73);
  EXPECT_EQ(host.comName, "部位回転");
  EXPECT_EQ(host.guide, kRotateGuide);
  click(-300, 0);  // the first column's left face
  EXPECT_EQ(host.guide, kGatheredGuide);
  std::vector<ElementNo> previews;
  int hidden = 0;
  // Previews are told from plan members by having a look but no group. Both results are reset on
  // every call, so what is checked later is the state after the last notice.
  script.during = [&] {
    previews.clear(), hidden = 0;
    for (const auto& [no, e] : context.plan.elementMap()) {
      if (e.group.empty() && context.plan.look(no)) previews.push_back(no);
      hidden += !e.visible;
    }
  };
  // The dialog was already made as a copy of the script, so the hook has to be set on that copy to
  // have an effect.
  last->during = script.during;
  // The 2 ends the gathering and brings up the dialog, whose entire script runs inside this call.
  // The dialog must outlive it, as last is read on the next line.
  click(0, 0, 2);
  EXPECT_EQ(last->shown, 1);
  EXPECT_EQ(previews.size(), 2u) << "the label and the outline turn in the preview";
  EXPECT_GT(hidden, 0) << "the member itself is hidden meanwhile";
  EXPECT_EQ(angle(1), c.angle);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(host.guide, kRotateGuide);
  manager.commandEvent(Event::cancel());
  for (const auto& [no, e] : context.plan.elementMap()) {
    // Elements that were not there before are passed over; those that were must have their earlier
    // visibility back.
    if (const auto was = before.find(no); was != before.end()) {
      EXPECT_EQ(e.visible, was->second.visible) << no;
    }
    EXPECT_FALSE(context.plan.look(no).has_value()) << no;
  }
  for (const ElementNo no : previews) EXPECT_FALSE(context.plan.exists(no)) << "no preview left";
  // True for the cancelled row alone. A confirmed turn of 0 is left out, as only the cancel has to
  // leave the whole element map equal.
  if (c.angle == 0 && c.notices.back() != "+") {
    EXPECT_EQ(context.plan.elementMap(), before) << "nothing written";
  }
  expectNoStrayFigures();
  expectSameAfterReopen();
}

INSTANTIATE_TEST_SUITE_P(Rotate, RotateCases, ::testing::ValuesIn(kRotateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The rectangle reaches x 6500 and y 500, past the faces of the second column at 6300 and 300, so
// both columns are wholly inside and turn together. Column 3 lies outside and stays at 0. The beam
// is inside too but is no kind this command turns, so its ends keep their 300 offsets.
TEST_F(RotateCommandTest, ARectangleTakesOnlyMembersWhollyInsideAndNoOtherKinds) {
  script.script = {kRotate90, "+"};
  manager.commandStart(73);
  click(-1000, -1000);  // nothing there: a rectangle
  EXPECT_EQ(host.guide, "領域の2点目(対角点)を指定してください");
  click(6500, 500);  // both columns on y 0 and the beam between
  click(0, 0, 2);
  EXPECT_EQ(angle(1), 90);
  EXPECT_EQ(angle(2), 90);
  EXPECT_EQ(angle(3), 0);
  EXPECT_EQ(record<m::SpBeamInf>(m::kBeam, 1).Line.EndX, (std::array<double, 2>{300, -300})) << "the beam stays";
}

TEST_F(RotateCommandTest, RefusesWhileTheMarksAreHidden) {
  context.plan.setLayerFlags("1_mark層", false, false, true);
  manager.commandStart(73);
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"部位回転 確認|" + std::string(kHiddenMarks)});
}

}  // namespace
}  // namespace planeditor::commands::edit
