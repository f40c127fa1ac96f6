// The parapet screen shown headless over parapets on their lines.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "planeditor/properties/screens/misc_takeoff_tab.h"
#include "planeditor/properties/screens/parapet_screen.h"
#include "tests/planeditor/properties/line_plan.h"
#include "tests/support/screenshot.h"
#include "ui/input/text_box.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {
namespace {

using namespace tests::properties;

// Opens the parapet screen on parapets that LineForms places on plan lines, and compares what it
// shows and posts with the stored records. One parapet goes in through SetInitialInf, several
// through SetInitialAreaInf, and activate then has to succeed before the boxes are read. Clicking
// OK sets gbRet and posts the edit, which p.posted() takes out as ParapetEdit.
TEST(ParapetScreen, OneParapetPostsWhatWasTyped) {
  LineForms p;
  const std::string parapet = p.parapet(p.xLine, 1, 2);
  frmEditSpPparapet screen(p.c, 0);
  std::string name = parapet;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  screen.SSTabInf->setCurrent(0);
  screen.show();
  EXPECT_EQ(screen.cmbSpList->currentText(), "ZP1 150×600");
  // Half of the section's 150 width: the parapet starts centred on its line.
  EXPECT_EQ(screen.shift->txtOffVal[1]->text(), "75");
  EXPECT_LE(screen.width(), 1366);
  EXPECT_LE(screen.height(), 768);
  tests::saveScreenshot(screen, "frmEditSpPparapet");
  screen.txtCorner->setText("3");
  screen.txtConSp[1]->setText("W1");
  screen.shift->txtOffVal[0]->setText("200");
  screen.CmdOK->click();
  EXPECT_TRUE(screen.gbRet);
  const auto posted = p.posted().ParapetEdit;
  EXPECT_EQ(posted.Corner, "3");
  EXPECT_EQ(posted.ConSp[1], "W1");
  // The typed 200 less the 75 of the centred position moves the line by 125.
  EXPECT_DOUBLE_EQ(posted.Line.EndY[1], 125);
}

// A stored place count that is no number is shown empty, but only what is typed replaces it:
// confirming without touching the box posts the record as stored.
TEST(ParapetScreen, ANonNumberCountIsPostedAsStored) {
  const struct {
    std::string typed;  // into ｺｰﾅｰ補強個所; "-" for untouched
    // The values expected after OK; chin is for AfrmNum, whose box is never typed into, so it
    // stays "x2" in both cases.
    std::string corner, chin;
  } cases[] = {{"-", "A1", "x2"}, {"4", "4", "x2"}};
  for (const auto& c : cases) {
    LineForms p;
    const std::string parapet = p.parapet(p.xLine, 1, 2);
    // The record is changed before the screen opens, as the screen reads it in SetInitialInf.
    p.rewrite<model::member::SpParapetInf>(parapet, model::member::kParapet, [](model::member::SpParapetInf& r) {
      r.Corner = "A1";
      r.AfrmNum = "x2";
    });
    frmEditSpPparapet screen(p.c, 0);
    std::string name = parapet;
    ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
    screen.SSTabInf->setCurrent(0);
    screen.show();
    // Empty on the screen does not mean empty in the record: the untouched case must still post
    // "A1".
    EXPECT_EQ(screen.txtCorner->text(), "");
    EXPECT_EQ(screen.txtAfrmNum->text(), "");
    if (c.typed != "-") screen.txtCorner->setText(QString::fromStdString(c.typed));
    tests::saveScreenshot(screen, "frmEditSpPparapet_places");
    screen.CmdOK->click();
    ASSERT_TRUE(screen.gbRet);
    const auto posted = p.posted().ParapetEdit;
    EXPECT_EQ(posted.Corner, c.corner) << c.typed;
    EXPECT_EQ(posted.AfrmNum, c.chin) << c.typed;
  }
}

TEST(ParapetScreen, AnAreaShowsWhatTheParapetsShare) {
  LineForms p;
  // The second parapet is placed with another last argument, so the two differ in their offsets
  // and the shared box below is empty.
  const std::string a = p.parapet(p.xLine, 1, 2), b = p.parapet(p.aux3, 3, 4, 1);
  frmEditSpPparapet screen(p.c, 0);
  ASSERT_TRUE(screen.SetInitialAreaInf({a, b}) && screen.activate());
  screen.show();
  EXPECT_EQ(screen.lblBUIREC->text(), "選択数：2");
  EXPECT_EQ(screen.lblID[1]->text(), "XXXXX") << "an area names no one member";
  EXPECT_EQ(screen.shift->txtOffVal[0]->text(), "");
  // The miscellaneous take-off can be edited for a single member only.
  EXPECT_FALSE(screen.zatu->frmZatu->isEnabled());
  tests::saveScreenshot(screen, "frmEditSpPparapet_area");
}

}  // namespace
}  // namespace planeditor::properties::screens
