// Footing slab (52) and floor (57) placement driven through the command manager, messages and
// dialogs answered by script.
#include "planeditor/commands/place/slab_command.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <set>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/placement_frame.h"
#include "tests/planeditor/commands/place/place_fakes.h"
#include "tests/planeditor/support/command_fakes.h"
#include "tests/planeditor/support/recording_status.h"

namespace planeditor::commands::place {
namespace {

using namespace planeditor::model;
using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::Point;

using testing::FakeControl;
using testing::Messages;

// Answers the command's questions about the placement frame from plain fields. putType and listIdx
// ignore the kind they are asked about, so a value set in a test holds for footing slabs and
// floors alike. A changed field has no effect by itself: the command sees it at its next start or
// when a frame notice makes it look again.
struct SlabFrame : PlaceFrame {
  void setPutFrame(int kind) override { shown = kind; }
  int putType(int) const override { return type; }
  int listIdx(int) const override { return list; }
  std::string levelText() const override { return level; }
  // Starts at -2, a value no test expects, so the -1 checked after a cancel proves that the
  // command really called setPutFrame on its way out.
  int shown = -2;
  int type = 0;
  int list = 0;
  std::string level = "-50";
};

using Host = tests::planeditor::RecordingHost;

// Keeps the caption and can raise the cancel flag at a chosen bar value. setValue does not stop
// anything itself; the running preparation has to notice the flag and back out.
struct Progress : platform::progress::NullProgress {
  void begin(const std::string& title, int max, bool cancellable) override {
    caption = title;
    NullProgress::begin(title, max, cancellable);
  }
  void setValue(int v) override {
    // The first test is needed because cancelAt is -1 by default: without it v >= -1 would hold
    // for a bar value of 0 and up, and each preparation would be cancelled. With cancelAt 30,
    // values 0 to 29 pass and 30 raises the flag.
    if (cancelAt >= 0 && v >= cancelAt) setCancelFlag(1);
  }
  std::string caption;
  int cancelAt = -1;
};

// Grid lines y 0 and 6000 (kind -2) crossed by x 0, 6000, 12000 (kind -1); beams on every span,
// so two bays side by side. The slab builder is scripted: it records each placement record and
// answers with the next scripted result (0 when none is left).
class SlabPlacement : public ::testing::Test {
 protected:
  // Layers are registered first because line() looks its layer up by number. Commands are
  // registered near the end, after the floor, the section lists and the hooks are in place. The
  // fixture draws no beams, so a test that needs bays calls beamsEverywhere() before it starts a
  // command.
  SlabPlacement() : manager(host, context.plan) {
    Document& d = context.plan;
    d.setLayerInfo(2, member::kGridLineLayer, false, true, true);
    d.setLayerInfo(3, member::kCrossPointLayer, false, true, true);
    d.setLayerInfo(4, member::kAuxLineLayer, false, true, true);
    d.setLayerInfo(20, "1_mark層", false, true, true);
    d.setLayerInfo(21, "1_element層", false, true, true);
    d.setLayerInfo(22, member::kMemberFillLayer, false, true, true);
    // Ids run from 1 separately for the two directions, so id 1 names both y = 0 and x = 0; a line
    // is told apart by kind and id together. The lines overshoot the outer crossings by 1000,
    // which puts the crossings inside the lines and not at their ends.
    for (int j = 0; j < 2; ++j) yLines.push_back(line(2, {-1000, j * 6000.0}, {13000, j * 6000.0}, -2, j + 1));
    for (int i = 0; i < 3; ++i) xLines.push_back(line(2, {i * 6000.0, -1000}, {i * 6000.0, 7000}, -1, i + 1));
    // Points are stored row by row, so index j * 3 + i gives the crossing: 0 to 2 lie on y = 0, 3
    // to 5 on y = 6000, and point i + 3 is straight above point i. beam() takes these indexes. The
    // ids written into the points are 100 to 102 and 110 to 112.
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 3; ++i) {
        d.setLayerInfo(3, member::kCrossPointLayer, true, true, true);
        const ElementNo p = d.addPoint({i * 6000.0, j * 6000.0});
        d.setUserI2(p, 0, 1);
        d.setUserI4(p, 2, 100 + j * 10 + i);
        d.setUserI2(p, 8, 1);
        points.push_back(p);
      }
    context.data.floors = {start::FloorInf{"1", "1", 20, 3000}};
    context.data.sections[start::kBmList] = {testing::sectionEntry("G", "G1", {300, 600, 0, 0, 0})};
    context.data.sections[start::kFlrList] = {testing::sectionEntry("S", "S1", {150, 0})};
    context.data.sections[start::kBsFlrList] = {testing::sectionEntry("F", "FS1", {500, 0})};
    registerPlaceCommands(commandContext);
    hooks.progress = [this]() -> platform::progress::ProgressSink& { return progress; };
    // The record is copied before the result is chosen, so made counts build attempts, including
    // refused and failed ones, and its element numbers can still be read after the command has
    // deleted the elements. As the tests use it, 0 means placed, 1 means a slab is there already
    // and -1 means failure.
    hooks.make = [this](member::BuildContext&, int kind, member::SpPutInf& put) {
      made.push_back({kind, put});
      if (results.empty()) return 0;
      const int r = results.front();
      results.pop_front();
      return r;
    };
    // Stands in for the distance dialog: dx and dy are the offsets the command proposes, and the
    // answer comes back as text, as typed into two boxes. An empty freeAnswer, the default, plays
    // a cancelled dialog.
    hooks.askFreeCorner = [this](double dx, double dy) -> std::optional<std::array<std::string, 2>> {
      asked.push_back({dx, dy});
      return freeAnswer;
    };
    // The hooks are lent, not copied, and must be set before registerSlabCommands. A test that
    // exchanges commandContext.slab registers the slab commands again afterwards.
    commandContext.slab = ::tests::planeditor::borrowed(hooks);
    registerSlabCommands(commandContext);
    // A pick list that waits is cancelled.
    host.pump = [this] { manager.commandEvent(Event::cancel()); };
  }
  // A destructor body runs before the members are destroyed, so the grid data is dropped while the
  // context it belongs to still exists.
  ~SlabPlacement() override { model::grid::forgetPlanGrid(context); }

  // Draws on the given layer by setting its first flag just before addLine, then writes the kind
  // at offset 0 and the id at offset 2. The layer must have been registered already, since the
  // result of layerInfo is dereferenced without a check.
  ElementNo line(int layer, Point a, Point b, short kind, int id) {
    Document& d = context.plan;
    d.setLayerInfo(layer, d.layerInfo(layer)->name, true, true, true);
    const ElementNo no = d.addLine(a, b);
    d.setUserI2(no, 0, kind);
    d.setUserI4(no, 2, id);
    return no;
  }
  // Builds a real beam with the member model, not with the scripted hook, so made stays empty. The
  // arguments a and b index points and must both lie on the line passed as on. A failed ASSERT_EQ
  // leaves just this helper; the test that called it runs on.
  void beam(ElementNo on, int a, int b) {
    member::SpPutInf put;
    member::ClearMakeSpInf(put);
    put.LineElm = on;
    put.PointElm = {points[static_cast<std::size_t>(a)], points[static_cast<std::size_t>(b)]};
    auto ctx = services.build();
    ASSERT_EQ(member::MakeSpart(ctx, member::kBeam, put), 0);
  }
  // Seven beams: two on each y line and one on each x line between points i and i + 3. Together
  // they close bay 0 (x 0 to 6000) and bay 1 (x 6000 to 12000), which share the beam on x = 6000.
  void beamsEverywhere() {
    beam(yLines[0], 0, 1);
    beam(yLines[0], 1, 2);
    beam(yLines[1], 3, 4);
    beam(yLines[1], 4, 5);
    for (int i = 0; i < 3; ++i) beam(xLines[static_cast<std::size_t>(i)], i, i + 3);
  }
  void click(double x, double y, short button = 1) { manager.commandEvent(Event::click(button, x, y, "0")); }
  void text(const std::string& t) { manager.commandEvent(Event::notice(t)); }
  void cancel() { manager.commandEvent(Event::cancel()); }
  // Counts hidden elements that belong to no group. The command keeps such working copies while it
  // runs, so a count above 0 is expected then and 0 once it has ended. Grouped elements are left
  // out, so a hidden part of a placed member would not disturb the count.
  std::size_t hiddenLoose() const {
    std::size_t n = 0;
    for (const auto& [no, e] : context.plan.elementMap())
      if (!e.visible && e.group.empty()) ++n;
    return n;
  }
  // Null when the running command is of another type or when nothing runs. The tests dereference
  // the result directly, so they may call it just while a slab command is on top.
  const SlabCommand* command() const { return dynamic_cast<const SlabCommand*>(manager.top().get()); }
  // Drops order and duplicates, for bays found by the command, where the tests do not fix which
  // line comes first. Picked lines are compared as a vector instead, because there the order of
  // the clicks matters.
  static std::set<ElementNo> asSet(const std::vector<member::I4>& v) { return {v.begin(), v.end()}; }

  // Members are built in the order declared here: manager needs host and context, commandContext
  // needs manager, control and messages, and services needs commandContext and frame. Moving one
  // of them above what it uses would hand out references to objects that are not built yet.
  Host host;
  EditorContext context;
  FakeControl control;
  Messages messages;
  SlabFrame frame;
  Progress progress;
  CommandManager manager;
  CommandContext commandContext{manager, context, control, control, messages};
  PlaceServices& services = testing::placement(commandContext, frame);
  SlabCommandHooks hooks;
  std::vector<std::pair<int, member::SpPutInf>> made;
  // One entry is used up per build, from the front. Assigning a new list replaces whatever is left
  // from before.
  std::deque<int> results;
  std::vector<std::array<double, 2>> asked;
  std::optional<std::array<std::string, 2>> freeAnswer;
  std::vector<ElementNo> points, xLines, yLines;
};

// The type depends on the number of lines and on their kinds. Four grid lines (-1, -2) give 0;
// with one auxiliary line of kind 2 among them the type is 1; three grid lines give 2. The
// remaining cases give 3: a line of kind 4 or 5, two lines, or five.
TEST_F(SlabPlacement, TheSlabTypeFollowsTheBoundingLines) {
  struct Case {
    std::vector<member::I2> kinds;
    member::I2 type;
  };
  const std::vector<Case> cases{
      {{-1, -2, -1, -2}, 0}, {{-1, 2, -1, -2}, 1}, {{-1, 2, 4, -2}, 3}, {{-1, 4, 2, -2}, 3},
      {{-1, 5, -2, -1}, 3},  {{-1, -2, -1}, 2},    {{-1, 5, -2}, 3},    {{-1, -2}, 3},
      {{-1, -2, -1, -2, 4}, 3},
  };
  // The failure text reads kinds[1], so a new case must list at least two lines.
  for (const Case& c : cases) {
    std::vector<BoundLine> lines;
    for (const auto k : c.kinds) lines.push_back({1, k, 2});
    EXPECT_EQ(slabTypeOf(lines), c.type) << c.kinds.size() << " " << c.kinds[1];
  }
}

// Three different refusals are told apart here: a bay this run has already used (made does not
// grow), a point in no bay, and a bay for which the builder answers 1 (made grows to 2 although
// nothing new is placed). None of them ends the command, so the depth stays 1 until the cancel.
TEST_F(SlabPlacement, ASingleClickFillsTheBayOnceAndTheSecondClickIsRefused) {
  beamsEverywhere();
  manager.commandStart(57);
  EXPECT_EQ(host.comName, "床配置");
  EXPECT_EQ(host.guide, "床の配置位置を指定してください");
  EXPECT_EQ(frame.shown, 4);
  EXPECT_EQ(progress.caption, member::kSlabAreaCaption);
  click(3000, 3000);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].first, member::kFloor);
  const auto& put = made[0].second;
  EXPECT_EQ(put.VtxCount, 4);
  EXPECT_EQ(asSet(put.VtxElm), (std::set<ElementNo>{xLines[0], xLines[1], yLines[0], yLines[1]}));
  EXPECT_EQ(put.SlabType, 0);
  EXPECT_EQ(put.OverlapOk, 0);
  EXPECT_EQ(put.Point.SL, "-50");
  EXPECT_EQ(put.ListIdx, 0);
  EXPECT_EQ(services.lastPutSpType, 5);
  EXPECT_TRUE(messages.shown.empty());
  // The same bay again: told, without a build.
  click(2000, 1000);
  EXPECT_EQ(made.size(), 1u);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"床配置 確認|指定位置には既に床が存在します"});
  // Outside every bay.
  click(-500, 3000);
  EXPECT_EQ(messages.shown.back(), "床配置 確認|指定位置には床を配置できません");
  // The builder finds a floor there already (placed before the command started).
  results = {1};
  click(9000, 3000);
  EXPECT_EQ(made.size(), 2u);
  EXPECT_EQ(messages.shown.back(), "床配置 確認|指定位置には既に床が存在します");
  EXPECT_EQ(manager.depth(), 1);
  cancel();
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_EQ(frame.shown, -1);
}

// A bay counts as taken once a build was tried in it, whatever came out. The second click in bay 0
// therefore reports an existing floor without another build, and the click at x = 9000 brings made
// to 2, not 3.
TEST_F(SlabPlacement, AFailedBuildShowsTheFailureMessageAndTheCommandGoesOn) {
  beamsEverywhere();
  results = {-1};
  manager.commandStart(57);
  click(3000, 3000);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"床配置 不正|床配置に失敗しました"});
  EXPECT_EQ(manager.depth(), 1);
  // The bay stays taken for the rest of the run.
  click(3000, 3000);
  EXPECT_EQ(messages.shown.back(), "床配置 確認|指定位置には既に床が存在します");
  click(9000, 3000);
  EXPECT_EQ(made.size(), 2u);
}

// Grid lines alone do not make a bay; the beams on them do. The command still starts and keeps
// running, and the refusal comes with the click.
TEST_F(SlabPlacement, WithoutBeamsEveryClickIsOutsideABay) {
  manager.commandStart(52);
  EXPECT_EQ(host.comName, "礎版配置");
  EXPECT_EQ(host.guide, "礎版の配置位置を指定してください");
  EXPECT_EQ(frame.shown, 3);
  click(3000, 3000);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"礎版配置 確認|指定位置には礎版を配置できません"});
  EXPECT_TRUE(made.empty());
}

TEST_F(SlabPlacement, FootingSlabsFillTheBayOfTheClickAndEscLeavesNoHiddenCopy) {
  beamsEverywhere();
  const std::size_t before = context.plan.elementCount();
  manager.commandStart(52);
  EXPECT_GT(hiddenLoose(), 0u);
  click(9000, 3000);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].first, member::kBaseFloor);
  EXPECT_EQ(asSet(made[0].second.VtxElm), (std::set<ElementNo>{xLines[1], xLines[2], yLines[0], yLines[1]}));
  EXPECT_EQ(made[0].second.SlabType, 0);
  EXPECT_EQ(services.lastPutSpType, 2);
  click(9000, 3000);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"礎版配置 確認|指定位置には既に礎版が存在します"});
  cancel();
  EXPECT_EQ(hiddenLoose(), 0u);
  // The element count can return to its old value although a slab was accepted, because the
  // scripted builder draws nothing. What remains to be compared is the command's own working
  // copies.
  EXPECT_EQ(context.plan.elementCount(), before);
}

TEST_F(SlabPlacement, AnAreaOverSeveralBaysPlacesOneSlabInEach) {
  beamsEverywhere();
  frame.type = 1;
  manager.commandStart(57);
  EXPECT_EQ(host.guide, "床配置領域の1点目を指定してください");
  click(-100, -100);
  EXPECT_EQ(host.guide, "床配置領域の2点目(対角点)を指定してください");
  EXPECT_EQ(control.rubber, 7);
  // Backspace drops the first corner.
  text(kBackspace);
  EXPECT_EQ(host.guide, "床配置領域の1点目を指定してください");
  EXPECT_EQ(control.rubber, 0);
  // A rectangle over the first bay only, then one over both: the first is taken already.
  click(-100, -100);
  click(6100, 6100);
  EXPECT_EQ(made.size(), 1u);
  // Corners may come in any order: here the top left and then the bottom right. Bay 0 is passed
  // over without a message because bay 1 could still be filled; the message appears just when the
  // rectangle yields no free bay, as in the next pair of clicks.
  click(-100, 6100);
  click(12100, -100);
  EXPECT_EQ(made.size(), 2u);
  EXPECT_TRUE(messages.shown.empty());
  // Nothing left to take.
  click(-100, -100);
  click(12100, 6100);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"床配置 確認|指定位置には部位を配置できる個所がありません"});
  // A rectangle holding part of a bay takes nothing.
  cancel();
  manager.commandStart(52);
  click(-100, -100);
  // The right side at x = 9000 cuts bay 1 in half, so bay 0 alone lies wholly inside. It is free
  // again although a floor was put there, because the new command starts with its own list of
  // taken bays.
  click(9000, 6100);
  EXPECT_EQ(made.size(), 3u);
  EXPECT_EQ(made.back().first, member::kBaseFloor);
  EXPECT_EQ(asSet(made.back().second.VtxElm), (std::set<ElementNo>{xLines[0], xLines[1], yLines[0], yLines[1]}));
}

// The results of one rectangle are gathered into a single message. Two answers of 1 give one
// "already there" text, not two, and 0 followed by -1 gives the failure text alone. The second run
// tries both bays again, which takes made from 2 to 4.
TEST_F(SlabPlacement, AnAreaWhoseBaysAllHaveSlabsSaysSo) {
  beamsEverywhere();
  frame.type = 1;
  results = {1, 1};
  manager.commandStart(52);
  click(-100, -100);
  click(12100, 6100);
  EXPECT_EQ(made.size(), 2u);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"礎版配置 確認|指定位置には既に礎版が存在します"});
  // One failed build among them: the failure message, the other stays placed.
  cancel();
  results = {0, -1};
  messages.shown.clear();
  manager.commandStart(52);
  click(-100, -100);
  click(12100, 6100);
  EXPECT_EQ(made.size(), 4u);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"礎版配置 不正|礎版配置に失敗しました"});
}

// No beams are needed here, as the slab is bounded by the picked lines themselves. A new line must
// cross the one picked before it, so x = 6000 is refused right after x = 0 but accepted after y =
// 0. The selection in the drawing has to keep the same size as the list through picks, Backspace
// and the finished build.
TEST_F(SlabPlacement, PickedLinesEndedWithTheRightButtonBoundTheSlab) {
  frame.type = 2;
  manager.commandStart(57);
  EXPECT_EQ(host.guide, "床を配置する通り芯を指定してください(右ボタン:指定終了)");
  click(0, 3000);     // x = 0
  click(6000, 3000);  // x = 6000 does not cross x = 0: beep, the list stays
  EXPECT_EQ(messages.beeps, 1);
  ASSERT_EQ(command()->boundLines().size(), 1u);
  click(3000, 0);     // y = 0
  click(6000, 3000);  // x = 6000
  click(3000, 6000);  // y = 6000
  ASSERT_EQ(command()->boundLines().size(), 4u);
  EXPECT_EQ(context.plan.selectElements().size(), 4u);
  // Backspace takes the last line back, and its highlight.
  text(kBackspace);
  EXPECT_EQ(command()->boundLines().size(), 3u);
  EXPECT_EQ(context.plan.selectElements().size(), 3u);
  click(3000, 6000);
  click(3000, 3000, 2);
  ASSERT_EQ(made.size(), 1u);
  const auto& put = made[0].second;
  EXPECT_EQ(put.VtxElm, (std::vector<member::I4>{xLines[0], yLines[0], xLines[1], yLines[1]}));
  EXPECT_EQ(put.VtxCount, 4);
  // Floors on picked lines are the one case in these tests where the builder is told to accept an
  // overlap; the floor on a clicked bay, the free floor and the footing slab on picked lines pass
  // 0.
  EXPECT_EQ(put.OverlapOk, 1);
  EXPECT_EQ(put.SlabType, 0);
  EXPECT_TRUE(context.plan.selectElements().empty());
  EXPECT_EQ(host.guide, "床を配置する通り芯を指定してください(右ボタン:指定終了)");
  // A right click with one line listed picks at the click instead; on nothing it beeps.
  click(0, 3000);
  click(3000, 3000, 2);
  EXPECT_EQ(messages.beeps, 2);
  EXPECT_EQ(made.size(), 1u);
}

TEST_F(SlabPlacement, FootingSlabsOnPickedLinesKeepTheOverlapTest) {
  frame.type = 2;
  manager.commandStart(52);
  // The lines x = 0, y = 0 and x = 6000 are enough to end the list with the right button. Three
  // grid lines make slab type 2, the same result as the {-1, -2, -1} case of slabTypeOf.
  for (const Point p : {Point{0, 3000}, Point{3000, 0}, Point{6000, 3000}}) click(p.x, p.y);
  click(0, 0, 2);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].second.OverlapOk, 0);
  EXPECT_EQ(made[0].second.SlabType, 2);
}

// The first corner snaps to an intersection: (10, 6010) becomes (0, 6000). The dialog is then
// offered the offsets from that corner, so a click at (1100, 5800) proposes 1100 and -200. The
// typed 1200 and -300 win over the click and put the opposite corner at (1200, 5700).
TEST_F(SlabPlacement, TheFreeAreaTakesItsSecondCornerFromTheDistanceDialog) {
  frame.type = 3;
  manager.commandStart(57);
  EXPECT_EQ(host.guide, "床配置領域の1点目を指定してください");
  click(3000, 3000);  // no intersection: nothing
  EXPECT_EQ(host.guide, "床配置領域の1点目を指定してください");
  click(10, 6010);  // the intersection (0, 6000)
  EXPECT_EQ(control.fixed, (Point{0, 6000}));
  EXPECT_EQ(host.guide, "床配置領域の2点目(対角点)を指定してください");
  // Cancelled: the first corner stays.
  const std::size_t before = context.plan.elementCount();
  click(1100, 5800);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NEAR(asked[0][0], 1100, 1e-9);
  EXPECT_NEAR(asked[0][1], -200, 1e-9);
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(context.plan.elementCount(), before);
  EXPECT_EQ(host.guide, "床配置領域の2点目(対角点)を指定してください");
  // Confirmed with (1200, -300): two sides lie on grid lines, two become auxiliary lines.
  freeAnswer = std::array<std::string, 2>{"1200", "-300"};
  click(1100, 5800);
  ASSERT_EQ(made.size(), 1u);
  const auto& put = made[0].second;
  // The count is asserted first because the next lines index VtxElm up to 3. The sides run round
  // the area: y = 6000, the new line x = 1200, the new line y = 5700, and x = 0.
  ASSERT_EQ(put.VtxCount, 4);
  EXPECT_EQ(put.VtxElm[0], yLines[1]);
  EXPECT_EQ(put.VtxElm[3], xLines[0]);
  // Both new sides run along the axes: auxiliary lines parallel to the grid.
  for (const int i : {1, 2}) {
    const auto l = member::GetBlineInf(context.plan, put.VtxElm[static_cast<std::size_t>(i)]);
    ASSERT_TRUE(l);
    EXPECT_TRUE(l->LineKind == 2 || l->LineKind == 3) << l->LineKind;
  }
  EXPECT_EQ(put.SlabType, 1);
  EXPECT_EQ(put.OverlapOk, 0);
  const auto* side = context.plan.element(put.VtxElm[1]);
  ASSERT_NE(side, nullptr);
  EXPECT_NEAR(side->points[0].x, 1200, 1e-6);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(host.guide, "床配置領域の1点目を指定してください");
}

// The auxiliary lines must exist before the builder is called, as the record refers to them by
// number. When it answers 1 they have to be removed again, or a refused floor would leave lines in
// the drawing.
TEST_F(SlabPlacement, AFreeFloorThatIsThereAlreadyTakesItsNewLinesAwayAgain) {
  frame.type = 3;
  results = {1};
  freeAnswer = std::array<std::string, 2>{"1200", "-300"};
  manager.commandStart(57);
  click(0, 6000);
  const std::size_t before = context.plan.elementCount();
  click(1100, 5800);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(messages.shown, std::vector<std::string>{kFreeFloorOverlap});
  EXPECT_EQ(messages.notices, std::vector<std::string>{kFreeFloorOverlap}) << "under the information icon";
  for (const int i : {1, 2}) EXPECT_FALSE(context.plan.exists(made[0].second.VtxElm[static_cast<std::size_t>(i)]));
  // The lines go with the points they brought: the drawing is as it was.
  EXPECT_EQ(context.plan.elementCount(), before);
  // Looks for a crossing left near x = 1200, where the new side would have run. The count above
  // could not tell a leftover point from an original one lost in exchange.
  for (const auto& [no, e] : context.plan.elementMap()) {
    const auto c = member::GetCrospInf(context.plan, no);
    EXPECT_FALSE(c && std::abs(c->X - 1200) < 1) << no;
  }
}

// The lower side would run along y = 5700 from x = 0 to 1200, and the existing line covers just
// the part up to 600. That stretch can neither be reused whole nor drawn over, so the floor is
// dropped before the builder is called and the command asks for a first corner again.
TEST_F(SlabPlacement, AFreeSideAlongAShorterLineIsRefused) {
  // An auxiliary line along y = 5700 that ends before the free area's corner.
  line(4, {-500, 5700}, {600, 5700}, 2, 7);
  frame.type = 3;
  freeAnswer = std::array<std::string, 2>{"1200", "-300"};
  manager.commandStart(57);
  click(0, 6000);
  const std::size_t before = context.plan.elementCount();
  click(1100, 5800);
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(messages.shown, std::vector<std::string>{kFreeLineOverlap});
  // The auxiliary line made for the right side went again; only the free point there stays.
  EXPECT_LE(context.plan.elementCount(), before + 1);
  EXPECT_EQ(host.guide, "床配置領域の1点目を指定してください");
}

TEST_F(SlabPlacement, FootingSlabsHaveNoFreeArea) {
  frame.type = 3;
  manager.commandStart(52);
  // (0, 0) is a valid intersection, so the beep and the failure message come from the placement
  // type and not from a missed corner. Unlike a failed build, this ends the command.
  click(0, 0);
  EXPECT_EQ(messages.beeps, 1);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"礎版配置 不正|礎版配置に失敗しました"});
  EXPECT_EQ(manager.depth(), 0);
}

TEST_F(SlabPlacement, AHiddenGridOrACancelledPreparationEndsTheCommand) {
  beamsEverywhere();
  context.plan.setLayerFlags(member::kGridLineLayer, false, false, true);
  manager.commandStart(57);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"床配置 確認|通り芯非表示の状態で部位配置を行うことは出来ません"});
  EXPECT_EQ(manager.depth(), 0);
  context.plan.setLayerFlags(member::kGridLineLayer, false, true, true);
  messages.shown.clear();
  const std::size_t before = context.plan.elementCount();
  // The preparation gets partway before the flag is raised. It must take back what it has drawn so
  // far, which the unchanged element count checks, and it ends without a message because the user
  // asked for it.
  progress.cancelAt = 30;
  manager.commandStart(52);
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(context.plan.elementCount(), before);
}

// The command is run directly, without the manager, so its return values are visible: false means
// it goes on, true that it has finished. g_nPutType must be set before execute(). Its 1 is not the
// frame's area type: one click is enough to place a slab, and the frame's type 2 is ignored.
TEST_F(SlabPlacement, ADrivenCommandPlacesOneSlabAtTheClickWhateverTheFrameShows) {
  beamsEverywhere();
  frame.type = 2;
  auto cmd = std::make_shared<SlabCommand>(manager, services, member::kFloor, hooks);
  cmd->g_nPutType = 1;
  ASSERT_FALSE(cmd->execute());
  EXPECT_FALSE(cmd->eventAction(Event::click(1, 9000, 3000)));
  EXPECT_TRUE(cmd->eventAction(Event::cancel()));
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(asSet(made[0].second.VtxElm), (std::set<ElementNo>{xLines[1], xLines[2], yLines[0], yLines[1]}));
}

TEST_F(SlabPlacement, ATypeChangeRestartsAndASectionChangeIsTakenAtOnce) {
  beamsEverywhere();
  manager.commandStart(57);
  frame.type = 1;
  text(model::kPtTypeChange);
  // The type is taken over through the notice, which restarts the command in area mode. The
  // section notice leaves the mode alone and changes the index of the next record. Index 3 passes
  // although the list has one entry, because the scripted builder does not look it up.
  EXPECT_EQ(host.guide, "床配置領域の1点目を指定してください");
  frame.list = 3;
  text(model::kLindexChange);
  click(-100, -100);
  click(6100, 6100);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].second.ListIdx, 3);
}

TEST_F(SlabPlacement, WithoutItsOwnProgressTheCommandShowsTheEditorsProgressWindow) {
  beamsEverywhere();
  auto status = std::make_shared<tests::planeditor::RecordingStatus>();
  context.status = status;
  // Only make is filled in, so the command has to find its progress display elsewhere. The hooks
  // are borrowed from this local variable, which means that the commands using them must start and
  // end within the test body.
  SlabCommandHooks plain;
  plain.make = hooks.make;
  commandContext.slab = ::tests::planeditor::borrowed(plain);
  registerSlabCommands(commandContext);
  manager.commandStart(57);
  ASSERT_GE(status->log.size(), 3u);
  EXPECT_EQ(status->log.front(), std::string("open ") + member::kSlabAreaCaption + " cancellable");
  EXPECT_EQ(status->log[status->log.size() - 2], "100 ");
  EXPECT_EQ(status->log.back(), "close");
  click(3000, 3000);
  EXPECT_EQ(made.size(), 1u);
  cancel();
  // A Cancel click while the bays are worked out ends the command quietly.
  status->log.clear();
  status->cancelFrom = 2;
  manager.commandStart(52);
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(status->log.back(), "close");
  EXPECT_EQ(hiddenLoose(), 0u);
}

// With the member model's own builder: real slabs, one per bay, and the builder's refusal of a
// slab where one lies already.
TEST_F(SlabPlacement, TheBuilderMakesOneSlabPerBayAndRefusesASecondOne) {
  beamsEverywhere();
  // An empty make hook sends the command to the member model's builder. The hooks are a temporary
  // here, so they are owned by the shared pointer and not borrowed.
  commandContext.slab = std::make_shared<const SlabCommandHooks>(SlabCommandHooks{hooks.progress, {}, {}});
  registerSlabCommands(commandContext);
  frame.type = 1;
  manager.commandStart(57);
  click(-100, -100);
  click(12100, 6100);
  // Calling front() on the empty list is no danger: the streamed part of the check is evaluated
  // just when the check fails, and then there is a message to show.
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
  const auto floors = context.plan.groupMatch("4#*");
  // Group names read kind, id, section code and mark, joined by #. Ids are counted per kind, which
  // is why the footing slab placed later is 3#1 and not 3#3.
  EXPECT_EQ(floors, (std::vector<std::string>{"4#1#S#S1", "4#2#S#S1"}));
  EXPECT_EQ(services.lastPutSpType, 5);
  cancel();
  // A new run knows nothing of the bays taken before: the builder refuses.
  frame.type = 0;
  manager.commandStart(57);
  click(3000, 3000);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"床配置 確認|指定位置には既に床が存在します"});
  EXPECT_EQ(context.plan.groupMatch("4#*").size(), 2u);
  cancel();
  // Footing slabs are another kind: the same bay takes one.
  manager.commandStart(52);
  click(3000, 3000);
  EXPECT_EQ(context.plan.groupMatch("3#*"), std::vector<std::string>{"3#1#F#FS1"});
  cancel();
  EXPECT_EQ(hiddenLoose(), 0u) << "only the command's working copies were hidden, and they are gone";
}

}  // namespace
}  // namespace planeditor::commands::place
