/*
 * Connects the project manager's menu controls to the exchange commands and runs the dialog behind
 * each. Registration stores just a mode number per control; modeInfo(mode).project later decides
 * whether a command handles one project or the masters. The export and import commands give their
 * screen a callback, so the database work starts from inside the open dialog and reports to the
 * progress sink it supplies. Those callbacks capture the command's locals by reference, so they
 * may be called only while the command itself is still running.
 */
#include "estimator/project/exchange/screens/register_screens.h"

#include "estimator/project/connection_state.h"
#include "estimator/project/convert/screens/register_screens.h"
#include "estimator/project/exchange/exchange_format.h"
#include "estimator/project/exchange/master_merge.h"
#include "estimator/project/session_liveness.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/project/exchange/project_import.h"
#include "estimator/project/exchange/screens/exchange_screens.h"
#include "platform/db/error.h"
#include "estimator/project/manager/screens/manager_host.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::project::exchange::screens {

namespace {

using manager::screens::ManagerCommandContext;

constexpr int kMasterImportNumber = 215;

std::filesystem::path workFolder(ManagerCommandContext& ctx) {
  const ConnectionState& state = ctx.host.state();
  return state.localPath(state.Temp2Dir);
}

// The user's DEBUG LEVEL setting: 99 or more keeps the work files of exports and imports.
bool keepWorkFiles(ManagerCommandContext& ctx) {
  return keepsWorkFiles(ctx.host.settings().find("DID8\\VIZ0", "DEBUG", "LEVEL"));
}

void exportCommand(ManagerCommandContext& ctx, int mode) {
  // This stands before the mode is looked at, so an export of the masters needs a selected project
  // as well.
  if (ctx.selectedProject.empty()) {
    ui::refuse(QStringLiteral("物件を選択して下さい"));
    return;
  }
  auto& prompt = shell::ui_bridge::messagePrompt();
  const std::string dbName = "Q80_" + ctx.selectedProject;
  // Mode 6 gets its version check before a file is asked for, so a refusal ends the command
  // without the file chooser. The connection lives only inside the try block; the export later
  // opens its own.
  if (mode == 6) {
    try {
      platform::db::Connection p = ctx.host.catalogue().open(dbName);
      if (!version70Allowed(p, prompt)) return;
    } catch (const platform::db::Error& e) {
      prompt.dbError(e.what());
      return;
    }
  }
  const bool project = modeInfo(mode).project;
  // A project proposes the shortened form of its database name, the masters one fixed name. The
  // size goes along with data(), so no terminating zero is relied on.
  const QString proposed = project ? QString::fromStdString(shortenName(dbName)) : QString::fromUtf8(kMasterExportName.data(), static_cast<int>(kMasterExportName.size()));
  const ChosenExport chosen = chooseExportFile(mode, proposed, QString(), ctx.parent);
  // An empty name ends the command quietly, without a message.
  if (chosen.name.isEmpty()) return;
  ui::dialogs().run<bool>(QStringLiteral("FS_DWrite"), [&] {
    FS_DWrite screen(mode, chosen.name, chosen.folder, workFolder(ctx),
                     [&](const ExportRequest& r, const std::vector<std::string>& masters, platform::progress::ProgressSink& progress) {
                       // The masters export receives a function that opens a database by name and
                       // so decides itself what to open and when. A project export receives one
                       // connection that is already open, and the masters list plays no part in
                       // it.
                       if (!project)
                         return exportMasters(r, masters, [&](const std::string& db) { return ctx.host.catalogue().open(db); },
                                              prompt, progress);
                       platform::db::Connection p = ctx.host.catalogue().open(dbName);
                       // The checks read through the same connection the export then uses, and a
                       // failed one returns Stopped before exportExchange is called.
                       if (!projectExportChecks(p, mode, prompt)) return ExportEnd::Stopped;
                       return exportExchange(r, {{&p, ""}}, prompt, progress);
                     },
                     ctx.parent);
    // Has to be set before exec, because the screen does its work while exec runs.
    screen.keepWorkFiles = keepWorkFiles(ctx);
    return screen.exec() == QDialog::Accepted;
  });
}

bool inDataFolder(const ConnectionState& state) {
  const QString current = QString::fromStdString(state.CurrentFolder).toUpper();
  if (!state.DataDir.empty() && current.startsWith(QString::fromStdString(state.DataDir).toUpper())) return true;
  ui::refuse(QStringLiteral("'DATA'フォルダより下層を選択してください。"));
  return false;
}

// The masters merged under processing number 215, taken only when no conflicting work runs. A
// conflict (said by the take) comes before anything is read: the screen stays for another try.
int importMasterFile(ManagerCommandContext& ctx, int mode, const std::filesystem::path& file, const std::vector<std::string>& masters,
                     platform::progress::ProgressSink& progress) {
  auto& prompt = shell::ui_bridge::messagePrompt();
  SharedLockTable locks(ctx.basicInfo, ctx.host.state().LoginUser, prompt, Sessions_Liveness(ctx.host.catalogue()));
  if (!locks.HaitaCommon_Take(kMasterImportNumber, "")) return kImportRefused;
  const int done = importMasters({mode, file, workFolder(ctx), masters, keepWorkFiles(ctx)},
                                 [&](const std::string& db) { return ctx.host.catalogue().open(db); }, prompt, progress);
  locks.HaitaCommon_Reset();
  return done;
}

void importCommand(ManagerCommandContext& ctx, int mode) {
  // A project import creates its project in the current folder, so that folder is tested before
  // the screen opens. A masters import skips the test.
  if (modeInfo(mode).project && !inDataFolder(ctx.host.state())) return;
  ui::dialogs().run<bool>(QStringLiteral("FS_DRead"), [&] {
    FS_DRead screen(mode,
                    [&](const std::filesystem::path& file, const std::vector<std::string>& masters,
                        platform::progress::ProgressSink& progress) {
                      if (!modeInfo(mode).project) return importMasterFile(ctx, mode, file, masters, progress);
                      // Built inside the callback because it needs the progress sink, which the
                      // screen hands over only when the import starts.
                      new_project::NewProjectEnvironment env = convert::screens::newProjectEnvironment(ctx, progress);
                      return importProject({mode, file, workFolder(ctx), "", keepWorkFiles(ctx)}, env);
                    },
                    ctx.parent);
    return screen.exec() == QDialog::Accepted;
  });
  // Runs after a cancelled or failed dialog too, as the dialog's result is not looked at. The
  // function may be unset, hence the test.
  if (ctx.refreshList) ctx.refreshList();
}

void planDataCommand(ManagerCommandContext& ctx) {
  const ConnectionState& state = ctx.host.state();
  ui::dialogs().run<bool>(QStringLiteral("FS_DRead_Husezu"), [&] {
    FS_DRead_Husezu screen("7", state.serverPath(state.CadDir), ctx.parent);
    return screen.exec() == QDialog::Accepted;
  });
}

}  // namespace

void registerManagerCommands(manager::screens::ManagerCommands& commands) {
  const std::pair<const char*, int> exports[] = {
      {"mnu_InOutEV90_80(0)", 8}, {"mnu_InOutEV80_70(0)", 6}, {"mnu_InOutEV70_60(0)", 2}, {"mnu_InOutEV70_65(0)", 4},
      {"mnu_InOutEV90_80(1)", 9}, {"mnu_InOutEV80_70(1)", 7}, {"mnu_InOutEV70_60(1)", 3}, {"mnu_InOutEV70_65(1)", 5}};
  // The mode is captured by copy, since the loop variable and the local table are gone when the
  // user picks the command.
  for (const auto& [control, mode] : exports)
    commands.add(control, [mode](ManagerCommandContext& ctx) { exportCommand(ctx, mode); });
  // Each mode from 2 to 9 stands once in either table, so one number serves an export and the
  // import in the opposite direction: 6 is mnu_InOutEV80_70(0) going out and mnu_InOutEV70_80(0)
  // coming in.
  const std::pair<const char*, int> imports[] = {
      {"mnu_InOutEV80_90(0)", 8}, {"mnu_InOutEV70_80(0)", 6}, {"mnu_InOutEV80_90(1)", 9}, {"mnu_InOutEV70_80(1)", 7},
      {"mnu_InOutEV60_70(1)", 3}, {"mnu_InOutEV65_70(1)", 5}, {"mnu_InOutEV60_70(0)", 2}, {"mnu_InOutEV65_70(0)", 4}};
  for (const auto& [control, mode] : imports)
    commands.add(control, [mode](ManagerCommandContext& ctx) { importCommand(ctx, mode); });
  commands.add("mnu_InOutEV70_80(2)", [](ManagerCommandContext& ctx) { planDataCommand(ctx); });
}

}  // namespace estimator::project::exchange::screens
