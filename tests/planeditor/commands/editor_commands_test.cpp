/*
 * Runs the editor's general commands (zoom, grid toggle, label removal, undo, the search for
 * members without a mark) through a CommandManager on recording fakes, and calls the storey, id
 * search and purge functions directly. One fixture supplies a plan with two storeys, each with a
 * mark layer and, at the next number, an element layer. Where an element lands depends on the
 * layer and group current in the plan, so the tests set these before they add anything and the
 * order of those calls matters. Results are read from the plan, the recorded view, guide and
 * rubber band, and the collected messages.
 */
#include "planeditor/commands/editor_commands.h"

#include <gtest/gtest.h>

#include "planeditor/commands/floor_commands.h"
#include "planeditor/commands/view_commands.h"
#include "planeditor/model/members.h"
#include "planeditor/model/reference/reference_drawing.h"
#include "tests/planeditor/support/command_fakes.h"

namespace planeditor::commands {
namespace {

using platform::cad::Point;
using platform::cad::Rect;

using ViewControl = tests::planeditor::RecordingControl;

// Keeps every text in order, so a test can check how many messages came as well as the latest one.
struct EditorMessages : MessageBox {
  void inform(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

using Host = tests::planeditor::RecordingHost;

class EditorCommandsTest : public ::testing::Test {
 protected:
  // The layers are made first because the storeys refer to them by number. Only the first editor
  // hook is filled; it counts view changes, and the other two stay empty.
  EditorCommandsTest() : manager(host, context.plan) {
    model::makePlanLayers(context.plan);
    context.start = {"/sys", "/data/B01", "B01"};
    model::start::StartData data;
    const int f1 = context.plan.layerInfo("1_mark層")->number, f2 = context.plan.layerInfo("2_mark層")->number;
    data.floors = {{"F", "1", f1, 1500}, {"1", "2", f2, 3500}};
    context.setStartData(data);
    commandContext.editorHooks = {[this] { ++viewChanges; }, {}, {}};
    registerEditorCommands(commandContext);
  }
  void click(double x, double y) { manager.commandEvent(Event::click(1, x, y, "0")); }
  // A member of the kind and id with its mark text on the storey's mark layer.
  platform::cad::ElementNo addMember(int kind, int id, int floor) {
    // The group is made current before the text and the line are added, which is how both become
    // part of the member. The text goes on the mark layer and carries kind and id in its user
    // data; the line goes on the layer after it.
    const std::string group = model::spGroupName(kind, id, "C", "1");
    context.plan.addGroupHead(group);
    context.plan.setCurrentGroup(group);
    const int layer = context.data.floors[floor].markLayerNo;
    context.plan.setLayerInfo(layer, context.plan.layerInfo(layer)->name, true, true, true);
    const auto text = context.plan.addText({0, 0}, "C1");
    context.plan.setUserI2(text, model::kMemberKindOffset, static_cast<std::int16_t>(kind));
    context.plan.setUserI4(text, model::kMemberIdOffset, id);
    // This layer is still the current one when the function returns, so a test that adds elements
    // afterwards gets them on the storey's element layer unless it chooses another.
    context.plan.setLayerInfo(layer + 1, context.plan.layerInfo(layer + 1)->name, true, true, true);
    context.plan.addLine({0, 0}, {100, 0});
    // Without this, whatever a test adds next would join the member's group and no longer count as
    // loose.
    context.plan.setCurrentGroup("");
    return text;
  }

  // The declaration order matters: members are initialised from top to bottom, and the manager
  // refers to the host and the plan, as the command context does to everything above it.
  Host host;
  model::EditorContext context;
  ViewControl control;
  EditorMessages messages;
  CommandManager manager;
  CommandContext commandContext{manager, context, control, control, messages};
  int viewChanges = 0;
};

// The corners are clicked from the upper right to the lower left, yet the view comes out with its
// smaller coordinates first: (500, 800) and (100, 200) give 100, 200, 500, 800. The command ends
// by itself after the second corner.
TEST_F(EditorCommandsTest, ZoomIntoARectangleSetsTheViewFromTheTwoCorners) {
  manager.commandStart(12);
  EXPECT_EQ(host.comName, "画面拡大");
  EXPECT_EQ(host.guide, "拡大したい場所を囲んでください。");
  click(500, 800);
  EXPECT_EQ(control.rubber, 7);
  click(100, 200);
  EXPECT_EQ(control.view, (Rect{100, 200, 500, 800}));
  EXPECT_EQ(control.rubber, 0);
  EXPECT_EQ(viewChanges, 1);
  EXPECT_EQ(manager.depth(), 0);
}

// Key 27 is Escape. The view must still be the empty default, so the first corner alone changes
// nothing.
TEST_F(EditorCommandsTest, ACancelAfterTheFirstCornerRemovesTheRubberBand) {
  manager.commandStart(12);
  click(500, 800);
  manager.commandKeyPress(27);
  EXPECT_EQ(control.rubber, 0);
  EXPECT_EQ(control.view, Rect{});
  EXPECT_EQ(manager.depth(), 0);
}

TEST_F(EditorCommandsTest, ZoomFitEndsAtOnce) {
  manager.commandStart(11);
  EXPECT_EQ(control.fits, 1);
  EXPECT_EQ(viewChanges, 1);
  EXPECT_EQ(manager.depth(), 0);
}

TEST_F(EditorCommandsTest, TheGridToggleHidesAndShowsItsThreeLayersTogether) {
  // Starts the layers off in a mixed state. Turning each one over by itself would show this layer
  // while hiding the others; the command must instead hide all three, then show all three.
  context.plan.setLayerFlags(model::kAuxLayer, false, false, true);
  manager.commandStart(16);
  for (const char* name : {model::kGridLayer, model::kAuxLayer, model::kCrossLayer})
    EXPECT_FALSE(context.plan.layerInfo(name)->visible) << name;
  manager.commandStart(16);
  for (const char* name : {model::kGridLayer, model::kAuxLayer, model::kCrossLayer})
    EXPECT_TRUE(context.plan.layerInfo(name)->visible) << name;
}

// Three texts share the fill layer. The label goes because of its tag and the loose one because it
// has no group, while the text in a member's group stays.
TEST_F(EditorCommandsTest, LevelLabelsGoAndStrayFillTextsWithThem) {
  const int fill = context.plan.layerInfo(model::kFillLayer)->number;
  context.plan.setLayerInfo(fill, model::kFillLayer, true, true, true);
  const auto label = context.plan.addText({0, 0}, "SL-50");
  context.plan.setTag(label, kLevelLabelTag);
  const auto stray = context.plan.addText({0, 0}, "x");
  context.plan.addGroupHead("5#1#C#1");
  context.plan.setCurrentGroup("5#1#C#1");
  const auto grouped = context.plan.addText({0, 0}, "y");
  context.plan.setCurrentGroup("");
  manager.commandStart(15);
  EXPECT_FALSE(context.plan.exists(label));
  EXPECT_FALSE(context.plan.exists(stray));
  EXPECT_TRUE(context.plan.exists(grouped));
}

TEST_F(EditorCommandsTest, IdSearchHighlightsOnTheCurrentStoreyAndNamesAnotherOne) {
  // A single search object is used throughout, because it has to remember its last find in order
  // to take that highlight off at the next one.
  IdSearch search;
  const auto here = addMember(5, 7, 0);
  const auto there = addMember(5, 8, 1);
  EXPECT_EQ(search.search(context, 5, "9").message, kIdNotFound);
  // The text must be a number as a whole; "x7" is not read as 7, although a member 7 exists.
  EXPECT_EQ(search.search(context, 5, "x7").message, kIdNotFound);
  // A member on another storey is named in the message but not highlighted. The same id is found
  // and shown once its storey is the current one.
  EXPECT_EQ(search.search(context, 5, "8").message, "指定のIDの部材は [ 1階/2G ] に存在しています");
  EXPECT_FALSE(context.plan.look(there).has_value());
  EXPECT_TRUE(search.search(context, 5, "7").shown);
  ASSERT_TRUE(context.plan.look(here).has_value());
  EXPECT_EQ(context.plan.look(here)->color, 15);
  context.curFlr = 1;
  EXPECT_TRUE(search.search(context, 5, "8").shown);  // only the second stays highlighted
  EXPECT_FALSE(context.plan.look(here).has_value());
  EXPECT_TRUE(context.plan.look(there).has_value());
}

// Whether a storey counts as placed depends on its mark layer holding more than one element: one
// mark gives false, the second member's mark makes it true. The extra text on the element layer,
// next to the member's line, does not change the answer.
TEST_F(EditorCommandsTest, StoreyRowsHighestFirstWithPlacedFlags) {
  addMember(5, 7, 0);
  context.plan.addText({0, 0}, "only one");  // on the current layer: storey 1's element layer
  const auto rows = floorRows(context);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "1階/2G");
  EXPECT_EQ(rows[0].height, "  3500");
  EXPECT_FALSE(rows[0].placed);
  EXPECT_EQ(rows[1].floor, 0);
  EXPECT_FALSE(rows[1].placed);  // one element on the mark layer is not "placed"
  addMember(5, 9, 0);
  EXPECT_TRUE(floorRows(context)[1].placed);
}

// The deletion is called directly and not as a command, so the steps around it are done by hand: a
// start sets the undo point beforehand and enableUndo offers the undo afterwards. Command 77 then
// restores the element count and uses the offer up.
TEST_F(EditorCommandsTest, DeletingAStoreysMembersIsUndoneThroughTheUndoItem) {
  addMember(5, 7, 0);
  addMember(5, 8, 1);
  const auto before = context.plan.elementCount();
  manager.commandStart(20);  // no class registered here: any start sets the undo point
  EXPECT_GT(deleteFloorMembers(context, {1}), 0);
  manager.enableUndo();
  EXPECT_LT(context.plan.elementCount(), before);
  EXPECT_TRUE(host.undo);
  manager.commandStart(77);
  EXPECT_EQ(context.plan.elementCount(), before);
  EXPECT_FALSE(host.undo);
}

TEST_F(EditorCommandsTest, SwitchingTheStoreyResetsTheSectionChoicesButTheSleeves) {
  context.frame.sectionChoice.fill(3);
  context.curFlr = 1;
  const auto shown = chgCurFloor(context);
  EXPECT_TRUE(shown.shown);
  EXPECT_EQ(shown.floorText, "1階/2G");
  EXPECT_EQ(context.frame.sectionChoice[0], 0);
  EXPECT_EQ(context.frame.sectionChoice[11], 0);
  EXPECT_EQ(context.frame.sectionChoice[14], 3);
  // Only floors 0 and 1 exist, so the text falls back to the name given in the start data.
  context.curFlr = 5;
  EXPECT_EQ(chgCurFloor(context).floorText, "B01");
}

// A storey whose layers do not carry its names is not shown, and the reference drawing stays on
// the storey it showed.
TEST_F(EditorCommandsTest, AStoreyWhoseLayersDoNotMatchLeavesTheReferenceDrawingAsItWas) {
  ASSERT_FALSE(model::reference::initRefDrawing(context));
  context.curFlr = 0;
  ASSERT_TRUE(chgCurFloor(context).shown);
  // Records the current and visible flags for every layer number, with false for both where a
  // layer has no info, so that two snapshots can be compared whole.
  const auto referenceLayers = [this] {
    std::vector<std::pair<bool, bool>> flags;
    for (int n = 0; n < platform::cad::kLayerCount; ++n) {
      const auto info = context.reference.layerInfo(n);
      flags.emplace_back(info && info->current, info && info->visible);
    }
    return flags;
  };
  const auto before = referenceLayers();
  // The element layer follows the mark layer by number. Changing its name alone breaks the match
  // for storey 1, while storey 0, shown just before, keeps its layers.
  const int element = context.data.floors[1].markLayerNo + 1;
  context.plan.setLayerInfo(element, "damaged", false, false, true);
  context.curFlr = 1;
  EXPECT_FALSE(chgCurFloor(context).shown);
  EXPECT_EQ(referenceLayers(), before);
}

}  // namespace
}  // namespace planeditor::commands

namespace planeditor::commands {
namespace {

// Two things are purged: an ungrouped line in palette colour 20 on the grid layer and an ungrouped
// text on the mark layer. The same line with a tag stays, as do the line in colour 7 and the
// grouped member. The returned count must equal the drop in elements.
TEST_F(EditorCommandsTest, TheStrayPurgeKeepsWhatBelongsToAGroupOrCarriesATag) {
  auto& plan = context.plan;
  plan.setPaletteColor(20, 0xFF0000);
  plan.setLayerInfo(0, model::kGridLayer, true, true, true);
  plan.attributes().lineColor = 20;
  const auto red = plan.addLine({0, 0}, {1, 0});
  const auto tagged = plan.addLine({0, 0}, {1, 0});
  plan.setTag(tagged, 5);
  plan.attributes().lineColor = 7;
  const auto white = plan.addLine({0, 0}, {1, 0});
  addMember(5, 7, 0);
  const int mark = context.data.floors[0].markLayerNo;
  // addMember left the element layer current, so the mark layer is chosen again for the loose
  // text.
  plan.setLayerInfo(mark, plan.layerInfo(mark)->name, true, true, true);
  const auto looseText = plan.addText({0, 0}, "x");
  const auto before = plan.elementCount();
  EXPECT_EQ(delStrayElm(plan, context.currentFloor()), 2);
  EXPECT_FALSE(plan.exists(red));
  EXPECT_FALSE(plan.exists(looseText));
  EXPECT_TRUE(plan.exists(tagged));
  EXPECT_TRUE(plan.exists(white));
  EXPECT_EQ(plan.elementCount(), before - 2);
}

// The first run finds nothing and says so. The member is then built by hand, as addMember gives
// each member the mark 1. A normal member is added next to it, so the count of 1 shows that marked
// members are left out.
TEST_F(EditorCommandsTest, TheNoMarkSearchCountsMembersWithoutAMark) {
  manager.commandStart(1000);
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts.back(), "記号[無]部材はありませんでした");
  const std::string group = model::spGroupName(5, 9, "C", "無");
  context.plan.addGroupHead(group);
  context.plan.setCurrentGroup(group);
  const int mark = context.data.floors[0].markLayerNo;
  context.plan.setLayerInfo(mark, context.plan.layerInfo(mark)->name, true, true, true);
  const auto text = context.plan.addText({0, 0}, "C無");
  context.plan.setCurrentGroup("");
  addMember(5, 7, 0);
  manager.commandStart(1000);
  EXPECT_EQ(messages.texts.back(), "記号[無]部材が　1　個存在します");
  // shown as the invalid-member search shows its finds: red, the line type kept, width 3
  EXPECT_EQ(context.plan.look(text), (platform::cad::Look{15, -1, 3}));
}

}  // namespace
}  // namespace planeditor::commands
