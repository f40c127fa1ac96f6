// The beam screen shown headless over beams on their lines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "planeditor/properties/screens/beam_screen.h"
#include "planeditor/properties/screens/line_offset_frame.h"
#include "planeditor/properties/screens/misc_takeoff_tab.h"
#include "tests/planeditor/properties/line_plan.h"
#include "tests/planeditor/properties/screens/screen_fit.h"
#include "tests/support/screenshot.h"
#include "ui/input/text_box.h"
#include "ui/testing/scripted_messages.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {
namespace {

using namespace tests::properties;

using BeamScreens = LineForms;

// Takes one beam through the whole round: stored record, boxes, typed changes, OK, posted record.
// End 0 has type 1 with a haunch of 150 and end 1 has type 3, so a mix-up of the two ends would
// show.
TEST(BeamScreen, OneBeamShowsItsOffsetsAndPostsWhatWasTyped) {
  BeamScreens p;
  const std::string beam = p.beam(p.xLine, 1, 2);
  p.rewrite<SpBeamInf>(beam, kBeam, [](SpBeamInf& r) {
    r.EndSpType = {1, 3};
    r.Haunch[0].HncV = "150";
    r.Haunch[0].HncVType = 2;
  });
  frmEditSpPbeam screen(p.c, 0);
  std::string name = beam;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  screen.show();
  EXPECT_EQ(screen.cmbSpList->currentText(), "GG1 300×600");
  // The section is 300 wide and the beam is centred on its line, so the face lies 150 away.
  EXPECT_EQ(screen.shift->txtOffVal[0]->text(), "150");
  EXPECT_EQ(screen.txtSL[0]->text(), "0");
  EXPECT_EQ(screen.lblSpLeng->text(), "6000");
  EXPECT_TRUE(screen.shift->optOffDirect[0]->isChecked());
  EXPECT_EQ(screen.ends[1].type->currentIndex(), 3);
  EXPECT_TRUE(screen.ends[0].depthMode[2]->isChecked());
  EXPECT_EQ(screen.lblBUIREC->text(), "選択数：1");
  fitsTheScreen(screen);
  tests::saveScreenshot(screen, "frmEditSpPbeam");
  screen.SSTabInf->setCurrent(1);
  tests::saveScreenshot(screen, "frmEditSpPbeam_ends");

  screen.shift->txtOffVal[0]->setText("100");
  // The second offset box follows while the first is being changed, with no leave step between.
  // The levels below are checked after leaveLevel(0).
  EXPECT_EQ(screen.shift->txtOffVal[1]->text(), "100");
  screen.txtSL[0]->setText("0.3");
  screen.leaveLevel(0);
  EXPECT_EQ(screen.txtSL[1]->text(), "0.3");
  screen.ends[0].depth->setText("200");
  // The typed 100 stays and is read from the opposite face: with half the width at 150, the posted
  // offset is 150 - 100 = 50. From the first face it would be 100 - 150 = -50.
  screen.shift->optOffDirect[1]->click();
  screen.CmdOK->click();
  EXPECT_TRUE(screen.gbRet);
  EXPECT_EQ(p.okEnds, 1);
  const auto posted = p.posted().BeamEdit;
  // A level that comes to zero is stored as an empty string, not as "0", at both ends.
  EXPECT_EQ(posted.Line.SL, (std::array<std::string, 2>{"", ""})) << "rounds to 0";
  EXPECT_DOUBLE_EQ(posted.Line.EndY[0], 50) << "measured from the other face";
  EXPECT_EQ(posted.Haunch[0].HncV, "200");
  EXPECT_EQ(posted.EndSpType[0], 1);
}

TEST(BeamScreen, AnUndecidedBeamRefusesOkUntilASectionIsChosen) {
  BeamScreens p;
  const std::string beam = p.beam(p.xLine, 1, 2, 0, 250);
  frmEditSpPbeam screen(p.c, 0);
  std::string name = beam;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  EXPECT_EQ(screen.cmbSpList->currentText(), kUndefinedItem);
  ui::ScriptedMessages boxes;
  // The message has to be expected before OK is clicked, since it comes up within the click.
  // Leaving the undefined item chosen blocks the post: gbRet stays false and okEnds stays 0.
  boxes.expect({"設定値 入力不正", kUndefinedKept, ui::Icon::Exclamation});
  screen.CmdOK->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_FALSE(screen.gbRet);
  EXPECT_EQ(p.okEnds, 0);
}

TEST(BeamScreen, AnArcBeamShowsOneOffset) {
  BeamScreens p;
  const std::string beam = p.beam(p.arc, 5, 6);
  frmEditSpPbeam screen(p.c, 0);
  std::string name = beam;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  // An arc has a single offset, so the second box is locked, yet it still repeats the first box's
  // text and is not left blank.
  EXPECT_FALSE(screen.shift->txtOffVal[1]->isEnabled());
  EXPECT_EQ(screen.shift->txtOffVal[1]->text(), screen.shift->txtOffVal[0]->text());
}

// The beams differ in section and in level, and each difference must blank its own box. b alone
// gets the level 100, so the shared level box has nothing to show.
TEST(BeamScreen, AnAreaShowsWhatTheBeamsShare) {
  BeamScreens p;
  const std::string a = p.beam(p.xLine, 1, 2), b = p.beam(p.aux3, 3, 4, 1);
  p.rewrite<SpBeamInf>(b, kBeam, [](SpBeamInf& r) { r.Line.SL = {"100", "100"}; });
  frmEditSpPbeam screen(p.c, 0);
  ASSERT_TRUE(screen.SetInitialAreaInf({a, b}) && screen.activate());
  screen.SSTabInf->setCurrent(0);
  screen.show();
  EXPECT_EQ(screen.lblBUIREC->text(), "選択数：2");
  EXPECT_EQ(screen.cmbSpList->currentIndex(), -1);
  EXPECT_EQ(screen.txtSL[0]->text(), "");
  EXPECT_EQ(screen.shift->txtOffVal[0]->text(), "") << "150 and 200";
  EXPECT_FALSE(screen.zatu->frmZatu->isEnabled());
  fitsTheScreen(screen);
  tests::saveScreenshot(screen, "frmEditSpPbeam_area");
}

}  // namespace
}  // namespace planeditor::properties::screens

#include "planeditor/properties/screens/beam_settings_tabs.h"
#include "ui/grid/grid.h"
#include "ui/grid/heading_strip.h"

namespace planeditor::properties::screens {
namespace {

using namespace tests::properties;

// Acts as a user's edit of one grid cell: it sets the text, then raises cellEdited so that the
// screen takes the value over. The cell is named by its text, so where a list holds the same text
// twice this cannot say which item is meant.
void choose(ui::Grid& g, int r, int c, const QString& text) {
  g.setText(r, c, text);
  emit g.cellEdited(r, c);
}

// The grids map cells to flat arrays, and this test pins the mapping down by changing single cells
// and checking the neighbours as well. Values left alone must be posted as they were stored.
TEST(BeamSettingsTabs, TheTakeOffAndInfoTabsPostWhatWasChosen) {
  LineForms p;
  const std::string g = p.beam(p.xLine, 1, 2);
  // The stored 0 and -999 both read as no formwork on the screen. Row 1 is not touched and must
  // still post 0, so the two values may not be merged on the way through.
  p.rewrite<SpBeamInf>(g, kBeam, [](SpBeamInf& r) { r.PModel = {0, -1, -999}, r.TPlate = {0, 1, -1, -1}; });
  frmEditSpPbeam screen(p.c, 0);
  std::string name = g;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  screen.show();
  auto& s = *screen.settings;
  EXPECT_EQ(s.vasPModel->text(1, 3), "型枠無し") << "the master's own first entry";
  EXPECT_EQ(s.vasPModel->text(3, 3), "型枠無し");
  EXPECT_EQ(s.vaTPlate->text(1, 3), "１：あり");
  screen.SSTabInf->setCurrent(2);
  tests::saveScreenshot(screen, "frmEditSpPbeam_takeoff");
  screen.SSTabInf->setCurrent(3);
  // Changing the tab may change the size of the window, so the height is checked again with this
  // tab in front.
  EXPECT_LE(screen.height(), 768);
  tests::saveScreenshot(screen, "frmEditSpPbeam_info2");
  choose(*s.vasPModel, 3, 3, "打放し型枠");
  choose(*s.vasConPModel, 1, 5, " :自動");
  choose(*s.vasConPModel, 1, 7, "普通型枠");
  // The plate grid holds two values a row, starting at column 2: row 2, column 2 is TPlate[2], and
  // row 1, column 3 is TPlate[1].
  choose(*s.vaTPlate, 2, 2, "１：あり");
  // Columns 2 and 4 of this grid go to CutOff, columns 3 and 5 to ConKubunSub, two a row. Row 2,
  // column 4 is therefore CutOff[3], row 1, column 3 is ConKubunSub[0] and row 2, column 5 is
  // ConKubunSub[3].
  choose(*s.vaCutOff, 2, 4, "1/3");
  choose(*s.vaCutOff, 1, 3, "150");
  choose(*s.vaCutOff, 2, 5, "200");
  s.cmbAnc->setCurrentIndex(3);
  // Qt sends activated for a choice made by the user, not for setCurrentIndex, so the test raises
  // it itself. The picture and the posted value both follow from it.
  emit s.cmbAnc->activated(3);
  screen.SSTabInf->setCurrent(2);
  tests::saveScreenshot(screen, "frmEditSpPbeam_anchor");
  s.txtPbm[1]->setText("450");
  screen.CmdOK->click();
  ASSERT_TRUE(screen.gbRet);
  const auto posted = p.posted().BeamEdit;
  EXPECT_EQ(posted.PModel, (std::array<I2, 3>{0, -1, 2}));
  EXPECT_EQ(posted.ConPModel[2], -1);
  EXPECT_EQ(posted.ConPModel[3], 1);
  EXPECT_EQ(posted.TPlate, (std::array<I2, 4>{0, 1, 1, -1}));
  EXPECT_EQ(posted.CutOff[3], "1/3");
  EXPECT_EQ(posted.ConKubunSub, (std::array<std::string, 4>{"150", "", "", "200"})) << "the 余長 cells";
  EXPECT_EQ(posted.Anc, 3);
  EXPECT_EQ(s.imgAnc->kind(), 3) << "both ends' picture";
  EXPECT_EQ(posted.Pbm[1], "450");
}

// The master list holds "型枠無し" twice: the last is the one stored as 999 in the side rows, the
// first is its own position; in the bottom row only the item after the list is 999.
TEST(BeamSettingsTabs, AFormworkItemPickedIsTakenByItsPlaceInTheList) {
  LineForms p;
  const std::string g = p.beam(p.xLine, 1, 2);
  frmEditSpPbeam screen(p.c, 0);
  std::string name = g;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  screen.show();
  // focusWidget() below finds the cell's list only while the screen is the active window, so it is
  // made active first. The tab with the grid is then brought to the front so that the grid can
  // take the focus.
  QApplication::setActiveWindow(&screen);
  screen.SSTabInf->setCurrent(2);
  auto& s = *screen.settings;
  // Item 1 is the master's first kind, stored as position 0. Item 4 is its last, at position 3:
  // row 2 turns it into 999, while row 3 stores a plain 3 because its own extra item comes after
  // it.
  const int picks[] = {1, 4, 4};
  for (int r = 1; r <= 3; ++r) {
    s.vasPModel->setFocus();
    s.vasPModel->setActiveCell({r, 3});
    s.vasPModel->setEditMode(true);
    // Entering edit mode gives the focus to the cell's drop-down, which is how the test reaches
    // it. Picking by index is needed here because two items have the same text.
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_TRUE(list) << r;
    list->setCurrentIndex(picks[r - 1]);
    // Leaving edit mode commits the picked item, so it has to happen before the next row is opened
    // and before OK.
    s.vasPModel->setEditMode(false);
  }
  screen.CmdOK->click();
  ASSERT_TRUE(screen.gbRet);
  EXPECT_EQ(p.posted().BeamEdit.PModel, (std::array<I2, 3>{0, 999, 3}));
}

// The captions: "左" and "右" over the two ends' columns of the connection grid, each end's own
// heads under them; "本数" over the bar counts and "ﾋﾟｯﾁ" at the stirrup's pitch.
TEST(BeamSettingsTabs, TheCaptionsOverTheConnectionGridAndTheBars) {
  LineForms p;
  frmEditSpPbeam screen(p.c, 0);
  auto& s = *screen.settings;
  const QStringList heads = {"ｺｰﾄﾞ", "基礎", "ｺｰﾄﾞ", "柱梁", "減分部位", "ｺｰﾄﾞ", "基礎", "ｺｰﾄﾞ", "柱梁", "減分部位"};
  for (int c = 1; c <= 10; ++c) EXPECT_EQ(s.vasConPModel->headerText(c), heads[c - 1]) << c;
  const auto* band = screen.findChild<ui::HeadingStrip*>("vasConPModelHeading");
  ASSERT_TRUE(band);
  // One line of captions with two spans that meet without a gap: columns 1 to 5 and 6 to 10 cover
  // the ten heads checked above.
  ASSERT_EQ(band->lines().size(), 1u);
  const auto& line = band->lines()[0];
  ASSERT_EQ(line.size(), 2u);
  EXPECT_EQ(std::tuple(line[0].first, line[0].last, line[0].caption), std::tuple(1, 5, QStringLiteral("左")));
  EXPECT_EQ(std::tuple(line[1].first, line[1].last, line[1].caption), std::tuple(6, 10, QStringLiteral("右")));
  QStringList captions;
  // Labels are gathered from the whole screen, whatever tab they are on. The list is compared by
  // whole text, so a joined caption would not pass for either of its halves.
  for (const auto* l : screen.findChildren<QLabel*>()) captions << l->text();
  EXPECT_TRUE(captions.contains("本数"));
  EXPECT_TRUE(captions.contains("ﾋﾟｯﾁ"));
  EXPECT_FALSE(captions.contains("本数/ﾋﾟｯﾁ"));
}

// With no formwork kinds at all the extra "型枠無し" of the bottom row is item 1, the position of
// "１：あり": the anchor plate still stores 1.
TEST(BeamSettingsTabs, AnAnchorPlateIsNeverTakenForNoFormwork) {
  LineForms p;
  // Emptied before the screen is built, so that its lists are filled with no kinds at all.
  p.data.masters.lists[model::start::kFormList].clear();
  const std::string g = p.beam(p.xLine, 1, 2);
  frmEditSpPbeam screen(p.c, 0);
  std::string name = g;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  EXPECT_EQ(screen.settings->bottom.noneItem(), 1);
  // Row 1, column 2 is TPlate[0]. If the no-formwork rule were applied to this cell by item number
  // alone, item 1 would match noneItem() and the plate would lose its 1.
  choose(*screen.settings->vaTPlate, 1, 2, "１：あり");
  screen.CmdOK->click();
  ASSERT_TRUE(screen.gbRet);
  EXPECT_EQ(p.posted().BeamEdit.TPlate[0], 1);
}

}  // namespace
}  // namespace planeditor::properties::screens

#include <QCheckBox>
#include <QRadioButton>

#include "planeditor/properties/screens/beam_plus_tabs.h"

namespace planeditor::properties::screens {
namespace {

using namespace tests::properties;

TEST(BeamPlusTabs, ThickeningBarsAndTheCopyFacePostWhatWasTyped) {
  LineForms p;
  // The stored bar type is a position in this list, not the code beside the name: RfType[0] = 1
  // shows SD345, although the code "1" belongs to SD295.
  p.data.masters.lists[model::start::kBarList] = {{"1", "SD295"}, {"2", "SD345"}};
  const std::string g = p.beam(p.xLine, 1, 2);
  // Row 1 is marked absent but still carries a thickness of 70 and a side value of 5. Row 2 is
  // present with 50. The test follows what becomes of such leftovers.
  p.rewrite<SpBeamInf>(g, kBeam, [](SpBeamInf& r) {
    r.MStrike = {0, 1, 0, 0}, r.MStrikeThk = {"70", "50", "", ""}, r.MStrikeSide = {-1, -1, 0, 0};
    r.MStrikeVal1 = {"5", "", "", ""}, r.RfType = {1, -1, -1, -1, -1}, r.RfRadi = {"D13", "", "", "", ""};
  });
  frmEditSpPbeam screen(p.c, 0);
  std::string name = g;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  screen.show();
  auto& t = *screen.plus;
  EXPECT_EQ(t.vasMStrike->text(1, 2), "") << "an absent row shows empty";
  EXPECT_EQ(t.vasMStrike->text(2, 2), "50");
  EXPECT_EQ(t.vasMStrike->text(2, 3), "右から");
  EXPECT_EQ(t.cmbRfType[0]->currentText(), "SD345");
  screen.SSTabInf->setCurrent(5);
  EXPECT_LE(screen.height(), 768);
  tests::saveScreenshot(screen, "frmEditSpPbeam_thickening");
  screen.SSTabInf->setCurrent(4);
  tests::saveScreenshot(screen, "frmEditSpPbeam_info3");
  screen.SSTabInf->setCurrent(6);
  tests::saveScreenshot(screen, "frmEditSpPbeam_copy");

  // A thickness typed into an absent row makes it present, so MStrike[2] goes from 0 to 1.
  // Emptying row 2 does the reverse and sets MStrike[1] to 0.
  choose(*t.vasMStrike, 3, 2, "120");
  choose(*t.vasMStrike, 2, 2, "");
  t.ckReinforced->click();
  // The frame is switched off but its contents are not cleared: D13 is still posted below, along
  // with NoRebar = 1.
  EXPECT_FALSE(t.frmReinforce->isEnabled());
  t.optSCopy[2]->click();
  t.txtKousyoThick[1]->setText("200");
  t.txtConKubunR[2]->setText("P");
  screen.CmdOK->click();
  ASSERT_TRUE(screen.gbRet);
  const auto posted = p.posted().BeamEdit;
  EXPECT_EQ(posted.MStrike, (std::array<I2, 4>{0, 0, 1, 0}));
  EXPECT_EQ(posted.MStrikeThk[2], "120");
  EXPECT_EQ(posted.MStrikeThk[1], "50") << "an emptied row keeps its old text, unread";
  // Here the stored 5 goes, while the emptied row above keeps its thickness. A reader of the
  // record has to go by the MStrike flag, not by the texts.
  EXPECT_EQ(posted.MStrikeVal1[0], "") << "an absent row drops its other cells";
  EXPECT_EQ(posted.NoRebar, 1);
  EXPECT_EQ(posted.RfRadi[0], "D13") << "bars kept under 鉄筋不要";
  EXPECT_EQ(posted.Line.SCopy, 2);
  EXPECT_EQ(posted.Kousyo[3], "200");
  EXPECT_EQ(posted.ConKubunR[2], "P");
}

// "鉄筋不要" over an area of a beam with it and one without shows grey; clicks go ticked,
// cleared, grey again, and grey leaves each beam its own.
TEST(BeamPlusTabs, AMixedNoRebarBoxBackToGreyKeepsEachBeamsOwn) {
  struct Case {
    int clicks;
    Qt::CheckState shown;
    bool barsEnabled;
    std::array<I2, 2> posted;
  } const cases[] = {{0, Qt::PartiallyChecked, false, {1, 0}},
                     {1, Qt::Checked, false, {1, 1}},
                     {2, Qt::Unchecked, true, {0, 0}},
                     {3, Qt::PartiallyChecked, false, {1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicks);
    LineForms p;
    const std::string a = p.beam(p.xLine, 1, 2), b = p.beam(p.aux3, 3, 4);
    p.rewrite<SpBeamInf>(a, kBeam, [](SpBeamInf& r) { r.NoRebar = 1; });
    frmEditSpPbeam screen(p.c, 0);
    ASSERT_TRUE(screen.SetInitialAreaInf({a, b}) && screen.activate());
    screen.show();
    auto& t = *screen.plus;
    for (int i = 0; i < c.clicks; ++i) t.ckReinforced->click();
    EXPECT_EQ(t.ckReinforced->checkState(), c.shown);
    EXPECT_EQ(t.frmReinforce->isEnabled(), c.barsEnabled);
    screen.CmdOK->click();
    ASSERT_TRUE(screen.gbRet);
    for (int i = 0; i < 2; ++i) {
      // Posts beam i, so the result is read before the next pass replaces it. In the grey cases
      // the two passes must give different values, 1 and then 0.
      ASSERT_TRUE(screen.GetEditAreaInf(i));
      EXPECT_EQ(p.posted().BeamEdit.NoRebar, c.posted[static_cast<std::size_t>(i)]) << i;
    }
  }
}

// "最上階指示" over an area of a beam with it and one without shows grey like "鉄筋不要": clicks
// go ticked, cleared, grey again, and grey leaves each beam its own. Over beams that agree the box
// has no grey state: two clicks bring it back to where it was.
TEST(BeamSettingsTabs, AMixedTopFloorBoxBackToGreyKeepsEachBeamsOwn) {
  struct Case {
    std::array<I2, 2> stored;
    int clicks;
    Qt::CheckState shown;
    std::array<I2, 2> posted;
  } const cases[] = {{{1, 0}, 0, Qt::PartiallyChecked, {1, 0}}, {{1, 0}, 1, Qt::Checked, {1, 1}},
                     {{1, 0}, 2, Qt::Unchecked, {0, 0}},        {{1, 0}, 3, Qt::PartiallyChecked, {1, 0}},
                     {{0, 0}, 1, Qt::Checked, {1, 1}},          {{1, 1}, 1, Qt::Unchecked, {0, 0}},
                     {{1, 1}, 2, Qt::Checked, {1, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored[0] << c.stored[1] << " clicks " << c.clicks);
    LineForms p;
    const std::string a = p.beam(p.xLine, 1, 2), b = p.beam(p.aux3, 3, 4);
    p.rewrite<SpBeamInf>(a, kBeam, [&](SpBeamInf& r) { r.TPlateTop = c.stored[0]; });
    p.rewrite<SpBeamInf>(b, kBeam, [&](SpBeamInf& r) { r.TPlateTop = c.stored[1]; });
    frmEditSpPbeam screen(p.c, 0);
    ASSERT_TRUE(screen.SetInitialAreaInf({a, b}) && screen.activate());
    screen.show();
    auto& s = *screen.settings;
    screen.SSTabInf->setCurrent(3);
    // One picture is enough, so it is taken for the mixed area before any click, where the grey
    // box can be seen.
    if (c.stored[0] != c.stored[1] && c.clicks == 0) tests::saveScreenshot(screen, "frmEditSpPbeam_area_info2");
    for (int i = 0; i < c.clicks; ++i) s.chkTPlate->click();
    EXPECT_EQ(s.chkTPlate->checkState(), c.shown);
    screen.CmdOK->click();
    ASSERT_TRUE(screen.gbRet);
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(screen.GetEditAreaInf(i));
      EXPECT_EQ(p.posted().BeamEdit.TPlateTop, c.posted[static_cast<std::size_t>(i)]) << i;
    }
  }
}

TEST(BeamPlusTabs, AutoOnTheEndSidesWithoutColumnsClearsTheRow) {
  LineForms p;
  const std::string g = p.beam(p.xLine, 1, 2);
  p.rewrite<SpBeamInf>(g, kBeam, [](SpBeamInf& r) { r.MStrike = {1, 0, 0, 0}, r.MStrikeThk = {"70", "", "", ""}; });
  frmEditSpPbeam screen(p.c, 0);
  std::string name = g;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  // autoRow counts rows from 0, while the grid shows the same row as 1. There are no columns at
  // the beam's ends to measure against, so the stored 70 is cleared and not kept.
  screen.plus->autoRow(0);
  EXPECT_EQ(screen.plus->vasMStrike->text(1, 2), "") << "nothing stands out: no thickening";
  // Read from the screen's working record without pressing OK: the row's flag has to drop as soon
  // as the automatic value is worked out.
  EXPECT_EQ(screen.beam().beam().MStrike[0], 0);
}

}  // namespace
}  // namespace planeditor::properties::screens

#include <QTest>

namespace planeditor::properties::screens {
namespace {

TEST(BeamPlusTabs, EnterMovesAlongTheBarBoxesIntoTheStirrupRow) {
  LineForms p;
  frmEditSpPbeam screen(p.c, 0);
  std::string name = p.beam(p.xLine, 1, 2);
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  screen.show();
  screen.activateWindow();
  // Focus and key presses depend on the window being active, which may take a moment after
  // activateWindow(). Without the wait, the hasFocus checks could fail at random.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  screen.SSTabInf->setCurrent(5);
  auto& t = *screen.plus;
  t.txtRfFix[2]->setFocus();
  // Index 3 is the stirrup's row, after the bar rows. Return goes from the last box of row 2 to
  // the diameter of row 3 and then on to its pitch.
  QTest::keyClick(t.txtRfFix[2], Qt::Key_Return);
  EXPECT_TRUE(t.txtRfRadi[3]->hasFocus()) << "the stirrup's diameter";
  QTest::keyClick(t.txtRfRadi[3], Qt::Key_Return);
  EXPECT_TRUE(t.txtRfNum[3]->hasFocus()) << "its pitch";
  // Return in a dialog can press its default button. The boxes have to use the key up themselves,
  // or the screen would be accepted halfway through the typing.
  EXPECT_FALSE(screen.gbRet) << "Enter in a bar box is no OK";
}

// Typing in the middle of 右端 or ずれ② keeps the cursor where the user types.
TEST(BeamScreen, TypingInTheSecondBoxOfAPairKeepsTheCursor) {
  BeamScreens p;
  frmEditSpPbeam screen(p.c, 0);
  std::string name = p.beam(p.xLine, 1, 2);
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  screen.show();
  // These are the second boxes of their pairs, the ones that are also filled from the first. The
  // cast gives both the common type the list needs.
  for (QLineEdit* box : {static_cast<QLineEdit*>(screen.txtSL[1]), static_cast<QLineEdit*>(screen.shift->txtOffVal[1])}) {
    box->setText("1500");
    box->setFocus();
    box->setCursorPosition(1);
    // Typed after the 1, "23" gives 1 + 23 + 500 = 123500. If the screen wrote the text back after
    // the first key, the cursor would jump to the end and the result would be 125003.
    QTest::keyClicks(box, "23");
    EXPECT_EQ(box->text(), "123500") << box->objectName().toStdString();
  }
}

// Over an area the member length is not shown: the label keeps "XXXX".
TEST(BeamScreen, AnAreaShowsNoLength) {
  BeamScreens p;
  const std::string a = p.beam(p.xLine, 1, 2), b = p.beam(p.aux3, 3, 4);
  frmEditSpPbeam screen(p.c, 0);
  ASSERT_TRUE(screen.SetInitialAreaInf({a, b}) && screen.activate());
  // A single beam puts its own length here, such as 6000. With two beams selected, opening must
  // leave the placeholder alone.
  EXPECT_EQ(screen.lblSpLeng->text(), "XXXX");
}

}  // namespace
}  // namespace planeditor::properties::screens
