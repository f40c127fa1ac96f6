/*
 * Works the dialog that copies the members of chosen storeys from another saved plan into the open
 * one. The fixture builds both plans, checks the other one into a PlanUnion and wraps that in a
 * session, which the dialog is given. The tests then choose rows, tick storeys and copy, and
 * compare the table, the messages, the view and the element counts of the open plan. Rows run
 * against the storeys: with four of them, row = 3 - storey.
 */
#include "planeditor/shell/dialogs/plan_union_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>

#include "platform/cad/view/drawing_view.h"
#include "tests/planeditor/support/command_fakes.h"
#include "tests/planeditor/support/plan_union_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_dir.h"

namespace planeditor::shell::dialogs {
namespace {

namespace pf = model::plan_files;
using platform::cad::Point;

struct UnionDialogControl : ::tests::planeditor::QuietControl {
  UnionDialogControl() : QuietControl(5) {}
};

struct UnionDialogMessages : commands::MessageBox {
  void inform(const std::string& text) override { texts.push_back(text); }
  // Always agrees, so a copy that asks for confirmation goes on without a user.
  bool askOkCancel(const std::string&) override { return true; }
  std::vector<std::string> texts;
};

class PlanUnionDialogTest : public ::testing::Test {
 protected:
  // The last argument of column is the storey index. The open plan gets its column on storey 2 and
  // the other plan its members on storey 1, so each table has a row where the other has none.
  PlanUnionDialogTest() : open(temp.path(), "PlanA"), other(temp.path(), "PlanB") {
    open.grid();
    open.column({0, 0}, 2);
    other.grid();
    other.auxLine(2, {3000, -1000}, {3000, 6000}, "v1");
    for (const Point p : {Point{0, 0}, Point{6000, 0}, Point{12000, 0}, Point{0, 5000}}) other.column(p, 1);
    other.beam(other.gridLine(-2, 1), {0, 0}, {6000, 0});
    // Saved before the check, which is given only the path of the plan file and not the plan in
    // memory.
    other.save();
    pf::UnionCheck check = pf::checkUnionPlan(open.c, other.c.planFile());
    EXPECT_TRUE(check.source) << check.message;
    // The source is moved out of the check result, so check.source is empty from here on.
    planUnion = std::make_unique<pf::PlanUnion>(open.c, std::move(check.source), [](auto, auto) { return false; });
    session = std::make_unique<commands::file::UnionSession>(*planUnion, control, messages, [] {});
  }
  ::tests::TempDir temp;
  ::tests::UnionPlan open;
  ::tests::UnionPlan other;
  UnionDialogControl control;
  UnionDialogMessages messages;
  std::unique_ptr<pf::PlanUnion> planUnion;
  // Declared last and so destroyed first: the session refers to the union, the control and the
  // messages.
  std::unique_ptr<commands::file::UnionSession> session;
};

TEST_F(PlanUnionDialogTest, StoreysOfBothPlansAndTheCopy) {
  open.c.curFlr = 1;
  frmFileUnion d(*session);
  d.show();
  EXPECT_EQ(d.windowTitle(), "伏図加算");
  ASSERT_EQ(d.vasFloorInf()->rowCount(), 4);
  ASSERT_EQ(d.vaStd()->rowCount(), 4);
  // The highest storey on top; the current storey's row chosen and shown.
  EXPECT_EQ(d.vasFloorInf()->item(0, 0)->text(), "3階/RG");
  EXPECT_EQ(d.vasFloorInf()->item(2, 0)->text(), "1階/2G");
  EXPECT_EQ(d.vasFloorInf()->item(2, 2)->text(), "有り");
  EXPECT_EQ(d.vasFloorInf()->item(0, 2)->text(), "---");
  EXPECT_EQ(d.vaStd()->item(1, 1)->text(), "有り");
  EXPECT_EQ(d.vaStd()->item(2, 1)->text(), "---");
  EXPECT_EQ(d.vasFloorInf()->currentRow(), 2);
  EXPECT_EQ(d.shownFloor(), 1);
  EXPECT_EQ(d.vasFloorInf()->item(2, 0)->background().color(), QColor(255, 150, 255));
  // A storey without members in the other plan is grey and cannot be ticked.
  EXPECT_EQ(d.vasFloorInf()->item(0, 3)->background().color(), QColor(200, 200, 200));
  // tick takes the storey, not the row: 3 is the top row, row 0.
  EXPECT_FALSE(d.tick(3, true));
  // The other plan's storey 1 is on show with its member fills.
  const auto& src = planUnion->source().drawing;
  EXPECT_FALSE(src.layerElements(src.layerInfo(std::string("部位塗り潰し層"))->number).empty());
  // Layers go by floor name, so storey 1 shows "2_mark層", as in its row text "1階/2G".
  EXPECT_TRUE(src.layerInfo(std::string("2_mark層"))->visible);
  EXPECT_FALSE(src.layerInfo(std::string("3_mark層"))->visible);
  tests::saveScreenshot(d, "frmFileUnion");

  // Another row shows another storey.
  d.selectRow(1);
  EXPECT_EQ(d.shownFloor(), 2);
  EXPECT_TRUE(src.layerInfo(std::string("3_mark層"))->visible);
  EXPECT_FALSE(src.layerInfo(std::string("2_mark層"))->visible);

  // Nothing ticked.
  d.copyData();
  EXPECT_EQ(messages.texts.back(), "伏図加算対象の階を指定してください");
  // The open plan still has only its own column.
  EXPECT_EQ(open.count(5), 1);

  ASSERT_TRUE(d.tick(1, true));
  d.copyData();
  EXPECT_EQ(messages.texts.back(), "指定階の伏図加算を行いました");
  EXPECT_EQ(d.progressSeen(), (std::vector<int>{0, 50, 100}));
  // Its own column and the four copied ones make 5; the one beam of the other plan gives the 1
  // below.
  EXPECT_EQ(open.count(5), 5);
  EXPECT_EQ(open.count(7), 1);
  // The rows read again: the open plan's storey 1 has members now; the boxes are clear.
  EXPECT_EQ(d.vaStd()->item(2, 1)->text(), "有り");
  EXPECT_EQ(d.vasFloorInf()->item(2, 3)->checkState(), Qt::Unchecked);
  EXPECT_FALSE(d.picStatus()->isVisible());
  EXPECT_TRUE(d.cmdCopyData()->isEnabled());
  // The storey ticked and the storey shown are independent: storey 1 was copied while row 1,
  // storey 2, stayed chosen.
  EXPECT_EQ(d.vasFloorInf()->currentRow(), 1);
  tests::saveScreenshot(d, "frmFileUnion_after");
}

TEST_F(PlanUnionDialogTest, KeysZoomAndPanTheView) {
  frmFileUnion d(*session);
  d.show();
  d.CB()->setViewArea({0, 0, 10000, 10000});
  // Each step is measured from the area read back, so the ratios hold whatever shape the view has.
  // From a width of 10000, key 33 gives 8000 about the same centre, key 39 shifts by 800 and key
  // 109 widens to 9600.
  const auto a = d.CB()->viewArea();
  d.UnionViewKey(33);
  const auto b = d.CB()->viewArea();
  EXPECT_NEAR(b.x2 - b.x1, (a.x2 - a.x1) * 0.8, 1);
  EXPECT_NEAR((b.x1 + b.x2) / 2, (a.x1 + a.x2) / 2, 1);
  d.UnionViewKey(39);
  const auto c = d.CB()->viewArea();
  EXPECT_NEAR(c.x1 - b.x1, (b.x2 - b.x1) / 10, 1);
  d.UnionViewKey(109);
  const auto e = d.CB()->viewArea();
  EXPECT_NEAR(e.x2 - e.x1, (c.x2 - c.x1) * 1.2, 1);
}

// The union runs inside the command, under the busy pointer: over the drawing the pointer is
// the arrow again.
TEST_F(PlanUnionDialogTest, ThePointerOverTheDrawingIsTheArrow) {
  frmFileUnion d(*session);
  d.show();
  // Override pointers form a stack for the whole application, so the loop at the end empties it
  // for the tests that follow.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  emit d.CB()->mouseMove(0, 0, 100, 100);
  const QCursor* c = QApplication::overrideCursor();
  EXPECT_TRUE(c == nullptr || c->shape() == Qt::ArrowCursor);
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

}  // namespace
}  // namespace planeditor::shell::dialogs
