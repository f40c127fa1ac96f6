// The lock screens: the lock-clearing dialog on the catalogue of the manager's server and the
// editors' view of a project, on the engine the test program is built for.
#include <gtest/gtest.h>

#include "estimator/project/screens/exclusive_clear_dialog.h"
#include "estimator/project/screens/user_view.h"
#include "tests/estimator/project/folders/manager_catalogue.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_database.h"
#include "ui/testing/scripted_messages.h"

using namespace estimator::project;
using estimator::project::screens::dlg_ExclusiveClear;
using estimator::project::screens::Frm_UsrView;
using platform::db::Value;

namespace {

// Two logins, 管理 with both rights and 一郎 with the first, each with a row of the shared lock
// table; nobody logged in.
class ExclusiveClearTest : public ::testing::Test {
 protected:
  ExclusiveClearTest() {
    platform::db::Connection b = server.basicInfo();
    b.exec("DELETE FROM 排他共通 WHERE ユーザー名 = ?1", {Value(server.user())});
    b.exec("DELETE FROM ログイン WHERE ユーザー名 = ?1", {Value(server.user())});
    b.exec("INSERT INTO ログイン (ユーザー名, PASSWORD, 権限２) VALUES ('管理', NULL, '11'), ('一郎', NULL, '1 ')");
    b.exec("INSERT INTO 排他共通 VALUES ('管理', '', '', 0), ('一郎', '', '', 0)");
  }
  std::size_t rows() { return server.basicInfo().query("SELECT * FROM 排他共通").size(); }
  tests::ManagerCatalogue server;
  ui::ScriptedMessages boxes;
};

TEST_F(ExclusiveClearTest, OpensWithTheChosenLoginOrAll) {
  dlg_ExclusiveClear dialog(server.opener(), "一郎");
  EXPECT_EQ(dialog.windowTitle(), "排他情報ｸﾘｱ");
  ASSERT_EQ(dialog.cmbLogin->count(), 3);
  EXPECT_EQ(dialog.cmbLogin->itemText(0), "全ての排他情報");
  tests::saveScreenshot(dialog, "dlg_ExclusiveClear");
  dialog.selectLogin("一郎");
  EXPECT_EQ(dialog.cmbLogin->currentText(), "一郎");
  dialog.selectLogin("だれか");
  EXPECT_EQ(dialog.cmbLogin->currentIndex(), 0);
}

TEST_F(ExclusiveClearTest, OwnRowAfterYes) {
  dlg_ExclusiveClear dialog(server.opener(), "一郎");
  dialog.selectLogin("一郎");
  boxes.expect({"確認", "ﾛｸﾞｲﾝ [一郎] の排他情報をｸﾘｱします。よろしいですか？", ui::Icon::Question, ui::Buttons::YesNo},
               ui::Answer::No);
  dialog.ok();
  EXPECT_EQ(rows(), 2u);  // No: the dialog stays, nothing cleared
  boxes.expect({"", "ﾛｸﾞｲﾝ [一郎] の排他情報"}, ui::Answer::Yes)
      .expect({"", "ユーザー名： ｢一郎」の排他情報をクリアしました。"});
  dialog.ok();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(rows(), 1u);
  EXPECT_TRUE(dialog.cleared());
}

TEST_F(ExclusiveClearTest, AllNeedsRight2WhileOthersWork) {
  // 管理 is logged in and working (a live session of his).
  BasicInfoConnection session(server.opener("管理")());
  dlg_ExclusiveClear dialog(server.opener(), "一郎");
  dialog.selectLogin("");
  boxes.expect({"確認", "システム全体の排他情報をｸﾘｱする権限がありません。", ui::Icon::Exclamation});
  dialog.ok();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(rows(), 2u);
}

TEST_F(ExclusiveClearTest, CrashedUsersRowCanBeClearedByAnyone) {
  // 管理's program ended without logging out: his row is there, his session is not.
  dlg_ExclusiveClear dialog(server.opener(), "一郎");
  dialog.selectLogin("管理");
  boxes.expect({"確認", "ﾛｸﾞｲﾝ [管理]"}, ui::Answer::Yes).expect({"", "｢管理」の排他情報をクリアしました。"});
  dialog.ok();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(rows(), 1u);
}

TEST(FrmUsrViewTest, ListsHoldersAndOpenErrorLists) {
  tests::TempDir dir;
  tests::TestDatabase database(dir.path(), "p");
  platform::db::Connection p = database.open();
  tests::createProjectLockTables(p);
  p.exec("UPDATE 物件排他 SET 柱リスト = '一郎', 柱拾い = '一郎'");
  p.exec("INSERT INTO エラー排他 VALUES ('二郎')");
  std::vector<bool> topmost;
  {
    Frm_UsrView view(p, "Q80_現場", [&](bool on) { topmost.push_back(on); });
    EXPECT_EQ(view.windowTitle(), "編集者確認");
    EXPECT_EQ(view.LblBkn->text(), "現場");
    ASSERT_EQ(view.EdDataSpr->rowCount(), 3);
    EXPECT_EQ(view.EdDataSpr->text(1, 1), "一郎");
    EXPECT_EQ(view.EdDataSpr->text(1, 2), "柱リスト");
    EXPECT_EQ(view.EdDataSpr->text(2, 2), "柱拾い");
    EXPECT_EQ(view.EdDataSpr->text(3, 1), "二郎");
    EXPECT_EQ(view.EdDataSpr->text(3, 2), "エラー表示");
    tests::saveScreenshot(view, "Frm_UsrView");
  }
  EXPECT_EQ(topmost, (std::vector<bool>{false, true}));
}

}  // namespace
