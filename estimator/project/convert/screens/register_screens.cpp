#include "estimator/project/convert/screens/register_screens.h"

#include <QApplication>
#include <QFileInfo>

#include "estimator/project/connection_state.h"
#include "estimator/project/convert/master_import.h"
#include "estimator/project/convert/old_project_import.h"
#include "estimator/project/convert/screens/frm_bkcnv.h"
#include "estimator/project/convert/screens/frm_v3mstin.h"
#include "estimator/project/manager/screens/manager_host.h"
#include "estimator/project/operations/server_projects.h"
#include "estimator/project/session_liveness.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "ui/services/dialog_service.h"
#include "ui/services/progress_window.h"

namespace estimator::project::convert::screens {

namespace {

constexpr int kMasterConversion = 312;  // 外部入出力～Ver.3.0マスター変換 作業中

QString qt(const std::string& s) { return QString::fromStdString(s); }

std::string versionText(int version) { return "Ver." + std::to_string(version / 10) + "." + std::to_string(version % 10); }

void importMasters(manager::screens::ManagerCommandContext& ctx, int version) {
  ConnectionState& state = ctx.host.state();
  const QString selection = Frm_V3MstIn::Display(version, qt(state.ServerName), ctx.parent);
  if (selection.isEmpty()) return;
  auto& prompt = shell::ui_bridge::messagePrompt();
  SharedLockTable locks(ctx.basicInfo, state.LoginUser, prompt, Sessions_Liveness(ctx.host.catalogue()));
  if (!locks.HaitaCommon_Take(kMasterConversion, "")) return;
  struct Release {
    SharedLockTable& locks;
    ~Release() { locks.HaitaCommon_Reset(); }
  } release{locks};
  ui::ProgressWindow progress(ui::ProgressWindow::Kind::Job, ctx.parent);
  progress.begin(versionText(version) + "マスター変換", 100, false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const MasterImportResult r = Master_ConvIn(selection.toStdString(), version, state.serverPath(state.MstDir),
                                             ctx.host.catalogue(), prompt, [&](const std::string& caption, int percent) {
                                               progress.detail(caption);
                                               progress.setPercent(percent);
                                             });
  QApplication::restoreOverrideCursor();
  progress.end();
  if (r.failed.empty() && !r.imported.empty())
    prompt.show({"", versionText(version) + "のマスターを取り込みました。", shell::PromptIcon::Information});
}

void importProject(manager::screens::ManagerCommandContext& ctx, int version) {
  ConnectionState& state = ctx.host.state();
  auto& prompt = shell::ui_bridge::messagePrompt();
  const std::string prefix = "Q" + std::to_string(version) + "_";
  QString start;
  if (!ctx.host.catalogue().onServer()) {
    try {
      const QString folder = QString::fromStdString(state.serverPath(oldVersionFolder(state, version)).string());
      if (QFileInfo(folder).isDir()) start = folder;
    } catch (const std::exception&) {
      // No such folder below the root: the dialog starts where it likes.
    }
  }
  const QString file = ui::dialogs().openFile(
      {qt(versionText(version) + "物件データ変換"), start, QString(),
       qt(versionText(version) + "物件 (" + prefix + "*.mdf)|" + prefix + "*.mdf"), ctx.parent});
  if (file.isEmpty()) return;
  const std::string oldDb = QFileInfo(file).completeBaseName().toStdString();
  const int kind = version == 30 ? 31 : version;
  const QString proposal = QString::fromStdString(oldDb.starts_with(prefix) ? oldDb.substr(prefix.size()) : oldDb);
  const QString newName = Frm_BKCNV::DlgMain(proposal, kind, ctx.parent);
  if (newName.isEmpty()) return;
  ui::ProgressWindow progress(ui::ProgressWindow::Kind::Job, ctx.parent);
  new_project::NewProjectEnvironment env{state, ctx.host.catalogue(), prompt, progress};
  env.live = Sessions_Liveness(ctx.host.catalogue());
  if (ctx.host.catalogue().onServer() && state.serverAddress())
    env.server = operations::serverProjectsOpener(ctx.host.catalogue(), *state.serverAddress(),
                                                  serverLogin(ctx.host.settings(), state.ServerName));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int done = Bukken_ConvIn({std::filesystem::path(file.toStdString()), oldDb, newName.toStdString()}, env);
  QApplication::restoreOverrideCursor();
  if (done == 0)
    prompt.show({"", "「" + oldDb + "」を物件「" + newName.toStdString() + "」に変換しました。", shell::PromptIcon::Information});
}

}  // namespace

std::string oldVersionFolder(const ConnectionState& state, int version) {
  if (version == 40) return state.TempLzhDir;
  return state.DataDir + "V" + std::to_string(version) + "\\";
}

void registerManagerCommands(manager::screens::ManagerCommands& commands) {
  for (int version : {30, 35, 40}) {
    const std::string v = std::to_string(version);
    commands.add("mnu_V3MstIn(" + v + ")",
                 [version](manager::screens::ManagerCommandContext& ctx) { importMasters(ctx, version); });
    commands.add("mnu_V3BkIn(" + v + ")",
                 [version](manager::screens::ManagerCommandContext& ctx) { importProject(ctx, version); });
  }
}

}  // namespace estimator::project::convert::screens
