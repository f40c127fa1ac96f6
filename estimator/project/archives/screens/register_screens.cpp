/*
 * Connects the manager's menu and button names to the save and restore commands. Each command
 * builds its operation object from the services of the current context, runs one modal screen on
 * it, and reads the screen's result before the screen is destroyed. The operation is created
 * outside the screen's lambda and so outlives the screen that refers to it. Several commands share
 * the last used folder through the settings, and those that may change the project list refresh it
 * at the end.
 */
#include "estimator/project/archives/screens/register_screens.h"

#include <QDir>

#include "estimator/project/archives/screens/dlg_lzh_read.h"
#include "estimator/project/archives/screens/frm_fdd_read.h"
#include "estimator/project/archives/screens/frm_fdd_write.h"
#include "estimator/project/archives/screens/frm_mst_write.h"
#include "estimator/project/archives/screens/frm_select_write.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/manager/screens/manager_host.h"
#include "estimator/project/operations/server_projects.h"
#include "estimator/project/session_liveness.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "platform/text/utf8_path.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::project::archives::screens {

namespace {

using manager::screens::ManagerCommandContext;

operations::OperationServices servicesOf(ManagerCommandContext& ctx) {
  ConnectionState& state = ctx.host.state();
  operations::OperationServices services{state, ctx.host.catalogue(), ctx.basicInfo, shell::ui_bridge::messagePrompt(),
                                         Sessions_Liveness(ctx.host.catalogue())};
  // Binds the host itself rather than ctx, so the callback does not depend on the context object
  // still being there when it is called.
  services.keepAliveTicking = [&host = ctx.host](bool on) { host.setKeepAliveTicking(on); };
  // The server opener is set only for a catalogue on a server whose address is known; the address
  // is dereferenced below, so the test must come first.
  if (ctx.host.catalogue().onServer() && state.serverAddress())
    services.server = operations::serverProjectsOpener(ctx.host.catalogue(), *state.serverAddress(),
                                                       serverLogin(ctx.host.settings(), state.ServerName));
  return services;
}

// The callback is optional: a context without a list to refresh is left alone.
void refresh(ManagerCommandContext& ctx) {
  if (ctx.refreshList) ctx.refreshList();
}

// The folder used last; before any, the user's own folder: an empty one would leave the file
// dialogs in the program's working folder.
QString lastFolder(ManagerCommandContext& ctx) {
  const QString kept = QString::fromStdString(ctx.host.settings().get(kSettingsApp, kArchiveSection, kArchiveFolderKey));
  return kept.isEmpty() ? QDir::homePath() : kept;
}

// An empty folder is not stored, so clearing the box does not wipe out the folder remembered
// earlier.
void keepFolder(ManagerCommandContext& ctx, const QString& folder) {
  if (!folder.isEmpty()) ctx.host.settings().set(kSettingsApp, kArchiveSection, kArchiveFolderKey, folder.toStdString());
}

// Runs the save for all three modes. The order is: check the selection, open the project, choose
// the data set, show the screen, close. Each early return after a successful open() must close op
// first, or the project would stay held.
void saveCommand(ManagerCommandContext& ctx, SaveMode mode) {
  SaveSubject subject;
  if (mode != SaveMode::PlanData) {
    if (ctx.selectedProject.empty()) {
      ui::refuse(QStringLiteral("物件を選択して下さい"));
      return;
    }
    subject.project = QString::fromStdString(ctx.selectedProject);
  }
  // The project is checked free and held before a plan data set is chosen with it: a project in
  // use is refused before the user picks a set.
  ProjectArchiveSave op(servicesOf(ctx));
  if (mode != SaveMode::PlanData && !op.open(ctx.selectedProject)) return;
  if (mode != SaveMode::Project) {
    const manager::screens::ManagerCommands* registered = ctx.host.commands();
    // Without registered commands or a chooser the set is empty, and the command ends just as if
    // the user had chosen nothing.
    const std::string set = registered && registered->dataSetChooser() ? registered->dataSetChooser()(ctx, 3) : "";
    if (set.empty()) {
      op.close();
      return;
    }
    const ConnectionState& state = ctx.host.state();
    subject.dataSet = QString::fromStdString(set);
    subject.dataSetFolder = state.serverPath(state.CadDir) / platform::text::utf8Path(set);
  }
  ui::dialogs().run<bool>(QStringLiteral("Frm_FDD_Write"), [&] {
    Frm_FDD_Write screen(op, mode, subject, lastFolder(ctx), ctx.parent);
    // Accepted means that a save ran, not that it succeeded, because Frm_FDD_Write also closes
    // this way after a failure.
    const bool saved = screen.exec() == QDialog::Accepted;
    // Done after a cancel too, so a folder typed or browsed to is offered next time even if
    // nothing was saved.
    keepFolder(ctx, screen.folder());
    return saved;
  });
  op.close();
  refresh(ctx);
}

// The restored projects go into the current folder: the data folder or one below it.
bool belowData(const ConnectionState& state) {
  const auto upper = [](std::string s) {
    for (char& c : s)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
  };
  return !state.DataDir.empty() && upper(state.CurrentFolder).starts_with(upper(state.DataDir));
}

bool inDataFolder(const ConnectionState& state) {
  if (belowData(state)) return true;
  ui::refuse(QStringLiteral("'DATA'フォルダより下層を選択してください。"));
  return false;
}

// The folder is checked before the operation is built, because the restored projects land in the
// current folder.
void restoreCommand(ManagerCommandContext& ctx) {
  if (!inDataFolder(ctx.host.state())) return;
  ProjectArchiveRestore op(servicesOf(ctx));
  ui::dialogs().run<bool>(QStringLiteral("dlgLzhRead"), [&] {
    // The chooser opens empty; its browser starts in the folder used last.
    dlgLzhRead chooser(op, ctx.parent);
    // Set after construction and before exec(), as the browser in the chooser takes its start from
    // this field. The text box is read back while the chooser still exists.
    chooser.startFolder = lastFolder(ctx);
    const bool read = chooser.exec() == QDialog::Accepted;
    keepFolder(ctx, chooser.txtFolder->text().trimmed());
    return read;
  });
  op.close();
  refresh(ctx);
}

void bulkSaveCommand(ManagerCommandContext& ctx) {
  ConnectionState& state = ctx.host.state();
  if (!inDataFolder(state)) return;
  ProjectArchiveSave op(servicesOf(ctx));
  ui::dialogs().run<bool>(QStringLiteral("Frm_SelectWrite"), [&] {
    // The screen gets the current folder twice: the raw path to list from, and the form from
    // shownServerPath() as the text for the user.
    Frm_SelectWrite screen(op, ctx.basicInfo, state.CurrentFolder, QString::fromStdString(state.shownServerPath(state.CurrentFolder)),
                           Sessions_Liveness(ctx.host.catalogue()), ctx.parent);
    return screen.exec() == QDialog::Accepted;
  });
  refresh(ctx);
}

void masterSaveCommand(ManagerCommandContext& ctx) {
  MasterArchiveSave op(servicesOf(ctx));
  // If open() fails the command ends without showing the screen; close() is reached only after a
  // successful open().
  if (!op.open()) return;
  ui::dialogs().run<bool>(QStringLiteral("Frm_Mst_Write"), [&] {
    Frm_Mst_Write screen(op, lastFolder(ctx), ctx.parent);
    const bool saved = screen.exec() == QDialog::Accepted;
    keepFolder(ctx, screen.folder());
    return saved;
  });
  op.close();
}

// The master and plan data restores (the masters under 215 while the screen is open).
void kindRestoreCommand(ManagerCommandContext& ctx, RestoreKind kind) {
  ArchiveRestore op(servicesOf(ctx), kind);
  if (!op.open()) return;
  ui::dialogs().run<bool>(QStringLiteral("Frm_FDD_Read"), [&] {
    Frm_FDD_Read screen(op, lastFolder(ctx), ctx.parent);
    const bool read = screen.exec() == QDialog::Accepted;
    keepFolder(ctx, screen.folder());
    return read;
  });
  op.close();
  refresh(ctx);
}

}  // namespace

// Several control names lead to the same command, so a new menu entry only needs its name added to
// the right list. The handlers capture nothing and take the context at the time of the call, so
// they can be stored beyond this function.
void registerManagerCommands(manager::screens::ManagerCommands& commands) {
  for (const char* control : {"mnu_bs", "mnu_Rbz(0)", "Backup"})
    commands.add(control, [](ManagerCommandContext& ctx) { saveCommand(ctx, SaveMode::Project); });
  for (const char* control : {"mnu_HS", "mnu_Rbz(1)", "BackupCAD"})
    commands.add(control, [](ManagerCommandContext& ctx) { saveCommand(ctx, SaveMode::PlanData); });
  // Both has a single entry, while Project and PlanData can each be reached from three controls.
  commands.add("mnu_Rbz(2)", [](ManagerCommandContext& ctx) { saveCommand(ctx, SaveMode::Both); });
  commands.add("mnu_MST_S", [](ManagerCommandContext& ctx) { masterSaveCommand(ctx); });
  commands.add("mnu_bs2", [](ManagerCommandContext& ctx) { bulkSaveCommand(ctx); });
  commands.add("mnu_MST_R", [](ManagerCommandContext& ctx) { kindRestoreCommand(ctx, RestoreKind::Masters); });
  for (const char* control : {"mnu_HR", "mnu_Rbr(1)", "RestoreCAD"})
    commands.add(control, [](ManagerCommandContext& ctx) { kindRestoreCommand(ctx, RestoreKind::PlanData); });
  for (const char* control : {"mnu_br", "mnu_Rbr(0)", "Restore"})
    commands.add(control, [](ManagerCommandContext& ctx) { restoreCommand(ctx); });
}

}  // namespace estimator::project::archives::screens
