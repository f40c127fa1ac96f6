// Footing slabs placed through the main window by the footing-slab placement (52), bay by bay, on
// the footing storey whose beams the member model placed: the plan view as the user sees it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/shell/frm_main.h"
#include "tests/planeditor/support/plan_data_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_dir.h"
#include "ui/testing/scripted_messages.h"

namespace planeditor::shell {
namespace {

namespace mg = model::grid;
namespace mm = model::member;

// Places footing slabs through the main window and counts the result. A fixture plan is written to
// a temporary folder and opened, and the window is built on its context. The grid and its beams go
// straight into the model, because the slab command finds each bay from the beams round the
// clicked point. Command 52 then gets one click per bay.
TEST(SlabPlacementScreen, FootingSlabsFillTheClickedBaysOfTheBeamNetwork) {
  tests::TempDir dir;
  // QSettings uses a new path only for objects created afterwards, so this comes before the editor
  // and the window; it keeps the test off the user's own settings.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir.path().string()));
  const auto folder = dir.path() / "B01";
  tests::writePlanDataFixture(folder);
  model::EditorContext context;
  context.start = {"/sys", folder.string(), "B01"};
  ASSERT_FALSE(model::openEditor(context).fatal.has_value());
  auto window = std::make_unique<frmmain>(context);
  window->loadPlan();
  window->resize(1280, 800);
  window->show();
  QApplication::processEvents();

  mg::BlineRecord grid;
  grid.xPos = {2000, 8000, 14000};
  grid.yPos = {3000, 10000};
  grid.xNames = {"X1", "X2", "X3"};
  grid.yNames = {"Y1", "Y2"};
  auto& ops = mg::planGridOps(context);
  ASSERT_TRUE(ops.makeBline(mg::kXLine, grid).ok);
  auto build = window->placeServices().build();
  // The lookup result is used unchecked, so the coordinates given must be those of a grid
  // intersection, such as (8000, 3000).
  const auto point = [&](double x, double y) { return ops.getCrospAtPoint({x, y})->first; };
  const auto beam = [&](platform::cad::Point a, platform::cad::Point b) {
    mm::SpPutInf put;
    mm::ClearMakeSpInf(put);
    put.PointElm = {point(a.x, a.y), point(b.x, b.y)};
    const auto lines = mm::GetBlineOf2Point(context.plan, put.PointElm[0], put.PointElm[1]);
    ASSERT_FALSE(lines.empty());
    put.LineElm = lines.front();
    ASSERT_EQ(mm::MakeSpart(build, mm::kBeam, put), 0);
  };
  // Each horizontal run is split at x = 8000, so both bays have beams of their own on every side:
  // four here and three upright ones below.
  for (const double y : {3000.0, 10000.0}) {
    beam({2000, y}, {8000, y});
    beam({8000, y}, {14000, y});
  }
  for (const double x : {2000.0, 8000.0, 14000.0}) beam({x, 3000}, {x, 10000});

  ui::ScriptedMessages boxes;
  auto& manager = window->manager();
  manager.commandStart(52);
  ASSERT_EQ(manager.depth(), 1);
  // The clicks are the bay centres: 5000 lies midway between 2000 and 8000, 11000 between 8000 and
  // 14000, and 6500 between 3000 and 10000.
  for (const double x : {5000.0, 11000.0})
    manager.commandEvent(commands::Event::click(1, x, 6500));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(context.plan.groupMatch("3#*").size(), 2u);
  window->planDrawing().control->setViewArea({0, 0, 16000, 12000});
  QApplication::processEvents();
  tests::saveScreenshot(*window, "frmmain_footing_slabs_placed");
  manager.commandEvent(commands::Event::cancel());
  window->hide();
  // The unique_ptr owns the window, so Qt must not delete it on a close as well.
  window->setAttribute(Qt::WA_DeleteOnClose, false);
}

}  // namespace
}  // namespace planeditor::shell
