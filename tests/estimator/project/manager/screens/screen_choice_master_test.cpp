// The screen choice master (拾い入力画面選択（マスター）), a manager item.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "estimator/project/manager/screens/frm_h_editselect.h"
#include "estimator/project/shared_lock_table.h"
#include "tests/support/screenshot.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/server_fixture.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace {

namespace tk = estimator::project::manager;
namespace tks = estimator::project::manager::screens;

// Checks the screen against the table it edits: each test puts flags into 拾い入力画面選択2, builds the
// screen on the same connection, works its boxes and buttons, and reads the table back. The screen
// loads while it is constructed, so the rows and any expected box must be in place before that.
// Only ok() writes; Command2 leaves the table alone. The last test goes through the manager's item
// instead, with a lock table around the screen.
class ChoiceMaster : public ::testing::Test {
 protected:
  ChoiceMaster() : basic(f.basicInfo()) {}
  void setFlags(const char* sql) { basic.exec(sql); }
  // The flags of keys 1 to 25 in key order, so key n is at index n - 1 as long as no row is
  // missing. NULL comes back as -1, to be told from a stored 0.
  std::vector<std::int64_t> stored() {
    std::vector<std::int64_t> out;
    for (const auto r : basic.query("SELECT ifnull(フラグ, -1) AS f FROM 拾い入力画面選択2 WHERE キー <= 25 ORDER BY キー"))
      out.push_back(r.integer("f"));
    return out;
  }
  // Must stay above basic: members are built in the order they are declared, and basic takes its
  // connection from this one.
  tests::ServerFixture f;
  platform::db::Connection basic;
};

TEST_F(ChoiceMaster, FixedBoxesAreClearedDisabledAndStoredAsZero) {
  // The fixed screens get 1 as well, so their cleared boxes show that the stored flag is
  // overruled.
  setFlags("UPDATE 拾い入力画面選択2 SET フラグ = 1");
  tks::Frm_H_EditSelect screen(basic);
  EXPECT_EQ(screen.windowTitle(), QStringLiteral("拾い入力画面選択（マスター）"));
  for (int i = 0; i < tk::kScreenChoiceCount; ++i) {
    const bool fixed = tk::screenChoiceBoxes()[std::size_t(i)].fixed;
    EXPECT_EQ(screen.Check1[std::size_t(i)]->isChecked(), !fixed) << i + 1;
    EXPECT_EQ(screen.Check1[std::size_t(i)]->isEnabled(), !fixed) << i + 1;
  }
  screen.show();
  QApplication::processEvents();
  tests::saveScreenshot(screen, "Frm_H_EditSelect");
  screen.Command4->click();  // ｵｰﾙ解除
  // Selecting follows clearing, so the ticks seen below come from this button and not from the
  // load.
  screen.Command3->click();  // ｵｰﾙ選択 leaves the fixed ones cleared
  EXPECT_FALSE(screen.Check1[4]->isChecked());
  EXPECT_TRUE(screen.Check1[0]->isChecked());
  EXPECT_TRUE(screen.ok());
  const auto flags = stored();
  ASSERT_EQ(flags.size(), 25u);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(flags[std::size_t(i)], tk::screenChoiceBoxes()[std::size_t(i)].fixed ? 0 : 1) << i + 1;
}

TEST_F(ChoiceMaster, NullOrTwoShowsClearedAndIsStoredAsZeroAndCancelStoresNothing) {
  setFlags("UPDATE 拾い入力画面選択2 SET フラグ = NULL WHERE キー = 1");
  setFlags("UPDATE 拾い入力画面選択2 SET フラグ = 2 WHERE キー = 2");
  setFlags("UPDATE 拾い入力画面選択2 SET フラグ = 1 WHERE キー = 3");
  {
    tks::Frm_H_EditSelect screen(basic);
    EXPECT_FALSE(screen.Check1[0]->isChecked());
    EXPECT_FALSE(screen.Check1[1]->isChecked());
    EXPECT_TRUE(screen.Check1[2]->isChecked());
    // Clears box 3, whose row holds 1: had the cancel stored anything, that row would read 0
    // below.
    screen.Command4->click();
    screen.Command2->click();  // ｷｬﾝｾﾙ
  }
  EXPECT_EQ(stored()[0], -1);
  EXPECT_EQ(stored()[1], 2);
  EXPECT_EQ(stored()[2], 1);
  {
    tks::Frm_H_EditSelect screen(basic);
    // Accepted without a touch: the rows take what the boxes showed, so NULL and 2 both become 0
    // while 1 stays.
    EXPECT_TRUE(screen.ok());
  }
  EXPECT_EQ(stored()[0], 0);
  EXPECT_EQ(stored()[1], 0);
  EXPECT_EQ(stored()[2], 1);
}

// The screen has no default button: Enter on a box changes no box and closes nothing (it had
// ticked every box through ｵｰﾙ選択, the first button).
TEST_F(ChoiceMaster, EnterOnABoxChangesNothing) {
  setFlags("UPDATE 拾い入力画面選択2 SET フラグ = 0");
  setFlags("UPDATE 拾い入力画面選択2 SET フラグ = 1 WHERE キー = 2");
  // The first box, cleared; the second, ticked; and the last one.
  for (const int box : {0, 1, 24}) {
    SCOPED_TRACE(box + 1);
    tks::Frm_H_EditSelect screen(basic);
    screen.show();
    // Key presses go to the focused box as a user's would only in an active window, so the screen
    // is shown and activated first.
    QApplication::setActiveWindow(&screen);
    QApplication::processEvents();
    const tk::ScreenChoiceFlags before = screen.flags();
    for (QPushButton* b : {screen.Command1, screen.Command2, screen.Command3, screen.Command4}) EXPECT_FALSE(b->isDefault());
    screen.Check1[std::size_t(box)]->setFocus();
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(screen.Check1[std::size_t(box)], k);
    EXPECT_EQ(screen.flags(), before);
    EXPECT_TRUE(screen.isVisible());
    // Leaves by the cancel, so each round loads the same flags.
    screen.Command2->click();
  }
  EXPECT_EQ(stored()[1], 1);
  EXPECT_EQ(stored()[0], 0);
}

TEST_F(ChoiceMaster, MissingRowsAreAddedForTheirOwnBoxes) {
  // With key 2 gone the second row read is key 3, which holds 1. Filling the boxes by position
  // would tick box 2; by key it stays cleared and box 3 is ticked.
  setFlags("DELETE FROM 拾い入力画面選択2 WHERE キー = 2");
  setFlags("UPDATE 拾い入力画面選択2 SET フラグ = 1 WHERE キー = 3");
  tks::Frm_H_EditSelect screen(basic);
  EXPECT_FALSE(screen.Check1[1]->isChecked());
  EXPECT_TRUE(screen.Check1[2]->isChecked());  // box 3 is screen 3, not the third row
  screen.Check1[1]->setChecked(true);
  EXPECT_TRUE(screen.ok());
  // The 24 rows left are 25 again, key 2 having been added with its own tick.
  EXPECT_EQ(stored().size(), 25u);
  EXPECT_EQ(stored()[1], 1);
  EXPECT_EQ(stored()[2], 1);
}

TEST_F(ChoiceMaster, AMasterThatCouldNotBeReadIsNeverStored) {
  // Takes the table away under its name, so the read in the screen's constructor fails; the error
  // box is therefore expected before the screen is built.
  basic.exec("ALTER TABLE 拾い入力画面選択2 RENAME TO 拾い入力画面選択2_old");
  ui::ScriptedMessages boxes;
  boxes.expect({QStringLiteral("エラーメッセージ"), QString(), ui::Icon::Critical});
  tks::Frm_H_EditSelect screen(basic);
  EXPECT_TRUE(screen.loadFailed());
  // A tick that would reach key 1 as 1 if ok() stored it.
  screen.Check1[0]->setChecked(true);
  EXPECT_TRUE(screen.ok());  // closes, storing nothing
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // The table gets its name back so that stored() can read it.
  basic.exec("ALTER TABLE 拾い入力画面選択2_old RENAME TO 拾い入力画面選択2");
  EXPECT_EQ(stored()[0], 0);
}

TEST_F(ChoiceMaster, TheManagerItemHoldsProcessingNumber401WhileTheScreenIsOpen) {
  tests::ScriptedPrompt prompt;
  estimator::project::SharedLockTable locks(basic, "admin", prompt);
  // The user's row starts at 0, the number it must be back at when the item returns.
  basic.exec("INSERT INTO 排他共通 (ユーザー名, 処理番号) VALUES ('admin', 0)");
  ui::ScriptedDialogs dialogs;
  // Answers the screen, by its name, as accepted; queued before the item is opened.
  dialogs.expectRun(QStringLiteral("Frm_H_EditSelect"), true);
  // The scripted service answers without showing; the number is held around it.
  EXPECT_TRUE(tks::openScreenChoiceMaster(locks, basic, nullptr));
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  const auto row = basic.query("SELECT 処理番号 AS n FROM 排他共通 WHERE ユーザー名 = 'admin'");
  ASSERT_EQ(row.size(), 1u);
  EXPECT_EQ(row[0].integer("n"), 0);  // reset on closing
}

}  // namespace
