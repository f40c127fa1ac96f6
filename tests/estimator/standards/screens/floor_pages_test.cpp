// The floor standards menu of the project edition (lock 11, 基準(&S) and btnS0 disabled while a
// page is open) and its pages, on rows copied from the first master standard as a new project
// gets them: each closes unchanged; their checks and writes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtTest/QTest>

#include "estimator/standards/floor/screens/floor_pages.h"
#include "tests/estimator/standards/screens/standards_fixture.h"
#include "estimator/standards/screens/type_pickers.h"
#include "tests/support/refusals.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace floor_pages {

using estimator::standards::TypeGroup;
using estimator::standards::floor::screens::FloorBarSettingsPage;
using estimator::standards::floor::screens::FloorCantileverPage;
using estimator::standards::floor::screens::FloorOpeningBarsPage;
using estimator::standards::floor::screens::FloorSupportBarsPage;
using estimator::standards::floor::screens::FloorWidthStopPage;
using estimator::standards::floor::screens::FloorJointRulePage;
using estimator::standards::screens::TypePair;
using estimator::standards::screens::StandardsPage;

// Fixture for pages that edit the one row of 床基準. The bar settings page writes ボイド基準 as well, so
// that table gets two readers of its own here beside the inherited row() and stored().
class FloorPages : public tests::StandardsPages {
 protected:
  // Row 0 of both master tables is copied into the project. The void row is needed too: with ボイド基準
  // empty, the bar settings page shows an error and does not open.
  FloorPages()
      : StandardsPages("床基準", "Com_K4_Click", "Frm_YK_Menu", [](auto& job) {
          namespace sc = estimator::project::standards_copy;
          sc::copyOneRowTable(job, sc::floorStandards(), 0);
          sc::copyOneRowTable(job, sc::voidSlabStandards(), 0);
        }) {}
  platform::db::Rows voidRow() { return project.query("SELECT * FROM ボイド基準"); }
  // Gives the first row's value as text, a database null as the word Null, so that a test can tell
  // a null from an empty string. The table must hold a row, and the column name goes into the SQL
  // as it is, so pass a literal.
  std::string voidStored(const char* column) {
    const auto r = project.query(std::string("SELECT [") + column + "] FROM ボイド基準");
    return platform::db::isNull(r[0][0]) ? "Null" : platform::db::asText(r[0][0]);
  }
};

// The lock is looked at twice, because it belongs to the menu and not to a page: held by admin
// while the menu is open, and held by nobody once the menu itself has closed.
TEST_F(FloorPages, TheMenuHoldsLockElevenAndDisablesTheFloorButton) {
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->windowTitle(), QStringLiteral("床基準メニュー"));
  EXPECT_EQ(menu->closeButton()->objectName(), QStringLiteral("Command13"));
  EXPECT_EQ(lockHolder("床基準"), "admin");
  ASSERT_EQ(menu->buttonCount(), 6);
  tests::saveScreenshot(*menu, "Frm_YK_Menu");
  auto* page = open<FloorJointRulePage>(0, "Frm_YK_M1");
  ASSERT_TRUE(page);
  EXPECT_EQ(items, (QStringList{"mnu_KIJYUN:0", "btnS0:0"}));
  // closeWith() returns whether the page closed. An empty text means that no message is expected
  // on the way.
  EXPECT_TRUE(closeWith(page, ""));
  settle();
  // The focus has to come back to the button that opened the page, here button 0.
  EXPECT_EQ(QApplication::focusWidget(), menu->button(0));
  menu->requestClose();
  settle();
  // The menu has been closed, so the fixture's pointer is cleared to keep later code from reaching
  // it.
  menu = nullptr;
  EXPECT_EQ(lockHolder("床基準"), "");
  // The whole list is compared, so a repeated entry or one for another button would fail as well.
  EXPECT_EQ(buttons, (std::vector<std::string>{"K4:1", "K4:0"}));
}

// Every page of the menu.
const int kBuilt[] = {0, 1, 2, 3, 4, 5};

// On a project whose overview has chosen its bar grades (a new project has none chosen, which
// the width-stop and support bar pages refuse with bars: WithBarsAndNoGradeToChooseTheCloseIsRefused).
class FloorFresh : public FloorPages, public testing::WithParamInterface<int> {
 protected:
  // All five grades are marked as chosen (選択区分 1) before a page opens. With none listed, the
  // support bar page writes a blank grade code on closing, and the comparison of the rows could
  // fail for that reason alone.
  FloorFresh() {
    project.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称, 選択区分) VALUES ('1', 'SD295', 1), ('2', 'SD295A', 1), "
                 "('3', 'SD345', 1), ('4', 'SD390', 1), ('5', 'SD490', 1)");
  }
};

// Opens a page, touches nothing and closes it. Both rows are compared for each page, so a page
// that wrote to the table it has no business with would be caught too.
TEST_P(FloorFresh, ClosesUnchangedAndFits) {
  ASSERT_TRUE(menu);
  const auto before = row();
  const auto voidBefore = voidRow();
  StandardsPage* page = openAny(GetParam());
  ASSERT_TRUE(page);
  // The size hint is what the layout asks for, not what the window was given. A page whose
  // contents need more than 1366 by 700 therefore fails even where the window was squeezed to fit.
  EXPECT_LE(page->sizeHint().width(), 1366);
  EXPECT_LE(page->sizeHint().height(), 700);
  tests::saveScreenshot(*page, page->formName());
  EXPECT_TRUE(closeWith(page, ""));
  settle();
  expectSameRow(before, row());
  expectSameRow(voidBefore, voidRow());
}

INSTANTIATE_TEST_SUITE_P(Buttons, FloorFresh, testing::ValuesIn(kBuilt));

// One text put in one box of an otherwise unchanged page. With an empty message the page must
// close and column must then hold stored; with a message, stored is not read, because the column
// has to keep its earlier value.
struct JointCase {
  const char* name;
  // Boxes 0 to 2 are first place, step and added place of 継手; boxes 3 to 5 are the same three of
  // 礎版継手.
  int box;  // 0-5
  const char* text;
  const char* message;
  const char* column;
  const char* stored;
};
// GoogleTest prints a failing parameter through this operator; without it the report would show
// the struct as raw bytes.
std::ostream& operator<<(std::ostream& os, const JointCase& c) { return os << c.name; }
class FloorJoints : public FloorPages, public testing::WithParamInterface<JointCase> {};

TEST_P(FloorJoints, OnClose) {
  const JointCase& c = GetParam();
  auto* page = open<FloorJointRulePage>(0, "Frm_YK_M1");
  ASSERT_TRUE(page);
  // Read before the text is changed, so that a refused close can be shown to have written nothing.
  const std::string was = stored(c.column);
  ui::TextBox* box = page->Text[static_cast<std::size_t>(c.box)];
  box->setText(QString::fromUtf8(c.text));
  // The box is passed along only when a message is expected: it is the field the refusal must
  // belong to.
  const bool closed = closeWith(page, c.message, *c.message ? box : nullptr);
  EXPECT_EQ(closed, !*c.message);
  EXPECT_EQ(stored(c.column), *c.message ? was : std::string(c.stored));
  if (!closed) {
    // 1 lies within the range of each of the six boxes, so one repair serves all the refused cases
    // and the page does not stay open at the end of the test.
    box->setText("1");
    EXPECT_TRUE(closeWith(page, ""));
  }
}

// The first place must stay below 9.9 (9.8 passes, 9.9 is refused), while the added place takes
// 9.9 itself and refuses 10. The step must be above 0 and below 100, yet an added place of 0 is
// fine. In one_decimal, 2.25 is an exact half and must go up to 2.3; rounding halves to even would
// give 2.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloorJoints,
    testing::Values(JointCase{"first_top_refused", 0, "9.9", "個所入力エラー", "継手箇所1", ""},
                    JointCase{"first_below_top", 0, "9.8", "", "継手箇所1", "9.8"},
                    JointCase{"added_top", 2, "9.9", "", "継手箇所2", "9.9"},
                    JointCase{"added_above", 2, "10", "個所入力エラー", "継手箇所2", ""},
                    JointCase{"step_zero", 1, "0", "入力エラー", "継手床長", ""},
                    JointCase{"step_top", 1, "99.9", "", "継手床長", "99.9"},
                    JointCase{"step_hundred", 1, "100", "入力エラー", "継手床長", ""},
                    JointCase{"two_points", 1, "1.2.3", "入力エラー", "継手床長", ""},
                    JointCase{"one_decimal", 2, "2.25", "", "継手箇所2", "2.3"},
                    JointCase{"footing_first_top", 3, "9.9", "個所入力エラー", "礎版継手箇所1", ""},
                    JointCase{"footing_step_empty", 4, "", "入力エラー", "礎版継手床長", ""},
                    JointCase{"footing_added", 5, "0", "", "礎版継手箇所2", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// A number is wanted in every box before any range is looked at.
TEST_F(FloorPages, JointNumbersAreCheckedBeforeRanges) {
  // Both faults bring the same message, so the field alone tells which check spoke. Box 5, empty,
  // is named first although box 0 comes before it with 9.9 out of range; once box 5 holds a
  // number, the range check reaches box 0.
  auto* page = open<FloorJointRulePage>(0, "Frm_YK_M1");
  ASSERT_TRUE(page);
  page->Text[0]->setText("9.9");
  page->Text[5]->setText("");
  EXPECT_FALSE(closeWith(page, "個所入力エラー", page->Text[5]));
  page->Text[5]->setText("1");
  EXPECT_FALSE(closeWith(page, "個所入力エラー", page->Text[0]));
  page->Text[0]->setText("1");
  EXPECT_TRUE(closeWith(page, ""));
}

TEST_F(FloorPages, JointRingWraps) {
  auto* page = open<FloorJointRulePage>(0, "Frm_YK_M1");
  ASSERT_TRUE(page);
  // The ring is tested at its seam: Enter on the last box leads to the first, and Shift+Enter on
  // the first leads back to the last.
  page->Text[5]->setFocus();
  QTest::keyClick(page->Text[5], Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page->Text[0]);
  QTest::keyClick(page->Text[0], Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), page->Text[5]);
  EXPECT_TRUE(closeWith(page, ""));
}

// ---- bar settings ------------------------------------------------------------------------------

struct HaunchCase {
  const char* name;
  const char* text;
  // Selects the expected outcome: the page closes and stores the text, or it shows the message for
  // the haunch box and leaves the column alone.
  bool passes;
};
std::ostream& operator<<(std::ostream& os, const HaunchCase& c) { return os << c.name; }
class FloorHaunch : public FloorPages, public testing::WithParamInterface<HaunchCase> {};

TEST_P(FloorHaunch, OnClose) {
  const HaunchCase& c = GetParam();
  auto* page = open<FloorBarSettingsPage>(1, "Frm_YK_M2");
  ASSERT_TRUE(page);
  const std::string was = stored("スハンチクロス筋定着");
  page->txt_STeityaku->setText(QString::fromUtf8(c.text));
  const bool closed = closeWith(page, c.passes ? "" : "ハンチ筋定着は S1～S4、1D～99D、または数値を入力してください。",
                                c.passes ? nullptr : page->txt_STeityaku);
  EXPECT_EQ(closed, c.passes);
  // A passing text is stored as it was typed, except the empty one, which is stored as 0. A
  // refused text leaves the earlier value.
  EXPECT_EQ(stored("スハンチクロス筋定着"), c.passes ? (*c.text ? c.text : "0") : was);
  if (!closed) {
    page->txt_STeityaku->setText("S1");
    EXPECT_TRUE(closeWith(page, ""));
  }
}

// S needs a digit after it, and 5 is already too high. D must come last, once, after a number. A
// leading zero is refused in both 05 and 0D, but 0 alone passes as a length. Each refused case
// breaks one of these rules, so a failure points at the rule concerned.
INSTANTIATE_TEST_SUITE_P(Cases, FloorHaunch,
                         testing::Values(HaunchCase{"S1", "S1", true}, HaunchCase{"S4", "S4", true}, HaunchCase{"zero", "0", true},
                                         HaunchCase{"mm9999", "9999", true}, HaunchCase{"d12", "12D", true},
                                         HaunchCase{"d100", "100D", true}, HaunchCase{"empty_is_0", "", true},
                                         HaunchCase{"S5", "S5", false}, HaunchCase{"S", "S", false},
                                         HaunchCase{"leading_0", "05", false}, HaunchCase{"d0", "0D", false},
                                         HaunchCase{"D", "D", false}, HaunchCase{"D_inside", "1D2", false},
                                         HaunchCase{"DD", "1DD", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Box 0 belongs to a group of the floor row and box 24 to one of the void row, so a single close
// has to write to both tables.
TEST_F(FloorPages, BarSettingsWriteBothTablesAndTheRoundBarsUnseen) {
  auto* page = open<FloorBarSettingsPage>(1, "Frm_YK_M2");
  ASSERT_TRUE(page);
  ui::ScriptedDialogs dialogs;
  // The strings of a TypeGroup are type, symbol, multiple and length. Type 3 makes the length the
  // value shown, hence 1.50m for 1.5; the multiple 40 is not shown but is still stored with the
  // group.
  dialogs.expectRun("Frm_K3_S1", std::optional<TypeGroup>(TypeGroup{"3", "1", "40", "1.5"}));
  // This picker answers with two groups. The first appears in box 24 as 12d; the second goes to
  // the ボ上余長丸 columns, which no box on the page shows, so the test can see it only in the table.
  dialogs.expectRun("Frm_K3_S2", std::optional<TypePair>(TypePair{TypeGroup{"2", "", "12", "0"}, TypeGroup{"3", "", "0", "0.25"}}));
  // pickGroup() runs the picker before it returns, so the answers have to be scripted before these
  // calls.
  page->pickGroup(0);
  page->pickGroup(24);
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(page->box(0)->text(), "1.50m");
  EXPECT_EQ(page->box(24)->text(), "12d");
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("ス上定着タイプ"), "3");
  EXPECT_EQ(stored("ス上定着長さ"), "1.5");
  EXPECT_EQ(stored("ス上定着径倍"), "40");
  EXPECT_EQ(voidStored("ボ上余長異径倍"), "12");
  EXPECT_EQ(voidStored("ボ上余長丸タイプ"), "3");
  EXPECT_EQ(voidStored("ボ上余長丸長さ"), "0.25");
}

// The two rows are written in one transaction: a failing void row leaves the floor row as it was
// and keeps the page open with its input.
TEST_F(FloorPages, AFailingVoidRowLeavesTheFloorRowUnchanged) {
  auto* page = open<FloorBarSettingsPage>(1, "Frm_YK_M2");
  ASSERT_TRUE(page);
  const auto before = row();
  // In SQLite, RAISE(ABORT) undoes the failing statement but leaves the transaction and its
  // earlier writes in place. A floor row written before the void row is thus restored only if the
  // page rolls back the transaction itself.
  project.exec("CREATE TRIGGER refuse_void BEFORE UPDATE ON ボイド基準 BEGIN SELECT RAISE(ABORT, 'void refused'); END");
  page->txt_STeityaku->setText("S3");
  // The database's own text is expected in the message, under the error title and with the
  // critical icon, not the title and icon of an input check.
  EXPECT_FALSE(closeWith(page, "void refused", nullptr, QStringLiteral("エラーメッセージ"), ui::Icon::Critical));
  expectSameRow(before, row());
  EXPECT_EQ(page->txt_STeityaku->text(), "S3");
  // With the trigger gone, the same page is closed again without typing anything. That S3 is then
  // stored proves that the failed attempt lost no input.
  project.exec("DROP TRIGGER refuse_void");
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("スハンチクロス筋定着"), "S3");
}

TEST_F(FloorPages, WithoutAVoidRowTheBarSettingsOpenNothing) {
  // The row is deleted when the menu is already open, so the page itself has to find it missing.
  // open() then gives no page, and the menu must still be enabled so that the user can go on.
  project.exec("DELETE FROM ボイド基準");
  ui::ScriptedMessages shown;
  shown.expect({QStringLiteral("エラーメッセージ"), {}, ui::Icon::Critical});
  EXPECT_FALSE(open<FloorBarSettingsPage>(1, "Frm_YK_M2"));
  EXPECT_TRUE(shown.verify()) << shown.report();
  EXPECT_TRUE(menu->isEnabled());
}

TEST_F(FloorPages, BarSettingsRingEndsInTheHaunchBox) {
  auto* page = open<FloorBarSettingsPage>(1, "Frm_YK_M2");
  ASSERT_TRUE(page);
  // Shift+Enter on box 0 goes back to the haunch box and Enter there goes on to box 0, which makes
  // the haunch box the last stop of the ring.
  page->box(0)->setFocus();
  QTest::keyClick(page->box(0), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), page->txt_STeityaku);
  QTest::keyClick(page->txt_STeityaku, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page->box(0));
  // The ring does not follow the indices: box 3 is followed by box 8.
  page->box(3)->setFocus();
  QTest::keyClick(page->box(3), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page->box(8));
  EXPECT_TRUE(closeWith(page, ""));
}

// Half the column width (type 4) is a beam rule no floor picker offers: a group stored with it
// shows nothing, on every page of floor groups, and is written back as stored.
TEST_F(FloorPages, ATypeOfNoFloorRuleShowsNothing) {
  set("ス上定着タイプ", "4");
  set("片上定着タイプ", "4");
  auto* settings = open<FloorBarSettingsPage>(1, "Frm_YK_M2");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->box(0)->text(), "");
  EXPECT_TRUE(closeWith(settings, ""));
  settle();
  auto* cantilever = open<FloorCantileverPage>(2, "Frm_YK_M3");
  ASSERT_TRUE(cantilever);
  EXPECT_EQ(cantilever->Text1[0]->text(), "");
  EXPECT_TRUE(closeWith(cantilever, ""));
  settle();
  // The empty boxes seen above would also fit a group that was wiped on loading. Finding type 4 in
  // both columns after the closes rules that out.
  EXPECT_EQ(stored("ス上定着タイプ"), "4");
  EXPECT_EQ(stored("片上定着タイプ"), "4");
}

// The haunch box takes the capitals D and S only: a letter typed in lower case is refused.
TEST_F(FloorPages, HaunchBoxRefusesLowerCaseLetters) {
  auto* page = open<FloorBarSettingsPage>(1, "Frm_YK_M2");
  ASSERT_TRUE(page);
  // What is typed and what the box then shows. A refused letter is left out and the rest stays:
  // 12d leaves 12, and s1 leaves 1.
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"12d", "12"}, {"s1", "1"}, {"12D", "12D"}, {"S2", "S2"}};
  for (const auto& c : cases) {
    // A new script for each case, so that a refusal is counted against the text that caused it.
    ui::ScriptedMessages said;
    page->txt_STeityaku->clear();
    type(page->txt_STeityaku, QString::fromUtf8(c.typed));
    tests::expectOnlyRefusalsOf(said, QString::fromUtf8(c.typed));
    EXPECT_EQ(page->txt_STeityaku->text(), QString::fromUtf8(c.shown)) << c.typed;
  }
  page->txt_STeityaku->setText("S1");
  // The refusals of the typing above are forgotten here, so that the close meets a valid text and
  // has nothing to say.
  page->txt_STeityaku->clearRefusal();
  EXPECT_TRUE(closeWith(page, ""));
}

// ---- cantilever slabs and opening bars -------------------------------------------------------------

TEST_F(FloorPages, CantileverGroupsWriteAPickedSymbol) {
  set("片補強継手タイプ", "0");
  auto* page = open<FloorCantileverPage>(2, "Frm_YK_M3");
  ASSERT_TRUE(page);
  // Type 0 stands for no rule, so the box opens empty. The page must still close and leave the 0
  // as it was.
  EXPECT_EQ(page->Text1[3]->text(), "");
  ui::ScriptedDialogs dialogs;
  // Type 1 makes the symbol count: the box shows S2, while the multiple 35 is stored along with it
  // and the length 0.8 does not appear.
  dialogs.expectRun("Frm_K3_S1", std::optional<TypeGroup>(TypeGroup{"1", "2", "35", "0.8"}));
  QTest::mouseDClick(page->Text1[0], Qt::LeftButton);
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(page->Text1[0]->text(), "S2");
  page->Text1[0]->setFocus();
  // Shift+Enter on box 0 leads to box 3, the last stop of this page's ring.
  QTest::keyClick(page->Text1[0], Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), page->Text1[3]);
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("片上定着タイプ"), "1");
  EXPECT_EQ(stored("片上定着記号"), "2");
  EXPECT_EQ(stored("片上定着径倍"), "35");
  EXPECT_EQ(stored("片補強継手タイプ"), "0");
}

// The text goes into the box of the row that is chosen in its frame. As with the joint cases,
// stored counts only where message is empty.
struct OpeningCase {
  const char* name;
  int frame;   // 0 anchorage, 1 joint
  int row;     // 0 symbol, 1 multiple, 2 length
  const char* text;
  const char* message;
  const char* column;
  const char* stored;
};
std::ostream& operator<<(std::ostream& os, const OpeningCase& c) { return os << c.name; }
class FloorOpenings : public FloorPages, public testing::WithParamInterface<OpeningCase> {};

TEST_P(FloorOpenings, OnClose) {
  const OpeningCase& c = GetParam();
  auto* page = open<FloorOpeningBarsPage>(3, "Frm_YK_M4");
  ASSERT_TRUE(page);
  // The row is chosen before the text is set, because choosing a row opens its box and the check
  // on closing looks at the chosen row.
  page->options[static_cast<std::size_t>(c.frame)]->setIndex(c.row);
  // The six boxes lie frame by frame, three rows each: symbol_zero (frame 1, row 0) uses Text[3],
  // and length_ten (frame 0, row 2) uses Text[2].
  ui::TextBox* box = page->Text[static_cast<std::size_t>(c.frame * 3 + c.row)];
  box->setText(QString::fromUtf8(c.text));
  const std::string was = stored(c.column);
  const bool closed = closeWith(page, c.message, *c.message ? box : nullptr);
  EXPECT_EQ(closed, !*c.message);
  EXPECT_EQ(stored(c.column), *c.message ? was : std::string(c.stored));
  if (!closed) {
    // Choosing the multiple takes a refused symbol or length out of the check, so its bad text may
    // stay where it is. In multiple_empty the refused box is this same one and simply receives the
    // 40.
    page->options[static_cast<std::size_t>(c.frame)]->setIndex(1);
    page->Text[static_cast<std::size_t>(c.frame * 3 + 1)]->setText("40");
    EXPECT_TRUE(closeWith(page, ""));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloorOpenings,
    testing::Values(OpeningCase{"symbol_four", 0, 0, "4", "", "開補強定着記号", "4"},
                    OpeningCase{"symbol_five", 0, 0, "5", "記号入力が不正です", "開補強定着記号", ""},
                    OpeningCase{"symbol_zero", 1, 0, "0", "記号入力が不正です", "開補強継手記号", ""},
                    OpeningCase{"symbol_empty", 0, 0, "", "記号入力が不正です", "開補強定着記号", ""},
                    OpeningCase{"multiple_empty", 1, 1, "", "径倍入力が不正です", "開補強継手径倍", ""},
                    OpeningCase{"length_top", 0, 2, "9.99", "", "開補強定着長さ", "9.99"},
                    OpeningCase{"length_zero", 1, 2, "0", "", "開補強継手長さ", "0"},
                    OpeningCase{"length_ten", 0, 2, "10", "長さ入力が不正です", "開補強定着長さ", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloorPages, OpeningBarsKeepAnUnchosenTypeAndWriteTheOtherBoxes) {
  set("開補強定着タイプ", "0");
  set("開補強継手タイプ", "3");
  auto* page = open<FloorOpeningBarsPage>(3, "Frm_YK_M4");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->options[0]->index(), -1);
  // Text[1] can be entered only while its row is chosen, and the focus steps below need it.
  page->options[0]->setIndex(1);
  page->Text[5]->setFocus();
  page->Text[5]->setText("3.5");
  page->Text[1]->setFocus();
  // Leaving the box formats its text to two decimals. The column still receives 3.5, as the last
  // check shows.
  EXPECT_EQ(page->Text[5]->text(), "3.50");
  QTest::keyClick(page->Text[1], Qt::Key_Return);
  // Enter passes over Text[2] to Text[4], whose rows are not chosen, and stops at the open length
  // box of the second frame.
  EXPECT_EQ(QApplication::focusWidget(), page->Text[5]);
  // Taking the choice back must bring back the stored type 0, not leave the row chosen for a while
  // above. The emptied length of this frame is written as 0.
  page->options[0]->setIndex(-1);
  page->Text[2]->setText("");
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("開補強定着タイプ"), "0");
  EXPECT_EQ(stored("開補強定着長さ"), "0");
  EXPECT_EQ(stored("開補強継手長さ"), "3.5");
}

// A frame whose stored type is of no row has no row chosen: its three boxes show light red and
// only the symbol box can be entered, until a row is chosen.
TEST_F(FloorPages, OpeningBarsWithoutAChoiceLeaveTheSymbolBoxOpen) {
  set("開補強定着タイプ", "0");
  set("開補強継手タイプ", "NULL");
  auto* page = open<FloorOpeningBarsPage>(3, "Frm_YK_M4");
  ASSERT_TRUE(page);
  for (std::size_t f = 0; f < 2; ++f) {
    EXPECT_EQ(page->options[f]->index(), -1);
    for (std::size_t r = 0; r < 3; ++r) {
      ui::TextBox* box = page->Text[f * 3 + r];
      // Both stored forms of no choice, 0 and null, must look the same: index -1, the symbol box
      // open and the other two closed.
      EXPECT_EQ(box->isEnabled(), r == 0) << f << r;
      EXPECT_EQ(box->shade(), ui::TextBox::Shade::NotChosen) << f << r;
    }
  }
  page->options[0]->setIndex(1);
  EXPECT_FALSE(page->Text[0]->isEnabled());
  EXPECT_TRUE(page->Text[1]->isEnabled());
  EXPECT_EQ(page->Text[1]->shade(), ui::TextBox::Shade::Normal);
  // A choice in the first frame must not touch the second, whose symbol box stays open.
  EXPECT_TRUE(page->Text[3]->isEnabled());
  page->Text[1]->setText("40");
  EXPECT_TRUE(closeWith(page, ""));
  // The null must come back as a null; writing 0 instead would change the row although nobody made
  // a choice.
  EXPECT_EQ(stored("開補強継手タイプ"), "Null");
}

// ---- footing-slab width-stop bars and support bars ------------------------------------------------

class FloorGrades : public FloorPages {
 protected:
  // The earlier grades are deleted so that the lists hold exactly these three. Codes 1 and 10
  // begin with the same digit, which exposes a lookup that compares only the beginning of an item.
  FloorGrades() {
    project.exec("DELETE FROM 物件概要３鉄筋");
    project.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称, 選択区分) VALUES ('1', 'SD295', 1), ('10', 'SD390', 1), "
                 "('3', 'SD345', 1)");
  }
};

struct StopCase {
  const char* name;
  const char* diameter;  // "" chooses none
  const char* grade;     // the code chosen, "" none
  const char* pitch;
  const char* thickness;
  const char* message;
  // The pitch is entered with two decimals and stored as three digits without the point: 0.2
  // becomes 020 and 9.99 becomes 999. The refused cases expect 030, the value set before the page
  // opens.
  const char* storedPitch;
};
std::ostream& operator<<(std::ostream& os, const StopCase& c) { return os << c.name; }
class FloorWidthStop : public FloorGrades, public testing::WithParamInterface<StopCase> {};

TEST_P(FloorWidthStop, WithBars) {
  const StopCase& c = GetParam();
  set("巾止ピッチ", "'030'");
  auto* page = open<FloorWidthStopPage>(4, "Frm_YK_M5");
  ASSERT_TRUE(page);
  // The stored 030 read back the other way: 30 hundredths, shown as 0.30.
  EXPECT_EQ(page->Text2->text(), "0.30");
  page->options->setIndex(1);
  EXPECT_TRUE(page->Combo1->isEnabled());
  // For an empty diameter findText() finds nothing and returns -1, and index -1 leaves the combo
  // box without a choice.
  page->Combo1->setCurrentIndex(page->Combo1->findText(QString::fromUtf8(c.diameter)));
  page->Combo2->setCurrentIndex(-1);
  // The blank after the code is part of the comparison: "1 " fits 1 SD295 but not 10 SD390. For an
  // empty grade no item begins with the blank, so the -1 set above stays.
  for (int i = 0; i < page->Combo2->count(); ++i)
    if (page->Combo2->itemText(i).startsWith(QString::fromUtf8(c.grade) + " ")) page->Combo2->setCurrentIndex(i);
  page->Text2->setText(QString::fromUtf8(c.pitch));
  page->Text3->setText(QString::fromUtf8(c.thickness));
  const std::string m = c.message;
  // The message determines the field. Both pitch messages, for a zero and for an empty box, fall
  // through to Text2. m is a std::string, so == compares the characters and not the pointers.
  QWidget* field = m == "径入力エラー" ? static_cast<QWidget*>(page->Combo1)
                   : m == "材種入力エラー" ? static_cast<QWidget*>(page->Combo2)
                   : m == "厚エラー"        ? static_cast<QWidget*>(page->Text3)
                   : m.empty()             ? nullptr
                                           : static_cast<QWidget*>(page->Text2);
  const bool closed = closeWith(page, c.message, field);
  EXPECT_EQ(closed, m.empty());
  EXPECT_EQ(stored("巾止ピッチ"), c.storedPitch);
  if (closed) {
    EXPECT_EQ(stored("巾止タイプ"), "1");
    EXPECT_EQ(stored("巾止材種"), c.grade);
  } else {
    // Without bars the entries are not checked, so the page closes with the bad one still in
    // place.
    page->options->setIndex(0);
    EXPECT_TRUE(closeWith(page, ""));
  }
}

// Each refused case spoils one entry and leaves the others valid, so the message can come from
// that entry alone. A zero pitch and an empty one have different messages. Thickness 00 is refused
// like 0, so it is the number that counts and not the spelling.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloorWidthStop,
    testing::Values(StopCase{"pitch_020", "13", "1", "0.2", "150", "", "020"},
                    StopCase{"pitch_999", "13", "10", "9.99", "150", "", "999"},
                    StopCase{"no_diameter", "", "1", "0.2", "150", "径入力エラー", "030"},
                    StopCase{"no_grade", "13", "", "0.2", "150", "材種入力エラー", "030"},
                    StopCase{"pitch_zero", "13", "1", "0", "150", "長さ入力が不正です", "030"},
                    StopCase{"pitch_empty", "13", "1", "", "150", "ピッチエラー", "030"},
                    StopCase{"thickness_zero", "13", "1", "0.2", "0", "厚エラー", "030"},
                    StopCase{"thickness_empty", "13", "1", "0.2", "", "厚エラー", "030"},
                    StopCase{"thickness_zeros", "13", "1", "0.2", "00", "厚エラー", "030"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloorGrades, WithoutWidthStopBarsOnlyTheValidEntriesAreKept) {
  set("巾止タイプ", "1");
  set("巾止材種", "'1'");
  set("巾止ピッチ", "'030'");
  set("巾止厚", "'150'");
  auto* page = open<FloorWidthStopPage>(4, "Frm_YK_M5");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->Combo2->currentText(), "1 SD295");  // not "10 SD390"
  // A click on the label must work like one on its option: it chooses the row without bars, which
  // closes the pitch box.
  QTest::mouseClick(page->findChild<QLabel*>("Label1"), Qt::LeftButton);
  EXPECT_FALSE(page->Text2->isEnabled());
  page->Text2->setText("");
  page->Text3->setText("0");
  page->Combo1->setCurrentIndex(-1);
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("巾止タイプ"), "0");
  // The empty pitch and the thickness 0 are not written, so 030 and 150 stay. The diameter is
  // treated differently: having no choice, it is written as one blank.
  EXPECT_EQ(stored("巾止ピッチ"), "030");
  EXPECT_EQ(stored("巾止厚"), "150");
  EXPECT_EQ(stored("巾止材種"), "1");
  EXPECT_EQ(stored("巾止径"), " ");
}

TEST_F(FloorGrades, SupportBarsAreCheckedOnlyWithBars) {
  set("受筋計算", "1");
  set("礎版受筋計算", "0");
  set("礎版受筋材種コード", "'9'");
  auto* page = open<FloorSupportBarsPage>(5, "Frm_YK_M6");
  ASSERT_TRUE(page);
  auto& slab = page->kinds[0];
  auto& footing = page->kinds[1];
  EXPECT_FALSE(footing.grade->isEnabled());
  // Code 9 is none of the three grades listed, so nothing is chosen.
  EXPECT_EQ(footing.grade->currentIndex(), -1);
  slab.diameter->setCurrentIndex(-1);
  // The diameter is checked before the grade: the second message comes only once the diameter is
  // 13.
  EXPECT_FALSE(closeWith(page, "径入力エラー", slab.diameter));
  slab.diameter->setCurrentIndex(slab.diameter->findText("13"));
  slab.grade->setCurrentIndex(-1);
  EXPECT_FALSE(closeWith(page, "材種入力エラー", slab.grade));
  // The third item of the list is the grade with code 3, which is the code expected in the table
  // below.
  slab.grade->setCurrentIndex(2);
  QTest::mouseClick(page->findChild<QLabel*>("Label6"), Qt::LeftButton);
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("受筋材種コード"), "3");
  EXPECT_EQ(stored("受筋径"), "13");
  EXPECT_EQ(stored("礎版受筋材種コード"), " ");  // なし: not checked, written as shown
  EXPECT_EQ(stored("受筋定着タイプ"), "1");
}

// A project that chose no bar grade lists none: width-stop or support bars cannot be saved
// without one, and support bars of no grade write a blank code.
TEST_F(FloorPages, WithBarsAndNoGradeToChooseTheCloseIsRefused) {
  project.exec("UPDATE 物件概要３鉄筋 SET 選択区分 = 0");
  set("巾止材種", "'1'");
  set("巾止ピッチ", "'030'");
  set("受筋材種コード", "'1'");
  auto* stop = open<FloorWidthStopPage>(4, "Frm_YK_M5");
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->Combo2->count(), 0);
  stop->options->setIndex(1);
  // Diameter, pitch and thickness are all made valid, so that the missing grade is the only thing
  // left to refuse.
  stop->Combo1->setCurrentIndex(stop->Combo1->findText("13"));
  stop->Text2->setText("0.20");
  stop->Text3->setText("200");
  EXPECT_FALSE(closeWith(stop, "材種入力エラー", stop->Combo2));
  EXPECT_EQ(stored("巾止ピッチ"), "030");
  stop->options->setIndex(0);
  EXPECT_TRUE(closeWith(stop, ""));
  settle();
  EXPECT_EQ(stored("巾止材種"), "1");  // なし keeps what it cannot choose
  auto* support = open<FloorSupportBarsPage>(5, "Frm_YK_M6");
  ASSERT_TRUE(support);
  auto& slab = support->kinds[0];
  slab.options->setIndex(1);
  slab.diameter->setCurrentIndex(slab.diameter->findText("13"));
  EXPECT_FALSE(closeWith(support, "材種入力エラー", slab.grade));
  slab.options->setIndex(0);
  EXPECT_TRUE(closeWith(support, ""));
  // Unlike the width-stop page above, which kept its code 1, this page writes a blank for a grade
  // it cannot show.
  EXPECT_EQ(stored("受筋材種コード"), " ");
}

// The reference thickness opens as stored; leaving its box writes it in "###".
TEST_F(FloorGrades, WidthStopThicknessOpensAsStored) {
  set("巾止タイプ", "0");
  // The three values differ in form: a leading zero that a number format would drop, a bare zero,
  // and a plain value. Type 0 keeps the thickness check, which refuses 0 with bars, out of the
  // way.
  for (const char* thickness : {"050", "0", "150"}) {
    set("巾止厚", ("'" + std::string(thickness) + "'").c_str());
    auto* page = open<FloorWidthStopPage>(4, "Frm_YK_M5");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Text3->text(), QString::fromUtf8(thickness));
    EXPECT_TRUE(closeWith(page, ""));
    settle();
  }
}

// Tab runs the two options, the entries left to right, then 閉じる.
TEST_F(FloorGrades, WidthStopTabRunsOptionsEntriesThenClose) {
  set("巾止タイプ", "1");
  auto* page = open<FloorWidthStopPage>(4, "Frm_YK_M5");
  ASSERT_TRUE(page);
  QWidget* option = page->options->option(1);
  // The grade box Combo2 comes before the diameter box Combo1, against the numbering of their
  // names.
  const std::pair<QWidget*, QWidget*> steps[] = {{option, page->Combo2},
                                                 {page->Combo2, page->Combo1},
                                                 {page->Combo1, page->Text2},
                                                 {page->Text2, page->Text3},
                                                 {page->Text3, page->closeButton()}};
  for (const auto& [from, to] : steps) {
    // Each step sets its own starting focus, so one wrong step does not make the following ones
    // fail too.
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), to) << from->objectName().toStdString();
  }
  page->closeButton()->setFocus();
  QTest::keyClick(page->closeButton(), Qt::Key_Tab);
  // From the close button Tab goes round to the first option, although the second is the chosen
  // one.
  EXPECT_EQ(QApplication::focusWidget(), page->options->option(0));
  // Without bars the entries are not checked, so the page can close whatever the copied row holds.
  page->options->setIndex(0);
  EXPECT_TRUE(closeWith(page, ""));
}

}  // namespace floor_pages
