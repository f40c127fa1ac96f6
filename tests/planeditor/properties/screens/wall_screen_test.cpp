// The wall screen shown headless over walls on their lines.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "planeditor/properties/screens/line_offset_frame.h"
#include "planeditor/properties/screens/misc_takeoff_tab.h"
#include "planeditor/properties/screens/wall_screen.h"
#include "tests/planeditor/properties/line_plan.h"
#include "tests/support/screenshot.h"
#include "ui/input/text_box.h"
#include "ui/testing/scripted_messages.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {
namespace {

using namespace tests::properties;

using WallScreens = LineForms;

TEST(WallScreen, OneWallPostsItsFaceAndHeight) {
  WallScreens p;
  const std::string wall = p.wall(p.aux3, 3, 4);
  frmEditSpPwall screen(p.c, 1);
  std::string name = wall;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  screen.SSTabInf->setCurrent(0);
  screen.show();
  EXPECT_EQ(screen.cmbSpList->currentText(), "WW20 200");
  EXPECT_EQ(screen.shift->txtOffVal[0]->text(), "100");
  EXPECT_EQ(screen.lblSpLeng->text(), "6000");
  EXPECT_LE(screen.width(), 1366);
  EXPECT_LE(screen.height(), 768);
  tests::saveScreenshot(screen, "frmEditSpPwall");

  screen.shift->txtOffVal[0]->setText("150");
  EXPECT_EQ(screen.shift->txtOffVal[1]->text(), "150");
  screen.txtFlrHigh->setText("3200");
  screen.CmdOK->click();
  EXPECT_TRUE(screen.gbRet);
  EXPECT_EQ(p.okEnds, 1);
  const auto posted = p.posted().WallEdit;
  EXPECT_EQ(posted.Line.FlrHigh, "3200");
  EXPECT_DOUBLE_EQ(posted.Line.EndY[0], 50) << "kind 3, face 0: to the normal side";
}

TEST(WallScreen, AnUndefinedWallRefusesOkWithBothReasons) {
  WallScreens p;
  const std::string wall = p.wall(p.xLine, 1, 2, 0, 180);
  frmEditSpPwall screen(p.c, 0);
  std::string name = wall;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  EXPECT_EQ(screen.cmbSpList->currentText(), kUndefinedItem);
  EXPECT_EQ(screen.shift->txtOffVal[0]->text(), "90");
  screen.shift->txtOffVal[1]->setText("");
  ui::ScriptedMessages boxes;
  boxes.expect({"設定値 入力不正", QString::fromUtf8(kUndefinedKept) + "\n\n" + kOffsetRefused, ui::Icon::Exclamation});
  screen.CmdOK->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(p.okEnds, 0);
}

TEST(WallScreen, AnAreaShowsWhatTheWallsShare) {
  WallScreens p;
  const std::string a = p.wall(p.xLine, 1, 2), b = p.wall(p.aux3, 3, 4, 1);
  frmEditSpPwall screen(p.c, 0);
  ASSERT_TRUE(screen.SetInitialAreaInf({a, b}) && screen.activate());
  screen.SSTabInf->setCurrent(0);
  screen.show();
  EXPECT_EQ(screen.lblBUIREC->text(), "選択数：2");
  EXPECT_EQ(screen.cmbSpList->currentIndex(), -1);
  EXPECT_EQ(screen.shift->txtOffVal[0]->text(), "") << "100 and 150";
  EXPECT_FALSE(screen.zatu->frmZatu->isEnabled());
  tests::saveScreenshot(screen, "frmEditSpPwall_area");
}

}  // namespace
}  // namespace planeditor::properties::screens
