// The estimating program's main path in one piece, wired as the program's start-up wires it:
// login on a server root made by the builder, the project manager, a new project opened in the
// main frame, one storey typed into the storey table and saved by its close, the calculation
// run, the frame closed back to the project manager, and the exit that logs the user out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTableView>
#include <fstream>
#include <memory>

#include "estimator/project/basic_info_connection.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/header/storey_table.h"
#include "estimator/project/login_check.h"
#include "estimator/project/manager/screens/frm_main.h"
#include "estimator/app/program_host/program_host.h"
#include "estimator/project/screen_locks.h"
#include "estimator/project/new_project/screens/frm_new.h"
#include "estimator/project/screens/frm_login.h"
#include "estimator/project/header/screens/frm_g7.h"
#include "estimator/app/frame/mdifrm_menu.h"
#include "estimator/project/header/screens/register_screens.h"
#include "estimator/app/openers/frame_openers.h"
#include "estimator/app/run_screens/frame_run.h"
#include "platform/config/user_settings.h"
#include "tests/support/server_fixture.h"
#include "tests/support/temp_dir.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

using namespace estimator;
using estimator::project::manager::screens::Frm_MAIN;
using estimator::app::program_host::ProgramHost;

const ui::ExpectedMessage kConfirm{"", "ﾁｪｯｸ・計算処理を開始しますか", ui::Icon::Question, ui::Buttons::OkCancel};
const ui::ExpectedMessage kFinished{"", "計算が終了しました。", ui::Icon::Information, ui::Buttons::Ok};

void flushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

project::new_project::screens::frmNew* newProjectDialog() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<project::new_project::screens::frmNew*>(w); d && d->isVisible()) return d;
  return nullptr;
}

class EndToEnd : public ::testing::Test {
 protected:
  EndToEnd() {
    std::filesystem::create_directories(iniFolder);
    std::ofstream(iniFolder / "vudadi.ini") << "[Common]\nServerDrive=C:\\\nServerName=(local)\n";
    state.createLocalFolders();
  }
  ~EndToEnd() override {
    host.reset();
    flushDeletes();
  }

  platform::db::Connection project() { return server.catalogue().open("Q80_新築工事"); }
  std::string lock(const std::string& column) {
    auto rows = project().query("SELECT ifnull(\"" + column + "\", '') FROM 物件排他 WHERE キー = 1");
    return rows.empty() ? "?" : platform::db::asText(rows[0][0]);
  }
  platform::db::Rows sharedLockRow() {
    return server.basicInfo().query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = 'admin'");
  }

  // What the program's start-up does once the login succeeded.
  void onLoggedIn(project::screens::frm_Login* login) {
    session = login->takeSession();
    host = std::make_unique<ProgramHost>(state, settings, [this] {
      ++ended;
      session.reset();
    });
    host->onFrameCreated = [this](app::frame::MDIFrm_MENU& frame) {
      calculation.install(frame, host->context());
      openers.install(frame, host->context());
    };
    managerShown = host->showProjectManager() != nullptr;
  }

  tests::ServerFixture server{true};
  tests::TempDir dir;
  std::filesystem::path iniFolder = dir / "ini";
  project::ConnectionState state{project::ServerDirectory{server.root(), {}, "thispc"}, dir / "local"};
  platform::config::UserSettings settings{dir / "settings"};
  ui::ScriptedMessages boxes;
  ui::ScriptedDialogs dialogs;

  // Made before any frame, as the program makes them.
  app::run_screens::FrameRun calculation;
  app::openers::FrameOpeners openers;
  std::unique_ptr<project::BasicInfoConnection> session;
  std::unique_ptr<ProgramHost> host;
  bool managerShown = false;
  int ended = 0;
};

TEST_F(EndToEnd, LoginNewProjectStoreyTableCalculationCloseAndLogout) {
  project::header::screens::registerScreens(openers);

  // --- login -------------------------------------------------------------------------------
  auto* login = new project::screens::frm_Login(state, settings, iniFolder);
  QObject::connect(login, &project::screens::frm_Login::loggedIn, [this, login] { onLoggedIn(login); });
  ASSERT_TRUE(login->load());
  login->display();
  login->cmbSrv->setEditText("(local)");
  login->serverValidate();
  const int adminRow = login->Combo1->findText("admin");
  ASSERT_GE(adminRow, 0);
  login->Combo1->setCurrentIndex(adminRow);
  login->txtPassword->setText(tests::ServerFixture::kAdminPassword);
  login->cmdOK->click();
  flushDeletes();
  ASSERT_TRUE(boxes.verify()) << boxes.report();
  ASSERT_TRUE(host) << "the login did not hand over";
  ASSERT_TRUE(managerShown);
  EXPECT_EQ(state.LoginUser, "admin");
  ASSERT_TRUE(session);
  EXPECT_TRUE(project::User_SessionIsLive(session->catalogue(), "admin"));
  ASSERT_EQ(sharedLockRow().size(), 1u);

  // --- 新規作成: the new project opens in the main frame -----------------------------------
  Frm_MAIN* manager = host->manager();
  ASSERT_NE(manager, nullptr);
  manager->mnu_NEW_Click();
  QPointer<project::new_project::screens::frmNew> dialog = newProjectDialog();
  ASSERT_TRUE(dialog);
  dialog->txtName->setText(QStringLiteral("新築工事"));
  dialog->ok();
  flushDeletes();
  ASSERT_TRUE(boxes.verify()) << boxes.report();
  QPointer<app::frame::MDIFrm_MENU> frame = host->frame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->windowTitle().endsWith(QStringLiteral("新築工事")));
  EXPECT_EQ(host->manager(), nullptr);
  EXPECT_EQ(state.ProjectDbName, "Q80_新築工事");
  // A project just made stays held as being made ("物件データの新規作成中") while it is open.
  EXPECT_EQ(platform::db::asInt(sharedLockRow()[0][0]), 3);

  // --- the storey table: one storey typed, saved by the close ------------------------------
  auto& a = frame->actions();
  ASSERT_TRUE(a.isVisible("mnu_KKIJYUN"));
  ASSERT_TRUE(a.trigger("mnu_KKIJYUN"));
  ASSERT_TRUE(boxes.verify()) << boxes.report();
  auto* storeys = qobject_cast<project::header::screens::Frm_G7*>(frame->screens().find("Frm_G7"));
  ASSERT_NE(storeys, nullptr);
  EXPECT_EQ(lock("階基準"), "admin");
  EXPECT_FALSE(a.isEnabled("btnCulc"));  // no calculation while the table is open
  QApplication::setActiveWindow(frame);
  storeys->SS->setFocus();
  storeys->SS->setActiveCell({1, 3});
  ui::typeText(QStringLiteral("F"), storeys->SS->view());
  ui::pressKey(Qt::Key_Return, Qt::NoModifier, storeys->SS->view());
  ASSERT_TRUE(storeys->requestClose());
  flushDeletes();
  EXPECT_EQ(frame->Form_LoadCheck("Frm_G7"), 0);
  EXPECT_EQ(lock("階基準"), "");
  EXPECT_TRUE(a.isEnabled("btnCulc"));
  {
    auto p = project();
    const auto rows = project::header::readStoreyTable(p);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].vertical(), "F ");
  }

  // --- the calculation run -----------------------------------------------------------------
  boxes.expect(kConfirm, ui::Answer::Ok).expect(kFinished);
  ASSERT_TRUE(a.trigger("mnu_KKEISAN"));
  ASSERT_TRUE(boxes.verify()) << boxes.report();
  auto outcome = project().query("SELECT チェック計算フラグ FROM バージョン");
  ASSERT_EQ(outcome.size(), 1u);
  EXPECT_EQ(outcome[0][0], platform::db::Value(std::int64_t{1}));
  EXPECT_EQ(lock(std::string(project::Haita_ColumnName(36))), "");
  EXPECT_FALSE(calculation.running());

  // --- close back to the project manager, the new project selected --------------------------
  frame->mnu_CLOSE_Click();
  flushDeletes();
  EXPECT_FALSE(frame);
  EXPECT_EQ(host->frame(), nullptr);
  EXPECT_EQ(host->context().projectConn, nullptr);
  manager = host->manager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->vaSpread1->text(manager->vaSpread1->activeCell().row, 2), QStringLiteral("新築工事"));
  EXPECT_EQ(platform::db::asInt(sharedLockRow()[0][0]), 0);
  EXPECT_EQ(ended, 0);

  // --- exit: the user is logged out and the program ends -----------------------------------
  manager->exitCommand();
  flushDeletes();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(host->manager(), nullptr);
  EXPECT_TRUE(sharedLockRow().empty());
  EXPECT_FALSE(session);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
}

}  // namespace
