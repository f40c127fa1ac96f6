// The sheet list: its orders, opening a sheet under its lock, cut/copy/insert and delete with
// the locks they take, and the new-sheet and rename dialogs.
#include <gtest/gtest.h>

#include "estimator/earthwork/screens/form_a06.h"
#include "estimator/earthwork/screens/form_a08.h"
#include "estimator/earthwork/screens/sheet_actions.h"
#include "estimator/earthwork/screens/sheet_dialogs.h"
#include "estimator/earthwork/sheets/sheet_store.h"
#include "estimator/project/screen_locks.h"
#include "tests/estimator/earthwork/sheet_fixture.h"
#include "tests/support/busy_pointer.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace estimator::earthwork::screens {
namespace {

using namespace sheets;

using platform::db::val;

// The fixture's database and prompt come from the SheetDb base, which is built before the members,
// so locks, ctx and the constructor body can use db at once. Each test gets its own instance and
// starts again with four sheets and nobody editing.
class FormA06Test : public ::testing::Test, public tests::SheetDb {
 protected:
  // In a fresh database the sheets A to D take the keys 1 to 4, and the tests rely on that when
  // they name a lock by its number.
  FormA06Test() {
    for (const char* name : {"A", "B", "C", "D"}) allocateSheet(db, name, prompt);
    // Changed on the same day, B and D last; the list shows them first in creation order.
    db.exec("UPDATE 手拾い一覧 SET 更新日 = '2026/12/01 10:00:00' WHERE 使用 = 1");
    // Must follow the update of the used sheets above, which would otherwise overwrite the later
    // dates of D and B.
    db.exec("UPDATE 手拾い一覧 SET 更新日 = '2026/12/02 09:00:00' WHERE 名称 = 'D'");
    db.exec("UPDATE 手拾い一覧 SET 更新日 = '2026/12/02 18:00:00' WHERE 名称 = 'B'");
    screen = std::make_unique<Form_A06>(ctx, "tester");
    screen->load();
  }
  // Reads the names off the grid, not from the database, so a test that compares them also checks
  // that the command redrew the list. Grid rows count from 1.
  QStringList names() const {
    QStringList out;
    for (int r = 1; r <= screen->SS->lastRowWithData(); ++r) out << screen->SS->text(r, 1);
    return out;
  }
  // Leaves the cursor on the first line and the lines first to last selected as whole rows, as the
  // list commands need them.
  void selectLines(int first, int last) {
    screen->SS->setActiveCell({first, 1});
    screen->SS->select(ui::Block::rows(first, last));
  }
  // An empty string means that nobody holds the sheet. The lock table must have a row for the key,
  // since the first result is read unchecked.
  std::string holderOf(int key) {
    return db.query("SELECT ユーザー名 FROM 手拾い排他 WHERE キー = ?1", {val(key)})[0].text("ユーザー名");
  }
  // The order of these three matters: ctx refers to locks, and screen is built from ctx. They are
  // destroyed in reverse, so the screen goes while its context and locks still exist.
  project::ScreenLocks locks{db, "tester", prompt};
  project::screens::ScreenContext ctx{db, locks, nullptr};
  std::unique_ptr<Form_A06> screen;
};

TEST_F(FormA06Test, OrdersOfTheList) {
  EXPECT_EQ(screen->windowTitle(), QStringLiteral("土工事メイン画面"));
  // B and D carry 12/02 and come before A and C of 12/01. Within each day the sheet created first
  // leads.
  EXPECT_EQ(names(), (QStringList{"B", "D", "A", "C"}));  // 更新日付順, a day's ties by 出力順
  EXPECT_EQ(screen->SS->text(1, 2), QStringLiteral("2026/12/02"));
  // Column 4 shows the sheet's key in two digits: B was the second sheet allocated, so its line
  // reads 02 although it stands first.
  EXPECT_EQ(screen->SS->text(1, 4), QStringLiteral("02"));
  // Copying is off in date order and comes on with creation order, so the tests of the list
  // commands call setOrder(kCreation) first. In that order line n of the untouched fixture is also
  // the sheet with key n.
  EXPECT_FALSE(screen->mpCopy->isEnabled());
  screen->setOrder(Form_A06::kCreation);
  EXPECT_EQ(names(), (QStringList{"A", "B", "C", "D"}));
  EXPECT_TRUE(screen->mpCopy->isEnabled());
  screen->setOrder(Form_A06::kName);
  EXPECT_EQ(names(), (QStringList{"A", "B", "C", "D"}));
  // Buttons of areas that have not registered stay hidden.
  EXPECT_TRUE(screen->Command32->isHidden());
  EXPECT_TRUE(screen->Command9->isHidden());
  EXPECT_TRUE(screen->Frame1->isHidden());
  screen->toggleMaintenance();
  EXPECT_FALSE(screen->Frame1->isHidden());
  screen->show();
  tests::saveScreenshot(*screen, QStringLiteral("Form_A06"));
}

TEST_F(FormA06Test, OpeningTakesTheLockAndClosingGivesItBack) {
  screen->setOrder(Form_A06::kCreation);
  EXPECT_EQ(screen->openLine(10), nullptr);  // an empty line
  Form_A08* editor = screen->openLine(2);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(holderOf(2), "tester");
  EXPECT_TRUE(screen->isHidden());
  // A successful close saves the sheet, frees its lock, shows the list again and deletes the
  // editor, so the pointer must not be used after this.
  EXPECT_TRUE(editor->requestClose());
  EXPECT_EQ(holderOf(2), "");
  EXPECT_FALSE(screen->isHidden());
  // A sheet another user has open is refused with his name.
  db.exec("UPDATE 手拾い排他 SET ユーザー名 = '二郎' WHERE キー = 3");
  ui::ScriptedMessages messages;
  messages.expect({QString(), QStringLiteral("ユーザー名： ｢二郎｣ が ｢C｣ データを編集中です。"), ui::Icon::Exclamation});
  EXPECT_EQ(screen->openLine(3), nullptr);
  EXPECT_TRUE(messages.verify()) << messages.report();
}

// The list shown again when the editor closes stands on its first line: with 更新日付順 the
// sheet just saved is there, and 開く opens it again, not the sheet that moved into its line.
TEST_F(FormA06Test, TheListShownAgainStandsOnItsFirstLine) {
  ASSERT_EQ(names(), (QStringList{"B", "D", "A", "C"}));
  screen->SS->setActiveCell({3, 1});
  Form_A08* editor = screen->openLine(screen->SS->activeCell().row);  // 開く
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->requestClose());
  EXPECT_EQ(names().front(), QStringLiteral("A"));  // saved just now
  EXPECT_EQ(screen->SS->activeCell(), (ui::Cell{1, 1}));
}

TEST_F(FormA06Test, CutAndInsertOnTheFirstLine) {
  screen->setOrder(Form_A06::kCreation);
  selectLines(2, 3);
  screen->cutSelected();
  EXPECT_EQ(names(), (QStringList{"A", "D"}));
  // The cut sheets now exist just in the user's buffer; the insertion puts them above the selected
  // line, here above A.
  selectLines(1, 1);
  screen->insertCopies();
  // B leads A although its key 2 is higher than A's 1: creation order follows a stored output
  // position, which the insertion rewrites, and not the key.
  EXPECT_EQ(names(), (QStringList{"B", "C", "A", "D"}));
  EXPECT_EQ(screen->SS->text(1, 4), QStringLiteral("02"));  // the lowest free keys, taken anew
  // Cut and insertion both have to give back whatever locks they took, or the sheets would stay
  // closed to other users.
  EXPECT_TRUE(db.query("SELECT * FROM 手拾い排他 WHERE ユーザー名 <> ''").empty());
}

TEST_F(FormA06Test, CopyRefusedByAnotherUsersSheetLeavesBufferAndLocks) {
  screen->setOrder(Form_A06::kCreation);
  selectLines(1, 1);
  screen->copySelected();
  db.exec("UPDATE 手拾い排他 SET ユーザー名 = '二郎' WHERE キー = 3");
  ui::ScriptedMessages messages;
  messages.expect({QString(), QStringLiteral("｢二郎｣"), ui::Icon::Exclamation});
  // Sheet 2 is free and sheet 3 is held by another user, so the copy can lock the first and then
  // fails on the second. It is all or nothing: the lock on 2 must be given back.
  selectLines(2, 3);
  screen->copySelected();
  EXPECT_TRUE(messages.verify()) << messages.report();
  // The one buffered sheet is still A from the first copy; a refused copy neither empties the
  // buffer nor adds B to it.
  EXPECT_EQ(bufferCount(db, "tester"), 1);
  EXPECT_EQ(holderOf(2), "");
}

TEST_F(FormA06Test, DeleteCancelledFreesTheLocks) {
  screen->setOrder(Form_A06::kCreation);
  ui::ScriptedMessages messages;
  // The answers are used in the order they are queued: the first delete is cancelled, the second
  // confirmed.
  messages.expect({QString(), QStringLiteral("選択したデータを削除します")}, ui::Answer::Cancel);
  messages.expect({QString(), QStringLiteral("選択したデータを削除します")}, ui::Answer::Ok);
  selectLines(1, 2);
  screen->deleteSelected();
  EXPECT_EQ(names().size(), 4);
  EXPECT_EQ(holderOf(1), "");
  screen->deleteSelected();
  EXPECT_EQ(names(), (QStringList{"C", "D"}));
  EXPECT_TRUE(messages.verify()) << messages.report();
}

// A message service that does something else while its box is up, as a user may through a
// key or the menu while the screen waits on a question.
struct MessagesWithAside : ui::ScriptedMessages {
  std::function<void()> aside;
  ui::Answer present(const ui::Message& m) override {
    // The member is emptied before the call, so the aside runs once, and a box that it opens
    // itself does not start it again.
    if (auto run = std::exchange(aside, {})) run();
    return ScriptedMessages::present(m);
  }
};

TEST_F(FormA06Test, OneListOperationAtATime) {
  screen->setOrder(Form_A06::kCreation);
  MessagesWithAside messages;
  messages.expect({QString(), QStringLiteral("選択したデータを削除します")}, ui::Answer::Cancel);
  bool busyMeanwhile = false;
  messages.aside = [&] {
    busyMeanwhile = screen->busy();
    screen->cutSelected();  // refused: the delete runs
  };
  selectLines(1, 1);
  screen->deleteSelected();
  EXPECT_TRUE(messages.verify()) << messages.report();
  EXPECT_TRUE(busyMeanwhile);
  EXPECT_FALSE(screen->busy());
  // The delete was cancelled, so a missing sheet could only be the work of the cut made meanwhile;
  // the empty buffer shows that it did not get as far as copying either.
  EXPECT_EQ(names().size(), 4);
  EXPECT_EQ(bufferCount(db, "tester"), 0);
  // Shows that a cancelled delete also ends the busy state; if it stayed set, the list would
  // refuse later commands.
  screen->cutSelected();  // the next one runs
  EXPECT_EQ(names().size(), 3);
}

// A message service that notes the boxes shown under the busy pointer.
struct PointerAtBoxes : ui::ScriptedMessages {
  int busyBoxes = 0;
  ui::Answer present(const ui::Message& m) override {
    // Looked at before the base class answers, while the pointer is still as the command left it
    // for the box.
    if (tests::busyPointer()) ++busyBoxes;
    return ScriptedMessages::present(m);
  }
};

// The list commands and the maintenance runs do their work under the busy pointer and give the
// ordinary one back; their questions and closing messages come with the ordinary pointer.
TEST_F(FormA06Test, ListCommandsAndMaintenanceWorkUnderTheBusyPointer) {
  screen->setOrder(Form_A06::kCreation);
  // The cases share one screen and one database, so their order counts: the copy fills the buffer
  // that the insertion uses, and the run that deletes the data tables comes last.
  struct Case {
    const char* what;
    std::function<void()> run;
    // The boxes expected, in order; empty for a command that neither asks nor reports.
    std::vector<QString> boxes;
  } cases[] = {
      {"ｺﾋﾟｰ", [&] { selectLines(1, 2), screen->copySelected(); }, {}},
      {"行挿入（ｺﾋﾟｰ）", [&] { selectLines(1, 1), screen->insertCopies(); }, {}},
      {"切り取り", [&] { selectLines(1, 1), screen->cutSelected(); }, {}},
      {"削除", [&] { selectLines(1, 1), screen->deleteSelected(); }, {QStringLiteral("選択したデータを削除します")}},
      {"排他情報ｸﾘｱ", [&] { selectLines(1, 1), screen->clearSelectedLocks(); },
       {QStringLiteral("排他情報をｸﾘｱします"), QStringLiteral("排他情報をｸﾘｱしました")}},
      {"編集TBL再構築", [&] { screen->Command4->click(); },
       {QStringLiteral("手拾い編集ＴＢＬを初期化します"), QStringLiteral("手拾い編集ＴＢＬを初期化終了")}},
      {"ﾃﾞｰﾀTBL作成", [&] { screen->Command7[1]->click(); }, {QStringLiteral("ＴＢＬ作成実行"), QStringLiteral("ＴＢＬ作成終了")}},
      {"一覧TBL再構築", [&] { screen->Command8->click(); },
       {QStringLiteral("手拾い一覧ＴＢＬを初期化します"), QStringLiteral("手拾い一覧ＴＢＬを初期化終了")}},
      {"ﾃﾞｰﾀTBL削除", [&] { screen->Command7[0]->click(); }, {QStringLiteral("ＴＢＬ削除実行"), QStringLiteral("ＴＢＬ削除終了")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PointerAtBoxes messages;
    for (const QString& box : c.boxes) messages.expect({QString(), box});
    // Created after the setup and just before the run, so the statements judged are those of this
    // command alone.
    tests::StatementPointers pointers(db.handle());
    c.run();
    EXPECT_TRUE(messages.verify()) << messages.report();
    EXPECT_EQ(messages.busyBoxes, 0);
    EXPECT_TRUE(pointers.allBusy()) << pointers.busy << " of " << pointers.statements << " statements";
    // Qt returns null when no override is left on its stack, so this fails for a command that sets
    // the busy pointer more often than it restores it.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

// A handed button's action registered for one test (the registry is the program's).
struct HandedAction {
  // Register before the list is built and loaded, since a button without an action stays hidden.
  // The action keeps a reference to runs, so the counter has to outlive this object.
  HandedAction(const char* caption, int& runs) : caption(caption) {
    registerSheetAction(caption, [&runs](project::screens::ScreenContext&, int) { ++runs; });
  }
  // An empty function takes the registration back; without it the button would stay visible in
  // later tests of the same program, which expect it hidden.
  ~HandedAction() { registerSheetAction(caption, {}); }
  // The pointer is kept, not the text, so pass a string literal.
  const char* caption;
};

struct GateCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  int flag;  // バージョン.チェック計算フラグ; -1: no row
  // Empty when no box is expected. This is independent of runs: a missing row brings a message,
  // yet the action still runs.
  const char* message;
  bool runs;
};

class CalculationGate : public FormA06Test, public ::testing::WithParamInterface<GateCase> {};

TEST_P(CalculationGate, ReadsTheVersionRowFirst) {
  // The table is there in each case, so -1 tests a table without its row and not a missing table.
  tests::createTemplateTable(db, "バージョン");
  if (GetParam().flag >= 0) db.exec("INSERT INTO バージョン (キー, チェック計算フラグ) VALUES (1, ?1)", {val(GetParam().flag)});
  int runs = 0, touched = 0;
  ctx.touchRegister = [&] { ++touched; };
  HandedAction ground("ＲＣ地業ﾃﾞｰﾀ作成", runs);
  // A list of its own, because the fixture's was loaded before the action was registered.
  Form_A06 list(ctx, "tester");
  list.load();
  ASSERT_FALSE(list.Command33->isHidden());
  ui::ScriptedMessages messages;
  if (*GetParam().message) messages.expect({QString(), QString::fromUtf8(GetParam().message)});
  list.Command33->click();
  EXPECT_TRUE(messages.verify()) << messages.report();
  EXPECT_EQ(runs, GetParam().runs ? 1 : 0);
  // The register is touched once with a run and not at all when the gate refuses.
  EXPECT_EQ(touched, runs);
}

// Flags 1 and 2 let the action run silently, 0, 3 and 4 refuse it, and a missing row warns but
// lets it run.
INSTANTIATE_TEST_SUITE_P(
    Flags, CalculationGate,
    ::testing::Values(GateCase{"NoRow", -1, "バージョンテーブル不正", true},
                      GateCase{"ChecksOnly", 0, "この処理は計算終了していないと実行できません。", false},
                      GateCase{"Calculated", 1, "", true}, GateCase{"UnitWeightMismatch", 2, "", true},
                      GateCase{"InputErrors", 3, "この処理は計算終了していないと実行できません。", false},
                      GateCase{"Cancelled", 4, "この処理は計算終了していないと実行できません。", false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(FormA06Test, AGeneratorNeedsAFreeSheet) {
  tests::createTemplateTable(db, "バージョン");
  // Flag 1 passes the calculation gate, so the refusal below can come only from the lack of a free
  // sheet. The fixture has used 4 of the 20, and the loop takes the other 16 under one name, which
  // may repeat.
  db.exec("INSERT INTO バージョン (キー, チェック計算フラグ) VALUES (1, 1)");
  while (freeSheetCount(db) > 0) allocateSheet(db, "x", prompt);
  int runs = 0;
  HandedAction plan("土工事伏図取込", runs);
  Form_A06 list(ctx, "tester");
  list.load();
  ui::ScriptedMessages messages;
  messages.expect({QString(), QStringLiteral("拾いデータは 20個までしか作成できません"), ui::Icon::Exclamation});
  list.Command32->click();
  EXPECT_TRUE(messages.verify()) << messages.report();
  EXPECT_EQ(runs, 0);
}

TEST_F(FormA06Test, TheFrameMenusRunTheFramesCommands) {
  QStringList ran;
  ctx.runCommand = [&](const QString& command) { ran << command; };
  auto entries = [](const ui::Screen& s, int menu) {
    QStringList out;
    // Hidden entries are skipped, so a position in this result need not be the position in
    // actions().
    for (QAction* a : s.menus().at(menu)->actions())
      if (a->isVisible()) out << a->text();
    return out;
  };
  {
    Form_A06 list(ctx, "tester");
    ASSERT_EQ(list.menus().size(), 2);
    EXPECT_EQ(entries(list, 0), (QStringList{"物件概要１", "物件概要２", "物件概要３", "物件概要４", "物件概要５", "物件概要６", "階基準"}));
    EXPECT_EQ(entries(list, 1), (QStringList{"G5 ｽﾘｰﾌﾞ"}));  // no void list without its option
    // Index 6 is the seventh entry, 階基準; the second menu's last entry is ｽﾘｰﾌﾞ. The entries only
    // hand a command name to runCommand, and these two give the names checked below.
    list.menus().at(0)->actions().at(6)->trigger();
    list.menus().at(1)->actions().last()->trigger();
  }
  EXPECT_EQ(ran, (QStringList{"Com_G7_Click", "Com_L15_Click"}));
  // Both switches are set before the next list is built, so the test does not ask an open list to
  // follow them. Simple mode folds the six 物件概要 entries into one.
  ctx.simpleMode = [] { return true; };
  ctx.voidSlabOption = true;
  Form_A06 simple(ctx, "tester");
  EXPECT_EQ(entries(simple, 0), (QStringList{"物件概要", "階基準"}));
  EXPECT_EQ(entries(simple, 1), (QStringList{"V1 ボイド", "G5 ｽﾘｰﾌﾞ"}));
}

TEST(SheetDialogsTest, NamesRefusedAndTaken) {
  tests::SheetDb s;
  ui::ScriptedMessages messages;
  messages.expect({QString(), QStringLiteral("拾いデータ名を入力してください"), ui::Icon::Exclamation});
  Form_A06_New created(s.db);
  created.imText1->setText(QStringLiteral("   "));
  created.ok();
  // Key 0 means that no sheet was made. A name of blanks alone counts as empty and is refused
  // before a sheet is taken, so all 20 stay free.
  EXPECT_EQ(created.key(), 0);
  EXPECT_EQ(freeSheetCount(s.db), 20);
  created.imText1->setText(QStringLiteral("  根切り"));
  created.ok();
  EXPECT_EQ(created.key(), 1);
  EXPECT_EQ(usedSheets(s.db)[0].name, "  根切り");  // leading blanks kept

  // Queued behind the first expectation; the single verify at the end covers the three refusals.
  messages.expect({QString(), QStringLiteral("新データ名を入力してください")});
  messages.expect({QString(), QStringLiteral("元データ名と新データ名が同じです")});
  Form_A06_ReName rename(s.db, 1, QStringLiteral("  根切り"));
  rename.imText1[1]->setText(QStringLiteral(" "));
  rename.ok();
  rename.imText1[1]->setText(QStringLiteral("  根切り"));
  rename.ok();
  EXPECT_EQ(usedSheets(s.db)[0].name, "  根切り");
  // The comparison with the old name is exact: one trailing blank makes it a new name, and the
  // blank is stored.
  rename.imText1[1]->setText(QStringLiteral("  根切り "));
  rename.ok();
  EXPECT_EQ(usedSheets(s.db)[0].name, "  根切り ");
  EXPECT_TRUE(messages.verify()) << messages.report();
  created.show();
  tests::saveScreenshot(created, QStringLiteral("Form_A06_New"));
  rename.show();
  tests::saveScreenshot(rename, QStringLiteral("Form_A06_ReName"));
}

// Enter in the box the name is typed into is ＯＫ: the new sheet is made, the rename written; a
// blank name is refused there as by the button.
TEST(SheetDialogsTest, EnterInTheNameBoxIsOk) {
  tests::SheetDb s;
  ui::ScriptedMessages messages;
  Form_A06_New created(s.db);
  created.show();
  // The window has to be on screen before the box can take the focus and the keys.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&created));
  created.imText1->setFocus();
  messages.expect({QString(), QStringLiteral("拾いデータ名を入力してください"), ui::Icon::Exclamation});
  QTest::keyClick(created.imText1, Qt::Key_Return);
  // The refusal leaves the dialog open, so the name can be typed into the same box afterwards.
  EXPECT_TRUE(created.isVisible());
  EXPECT_EQ(freeSheetCount(s.db), 20);
  ui::typeText(QStringLiteral("根切り"), created.imText1);
  QTest::keyClick(created.imText1, Qt::Key_Return);
  EXPECT_EQ(created.result(), QDialog::Accepted);
  EXPECT_EQ(created.key(), 1);
  ASSERT_EQ(usedSheets(s.db).size(), 1u);
  EXPECT_EQ(usedSheets(s.db)[0].name, "根切り");

  Form_A06_ReName rename(s.db, 1, QStringLiteral("根切り"));
  rename.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&rename));
  rename.imText1[0]->setFocus();
  QTest::keyClick(rename.imText1[0], Qt::Key_Return);
  // Enter in the first box, the one for the old name, only moves on to the new name; it neither
  // renames nor closes.
  EXPECT_EQ(QApplication::focusWidget(), rename.imText1[1]);
  EXPECT_TRUE(rename.isVisible());
  // Cleared first so that the typed text is the whole name, whatever the box held.
  rename.imText1[1]->clear();
  ui::typeText(QStringLiteral("床付け"), rename.imText1[1]);
  QTest::keyClick(rename.imText1[1], Qt::Key_Return);
  EXPECT_EQ(rename.result(), QDialog::Accepted);
  EXPECT_EQ(usedSheets(s.db)[0].name, "床付け");
  // The script holds one box, the refused blank name; creating and renaming by Enter add none.
  EXPECT_TRUE(messages.verify()) << messages.report();
}

}  // namespace
}  // namespace estimator::earthwork::screens
