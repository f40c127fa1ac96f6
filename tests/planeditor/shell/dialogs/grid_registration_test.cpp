/*
 * Drives the grid commands through the command manager with clicks and notices, while scripted
 * answers take the place of the dialogs. The fixture builds a grid of 6000 by 5000, puts a view of
 * the reference drawing into a window and registers the commands on that window. The tests check
 * the registered numbers, or start a command by its number and judge it by the auxiliary elements
 * it leaves in the plan and by the view's rubber band.
 */
#include "planeditor/shell/dialogs/grid_registration.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "planeditor/model/grid/grid_geometry.h"
#include "platform/cad/view/drawing_view.h"
#include "tests/planeditor/commands/grid/grid_fixture.h"
#include "ui/testing/scripted_dialogs.h"

namespace planeditor::shell::dialogs {
namespace {

using namespace commands::grid::fixture;
using commands::Event;

// The grid commands as the window registers them, their dialogs answered by script.
class GridRegistrationTest : public GridCommandsTest {
 protected:
  GridRegistrationTest() {
    makeGrid({0, 6000}, {0, 5000});
    // The window is the parent and deletes the view. The view is made and named before
    // registerGridDialogs, which is handed only the window.
    reference = new platform::cad::view::DrawingView(&window);
    reference->setObjectName(QStringLiteral("CADBuilderRef"));
    reference->setDocument(&context.reference);
    // A view as the window shows it: ten units a pixel, so a click reaches 50 around it.
    reference->resize(800, 600);
    reference->setViewArea({0, -1000, 8000, 5000});
    registerGridDialogs(commandContext, &window, {});
  }
  // This body runs before the members are destroyed, so commands still open are dropped while the
  // window and its view exist.
  ~GridRegistrationTest() override { manager.cancelAll(); }
  void click(double x, double y) { manager.commandEvent(Event::click(1, x, y, "0")); }
  void refClick(double x, double y) { manager.commandEvent(Event::referenceClick(1, x, y)); }
  std::vector<ElementNo> aux(int kind) { return ops().index().ofKind(ops().auxLayer(), kind); }
  ui::ScriptedDialogs scripted;
  QWidget window;
  platform::cad::view::DrawingView* reference;
};

TEST_F(GridRegistrationTest, EveryGridCommandHasItsClass) {
  for (const int number : {31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 64, 110})
    EXPECT_TRUE(manager.hasCommand(number)) << number;
}

TEST_F(GridRegistrationTest, TheAngleAndArcDialogsAnswerTheirCommands) {
  scripted.expectRun(QStringLiteral("frmBlAdd2pAngle"), std::make_pair(true, 45.0));
  manager.commandStart(33);
  click(0, 0);
  manager.commandEvent(Event::notice(commands::kEnter));
  // Ten units off (5000, 5000) in x and y, the point where a 45 degree line from the origin meets
  // the grid line y = 5000.
  click(5010, 4990);
  EXPECT_EQ(aux(mg::kAuxTwoPoint).size(), 1u);
  manager.commandEvent(Event::cancel());

  // The chord from (0, 0) to (6000, 0) has a half length of 3000, so a radius of 5000 puts the
  // centre 4000 from it. With the centre at (3000, 4000) the arc passes exactly through the third
  // click, (3000, -1000).
  scripted.expectRun(QStringLiteral("frmBlAddArc"), std::optional<double>(5000));
  manager.commandStart(35);
  click(0, 0);
  click(6000, 0);
  click(3000, -1000);
  const auto arcs = aux(mg::kAuxArc);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(context.plan.element(arcs.front())->radius, 5000, 1e-6);
  EXPECT_TRUE(scripted.verify()) << scripted.report();
}

TEST_F(GridRegistrationTest, TheReferenceTwinDrawsItsRubberBandOnTheReferenceDrawing) {
  ASSERT_TRUE(context.reference.setLayerInfo(200, "1", false, true, true));
  for (const double x : {1000.0, 2000.0}) {
    const ElementNo line = context.reference.addLine({x, -500}, {x, 4500});
    context.reference.setLayer(line, 200);
  }
  manager.commandStart(110);
  refClick(1000, 2000);
  refClick(2000, 2000);
  refClick(1500, 100);
  EXPECT_EQ(reference->rubber(), 1);
  refClick(1500, 3000);
  EXPECT_EQ(aux(mg::kAuxAlongY).size(), 1u);
  EXPECT_EQ(reference->rubber(), 0);
  manager.commandEvent(Event::cancel());
}

}  // namespace
}  // namespace planeditor::shell::dialogs
