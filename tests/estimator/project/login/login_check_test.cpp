/*
 * Exercises the login from the password check to the session it leaves behind. The first tests
 * call Chk_Pwd, Chk_User and the server list functions directly; the later ones drive LoginCheck,
 * whose ok goes through server, user, password and user row and reports a refusal with a message
 * and the field to return to. The fixture shares a server root, settings, connection state, ini
 * folder and scripted prompt with them. Tests usually seed or break the data first, through a
 * connection closed before the login begins, then check the step returned, the messages, the state
 * and the rows. Two tests fork, where a call might block or where many logins must run together.
 */
#include "estimator/project/login_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <ostream>

#include "estimator/project/failure_cause.h"

#include "estimator/project/login_users.h"
#include "platform/crypto/password.h"
#include "platform/db/postgres/engines.h"
#include "tests/estimator/project/login/login_fixture.h"
#include "tests/support/office_users.h"

using namespace estimator::project;
using estimator::shell::PromptIcon;
using platform::db::Value;

namespace {

using LoginTest = tests::LoginFixture;

// Second line of the refusal for a server that answers but holds no basic information.
constexpr const char* kNotRegistered = "「Q80_ＲＣ基本情報」がこのサーバーに登録されていません。";

// ---- the password check ------------------------------------------------------------------------

TEST_F(LoginTest, NullPasswordAdmitsTheEmptyPasswordOnly) {
  // std::nullopt is stored as Null, which stands for "no password set" and matches an empty entry.
  addLogin("空", std::nullopt);
  BasicInfoConnection b(root);
  std::string folder;
  EXPECT_TRUE(Chk_Pwd(b.conn(), "空", "", state.DataDir, folder, prompt));
  // Blanks around both the name and the password are dropped before comparing, so two blanks count
  // as the empty password.
  EXPECT_TRUE(Chk_Pwd(b.conn(), " 空 ", "  ", state.DataDir, folder, prompt));
  EXPECT_FALSE(Chk_Pwd(b.conn(), "空", "x", state.DataDir, folder, prompt));
  EXPECT_EQ(folder, state.DataDir);  // 物件フォルダ Null: the data folder
}

TEST_F(LoginTest, HashedPasswordIgnoresBlanksAroundTheTypedText) {
  {
    // The inner block ends this connection before the check, which then reads what was stored
    // through a connection of its own.
    BasicInfoConnection b(root);
    LoginUsers(b.conn()).add("O'Neil", "pw", {true, false});
    b.conn().exec("UPDATE ログイン SET 物件フォルダ = 'DID8SVRC\\VIZ0\\DATA\\A\\'");
  }
  BasicInfoConnection b(root);
  std::string folder;
  EXPECT_TRUE(Chk_Pwd(b.conn(), "O'Neil", " pw ", state.DataDir, folder, prompt));
  EXPECT_EQ(folder, "DID8SVRC\\VIZ0\\DATA\\A\\");
  // Case counts in a password, so "pW" does not match "pw".
  EXPECT_FALSE(Chk_Pwd(b.conn(), "O'Neil", "pW", state.DataDir, folder, prompt));
  EXPECT_FALSE(Chk_Pwd(b.conn(), "", "pw", state.DataDir, folder, prompt));
  EXPECT_FALSE(Chk_Pwd(b.conn(), "nobody", "pw", state.DataDir, folder, prompt));
  // A wrong password, an empty name and an unknown user all just return false. Chk_Pwd leaves the
  // wording to its caller and uses the prompt for database errors.
  EXPECT_TRUE(prompt.shown.empty()) << tests::shownTexts(prompt);
}

// Equal passwords must not be recognisable as equal in the table. It follows that a stored form
// cannot be checked by hashing the typed text again and comparing strings; verifyPassword has to
// work from the stored form itself.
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
  // The plain value is stored with blanks around it. Typing "secret" must still match, since
  // blanks are ignored on the typed side and would otherwise lock this user out.
  addLogin("旧", std::string(" secret "));
  BasicInfoConnection b(root);
  std::string folder;
  EXPECT_FALSE(Chk_Pwd(b.conn(), "旧", "wrong", state.DataDir, folder, prompt));
  EXPECT_EQ(b.conn().query("SELECT PASSWORD FROM ログイン")[0].text("PASSWORD"), " secret ");  // a failure changes nothing
  EXPECT_TRUE(Chk_Pwd(b.conn(), "旧", "secret", state.DataDir, folder, prompt));
  const std::string stored = b.conn().query("SELECT PASSWORD FROM ログイン")[0].text("PASSWORD");
  EXPECT_TRUE(platform::crypto::isHashedPassword(stored));
  // The value written is already in the current form, so the next login has nothing to upgrade and
  // does not write again.
  EXPECT_FALSE(platform::crypto::needsRehash(stored));
  EXPECT_TRUE(Chk_Pwd(b.conn(), "旧", "secret", state.DataDir, folder, prompt));  // the hash now answers
  EXPECT_FALSE(Chk_Pwd(b.conn(), "旧", " secret x", state.DataDir, folder, prompt));
}

TEST_F(LoginTest, PasswordCheckAddsTheFolderColumnOfOlderData) {
  BasicInfoConnection b(root);
  // Rebuilds the table without 物件フォルダ. The check reads that column to fill folder, so it has to
  // add it first or the query would fail for every user of such data.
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
  // The result is false, as for a wrong password; only the message recorded tells the two apart,
  // so a caller that adds its own text must take care not to call this a wrong password.
  EXPECT_FALSE(Chk_Pwd(b.conn(), "誰", "", state.DataDir, folder, prompt));
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].title, "エラーメッセージ");
}

// ---- the user's row ------------------------------------------------------------------------

TEST_F(LoginTest, UserRowIsTakenOnce) {
  BasicInfoConnection b(root);
  // A first login inserts the row with the name trimmed, number 0 and no files. The 0 matters: a
  // number that is not Null is what marks the row as a login.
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
  // Still one row, so the takeover updated the existing one.
  EXPECT_EQ(b.conn().query("SELECT count(*) AS n FROM 排他共通")[0].integer("n"), 1);
  EXPECT_TRUE(prompt.shown.empty()) << tests::shownTexts(prompt);
}

// ---- the server list ---------------------------------------------------------------------------

TEST_F(LoginTest, ServerListRoundTrip) {
  // Nothing is stored yet, so the list consists of the proposed server alone, selected.
  ServerList first = Srv_ListLoad(settings, "OFFICE");
  EXPECT_EQ(first.items, std::vector<std::string>{"OFFICE"});
  EXPECT_EQ(first.selected, 0);
  // The selected server moves to the front and repeats are dropped: OFFICE, (local), BARE, (local)
  // comes back as (local), OFFICE, BARE.
  Srv_ListSave(settings, {"OFFICE", "(local)", "BARE", "(local)"}, "(local)");
  EXPECT_EQ(settings.get(kSettingsApp, kServerGroupSection, kSelectServerKey), "(local)");
  // The selected server's key lies in this same section, so the three keys are that one and one
  // each for OFFICE and BARE.
  EXPECT_EQ(settings.keys(kSettingsApp, kServerGroupSection).size(), 3u);  // each server once
  ServerList again = Srv_ListLoad(settings, "OFFICE");
  EXPECT_EQ(again.items, (std::vector<std::string>{"(local)", "OFFICE", "BARE"}));
  EXPECT_EQ(again.selected, 0);
  // An empty proposal adds no blank entry; the stored three remain.
  ServerList none = Srv_ListLoad(settings, "");
  EXPECT_EQ(none.items.size(), 3u);
}

// ---- the login's steps -----------------------------------------------------------------------------

struct RefusalCase {
  const char* name;
  const char* server;
  const char* user;
  const char* password;
  // An empty title stands for the program's own; the server checks use 確認 instead.
  const char* title;
  const char* text;
  // The box the screen should return to, which tells at which step the login stopped.
  LoginField focus;
  // The text where the user cannot be asked to type again (vudadi-batch); nullptr: as the screen's.
  const char* commandLineText = nullptr;
};

class LoginRefusalTest : public tests::LoginFixture, public ::testing::WithParamInterface<RefusalCase> {
 protected:
  void expectRefused(bool canAskAgain) {
    const RefusalCase& c = GetParam();
    // Both users have a Null password, so an empty entry passes the password check and each case
    // fails only at the step it is meant for.
    addLogin("一郎", std::nullopt);
    addLogin("使用中", std::nullopt);
    {
      BasicInfoConnection b(root);
      // The row alone would not refuse the login, because a row without a live session is taken
      // over as one left by a crashed program. The live session added next makes the user count as
      // in use.
      b.conn().exec("INSERT INTO 排他共通 VALUES ('使用中', '', '', 0)");
    }
    liveElsewhere("使用中");  // still at work on another computer
    LoginCheck login(state, settings, prompt, iniFolder);
    login.setCanAskAgain(canAskAgain);
    state.ServerName = "before";
    const LoginStep step = login.ok(c.server, {}, c.user, c.password);
    EXPECT_FALSE(step.passed);
    EXPECT_EQ(step.focus, c.focus);
    ASSERT_EQ(prompt.shown.size(), 1u) << tests::shownTexts(prompt);
    EXPECT_EQ(prompt.shown[0].title, c.title);
    // The shorter text applies only where asking again is impossible and the case gives one.
    // WrongPassword then loses its "type again" half, while NoServer, with nullptr, reads the same
    // in both modes.
    EXPECT_EQ(prompt.shown[0].text, !canAskAgain && c.commandLineText ? c.commandLineText : c.text);
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Critical);
    EXPECT_TRUE(state.LoginUser.empty());
    // The one row is the one inserted above for 使用中.
    EXPECT_EQ(query("SELECT * FROM 排他共通").size(), 1u);  // nobody new was recorded
  }
};

TEST_P(LoginRefusalTest, MessageAndFocus) { expectRefused(true); }

// On a command line nothing can be typed again: the refusal says what was refused, no more.
TEST_P(LoginRefusalTest, MessageWhereNothingCanBeTypedAgain) { expectRefused(false); }

// "(local)" is the server that works, so the cases naming it get past the server checks and fail
// on the user or password. "BARE" answers but has no basic information, which is why its message
// has a second line while a server that cannot be reached gets one line. A single blank as user
// counts as no user.
const RefusalCase kRefusals[] = {
    {"NoServer", "", "一郎", "", "確認", "サーバーが指定されていません。", LoginField::Server},
    {"ServerNotAnswering", "GONE", "一郎", "", "確認", "指定したサーバーは、接続できません。", LoginField::Server},
    {"UnknownServer", "NOWHERE", "一郎", "", "確認", "指定したサーバーは、接続できません。", LoginField::Server},
    // A server entry of the server engine when the program gives no way to reach one, and one
    // that does not parse (never taken for a folder).
    {"ServerEntryUnreached", "pg:office:5432/vudadi", "一郎", "", "確認", "指定したサーバーは、接続できません。", LoginField::Server},
    {"MalformedServerEntry", "pg:office", "一郎", "", "確認", "指定したサーバーは、接続できません。", LoginField::Server},
    {"NoBasicInformation", "BARE", "一郎", "", "確認", "サーバードライブが設定されていません。\n「Q80_ＲＣ基本情報」がこのサーバーに登録されていません。", LoginField::Server},
    {"NoUser", "(local)", " ", "", "", "ユーザーが指定されていません。", LoginField::User},
    {"WrongPassword", "(local)", "一郎", "x", "", "ﾊﾟｽﾜｰﾄﾞが正しくありません。もう一度入力してください !", LoginField::Password,
     "ﾊﾟｽﾜｰﾄﾞが正しくありません。"},
    {"UnknownUser", "(local)", "三郎", "", "", "ﾊﾟｽﾜｰﾄﾞが正しくありません。もう一度入力してください !", LoginField::Password,
     "ﾊﾟｽﾜｰﾄﾞが正しくありません。"},
    {"InUse", "(local)", "使用中", "", "", "入力したユーザー名は使用中です。もう一度入力してください !", LoginField::User,
     "ユーザー名「使用中」は使用中です。"},
};

INSTANTIATE_TEST_SUITE_P(Steps, LoginRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// A server entry whose server does not answer (no server on that socket folder) gives the
// server message and empties the server box, as a server root that is not there does.
TEST_F(LoginTest, ServerEntryThatDoesNotAnswerGivesTheServerMessage) {
  LoginCheck login(state, settings, prompt, iniFolder);
  // Gives the login a way to open "pg:" entries. Without it such an entry is refused before
  // anything is tried, which is the ServerEntryUnreached case; here the refusal has to come from a
  // real attempt to connect.
  login.setServerCatalogues([](const platform::db::ServerAddress& address, const std::string& user) {
    return platform::db::postgres::openServerCatalogue(address, {"nobody", "secret-of-nobody"}, user);
  });
  // The host part is a folder path, meaning a Unix socket in that folder. Nothing creates the
  // folder, so the attempt fails without touching the network or a server that may run on this
  // machine.
  const std::string entry = "pg:" + (iniFolder / "no-server").string() + ":5432/vudadi";
  const LoginStep step = login.ok(entry, {}, "一郎", "");
  EXPECT_FALSE(step.passed);
  // An unreachable server empties the box, whereas one that answers but has no drive stays in it,
  // as ChoosingAServerListsItsUsers checks for BARE.
  EXPECT_TRUE(step.clearServer);
  EXPECT_EQ(step.focus, LoginField::Server);
  ASSERT_EQ(prompt.shown.size(), 1u) << tests::shownTexts(prompt);
  EXPECT_EQ(prompt.shown[0].text, "指定したサーバーは、接続できません。");
  EXPECT_TRUE(state.ServerName.empty());
}

TEST_F(LoginTest, BlankServerDriveRefuses) {
  {
    BasicInfoConnection b(root);
    // Two blanks count as no drive. The basic information itself is readable, so the message has
    // no second line naming a cause.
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
  // The second argument holds the other entries of the server box; they are stored behind the
  // chosen server, which gives (local), BARE below.
  const LoginStep step = login.ok("(local)", {"BARE"}, " 一郎", "");
  ASSERT_TRUE(step.passed) << tests::shownTexts(prompt);
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_EQ(state.ServerName, "(local)");
  EXPECT_EQ(state.ServerRoot, root);
  EXPECT_EQ(state.ServerDrive, estimator::data::serverDriveOf(root));
  // The user's 物件フォルダ is Null, so the current folder falls back to the data folder.
  EXPECT_EQ(state.CurrentFolder, state.DataDir);
  auto rows = query("SELECT ユーザー名, 処理番号 FROM 排他共通");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text("ユーザー名"), "一郎");
  EXPECT_EQ(settings.get(kSettingsApp, kServerGroupSection, kSelectServerKey), "(local)");
  EXPECT_EQ(Srv_ListLoad(settings, "").items, (std::vector<std::string>{"(local)", "BARE"}));
  EXPECT_EQ(Get_BeforeUser(settings), "一郎");

  // The session is handed over to the caller, who from then on decides how long the user counts as
  // logged in. Dropping it ends the login's claim even though the row in 排他共通 is a separate
  // matter.
  auto session = login.takeSession();
  ASSERT_TRUE(session);
  EXPECT_TRUE(User_SessionIsLive(session->catalogue(), "一郎"));
  EXPECT_FALSE(User_SessionIsLive(session->catalogue(), "二郎"));
  session.reset();
  // A new catalogue is needed to look, since the previous one belonged to the session just
  // released.
  platform::db::Catalogue fresh{platform::db::ServerRoot(root)};
  EXPECT_FALSE(User_SessionIsLive(fresh, "一郎"));  // the session ends with its connection
}

// ---- load and the server box ---------------------------------------------------------------

TEST_F(LoginTest, LoadNeedsBothIniKeys) {
  // ServerDrive is present but empty, which counts as missing; the name alone is not enough.
  writeIni("[Common]\nServerName=(local)\nServerDrive=\n");
  LoginCheck login(state, settings, prompt, iniFolder);
  EXPECT_FALSE(login.load());
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "ＩＮＩファイル取得エラー");
}

// A lower case "(local)" in the ini file, here also with blanks around it, loads without error but
// proposes nothing: the list is empty, selected is -1 and the state holds no name, drive or root.
// Callers must not index the list with selected before checking for -1.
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
  // The connection data is kept although the name is cleared, so an empty ServerName does not mean
  // that no connection is known.
  EXPECT_TRUE(state.hasConnection());
}

TEST_F(LoginTest, ChoosingAServerListsItsUsers) {
  addLogin("一郎", std::nullopt);
  addLogin("二郎", std::nullopt);
  // Stored with a trailing blank, yet it still has to match 二郎 in the list, which gives selected =
  // 1.
  SaveReg_User(settings, "二郎 ");
  LoginCheck login(state, settings, prompt, iniFolder);
  // Old values in both output arguments show that they are replaced and not added to.
  std::vector<std::string> users{"stale"};
  int selected = 7;
  const auto chosen = login.serverChosen("(local)", users, selected);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_TRUE(chosen->passed);
  EXPECT_EQ(users, (std::vector<std::string>{"一郎", "二郎"}));
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(state.ServerName, "(local)");
  // Leaving the box with the same server does nothing.
  users = {"kept"};
  // An empty optional means "nothing to do" and leaves both output arguments alone; it is
  // different from a step that did not pass.
  EXPECT_FALSE(login.serverChosen("(local)", users, selected).has_value());
  EXPECT_EQ(users, std::vector<std::string>{"kept"});
  // A server that fails its checks empties the list and says why.
  const auto bare = login.serverChosen("BARE", users, selected);
  ASSERT_TRUE(bare.has_value());
  EXPECT_FALSE(bare->passed);
  EXPECT_FALSE(bare->clearServer);  // the box keeps a server that answers without a drive
  EXPECT_TRUE(users.empty());
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, std::string("サーバードライブが設定されていません。\n") + kNotRegistered);
  // The state must not go on naming the earlier server once the box shows one that failed.
  EXPECT_TRUE(state.ServerName.empty());
}

TEST_F(LoginTest, ClearingLocksNeedsTheLoginsPassword) {
  addLogin("一郎", std::string("pw"));
  LoginCheck login(state, settings, prompt, iniFolder);
  // With both user and password empty, the missing user is reported first. The permission to clear
  // locks goes through the same password check as a login but stops before the user row.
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

namespace {

using platform::db::Value;

// ---- what the server checks say when the basic information cannot be read ---------------------

struct BrokenServerCase {
  const char* name;
  // Receives the server root and damages one thing in it, so that each case differs from a working
  // server in a single point.
  std::function<void(const std::filesystem::path& root)> breakIt;
  const char* cause;  // the second line of the message
};
// Lets gtest print the case by name; for a struct it cannot stream it would dump the raw bytes,
// pointers included.
std::ostream& operator<<(std::ostream& os, const BrokenServerCase& c) { return os << c.name; }

class BrokenServerTest : public tests::LoginFixture, public ::testing::WithParamInterface<BrokenServerCase> {};

void overwrite(const std::filesystem::path& file) {
  // Truncates the file and fills it with 4096 letters, so it exists and is not empty but has no
  // valid database header. An empty file would be a different case, as a database engine may
  // accept it as a new database.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(4096, 'g');
}

TEST_P(BrokenServerTest, NamesTheFileAndTheCause) {
  const BrokenServerCase& c = GetParam();
  addLogin("一郎", std::nullopt);
  // Comes after addLogin, which still needs a readable database.
  c.breakIt(root);
  LoginCheck login(state, settings, prompt, iniFolder);
  EXPECT_FALSE(login.ok("(local)", {}, "一郎", "").passed);
  ASSERT_EQ(prompt.shown.size(), 1u) << tests::shownTexts(prompt);
  EXPECT_EQ(prompt.shown[0].title, "確認");
  // The first line is the same for every cause; only the second, from the table below, tells them
  // apart.
  EXPECT_EQ(prompt.shown[0].text, std::string("サーバードライブが設定されていません。\n") + c.cause);
}

// The first two cases make a file unreadable as a database, each naming the file concerned. In the
// third the file is a sound database without the table expected in it, so the text speaks of its
// contents and not of damage.
INSTANTIATE_TEST_SUITE_P(
    Causes, BrokenServerTest,
    ::testing::Values(
        BrokenServerCase{"GarbageBasicInformation",
                         [](const std::filesystem::path& r) {
                           overwrite(r / "DID8SVRC" / "VIZ0" / "MST" / "Q80_ＲＣ基本情報.mdf");
                         },
                         "「Q80_ＲＣ基本情報.mdf」はデータベースファイルではないか、壊れています。"},
        BrokenServerCase{"GarbageCatalogue",
                         [](const std::filesystem::path& r) { overwrite(platform::db::ServerRoot(r).catalogueFile()); },
                         "「catalogue.db」はデータベースファイルではないか、壊れています。"},
        BrokenServerCase{"NoBasicInformationTable",
                         [](const std::filesystem::path& r) {
                           estimator::project::BasicInfoConnection b(r);
                           b.conn().exec("DROP TABLE 基本情報");
                         },
                         "「Q80_ＲＣ基本情報.mdf」の内容が正しくありません。"}),
    [](const auto& info) { return std::string(info.param.name); });

// The basic information another user of the office left for that user alone (an older version's
// restore under a umask of 077 made it so): the login says the right is missing, naming the file,
// not that the file is damaged or no database.
class LoginRightsTest : public tests::LoginFixture {};

TEST_F(LoginRightsTest, ABasicInformationTheUserMayNotOpenIsSaidAsTheMissingRight) {
  // Changing a file's owner and acting as another user need root, so the test is skipped where
  // that is not available.
  SKIP_WITHOUT_OFFICE_USERS();
  addLogin("一郎", std::nullopt);
  tests::giveToTheOffice(dir.path(), false);
  const std::filesystem::path basic = root / "DID8SVRC" / "VIZ0" / "MST" / "Q80_ＲＣ基本情報.mdf";
  // Done after the whole folder has been handed over, so that this one file keeps its narrower
  // rights.
  ASSERT_EQ(::chown(basic.c_str(), tests::kUserB.uid, tests::kUserB.group), 0);
  // Read and write for the owner, kUserB, and nothing for the group, so sharing a group does not
  // help kUserA.
  ASSERT_EQ(::chmod(basic.c_str(), 0600), 0);
  EXPECT_EQ(tests::runAs(tests::kUserA,
                         [&] {
                           LoginCheck login(state, settings, prompt, iniFolder);
                           EXPECT_FALSE(login.ok("(local)", {}, "一郎", "").passed);
                           ASSERT_EQ(prompt.shown.size(), 1u) << tests::shownTexts(prompt);
                           EXPECT_EQ(prompt.shown[0].text,
                                     "サーバードライブが設定されていません。\n「Q80_ＲＣ基本情報.mdf」を操作する権限がありません。");
                         }),
            tests::AsUserEnd::Done);
}

struct CauseCase {
  const char* name;
  // Throws the error under test; returning normally fails the test.
  std::function<void()> raise;
  const char* cause;
};
std::ostream& operator<<(std::ostream& os, const CauseCase& c) { return os << c.name; }

class CauseTest : public ::testing::TestWithParam<CauseCase> {};

TEST_P(CauseTest, SaysWhatWentWrongInOurWords) {
  try {
    GetParam().raise();
    FAIL() << "nothing thrown";
  } catch (const std::exception& e) {
    // The second argument is the file to name when the error itself names none. "database or disk
    // is full" mentions no file, so the text uses Q80_ＲＣ基本情報.mdf; the read-only error ends in
    // "(catalogue.db)", and that name wins.
    EXPECT_EQ(Failure_Cause(e, "Q80_ＲＣ基本情報.mdf"), GetParam().cause);
  }
}

using platform::db::Error;
using platform::db::ErrorKind;

// SQL errors are told apart by kind and code, file system errors by their error code, and both
// lead to the same wording: a full disk reads alike whether it comes as code 13 or as
// no_space_on_device. A path is cut to its last part, so /srv/root/DID8SVRC/VIZ0 appears as VIZ0.
INSTANTIATE_TEST_SUITE_P(
    Errors, CauseTest,
    ::testing::Values(
        CauseCase{"ReadOnly", [] { throw Error(ErrorKind::Sql, "attempt to write a readonly database (catalogue.db)", 8); },
                  "「catalogue.db」に書き込めません（読み取り専用です）。"},
        CauseCase{"DiskFull", [] { throw Error(ErrorKind::Sql, "database or disk is full", 13); },
                  "ディスクに空きがないため、「Q80_ＲＣ基本情報.mdf」に書き込めません。"},
        CauseCase{"Busy", [] { throw Error(ErrorKind::Busy, "database is locked", 5); },
                  "「Q80_ＲＣ基本情報.mdf」は他のユーザーが長く使用中です。しばらくしてからやり直して下さい。"},
        CauseCase{"FolderFull",
                  [] {
                    throw std::filesystem::filesystem_error("x", "/srv/root/DID8SVRC/VIZ0/catalogue.db",
                                                            std::make_error_code(std::errc::no_space_on_device));
                  },
                  "ディスクに空きがないため、「catalogue.db」に書き込めません。"},
        CauseCase{"ReadOnlyFolder",
                  [] {
                    throw std::filesystem::filesystem_error("x", "/srv/root/DID8SVRC/VIZ0",
                                                            std::make_error_code(std::errc::read_only_file_system));
                  },
                  "「VIZ0」に書き込めません（読み取り専用です）。"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a database error is not a wrong password ------------------------------------------------------

TEST_F(LoginTest, DatabaseErrorAtLoginIsReportedAsSuchAndRecordsNobody) {
  addLogin("一郎", std::nullopt);
  {
    BasicInfoConnection b(root);
    // Takes away the table the password check reads, while the server checks before it still pass.
    b.conn().exec("DROP TABLE ログイン");
  }
  LoginCheck login(state, settings, prompt, iniFolder);
  const LoginStep step = login.ok("(local)", {}, "一郎", "");
  EXPECT_FALSE(step.passed);
  ASSERT_EQ(prompt.shown.size(), 1u) << tests::shownTexts(prompt);
  EXPECT_EQ(prompt.shown[0].title, "エラーメッセージ");
  // rfind with position 0 tests for a prefix. What follows the line break is the database's own
  // text, which the test leaves open.
  EXPECT_EQ(prompt.shown[0].text.rfind("ユーザーの確認中にデータベースのエラーが発生しました。\n", 0), 0u);
  EXPECT_EQ(prompt.shown[0].text.find("ﾊﾟｽﾜｰﾄﾞ"), std::string::npos);
  EXPECT_TRUE(query("SELECT * FROM 排他共通").empty());
}

// The user row that cannot be written (the server went away after the password check, say): the
// cause is shown and the login ends there, without calling the user in use.
TEST_F(LoginTest, DatabaseErrorAtTheUserRowIsShownAndNotCalledInUse) {
  addLogin("一郎", std::nullopt);
  {
    BasicInfoConnection b(root);
    // ログイン stays in place, so the password check passes and the failure falls on writing the user
    // row.
    b.conn().exec("DROP TABLE 排他共通");
  }
  LoginCheck login(state, settings, prompt, iniFolder);
  const LoginStep step = login.ok("(local)", {}, "一郎", "");
  EXPECT_FALSE(step.passed);
  ASSERT_EQ(prompt.shown.size(), 1u) << tests::shownTexts(prompt);
  EXPECT_EQ(prompt.shown[0].title, "エラーメッセージ");
  // The message has to carry the actual cause, recognisable by the table's name in it.
  EXPECT_NE(prompt.shown[0].text.find("排他共通"), std::string::npos) << prompt.shown[0].text;
  EXPECT_EQ(tests::shownTexts(prompt).find("使用中"), std::string::npos) << tests::shownTexts(prompt);
}

// The rehash of a plain value replaces only the value that was verified.
TEST_F(LoginTest, RehashDoesNotOverwriteAPasswordChangedMeanwhile) {
  addLogin("旧", std::string("plain"));
  BasicInfoConnection b(root);
  std::string folder;
  EXPECT_TRUE(Chk_Pwd(b.conn(), "旧", "plain", state.DataDir, folder, prompt));
  const std::string hashed = b.conn().query("SELECT PASSWORD FROM ログイン")[0].text("PASSWORD");
  EXPECT_TRUE(platform::crypto::isHashedPassword(hashed));
  // A second, slower login verified "plain" as well, then finds the row changed: it leaves it.
  b.conn().exec("UPDATE ログイン SET PASSWORD = 'PLAIN'");
  // Repeats the shape of a conditional rehash: the new value goes in only where the old one is
  // still the text that was verified. COLLATE BINARY makes case count, so 'plain' does not match
  // the stored 'PLAIN', no row changes and "never" is not stored.
  b.conn().exec("UPDATE ログイン SET PASSWORD = ?1 WHERE ユーザー名 = '旧' AND PASSWORD = ?2 COLLATE BINARY",
                {Value(std::string("never")), Value(std::string("plain"))});
  EXPECT_EQ(b.conn().query("SELECT PASSWORD FROM ログイン")[0].text("PASSWORD"), "PLAIN");
}

// ---- rows and sessions a crashed program left -------------------------------------------------------

TEST_F(LoginTest, RowOfACrashedProgramIsTakenOverAndItsSessionsSwept) {
  addLogin("一郎", std::nullopt);
  {
    BasicInfoConnection b(root);
    // The leftover row still claims processing number 1 and a project, as if the user were logged
    // in to it.
    b.conn().exec("INSERT INTO 排他共通 VALUES ('一郎', 'Q80_現場', '', 1)");
  }
  // The crashed program's session: this host, a process that has ended.
  {
    platform::db::Connection cat = platform::db::Connection::openFile(platform::db::ServerRoot(root).catalogueFile());
    // The host is this one, so the process number can be checked here, and 999999999 lies above
    // any that Linux assigns. A session on another host could not be judged this way.
    cat.exec("INSERT INTO sessions(db, user, host, pid, heartbeat, started) VALUES (?1, '一郎', ?2, 999999999, 0, 'b/1')",
             {Value(std::string(kBasicInfo)), Value(platform::db::localHostName())});
  }
  LoginCheck login(state, settings, prompt, iniFolder);
  ASSERT_TRUE(login.ok("(local)", {}, "一郎", "").passed) << tests::shownTexts(prompt);
  auto rows = query("SELECT 処理番号, 物件ファイル名 FROM 排他共通 WHERE ユーザー名 = '一郎'");
  ASSERT_EQ(rows.size(), 1u);
  // Taking the row over also resets it; otherwise the user would start out holding the crashed
  // program's project.
  EXPECT_EQ(rows[0].integer("処理番号"), 0);
  EXPECT_EQ(rows[0].text("物件ファイル名"), "");
  auto session = login.takeSession();
  // The dead session must be gone from the catalogue, not merely ignored.
  for (const auto& s : session->catalogue().allSessions()) EXPECT_FALSE(s.stale) << s.user << " " << s.pid;
}

// ---- a settings file that cannot be written ------------------------------------------------------------

TEST_F(LoginTest, UndecodableSettingsFileIsReportedAndTheLoginCompletes) {
  addLogin("一郎", std::nullopt);
  const auto file = settings.fileOf(kSettingsApp);
  std::filesystem::create_directories(file.parent_path());
  // The byte FF does not occur in UTF-8, so the file cannot be decoded. It stands on the third
  // line, after [login] and user=mae, which is where the "3 行目" expected below comes from.
  std::ofstream(file, std::ios::binary) << "[login]\nuser=mae\n\xFF\xFF\xFF\n";
  writeIni("[Common]\nServerDrive=C:\\\nServerName=BARE\n");
  LoginCheck login(state, settings, prompt, iniFolder);
  ASSERT_TRUE(login.load());  // "SelectServer" could not be stored: said, and the list is there
  ASSERT_EQ(prompt.shown.size(), 1u) << tests::shownTexts(prompt);
  EXPECT_NE(prompt.shown[0].text.find(file.string()), std::string::npos);
  EXPECT_NE(prompt.shown[0].text.find("3 行目"), std::string::npos);
  EXPECT_EQ(login.servers().items, std::vector<std::string>{"BARE"});
  // Emptied so that the login's own message can be counted by itself.
  prompt.shown.clear();

  const LoginStep step = login.ok("(local)", {}, "一郎", "");
  ASSERT_TRUE(step.passed);
  ASSERT_EQ(prompt.shown.size(), 1u) << tests::shownTexts(prompt);
  // A warning and not an error, because the login has gone through: the user and the row are
  // recorded, and only the settings were not stored.
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Exclamation);
  EXPECT_NE(prompt.shown[0].text.find(file.string()), std::string::npos);
  EXPECT_NE(prompt.shown[0].text.find("3 行目"), std::string::npos);
  EXPECT_EQ(state.LoginUser, "一郎");
  EXPECT_EQ(query("SELECT * FROM 排他共通").size(), 1u);
  // The file is as it was: nothing of it was lost.
  std::ifstream in(file, std::ios::binary);
  // Compared byte for byte: rewriting the file with just the readable part would lose what the
  // user might still rescue.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[login]\nuser=mae\n\xFF\xFF\xFF\n");
}

// ---- a FIFO in place of vudadi.ini --------------------------------------------------------------

TEST_F(LoginTest, FifoInPlaceOfTheIniFileIsRefused) {
  // Opening a FIFO for reading normally blocks until someone opens it for writing, so load has to
  // look at the kind of file before it reads.
  ASSERT_EQ(::mkfifo((iniFolder / "vudadi.ini").c_str(), 0600), 0);
  // In a child, so that a read that waits for a writer cannot hang the test program; the alarm
  // only ends such a child, it measures nothing.
  const pid_t pid = fork();
  // The child reports through its exit code alone, since a failed expectation in it would not
  // reach the parent's gtest.
  if (pid == 0) {
    ::alarm(60);
    tests::ScriptedPrompt childPrompt;
    LoginCheck login(state, settings, childPrompt, iniFolder);
    const bool loaded = login.load();
    bool named = false;
    for (const auto& p : childPrompt.shown) named = named || p.text.find("通常のファイルではありません") != std::string::npos;
    // back() is reached only when named is true, and then at least one message exists. _exit ends
    // the child without running destructors or exit handlers, so the temporary folder the parent
    // still uses is not removed.
    _exit(!loaded && named && childPrompt.shown.back().text == "ＩＮＩファイル取得エラー" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // A child ended by the alarm did not exit by itself, so WIFEXITED is false and the wait shows up
  // as this failure.
  ASSERT_TRUE(WIFEXITED(status)) << "the login waited on the FIFO";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// ---- many logins at once ----------------------------------------------------------------------

// Thirty users press OK at the same moment, each on a workstation of its own (a forked process
// with its own settings): every login passes, none sees "database is locked" as a wrong
// password. Ten of them still have a plain password, upgraded in the same rush.
TEST_F(LoginTest, ThirtyLoginsAtOnceAllPass) {
  constexpr int kUsers = 30;
  // Hashed once and shared by the twenty users who start with a hash, as password hashing is slow
  // by design; users 0 to 9 get the plain "pw".
  const std::string hashed = platform::crypto::hashPassword("pw");
  {
    // Closed before the forks, so that no child inherits this open connection.
    BasicInfoConnection b(root);
    for (int i = 0; i < kUsers; ++i)
      b.conn().exec("INSERT INTO ログイン (ユーザー名, PASSWORD, 権限２) VALUES (?1, ?2, '11')",
                    {Value("user" + std::to_string(i)), Value(i < 10 ? std::string("pw") : hashed)});
  }
  // A pipe used as a starting gate: nothing is written to it, and the blocked reads end when no
  // process holds the write end any more. Each child therefore closes its own copy first; one that
  // kept it would hold back itself and all the others.
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < kUsers; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      ::close(gate[1]);
      char b;
      (void)!read(gate[0], &b, 1);  // returns when the parent closes the gate: all start together
      tests::ScriptedPrompt childPrompt;
      estimator::project::ConnectionState childState = state;
      // A folder for each child keeps the settings files apart, so that the logins meet only in
      // the server's databases.
      platform::config::UserSettings childSettings{dir / ("settings" + std::to_string(i))};
      LoginCheck login(childState, childSettings, childPrompt, iniFolder);
      const bool passed = login.ok("(local)", {}, "user" + std::to_string(i), "pw").passed;
      // Passing is not enough: a login that got through but showed a message counts as failed too.
      _exit(passed && childPrompt.shown.empty() ? 0 : 1);
    }
    children.push_back(pid);
  }
  ::close(gate[0]);
  ::close(gate[1]);
  int passed = 0;
  // Waits for all children before looking at the tables, and counts a child killed by a signal as
  // not passed.
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) ++passed;
  }
  EXPECT_EQ(passed, kUsers);
  // One row per user shows that no login overwrote or lost another's.
  EXPECT_EQ(query("SELECT count(*) AS n FROM 排他共通")[0].integer("n"), kUsers);
  // The ten plain passwords were upgraded even though the other logins were writing at the same
  // time.
  for (auto r : query("SELECT PASSWORD FROM ログイン")) EXPECT_TRUE(platform::crypto::isHashedPassword(r.text("PASSWORD")));
}

}  // namespace
