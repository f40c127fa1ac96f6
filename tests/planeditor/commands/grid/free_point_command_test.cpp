/*
 * Drives command 37 with simulated clicks and checks the crossing point it adds to the plan. The
 * first click gives a provisional position and the second a reference crossing; that second click
 * opens the dialog, whose returned values place the new point relative to the reference. The
 * fixture replaces the dialog with a callback that records each request and returns a prepared
 * answer, so a test must set the answer before the second click. The last test calls the arc and
 * line geometry directly, without plan or command.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "planeditor/model/grid/free_point.h"
#include "tests/planeditor/commands/grid/grid_fixture.h"

namespace planeditor::commands::grid {
namespace {

using namespace fixture;

class FreePointCommandTest : public GridCommandsTest {
 protected:
  FreePointCommandTest() {
    // Runs inside the second click, the one moment when the temporary figures can be counted: they
    // are gone once the command has moved on.
    dialogs.freePoint = [this](const FreePointRequest& r) {
      requests.push_back(r);
      figuresShown = 0;
      for (const ElementNo no : context.plan.elements())
        if (context.plan.element(no)->attr.lineColor == control.selectColor() && context.plan.element(no)->visible)
          ++figuresShown;
      return answer;
    };
    registerGridCommands(commandContext);
    // Gives four crossings, (0,0), (6000,0), (0,5000) and (6000,5000), which the tests click as
    // reference points.
    makeGrid({0, 6000}, {0, 5000});
  }
  void click(double x, double y) { manager.commandEvent(Event::click(1, x, y, "0")); }
  // Empty when no crossing lies at p, so a test can assert on the result before reading the
  // record.
  std::optional<mg::CrospInfo> pointAt(Point p) {
    const auto found = ops().getCrospAtPoint(p);
    return found ? ops().getCrospInf(found->first) : std::nullopt;
  }
  std::vector<FreePointRequest> requests;
  // Empty acts as a dialog that was not confirmed. The value stays for later dialogs until a test
  // changes it.
  std::optional<FreePointValues> answer;
  int figuresShown = 0;
};

TEST_F(FreePointCommandTest, AClickInEmptySpaceMakesAFreePointByXAndY) {
  manager.commandStart(37);
  EXPECT_EQ(host.comName, "交点作成");
  click(3000, 2500);
  EXPECT_EQ(host.guide, "新規交点位置の基準となる既存交点を指定してください");
  answer = FreePointValues{1000, 1200, 0};
  click(0, 0);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].type, 1);
  // Offsets run from the reference to the provisional position: 3000 - 0 and 2500 - 0.
  EXPECT_EQ(requests[0].dx, 3000);
  EXPECT_EQ(requests[0].dy, 2500);
  const auto made = pointAt({1000, 1200});
  ASSERT_TRUE(made);
  EXPECT_EQ(made->link, -1);
  EXPECT_EQ(made->pointClass, mg::kClassNone);
  EXPECT_EQ(host.guide, "交点を作成する仮位置を指定してください");
  // Not confirmed: nothing is made; the marker is gone either way.
  const std::size_t count = context.plan.elementCount();
  answer.reset();
  click(3000, 2500);
  click(0, 0);
  EXPECT_EQ(context.plan.elementCount(), count);
}

TEST_F(FreePointCommandTest, OnAHorizontalLineOnlyTheDistanceAlongItIsOffered) {
  mg::BlineRecord r;
  r.endX = {0, 6000};
  r.endY = {2000, 2000};
  int kind = mg::kAuxAlongX;
  ElementNo line = 0;
  ASSERT_EQ(ops().makeHline(kind, r, line), 0);
  manager.commandStart(37);
  // 3 off the line at y = 2000, yet still taken as lying on it; the point made later has y = 2000
  // exactly.
  click(2500, 2003);
  answer = FreePointValues{1000, 0, 1};
  click(6000, 2000);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].type, 2);
  ASSERT_TRUE(requests[0].lengths[0]);
  // From the reference at x = 6000 back to the provisional x = 2500.
  EXPECT_NEAR(*requests[0].lengths[0], 3500, 1e-9);
  EXPECT_FALSE(requests[0].lengths[1]);
  EXPECT_FALSE(requests[0].lengths[2]);
  // 1000 from the reference towards the provisional position: 6000 - 1000 = 5000.
  const auto made = pointAt({5000, 2000});
  ASSERT_TRUE(made);
  EXPECT_EQ(made->link, 1);
  EXPECT_EQ(made->pointClass, mg::kClassAux);
}

TEST_F(FreePointCommandTest, OnAnInclinedLineEachMeasurePlacesThePointOnIt) {
  mg::BlineRecord r;
  r.endX = {0, 6000};
  r.endY = {0, 5000};
  mg::Made m = ops().makeBline(mg::kAuxTwoPoint, r);
  ASSERT_TRUE(m.ok);
  manager.commandStart(37);
  click(3000, 2500);
  // The last value picks the measure, here X: at x = 1200 the line has y = 1200 * 5000 / 6000 =
  // 1000.
  answer = FreePointValues{1200, 0, 2};
  click(0, 0);
  ASSERT_EQ(requests.size(), 1u);
  for (const auto& l : requests[0].lengths) EXPECT_TRUE(l);
  // The measure figures and the marker are drawn while the dialog is open.
  EXPECT_EQ(figuresShown, 4);
  ASSERT_TRUE(pointAt({1200, 1000}));
  // By Y from the far end, towards the provisional position.
  answer = FreePointValues{1000, 0, 3};
  click(3000, 2500);
  click(6000, 5000);
  // 5000 - 1000 gives y = 4000, and the line has x = 4000 * 6000 / 5000 = 4800 there.
  ASSERT_TRUE(pointAt({4800, 4000}));
}

TEST_F(FreePointCommandTest, APointAlreadyThereIsRefusedAndKeepsItsRecord) {
  manager.commandStart(37);
  click(3000, 2500);
  // Offsets from (0,0) that land exactly on the grid crossing at (6000,5000).
  answer = FreePointValues{6000, 5000, 0};
  click(0, 0);
  EXPECT_EQ(messages.texts.back(), "補助線作成 不正:補助線作成に失敗しました");
  const auto crossing = pointAt({6000, 5000});
  ASSERT_TRUE(crossing);
  EXPECT_EQ(crossing->pointClass, mg::kClassGridCross);
}

TEST_F(FreePointCommandTest, BackspaceRemovesTheMarkerAndAReferenceOffTheLineIsRefused) {
  mg::BlineRecord r;
  r.endX = {0, 6000};
  r.endY = {2000, 2000};
  int kind = mg::kAuxAlongX;
  ElementNo line = 0;
  ASSERT_EQ(ops().makeHline(kind, r, line), 0);
  // Counted after the line is made, so the marker alone accounts for the one element more.
  const std::size_t count = context.plan.elementCount();
  manager.commandStart(37);
  click(2500, 2000);
  EXPECT_EQ(context.plan.elementCount(), count + 1);
  click(0, 0);  // a point that is not on the line
  EXPECT_EQ(messages.beeps, 1);
  EXPECT_TRUE(requests.empty());
  manager.commandEvent(Event::notice(kBackspace));
  EXPECT_EQ(context.plan.elementCount(), count);
  EXPECT_EQ(host.guide, "交点を作成する仮位置を指定してください");
  // The command is back at its first step with nothing left to undo, so this one only beeps.
  manager.commandEvent(Event::notice(kBackspace));
  EXPECT_EQ(messages.beeps, 2);
}

TEST(FreePointGeometry, ArcsMeasureAlongTheirCircleAndRefuseWhatLeavesIt) {
  platform::cad::Element arc;
  arc.type = ElementType::Arc;
  // The single point is the centre; with angles in degrees the arc runs from (1000,0) to (0,1000).
  arc.points = {{0, 0}};
  arc.radius = 1000;
  arc.startAngle = 0;
  arc.endAngle = 90;
  const Point start{1000, 0}, end{0, 1000};
  // From the end the point goes towards the start, from the start towards the end.
  EXPECT_TRUE(mg::arcTowardsStart(arc, end, {707, 707}));
  EXPECT_FALSE(mg::arcTowardsStart(arc, start, {707, 707}));
  const double quarter = 1000 * 3.14159265358979323846 / 2;
  const auto along = mg::pointOnLine(arc, start, {707, 707}, mg::Measure::Along, quarter);
  ASSERT_TRUE(along);
  EXPECT_NEAR(along->x, 0, 1e-6);
  EXPECT_NEAR(along->y, 1000, 1e-6);
  // 600 in X from the end at x = 0, then y = sqrt(1000² - 600²) = 800.
  const auto byX = mg::pointOnLine(arc, end, {707, 707}, mg::Measure::X, 600);
  ASSERT_TRUE(byX);
  EXPECT_NEAR(byX->x, 600, 1e-9);
  EXPECT_NEAR(byX->y, 800, 1e-9);
  // No point of a circle with radius 1000 has x = 1500.
  EXPECT_FALSE(mg::pointOnLine(arc, end, {707, 707}, mg::Measure::X, 1500));
  // 0.5 would stay on the arc but is refused too, so an empty result does not always mean the arc
  // was left.
  EXPECT_FALSE(mg::pointOnLine(arc, end, {707, 707}, mg::Measure::Along, 0.5));
  // A straight line never offers the measure that divides by zero.
  platform::cad::Element line;
  line.type = ElementType::Line;
  line.points = {{0, 0}, {5000, 0}};
  EXPECT_EQ(mg::offeredMeasures(line, {0, 0}, {3000, 0}), (std::array<bool, 3>{true, false, false}));
}

}  // namespace
}  // namespace planeditor::commands::grid
