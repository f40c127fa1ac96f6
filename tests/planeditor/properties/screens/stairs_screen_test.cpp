// The stairs screen shown headless over stairs on the line plan.
#include "planeditor/properties/screens/stairs_screen.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "planeditor/properties/screens/misc_takeoff_tab.h"
#include "tests/planeditor/properties/slab_plan.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {
namespace {

using namespace tests::properties;

// Drives the stairs screen like a user and reads back what it posts. Each test puts stairs on the
// plan, opens the screen with SetInitialInf or SetInitialAreaInf followed by activate, and presses
// CmdOK; gbRet then tells whether OK was accepted. Cell edits go through the helper here, which
// raises cellEdited by hand after setText.
void type(ui::Grid& g, int r, int c, const QString& text) {
  g.setText(r, c, text);
  emit g.cellEdited(r, c);
}

TEST(StairsScreen, OneStairPostsWhatWasTypedAfterItsRowChecks) {
  SlabForms p;
  const std::string g = p.stairs();
  p.rewrite<SpStairsInf>(g, kStairs, [](SpStairsInf& s) { s.StepCon = {1, -1, -1, -1}, s.StepVal1 = {"3000", "", "", ""}; });
  frmEditSpPstairs screen(p.c, 0);
  std::string name = g;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  screen.show();
  EXPECT_EQ(screen.cmbSpList->currentText(), "KK1 ");
  EXPECT_EQ(screen.vasStrStep->text(1, 1), "1:一辺固定");
  EXPECT_EQ(screen.vasStrStep->text(1, 2), "3000");
  EXPECT_LE(screen.width(), 1366);
  EXPECT_LE(screen.height(), 768);
  tests::saveScreenshot(screen, "frmEditSpPstairs");

  type(*screen.vasStrStep, 1, 3, "abc");
  EXPECT_EQ(screen.vasStrStep->text(1, 3), "") << "no number: emptied";
  // Landing row 2 gets a value while its connection columns are still unset, which is why the OK
  // below is refused. Grid rows count from 1, so this text ends up in index 1 of the posted
  // arrays.
  type(*screen.vasStrLanding, 2, 4, "1200");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({"", "踊場ｽﾗﾌﾞ　2行目の短辺接続を入力してください。", ui::Icon::None});  // a plain box
    screen.CmdOK->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_FALSE(screen.gbRet);
  }
  // With both connections chosen the row is complete. The number before the colon is what gets
  // posted, here 2; the item with no number before its colon posts 0 in LandSide.
  type(*screen.vasStrLanding, 2, 1, "2:接続なし");
  type(*screen.vasStrLanding, 2, 3, " :二辺固定");
  screen.CmdOK->click();
  EXPECT_TRUE(screen.gbRet);
  const auto posted = p.posted().StairsEdit;
  EXPECT_EQ(posted.LandCon[1], 2);
  EXPECT_EQ(posted.LandSide[1], 0);
  EXPECT_EQ(posted.LandVal2[1], "1200");
  EXPECT_EQ(posted.StepVal2[0], "");
}

TEST(StairsScreen, AnAreaShowsWhatTheStairsShare) {
  SlabForms p;
  const std::string a = p.stairs(), b = p.stairs(4500, 1500);
  frmEditSpPstairs screen(p.c, 0);
  ASSERT_TRUE(screen.SetInitialAreaInf({a, b}) && screen.activate());
  screen.show();
  EXPECT_EQ(screen.lblBUIREC->text(), "選択数：2");
  EXPECT_FALSE(screen.zatu->frmZatu->isEnabled());
  tests::saveScreenshot(screen, "frmEditSpPstairs_area");
  screen.CmdOK->click();
  EXPECT_TRUE(screen.gbRet) << "no row checks in an area";
}

}  // namespace
}  // namespace planeditor::properties::screens
