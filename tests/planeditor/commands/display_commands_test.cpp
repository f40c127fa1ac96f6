/*
 * Runs the display commands, the storey copy and the clean-up functions on a plan held in memory,
 * with a control, host and message box that record what they are told. The fixture sets up two
 * storeys with their section lists and registers the commands; tests then start a command by
 * number and send clicks and keys through the manager. A depth of 1 means the command is waiting
 * for input, 0 that it has ended or refused to start. Results are read from the plan's visibility,
 * looks and groups and from the recorded messages. The storey copy, the clean-ups, the legend and
 * the mode saver are called directly.
 */
#include "planeditor/commands/display_commands.h"

#include <gtest/gtest.h>

#include "planeditor/commands/editor_commands.h"
#include "planeditor/commands/floor_commands.h"
#include "planeditor/commands/view_commands.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/members.h"
#include "tests/planeditor/support/command_fakes.h"
#include "tests/planeditor/support/recording_status.h"

namespace planeditor::commands {
namespace {

using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::Point;
using platform::cad::Rect;

struct DisplayControl : tests::planeditor::RecordingControl {
  DisplayControl() : RecordingControl(5, 21) {}
};

// Texts are kept in call order whether or not they have a title, while titles grow only with
// titled messages. The same index therefore fits both lists only as long as no untitled text came
// before.
struct DisplayMessages : MessageBox {
  void inform(const std::string& text) override { texts.push_back(text); }
  void informTitled(const std::string& title, const std::string& text) override {
    texts.push_back(text), titles.push_back(title);
  }
  void warnTitled(const std::string& title, const std::string& text) override {
    texts.push_back(text), titles.push_back(title);
  }
  // The question is recorded beside the other texts, then answered from the field; a test sets
  // answer to false to press Cancel.
  bool askOkCancel(const std::string& text) override { return texts.push_back(text), answer; }
  void beep() override { ++beeps; }
  std::vector<std::string> texts, titles;
  bool answer = true;
  int beeps = 0;
};

using Host = tests::planeditor::RecordingHost;

class DisplayCommandsTest : public ::testing::Test {
 protected:
  DisplayCommandsTest() : manager(host, context.plan) {
    model::makePlanLayers(context.plan);
    context.start = {"/sys", "/data/B01", "B01"};
    model::start::StartData data;
    // The numbers exist only once makePlanLayers has run. They become the storeys' mark layers,
    // and the tests take the layer numbered one higher as the storey's element layer.
    f1 = context.plan.layerInfo("1_mark層")->number;
    f2 = context.plan.layerInfo("2_mark層")->number;
    // Index 0 is storey F and index 1 is storey 1; copyFloors and addMember take these indices,
    // not the names.
    data.floors = {{"F", "1", f1, 1500}, {"1", "2", f2, 3500}};
    // The lists hold columns C 1 and C 無 and beam G 1. A member with another symbol, such as G 9,
    // has no section here.
    data.sections[model::start::kPlrList] = {{"C", "1", "1", 0, 1, 0, "", {600, 0, 600, 0}},
                                      {"C", "無", "1", 0, 1, 0, "", {0, 0, 0, 0}}};
    data.sections[model::start::kBmList] = {{"G", "1", "1", 0, 0, 0, "", {300, 600}}};
    context.setStartData(data);
    // Runs in the constructor's body because commandContext, the last but for the layer numbers,
    // is initialised by then.
    registerEditorCommands(commandContext);
  }
  // A member with a square figure on the storey's element layer and its mark text; both hold
  // the kind and id.
  std::string addMember(int kind, int id, const std::string& code, const std::string& symbol, int floor = 0) {
    auto& plan = context.plan;
    // Kind, id, code and symbol are joined with #: kind 5, id 1, C and 1 give "5#1#C#1", the name
    // tests use to find the member again.
    const std::string group = model::spGroupName(kind, id, code, symbol);
    plan.addGroupHead(group);
    plan.setCurrentGroup(group);
    const int layer = context.data.floors[floor].markLayerNo;
    // The layer is set right before each add, so the mark text goes to the mark layer and the
    // figure to the one after it. Swapping these steps would put them on the wrong layers.
    plan.setLayerInfo(layer, plan.layerInfo(layer)->name, true, true, true);
    const ElementNo text = plan.addText({0, 0}, code + symbol);
    plan.setLayerInfo(layer + 1, plan.layerInfo(layer + 1)->name, true, true, true);
    const ElementNo figure = plan.addPoly({{0, 0}, {600, 0}, {600, 600}, {0, 600}}, true);
    for (const ElementNo no : {text, figure}) {
      plan.setUserI2(no, model::kMemberKindOffset, static_cast<std::int16_t>(kind));
      plan.setUserI4(no, model::kMemberIdOffset, id);
    }
    plan.setCurrentGroup("");
    return group;
  }
  // Leaves the auxiliary layer switched on, so a test that wants it hidden must hide it after its
  // last line is added.
  ElementNo auxLine(Point a, Point b) {
    auto& plan = context.plan;
    const int aux = plan.layerInfo(model::kAuxLayer)->number;
    plan.setLayerInfo(aux, model::kAuxLayer, true, true, true);
    return plan.addLine(a, b);
  }
  std::optional<platform::cad::Look> lookOf(ElementNo no) const { return context.plan.look(no); }
  void click(double x, double y, short button = 1) { manager.commandEvent(Event::click(button, x, y, "0")); }
  // A right click reaches the commands as two events in this order: the kEnter notice with 2, then
  // the click of button 2 at the point.
  void rightClick(double x, double y) {
    manager.commandEvent(Event::notice(kEnter, 2));
    click(x, y, 2);
  }

  Host host;
  model::EditorContext context;
  DisplayControl control;
  DisplayMessages messages;
  CommandManager manager;
  // One control fills two places of the context, so a single object records what the commands tell
  // either of them.
  CommandContext commandContext{manager, context, control, control, messages};
  int f1 = 0, f2 = 0;
};

// --- Undefined members -------------------------------------------------------------------------------

TEST_F(DisplayCommandsTest, UndefinedColumnsShowInTheSelectionColourUntilEnter) {
  // The symbol 未 is what makes the column undefined; the beam next to it has a section in the
  // list.
  const std::string column = addMember(5, 1, "C", "未");
  addMember(7, 2, "G", "1");
  manager.commandStart(24);
  ASSERT_EQ(manager.depth(), 1);
  EXPECT_EQ(host.guide, "未定義部位表示中です･･･ESC又はENTERで終了します");
  for (const ElementNo no : context.plan.groupElements(column)) {
    const auto look = lookOf(no);
    ASSERT_TRUE(look) << no;
    EXPECT_EQ(look->color, 21);
    EXPECT_EQ(look->lineWidth, 2);
  }
  click(0, 0);  // a left click leaves it on screen
  manager.commandEvent(Event::notice("a"));
  EXPECT_EQ(manager.depth(), 1);
  // 13 is the key code of Enter. Ending the command has to remove the looks as well, or the
  // members would stay coloured.
  manager.commandKeyPress(13);
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_FALSE(context.plan.hasLooks());
}

TEST_F(DisplayCommandsTest, UndefinedSlabsAndSetBackColumnsAreNotExamined) {
  // The symbol is the same 未 that marks a column of kind 5, so only the kind, 4 or 6, keeps these
  // out. With nothing to show, the command reports it and ends at once.
  for (const auto& [kind, code] : {std::pair{4, "S"}, std::pair{6, "C"}}) {
    // Each turn starts from an empty plan and no texts, so the single message counted below
    // belongs to this kind alone.
    context.plan.remove(context.plan.elements());
    messages.texts.clear();
    addMember(kind, 1, code, "未");
    manager.commandStart(24);
    EXPECT_EQ(manager.depth(), 0) << kind;
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "作業階には未定義部位は存在しません");
    EXPECT_EQ(messages.titles[0], "未定義部位表示 確認");
  }
}

TEST_F(DisplayCommandsTest, ARightClickEndsTheUndefinedDisplayLikeEsc) {
  addMember(8, 1, "W", "未");
  manager.commandStart(24);
  ASSERT_EQ(manager.depth(), 1);
  rightClick(10, 10);
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_FALSE(context.plan.hasLooks());
}

// --- Auxiliary lines ----------------------------------------------------------------------------------

TEST_F(DisplayCommandsTest, HidingLinesInARectangleSparesThoseOutsideAndBackspaceTakesTheCornerBack) {
  // Against the rectangle (0, 0) to (1000, 1000), the first line at y = 100 lies fully inside and
  // the second at y = 5000 fully outside.
  const ElementNo inside = auxLine({100, 100}, {900, 100});
  const ElementNo outside = auxLine({100, 5000}, {9000, 5000});
  auto& plan = context.plan;
  const int aux = plan.layerInfo(model::kAuxLayer)->number;
  plan.setLayerInfo(aux, model::kAuxLayer, false, false, true);  // hidden before
  manager.commandStart(17);
  ASSERT_EQ(manager.depth(), 1);
  EXPECT_EQ(host.comName, "補助線非表示");
  // 8 is the key code of Backspace. Before the first corner it only beeps; after it, the rubber
  // band goes and the first question returns, with the command still running.
  manager.commandKeyPress(8);
  EXPECT_EQ(messages.beeps, 1) << "no corner to take back";
  click(0, 0);
  EXPECT_EQ(control.rubber, 7);
  EXPECT_EQ(host.guide, "補助線を非表示とする領域の2点目(対角点)を指定してください");
  manager.commandKeyPress(8);
  EXPECT_EQ(control.rubber, 0);
  EXPECT_EQ(host.guide, "補助線を非表示とする領域の1点目を指定してください");
  click(0, 0);
  click(1000, 1000);
  EXPECT_EQ(manager.depth(), 0);
  // This is the line's own flag, apart from its layer's: the outside line still counts as visible
  // although the layer is hidden again below.
  EXPECT_FALSE(plan.element(inside)->visible);
  EXPECT_TRUE(plan.element(outside)->visible);
  // The last argument chooses what is asked about: false for the line itself, true for its name.
  EXPECT_EQ(context.members->hlineHidden(plan, context.curFlr, inside, false), true);
  EXPECT_EQ(context.members->hlineHidden(plan, context.curFlr, inside, true), true) << "its name with it";
  EXPECT_FALSE(plan.layerInfo(aux)->visible) << "the layer is hidden again";
}

TEST_F(DisplayCommandsTest, LinesCarryingMembersAreNeverHidden) {
  struct Carrying : model::MemberServices {
    // Reports two connected members for whatever line is asked about, so the line inside the
    // rectangle no longer qualifies and the command finds no target.
    std::optional<int> connectedMembers(const platform::cad::Document&, ElementNo) const override { return 2; }
  };
  context.members = std::make_shared<Carrying>();
  const ElementNo line = auxLine({100, 100}, {900, 100});
  manager.commandStart(17);
  click(0, 0);
  click(1000, 1000);
  EXPECT_TRUE(context.plan.element(line)->visible);
  // An ASSERT, because back() on an empty vector is undefined and the test must stop before it.
  ASSERT_FALSE(messages.texts.empty());
  EXPECT_EQ(messages.texts.back(), "指定領域内に対象となる要素が存在しません");
  EXPECT_EQ(messages.titles.back(), "対象要素無し");
}

TEST_F(DisplayCommandsTest, ShowingLinesAgainTogglesPicksAndHidesTheUnchosenAtTheEnd) {
  auto& plan = context.plan;
  const ElementNo a = auxLine({0, 0}, {1000, 0});
  const ElementNo b = auxLine({0, 500}, {1000, 500});
  // Both lines start hidden, which is what makes them candidates for command 18; it shows them in
  // colour 11 while the user picks.
  ASSERT_TRUE(context.members->setHlineState(plan, context.curFlr, true, {a, b}));
  manager.commandStart(18);
  ASSERT_EQ(manager.depth(), 1);
  EXPECT_TRUE(plan.element(a)->visible) << "shown for picking";
  EXPECT_EQ(lookOf(a)->color, 11);
  // (500, 0) lies on line a, and (500, 3000) is far from both lines and only beeps. Line a is
  // picked, dropped and picked again, so it alone is chosen when the right click confirms.
  click(500, 0);
  click(500, 0);  // a second pick takes it out of the selection
  EXPECT_TRUE(plan.selectElements().empty());
  click(500, 3000);
  EXPECT_EQ(messages.beeps, 1);
  click(500, 0);
  rightClick(0, 0);
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_TRUE(plan.element(a)->visible);
  EXPECT_FALSE(plan.element(b)->visible) << "listed but not chosen: hidden again";
  EXPECT_FALSE(plan.hasLooks());
  // The stored hidden state has to follow, not just the element's visible flag.
  EXPECT_EQ(context.members->hlineHidden(plan, context.curFlr, a, false), false);
}

// The line was shown only for picking, so confirming an empty selection must hide it again besides
// giving the message.
TEST_F(DisplayCommandsTest, ConfirmingWithNothingChosenSaysSoAndEnds) {
  const ElementNo a = auxLine({0, 0}, {1000, 0});
  context.members->setHlineState(context.plan, context.curFlr, true, {a});
  manager.commandStart(18);
  rightClick(0, 0);
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_EQ(messages.texts.back(), "対象となる要素が選択されていません");
  EXPECT_FALSE(context.plan.element(a)->visible);
}

TEST_F(DisplayCommandsTest, NamesShownAgainOnlyForThePickedLines) {
  auto& plan = context.plan;
  const ElementNo a = auxLine({0, 0}, {1000, 0});
  const ElementNo b = auxLine({0, 500}, {1000, 500});
  context.members->setHlineDisp(plan, context.curFlr, {a, b}, true, true);
  manager.commandStart(22);
  ASSERT_EQ(manager.depth(), 1);
  // The point is on line b, so a's name stays unchosen.
  click(500, 500);
  rightClick(0, 0);
  EXPECT_EQ(context.members->hlineHidden(plan, context.curFlr, b, true), false);
  EXPECT_EQ(context.members->hlineHidden(plan, context.curFlr, a, true), true) << "hidden again at the end";
}

TEST_F(DisplayCommandsTest, AuxiliaryCommandsRefuseWhileTheGridIsHiddenOrNothingIsThere) {
  // The plan has no auxiliary line yet, so the refusal is for want of a target; the line added
  // next removes that reason.
  manager.commandStart(17);
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_EQ(messages.texts.back(), "本コマンド対象となる要素が存在しません");
  auxLine({0, 0}, {1000, 0});
  manager.commandStart(16);  // every grid layer hidden
  // Nothing has been hidden that 18 or 22 could show, yet the message is the one about the grid:
  // that check comes before the search for targets.
  for (const int number : {17, 23, 18, 22}) {
    manager.commandStart(number);
    EXPECT_EQ(manager.depth(), 0) << number;
    EXPECT_EQ(messages.texts.back(), "通り芯非表示の状態で本コマンドを実行することは出来ません") << number;
  }
  // Command 16 works as a toggle. Its second run shows the grid again, and 17 then starts and
  // waits for its first corner.
  manager.commandStart(16);
  manager.commandStart(17);
  EXPECT_EQ(manager.depth(), 1);
}

// --- Invalid elements ---------------------------------------------------------------------------------

TEST_F(DisplayCommandsTest, AFaultlessPlanHasNoInvalidMembers) {
  addMember(5, 1, "C", "1");
  manager.commandStart(1002);
  EXPECT_EQ(manager.depth(), 0);
  // A single text means that the question about deleting was not asked.
  ASSERT_EQ(messages.texts.size(), 1u);
  EXPECT_EQ(messages.texts[0], "不正な部材はありませんでした");
  EXPECT_FALSE(context.plan.hasLooks());
}

TEST_F(DisplayCommandsTest, InvalidMembersAndStrayFiguresAreOfferedForDeletion) {
  auto& plan = context.plan;
  const std::string good = addMember(5, 1, "C", "1");
  const std::string lost = addMember(7, 2, "G", "9");        // its section left the list
  const std::string none = addMember(5, 3, "C", "無");       // on the storey's default entry
  // The loose lines below have to be on the storey's element layer, the one after its mark layer.
  const int element = context.data.floors[0].markLayerNo + 1;
  plan.setLayerInfo(element, plan.layerInfo(element)->name, true, true, true);
  const ElementNo stray = plan.addLine({0, 0}, {50, 50});
  const ElementNo hiddenStray = plan.addLine({0, 0}, {60, 60});
  // Hidden elements are spared: of two lines that differ only in their end point and visibility,
  // the visible one is deleted and this one stays.
  plan.setVisible(hiddenStray, false);
  const auto before = plan.elementCount();
  // The first run is cancelled and must leave the plan as it was; the second run meets the same
  // faults and deletes them.
  messages.answer = false;
  manager.commandStart(1002);
  EXPECT_EQ(messages.texts[0], "不正部材が存在します(赤強調表示要素)");
  EXPECT_EQ(messages.texts[1], "不正な要素を削除します。宜しいですか？");
  EXPECT_EQ(plan.elementCount(), before) << "Cancel keeps every element";
  EXPECT_FALSE(plan.hasLooks()) << "and gives them their look back";
  messages.answer = true;
  manager.commandStart(1002);
  EXPECT_TRUE(plan.exists(hiddenStray));
  EXPECT_FALSE(plan.exists(stray));
  EXPECT_TRUE(plan.groupElements(lost).empty());
  EXPECT_TRUE(plan.groupElements(none).empty());
  // The mark text and the figure; the group's head is not counted among its elements.
  EXPECT_EQ(plan.groupElements(good).size(), 2u);
}

// --- Storey copy ---------------------------------------------------------------------------------------

// Members placed by the member model on a grid intersection of the first storey.
struct PlacedMembers {
  explicit PlacedMembers(model::EditorContext& c) : context(c) {
    auto& plan = c.plan;
    const int cross = plan.layerInfo(model::member::kCrossPointLayer)->number;
    plan.setLayerInfo(cross, model::member::kCrossPointLayer, true, true, true);
    point = plan.addPoint({0, 0});
    // The two-byte value fills bytes 0 and 1 of the user area, so the four-byte value starts at 2.
    plan.setUserI2(point, 0, 1);
    plan.setUserI4(point, 2, 1);
    auto& sections = c.data.sections;
    // Added to the fixture's list, while the footing list is set as a whole. C 1 and F 1 then each
    // have an entry on both storeys.
    sections[model::start::kPlrList].push_back({"C", "1", "2", 1, 1, 0, "", {600, 0, 600, 0}});
    sections[model::start::kFootingList] = {{"F", "1", "1", 0, 1, 0, "", {2000, 0, 1500, 0, 800, 0}},
                                     {"F", "1", "2", 1, 1, 0, "", {2000, 0, 1500, 0, 800, 0}}};
  }
  // shared: with the editor context's records and counters, as the placement commands do.
  std::string place(int kind, bool shared = false) {
    // Without shared, ids come from this struct's own counters and the context's do not move. A
    // copy learns of them only when they are passed through FloorCopyHooks.
    model::member::BuildContext b{context.plan, context.data, shared ? context.spProperty : property,
                                  shared ? context.spCounters : counters, context.data.floors[0].markLayerNo};
    model::member::SpPutInf put;
    model::member::ClearMakeSpInf(put);
    put.CrossElm = point;
    // ASSERT cannot be used in a function that returns a value. A failed placement is therefore
    // reported here, and the group name is still returned for the caller to compare.
    EXPECT_EQ(model::member::MakeSpart(b, kind, put), 0);
    return put.GroupName;
  }
  model::EditorContext& context;
  model::member::SpProperty property;
  model::member::SpIdCounters counters;
  ElementNo point = 0;
};

TEST_F(DisplayCommandsTest, AStoreyCopyTakesEveryMemberWithNewIdsOntoTheTargetLayers) {
  PlacedMembers placed(context);
  EXPECT_EQ(placed.place(5), "5#1#C#1");
  EXPECT_EQ(placed.place(1), "1#1#F#1");
  model::FloorCopyHooks hooks;
  // The members were placed with the struct's own counters, so the copy is given the same ones to
  // number on from.
  hooks.counters = &placed.counters;
  const auto outcome = copyFloors(context, 0, {1}, false, hooks);
  EXPECT_TRUE(outcome.copied);
  ASSERT_EQ(outcome.messages.size(), 1u);
  EXPECT_EQ(outcome.messages[0].second, kCopyDone);
  // Ids run separately for each kind: column 5#1 is copied as 5#2 and footing 1#1 as 1#2, with
  // code and symbol unchanged.
  const auto copiedColumn = context.plan.groupElements("5#2#C#1");
  ASSERT_EQ(copiedColumn.size(), 3u) << "reference circle, outline, label";
  for (const ElementNo no : copiedColumn) {
    const Element* e = context.plan.element(no);
    if (e->type == platform::cad::ElementType::Fill || e->type == platform::cad::ElementType::Group) continue;
    // Marks belong on f2 and figures on f2 + 1. The id in the user area must change from 1 to 2
    // together with the group name, or the copy would still point at the original.
    EXPECT_TRUE(e->layer == f2 || e->layer == f2 + 1);
    EXPECT_EQ(context.plan.userArea(no).i4(model::kMemberIdOffset), 2);
  }
  EXPECT_NE(context.plan.groupElement("1#2#F#1"), 0);
  EXPECT_EQ(placed.counters.counter(5), 2) << "the placements go on from the copy's ids";
  EXPECT_FALSE(chkCopyFloorEmpty(context, {1})) << "columns are there now";
  // Asking for columns only does not help, since the first copy left a column there. The reason
  // comes first, then the message that the copy failed.
  const auto again = copyFloors(context, 0, {1}, true);
  EXPECT_FALSE(again.copied);
  ASSERT_EQ(again.messages.size(), 2u);
  EXPECT_EQ(again.messages[0].second, kCopyNotEmpty);
  EXPECT_EQ(again.messages[1].second, kCopyFailed);
}

TEST_F(DisplayCommandsTest, AStoreyCopyShowsTheProgressWindowAndGoesOnFromTheContextsCounters) {
  PlacedMembers placed(context);
  EXPECT_EQ(placed.place(5, true), "5#1#C#1");
  EXPECT_EQ(placed.place(1, true), "1#1#F#1");
  auto status = std::make_shared<::tests::planeditor::RecordingStatus>();
  context.status = status;
  const auto outcome = copyFloors(context, 0, {1}, false);
  EXPECT_TRUE(outcome.copied);
  // The order matters: the window opens, starts at 0, names the target storey at 90, reaches 100
  // and closes.
  EXPECT_EQ(status->log, (std::vector<std::string>{"open ", "0 ", "90 1階/2G へコピーしています…", "100 ", "close"}));
  EXPECT_FALSE(status->shown);
  EXPECT_EQ(context.spCounters.counter(5), 2) << "the copy took its ids from the placements' counters";
  // counter() gives the last id handed out, here 2, and next() goes on to 3, so a later placement
  // cannot repeat the copy's id.
  EXPECT_EQ(context.spCounters.next(context.plan, 5), 3);
  // Refused by the check: the window never opens.
  status->log.clear();
  EXPECT_FALSE(copyFloors(context, 0, {1}, false).copied);
  EXPECT_TRUE(status->log.empty());
}

TEST_F(DisplayCommandsTest, ACopyTargetHoldingFootingsTakesColumnsOnly) {
  PlacedMembers placed(context);
  placed.place(1);  // a footing on the first storey, read from its record
  struct Case {
    bool columnsOnly;
    bool empty;
  };
  // With only a footing on the first storey, a full copy finds it occupied, while a copy of
  // columns finds it empty. The second storey holds nothing and passes both ways.
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.columnsOnly);
    EXPECT_EQ(chkCopyFloorEmpty(context, {0}, c.columnsOnly), c.empty);
    EXPECT_TRUE(chkCopyFloorEmpty(context, {1}, c.columnsOnly));
  }
  // Copying every kind onto it would make its footing twice.
  const auto all = copyFloors(context, 1, {0}, false);
  EXPECT_FALSE(all.copied);
  ASSERT_EQ(all.messages.size(), 2u);
  EXPECT_EQ(all.messages[0], (std::pair<std::string, std::string>{"ｺﾋﾟｰ不可", kCopyNotEmpty}));
  // The source storey has no members at all, and the copy still counts as done.
  EXPECT_TRUE(copyFloors(context, 1, {0}, true).copied);
  // A column on it refuses either copy.
  placed.place(5);
  for (const bool columnsOnly : {false, true}) EXPECT_FALSE(chkCopyFloorEmpty(context, {0}, columnsOnly));
}

TEST_F(DisplayCommandsTest, OnlyColumnsAreCopiedWhenAsked) {
  PlacedMembers placed(context);
  placed.place(5);
  placed.place(1);
  EXPECT_TRUE(copyFloors(context, 0, {1}, true).copied);
  // Two column groups, the original and its copy, against one footing, which stayed on its own
  // storey.
  EXPECT_EQ(context.plan.groupMatch("5#*").size(), 2u);
  EXPECT_EQ(context.plan.groupMatch("1#*").size(), 1u);
}

TEST_F(DisplayCommandsTest, MembersLeftOutOfAStoreyCopyAreListed) {
  PlacedMembers placed(context);
  placed.place(5);
  addMember(1, 7, "F", "1");  // kind and id only: no record to copy from
  const auto outcome = copyFloors(context, 0, {1}, false);
  EXPECT_TRUE(outcome.copied);
  ASSERT_EQ(outcome.messages.size(), 1u);
  // Each member left out gets a line with its storey and group name. Leaving it out does not fail
  // the copy: the column still went across.
  EXPECT_EQ(outcome.messages[0].second, std::string(kCopySkipped) + "\nF階/1G : 1#7#F#1");
  EXPECT_EQ(context.plan.groupMatch("5#*").size(), 2u);
}

TEST_F(DisplayCommandsTest, CleaningMarkLayersDropsLooseElementsAndBrokenLineMembers) {
  auto& plan = context.plan;
  addMember(5, 1, "C", "1");
  // The loose text is put on the second storey and the broken beam on the first, so the cleaning
  // has to cover both.
  plan.setLayerInfo(f2, "2_mark層", true, true, true);
  const ElementNo loose = plan.addText({0, 0}, "x");
  // A beam left with its mark only.
  plan.addGroupHead("7#9#G#1");
  plan.setCurrentGroup("7#9#G#1");
  plan.setLayerInfo(f1, "1_mark層", true, true, true);
  plan.addText({0, 0}, "G1");
  plan.setCurrentGroup("");
  // Three elements go: the loose text, the beam's mark and the beam's group head. The column has
  // both mark and figure and is kept.
  EXPECT_EQ(cleanMarkLayers(context), 3);
  EXPECT_FALSE(plan.exists(loose));
  EXPECT_EQ(plan.groupElement("7#9#G#1"), 0);
  EXPECT_EQ(plan.groupElements("5#1#C#1").size(), 2u);
}

TEST_F(DisplayCommandsTest, StrayRedFillsOfTheirOwnColourArePurgedGroupedOnesKept) {
  auto& plan = context.plan;
  const int element = context.data.floors[0].markLayerNo + 1;
  plan.setLayerInfo(element, plan.layerInfo(element)->name, true, true, true);
  const ElementNo red = plan.addFillRgb({{0, 0}, {10, 0}, {10, 10}}, 0xFF0000);
  // Same shape and layer as the red fill, so only the colour saves it; the next fill is red as
  // well and is saved by its group.
  const ElementNo blue = plan.addFillRgb({{0, 0}, {10, 0}, {10, 10}}, 0x0000FF);
  plan.setCurrentGroup("5#1#C#1");
  const ElementNo grouped = plan.addFillRgb({{0, 0}, {10, 0}, {10, 10}}, 0xFF0000);
  plan.setCurrentGroup("");
  EXPECT_EQ(delStrayElm(plan, context.currentFloor()), 1);
  EXPECT_FALSE(plan.exists(red));
  EXPECT_TRUE(plan.exists(blue));
  EXPECT_TRUE(plan.exists(grouped));
}

// --- Legend and display modes ------------------------------------------------------------------------

TEST_F(DisplayCommandsTest, TheLegendShowsOnceAndGoesWithItsSwitch) {
  PlusLegend legend;
  legend.show(control, true);
  // A second call while the legend is shown must add nothing: the marks stay at three.
  legend.show(control, true);
  ASSERT_EQ(control.marks.size(), 3u);
  EXPECT_EQ(control.marks.begin()->second, "柱：上,右,下,左");
  EXPECT_EQ(control.modes.back(), (std::array<int, 5>{6, 11, 5, 40, 6}));
  legend.show(control, false);
  EXPECT_TRUE(control.marks.empty());
  EXPECT_FALSE(legend.shown());
}

TEST_F(DisplayCommandsTest, SavedDisplayModesComeBackAsTheyWere) {
  PlusLegend legend;
  DispModeSaver saver;
  // One mode is off and the other on, so a restore that simply switched everything on or off would
  // be noticed.
  context.levelDisp = false;
  context.plusDisp = true;
  legend.show(control, true);
  // Saving also switches the plus display off and clears the legend; restore has to bring back
  // both the flag and the three marks.
  saver.save(context, control, legend);
  EXPECT_FALSE(context.plusDisp);
  EXPECT_TRUE(control.marks.empty());
  saver.restore(context, control, legend);
  EXPECT_TRUE(context.plusDisp);
  EXPECT_FALSE(context.levelDisp);
  EXPECT_EQ(control.marks.size(), 3u);
}

}  // namespace
}  // namespace planeditor::commands
