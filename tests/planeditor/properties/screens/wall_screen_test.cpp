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

// Shows the wall screen headless and checks what it displays, refuses and posts: first the face
// offsets and height, then the settings tabs. A test places walls on the plan, may rewrite their
// stored records, opens the screen for one wall or for an area, and calls activate before it
// touches a control. Edits go through the controls, and the outcome is read from gbRet and from
// the posted record; for an area that record is fetched per wall with GetEditAreaInf.
TEST(WallScreen, OneWallPostsItsFaceAndHeight) {
  WallScreens p;
  const std::string wall = p.wall(p.aux3, 3, 4);
  frmEditSpPwall screen(p.c, 1);
  std::string name = wall;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  screen.SSTabInf->setCurrent(0);
  screen.show();
  EXPECT_EQ(screen.cmbSpList->currentText(), "WW20 200");
  // The face offset starts at half the thickness: 200 / 2 = 100.
  EXPECT_EQ(screen.shift->txtOffVal[0]->text(), "100");
  EXPECT_EQ(screen.lblSpLeng->text(), "6000");
  EXPECT_LE(screen.width(), 1366);
  EXPECT_LE(screen.height(), 768);
  tests::saveScreenshot(screen, "frmEditSpPwall");

  // Only the first offset is typed; the second follows it, so both read 150.
  screen.shift->txtOffVal[0]->setText("150");
  EXPECT_EQ(screen.shift->txtOffVal[1]->text(), "150");
  screen.txtFlrHigh->setText("3200");
  screen.CmdOK->click();
  EXPECT_TRUE(screen.gbRet);
  EXPECT_EQ(p.okEnds, 1);
  const auto posted = p.posted().WallEdit;
  EXPECT_EQ(posted.Line.FlrHigh, "3200");
  // Half the thickness comes off the typed offset: 150 - 200 / 2 = 50.
  EXPECT_DOUBLE_EQ(posted.Line.EndY[0], 50) << "kind 3, face 0: to the normal side";
}

TEST(WallScreen, AnUndefinedWallRefusesOkWithBothReasons) {
  WallScreens p;
  const std::string wall = p.wall(p.xLine, 1, 2, 0, 180);
  frmEditSpPwall screen(p.c, 0);
  std::string name = wall;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  EXPECT_EQ(screen.cmbSpList->currentText(), kUndefinedItem);
  // Even without a section the offset comes from the wall's own thickness, 180 / 2 = 90.
  EXPECT_EQ(screen.shift->txtOffVal[0]->text(), "90");
  // The emptied offset adds a second reason to the missing section. Both must arrive in one box,
  // the section's first, with a blank line between them.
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
  // The walls were built from different section entries, so no combo item can stand for both.
  EXPECT_EQ(screen.cmbSpList->currentIndex(), -1);
  EXPECT_EQ(screen.shift->txtOffVal[0]->text(), "") << "100 and 150";
  EXPECT_FALSE(screen.zatu->frmZatu->isEnabled());
  tests::saveScreenshot(screen, "frmEditSpPwall_area");
}

}  // namespace
}  // namespace planeditor::properties::screens

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "planeditor/properties/screens/wall_settings_tabs.h"
#include "ui/grid/grid.h"

namespace planeditor::properties::screens {
namespace {

using namespace tests::properties;

// Imitates a finished cell edit: setText puts the text in and the emitted signal reports it. Rows
// count from 1 here, so what is typed in row 2 is posted at index 1.
void typeInto(ui::Grid& g, int r, int c, const QString& text) {
  g.setText(r, c, text);
  emit g.cellEdited(r, c);
}

TEST(WallSettingsTabs, EveryTabPostsWhatWasTyped) {
  LineForms p;
  const std::string g = p.wall(p.xLine, 1, 2);
  p.rewrite<SpWallInf>(g, kWall, [](SpWallInf& r) { r.PModel = {-999, 1}, r.SlHo = {2, 0, 1}; });
  frmEditSpPwall screen(p.c, 0);
  std::string name = g;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  screen.show();
  auto& s = *screen.settings;
  EXPECT_EQ(s.vasPModel->text(1, 3), "型枠無し");
  EXPECT_EQ(s.cmbSlHo[0]->currentText(), "０：なし");
  // All six tabs are visited because a larger page could push the window past 1366 by 768.
  for (int tab = 0; tab < 6; ++tab) {
    screen.SSTabInf->setCurrent(tab);
    EXPECT_LE(screen.height(), 768);
    EXPECT_LE(screen.width(), 1366);
  }
  screen.SSTabInf->setCurrent(0);
  tests::saveScreenshot(screen, "frmEditSpPwall_place");
  screen.SSTabInf->setCurrent(1);
  tests::saveScreenshot(screen, "frmEditSpPwall_takeoff");
  screen.SSTabInf->setCurrent(2);
  tests::saveScreenshot(screen, "frmEditSpPwall_info2");
  screen.SSTabInf->setCurrent(3);
  tests::saveScreenshot(screen, "frmEditSpPwall_thickening");
  screen.SSTabInf->setCurrent(4);
  tests::saveScreenshot(screen, "frmEditSpPwall_copy");

  s.ckConPoint[1]->click();
  // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so each
  // combo change here is followed by the signal.
  s.cmbConSpLR[0]->setCurrentIndex(3);
  emit s.cmbConSpLR[0]->activated(3);
  s.ckSlit[2]->click();
  s.txtSlit[2]->setText("900");
  s.cmbSlHo[1]->setCurrentIndex(2);
  emit s.cmbSlHo[1]->activated(2);
  s.txtOption[4]->setText("3");
  s.cmbToriai[0]->setCurrentIndex(3);
  emit s.cmbToriai[0]->activated(3);
  s.txtConKubun[2]->setText("7");
  typeInto(*s.vasMStrike, 2, 2, "50");
  typeInto(*s.vasMStrike, 2, 3, "右から");
  typeInto(*s.vasConPModel, 1, 3, "普通型枠");
  s.optSCopy[1]->click();
  screen.CmdOK->click();
  ASSERT_TRUE(screen.gbRet);
  const auto posted = p.posted().WallEdit;
  EXPECT_EQ(posted.ConPoint[1], 1);
  EXPECT_EQ(posted.ConSpLR[0], 3);
  EXPECT_EQ(posted.Slit[2], 1);
  EXPECT_EQ(posted.SlitLen[2], "900");
  EXPECT_EQ(posted.SlHo[1], 2);
  EXPECT_EQ(posted.Option4, "3");
  EXPECT_EQ(posted.ToriaiType[0], "G ") << "the item's text";
  EXPECT_EQ(posted.ConKubun[2], "7");
  // No flag was set for this row: typing the thickness 50 is what switches thickening on, and 右から
  // is posted as side -1.
  EXPECT_EQ(posted.Reinf.MStrike[1], 1);
  EXPECT_EQ(posted.Reinf.MStrikeThk[1], "50");
  EXPECT_EQ(posted.Reinf.MStrikeSide[1], -1);
  EXPECT_EQ(posted.ConPModel[0], 1);
  // The stored -999 was shown as 型枠無し and goes out as 999, although nobody touched the cell.
  EXPECT_EQ(posted.PModel[0], 999);
  EXPECT_EQ(posted.Line.SCopy, 1);
}

// A row without thickening drops the side, distance and length it still holds: a thickness
// typed into it thickens the whole wall, as the grid shows it.
TEST(WallSettingsTabs, AThicknessTypedIntoAnAbsentRowThickensTheWholeWall) {
  LineForms p;
  const std::string g = p.wall(p.xLine, 1, 2);
  p.rewrite<SpWallInf>(g, kWall, [](SpWallInf& r) {
    r.Reinf.MStrike[0] = 0, r.Reinf.MStrikeThk[0] = "40", r.Reinf.MStrikeSide[0] = -1;
    r.Reinf.MStrikeVal1[0] = "500", r.Reinf.MStrikeVal2[0] = "1000";
  });
  frmEditSpPwall screen(p.c, 0);
  std::string name = g;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  auto& s = *screen.settings;
  // The leftovers are hidden when the row opens, so the user sees an empty row and types only a
  // thickness. What is posted must match that view, not the stored -1, 500 and 1000.
  EXPECT_EQ(s.vasMStrike->text(1, 4), "");
  typeInto(*s.vasMStrike, 1, 2, "50");
  screen.CmdOK->click();
  ASSERT_TRUE(screen.gbRet);
  const auto posted = p.posted().WallEdit.Reinf;
  EXPECT_EQ(posted.MStrike[0], 1);
  EXPECT_EQ(posted.MStrikeThk[0], "50");
  EXPECT_EQ(posted.MStrikeSide[0], 0);
  EXPECT_EQ(posted.MStrikeVal1[0], "");
  EXPECT_EQ(posted.MStrikeVal2[0], "");
}

// An area shows neither the first wall's thickening nor its connection formwork (each wall keeps
// its own); a lone wall takes an emptied ｺﾝｸﾘｰﾄ強度ｺｰﾄﾞ.
TEST(WallSettingsTabs, AnAreaKeepsTheWallsOwnThickeningAndALoneWallItsEmptiedCode) {
  LineForms p;
  const std::string a = p.wall(p.xLine, 1, 2), b = p.wall(p.aux3, 3, 4);
  // Both walls get the same values on purpose: blank thickening and formwork cells then cannot be
  // put down to differing walls, while the equally shared FC24 does show.
  for (const std::string& g : {a, b})
    p.rewrite<SpWallInf>(g, kWall, [](SpWallInf& r) {
      r.Reinf.MStrike[0] = 1, r.Reinf.MStrikeThk[0] = "40", r.Reinf.MStrikeVal1[0] = "500";
      r.ConPModel[0] = 1;
      r.Conc = "FC24";
    });
  {
    // The block ends the area screen's life before the next screen opens on the same plan.
    frmEditSpPwall screen(p.c, 0);
    ASSERT_TRUE(screen.SetInitialAreaInf({a, b}) && screen.activate());
    auto& s = *screen.settings;
    for (const int c : {2, 3, 4}) EXPECT_EQ(s.vasMStrike->text(1, c), "") << c;
    EXPECT_EQ(s.vasConPModel->text(1, 3), "");
    EXPECT_EQ(s.txtConc->text(), "FC24");
    screen.show();
    screen.SSTabInf->setCurrent(3);
    tests::saveScreenshot(screen, "frmEditSpPwall_area_thickening");
  }
  frmEditSpPwall screen(p.c, 0);
  ASSERT_TRUE(screen.SetInitialAreaInf({a}) && screen.activate());
  // With several walls an empty text can mean that they differ, and it must not overwrite them.
  // With one wall it can only be a deletion, so it is applied.
  screen.settings->txtConc->setText("");
  screen.CmdOK->click();
  // The argument is the wall's position in the area. The values are applied onto that wall's own
  // record, which is how the 40 and 500 survive without being shown.
  ASSERT_TRUE(screen.GetEditAreaInf(0));
  const auto posted = p.posted().WallEdit;
  EXPECT_EQ(posted.Conc, "");
  EXPECT_EQ(posted.Reinf.MStrikeThk[0], "40");
  EXPECT_EQ(posted.Reinf.MStrikeVal1[0], "500");
  EXPECT_EQ(posted.ConPModel[0], 1);
}

TEST(WallSettingsTabs, TheVerticalBarPictureOpensFromTheQuestionMark) {
  FrmTATEKIN picture;
  picture.show();
  EXPECT_EQ(picture.windowTitle(), "縦筋指示");
  tests::saveScreenshot(picture, "FrmTATEKIN");
}

}  // namespace
}  // namespace planeditor::properties::screens
