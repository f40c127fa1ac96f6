// The sheet list: its orders, opening a sheet under its lock, cut/copy/insert and delete with
// the locks they take, and the new-sheet and rename dialogs.
#include <gtest/gtest.h>

#include "estimator/earthwork/screens/form_a06.h"
#include "estimator/earthwork/screens/form_a08.h"
#include "estimator/earthwork/screens/sheet_dialogs.h"
#include "estimator/earthwork/sheets/sheet_store.h"
#include "estimator/project/screen_locks.h"
#include "tests/estimator/earthwork/sheet_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace estimator::earthwork::screens {
namespace {

using namespace sheets;

using platform::db::val;

class FormA06Test : public ::testing::Test, public tests::SheetDb {
 protected:
  FormA06Test() {
    for (const char* name : {"A", "B", "C", "D"}) allocateSheet(db, name, prompt);
    // Changed on the same day, B and D last; the list shows them first in creation order.
    db.exec("UPDATE 手拾い一覧 SET 更新日 = '2026/12/01 10:00:00' WHERE 使用 = 1");
    db.exec("UPDATE 手拾い一覧 SET 更新日 = '2026/12/02 09:00:00' WHERE 名称 = 'D'");
    db.exec("UPDATE 手拾い一覧 SET 更新日 = '2026/12/02 18:00:00' WHERE 名称 = 'B'");
    screen = std::make_unique<Form_A06>(ctx, "tester");
    screen->load();
  }
  QStringList names() const {
    QStringList out;
    for (int r = 1; r <= screen->SS->lastRowWithData(); ++r) out << screen->SS->text(r, 1);
    return out;
  }
  void selectLines(int first, int last) {
    screen->SS->setActiveCell({first, 1});
    screen->SS->select(ui::Block::rows(first, last));
  }
  std::string holderOf(int key) {
    return db.query("SELECT ユーザー名 FROM 手拾い排他 WHERE キー = ?1", {val(key)})[0].text("ユーザー名");
  }
  project::ScreenLocks locks{db, "tester", prompt};
  project::screens::ScreenContext ctx{db, locks, nullptr};
  std::unique_ptr<Form_A06> screen;
};

TEST_F(FormA06Test, OrdersOfTheList) {
  EXPECT_EQ(screen->windowTitle(), QStringLiteral("土工事メイン画面"));
  EXPECT_EQ(names(), (QStringList{"B", "D", "A", "C"}));  // 更新日付順, a day's ties by 出力順
  EXPECT_EQ(screen->SS->text(1, 2), QStringLiteral("2026/12/02"));
  EXPECT_EQ(screen->SS->text(1, 4), QStringLiteral("02"));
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

TEST_F(FormA06Test, CutAndInsertOnTheFirstLine) {
  screen->setOrder(Form_A06::kCreation);
  selectLines(2, 3);
  screen->cutSelected();
  EXPECT_EQ(names(), (QStringList{"A", "D"}));
  selectLines(1, 1);
  screen->insertCopies();
  EXPECT_EQ(names(), (QStringList{"B", "C", "A", "D"}));
  EXPECT_EQ(screen->SS->text(1, 4), QStringLiteral("02"));  // the lowest free keys, taken anew
  EXPECT_TRUE(db.query("SELECT * FROM 手拾い排他 WHERE ユーザー名 <> ''").empty());
}

TEST_F(FormA06Test, CopyRefusedByAnotherUsersSheetLeavesBufferAndLocks) {
  screen->setOrder(Form_A06::kCreation);
  selectLines(1, 1);
  screen->copySelected();
  db.exec("UPDATE 手拾い排他 SET ユーザー名 = '二郎' WHERE キー = 3");
  ui::ScriptedMessages messages;
  messages.expect({QString(), QStringLiteral("｢二郎｣"), ui::Icon::Exclamation});
  selectLines(2, 3);
  screen->copySelected();
  EXPECT_TRUE(messages.verify()) << messages.report();
  EXPECT_EQ(bufferCount(db, "tester"), 1);
  EXPECT_EQ(holderOf(2), "");
}

TEST_F(FormA06Test, DeleteCancelledFreesTheLocks) {
  screen->setOrder(Form_A06::kCreation);
  ui::ScriptedMessages messages;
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

TEST(SheetDialogsTest, NamesRefusedAndTaken) {
  tests::SheetDb s;
  ui::ScriptedMessages messages;
  messages.expect({QString(), QStringLiteral("拾いデータ名を入力してください"), ui::Icon::Exclamation});
  Form_A06_New created(s.db);
  created.imText1->setText(QStringLiteral("   "));
  created.ok();
  EXPECT_EQ(created.key(), 0);
  EXPECT_EQ(freeSheetCount(s.db), 20);
  created.imText1->setText(QStringLiteral("  根切り"));
  created.ok();
  EXPECT_EQ(created.key(), 1);
  EXPECT_EQ(usedSheets(s.db)[0].name, "  根切り");  // leading blanks kept

  messages.expect({QString(), QStringLiteral("新データ名を入力してください")});
  messages.expect({QString(), QStringLiteral("元データ名と新データ名が同じです")});
  Form_A06_ReName rename(s.db, 1, QStringLiteral("  根切り"));
  rename.imText1[1]->setText(QStringLiteral(" "));
  rename.ok();
  rename.imText1[1]->setText(QStringLiteral("  根切り"));
  rename.ok();
  EXPECT_EQ(usedSheets(s.db)[0].name, "  根切り");
  rename.imText1[1]->setText(QStringLiteral("  根切り "));
  rename.ok();
  EXPECT_EQ(usedSheets(s.db)[0].name, "  根切り ");
  EXPECT_TRUE(messages.verify()) << messages.report();
  created.show();
  tests::saveScreenshot(created, QStringLiteral("Form_A06_New"));
  rename.show();
  tests::saveScreenshot(rename, QStringLiteral("Form_A06_ReName"));
}

}  // namespace
}  // namespace estimator::earthwork::screens
