/*
 * Connects the areas' screens to the running program in two stages. The constructor registers
 * openers, sheet actions, hooks and project manager commands once, handing out small functions
 * that ask for the open project when they are called. installOnFrame then gives a new main frame
 * the calculation, the openers and the frame commands, all on the host's context. The functions
 * that ask for the project reach host_ through this object, so it must outlive the screens that
 * call them.
 */
#include "estimator/app/wiring/program_wiring.h"

#include <filesystem>
#include <optional>

#include "estimator/app/wiring/sheet_field_rules.h"

#include "estimator/app/frame/frame_commands.h"
#include "estimator/app/program_host/program_host.h"
#include "estimator/project/header/screens/register_screens.h"
#include "estimator/project/header/screens/overview/register_screens.h"
#include "estimator/app/openers/frame_openers.h"
#include "estimator/app/run_screens/frame_run.h"
#include "estimator/lists/beam/screens/register_screens.h"
#include "estimator/lists/common/screens/simple_list_face.h"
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

namespace estimator::app::wiring {

ProgramWiring::ProgramWiring(std::function<program_host::ProgramHost*()> host_of) : host_(std::move(host_of)) {
  // Each area registers its screens here, and only here (the run's steps: the caller).
  const auto host = [this] { return host_(); };
  // The open project's frame context and its input guide; none before the login.
  const auto contextOf = [this]() -> project::FrameContext* {
    // The host is asked again on each call, so callers should fetch the context when they need it
    // and not keep the pointer beyond the host's life.
    program_host::ProgramHost* h = host_();
    return h ? &h->context() : nullptr;
  };
  const auto guideOf = [this]() -> std::optional<shell::guide::GuideSettings> {
    program_host::ProgramHost* h = host_();
    // The settings go out by value, as they stand at the time of the call; an empty optional
    // stands for no host.
    return h ? std::optional(h->context().guide()) : std::nullopt;
  };
  project::header::screens::registerScreens(openers_, [host] { return project::header::screens::storey::storeyGuideOf(host()->context()); });
  takeoff::screens::registerScreens(openers_);
  // These calls are not given openers_, so what they register is kept outside this object and does
  // not reach a frame through openers_.install.
  takeoff::floor_figure::screens::registerScreens();
  takeoff::wall_figure::screens::registerScreens();
  takeoff::stair_figure::screens::registerScreens();
  takeoff::column_figure::screens::registerScreens();
  takeoff::foundation_figure::screens::registerScreens([host]() -> std::filesystem::path {
    // The end-type pictures' folder of the workstation; none without its folders.
    try {
      const auto& state = host()->context().state;
      // With a LocalRoot of C:\Data the text given to localPath is C:\Data\GIF2\, still in
      // backslash form; localPath makes the path from it.
      return state.localPath(state.LocalRoot + "\\GIF2\\");
    } catch (const std::exception&) {
      // A std::exception from the context or from localPath ends as an empty path, so the screen
      // sees no picture folder rather than an error.
      return {};
    }
  });
  takeoff::parapet_figure::screens::registerScreens();
  takeoff::beam_figure::screens::registerScreens();
  earthwork::screens::registerScreens(openers_);
  masters::screens::registerScreens(openers_);
  // The project and the data folder are looked up when the action runs, not at registration; the
  // sheet's key goes on unchanged.
  earthwork::screens::registerSheetAction("部位別CSV", [](project::screens::ScreenContext& ctx, int key) {
    output::csv::screens::Form_DkBuiCSV::display({ctx.project, platform::config::defaultDataFolder()}, key);
  });
  {
    earthwork::piles::screens::registerScreens(guideOf);
    // "印刷" of the two pile screens: the print settings of their proof lists (kinds 2 and 3).
    const auto pilePrint = [](project::screens::ScreenContext& ctx, int kind) {
      // The cast takes kind as it comes, so whoever calls the hook must pass a number that
      // PrintSettingsKind has.
      project::screens::openPrintSettings(ctx, static_cast<project::screens::PrintSettingsKind>(kind));
    };
    // The assignment replaces whatever hook the form had before. pilePrint captures nothing, so
    // these two hooks do not depend on the life of this object.
    lists::pile::screens::Form_A02_222::printHook() = pilePrint;
    earthwork::piles::screens::Form_A02_01_Sub::printHook() = pilePrint;
    // The pile error list's jump: the take-off on its line (the list has taken its lock).
    earthwork::screens::registerSheetAction("杭ｴﾗｰ表示", [guideOf](project::screens::ScreenContext& ctx, int) {
      // ctx is captured by reference, so the jump may be used only while the context given to the
      // action lives. guideOf is captured by value and asked at the jump, which gives the screen
      // the guide settings of that moment.
      output::error_list::screens::openPileErrorList(ctx, [&ctx, guideOf](std::string_view code, const project::screens::SeqSeek& seek) {
        // P9 leads to the pile take-off and P1 to the pile list, and the result of the screen's
        // function is passed back; a code such as P2 opens nothing and gives false.
        if (code == "P9") return earthwork::piles::screens::showPileTakeoff(ctx, guideOf(), &seek);
        if (code == "P1") return lists::pile::screens::showPileList(ctx, guideOf(), &seek);
        return false;
      });
    });
  }
  earthwork::groundwork::screens::registerScreens(contextOf);
  lists::opening::fittings::screens::registerScreens(openers_, contextOf);
  project::imports::docking::screens::registerScreens(openers_, contextOf);
  earthwork::docking::screens::registerScreens(contextOf);
  takeoff::misc::screens::registerScreens(openers_, guideOf);
  lists::column::screens::registerScreens(openers_, guideOf);
  // The simple faces' pictures (GIF_HASHIRA, GIF_KAIDAN, GIF_PARAPET) in the workstation's folder.
  lists::common::screens::SimpleListFace::pictureFolderHook() = [contextOf](std::string_view folder) -> std::filesystem::path {
    project::FrameContext* c = contextOf();
    // Without a project the path is empty. An exception from localPath is not caught here, unlike
    // for the GIF2 folder, and goes on to the caller.
    return c ? c->state.localPath(c->state.LocalRoot + "\\" + std::string(folder) + "\\") : std::filesystem::path();
  };
  lists::foundation::screens::registerScreens(openers_, guideOf);
  lists::floor::screens::registerScreens(openers_, guideOf);
  lists::floor_general::screens::registerScreens(openers_);
  lists::void_slab::screens::registerScreens(openers_, guideOf);
  lists::beam::screens::registerScreens(openers_, guideOf);
  lists::sleeve::screens::registerScreens(openers_, guideOf);
  lists::wall::screens::registerScreens(openers_, guideOf);
  lists::opening::screens::registerScreens(openers_, guideOf);
  lists::stairs::screens::registerScreens(openers_, guideOf);
  lists::parapet::screens::registerScreens(openers_, guideOf);
  lists::misc_data::screens::registerScreens(openers_);
  // This area is given the program drive itself, with no subfolder added, and an empty path while
  // no project is open.
  project::imports::quorbell::screens::registerScreens(openers_, [contextOf]() -> std::filesystem::path {
    project::FrameContext* c = contextOf();
    return c ? c->state.ProgramDrive : std::filesystem::path();
  });
  standards::menus::registerScreens(openers_);
  // OverviewHost is looked up from the context at each call, so the answer belongs to the project
  // open at that time; a host must exist by then.
  project::header::screens::overview::registerScreens(
      openers_, [host] { return project::header::screens::overview::OverviewHost::of(host()->context()); });
  // The project manager's items of the areas above it (the masters' maintenance screens, exports,
  // compressed save, exchange files) and the screens of those areas its own items open
  // (the plan data-set chooser, the master's build-out standards) register here.
  standards::menus::registerMasterCommands(managerCommands_);
  masters::screens::registerManagerCommands(managerCommands_);
  output::csv::screens::registerManagerCommands(managerCommands_);
  output::meridan::screens::registerManagerCommands(managerCommands_);
  plan_link::screens::registerManagerCommands(managerCommands_);
  project::convert::screens::registerManagerCommands(managerCommands_);
  project::archives::screens::registerManagerCommands(managerCommands_);
  project::exchange::screens::registerManagerCommands(managerCommands_);
  // The OCR input names the fields it stored against their sheets' rules.
  managerCommands_.setFieldRule(sheetFieldRule());
  // There is one print program for the whole wiring, so a new frame does not bring a new one.
  output::print::screens::registerScreens(openers_, contextOf, printing_);
  output::error_list::screens::registerScreens(openers_);
  plan_link::screens::registerCommands(openers_, contextOf);
  takeoff::plan_import::screens::registerImportCommand(openers_, contextOf);
  viewer::screens::registerCommands(openers_);
}

void ProgramWiring::installOnFrame(frame::MDIFrm_MENU& frame) {
  // host_() must already give a host here, since its context goes to all three installs.
  program_host::ProgramHost& host = *host_();
  // The calculation carries the steps that the caller registered through calculation(); this class
  // adds none of its own.
  calculation_.install(frame, host.context());
  openers_.install(frame, host.context());
  frame::installFrameCommands(frame, host.context());
}

}  // namespace estimator::app::wiring
