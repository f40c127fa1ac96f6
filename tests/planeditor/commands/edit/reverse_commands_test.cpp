// The footing mirror (82) and the stairs move (83), driven through the command manager on the
// fixture's storey with a footing F1 at (6000, 6000) and stairs K1 at (3000, 3000).
#include "planeditor/commands/edit/reverse_commands.h"

#include <gtest/gtest.h>

#include "planeditor/model/member/following_edits.h"
#include "tests/planeditor/commands/edit/edit_fixture.h"

namespace planeditor::commands::edit {
namespace {

namespace m = model::member;
using testing::EditFixture;

// Adds one footing and one stairs member to the fixture's plan. The helpers find a member by
// taking the first group of its kind, which is unambiguous only while there is a single member of
// each.
class OneMemberTest : public EditFixture {
 public:
  // The section entries F1 and K1 go in before the members are made from them. EXPECT is used
  // since gtest's ASSERT macros cannot return from a constructor.
  OneMemberTest() {
    context.data.sections[model::start::kFootingList] = {testing::sectionEntry("F", "F1", {2000, 0, 2000, 0, 800, 0})};
    context.data.sections[model::start::kStepList] = {testing::sectionEntry("K", "K1", {})};
    auto& services = place::placementPart(commandContext);
    auto c = services.build();
    m::SpPutInf put;
    m::ClearMakeSpInf(put);
    // The footing is placed by its crossing. The record is cleared again afterwards so that the
    // stairs, placed by free coordinates, do not inherit that crossing.
    put.CrossElm = points[3];
    EXPECT_EQ(m::MakeSpart(c, m::kFoundation, put), 0);
    m::ClearMakeSpInf(put);
    put.PosX = put.PosY = 3000;
    EXPECT_EQ(m::MakeSpart(c, m::kStairs, put), 0);
  }
  // Rewrites the member with its record changed by f, as a screen would.
  template <class F>
  void rewrite(int kind, F f) {
    auto& services = place::placementPart(commandContext);
    auto c = services.build();
    const std::string group = context.plan.groupMatch(std::to_string(kind) + "#*").front();
    m::SpEditInf edit;
    ASSERT_TRUE(m::ReadSpEdit(c, kind, context.plan.groupElements(group).front(), 0, edit));
    // The part that fits the kind is handed to f. Callers pass a generic lambda with a requires
    // check, so that it also compiles for record types without the field they set.
    withEditPart(edit, kind, f);
    ASSERT_EQ(m::PutSpart(c, kind, edit, 0, 0), 0);
  }
  // The figures of the member's group as drawn (fills, which the commands paint, aside): type
  // and points, in the group's order.
  std::vector<std::pair<platform::cad::ElementType, std::vector<Point>>> figures(int kind) const {
    std::vector<std::pair<platform::cad::ElementType, std::vector<Point>>> out;
    for (const auto no : context.plan.groupElements(context.plan.groupMatch(std::to_string(kind) + "#*").front()))
      if (const auto* e = context.plan.element(no);
          e->type != platform::cad::ElementType::Group && e->type != platform::cad::ElementType::Fill)
        out.emplace_back(e->type, e->points);
    return out;
  }
  // Each comparison adds 0 or 1, so the sum is the number of line elements; circles and other
  // figures do not count.
  int lines(int kind) const {
    int n = 0;
    for (const auto& f : figures(kind)) n += f.first == platform::cad::ElementType::Line;
    return n;
  }
};

// One row gives the flag the footing starts with, the number of clicks made within a single run of
// the command, and the flag expected at the end.
struct MirrorCase {
  const char* name;
  m::I2 before;  // the footing's mirrored flag before
  int clicks;
  m::I2 after;
};
void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.name; }

class MirrorCases : public OneMemberTest, public ::testing::WithParamInterface<MirrorCase> {};

// The flag is not simply inverted bit by bit: 0 becomes 1, and any other value becomes 0. Two
// clicks therefore go 0, 1, 0, and a stored 2 ends at 0 after one click.
const MirrorCase kMirrorCases[] = {
    {"Once", 0, 1, 1},
    {"TwiceIsTheFirstForm", 0, 2, 0},
    {"AnyOtherValueBecomesUnmirrored", 2, 1, 0},
};

TEST_P(MirrorCases, Run) {
  const MirrorCase& c = GetParam();
  rewrite(m::kFoundation, [&](auto& r) {
    if constexpr (requires { r.Point.Reverse; }) r.Point.Reverse = c.before;
  });
  // Taken after the rewrite, so it shows the footing as drawn for the row's starting flag.
  const auto first = figures(m::kFoundation);
  manager.commandStart(82);
  EXPECT_EQ(host.comName, "部位反転");
  EXPECT_EQ(host.guide, "反転する独立基礎を指定してください");
  // The footing is 2000 wide around (6000, 6000), so its right edge lies at x 7000, and y 6500 is
  // between its corners.
  for (int i = 0; i < c.clicks; ++i) click(7000, 6500);  // on the footing's outline, off the column
  EXPECT_EQ(record<m::SpFoundationInf>(m::kFoundation, 1).Point.Reverse, c.after);
  // Only the two-click row gets here. Beyond the flag, it must give back the same figures with the
  // same points in the same order.
  if (c.after == c.before) {
    EXPECT_EQ(figures(m::kFoundation), first);
  }
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(manager.depth(), 1) << "waits for the next footing";
  manager.commandEvent(Event::cancel());
  expectNoStrayFigures();
  expectSameAfterReopen();
}

INSTANTIATE_TEST_SUITE_P(Mirror, MirrorCases, ::testing::ValuesIn(kMirrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A click on empty ground and a Backspace with no step to undo each add one beep. The section
// entry is then renamed, so the footing's F1 no longer has one: the click still finds the footing,
// but the mirror fails with a message and the plan must stay element for element as it was.
TEST_F(OneMemberTest, MirrorOnNothingBeepsAndAFootingWithoutEntryFails) {
  manager.commandStart(82);
  click(3000, 5000);
  EXPECT_EQ(messages.beeps, 1);
  backspace();
  EXPECT_EQ(messages.beeps, 2);
  const auto before = context.plan.elementMap();
  context.data.sections[model::start::kFootingList].front().mark = "F9";
  click(7000, 6500);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"部位反転 不正|部位反転に失敗しました"});
  EXPECT_EQ(context.plan.elementMap(), before);
}

// The state is a count of builds more than a flag, and it decides how much of the marker is drawn.
// Each row pairs the state before a move with the state and the number of crossing lines after it.
struct StairsCase {
  const char* name;
  m::I2 written;  // the state the stairs were last built from
  platform::cad::Point to;
  m::I2 after;
  int markerLines;  // the crossing lines of a marker drawn in full
};
void PrintTo(const StairsCase& c, std::ostream* os) { *os << c.name; }

class StairsCases : public OneMemberTest, public ::testing::WithParamInterface<StairsCase> {};

// A move raises the state by one. From 0 it becomes 1 and the marker has its two crossing lines;
// from 1 it becomes 2 and the lines are gone. The first row's target lies on no round coordinate,
// to show that the point is not snapped.
const StairsCase kStairsCases[] = {
    {"OffGridKeepsThePoint", 0, {3123.4, 4567.8}, 1, 2},
    {"DrawnOnceIsDrawnInFullAgain", 0, {1000, 1000}, 1, 2},
    {"PastThatStaysSo", 1, {1000, 1000}, 2, 0},
};

TEST_P(StairsCases, Run) {
  const StairsCase& c = GetParam();
  rewrite(m::kStairs, [&](auto& r) {
    if constexpr (requires { r.StairState; }) r.StairState = c.written;
  });
  manager.commandStart(83);
  EXPECT_EQ(host.comName, "階段移動");
  EXPECT_EQ(host.guide, "移動する階段部位を指定してください");
  // The click is 400 off the centre, yet the drag base checked below is the stairs' own point
  // (3000, 3000). That is why the second click gives the new position itself and not a distance
  // from the first click.
  click(3000, 3400);  // on the marker circle
  EXPECT_EQ(host.guide, "移動後の階段配置位置を指定してください");
  EXPECT_EQ(control.dragBase, (Point{3000, 3000}));
  EXPECT_FALSE(control.dragged.empty());
  EXPECT_EQ(context.plan.selectElements(), control.dragged);
  EXPECT_EQ(control.rubber, 1);
  click(c.to.x, c.to.y);
  const auto r = record<m::SpStairsInf>(m::kStairs, 1);
  // Compared exactly: 3123.4 and 4567.8 must arrive without snapping or rounding.
  EXPECT_EQ(r.PosX, c.to.x);
  EXPECT_EQ(r.PosY, c.to.y);
  EXPECT_EQ(r.StairState, c.after);
  EXPECT_EQ(lines(m::kStairs), c.markerLines);
  EXPECT_TRUE(control.dragged.empty());
  EXPECT_TRUE(context.plan.selectElements().empty());
  EXPECT_EQ(host.guide, "移動する階段部位を指定してください");
  manager.commandEvent(Event::cancel());
  expectNoStrayFigures();
  expectSameAfterReopen();
}

INSTANTIATE_TEST_SUITE_P(Stairs, StairsCases, ::testing::ValuesIn(kStairsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Backspace acts by step. While stairs are being dragged it drops them and goes back to the first
// prompt without a beep; at the first prompt there is nothing to undo, so it beeps, the second
// beep after the missed click. The record keeps its position throughout.
TEST_F(OneMemberTest, BackspaceDropsTheDragAndAskForStairsAgain) {
  manager.commandStart(83);
  click(5000, 5000);
  EXPECT_EQ(messages.beeps, 1) << "no stairs there";
  click(3000, 3400);
  backspace();
  EXPECT_TRUE(control.dragged.empty());
  EXPECT_EQ(host.guide, "移動する階段部位を指定してください");
  backspace();
  EXPECT_EQ(messages.beeps, 2);
  EXPECT_EQ(record<m::SpStairsInf>(m::kStairs, 1).PosX, 3000);
}

// Each start must end at once, leaving depth 0, and add one message under the command's own title.
// The layer has to be still hidden afterwards: the commands report it and do not switch it on.
TEST_F(OneMemberTest, BothRefuseWhileTheMarksAreHidden) {
  context.plan.setLayerFlags("1_mark層", false, false, true);
  for (const int number : {82, 83}) {
    manager.commandStart(number);
    EXPECT_EQ(manager.depth(), 0) << number;
  }
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"部位反転 確認|" + std::string(kHiddenMarks),
                                                      "階段移動 確認|" + std::string(kHiddenMarks)}));
  EXPECT_FALSE(context.plan.layerInfo("1_mark層")->visible);
}

}  // namespace
}  // namespace planeditor::commands::edit
