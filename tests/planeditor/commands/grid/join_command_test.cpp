/*
 * Drives the command started as 48, which joins two auxiliary lines or brings a hidden one back,
 * and checks the plan, the guide text and the beeps. A test lays a grid with makeGrid, adds lines
 * and starts the command; a first click picks a line or restores a hidden one, and the click after
 * a pick joins. Two tests go past the clicks and call joinable and joinLines directly. Plan, host
 * and messages are shared through the base fixture, so the order of the clicks decides what the
 * next one means.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "planeditor/model/grid/grid_join.h"
#include "planeditor/model/member/current_records.h"
#include "planeditor/model/member/record_codec.h"
#include "planeditor/model/member/user_area.h"
#include "tests/planeditor/commands/grid/grid_fixture.h"

namespace planeditor::commands::grid {
namespace {

using namespace fixture;
namespace mm = model::member;

// Adds auxiliary lines to the grid fixture, and members whose records refer to one of them, so
// that a test can see whether a join carries the reference over.
class JoinCommandTest : public GridCommandsTest {
 protected:
  // Reports a refusal with EXPECT, since ASSERT cannot stand in a function that returns a value.
  // The test then goes on with the number left in line, 0 unless the call set it.
  ElementNo aux(int kind, Point a, Point b) {
    mg::BlineRecord r;
    r.endX = {a.x, b.x};
    r.endY = {a.y, b.y};
    ElementNo line = 0;
    EXPECT_EQ(ops().makeHline(kind, r, line), 0);
    return line;
  }
  // A beam on the line (kind, id) and a floor bounded by it and by another line.
  void members(int kind, int id) {
    // The group is set before its figure is added and cleared after both, so that lines added
    // later do not fall under it. Its second field, 1 and then 2, is the number the record is
    // written under below.
    context.plan.setCurrentGroup("7#1#G#G1");
    beam = context.plan.addLine({500, 2000}, {2500, 2000});
    context.plan.setCurrentGroup("4#2#S#S1");
    floor = context.plan.addPoly({{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}}, true);
    context.plan.setCurrentGroup("");
    // Members lie on their storey's layer, not on the grid's.
    const int storey = context.plan.layerInfo("1_mark層")->number + 1;
    context.plan.setLayer(beam, storey);
    context.plan.setLayer(floor, storey);
    mm::SpProperty p;
    // A record the writer takes: a section and grid points.
    p.current<mm::SpBeamInf>().Sect = {"G", "G1", 300, 600};
    p.current<mm::SpBeamInf>().Line.PointNo = {1, 2};
    p.current<mm::SpFloorInf>().Sect = {"S", "S1", 150, 150};
    // The beam refers to its line by kind and id, not by element number; this pair is what a join
    // has to rewrite.
    p.current<mm::SpBeamInf>().Line.LineKind = static_cast<mm::I2>(kind);
    p.current<mm::SpBeamInf>().Line.LineNo = id;
    mm::EncodeRefusal why;
    mm::encodeSpRecord(mm::kBeam, 1, p.current<mm::SpBeamInf>(), &why);
    // A failed ASSERT leaves this helper, not the test that called it, which would run on with
    // members half written.
    ASSERT_TRUE(mm::WriteSpUserArea(context.plan, p, beam, mm::kBeam, 1)) << why.field;
    auto& f = p.current<mm::SpFloorInf>();
    f.VtxCount = 2;
    f.Vertex = {{mg::kXLine, 1}, {static_cast<mm::I2>(kind), id}};
    mm::encodeSpRecord(mm::kFloor, 2, p.current<mm::SpFloorInf>(), &why);
    ASSERT_TRUE(mm::WriteSpUserArea(context.plan, p, floor, mm::kFloor, 2)) << why.field;
  }
  // Asks the grid's index rather than the plan's elements, so a joined line has to be known there
  // and the two old ones gone from it.
  std::vector<ElementNo> auxLines(int kind) { return ops().index().ofKind(ops().auxLayer(), kind); }
  ElementNo beam = 0, floor = 0;
};

// The lines cover x 0 to 3000 and 5000 to 9000 at y 2000 with nothing in the gap, so the join runs
// from 0 to 9000. Both members refer to the first line.
TEST_F(JoinCommandTest, TwoCollinearLinesBecomeOneAndTheirMembersFollow) {
  makeGrid({0, 6000}, {0, 5000});
  const ElementNo a = aux(mg::kAuxAlongX, {0, 2000}, {3000, 2000});
  aux(mg::kAuxAlongX, {5000, 2000}, {9000, 2000});
  const auto old = ops().getBlineInf(a);
  ASSERT_TRUE(old);
  mg::BlineRecord n;
  n.namedKind = mg::kAuxAlongX;
  n.namedId = old->id;
  n.name = "a1";
  ASSERT_TRUE(ops().makeBline(mg::kAuxName, n).ok);
  members(old->kind, old->id);

  manager.commandStart(48);
  EXPECT_EQ(host.guide, "結合する通り芯または表示復帰する通り芯を指定してください");
  manager.commandEvent(Event::click(1, 1000, 2000, "0"));
  EXPECT_EQ(host.guide, "結合する通り芯を指定してください");
  manager.commandEvent(Event::click(1, 7000, 2000, "0"));
  const auto lines = auxLines(mg::kAuxAlongX);
  ASSERT_EQ(lines.size(), 1u);
  const auto* joined = context.plan.element(lines.front());
  EXPECT_EQ(joined->points[0], (Point{0, 2000}));
  EXPECT_EQ(joined->points[1], (Point{9000, 2000}));
  const auto info = ops().getBlineInf(lines.front());
  // The old name went with its line.
  EXPECT_EQ(info->name, "");
  EXPECT_TRUE(ops().getNameElm(6, 1).texts.empty());
  mm::SpProperty p;
  mm::I4 id = 0;
  // Reads the records back from the figures, replacing what p held; 0 means the read succeeded.
  ASSERT_EQ(mm::ReadSpUserArea(context.plan, p, beam, mm::kBeam, id), 0);
  EXPECT_EQ(p.current<mm::SpBeamInf>().Line.LineKind, info->kind);
  EXPECT_EQ(p.current<mm::SpBeamInf>().Line.LineNo, info->id);
  ASSERT_EQ(mm::ReadSpUserArea(context.plan, p, floor, mm::kFloor, id), 0);
  const auto& v = p.current<mm::SpFloorInf>().Vertex;
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0], (mm::SpFlrVertex{mg::kXLine, 1}));  // the other bounding line is kept
  EXPECT_EQ(v[1], (mm::SpFlrVertex{static_cast<mm::I2>(info->kind), info->id}));
  EXPECT_EQ(host.guide, "結合する通り芯または表示復帰する通り芯を指定してください");
}

TEST_F(JoinCommandTest, TheSecondPickMustLieOnTheFirstsLine) {
  makeGrid({0, 6000}, {0, 5000});
  const auto rad = [](double deg) { return deg * 3.14159265358979323846 / 180; };
  struct Case {
    const char* what;
    double degrees;
    double offset;
    bool joinable;
  };
  // No plain limit on the distance from the first's line fits these cases: at half a degree the
  // candidate's ends lie about 17 and 35 off it and still join, while the parallel 10 off does
  // not.
  const Case cases[] = {{"collinear", 0, 0, true},
                        {"half a degree", 0.5, 0, true},
                        {"one degree", 1, 0, false},
                        {"parallel 10 apart", 0, 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Plain lines without a grid record are enough here, as joinable is given just the plan and
    // two element numbers.
    const ElementNo first = context.plan.addLine({0, 3000}, {1000, 3000});
    // The candidate starts on the first's start, turned about it, or shifted sideways.
    const Point s{0, 3000 + c.offset};
    const ElementNo second =
        context.plan.addLine({s.x + 2000 * std::cos(rad(c.degrees)), s.y + 2000 * std::sin(rad(c.degrees))},
                             {s.x + 4000 * std::cos(rad(c.degrees)), s.y + 4000 * std::sin(rad(c.degrees))});
    EXPECT_EQ(mg::joinable(context.plan, first, second), c.joinable);
    EXPECT_FALSE(mg::joinable(context.plan, first, first));
    context.plan.remove({first, second});
  }
}

// The middle line, 4000 to 5000, stands in the gap from 3000 to 7000 that the join of the outer
// two would cross.
TEST_F(JoinCommandTest, ALineBetweenRefusesTheJoinAndKeepsTheFirstPick) {
  makeGrid({0, 12000}, {0, 5000});
  aux(mg::kAuxAlongX, {0, 2000}, {3000, 2000});
  aux(mg::kAuxAlongX, {4000, 2000}, {5000, 2000});
  aux(mg::kAuxAlongX, {7000, 2000}, {9000, 2000});
  const std::size_t count = context.plan.elementCount();
  manager.commandStart(48);
  manager.commandEvent(Event::click(1, 1000, 2000, "0"));
  manager.commandEvent(Event::click(1, 8000, 2000, "0"));
  EXPECT_EQ(messages.texts.back(), "指定の2芯間に別芯が存在する為、結合できません");
  EXPECT_EQ(context.plan.elementCount(), count);
  EXPECT_EQ(auxLines(mg::kAuxAlongX).size(), 3u);
  // The first pick stays: the next click is a second pick again.
  manager.commandEvent(Event::click(1, 4500, 2000, "0"));
  // Two lines remain because this click joined the middle line to the first. Had the refusal
  // dropped the pick, the click would have been a first pick and three would remain.
  EXPECT_EQ(auxLines(mg::kAuxAlongX).size(), 2u);
}

// Backspace beeps when there is no pick to drop. With a pick it clears the selection silently,
// which is why the count is still 1 until the click on empty ground makes it 2.
TEST_F(JoinCommandTest, BackspaceDropsThePickAndBeepsWithoutOne) {
  makeGrid({0, 6000}, {0, 5000});
  aux(mg::kAuxAlongX, {0, 2000}, {3000, 2000});
  manager.commandStart(48);
  manager.commandEvent(Event::notice(kBackspace));
  EXPECT_EQ(messages.beeps, 1);
  manager.commandEvent(Event::click(1, 1000, 2000, "0"));
  manager.commandEvent(Event::notice(kBackspace));
  EXPECT_EQ(host.guide, "結合する通り芯または表示復帰する通り芯を指定してください");
  EXPECT_TRUE(context.plan.selectElements().empty());
  // Nothing at the click: a beep.
  manager.commandEvent(Event::click(1, 1000, 4000, "0"));
  EXPECT_EQ(messages.beeps, 2);
}

// Restoring takes a click of its own: the first click on a hidden line brings it back without
// selecting it, and the guide still asks for a first line.
TEST_F(JoinCommandTest, ALineHiddenOnTheStoreyIsBroughtBackByAClick) {
  makeGrid({0, 6000}, {0, 5000});
  const ElementNo line = aux(mg::kAuxAlongX, {0, 2000}, {3000, 2000});
  ASSERT_TRUE(ops().setHlineState(mg::currentFloor(context), true, {line}));
  ASSERT_FALSE(context.plan.element(line)->visible);
  manager.commandStart(48);
  EXPECT_TRUE(context.plan.element(line)->visible);  // shown highlighted meanwhile
  manager.commandEvent(Event::click(1, 1000, 2000, "0"));
  EXPECT_EQ(host.guide, "結合する通り芯または表示復帰する通り芯を指定してください");
  EXPECT_TRUE(context.plan.selectElements().empty());
  // The second click on it picks it.
  manager.commandEvent(Event::click(1, 1000, 2000, "0"));
  EXPECT_EQ(host.guide, "結合する通り芯を指定してください");
  manager.commandEvent(Event::cancel());
  // The line being visible proves little by itself, since the running command shows hidden lines
  // too. The storey's state is therefore read after the cancel; false means not hidden.
  std::vector<bool> states;
  ASSERT_TRUE(ops().setHlineDisp(mg::currentFloor(context), {line}, false, states, true));
  EXPECT_EQ(states, std::vector<bool>{false});
  EXPECT_TRUE(context.plan.element(line)->visible);
}

// Two hidden lines under the click: the first of them in the drawing's order comes back, the
// next click brings the other.
TEST_F(JoinCommandTest, OfTwoHiddenLinesUnderTheClickTheFirstComesBack) {
  makeGrid({0, 6000}, {0, 5000});
  const ElementNo first = aux(mg::kAuxAlongX, {0, 2000}, {3000, 2000});
  const ElementNo second = aux(mg::kAuxAlongY, {1000, 0}, {1000, 4000});
  ASSERT_LT(first, second);
  ASSERT_TRUE(ops().setHlineState(mg::currentFloor(context), true, {first, second}));
  manager.commandStart(48);
  // Goes by the storey's state, not by the element's visible flag, which is set for hidden lines
  // while the command runs. An empty answer counts as not shown.
  const auto shown = [&](ElementNo line) {
    std::vector<bool> states;
    EXPECT_TRUE(ops().setHlineDisp(mg::currentFloor(context), {line}, false, states, true));
    return !states.empty() && !states.front();
  };
  manager.commandEvent(Event::click(1, 1000, 2000, "0"));
  EXPECT_TRUE(shown(first));
  EXPECT_FALSE(shown(second));
  // The first line is back and lies under this click too, yet the hidden one is restored and
  // nothing is picked.
  manager.commandEvent(Event::click(1, 1000, 2000, "0"));
  EXPECT_TRUE(shown(second));
  EXPECT_EQ(host.guide, "結合する通り芯または表示復帰する通り芯を指定してください");
  manager.commandEvent(Event::cancel());
}

// The direct call does not ask for collinear lines. Of the ends here, (0, 2000) and (4000, 4000)
// are farthest apart, about 4472, so the result is slanted and becomes a two-point line.
TEST_F(JoinCommandTest, TheDirectJoinTakesAnyTwoLinesAndAFailureLeavesThePlanAsItWas) {
  makeGrid({0, 6000}, {0, 5000});
  const ElementNo a = aux(mg::kAuxAlongX, {0, 2000}, {3000, 2000});
  const ElementNo b = aux(mg::kAuxAlongY, {4000, 3000}, {4000, 4000});
  EXPECT_TRUE(joinLines(manager, context, control, messages, a, b));
  // Not collinear: the line runs between the two ends farthest apart.
  const auto lines = auxLines(mg::kAuxTwoPoint);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(context.plan.element(lines.front())->points[0], (Point{0, 2000}));
  EXPECT_EQ(context.plan.element(lines.front())->points[1], (Point{4000, 4000}));
  EXPECT_TRUE(auxLines(mg::kAuxAlongX).empty());
  EXPECT_TRUE(auxLines(mg::kAuxAlongY).empty());
  // Within a command an equal line is refused: the join fails, the two lines are back.
  const ElementNo c = aux(mg::kAuxAlongX, {0, 1000}, {3000, 1000});
  const ElementNo d = aux(mg::kAuxAlongX, {3000, 1000}, {6000, 1000});
  // Equal to what joining c and d would give, 0 to 6000 at y 1000, so the join is refused.
  aux(mg::kAuxAlongX, {0, 1000}, {6000, 1000});
  manager.commandStart(33);
  // Counted after the command has started, so that the comparison covers the join alone.
  const std::size_t count = context.plan.elementCount();
  EXPECT_FALSE(joinLines(manager, context, control, messages, c, d));
  EXPECT_EQ(messages.texts.back(), "補助線作成 不正:補助線作成に失敗しました");
  EXPECT_EQ(context.plan.elementCount(), count);
  EXPECT_TRUE(context.plan.exists(c));
  EXPECT_TRUE(context.plan.exists(d));
  // Numbers that are no lines join nothing.
  EXPECT_FALSE(joinLines(manager, context, control, messages, 999999, c));
}

}  // namespace
}  // namespace planeditor::commands::grid
