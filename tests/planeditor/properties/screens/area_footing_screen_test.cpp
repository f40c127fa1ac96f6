// The continuous-footing screen shown headless over footings on their lines.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "planeditor/properties/screens/area_footing_screen.h"
#include "planeditor/properties/screens/misc_takeoff_tab.h"
#include "tests/planeditor/properties/line_plan.h"
#include "tests/planeditor/properties/screens/screen_fit.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"
#include "ui/input/text_box.h"
#include "ui/testing/scripted_messages.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {
namespace {

using namespace tests::properties;

// Follows one footing from its stored record to the boxes, and from typed values through OK to the
// posted record. The record is rewritten before the screen is built, so the opening values are
// known.
TEST(AreaFootingScreen, OneFootingPostsWhatWasTyped) {
  LineForms p;
  const std::string g = p.footing(p.xLine, 1, 2);
  p.rewrite<SpAreaFoundationInf>(g, kAreaFoundation, [](SpAreaFoundationInf& r) {
    r.Line.SL = {"-1200", "-1200"}, r.PModel = {-999, 1}, r.EndSpType = {4, 1};
  });
  frmEditSpPareafnd screen(p.c, 0);
  std::string name = g;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  screen.SSTabInf->setCurrent(0);
  screen.show();
  EXPECT_EQ(screen.cmbSpList->currentText(), "NN1 600×500");
  EXPECT_EQ(screen.txtSL->text(), "-1200");
  EXPECT_EQ(screen.shift->txtOffVal[1]->text(), "300");
  // Grid rows count from 1 and the array from 0: PModel[0] = -999 shows in row 1 as no formwork,
  // and PModel[1] = 1 shows in row 2 as the ordinary kind.
  EXPECT_EQ(screen.vasPModel->text(1, 3), "型枠無し");
  EXPECT_EQ(screen.vasPModel->text(2, 3), "普通型枠");
  EXPECT_EQ(screen.vasConPModel->text(1, 3), "");
  // The first index of txtConnect is the end, the second the box: 0 for the mark, 1 for the size.
  // End 0 has type 4 and takes a size but no mark; end 1 has type 1 and takes a mark.
  EXPECT_TRUE(screen.txtConnect[0][1]->isEnabled()) << "片持 takes a size";
  EXPECT_FALSE(screen.txtConnect[0][0]->isEnabled());
  EXPECT_TRUE(screen.txtConnect[1][0]->isEnabled());
  fitsTheScreen(screen);
  tests::saveScreenshot(screen, "frmEditSpPareafnd");

  screen.txtConnect[0][1]->setText("450");
  screen.txtConnect[1][0]->setText("F2");
  screen.txtConKubun[1]->setText("3");
  screen.vasConPModel->setText(2, 3, "型枠無し");
  // The text is set by the test, so cellEdited is raised by hand to stand in for the user
  // finishing the cell.
  emit screen.vasConPModel->cellEdited(2, 3);
  screen.vasPModel->setText(1, 3, "打放し型枠");
  emit screen.vasPModel->cellEdited(1, 3);
  screen.shift->txtOffVal[0]->setText("400");
  screen.CmdOK->click();
  EXPECT_TRUE(screen.gbRet);
  const auto posted = p.posted().AreaFndEdit;
  EXPECT_EQ(posted.ConnectSize[0], "450");
  EXPECT_EQ(posted.ConnectMark[1], "F2");
  EXPECT_EQ(posted.ConKubun[1], "3");
  EXPECT_EQ(posted.ConPModel[1], 999) << "the last 型枠無し";
  EXPECT_EQ(posted.PModel, (std::array<I2, 2>{2, 1}));
  // The footing is 600 wide, so its centre lies 300 from the face. The typed 400 puts it 400 - 300
  // = 100 off the line.
  EXPECT_DOUBLE_EQ(posted.Line.EndY[0], 100);
}

TEST(AreaFootingScreen, AnEmptiedLevelKeepsTheScreenOpen) {
  LineForms p;
  const std::string g = p.footing(p.xLine, 1, 2);
  frmEditSpPareafnd screen(p.c, 0);
  std::string name = g;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  screen.txtSL->setText("");
  ui::ScriptedMessages boxes;
  // The expected message is registered before the click, because OK raises it while the click is
  // still running. The refused OK leaves gbRet false and okEnds at 0.
  boxes.expect({"設定値 入力不正", "[SL-基礎底]不正です。再入力してください", ui::Icon::Exclamation});
  screen.CmdOK->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_FALSE(screen.gbRet);
  EXPECT_EQ(p.okEnds, 0);
}

// The two footings use different sections, so whatever depends on the section has no common value:
// the list has no choice, and the first offset box is blank because half the width is 300 for one
// and 400 for the other.
TEST(AreaFootingScreen, AnAreaShowsWhatTheFootingsShare) {
  LineForms p;
  const std::string a = p.footing(p.xLine, 1, 2), b = p.footing(p.aux3, 3, 4, 1);
  frmEditSpPareafnd screen(p.c, 0);
  ASSERT_TRUE(screen.SetInitialAreaInf({a, b}) && screen.activate());
  screen.show();
  EXPECT_EQ(screen.lblBUIREC->text(), "選択数：2");
  EXPECT_EQ(screen.cmbSpList->currentIndex(), -1);
  EXPECT_EQ(screen.shift->txtOffVal[0]->text(), "") << "300 and 400";
  EXPECT_FALSE(screen.zatu->frmZatu->isEnabled());
  fitsTheScreen(screen);
  tests::saveScreenshot(screen, "frmEditSpPareafnd_area");
  screen.SSTabInf->setCurrent(1);
  tests::saveScreenshot(screen, "frmEditSpPareafnd_misc");
}

}  // namespace
}  // namespace planeditor::properties::screens
