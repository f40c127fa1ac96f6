// Member delete (76) and its undo (77), driven through the command manager on the fixture's
// storey.
#include "planeditor/commands/edit/delete_command.h"

#include <gtest/gtest.h>

#include "tests/planeditor/commands/edit/edit_fixture.h"

namespace planeditor::commands::edit {
namespace {

using Groups = std::vector<std::string>;
using testing::EditFixture;

// The order is the one groups() returns: kind by kind (5, 7, 8, 15, 11), so the opening stands
// after the sleeve. The tests compare whole vectors, so a name out of place fails as surely as a
// missing one.
const Groups kAll{"5#1#C#C1", "5#2#C#C1", "5#3#C#C1", "5#4#C#C1", "7#1#G#G1", "8#1#W#W15", "15#1#Y#Y100", "11#1#開口"};

// Filtering kAll keeps its order, so callers may list the removed groups in any order. A name that
// is not in kAll is passed over silently.
Groups without(const Groups& removed) {
  Groups out;
  for (const auto& g : kAll)
    if (std::find(removed.begin(), removed.end(), g) == removed.end()) out.push_back(g);
  return out;
}

class DeleteCommandTest : public EditFixture {
 public:
  // The first corner has to lie on empty ground: a left click on a member picks that member in or
  // out instead of opening a rectangle.
  void rect(Point a, Point b) {
    click(a.x, a.y);
    click(b.x, b.y);
  }
};

struct DeleteCase {
  const char* name;
  int target;                            // the frame's member type option
  // Left empty, the question counts as answered yes, as the deleting cases show; {false} declines
  // it.
  std::deque<bool> answers;              // to the question
  void (*act)(DeleteCommandTest&);
  Groups gone;
  // Empty also means that the question is expected, since a run that shows a message never gets as
  // far as asking.
  std::vector<std::string> shown;        // "title|text"
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class DeleteCases : public DeleteCommandTest, public ::testing::WithParamInterface<DeleteCase> {};

// Touching is enough to be gathered: Crossing spans x 2000 to 4000 of a beam running from 0 to
// 6000. Its sleeve at x 1000 is outside the rectangle and goes only because its host does. In
// ColumnLeavesItsBeam the click at (6250, -250) is 50 from the faces x 6300 and y -300 of the 600
// column, and the beam ending there survives.
const DeleteCase kDeleteCases[] = {
    {"Crossing", 0, {}, [](DeleteCommandTest& t) { t.rect({2000, -100}, {4000, 100}), t.click(0, 0, 2); },
     {"7#1#G#G1", "15#1#Y#Y100"}, {}},
    {"WallTakesItsOpening", 0, {}, [](DeleteCommandTest& t) { t.click(4500, 6075, 2); },
     {"8#1#W#W15", "11#1#開口"}, {}},
    {"OpeningSelectedToo", 0, {}, [](DeleteCommandTest& t) { t.rect({1000, 5000}, {3000, 7000}), t.click(0, 0, 2); },
     {"8#1#W#W15", "11#1#開口"}, {}},
    {"ColumnLeavesItsBeam", 0, {}, [](DeleteCommandTest& t) { t.click(6250, -250, 2); }, {"5#2#C#C1"}, {}},
    {"ColumnsOnly", 3, {}, [](DeleteCommandTest& t) { t.rect({-1000, -1000}, {7000, 7000}), t.click(0, 0, 2); },
     {"5#1#C#C1", "5#2#C#C1", "5#3#C#C1", "5#4#C#C1"}, {}},
    {"PickedOut", 0, {},
     [](DeleteCommandTest& t) { t.rect({-1000, -1000}, {7000, 7000}), t.click(4000, 140), t.click(0, 0, 2); },
     // The sleeve was gathered on its own: it goes while its beam stays.
     {"5#1#C#C1", "5#2#C#C1", "5#3#C#C1", "5#4#C#C1", "8#1#W#W15", "15#1#Y#Y100", "11#1#開口"}, {}},
    {"FurtherRectangle", 0, {},
     [](DeleteCommandTest& t) {
       // Rectangles add up: the beam from this one is still selected when the next gathers the
       // wall, and one right click deletes both along with the sleeve and opening.
       t.rect({2000, -100}, {4000, 100});
       t.rect({2500, 2500}, {3500, 6100});  // from empty ground: a second rectangle
       t.click(0, 0, 2);
     },
     {"7#1#G#G1", "8#1#W#W15", "15#1#Y#Y100", "11#1#開口"}, {}},
    {"Cancelled", 0, {false}, [](DeleteCommandTest& t) { t.click(4500, 6075, 2); }, {}, {}},
    {"EmptySelection", 0, {}, [](DeleteCommandTest& t) { t.rect({2000, 2000}, {4000, 4000}), t.click(0, 0, 2); }, {},
     {"部位削除 確認|選択されている部位がありません。選択しなおしてください"}},
};

TEST_P(DeleteCases, Run) {
  const DeleteCase& c = GetParam();
  // Set before the start; Frame::setPutFrame(20) would replace it with a kept type, but a new
  // fixture has none.
  frame.spType = c.target;
  messages.answers = c.answers;
  manager.commandStart(76);
  ASSERT_EQ(manager.depth(), 1);
  EXPECT_EQ(host.comName, "部位削除");
  EXPECT_EQ(frame.shown, 20);
  c.act(*this);
  EXPECT_EQ(groups(), without(c.gone));
  expectNoStrayFigures();
  EXPECT_EQ(messages.shown, c.shown);
  // Cancelled counts as asked too: the question comes up, and the answer no leaves every group in
  // place.
  const bool asked = !c.shown.size();
  EXPECT_EQ(messages.asked, asked ? std::vector<std::string>{kDeleteAsk} : std::vector<std::string>{});
  EXPECT_EQ(messages.titles, asked ? std::vector<std::string>{kDeleteTitle} : std::vector<std::string>{});
  // Nothing selected: the box asks to choose again, with the question icon.
  EXPECT_EQ(messages.prompts, c.shown);
  // The command stays for the next deletion, nothing left selected.
  EXPECT_EQ(manager.depth(), 1);
  EXPECT_EQ(host.guide, kDeleteGuide);
  EXPECT_TRUE(context.plan.selectElements().empty());
  EXPECT_FALSE(context.plan.hasLooks());
  manager.commandEvent(Event::cancel());
  EXPECT_EQ(frame.shown, -1);
  expectSameAfterReopen();
}

INSTANTIATE_TEST_SUITE_P(Delete, DeleteCases, ::testing::ValuesIn(kDeleteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeleteCommandTest, UndoBringsBackEveryDeletionOfTheCommand) {
  // The whole element map is compared after the undo, so element numbers and records must come
  // back, not just group names.
  const auto before = context.plan.elementMap();
  manager.commandStart(76);
  click(4500, 6075, 2);
  click(6250, -250, 2);
  EXPECT_EQ(groups(), without({"8#1#W#W15", "11#1#開口", "5#2#C#C1"}));
  EXPECT_TRUE(host.undo);
  // One undo covers both right clicks. Starting it also ends the open delete command, hence depth
  // 0, and the undo is offered no longer.
  manager.commandStart(77);
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_EQ(context.plan.elementMap(), before);
  EXPECT_FALSE(host.undo);
  expectSameAfterReopen();
}

TEST_F(DeleteCommandTest, AZoomBetweenLeavesNothingToUndo) {
  manager.commandStart(76);
  click(4500, 6075, 2);
  manager.commandStart(12);  // on top of the delete command
  manager.commandEvent(Event::cancel());
  manager.commandStart(77);
  EXPECT_EQ(groups(), without({"8#1#W#W15", "11#1#開口"}));
}

TEST_F(DeleteCommandTest, HiddenMarksRefuseAndTheFlagsStay) {
  context.plan.setLayerFlags("1_mark層", false, false, true);
  // Read after the layer change, so the comparison below shows that the refused start itself
  // journals nothing.
  const auto serial = context.plan.journalSerial();
  manager.commandStart(76);
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"部位削除 確認|" + std::string(kHiddenMarks)});
  EXPECT_FALSE(context.plan.layerInfo("1_mark層")->visible);
  EXPECT_EQ(context.plan.journalSerial(), serial);
  EXPECT_EQ(frame.shown, -1);
}

TEST_F(DeleteCommandTest, TheFlagsComeBackWhenItEnds) {
  manager.commandStart(76);
  // Flags changed while the command is open give way at its end to those it found at its start.
  context.plan.setLayerFlags("1_mark層", true, true, false);
  manager.commandEvent(Event::cancel());
  const auto mark = context.plan.layerInfo("1_mark層");
  EXPECT_TRUE(mark->usable);
  EXPECT_TRUE(mark->visible);
}

TEST_F(DeleteCommandTest, TheMemberTypeIsKeptForTheNextDelete) {
  manager.commandStart(76);
  frame.spType = 3;  // 柱
  manager.commandEvent(Event::notice(model::kPtTypeChange));
  manager.commandEvent(Event::cancel());
  // The next start must override this 0: setPutFrame(20) puts the kept 3 back and sends the type
  // notice. The rectangle then covers every member, yet only the columns go.
  frame.spType = 0;  // another command's choice meanwhile
  manager.commandStart(76);
  EXPECT_EQ(frame.spType, 3);
  click(-1000, -1000);
  click(7000, 7000);
  click(0, 0, 2);
  EXPECT_EQ(groups(), without({"5#1#C#C1", "5#2#C#C1", "5#3#C#C1", "5#4#C#C1"}));
}

TEST_F(DeleteCommandTest, BackspaceStepsBackFromEachCorner) {
  manager.commandStart(76);
  backspace();
  EXPECT_EQ(messages.beeps, 1) << "nothing to go back to";
  click(2000, -100);
  // The rubber band is on only while the second corner is awaited; stepping back must switch it
  // off again.
  EXPECT_EQ(control.rubber, 7);
  EXPECT_EQ(host.guide, kDeleteCornerGuide);
  backspace();
  EXPECT_EQ(control.rubber, 0);
  EXPECT_EQ(host.guide, kDeleteGuide);
  click(2000, -100);
  click(4000, 100);
  EXPECT_EQ(host.guide, kGatheredGuide);
  click(3000, 3000);  // empty ground: a further rectangle
  EXPECT_EQ(host.guide, kDeleteCornerGuide);
  // Drops only the new corner. The beam gathered before stays selected, which the final right
  // click proves by deleting it with its sleeve.
  backspace();
  EXPECT_EQ(host.guide, kGatheredGuide);
  click(0, 0, 2);
  EXPECT_EQ(groups(), without({"7#1#G#G1", "15#1#Y#Y100"}));
}

TEST_F(DeleteCommandTest, ARightClickOnNothingBeeps) {
  manager.commandStart(76);
  // With no rectangle drawn beforehand this only beeps; after a rectangle that gathered nothing,
  // the same button brings up the message instead.
  click(3000, 3000, 2);
  EXPECT_EQ(messages.beeps, 1);
  EXPECT_TRUE(messages.asked.empty());
  EXPECT_EQ(groups(), kAll);
}

}  // namespace
}  // namespace planeditor::commands::edit

namespace planeditor::commands::edit {
namespace {

// A wall with a part of its own and an opening it carries, each a group nested in the wall's.
TEST(MemberElements, NestedGroupsGoWithTheirHostAndHeadsLast) {
  // The opening is both named in the call and nested in the wall, yet its elements must come out
  // once. Figures come first and heads after them, so the head added first is fourth in the
  // result. The line in no group is left out.
  platform::cad::Document d;
  const auto head = d.addGroupHead("8#1#W#W15");
  d.setCurrentGroup("8#1#W#W15");
  const auto outline = d.addLine({0, 0}, {6000, 0});
  const auto partHead = d.addGroupHead("8#1#W#W15#1");
  const auto openingHead = d.addGroupHead("11#1#開口");
  d.setCurrentGroup("8#1#W#W15#1");
  const auto part = d.addLine({0, 75}, {6000, 75});
  d.setCurrentGroup("11#1#開口");
  const auto opening = d.addLine({2000, 0}, {2900, 0});
  d.setCurrentGroup("");
  const auto other = d.addLine({0, 9000}, {1, 9000});
  const auto got = memberElements(d, {"8#1#W#W15", "11#1#開口"});
  EXPECT_EQ(got, (std::vector<platform::cad::ElementNo>{outline, part, opening, head, partHead, openingHead}));
  EXPECT_EQ(std::count(got.begin(), got.end(), other), 0);
}

}  // namespace
}  // namespace planeditor::commands::edit
