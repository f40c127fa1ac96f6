/*
 * Drives the login user list and its add and change dialog against a basic information database,
 * with message boxes and dialogs answered from a script. Results are read back from the table
 * ログイン, and passwords set in the dialog are also tried through Chk_Pwd. Rows in 排他共通 mark users as
 * logged in and carry the number of their current activity; they decide whether a user can be
 * changed or deleted and whether the settings open. A box has to be scripted before the call that
 * shows it.
 */
#include "estimator/project/screens/edit_login_user.h"

#include <gtest/gtest.h>

#include "estimator/project/login_check.h"
#include "platform/crypto/password.h"
#include "tests/estimator/project/login/login_fixture.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_paths.h"

using namespace estimator::project;
using estimator::project::screens::Frm_EditLoginUser;
using estimator::project::screens::Frm_EditLoginUserDlg;

namespace {

class EditLoginUserTest : public tests::LoginFixture {
 protected:
  EditLoginUserTest() {
    // The third argument holds one character per right: 管理 has both, 一郎 has the first and a blank
    // for the second.
    addLogin("管理", std::nullopt, "11");
    addLogin("一郎", std::nullopt, "1 ");
  }
  std::string stored(const std::string& name) {
    auto r = query("SELECT PASSWORD FROM ログイン WHERE ユーザー名 = ?1", {platform::db::Value(name)});
    return r.empty() ? "<none>" : r[0].text("PASSWORD");
  }
  // Takes the first row unchecked, so the user must exist.
  std::string rights(const std::string& name) {
    return query("SELECT 権限２ FROM ログイン WHERE ユーザー名 = ?1", {platform::db::Value(name)})[0].text("権限２");
  }
  void selectRow(Frm_EditLoginUser& screen, const QString& name) {
    // Grid rows and columns count from 1, with the name in column 1. An unknown name leaves the
    // active cell as it was.
    for (int r = 1; r <= screen.ss->rowCount(); ++r)
      if (screen.ss->text(r, 1) == name) screen.ss->setActiveCell({r, 1});
  }
  ui::ScriptedMessages boxes;
  ui::ScriptedDialogs dialogs;
};

TEST_F(EditLoginUserTest, GridShowsUsersAndRights) {
  Frm_EditLoginUser screen(root, "管理");
  EXPECT_EQ(screen.windowTitle(), "ﾛｸﾞｲﾝﾕｰｻﾞｰ設定");
  ASSERT_EQ(screen.ss->rowCount(), 2);
  EXPECT_EQ(screen.ss->text(1, 1), "一郎");
  EXPECT_EQ(screen.ss->text(1, 2), "○");
  EXPECT_EQ(screen.ss->text(1, 3), "");
  EXPECT_EQ(screen.ss->text(2, 1), "管理");
  EXPECT_EQ(screen.ss->activeCell().row, 1);
  tests::saveScreenshot(screen, "Frm_EditLoginUser");
}

TEST_F(EditLoginUserTest, AddTrimsTheNameHashesThePasswordAndTicksBothRights) {
  BasicInfoConnection b(root);
  LoginUsers users(b.conn());
  Frm_EditLoginUserDlg dialog(users);
  dialog.setUpAdd();
  EXPECT_TRUE(dialog.ChkKengen1->isChecked());
  EXPECT_TRUE(dialog.ChkKengen2->isChecked());
  dialog.imtUser->setText(" 新人 ");
  dialog.imtPwd1->setText("abc");
  dialog.imtPwd2->setText("abd");
  boxes.expect({"", "パスワードが正しくありません。再度入力してください。", ui::Icon::Critical});
  // abc and abd differ, so nothing is written. The dialog stays usable, and the second ok() with
  // equal passwords adds the user.
  dialog.ok();
  EXPECT_EQ(stored("新人"), "<none>");
  dialog.imtPwd2->setText("abc");
  dialog.ChkKengen1->setChecked(false);
  boxes.expect({"", "登録しました。", ui::Icon::Information});
  dialog.ok();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(platform::crypto::isHashedPassword(stored("新人")));
  EXPECT_TRUE(platform::crypto::verifyPassword("abc", stored("新人")));
  // The first character is blank because right 1 was unticked, the second is 1 for right 2, and
  // blanks fill up the rest.
  EXPECT_EQ(rights("新人"), " 1                  ");
  EXPECT_TRUE(dialog.imtPwd1->text().isEmpty());  // the typed password is not kept
}

// One rule where a password is set and where it is typed: blanks at either end are not part
// of it, so what was set logs in with or without them.
TEST_F(EditLoginUserTest, PasswordsWithOuterBlanksSetHereLogIn) {
  BasicInfoConnection b(root);
  LoginUsers users(b.conn());
  Frm_EditLoginUserDlg dialog(users);
  dialog.setUpAdd();
  dialog.show();
  dialog.imtUser->setText("空白");
  dialog.imtPwd1->setText(" pw ab ");
  dialog.imtPwd2->setText(" pw ab ");
  dialog.grab().save((QString::fromUtf8(VUDADI_BINARY_DIR) + QStringLiteral("/edit_login_user_dialog.png")));
  boxes.expect({"", "登録しました。", ui::Icon::Information});
  dialog.ok();
  std::string folder;
  tests::ScriptedPrompt loginPrompt;
  // The blanks at the ends are ignored in setting and in typing, so "pw ab" is what counts. The
  // blank inside belongs to the password, which is why "pwab" is refused below.
  for (const char* typed : {" pw ab ", "pw ab", "  pw ab"})
    EXPECT_TRUE(Chk_Pwd(b.conn(), "空白", typed, state.DataDir, folder, loginPrompt)) << typed;
  EXPECT_FALSE(Chk_Pwd(b.conn(), "空白", "pwab", state.DataDir, folder, loginPrompt));

  Frm_EditLoginUserDlg change(users);
  change.setUpChange("空白", {true, true});
  change.imtPwd1->setText("  new");
  change.imtPwd2->setText("  new");
  boxes.expect({"", "登録しました。", ui::Icon::Information});
  change.ok();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  for (const char* typed : {"  new", "new", "new "})
    EXPECT_TRUE(Chk_Pwd(b.conn(), "空白", typed, state.DataDir, folder, loginPrompt)) << typed;
  // The change replaces the password, so the old one stops working.
  EXPECT_FALSE(Chk_Pwd(b.conn(), "空白", " pw ab ", state.DataDir, folder, loginPrompt));
}

TEST_F(EditLoginUserTest, AddRefusesEmptyAndDuplicateNames) {
  BasicInfoConnection b(root);
  LoginUsers users(b.conn());
  Frm_EditLoginUserDlg dialog(users);
  dialog.setUpAdd();
  boxes.expect({"", "LOGIN名を入力してください。", ui::Icon::Information});
  dialog.ok();
  // The name is compared after trimming, so the blank in front does not hide the duplicate. The
  // box keeps the text as typed and selects it whole, blank included.
  dialog.imtUser->setText(" 一郎");
  boxes.expect({"", "LOGINが重複しています。", ui::Icon::Critical});
  dialog.ok();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(dialog.imtUser->selectedText(), " 一郎");
}

TEST_F(EditLoginUserTest, ChangingOnlyTheRightsKeepsThePassword) {
  {
    // The inner block ends this connection before the test opens its own.
    BasicInfoConnection b(root);
    LoginUsers(b.conn()).change("一郎", std::string("secret"), {true, false});
  }
  const std::string before = stored("一郎");
  BasicInfoConnection b(root);
  LoginUsers users(b.conn());
  Frm_EditLoginUserDlg dialog(users);
  dialog.setUpChange("一郎", {true, false});
  EXPECT_TRUE(dialog.imtUser->isReadOnly());
  EXPECT_EQ(dialog.imtUser->focusPolicy(), Qt::NoFocus);
  dialog.ChkKengen2->setChecked(true);
  boxes.expect({"", "登録しました。"});
  // Both password boxes are still empty, which means that the password is kept. Comparing the
  // stored text itself would notice an empty password written over it.
  dialog.ok();
  EXPECT_EQ(stored("一郎"), before);
  EXPECT_EQ(rights("一郎"), "11                  ");
}

TEST_F(EditLoginUserTest, ChangeAndDeleteRefuseUsersWhoAreLoggedIn) {
  {
    BasicInfoConnection b(root);
    b.conn().exec("INSERT INTO 排他共通 VALUES ('一郎', '', '', 0), ('管理', '', '', 0)");
  }
  Frm_EditLoginUser screen(root, "管理");
  selectRow(screen, "一郎");
  boxes.expect({"", "ユーザー名： ｢一郎」は、使用中のため変更できません。", ui::Icon::Exclamation});
  screen.change();
  boxes.expect({"", "ユーザー名： ｢一郎」は、使用中のため削除できません。", ui::Icon::Exclamation});
  screen.remove();
  // The current user changes his own entry while logged in, but cannot delete himself.
  selectRow(screen, "管理");
  dialogs.expectRun("Frm_EditLoginUserDlg", false);
  screen.change();
  // 管理 runs the screen, so the refusal names the current login and not the use, although his row
  // in 排他共通 would fit that as well.
  boxes.expect({"", "現在 「管理」 でログインしているため削除できません。", ui::Icon::Critical});
  screen.remove();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
}

TEST_F(EditLoginUserTest, DeleteAfterYes) {
  Frm_EditLoginUser screen(root, "管理");
  selectRow(screen, "一郎");
  boxes.expect({"確認", "ユーザー名： ｢一郎」を削除してよろしいですか？", ui::Icon::Question, ui::Buttons::YesNo},
               ui::Answer::No);
  screen.remove();
  EXPECT_EQ(screen.ss->rowCount(), 2);
  // Gives just the end of the message expected in full above, so an expected text may be a part of
  // what is shown. The No before it left the row and the selection in place.
  boxes.expect({"確認", "を削除してよろしいですか？"}, ui::Answer::Yes);
  screen.remove();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(screen.ss->rowCount(), 1);
  EXPECT_EQ(stored("一郎"), "<none>");
}

TEST_F(EditLoginUserTest, SettingsNeedRight2AndActivity402) {
  {
    BasicInfoConnection b(root);
    // The last value is the activity, 処理番号. The 402 of ほか is what stops 管理 further down, while 一郎
    // is turned away for want of right 2.
    b.conn().exec("INSERT INTO 排他共通 VALUES ('一郎', '', '', 0), ('管理', '', '', 0), ('ほか', '', '', 402)");
  }
  liveElsewhere("ほか");  // at work on another computer
  boxes.expect({"", "ﾛｸﾞｲﾝﾕｰｻﾞｰ設定を実行する権限がありません。", ui::Icon::Exclamation});
  EXPECT_FALSE(screens::openLoginUserSettings(root, "一郎"));
  boxes.expect({"", "ユーザー名： ｢ほか｣ が ｢オプション～ログインユーザー設定 作業中｣ です。", ui::Icon::Exclamation});
  EXPECT_FALSE(screens::openLoginUserSettings(root, "管理"));
  {
    BasicInfoConnection b(root);
    // Without the row of ほか the activity is free, and 管理 may take it.
    b.conn().exec("DELETE FROM 排他共通 WHERE ユーザー名 = 'ほか'");
  }
  dialogs.expectRun("Frm_EditLoginUser", true);
  EXPECT_TRUE(screens::openLoginUserSettings(root, "管理"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  // The screen's end hands the user back to the project manager.
  EXPECT_EQ(query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = '管理'")[0].integer("処理番号"), 0);
}


}  // namespace
