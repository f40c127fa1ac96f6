#include <gtest/gtest.h>

#include "tests/planeditor/commands/grid/grid_fixture.h"

namespace planeditor::commands::grid {
namespace {

using namespace fixture;

class PerpendicularTest : public GridCommandsTest {
 protected:
  PerpendicularTest() {
    dialogs.freePoint = [this](const FreePointRequest& r) {
      requests.push_back(r);
      return answer;
    };
    registerGridCommands(commandContext);
    makeGrid({0, 6000}, {0, 5000});
  }
  void click(double x, double y) { manager.commandEvent(Event::click(1, x, y, "0")); }
  std::vector<FreePointRequest> requests;
  std::optional<FreePointValues> answer;
};

TEST_F(PerpendicularTest, ThroughAPointAtRightAnglesToAnXGridLine) {
  mg::BlineRecord p;
  p.endX[0] = 3000;
  p.endY[0] = 2000;
  p.pointLink = -1;
  p.pointClass = 0;
  ASSERT_TRUE(ops().makeBline(mg::kPoint, p).ok);
  manager.commandStart(47);
  EXPECT_EQ(host.comName, "垂直補助線作成");
  click(0, 2500);  // X1
  EXPECT_EQ(host.guide, "垂線芯の始点とする点、または位置を指定してください");
  click(3000, 2000);
  EXPECT_EQ(host.guide, "垂線芯の始点を指定してください(Enter:通過点を始点に決定)");
  click(1000, 2037);  // taken on the perpendicular
  EXPECT_EQ(control.rubber, 1);
  // Backspace goes back to the start; the perpendicular stays.
  manager.commandEvent(Event::notice(kBackspace));
  EXPECT_EQ(host.guide, "垂線芯の始点とする点、または位置を指定してください");
  click(1000, 1990);
  click(5000, 2100);
  const auto lines = ops().index().ofKind(ops().auxLayer(), mg::kAuxAlongX);
  ASSERT_EQ(lines.size(), 1u);
  const auto* e = context.plan.element(lines.front());
  EXPECT_NEAR(e->points[0].x, 1000, 1e-9);
  EXPECT_NEAR(e->points[0].y, 2000, 1e-9);
  EXPECT_NEAR(e->points[1].x, 5000, 1e-9);
  EXPECT_NEAR(e->points[1].y, 2000, 1e-9);
  EXPECT_EQ(host.guide, "補助線の基準となる通り芯または表示復帰する通り芯を指定してください");
  EXPECT_FALSE(context.plan.look(ops().findBline(mg::kXLine, 1)));  // the base looks as before
}

TEST_F(PerpendicularTest, AFreePositionAsksForItsDistancesAndEnterTakesThePassingPointAsStart) {
  manager.commandStart(47);
  click(3000, 0);  // Y1: the new line runs along Y
  click(3000, 1500);
  EXPECT_EQ(host.guide, "始点位置の基準となる既存交点を指定してください");
  // Cancelled: the step stays.
  click(0, 0);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].type, 1);
  EXPECT_EQ(requests[0].dx, 3000);
  EXPECT_EQ(requests[0].dy, 1500);
  EXPECT_EQ(host.guide, "始点位置の基準となる既存交点を指定してください");
  answer = FreePointValues{2000, 1000, 0};
  click(0, 0);
  manager.commandEvent(Event::notice(kEnter));
  EXPECT_EQ(host.guide, "垂線芯の終点を指定してください");
  click(2050, 4000);
  const auto lines = ops().index().ofKind(ops().auxLayer(), mg::kAuxAlongY);
  ASSERT_EQ(lines.size(), 1u);
  const auto* e = context.plan.element(lines.front());
  EXPECT_NEAR(e->points[0].x, 2000, 1e-9);
  EXPECT_NEAR(e->points[0].y, 1000, 1e-9);
  EXPECT_NEAR(e->points[1].x, 2000, 1e-9);
  EXPECT_NEAR(e->points[1].y, 4000, 1e-9);
}

TEST_F(PerpendicularTest, AnAuxiliaryBaseGivesATwoPointLineAndAnEndTooCloseBeeps) {
  mg::BlineRecord r;
  r.endX = {0, 6000};
  r.endY = {0, 5000};
  ASSERT_TRUE(ops().makeBline(mg::kAuxTwoPoint, r).ok);
  manager.commandStart(47);
  click(3000, 2500);
  click(6000, 0);  // a grid crossing
  manager.commandEvent(Event::notice(kEnter));
  click(6000.3, 0.2);
  EXPECT_EQ(messages.beeps, 1);
  // Along the perpendicular of the slope 5000/6000, away from the crossing.
  click(6000 - 1000, 1200);
  EXPECT_EQ(ops().index().ofKind(ops().auxLayer(), mg::kAuxTwoPoint).size(), 2u);
  // Nothing under the click at the base pick: a beep.
  click(4000, 500);
  EXPECT_EQ(messages.beeps, 2);
}

}  // namespace
}  // namespace planeditor::commands::grid
