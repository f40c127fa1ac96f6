// The login screen and the project manager on a server entry ("pg:…") of the server list: the
// server's login stored through the hidden entry, the login, the project list from the server's
// register and catalogue, a project opened into the main frame and closed again; a wrong login of
// the server and a server that does not answer. The server cases run when VUDADI_PG_SERVER names
// a server (label server_engine), each in a server database of its own; without one they skip.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <fstream>
#include <sstream>

#include "estimator/app/frame/mdifrm_menu.h"
#include "estimator/app/openers/frame_openers.h"
#include "estimator/project/header/screens/frm_g7.h"
#include "estimator/project/header/screens/register_screens.h"
#include "estimator/app/program_host/program_host.h"
#include "estimator/project/login_check.h"
#include "estimator/project/manager/screens/frm_main.h"
#include "estimator/project/screens/edit_login_user.h"
#include "estimator/project/screens/frm_login.h"
#include "platform/db/postgres/engines.h"
#include "platform/db/postgres/server_catalogue.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "tests/support/screenshot.h"
#include "tests/support/server_database.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_server.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace estimator::project {
namespace {

using screens::frm_Login;

std::string slurpAll(const std::filesystem::path& folder) {
  std::string all;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file()) {
      std::ifstream in(e.path(), std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      all += s.str();
    }
  return all;
}

// The login screen over a connection state and settings of its own (nothing chosen yet).
class LoginScreenOnServer : public ::testing::Test {
 protected:
  LoginScreenOnServer() {
    std::filesystem::create_directories(iniFolder);
    std::ofstream(iniFolder / "vudadi.ini") << "[Common]\nServerDrive=C:\\\nServerName=(local)\n";
    state.createLocalFolders();
  }
  ~LoginScreenOnServer() override {
    if (screen) screen->close();
    QApplication::processEvents();
  }
  void open() {
    screen = new frm_Login(state, settings, iniFolder);
    ASSERT_TRUE(screen->load());
    screen->display();
    QApplication::setActiveWindow(screen);
  }
  // The hidden entry, answered: the server, its login name, its password.
  void storeServerLogin(const std::string& entry, const std::string& role, const std::string& password) {
    dialogs.expectRun("frm_Login.server", std::optional<QString>(QString::fromStdString(entry)));
    dialogs.expectRun("frm_Login.login", std::optional<QString>(QString::fromStdString(role)));
    dialogs.expectRun("frm_Login.password", std::optional<QString>(QString::fromStdString(password)));
    screen->serverLoginEntry();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }

  tests::TempDir dir;
  std::filesystem::path iniFolder = dir / "ini";
  ConnectionState state{ServerDirectory{{}, {}, "thispc"}, dir / "local"};
  platform::config::UserSettings settings{dir / "settings"};
  QPointer<frm_Login> screen;
  ui::ScriptedMessages boxes;
  ui::ScriptedDialogs dialogs;
};

// A server that does not answer (nothing listens on the port) is the server message within the
// connect timeout, and the server box is emptied. Needs no server.
TEST_F(LoginScreenOnServer, AServerThatDoesNotAnswerGivesTheServerMessageInTime) {
  open();
  const QString entry = QStringLiteral("pg:127.0.0.1:1/vudadi");
  screen->cmbSrv->setEditText(entry);
  boxes.expect({"確認", "指定したサーバーは、接続できません。", ui::Icon::Critical});
  QElapsedTimer clock;
  clock.start();
  screen->cmdOK->click();
  EXPECT_LT(clock.elapsed(), 12000);  // the connect timeout is 10 s
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  ASSERT_TRUE(screen);
  EXPECT_FALSE(screen->loginCompleted());
  EXPECT_EQ(screen->cmbSrv->currentText(), "");
  EXPECT_TRUE(state.ServerName.empty());
}

// The hidden entry keeps the login name in the settings and the password only in the user's own
// file (mode 600), never in the settings files.
TEST_F(LoginScreenOnServer, TheHiddenEntryKeepsThePasswordInTheUsersOwnFile) {
  open();
  const std::string entry = "pg:office-db:5432/vudadi";
  storeServerLogin(entry, "estimator", "s3cret-of-the-office");
  const platform::db::Credentials login = serverLogin(settings, entry);
  EXPECT_EQ(login.role, "estimator");
  EXPECT_EQ(login.password, "s3cret-of-the-office");
  EXPECT_EQ(Get_ServerPwd(settings, entry), "s3cret-of-the-office");
  struct stat st {};
  ASSERT_EQ(::stat(ServerPasswords::of(settings).file().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::filesystem::remove(ServerPasswords::of(settings).file());
  EXPECT_EQ(slurpAll(settings.base()).find("s3cret"), std::string::npos) << "only the password file holds it";

  // An empty password leaves the stored one; a file others may read is not used.
  ServerPasswords::of(settings).set(entry, "kept");
  storeServerLogin(entry, "estimator", "");
  EXPECT_EQ(Get_ServerPwd(settings, entry), "kept");
  std::filesystem::permissions(ServerPasswords::of(settings).file(), std::filesystem::perms::group_read,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(Get_ServerPwd(settings, entry), "");
  EXPECT_EQ(serverLogin(settings, "pg:other:5432/vudadi").role, "sa");  // none stored
}

// The same with a server: a root of the embedded engine made as the program's tests make one,
// every database of it imported onto the server.
class LoginScreenWithServer : public LoginScreenOnServer {
 protected:
  void SetUp() override {
    server_ = tests::testServer();
    if (!server_) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
    database_ = std::make_unique<tests::ServerDatabase>(*server_, "vudadi_login_");
    entry_ = platform::db::serverName(database_->address());
    root_.addProject("甲", root_.dataFolder("工区"), "2024/03/01", "No.1", "甲の備考");
    root_.addProject("乙", root_.dataFolder(""), "2024/05/01");
    // The fixture's user is not logged in anywhere yet.
    root_.basicInfo().exec("DELETE FROM 排他共通");
    platform::db::postgres::ServerCatalogue onServer(database_->address(), server_->login);
    for (const platform::db::CatalogueEntry& e : root_.catalogue().entries())
      ASSERT_EQ(onServer.attach(e.name, e.kind, e.folder, root_.catalogue().fileOf(e)), platform::db::AttachResult::Attached)
          << e.name;
  }
  platform::db::Connection basicInfo() {
    return platform::db::postgres::openServerConnection(database_->address(), server_->login, kBasicInfo);
  }
  // Chooses the server entry and the user, and clicks OK.
  void logIn(const std::string& password) {
    screen->cmbSrv->setEditText(QString::fromStdString(entry_));
    screen->serverValidate();
    screen->Combo1->setCurrentIndex(screen->Combo1->findText(QString::fromStdString(root_.user())));
    screen->txtPassword->setText(QString::fromStdString(password));
    screen->cmdOK->click();
  }

  // Logged in on the server and the project manager shown, as the program's start-up does.
  manager::screens::Frm_MAIN* startManager() {
    storeServerLogin(entry_, server_->login.role, server_->login.password);
    QObject::connect(screen.data(), &frm_Login::loggedIn, [this] { session = screen->takeSession(); });
    logIn("");
    if (!session) return nullptr;
    QApplication::processEvents();
    host = std::make_unique<app::program_host::ProgramHost>(state, settings, [this] { ++ended; });
    return host->showProjectManager();
  }
  void TearDown() override {
    host.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::optional<tests::TestServer> server_;
  std::unique_ptr<tests::ServerDatabase> database_;
  std::string entry_;
  tests::ManagerServer root_;
  std::unique_ptr<BasicInfoConnection> session;
  std::unique_ptr<app::program_host::ProgramHost> host;
  int ended = 0;
};

TEST_F(LoginScreenWithServer, LogsInListsTheProjectsAndOpensOne) {
  open();
  storeServerLogin(entry_, server_->login.role, server_->login.password);
  std::unique_ptr<BasicInfoConnection> session;
  QObject::connect(screen.data(), &frm_Login::loggedIn, [&] { session = screen->takeSession(); });
  screen->cmbSrv->setEditText(QString::fromStdString(entry_));
  screen->serverValidate();
  ASSERT_GE(screen->Combo1->findText(QString::fromStdString(root_.user())), 0) << "the server's users are listed";
  tests::saveScreenshot(*screen, "frm_Login_server");
  logIn("");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  ASSERT_TRUE(session) << "logged in";
  EXPECT_EQ(state.ServerName, entry_);
  EXPECT_TRUE(state.onServerEngine());
  EXPECT_EQ(state.LoginUser, root_.user());
  EXPECT_TRUE(User_SessionIsLive(session->catalogue(), root_.user()));
  QApplication::processEvents();

  // The project manager on the server: its folders and projects are the server's.
  int ended = 0;
  app::openers::FrameOpeners openers;
  header::screens::registerScreens(openers);
  auto host = std::make_unique<app::program_host::ProgramHost>(state, settings, [&] { ++ended; });
  host->onFrameCreated = [&](app::frame::MDIFrm_MENU& f) { openers.install(f, host->context()); };
  manager::screens::Frm_MAIN* w = host->showProjectManager();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  const int folder = w->tree().find(root_.dataFolder("工区"));
  ASSERT_GT(folder, 0) << "the folder of the register is in the tree";
  w->FolderTreeRead(folder);
  w->BukkenListRead();
  ASSERT_EQ(w->listRows().size(), 1u);
  EXPECT_EQ(w->listRows()[0].name, "甲");
  EXPECT_EQ(w->vaSpread2->text(1, 1), "甲の備考");
  tests::saveScreenshot(*w, "Frm_MAIN_server");

  // Opening it: the lock taken on the server, the frame shown on the server's connection.
  w->vaSpread1->setActiveCell({1, 1});
  w->mnu_OPEN_Click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  app::frame::MDIFrm_MENU* frame = host->frame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->windowTitle(), "ZAV/RC for Windows Ver.8.0      甲");
  ASSERT_NE(host->context().projectConn, nullptr);
  EXPECT_EQ(platform::db::asText(host->context().projectConn->query("SELECT 工事名称 FROM 物件概要１")[0][0]), "甲");
  {
    auto rows = basicInfo().query("SELECT 処理番号, 物件ファイル名 FROM 排他共通 WHERE ユーザー名 = ?1",
                                  {platform::db::Value(root_.user())});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(platform::db::asInt(rows[0][0]), 1);
    EXPECT_EQ(platform::db::asText(rows[0][1]), "Q80_甲");
  }
  // A screen of the project on the server: the storey table, its screen lock in the project.
  ASSERT_TRUE(frame->actions().trigger("mnu_KKIJYUN"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  auto* storeys = qobject_cast<header::screens::Frm_G7*>(frame->screens().find("Frm_G7"));
  ASSERT_NE(storeys, nullptr);
  EXPECT_EQ(platform::db::asText(host->context().projectConn->query("SELECT ifnull(階基準, '') FROM 物件排他 WHERE キー = 1")[0][0]),
            root_.user());
  tests::saveScreenshot(*frame, "MDIFrm_MENU_server");
  ASSERT_TRUE(storeys->requestClose());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(platform::db::asText(host->context().projectConn->query("SELECT ifnull(階基準, '') FROM 物件排他 WHERE キー = 1")[0][0]),
            "");
  frame->mnu_CLOSE_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(host->frame(), nullptr);
  ASSERT_NE(host->manager(), nullptr);
  EXPECT_EQ(platform::db::asInt(basicInfo().query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?1",
                                                  {platform::db::Value(root_.user())})[0][0]),
            0);
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  host.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A wrong password of the server's role, or a role the server does not know: the server's one
// login message (never which of the two), then the server message; nobody is logged in and no
// text shows the password.
struct WrongLogin {
  const char* name;
  bool wrongRole;
};

class WrongServerLogin : public LoginScreenWithServer, public ::testing::WithParamInterface<WrongLogin> {};

TEST_P(WrongServerLogin, GivesTheServersOneMessage) {
  open();
  const std::string role = GetParam().wrongRole ? "nobody_here" : server_->login.role;
  const std::string password = GetParam().wrongRole ? server_->login.password : "not-the-password";
  storeServerLogin(entry_, role, password);
  boxes.expect({"確認", "サーバーにログインできません。ユーザー名とパスワードを確かめてください", ui::Icon::Critical});
  boxes.expect({"確認", "指定したサーバーは、接続できません。", ui::Icon::Critical});
  screen->cmbSrv->setEditText(QString::fromStdString(entry_));
  screen->cmdOK->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  ASSERT_TRUE(screen);
  EXPECT_FALSE(screen->loginCompleted());
  EXPECT_EQ(screen->cmbSrv->currentText(), "");
  tests::saveScreenshot(*screen, QString("frm_Login_server_") + GetParam().name);
  for (const ui::Message& m : boxes.shown()) {
    EXPECT_FALSE(m.text.contains(QString::fromStdString(password)));
    if (GetParam().wrongRole) {
      EXPECT_FALSE(m.text.contains(QString::fromStdString(role)));
    }
  }
  EXPECT_TRUE(basicInfo().query("SELECT * FROM 排他共通").empty());
}

// What the server's catalogue does not do through the program's catalogue (attach, detach, the
// folders of a disk) is a message, and the window and the projects stay as they were.
TEST_F(LoginScreenWithServer, CommandsTheServerRefusesGiveAMessage) {
  open();
  manager::screens::Frm_MAIN* w = startManager();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(boxes.verify()) << boxes.report();
  w->FolderTreeRead(w->tree().find(root_.dataFolder("")));
  w->BukkenListRead();
  ASSERT_EQ(w->listRows().size(), 1u);
  // Each asks first; the answer is OK.
  for (const auto& [command, question] : {std::pair{"mnuFolderAdd", "フォルダを作成します。"}, std::pair{"mnu_ba", "乙を修復します。"}}) {
    w->vaSpread1->setActiveCell({1, 1});
    boxes.expect({"", QString::fromUtf8(question)}, ui::Answer::Ok);
    const std::size_t before = boxes.shown().size() + 1;
    w->runCommand(QString::fromLatin1(command));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(host->manager(), w) << command;
    EXPECT_GT(boxes.shown().size(), before) << command << ": said nothing";
  }
  tests::saveScreenshot(*w, "Frm_MAIN_server_refusals");
  platform::db::postgres::ServerCatalogue onServer(database_->address(), server_->login);
  EXPECT_TRUE(onServer.find("Q80_甲").has_value());
  EXPECT_TRUE(onServer.find("Q80_乙").has_value());
  EXPECT_TRUE(boxes.shown()[1].text.contains("ファイルのフォルダがありません")) << boxes.shown()[1].text.toStdString();
}

// The login users of the server: the options item takes and gives back its activity on the
// server, and the screen lists the server's users.
TEST_F(LoginScreenWithServer, TheLoginUsersAreTheServers) {
  open();
  manager::screens::Frm_MAIN* w = startManager();
  ASSERT_NE(w, nullptr);
  dialogs.expectRun("Frm_EditLoginUser", true);
  w->runCommand(QStringLiteral("mnu_OptionE(3)"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(platform::db::asInt(basicInfo().query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?1",
                                                  {platform::db::Value(root_.user())})[0][0]),
            0);
  screens::Frm_EditLoginUser editor(state.catalogueOpener(), root_.user());
  editor.show();
  bool listed = false;
  for (int r = 1; r <= editor.ss->rowCount(); ++r) listed = listed || editor.ss->text(r, 1) == QString::fromStdString(root_.user());
  EXPECT_TRUE(listed);
  tests::saveScreenshot(editor, "Frm_EditLoginUser_server");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

INSTANTIATE_TEST_SUITE_P(Logins, WrongServerLogin,
                         ::testing::Values(WrongLogin{"WrongPassword", false}, WrongLogin{"UnknownRole", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace estimator::project
