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
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <map>
#include <fstream>
#include <iostream>
#include <sstream>

#include "estimator/app/frame/mdifrm_menu.h"
#include "estimator/data/builder.h"
#include "estimator/data/schema.h"
#include "estimator/app/openers/frame_openers.h"
#include "estimator/project/exchange/screens/exchange_screens.h"
#include "estimator/project/exchange/screens/register_screens.h"
#include "estimator/project/header/screens/frm_g7.h"
#include "estimator/project/header/screens/register_screens.h"
#include "estimator/app/program_host/program_host.h"
#include "estimator/project/login_check.h"
#include "estimator/project/manager/operation_rights.h"
#include "estimator/project/manager/screens/frm_main.h"
#include "estimator/project/manager_dialogs/frm_copy.h"
#include "estimator/project/manager_dialogs/frm_delete.h"
#include "estimator/project/manager_dialogs/trash_dialogs.h"
#include "estimator/project/new_project/screens/frm_new.h"
#include "estimator/project/screens/edit_login_user.h"
#include "estimator/project/screens/frm_login.h"
#include "platform/archive/lha.h"
#include "platform/db/postgres/engines.h"
#include "platform/db/postgres/server_catalogue.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8_path.h"
#include "estimator/shell/field_text.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "tests/support/screenshot.h"
#include "tests/support/server_database.h"
#include "tests/support/silent_server.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_server.h"
#include "ui/grid/grid.h"
#include "ui/services/service_scope.h"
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

// A proposed server that does not answer (it takes the connection and says nothing, as a hung
// server does): the window is there at once, not after the connect timeout, the check going on
// meanwhile; what the user does while it goes on decides what its end says. Needs no server.
// The control holding the focus (a combo box's line edit counts as its box).
QString focusName() {
  QWidget* focused = QApplication::focusWidget();
  if (!focused) return {};
  return focused->objectName().isEmpty() && focused->parentWidget() ? focused->parentWidget()->objectName()
                                                                     : focused->objectName();
}

struct WhileChecked {
  const char* name;
  const char* doing;                          // "" nothing, "leave" the box left, "type" another server typed
  std::vector<ui::ExpectedMessage> messages;  // said when the check ends
  const char* serverAfter;                    // the server box then ("=" the proposed server)
  const char* focusAfter;                     // the control with the focus then
};

class ProposedServerNotAnswering : public LoginScreenOnServer, public ::testing::WithParamInterface<WhileChecked> {};

TEST_P(ProposedServerNotAnswering, TheWindowShowsBeforeTheCheckEnds) {
  const WhileChecked& c = GetParam();
  tests::SilentServer silent;
  ASSERT_GT(silent.port(), 0);
  const std::string entry = "pg:127.0.0.1:" + std::to_string(silent.port()) + "/vudadi";
  settings.set(kSettingsApp, kServerGroupSection, kSelectServerKey, entry);
  QElapsedTimer clock;
  clock.start();
  open();
  std::cout << "the screen opened in " << clock.elapsed() << " ms" << std::endl;
  ASSERT_TRUE(screen);
  EXPECT_TRUE(screen->isVisible());
  EXPECT_EQ(screen->cmbSrv->currentText(), QString::fromStdString(entry));
  // The server has the check's connection, and it still waits for an answer.
  EXPECT_EQ(silent.client(std::chrono::seconds(5)), tests::SilentServer::Client::Waiting)
      << "the check of the proposed server was over before the window was shown";
  EXPECT_TRUE(screen->checkingProposedServer());
  EXPECT_EQ(screen->Combo1->count(), 0);
  EXPECT_EQ(screen->cursor().shape(), Qt::BusyCursor);
  EXPECT_EQ(focusName(), "cmbSrv");
  // The window answers meanwhile.
  if (std::string(c.doing) == "type") {
    screen->cmbSrv->lineEdit()->selectAll();
    QTest::keyClicks(screen->cmbSrv->lineEdit(), "(local)");
  } else if (std::string(c.doing) == "leave") {
    QTest::keyClick(screen->cmbSrv, Qt::Key_Tab);
    QApplication::processEvents();
    QApplication::processEvents();
  }
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  tests::saveScreenshot(*screen, QString("frm_Login_proposed_checking_") + c.name);
  // The server hangs up: the check ends, and says what the case says.
  for (const ui::ExpectedMessage& m : c.messages) boxes.expect(m);
  silent.hangUp();
  QTRY_VERIFY_WITH_TIMEOUT(!screen->checkingProposedServer(), 15000);
  QApplication::processEvents();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(screen->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(screen->cmbSrv->currentText(),
            std::string(c.serverAfter) == "=" ? QString::fromStdString(entry) : QString::fromUtf8(c.serverAfter));
  EXPECT_EQ(screen->Combo1->count(), 0);
  EXPECT_EQ(focusName(), c.focusAfter);
  EXPECT_TRUE(state.ServerName.empty());
}

const WhileChecked kWhileChecked[] = {
    // Nothing said at the opening, as for a proposed server that answers at once that it is not there.
    {"Untouched", "", {}, "=", "cmbSrv"},
    // The box left meanwhile: its check is this one, said when it ends, the box emptied.
    {"BoxLeft", "leave", {{"確認", "指定したサーバーは、接続できません。", ui::Icon::Critical}}, "", "cmbSrv"},
    // Another server typed: the user's choice stands, checked when its box is left.
    {"OtherTyped", "type", {}, "(local)", "cmbSrv"},
};

INSTANTIATE_TEST_SUITE_P(WhileChecked, ProposedServerNotAnswering, ::testing::ValuesIn(kWhileChecked),
                         [](const auto& info) { return std::string(info.param.name); });

// Cancel while the proposed server is checked ends the login at once, without waiting for the
// server; the check's end, afterwards, reaches no screen.
TEST_F(LoginScreenOnServer, CancelWhileTheProposedServerIsCheckedEndsAtOnce) {
  tests::SilentServer silent;
  ASSERT_GT(silent.port(), 0);
  settings.set(kSettingsApp, kServerGroupSection, kSelectServerKey,
               "pg:127.0.0.1:" + std::to_string(silent.port()) + "/vudadi");
  open();
  ASSERT_EQ(silent.client(std::chrono::seconds(5)), tests::SilentServer::Client::Waiting);
  QSignalSpy cancelled(screen.data(), &frm_Login::cancelled);
  screen->cmdCancel->click();
  EXPECT_EQ(cancelled.count(), 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(screen);
  silent.hangUp();
  QTest::qWait(300);  // the check ends meanwhile, its answer going nowhere
  EXPECT_TRUE(boxes.verify()) << boxes.report();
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

  // Logged in on the server and the project manager shown, as the program's start-up does, with
  // the items the program registers from other areas when given.
  manager::screens::Frm_MAIN* startManager(const manager::screens::ManagerCommands* registered = nullptr) {
    storeServerLogin(entry_, server_->login.role, server_->login.password);
    QObject::connect(screen.data(), &frm_Login::loggedIn, [this] { session = screen->takeSession(); });
    logIn("");
    if (!session) return nullptr;
    QApplication::processEvents();
    host = std::make_unique<app::program_host::ProgramHost>(state, settings, [this] { ++ended; });
    if (registered) host->setManagerCommands(*registered);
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

// The office server proposed, and this computer's last user one of its users: the window shows
// while the server is checked, and then the users are listed with that user chosen and the focus
// in the password box, the password all that is left to type.
TEST_F(LoginScreenWithServer, TheProposedServersUsersComeWhenItAnswers) {
  setServerLoginName(settings, entry_, server_->login.role);
  ServerPasswords::of(settings).set(entry_, server_->login.password);
  settings.set(kSettingsApp, kServerGroupSection, kSelectServerKey, entry_);
  SaveReg_User(settings, root_.user());
  open();
  QApplication::processEvents();
  EXPECT_EQ(screen->cmbSrv->currentText(), QString::fromStdString(entry_));
  QTRY_VERIFY_WITH_TIMEOUT(!screen->checkingProposedServer(), 15000);
  QApplication::processEvents();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  ASSERT_GE(screen->Combo1->count(), 1);
  EXPECT_EQ(screen->Combo1->currentText(), QString::fromStdString(root_.user()));
  EXPECT_EQ(focusName(), "txtPassword");
  EXPECT_EQ(state.ServerName, entry_);
  tests::saveScreenshot(*screen, "frm_Login_proposed_server");
  // Leaving the server box as it stands changes nothing; Return logs in.
  std::unique_ptr<BasicInfoConnection> session;
  QObject::connect(screen.data(), &frm_Login::loggedIn, [&] { session = screen->takeSession(); });
  screen->serverValidate();
  EXPECT_EQ(screen->Combo1->currentText(), QString::fromStdString(root_.user()));
  QTest::keyClick(screen->txtPassword, Qt::Key_Return);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  ASSERT_TRUE(session) << "logged in";
  EXPECT_EQ(state.LoginUser, root_.user());
  EXPECT_TRUE(state.onServerEngine());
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

// Runs each dialog the manager opens for real, with a driver for it that acts on it once it is
// up (as the user would: fills in, clicks); the manager's own messages stay scripted.
class DrivenDialogs : public ui::DialogService {
 public:
  DrivenDialogs() : scope_(*this) {}
  std::map<QString, std::function<void(QWidget&)>> drivers;
  QStringList ran;

  QString openFile(const ui::FileRequest&) override { return {}; }
  QString saveFile(const ui::FileRequest&) override { return {}; }
  QString chooseFolder(const QString&, const QString&, QWidget*) override { return {}; }
  std::optional<QColor> chooseColour(const QColor&, QPoint, QWidget*) override { return std::nullopt; }
  std::optional<QString> choosePrinter(const ui::PrinterRequest&) override { return std::nullopt; }

 protected:
  std::any runDialog(const QString& name, const std::function<std::any()>& show) override {
    ran << name;
    const auto driver = drivers.find(name);
    QTimer::singleShot(0, [this, name, driver] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) return;
      if (driver != drivers.end()) {
        tests::saveScreenshot(*dialog, "server_ops_" + name);
        driver->second(*dialog);
      }
      if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();
    });
    return show();
  }

 private:
  ui::ServiceScope<ui::DialogService> scope_;
};

// The manager's file operations on the server, one after the other on the same projects: each
// seen in the manager's list afterwards and in the server's catalogue.
class ManagerOperationsOnServer : public LoginScreenWithServer {
 protected:
  // Logged in, the manager shown, its dialogs driven from then on.
  manager::screens::Frm_MAIN* start(const manager::screens::ManagerCommands* registered = nullptr) {
    open();
    manager::screens::Frm_MAIN* w = startManager(registered);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    driven_.emplace();
    return w;
  }
  void TearDown() override {
    driven_.reset();
    LoginScreenWithServer::TearDown();
  }
  std::optional<DrivenDialogs> driven_;
  const std::string data = root_.dataFolder(""), site = root_.dataFolder("工区");
  platform::db::postgres::ServerCatalogue catalogue() { return {database_->address(), server_->login}; }
  std::optional<std::string> folderOf(const std::string& name) {
    auto e = catalogue().find("Q80_" + name);
    return e ? std::optional<std::string>(e->folder) : std::nullopt;
  }
  // The names the manager lists in a folder of the tree (the folder chosen there).
  std::vector<std::string> listed(manager::screens::Frm_MAIN& w, const std::string& folder) {
    w.FolderTreeRead(kDataNode);
    const int node = w.tree().find(folder);
    if (node <= 0) return {"(no such folder)"};
    w.FolderTreeRead(node);
    w.BukkenListRead();
    std::vector<std::string> names;
    for (const ProjectListRow& r : w.listRows()) names.push_back(r.name);
    std::sort(names.begin(), names.end());
    return names;
  }
  void select(manager::screens::Frm_MAIN& w, const std::string& folder, const std::string& name) {
    listed(w, folder);
    for (std::size_t i = 0; i < w.listRows().size(); ++i)
      if (w.listRows()[i].name == name) w.vaSpread1->setActiveCell({static_cast<int>(i) + 1, 1});
  }
  // 新規作成 run: the new-project dialog it leaves open, if any.
  static new_project::screens::frmNew* openNewProject(manager::screens::Frm_MAIN& w) {
    w.runCommand(QStringLiteral("mnu_NEW"));
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<new_project::screens::frmNew*>(top); d && d->isVisible()) return d;
    return nullptr;
  }
  static std::function<void(QWidget&)> newName(const char* name) {
    return [name](QWidget& d) {
      auto& copy = static_cast<manager_dialogs::Frm_Copy&>(d);
      copy.imText1->setText(QString::fromUtf8(name));
      copy.Close->click();
    };
  }
  static std::function<void(QWidget&)> deleteBy(bool toTrash) {
    return [toTrash](QWidget& d) {
      auto& del = static_cast<manager_dialogs::Frm_DELETE&>(d);
      (toTrash ? del.Option1 : del.Option2)->setChecked(true);
      del.Command1->click();
    };
  }
};

struct ServerOperation {
  const char* label;
  const char* command;
  const char* folder;   // below DATA, where the project is selected ("" for DATA itself)
  const char* project;  // the project selected
  const char* dialog;   // the dialog driven, or nullptr
  std::function<void(QWidget&)> driver;
  std::vector<ui::ExpectedMessage> messages;  // in order, each answered OK / Yes
  // Afterwards: the manager's list of DATA and of 工区, and where the catalogue has each name
  // ("D" in DATA, "S" in DATA\工区, "-" not catalogued).
  std::vector<std::string> listData, listSite;
  std::vector<std::pair<const char*, const char*>> catalogued;
  std::vector<const char*> trashed;
};

TEST_F(ManagerOperationsOnServer, CopyRenameMoveDeleteTrashRestoreRepair) {
  manager::screens::Frm_MAIN* w = start();
  ASSERT_NE(w, nullptr);
  DrivenDialogs& driven = *driven_;
  auto pickTrashed = [](const char* name) {
    return [name](QWidget& d) {
      auto& list = static_cast<manager_dialogs::name_master_list&>(d);
      for (int r = 1; r <= list.vaSpread1->rowCount(); ++r)
        if (list.vaSpread1->text(r, 1) == QString::fromUtf8(name)) list.vaSpread1->setActiveCell({r, 1});
      list.cmdSelect->click();
    };
  };
  const std::vector<ServerOperation> steps = {
      {"copy", "mnu_bc", "", "乙", "Frm_Copy", newName("丙"), {}, {"丙", "乙"}, {"甲"}, {{"丙", "D"}, {"乙", "D"}}, {}},
      {"rename", "mnu_bm", "", "丙", "Frm_Copy", newName("丁"), {}, {"丁", "乙"}, {"甲"}, {{"丙", "-"}, {"丁", "D"}}, {}},
      {"move", "mnu_bc_2", "", "丁", nullptr, {}, {}, {"丁", "乙"}, {"甲"}, {{"丁", "D"}}, {}},
      {"move-here", "mnu_bc_3", "工区", "甲", nullptr, {},
       {{"確認", QString::fromStdString("「" + data + "」の以下の物件を\r「" + site + "」に移動してもよろしいですか？\r・丁\r")}},
       {"乙"}, {"丁", "甲"}, {{"丁", "S"}}, {}},
      {"trash", "mnu_bd", "工区", "甲", "Frm_DELETE", deleteBy(true),
       {{"", QStringLiteral("このファイルを退避してもよろしいですか")}}, {"乙"}, {"丁"}, {{"甲", "-"}}, {"甲"}},
      {"restore", "mnu_bt", "工区", "", "name_master_list", pickTrashed("甲"), {{"", QStringLiteral("復元終了")}},
       {"乙"}, {"丁", "甲"}, {{"甲", "S"}}, {}},
      {"delete", "mnu_bd", "工区", "丁", "Frm_DELETE", deleteBy(false),
       {{"", QStringLiteral("このファイルを削除してもよろしいですか")}}, {"乙"}, {"甲"}, {{"丁", "-"}}, {}},
  };
  for (const ServerOperation& step : steps) {
    SCOPED_TRACE(step.label);
    if (*step.project) select(*w, root_.dataFolder(step.folder), step.project);
    else listed(*w, root_.dataFolder(step.folder));
    if (step.dialog) driven.drivers[QString::fromUtf8(step.dialog)] = step.driver;
    for (const ui::ExpectedMessage& m : step.messages) boxes.expect(m, m.textContains.startsWith(QStringLiteral("このファイルを")) ? ui::Answer::Yes : ui::Answer::Ok);
    w->runCommand(QString::fromUtf8(step.command));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    if (step.dialog) {
      EXPECT_EQ(driven.ran.back(), QString::fromUtf8(step.dialog));
    }
    EXPECT_EQ(listed(*w, data), step.listData);
    EXPECT_EQ(listed(*w, site), step.listSite);
    for (const auto& [name, folder] : step.catalogued)
      EXPECT_EQ(folderOf(name).value_or("-"), *folder == 'D' ? data : *folder == 'S' ? site : "-") << name;
    std::vector<std::string> trash;
    for (const auto& e : catalogue().trashEntries()) trash.push_back(e.name.substr(4));
    EXPECT_EQ(trash, std::vector<std::string>(step.trashed.begin(), step.trashed.end()));
    tests::saveScreenshot(*w, QStringLiteral("Frm_MAIN_server_") + step.label);
  }

  // The repair of a project whose catalogue row is missing: its schema catalogued again in the
  // folder of the list.
  basicInfo().exec("DELETE FROM public.vudadi_databases WHERE name = lower(?1)", {platform::db::Value(std::string("Q80_乙"))});
  ASSERT_FALSE(folderOf("乙").has_value());
  select(*w, data, "乙");
  boxes.expect({"修復", QStringLiteral("乙を修復します。よろしいですか？")}, ui::Answer::Ok);
  boxes.expect({"修復終了", QStringLiteral("物件修復終了")});
  w->runCommand(QStringLiteral("mnu_ba"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(folderOf("乙").value_or("-"), data);
  EXPECT_EQ(listed(*w, data), std::vector<std::string>{"乙"});
  EXPECT_EQ(platform::db::asText(platform::db::postgres::openServerConnection(database_->address(), server_->login, "Q80_乙")
                                     .query("SELECT 工事名称 FROM 物件概要１")[0][0]),
            "乙");
  tests::saveScreenshot(*w, "Frm_MAIN_server_repair");
}

// Refusals leave the server as it was: a name taken in another folder, a project another
// session has open (the lock table's message), and one whose schema another session works in
// without a lock (the message of a copy that cannot take its database).
TEST_F(ManagerOperationsOnServer, RefusalsLeaveEverythingAsItWas) {
  manager::screens::Frm_MAIN* w = start();
  ASSERT_NE(w, nullptr);
  DrivenDialogs& driven = *driven_;
  const std::size_t databases = catalogue().list().size();
  auto unchanged = [&] {
    EXPECT_EQ(listed(*w, data), std::vector<std::string>{"乙"});
    EXPECT_EQ(listed(*w, site), std::vector<std::string>{"甲"});
    EXPECT_EQ(folderOf("甲").value_or("-"), site);
    EXPECT_EQ(folderOf("乙").value_or("-"), data);
    EXPECT_EQ(catalogue().list().size(), databases);
    EXPECT_TRUE(catalogue().trashEntries().empty());
  };

  // A name taken: refused, the dialog stays (then cancelled).
  select(*w, data, "乙");
  driven.drivers["Frm_Copy"] = [](QWidget& d) {
    auto& copy = static_cast<manager_dialogs::Frm_Copy&>(d);
    copy.imText1->setText(QStringLiteral("甲"));
    copy.Close->click();
    EXPECT_TRUE(copy.isVisible());
  };
  boxes.expect({"", QString::fromStdString("指定されたﾌｧｲﾙ名は「" + site.substr(0, site.size() - 1) + "」に既に存在します。別の名前を指定してください。")});
  w->runCommand(QStringLiteral("mnu_bm"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  unchanged();

  // Open in another session of another user: the lock table's refusal before anything is done.
  auto other = platform::db::postgres::openServerCatalogue(database_->address(), server_->login, "佐藤");
  platform::db::Connection project = other->open("Q80_乙");
  platform::db::Connection otherBasicInfo = other->open(kBasicInfo);
  basicInfo().exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号) VALUES ('佐藤', 'Q80_乙', '', 1)");
  for (const char* command : {"mnu_bm", "mnu_bd", "mnu_ba"}) {
    SCOPED_TRACE(command);
    select(*w, data, "乙");
    boxes.expect({"", QStringLiteral("物件「Q80_乙」はユーザー名： ｢佐藤｣ が ｢物件データにログイン中｣ です。")});
    w->runCommand(QString::fromLatin1(command));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    unchanged();
  }
  tests::saveScreenshot(*w, "Frm_MAIN_server_in_use");

  // The schema in use by a session without a lock row: the rename cannot take it and stops.
  basicInfo().exec("DELETE FROM 排他共通 WHERE ユーザー名 = '佐藤'");
  select(*w, data, "乙");
  driven.drivers["Frm_Copy"] = newName("丙");
  boxes.expect({"ｴﾗｰﾒｯｾｰｼﾞ", QStringLiteral("複写に失敗しました。ｼｽﾃﾑ再起動後に再度実行してください")});
  w->runCommand(QStringLiteral("mnu_bm"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  unchanged();
  EXPECT_FALSE(folderOf("丙").has_value());
}

// 新規作成 on the server: refusals first (a name of another folder, a master's name), each leaving
// the dialog open and the server as it was; then the project is made in the folder chosen, with
// its standards, registered there, and the frame opens on it. The commands that need a server
// root's files are refused with a message.
TEST_F(ManagerOperationsOnServer, NewProjectIsMadeOnTheServerAndOpens) {
  // The server's empty project, as the server's set-up catalogues it.
  ASSERT_EQ(catalogue().attach(estimator::data::databaseName(estimator::data::templateName()), platform::db::FolderKind::Master,
                               platform::db::ServerFolders::dbDir(), estimator::data::templateFile(root_.root())),
            platform::db::AttachResult::Attached);
  manager::screens::Frm_MAIN* w = start();
  ASSERT_NE(w, nullptr);
  const std::size_t databases = catalogue().list().size();
  for (const char* command : {"mnu_HC", "mnu_HM", "mnu_HD"}) {
    SCOPED_TRACE(command);
    boxes.expect({"確認", QString::fromStdString("この操作は、このサーバー（" + entry_ + "）では行えません。")});
    w->runCommand(QString::fromLatin1(command));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }

  listed(*w, site);
  QPointer<new_project::screens::frmNew> dialog = openNewProject(*w);
  ASSERT_TRUE(dialog);
  struct Refusal {
    const char* name;
    QString message;
  };
  const Refusal refusals[] = {
      {"乙", QString::fromStdString("「乙」は別フォルダ「" + data.substr(0, data.size() - 1) + "」に存在します")},
      {"ＲＣ名称マスター", QStringLiteral("ＲＣマスターと同一名はつけられません。")},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    boxes.expect({"", r.message});
    dialog->txtName->setText(QString::fromUtf8(r.name));
    dialog->ok();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_TRUE(dialog && dialog->isVisible());
    EXPECT_EQ(catalogue().list().size(), databases);
  }
  tests::saveScreenshot(*dialog, "frmNew_server_refused");

  dialog->txtName->setText(QStringLiteral("丙"));
  dialog->ok();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(folderOf("丙").value_or("-"), site);
  EXPECT_EQ(catalogue().list().size(), databases + 1);
  const auto row = basicInfo().query("SELECT 物件フォルダ FROM DATATBL WHERE 物件名 = ?1", {platform::db::Value(std::string("丙"))});
  ASSERT_EQ(row.size(), 1u);
  EXPECT_EQ(platform::db::asText(row[0][0]), site);
  platform::db::Connection made = platform::db::postgres::openServerConnection(database_->address(), server_->login, "Q80_丙");
  EXPECT_EQ(made.query("SELECT * FROM 物件排他 WHERE キー = 1").size(), 1u);
  EXPECT_EQ(made.query("SELECT * FROM 物件概要１").size(), 1u);
  // The standards of the chosen standard came with it, as on a server root.
  EXPECT_GT(platform::db::asInt(made.query("SELECT count(*) FROM 部位径別継手設定")[0][0]), 0);
  ASSERT_NE(host->frame(), nullptr);
  EXPECT_TRUE(host->frame()->windowTitle().endsWith(QStringLiteral("丙")));
  EXPECT_EQ(host->manager(), nullptr);
  tests::saveScreenshot(*host->frame(), "MDIFrm_MENU_server_new_project");
}

// Ver.9.0→Ver.8.0 ﾃﾞｰﾀ入力 on the server: the file read into a new project of the folder chosen,
// catalogued and registered there and listed; a file of a name the folder holds is refused with
// the screen left open, and the project as it was.
TEST_F(ManagerOperationsOnServer, ExchangeImportMakesTheProjectOnTheServer) {
  ASSERT_EQ(catalogue().attach(estimator::data::databaseName(estimator::data::templateName()), platform::db::FolderKind::Master,
                               platform::db::ServerFolders::dbDir(), estimator::data::templateFile(root_.root())),
            platform::db::AttachResult::Attached);
  manager::screens::ManagerCommands registered;
  exchange::screens::registerManagerCommands(registered);
  manager::screens::Frm_MAIN* w = start(&registered);
  ASSERT_NE(w, nullptr);
  DrivenDialogs& driven = *driven_;
  // What the other version writes of a project of two column marks.
  tests::TempDir files;
  auto exchangeFile = [&](const std::string& name) {
    const std::filesystem::path text = files.path() / platform::text::utf8Path(name + ".CSV");
    platform::text::writeCp932Lines(text, {"[To8.0Down]", "", "[柱リスト]", "\"キー\",\"記号\"", "3,200", "1,\"C1\"", "2,\"C2\""});
    const std::filesystem::path file = files.path() / platform::text::utf8Path(name + ".Q80");
    platform::archive::lhaCreate(file, {{text, name + ".CSV"}});
    return file;
  };
  std::optional<bool> stayedOpen;
  auto readFile = [&](const std::filesystem::path& file) {
    return [&, file](QWidget& d) {
      auto& screen = static_cast<exchange::screens::FS_DRead&>(d);
      screen.Lbl_ReadPath->setText(QString::fromStdString(platform::text::utf8Text(file)));
      screen.cmdOk->click();
      stayedOpen = screen.isVisible();
    };
  };
  const std::size_t databases = catalogue().list().size();

  listed(*w, data);
  driven.drivers["FS_DRead"] = readFile(exchangeFile("Q80_丙"));
  boxes.expect({"確認", QStringLiteral("物件データ変換処理が終了しました。再計算してください")});
  w->runCommand(QStringLiteral("mnu_InOutEV80_90(0)"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(stayedOpen, std::optional<bool>(false));
  EXPECT_EQ(folderOf("丙").value_or("-"), data);
  EXPECT_EQ(catalogue().list().size(), databases + 1);
  EXPECT_EQ(basicInfo().query("SELECT 物件フォルダ FROM DATATBL WHERE 物件名 = '丙'").size(), 1u);
  EXPECT_EQ(listed(*w, data), (std::vector<std::string>{"丙", "乙"}));
  auto marks = [&](const std::string& name) {
    std::vector<std::string> out;
    platform::db::Connection made = platform::db::postgres::openServerConnection(database_->address(), server_->login, "Q80_" + name);
    for (const auto row : made.query("SELECT 記号 FROM 柱リスト ORDER BY キー")) out.push_back(shell::trimRight(platform::db::asText(row[0])));
    return out;
  };
  EXPECT_EQ(marks("丙"), (std::vector<std::string>{"C1", "C2"}));
  tests::saveScreenshot(*w, "Frm_MAIN_server_exchange_import");

  driven.drivers["FS_DRead"] = readFile(exchangeFile("Q80_乙"));
  boxes.expect({"確認", QStringLiteral("「Q80_乙.Q80」は既に存在するため上書き変換できません。")});
  w->runCommand(QStringLiteral("mnu_InOutEV80_90(0)"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(stayedOpen, std::optional<bool>(true));
  EXPECT_EQ(catalogue().list().size(), databases + 1);
  EXPECT_TRUE(marks("乙").empty());
}

// A name the server holds by a schema left without its catalogue and register rows (no project
// of the list, but what the repair takes back) is refused by 新規作成, 複写 and 名前の変更 at once,
// each with its message for a name it cannot take (no folder named, for the schema lies in
// none); the dialog stays open, and the schema, the catalogue and the register are as they were.
// Then the way 新規作成's message names takes it back: the data-list check, then the repair.
TEST_F(ManagerOperationsOnServer, ANameLeftWithoutItsRowIsRefusedAtOnceAndTakenBackAsTheMessageSays) {
  ASSERT_EQ(catalogue().attach(estimator::data::databaseName(estimator::data::templateName()), platform::db::FolderKind::Master,
                               platform::db::ServerFolders::dbDir(), estimator::data::templateFile(root_.root())),
            platform::db::AttachResult::Attached);
  ASSERT_EQ(catalogue().copy("Q80_乙", "Q80_残"), platform::db::postgres::ServerCatalogue::Outcome::Done);
  auto leftOver = [&] {
    return platform::db::postgres::openServerConnection(database_->address(), server_->login, "Q80_残");
  };
  leftOver().exec("UPDATE 物件概要１ SET 工事名称 = '残りの物件'");
  basicInfo().exec("DELETE FROM public.vudadi_databases WHERE name = lower(?1)", {platform::db::Value(std::string("Q80_残"))});
  manager::screens::Frm_MAIN* w = start();
  ASSERT_NE(w, nullptr);
  DrivenDialogs& driven = *driven_;
  const std::size_t databases = catalogue().list().size();
  auto unchanged = [&] {
    EXPECT_EQ(catalogue().list().size(), databases);
    EXPECT_FALSE(folderOf("残").has_value());
    EXPECT_TRUE(basicInfo().query("SELECT 1 FROM DATATBL WHERE 物件名 = '残'").empty());
    EXPECT_EQ(platform::db::asText(leftOver().query("SELECT 工事名称 FROM 物件概要１")[0][0]), "残りの物件");
    EXPECT_EQ(listed(*w, data), std::vector<std::string>{"乙"});
    EXPECT_EQ(folderOf("乙").value_or("-"), data);
  };

  listed(*w, data);
  QPointer<new_project::screens::frmNew> dialog = openNewProject(*w);
  ASSERT_TRUE(dialog);
  boxes.expect({"確認", QStringLiteral("データベースが不正です。修復して下さい。\n物件「残」のデータベース「Q80_残」がサーバーに残っています。\n"
                                     "物件一覧に無い時は、物件を置くフォルダでｵﾌﾟｼｮﾝの「ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸ」を実行してから、物件管理の修復を実行してください。")});
  dialog->txtName->setText(QStringLiteral("残"));
  dialog->ok();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(dialog && dialog->isVisible());
  tests::saveScreenshot(*dialog, "frmNew_server_left_without_row");
  dialog->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  unchanged();

  for (const char* command : {"mnu_bc", "mnu_bm"}) {
    SCOPED_TRACE(command);
    select(*w, data, "乙");
    std::optional<bool> stayedOpen;
    driven.drivers["Frm_Copy"] = [&](QWidget& d) {
      auto& copy = static_cast<manager_dialogs::Frm_Copy&>(d);
      copy.imText1->setText(QStringLiteral("残"));
      copy.Close->click();
      stayedOpen = copy.isVisible();
    };
    boxes.expect({"", QStringLiteral("指定されたﾌｧｲﾙ名は既に存在します。別の名前を指定してください。")});
    w->runCommand(QString::fromLatin1(command));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(stayedOpen, std::optional<bool>(true));
    unchanged();
  }

  // The way the message names: the data-list check of the folder chosen lists the schema there,
  // and the repair of the project listed catalogues it in that folder, its data whole.
  listed(*w, site);
  boxes.expect({"確認", QStringLiteral("ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸが終了しました")});
  w->runCommand(QStringLiteral("mnu_OptionE(2)"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(listed(*w, site), (std::vector<std::string>{"残", "甲"}));
  EXPECT_FALSE(folderOf("残").has_value());
  select(*w, site, "残");
  boxes.expect({"修復", QStringLiteral("残を修復します。よろしいですか？")}, ui::Answer::Ok);
  boxes.expect({"修復終了", QStringLiteral("物件修復終了")});
  w->runCommand(QStringLiteral("mnu_ba"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(folderOf("残").value_or("-"), site);
  EXPECT_EQ(catalogue().list().size(), databases + 1);
  EXPECT_EQ(platform::db::asText(leftOver().query("SELECT 工事名称 FROM 物件概要１")[0][0]), "残りの物件");
  EXPECT_EQ(listed(*w, data), std::vector<std::string>{"乙"});
  // Nothing more to mend there.
  listed(*w, site);
  boxes.expect({"確認", QStringLiteral("不整合ﾃﾞｰﾀはありませんでした")});
  w->runCommand(QStringLiteral("mnu_OptionE(2)"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  tests::saveScreenshot(*w, "Frm_MAIN_server_left_schema_repaired");
}

// The plan data sets' take-over from the older version (伏図 of Ver.7.0→Ver.8.0 ﾃﾞｰﾀ入力) works on
// the server root's plan data folder: on the server it is refused before its screen opens, as
// the other items that need the server's folders are, with their message and nothing else.
TEST_F(ManagerOperationsOnServer, ThePlanDataTakeOverIsRefusedAsTheOtherFolderItems) {
  manager::screens::ManagerCommands registered;
  exchange::screens::registerManagerCommands(registered);
  manager::screens::Frm_MAIN* w = start(&registered);
  ASSERT_NE(w, nullptr);
  const QString refusal = QString::fromStdString(manager::serverFoldersRefusal(entry_));
  for (const char* command : {"mnu_InOutEV70_80(2)", "mnu_HC"}) {
    SCOPED_TRACE(command);
    boxes.expect({"確認", refusal});
    w->runCommand(QString::fromLatin1(command));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.shown().back().text.toStdString(), refusal.toStdString());
    EXPECT_TRUE(driven_->ran.isEmpty()) << driven_->ran.join(", ").toStdString();
  }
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
