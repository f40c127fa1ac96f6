// Vudadi, the estimating program. Start-up: one copy only; the hidden keep-alive timer; the
// splash for two seconds; then the login, and after it the project manager. Everything after
// the splash happens in the windows' events.
#include <QApplication>
#include <memory>

#include "estimator/project/connection_state.h"
#include "estimator/project/manager/screens/frm_main.h"
#include "estimator/app/program_host/program_host.h"
#include "estimator/project/screens/frm_login.h"
#include "estimator/project/header/screens/register_screens.h"
#include "estimator/project/header/screens/overview/register_screens.h"
#include "estimator/app/program_steps.h"
#include "estimator/app/frame/frame_commands.h"
#include "estimator/app/openers/frame_openers.h"
#include "estimator/app/run_screens/frame_run.h"
#include "estimator/app/startup/keep_alive.h"
#include "estimator/app/startup/locale_check.h"
#include "estimator/app/startup/login_session.h"
#include "estimator/app/startup/single_instance.h"
#include "estimator/app/startup/splash.h"
#include "estimator/lists/beam/screens/register_screens.h"
#include "estimator/lists/column/screens/register_screens.h"
#include "estimator/lists/floor/screens/register_screens.h"
#include "estimator/lists/foundation/screens/register_screens.h"
#include "estimator/lists/floor_general/screens/register_screens.h"
#include "estimator/lists/void_slab/screens/register_screens.h"
#include "estimator/lists/sleeve/screens/register_screens.h"
#include "estimator/lists/wall/screens/register_screens.h"
#include "estimator/lists/opening/screens/register_screens.h"
#include "estimator/lists/stairs/screens/register_screens.h"
#include "estimator/lists/parapet/screens/register_screens.h"
#include "estimator/lists/misc_data/screens/register_screens.h"
#include "estimator/standards/menus/register_screens.h"
#include "estimator/standards/menus/master_menus.h"
#include "estimator/masters/screens/register_masters.h"
#include "estimator/output/csv/screens/register_screens.h"
#include "estimator/project/archives/screens/register_screens.h"
#include "estimator/project/exchange/screens/register_screens.h"
#include "estimator/project/imports/quorbell/screens/frm_cost_in.h"
#include "estimator/project/convert/screens/register_screens.h"
#include "estimator/output/error_list/screens/register_screens.h"
#include "estimator/output/meridan/screens/register_screens.h"
#include "estimator/output/print/screens/register_screens.h"
#include "estimator/plan_link/screens/plan_commands.h"
#include "estimator/plan_link/screens/register_screens.h"
#include "estimator/takeoff/plan_import/screens/import_command.h"
#include "estimator/viewer/screens/dxf_frm_main.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/takeoff/column_figure/screens/column_figure_screen.h"
#include "estimator/takeoff/beam_figure/screens/beam_figure_screen.h"
#include "estimator/takeoff/foundation_figure/screens/foundation_figure_screen.h"
#include "estimator/takeoff/parapet_figure/screens/parapet_figure_screen.h"
#include "estimator/takeoff/floor_figure/screens/floor_figure_screen.h"
#include "estimator/takeoff/misc/screens/misc_takeoff_screen.h"
#include "estimator/earthwork/screens/form_a06.h"
#include "estimator/earthwork/screens/sheet_actions.h"
#include "estimator/earthwork/piles/screens/form_a02_01_sub.h"
#include "estimator/earthwork/piles/screens/register_screens.h"
#include "estimator/earthwork/groundwork/screens/register_screens.h"
#include "estimator/lists/opening/fittings/screens/frm_tat_in.h"
#include "estimator/earthwork/docking/screens/sheet_docking_screens.h"
#include "estimator/project/imports/docking/screens/docking_screens.h"
#include "estimator/lists/pile/screens/form_a02_222.h"
#include "estimator/project/screens/print_settings_opener.h"
#include "estimator/output/error_list/screens/frm_errorlist_kui.h"
#include "estimator/output/csv/screens/form_dk_bui_csv.h"
#include "estimator/takeoff/screens/register_screens.h"
#include "estimator/takeoff/stair_figure/screens/stair_figure_screen.h"
#include "estimator/takeoff/wall_figure/screens/wall_figure_screen.h"
#include "platform/config/user_settings.h"
#include "ui/services/guarded_application.h"
#include "ui/services/qt_translation.h"
#include "ui/frame/program_icon.h"
#include "ui/frame/window_fit.h"

int main(int argc, char** argv) {
  using namespace estimator;
  ui::GuardedApplication app(argc, argv);  // an exception of an event is shown, the windows stay
  QApplication::setApplicationName(QStringLiteral("Vudadi"));
  QApplication::setApplicationDisplayName(QStringLiteral("Vudadi"));
  QApplication::setQuitOnLastWindowClosed(false);  // the hand-over from window to window ends nothing
  ui::installQtTranslation();                      // Qt's own dialogs in Japanese
  // The programs' own icon in every title bar, not the toolkit's logo.
  QApplication::setWindowIcon(ui::programIcon(QStringLiteral("V"), QColor(0, 64, 128)));

  // A second copy ends before it shows anything; the running one is left alone.
  app::startup::SingleInstance single;
  if (!single.acquire()) return 0;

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
  } catch (const std::exception&) {
    // Without them the settings files of the workstation are simply not found; nothing stops.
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

  // What every main frame of a project gets: the calculation run and the screen openers. Each
  // area registers its run steps and its screens here, and only here.
  app::run_screens::FrameRun calculation;
  app::openers::FrameOpeners openers;
  app::registerProgramSteps(calculation.steps());
  std::unique_ptr<app::program_host::ProgramHost> host;
  project::header::screens::registerScreens(openers, [&host] { return project::header::screens::storey::storeyGuideOf(host->context()); });
  takeoff::screens::registerScreens(openers);
  takeoff::floor_figure::screens::registerScreens();
  takeoff::wall_figure::screens::registerScreens();
  takeoff::stair_figure::screens::registerScreens();
  takeoff::column_figure::screens::registerScreens();
  takeoff::foundation_figure::screens::registerScreens([&host]() -> std::filesystem::path {
    // The end-type pictures' folder of the workstation; none without its folders.
    try {
      const auto& state = host->context().state;
      return state.localPath(state.LocalRoot + "\\GIF2\\");
    } catch (const std::exception&) {
      return {};
    }
  });
  takeoff::parapet_figure::screens::registerScreens();
  takeoff::beam_figure::screens::registerScreens();
  earthwork::screens::registerScreens(openers);
  masters::screens::registerScreens(openers);
  earthwork::screens::registerSheetAction("部位別CSV", [](project::screens::ScreenContext& ctx, int key) {
    output::csv::screens::Form_DkBuiCSV::display({ctx.project, platform::config::defaultDataFolder()}, key);
  });
  {
    const auto guideOf = [&host]() -> std::optional<shell::guide::GuideSettings> {
      return host ? std::optional(host->context().guide()) : std::nullopt;
    };
    earthwork::piles::screens::registerScreens(guideOf);
    // "印刷" of the two pile screens: the print settings of their proof lists (kinds 2 and 3).
    const auto pilePrint = [](project::screens::ScreenContext& ctx, int kind) {
      project::screens::openPrintSettings(ctx, static_cast<project::screens::PrintSettingsKind>(kind));
    };
    lists::pile::screens::Form_A02_222::printHook() = pilePrint;
    earthwork::piles::screens::Form_A02_01_Sub::printHook() = pilePrint;
    // The pile error list's jump: the take-off on its line (the list has taken its lock).
    earthwork::screens::registerSheetAction("杭ｴﾗｰ表示", [guideOf](project::screens::ScreenContext& ctx, int) {
      output::error_list::screens::openPileErrorList(ctx, [&ctx, guideOf](std::string_view code, const project::screens::SeqSeek& seek) {
        if (code == "P9") return earthwork::piles::screens::showPileTakeoff(ctx, guideOf(), &seek);
        if (code == "P1") return lists::pile::screens::showPileList(ctx, guideOf(), &seek);
        return false;
      });
    });
  }
  earthwork::groundwork::screens::registerScreens([&host]() -> project::FrameContext* { return host ? &host->context() : nullptr; });
  lists::opening::fittings::screens::registerScreens(openers, [&host]() -> project::FrameContext* { return host ? &host->context() : nullptr; });
  project::imports::docking::screens::registerScreens(openers, [&host]() -> project::FrameContext* { return host ? &host->context() : nullptr; });
  earthwork::docking::screens::registerScreens([&host]() -> project::FrameContext* { return host ? &host->context() : nullptr; });
  takeoff::misc::screens::registerScreens(
      openers, [&host]() -> std::optional<shell::guide::GuideSettings> { return host ? std::optional(host->context().guide()) : std::nullopt; });
  lists::column::screens::registerScreens(
      openers, [&host]() -> std::optional<shell::guide::GuideSettings> { return host ? std::optional(host->context().guide()) : std::nullopt; });
  lists::foundation::screens::registerScreens(
      openers, [&host]() -> std::optional<shell::guide::GuideSettings> { return host ? std::optional(host->context().guide()) : std::nullopt; });
  lists::floor::screens::registerScreens(
      openers, [&host]() -> std::optional<shell::guide::GuideSettings> { return host ? std::optional(host->context().guide()) : std::nullopt; });
  lists::floor_general::screens::registerScreens(openers);
  lists::void_slab::screens::registerScreens(
      openers, [&host]() -> std::optional<shell::guide::GuideSettings> { return host ? std::optional(host->context().guide()) : std::nullopt; });
  lists::beam::screens::registerScreens(
      openers, [&host]() -> std::optional<shell::guide::GuideSettings> { return host ? std::optional(host->context().guide()) : std::nullopt; });
  lists::sleeve::screens::registerScreens(
      openers, [&host]() -> std::optional<shell::guide::GuideSettings> { return host ? std::optional(host->context().guide()) : std::nullopt; });
  lists::wall::screens::registerScreens(
      openers, [&host]() -> std::optional<shell::guide::GuideSettings> { return host ? std::optional(host->context().guide()) : std::nullopt; });
  lists::opening::screens::registerScreens(
      openers, [&host]() -> std::optional<shell::guide::GuideSettings> { return host ? std::optional(host->context().guide()) : std::nullopt; });
  lists::stairs::screens::registerScreens(
      openers, [&host]() -> std::optional<shell::guide::GuideSettings> { return host ? std::optional(host->context().guide()) : std::nullopt; });
  lists::parapet::screens::registerScreens(
      openers, [&host]() -> std::optional<shell::guide::GuideSettings> { return host ? std::optional(host->context().guide()) : std::nullopt; });
  lists::misc_data::screens::registerScreens(openers);
  project::imports::quorbell::screens::registerScreens(openers);
  standards::menus::registerScreens(openers);
  project::header::screens::overview::registerScreens(
      openers, [&host] { return project::header::screens::overview::OverviewHost::of(host->context()); });
  // The project manager's items of the areas above it (the masters' maintenance screens, exports,
  // compressed save, exchange files) and the screens of those areas its own items open
  // (the plan data-set chooser, the master's build-out standards) register here.
  project::manager::screens::ManagerCommands managerCommands;
  standards::menus::registerMasterCommands(managerCommands);
  masters::screens::registerManagerCommands(managerCommands);
  output::csv::screens::registerManagerCommands(managerCommands);
  output::meridan::screens::registerManagerCommands(managerCommands);
  plan_link::screens::registerManagerCommands(managerCommands);
  project::convert::screens::registerManagerCommands(managerCommands);
  project::archives::screens::registerManagerCommands(managerCommands);
  project::exchange::screens::registerManagerCommands(managerCommands);
  output::print::screens::PrintProgram printing;
  output::print::screens::registerScreens(
      openers, [&host]() -> project::FrameContext* { return host ? &host->context() : nullptr; }, printing);
  output::error_list::screens::registerScreens(openers);
  plan_link::screens::registerCommands(openers, [&host]() -> project::FrameContext* { return host ? &host->context() : nullptr; });
  takeoff::plan_import::screens::registerImportCommand(openers, [&host]() -> project::FrameContext* { return host ? &host->context() : nullptr; });
  viewer::screens::registerCommands(openers);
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
        host->setManagerCommands(managerCommands);
      } catch (const std::exception& e) {
        shell::ui_bridge::messagePrompt().dbError(e.what());
        endProgram();
        return;
      }
      host->onFrameCreated = [&](app::frame::MDIFrm_MENU& frame) {
        calculation.install(frame, host->context());
        openers.install(frame, host->context());
        app::frame::installFrameCommands(frame, host->context());
      };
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
  return app.exec();
}
