#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "planeditor/model/grid/grid_geometry.h"
#include "planeditor/model/grid/kubun_area.h"
#include "platform/cad/geom.h"
#include "tests/planeditor/commands/grid/grid_fixture.h"

namespace planeditor::commands::grid {
namespace {

using namespace fixture;
namespace geom = platform::cad::geom;

class AuxLineCommandsTest : public GridCommandsTest {
 protected:
  AuxLineCommandsTest() {
    dialogs.angle = [this](double shown) {
      anglesShown.push_back(shown);
      return angleAnswer;
    };
    dialogs.arc = [this](int mode, double chord) {
      arcAsked.emplace_back(mode, chord);
      return arcValue;
    };
    dialogs.referenceControl = [this]() -> std::shared_ptr<DrawingControl> { return refControl; };
    registerGridCommands(commandContext);
    makeGrid({0, 6000}, {0, 5000});
  }
  void click(double x, double y) { manager.commandEvent(Event::click(1, x, y, "0")); }
  void refClick(double x, double y) { manager.commandEvent(Event::referenceClick(1, x, y)); }
  void key(const char* text) { manager.commandEvent(Event::notice(text)); }
  std::vector<ElementNo> aux(int kind) { return ops().index().ofKind(ops().auxLayer(), kind); }
  ElementNo auxLine(int kind, Point a, Point b) {
    mg::BlineRecord r;
    r.endX = {a.x, b.x};
    r.endY = {a.y, b.y};
    ElementNo line = 0;
    EXPECT_EQ(ops().makeHline(kind, r, line), 0);
    return line;
  }
  bool hiddenOnStorey(ElementNo line) {
    std::vector<bool> states;
    EXPECT_TRUE(ops().setHlineDisp(mg::currentFloor(context), {line}, false, states, true));
    return !states.empty() && states.front();
  }
  std::pair<bool, double> angleAnswer{true, 0};
  std::vector<double> anglesShown;
  std::optional<double> arcValue;
  std::vector<std::pair<int, double>> arcAsked;
  std::shared_ptr<Control> refControl = std::make_shared<Control>();
};

// --- Command 33 -----------------------------------------------------------------------------------

TEST_F(AuxLineCommandsTest, AnAngleTypedAtTheEndStepEndsTheLineWhereItCrossesALine) {
  manager.commandStart(33);
  EXPECT_EQ(host.guide, "補助線の始点となる交点または表示復帰する通り芯を指定してください");
  // Enter at the first step does nothing.
  key(kEnter);
  EXPECT_TRUE(anglesShown.empty());
  click(0, 0);
  EXPECT_EQ(host.guide, "補助線の終点となる交点を指定してください（右ﾎﾞﾀﾝ(ENTER)：角度入力)");
  // Without an angle a click on no point beeps.
  click(3000, 2500);
  EXPECT_EQ(messages.beeps, 1);
  angleAnswer = {true, 45};
  key(kEnter);
  ASSERT_EQ(anglesShown.size(), 1u);
  EXPECT_EQ(anglesShown[0], 0);
  // Near Y2 at 45 degrees: the end lies on Y2 where the ray crosses it.
  click(5010, 4990);
  const auto lines = aux(mg::kAuxTwoPoint);
  ASSERT_EQ(lines.size(), 1u);
  const auto* e = context.plan.element(lines.front());
  EXPECT_NEAR(e->points[0].x, 0, 1e-6);
  EXPECT_NEAR(e->points[1].x, 5000, 1e-6);
  EXPECT_NEAR(e->points[1].y, 5000, 1e-6);
  // A point was made at the end.
  EXPECT_TRUE(ops().getCrospAtPoint({5000, 5000}).has_value());
  EXPECT_EQ(host.guide, "補助線の始点となる交点または表示復帰する通り芯を指定してください");
}

TEST_F(AuxLineCommandsTest, TheAngleDialogCancelledSwitchesTheAngleOffButKeepsTheValue) {
  manager.commandStart(33);
  click(0, 0);
  angleAnswer = {false, 30};
  key(kEnter);
  click(3000, 2500);
  EXPECT_EQ(messages.beeps, 1);  // no angle: no end
  key(kEnter);
  ASSERT_EQ(anglesShown.size(), 2u);
  EXPECT_EQ(anglesShown[1], 30);
  // Backspace gives up the start; at the first step it beeps.
  key(kBackspace);
  EXPECT_EQ(host.guide, "補助線の始点となる交点または表示復帰する通り芯を指定してください");
  key(kBackspace);
  EXPECT_EQ(messages.beeps, 2);
}

// A typed angle holds the pointer to that direction from the start; cancelled, or the line
// made, the hold is off again.
TEST_F(AuxLineCommandsTest, AnAngleTypedHoldsThePointerFromTheStart) {
  struct Case {
    std::pair<bool, double> answer;
    bool holding;
  } cases[] = {{{true, 45}, true}, {{true, 0}, true}, {{false, 30}, false}};
  for (const Case& c : cases) {
    manager.commandStart(33);
    click(6000, 0);
    control.held.reset();
    control.holding = false;
    angleAnswer = c.answer;
    key(kEnter);
    EXPECT_EQ(control.angleMode(), c.holding) << c.answer.second;
    if (c.holding) {
      ASSERT_TRUE(control.held) << c.answer.second;
      EXPECT_EQ(control.held->base, (Point{6000, 0}));
      EXPECT_EQ(control.held->angle, c.answer.second);
      EXPECT_EQ(control.held->step, 180);
    }
    click(0, 5000);  // a point: the line is made, the command starts over
    EXPECT_FALSE(control.angleMode()) << c.answer.second;
    manager.commandEvent(Event::cancel());
  }
  // A hold left on by the angle goes off with the command's end.
  manager.commandStart(33);
  click(0, 0);
  angleAnswer = {true, 60};
  key(kEnter);
  ASSERT_TRUE(control.angleMode());
  manager.commandEvent(Event::cancel());
  EXPECT_FALSE(control.angleMode());
}

TEST_F(AuxLineCommandsTest, TheStartPointIsNoEndAndAnAngleLandingOnItFails) {
  manager.commandStart(33);
  click(0, 0);
  click(0, 0);  // the start itself: no candidate
  EXPECT_EQ(messages.beeps, 1);
  angleAnswer = {true, 90};
  key(kEnter);
  click(2, 3);  // snaps onto the grid lines through the start
  EXPECT_EQ(messages.texts.back(), "補助線作成 不正:補助線作成に失敗しました");
  EXPECT_TRUE(aux(mg::kAuxTwoPoint).empty());
  EXPECT_TRUE(aux(mg::kAuxAlongY).empty());
}

TEST_F(AuxLineCommandsTest, TheSameLineTwiceIsRefusedWithTheFailureMessage) {
  manager.commandStart(33);
  click(0, 0);
  click(6000, 5000);
  ASSERT_EQ(aux(mg::kAuxTwoPoint).size(), 1u);
  EXPECT_TRUE(messages.texts.empty());
  click(6000, 5000);
  click(0, 0);
  EXPECT_EQ(messages.texts.back(), "補助線作成 不正:補助線作成に失敗しました");
  EXPECT_EQ(aux(mg::kAuxTwoPoint).size(), 1u);
}

TEST_F(AuxLineCommandsTest, AHiddenLineClickedAtTheFirstStepComesBackAndTheOthersHideAgain) {
  const ElementNo a = auxLine(mg::kAuxAlongX, {0, 2000}, {6000, 2000});
  const ElementNo b = auxLine(mg::kAuxAlongX, {0, 3000}, {6000, 3000});
  ASSERT_TRUE(ops().setHlineState(mg::currentFloor(context), true, {a, b}));
  ASSERT_FALSE(context.plan.element(a)->visible);
  manager.commandStart(33);
  EXPECT_TRUE(context.plan.element(a)->visible);  // highlighted meanwhile
  EXPECT_TRUE(context.plan.look(a).has_value());
  click(3000, 2000);
  EXPECT_FALSE(hiddenOnStorey(a));
  EXPECT_FALSE(context.plan.look(a).has_value());
  EXPECT_EQ(host.guide, "補助線の始点となる交点または表示復帰する通り芯を指定してください");
  manager.commandEvent(Event::cancel());
  EXPECT_TRUE(context.plan.element(a)->visible);
  EXPECT_FALSE(context.plan.element(b)->visible);
  EXPECT_TRUE(hiddenOnStorey(b));
}

TEST_F(AuxLineCommandsTest, GridCommandsRefuseToStartWhileTheGridIsHidden) {
  const int layer = context.plan.layerInfo(model::kGridLayer)->number;
  const auto info = *context.plan.layerInfo(layer);
  context.plan.setLayerInfo(layer, info.name, info.current, false, info.usable);
  for (const int number : {33, 43, 110, 35, 36}) {
    manager.commandStart(number);
    EXPECT_EQ(messages.texts.back(), "補助線作成 確認:通り芯非表示の状態で補助線を作成することは出来ません") << number;
    EXPECT_EQ(manager.depth(), 0) << number;
  }
}

// --- Commands 43 and 110 ----------------------------------------------------------------------------

TEST_F(AuxLineCommandsTest, HalfWayBetweenTwoGridLinesAndBackspaceStepsBack) {
  manager.commandStart(43);
  EXPECT_EQ(host.comName, "2要素間補助線作成");
  EXPECT_EQ(host.guide, "補助線の基準となる通り芯(又は参照図)1または表示復帰する通り芯を指定してください");
  key(kBackspace);
  EXPECT_EQ(messages.beeps, 1);
  click(0, 2500);  // X1
  EXPECT_EQ(host.guide, "補助線の基準となる通り芯(又は参照図)2を指定してください");
  // Y1 is not parallel, X1 itself is refused.
  click(3000, 0);
  click(0, 3000);
  EXPECT_EQ(messages.beeps, 3);
  EXPECT_EQ(context.plan.selectElements().size(), 1u);  // the first stays selected
  const std::size_t before = context.plan.elementCount();
  click(6000, 2500);  // X2: the guide half way
  EXPECT_EQ(context.plan.elementCount(), before + 1);
  EXPECT_EQ(host.guide, "補助線の始点を指定してください");
  key(kBackspace);  // the guide goes, the first element stays
  EXPECT_EQ(context.plan.elementCount(), before);
  EXPECT_EQ(context.plan.selectElements().size(), 1u);
  click(6000, 2500);
  click(3010, 1000);  // taken on the guide
  EXPECT_EQ(host.guide, "補助線の終点を指定してください");
  click(3000.4, 1000.5);  // too close
  EXPECT_EQ(messages.beeps, 4);
  key(kBackspace);
  EXPECT_EQ(host.guide, "補助線の始点を指定してください");
  click(2990, 1000);
  click(3000, 4000);
  const auto lines = aux(mg::kAuxAlongY);
  ASSERT_EQ(lines.size(), 1u);
  const auto* e = context.plan.element(lines.front());
  EXPECT_NEAR(e->points[0].x, 3000, 1e-6);
  EXPECT_NEAR(e->points[0].y, 1000, 1e-6);
  EXPECT_NEAR(e->points[1].x, 3000, 1e-6);
  EXPECT_NEAR(e->points[1].y, 4000, 1e-6);
  // The guide is gone: what was added is the line and the points on the crossing layer.
  std::size_t points = 0;
  for (const ElementNo no : context.plan.layerElements(ops().crossLayer()))
    if (context.plan.element(no)->points[0].x == 3000) ++points;
  EXPECT_EQ(context.plan.elementCount(), before + 1 + points);
  EXPECT_EQ(host.guide, "補助線の基準となる通り芯(又は参照図)1または表示復帰する通り芯を指定してください");
}

TEST_F(AuxLineCommandsTest, SlopingParallelsGiveATwoPointLine) {
  mg::BlineRecord first;
  first.endX = {0, 6000};
  first.endY = {0, 5000};
  ASSERT_TRUE(ops().makeBline(mg::kAuxTwoPoint, first).ok);
  // A reference line parallel to it, 1000 across.
  const double dx = 1000 * -5000 / std::hypot(6000, 5000), dy = 1000 * 6000 / std::hypot(6000, 5000);
  const auto refLayer = context.plan.layerInfo(model::kReferenceLayer)->number;
  const ElementNo ref = context.plan.addLine({dx, dy}, {6000 + dx, 5000 + dy});
  context.plan.setLayer(ref, refLayer);
  manager.commandStart(43);
  click(3000, 2500);
  click(3000 + dx, 2500 + dy);
  click(1200 + dx / 2, 1000 + dy / 2);
  click(4800 + dx / 2, 4000 + dy / 2);
  const auto lines = aux(mg::kAuxTwoPoint);
  ASSERT_EQ(lines.size(), 2u);
  int halfWay = 0;
  for (const ElementNo no : lines) {
    const auto* e = context.plan.element(no);
    const Point mid{(e->points[0].x + e->points[1].x) / 2, (e->points[0].y + e->points[1].y) / 2};
    if (std::abs(geom::segmentDistance({0, 0}, {6000, 5000}, mid) - 500) < 1e-6) ++halfWay;
  }
  EXPECT_EQ(halfWay, 1);
}

TEST_F(AuxLineCommandsTest, ConcentricArcsGiveTheArcOfTheMeanRadius) {
  const auto refLayer = context.plan.layerInfo(model::kReferenceLayer)->number;
  const ElementNo inner = context.plan.addArc({0, 0}, 5000, 0, 90);
  const ElementNo outer = context.plan.addArc({0, 0}, 6000, 0, 90);
  const ElementNo apart = context.plan.addArc({10, 0}, 7000, 0, 90);
  for (const ElementNo no : {inner, outer, apart}) context.plan.setLayer(no, refLayer);
  manager.commandStart(43);
  const Point onInner = geom::angPos({0, 0}, 60, 5000);
  click(onInner.x, onInner.y);
  const Point onApart = geom::angPos({10, 0}, 60, 7000);
  click(onApart.x, onApart.y);  // centres more than 1 apart
  EXPECT_EQ(messages.beeps, 1);
  const Point onOuter = geom::angPos({0, 0}, 60, 6000);
  click(onOuter.x, onOuter.y);
  EXPECT_EQ(host.guide, "補助線の始点を指定してください");
  const Point s = geom::angPos({0, 0}, 20, 5400), t = geom::angPos({0, 0}, 70, 5600);
  click(s.x, s.y);
  EXPECT_EQ(control.rubber, 4);
  click(t.x, t.y);
  const auto arcs = aux(mg::kAuxArc);
  ASSERT_EQ(arcs.size(), 1u);
  const auto* arc = context.plan.element(arcs.front());
  EXPECT_NEAR(arc->radius, 5500, 1e-6);
  EXPECT_NEAR(arc->startAngle, 20, 1e-6);
  EXPECT_NEAR(arc->endAngle, 70, 1e-6);
}

TEST_F(AuxLineCommandsTest, TheReferenceTwinPicksInTheReferenceDrawingAndMakesTheLineInThePlan) {
  // The reference layer of the current storey bears the storey's name ("1" of "1_mark層").
  const int layer = 200;
  ASSERT_TRUE(context.reference.setLayerInfo(layer, "1", false, true, true));
  const ElementNo a = context.reference.addLine({1000, -500}, {1000, 4500});
  const ElementNo b = context.reference.addLine({2000, -500}, {2000, 4500});
  context.reference.setLayer(a, layer);
  context.reference.setLayer(b, layer);
  manager.commandStart(110);
  EXPECT_EQ(host.guide, "補助線の基準となる参照図1を指定してください");
  click(1000, 2000);  // a click on the plan does nothing
  EXPECT_EQ(messages.beeps, 0);
  refClick(1000, 2000);
  EXPECT_EQ(host.guide, "補助線の基準となる参照図2を指定してください");
  refClick(2000, 2000);
  EXPECT_EQ(refControl->redraws > 0, true);
  refClick(1500, 0);
  EXPECT_EQ(refControl->rubber, 1);
  EXPECT_EQ(control.rubber, 0);
  refClick(1500, 3000);
  const auto lines = aux(mg::kAuxAlongY);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(context.plan.element(lines.front())->points[0].x, 1500, 1e-6);
  // The guide was the reference drawing's: it is gone again.
  EXPECT_EQ(context.reference.elementCount(), 2u);
  manager.commandEvent(Event::cancel());
  EXPECT_EQ(host.guide, kIdleGuide);
}

// --- Commands 35 and 36 -----------------------------------------------------------------------------

TEST_F(AuxLineCommandsTest, AnArcByRadiusIsTheCandidateClickedAndCannotBeMadeTwice) {
  manager.commandStart(35);
  EXPECT_EQ(host.comName, "円弧補助線(半径)作成");
  EXPECT_EQ(host.guide, "円弧補助線の端点1となる通り芯交点または表示復帰する通り芯を指定してください");
  click(0, 0);
  EXPECT_EQ(host.guide, "円弧補助線の端点2となる通り芯交点を指定してください");
  click(0, 0);  // the first point again
  EXPECT_EQ(messages.beeps, 1);
  arcValue = 5000;
  click(6000, 0);
  ASSERT_EQ(arcAsked.size(), 1u);
  EXPECT_EQ(arcAsked[0].first, 1);
  EXPECT_NEAR(arcAsked[0].second, 6000, 1e-9);
  EXPECT_EQ(host.guide, "作成する側の円弧芯仮線(----)を指定してください");
  click(3000, 2500);  // no candidate there
  EXPECT_EQ(messages.beeps, 2);
  // Candidate A bulges to the right of the chord (below it), about (3000, 4000).
  click(3000, -1000);
  const auto arcs = aux(mg::kAuxArc);
  ASSERT_EQ(arcs.size(), 1u);
  const auto* arc = context.plan.element(arcs.front());
  EXPECT_NEAR(arc->radius, 5000, 1e-6);
  EXPECT_NEAR(arc->points[0].x, 3000, 1e-6);
  EXPECT_NEAR(arc->points[0].y, 4000, 1e-6);
  EXPECT_TRUE(mg::onArcSweep(*arc, {3000, -1000}));
  EXPECT_EQ(host.guide, "円弧補助線の端点1となる通り芯交点または表示復帰する通り芯を指定してください");
  // The same arc again is refused; the candidates are gone.
  const std::size_t before = context.plan.elementCount();
  click(6000, 0);
  click(0, 0);
  click(3000, -1000);
  EXPECT_EQ(messages.texts.back(), "補助線作成 不正:補助線作成に失敗しました");
  EXPECT_EQ(context.plan.elementCount(), before);
  // The other side can be made.
  click(0, 0);
  click(6000, 0);
  click(3000, 1000);
  EXPECT_EQ(aux(mg::kAuxArc).size(), 2u);
}

TEST_F(AuxLineCommandsTest, AnArcByRiseAndACancelledDialogRestarts) {
  manager.commandStart(36);
  EXPECT_EQ(host.comName, "円弧補助線(距離)作成");
  click(0, 0);
  click(0, 5000);
  ASSERT_EQ(arcAsked.size(), 1u);
  EXPECT_EQ(arcAsked[0].first, 2);
  // Cancelled: back at the first step without a message.
  EXPECT_EQ(host.guide, "円弧補助線の端点1となる通り芯交点または表示復帰する通り芯を指定してください");
  EXPECT_TRUE(messages.texts.empty());
  arcValue = 4000;  // above half the chord: more than half a circle
  const std::size_t before = context.plan.elementCount();
  click(0, 0);
  click(0, 5000);
  EXPECT_EQ(context.plan.elementCount(), before + 2);
  // Backspace: the candidates go and the second end is asked again, the first still selected.
  key(kBackspace);
  EXPECT_EQ(context.plan.elementCount(), before);
  EXPECT_EQ(host.guide, "円弧補助線の端点2となる通り芯交点を指定してください");
  EXPECT_EQ(context.plan.selectElements().size(), 1u);
  click(0, 5000);
  // The candidate through (-4000, 2500), left of the chord from (0, 0) to (0, 5000).
  click(-4000, 2500);
  const auto arcs = aux(mg::kAuxArc);
  ASSERT_EQ(arcs.size(), 1u);
  const auto* arc = context.plan.element(arcs.front());
  EXPECT_TRUE(mg::onArcSweep(*arc, {-4000, 2500}));
  EXPECT_NEAR(platform::cad::distanceTo(*arc, {-4000, 2500}), 0, 1e-6);
  EXPECT_FALSE(mg::onArcSweep(*arc, {1, 2500}));
}

TEST_F(AuxLineCommandsTest, EscRemovesTheCandidatesAndPutsTheLayerSwitchesBack) {
  const int layer = context.plan.layerInfo(model::kAuxLayer)->number;
  const auto before = *context.plan.layerInfo(layer);
  arcValue = 4000;
  manager.commandStart(35);
  click(0, 0);
  click(6000, 0);
  context.plan.setLayerInfo(layer, before.name, before.current, before.visible, !before.usable);
  const std::size_t count = context.plan.elementCount();
  manager.commandEvent(Event::cancel());
  EXPECT_EQ(context.plan.elementCount(), count - 2);
  EXPECT_EQ(context.plan.layerInfo(layer)->usable, before.usable);
  EXPECT_EQ(manager.depth(), 0);
}

// --- Commands 44 and 32: hidden lines while picking, categories rebuilt ---------------------------

TEST_F(AuxLineCommandsTest, ASpanPickShowsTheHiddenLinesAndTheCategoriesFollowTheGrid) {
  makeGrid({0, 6000, 12000, 18000}, {0, 5000});
  const ElementNo hidden = auxLine(mg::kAuxAlongY, {3000, 1000}, {3000, 4000});
  ASSERT_TRUE(ops().setHlineState(mg::currentFloor(context), true, {hidden}));
  ASSERT_TRUE(mg::makeKubunArea(ops(), 0, ops().model().kubun));
  ops().model().kubun.front().text = "5";
  const mg::KubunLine first = ops().model().kubun.front();
  span = 6500;
  manager.commandStart(44);
  EXPECT_TRUE(context.plan.element(hidden)->visible);
  EXPECT_TRUE(context.plan.look(hidden).has_value());
  manager.commandEvent(Event::click(1, 3000, 0 - 15 * ops().settings().scale, "0"));
  EXPECT_EQ(ops().model().x[1].position, 6500);
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_FALSE(context.plan.element(hidden)->visible);
  EXPECT_FALSE(context.plan.look(hidden).has_value());
  EXPECT_TRUE(hiddenOnStorey(hidden));
  const auto& table = ops().model().kubun;
  ASSERT_FALSE(table.empty());
  // The categorised point keeps its category where the span change put it; the others are "1".
  const Point kept = mg::movedKubunPoint(first, {true, 0, 6000, 500});
  for (const auto& e : table) {
    const bool same = e.axis == first.axis && std::abs(e.posX - kept.x) < 1 && std::abs(e.posY - kept.y) < 1;
    EXPECT_EQ(e.text, same ? "5" : "1") << e.posX << "," << e.posY;
  }
  EXPECT_EQ(mg::kubunString(table, 0, kept), "5");
  EXPECT_TRUE(mg::findKubun(table, 0, {6500, 0}).has_value());
  for (const auto& e : table) EXPECT_FALSE(e.axis == mg::kKubunCrossing && e.posX == 6000);
  // A cancel before any pick also hides the lines again.
  manager.commandStart(44);
  EXPECT_TRUE(context.plan.element(hidden)->visible);
  manager.commandEvent(Event::cancel());
  EXPECT_FALSE(context.plan.element(hidden)->visible);
}

TEST_F(AuxLineCommandsTest, TheGridEditRebuildsTheCategories) {
  ASSERT_TRUE(mg::makeKubunArea(ops(), 1, ops().model().kubun));
  for (auto& e : ops().model().kubun) e.text = "2";
  const auto before = ops().model().kubun;
  mg::BlineRecord r;
  r.xPos = {0, 6000, 9000};
  r.xNames = {"X1", "X2", "X3"};
  r.yPos = {0, 5000};
  r.yNames = {"Y1", "Y2"};
  next = r;
  manager.commandStart(32);
  const auto& table = ops().model().kubun;
  ASSERT_FALSE(table.empty());
  // The points the edit left in place keep their category; the ones it made are "1".
  for (const auto& e : table) {
    EXPECT_EQ(e.floorIdx, 1);
    const bool old = std::any_of(before.begin(), before.end(), [&](const mg::KubunLine& b) {
      return b.axis == e.axis && std::abs(b.posX - e.posX) < 1 && std::abs(b.posY - e.posY) < 1;
    });
    EXPECT_EQ(e.text, old ? "2" : "1") << e.posX << "," << e.posY;
  }
  EXPECT_EQ(mg::kubunString(table, 1, {3000, 2500}), "2");
  EXPECT_EQ(mg::kubunString(table, 1, {7500, 2500}), "1");
  EXPECT_TRUE(mg::findKubun(table, 1, {7500, 2500}).has_value());
}

// Between two parallels the pointer is held on the middle line from its start until the line is
// made or the second element is given up.
TEST_F(AuxLineCommandsTest, TheMiddleLineHoldsThePointerWhileItsEndsAreGiven) {
  mg::BlineRecord first;
  first.endX = {0, 6000};
  first.endY = {0, 5000};
  ASSERT_TRUE(ops().makeBline(mg::kAuxTwoPoint, first).ok);
  const double dx = 1000 * -5000 / std::hypot(6000, 5000), dy = 1000 * 6000 / std::hypot(6000, 5000);
  const ElementNo ref = context.plan.addLine({dx, dy}, {6000 + dx, 5000 + dy});
  context.plan.setLayer(ref, context.plan.layerInfo(model::kReferenceLayer)->number);
  manager.commandStart(43);
  click(3000, 2500);
  EXPECT_FALSE(control.holding);
  click(3000 + dx, 2500 + dy);
  ASSERT_TRUE(control.holding);
  ASSERT_TRUE(control.held);
  EXPECT_NEAR(control.held->base.x, dx / 2, 1e-6);
  EXPECT_NEAR(control.held->base.y, dy / 2, 1e-6);
  EXPECT_NEAR(std::fmod(control.held->angle + 360, 180), std::fmod(geom::getVectAngle({0, 0}, {6000, 5000}), 180), 1e-6);
  EXPECT_EQ(control.held->step, 180);
  manager.commandEvent(Event::notice(kBackspace));  // the second element given up
  EXPECT_FALSE(control.holding);
  click(3000 + dx, 2500 + dy);
  EXPECT_TRUE(control.holding);
  click(1200 + dx / 2, 1000 + dy / 2);
  EXPECT_TRUE(control.holding);
  click(4800 + dx / 2, 4000 + dy / 2);
  EXPECT_EQ(aux(mg::kAuxTwoPoint).size(), 2u);
  EXPECT_FALSE(control.holding) << "the restart lets the pointer go";
}

// The arc between two concentric arcs covers the part of the circle the rubber arc was dragged
// across: dragged clockwise, it is made counter-clockwise from the end back to the start.
TEST_F(AuxLineCommandsTest, AnArcCoversThePartOfTheCircleItWasDraggedAcross) {
  const auto refLayer = context.plan.layerInfo(model::kReferenceLayer)->number;
  for (const double r : {5000.0, 6000.0}) context.plan.setLayer(context.plan.addArc({0, 0}, r, 0, 180), refLayer);
  struct Case {
    double start, end;
    std::optional<double> middle;  // direction of the rubber arc's middle
    double from, to;
  };
  const Case cases[] = {
      {60, 30, 45, 30, 60},      // clockwise, the short way back
      {30, 60, 45, 30, 60},      // counter-clockwise
      {80, 10, 45, 10, 80},      // clockwise
      {10, 80, 225, 80, 10},     // counter-clockwise the long way round
      {20, 350, 5, 350, 20},     // clockwise across 0 degrees
      {350, 20, 5, 350, 20},     // counter-clockwise across 0 degrees
      {60, 30, std::nullopt, 60, 30},  // no drag reported: counter-clockwise from the start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " to " << c.end);
    manager.commandStart(43);
    const Point a = geom::angPos({0, 0}, 120, 5000), b = geom::angPos({0, 0}, 120, 6000);
    click(a.x, a.y);
    click(b.x, b.y);
    const Point s = geom::angPos({0, 0}, c.start, 5500), e = geom::angPos({0, 0}, c.end, 5500);
    click(s.x, s.y);
    control.arcMiddle.reset();
    if (c.middle) control.arcMiddle = geom::angPos({0, 0}, *c.middle, 5500);
    const auto before = aux(mg::kAuxArc);
    click(e.x, e.y);
    manager.commandEvent(Event::cancel());
    auto arcs = aux(mg::kAuxArc);
    ASSERT_EQ(arcs.size(), before.size() + 1);
    ElementNo made = 0;
    for (const ElementNo no : arcs)
      if (std::find(before.begin(), before.end(), no) == before.end()) made = no;
    const auto* arc = context.plan.element(made);
    EXPECT_NEAR(arc->startAngle, c.from, 1e-6);
    EXPECT_NEAR(arc->endAngle, c.to, 1e-6);
    ASSERT_TRUE(ops().deleteHline(ops().getBlineInf(made)->id, mg::kAuxArc, false));
  }
}

}  // namespace
}  // namespace planeditor::commands::grid
