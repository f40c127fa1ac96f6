// Vudadi, the estimating program. Start-up: one copy only; the hidden keep-alive timer; the
// splash for two seconds; then the login, and after it the project manager. Everything after
// the splash happens in the windows' events.
#include <QApplication>
#include <memory>

#include "estimator/project/connection_state.h"
#include "estimator/project/manager/screens/frm_main.h"
#include "estimator/app/program_host/program_host.h"
#include "estimator/project/screens/frm_login.h"
#include "estimator/app/startup/keep_alive.h"
#include "estimator/app/startup/locale_check.h"
#include "estimator/app/startup/login_session.h"
#include "estimator/app/startup/single_instance.h"
#include "estimator/app/startup/splash.h"
#include "estimator/app/program_steps.h"
#include "estimator/app/wiring/program_wiring.h"
#include "estimator/shell/help/help_open.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "platform/config/user_settings.h"
#include "ui/services/guarded_application.h"
#include "ui/services/qt_translation.h"
#include "ui/services/session_end.h"
#include "ui/frame/program_icon.h"
#include "ui/widgets/window_fit.h"

int main(int argc, char** argv) {
  using namespace estimator;
  ui::GuardedApplication app(argc, argv);  // an exception of an event is shown, the windows stay
  QApplication::setApplicationName(QStringLiteral("Vudadi"));
  QApplication::setApplicationDisplayName(QStringLiteral("Vudadi"));
  QApplication::setQuitOnLastWindowClosed(false);  // the hand-over from window to window ends nothing
  ui::installQtTranslation();                      // Qt's own dialogs in Japanese
  // The programs' own icon in every title bar, not the toolkit's logo.
  QApplication::setWindowIcon(ui::programIcon(QStringLiteral("V"), QColor(0, 64, 128)));

  // A second copy ends before it shows anything, the running one left alone; its status tells
  // a starting script why.
  app::startup::SingleInstance single;
  if (!single.acquire()) return app::startup::kAlreadyRunning;

  platform::config::UserSettings settings(platform::config::defaultConfigFolder());
  project::ConnectionState state(project::ServerDirectory::fromSettings(settings), project::defaultLocalBase());
  // Every window opens inside the screen, and again as the user left it.
  ui::WindowFitting fitting({[&settings](const QString& name) {
                               return QString::fromStdString(settings.get(project::kSettingsApp, "Windows", name.toStdString()));
                             },
                             [&settings](const QString& name, const QString& text) {
                               try {
                                 settings.set(project::kSettingsApp, "Windows", name.toStdString(), text.toStdString());
                               } catch (const std::exception&) {
                                 // A place not kept costs the user one resize.
                               }
                             }});
  try {
    state.createLocalFolders();
    // The general manual the build made beside the program, where the help menu looks for it.
    shell::help::installManuals(std::filesystem::path(QCoreApplication::applicationDirPath().toStdU16String()) / "manuals",
                                state.localPath(state.SystemDir));
  } catch (const std::exception&) {
    // Without them the settings files of the workstation are simply not found, nor the manual
    // (the help menu says so); nothing stops.
  }

  // dlgAA: ticks only once somebody has logged in on a server root (a server of the server engine
  // keeps its connection itself; the login session's heartbeat shows it alive).
  app::startup::KeepAlive keepAlive(state.localPath(state.SystemDir + "ZOVEZIZAZ.ini"),
                                      [&state]() -> std::optional<std::filesystem::path> {
                                        if (state.LoginUser.empty() || state.ConnServer.empty()) return std::nullopt;
                                        return state.ConnServer;
                                      });
  keepAlive.load();
  app::startup::LoginSession session;

  // Every area's steps, screens and commands, once; the frames of projects get theirs from it.
  std::unique_ptr<app::program_host::ProgramHost> host;
  // The end of the desktop session ends the program as its exit does; the frame refusing while a
  // screen is open keeps the session. Before the login nothing is kept to store.
  ui::closeWhenTheSessionEnds([&host] { return !host || host->closeAsTheSessionEnds(); });
  app::wiring::ProgramWiring wiring([&host] { return host.get(); });
  app::registerProgramSteps(wiring.calculation().steps());
  auto endProgram = [&] {
    session.release();
    QApplication::quit();
  };
  auto showLogin = [&] {
    auto* login = new project::screens::frm_Login(state, settings);
    QObject::connect(login, &project::screens::frm_Login::loggedIn, [&, login] {
      session.hold(login->takeSession(), state.catalogueOpener());
      try {
        host = std::make_unique<app::program_host::ProgramHost>(state, settings, endProgram);
        host->setManagerCommands(wiring.managerCommands());
        host->setKeepAlive(&keepAlive);
      } catch (const std::exception& e) {
        shell::ui_bridge::messagePrompt().dbError(e.what());
        endProgram();
        return;
      }
      host->onFrameCreated = [&](app::frame::MDIFrm_MENU& frame) { wiring.installOnFrame(frame); };
      if (!host->showProjectManager()) endProgram();  // its load showed why
    });
    QObject::connect(login, &project::screens::frm_Login::cancelled, [] { QApplication::quit(); });
    if (!login->load()) {  // "ＩＮＩファイル取得エラー" has been shown
      delete login;
      QApplication::quit();
      return;
    }
    login->display();
    app::startup::Locale_Check(shell::ui_bridge::messagePrompt());
  };

  app::startup::Splash splash;
  QObject::connect(&splash, &app::startup::Splash::finished, showLogin);
  splash.start();
  const int code = app.exec();
  host.reset();  // its frame goes before the wiring it was given
  return code;
}
