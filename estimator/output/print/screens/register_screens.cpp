/*
 * Registers the handlers behind the print menus, the take-off screens' print settings and the
 * sheet editor's print button; nothing is shown until the user picks one. The menu handlers first
 * ask context() for the open project and stop when it gives none. The print dialog and the print
 * settings share the program's one state and printer by reference, so the PrintProgram must
 * outlive the registry. Before printing, a run stores the project's file name in the state and
 * builds a ScreenOutput on that printer; Prt_Main or Frm_GyoSelect then works through it.
 */
#include "estimator/output/print/screens/register_screens.h"

#include <QApplication>
#include <QPointer>
#include <QPrintDialog>
#include <memory>

#include "estimator/earthwork/screens/sheet_actions.h"
#include "estimator/output/print/screens/excel_destination.h"
#include "estimator/output/print/screens/frm_bgcolor.h"
#include "estimator/output/print/screens/frm_gyo_select.h"
#include "estimator/output/print/screens/frm_print.h"
#include "estimator/output/print/screens/frm_tanjyu_print.h"
#include "estimator/output/print/screens/print_outputs.h"
#include "estimator/output/reports/register_builders.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "ui/frame/mdi_frame.h"
#include "ui/services/desktop_open.h"
#include "ui/services/message_service.h"
#include "ui/services/progress_window.h"
#include "platform/config/user_settings.h"

namespace estimator::output::print::screens {

// The dialog edits the caller's printer itself, so an accepted choice stays in force for later
// runs on the same object. Selection, page range and current page are switched off, which leaves
// the choice of pages to the callers.
bool choosePrinter(QPrinter& printer, QWidget* owner) {
  QPrintDialog dialog(&printer, owner);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  return dialog.exec() == QDialog::Accepted;
}

void registerScreens(project::screens::OpenerRegistry& openers, std::function<project::FrameContext*()> context,
                     PrintProgram& program) {
  // The builders go in before any handler can run, because the print dialog and each print run
  // look reports up in this same registry.
  reports::registerBuilders(program.builders);
  // A false result tells the registry that no screen stayed open: either no project is open or the
  // dialog failed to load.
  openers.registerForm("mnu_IINSATU", "Frm_Print", [context, &program](const project::screens::OpenRequest& r) {
    project::FrameContext* fc = context();
    if (!fc) return false;
    auto setup = [&program](QWidget* owner) { return choosePrinter(program.printer, owner); };
    project::screens::ScreenContext* ctx = &r.ctx;  // the frame's binding: lives as long as the frame
    // The run function is made before the dialog it has to reach, so both share this holder, which
    // is filled once the dialog exists. The QPointer inside turns null when the dialog is
    // destroyed, and a late callback then skips it.
    auto screen = std::make_shared<QPointer<Frm_Print>>();
    auto run = [fc, &program, setup, ctx, screen](PrintState& state) {
      // Read anew at each run, so the run works with the guide settings of that moment and not
      // with those from when the dialog was opened.
      const shell::guide::GuideSettings guide = fc->guide();
      // Drops the first four bytes of the database name: a 10-byte name keeps its last 6. The size
      // test matters because substr(4) throws on a name shorter than four bytes.
      state.projectFileName = fc->state.ProjectDbName.size() > 4 ? fc->state.ProjectDbName.substr(4) : std::string();
      ScreenOutput output(program.printer, setup, guide, shell::ui_bridge::messagePrompt());
      // Output and dialog must agree on the mode, so it is taken from the frame at the start of
      // each run.
      output.switchMode = ctx->isSwitchMode();
      // The batch viewer closed: the frame recomputes its buttons and the dialog is usable again.
      output.batchViewerClosed = [ctx, screen] {
        ctx->buttons("", 0);
        if (*screen) (*screen)->setEnabled(true);
      };
      // The master catalogue is passed as a function, so it is opened only if the run calls for
      // it.
      PrintEnv env{ctx->project, fc->elementNames, guide, shell::ui_bridge::messagePrompt(), ui::progress(), program.builders,
                   [fc] { return fc->catalogue.open(std::string(project::kNameMaster)); }};
      Prt_Main(env, output, state);
    };
    // The workbook counterpart of run: it prepares the same project file name and guide but needs
    // neither printer nor ScreenOutput. The file chooser and the desktop opener are handed over as
    // functions.
    auto excelRun = [fc, ctx](PrintState& state) {
      const shell::guide::GuideSettings guide = fc->guide();
      state.projectFileName = fc->state.ProjectDbName.size() > 4 ? fc->state.ProjectDbName.substr(4) : std::string();
      ExcelDestination d{ctx->project, fc->elementNames, guide, shell::ui_bridge::messagePrompt(),
                         platform::config::defaultDataFolder(), fc->state.ProjectDbName, chooseWorkbookFile, ui::openWithDesktop, {},
                         &ui::progress()};
      runExcelDestination(d, state);
    };
    auto* dialog = new Frm_Print(r.ctx, PrintScreensEnv{fc->elementNames, program.state, program.builders, setup, run, true,
                                                        excelRun});
    *screen = dialog;
    // The holder is filled before the dialog is shown, so a run started from it already finds it.
    // Whether loading failed is asked only after show; a failed dialog is then closed by code and
    // not by the user.
    r.ctx.show(dialog);
    if (!dialog->loadFailed()) return true;
    dialog->requestClose(ui::Screen::CloseReason::Code);
    return false;
  });
  // The unit-weight mismatch list: "単重アンマッチなし" when there is none; else a job's check
  // (no lock taken), the first page drawn, the list shown beside the frame, "ZZ" 1.
  openers.registerCommand("mnu_Tanjyu_Prn", [context](project::screens::ScreenContext& ctx) {
    project::FrameContext* fc = context();
    if (!fc) return;
    // The row check is a query and can throw; the error is shown here and the command ends before
    // any lock check is made or screen created.
    try {
      if (!UnitWeightList::hasRows(ctx.project)) {
        ui::messages().show({QString(), QString::fromUtf8(kNoMismatch)});
        return;
      }
    } catch (const std::exception& e) {
      shell::ui_bridge::dbError(e);
      return;
    }
    std::string refusal;
    if (!ctx.locks.Haita_TakeAll(0, refusal)) {
      // A refusal may come without words; the command then ends silently.
      if (!refusal.empty()) ui::refuseUntitled(QString::fromStdString(refusal));
      return;
    }
    auto* screen = new Frm_Tanjyu_Print(ctx, fc->elementNames);
    ctx.show(screen);
    if (screen->loadFailed()) {
      screen->requestClose(ui::Screen::CloseReason::Code);
      return;
    }
    ctx.buttons("ZZ", 1);
  });
  // 印刷設定 of the hand take-off, pile, item-total and rebar-name screens, and the sheet
  // editor's "印刷" (kind 0 of its sheet).
  project::screens::registerPrintSettings([context, &program](project::screens::ScreenContext& ctx,
                                                             project::screens::PrintSettingsKind kind, int key,
                                                             QWidget* owner) {
    project::FrameContext* fc = context();
    if (!fc) return;
    // Settled before the output is built, since the ScreenOutput and the settings dialog both take
    // this window as their owner.
    if (!owner) owner = QApplication::activeWindow();
    const shell::guide::GuideSettings guide = fc->guide();
    // Written into the program's shared state, the one the print dialog also uses, so it is
    // refreshed here for the project open now.
    program.state.projectFileName = fc->state.ProjectDbName.size() > 4 ? fc->state.ProjectDbName.substr(4) : std::string();
    auto setup = [&program](QWidget* o) { return choosePrinter(program.printer, o); };
    ScreenOutput output(program.printer, setup, guide, shell::ui_bridge::messagePrompt(), owner);
    Frm_GyoSelect::Display({ctx.project, program.state, fc->elementNames, output}, key, kind, owner);
  });
  earthwork::screens::registerSheetAction("印刷", [](project::screens::ScreenContext& ctx, int key) {
    project::screens::openPrintSettings(ctx, project::screens::PrintSettingsKind::HandTakeoffSheet, key);
  });
  // The screen colours: a modal dialog, nothing checked or taken.
  openers.registerCommand("mnu_GamenColor", [context](project::screens::ScreenContext&) {
    if (project::FrameContext* fc = context()) Frm_BgColor::Display(fc->guide());
  });
}

}  // namespace estimator::output::print::screens
