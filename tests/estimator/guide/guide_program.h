#pragma once
// The whole estimating program for the user's guides' roads, wired as its start-up wires it
// (estimator/app/wiring): a server root made by the builder with the first login, the login
// typed, the project manager, the main frame of an open project and the screens its menus open.
// Everything the roads give is typed into the screens' boxes and cells or clicked; nothing is
// written into a database behind them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <fstream>
#include <memory>

#include "estimator/app/frame/mdifrm_menu.h"
#include "estimator/app/program_host/program_host.h"
#include "estimator/app/wiring/program_wiring.h"
#include "estimator/project/basic_info_connection.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/manager/screens/frm_main.h"
#include "estimator/project/new_project/screens/frm_new.h"
#include "estimator/project/screens/frm_login.h"
#include "platform/config/user_settings.h"
#include "tests/support/server_fixture.h"
#include "tests/support/temp_dir.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace tests::guide {

inline void settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// The visible top-level widget of that type, or nullptr.
template <class W>
W* shownWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<W*>(w); d && d->isVisible()) return d;
  return nullptr;
}

class GuideProgram : public ::testing::Test {
 protected:
  GuideProgram() {
    std::filesystem::create_directories(iniFolder);
    std::ofstream(iniFolder / "vudadi.ini") << "[Common]\nServerDrive=C:\\\nServerName=(local)\n";
    state.createLocalFolders();
    current() = this;
  }
  ~GuideProgram() override {
    host.reset();
    settle();
    current() = nullptr;
  }

  // The program's wiring, made once in the process as the program makes it; its screens ask the
  // host of the test that runs.
  static estimator::app::wiring::ProgramWiring& wiring() {
    static estimator::app::wiring::ProgramWiring w([]() -> estimator::app::program_host::ProgramHost* {
      return current() ? current()->host.get() : nullptr;
    });
    return w;
  }

  // The login as the user gives it: the server the workstation names, the user chosen, the
  // password typed, OK.
  void login() {
    wiring();
    auto* screen = new estimator::project::screens::frm_Login(state, settings, iniFolder);
    QObject::connect(screen, &estimator::project::screens::frm_Login::loggedIn, [this, screen] {
      session = screen->takeSession();
      host = std::make_unique<estimator::app::program_host::ProgramHost>(state, settings, [this] { session.reset(); });
      host->setManagerCommands(wiring().managerCommands());
      host->onFrameCreated = [](estimator::app::frame::MDIFrm_MENU& frame) { wiring().installOnFrame(frame); };
      ASSERT_NE(host->showProjectManager(), nullptr);
    });
    ASSERT_TRUE(screen->load());
    screen->display();
    QApplication::setActiveWindow(screen);
    if (screen->Combo1->count() == 0) {
      // A workstation's first login: the server typed into its box, the users listed on leaving it.
      screen->cmbSrv->setFocus(Qt::OtherFocusReason);
      ui::typeText(QStringLiteral("(local)"), screen->cmbSrv->lineEdit());
      screen->Combo1->setFocus(Qt::TabFocusReason);
      settle();
    }
    const int admin = screen->Combo1->findText(QStringLiteral("admin"));
    ASSERT_GE(admin, 0);
    screen->Combo1->setCurrentIndex(admin);
    ui::typeText(QString::fromUtf8(ServerFixture::kAdminPassword), screen->txtPassword);
    screen->cmdOK->click();
    settle();
    ASSERT_TRUE(host) << "the login did not hand over";
  }

  // 新規作成 in the project manager: the name typed, OK; the main frame opens on the new project.
  void newProject(const QString& name) {
    manager()->actions().trigger(QStringLiteral("mnu_NEW"));
    auto* d = shownWindow<estimator::project::new_project::screens::frmNew>();
    ASSERT_TRUE(d) << "新規作成 showed no dialog";
    ui::typeText(name, d->txtName);
    d->cmdOK->click();
    settle();
    ASSERT_TRUE(frame()) << "no main frame on the new project";
  }

  estimator::project::manager::screens::Frm_MAIN* manager() const { return host ? host->manager() : nullptr; }
  estimator::app::frame::MDIFrm_MENU* frame() const { return host ? host->frame() : nullptr; }

  ServerFixture server{true};
  TempDir dir;
  std::filesystem::path iniFolder = dir / "ini";
  estimator::project::ConnectionState state{estimator::project::ServerDirectory{server.root(), {}, "thispc"}, dir / "local"};
  platform::config::UserSettings settings{dir / "settings"};
  std::unique_ptr<estimator::project::BasicInfoConnection> session;
  std::unique_ptr<estimator::app::program_host::ProgramHost> host;

 private:
  static GuideProgram*& current() {
    static GuideProgram* running = nullptr;
    return running;
  }
};

}  // namespace tests::guide
