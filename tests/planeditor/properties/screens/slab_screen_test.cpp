// The slab screens and the slope window shown headless over slabs on the line plan.
#include "planeditor/properties/screens/slab_screen.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "planeditor/properties/screens/misc_takeoff_tab.h"
#include "tests/planeditor/properties/slab_plan.h"
#include "tests/planeditor/properties/screens/screen_fit.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"
#include "ui/input/text_box.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {
namespace {

using namespace tests::properties;

// Readies a screen for one slab through SetInitialInf and then activate, which does not run if the
// first fails. ASSERT_TRUE returns only from this helper, so after a failure the calling test
// still goes on with a screen that was not activated.
template <class Screen>
void open(Screen& screen, const std::string& group) {
  // A modifiable copy, so nothing the call does to the name can reach the caller's string.
  std::string name = group;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
}

TEST(SlabScreen, AFloorSlabPostsWhatWasChosen) {
  SlabForms p;
  const std::string g = p.slab(kFloor);
  // The stored record is changed before the screen opens, since the expectations below read it
  // back from the widgets: PCDekki "1" selects index 1, while a blank one selects nothing (-1).
  p.rewrite<SpFloorInf>(g, kFloor, [](SpFloorInf& r) {
    r.SlabType = 1, r.PModel = {-999, 0, -1}, r.PCDekki = {"1", "", "", ""}, r.SL = "-50";
  });
  frmEditSpPfloor screen(p.c, 0);
  open(screen, g);
  screen.show();
  EXPECT_EQ(screen.cmbSpList->currentText(), "SS1 150");
  EXPECT_EQ(screen.txtSL->text(), "-50");
  EXPECT_TRUE(screen.optFlrTyp[0]->isChecked());
  EXPECT_TRUE(screen.optFlrTyp[1]->isEnabled());
  EXPECT_FALSE(screen.cmdSlopeDisp->isEnabled()) << "flat";
  EXPECT_EQ(screen.vasPModel->text(1, 3), "型枠無し");
  EXPECT_EQ(screen.vasPModel->text(2, 3), "型枠無し") << "the master's own first entry";
  EXPECT_EQ(screen.cmbPCDekki[0]->currentIndex(), 1);
  EXPECT_EQ(screen.cmbPCDekki[1]->currentIndex(), -1);
  fitsTheScreen(screen);
  tests::saveScreenshot(screen, "frmEditSpPfloor");
  screen.SSTabInf->setCurrent(1);
  tests::saveScreenshot(screen, "frmEditSpPfloor_takeoff");

  // Choosing the sloped type swaps which input is live: the single level box goes off and the
  // slope button comes on.
  screen.optFlrTyp[1]->click();
  EXPECT_FALSE(screen.txtSL->isEnabled());
  EXPECT_TRUE(screen.cmdSlopeDisp->isEnabled());
  screen.optConWl[2]->click();
  screen.cmbFixTyp[1]->setCurrentIndex(2);
  // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal is
  // raised by hand.
  emit screen.cmbFixTyp[1]->activated(2);
  screen.txtFixInf[1]->setText("G1");
  screen.ckPrecedence->click();
  screen.txtKousyo[2]->setText("4500");
  // The name is typed as text, not picked from the list. It posts 999 although the master's entry
  // 0 has the same name.
  screen.vasPModel->setText(3, 3, "型枠無し");
  emit screen.vasPModel->cellEdited(3, 3);
  screen.CmdOK->click();
  EXPECT_TRUE(screen.gbRet);
  const auto posted = p.posted().FloorEdit;
  EXPECT_EQ(posted.FlrTyp, 1);
  EXPECT_EQ(posted.ConWl, 2);
  EXPECT_EQ(posted.Fix.FixTyp[1], 2);
  EXPECT_EQ(posted.Fix.FixInf[1], "G1");
  EXPECT_EQ(posted.Fix.Precedence, 1);
  EXPECT_EQ(posted.Kousyo[2], "4500");
  // Row 1 was stored as -999 and never touched, yet posts 999. Row 2 keeps position 0, and row 3
  // takes 999 from the edit above.
  EXPECT_EQ(posted.PModel, (std::array<I2, 3>{999, 0, 999}));
}

// A formwork kind picked in the cell's list is that item's position, also where two entries of
// the master list share a name or an entry is itself named "型枠無し"; only the item after the
// list is 999.
TEST(SlabScreen, AFormworkItemPickedIsItsOwnPosition) {
  SlabForms p;
  p.data.masters.lists[model::start::kFormList] = {{"0", "普通"}, {"1", "鋼製"}, {"2", "普通"}, {"3", "型枠無し"}};
  const std::string g = p.slab(kFloor);
  frmEditSpPfloor screen(p.c, 0);
  open(screen, g);
  screen.show();
  // The cell's editor is found below through QApplication::focusWidget(), which needs an active
  // window.
  QApplication::setActiveWindow(&screen);
  screen.SSTabInf->setCurrent(1);
  // The combo's items run one ahead of the master list: item 3 posts position 2, item 4 posts 3,
  // and item 5, past the four entries, posts 999.
  const int picks[] = {3, 4, 5};  // the later "普通", the entry "型枠無し", the item after the list
  for (int r = 1; r <= 3; ++r) {
    screen.vasPModel->setFocus();
    screen.vasPModel->setActiveCell({r, 3});
    screen.vasPModel->setEditMode(true);
    // Edit mode moves the focus to the cell's combo box. If it did not, the cast gives null and
    // the test stops here, naming the row.
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_TRUE(list) << r;
    list->setCurrentIndex(picks[r - 1]);
    // The pick is committed while the editor is still open, before edit mode is switched off.
    screen.vasPModel->commitEditor();
    screen.vasPModel->setEditMode(false);
  }
  screen.CmdOK->click();
  ASSERT_TRUE(screen.gbRet);
  EXPECT_EQ(p.posted().FloorEdit.PModel, (std::array<I2, 3>{2, 3, 999}));
}

TEST(SlabScreen, AnOutlineWithoutASlopeDisablesIt) {
  SlabForms p;
  const std::string g = p.slab(kFloor);
  // The record asks for a slope (FlrTyp 1) on an outline type that has none. The screen has to
  // fall back to the flat option and keep the level box usable.
  p.rewrite<SpFloorInf>(g, kFloor, [](SpFloorInf& r) { r.SlabType = 3, r.FlrTyp = 1; });
  frmEditSpPfloor screen(p.c, 0);
  open(screen, g);
  EXPECT_TRUE(screen.optFlrTyp[0]->isChecked());
  EXPECT_FALSE(screen.optFlrTyp[1]->isEnabled());
  EXPECT_TRUE(screen.txtSL->isEnabled());
}

TEST(SlabScreen, AFootingSlabHasNoSlopeNorHighPlaces) {
  SlabForms p;
  const std::string g = p.slab(kBaseFloor);
  frmEditSpPbaseflr screen(p.c, 0);
  open(screen, g);
  screen.show();
  EXPECT_EQ(screen.windowTitle(), "礎版 プロパティ");
  EXPECT_EQ(screen.objectName(), "frmEditSpPbaseflr");
  EXPECT_EQ(screen.cmbSpList->currentText(), "FSFS1 500");
  // These check the pointers themselves: the footing screen leaves the slope button, the third
  // ConWl option and the first Kousyo box null, so code common to both screens must test them
  // before use.
  EXPECT_FALSE(screen.cmdSlopeDisp);
  EXPECT_FALSE(screen.optConWl[2]);
  EXPECT_FALSE(screen.txtKousyo[0]);
  fitsTheScreen(screen);
  tests::saveScreenshot(screen, "frmEditSpPbaseflr");
  screen.SSTabInf->setCurrent(1);
  tests::saveScreenshot(screen, "frmEditSpPbaseflr_takeoff");
  screen.txtKubun->setText("4");
  screen.CmdOK->click();
  EXPECT_EQ(p.posted().FloorEdit.Kubun, "4");
}

TEST(SlabScreen, AnAreaShowsWhatTheSlabsShare) {
  SlabForms p;
  const std::string a = p.slab(kFloor), b = p.slab(kFloor, 1);
  // Only the second slab is changed, so the two disagree on PutType and neither option may appear
  // checked.
  p.rewrite<SpFloorInf>(b, kFloor, [](SpFloorInf& r) { r.PutType = 1; });
  frmEditSpPfloor screen(p.c, 0);
  ASSERT_TRUE(screen.SetInitialAreaInf({a, b}) && screen.activate());
  screen.show();
  EXPECT_EQ(screen.lblBUIREC->text(), "選択数：2");
  EXPECT_FALSE(screen.optPutType[0]->isChecked() || screen.optPutType[1]->isChecked());
  EXPECT_FALSE(screen.optFlrTyp[1]->isEnabled());
  EXPECT_FALSE(screen.cmdSlopeDisp->isEnabled());
  EXPECT_FALSE(screen.zatu->frmZatu->isEnabled());
  fitsTheScreen(screen);
  tests::saveScreenshot(screen, "frmEditSpPfloor_area");
}

// A stored frame other than 0 shows the left and right labels, as frame 1 does.
TEST(SlopeWindow, AFrameOtherThanZeroShowsTheSideLabels) {
  for (const int frame : {0, 1, 2, -1}) {
    SCOPED_TRACE(frame);
    SlabForms p;
    const std::string g = p.slab(kFloor);
    frmEditSpFlrSlope w;
    ASSERT_TRUE(w.SetInitialInf(p.doc, g, frame, {"-50", "-100"}));
    EXPECT_EQ(w.labelsShown(0), frame == 0);
    EXPECT_EQ(w.labelsShown(1), frame != 0);
  }
}

TEST(SlopeWindow, ARectangleSwitchesItsFrameOnAnEdge) {
  SlabForms p;
  const std::string g = p.slab(kFloor);
  frmEditSpFlrSlope w;
  ASSERT_TRUE(w.SetInitialInf(p.doc, g, 0, {"-50", "-100"}));
  w.show();
  EXPECT_EQ(w.txtSL[1]->text(), "-100");
  fitsTheScreen(w);
  tests::saveScreenshot(w, "frmEditSpFlrSlope");
  // Clicks are given in plan coordinates. At x 3000 the point lies inside the outline and the
  // frame stays 0; at x 6000 it hits an edge and the frame becomes 1.
  w.clickAt({3000, 1500});
  EXPECT_EQ(w.gs_nSlopeFrm, 0) << "inside the slab";
  w.clickAt({6000, 1500});
  EXPECT_EQ(w.gs_nSlopeFrm, 1);
  tests::saveScreenshot(w, "frmEditSpFlrSlope_frame1");
  w.txtSL[0]->setText("abc");
  w.txtSL[1]->setText("-120");
  // The values follow the boxes as they change, before OK: "abc" leaves the first at its initial
  // "-50", while "-120" replaces "-100". Only OK sets gs_bSubRet.
  EXPECT_EQ(w.gs_cSLvalue, (std::array<std::string, 2>{"-50", "-120"})) << "a box without a number keeps the last";
  EXPECT_FALSE(w.gs_bSubRet);
  w.cmdOK->click();
  EXPECT_TRUE(w.gs_bSubRet);

  frmEditSpPfloor screen(p.c, 0);
  open(screen, g);
  // The slab screen takes over the accepted window's frame and levels into its own record.
  screen.takeSlope(w);
  EXPECT_EQ(screen.slab().slab().SlopeFrm, 1);
  EXPECT_EQ(screen.slab().slab().SlopeSL[1], "-120");
}

TEST(SlopeWindow, CancelAndAnUnreadableOutlineLeaveTheSlope) {
  SlabForms p;
  const std::string g = p.slab(kFloor);
  frmEditSpFlrSlope w;
  EXPECT_FALSE(w.SetInitialInf(p.doc, "", 0, {"", ""}));
  // An existing element is refused too when it is a footing, not just an empty name.
  EXPECT_FALSE(w.SetInitialInf(p.doc, p.footing(p.xLine, 1, 2), 0, {"", ""})) << "no outline of a slab";
  frmEditSpFlrSlope cancelled;
  // A window of its own, opened with frame 1 and levels "1" and "2", so there are values that
  // could leak into the slab if Cancel were ignored.
  ASSERT_TRUE(cancelled.SetInitialInf(p.doc, g, 1, {"1", "2"}));
  cancelled.clickAt({3000, 0});
  cancelled.CmdCancel->click();
  frmEditSpPfloor screen(p.c, 0);
  open(screen, g);
  // Plain auto makes a copy here. A reference could end up comparing the slab with itself and hide
  // a change made by takeSlope.
  const auto before = screen.slab().slab();
  screen.takeSlope(cancelled);
  EXPECT_EQ(screen.slab().slab(), before);
}

}  // namespace
}  // namespace planeditor::properties::screens
