// The property screens shown headless over placed members.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include "planeditor/properties/screens/column_screen.h"
#include "planeditor/properties/screens/footing_screen.h"
#include "planeditor/properties/screens/misc_takeoff_tab.h"
#include "planeditor/properties/screens/opening_screens.h"
#include "planeditor/properties/screens/sb_pillar_screen.h"
#include "planeditor/properties/screens/sleeve_screen.h"
#include "planeditor/model/member/thickening.h"
#include "tests/planeditor/model/member/follow_plan.h"
#include "tests/planeditor/properties/property_plan.h"
#include "tests/planeditor/properties/screens/screen_fit.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"
#include "ui/grid/heading_strip.h"
#include "ui/input/text_box.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {
namespace {

using namespace tests::properties;

// Drives the property screens as a user would: members are placed in a plan, a screen is opened on
// one or several of them, boxes are read and changed, and OK posts a record that is compared with
// the expected one. Screens joins the plan to the results the screens post into and counts the
// confirmations. For placed members SetInitialInf or SetInitialAreaInf comes before activate,
// which fills the boxes. After OK on an area, GetEditAreaInf(i) must run before posted() to get
// member i's record. Grid texts set by code are followed by an emitted cellEdited, which tells the
// screen of the change.
struct Screens : PropertyPlan {
  SpEditResults results;
  FormContext c{doc, property, data, results};
  int okEnds = 0;
  Screens() {
    // The callback holds this, so a Screens must stay where it was built: a copy would count into
    // the old object.
    c.okEnd = [this] { ++okEnds; };
    // Records store a formwork by its place in this list counted from 0, not by its code: 0 is
    // "普通型枠" and 1 "打放し型枠". "型枠無し" is stored as 999 and no choice as -1.
    data.masters.lists[model::start::kFormList] = {{"01", "普通型枠"}, {"02", "打放し型枠"}, {"99", "型枠無し"}};
  }
  SpEditInf posted() const {
    // GetSpEditResult fills both arguments; the kind is dropped here, so a test has to read the
    // member of SpEditInf that belongs to its screen.
    I2 kind = 0;
    SpEditInf e;
    results.GetSpEditResult(kind, e);
    return e;
  }
};

TEST(FootingScreen, OneFootingShowsItsPlaceAndPostsWhatWasTyped) {
  Screens p;
  const ElementNo g = p.cross(0, 0, 1);
  const std::string footing = p.place(kFoundation, g);
  // The column shares the footing's cross; it is what opens the place buttons checked below.
  p.place(kPillar, g);
  frmEditSpPfoundation screen(p.c, 0);
  std::string name = footing;
  ASSERT_TRUE(screen.SetInitialInf(name));
  ASSERT_TRUE(screen.activate());
  screen.show();
  EXPECT_EQ(screen.lblID[1]->text(), "1");
  EXPECT_EQ(screen.cmbSpList->currentText(), "FF1 2000×1500×800");
  // Each offset is the distance from the cross to one side: half of 2000 in x and, below, half of
  // 1500 in y.
  EXPECT_EQ(screen.txtOffsetX[0]->text(), "1000");
  EXPECT_EQ(screen.txtOffsetY[1]->text(), "750");
  EXPECT_EQ(screen.txtSL->text(), "-3000");
  EXPECT_TRUE(screen.chkSlPlrBox->isChecked());
  EXPECT_TRUE(screen.cmdPosAutoCalc[5]->isEnabled()) << "a column stands there";
  EXPECT_EQ(screen.cbProFnd->outline().size(), 4u);
  EXPECT_TRUE(screen.CmdOK->isDefault()) << "Enter confirms";
  fitsTheScreen(screen);
  tests::saveScreenshot(screen, "frmEditSpPfoundation");

  screen.txtOffsetX[0]->setText("400");
  // Text set by code leaves no box, so the leaving is called by hand. It fills the opposite side
  // from the section's width: 2000 - 400 = 1600.
  screen.leaveOffset(true, 0);
  EXPECT_EQ(screen.txtOffsetX[1]->text(), "1600");
  screen.CmdOK->click();
  EXPECT_TRUE(screen.gbRet);
  EXPECT_EQ(p.okEnds, 1);
  // The footing's centre moves by what the typed side lost: 1000 - 400 = 600.
  EXPECT_DOUBLE_EQ(p.posted().FndEdit.Point.PosX, 600);
  EXPECT_EQ(screen.chkSlPlr(), 1);
}

// A column whose section is not on the storey: a place button says nothing, leaves the boxes
// and closes the places 1 to 9; "未選択" stays open.
TEST(FootingScreen, APlaceAgainstAColumnOfNoSectionClosesThePlacesWithoutAWord) {
  Screens p;
  const ElementNo g = p.cross(0, 0, 1);
  const std::string footing = p.place(kFoundation, g);
  const std::string column = p.place(kPillar, g);
  p.rewrite<SpPillarInf>(column, kPillar, [](SpPillarInf& r) { r.Sect.Symbol = "C9"; });
  frmEditSpPfoundation screen(p.c, 0);
  std::string name = footing;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  ASSERT_TRUE(screen.cmdPosAutoCalc[1]->isEnabled());
  // No box is expected, so verify() holds only if the click brings none up.
  ui::ScriptedMessages boxes;
  screen.cmdPosAutoCalc[1]->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(screen.txtOffsetX[0]->text(), "1000") << "the boxes stay";
  // The place number still changes to the one clicked, although the offsets were not worked out.
  EXPECT_EQ(screen.txtSelNo->text(), "1");
  for (std::size_t n = 1; n <= 9; ++n) EXPECT_FALSE(screen.cmdPosAutoCalc[n]->isEnabled()) << n;
  EXPECT_TRUE(screen.cmdPosAutoCalc[0]->isEnabled());
  EXPECT_TRUE(screen.lblPlrSet->isEnabled());
}

TEST(FootingScreen, AnOffsetLeftWithoutANumberKeepsTheScreenOpen) {
  Screens p;
  const std::string footing = p.place(kFoundation, p.cross(0, 0, 1));
  // The second argument chooses the confirming key: 0 is Enter, 1 is F5. With 1 the OK button must
  // not be the default, or Enter would press it.
  frmEditSpPfoundation screen(p.c, 1);
  std::string name = footing;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  EXPECT_FALSE(screen.CmdOK->isDefault()) << "F5 confirms";
  screen.txtOffsetX[0]->setText("");
  screen.leaveOffset(true, 0);
  // With no number typed there is no rest to work out: the opposite side becomes 0 and not the
  // whole 2000.
  EXPECT_EQ(screen.txtOffsetX[1]->text(), "0");
  ui::ScriptedMessages boxes;
  // The box has to be announced before the click, since the click shows it and waits for its
  // answer.
  boxes.expect({"設定値 入力不正", "[ずれ量]不正です。再入力してください", ui::Icon::Exclamation});
  screen.CmdOK->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_FALSE(screen.gbRet);
  // A refused OK must not reach the owner of the screen either: okEnd is not called.
  EXPECT_EQ(p.okEnds, 0);
}

TEST(FootingScreen, AnAreaShowsWhatTheFootingsShare) {
  Screens p;
  const std::string a = p.place(kFoundation, p.cross(0, 0, 1));
  // The last argument picks the second section of the list. It has the same size in x as the first
  // but not in y, so the x offsets are shared and the y offsets are not.
  const std::string b = p.place(kFoundation, p.cross(6000, 0, 2), 1);
  frmEditSpPfoundation screen(p.c, 0);
  ASSERT_TRUE(screen.SetInitialAreaInf({a, b}) && screen.activate());
  screen.show();
  EXPECT_EQ(screen.lblBUIREC->text(), "選択数：2");
  // Differing sections leave the list with nothing chosen; index 0 would claim the first section
  // for both footings.
  EXPECT_EQ(screen.cmbSpList->currentIndex(), -1);
  EXPECT_EQ(screen.txtOffsetX[0]->text(), "1000");
  EXPECT_EQ(screen.txtOffsetY[0]->text(), "") << "750 and 1000";
  EXPECT_FALSE(screen.zatu->frmZatu->isEnabled());
  EXPECT_EQ(screen.cbProFnd->outline().size(), 0u) << "no preview for an area";
  tests::saveScreenshot(screen, "frmEditSpPfoundation_area");
  screen.SSTabInf->setCurrent(2);
  tests::saveScreenshot(screen, "frmEditSpPfoundation_area_misc");
}

TEST(FootingScreen, TheLastTabComesBack) {
  Screens p;
  const std::string footing = p.place(kFoundation, p.cross(0, 0, 1));
  {
    // The inner block ends this screen's life, so the tab found below can only come from what was
    // remembered outside it.
    frmEditSpPfoundation screen(p.c, 0);
    screen.SSTabInf->setCurrent(1);
    screen.reject();
  }
  frmEditSpPfoundation again(p.c, 0);
  // Read before SetInitialInf: the tab is restored when the screen is built, not when it is
  // filled.
  EXPECT_EQ(again.SSTabInf->current(), 1);
  std::string name = footing;
  ASSERT_TRUE(again.SetInitialInf(name) && again.activate());
  again.show();
  tests::saveScreenshot(again, "frmEditSpPfoundation_takeoff");
  // The remembered tab outlives the screens, so the first tab is put back here; otherwise footing
  // tests run later would open on tab 1.
  again.SSTabInf->setCurrent(0);
  again.reject();
}

TEST(MiscTakeoffTab, ThePointMovesOnAndF8CountsInColumn13) {
  MiscTakeoffTab tab(kFoundation);
  SpZatuInf z;
  // The record counts from 0 and the grid from 1: Tekkin[0][12] is row 1, column 13.
  z.Tekkin[0][12] = "6000/200";
  tab.showEntry(z, false);
  tab.show();
  tab.vaTekkin->setText(1, 11, "2.");
  // The signal hands the new text to the tab, which drops the point and moves the active cell from
  // column 11 to 12.
  emit tab.vaTekkin->cellEdited(1, 11);
  EXPECT_EQ(tab.vaTekkin->text(1, 11), "2");
  EXPECT_EQ(tab.vaTekkin->activeCell(), (ui::Cell{1, 12}));

  ui::ScriptedDialogs dialogs;
  QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
  // The active cell is still {1, 12} from the step before. No dialog is scripted yet, so F8 must
  // open none.
  QApplication::sendEvent(tab.vaTekkin, &f8);  // column 12: nothing
  // The script answers for the dialog with "31", and the tab writes that into the active cell of
  // column 13.
  dialogs.expectRun("Frm_HCShinsuKeisan", std::optional<QString>(QStringLiteral("31")));
  tab.vaTekkin->setActiveCell({1, 13});
  QApplication::sendEvent(tab.vaTekkin, &f8);
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(tab.vaTekkin->text(1, 13), "31");

  ui::ScriptedMessages boxes;
  // clearAll asks first and empties the tab only on Yes, so the answer is scripted along with the
  // question.
  boxes.expect({"", "入力内容をクリアしても宜しいですか？", ui::Icon::Question}, ui::Answer::Yes);
  ASSERT_TRUE(tab.clearAll());
  SpZatuInf stored;
  tab.store(stored);
  // After clearing, -1 says that no entry of the list is chosen, and the count given at the start
  // is gone from column 13.
  EXPECT_EQ(stored.CalSpIdx, -1);
  EXPECT_EQ(stored.Tekkin[0][12], "");
  EXPECT_EQ(tab.cmbCalSp->count(), 16);
}

// The point typed in column 11 moves the typing on to column 12 at once: "2.3" and Enter give
// the joint places in two parts; a second point is column 12's own.
TEST(MiscTakeoffTab, APointTypedInColumn11MovesTheTypingOn) {
  struct Case {
    const char* typed;
    const char* col11;
    const char* col12;
  } const cases[] = {{"2.3", "2", "3"}, {"12.", "12", ""}, {".5", "", "5"}, {"4..6", "4", ".6"}};
  // In "4..6" the first point is used up by the move and the second is an ordinary character of
  // column 12, giving "4" and ".6".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    MiscTakeoffTab tab(kFoundation);
    tab.showEntry(SpZatuInf{}, false);
    tab.show();
    // The keys go to the widget that has the focus, so the window is made active and the grid
    // focused before anything is typed.
    QApplication::setActiveWindow(&tab);
    tab.vaTekkin->setFocus();
    QApplication::processEvents();
    tab.vaTekkin->setActiveCell({1, 11});
    // One character per call, so that each goes to whatever has the focus by then: after the point
    // that is column 12 and no longer column 11.
    for (const QChar ch : QString::fromUtf8(c.typed)) ui::typeText(QString(ch));
    ui::pressKey(Qt::Key_Return);
    EXPECT_EQ(tab.vaTekkin->text(1, 11), QString::fromUtf8(c.col11));
    EXPECT_EQ(tab.vaTekkin->text(1, 12), QString::fromUtf8(c.col12));
  }
}

// A joint count pasted or committed into column 11 goes in as its keys typed one by one: the point
// moves on to column 12, what comes before it stays in column 11 and what follows goes into 12, in
// the editor a double click opens as on the closed cell, over a count the row held.
TEST(MiscTakeoffTab, AJointCountPastedOrCommittedGoesInAsTyped) {
  enum class Way { Typed, Committed, Pasted };
  const struct {
    Way way;
    bool open;  // the editor opened by a double click first
    const char* name;
  } ways[] = {{Way::Typed, false, "typed on the cell"},          {Way::Typed, true, "typed in the editor"},
              {Way::Committed, false, "committed on the cell"},  {Way::Committed, true, "committed in the editor"},
              {Way::Pasted, true, "Ctrl+V in the editor"}};
  // The third word differs by way. Over "7", ".5" on the closed cell replaces the 7 and leaves
  // column 11 empty, while in the open editor the point only moves on and the 7 stays. In both the
  // 5 replaces the 4 of column 12.
  const struct {
    const char* before11;
    const char* before12;
    const char* word;
    const char* col11;  // on the closed cell, where a key replaces the value
    const char* col11InEditor;
    const char* col12;
  } cases[] = {{"", "", "2.3", "2", "2", "3"}, {"7", "4", "2.3", "2", "2", "3"}, {"", "", "12.", "12", "12", ""},
               {"7", "4", ".5", "", "7", "5"}};
  for (const auto& c : cases)
    for (const auto& w : ways) {
      SCOPED_TRACE(std::string(c.word) + " " + w.name + " over " + c.before11 + "|" + c.before12);
      MiscTakeoffTab tab(kFoundation);
      SpZatuInf z;
      // Indexes 10 and 11 of the first record row are columns 11 and 12 of grid row 1.
      z.Tekkin[0][10] = c.before11;
      z.Tekkin[0][11] = c.before12;
      tab.showEntry(z, false);
      tab.show();
      QApplication::setActiveWindow(&tab);
      tab.vaTekkin->setFocus();
      QApplication::processEvents();
      tab.vaTekkin->setActiveCell({1, 11});
      QTableView* view = tab.vaTekkin->view();
      if (w.open) {
        // The model counts from 0, so index (0, 10) is the same cell as {1, 11}.
        const QPoint at = view->visualRect(view->model()->index(0, 10)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // An open editor takes the focus from the view. Without this check the "in the editor"
        // cases could run on the closed cell unnoticed.
        ASSERT_NE(QApplication::focusWidget(), view) << "the double click opened the editor";
      }
      const QString word = QString::fromUtf8(c.word);
      // Set up before the word goes in, so that any message box the entry raises is caught; none
      // may appear.
      ui::ScriptedMessages quiet;
      switch (w.way) {
        case Way::Typed:
          // Typed singly, because the point moves the focus on in the middle of the word.
          for (const QChar ch : word) ui::typeText(QString(ch));
          break;
        case Way::Committed: ui::commitText(word); break;
        case Way::Pasted:
          QGuiApplication::clipboard()->setText(word);
          ui::pressKey(Qt::Key_V, Qt::ControlModifier);
          break;
      }
      // Checked before Enter: the move has to come from the point itself, not from the confirming
      // key.
      EXPECT_EQ(tab.vaTekkin->activeCell(), (ui::Cell{1, 12}));
      // Enter closes the editor of column 12, so that its text is in the grid before it is read.
      ui::pressKey(Qt::Key_Return);
      EXPECT_TRUE(quiet.shown().empty());
      EXPECT_EQ(tab.vaTekkin->text(1, 11).toStdString(), w.open ? c.col11InEditor : c.col11);
      EXPECT_EQ(tab.vaTekkin->text(1, 12).toStdString(), c.col12);
      // The stored record is read as well as the grid, to show that the split also reached the
      // data and not only the cells.
      SpZatuInf stored;
      tab.store(stored);
      EXPECT_EQ(stored.Tekkin[0][10], w.open ? c.col11InEditor : c.col11);
      EXPECT_EQ(stored.Tekkin[0][11], c.col12);
      // One picture is enough: the case with a count already in the row, pasted.
      if (&c == &cases[1] && w.way == Way::Pasted) tests::saveScreenshot(tab, "MiscTakeoffTab_joint_count");
    }
}

// A joint count far longer than the columns, committed or pasted, goes in as its keys typed: the
// point moves on once, and what follows goes into column 12 as typed (its cells take free text, up
// to a box's 32767 characters); three repeats and tens of thousands alike.
TEST(MiscTakeoffTab, AJointCountFarLongerThanTheColumnsGoesInAsTyped) {
  enum class Way { Committed, Pasted };
  const struct {
    Way way;
    bool open;
    const char* name;
  } ways[] = {{Way::Committed, false, "committed on the cell"}, {Way::Committed, true, "committed in the editor"},
              {Way::Pasted, true, "Ctrl+V in the editor"}};
  // With n = 3, "2." and "3" make the word "2.333", which gives "2" and "333". "2" and "." make
  // "2...", which gives "2" and "..", as one point is spent on the move. ".5" makes ".5.5.5",
  // which gives "" and "5.5.5".
  const struct {
    QString head, repeated;
    const char* col11;
    QString head12, repeated12;  // column 12: head12, then repeated12 n - 1 times (the word: head, repeated n times)
  } cases[] = {{"2.", "3", "2", "3", "3"}, {"2", ".", "2", "", "."}, {"", ".5", "", "5", ".5"}};
  for (const auto& c : cases)
    for (const auto& w : ways)
      for (const int n : {3, 15000}) {
        // The longest word is ".5" 15000 times, 30000 characters, of which 29999 go into column
        // 12; that stays under the 32767 a box holds.
        const QString word = c.head + c.repeated.repeated(n);
        SCOPED_TRACE((c.head + "(" + c.repeated + ")").toStdString() + " x" + std::to_string(n) + " " + w.name);
        MiscTakeoffTab tab(kFoundation);
        tab.showEntry(SpZatuInf{}, false);
        tab.show();
        QApplication::setActiveWindow(&tab);
        tab.vaTekkin->setFocus();
        QApplication::processEvents();
        tab.vaTekkin->setActiveCell({1, 11});
        QTableView* view = tab.vaTekkin->view();
        if (w.open) {
          const QPoint at = view->visualRect(view->model()->index(0, 10)).center();
          QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
          QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
          ASSERT_NE(QApplication::focusWidget(), view) << "the double click opened the editor";
        }
        ui::ScriptedMessages quiet;
        if (w.way == Way::Committed) {
          ui::commitText(word);
        } else {
          QGuiApplication::clipboard()->setText(word);
          ui::pressKey(Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(tab.vaTekkin->activeCell(), (ui::Cell{1, 12}));
        ui::pressKey(Qt::Key_Return);
        EXPECT_TRUE(quiet.shown().empty());
        EXPECT_EQ(tab.vaTekkin->text(1, 11).toStdString(), c.col11);
        const QString col12 = c.head12 + c.repeated12.repeated(n - 1);
        // The length is compared on its own, so that a lost or doubled character shows as two
        // numbers.
        EXPECT_EQ(tab.vaTekkin->text(1, 12).size(), col12.size());
        // A plain true or false here keeps a failure from printing two texts of up to 29999
        // characters.
        EXPECT_TRUE(tab.vaTekkin->text(1, 12) == col12);
      }
}

// The bands over the grids: concrete over columns 1 to 6 and formwork over 7 to 11; over the
// bars "定着", "継手" and "継手" on the lengths and the joint places (columns 11 and 12).
TEST(MiscTakeoffTab, TheHeadingBandsStandOverTheirColumns) {
  MiscTakeoffTab tab(kFoundation);
  using Bands = std::vector<std::tuple<int, int, QString>>;
  // Gathers the strip's lines into one list of first column, last column and caption. A strip that
  // is not found gives an empty list, so the comparison fails instead of the test crashing.
  auto bands = [&tab](const char* name) {
    Bands out;
    const auto* strip = tab.findChild<ui::HeadingStrip*>(name);
    if (!strip) return out;
    for (const auto& line : strip->lines())
      for (const auto& b : line) out.emplace_back(b.first, b.last, b.caption);
    return out;
  };
  EXPECT_EQ(bands("vaConFrmHeading"), (Bands{{1, 6, "コ ン ク リ ー ト"}, {7, 11, "型      枠"}}));
  EXPECT_EQ(bands("vaTekkinHeading"), (Bands{{9, 9, "定着"}, {10, 10, "継手"}, {11, 12, "継手"}}));
  // The headings of columns 9 to 12, hence heads[c - 9]. The joint places take two columns but
  // only the first carries the word.
  const QStringList heads = {"長さ", "長さ", "個所", ""};
  for (int c = 9; c <= 12; ++c) EXPECT_EQ(tab.vaTekkin->headerText(c), heads[c - 9]) << c;
}

// Both grids take whole texts typed into a cell, not one character.
TEST(MiscTakeoffTab, CellsTakeWholeTexts) {
  MiscTakeoffTab tab(kFoundation);
  tab.showEntry(SpZatuInf{}, false);
  tab.show();
  QApplication::setActiveWindow(&tab);
  for (ui::Grid* g : {tab.vaConFrm, tab.vaTekkin}) {
    g->setFocus();
    QApplication::processEvents();
    g->setActiveCell({2, 3});
    // The first key goes to the view and opens the editor; the rest go to the focus, which is the
    // editor by then. If each key opened the cell anew, only the last character would be left.
    ui::typeText(QStringLiteral("D"), g->view());
    ui::typeText(QStringLiteral("13/200"));
    ui::pressKey(Qt::Key_Return);
    EXPECT_EQ(g->text(2, 3), QStringLiteral("D13/200")) << g->objectName().toStdString();
  }
  SpZatuInf stored;
  tab.store(stored);
  // Cell {2, 3} of the grid is [1][2] in the record.
  EXPECT_EQ(stored.ConFrm[1][2], "D13/200");
  EXPECT_EQ(stored.Tekkin[1][2], "D13/200");
}

TEST(SBPillarScreen, FootAndHeadOnTheirCrosses) {
  Screens p;
  const std::string column = p.placeSB(p.cross(0, 0, 1), p.cross(0, 4000, 2));
  // Point[0] is the foot and Point[1] the head, so only the head is moved off its cross.
  p.rewrite<SpSBPillarInf>(column, kSBPillar, [](SpSBPillarInf& r) { r.Point[1].PosX = 100; });
  frmEditSpPsbpillar screen(p.c, 0);
  std::string name = column;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  screen.show();
  // The head stands 100 off in x, so the sides of the 600 wide section are 300 - 100 = 200 and 300
  // + 100 = 400 from the cross.
  EXPECT_EQ(screen.offsets[SBPillarForm::kHeadX][0]->text(), "200");
  EXPECT_EQ(screen.offsets[SBPillarForm::kHeadX][1]->text(), "400");
  fitsTheScreen(screen);
  tests::saveScreenshot(screen, "frmEditSpPsbpillar");
  // Begins like a number but is none: the whole text has to be a number for OK to go through.
  screen.txtPlegHigh->setText("12a");
  ui::ScriptedMessages boxes;
  boxes.expect({"設定値 入力不正", "[柱脚H]不正です。再入力してください", ui::Icon::Exclamation});
  screen.CmdOK->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_FALSE(screen.gbRet);
  // The refusal leaves the same screen open and usable, so a corrected value can be confirmed
  // without opening it again.
  screen.txtPlegHigh->setText("900");
  screen.CmdOK->click();
  EXPECT_TRUE(screen.gbRet);
  EXPECT_EQ(p.posted().SBPillarEdit.PlegHigh, "900");
}

// The set-back column has the column's take-off, thickening and storey-copy tabs, its
// thickening without "自動"; what they show is posted, the storey-copy place into the foot.
TEST(SBPillarScreen, TheColumnsTakeoffThickeningAndCopyTabs) {
  Screens p;
  // RfType is a place in this list counted from 0, so the 1 stored below shows as "SD345".
  p.data.masters.lists[model::start::kBarList] = {{"1", "SD295"}, {"2", "SD345"}};
  const std::string column = p.placeSB(p.cross(0, 0, 1), p.cross(0, 4000, 2));
  p.rewrite<SpSBPillarInf>(column, kSBPillar, [](SpSBPillarInf& r) {
    // One value for each kind of formwork entry: two places in the list, -1 for none chosen and
    // 999 for no formwork.
    r.PlegHigh = "1200", r.PType = 1, r.FndHigh = "800", r.PModel = {0, 1, -1, 999}, r.TPlate = {0, 1};
    r.SumKai = "2", r.Kubun = "3", r.Conc = "FC24", r.Reinf.MStrike = {0, 1, 0, 0}, r.Reinf.MStrikeThk = {"", "50", "", ""};
    r.Reinf.RfType = {1, -1, -1, -1, -1}, r.Reinf.RfRadi = {"D13", "", "", "", ""}, r.Point[0].SCopy = 3;
  });
  frmEditSpPsbpillar screen(p.c, 0);
  std::string name = column;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  screen.show();
  auto& t = *screen.tabs;
  EXPECT_TRUE(t.optPtype[1]->isChecked());
  EXPECT_EQ(t.txtFndHigh->text(), "800");
  EXPECT_EQ(t.vasPModel->text(1, 3), "普通型枠");
  EXPECT_EQ(t.vasPModel->text(4, 3), "型枠無し");
  EXPECT_EQ(t.vaTPlate->text(2, 2), "１：あり");
  EXPECT_EQ(t.SumKai->text(), "2");
  EXPECT_EQ(t.txtKubun->text(), "3");
  EXPECT_EQ(t.vasMStrike->columnCount(), 2) << "no 自動";
  // The second face: MStrike[1] is set with its thickness "50" and shows in row 2.
  EXPECT_EQ(t.vasMStrike->text(2, 2), "50");
  EXPECT_EQ(t.cmbRfType[0]->currentText(), "SD345");
  EXPECT_EQ(t.txtConc->text(), "FC24");
  EXPECT_TRUE(t.optSCopy[3]->isChecked());
  EXPECT_EQ(t.cbProPlr[0]->labels().size(), 4u);
  // Tab 0 is the screen's own; the three that follow come from the column's tabs, and each has to
  // fit the screen too.
  for (int tab = 1; tab <= 3; ++tab) {
    screen.SSTabInf->setCurrent(tab);
    fitsTheScreen(screen);
    tests::saveScreenshot(screen, QStringLiteral("frmEditSpPsbpillar_tab%1").arg(tab));
  }

  t.optPtype[2]->click();
  t.txtBmSize->setText("700");
  t.vasPModel->setText(3, 3, "打放し型枠");
  // Setting the text alone does not tell the tab of a choice; the signal makes it look the name up
  // and store its place, here 1 for face 3.
  emit t.vasPModel->cellEdited(3, 3);
  t.vaTPlate->setText(1, 2, "１：あり");
  emit t.vaTPlate->cellEdited(1, 2);
  t.vasMStrike->setText(1, 2, "30");
  emit t.vasMStrike->cellEdited(1, 2);
  t.txtPanel->setText("2500");
  t.txtRfPitch[2]->setText("100");
  t.optSCopy[5]->click();
  screen.CmdOK->click();
  ASSERT_TRUE(screen.gbRet);
  const auto posted = p.posted().SBPillarEdit;
  EXPECT_EQ(posted.PType, 2);
  EXPECT_EQ(posted.BmSize, "700");
  // Only the third face changed, from -1 to 1; the untouched 999 and the others go back as they
  // were read.
  EXPECT_EQ(posted.PModel, (std::array<I2, 4>{0, 1, 1, 999}));
  EXPECT_EQ(posted.TPlate, (std::array<I2, 2>{1, 1}));
  // Typing a thickness also sets the face's flag, which was 0 in the record.
  EXPECT_EQ(posted.Reinf.MStrike[0], 1);
  EXPECT_EQ(posted.Reinf.MStrikeThk[0], "30");
  EXPECT_EQ(posted.Panel, "2500");
  EXPECT_EQ(posted.Reinf.RfPitch[2], "100");
  EXPECT_EQ(posted.Point[0].SCopy, 5);
  // A box nobody touched posts its stored text.
  EXPECT_EQ(posted.SumKai, "2");
}

// An area of set-back columns: what differs shows mixed and keeps each column's own; what was
// set is laid over every one.
TEST(SBPillarScreen, AnAreaLaysTheTakeoffOverEachColumn) {
  Screens p;
  const std::string a = p.placeSB(p.cross(0, 0, 1), p.cross(0, 4000, 2));
  const std::string b = p.placeSB(p.cross(6000, 0, 3), p.cross(6000, 4000, 4));
  // The first column gets type 0 and the second type 2, which also makes their first formwork (0
  // and 2) and their level check (0 and 1) differ. The other faces are 0 in both.
  for (const auto& [g, type] : {std::pair{a, 0}, std::pair{b, 2}})
    p.rewrite<SpSBPillarInf>(g, kSBPillar, [type](SpSBPillarInf& r) {
      r.PlegHigh = "1200", r.PType = static_cast<I2>(type), r.PModel = {static_cast<I2>(type), 0, 0, 0};
      r.GLCheck = static_cast<I2>(type / 2);
    });
  frmEditSpPsbpillar screen(p.c, 0);
  ASSERT_TRUE(screen.SetInitialAreaInf({a, b}) && screen.activate());
  screen.show();
  auto& t = *screen.tabs;
  for (const auto* o : t.optPtype) EXPECT_FALSE(o->isChecked());
  // Face 1 differs and is shown empty; face 2 is shared and shows its name.
  EXPECT_EQ(t.vasPModel->text(1, 3), "");
  EXPECT_EQ(t.vasPModel->text(2, 3), "普通型枠");
  // The third state of the check box means mixed, and OK then leaves each column's own value
  // alone.
  EXPECT_EQ(t.GLC_CHECK->checkState(), Qt::PartiallyChecked);
  EXPECT_FALSE(t.frmReinforce->isEnabled());
  EXPECT_FALSE(t.vasMStrike->isEnabled());
  screen.SSTabInf->setCurrent(1);
  tests::saveScreenshot(screen, "frmEditSpPsbpillar_area_takeoff");
  t.txtKousyo->setText("600");
  // Only the shared second face and the Kousyo box are changed, so the loop below finds these
  // alike in both columns and the mixed values still apart.
  t.vasPModel->setText(2, 3, "打放し型枠");
  emit t.vasPModel->cellEdited(2, 3);
  screen.CmdOK->click();
  ASSERT_TRUE(screen.gbRet);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(screen.GetEditAreaInf(i));
    const auto posted = p.posted().SBPillarEdit;
    // i * 2 gives back the 0 and 2 the columns were placed with: no common type was forced on
    // them.
    EXPECT_EQ(posted.PType, i * 2) << i;
    EXPECT_EQ(posted.PModel[0], i * 2) << i;
    EXPECT_EQ(posted.PModel[1], 1) << i;
    EXPECT_EQ(posted.GLCheck, i) << i;
    EXPECT_EQ(posted.Kousyo, "600") << i;
  }
}

TEST(OpeningScreens, FloorOpeningShowsWholeSizesAndItsPlace) {
  Screens p;
  p.data.masters.lists[model::start::kBarList] = {{"1", "SD295"}, {"2", "SD345"}};
  frmEditSpPopenflr screen(p.c, kOpenFloor, 0);
  // No opening is placed here: the record is written straight into the form's initial state, so
  // activate can run without SetInitialInf.
  screen.form().initial.OpenFlrEdit.OpSize = {1200.4, 600};
  // Places count from 1 in the record and from 0 among the options, so 5 is optFop[4].
  screen.form().initial.OpenFlrEdit.Fop = 5;
  screen.form().initial.OpenFlrEdit.RfType = 1;
  ASSERT_TRUE(screen.activate());
  screen.show();
  EXPECT_EQ(screen.txtOpSize[0]->text(), "1200");
  EXPECT_TRUE(screen.optFop[4]->isChecked());
  EXPECT_EQ(screen.cmbRfType->currentText(), "SD345");
  // This box checks its text as it changes, so setting it is enough; no leaving and no signal is
  // needed.
  screen.txtRfXval->setText("a");
  EXPECT_EQ(screen.txtRfXval->text(), "") << "no number: emptied at once";
  fitsTheScreen(screen);
  tests::saveScreenshot(screen, "frmEditSpPopenflr");
  screen.CmdOK->click();
  EXPECT_TRUE(screen.gbRet);
  // The whole number shown is also what is posted: the .4 of 1200.4 does not come back.
  EXPECT_EQ(p.posted().OpenFlrEdit.OpSize[0], 1200);

  frmEditSpPopenflr footingSlab(p.c, kOpenBaseFloor, 0);
  // A first size of 0 is shown without complaint and only refused at OK.
  footingSlab.form().initial.OpenFlrEdit.OpSize = {0, 600};
  ASSERT_TRUE(footingSlab.activate());
  footingSlab.show();
  tests::saveScreenshot(footingSlab, "frmEditSpPopenbsflr");
  ui::ScriptedMessages boxes;
  boxes.expect({"設定値 入力不正", "[開口寸法]が不正です。再入力してください", ui::Icon::Exclamation});
  footingSlab.CmdOK->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_FALSE(footingSlab.gbRet);
}

TEST(OpeningScreens, WallOpeningListsItsFittings) {
  Screens p;
  p.data.sections[model::start::kFitList] = {tests::members::section("W", "MD1", {600, 0}, 13, -1)};
  p.data.masters.lists[model::start::kMeshList] = {{"1", "φ6-100"}};
  frmEditSpPopenwl screen(p.c, 0);
  EXPECT_EQ(screen.cmbSpList->itemText(0), "MD1 φ600");
  // One item more than the single mesh in the master's list.
  EXPECT_EQ(screen.cmbMesh[0]->count(), 2);
  // Without an opening activate reports false, but the lists are filled when the screen is built,
  // so it can still be shown.
  EXPECT_FALSE(screen.activate()) << "no opening read";
  screen.show();
  fitsTheScreen(screen);
  tests::saveScreenshot(screen, "frmEditSpPopenwl");
}

TEST(ColumnScreen, TheFootingsLevelAndTheChecks) {
  Screens p;
  const ElementNo g = p.cross(0, 0, 1);
  const std::string footing = p.place(kFoundation, g);
  const std::string column = p.place(kPillar, g);
  // A level below the storey with a fraction, to bring out both the change of sign and the
  // rounding.
  p.rewrite<SpFoundationInf>(footing, kFoundation, [](SpFoundationInf& r) { r.Point.SL = "-1499.5"; });
  frmEditSpPpillar screen(p.c, 0);
  std::string name = column;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  screen.show();
  EXPECT_EQ(screen.txtOffsetX[0]->text(), "300");
  EXPECT_TRUE(screen.cmdSetFndSL->isEnabled());
  // Takes the footing's level as a height of the column: -1499.5 turns positive and is rounded to
  // 1500.
  screen.cmdSetFndSL->click();
  EXPECT_EQ(screen.txtFlrHigh->text(), "1500");
  fitsTheScreen(screen);
  tests::saveScreenshot(screen, "frmEditSpPpillar");
  // The thickening tab: a face typed, then "自動" with no beam around clears it.
  ASSERT_TRUE(screen.SSTabInf->isTabEnabled(2));
  screen.SSTabInf->setCurrent(2);
  screen.tabs->vasMStrike->setText(2, 2, "75");
  emit screen.tabs->vasMStrike->cellEdited(2, 2);
  // Row 2 is face 2, MStrike[1]; the typed thickness sets its flag in the working record at once,
  // before OK.
  EXPECT_EQ(screen.column().working.PillarEdit.Reinf.MStrike[1], 1);
  tests::saveScreenshot(screen, "frmEditSpPpillar_plus");
  screen.SSTabInf->setCurrent(3);
  tests::saveScreenshot(screen, "frmEditSpPpillar_copy");
  // Column 3 holds the "自動" button. It finds no beam to take a thickness from, so both the text
  // and the flag of the face are cleared.
  emit screen.tabs->vasMStrike->buttonClicked(2, 3);
  EXPECT_EQ(screen.tabs->vasMStrike->text(2, 2), "");
  EXPECT_EQ(screen.column().working.PillarEdit.Reinf.MStrike[1], 0);
  // OK is clicked from the first tab, after the other tabs have been looked through.
  screen.SSTabInf->setCurrent(0);
  screen.CmdOK->click();
  EXPECT_TRUE(screen.gbRet);
  EXPECT_EQ(p.posted().PillarEdit.Point.FlrHigh, "1500");
}

// ＳＬ差 is shown only: whatever stands in the box, the column keeps its level difference.
TEST(ColumnScreen, TheLevelDifferenceIsShownOnly) {
  Screens p;
  const std::string column = p.place(kPillar, p.cross(0, 0, 1));
  p.rewrite<SpPillarInf>(column, kPillar, [](SpPillarInf& r) { r.Point.SL = "0"; });
  frmEditSpPpillar screen(p.c, 0);
  std::string name = column;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  screen.show();
  EXPECT_EQ(screen.txtSL->text(), "0");
  EXPECT_TRUE(screen.txtSL->isReadOnly());
  // Read-only stops the user but not code, so this puts a differing text into the box to prove
  // that OK does not read it.
  screen.txtSL->setText("150");
  screen.CmdOK->click();
  ASSERT_TRUE(screen.gbRet);
  EXPECT_EQ(p.posted().PillarEdit.Point.SL, "0");
}

// The storey-copy place chosen shows green, on opening and after a click; the formwork grid
// keeps its code column out of sight.
TEST(ColumnScreen, TheChosenCopyPlaceIsGreen) {
  Screens p;
  const std::string column = p.place(kPillar, p.cross(0, 0, 1));
  p.rewrite<SpPillarInf>(column, kPillar, [](SpPillarInf& r) { r.Point.SCopy = 2; });
  frmEditSpPpillar screen(p.c, 0);
  std::string name = column;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  screen.show();
  auto& t = *screen.tabs;
  EXPECT_TRUE(t.vasPModel->isColumnHidden(2)) << "ｺｰﾄﾞ";
  for (const int chosen : {2, 6}) {
    // Place 2 comes from the record and needs no click, which tests the colour on opening; place 6
    // tests it after a click.
    if (chosen != 2) t.optSCopy[static_cast<std::size_t>(chosen)]->click();
    // All nine options are looked at, so the one chosen before must have lost its green as well.
    for (int i = 0; i < 9; ++i)
      EXPECT_EQ(t.optSCopy[static_cast<std::size_t>(i)]->styleSheet().contains("#00C000"), i == chosen)
          << chosen << " option " << i;
  }
}

// The take-off tab's formwork, anchor plates and heights and the thickening tab's bars: shown
// from the record, changed, and posted.
TEST(ColumnScreen, TheFormworkPlatesHeightsAndBarsAreShownAndPosted) {
  Screens p;
  p.data.masters.lists[model::start::kBarList] = {{"1", "SD295"}, {"2", "SD345"}};
  const std::string column = p.place(kPillar, p.cross(0, 0, 1));
  p.rewrite<SpPillarInf>(column, kPillar, [](SpPillarInf& r) {
    // The stored values meet each way a face can look: a named formwork, the -999 form of none,
    // nothing chosen, and place 0.
    r.PModel = {1, -999, -1, 0}, r.TPlate = {1, 0}, r.GLCheck = 1, r.Panel = "2500", r.Kousyo = "800";
    r.Conc = "FC24", r.Reinf.RfType = {0, -1, 1, -1, -1}, r.Reinf.RfRadi = {"D13", "", "D10", "", ""};
    r.Reinf.RfNum = {"4", "", "", "", ""}, r.Reinf.RfPitch = {"", "", "100", ""}, r.Reinf.RfFix = {"40d", "", "", "", ""};
  });
  frmEditSpPpillar screen(p.c, 0);
  std::string name = column;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  screen.show();
  EXPECT_EQ(screen.tabs->vasPModel->text(1, 3), "打放し型枠");
  EXPECT_EQ(screen.tabs->vasPModel->text(2, 3), "型枠無し") << "a stored -999 is the no-formwork item";
  EXPECT_EQ(screen.tabs->vasPModel->text(3, 3), "");
  EXPECT_EQ(screen.tabs->vasPModel->text(4, 3), "普通型枠");
  EXPECT_EQ(screen.tabs->vaTPlate->text(1, 2), "１：あり");
  EXPECT_EQ(screen.tabs->vaTPlate->text(2, 2), "　：なし");
  EXPECT_TRUE(screen.tabs->GLC_CHECK->isChecked());
  EXPECT_EQ(screen.tabs->txtPanel->text(), "2500");
  EXPECT_EQ(screen.tabs->txtKousyo->text(), "800");
  EXPECT_EQ(screen.tabs->txtConc->text(), "FC24");
  EXPECT_FALSE(screen.tabs->ckReinforced->isChecked());
  EXPECT_TRUE(screen.tabs->frmReinforce->isEnabled());
  EXPECT_EQ(screen.tabs->cmbRfType[0]->currentText(), "SD295");
  EXPECT_EQ(screen.tabs->cmbRfType[1]->currentIndex(), 0) << "no material: the empty item";
  EXPECT_EQ(screen.tabs->cmbRfType[2]->currentText(), "SD345");
  EXPECT_EQ(screen.tabs->txtRfRadi[0]->text(), "D13");
  EXPECT_EQ(screen.tabs->txtRfNum[0]->text(), "4");
  EXPECT_EQ(screen.tabs->txtRfPitch[2]->text(), "100");
  EXPECT_EQ(screen.tabs->txtRfFix[0]->text(), "40d");
  // Each of the previews is checked alike: a square section has four corners and a numbered label
  // for each face.
  for (const ColumnPreview* preview : screen.tabs->cbProPlr) {
    EXPECT_FALSE(preview->round());
    EXPECT_EQ(preview->corners().size(), 4u);
    ASSERT_EQ(preview->labels().size(), 4u);
    EXPECT_EQ(preview->labels()[0].first, "①");
    // The preview's y grows upwards: the section reaches 300 from its centre, so a label beyond
    // that lies outside it.
    EXPECT_GT(preview->labels()[0].second.y, 300) << "face ① is above the section";
  }
  screen.SSTabInf->setCurrent(1);
  fitsTheScreen(screen);
  tests::saveScreenshot(screen, "frmEditSpPpillar_takeoff");
  screen.SSTabInf->setCurrent(2);
  tests::saveScreenshot(screen, "frmEditSpPpillar_bars");

  screen.tabs->vasPModel->setText(3, 3, "普通型枠");
  emit screen.tabs->vasPModel->cellEdited(3, 3);
  screen.tabs->vaTPlate->setText(2, 2, "１：あり");
  emit screen.tabs->vaTPlate->cellEdited(2, 2);
  screen.tabs->GLC_CHECK->click();
  screen.tabs->txtPanel->setText("2600");
  screen.tabs->txtKousyo->setText("");
  screen.tabs->txtConc->setText("FC27");
  screen.tabs->cmbRfType[1]->setCurrentIndex(2);
  // QComboBox sends activated only for a user's choice, so after setCurrentIndex it is sent by
  // hand.
  emit screen.tabs->cmbRfType[1]->activated(2);
  screen.tabs->txtRfNum[1]->setText("2");
  screen.tabs->txtRfPitch[2]->setText("150");
  // Ticking it only closes the bars' frame; the values typed just before stay in their boxes and
  // are posted with the flag.
  screen.tabs->ckReinforced->click();
  EXPECT_FALSE(screen.tabs->frmReinforce->isEnabled()) << "鉄筋不要 closes the bars";
  screen.CmdOK->click();
  ASSERT_TRUE(screen.gbRet);
  const auto posted = p.posted().PillarEdit;
  // Face 3 now has place 0, and the -999 read on face 2 goes back as 999, the one form in which no
  // formwork is posted.
  EXPECT_EQ(posted.PModel, (std::array<I2, 4>{1, 999, 0, 0}));
  EXPECT_EQ(posted.TPlate, (std::array<I2, 2>{1, 1}));
  EXPECT_EQ(posted.GLCheck, 0);
  EXPECT_EQ(posted.Panel, "2600");
  EXPECT_EQ(posted.Kousyo, "");
  EXPECT_EQ(posted.Conc, "FC27");
  EXPECT_EQ(posted.Reinf.NoRebarFlag[0], 1);
  EXPECT_EQ(posted.Reinf.RfType[0], 0);
  // Item 2 of the list is stored as 1, because item 0 is the empty one.
  EXPECT_EQ(posted.Reinf.RfType[1], 1);
  EXPECT_EQ(posted.Reinf.RfType[2], 1);
  EXPECT_EQ(posted.Reinf.RfNum[1], "2");
  EXPECT_EQ(posted.Reinf.RfPitch[2], "150");
  EXPECT_EQ(posted.Reinf.RfRadi[0], "D13") << "the bars stay under 鉄筋不要";
}

// A round column: faces ② to ④ of the formwork are grey, empty and locked, and the previews
// show a circle with ① alone; a column turned by 90° turns its numbers with it.
TEST(ColumnScreen, ARoundColumnHasOneFaceAndATurnedOneTurnsItsNumbers) {
  Screens p;
  // Type 2 makes the second section of the list round; the column below is placed with that
  // section.
  p.data.sections[model::start::kPlrList][1].type = 2;
  const std::string round = p.place(kPillar, p.cross(0, 0, 1), 1);
  // Faces 2 to 4 are given a formwork too, so that the grid has something to hide and, later, to
  // bring back.
  p.rewrite<SpPillarInf>(round, kPillar, [](SpPillarInf& r) { r.PModel = {0, 1, 1, 1}; });
  frmEditSpPpillar screen(p.c, 0);
  std::string name = round;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  screen.show();
  EXPECT_EQ(screen.tabs->vasPModel->text(1, 3), "普通型枠");
  for (int r = 2; r <= 4; ++r) {
    EXPECT_EQ(screen.tabs->vasPModel->text(r, 3), "") << r;
    EXPECT_TRUE(screen.tabs->vasPModel->isLocked(r, 3)) << r;
  }
  EXPECT_FALSE(screen.tabs->vasPModel->isLocked(1, 3));
  EXPECT_TRUE(screen.tabs->cbProPlr[0]->round());
  ASSERT_EQ(screen.tabs->cbProPlr[0]->labels().size(), 1u);
  EXPECT_EQ(screen.tabs->cbProPlr[0]->labels()[0].first, "①");
  screen.SSTabInf->setCurrent(1);
  tests::saveScreenshot(screen, "frmEditSpPpillar_round");
  // Back to a square section: its four faces are its own again.
  screen.cmbSpList->setCurrentIndex(0);
  // The signal of a user's choice, which setCurrentIndex does not send; it makes the tabs follow
  // the new section.
  emit screen.cmbSpList->activated(0);
  ASSERT_EQ(screen.cmbSpList->currentText(), "CC1 600×600");
  EXPECT_FALSE(screen.tabs->vasPModel->isLocked(2, 3));
  // The stored 1 was only hidden while the section was round, not erased, so it shows again once
  // the face exists.
  EXPECT_EQ(screen.tabs->vasPModel->text(2, 3), "打放し型枠");
  EXPECT_FALSE(screen.tabs->vasMStrike->isLocked(4, 2));
  EXPECT_TRUE(screen.tabs->cbProPlr[0]->round()) << "the previews keep the section the screen opened with";

  const std::string turned = p.place(kPillar, p.cross(6000, 0, 2));
  p.rewrite<SpPillarInf>(turned, kPillar, [](SpPillarInf& r) { r.Point.Angle = 90; });
  frmEditSpPpillar other(p.c, 0);
  name = turned;
  ASSERT_TRUE(other.SetInitialInf(name) && other.activate());
  ASSERT_EQ(other.tabs->cbProPlr[1]->labels().size(), 4u);
  // Unturned, face ① lies above the section. A quarter turn brings it to the left, beyond -300 in
  // x and level with the centre.
  EXPECT_LT(other.tabs->cbProPlr[1]->labels()[0].second.x, -300) << "face ① turned to the left";
  EXPECT_NEAR(other.tabs->cbProPlr[1]->labels()[0].second.y, 0, 1e-6);
}

// Two columns of one section and differing types: the shared boxes, no type chosen, the footing
// level and the level difference closed; OK posts, then each column with its own type.
TEST(ColumnScreen, AnAreaShowsWhatTheColumnsShare) {
  Screens p;
  const std::string a = p.place(kPillar, p.cross(0, 0, 1));
  const std::string b = p.place(kPillar, p.cross(6000, 0, 2));
  // Only the second column is changed; the first keeps 0 in all three places, so each of them is
  // mixed in the area.
  p.rewrite<SpPillarInf>(b, kPillar, [](SpPillarInf& r) { r.PType = 2, r.TPlate = {1, 0}, r.GLCheck = 1; });
  frmEditSpPpillar screen(p.c, 0);
  ASSERT_TRUE(screen.SetInitialAreaInf({a, b}) && screen.activate());
  screen.show();
  EXPECT_EQ(screen.lblBUIREC->text(), "選択数：2");
  EXPECT_EQ(screen.cmbSpList->currentIndex(), 0);
  EXPECT_EQ(screen.txtOffsetX[1]->text(), "300");
  EXPECT_EQ(screen.txtFlrHigh->text(), "3000");
  for (const auto* o : screen.tabs->optPtype) EXPECT_FALSE(o->isChecked());
  // Closed because a footing's level belongs to one column, not to an area.
  EXPECT_FALSE(screen.cmdSetFndSL->isEnabled());
  EXPECT_FALSE(screen.txtSL->isEnabled());
  EXPECT_FALSE(screen.zatu->frmZatu->isEnabled());
  fitsTheScreen(screen);
  tests::saveScreenshot(screen, "frmEditSpPpillar_area");
  EXPECT_EQ(screen.tabs->vaTPlate->text(1, 2), "") << "the heads' plates differ";
  EXPECT_EQ(screen.tabs->vaTPlate->text(2, 2), "　：なし");
  EXPECT_EQ(screen.tabs->GLC_CHECK->checkState(), Qt::PartiallyChecked);
  EXPECT_FALSE(screen.tabs->ckReinforced->isEnabled()) << "the bars are never changed for an area";
  EXPECT_FALSE(screen.tabs->frmReinforce->isEnabled());
  EXPECT_TRUE(screen.tabs->cbProPlr[0]->labels().empty()) << "no preview for an area";
  screen.SSTabInf->setCurrent(1);
  tests::saveScreenshot(screen, "frmEditSpPpillar_area_takeoff");
  screen.tabs->txtPanel->setText("2400");
  // One click confirms the whole area: okEnd is called once, not once for each column.
  screen.CmdOK->click();
  EXPECT_TRUE(screen.gbRet);
  EXPECT_EQ(p.okEnds, 1);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(screen.GetEditAreaInf(i));
    EXPECT_EQ(p.posted().PillarEdit.PType, i * 2) << i;
    // The plates were 0 and 1, so i itself is the expected value; the typed panel height is alike
    // in both.
    EXPECT_EQ(p.posted().PillarEdit.TPlate[0], i) << "a mixed plate keeps each column's own";
    EXPECT_EQ(p.posted().PillarEdit.GLCheck, i) << "so does a mixed check";
    EXPECT_EQ(p.posted().PillarEdit.Panel, "2400") << i;
  }
}

// A stored -999 is the no-formwork kind on every face the grid shows: also a face a newly
// chosen section adds, and the faces of a lone footing opened as an area.
TEST(FootingScreen, AStoredNoFormworkShowsAndPostsAsTheNoFormworkItem) {
  // The same steps run twice: with the footing opened alone and with an area of just that footing.
  for (const bool area : {false, true}) {
    Screens p;
    p.data.sections[model::start::kFootingList].push_back(footingEntry("F5", 0, 2000, 1500, 5));  // item 2
    const std::string footing = p.place(kFoundation, p.cross(0, 0, 1));
    // Faces 2 and 5 hold -999. The section the footing is placed with need not have a fifth face;
    // the one chosen below does.
    p.rewrite<SpFoundationInf>(footing, kFoundation, [](SpFoundationInf& r) { r.PModel = {0, -999, 0, 0, -999, 0, 0, 0, 0}; });
    frmEditSpPfoundation screen(p.c, 0);
    std::string name = footing;
    ASSERT_TRUE(area ? screen.SetInitialAreaInf({footing}) : screen.SetInitialInf(name));
    ASSERT_TRUE(screen.activate());
    screen.cmbSpList->setCurrentIndex(2);
    emit screen.cmbSpList->activated(2);
    // Row 5 shows its stored value only if the newly chosen section reads the whole record and not
    // just the faces shown before.
    for (const int row : {2, 5}) EXPECT_EQ(screen.vasPModel->text(row, 3), "型枠無し") << area << " face " << row;
    screen.CmdOK->click();
    ASSERT_TRUE(screen.gbRet) << area;
    if (area) {
      // The area's record has to be fetched before posted() reads it; a screen opened on one
      // footing has posted already.
      ASSERT_TRUE(screen.GetEditAreaInf(0));
    }
    EXPECT_EQ(p.posted().FndEdit.PModel[1], 999) << area;
    EXPECT_EQ(p.posted().FndEdit.PModel[4], 999) << area;
  }
}

// The faces' formwork is chosen from the list in each face's cell: the empty item, then the
// master's names; of two entries of one name the one picked is stored, "型枠無し" as 999.
TEST(FootingScreen, AFormworkIsPickedFromTheListByItsPlace) {
  Screens p;
  // A second entry with the name of the first: a lookup by name would give 0 for both, so only the
  // picked place can tell them apart.
  p.data.masters.lists[model::start::kFormList].push_back({"03", "普通型枠"});
  const std::string footing = p.place(kFoundation, p.cross(0, 0, 1));
  frmEditSpPfoundation screen(p.c, 0);
  std::string name = footing;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  screen.show();
  QApplication::setActiveWindow(&screen);
  screen.SSTabInf->setCurrent(1);
  const auto* view = screen.vasPModel->findChild<QAbstractItemView*>();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString().trimmed(), QString())
      << "the faces' column has no heading";
  struct Pick {
    int row;
    int item;
    I2 stored;
  };
  // Past the empty item, an item is stored as its place less one: item 4 gives 3 and item 1 gives
  // 0. Item 3 is "型枠無し" and gives 999, and the empty item 0 gives -1.
  for (const Pick k : {Pick{1, 4, 3}, Pick{2, 1, 0}, Pick{3, 3, 999}, Pick{4, 0, -1}}) {
    screen.vasPModel->setFocus();
    screen.vasPModel->setActiveCell({k.row, 3});
    // Edit mode opens the cell's list and gives it the focus, which is how the next step gets hold
    // of it.
    screen.vasPModel->setEditMode(true);
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_TRUE(list) << "face " << k.row << " is chosen from a list";
    EXPECT_EQ(list->count(), 5) << "the empty item and the master's four";
    list->setCurrentIndex(k.item);
    // Leaving edit mode takes the picked item into the cell; the next face can then be opened.
    screen.vasPModel->setEditMode(false);
  }
  screen.CmdOK->click();
  ASSERT_TRUE(screen.gbRet);
  const auto& kinds = p.posted().FndEdit.PModel;
  EXPECT_EQ((std::vector<I2>{kinds[0], kinds[1], kinds[2], kinds[3]}), (std::vector<I2>{3, 0, 999, -1}));
}

// Enter on 取消 cancels where Enter confirms, and does nothing where F5 or no key confirms:
// it never posts the edit.
TEST(FootingScreen, EnterOnCancelNeverConfirms) {
  struct Case {
    int enterKey;
    bool closes;
  };
  // 0 lets Enter confirm, 1 uses F5 and 2 no key. Only in the first case may Enter on the cancel
  // button close the screen, and even there nothing is posted.
  for (const Case k : {Case{0, true}, Case{1, false}, Case{2, false}}) {
    Screens p;
    const std::string footing = p.place(kFoundation, p.cross(0, 0, 1));
    frmEditSpPfoundation screen(p.c, k.enterKey);
    std::string name = footing;
    ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
    screen.show();
    screen.CmdCancel->setFocus();
    QTest::keyClick(screen.CmdCancel, Qt::Key_Return);
    EXPECT_FALSE(screen.gbRet) << k.enterKey;
    EXPECT_EQ(p.okEnds, 0) << k.enterKey;
    EXPECT_EQ(screen.isVisible(), !k.closes) << k.enterKey;
  }
}

TEST(SleeveScreen, ShowsTheSleeveEntries) {
  Screens p;
  p.data.sections[model::start::kSleeveList] = {tests::members::section("Y", "S1", {100, 0}, 0, -1),
                                  tests::members::section("Y", "S2", {150, 0}, 0, -1)};
  frmEditSpPSleeve screen(p.c, 0);
  EXPECT_EQ(screen.cmbSpList->count(), 2);
  // The sleeve's name is followed by a space, but its size is not shown.
  EXPECT_EQ(screen.cmbSpList->itemText(1), "S2 ");
  std::string none = "15#1#Y#S1";
  EXPECT_FALSE(screen.SetInitialInf(none)) << "no such sleeve";
  screen.show();
  tests::saveScreenshot(screen, "frmEditSpPSleeve");
}

// Members placed by the member model: a beam on y 0 with a sleeve, a wall on y 6000 with an
// opening by size and one by fitting; their screens read them and post them back unchanged.
struct HostedMembers : follow_test::FollowPlan {
  SpEditResults results;
  FormContext c{doc, property, data, results};
  std::string hosted(int kind, const std::string& host, double x, double y, int listIdx = 0) {
    SpPutInf put;
    // Clears the request first, so that the fields not set below hold their cleared values.
    ClearMakeSpInf(put);
    put.HostElm = recordOf(host);
    put.ListIdx = static_cast<I2>(listIdx);
    put.PosX = x, put.PosY = y;
    // The sizes are filled in for each kind, also for those whose screen shows a fitting instead.
    put.SizeX = 1000, put.SizeY = 800;
    put.PosCode = 5;
    EXPECT_EQ(MakeSpart(ctx, kind, put), 0);
    // MakeSpart writes the new member's name into the request; this name is what the screens are
    // opened with.
    return put.GroupName;
  }
  SpEditInf posted(I2 expectedKind) const {
    I2 kind = 0;
    SpEditInf e;
    results.GetSpEditResult(kind, e);
    // Unlike the helper of Screens, this one checks the kind, as one fixture serves sleeves and
    // two kinds of wall opening.
    EXPECT_EQ(kind, expectedKind);
    return e;
  }
  // Placed when the fixture is built: the plan and its lines come from the base class and exist by
  // then. Members initialise in this order, so the beam is made before the wall.
  std::string beam = member(kBeam, xLines[0], 0, 1);
  std::string wall = member(kWall, xLines[1], 3, 4);
};

// "自動" on the face a beam leaves the column through: refused in a box under the program's title
// with OK alone and no icon, the cell emptied.
TEST(ColumnScreen, AutomaticThickeningRefusedWhereABeamLeaves) {
  follow_test::FollowPlan p;
  SpEditResults results;
  FormContext c{p.doc, p.property, p.data, results};
  const std::string column = p.column(0);
  const std::string beam = p.member(kBeam, p.xLines[0], 0, 1);
  I4 id = 0;
  // Reads the beam's record into the property's current area; r below refers to that same area, so
  // changing r changes what is written back.
  ASSERT_EQ(ReadSpUserArea(p.doc, p.property, p.recordOf(beam), kBeam, id), 0);
  auto& r = p.property.current<SpBeamInf>();
  r.MStrike[0] = 1;
  r.MStrikeThk[0] = "250";
  // The record is written to each of the beam's figures, so that it reads the same from whichever
  // one is asked.
  for (const ElementNo no : p.figures(beam)) ASSERT_TRUE(WriteSpUserArea(p.doc, p.property, no, kBeam, id));
  frmEditSpPpillar screen(c, 0);
  std::string name = column;
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  screen.show();
  screen.SSTabInf->setCurrent(2);
  ui::ScriptedMessages boxes;
  boxes.expect({ui::programTitle(), QString::fromUtf8(model::member::kPlusConnectedRefusal),
                ui::Icon::None, ui::Buttons::Ok});
  // The button of face 2, the side the beam leaves by. The beam has a thickening of 250, and still
  // the cell must end up empty.
  emit screen.tabs->vasMStrike->buttonClicked(2, 3);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(screen.tabs->vasMStrike->text(2, 2), "");
}

TEST(SleeveScreen, ReadsAPlacedSleeve) {
  HostedMembers p;
  // The sleeve needs a section in the list; hosted() is called with its default list place 0.
  p.data.sections[model::start::kSleeveList].push_back(tests::members::section("Y", "Y150", {150, 0}, 0, -1));
  std::string sleeve = p.hosted(kSleeve, p.beam, 2000, 0);
  // Read before the screen opens: this is the copy the posted record is compared with, field by
  // field.
  const auto placed = p.read<SpSleeveInf>(sleeve, kSleeve);
  frmEditSpPSleeve screen(p.c, 0);
  ASSERT_TRUE(screen.SetInitialInf(sleeve) && screen.activate());
  screen.show();
  EXPECT_EQ(screen.cmbSpList->currentIndex(), 0);
  EXPECT_EQ(screen.lblID[1]->text(), "1");
  tests::saveScreenshot(screen, "frmEditSpPSleeve_read");
  screen.CmdOK->click();
  ASSERT_TRUE(screen.gbRet);
  EXPECT_EQ(p.posted(kSleeve).SleeveEdit, placed) << "nothing typed: posted as read";
}

// One kind of wall opening: sizeShown tells whether its screen shows the two size boxes or,
// instead, the list of fittings.
struct WallOpeningCase {
  const char* name;
  int kind;
  bool sizeShown;
};
// googletest finds this by argument lookup and prints the case by its name instead of its bytes.
void PrintTo(const WallOpeningCase& c, std::ostream* os) { *os << c.name; }

// Carries the case only; each run builds its own HostedMembers, so nothing is shared between the
// kinds.
class WallOpeningScreen : public ::testing::TestWithParam<WallOpeningCase> {};

TEST_P(WallOpeningScreen, ReadsAPlacedOpening) {
  const WallOpeningCase& k = GetParam();
  HostedMembers p;
  std::string opening = p.hosted(k.kind, p.wall, 9000, 6000);
  const auto placed = p.read<SpOpenWallInf>(opening, k.kind);
  frmEditSpPopenwl screen(p.c, 0);
  ASSERT_TRUE(screen.SetInitialInf(opening) && screen.activate());
  screen.show();
  EXPECT_EQ(screen.frmSpSize->isVisible(), k.sizeShown);
  EXPECT_EQ(screen.frmSpList->isVisible(), !k.sizeShown);
  if (k.sizeShown) {
    EXPECT_EQ(screen.txtSpSize[0]->text(), QString::fromStdString(plainNumber(placed.SpSize[0])));
    EXPECT_EQ(screen.txtSpSize[1]->text(), QString::fromStdString(plainNumber(placed.SpSize[1])));
  } else {
    EXPECT_EQ(screen.cmbSpList->currentText().left(3), "AW1");
  }
  // Guards the index below: a place of 0 would give -1, which turns into a huge number as a
  // std::size_t.
  ASSERT_GE(placed.WopPosi, 1);
  EXPECT_TRUE(screen.optWopPosi[static_cast<std::size_t>(placed.WopPosi - 1)]->isChecked());
  fitsTheScreen(screen);
  tests::saveScreenshot(screen, QStringLiteral("frmEditSpPopenwl_") + QString::fromUtf8(k.name));
  screen.CmdOK->click();
  ASSERT_TRUE(screen.gbRet);
  // The whole record is compared, so a value changed by merely showing it, such as a rounded size,
  // would be found here.
  EXPECT_EQ(p.posted(static_cast<I2>(k.kind)).OpenWallEdit, placed) << "nothing typed: posted as read";
}

// The last argument names each run after its case, so the names may hold only letters, digits and
// underscores and must differ.
INSTANTIATE_TEST_SUITE_P(Kinds, WallOpeningScreen,
                         ::testing::Values(WallOpeningCase{"size", kOpenWallSize, true},
                                           WallOpeningCase{"fitting", kOpenWallFits, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace planeditor::properties::screens

#include <QTest>

namespace planeditor::properties::screens {
namespace {

// Enter goes along a bar row, then to the next row's diameter; the hoop row has no count, and
// its anchorage is the last stop.
TEST(ColumnScreen, EnterMovesAlongTheBarRows) {
  Screens p;
  frmEditSpPpillar screen(p.c, 0);
  std::string name = p.place(kPillar, p.cross(0, 0, 1));
  ASSERT_TRUE(screen.SetInitialInf(name) && screen.activate());
  screen.show();
  screen.activateWindow();
  // hasFocus is true only in the active window, so the keys have to wait until the window system
  // has made it active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
  // The bar boxes are on this tab, and a widget on a hidden tab does not get the focus.
  screen.SSTabInf->setCurrent(2);
  // Eleven stops: four in each of the first two rows, and three in the hoop row, which goes from
  // diameter straight to pitch.
  const std::vector<QWidget*> order{screen.tabs->txtRfRadi[0],  screen.tabs->txtRfNum[0], screen.tabs->txtRfPitch[0], screen.tabs->txtRfFix[0],
                                    screen.tabs->txtRfRadi[1],  screen.tabs->txtRfNum[1], screen.tabs->txtRfPitch[1], screen.tabs->txtRfFix[1],
                                    screen.tabs->txtRfRadi[2],  screen.tabs->txtRfPitch[2], screen.tabs->txtRfFix[2]};
  order[0]->setFocus();
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    // The key is sent to the box itself and not to the focus, so one step that fails does not
    // upset those after it.
    QTest::keyClick(order[i], Qt::Key_Return);
    EXPECT_TRUE(order[i + 1]->hasFocus()) << i;
  }
  QTest::keyClick(order.back(), Qt::Key_Return);
  EXPECT_TRUE(order.back()->hasFocus()) << "nowhere from the hoop's anchorage";
  // OK is the default button here, as Enter confirms with key 0; the boxes must use the key up
  // themselves, or a dialog would pass it on to OK.
  EXPECT_FALSE(screen.gbRet) << "Enter in a bar box is no OK";
}

}  // namespace
}  // namespace planeditor::properties::screens
