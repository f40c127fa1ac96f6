#include "planeditor/commands/grid/grid_commands.h"

#include <gtest/gtest.h>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/plan_layers.h"
#include "tests/planeditor/commands/grid/grid_fixture.h"

namespace planeditor::commands::grid {
namespace {

using namespace fixture;

TEST_F(GridCommandsTest, ANewGridReplacesThePlanAfterTheQuestion) {
  makeGrid({0, 6000, 12000}, {0, 5000});
  EXPECT_EQ(ops().model().x.size(), 3u);
  EXPECT_EQ(control.fits, 1);
  EXPECT_TRUE(messages.texts.empty());
  // A grid exists: the question comes first; declined, nothing changes.
  messages.answer = false;
  const std::size_t count = context.plan.elementCount();
  makeGrid({0, 1000}, {0, 1000});
  EXPECT_EQ(messages.texts.back(), "通り芯新規作成 確認:既に通り芯が存在します。新規作成しても宜しいですか？");
  EXPECT_EQ(context.plan.elementCount(), count);
  EXPECT_EQ(edits.size(), 1u);
  // Hidden grid layer: refused before any dialog.
  context.plan.setLayerFlags(model::kGridLayer, false, false, true);
  manager.commandStart(31);
  EXPECT_EQ(messages.texts.back(), "通り芯新規作成 確認:通り芯状態が非表示です。通り芯を表示しなおしてください");
  // The grid layer's switches are back as they were.
  EXPECT_FALSE(context.plan.layerInfo(std::string(model::kGridLayer))->visible);
}

TEST_F(GridCommandsTest, TheEditNeedsAGridAndAppliesTheDialog) {
  manager.commandStart(32);
  EXPECT_EQ(messages.texts.back(), "通り芯情報変更 確認:通り芯が存在しない為、通り芯情報変更することは出来ません");
  manager.commandEvent(Event::cancel());
  makeGrid({0, 6000, 12000}, {0, 5000});
  mg::BlineRecord r;
  r.xPos = {0, 6000, 12000, 15000};
  r.xNames = {"X1", "X2", "X3", "X4"};
  r.yPos = {0, 5000};
  r.yNames = {"Y1", "Y2"};
  next = r;
  manager.commandStart(32);
  EXPECT_EQ(edits.back(), true);
  EXPECT_EQ(ops().model().x.size(), 4u);
  EXPECT_EQ(ops().model().x[3].position, 15000);
}

TEST_F(GridCommandsTest, ASpanPickedOnItsDimensionMovesTheFarLine) {
  makeGrid({0, 6000, 12000, 18000}, {0, 5000});
  span = 6500;
  manager.commandStart(44);
  // The span dimension between X1 and X2, below the grid.
  const double y = 0 - 15 * ops().settings().scale;
  manager.commandEvent(Event::click(1, 3000, y, "0"));
  ASSERT_EQ(spansShown.size(), 1u);
  EXPECT_EQ(ops().model().x[1].position, 6500);
  EXPECT_EQ(ops().model().x[3].position, 18500);
  EXPECT_EQ(messages.texts.back(), "ｽﾊﾟﾝ長個別変更 確認:ｽﾊﾟﾝ長変更を行います。宜しいですか？");
  EXPECT_EQ(messages.informQuestions, std::vector<std::string>{messages.texts.back()}) << "the information icon";
  // Declined at the question: the plan is as before.
  messages.answer = false;
  const auto before = ops().model();
  manager.commandStart(44);
  manager.commandEvent(Event::click(1, 3250, y, "0"));
  EXPECT_EQ(ops().model(), before);
  EXPECT_EQ(ops().getCrospAtPoint({6500, 0}).has_value(), true);
  // The overall dimension is not a span.
  spansShown.clear();
  manager.commandStart(44);
  manager.commandEvent(Event::click(1, 9000, 0 - 40 * ops().settings().scale, "0"));
  EXPECT_TRUE(spansShown.empty());
}

TEST_F(GridCommandsTest, TwoPointsMakeALineAndItsNameIsGivenByClicks) {
  makeGrid({0, 6000}, {0, 5000});
  manager.commandStart(33);
  manager.commandEvent(Event::click(1, 1, 1, "0"));
  EXPECT_EQ(control.rubber, 1);
  manager.commandEvent(Event::click(1, 6000, 5002, "0"));
  EXPECT_EQ(ops().index().ofKind(ops().auxLayer(), mg::kAuxTwoPoint).size(), 1u);
  // A click on no point beeps.
  manager.commandEvent(Event::click(1, 3000, 1000, "0"));
  EXPECT_EQ(messages.beeps, 1);
  manager.commandEvent(Event::cancel());
  name = "d1";
  manager.commandStart(42);
  manager.commandEvent(Event::click(1, 3000, 2500, "0"));
  ASSERT_EQ(namesShown.size(), 1u);
  const ElementNo line = ops().index().ofKind(ops().auxLayer(), mg::kAuxTwoPoint).front();
  const auto info = ops().getBlineInf(line);
  EXPECT_EQ(info->name, "d1");
  name = "";
  manager.commandEvent(Event::click(1, 3000, 2500, "0"));
  EXPECT_EQ(namesShown.back(), "d1");
  EXPECT_EQ(ops().getBlineInf(line)->name, "");
}

// The category areas follow a grid edit with their categories: a span change declined leaves
// them as they were; one made moves them with the grid (the span's own cell grows and keeps its
// category); an edited definition keeps those of the points left in place.
TEST_F(GridCommandsTest, GridEditsKeepTheCategories) {
  makeGrid({0, 6000, 12000}, {0, 5000});
  auto& table = ops().model().kubun;
  ASSERT_TRUE(mg::makeKubunArea(ops(), 0, table));
  const auto set = [&](Point p, const char* text) {
    const auto at = mg::findKubun(table, 0, p);
    ASSERT_TRUE(at.has_value()) << p.x << "," << p.y;
    table[static_cast<std::size_t>(*at)].text = text;
  };
  set({3000, 2500}, "A");  // the cell of the span changed
  set({9000, 2500}, "B");  // the cell beyond it
  set({12000, 0}, "C");    // a crossing on the last line
  set({-500, 2500}, "D");  // the outer cell before the span
  set({6000, 2500}, "E");  // the segment on the moved line
  const auto before = table;
  span = 6500;
  messages.answer = false;
  const double y = 0 - 15 * ops().settings().scale;
  manager.commandStart(44);
  manager.commandEvent(Event::click(1, 3000, y, "0"));
  EXPECT_EQ(table, before) << "declined";
  messages.answer = true;
  manager.commandStart(44);
  manager.commandEvent(Event::click(1, 3000, y, "0"));
  ASSERT_EQ(ops().model().x[1].position, 6500);
  EXPECT_EQ(table.size(), before.size());
  const struct {
    Point p;
    const char* category;
  } moved[] = {{{3250, 2500}, "A"}, {{9500, 2500}, "B"}, {{12500, 0}, "C"}, {{-500, 2500}, "D"}, {{6500, 2500}, "E"},
               {{12500, 2500}, "1"}};
  for (const auto& c : moved) EXPECT_EQ(mg::kubunString(table, 0, c.p), c.category) << c.p.x << "," << c.p.y;

  // One more X line in the definition: the points left in place keep theirs, the new ones are "1".
  mg::BlineRecord r;
  r.xPos = {0, 6500, 12500, 18000};
  r.xNames = {"X1", "X2", "X3", "X4"};
  r.yPos = {0, 5000};
  r.yNames = {"Y1", "Y2"};
  next = r;
  manager.commandStart(32);
  const struct {
    Point p;
    const char* category;
  } edited[] = {{{3250, 2500}, "A"}, {{9500, 2500}, "B"}, {{12500, 0}, "C"}, {{15250, 2500}, "1"}};
  for (const auto& c : edited) EXPECT_EQ(mg::kubunString(table, 0, c.p), c.category) << c.p.x << "," << c.p.y;
}

TEST_F(GridCommandsTest, LinesAreDeletedByRectangleOrRightClickButNotUnderMembers) {
  makeGrid({0, 6000}, {0, 5000});
  const ElementNo line = auxAlongX(2500);
  const ElementNo carrying = auxAlongX(4000);
  // A beam is placed on the second line.
  beamOn(carrying, {0, 4000}, {6000, 4000});
  manager.commandStart(41);
  // A rectangle over both: only the free one is taken.
  manager.commandEvent(Event::click(1, -2000, 2000, "0"));
  manager.commandEvent(Event::click(1, 8000, 4500, "0"));
  EXPECT_EQ(context.plan.selectElements(), (std::vector<ElementNo>{line}));
  messages.answer = false;
  manager.commandEvent(Event::click(2, 0, 0, "0"));
  EXPECT_TRUE(context.plan.exists(line));
  messages.answer = true;
  // A right click deletes one line at once.
  manager.commandEvent(Event::click(2, 3000, 2500, "0"));
  EXPECT_FALSE(context.plan.exists(line));
  EXPECT_EQ(messages.texts.back(), "補助線削除 確認:選択されている補助線を削除します。宜しいですか？");
  manager.commandEvent(Event::click(2, 3000, 4000, "0"));
  EXPECT_EQ(messages.beeps, 1);
  EXPECT_TRUE(context.plan.exists(carrying));
}

// Everything toggled out of the selection: a right click deletes nothing and asks to choose
// again, under the question icon.
TEST_F(GridCommandsTest, DeletingNothingSelectedAsksToChooseAgain) {
  makeGrid({0, 6000}, {0, 5000});
  const ElementNo line = auxAlongX(2500);
  manager.commandStart(41);
  manager.commandEvent(Event::click(1, -2000, 2000, "0"));
  manager.commandEvent(Event::click(1, 8000, 3000, "0"));
  ASSERT_EQ(context.plan.selectElements(), (std::vector<ElementNo>{line}));
  manager.commandEvent(Event::click(1, 3000, 2500, "0"));  // toggled out
  EXPECT_TRUE(context.plan.selectElements().empty());
  manager.commandEvent(Event::click(2, 0, 0, "0"));
  EXPECT_TRUE(context.plan.exists(line));
  EXPECT_EQ(messages.prompts,
            std::vector<std::string>{"補助線削除 確認:選択されている補助線がありません。選択しなおしてください"});
}

TEST_F(GridCommandsTest, FreePointsGoButGridCrossingsStay) {
  makeGrid({0, 6000}, {0, 5000});
  int link = 1, cls = -1;
  ElementNo free = 0;
  ASSERT_EQ(ops().makeCrosp({3000, 2500}, link, cls, free), 0);
  manager.commandStart(38);
  manager.commandEvent(Event::click(1, -100, -100, "0"));
  manager.commandEvent(Event::click(1, 6100, 5100, "0"));
  EXPECT_EQ(context.plan.selectElements(), (std::vector<ElementNo>{free}));
  manager.commandEvent(Event::click(2, 0, 0, "0"));
  EXPECT_FALSE(context.plan.exists(free));
  EXPECT_EQ(messages.texts.back(), "交点削除 確認:選択されている交点を削除します。宜しいですか？");
  manager.commandEvent(Event::click(2, 0, 0, "0"));
  EXPECT_EQ(messages.beeps, 1);
  EXPECT_TRUE(ops().getCrospAtPoint({0, 0}));
}

TEST_F(GridCommandsTest, AParallelLineRunsBetweenTwoPointsOnItsParallel) {
  makeGrid({0, 6000}, {0, 5000});
  parallel = -1500;
  const std::size_t before = context.plan.elementCount();
  manager.commandStart(34);
  manager.commandEvent(Event::click(1, 6000, 2000, "0"));  // X2
  ASSERT_EQ(parallelKinds, (std::vector<int>{mg::kAuxAlongY}));
  manager.commandEvent(Event::click(1, 4400, 100, "0"));
  manager.commandEvent(Event::click(1, 4600, 100.2, "0"));  // closer than 1 along the line: beep
  EXPECT_EQ(messages.beeps, 1);
  manager.commandEvent(Event::click(1, 4600, 4900, "0"));
  const auto lines = ops().index().ofKind(ops().auxLayer(), mg::kAuxAlongY);
  ASSERT_EQ(lines.size(), 1u);
  const auto* e = context.plan.element(lines.front());
  EXPECT_DOUBLE_EQ(e->points[0].x, 4500);
  EXPECT_DOUBLE_EQ(e->points[1].x, 4500);
  EXPECT_DOUBLE_EQ(e->points[0].y, 100);
  EXPECT_DOUBLE_EQ(e->points[1].y, 4900);
  // The preview is gone: the line is the one element more (it meets no other line).
  manager.commandEvent(Event::cancel());
  EXPECT_EQ(context.plan.elementCount(), before + 1);
  // A cancelled dialog makes nothing.
  parallel.reset();
  manager.commandStart(34);
  manager.commandEvent(Event::click(1, 6000, 2000, "0"));
  manager.commandEvent(Event::click(1, 4400, 100, "0"));
  manager.commandEvent(Event::cancel());
  EXPECT_EQ(context.plan.elementCount(), before + 1);
}

// After the distance the pointer is held on the parallel: from the foot of the pick, then, after
// Backspace at the end, from the start; the hold goes with the restart.
TEST_F(GridCommandsTest, AParallelHoldsThePointerOnItsLine) {
  makeGrid({0, 6000}, {0, 5000});
  parallel = -1500;
  struct Case {
    Point base, foot;
    double direction;
    Point start, end;
  } cases[] = {{{6000, 2000}, {4500, 2000}, 90, {4500, 100}, {4500, 4900}},
               {{3000, 5000}, {3000, 3500}, 0, {100, 3500}, {5900, 3500}}};
  for (const Case& c : cases) {
    manager.commandStart(34);
    control.held.reset();
    manager.commandEvent(Event::click(1, c.base.x, c.base.y, "0"));
    ASSERT_TRUE(control.angleMode()) << c.direction;
    ASSERT_TRUE(control.held) << c.direction;
    EXPECT_EQ(control.held->base, c.foot);
    EXPECT_EQ(control.held->angle, c.direction);
    EXPECT_EQ(control.held->step, 180);
    manager.commandEvent(Event::click(1, c.start.x, c.start.y, "0"));
    control.held.reset();
    manager.commandEvent(Event::notice(kBackspace));
    ASSERT_TRUE(control.held) << c.direction << ": Backspace at the end";
    EXPECT_EQ(control.held->base, c.start);
    EXPECT_EQ(control.held->angle, c.direction);
    EXPECT_TRUE(control.angleMode());
    manager.commandEvent(Event::click(1, c.start.x, c.start.y, "0"));
    manager.commandEvent(Event::click(1, c.end.x, c.end.y, "0"));
    EXPECT_FALSE(control.angleMode()) << c.direction << ": the line made, the command starts over";
    manager.commandEvent(Event::cancel());
  }
  manager.commandStart(34);
  manager.commandEvent(Event::click(1, 6000, 2000, "0"));
  ASSERT_TRUE(control.angleMode());
  manager.commandEvent(Event::cancel());
  EXPECT_FALSE(control.angleMode()) << "ended";
}

// A hidden auxiliary line shows highlighted while the base is picked; a click on it brings it
// back on the storey instead of taking it as the base.
TEST_F(GridCommandsTest, AParallelBaseClickOnAHiddenLineBringsItBack) {
  makeGrid({0, 6000}, {0, 5000});
  mg::BlineRecord r;
  r.endX = {0, 6000};
  r.endY = {2500, 2500};
  int kind = mg::kAuxAlongX;
  ElementNo line = 0;
  ASSERT_EQ(ops().makeHline(kind, r, line), 0);
  ASSERT_TRUE(ops().setHlineState(mg::currentFloor(context), true, {line}));
  ASSERT_FALSE(context.plan.element(line)->visible);
  manager.commandStart(34);
  EXPECT_TRUE(context.plan.element(line)->visible) << "shown highlighted meanwhile";
  manager.commandEvent(Event::click(1, 3000, 2500, "0"));
  EXPECT_TRUE(parallelKinds.empty()) << "brought back, not taken as the base";
  manager.commandEvent(Event::cancel());
  EXPECT_TRUE(context.plan.element(line)->visible) << "it stays shown on the storey";
  std::vector<bool> states;
  ASSERT_TRUE(ops().setHlineDisp(mg::currentFloor(context), {line}, false, states, true));
  EXPECT_FALSE(states.front());
}

// In earthwork mode an outline of the storey's layer is a base too: the polyline's segment
// under the click, its parallel made on the earthwork drawing.
TEST_F(GridCommandsTest, InEarthworkModeAnOutlineSegmentIsTheParallelsBase) {
  platform::cad::Document& soil = context.soil;
  soil.setLayerInfo(0, model::kGridLayer, false, true, true);
  soil.setLayerInfo(1, model::kAuxLayer, false, true, true);
  soil.setLayerInfo(2, model::kCrossLayer, false, true, true);
  soil.setLayerInfo(3, "1", true, true, true);
  const ElementNo outline = soil.addPoly({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, true);
  context.sysMode = 1;
  parallel = 500;
  manager.commandStart(34);
  manager.commandEvent(Event::click(1, 4000, 1500, "0"));  // the right side, vertical
  ASSERT_EQ(parallelKinds, (std::vector<int>{mg::kAuxAlongY}));
  manager.commandEvent(Event::click(1, 4500, 0, "0"));
  manager.commandEvent(Event::click(1, 4500, 3000, "0"));
  auto& earth = mg::activeGridOps(context, 34);
  const auto lines = earth.index().ofKind(earth.auxLayer(), mg::kAuxAlongY);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(soil.element(lines.front())->points[0].x, 4500);
  // The closing side (back to the first vertex) is a segment too; the figures the command drew are gone.
  manager.commandEvent(Event::click(1, 0, 1500, "0"));
  EXPECT_EQ(parallelKinds.back(), mg::kAuxAlongY);
  manager.commandEvent(Event::cancel());
  EXPECT_EQ(soil.elementCount(), 2u) << "the outline and the new line";
  EXPECT_TRUE(soil.exists(outline));
  context.sysMode = 0;
}

}  // namespace
}  // namespace planeditor::commands::grid
