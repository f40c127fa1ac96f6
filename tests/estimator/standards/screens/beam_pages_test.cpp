// The beam standards menu of the project edition (lock 10, 基準(&S) and btnG0 disabled while a
// page is open) and its pages, on rows copied from the first master standard as a new project
// gets them: each closes unchanged; what they store reads back in the calculation's reader of
// the standards as the user set it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QRadioButton>
#include <QtTest/QTest>

#include "estimator/calc/beam/beam_lookups.h"
#include "estimator/calc/beam/beam_standards.h"
#include "estimator/standards/beam/screens/bar_pitch_pages.h"
#include "estimator/standards/beam/screens/beam_bar_settings_page.h"
#include "estimator/standards/beam/screens/beam_joint_rule_page.h"
#include "estimator/standards/beam/screens/cantilever_page.h"
#include "estimator/standards/beam/screens/haunch_page.h"
#include "estimator/standards/beam/screens/junction_page.h"
#include "estimator/standards/beam/screens/main_joint_page.h"
#include "estimator/standards/beam/screens/plate_page.h"
#include "estimator/standards/beam/screens/stirrup_page.h"
#include "estimator/standards/beam/screens/web_bar_page.h"
#include "estimator/standards/screens/stirrup_picker.h"
#include "estimator/standards/beam/screens/beam_pages.h"
#include "estimator/standards/screens/end_bar_dialogs.h"
#include "estimator/standards/screens/choice_page.h"
#include "estimator/standards/screens/spiral_joint_page.h"
#include "estimator/standards/screens/type_pickers.h"
#include "tests/estimator/standards/screens/standards_fixture.h"
#include "ui/testing/scripted_messages.h"
#include <QGroupBox>
#include <QTabWidget>
#include <QImage>
#include "tests/support/screenshot.h"
#include "tests/support/typed_and_committed.h"
#include "tests/support/typed_and_pasted.h"
#include "ui/testing/typing.h"
#include "ui/testing/scripted_dialogs.h"

namespace {

using estimator::calc::beam::StandardsRow;
using estimator::standards::TypeGroup;
using estimator::standards::beam::screens::BeamBarSettingsPage;
using estimator::standards::beam::screens::BeamJointRulePage;
using estimator::standards::beam::screens::HaunchPage;
using estimator::standards::beam::screens::StirrupPage;
using estimator::standards::beam::screens::WebBarPage;
using estimator::standards::screens::StirrupPick;
using estimator::standards::beam::screens::EndBarPage;
using estimator::standards::screens::ContinuousEndBarDialog;
using estimator::standards::screens::SingleEndBarDialog;
using estimator::standards::beam::screens::SupportBarPage;
using estimator::standards::beam::screens::WidthStopPage;
using estimator::standards::screens::ChoicePage;
using estimator::standards::screens::SpiralJointPage;
using estimator::standards::screens::StandardsPage;
using estimator::standards::screens::TypePair;

// Shared ground of the page tests. The base class is given the main table, the names of the menu
// and its command, and a function that fills the project before the menu opens. Buttons count from
// 0 and page names from 1, so button 3 opens Frm_HRK_M4.
class BeamPages : public tests::StandardsPages {
 protected:
  BeamPages()
      : StandardsPages("梁基準", "Com_K3_Click", "Frm_HRK_Menu", [](auto& job) {
          namespace sc = estimator::project::standards_copy;
          // The pages store into two one-row tables, 梁基準 and 梁基準２. Both are copied, because pages
          // such as the joint rules write to the two of them in one save.
          sc::copyOneRowTable(job, sc::beamStandards(), 0);
          sc::copyOneRowTable(job, sc::beamStandards2(sc::Entry::NewProject), 0);
        }) {}
  // Builds a new reader for each call, so it gives what the database holds now and not what it
  // held when the page opened.
  StandardsRow reread(const char* table = "梁基準") { return StandardsRow(project, table); }
  // Reads the raw text of a column, past the calculation's reader. That is how a stored blank " "
  // can be told from an empty text. The column name goes into the SQL as it is.
  std::string stored2(const char* column) {
    return platform::db::asText(project.query(std::string("SELECT [") + column + "] FROM [梁基準２]")[0][0]);
  }
  // Takes the whole row of the second table for a before-and-after comparison, next to row() for
  // the first.
  platform::db::Rows row2() { return project.query("SELECT * FROM [梁基準２] WHERE キー = 1"); }
};

// The pages built so far, by button.
constexpr int kBuilt[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

TEST_F(BeamPages, TheMenuHoldsLockTenAndDisablesTheBeamButton) {
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->windowTitle(), QStringLiteral("梁基準メニュー"));
  // The lock is held from the opening of the menu, not of a page; the end of the test finds it
  // released once the menu has closed.
  EXPECT_EQ(lockHolder("梁基準"), "admin");
  ASSERT_EQ(menu->buttonCount(), 15);
  EXPECT_EQ(menu->button(14)->text(), QStringLiteral("プレート部定着設定"));
  // Counts the enabled buttons instead of naming them, so the number has to follow kBuilt when
  // that list changes.
  int enabled = 0;
  for (int i = 0; i < 15; ++i) enabled += menu->button(i)->isEnabled() ? 1 : 0;
  EXPECT_EQ(enabled, static_cast<int>(std::size(kBuilt)));
  tests::saveScreenshot(*menu, "Frm_HRK_Menu");
  auto* page = open<ChoicePage>(3, "Frm_HRK_M4");
  ASSERT_TRUE(page);
  // The 0 after the colon means disabled. The main window's menu entry and button are both
  // switched off, so the menu cannot be opened a second time.
  EXPECT_EQ(items, (QStringList{"mnu_KIJYUN:0", "btnG0:0"}));
  EXPECT_FALSE(menu->isEnabled());
  EXPECT_TRUE(closeWith(page, ""));
  settle();
  // The focus returns to the button that opened the page, which lets a keyboard user go on from
  // the same place.
  EXPECT_EQ(QApplication::focusWidget(), menu->button(3));
  menu->requestClose();
  settle();
  // The menu window is closed by now, so the fixture's pointer is cleared rather than left
  // pointing at it.
  menu = nullptr;
  EXPECT_EQ(lockHolder("梁基準"), "");
  // One entry with 1 and one with 0 over the whole run: opening and closing a page in between adds
  // none.
  EXPECT_EQ(buttons, (std::vector<std::string>{"K3:1", "K3:0"}));
}

// The parameter is the index of the menu button, so the same round trip runs for each page in
// kBuilt.
class BeamFresh : public BeamPages, public testing::WithParamInterface<int> {};

TEST_P(BeamFresh, ClosesUnchanged) {
  ASSERT_TRUE(menu);
  // Both rows are taken before the page opens, so a write made while opening is caught as well as
  // one made on closing.
  const auto before = row(), before2 = row2();
  StandardsPage* page = openAny(GetParam());
  ASSERT_TRUE(page);
  tests::saveScreenshot(*page, page->objectName());
  EXPECT_TRUE(closeWith(page, ""));
  settle();
  expectSameRow(before, row());
  expectSameRow(before2, row2());
}

// Takes its values from kBuilt, so a button added there gets this test without further work.
INSTANTIATE_TEST_SUITE_P(Buttons, BeamFresh, testing::ValuesIn(kBuilt));

// The pages of the beam standards table show on the light red of their kind, frames included;
// the other beam pages keep the window's own colour.
TEST_F(BeamPages, TheTablePagesShowOnLightRed) {
  ASSERT_TRUE(menu);
  const QStringList shaded = {"Frm_HRK_M1", "Frm_HRK_M2", "Frm_HRK_M3", "Frm_HRK_M6",
                              "Frm_HRK_M8", "Frm_HRK_M11", "Frm_HRK_M14", "Frm_HRK_M15"};
  // Collects the shaded pages really met. Without the count at the end, a misspelt name in the
  // list would skip its colour checks unnoticed.
  QStringList seen;
  for (int button : kBuilt) {
    StandardsPage* page = openAny(button);
    ASSERT_TRUE(page) << button;
    if (shaded.contains(page->objectName())) {
      seen << page->objectName();
      const QImage shot = page->grab().toImage();
      // Reads a rendered pixel three in from the bottom right corner, where the page's own
      // background shows and no control lies over it.
      EXPECT_EQ(QColor(shot.pixel(shot.width() - 3, shot.height() - 3)), QColor(255, 192, 192)) << page->objectName().toStdString();
      for (QTabWidget* tabs : page->findChildren<QTabWidget*>()) {
        // A tab widget paints its own pane, so it is grabbed by itself, and the pixel is taken
        // eight in to get past the border.
        const QImage t = tabs->grab().toImage();
        EXPECT_EQ(QColor(t.pixel(t.width() - 8, t.height() - 8)), QColor(255, 192, 192)) << page->objectName().toStdString();
      }
      for (QGroupBox* frame : page->findChildren<QGroupBox*>()) {
        // Frames are checked by the colour of the role they use for their background, since a
        // pixel inside one could belong to a control.
        EXPECT_EQ(frame->palette().color(frame->backgroundRole()), QColor(255, 192, 192))
            << page->objectName().toStdString() << " " << frame->title().toStdString();
      }
    }
    // Unshaded pages are closed too: the menu is disabled while a page is open, so the next button
    // needs the last page gone.
    EXPECT_TRUE(closeWith(page, "")) << button;
    settle();
  }
  EXPECT_EQ(seen.size(), shaded.size()) << seen.join(',').toStdString();
}

// Only a symbol, a multiple or a length has a short form on the bar settings; any other code
// (half the column width belongs to the web bars) shows nothing and is written back as stored.
class BarSettingsOtherCode : public BeamPages, public testing::WithParamInterface<const char*> {};

TEST_P(BarSettingsOtherCode, ShowsNothing) {
  set("大上継手タイプ", GetParam());
  set("大上継手長さ", "1.5");
  set("大上継手径倍", "35");
  // Taken after the columns are set, so the comparison starts from the odd code together with its
  // length 1.5 and multiple 35. A page that cleared those two would fail here.
  const auto before = row();
  auto* page = open<BeamBarSettingsPage>(2, "Frm_HRK_M3");
  ASSERT_TRUE(page);
  // The field stays empty although a length and a multiple are stored: the type alone decides what
  // is shown.
  EXPECT_EQ(page->field(2)->text(), QString()) << GetParam();
  EXPECT_TRUE(closeWith(page, ""));
  settle();
  expectSameRow(before, row());
}

// 4 is the code the web bars page shows as 柱巾/2; 5 and 0 have no short form on this page either.
INSTANTIATE_TEST_SUITE_P(Codes, BarSettingsOtherCode, testing::Values("4", "5", "0"));

TEST_F(BeamPages, BarSettingsShowTheFirstEntryAndSaveEveryPickedOne) {
  set("大上定着終タイプ", "1");
  set("大上定着終記号", "'2'");
  set("大下定着終タイプ", "2");
  set("大下定着終径倍", "35");
  set("大上継手タイプ", "3");
  set("大上継手長さ", "1.5");
  set("大上余長1異タイプ", "1");
  set("大上余長1異記号", "'3'");
  set("小上継手記号", "''''");  // an apostrophe as stored
  auto* page = open<BeamBarSettingsPage>(2, "Frm_HRK_M3");
  ASSERT_TRUE(page);
  // The type picks the form: 1 gives S and the symbol, 2 gives the multiple and d, 3 gives the
  // length with two decimals and m. So 1.5 is shown as 1.50m.
  EXPECT_EQ(page->field(0)->text(), "S2");
  EXPECT_EQ(page->field(1)->text(), "35d");
  EXPECT_EQ(page->field(2)->text(), "1.50m");
  EXPECT_EQ(page->field(10)->text(), "S3");
  EXPECT_EQ(page->field(10)->objectName(), QStringLiteral("Text2(10)"));
  // Kept because the picker opened on this field changes just the horizontal half, and the shown
  // text must not move with it.
  const QString anchorage = page->field(4)->text();
  ui::ScriptedDialogs dialogs;
  // The horizontal end alone; the round bars alone; the centre bars by F1.
  dialogs.expectRun("Frm_K3_S10", std::optional<TypePair>(TypePair{std::nullopt, TypeGroup{"2", "", "25", "0"}}));
  // A TypePair holds two groups, and an empty half means that group was not touched. A TypeGroup
  // lists type, symbol, multiple and length, here type 3 with a length of 0.30.
  dialogs.expectRun("Frm_K3_S2", std::optional<TypePair>(TypePair{std::nullopt, TypeGroup{"3", "", "0", "0.30"}}));
  dialogs.expectRun("Frm_K3_S9", std::optional<TypeGroup>(TypeGroup{"2", "", "15", "0"}));
  // An empty optional is what a cancelled picker gives, and the page has to leave the field as it
  // was.
  dialogs.expectRun("Frm_K3_S1", std::optional<TypeGroup>());  // cancelled
  QTest::mouseDClick(page->field(4), Qt::LeftButton);
  QTest::mouseDClick(page->field(12), Qt::LeftButton);
  // F1 goes to the widget with the focus, so the field needs it first. It opens the picker just as
  // a double click does.
  page->field(27)->setFocus();
  QTest::keyClick(page->field(27), Qt::Key_F1);
  QTest::mouseDClick(page->field(8), Qt::LeftButton);
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(page->field(4)->text(), anchorage);  // the field shows the terminal end
  EXPECT_EQ(page->field(27)->text(), "15d");
  EXPECT_TRUE(closeWith(page, ""));
  const StandardsRow r = reread();
  // The first picker's type 2 and multiple 25 land in the horizontal group, while the terminal
  // group is left alone.
  EXPECT_EQ(r.group("小上定着般水").type, 2);
  EXPECT_EQ(r.group("小上定着般水").multiple, 25);
  EXPECT_EQ(r.group("大下余長1丸").type, 3);
  // Typed as 0.30 and compared as 0.3: the reader gives a decimal number, not the stored text.
  EXPECT_EQ(r.group("大下余長1丸").length.toString(), "0.3");
  EXPECT_EQ(r.group("大下余長セ").multiple, 15);
  EXPECT_EQ(r.group("大上定着終").mark, "2");
  // No picker sets an extra length's symbol: it stays as stored.
  EXPECT_EQ(stored("大上余長1異記号"), "3");
  // No one edited this field. The apostrophe has to outlast the save as one character, neither
  // doubled nor dropped.
  EXPECT_EQ(stored("小上継手記号"), "'");
}

TEST_F(BeamPages, TopAnchorageWithoutAChoiceWritesTheThirdRuleToBothColumns) {
  set("最上定着終タイプ", "NULL");
  set("最上定着水タイプ", "1");
  auto* page = open<ChoicePage>(3, "Frm_HRK_M4");
  ASSERT_TRUE(page);
  // -1 means that no option is chosen. The 1 in 最上定着水タイプ does not choose one: the choice follows
  // the other column, which is Null.
  EXPECT_EQ(page->options()->index(), -1);
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(reread().integer("最上定着終タイプ"), 3);
  // The stored 1 is replaced. Both columns take the same rule, so the terminal and the horizontal
  // end cannot differ after a save.
  EXPECT_EQ(reread().integer("最上定着水タイプ"), 3);
}

TEST_F(BeamPages, ColumnWidthRowsOfNoOptionChooseTheirDefaults) {
  // Null is the stored state that matches no option, so these five rows have to fall back to their
  // defaults.
  for (const char* c : {"柱巾G", "柱巾FG", "柱巾底差", "大梁階倍タイプ", "最上階水平定着タイプ"}) set(c, "NULL");
  // The fixture's frame is shorter than this page; it gets the work area of the program's frame
  // as placed on a 1366x768 screen, where the page opens whole.
  frame.resize(1100, frame.height() - frame.area()->viewport()->height() + 653);
  // Frame height less viewport height is what the frame itself takes up; adding 653 makes the work
  // area 653 high. The pending events are handled so that the new size holds before the page
  // opens.
  QApplication::processEvents();
  auto* page = open<ChoicePage>(12, "Frm_HRK_M13");
  ASSERT_TRUE(page);
  // Ties the object name Option11 to the third place of the first group, so a change in the order
  // of the options shows up.
  EXPECT_EQ(page->findChild<QRadioButton*>(QStringLiteral("Option11")), page->options(0)->option(2));
  // Every row of the two four-row frames whole, each under the one before.
  for (int g = 0; g < 2; ++g)
    for (int i = 0; i < 4; ++i) {
      const QRadioButton* row = page->options(g)->option(i);
      EXPECT_GE(row->height(), row->minimumSizeHint().height()) << g << " " << i;
      if (i == 0) continue;
      const QRadioButton* upper = page->options(g)->option(i - 1);
      // Both edges are converted to page coordinates first, because a row's own y counts from its
      // parent.
      EXPECT_LE(upper->mapTo(page, QPoint(0, upper->height())).y(), row->mapTo(page, QPoint(0, 0)).y()) << g << " " << i;
    }
  tests::saveScreenshot(*page, "Frm_HRK_M13");
  EXPECT_TRUE(closeWith(page, ""));
  const StandardsRow r = reread();
  // Closing writes the options that were shown in place of the Nulls: 1, 1, 2, 2 and 1. After one
  // visit the calculation reads a real value in these columns.
  EXPECT_EQ(r.integer("柱巾G"), 1);
  EXPECT_EQ(r.integer("柱巾FG"), 1);
  EXPECT_EQ(r.integer("柱巾底差"), 2);
  EXPECT_EQ(r.integer("大梁階倍タイプ"), 2);
  EXPECT_EQ(r.integer("最上階水平定着タイプ"), 1);
  settle();
  // 0 chooses the inner-face anchorage and stays 0.
  set("最上階水平定着タイプ", "0");
  page = open<ChoicePage>(12, "Frm_HRK_M13");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->options(4)->index(), 0);
  // Changes another group, so the 0 has to survive a save with real work in it. Index 3 is stored
  // as 4: here options count from 0 and stored values from 1.
  page->options(0)->setIndex(3);
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(reread().integer("最上階水平定着タイプ"), 0);
  EXPECT_EQ(reread().integer("柱巾G"), 4);
}

TEST_F(BeamPages, SpiralJointsOfNoTypeWriteNoJoints) {
  set("スパイラル継手タイプ", "0");
  auto* page = open<SpiralJointPage>(11, "Frm_HRK_M12");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->windowTitle(), QStringLiteral("梁基準 ｽﾊﾟｲﾗﾙｽﾀｰﾗｯﾌﾟ筋継手長さ"));
  // A stored 0 matches none of the joint types, so the page opens without a choice.
  EXPECT_EQ(page->options->index(), -1);
  // The lap is typed although no joint type is chosen; it is stored as 30 all the same, next to
  // the type 3 that closing fills in.
  page->Text3->setText(QStringLiteral("30"));
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(reread().integer("スパイラル継手タイプ"), 3);
  EXPECT_EQ(reread().integer("スパイラル継手2"), 30);
}

// The support bars' pitch in m, stored as hundredths; the count from 1.
struct SupportCase {
  const char* name;
  // Goes into the UPDATE as written, quotes included, which is what lets one case store NULL.
  const char* storedPitch;  // SQL
  const char* pitch;        // typed; nullptr leaves the shown one
  const char* count;
  const char* message;      // "" = closes
  // Read just in the cases that close; a refused case leaves it empty.
  const char* storedAfter;
};
std::ostream& operator<<(std::ostream& os, const SupportCase& c) { return os << c.name; }
class SupportBars : public BeamPages, public testing::WithParamInterface<SupportCase> {};

// Sets the stored pitch, opens the page, types the case's texts and closes. A refused page stays
// open with the focus in the box at fault.
TEST_P(SupportBars, OnClose) {
  const SupportCase& c = GetParam();
  set("二受般ピッチ", c.storedPitch);
  set("二受般タイプ", "NULL");
  auto* page = open<SupportBarPage>(9, "Frm_HRK_M10");
  ASSERT_TRUE(page);
  if (c.pitch) page->Text1->setText(QString::fromUtf8(c.pitch));
  page->Text3->setText(QString::fromUtf8(c.count));
  // The message tells which box is at fault: the one about 1 or more belongs to the count, the
  // others to the pitch.
  QWidget* field = std::string(c.message) == "１以上を入力" ? static_cast<QWidget*>(page->Text3) : page->Text1;
  // closeWith gives whether the page closed, which is expected exactly when the case has no
  // message.
  EXPECT_EQ(closeWith(page, c.message, *c.message ? field : nullptr), !*c.message);
  if (*c.message) {
    // A refused page is still open, so it gets values that pass and is closed. The stored values
    // then come from the repair and say nothing about the case, so the test ends here.
    page->Text1->setText(QStringLiteral("1"));
    page->Text3->setText(QStringLiteral("2"));
    ASSERT_TRUE(closeWith(page, ""));
    return;
  }
  EXPECT_EQ(stored("二受般ピッチ"), c.storedAfter);
  // A type stored as Null comes back as 2, the option the page falls back to.
  EXPECT_EQ(reread().integer("二受般タイプ"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SupportBars,
    testing::Values(SupportCase{"shown_as_stored", "'150'", nullptr, "2", "", "150"},
                    SupportCase{"pitch_999", "'150'", "9.99", "2", "", "999"},
                    SupportCase{"pitch_0", "'150'", "0", "2", "", "000"},
                    SupportCase{"pitch_half_up", "'150'", "1.005", "2", "", "101"},
                    SupportCase{"pitch_10", "'150'", "10", "2", "９．９９以下を入力", ""},
                    SupportCase{"null_pitch", "NULL", nullptr, "2", "入力エラー", ""},
                    SupportCase{"count_0", "'150'", nullptr, "0", "１以上を入力", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BeamPages, WidthStopsCheckTheFirstRowWholeBeforeTheSecond) {
  auto* page = open<WidthStopPage>(8, "Frm_HRK_M9");
  ASSERT_TRUE(page);
  // Two faults are set at once, a diameter of 12 in the second row and a pitch of 0 in the first.
  // The message that comes up shows which row is looked at first.
  page->Combo1[1]->setEditText(QStringLiteral("12"));
  page->Text1[0]->setText(QStringLiteral("0"));
  EXPECT_FALSE(closeWith(page, "ピッチエラー", page->Text1[0]));
  page->Text1[0]->setText(QStringLiteral("250"));
  // With the pitch repaired the second row has its turn, and its diameter, there from the start,
  // is refused.
  EXPECT_FALSE(closeWith(page, "径入力エラー", page->Combo1[1]));
  page->Combo1[1]->setEditText(QStringLiteral("13"));
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(reread().text("巾止般ピッチ"), "250");
  EXPECT_EQ(reread().integer("巾止地径"), 13);
}

// The parameter is the SQL value of エンド筋適用タイプ, so Null can be tried like a number.
class EndBarApplies : public BeamPages, public testing::WithParamInterface<const char*> {};

TEST_P(EndBarApplies, ToBothKindsUnlessSmallBeamsOnly) {
  set("エンド筋適用タイプ", GetParam());
  auto* page = open<EndBarPage>(4, "Frm_HRK_M5");
  ASSERT_TRUE(page);
  // Index 1 stands for the stored 2. Null and 0 lead to it as well, and closing writes them as 2.
  EXPECT_EQ(page->options()->index(), 1);
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(reread().integer("エンド筋適用タイプ"), 2);
}

INSTANTIATE_TEST_SUITE_P(Stored, EndBarApplies, testing::Values("NULL", "0", "2"));

// The continuous beam's three fractions on ＯＫ.
struct ContinuousCase {
  const char* name;
  // Three pairs of numerator and denominator, for the outer end, the middle and the inner end in
  // that order.
  std::array<const char*, 6> texts;
  const char* message;  // "" = saved
  int focus;            // the box refused, -1 where the focus stays
};
std::ostream& operator<<(std::ostream& os, const ContinuousCase& c) { return os << c.name; }
class ContinuousEndBars : public BeamPages, public testing::WithParamInterface<ContinuousCase> {};

// Drives the dialog directly, without the page around it: fill the six boxes, press ＯＫ, then look
// at the message, the focus and the stored row.
TEST_P(ContinuousEndBars, OnOk) {
  const ContinuousCase& c = GetParam();
  const auto before = row();
  // The dialog works on the project's own standards. load() comes first because it fills the
  // boxes, and would otherwise overwrite the case's texts.
  ContinuousEndBarDialog dialog({&project, estimator::standards::StandardsTarget::project()});
  dialog.load();
  dialog.show();
  // Without an active window Qt reports no focus widget, and the focus checks below would have
  // nothing to compare.
  QApplication::setActiveWindow(&dialog);
  for (std::size_t i = 0; i < 6; ++i) dialog.Text1[i]->setText(QString::fromUtf8(c.texts[i]));
  // Puts the focus on ＯＫ beforehand, so that a focus that stays can be told from one moved into a
  // box.
  dialog.Command1->setFocus();
  ui::ScriptedMessages shown;
  if (*c.message) shown.expect({QStringLiteral("確認"), QString::fromUtf8(c.message), ui::Icon::Exclamation});
  dialog.Command1->click();
  EXPECT_TRUE(shown.verify()) << shown.report();
  if (*c.message) {
    // A refusal leaves the dialog open, and the whole row must be the same as before, not just the
    // six fraction columns.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(QApplication::focusWidget(), c.focus < 0 ? static_cast<QWidget*>(dialog.Command1) : dialog.Text1[c.focus]);
    expectSameRow(before, row());
    return;
  }
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const StandardsRow r = reread();
  // Samples one number from each of the three fractions, boxes 0, 3 and 5, to show that the pairs
  // go to their own columns.
  EXPECT_EQ(r.integer("連続端部外1"), std::stoi(c.texts[0]));
  EXPECT_EQ(r.integer("連続端部中2"), std::stoi(c.texts[3]));
  EXPECT_EQ(r.integer("連続端部内2"), std::stoi(c.texts[5]));
}

// 1/4 + 1/2 + 1/4 makes 1, while 1/3 + 1/3 + 1/4 makes 11/12 and is refused. In zero_first the sum
// 0/4 + 3/4 + 1/4 would be 1, yet the zero in the first box is refused before the sum is looked
// at. A fault of the sum belongs to no one box, so the focus stays on ＯＫ.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContinuousEndBars,
    testing::Values(ContinuousCase{"quarters", {"1", "4", "1", "2", "1", "4"}, "", -1},
                    ContinuousCase{"not_one", {"1", "3", "1", "3", "1", "4"}, "数値エラー", -1},
                    ContinuousCase{"ninetyninths", {"40", "99", "50", "99", "9", "99"}, "", -1},
                    ContinuousCase{"zero_denominator", {"1", "1", "0", "0", "0", "1"}, "数値エラー", -1},
                    ContinuousCase{"zero_first", {"0", "4", "3", "4", "1", "4"}, "入力エラー", 0},
                    ContinuousCase{"empty_fourth", {"1", "4", "1", "", "1", "4"}, "入力エラー", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BeamPages, TheSingleBeamsMiddleIsWorkedOutBeforeItIsSaved) {
  SingleEndBarDialog dialog({&project, estimator::standards::StandardsTarget::project()});
  dialog.load();
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  // Types the end fraction, runs the calculation and returns the four labels as one text: the
  // middle first, then the end.
  const auto calc = [&](const char* n, const char* d) {
    dialog.Text1[0]->setText(QString::fromUtf8(n));
    dialog.Text1[1]->setText(QString::fromUtf8(d));
    dialog.calculate();
    return dialog.labels[0]->text() + "/" + dialog.labels[1]->text() + " " + dialog.labels[2]->text() + "/" +
           dialog.labels[3]->text();
  };
  // The middle is 1 less twice the end. For 1/4 that is 2/4, shown as 1/2; for 1/5 it is 3/5. An
  // even denominator is halved once and no further, so 0/4 gives 4/4, shown as 2/2.
  EXPECT_EQ(calc("1", "4"), "1/2 1/4");
  EXPECT_EQ(calc("1", "5"), "3/5 1/5");
  EXPECT_EQ(calc("0", "4"), "2/2 0/4");
  {
    ui::ScriptedMessages shown;
    shown.expect({QStringLiteral("確認"), QStringLiteral("分子の値が大きすぎます"), ui::Icon::Exclamation});
    // Two ends of 2/4 take up the whole beam and leave no middle, so the labels keep the result of
    // the calculation before.
    EXPECT_EQ(calc("2", "4"), "2/2 0/4");  // nothing changed
    EXPECT_TRUE(shown.verify()) << shown.report();
  }
  tests::saveScreenshot(dialog, "Frm_K3_S6");
  // Works out 1/4 and then changes the denominator to 6, which leaves labels that no longer fit
  // the boxes.
  calc("1", "4");
  dialog.Text1[1]->setText(QStringLiteral("6"));
  {
    ui::ScriptedMessages shown;
    shown.expect({QStringLiteral("確認"), QStringLiteral("計算ボタンを押して下さい"), ui::Icon::None});
    dialog.Command1->click();
    EXPECT_TRUE(shown.verify()) << shown.report();
    // ＯＫ refuses to save a middle that does not belong to the typed end and moves the focus to the
    // calculate button.
    EXPECT_EQ(QApplication::focusWidget(), dialog.Command3);
  }
  dialog.Command3->click();
  dialog.Command1->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const StandardsRow r = reread();
  EXPECT_EQ(r.integer("単独端部2"), 6);
  // After the second calculation, ends of 1/6 leave 4/6, halved to 2/3. The saved middle is the
  // one worked out for the 6, not for the 4.
  EXPECT_EQ(r.integer("単独中央1"), 2);
  EXPECT_EQ(r.integer("単独中央2"), 3);
}

TEST_F(BeamPages, TheEndBarButtonsOpenTheirDialogs) {
  auto* page = open<EndBarPage>(4, "Frm_HRK_M5");
  ASSERT_TRUE(page);
  tests::saveScreenshot(*page, "Frm_HRK_M5");
  ui::ScriptedDialogs dialogs;
  // The scripted answers stand in for the two dialogs, one accepted and one cancelled; the page
  // has to take both and still close unchanged.
  dialogs.expectRun("Frm_K3_S3", true);
  dialogs.expectRun("Frm_K3_S6", false);
  page->Command3->click();
  page->Command4->click();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  // A scripted dialog never appears on screen, so a real one is built aside for the picture.
  ContinuousEndBarDialog shown({&project, estimator::standards::StandardsTarget::project()});
  shown.load();
  tests::saveScreenshot(shown, "Frm_K3_S3");
  EXPECT_TRUE(closeWith(page, ""));
}

// The joint rules' checks, field by field in their order.
struct RuleCase {
  const char* name;
  int field;  // Text1 to Text20
  const char* text;
  const char* message;  // "" = closes
};
std::ostream& operator<<(std::ostream& os, const RuleCase& c) { return os << c.name; }
class JointRules : public BeamPages, public testing::WithParamInterface<RuleCase> {};

// Changes a single box on an otherwise passing page, so the message and the focus can come from
// that box alone.
TEST_P(JointRules, OnClose) {
  const RuleCase& c = GetParam();
  auto* page = open<BeamJointRulePage>(0, "Frm_HRK_M1");
  ASSERT_TRUE(page);
  page->text(c.field)->setText(QString::fromUtf8(c.text));
  EXPECT_EQ(closeWith(page, c.message, *c.message ? page->text(c.field) : nullptr), !*c.message);
  if (*c.message) {
    // 2 passes both as a count and as a length, so one repair fits whichever box the case used.
    page->text(c.field)->setText(QStringLiteral("2"));
    ASSERT_TRUE(closeWith(page, ""));
  }
}

// A count must be below 10 and may be 0: 9.9 passes, 10 is refused, and "10." is read as 10. A
// length runs from 0.1 to 99.9, so 0.05 and 100 are refused. An empty box is refused in both.
INSTANTIATE_TEST_SUITE_P(Cases, JointRules,
                         testing::Values(RuleCase{"count_10", 1, "10", "個所入力エラー"},
                                         RuleCase{"count_10_dot", 3, "10.", "個所入力エラー"},
                                         RuleCase{"count_9_9", 1, "9.9", ""}, RuleCase{"count_0", 5, "0", ""},
                                         RuleCase{"count_empty", 6, "", "個所入力エラー"},
                                         RuleCase{"length_0_05", 2, "0.05", "梁長入力エラー"},
                                         RuleCase{"length_100", 4, "100", "梁長入力エラー"},
                                         RuleCase{"length_0_1", 2, "0.1", ""}, RuleCase{"length_99_9", 14, "99.9", ""},
                                         RuleCase{"length_empty", 17, "", "梁長入力エラー"},
                                         RuleCase{"last_count_3", 20, "3", ""},
                                         RuleCase{"last_count_bad", 20, "12", "個所入力エラー"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BeamPages, JointRulesWriteBothTablesAsTheCalculationReadsThem) {
  set("継手梁長タイプ", "NULL");
  set("大梁継手梁長タイプ", "1");
  set("小梁継手梁長タイプ", "2");
  auto* page = open<BeamJointRulePage>(0, "Frm_HRK_M1");
  ASSERT_TRUE(page);
  // The three stored types try the three ways to open: Null shows the first entry, 1 shows the
  // second, and 2 has no entry and leaves its box without a choice.
  EXPECT_EQ(page->combo(0)->currentText(), QStringLiteral("梁長"));
  EXPECT_EQ(page->combo(2)->currentText(), QStringLiteral("鉄筋"));
  EXPECT_EQ(page->combo(3)->currentIndex(), -1);
  tests::saveScreenshot(*page, "Frm_HRK_M1");
  page->text(11)->setText(QStringLiteral("2"));
  page->text(14)->setText(QStringLiteral("6"));
  page->text(15)->setText(QStringLiteral("1.5"));
  EXPECT_TRUE(closeWith(page, ""));
  const StandardsRow one = reread(), two = reread("梁基準２");
  // Boxes 11, 14 and 15 belong to the same beam kind, yet its first count is stored in 梁基準 while
  // the second length and third count are in 梁基準２. Reading both tables shows that the split is
  // kept.
  EXPECT_EQ(one.money("大梁継手箇所1").toString(), "2");
  EXPECT_EQ(two.money("大梁継手梁長2").toString(), "6");
  EXPECT_EQ(two.money("大梁継手箇所3").toString(), "1.5");
  // The Null is written as 0, the entry that was shown, whereas the unmatched 2 is left alone.
  EXPECT_EQ(one.integer("継手梁長タイプ"), 0);
  EXPECT_EQ(one.integer("大梁継手梁長タイプ"), 1);
  EXPECT_EQ(one.integer("小梁継手梁長タイプ"), 2);  // never chosen: as stored
}

TEST_F(BeamPages, AJointRuleSaveFailingInTheSecondTableWritesNeither) {
  auto* page = open<BeamJointRulePage>(0, "Frm_HRK_M1");
  ASSERT_TRUE(page);
  const auto before = row();
  // The SQLite trigger refuses updates of the second table. A change already made to the first
  // table has to be undone with it, or half a rule would remain.
  project.exec("CREATE TRIGGER refuse BEFORE UPDATE ON 梁基準２ BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  page->text(1)->setText(QStringLiteral("3"));
  EXPECT_FALSE(closeWith(page, "disk full", nullptr, QStringLiteral("エラーメッセージ"), ui::Icon::Critical));
  expectSameRow(before, row());
  // The typed 3 is still in the box, so the user can try again without entering it a second time.
  EXPECT_EQ(page->text(1)->text(), QStringLiteral("3"));
  project.exec("DROP TRIGGER refuse");
  // The same open page saves once the obstacle is gone: the failed attempt left nothing behind
  // that blocks a second one.
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(reread().money("継手箇所1").toString(), "3");
}

// The web bars' checks in their order.
struct WebCase {
  const char* name;
  // Turns on the project's flag for the international bar sizes, which decides whether a diameter
  // of 57 is taken.
  bool international;
  const char* field;  // object name
  const char* text;
  const char* message;  // "" = closes
};
std::ostream& operator<<(std::ostream& os, const WebCase& c) { return os << c.name; }
class WebBars : public BeamPages, public testing::WithParamInterface<WebCase> {};

// The box is looked up by object name and may be a text box or a combo box. A refused case is put
// back to its opening text and closed again.
TEST_P(WebBars, OnClose) {
  const WebCase& c = GetParam();
  if (c.international) {
    // The flag has to be in the project before the page opens, and deleting first leaves one row
    // with it.
    project.exec("DELETE FROM 物件概要１");
    project.exec("INSERT INTO 物件概要１ (キー, 国際鉄筋フラグ) VALUES (1, 1)");
  }
  auto* page = open<WebBarPage>(7, "Frm_HRK_M8");
  ASSERT_TRUE(page);
  auto* field = page->findChild<QWidget*>(QString::fromUtf8(c.field));
  ASSERT_TRUE(field);
  // One of the two casts gives null, and the code below uses that to tell the kinds of box apart.
  auto* box = qobject_cast<ui::TextBox*>(field);
  auto* combo = qobject_cast<ui::ComboBox*>(field);
  const QString was = box ? box->text() : combo->currentText();
  if (box) {
    // The box must have the focus and then lose it, because leaving is what formats the text. A
    // typed 0 turns into an empty box at that moment, and that is what closing refuses.
    box->setFocus();
    box->setText(QString::fromUtf8(c.text));
    page->Text1[0]->setFocus();  // leaving it shows it in its format
  } else {
    combo->setEditText(QString::fromUtf8(c.text));
  }
  EXPECT_EQ(closeWith(page, c.message, *c.message ? field : nullptr), !*c.message);
  if (*c.message) {
    // The opening text is put back rather than a fixed number, since no single value would suit
    // depths, diameters and counts alike.
    if (box) box->setText(was);
    else combo->setEditText(was);
    EXPECT_TRUE(closeWith(page, ""));
  }
}

// 57 appears twice: refused with the ordinary sizes, taken with the international ones. A diameter
// of 11 is refused with the ordinary ones as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebBars,
    testing::Values(WebCase{"depth_0", false, "Text2", "0", "一般 梁成 入力エラー"},
                    WebCase{"foundation_depth_empty", false, "Text3", "", "地中 梁成 入力エラー"},
                    WebCase{"diameter_11", false, "Combo1(0)", "11", "径入力エラー"},
                    WebCase{"diameter_57", false, "Combo1(1)", "57", "径入力エラー"},
                    WebCase{"diameter_57_international", true, "Combo1(1)", "57", ""},
                    WebCase{"count_0", false, "Text5", "0", "地中 本数 入力エラー"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BeamPages, WebBarsTakeHalfTheColumnWidthOnTheAnchoragesAndTheContinuousRule) {
  set("腹地定着タイプ", "4");
  project.exec("UPDATE 梁基準２ SET 腹筋継手連続タイプ = NULL");
  auto* page = open<WebBarPage>(7, "Frm_HRK_M8");
  ASSERT_TRUE(page);
  // Code 4 has a short form on this page, unlike on the bar settings, where it shows nothing.
  EXPECT_EQ(page->Text1[2]->text(), QStringLiteral("柱巾/2"));
  // A Null rule opens on the first choice, so the page has a value to write even if no one touches
  // it.
  EXPECT_EQ(page->continuous->index(), 0);
  tests::saveScreenshot(*page, "Frm_HRK_M8");
  ui::ScriptedDialogs dialogs;
  // The picker returns type 4 with no symbol, multiple or length: half the column width needs no
  // number of its own.
  dialogs.expectRun("Frm_K3_S1", std::optional<TypeGroup>(TypeGroup{"4", "", "0", "0"}));
  QTest::mouseDClick(page->Text1[0], Qt::LeftButton);
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  page->continuous->setIndex(1);
  EXPECT_TRUE(closeWith(page, ""));
  // The two anchorages reach 4 by different ways, the general one from the picker and the
  // foundation one as stored.
  EXPECT_EQ(reread().integer("腹般定着タイプ"), 4);
  EXPECT_EQ(reread().integer("腹地定着タイプ"), 4);
  // The index is stored as it stands here, 1 for the second choice, and goes to 梁基準２ while the
  // anchorages go to 梁基準.
  EXPECT_EQ(reread("梁基準２").integer("腹筋継手連続タイプ"), 1);
}

// The stirrup form picker in the standards' use: a count from 2 and weld places from 1, whatever
// the form.
struct StirrupCase {
  const char* name;
  // Forms count from 1 and their buttons from 0, hence the c.form - 1 at the click.
  int form;
  const char *count, *welds;
  const char* message;  // "" = picked
};
std::ostream& operator<<(std::ostream& os, const StirrupCase& c) { return os << c.name; }
class StandardStirrupPicker : public testing::TestWithParam<StirrupCase> {};

TEST_P(StandardStirrupPicker, OnAFormButton) {
  const StirrupCase& c = GetParam();
  estimator::standards::screens::Frm_K3_S8 picker;
  picker.setStandardsUse(false);
  picker.show();
  QApplication::setActiveWindow(&picker);
  // The weld box is there before a form is picked, since in this use its number is needed for
  // whichever form follows.
  EXPECT_TRUE(picker.Text2->isVisible());
  // One passing case of form 5 takes the picture, so the cases do not write over each other's
  // file.
  if (c.form == 5 && !*c.message) tests::saveScreenshot(picker, "Frm_K3_S8_standards");
  picker.Text1->setText(QString::fromUtf8(c.count));
  picker.Text2->setText(QString::fromUtf8(c.welds));
  ui::ScriptedMessages shown;
  if (*c.message) shown.expect({QStringLiteral("確認"), QString::fromUtf8(c.message), ui::Icon::Exclamation});
  // A form button checks the boxes and picks in one step; there is no separate ＯＫ.
  picker.Command1(c.form - 1)->click();
  EXPECT_TRUE(shown.verify()) << shown.report();
  // A refusal leaves the pick empty, so a caller cannot mistake the refused texts for a choice.
  ASSERT_EQ(picker.pick().has_value(), !*c.message);
  if (picker.pick()) {
    EXPECT_EQ(picker.pick()->form, c.form);
    EXPECT_EQ(picker.pick()->welds, QString::fromUtf8(c.welds));
  } else {
    // The focus goes to the box the message is about: the count for 2本以上入力, the weld places for
    // the other.
    EXPECT_EQ(QApplication::focusWidget(), std::string(c.message) == "2本以上入力" ? picker.Text1 : picker.Text2);
  }
}

// The count is refused at 1 and when empty. A 0 for the weld places is refused for form 2 as well
// as for form 5, which shows that the form makes no difference.
INSTANTIATE_TEST_SUITE_P(Cases, StandardStirrupPicker,
                         testing::Values(StirrupCase{"form_5", 5, "3", "2", ""},
                                         StirrupCase{"count_1", 1, "1", "2", "2本以上入力"},
                                         StirrupCase{"count_empty", 6, "", "2", "2本以上入力"},
                                         StirrupCase{"places_0", 5, "2", "0", "1か所以上入力"},
                                         StirrupCase{"places_0_form_2", 2, "2", "0", "1か所以上入力"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The count and the weld places take digits, typed or committed by an input method, one row a
// text: a full-width digit is no digit the count reads.
TEST(StirrupPickerBoxes, TakeDigitsTypedOrCommitted) {
  estimator::standards::screens::Frm_K3_S8 picker;
  picker.setStandardsUse(false);
  picker.show();
  QApplication::setActiveWindow(&picker);
  struct Entry {
    const char* text;
    const char* shown;
  };
  // Both boxes go through the same texts, so a filter set on just one of them would be noticed.
  for (QLineEdit* box : {picker.Text1, picker.Text2}) {
    // "あ2" leaves the 2, so the filter works letter by letter and does not throw away the whole
    // text. The full-width １ is dropped like a letter.
    for (const Entry& e : {Entry{"3", "3"}, Entry{"１", ""}, Entry{"a", ""}, Entry{"あ2", "2"}, Entry{"筋", ""}}) {
      SCOPED_TRACE(e.text);
      // Typed keys and text committed by an input method reach a box by different events, so a
      // filter on key presses alone would let the second kind through.
      for (const bool commit : {false, true}) {
        box->clear();
        if (commit) ui::commitText(QString::fromUtf8(e.text), box);
        else ui::typeText(QString::fromUtf8(e.text), box);
        EXPECT_EQ(box->text(), QString::fromUtf8(e.shown)) << (commit ? "committed" : "typed");
      }
    }
    // The shared helpers then hold committed and pasted texts against what typing the same text
    // gives.
    tests::expectCommitsAsTyped(*box, tests::committedTexts(), box->objectName().toStdString());
    tests::expectPastesAsTyped(*box, tests::committedTexts(), box->objectName().toStdString());
  }
}

TEST_F(BeamPages, StirrupsTakeTheFormFromThePickerAndTheRestFromThePage) {
  auto* page = open<StirrupPage>(10, "Frm_HRK_M11");
  ASSERT_TRUE(page);
  tests::saveScreenshot(*page, "Frm_HRK_M11");
  ui::ScriptedDialogs dialogs;
  // The pick carries the form with its count and weld places. The page shows just the form 5 and
  // keeps the other two until it saves.
  dialogs.expectRun("Frm_K3_S8", std::optional<StirrupPick>(StirrupPick{5, QStringLiteral("4"), QStringLiteral("2")}));
  QTest::mouseDClick(page->Text1[4], Qt::LeftButton);
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(page->Text1[4]->text(), "5");
  page->Combo1[4]->setEditText(QStringLiteral("13"));
  // This pitch is refused at 0, while the 0 given to Text3 further down is accepted and stored, so
  // the two boxes follow different rules.
  page->Text2[2]->setText(QStringLiteral("0"));
  EXPECT_FALSE(closeWith(page, "ピッチエラー", page->Text2[2]));
  page->Text2[2]->setText(QStringLiteral("150"));
  page->Text3->setText(QStringLiteral("0"));
  EXPECT_TRUE(closeWith(page, ""));
  const StandardsRow r = reread();
  EXPECT_EQ(r.integer("ST地中形式"), 5);
  // The 4 and the 2 come from the picker; they were never typed on the page.
  EXPECT_EQ(r.integer("ST地中1本数"), 4);
  EXPECT_EQ(r.integer("ST地中5溶接"), 2);
  EXPECT_EQ(r.integer("ST地中径"), 13);
  EXPECT_EQ(r.integer("ST般内ピッチ"), 150);
  EXPECT_EQ(r.integer("スターラップ割付範囲"), 0);
}

// The haunch bars' anchorage texts on close.
struct HaunchCase {
  const char* name;
  // An even number is an anchorage and takes S, D or a plain number; an odd one is the added
  // length and takes a number only.
  int field;  // 0-7: per kind the anchorage, then the length added
  const char* text;
  const char* message;  // "" = closes
  const char* stored;
};
std::ostream& operator<<(std::ostream& os, const HaunchCase& c) { return os << c.name; }
class HaunchAnchorages : public BeamPages, public testing::WithParamInterface<HaunchCase> {};

// Tries one text in one of the eight boxes. The message names the beam kind of the box, and a
// refused box gets its opening text back.
TEST_P(HaunchAnchorages, OnClose) {
  const HaunchCase& c = GetParam();
  auto* page = open<HaunchPage>(6, "Frm_HRK_M7");
  ASSERT_TRUE(page);
  ui::TextBox* box = page->anchorages[static_cast<std::size_t>(c.field)];
  const QString was = box->text();
  box->setText(QString::fromUtf8(c.text));
  EXPECT_EQ(closeWith(page, c.message, *c.message ? box : nullptr), !*c.message);
  if (*c.message) {
    // Boxes of the two sorts take different texts, so the opening text is the repair that suits
    // both.
    box->setText(was);
    ASSERT_TRUE(closeWith(page, ""));
    return;
  }
  // Listed in the order of the boxes, so the case's field number finds its column; a changed order
  // on the page would show up here.
  const char* columns[] = {"基礎大梁ハンチ定着1", "基礎大梁ハンチ定着2", "基礎小梁ハンチ定着1", "基礎小梁ハンチ定着2",
                           "大梁ハンチ定着1",     "大梁ハンチ定着2",     "小梁ハンチ定着1",     "小梁ハンチ定着2"};
  EXPECT_EQ(reread("梁基準２").text(columns[c.field]), c.stored);
}

// The whole text must fit one of the forms: S1 to S4, 1D to 99D, or a number without a leading
// zero. "5D5" starts well and still fails, and "0D" is below the range. An empty box is stored as
// 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, HaunchAnchorages,
    testing::Values(HaunchCase{"S5", 0, "S5", "基礎大梁は S1～S4、1D～99D、または数値で入力してください。", ""},
                    HaunchCase{"S12", 2, "S12", "基礎小梁は S1～S4、1D～99D、または数値で入力してください。", ""},
                    HaunchCase{"D", 4, "D", "大梁は S1～S4、1D～99D、または数値で入力してください。", ""},
                    HaunchCase{"zero_D", 6, "0D", "小梁は S1～S4、1D～99D、または数値で入力してください。", ""},
                    HaunchCase{"D_inside", 6, "5D5", "小梁は S1～S4、1D～99D、または数値で入力してください。", ""},
                    HaunchCase{"leading_zero", 0, "05", "基礎大梁は S1～S4、1D～99D、または数値で入力してください。", ""},
                    HaunchCase{"added_leading_zero", 7, "0150", "小梁は 0～9999 で入力してください。", ""},
                    HaunchCase{"S3", 0, "S3", "", "S3"}, HaunchCase{"d12", 2, "12D", "", "12D"},
                    HaunchCase{"zero", 4, "0", "", "0"}, HaunchCase{"mm999", 6, "999", "", "999"},
                    HaunchCase{"empty", 6, "", "", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BeamPages, HaunchAndHangerComeFromTheirPickers) {
  set("ハンチタイプ", "1");
  set("吊上げタイプ", "NULL");
  auto* page = open<HaunchPage>(6, "Frm_HRK_M7");
  ASSERT_TRUE(page);
  tests::saveScreenshot(*page, "Frm_HRK_M7");
  // A Null hanger type opens as an empty box, not as the first type.
  EXPECT_EQ(page->Text2->text(), "");
  {
    // A real picker is tried first in a block of its own, without the page: its third button gives
    // type 3, as the buttons count from 0.
    estimator::standards::screens::HaunchTypePicker haunch(false);
    tests::saveScreenshot(haunch, "Frm_K3_S4");
    haunch.Command1(2)->click();
    EXPECT_EQ(haunch.chosen(), 3);
  }
  ui::ScriptedDialogs dialogs;
  // From here the pickers are scripted, and the order of the answers is that of the double clicks
  // below.
  dialogs.expectRun("Frm_K3_S4", std::optional<int>(3));
  dialogs.expectRun("Frm_K3_S5", std::optional<int>(2));
  QTest::mouseDClick(page->Text1, Qt::LeftButton);
  QTest::mouseDClick(page->Text2, Qt::LeftButton);
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_TRUE(closeWith(page, ""));
  // The stored 1 is replaced by the pick, and the Null hanger by 2.
  EXPECT_EQ(reread().integer("ハンチタイプ"), 3);
  EXPECT_EQ(reread().integer("吊上げタイプ"), 2);
}

// The hanger picker opens on the current type, on the first for any other.
class HangerPicker : public testing::TestWithParam<std::pair<std::optional<int>, int>> {};

TEST_P(HangerPicker, OkGivesTheChosenType) {
  // The second argument is the stored type, empty where there is none.
  const auto picker = estimator::standards::screens::hangerBarsPicker(false, GetParam().first);
  EXPECT_EQ(picker->objectName(), QStringLiteral("Frm_K3_S5"));
  // ＯＫ is pressed without choosing, so the result is the type the picker opened on.
  picker->Command1->click();
  EXPECT_EQ(picker->chosen(), GetParam().second);
}

// 2 is a type of the picker and stays; no type at all and 7, which has no entry, both give 1.
INSTANTIATE_TEST_SUITE_P(Current, HangerPicker,
                         testing::Values(std::pair<std::optional<int>, int>{2, 2},
                                         std::pair<std::optional<int>, int>{std::nullopt, 1},
                                         std::pair<std::optional<int>, int>{7, 1}));

}  // namespace

namespace {

using estimator::standards::beam::screens::BeamMainJointPage;

// The main-bar joints of the four beam kinds, on the joint rows a new project gets.
class BeamMainJoints : public BeamPages {
 protected:
  // The joints live in a table of their own with a row for each element and diameter, which the
  // base fixture does not fill, so they are copied in addition.
  BeamMainJoints() {
    copyFromFirstStandard([](auto& job) { estimator::project::standards_copy::copyJointSettings(job, 0); });
  }
  // Gives an element's joints as one text such as "6:1 9:1", diameter before type. The inner query
  // sorts them, so two texts can be compared directly, and ifnull turns an element without rows
  // into an empty text.
  std::string joints(int element) {
    return platform::db::asText(project.query(
        "SELECT ifnull(group_concat(径 || ':' || 継手タイプ, ' '), '') FROM (SELECT * FROM 部位径別継手設定 "
        "WHERE 部位コード = ?1 ORDER BY 径)",
        {platform::db::Value(std::int64_t{element})})[0][0]);
  }
  // Counts joint rows under a condition that is put into the SQL as written.
  std::string count(const char* where) {
    return platform::db::asText(project.query(std::string("SELECT count(*) FROM 部位径別継手設定 WHERE ") + where)[0][0]);
  }
  // Deletes before inserting, so it can be called again with another flag and still leave a single
  // row.
  void international(int flag) {
    project.exec("DELETE FROM 物件概要１");
    project.exec("INSERT INTO 物件概要１ (キー, 国際鉄筋フラグ) VALUES (1, " + std::to_string(flag) + ")");
  }
  BeamMainJointPage* openPage() { return open<BeamMainJointPage>(1, "Frm_HRK_M2"); }
};

TEST_F(BeamMainJoints, CloseUnchangedOnTheCopiedRows) {
  // 3, 4, 7 and 8 are the elements behind grid rows 0 to 3, in that order.
  const std::string before = joints(3) + joints(4) + joints(7) + joints(8);
  // Guards the comparison: if the copy had brought no rows, empty before and empty after would
  // pass as unchanged.
  ASSERT_NE(joints(7), "");
  auto* page = openPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->grid()->rowCount(), 4);
  EXPECT_EQ(page->grid()->verticalHeaderItem(1)->text(), QStringLiteral("基礎小梁"));
  EXPECT_EQ(page->grid()->columnCount(), 15);
  // The page has to fit a screen 1366 wide, and 700 is the height allowed for it.
  EXPECT_LE(page->sizeHint().width(), 1366);
  EXPECT_LE(page->sizeHint().height(), 700);
  tests::saveScreenshot(*page, "Frm_HRK_M2");
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(joints(3) + joints(4) + joints(7) + joints(8), before);
}

// A kind without rows is welded throughout; an unreadable kind is welded; a diameter the grid
// has not changes nothing; every cell is written and the calculation reads it back.
TEST_F(BeamMainJoints, EveryCellIsWrittenAndReadBackByTheCalculation) {
  project.exec("DELETE FROM 部位径別継手設定 WHERE 部位コード IN (3, 4, 6, 7, 8)");
  // Each row tries another kind of stored data: a good one, an unreadable type, a diameter of 8
  // that has no column, and an element, 6, that is not on the page.
  project.exec("INSERT INTO 部位径別継手設定 (部位コード, 径, 継手タイプ) VALUES (7, 13, 0), (7, 16, 'x'), (7, 8, 3), "
               "(8, 51, 2), (6, 13, 3)");
  auto* page = openPage();
  ASSERT_TRUE(page);
  // Element 3 has no rows at all, and its cells open as gas-welded instead of empty.
  EXPECT_EQ(page->cell(0, 0)->currentText(), QStringLiteral("ガス"));
  EXPECT_EQ(page->cell(2, 3)->currentText(), QStringLiteral("重ね"));  // 大梁 D13
  EXPECT_EQ(page->cell(2, 4)->currentText(), QStringLiteral("ガス"));  // 'x'
  EXPECT_EQ(page->cell(2, 0)->currentText(), QStringLiteral("ガス"));  // D8 has no column
  EXPECT_EQ(page->cell(3, 14)->currentText(), QStringLiteral("機械"));
  // The index of an entry is also the joint type stored for it, so index 3 is read back as type 3.
  page->cell(1, 2)->setCurrentIndex(3);  // 基礎小梁 D10 welded
  EXPECT_TRUE(closeWith(page, ""));
  // Four elements with 15 diameters make 60 rows: unchanged cells are written as well, and the
  // stray D8 row is gone.
  EXPECT_EQ(count("部位コード IN (3, 4, 7, 8)"), "60");
  // The 0 stored for D13 is kept, the unreadable D16 is now a plain 1, and the diameters without a
  // row were filled with 1.
  EXPECT_EQ(joints(7), "6:1 9:1 10:1 13:0 16:1 19:1 22:1 25:1 28:1 29:1 32:1 35:1 38:1 41:1 51:1");
  EXPECT_EQ(joints(6), "13:3");  // the column's rows stay
  const estimator::calc::beam::BeamLookups lookups(project);
  // The lookup may be empty, so this is asserted before its value is taken.
  ASSERT_TRUE(lookups.jointType(4, 10));
  EXPECT_EQ(*lookups.jointType(4, 10), 3);
  EXPECT_EQ(*lookups.jointType(8, 51), 2);
  EXPECT_EQ(*lookups.jointType(3, 6), 1);
}

TEST_F(BeamMainJoints, TheInternationalSizesGetTwentySixColumnsAndTheFifteenDropTheOthers) {
  international(1);
  auto* page = openPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->grid()->objectName(), QStringLiteral("Spread_International"));
  ASSERT_EQ(page->grid()->columnCount(), 26);
  EXPECT_LE(page->sizeHint().width(), 1366);
  tests::saveScreenshot(*page, "Frm_HRK_M2_international");
  // Changes the last cell of the grid, which exists just with the international sizes.
  page->cell(3, 25)->setCurrentIndex(2);  // 小梁 D57
  EXPECT_TRUE(closeWith(page, ""));
  // Four elements with 26 diameters make 104 rows.
  EXPECT_EQ(count("部位コード IN (3, 4, 7, 8)"), "104");
  EXPECT_EQ(count("部位コード = 8 AND 径 = 57 AND 継手タイプ = 2"), "1");
  settle();
  // The flag is switched while no page is open, as the page picks its columns on opening.
  international(0);
  page = openPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->grid()->columnCount(), 15);
  EXPECT_TRUE(closeWith(page, ""));
  // Saving with the ordinary sizes replaces the rows and does not merge them: the eleven extra
  // diameters are gone, among them the D57 set a moment ago.
  EXPECT_EQ(count("部位コード IN (3, 4, 7, 8)"), "60");
  EXPECT_EQ(count("部位コード IN (3, 4, 7, 8) AND 径 IN (8, 12, 14, 18, 20, 30, 36, 40, 43, 50, 57)"), "0");
}

// The range settings no one edits are written back as read; a Null as the value once shown.
TEST_F(BeamMainJoints, TheHiddenRangesRoundTrip) {
  // Writes a value into the second table. It is put in as SQL, so text needs its own quotes and
  // NULL can be given; with one row in the table no condition is needed.
  auto set2 = [this](const char* column, const char* value) {
    project.exec(std::string("UPDATE [梁基準２] SET [") + column + "] = " + value);
  };
  for (const char* c : {"ガス機械径2FG", "ガス機械径3FG", "ガス機械径4FG", "ガス機械径5FG", "ガス機械タイプ34FG"}) set2(c, "NULL");
  set2("ガス機械径1B", "9");
  set2("ガス機械径6B", "41");
  set2("ガス機械径4B", "8");  // not a listed diameter
  set2("ガス機械タイプ56G", "2");
  set("ガス圧径", "NULL");
  set("主筋タイプ", "1");
  auto* page = openPage();
  ASSERT_TRUE(page);
  EXPECT_TRUE(closeWith(page, ""));
  const StandardsRow two = reread("梁基準２"), one = reread();
  // Joins the four numbers into one text: the Nulls came back as 16, 19, 32 and 35.
  EXPECT_EQ(std::to_string(two.integer("ガス機械径2FG")) + std::to_string(two.integer("ガス機械径3FG")) +
                std::to_string(two.integer("ガス機械径4FG")) + std::to_string(two.integer("ガス機械径5FG")),
            "16193235");
  EXPECT_EQ(two.integer("ガス機械タイプ34FG"), 0);
  // The two ends of the range do not keep what was stored, 9 becoming 6 and 41 becoming 51, while
  // the 8 between them stays although no list has it.
  EXPECT_EQ(two.integer("ガス機械径1B"), 6);
  EXPECT_EQ(two.integer("ガス機械径6B"), 51);
  EXPECT_EQ(two.integer("ガス機械径4B"), 8);
  EXPECT_EQ(two.integer("ガス機械タイプ56G"), 2);
  EXPECT_EQ(one.text("ガス圧径"), "19");
  EXPECT_EQ(one.integer("主筋タイプ"), 1);
}

TEST_F(BeamMainJoints, AFailedInsertWritesNothingAndKeepsThePageOpen) {
  const std::string before = joints(3) + joints(8);
  // A finished save turns a 9 in the matching 1B column into 6, as the test above shows. A 9 still
  // here after the failure speaks for the second table being untouched.
  project.exec("UPDATE [梁基準２] SET ガス機械径1G = 9");
  auto* page = openPage();
  ASSERT_TRUE(page);
  // The trigger refuses element 8 alone, so rows of the elements before it may already be written
  // when the abort comes and have to be undone. It is created after opening, so it meets just the
  // save.
  project.exec("CREATE TRIGGER refuse BEFORE INSERT ON 部位径別継手設定 WHEN NEW.部位コード = 8 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  page->cell(0, 0)->setCurrentIndex(2);
  EXPECT_FALSE(closeWith(page, "disk full", nullptr, QStringLiteral("エラーメッセージ"), ui::Icon::Critical));
  EXPECT_EQ(joints(3) + joints(8), before);
  EXPECT_EQ(reread("梁基準２").integer("ガス機械径1G"), 9);
  // The choice is still in the cell, ready for the second attempt.
  EXPECT_EQ(page->cell(0, 0)->currentIndex(), 2);
  project.exec("DROP TRIGGER refuse");
  EXPECT_TRUE(closeWith(page, ""));
  // The first four characters are the smallest diameter with its type, so they show the 2 chosen
  // in the first cell.
  EXPECT_EQ(joints(3).substr(0, 4), "6:2 ");
}

}  // namespace

namespace {

using estimator::standards::beam::screens::CantileverPage;

// The cantilever page's checks in their order: the fractions, then the chosen anchorages.
struct CantileverCase {
  const char* name;
  // An int rather than a bool, so that a flag of 2 can be tried; the cases with true and false
  // store 1 and 0.
  int summed;  // 梁定着計算加算フラグ: anything but 0 sums the anchorage's parts
  const char* field;  // object name
  const char* text;
  const char* message;  // "" = closes
};
std::ostream& operator<<(std::ostream& os, const CantileverCase& c) { return os << c.name; }
class Cantilever : public BeamPages, public testing::WithParamInterface<CantileverCase> {};

// Sets up a page that passes, spoils one box and closes. The message, the focus and a repaired
// second closing are the same steps as in the other check tests.
TEST_P(Cantilever, OnClose) {
  const CantileverCase& c = GetParam();
  project.exec("DELETE FROM 計算情報");
  project.exec("INSERT INTO 計算情報 (キー, 梁定着計算加算フラグ) VALUES (1, " + std::to_string(c.summed) + ")");
  set("片上定着タイプ", "1");
  set("片上定着記号", "'2'");
  set("片下定着タイプ", "3");
  set("片下定着長さ", "1");
  // The upper group now stands on its symbol line and the lower one on its length line, so Text1
  // and Text6 belong to chosen lines and are checked.
  auto* page = open<CantileverPage>(5, "Frm_HRK_M6");
  ASSERT_TRUE(page);
  auto* box = page->findChild<ui::TextBox*>(QString::fromUtf8(c.field));
  ASSERT_TRUE(box);
  box->setText(QString::fromUtf8(c.text));
  EXPECT_EQ(closeWith(page, c.message, *c.message ? box : nullptr), !*c.message);
  if (*c.message) {
    // 2 passes as a fraction, a symbol and a length alike.
    box->setText(QStringLiteral("2"));
    ASSERT_TRUE(closeWith(page, ""));
  }
}

// With the flag at 0 the symbol must be 1 to 4. With another flag an empty symbol and 0 pass too,
// while 5 is still refused. A length may go up to 9.99.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cantilever,
    testing::Values(CantileverCase{"fraction_empty", false, "txt_HObariS1", "", "大梁は 1～9で入力してください。"},
                    CantileverCase{"fraction_0", false, "txt_HKisoKobariU2", "0", "基礎小梁は 1～9で入力してください。"},
                    CantileverCase{"symbol_0", false, "Text1", "0", "記号入力が不正です"},
                    CantileverCase{"symbol_empty", false, "Text1", "", "記号入力が不正です"},
                    CantileverCase{"symbol_4", false, "Text1", "4", ""},
                    CantileverCase{"symbol_0_summed", true, "Text1", "0", ""},
                    CantileverCase{"symbol_empty_summed", true, "Text1", "", ""},
                    CantileverCase{"symbol_5_summed", true, "Text1", "5", "記号入力が不正です"},
                    CantileverCase{"symbol_0_flag_2", 2, "Text1", "0", ""},
                    CantileverCase{"symbol_empty_flag_2", 2, "Text1", "", ""},
                    CantileverCase{"length_9_99", false, "Text6", "9.99", ""},
                    CantileverCase{"length_10", false, "Text6", "10.0", "長さ入力が不正です"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the page stores reads back in the calculation's reader; a group of no option keeps its
// type, a Null one is written 0, and the boxes of lines not chosen are written too.
TEST_F(BeamPages, CantileverAnchoragesAndFractionsReadBackAsSet) {
  set("片上定着タイプ", "2");
  set("片下定着タイプ", "NULL");
  set("片上定着長さ", "1.5");
  set("片上定着径倍", "NULL");
  auto* page = open<CantileverPage>(5, "Frm_HRK_M6");
  ASSERT_TRUE(page);
  // Type 2 is the multiple, so that box is open for typing and the symbol's is shut.
  EXPECT_TRUE(page->group(0).multiple->isEnabled());
  EXPECT_FALSE(page->group(0).symbol->isEnabled());
  // The length is shown in its two-decimal form although its line is not the chosen one.
  EXPECT_EQ(page->group(0).length->text(), QStringLiteral("1.50"));
  EXPECT_EQ(page->group(0).multiple->text(), QString());
  // A Null type chooses nothing, unlike on pages that fall back to a first option.
  EXPECT_EQ(page->group(1).options->index(), -1);
  tests::saveScreenshot(*page, "Frm_HRK_M6");
  page->group(0).multiple->setText(QStringLiteral("35"));
  page->fraction(12)->setText(QStringLiteral("3"));  // 小梁 上端 n
  page->fraction(13)->setText(QStringLiteral("7"));
  page->group(1).symbol->setText(QString());
  EXPECT_TRUE(closeWith(page, ""));
  const StandardsRow one = reread(), two = reread("梁基準２");
  EXPECT_EQ(one.group("片上定着").type, 2);
  EXPECT_EQ(one.group("片上定着").multiple, 35);
  EXPECT_EQ(one.group("片上定着").length.toString(), "1.5");
  // The -1 is the reader's answer for a missing value, so getting 0 proves that a 0 was really
  // written over the Null.
  EXPECT_EQ(one.integer("片下定着タイプ", -1), 0);
  // An emptied symbol is stored as one blank, not as an empty text.
  EXPECT_EQ(stored("片下定着記号"), " ");
  EXPECT_EQ(two.integer("片持小梁上端鉄筋長1"), 3);
  EXPECT_EQ(two.integer("片持小梁上端鉄筋長2"), 7);
  // The sixteen boxes run four to a beam kind, so 12 and 13 are the first pair of the fourth kind,
  // found at [3][0] in the calculation.
  const auto ratio = estimator::calc::beam::BeamStandards::load(project).cantilevers[3][0];
  EXPECT_EQ(ratio.numerator, 3);
  EXPECT_EQ(ratio.denominator, 7);
  settle();
  // A stored type of no option stays.
  set("片下定着タイプ", "5");
  page = open<CantileverPage>(5, "Frm_HRK_M6");
  ASSERT_TRUE(page);
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(reread().integer("片下定着タイプ"), 5);
}

TEST_F(BeamPages, CantileverEnterGoesRoundTheChosenLines) {
  set("片上定着タイプ", "3");
  set("片下定着タイプ", "1");
  auto* page = open<CantileverPage>(5, "Frm_HRK_M6");
  ASSERT_TRUE(page);
  // The focus starts in the length box, the chosen line of the upper group. Enter passes over the
  // boxes of lines that are not chosen.
  page->group(0).length->setFocus();
  QTest::keyClick(page->group(0).length, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page->group(1).symbol);
  QTest::keyClick(page->group(1).symbol, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page->fraction(0));
  // From the last fraction Enter comes round to the upper group's chosen box, which closes the
  // ring.
  page->fraction(15)->setFocus();
  QTest::keyClick(page->fraction(15), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page->group(0).length);
  {
    ui::ScriptedMessages said;  // only 1 to 9, and it says so
    // The refused key brings a message at once, while typing, instead of waiting for the page to
    // close.
    said.expect({QStringLiteral("確認"), QStringLiteral("「0」は入力できません。\nこの欄には1～9の数字を入力して下さい。")});
    QTest::keyClick(page->fraction(0), Qt::Key_0);
    EXPECT_TRUE(said.verify()) << said.report();
  }
  // Nothing typed into the box but the refused key: nothing half-typed to ask about.
  EXPECT_TRUE(closeWith(page, ""));
}

}  // namespace

namespace {

using estimator::standards::beam::screens::BeamPlatePage;

// The plate page checks the chosen rule's boxes only, group by group; a fault on the top
// storey's tab shows that tab first.
struct BeamPlateCase {
  const char* name;
  int group;
  int rule;  // 1 to 6
  // Boxes are numbered across the rules: 1 to 3 for the first three, then 4 to 6, 7 to 10 and 11
  // to 14.
  int box;   // Text n
  const char* text;
  const char* message;  // "" = closes
};
std::ostream& operator<<(std::ostream& os, const BeamPlateCase& c) { return os << c.name; }
class BeamPlateChecks : public BeamPages, public testing::WithParamInterface<BeamPlateCase> {};

// Makes all eight groups pass, then spoils one box of one group, so that the fault found can only
// be the case's own.
TEST_P(BeamPlateChecks, OnClose) {
  const BeamPlateCase& c = GetParam();
  auto* page = open<BeamPlatePage>(14, "Frm_HRK_M15");
  ASSERT_TRUE(page);
  // Every group on a rule that passes, then the case's.
  for (int g = 0; g < BeamPlatePage::kGroups; ++g) {
    // The first rule needs nothing but its symbol, so a 2 in box 1 is enough for the group to
    // pass.
    page->options(g)->setIndex(0);
    page->text(g, 1)->setText(QStringLiteral("2"));
  }
  page->options(c.group)->setIndex(c.rule - 1);
  // Fills the other boxes of the group with a passing 2, so the rule under test has one box at
  // fault and no more.
  for (int n = 2; n <= 14; ++n) page->text(c.group, n)->setText(QStringLiteral("2"));
  page->text(c.group, c.box)->setText(QString::fromUtf8(c.text));
  // Starts on the first tab, so that a fault in a group of the other tab has to bring that one
  // forward.
  page->SSTab1->setCurrentIndex(0);
  ui::TextBox* box = page->text(c.group, c.box);
  EXPECT_EQ(closeWith(page, c.message, *c.message ? box : nullptr), !*c.message);
  if (*c.message) {
    // Groups 0 to 3 are on the first tab and 4 to 7 on the second: group 6 gives 6 / 4 = 1.
    EXPECT_EQ(page->SSTab1->currentIndex(), c.group / 4);
    box->setText(QStringLiteral("2"));
    ASSERT_TRUE(closeWith(page, ""));
  }
}

// An empty denominator and a 0 have different messages. The last case leaves the symbol box empty
// under the multiple rule and still closes, since that box is not part of the chosen rule.
INSTANTIATE_TEST_SUITE_P(
    Cases, BeamPlateChecks,
    testing::Values(BeamPlateCase{"symbol_empty", 0, 1, 1, "", "記号には数値を入力してください。"},
                    BeamPlateCase{"symbol_5", 2, 1, 1, "5", "記号入力には１～４を入力してください。"},
                    BeamPlateCase{"multiple_empty", 1, 2, 2, "", "径倍入力には数値を入力してください。"},
                    BeamPlateCase{"length_0", 3, 3, 3, "0", ""}, BeamPlateCase{"length_9_99", 3, 3, 3, "9.99", ""},
                    BeamPlateCase{"length_10", 3, 3, 3, "10", "０～９．９９の間で入力してください。"},
                    BeamPlateCase{"rule4_denominator_0", 1, 4, 6, "0", "分母エラー \n分母に０以上を入力してください。"},
                    BeamPlateCase{"rule4_denominator_empty", 1, 4, 6, "", "数値を入力してください。"},
                    BeamPlateCase{"rule5_denominator_0", 6, 5, 9, "0", "分母エラー \n分母に０以上を入力してください。"},
                    BeamPlateCase{"rule6_symbol_5", 5, 6, 14, "5", "記号入力には１～４を入力してください。"},
                    BeamPlateCase{"rule6_denominator_0", 7, 6, 13, "0", "分母エラー \n分母に０以上を入力してください。"},
                    BeamPlateCase{"top_storey_first_box", 4, 4, 4, "", "数値を入力してください。"},
                    BeamPlateCase{"unchosen_boxes_unchecked", 0, 2, 1, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A type of no rule opens as the symbol rule and is written 1; every box is written, a number
// box 0 when it holds none; the calculation's reader gets them as set.
TEST_F(BeamPages, PlateRulesReadBackAsSet) {
  // Sets a column of the second table, where the plate rules are stored; the value is SQL, with
  // its own quotes if it is text.
  auto set2 = [this](const char* column, const char* value) {
    project.exec(std::string("UPDATE [梁基準２] SET [") + column + "] = " + value);
  };
  set2("プレ一般終上タイプ", "NULL");
  set2("プレ一般終上記号", "'3'");
  set2("プレ最上水下タイプ", "5");
  set2("プレ最上水下係数4", "25");
  set2("プレ最上水下係数6", "2");
  set2("プレ最上水下長さ", "1.5");
  auto* page = open<BeamPlatePage>(14, "Frm_HRK_M15");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->closeButton()->objectName(), QStringLiteral("cmdClose"));
  EXPECT_EQ(page->options(0)->index(), 0);
  // The stored 5 opens as index 4, and the rule's own boxes are the ones open for typing: 7 is
  // enabled, 2 is not.
  EXPECT_EQ(page->options(7)->index(), 4);
  EXPECT_TRUE(page->text(7, 7)->isEnabled());
  EXPECT_FALSE(page->text(7, 2)->isEnabled());
  EXPECT_EQ(page->text(7, 3)->text(), QStringLiteral("1.50"));
  EXPECT_LE(page->sizeHint().width(), 1366);
  EXPECT_LE(page->sizeHint().height(), 700);
  tests::saveScreenshot(*page, "Frm_HRK_M15");
  page->SSTab1->setCurrentIndex(1);
  tests::saveScreenshot(*page, "Frm_HRK_M15_top");
  // Box n is stored as factor n - 3, so this 12 goes to 係数7 and the emptied box 11 to 係数8.
  page->text(7, 10)->setText(QStringLiteral("12"));
  page->text(7, 11)->setText(QString());  // a box of another rule
  // Index 5 is the sixth rule, whose boxes 11 to 14 then need values that pass.
  page->options(2)->setIndex(5);
  for (int n : {11, 12, 13, 14}) page->text(2, n)->setText(QStringLiteral("3"));
  EXPECT_TRUE(closeWith(page, ""));
  const StandardsRow two = reread("梁基準２");
  EXPECT_EQ(two.integer("プレ一般終上タイプ"), 1);
  EXPECT_EQ(two.text("プレ一般終上記号"), "3");
  EXPECT_EQ(two.integer("プレ最上水下タイプ"), 5);
  EXPECT_EQ(two.integer("プレ最上水下係数4"), 25);
  EXPECT_EQ(two.integer("プレ最上水下係数7"), 12);
  // With -1 as the answer for a missing value, 0 shows that the empty box was written as a number.
  EXPECT_EQ(two.integer("プレ最上水下係数8", -1), 0);
  EXPECT_EQ(two.money("プレ最上水下長さ").toString(), "1.5");
  EXPECT_EQ(two.integer("プレ一般水上タイプ"), 6);
  EXPECT_EQ(two.integer("プレ一般水上係数11"), 3);
  const auto plates = estimator::calc::beam::BeamStandards::load(project).plates;
  // The three indexes split up the page's group number: 4 + 2 + 1 is group 7, and [0][1][0] below
  // is group 2. The factors count from 0 here, so factors[3] is 係数4.
  EXPECT_EQ(plates[1][1][1].type, 5);  // 最上 水 下
  EXPECT_EQ(plates[1][1][1].factors[3], 25);
  EXPECT_EQ(plates[1][1][1].factors[6], 12);
  // The eleventh factor is a symbol and is kept as text apart from the others.
  EXPECT_EQ(plates[0][1][0].factor11, "3");
}

}  // namespace

namespace {

using estimator::standards::beam::screens::JunctionPage;
using estimator::standards::beam::screens::JunctionPicture;

// The junction page's checks in their order; the boxes named by object name.
struct JunctionCase {
  const char* name;
  const char* field;
  const char* text;
  const char* message;  // "" = closes
  const char* also = nullptr;  // a second box set to `alsoText` first
  const char* alsoText = "";
};
std::ostream& operator<<(std::ostream& os, const JunctionCase& c) { return os << c.name; }
class JunctionChecks : public BeamPages, public testing::WithParamInterface<JunctionCase> {};

// Fills the page with values that pass, applies the case and closes. The second box, where a case
// names one, is set before the box under test.
TEST_P(JunctionChecks, OnClose) {
  const JunctionCase& c = GetParam();
  auto* page = open<JunctionPage>(13, "Frm_HRK_M14");
  ASSERT_TRUE(page);
  // A row that passes: S 0.5 < D <= 1, a diameter, a pitch for the first.
  for (int g = 0; g < 3; ++g) {
    // The limits come in pairs: the even box is the lower one of a row and the odd box the upper.
    page->Text1[std::size_t(2 * g)]->setText(QStringLiteral("0.5"));
    page->Text1[std::size_t(2 * g + 1)]->setText(QStringLiteral("1"));
    page->Combo2[std::size_t(g)]->setCurrentIndex(3);
  }
  // Text2[0] is the first row's count and Text2[3] its pitch. Just one of them may be filled, so
  // the passing page has the pitch and no count.
  page->Text2[0]->setText(QString());
  for (int i : {1, 2, 3}) page->Text2[std::size_t(i)]->setText(QStringLiteral("200"));
  for (ui::TextBox* b : page->lengths) b->setText(QStringLiteral("0"));
  if (c.also) page->findChild<ui::TextBox*>(QString::fromUtf8(c.also))->setText(QString::fromUtf8(c.alsoText));
  auto* box = page->findChild<ui::TextBox*>(QString::fromUtf8(c.field));
  ASSERT_TRUE(box);
  box->setText(QString::fromUtf8(c.text));
  EXPECT_EQ(closeWith(page, c.message, *c.message ? box : nullptr), !*c.message);
  if (*c.message) {
    // Repairs the limits, counts, pitches and lengths together, so the same lines serve whichever
    // box the case spoiled.
    for (ui::TextBox* b : page->lengths) b->setText(QStringLiteral("0"));
    page->Text1[0]->setText(QStringLiteral("0.5"));
    page->Text1[1]->setText(QStringLiteral("1"));
    page->Text2[0]->setText(QString());
    for (int i : {1, 2, 3}) page->Text2[std::size_t(i)]->setText(QStringLiteral("200"));
    ASSERT_TRUE(closeWith(page, ""));
  }
}

// Equal limits pass; a lower limit of 1.5 over an upper one of 1 does not. Count and pitch of the
// first row exclude each other, and one of them must be there. The lengths follow the haunch
// page's forms, and the message names the row they belong to.
INSTANTIATE_TEST_SUITE_P(
    Cases, JunctionChecks,
    testing::Values(JunctionCase{"range_equal", "Text1(1)", "0.5", ""},
                    JunctionCase{"range_reversed", "Text1(0)", "1.5", "判断基準の不等号が不正です。"},
                    JunctionCase{"range_10", "Text1(1)", "10", "判断基準は９．９９以下で入力して下さい。"},
                    JunctionCase{"range_9_99", "Text1(1)", "9.99", ""},
                    JunctionCase{"range_empty", "Text1(0)", "", "判断基準はすべて入力してください。"},
                    JunctionCase{"count_and_pitch", "Text2(0)", "2", "ピッチ、または本数のみ入力して下さい。"},
                    JunctionCase{"count_0", "Text2(0)", "0", "本数を1以上で入力して下さい。", "Text2(3)", ""},
                    JunctionCase{"count_alone", "Text2(0)", "4", "", "Text2(3)", ""},
                    JunctionCase{"neither", "Text2(0)", "", "ピッチ、または本数を入力して下さい。", "Text2(3)", ""},
                    JunctionCase{"pitch_0", "Text2(2)", "0", "ピッチを1以上で入力して下さい。"},
                    JunctionCase{"length_25D", "txt_TeiTHokyo11", "25D", ""},
                    JunctionCase{"length_S4", "txt_TugYHokyo1", "S4", ""},
                    JunctionCase{"length_S5", "txt_TeiTHokyo21", "S5", "縦補強②は S1～S4、1D～99D、または数値で入力してください。"},
                    JunctionCase{"length_0D", "txt_TugTHokyo11", "0D", "縦補強①は S1～S4、1D～99D、または数値で入力してください。"},
                    JunctionCase{"length_5D5", "txt_TeiYHokyo1", "5D5", "横補強は S1～S4、1D～99D、または数値で入力してください。"},
                    JunctionCase{"length_D", "txt_TugYHokyo1", "D", "横補強は S1～S4、1D～99D、または数値で入力してください。"},
                    JunctionCase{"length_012", "txt_TugYHokyo2", "012", "横補強は S1～S4、1D～99D、または数値で入力してください。"},
                    JunctionCase{"length_9999", "txt_TeiTHokyo12", "9999", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// What the page stores reads back in the calculation's reader as set; a count of 0 opens empty
// and an empty one is written 0; a grade of no entry is written blank; blank lengths 0.
TEST_F(BeamPages, JunctionBarsReadBackAsSet) {
  auto set2 = [this](const char* column, const char* value) {
    project.exec(std::string("UPDATE [梁基準２] SET [") + column + "] = " + value);
  };
  set2("縦補強1本数", "'0'");
  set2("縦補強1ピッチ", "150");
  // 'x' matches no grade, so its box opens without a choice and is stored as a blank.
  set2("縦補強2鉄筋材種", "'x'");
  set2("横補強STPフラグ", "1");
  set2("縦補強1判断基準S", "'0.5'");
  set2("縦補強1鉄筋材種", "'4'");
  project.exec("DELETE FROM 物件概要３鉄筋");
  // Two grades are in the project but one is marked as selected, so the list holds "4 SD345" and
  // leaves the other out.
  project.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称, 選択区分) VALUES ('4', 'SD345', 1), ('5', 'SD390', 0)");
  auto* page = open<JunctionPage>(13, "Frm_HRK_M14");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->Image1->pictureName(), QStringLiteral("Hari_k14yoko"));
  EXPECT_EQ(page->Text2[0]->text(), QString());
  EXPECT_EQ(page->Text2[3]->text(), QStringLiteral("150"));
  EXPECT_EQ(page->Text1[0]->text(), QStringLiteral("0.50"));
  EXPECT_EQ(page->Combo1[1]->currentIndex(), -1);
  ASSERT_EQ(page->Combo1[0]->count(), 1);
  EXPECT_EQ(page->Combo1[0]->currentText(), QStringLiteral("4 SD345"));
  EXPECT_TRUE(page->chk_STP2->isChecked());
  EXPECT_LE(page->sizeHint().width(), 1366);
  EXPECT_LE(page->sizeHint().height(), 700);
  // The picture follows the focus: entering a box of the second row brings up the view of the
  // second vertical bars.
  page->Combo2[1]->setFocus();
  EXPECT_EQ(page->Image1->pictureName(), QStringLiteral("Hari_k14Tate2"));
  tests::saveScreenshot(*page, "Frm_HRK_M14");
  page->Text1[5]->setText(QStringLiteral("2.5"));
  // The lengths go two to a row, so 2 and 3 are both anchorages of the second row, one typed and
  // one emptied.
  page->lengths[2]->setText(QStringLiteral("S2"));
  page->lengths[3]->setText(QString());
  page->chk_STP1->setChecked(true);
  ASSERT_TRUE(closeWith(page, ""));
  const auto bars = estimator::calc::beam::BeamStandards::load(project).connectionBars;
  // The empty count is read as 0 by the calculation, which then has the pitch of 150 to go by.
  EXPECT_EQ(bars[0].count, 0);
  EXPECT_EQ(bars[0].pitch, 150);
  EXPECT_EQ(bars[0].from.toString(), "0.5");
  EXPECT_EQ(bars[2].to.toString(), "2.5");
  EXPECT_EQ(stored2("縦補強2鉄筋材種"), " ");
  EXPECT_EQ(bars[0].grade, "4");
  // chk_STP1 belongs to the second row and chk_STP2 to the third, so bars[1] has the flag just
  // ticked and bars[2] the one that was stored.
  EXPECT_EQ(bars[1].stirrupFlag, 1);
  EXPECT_EQ(bars[1].anchorage1, "S2");
  EXPECT_EQ(bars[1].anchorage2, "0");
  EXPECT_EQ(bars[2].stirrupFlag, 1);
  EXPECT_EQ(stored2("縦補強1本数"), "0");
}

TEST(JunctionPictures, DrawEveryViewInCode) {
  JunctionPicture picture;
  for (auto view : {JunctionPicture::FirstVertical, JunctionPicture::SecondVertical, JunctionPicture::Horizontal, JunctionPicture::All}) {
    picture.setView(view);
    // Grabbing renders the widget without a window on the screen, and no picture file is read for
    // it.
    const QImage image = picture.grab().toImage();
    // Marked bars are drawn red.
    bool red = false;
    // Looks for one pixel with strong red and little green and stops at the first, which leaves
    // room for blended edges of the lines.
    for (int y = 0; y < image.height() && !red; ++y)
      for (int x = 0; x < image.width() && !red; ++x) red = image.pixelColor(x, y).red() > 150 && image.pixelColor(x, y).green() < 80;
    EXPECT_TRUE(red) << picture.pictureName().toStdString();
    tests::saveScreenshot(picture, picture.pictureName());
  }
}

}  // namespace

namespace {

using estimator::standards::beam::screens::BeamJointRulePage;
using estimator::standards::beam::screens::BeamPlatePage;
using estimator::standards::beam::screens::CantileverPage;
using estimator::standards::beam::screens::HaunchPage;
using estimator::standards::beam::screens::JunctionPage;

// A page closed while the cursor is still in a box writes the value as the box would show it.
TEST_F(BeamPages, JointRulesClosedInABoxWriteItsShownValue) {
  auto* page = open<BeamJointRulePage>(0, "Frm_HRK_M1");
  ASSERT_TRUE(page);
  // Setting the text does not leave the box, so the value is still unformatted when the page
  // closes.
  page->text(2)->setText(QStringLiteral("6.25"));   // length, "#0.0"
  page->text(3)->setText(QStringLiteral(".25"));    // count, "0.0"
  EXPECT_TRUE(closeWith(page, ""));
  // Rounded half up to one decimal: 6.25 gives 6.3 and .25 gives 0.3. Rounding to the even digit
  // would give 6.2 and 0.2.
  EXPECT_EQ(reread().money("継手梁長").toString(), "6.3");
  EXPECT_EQ(reread().money("継手箇所2").toString(), "0.3");
}

// Tab follows each sentence as it reads (count, basis, length, count, length, count), kind by
// kind, with the close button last.
TEST_F(BeamPages, JointRulesTabFollowsTheSentences) {
  auto* page = open<BeamJointRulePage>(0, "Frm_HRK_M1");
  ASSERT_TRUE(page);
  // Takes the places where the order could go wrong: into and out of a basis box, from one kind to
  // the next, and from the last box to the close button.
  const std::pair<QWidget*, QWidget*> steps[] = {
      {page->text(1), page->combo(0)}, {page->combo(0), page->text(2)}, {page->text(5), page->text(6)},
      {page->text(6), page->combo(1)}, {page->text(20), page->closeButton()}};
  for (const auto& [from, to] : steps) {
    // Each step sets its own starting point, so one wrong move does not spoil those after it.
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), to) << from->objectName().toStdString();
  }
  EXPECT_TRUE(closeWith(page, ""));
}

// The web-bar page's depth caption stands on grey, and the continuous-beam frame holds its two
// choices one above the other.
TEST_F(BeamPages, WebBarsDepthCaptionGreyAndChoicesStacked) {
  auto* page = open<WebBarPage>(7, "Frm_HRK_M8");
  ASSERT_TRUE(page);
  QLabel* depth = nullptr;
  // The caption is found by its text.
  for (QLabel* l : page->findChildren<QLabel*>())
    if (l->text() == QStringLiteral("梁成")) depth = l;
  ASSERT_TRUE(depth);
  const QImage shot = depth->grab().toImage();
  // The pixel one in from the corner lies beside the letters and so shows the background.
  EXPECT_EQ(QColor(shot.pixel(1, 1)), QColor(192, 192, 192));
  auto* same = page->findChild<QRadioButton*>(QStringLiteral("Option1(0)"));
  auto* byRule = page->findChild<QRadioButton*>(QStringLiteral("Option1(1)"));
  ASSERT_TRUE(same && byRule);
  EXPECT_EQ(same->x(), byRule->x());
  // The first choice must end above the start of the second, so the two may not overlap either.
  EXPECT_LT(same->geometry().bottom(), byRule->y());
  tests::saveScreenshot(*page, "Frm_HRK_M8_layout");
  EXPECT_TRUE(closeWith(page, ""));
}

// The stirrup table lays the six places side by side under 一般梁 and 基礎梁, with the form,
// diameter and pitch as its lines, on a grey panel.
TEST_F(BeamPages, StirrupPlacesStandSideBySide) {
  auto* page = open<StirrupPage>(10, "Frm_HRK_M11");
  ASSERT_TRUE(page);
  // Starts at 1 because each place is compared with the one to its left.
  for (int i = 1; i < 6; ++i) {
    const auto e = static_cast<std::size_t>(i);
    EXPECT_EQ(page->Text1[e]->y(), page->Text1[0]->y()) << i;
    EXPECT_GT(page->Text1[e]->x(), page->Text1[e - 1]->x()) << i;
  }
  for (std::size_t i = 0; i < 6; ++i) {
    // Tops are compared with the bottom edges above them, so the three lines have to be clear of
    // each other and not merely in order.
    EXPECT_GT(page->Combo1[i]->y(), page->Text1[i]->geometry().bottom()) << i;
    EXPECT_GT(page->Text2[i]->y(), page->Combo1[i]->geometry().bottom()) << i;
  }
  const QImage shot = page->grab().toImage();
  // The middle of the gap between the first two form boxes, moved down two pixels from their top
  // edge, is bare panel.
  const QPoint between = (page->Text1[0]->geometry().topRight() + page->Text1[1]->geometry().topLeft()) / 2;
  EXPECT_EQ(QColor(shot.pixel(between + QPoint(0, 2))), QColor(192, 192, 192));
  tests::saveScreenshot(*page, "Frm_HRK_M11_table");
  EXPECT_TRUE(closeWith(page, ""));
}

TEST_F(BeamPages, TopAnchorageWithoutAChoiceShowsEveryLabelBlack) {
  // Null and 0 both mean that no choice is stored, so the page has to look the same for them.
  for (const char* stored : {"NULL", "0"}) {
    set("最上定着終タイプ", stored);
    auto* page = open<ChoicePage>(3, "Frm_HRK_M4");
    ASSERT_TRUE(page);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(page->label(i)->palette().color(QPalette::WindowText), QColor(0, 0, 0)) << stored << " label " << i;
    tests::saveScreenshot(*page, QStringLiteral("Frm_HRK_M4_none_") + QString::fromUtf8(stored));
    // Choosing the second rule greys the label of the first, which shows that the black above came
    // from having no choice and not from labels that do not change.
    page->options()->setValue(2);
    EXPECT_EQ(page->label(0)->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    EXPECT_EQ(page->label(1)->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_TRUE(closeWith(page, ""));
    // Carries out the closed page's pending deletion, so the next round starts without the old
    // page.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Enter towards a frame with no line chosen keeps the focus where it is.
TEST_F(BeamPages, CantileverEnterTowardsAFrameWithoutAChoiceStays) {
  set("片上定着タイプ", "2");
  set("片下定着タイプ", "0");
  auto* page = open<CantileverPage>(5, "Frm_HRK_M6");
  ASSERT_TRUE(page);
  // Where to start, which way to go and where the focus should end up; a target equal to the start
  // means that it stays.
  struct Step {
    QWidget* from;
    bool back;
    QWidget* to;
  };
  // The ring is the upper group, the lower group, the fractions and round again. The lower group
  // blocks the way from both sides here, while the way past the ends of the ring is still open.
  const Step steps[] = {
      {page->group(0).multiple, false, page->group(0).multiple},  // 下端 has nothing chosen
      {page->fraction(0), true, page->fraction(0)},                // back towards 下端
      {page->fraction(15), false, page->group(0).multiple},        // round to 上端's chosen box
      {page->group(0).multiple, true, page->fraction(15)},
  };
  for (const Step& s : steps) {
    s.from->setFocus();
    QTest::keyClick(s.from, Qt::Key_Return, s.back ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(QApplication::focusWidget(), s.to) << s.from->objectName().toStdString() << (s.back ? " back" : "");
  }
  EXPECT_TRUE(closeWith(page, ""));
  // The first page must be gone before the second one is opened under the same name.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  set("片上定着タイプ", "0");
  page = open<CantileverPage>(5, "Frm_HRK_M6");
  ASSERT_TRUE(page);
  // Now the upper group is the one without a choice, so the way round from the last fraction is
  // blocked too.
  page->fraction(15)->setFocus();
  QTest::keyClick(page->fraction(15), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page->fraction(15));  // 上端 has nothing chosen
  EXPECT_TRUE(closeWith(page, ""));
}

// A number typed as a line's first value loses its leading zeros on leaving; symbols stay.
struct LeadingZeroCase {
  const char* name;
  int page;          // 6 haunches, 13 junction bars
  const char* box;
  const char* typed;
  const char* shown;
};
std::ostream& operator<<(std::ostream& os, const LeadingZeroCase& c) { return os << c.name; }
class FirstAnchorageFields : public BeamPages, public testing::WithParamInterface<LeadingZeroCase> {};

TEST_P(FirstAnchorageFields, LoseLeadingZerosOnLeaving) {
  const LeadingZeroCase& c = GetParam();
  // The two pages are different types, so one branch is cast to their common base to give the
  // expression a single type.
  estimator::standards::screens::StandardsPage* page =
      c.page == 6 ? static_cast<estimator::standards::screens::StandardsPage*>(open<HaunchPage>(6, "Frm_HRK_M7"))
                  : open<JunctionPage>(13, "Frm_HRK_M14");
  ASSERT_TRUE(page);
  auto* box = page->findChild<ui::TextBox*>(QString::fromUtf8(c.box));
  ASSERT_TRUE(box);
  const QString was = box->text();
  box->setFocus();
  box->selectAll();
  // Real key presses followed by Tab: the zeros are dropped on leaving the box, not while typing.
  QTest::keyClicks(box, QString::fromUtf8(c.typed));
  QTest::keyClick(box, Qt::Key_Tab);
  EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
  // The opening text goes back, so the page closes without a message about the typed one.
  box->setText(was);
  EXPECT_TRUE(closeWith(page, ""));
}

// Plain numbers lose their zeros, 007 becoming 7, while S2 and 12D are kept as typed. A text of
// "05" still standing in a haunch box on close is refused, which the dropping of zeros on leaving
// avoids.
INSTANTIATE_TEST_SUITE_P(Cases, FirstAnchorageFields,
                         testing::Values(LeadingZeroCase{"haunch_05", 6, "txt_HObari1", "05", "5"},
                                         LeadingZeroCase{"haunch_S2", 6, "txt_HKisoObari1", "S2", "S2"},
                                         LeadingZeroCase{"haunch_12D", 6, "txt_HKobari1", "12D", "12D"},
                                         LeadingZeroCase{"junction_007", 13, "txt_TeiTHokyo11", "007", "7"},
                                         LeadingZeroCase{"junction_05", 13, "txt_TeiTHokyo21", "05", "5"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every denominator takes 1 to 9 only.
TEST_F(BeamPages, PlateDenominatorsDropZero) {
  auto* page = open<BeamPlatePage>(14, "Frm_HRK_M15");
  ASSERT_TRUE(page);
  // Boxes 6, 9 and 13 are the denominators of the fourth, fifth and sixth rule.
  for (int n : {6, 9, 13}) {
    ui::TextBox* box = page->text(0, n);
    const QString was = box->text();
    // The rule of the box may not be the chosen one, and a disabled box would take no keys.
    box->setEnabled(true);
    int refused = 0;
    // Counts the refusals instead of showing a message, so the test can tell a refused key from
    // one that was merely lost.
    box->setRefusalNotice([&refused](QChar) { ++refused; });
    box->setText(QString());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_0);
    EXPECT_EQ(box->text(), QString()) << "Text" << n;
    EXPECT_EQ(refused, 1) << "Text" << n;
    QTest::keyClick(box, Qt::Key_7);
    EXPECT_EQ(box->text(), QStringLiteral("7")) << "Text" << n;
    // The opening value is put back, so closing meets the page as it was.
    box->setText(was);
  }
  EXPECT_TRUE(closeWith(page, ""));
}

// Enter on an option goes to the first box of its own line, Shift+Enter to the last.
TEST_F(BeamPages, PlateEnterOnAnOptionGoesIntoItsLine) {
  auto* page = open<BeamPlatePage>(14, "Frm_HRK_M15");
  ASSERT_TRUE(page);
  // Kept to restore the choice at the end; it may be empty, which setValue takes as well.
  const std::optional<int> was = page->options(0)->value();
  struct Step {
    int option;
    bool back;
    int to;
  };
  // The pairs mark out the boxes of a line: 4 to 6 for the fourth option, 7 to 10 for the fifth
  // and 11 to 14 for the sixth. A line of one box gives the same target in both directions.
  for (const Step& s : {Step{1, false, 1}, Step{3, true, 3}, Step{4, false, 4}, Step{4, true, 6}, Step{5, false, 7},
                        Step{5, true, 10}, Step{6, false, 11}, Step{6, true, 14}}) {
    // The number in the name is the option and the one in brackets the group, here the first.
    auto* option = page->findChild<QRadioButton*>(QStringLiteral("Option%1(0)").arg(s.option));
    ASSERT_TRUE(option);
    // The click chooses the rule, which opens its boxes; Enter could not move into a disabled one.
    option->click();
    option->setFocus();
    QTest::keyClick(option, Qt::Key_Return, s.back ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(QApplication::focusWidget(), page->text(0, s.to)) << "Option" << s.option << (s.back ? " back" : "");
  }
  page->options(0)->setValue(was);
  EXPECT_TRUE(closeWith(page, ""));
}

// The junction page's check boxes are places of its Enter ring.
TEST_F(BeamPages, JunctionEnterMovesOnFromTheCheckBoxes) {
  auto* page = open<JunctionPage>(13, "Frm_HRK_M14");
  ASSERT_TRUE(page);
  page->chk_STP1->setFocus();
  QTest::keyClick(page->chk_STP1, Qt::Key_Return);
  // The box ticked belongs to the second row, so Enter leads to the lower limit of the third.
  EXPECT_EQ(QApplication::focusWidget(), page->Text1[4]);
  page->chk_STP2->setFocus();
  QTest::keyClick(page->chk_STP2, Qt::Key_Return, Qt::ShiftModifier);
  // Shift+Enter goes backwards, from the third row's check box to a pitch box.
  EXPECT_EQ(QApplication::focusWidget(), page->Text2[2]);
  EXPECT_TRUE(closeWith(page, ""));
}

}  // namespace

namespace {

// A stored 0 depth or count opens as it stands, so the page closes on it untouched; only a 0
// typed (and so shown empty on leaving) is refused.
struct WebStoredCase {
  const char* column;
  const char* field;
};
// The parameter pairs a column with the box that shows it, so the stored 0 can be followed to the
// screen and back.
class WebBarsStored : public BeamPages, public testing::WithParamInterface<WebStoredCase> {};

TEST_P(WebBarsStored, ZeroOpensAsStoredAndClosesUnchanged) {
  const WebStoredCase& c = GetParam();
  set(c.column, "'0'");
  auto* page = open<WebBarPage>(7, "Frm_HRK_M8");
  ASSERT_TRUE(page);
  auto* box = page->findChild<ui::TextBox*>(QString::fromUtf8(c.field));
  ASSERT_TRUE(box);
  // Opening does not run the formatting that leaving does, so the 0 is visible and the page
  // accepts it.
  EXPECT_EQ(box->text(), QStringLiteral("0"));
  EXPECT_TRUE(closeWith(page, ""));
  // Compares the raw stored text, so a 0 changed to an empty text or a padded number would be
  // noticed.
  EXPECT_EQ(platform::db::asText(project.query(std::string("SELECT [") + c.column + "] FROM [梁基準]")[0][0]), "0");
}

// The box names serve as test names, because GoogleTest wants letters and digits there and the
// column names are Japanese.
INSTANTIATE_TEST_SUITE_P(Columns, WebBarsStored,
                         testing::Values(WebStoredCase{"腹般成長さ", "Text2"}, WebStoredCase{"腹地成長さ", "Text3"},
                                         WebStoredCase{"腹般本数", "Text4"}, WebStoredCase{"腹地本数", "Text5"}),
                         [](const auto& info) { return std::string(info.param.field); });

TEST_F(BeamPages, TheBottomDifferenceFrameHoldsItsNoteBesideTheOptions) {
  auto* page = open<ChoicePage>(12, "Frm_HRK_M13");
  ASSERT_TRUE(page);
  auto* frame = page->findChild<QGroupBox*>(QStringLiteral("Frame3"));
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->title(), QStringLiteral("基礎大梁底差"));
  QStringList texts;
  // Collects the labels inside this frame, so a note placed elsewhere on the page would not count.
  for (QLabel* l : frame->findChildren<QLabel*>()) texts << l->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("基礎との底差100㎜を"))) << texts.join(u'|').toStdString();
  tests::saveScreenshot(*page, "Frm_HRK_M13_note");
  EXPECT_TRUE(closeWith(page, ""));
}

TEST_F(BeamPages, SpiralJointEnterInTheLapBoxKeepsTheFocus) {
  set("スパイラル継手タイプ", "2");
  auto* page = open<SpiralJointPage>(11, "Frm_HRK_M12");
  ASSERT_TRUE(page);
  page->activateWindow();
  page->Text3->setFocus();
  // Enter has no next place from this box, and Shift+Enter has none before it, so the focus must
  // not leave in either direction.
  QTest::keyClick(page->Text3, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page->Text3);
  QTest::keyClick(page->Text3, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), page->Text3);
  EXPECT_TRUE(closeWith(page, ""));
}

}  // namespace

namespace {

// The stirrup form picker names its forms under their drawings and tells what the count means.
TEST(StirrupFormPicker, NamesTheFormsAndTheCountUnderTheDrawings) {
  estimator::standards::screens::Frm_K3_S8 picker;
  picker.setStandardsUse(false);
  picker.show();
  // Gives "(none)" for a label that does not exist, so a failure tells a missing label from an
  // empty one.
  const auto labelText = [&picker](const char* name) {
    auto* l = picker.findChild<QLabel*>(QString::fromUtf8(name));
    return l ? l->text() : QStringLiteral("(none)");
  };
  EXPECT_EQ(labelText("Label1"), QStringLiteral("ｽﾀｰﾗｯﾌﾟ本数"));
  EXPECT_EQ(labelText("Label8"), QStringLiteral("･･･ 破線本数＋２ を入力（形式1･5･6･7）"));
  EXPECT_EQ(labelText("Label9"), QStringLiteral("･･･ １巻当りを入力（形式5）"));
  // form → the name shown under its button, "" for a drawing without a name
  const char* names[] = {"一般", "", "", "スパイラル", "溶接付き", "２つ割り", "２つ割り"};
  // Compares the place of the button with that of the labels: nothing in the widgets links a name
  // to its form.
  for (int i = 0; i < 7; ++i) {
    QPushButton* button = picker.Command1(i);
    QString under;
    // A label counts as the button's name if it is visible, starts within 30 pixels below the
    // button's lower edge and has its centre within the button's width. Where none fits, the text
    // stays empty, as for forms 2 and 3.
    for (QLabel* l : picker.findChildren<QLabel*>()) {
      const QRect g = l->geometry();
      if (l->isVisible() && g.top() >= button->geometry().bottom() && g.top() < button->geometry().bottom() + 30 &&
          g.center().x() > button->geometry().left() && g.center().x() < button->geometry().right())
        under = l->text();
    }
    EXPECT_EQ(under, QString::fromUtf8(names[i])) << "form " << i + 1;
  }
  tests::saveScreenshot(picker, "Frm_K3_S8_names");
}

}  // namespace
