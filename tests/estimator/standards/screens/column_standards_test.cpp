// The column standards menu of the project edition and its joint-rule page: opened under lock 9
// through the frame's opener, a page at a time with the menu and the frame's standards commands
// disabled meanwhile, the page's checks in their order, its save in one transaction kept open on
// a failure, and the lock freed when the menu closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtTest/QTest>

#include "estimator/standards/column/screens/joint_rule_page.h"
#include "estimator/standards/menus/register_screens.h"
#include "estimator/standards/screens/standards_menu.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_messages.h"

namespace {

using estimator::standards::column::screens::ColumnJointRulePage;
using estimator::standards::screens::StandardsMenu;

// Each test begins with a shown frame, the screens registered and one known row. A test body
// therefore states just what it changes from there.
class ColumnStandards : public tests::ScreenFixture {
 protected:
  ColumnStandards() {
    estimator::standards::menus::registerScreens(openers);
    // Records each enable or disable as one string, so "mnu_KIJYUN" switched off becomes
    // "mnu_KIJYUN:0". The order of the calls can then be compared as well as their outcome.
    ctx.setItemEnabled = [this](const QString& name, bool on) { items << name + (on ? ":1" : ":0"); };
    frame.show();
    // The project's one row, as a new project copies it from its master standard.
    project.exec("DELETE FROM 柱基準");
    // The tests rely on these numbers: the boxes first show them as 1.0, 3.5, 0.5 and 12.0, and a
    // refused save must leave 継手個所1 at 1.
    project.exec("INSERT INTO 柱基準 (キー, 継手個所1, 継手階高, 継手個所2, 基礎柱継手) VALUES (1, 1, 3.5, 0.5, 12)");
  }
  // Goes through the frame's command rather than building the menu directly, so the lock and the
  // K2 button state are exercised too. The result is null when the command opens nothing, as with
  // a second call or another user's lock.
  StandardsMenu* openMenu() { return openThrough<StandardsMenu>("Com_K2_Click", "Frm_HK_Menu"); }
  // Needs a non-null menu. The page is looked up by its screen name after the click, so null means
  // that no page of that name and type is loaded.
  ColumnJointRulePage* openPage(StandardsMenu* menu) {
    menu->button(0)->click();
    auto* page = qobject_cast<ColumnJointRulePage*>(frame.screens().find(QStringLiteral("Frm_Hk_M1")));
    // Keyboard focus belongs to the active window. Without this, the focusWidget() checks could
    // fail although the page moved its focus correctly.
    if (page) QApplication::setActiveWindow(page->window());
    return page;
  }
  // Reads the database, not the page, so it shows what was really saved. The column name is pasted
  // into the SQL, and the row with キー 1 must exist because the first result is indexed unchecked.
  std::string stored(const char* column) {
    return platform::db::asText(project.query(std::string("SELECT ") + column + " FROM 柱基準 WHERE キー = 1")[0][0]);
  }
  // Sends real key events, unlike setText(). Selecting everything first makes the keys replace the
  // old value: typing 2 over 1.0 gives 2, not 1.02.
  static void type(ui::TextBox* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }

  // Grows through the whole test and is not cleared, so an expectation must list all the changes
  // so far, oldest first.
  QStringList items;
};

TEST_F(ColumnStandards, TheMenuHoldsLockNineAndOpensOnePageAtATime) {
  StandardsMenu* menu = openMenu();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->windowTitle(), QStringLiteral("柱基準メニュー"));
  EXPECT_EQ(lockHolder("柱基準"), "admin");
  EXPECT_EQ(buttons, std::vector<std::string>{"K2:1"});
  ASSERT_EQ(menu->buttonCount(), 10);
  EXPECT_EQ(menu->button(0)->text(), QStringLiteral("鉄筋継手規則"));
  for (int i = 0; i < menu->buttonCount(); ++i) EXPECT_TRUE(menu->button(i)->isEnabled()) << i;
  tests::saveScreenshot(*menu, "Frm_HK_Menu");
  // The command again does nothing.
  EXPECT_FALSE(openMenu());

  ColumnJointRulePage* page = openPage(menu);
  ASSERT_TRUE(page);
  EXPECT_FALSE(menu->isEnabled());
  // The two frame commands go off together with the menu. Opening the menu alone had not touched
  // them, or the list would be longer here.
  EXPECT_EQ(items, (QStringList{"mnu_KIJYUN:0", "btnC0:0"}));
  EXPECT_EQ(page->Text1->text(), QStringLiteral("1.0"));
  EXPECT_EQ(page->Text2->text(), QStringLiteral("3.5"));
  EXPECT_EQ(page->Text3->text(), QStringLiteral("0.5"));
  EXPECT_EQ(page->Text4->text(), QStringLiteral("12.0"));
  EXPECT_FALSE(openMenu());

  type(page->Text1, "2");
  // Enter finishes the entry: the typed 2 is shown as 2.0 and the focus moves on to the next box.
  QTest::keyClick(page->Text1, Qt::Key_Return);
  EXPECT_EQ(page->Text1->text(), QStringLiteral("2.0"));
  EXPECT_EQ(QApplication::focusWidget(), page->Text2);
  type(page->Text2, "12");
  QTest::keyClick(page->Text2, Qt::Key_Return);
  EXPECT_EQ(page->Text2->text(), QStringLiteral("12.0"));
  tests::saveScreenshot(*page, "Frm_Hk_M1");
  // The close button also saves. The stored texts are 2 and 12 although the boxes show 2.0 and
  // 12.0, so the one-decimal form belongs to the display.
  page->closeButton()->click();
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_Hk_M1")));
  EXPECT_EQ(stored("継手個所1"), "2");
  EXPECT_EQ(stored("継手階高"), "12");
  EXPECT_TRUE(menu->isEnabled());
  EXPECT_EQ(items, (QStringList{"mnu_KIJYUN:0", "btnC0:0", "mnu_KIJYUN:1", "btnC0:1"}));
  // The focus comes back to the button that opened the page, so keyboard work goes on from where
  // it left off.
  EXPECT_EQ(QApplication::focusWidget(), menu->button(0));

  menu->closeButton()->click();
  settle();
  EXPECT_EQ(lockHolder("柱基準"), "");
  EXPECT_EQ(buttons, (std::vector<std::string>{"K2:1", "K2:0"}));
}

TEST_F(ColumnStandards, AButtonWithoutAPageIsDisabled) {
  // Built directly with two entries, the second without a page factory, and so without the opener.
  StandardsMenu menu(QStringLiteral("Frm_Test"), QStringLiteral("test"),
                     {{"Command1", "鉄筋継手規則",
                       [](estimator::standards::screens::PageHost host) -> estimator::standards::screens::StandardsPage* {
                         return new ColumnJointRulePage(std::move(host));
                       }},
                      {"Command2", "主筋継手タイプ"}},
                     ctx, QStringLiteral("btnC0"));
  EXPECT_TRUE(menu.button(0)->isEnabled());
  EXPECT_FALSE(menu.button(1)->isEnabled());
  EXPECT_FALSE(menu.openPage(1));
  // Refusing an entry without a page must come before any command is disabled. Otherwise the
  // frame's commands would be switched with no page whose closing restores them.
  EXPECT_TRUE(items.isEmpty());
}

TEST_F(ColumnStandards, ClosingTheMenuFreesTheLockWithoutAPageOpened) {
  StandardsMenu* menu = openMenu();
  ASSERT_TRUE(menu);
  menu->requestClose();
  settle();
  EXPECT_EQ(lockHolder("柱基準"), "");
}

TEST_F(ColumnStandards, AnotherUsersLockRefusesTheMenu) {
  // The lock table holds the user's name in a column named after the locked screen. The refusal
  // message quotes that name.
  project.exec("UPDATE 物件排他 SET 柱基準 = 'tanaka'");
  ui::ScriptedMessages boxes;
  boxes.expect({{}, QStringLiteral("ユーザー名： ｢tanaka｣ が ｢柱基準｣ 画面を編集中です。")});
  EXPECT_FALSE(openMenu());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

struct CheckCase {
  const char* name;
  const char* t1;
  const char* t2;
  const char* t3;
  const char* t4;
  const char* message;  // "" = accepted
  int field;            // 1..4: the field that gets the focus
};
// Lets GoogleTest print a failing case by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const CheckCase& c) { return os << c.name; }

class JointRuleChecks : public ColumnStandards, public testing::WithParamInterface<CheckCase> {};

TEST_P(JointRuleChecks, RefuseInTheirOrderAndKeepThePageOpen) {
  const CheckCase& c = GetParam();
  ColumnJointRulePage* page = openPage(openMenu());
  ASSERT_TRUE(page);
  ui::TextBox* boxes[] = {page->Text1, page->Text2, page->Text3, page->Text4};
  const char* values[] = {c.t1, c.t2, c.t3, c.t4};
  // Filled without Enter or typing, so texts such as "x" or "-1" reach the checks made on closing.
  for (int i = 0; i < 4; ++i) boxes[i]->setText(QString::fromUtf8(values[i]));
  ui::ScriptedMessages shown;
  // An accepted case expects no message, and its field of 0 is never used as an index.
  if (*c.message) shown.expect({ui::programTitle(), QString::fromUtf8(c.message), ui::Icon::Exclamation});
  const bool closed = page->requestClose();
  EXPECT_TRUE(shown.verify()) << shown.report();
  EXPECT_EQ(closed, !*c.message);
  if (*c.message) {
    // Fields count from 1 and the array from 0, so field 4 is boxes[3], which is Text4.
    EXPECT_EQ(QApplication::focusWidget(), boxes[c.field - 1]);
    EXPECT_EQ(stored("継手個所1"), "1");
    // The refused page is still open. Valid values let it close, which also shows that a refusal
    // does not block a later attempt.
    page->Text1->setText("1");
    page->Text2->setText("3.5");
    page->Text3->setText("0");
    page->Text4->setText("12");
    EXPECT_TRUE(page->requestClose());
  }
  settle();
}

// The bounds themselves pass: 9.9 for the joint counts, 99.9 for the heights. So 9.91 is refused
// in the third box and 100 in the second. Zero is accepted in the first and third boxes but
// refused in the two heights. With "x" and "y" both bad, the first box alone is reported, and a
// negative count has its own message.
INSTANTIATE_TEST_SUITE_P(
    Cases, JointRuleChecks,
    testing::Values(CheckCase{"bounds_pass", "9.9", "99.9", "0", "99.9", "", 0},
                    CheckCase{"joints_above_bound", "10", "3.5", "0", "12", "個所入力エラー", 1},
                    CheckCase{"height_zero", "1", "0", "0", "12", "階高入力エラー", 2},
                    CheckCase{"foundation_zero", "1", "3.5", "0", "0", "階高入力エラー", 4},
                    CheckCase{"foundation_empty", "1", "3.5", "0", "", "階高入力エラー", 4},
                    CheckCase{"first_of_two_bad", "x", "y", "0", "12", "個所入力エラー", 1},
                    CheckCase{"negative_joints", "-1", "3.5", "0", "12", "個所入力が不正です", 1},
                    CheckCase{"further_above_bound", "0", "3.5", "9.91", "12", "個所入力エラー", 3},
                    CheckCase{"height_above_bound", "0", "100", "0", "12", "階高入力エラー", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColumnStandards, ShiftEnterGoesBackRoundTheRing) {
  ColumnJointRulePage* page = openPage(openMenu());
  ASSERT_TRUE(page);
  page->Text1->setFocus();
  // From the first box, Shift+Enter wraps to the last, and plain Enter there wraps forward to the
  // first again.
  QTest::keyClick(page->Text1, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), page->Text4);
  QTest::keyClick(page->Text4, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page->Text1);
  {
    ui::ScriptedMessages boxes;  // the letter is said, with what the box takes
    boxes.expect({QStringLiteral("確認"), QStringLiteral("「a」は入力できません。")});
    // The box held 1.0 and nothing is selected here by hand. Ending with 1.5 shows that arriving
    // by Enter lets typing replace the old value, and that the refused letter adds nothing.
    QTest::keyClicks(page->Text1, "a1.5");
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(page->Text1->text(), QStringLiteral("1.5"));
  page->requestClose();
  settle();
}

TEST_F(ColumnStandards, AFailedSaveKeepsThePageOpenWithItsInputAndTheRowUnchanged) {
  ColumnJointRulePage* page = openPage(openMenu());
  ASSERT_TRUE(page);
  // Makes any update of the table abort with this text, which the page must then show as its error
  // message.
  project.exec("CREATE TRIGGER refuse BEFORE UPDATE ON 柱基準 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  page->Text1->setText("3");
  ui::ScriptedMessages shown;
  shown.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("disk full"), ui::Icon::Critical});
  EXPECT_FALSE(page->requestClose());
  EXPECT_TRUE(shown.verify()) << shown.report();
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_Hk_M1")));
  EXPECT_EQ(page->Text1->text(), QStringLiteral("3"));
  EXPECT_EQ(stored("継手個所1"), "1");
  project.exec("DROP TRIGGER refuse");
  // The same page saves the kept 3 once the trigger is gone, without the value being entered
  // again.
  EXPECT_TRUE(page->requestClose());
  settle();
  EXPECT_EQ(stored("継手個所1"), "3");
}

TEST_F(ColumnStandards, APageThatCannotReadItsRowDoesNotOpen) {
  // The menu still opens on an empty table, since it is the page that needs the row.
  project.exec("DELETE FROM 柱基準");
  StandardsMenu* menu = openMenu();
  ASSERT_TRUE(menu);
  ui::ScriptedMessages shown;
  shown.expect({QStringLiteral("エラーメッセージ"), {}, ui::Icon::Critical});
  EXPECT_FALSE(menu->openPage(0));
  EXPECT_TRUE(shown.verify()) << shown.report();
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_Hk_M1")));
  EXPECT_TRUE(menu->isEnabled());
  // The commands were switched off before the read failed, so the failure path has to switch them
  // on again. Compare the entry without a page, which leaves this list empty.
  EXPECT_EQ(items, (QStringList{"mnu_KIJYUN:0", "btnC0:0", "mnu_KIJYUN:1", "btnC0:1"}));
}

}  // namespace

namespace {

// The menu's own window (its close box, Ctrl+F4) and its 閉じる leave it while one of its pages is
// open: the lock stays taken and the command cannot open a second menu. The frame's closing asks
// the page first, then lets the menu go.
TEST_F(ColumnStandards, TheMenuStaysWhileItsPageIsOpen) {
  StandardsMenu* menu = openMenu();
  ASSERT_TRUE(menu);
  ColumnJointRulePage* page = openPage(menu);
  ASSERT_TRUE(page);
  // Both ways of closing are refused alike while the page is open, and a refused close must not
  // release the lock or enable the K2 button.
  for (auto reason : {ui::Screen::CloseReason::User, ui::Screen::CloseReason::Code}) {
    EXPECT_FALSE(menu->requestClose(reason));
    settle();
    EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_HK_Menu")));
    EXPECT_EQ(lockHolder("柱基準"), "admin");
    EXPECT_EQ(buttons, std::vector<std::string>{"K2:1"});
    EXPECT_FALSE(openMenu());
  }
  type(page->Text1, "4");
  page->closeButton()->click();
  settle();
  EXPECT_EQ(stored("継手個所1"), "4");
  // The same request that was refused above succeeds now that the page is gone.
  EXPECT_TRUE(menu->requestClose(ui::Screen::CloseReason::User));
  settle();
  EXPECT_EQ(lockHolder("柱基準"), "");
}

TEST_F(ColumnStandards, TheFrameClosesTheMenusPageBeforeTheMenu) {
  StandardsMenu* menu = openMenu();
  ASSERT_TRUE(menu);
  ColumnJointRulePage* page = openPage(menu);
  ASSERT_TRUE(page);
  type(page->Text1, "10");  // refused: the page, the menu and the lock stay
  {
    ui::ScriptedMessages shown;
    shown.expect({{}, QStringLiteral("個所入力エラー"), ui::Icon::Exclamation});
    // With the Frame reason the menu passes the request to its page first. The value 10 is above
    // the bound of 9.9, so the page refuses and the menu's own close fails with it.
    EXPECT_FALSE(menu->requestClose(ui::Screen::CloseReason::Frame));
    EXPECT_TRUE(shown.verify()) << shown.report();
  }
  settle();
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_Hk_M1")));
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_HK_Menu")));
  EXPECT_EQ(lockHolder("柱基準"), "admin");
  type(page->Text1, "5");
  // One request now does it all: the page saves 5 and closes, then the menu closes and frees the
  // lock.
  EXPECT_TRUE(menu->requestClose(ui::Screen::CloseReason::Frame));
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_Hk_M1")));
  EXPECT_EQ(stored("継手個所1"), "5");
  EXPECT_EQ(lockHolder("柱基準"), "");
}

}  // namespace
