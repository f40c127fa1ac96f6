#include "estimator/project/login_check.h"

#include <gtest/gtest.h>

#include "estimator/project/login_users.h"
#include "platform/crypto/password.h"
#include "tests/estimator/project/login/login_fixture.h"

using namespace estimator::project;
using estimator::shell::PromptIcon;
using platform::db::Value;

namespace {

using LoginTest = tests::LoginFixture;

// ---- the password check ------------------------------------------------------------------------

TEST_F(LoginTest, NullPasswordAdmitsTheEmptyPasswordOnly) {
  addLogin("空", std::nullopt);
  BasicInfoConnection b(root);
  std::string folder;
  EXPECT_TRUE(Chk_Pwd(b.conn(), "空", "", state.DataDir, folder, prompt));
  EXPECT_TRUE(Chk_Pwd(b.conn(), " 空 ", "  ", state.DataDir, folder, prompt));
  EXPECT_FALSE(Chk_Pwd(b.conn(), "空", "x", state.DataDir, folder, prompt));
  EXPECT_EQ(folder, state.DataDir);  // 物件フォルダ Null: the data folder
}

TEST_F(LoginTest, HashedPasswordIgnoresBlanksAroundTheTypedText) {
  {
    BasicInfoConnection b(root);
    LoginUsers(b.conn()).add("O'Neil", "pw", {true, false});
    b.conn().exec("UPDATE ログイン SET 物件フォルダ = 'DID8SVRC\\VIZ0\\DATA\\A\\'");
  }
  BasicInfoConnection b(root);
  std::string folder;
  EXPECT_TRUE(Chk_Pwd(b.conn(), "O'Neil", " pw ", state.DataDir, folder, prompt));
  EXPECT_EQ(folder, "DID8SVRC\\VIZ0\\DATA\\A\\");
  EXPECT_FALSE(Chk_Pwd(b.conn(), "O'Neil", "pW", state.DataDir, folder, prompt));
  EXPECT_FALSE(Chk_Pwd(b.conn(), "", "pw", state.DataDir, folder, prompt));
  EXPECT_FALSE(Chk_Pwd(b.conn(), "nobody", "pw", state.DataDir, folder, prompt));
  EXPECT_TRUE(prompt.shown.empty()) << tests::shownTexts(prompt);
}

TEST_F(LoginTest, SamePasswordGivesDifferentStoredForms) {
  BasicInfoConnection b(root);
  LoginUsers users(b.conn());
  users.add("一", "same", {});
  users.add("二", "same", {});
  auto rows = b.conn().query("SELECT PASSWORD FROM ログイン ORDER BY ユーザー名");
  ASSERT_EQ(rows.size(), 2u);
  const std::string a = rows[0].text("PASSWORD"), c = rows[1].text("PASSWORD");
  EXPECT_NE(a, c);
  EXPECT_TRUE(platform::crypto::isHashedPassword(a));
  EXPECT_EQ(a.find("same"), std::string::npos);
  EXPECT_TRUE(platform::crypto::verifyPassword("same", a));
  EXPECT_TRUE(platform::crypto::verifyPassword("same", c));
}

TEST_F(LoginTest, LegacyPlainPasswordUpgradesAfterOneLogin) {
  addLogin("旧", std::string(" secret "));
  BasicInfoConnection b(root);
  std::string folder;
  EXPECT_FALSE(Chk_Pwd(b.conn(), "旧", "wrong", state.DataDir, folder, prompt));
  EXPECT_EQ(b.conn().query("SELECT PASSWORD FROM ログイン")[0].text("PASSWORD"), " secret ");  // a failure changes nothing
  EXPECT_TRUE(Chk_Pwd(b.conn(), "旧", "secret", state.DataDir, folder, prompt));
  const std::string stored = b.conn().query("SELECT PASSWORD FROM ログイン")[0].text("PASSWORD");
  EXPECT_TRUE(platform::crypto::isHashedPassword(stored));
  EXPECT_FALSE(platform::crypto::needsRehash(stored));
  EXPECT_TRUE(Chk_Pwd(b.conn(), "旧", "secret", state.DataDir, folder, prompt));  // the hash now answers
  EXPECT_FALSE(Chk_Pwd(b.conn(), "旧", " secret x", state.DataDir, folder, prompt));
}

TEST_F(LoginTest, PasswordCheckAddsTheFolderColumnOfOlderData) {
  BasicInfoConnection b(root);
  b.conn().execScript("DROP TABLE ログイン; CREATE TABLE ログイン (ユーザー名 varchar(40) COLLATE jtext, PASSWORD varchar(128), 権限２ varchar(20));"
                      "INSERT INTO ログイン VALUES ('古', NULL, '11');");
  std::string folder;
  EXPECT_TRUE(Chk_Pwd(b.conn(), "古", "", state.DataDir, folder, prompt));
  EXPECT_TRUE(b.conn().columnExists("ログイン", "物件フォルダ"));
}

TEST_F(LoginTest, DatabaseErrorInThePasswordCheckIsShown) {
  BasicInfoConnection b(root);
  b.conn().exec("DROP TABLE ログイン");
  std::string folder;
  EXPECT_FALSE(Chk_Pwd(b.conn(), "誰", "", state.DataDir, folder, prompt));
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].title, "エラーメッセージ");
}

// ---- the user's row ------------------------------------------------------------------------

TEST_F(LoginTest, UserRowIsTakenOnce) {
  BasicInfoConnection b(root);
  EXPECT_TRUE(Chk_User(b.conn(), " 一郎 ", prompt));
  auto rows = b.conn().query("SELECT * FROM 排他共通");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text("ユーザー名"), "一郎");
  EXPECT_EQ(rows[0].integer("処理番号"), 0);
  EXPECT_EQ(rows[0].text("物件ファイル名"), "");
  EXPECT_FALSE(Chk_User(b.conn(), "一郎", prompt));
  EXPECT_FALSE(Chk_User(b.conn(), "一郎 ", prompt));  // one user in any width or with blanks
  // A row without a processing number is no login; it is taken over, not doubled.
  b.conn().exec("UPDATE 排他共通 SET 処理番号 = NULL");
  EXPECT_TRUE(Chk_User(b.conn(), "一郎", prompt));
  EXPECT_EQ(b.conn().query("SELECT count(*) AS n FROM 排他共通")[0].integer("n"), 1);
  EXPECT_TRUE(prompt.shown.empty()) << tests::shownTexts(prompt);
}

// ---- the server list ---------------------------------------------------------------------------

TEST_F(LoginTest, ServerListRoundTrip) {
  ServerList first = Srv_ListLoad(settings, "OFFICE");
  EXPECT_EQ(first.items, std::vector<std::string>{"OFFICE"});
  EXPECT_EQ(first.selected, 0);
  Srv_ListSave(settings, {"OFFICE", "(local)", "BARE", "(local)"}, "(local)");
  EXPECT_EQ(settings.get(kSettingsApp, kServerGroupSection, kSelectServerKey), "(local)");
  EXPECT_EQ(settings.keys(kSettingsApp, kServerGroupSection).size(), 3u);  // each server once
  ServerList again = Srv_ListLoad(settings, "OFFICE");
  EXPECT_EQ(again.items, (std::vector<std::string>{"(local)", "OFFICE", "BARE"}));
  EXPECT_EQ(again.selected, 0);
  ServerList none = Srv_ListLoad(settings, "");
  EXPECT_EQ(none.items.size(), 3u);
}

// ---- the login's steps -----------------------------------------------------------------------------

struct RefusalCase {
  const char* name;
  const char* server;
  const char* user;
  const char* password;
  const char* title;
  const char* text;
  LoginField focus;
};

class LoginRefusalTest : public tests::LoginFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LoginRefusalTest, MessageAndFocus) {
  const RefusalCase& c = GetParam();
  addLogin("一郎", std::nullopt);
  addLogin("使用中", std::nullopt);
  {
    BasicInfoConnection b(root);
    b.conn().exec("INSERT INTO 排他共通 VALUES ('使用中', '', '', 0)");
  }
  LoginCheck login(state, settings, prompt, iniFolder);
  state.ServerName = "before";
  const LoginStep step = login.ok(c.server, {}, c.user, c.password);
  EXPECT_FALSE(step.passed);
  EXPECT_EQ(step.focus, c.focus);
  ASSERT_EQ(prompt.shown.size(), 1u) << tests::shownTexts(prompt);
  EXPECT_EQ(prompt.shown[0].title, c.title);
  EXPECT_EQ(prompt.shown[0].text, c.text);
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Critical);
  EXPECT_TRUE(state.LoginUser.empty());
  EXPECT_EQ(query("SELECT * FROM 排他共通").size(), 1u);  // nobody new was recorded
}

const RefusalCase kRefusals[] = {
    {"NoServer", "", "一郎", "", "確認", "サーバーが指定されていません。", LoginField::Server},
    {"ServerNotAnswering", "GONE", "一郎", "", "確認", "指定したサーバーは、接続できません。", LoginField::Server},
    {"UnknownServer", "NOWHERE", "一郎", "", "確認", "指定したサーバーは、接続できません。", LoginField::Server},
    {"NoBasicInformation", "BARE", "一郎", "", "確認", "サーバードライブが設定されていません。", LoginField::Server},
    {"NoUser", "(local)", " ", "", "", "ユーザーが指定されていません。", LoginField::User},
    {"WrongPassword", "(local)", "一郎", "x", "", "ﾊﾟｽﾜｰﾄﾞが正しくありません。もう一度入力してください !", LoginField::Password},
    {"UnknownUser", "(local)", "三郎", "", "", "ﾊﾟｽﾜｰﾄﾞが正しくありません。もう一度入力してください !", LoginField::Password},
    {"InUse", "(local)", "使用中", "", "", "入力したユーザー名は使用中です。もう一度入力してください !", LoginField::User},
};

INSTANTIATE_TEST_SUITE_P(Steps, LoginRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginTest, BlankServerDriveRefuses) {
  {
    BasicInfoConnection b(root);
    b.conn().exec("UPDATE 基本情報 SET ServerDrive = '  '");
  }
  LoginCheck login(state, settings, prompt, iniFolder);
  EXPECT_FALSE(login.ok("(local)", {}, "一郎", "").passed);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "サーバードライブが設定されていません。");
}

TEST_F(LoginTest, SuccessfulLoginRecordsTheUserAndKeepsASession) {
  addLogin("一郎", std::nullopt);
  LoginCheck login(state, settings, prompt, iniFolder);
  const LoginStep step = login.ok("(local)", {"BARE"}, " 一郎", "");
  ASSERT_TRUE(step.passed) << tests::shownTexts(prompt);
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_EQ(state.ServerName, "(local)");
  EXPECT_EQ(state.ServerRoot, root);
  EXPECT_EQ(state.ServerDrive, estimator::data::serverDriveOf(root));
  EXPECT_EQ(state.CurrentFolder, state.DataDir);
  auto rows = query("SELECT ユーザー名, 処理番号 FROM 排他共通");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text("ユーザー名"), "一郎");
  EXPECT_EQ(settings.get(kSettingsApp, kServerGroupSection, kSelectServerKey), "(local)");
  EXPECT_EQ(Srv_ListLoad(settings, "").items, (std::vector<std::string>{"(local)", "BARE"}));
  EXPECT_EQ(Get_BeforeUser(settings), "一郎");

  auto session = login.takeSession();
  ASSERT_TRUE(session);
  EXPECT_TRUE(User_SessionIsLive(session->catalogue(), "一郎"));
  EXPECT_FALSE(User_SessionIsLive(session->catalogue(), "二郎"));
  session.reset();
  platform::db::Catalogue fresh{platform::db::ServerRoot(root)};
  EXPECT_FALSE(User_SessionIsLive(fresh, "一郎"));  // the session ends with its connection
}

// ---- load and the server box ---------------------------------------------------------------

TEST_F(LoginTest, LoadNeedsBothIniKeys) {
  writeIni("[Common]\nServerName=(local)\nServerDrive=\n");
  LoginCheck login(state, settings, prompt, iniFolder);
  EXPECT_FALSE(login.load());
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "ＩＮＩファイル取得エラー");
}

TEST_F(LoginTest, LocalInLowerCaseProposesNoServer) {
  writeIni("[Common]\nServerDrive=C:\\\nServerName= (local) \n");
  LoginCheck login(state, settings, prompt, iniFolder);
  ASSERT_TRUE(login.load());
  EXPECT_TRUE(login.servers().items.empty());
  EXPECT_EQ(login.servers().selected, -1);
  EXPECT_TRUE(state.ServerName.empty());
  EXPECT_TRUE(state.ServerDrive.empty());
  EXPECT_TRUE(state.ServerRoot.empty());
}

TEST_F(LoginTest, LoadProposesTheIniServer) {
  writeIni("[Common]\nServerDrive=C:\\\nServerName=BARE\n");
  LoginCheck login(state, settings, prompt, iniFolder);
  ASSERT_TRUE(login.load());
  EXPECT_EQ(login.servers().items, std::vector<std::string>{"BARE"});
  EXPECT_EQ(login.servers().selected, 0);
  EXPECT_TRUE(state.ServerName.empty());  // proposed, then forgotten until the checks pass
  EXPECT_TRUE(state.hasConnection());
}

TEST_F(LoginTest, ChoosingAServerListsItsUsers) {
  addLogin("一郎", std::nullopt);
  addLogin("二郎", std::nullopt);
  SaveReg_User(settings, "二郎 ");
  LoginCheck login(state, settings, prompt, iniFolder);
  std::vector<std::string> users{"stale"};
  int selected = 7;
  EXPECT_TRUE(login.serverChosen("(local)", users, selected));
  EXPECT_EQ(users, (std::vector<std::string>{"一郎", "二郎"}));
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(state.ServerName, "(local)");
  // Leaving the box with the same server does nothing.
  users = {"kept"};
  EXPECT_FALSE(login.serverChosen("(local)", users, selected));
  EXPECT_EQ(users, std::vector<std::string>{"kept"});
  // A server that fails its checks empties the list and says why.
  EXPECT_TRUE(login.serverChosen("BARE", users, selected));
  EXPECT_TRUE(users.empty());
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "サーバードライブが設定されていません。");
  EXPECT_TRUE(state.ServerName.empty());
}

TEST_F(LoginTest, ClearingLocksNeedsTheLoginsPassword) {
  addLogin("一郎", std::string("pw"));
  LoginCheck login(state, settings, prompt, iniFolder);
  LoginStep s = login.clearLocksAllowed("(local)", "", "");
  EXPECT_FALSE(s.passed);
  EXPECT_EQ(s.focus, LoginField::User);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "ＬＯＧＩＮが指定されていません。");
  s = login.clearLocksAllowed("(local)", "一郎", "nope");
  EXPECT_FALSE(s.passed);
  EXPECT_EQ(s.focus, LoginField::Password);
  EXPECT_TRUE(login.clearLocksAllowed("(local)", "一郎", "pw").passed);
  EXPECT_TRUE(query("SELECT * FROM 排他共通").empty());  // the check logs nobody in
}

}  // namespace
