// The wall standards menu of the project edition (lock 12, 基準(&S) and btnW0 disabled while a
// page is open) and its pages, on a row copied from the first master standard as a new project
// gets it: each closes unchanged on that row; their choices, checks and writes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QRadioButton>
#include <QScreen>
#include <QtTest/QTest>

#include "estimator/calc/wall/wall_run.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/standards/screens/and_length_picker.h"
#include "estimator/standards/screens/choice_page.h"
#include "estimator/standards/screens/type_pickers.h"
#include "estimator/standards/wall/screens/wall_pages.h"
#include "tests/estimator/standards/screens/standards_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_dialogs.h"

namespace wall_pages {

using estimator::standards::TypeGroup;
using estimator::standards::screens::AndLengthPicker;
using estimator::standards::screens::ChoicePage;
using estimator::standards::screens::StandardsPage;
using estimator::standards::wall::screens::WallBarRowsPage;
using estimator::standards::wall::screens::WallBarSettingsPage;
using estimator::standards::wall::screens::WallCrbPage;
using estimator::standards::wall::screens::WallJointRulePage;
using estimator::standards::wall::screens::WallTypeBarsPage;
using estimator::standards::wall::screens::WallWidthStopPage;

// Opens the wall standards menu for every test below. The base class copies the row first and
// opens the menu afterwards, so a test can change the row with set() before it opens a page.
class WallPages : public tests::StandardsPages {
 protected:
  WallPages()
      : StandardsPages("壁基準", "Com_K5_Click", "Frm_KBK_Menu", [](auto& job) {
          namespace sc = estimator::project::standards_copy;
          // Copies the wall table's row from index 0, the first master standard. The expected
          // starting values further down, such as a joint count of 1 or a floor-bar pitch of 100,
          // come from that row.
          sc::copyOneRowTable(job, sc::wallStandards(), 0);
        }) {}
  // Turns on the project's international bar flag, which widens the diameters the bar pages
  // accept. Call it before opening the page, as WallBarRows does.
  void international() {
    // The old row goes first so that the insert can use key 1 without a clash.
    project.exec("DELETE FROM 物件概要１");
    project.exec("INSERT INTO 物件概要１ (キー, 国際鉄筋フラグ) VALUES (1, 1)");
  }
};

// Follows one life of the menu: lock taken, page opened over it, page closed, menu closed, lock
// given up.
TEST_F(WallPages, TheMenuHoldsLockTwelveAndDisablesTheWallButton) {
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->windowTitle(), QStringLiteral("壁基準メニュー"));
  EXPECT_EQ(menu->closeButton()->objectName(), QStringLiteral("Command13"));
  EXPECT_EQ(lockHolder("壁基準"), "admin");
  ASSERT_EQ(menu->buttonCount(), 12);
  tests::saveScreenshot(*menu, "Frm_KBK_Menu");
  auto* page = open<ChoicePage>(2, "Frm_KBK_M3");
  ASSERT_TRUE(page);
  EXPECT_FALSE(menu->isEnabled());
  // The fixture appends an entry for each enable or disable, so the list is compared before the
  // page closes and its items change again.
  EXPECT_EQ(items, (QStringList{"mnu_KIJYUN:0", "btnW0:0"}));
  EXPECT_TRUE(closeWith(page, ""));
  // Lets the page's close finish before the menu is looked at; only then is it enabled, with the
  // focus back on the button that opened the page.
  settle();
  EXPECT_TRUE(menu->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), menu->button(2));
  menu->requestClose();
  settle();
  // The fixture's destructor asks a non-null menu to close, so the pointer is cleared once the
  // test has closed it.
  menu = nullptr;
  EXPECT_EQ(lockHolder("壁基準"), "");
  // One entry when the menu opened and one when it closed, so a page opening in between must add
  // nothing.
  EXPECT_EQ(buttons, (std::vector<std::string>{"K5:1", "K5:0"}));
}

// A page whose write keeps failing keeps its edits once; the frame's close then tries the write
// again, says it failed again and lets the page and the menu go, the row as it was, lock 12 freed.
TEST_F(WallPages, AWriteFailingAgainLetsThePageAndMenuGo) {
  const auto before = row();
  auto* page = open<WallJointRulePage>(0, "Frm_KBK_M1");
  ASSERT_TRUE(page);
  // An edit that must survive the first failure and must not reach the row after the second.
  page->Text1->setText("2");
  // An SQLite trigger that aborts each UPDATE of the table, so that every save fails with a known
  // text. It stays in force for both attempts.
  project.exec("CREATE TRIGGER refuse_wall BEFORE UPDATE ON 壁基準 BEGIN SELECT RAISE(ABORT, 'wall refused'); END");
  EXPECT_FALSE(closeWith(page, "wall refused", nullptr, QStringLiteral("エラーメッセージ"), ui::Icon::Critical));
  EXPECT_EQ(page->Text1->text(), "2");
  tests::saveScreenshot(*page, "Frm_KBK_M1_kept_after_a_failed_write");
  {
    ui::ScriptedMessages shown;
    shown.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("wall refused"), ui::Icon::Critical});
    // The second attempt comes from the frame, not from the page: closing the frame asks the page
    // to close, the write fails again, and this time the page gives way.
    frame.close();
    settle();
    EXPECT_TRUE(shown.verify()) << shown.report();
  }
  // The menu went with the frame, so the fixture's destructor must not touch the old pointer.
  menu = nullptr;
  EXPECT_EQ(frame.screens().count(), 0);
  EXPECT_EQ(lockHolder("壁基準"), "");
  expectSameRow(before, row());
}

// Every page of the menu.
const int kBuilt[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// Takes the number of a menu button, 0 to 11, matching the twelve buttons the menu test counts.
class WallFresh : public WallPages, public testing::WithParamInterface<int> {};

// Closing may write the row back, so a page that reads a column one way and writes it another
// would show up here as a changed value.
TEST_P(WallFresh, ClosesUnchangedAndFits) {
  ASSERT_TRUE(menu);
  const auto before = row();
  // The forms and page classes differ from button to button, so the page is found by its common
  // base class.
  StandardsPage* page = openAny(GetParam());
  ASSERT_TRUE(page);
  // The limits keep a page within a 1366x768 screen, with some height left over for the frame
  // around it.
  EXPECT_LE(page->sizeHint().width(), 1366);
  EXPECT_LE(page->sizeHint().height(), 700);
  tests::saveScreenshot(*page, page->formName());
  EXPECT_TRUE(closeWith(page, ""));
  settle();
  expectSameRow(before, row());
}

INSTANTIATE_TEST_SUITE_P(Buttons, WallFresh, testing::ValuesIn(kBuilt));

// What the pages store is what the wall calculation reads.
TEST_F(WallPages, TheWallRunReadsWhatThePagesStored) {
  // Three pages are changed one after another, each closed and settled before the next is opened
  // because the menu is disabled while a page is up.
  auto* reveal = open<ChoicePage>(9, "Frm_KBK_M10");
  ASSERT_TRUE(reveal);
  QTest::mouseClick(reveal->label(2), Qt::LeftButton);
  EXPECT_TRUE(closeWith(reveal, ""));
  settle();
  auto* widthStop = open<WallWidthStopPage>(6, "Frm_KBK_M7");
  ASSERT_TRUE(widthStop);
  widthStop->Text1->setText("1.5");
  EXPECT_TRUE(closeWith(widthStop, ""));
  settle();
  auto* bars = open<WallBarSettingsPage>(1, "Frm_KBK_M2");
  ASSERT_TRUE(bars);
  ui::ScriptedDialogs dialogs;
  // Stands in for the picker: when the page runs that form, this group is handed back as if the
  // user had confirmed it. It has to be queued before pickGroup() runs the dialog.
  dialogs.expectRun("Frm_K3_S1", std::optional<TypeGroup>(TypeGroup{"2", "", "25", "0.5"}));
  bars->pickGroup(2);
  EXPECT_TRUE(closeWith(bars, ""));

  // The run takes the storey cache as an argument, so the cache is loaded from the same project
  // first.
  estimator::shell::lookups::StoreyCache storeys;
  storeys.KaiKijun_Load(project);
  estimator::calc::wall::WallRun run(project, storeys);
  EXPECT_EQ(run.revealMode, 2);
  // The pitch typed as 1.5 is stored in hundredths as "150", and that is the form the run reads.
  EXPECT_EQ(platform::db::asText(run.standard("巾止ピッチ")), "150");
  EXPECT_EQ(platform::db::asText(run.standard("普通開定着縦タイプ")), "2");
  EXPECT_EQ(platform::db::asText(run.standard("普通開定着縦径倍")), "25");
}

// ---- joint rule --------------------------------------------------------------------------------

struct JointCase {
  const char* name;
  const char* text;
  // Empty when the page is expected to close; otherwise the refusal, and the focus must then be on
  // the count box.
  const char* message;
  // The column after the first attempt to close. A refused case still has the copied row's 1.
  const char* stored;
};
std::ostream& operator<<(std::ostream& os, const JointCase& c) { return os << c.name; }
class WallJoints : public WallPages, public testing::WithParamInterface<JointCase> {};

// Tries to close with the given text and then, if refused, with a good one.
TEST_P(WallJoints, OnClose) {
  const JointCase& c = GetParam();
  auto* page = open<WallJointRulePage>(0, "Frm_KBK_M1");
  ASSERT_TRUE(page);
  page->Text1->setText(QString::fromUtf8(c.text));
  const bool closed = closeWith(page, c.message, *c.message ? page->Text1 : nullptr);
  EXPECT_EQ(closed, !*c.message);
  EXPECT_EQ(stored("継手箇所1"), c.stored);
  // A refused page is still open, so it is mended and closed here to let the menu close when the
  // fixture is torn down.
  if (!closed) {
    page->Text1->setText("1");
    EXPECT_TRUE(closeWith(page, ""));
  }
}

// One decimal is kept and halves go up: "2.25" is stored as "2.3". The two messages separate two
// faults: "10" is a number beyond the top of 9.9, while an empty text and "1.2." are not numbers
// at all.
INSTANTIATE_TEST_SUITE_P(Cases, WallJoints,
                         testing::Values(JointCase{"top", "9.9", "", "9.9"}, JointCase{"zero", "0", "", "0"},
                                         JointCase{"two_decimals", "2.25", "", "2.3"},
                                         JointCase{"ten", "10", "個所入力エラー", "1"},
                                         JointCase{"empty", "", "個所入力が不正です", "1"},
                                         JointCase{"dots", "1.2.", "個所入力が不正です", "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallPages, ANullJointCountOpensEmptyAndMustBeGiven) {
  set("継手箇所1", "NULL");
  auto* page = open<WallJointRulePage>(0, "Frm_KBK_M1");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->Text1->text(), "");
  // Nothing was edited, yet the close is refused: a Null is neither passed over nor turned into 0,
  // and the column stays Null until a count is typed.
  EXPECT_FALSE(closeWith(page, "個所入力が不正です", page->Text1));
  EXPECT_EQ(stored("継手箇所1"), "Null");
  page->Text1->setText("0.5");
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("継手箇所1"), "0.5");
}

// ---- bar settings ------------------------------------------------------------------------------

TEST_F(WallPages, BarSettingsShowTheGroupsAndWriteAPickedOne) {
  set("普通主定着タイプ", "0");
  set("耐力スリ継手タイプ", "2");
  set("耐力スリ継手径倍", "35");
  auto* page = open<WallBarSettingsPage>(1, "Frm_KBK_M2");
  ASSERT_TRUE(page);
  // Type "0" has no display text, so the first box is empty; the last of the eighteen boxes shows
  // the multiple set above as "35d".
  EXPECT_EQ(page->Text1[0]->text(), "");
  EXPECT_EQ(page->Text1[17]->text(), "35d");
  ui::ScriptedDialogs dialogs;
  // A change of kind keeps the other kinds' values: the picker gives the whole group back.
  dialogs.expectRun("Frm_K3_S1", std::optional<TypeGroup>(TypeGroup{"2", "1", "40", "0.50"}));
  // The scripted results are used in order: the double click on box 4 takes the first, F1 on box 5
  // takes this one. No group means cancelled, so box 5 keeps what it held.
  dialogs.expectRun("Frm_K3_S1", std::optional<TypeGroup>());  // cancelled
  QTest::mouseDClick(page->Text1[4], Qt::LeftButton);
  page->Text1[5]->setFocus();
  QTest::keyClick(page->Text1[5], Qt::Key_F1);
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(page->Text1[4]->text(), "40d");
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("普通主定着タイプ"), "0");
  EXPECT_EQ(stored("普通開定着斜タイプ"), "2");
  EXPECT_EQ(stored("普通開定着斜径倍"), "40");
  // The picker gave "0.50", but the column holds a number, which reads back as "0.5".
  EXPECT_EQ(stored("普通開定着斜長さ"), "0.5");
  // The picked rule is a multiple, yet the symbol "1" given with it is stored as well, so
  // switching the kind later finds it again.
  EXPECT_EQ(stored("普通開定着斜記号"), "1");
}

// Walls have no column-width rule: a group holding a type the wall picker never gives (a 4 from an
// imported or damaged row) shows an empty box, not another element's text, and is written back as held.
TEST_F(WallPages, BarSettingsShowNothingForATypeOfNoWallRule) {
  // A stored type and the text its box must show for it. The symbol, multiple and length are the
  // same for every type, so the type alone decides which of them appears.
  struct Case {
    const char* type;
    const char* shown;
  };
  // With symbol 2, multiple 35 and length 0.5 in the row, type 1 shows "S2", type 2 "35d" and type
  // 3 "0.50m"; types 0, 4 and 5 show nothing.
  const Case cases[] = {{"4", ""}, {"5", ""}, {"0", ""}, {"1", "S2"}, {"2", "35d"}, {"3", "0.50m"}};
  for (const Case& c : cases) {
    set("普通主定着タイプ", c.type);
    set("普通主定着記号", "2");
    set("普通主定着径倍", "35");
    set("普通主定着長さ", "0.5");
    auto* page = open<WallBarSettingsPage>(1, "Frm_KBK_M2");
    ASSERT_TRUE(page) << c.type;
    EXPECT_EQ(page->Text1[0]->text(), QString::fromUtf8(c.shown)) << c.type;
    // Wrapped in a std::string so that the text is compared and not the address of the literal.
    if (std::string(c.type) == "4") tests::saveScreenshot(*page, "Frm_KBK_M2_type_4");
    EXPECT_TRUE(closeWith(page, "")) << c.type;
    // The next round opens the page again through the menu, which must first be enabled once more.
    settle();
    EXPECT_EQ(stored("普通主定着タイプ"), c.type);
  }
}

// Enter goes to the next index and Shift+Enter to the one before. From box 0 it wraps round to box
// 17, so the ring covers all eighteen boxes.
TEST_F(WallPages, BarSettingsRingRunsInIndexOrder) {
  auto* page = open<WallBarSettingsPage>(1, "Frm_KBK_M2");
  ASSERT_TRUE(page);
  page->Text1[8]->setFocus();
  QTest::keyClick(page->Text1[8], Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page->Text1[9]);
  page->Text1[0]->setFocus();
  QTest::keyClick(page->Text1[0], Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), page->Text1[17]);
  EXPECT_TRUE(closeWith(page, ""));
}

// ---- wall-type structure bars --------------------------------------------------------------------

TEST_F(WallPages, WallTypeRulesShowBothKindsAndWriteAPickedOne) {
  set("かんざし定着タイプ", "4");
  set("かんざし定着かつ径倍", "40");
  set("かんざし定着かつ長さ", "0.3");
  set("縦補強最下定着タイプ", "1");
  set("縦補強最下定着記号", "'2'");
  auto* page = open<WallTypeBarsPage>(8, "Frm_KBK_M9");
  ASSERT_TRUE(page);
  // Type "4" joins two values, read from the かつ columns and not from the plain multiple and
  // length; 40 and 0.3 give "40d | 0.30m".
  EXPECT_EQ(page->Text1[0]->text(), "40d | 0.30m");
  EXPECT_EQ(page->Text1[1]->text(), "S2");
  ui::ScriptedDialogs dialogs;
  // All six fields are filled: type, symbol, multiple, length, and the multiple and length of the
  // joined rule. The two 9s make it visible if values of one rule end up in the other's columns.
  dialogs.expectRun("Frm_K2_S4", std::optional<TypeGroup>(TypeGroup{"3", "", "35", "0.75", "9", "9"}));
  QTest::mouseDClick(page->Text1[1], Qt::LeftButton);
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(page->Text1[1]->text(), "0.75m");
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("縦補強最下定着タイプ"), "3");
  EXPECT_EQ(stored("縦補強最下定着長さ"), "0.75");
  // The group's empty symbol is written as a single space, not as an empty text or Null.
  EXPECT_EQ(stored("縦補強最下定着記号"), " ");
  // The other rule on the page was not picked, so its length is still 0.3 and not the 9 given
  // above.
  EXPECT_EQ(stored("かんざし定着かつ長さ"), "0.3");
}

// The row is removed while the menu is open. The page then fails to load: an error is shown, no
// page is opened, and the menu, which is disabled while a page is up, has to be usable again.
TEST_F(WallPages, WallTypeRulesWithoutARowOpenNothing) {
  project.exec("DELETE FROM 壁基準");
  ui::ScriptedMessages shown;
  shown.expect({QStringLiteral("エラーメッセージ"), {}, ui::Icon::Critical});
  EXPECT_FALSE(open<WallTypeBarsPage>(8, "Frm_KBK_M9"));
  EXPECT_TRUE(shown.verify()) << shown.report();
  EXPECT_TRUE(menu->isEnabled());
}

struct AndCase {
  const char* name;
  // Which rule the picker edits. With 1 the third kind, multiple and length together, is hidden.
  int index;
  // Index 0 is the multiple, 1 the length and 2 both. These give types "2", "3" and "4", two above
  // the index, because this picker has no symbol kind.
  int option;  // chosen before ＯＫ
  const char* box;
  const char* text;
  const char* message;
  const char* type;  // given back; "" none
};
std::ostream& operator<<(std::ostream& os, const AndCase& c) { return os << c.name; }
class AndLength : public WallPages, public testing::WithParamInterface<AndCase> {};

// Starts each case from the same stored group, changes one box of the chosen kind and presses ＯＫ.
TEST_P(AndLength, Ok) {
  const AndCase& c = GetParam();
  // The values differ between the plain pair (40, 0.5) and the joined pair (30, 0.25), so a mix-up
  // between the pairs could be seen.
  AndLengthPicker picker(false, c.index, TypeGroup{"2", " ", "40", "0.5", "30", "0.25"}, QStringLiteral("かんざし筋 定着"));
  EXPECT_EQ(picker.options->index(), 0);
  EXPECT_EQ(picker.Text2->text(), "0.50");
  EXPECT_EQ(picker.options->option(2)->isHidden(), c.index == 1);
  // The kind is chosen before the text is set, since ＯＫ checks the boxes of the chosen kind and
  // leaves the others alone.
  picker.options->setIndex(c.option);
  auto* box = picker.findChild<ui::TextBox*>(QString::fromUtf8(c.box));
  ASSERT_TRUE(box);
  box->setText(QString::fromUtf8(c.text));
  ui::ScriptedMessages shown;
  if (*c.message) shown.expect({QStringLiteral("確認"), QString::fromUtf8(c.message), ui::Icon::Exclamation});
  picker.Command1->click();
  EXPECT_TRUE(shown.verify()) << shown.report();
  EXPECT_EQ(picker.chosen() ? picker.chosen()->type : "", c.type);
  if (picker.chosen()) {
    // The stored symbol was a space and comes back empty, whichever kind was chosen.
    EXPECT_EQ(picker.chosen()->symbol, "");
    EXPECT_EQ(picker.chosen()->multiple, c.option == 0 ? c.text : "40");  // the other kinds keep theirs
  }
}

// Lengths stay below ten: "9.99" passes, "10" and "99.9" do not, and "0" is accepted. The joined
// kind checks both of its boxes, so an empty Text3 is refused although Text4 still holds the valid
// 0.25.
INSTANTIATE_TEST_SUITE_P(Cases, AndLength,
                         testing::Values(AndCase{"multiple", 0, 0, "Text1", "35", "", "2"},
                                         AndCase{"empty_multiple", 0, 0, "Text1", "", "径倍入力が不正です", ""},
                                         AndCase{"length_point_five", 0, 1, "Text2", ".5", "", "3"},
                                         AndCase{"length_ten", 0, 1, "Text2", "10", "長さ入力が不正です", ""},
                                         AndCase{"length_two_dots", 0, 1, "Text2", "1.2.", "長さ入力が不正です", ""},
                                         AndCase{"both", 0, 2, "Text4", "9.99", "", "4"},
                                         AndCase{"both_too_long", 0, 2, "Text4", "99.9", "長さ入力が不正です", ""},
                                         AndCase{"both_no_multiple", 0, 2, "Text3", "", "径倍入力が不正です", ""},
                                         AndCase{"bottom_length", 1, 1, "Text2", "0", "", "3"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A symbol rule has no row in this picker, so no kind is chosen, the boxes stay disabled and ＯＫ
// gives back nothing.
TEST_F(WallPages, AStoredSymbolRuleChoosesNoKindAndOkGivesNothing) {
  AndLengthPicker picker(false, 0, TypeGroup{"1", "2", "", ""}, QStringLiteral("かんざし筋 定着"));
  EXPECT_EQ(picker.options->index(), -1);
  EXPECT_FALSE(picker.Text1->isEnabled());
  picker.Command1->click();
  EXPECT_FALSE(picker.chosen());
  // The same group of type "4" is given to both rules. The bottom rule hides the joined kind and
  // so chooses nothing; the hairpin rule offers it and chooses index 2.
  AndLengthPicker bottom(true, 1, TypeGroup{"4", "", "", "", "40", "0.3"}, QStringLiteral("縦補強筋最下 定着"));
  EXPECT_EQ(bottom.objectName(), "Frm_K2M_S4");
  EXPECT_EQ(bottom.options->index(), -1);
  tests::saveScreenshot(bottom, "Frm_K2M_S4");
  AndLengthPicker hairpin(false, 0, TypeGroup{"4", "", "", "", "40", "0.3"}, QStringLiteral("かんざし筋 定着"));
  EXPECT_EQ(hairpin.options->index(), 2);
  EXPECT_LE(hairpin.sizeHint().width(), 1366);
  tests::saveScreenshot(hairpin, "Frm_K2_S4");
}

// Type "4" has Text3 and Text4 in use. Enter runs from Text3 to Text4 and on to ＯＫ; Shift+Enter
// runs back to Text3 and then to キャンセル.
TEST_F(WallPages, AndLengthEnterMovesByTheBox) {
  AndLengthPicker picker(false, 0, TypeGroup{"4", "", "", "", "40", "0.3"}, QStringLiteral("かんざし筋 定着"));
  picker.show();
  QApplication::setActiveWindow(&picker);
  picker.Text3->setFocus();
  QTest::keyClick(picker.Text3, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), picker.Text4);
  QTest::keyClick(picker.Text4, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), picker.Text3);
  QTest::keyClick(picker.Text3, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), picker.Command2);
  picker.Text4->setFocus();
  QTest::keyClick(picker.Text4, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), picker.Command1);
}

// Tab runs over the kinds, then the value boxes, then ＯＫ and キャンセル; the boxes of the kinds
// not chosen are disabled and passed over.
struct AndTabCase {
  const char* name;
  // Decides which boxes are enabled, and so which of them Tab can reach.
  const char* type;  // stored
  const char* from;
  const char* to;
};
std::ostream& operator<<(std::ostream& os, const AndTabCase& c) { return os << c.name; }
class AndLengthTab : public WallPages, public testing::WithParamInterface<AndTabCase> {};

// Sets the focus on one control, presses Tab once and compares the name of the control reached.
TEST_P(AndLengthTab, FollowsTheKindsThenTheBoxes) {
  const AndTabCase& c = GetParam();
  AndLengthPicker picker(false, 0, TypeGroup{c.type, "", "40", "0.3", "30", "0.25"}, QStringLiteral("かんざし筋 定着"));
  picker.show();
  QApplication::setActiveWindow(&picker);
  auto* from = picker.findChild<QWidget*>(QString::fromUtf8(c.from));
  ASSERT_TRUE(from);
  from->setFocus();
  QTest::keyClick(from, Qt::Key_Tab);
  // Asserted because the next line reads the name through this pointer, which is null when nothing
  // has the focus.
  ASSERT_TRUE(QApplication::focusWidget());
  EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(c.to));
}

// The three "last_kind" cases share the start Option3 and differ only in the stored type: "2"
// leads to Text1, "3" to Text2 and "4" to Text3, the first enabled box each time.
INSTANTIATE_TEST_SUITE_P(Cases, AndLengthTab,
                         testing::Values(AndTabCase{"multiple_box_to_ok", "2", "Text1", "Command1"},
                                         AndTabCase{"kind_to_kind", "2", "Option1", "Option2"},
                                         AndTabCase{"last_kind_to_the_multiple", "2", "Option3", "Text1"},
                                         AndTabCase{"last_kind_to_the_length", "3", "Option3", "Text2"},
                                         AndTabCase{"last_kind_to_both", "4", "Option3", "Text3"},
                                         AndTabCase{"length_box_to_ok", "3", "Text2", "Command1"},
                                         AndTabCase{"both_first_box_to_second", "4", "Text3", "Text4"},
                                         AndTabCase{"both_second_box_to_ok", "4", "Text4", "Command1"},
                                         AndTabCase{"ok_to_cancel", "3", "Command1", "Command2"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Enter takes a value box to ＯＫ (Shift+Enter to キャンセル); Enter there presses the button.
struct AndButtonCase {
  const char* name;
  bool shift;
  bool accepted;
};
std::ostream& operator<<(std::ostream& os, const AndButtonCase& c) { return os << c.name; }
class AndLengthButtons : public WallPages, public testing::WithParamInterface<AndButtonCase> {};

// Two Enters in a row: the first only moves the focus out of the value box, the second presses the
// button it landed on. Both editions are run, and the failure texts name the edition.
TEST_P(AndLengthButtons, EnterOnTheButtonPressesIt) {
  const AndButtonCase& c = GetParam();
  for (const bool master : {false, true}) {
    AndLengthPicker picker(master, 0, TypeGroup{"2", "", "40", "0.3"}, QStringLiteral("かんざし筋 定着"));
    picker.show();
    QApplication::setActiveWindow(&picker);
    picker.Text1->setFocus();
    picker.Text1->setText(QStringLiteral("35"));
    QTest::keyClick(picker.Text1, Qt::Key_Return, c.shift ? Qt::ShiftModifier : Qt::NoModifier);
    QWidget* button = QApplication::focusWidget();
    // Asserted, because pressing Enter on any other widget would make the checks after it
    // meaningless.
    ASSERT_EQ(button, c.shift ? picker.Command2 : picker.Command1) << master;
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_FALSE(picker.isVisible()) << master;
    EXPECT_EQ(picker.result(), c.accepted ? QDialog::Accepted : QDialog::Rejected) << master;
    // The cancelled picker gives back nothing even though 35 had already been typed.
    EXPECT_EQ(picker.chosen() ? picker.chosen()->multiple : "none", c.accepted ? "35" : "none") << master;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AndLengthButtons,
                         testing::Values(AndButtonCase{"ok", false, true}, AndButtonCase{"cancel", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- horizontal reinforcing bars -----------------------------------------------------------------

class WallCrb : public WallPages {
 protected:
  // Gives the project three grades, of which 3 and 4 are selected. The grade boxes therefore list
  // two entries, and a stored "5" is a grade with no entry. The pages are opened later, by
  // openCrb(), so they see this list.
  WallCrb() {
    project.exec("DELETE FROM 物件概要３鉄筋");
    project.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称, 選択区分) VALUES ('3', 'SD345', 1), ('4', 'SD390', 1), "
                 "('5', 'SD490', 0)");
  }
  WallCrbPage* openCrb() { return open<WallCrbPage>(10, "Frm_KBK_M11"); }
};

// The same bad diameter and missing grade are closed twice: under rule 0 they pass unchecked,
// under rule 2, the fixed diameter, each of them is refused.
TEST_F(WallCrb, AFixedGradeAndDiameterAreCheckedOnlyWhenChosen) {
  set("CRB1タイプ", "0");
  set("CRB1径", "8");
  set("CRB1材種コード", "'5'");
  auto* page = openCrb();
  ASSERT_TRUE(page);
  const auto& crb = page->crb(0);
  EXPECT_EQ(crb.grade->currentIndex(), -1);  // a grade the project does not use
  // Under rule 0 the diameter box is disabled, and the stored 8 is written back without being
  // checked.
  EXPECT_FALSE(crb.diameter->isEnabled());
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("CRB1径"), "8");
  EXPECT_EQ(stored("CRB1材種コード"), " ");  // the box showed no grade
  // The page must be gone before the menu can open it again; the grade, blanked by the first
  // close, is then put back in the row.
  settle();
  set("CRB1材種コード", "'5'");

  page = openCrb();
  ASSERT_TRUE(page);
  // Choosing the rule on the open page enables the diameter box at once, and from then on the next
  // close checks diameter and grade.
  page->crb(0).diameterRule->setIndex(2);
  EXPECT_TRUE(page->crb(0).diameter->isEnabled());
  // The diameter is checked before the grade: both are wrong here, and only the diameter is
  // reported. Once it is 13, the grade's message follows.
  EXPECT_FALSE(closeWith(page, "径入力エラー", page->crb(0).diameter));
  page->crb(0).diameter->setEditText("13");
  EXPECT_FALSE(closeWith(page, "材種入力エラー", page->crb(0).grade));
  page->crb(0).grade->setCurrentIndex(0);
  // An entry is the grade's code and its name; only the code "3" is stored.
  EXPECT_EQ(page->crb(0).grade->currentText(), "3 SD345");
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("CRB1タイプ"), "2");
  EXPECT_EQ(stored("CRB1材種コード"), "3");
  EXPECT_EQ(stored("CRB1径"), "13");
}

// A stored grade the project does not use shows no entry and is written blank, as the box shows
// it, whichever diameter rule is chosen; where the project uses no grade at all there is nothing
// to choose from and the stored grades stay.
struct CrbGradeCase {
  const char* name;
  bool projectGrades;   // the project selects grades 3 and 4
  const char* crbType;  // CRB1タイプ and CRB2タイプ
  // The grade columns after the close. CRB1 starts at "5", which has no entry, and CRB2 at "4",
  // which has one while the project selects grades.
  const char* crb1, *crb2;
};
std::ostream& operator<<(std::ostream& os, const CrbGradeCase& c) { return os << c.name; }
class WallCrbGrades : public WallCrb, public testing::WithParamInterface<CrbGradeCase> {};

// Sets grades with and without an entry, closes the page and checks what each column became.
TEST_P(WallCrbGrades, AGradeOfNoEntryIsWrittenAsShown) {
  const CrbGradeCase& c = GetParam();
  // Deselects every grade, which leaves the boxes with no entries at all.
  if (!c.projectGrades) project.exec("UPDATE 物件概要３鉄筋 SET 選択区分 = 0");
  for (const char* column : {"CRB1タイプ", "CRB2タイプ"}) set(column, c.crbType);
  set("CRB1材種コード", "'5'");
  set("CRB2材種コード", "'4'");
  set("床補強材種コード", "'5'");
  auto* page = openCrb();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->crb(0).grade->currentIndex(), -1);
  // With grades to choose from, the floor bars' missing grade holds the page until the first entry
  // is taken. Without any, the page closes straight away and the stored "5" stays.
  if (c.projectGrades) {
    // The floor connection bars always need a grade.
    EXPECT_FALSE(closeWith(page, "床接続補強筋材種入力エラー", page->cbo_Zaishu));
    page->cbo_Zaishu->setCurrentIndex(0);
  }
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("CRB1材種コード"), c.crb1);
  EXPECT_EQ(stored("CRB2材種コード"), c.crb2);
  EXPECT_EQ(stored("床補強材種コード"), c.projectGrades ? "3" : "5");
}

// The first four cases differ only in the rule, Null included, and all blank the unknown "5" while
// "4" stays. In the last two there is no list, so "5" survives even under rule 2, which otherwise
// asks for a grade.
INSTANTIATE_TEST_SUITE_P(Cases, WallCrbGrades,
                         testing::Values(CrbGradeCase{"list_rule", true, "0", " ", "4"},
                                         CrbGradeCase{"same_as_main_bars", true, "1", " ", "4"},
                                         CrbGradeCase{"none", true, "3", " ", "4"},
                                         CrbGradeCase{"no_rule", true, "NULL", " ", "4"},
                                         CrbGradeCase{"no_project_grade", false, "0", "5", "4"},
                                         CrbGradeCase{"no_project_grade_fixed", false, "2", "5", "4"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallCrb, ARuleNeverChosenStaysAndALabelChoosesItsOwnGroupOnly) {
  set("CRB1タイプ", "NULL");
  // In the work area the program's frame gets on a 1366x768 screen every label stands whole.
  frame.resize(1100, frame.height() - frame.area()->viewport()->height() + 653);
  // Lets the resize take effect before the page is opened, so that the label widths measured below
  // belong to the new size.
  QApplication::processEvents();
  auto* page = openCrb();
  ASSERT_TRUE(page);
  // A label narrower than its minimum size hint would have its text cut off. Hidden labels are
  // passed over, as their width says nothing about what is seen.
  for (QLabel* l : page->findChildren<QLabel*>())
    if (l->isVisible()) {
      EXPECT_GE(l->width(), l->minimumSizeHint().width()) << l->text().toStdString();
    }
  tests::saveScreenshot(*page, "Frm_KBK_M11_work_area");
  EXPECT_EQ(page->crb(0).diameterRule->index(), -1);
  // The label of the second group's fourth option, index 3. Clicking it must choose that option
  // and leave the first group, whose stored type is Null, with nothing chosen.
  auto* label = page->findChild<QLabel*>("Label10");
  ASSERT_TRUE(label);
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_EQ(page->crb(1).diameterRule->index(), 3);
  EXPECT_EQ(page->crb(0).diameterRule->index(), -1);
  EXPECT_TRUE(closeWith(page, ""));
  // A group with no option chosen writes Null back and does not fall to 0.
  EXPECT_EQ(stored("CRB1タイプ"), "Null");
  EXPECT_EQ(stored("CRB2タイプ"), "3");
}

struct FloorBarCase {
  const char* name;
  // Object name of the control to change. It may be a text box or a combo box, and the test finds
  // out which.
  const char* box;
  const char* text;
  const char* message;
  const char* column;
  const char* stored;
};
std::ostream& operator<<(std::ostream& os, const FloorBarCase& c) { return os << c.name; }
class WallFloorBars : public WallCrb, public testing::WithParamInterface<FloorBarCase> {};

// Changes one floor-bar field, tries to close and reads back one column, which after a refusal
// still holds the copied row's value.
TEST_P(WallFloorBars, OnClose) {
  const FloorBarCase& c = GetParam();
  auto* page = openCrb();
  ASSERT_TRUE(page);
  auto* field = page->findChild<QWidget*>(QString::fromUtf8(c.box));
  ASSERT_TRUE(field);
  // Text is typed key by key, so the limits that apply while typing take part: of "1234" only
  // "123" arrives.
  if (auto* box = qobject_cast<ui::TextBox*>(field)) {
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, QString::fromUtf8(c.text));
  } else {
    qobject_cast<ui::ComboBox*>(field)->setEditText(QString::fromUtf8(c.text));
  }
  EXPECT_EQ(closeWith(page, c.message, *c.message ? field : nullptr), !*c.message);
  EXPECT_EQ(stored(c.column), c.stored);
}

// An empty pitch or length is refused, but a pitch of 0 is stored. The diameter 8 is refused here
// because the international flag is not set, and the column keeps its 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallFloorBars,
    testing::Values(FloorBarCase{"pitch_empty", "txt_Pit", "", "床接続補強筋ピッチ入力エラー", "床補強ピッチ", "100"},
                    FloorBarCase{"pitch_zero", "txt_Pit", "0", "", "床補強ピッチ", "0"},
                    FloorBarCase{"length_fourth_digit_dropped", "txt_Nagasa1", "1234", "", "床補強長さ1", "123"},
                    // The multiple is written as its number, which the wall run reads before "D".
                    FloorBarCase{"multiple_two_zeros", "txt_Nagasa1", "005", "", "床補強長さ1", "5"},
                    FloorBarCase{"multiple_one_zero", "txt_Nagasa1", "040", "", "床補強長さ1", "40"},
                    FloorBarCase{"multiple_zero", "txt_Nagasa1", "000", "", "床補強長さ1", "0"},
                    FloorBarCase{"length_empty", "txt_Nagasa2", "", "床接続補強筋長さ入力エラー", "床補強長さ2", "0"},
                    FloorBarCase{"diameter_unlisted", "cbo_Kei", "8", "床接続補強筋径入力エラー", "床補強径", "10"}),
    [](const auto& info) { return std::string(info.param.name); });

// A count that is no number cannot be written: the save fails naming its column, nothing is
// written and the page stays open with its input.
TEST_F(WallCrb, ACountThatIsNoNumberFailsTheSave) {
  auto* page = openCrb();
  ASSERT_TRUE(page);
  // A valid edit next to the bad one, to show that the save is all or nothing: the pitch stays at
  // 100 in the row while the box keeps 250.
  page->txt_Pit->setText("250");
  page->crb(0).counts[0]->setEditText("");
  EXPECT_FALSE(closeWith(page, "CRB1W", nullptr, QStringLiteral("エラーメッセージ"), ui::Icon::Critical));
  EXPECT_EQ(stored("床補強ピッチ"), "100");
  EXPECT_EQ(page->txt_Pit->text(), "250");
  page->crb(0).counts[0]->setEditText("3");
  // With the count mended, the same close writes both edits, including the pitch held back before.
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("CRB1W"), "3");
  EXPECT_EQ(stored("床補強ピッチ"), "250");
}

// A count box left empty by a Null count, disabled under the list's count rule, fails every
// save: the first failure keeps the page, the next close says it again and lets the page go,
// the row as it was, so the menu and the frame can close.
TEST_F(WallCrb, ASaveThatKeepsFailingLetsThePageGoTheSecondTime) {
  set("CRB1W", "NULL");
  set("CRB1本数", "0");
  // Taken after the two set() calls, so the comparison at the end is with the row as the page
  // found it.
  const auto before = row();
  auto* page = openCrb();
  ASSERT_TRUE(page);
  // The user cannot mend the empty box while it is disabled, so a page that insisted on a good
  // save could never be closed.
  EXPECT_FALSE(page->crb(0).counts[0]->isEnabled());
  page->txt_Pit->setText("250");
  EXPECT_FALSE(closeWith(page, "CRB1W: 数値ではありません ()", nullptr, QStringLiteral("エラーメッセージ"), ui::Icon::Critical));
  // The same failure a second time is reported again, but the page now closes, and the pitch of
  // 250 is given up with it.
  EXPECT_TRUE(closeWith(page, "CRB1W: 数値ではありません ()", nullptr, QStringLiteral("エラーメッセージ"), ui::Icon::Critical));
  expectSameRow(before, row());
}

// ---- choices -----------------------------------------------------------------------------------

struct ChoiceCase {
  const char* name;
  int button;
  const char* column;
  const char* before;  // SQL value
  int shown;           // the chosen option's index, -1 none
  // The column's text after a close without a choice by the user. It differs from before only
  // where the page chose an option by itself.
  const char* after;
  // Which option group of the page to look at. Only the count rule, the second group on its page,
  // needs a value other than 0.
  int group = 0;
};
std::ostream& operator<<(std::ostream& os, const ChoiceCase& c) { return os << c.name; }
class WallChoices : public WallPages, public testing::WithParamInterface<ChoiceCase> {};

// Opens the page on a prepared value and closes it untouched, so any change in the column comes
// from the page itself.
TEST_P(WallChoices, ShowAndWriteBack) {
  const ChoiceCase& c = GetParam();
  set(c.column, c.before);
  auto* page = qobject_cast<ChoicePage*>(openAny(c.button));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->options(c.group)->index(), c.shown);
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored(c.column), c.after);
}

// Two treatments of a value with no option. The main-bar, end and spread rules fall to option 1
// and store it, so Null becomes "1", and so does the main bars' "2". The count and reveal rules
// choose nothing and leave "5" or Null as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallChoices,
    testing::Values(ChoiceCase{"main_first", 2, "縦主筋計算タイプ", "0", 0, "0"},
                    ChoiceCase{"main_two", 2, "縦主筋計算タイプ", "2", 1, "1"},
                    ChoiceCase{"main_null", 2, "縦主筋計算タイプ", "NULL", 1, "1"},
                    ChoiceCase{"end_null", 11, "小口型枠計測", "NULL", 1, "1"},
                    ChoiceCase{"spread_null", 7, "本数割付タイプ", "NULL", 1, "1"},
                    ChoiceCase{"count_five_kept", 7, "本数算出タイプ", "5", -1, "5", 1},
                    ChoiceCase{"reveal_null_kept", 9, "開口部型枠計測", "NULL", -1, "Null"},
                    ChoiceCase{"reveal_four", 9, "開口部型枠計測", "2", 2, "2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallPages, OpeningAnchoragesAreFourIndependentChoices) {
  set("耐力開口縦タイプ", "0");
  auto* page = open<ChoicePage>(3, "Frm_KBK_M4");
  ASSERT_TRUE(page);
  // Taken after the shear wall's vertical type was set to 0, so the comparison at the end covers
  // just the three columns the click must not touch.
  const auto before = row();
  page->label(5)->setFocus();
  // Labels are numbered through all four groups, two to a group: label 5 is group 2, option 1,
  // since 5 = 2 x 2 + 1.
  QTest::mouseClick(page->label(5), Qt::LeftButton);
  EXPECT_EQ(page->options(2)->index(), 1);
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("耐力開口縦タイプ"), "1");
  const auto after = row();
  for (const char* c : {"普通開口縦タイプ", "普通開口横タイプ", "耐力開口横タイプ"})
    EXPECT_EQ(platform::db::asText(before[0][c]), platform::db::asText(after[0][c])) << c;
}

// The ordinary-wall and shear-wall choices stand in a block each, titled by its wall, with the
// vertical and horizontal bars' frames inside it.
TEST_F(WallPages, OpeningAnchoragesStandInABlockPerWall) {
  auto* page = open<ChoicePage>(3, "Frm_KBK_M4");
  ASSERT_TRUE(page);
  tests::saveScreenshot(*page, "Frm_KBK_M4_blocks");
  struct Block {
    const char* frame;
    const char* label;
    const char* title;
    const char* inner[2][2];  // frame, caption
  };
  const Block blocks[] = {{"Frame1", "Label100(0)", "普通壁", {{"Frame2", "縦筋"}, {"Frame5", "横筋"}}},
                          {"Frame3", "Label100(2)", "耐力壁", {{"Frame4", "縦筋"}, {"Frame6", "横筋"}}}};
  // Runs on across both blocks, so the options must be numbered in the order listed: Frame2 holds
  // 1 and 2, Frame5 3 and 4, Frame4 5 and 6, Frame6 7 and 8.
  int option = 0;
  for (const Block& b : blocks) {
    auto* block = page->findChild<QGroupBox*>(QString::fromUtf8(b.frame));
    ASSERT_TRUE(block) << b.frame;
    // Searches the direct children only, so a caption standing inside one of the inner frames
    // would not pass for the block's title.
    auto* title = block->findChild<QLabel*>(QString::fromUtf8(b.label), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(title) << b.label;
    EXPECT_EQ(title->text(), QString::fromUtf8(b.title));
    for (const auto& in : b.inner) {
      // Searched from the block and not from the page, so a frame placed in the other wall's block
      // is not found.
      auto* frame = block->findChild<QGroupBox*>(QString::fromUtf8(in[0]));
      ASSERT_TRUE(frame) << in[0];
      EXPECT_EQ(frame->title(), QString::fromUtf8(in[1])) << in[0];
      for (int k = 0; k < 2; ++k) {
        ++option;
        EXPECT_TRUE(frame->findChild<QRadioButton*>(QStringLiteral("Option%1").arg(option))) << option;
        EXPECT_TRUE(frame->findChild<QLabel*>(QStringLiteral("Label%1").arg(option))) << option;
      }
    }
  }
  EXPECT_LE(page->sizeHint().height(), 700);
  EXPECT_TRUE(closeWith(page, ""));
}

// Starts from Null, where no option is chosen, so the stored 2 can only come from the click on the
// third label.
TEST_F(WallPages, ChoosingFourSidesWritesTwo) {
  set("開口部型枠計測", "NULL");
  auto* page = open<ChoicePage>(9, "Frm_KBK_M10");
  ASSERT_TRUE(page);
  QTest::mouseClick(page->label(2), Qt::LeftButton);
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("開口部型枠計測"), "2");
}

// ---- diameters and counts ------------------------------------------------------------------------

struct RowsCase {
  const char* name;
  int button;
  // Sets the project's international flag before the page opens, which makes the diameters 8 and
  // 57 acceptable.
  bool international;
  const char* field;  // the box given the text
  const char* text;
  const char* message;
  const char* failing;  // the box that gets the focus
};
std::ostream& operator<<(std::ostream& os, const RowsCase& c) { return os << c.name; }
class WallBarRows : public WallPages, public testing::WithParamInterface<RowsCase> {};

// Changes one box and closes. An accepted text must be stored as given; a refused one must leave
// the focus on the failing box.
TEST_P(WallBarRows, OnClose) {
  const RowsCase& c = GetParam();
  if (c.international) international();
  auto* page = qobject_cast<WallBarRowsPage*>(openAny(c.button));
  ASSERT_TRUE(page);
  // openAny() does not activate the page's window as open() does, and the focus check after a
  // refusal depends on it.
  QApplication::setActiveWindow(page->window());
  auto* field = page->findChild<QWidget*>(QString::fromUtf8(c.field));
  ASSERT_TRUE(field);
  if (auto* box = qobject_cast<ui::TextBox*>(field))
    box->setText(QString::fromUtf8(c.text));
  else
    qobject_cast<ui::ComboBox*>(field)->setEditText(QString::fromUtf8(c.text));
  QWidget* failing = *c.failing ? page->findChild<QWidget*>(QString::fromUtf8(c.failing)) : nullptr;
  const bool closed = closeWith(page, c.message, failing);
  EXPECT_EQ(closed, !*c.message);
  if (closed) {
    // Picks the column that belongs to the changed box. It knows just the boxes used by the
    // accepted cases, so an accepted case on another box needs its column added here.
    const char* column = c.button == 4 ? (std::string(c.field) == "Text1(2)" ? "開口補強斜本数" : "開口補強縦径")
                                       : "コ補強縦径";
    EXPECT_EQ(stored(column), c.text);
  }
}

// The pairs around 8 show the flag at work: the same diameter on the same box is refused without
// it and stored with it, on both pages. A count may be 0 but not empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallBarRows,
    testing::Values(RowsCase{"eight_refused", 4, false, "Combo1(0)", "8", "径入力エラー", "Combo1(0)"},
                    RowsCase{"eight_international", 4, true, "Combo1(0)", "8", "", ""},
                    RowsCase{"fifty_seven_international", 4, true, "Combo1(0)", "57", "", ""},
                    RowsCase{"empty_diameter", 4, false, "Combo1(0)", "", "径入力エラー", "Combo1(0)"},
                    RowsCase{"empty_count", 4, false, "Text1(2)", "", "本数入力エラー", "Text1(2)"},
                    RowsCase{"count_zero", 4, false, "Text1(2)", "0", "", ""},
                    RowsCase{"count_twelve", 4, false, "Text1(2)", "12", "", ""},
                    RowsCase{"corner_eight", 5, false, "Combo1(1)", "8", "径入力エラー", "Combo1(1)"},
                    RowsCase{"corner_empty_count", 5, false, "Text1(1)", "", "本数入力エラー", "Text1(1)"},
                    RowsCase{"corner_international", 5, true, "Combo1(1)", "8", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Two faults are set in different rows, the first row's count and the second row's diameter. The
// count is reported first, so each row is finished before the next and the diameters are not all
// checked ahead of the counts.
TEST_F(WallPages, OpeningBarChecksRunRowByRow) {
  auto* page = open<WallBarRowsPage>(4, "Frm_KBK_M5");
  ASSERT_TRUE(page);
  page->Text1[0]->setText("");
  page->Combo1[1]->setEditText("8");
  EXPECT_FALSE(closeWith(page, "本数入力エラー", page->Text1[0]));
  page->Text1[0]->setText("2");
  EXPECT_FALSE(closeWith(page, "径入力エラー", page->Combo1[1]));
  page->Combo1[1]->setEditText("13");
  EXPECT_TRUE(closeWith(page, ""));
}

// The last count box leads on to the first diameter box, and Shift+Enter takes the same step back.
TEST_F(WallPages, OpeningBarRingWraps) {
  auto* page = open<WallBarRowsPage>(4, "Frm_KBK_M5");
  ASSERT_TRUE(page);
  page->Text1[2]->setFocus();
  QTest::keyClick(page->Text1[2], Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page->Combo1[0]);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), page->Text1[2]);
  EXPECT_TRUE(closeWith(page, ""));
}

// ---- width-stop bars ---------------------------------------------------------------------------

struct PitchCase {
  const char* name;
  const char* diameter;
  const char* pitch;
  const char* message;
  // On a refusal, tells whether the focus belongs on the diameter or on the pitch; it has no
  // effect when the page closes.
  bool onDiameter;
  // The pitch is stored as three digits in hundredths: 0.20 is "020" and 1.5 is "150".
  const char* stored;
};
std::ostream& operator<<(std::ostream& os, const PitchCase& c) { return os << c.name; }
class WallWidthStop : public WallPages, public testing::WithParamInterface<PitchCase> {};

// Every case starts from a stored "020", which the page must show as "0.20". A refused close
// leaves that text in the row.
TEST_P(WallWidthStop, OnClose) {
  const PitchCase& c = GetParam();
  set("巾止ピッチ", "'020'");
  auto* page = open<WallWidthStopPage>(6, "Frm_KBK_M7");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->Text1->text(), "0.20");
  page->Combo1->setEditText(QString::fromUtf8(c.diameter));
  page->Text1->setText(QString::fromUtf8(c.pitch));
  // The cast gives both branches of the inner choice one pointer type; a combo box and a text box
  // pointer have none in common by themselves.
  const bool closed =
      closeWith(page, c.message, *c.message ? (c.onDiameter ? static_cast<QWidget*>(page->Combo1) : page->Text1) : nullptr);
  EXPECT_EQ(closed, !*c.message);
  EXPECT_EQ(stored("巾止ピッチ"), c.stored);
  // A refused page is given good values and closed, so that it does not hold up the menu at the
  // end.
  if (!closed) {
    page->Combo1->setEditText("10");
    page->Text1->setText("0.2");
    EXPECT_TRUE(closeWith(page, ""));
  }
}

// Valid pitches lie above 0 and below 10. "0" and "10" get the range message, an empty box has its
// own. In "diameter_first" both boxes are wrong, and the diameter is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallWidthStop,
    testing::Values(PitchCase{"kept", "10", "0.20", "", false, "020"}, PitchCase{"one_and_half", "10", "1.5", "", false, "150"},
                    PitchCase{"top", "10", "9.99", "", false, "999"},
                    PitchCase{"ten", "10", "10", "長さ入力が不正です", false, "020"},
                    PitchCase{"zero", "10", "0", "長さ入力が不正です", false, "020"},
                    PitchCase{"empty", "10", "", "ピッチエラー", false, "020"},
                    PitchCase{"diameter_first", "8", "", "径入力エラー", true, "020"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallPages, ABlankPitchOpensEmptyAndANonNumberOpensNothing) {
  set("巾止ピッチ", "' '");
  auto* page = open<WallWidthStopPage>(6, "Frm_KBK_M7");
  ASSERT_TRUE(page);
  // A blank is taken as no pitch given: the page opens, but it will not close until one is typed,
  // and 0.5 is then stored as "050".
  EXPECT_EQ(page->Text1->text(), "");
  EXPECT_FALSE(closeWith(page, "ピッチエラー", page->Text1));
  page->Text1->setText("0.5");
  EXPECT_TRUE(closeWith(page, ""));
  settle();
  EXPECT_EQ(stored("巾止ピッチ"), "050");

  set("巾止ピッチ", "'x'");
  // Text that is neither blank nor a number stops the page from opening. The error is shown, the
  // menu is usable again, and the stored "x" is left as it is.
  ui::ScriptedMessages shown;
  shown.expect({QStringLiteral("エラーメッセージ"), {}, ui::Icon::Critical});
  EXPECT_FALSE(open<WallWidthStopPage>(6, "Frm_KBK_M7"));
  EXPECT_TRUE(shown.verify()) << shown.report();
  EXPECT_TRUE(menu->isEnabled());
  EXPECT_EQ(stored("巾止ピッチ"), "x");
}

}  // namespace wall_pages
