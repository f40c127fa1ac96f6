/*
 * Ties the project manager's menu keys to functions that bring masters and projects of older
 * versions in and write projects out in an older layout. Each function first collects its choices
 * in dialogs, where a cancel ends the command, then converts behind a wait cursor and reports the
 * result. Master imports and the project export also hold an activity in SharedLockTable until
 * they return. Project imports share importEnvironment, which decides whether the work goes
 * through a server, and they ask for another name as long as the import answers kNameRefused.
 */
#include "estimator/project/convert/screens/register_screens.h"

#include <QApplication>
#include <QFileInfo>
#include <QInputDialog>

#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/convert/jet/jet_database.h"
#include "estimator/project/convert/jet_project_import.h"
#include "estimator/project/convert/master_import.h"
#include "estimator/data/old_layouts.h"
#include "estimator/project/convert/old_project_export.h"
#include "estimator/project/convert/old_project_import.h"
#include "estimator/project/convert/screens/frm_bkcnv.h"
#include "estimator/project/convert/screens/frm_v3mstin.h"
#include "estimator/project/manager/screens/manager_host.h"
#include "estimator/project/operations/server_projects.h"
#include "estimator/project/session_liveness.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "ui/services/dialog_service.h"
#include "platform/text/utf8_path.h"
#include "ui/services/progress_window.h"

namespace estimator::project::convert::screens {

namespace {

// Activity numbers passed to HaitaCommon_Take. importJetMaster takes 304 or 305 instead, so its
// activity is a different one from that of importMasters.
constexpr int kMasterConversion = 312;  // 外部入出力～Ver.3.0マスター変換 作業中
constexpr int kProjectConversion = 311;  // 外部入出力～Ver.3.0物件データ変換 作業中

using estimator::shell::window_helpers::qt;

// The list callback may be unset, and calling an empty one would fail, so it is tested first. The
// project imports come here only after a result of 0.
void refresh(manager::screens::ManagerCommandContext& ctx) {
  if (ctx.refreshList) ctx.refreshList();
}

// A version is held in tenths: 35 gives 35 / 10 = 3 and 35 % 10 = 5, so "Ver.3.5", and 40 gives
// "Ver.4.0".
std::string versionText(int version) { return "Ver." + std::to_string(version / 10) + "." + std::to_string(version % 10); }

// Declared ahead because importProject uses it above its definition.
new_project::NewProjectEnvironment importEnvironment(manager::screens::ManagerCommandContext& ctx,
                                                     platform::progress::ProgressSink& progress);

// The selection made in Frm_V3MstIn is handed on to Master_ConvIn as it stands. The order is
// dialog, activity, progress window, import, so a cancelled dialog leaves no activity to give
// back.
void importMasters(manager::screens::ManagerCommandContext& ctx, int version) {
  ConnectionState& state = ctx.host.state();
  const QString selection = Frm_V3MstIn::Display(version, qt(state.ServerName), ctx.host.settings(), ctx.parent);
  if (selection.isEmpty()) return;
  auto& prompt = shell::ui_bridge::messagePrompt();
  SharedLockTable locks(ctx.basicInfo, state.LoginUser, prompt, Sessions_Liveness(ctx.host.catalogue()));
  // Taken with an empty database name, since the activity concerns the masters and not one
  // project. When it is refused the command ends here, before the release guard below exists, so
  // nothing is reset that was not taken.
  if (!locks.HaitaCommon_Take(kMasterConversion, "")) return;
  // Gives the activity back on every way out, an exception included. It is declared after locks,
  // so it is destroyed first and its reference is still valid then.
  struct Release {
    SharedLockTable& locks;
    ~Release() { locks.HaitaCommon_Reset(); }
  } release{locks};
  ui::ProgressWindow progress(ui::ProgressWindow::Kind::Job, ctx.parent);
  // The total of 100 makes the callback's percent usable as the position without conversion.
  progress.begin(versionText(version) + "マスター変換", 100, false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The callback captures the progress window by reference, which holds because the import has
  // finished with it before the window goes out of scope.
  const MasterImportResult r = Master_ConvIn(selection.toStdString(), version, state.serverPath(state.MstDir),
                                             ctx.host.catalogue(), prompt, [&](const std::string& caption, int percent) {
                                               progress.detail(caption);
                                               progress.setPercent(percent);
                                             });
  QApplication::restoreOverrideCursor();
  progress.end();
  // The end message needs both no failed master and at least one imported. With one imported and
  // one failed, or with nothing imported, no success is claimed.
  if (r.failed.empty() && !r.imported.empty())
    prompt.show({"", versionText(version) + "のマスターを取り込みました。", shell::PromptIcon::Information});
}

// Chooses the old database file, proposes a new name from it and imports it, asking again while
// the name is refused. The file is chosen once; a refused name does not lead back to the file
// dialog.
void importProject(manager::screens::ManagerCommandContext& ctx, int version) {
  ConnectionState& state = ctx.host.state();
  auto& prompt = shell::ui_bridge::messagePrompt();
  // For version 35 this is "Q35_". It narrows the file filter and is also the part cut from the
  // proposed name.
  const std::string prefix = "Q" + std::to_string(version) + "_";
  QString start;
  // A start folder is set only when the catalogue is not on a server and the folder exists.
  // Otherwise start stays empty, which leaves the choice to the dialog.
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
  // Only the last suffix goes: "Q35_A.B.mdf" gives "Q35_A.B", so a dot inside a project name
  // survives.
  const std::string oldDb = QFileInfo(file).completeBaseName().toStdString();
  // Version 3.0 is passed to the form as 31 because 30 is the kind exportProject uses for its
  // output. Versions 35 and 40 go unchanged, as their outputs have the kinds 34 and 44.
  const int kind = version == 30 ? 31 : version;
  // "Q35_ABC" is proposed as "ABC"; a file whose name lacks the prefix is proposed under its whole
  // name.
  const QString proposal = QString::fromStdString(oldDb.starts_with(prefix) ? oldDb.substr(prefix.size()) : oldDb);
  // A name the import did not take (refused, or the project of the name not to be replaced)
  // is asked for again, as the new-project dialog keeps its name box.
  QString newName;
  // Starts at the refused code so that the loop asks for a name at least once.
  int done = kNameRefused;
  while (done == kNameRefused) {
    // The last argument is the name entered in the pass before, empty in the first one, so the
    // user can correct it instead of typing it again.
    newName = Frm_BKCNV::DlgMain(proposal, kind, ctx.parent, newName);
    if (newName.isEmpty()) return;
    // The window and the environment built on it belong to one pass. Both are gone before the form
    // opens again for another name.
    ui::ProgressWindow progress(ui::ProgressWindow::Kind::Job, ctx.parent);
    new_project::NewProjectEnvironment env = importEnvironment(ctx, progress);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    done = Bukken_ConvIn({std::filesystem::path(file.toStdString()), oldDb, newName.toStdString()}, env);
    QApplication::restoreOverrideCursor();
  }
  // Only 0 means that the project was made. Other results end here with no refresh and no end
  // message.
  if (done != 0) return;
  refresh(ctx);
  prompt.show({"", "「" + oldDb + "」を物件「" + newName.toStdString() + "」に変換しました。", shell::PromptIcon::Information});
}

// The older version's empty template of the server root's DB folder, or of the server engine's
// server, written to a file of this workstation.
std::function<void(int, const std::filesystem::path&)> templateWriter(manager::screens::ManagerCommandContext& ctx) {
  // Picks the source of the empty template once and returns a function that writes it to a given
  // file when the export calls it.
  ConnectionState& state = ctx.host.state();
  if (!ctx.host.catalogue().onServer() || !state.serverAddress()) {
    // The root is copied into the lambda, so the returned function does not depend on ctx or the
    // state staying unchanged.
    const std::filesystem::path root = state.ServerRoot;
    return [root](int version, const std::filesystem::path& file) { copyRootTemplate(root, version, file); };
  }
  // The lambda keeps the opener and not an open connection: open() is called anew for each
  // template that is written.
  const operations::ServerProjectsOpener open = operations::serverProjectsOpener(
      ctx.host.catalogue(), *state.serverAddress(), serverLogin(ctx.host.settings(), state.ServerName));
  return [open](int version, const std::filesystem::path& file) {
    // Failure comes back as a result and not as an exception, so it is turned into one below;
    // otherwise the caller would go on without a usable template file.
    const operations::ServerResult r = open()->exportDatabase(data::old_layout::templateDatabase(version), file);
    if (!r.done())
      throw std::runtime_error("空の物件データベース「" + data::old_layout::templateDatabase(version) + "」を取り出せません。" + r.error);
  };
}

// The selected project written as a database file of version 3.0, 3.5 or 4.0: its name in
// Frm_BKCNV (kind 30, 34 or 44), then the folder it goes to, under the project conversion's
// activity on the project.
void exportProject(manager::screens::ManagerCommandContext& ctx, int version) {
  // The export works on the project selected in the list, so without one it is refused before any
  // dialog opens.
  if (ctx.selectedProject.empty()) {
    shell::ui_bridge::messagePrompt().refuse("物件を選択して下さい");
    return;
  }
  ConnectionState& state = ctx.host.state();
  auto& prompt = shell::ui_bridge::messagePrompt();
  const QString name = Frm_BKCNV::DlgMain(qt(ctx.selectedProject), version == 30 ? 30 : version == 35 ? 34 : 44, ctx.parent);
  if (name.isEmpty()) return;
  const QString folder = ui::dialogs().chooseFolder(qt(versionText(version) + "物件データ出力先"), QString(), ctx.parent);
  if (folder.isEmpty()) return;
  // The catalogue and the lock table know the project by its database name, which is the prefix
  // followed by the name shown in the list.
  const std::string dbName = std::string(kDbPrefix) + ctx.selectedProject;
  SharedLockTable locks(ctx.basicInfo, state.LoginUser, prompt, Sessions_Liveness(ctx.host.catalogue()));
  // Taken after both dialogs, so other users are not held up while this one is still choosing, and
  // before the database is opened. The database name is given because the activity is on this one
  // project.
  if (!locks.HaitaCommon_Take(kProjectConversion, dbName, {dbName})) return;
  // Resets the activity on each return below, including the one after a failed opening. The
  // connection is declared later, so it is closed before the activity ends.
  struct Release {
    SharedLockTable& locks;
    ~Release() { locks.HaitaCommon_Reset(); }
  } release{locks};
  // An optional, because the connection is made inside the try block but has to live until the
  // export is over.
  std::optional<platform::db::Connection> project;
  try {
    project.emplace(ctx.host.catalogue().open(dbName));
  } catch (const std::exception& e) {
    prompt.dbError(e.what());
    return;
  }
  // The folder text goes through utf8Path so that Japanese folder names become a proper path. The
  // same request later gives exportFile the path named in the end message.
  const ExportRequest request{workNameOf(version), ctx.selectedProject, platform::text::utf8Path(folder.toStdString()),
                              name.toStdString()};
  ui::ProgressWindow progress(ui::ProgressWindow::Kind::Job, ctx.parent);
  progress.begin(versionText(version) + "物件データ出力", 100, false);
  ExportEnvironment env{*project, templateWriter(ctx), prompt, progress};
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Filled by Bukken_ConvOut with what the older layout cannot hold. When it is empty, the end
  // message stays at its one sentence.
  OldExportLeftOut leftOut;
  const int done = Bukken_ConvOut(request, env, &leftOut);
  QApplication::restoreOverrideCursor();
  progress.end();
  // The end message names what the old layout had no place for, as the drawing viewer names what
  // it did not show.
  if (done == 0)
    prompt.show({"",
                 "物件「" + ctx.selectedProject + "」を「" + platform::text::utf8Text(exportFile(request)) + "」に出力しました。" +
                     (leftOut.empty() ? std::string() : "\n\n" + leftOut.text()),
                 shell::PromptIcon::Information});
}

// The environment of a new project made by an import, on either engine.
new_project::NewProjectEnvironment importEnvironment(manager::screens::ManagerCommandContext& ctx,
                                                     platform::progress::ProgressSink& progress) {
  // Collects what an import needs to make a project: state, catalogue, prompt and progress. The
  // environment uses the caller's progress sink, so that sink must outlive it.
  ConnectionState& state = ctx.host.state();
  new_project::NewProjectEnvironment env{state, ctx.host.catalogue(), shell::ui_bridge::messagePrompt(), progress};
  env.live = Sessions_Liveness(ctx.host.catalogue());
  // The server opener is set only when the catalogue is on a server and the address is known. The
  // address test is also what allows the dereference in the call.
  if (ctx.host.catalogue().onServer() && state.serverAddress())
    env.server = operations::serverProjectsOpener(ctx.host.catalogue(), *state.serverAddress(),
                                                  serverLogin(ctx.host.settings(), state.ServerName));
  return env;
}

// A project file of version 1.1 (.QDB) or 2.0 (.QD2): read through a work copy in the
// workstation's work folder, which goes on every path.
void importJetProject(manager::screens::ManagerCommandContext& ctx, JetVersion version) {
  ConnectionState& state = ctx.host.state();
  auto& prompt = shell::ui_bridge::messagePrompt();
  // This one flag selects the dialog texts, the file filter, the kind given to Frm_BKCNV (11 or
  // 20) and the name of the work copy.
  const bool v1 = version == JetVersion::V11;
  const QString file = ui::dialogs().openFile({v1 ? QStringLiteral("Ver.1.1物件データ変換") : QStringLiteral("Ver.2.0物件データ変換"),
                                               QString(), QString(),
                                               (v1 ? QStringLiteral("Ver.1.1物件 (*.QDB)|*.QDB;*.qdb")
                                                   : QStringLiteral("Ver.2.0物件 (*.QD2)|*.QD2;*.qd2")),
                                               ctx.parent});
  if (file.isEmpty()) return;
  QString newName = Frm_BKCNV::DlgMain(QFileInfo(file).completeBaseName(), v1 ? 11 : 20, ctx.parent);
  if (newName.isEmpty()) return;
  const std::filesystem::path work = state.localPath(state.Temp2Dir) / (v1 ? "V1WK.MDB" : "V2WK.MDB");
  // Declared outside the loop, so the file is opened once and the same reader serves each further
  // try with another name.
  std::unique_ptr<OldDatabase> source;
  try {
    source = jet::openJetFile(std::filesystem::path(file.toStdString()), work);
  } catch (const OldFileError& e) {
    prompt.dbError(e.what());
    return;
  }
  int done = 1;
  // Runs until the import gives a result other than kNameRefused or the user cancels the name
  // form. An exception leaves the function directly.
  for (;;) {
    ui::ProgressWindow progress(ui::ProgressWindow::Kind::Job, ctx.parent);
    new_project::NewProjectEnvironment env = importEnvironment(ctx, progress);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
      done = Jet_ConvIn(version, *source, newName.toStdString(), env);
    } catch (const std::exception& e) {
      // The cursor is restored and the reader dropped before the message, so neither the wait
      // cursor nor the work copy stays while the message is open.
      QApplication::restoreOverrideCursor();
      source.reset();
      prompt.dbError(e.what());
      return;
    }
    QApplication::restoreOverrideCursor();
    if (done != kNameRefused) break;
    // Another name, as for the versions 3.0 to 4.0.
    newName = Frm_BKCNV::DlgMain(QFileInfo(file).completeBaseName(), v1 ? 11 : 20, ctx.parent, newName);
    // Leaves done at the refused code, so the test for 0 after the loop ends the command without
    // refreshing the list or reporting success.
    if (newName.isEmpty()) break;
  }
  source.reset();  // the work copy goes with the reader
  if (done != 0) return;
  refresh(ctx);
  prompt.show({"", "「" + QFileInfo(file).fileName().toStdString() + "」を物件「" + newName.toStdString() + "」に変換しました。",
               shell::PromptIcon::Information});
}

// A master file of version 1.1 or 2.0: the file, then which master it is (its kind code).
void importJetMaster(manager::screens::ManagerCommandContext& ctx, int version) {
  // Asks for the file and then for the master, takes the activity and converts that one master.
  // Version is 1 or 2 here, not in tenths as in importMasters.
  ConnectionState& state = ctx.host.state();
  auto& prompt = shell::ui_bridge::messagePrompt();
  const QString title = version == 1 ? QStringLiteral("Ver.1.0マスター変換") : QStringLiteral("Ver.2.0マスター変換");
  const QString file =
      ui::dialogs().openFile({title, QString(), QString(), QStringLiteral("マスター (*.MDB)|*.MDB;*.mdb"), ctx.parent});
  if (file.isEmpty()) return;
  // The name is shown to the user; the code is what Jet_MasterConvIn receives.
  struct Kind {
    int code;
    const char* name;
  };
  static const Kind v1[] = {{1, "ＲＣロス率マスター"}, {2, "ＲＣ名称マスター"}, {3, "ＲＣ部位別基準マスター"},
                            {4, "ＲＣ定着マスター"}, {5, "ＲＣ定尺マスター"}, {6, "ＲＣ単重マスター"},
                            {7, "ＲＣフックマスター"}, {8, "ＲＣ用途マスター"}, {9, "ＲＣ構造マスター"}};
  // The codes are mostly those of the first table plus 20, but the last two are 38 and 39 where
  // the sum would be 28 and 29. They therefore have to be looked up and cannot be calculated.
  static const Kind v2[] = {{21, "ＲＣロス率マスター"}, {22, "ＲＣ名称マスター"}, {23, "ＲＣ部位別基準マスター"},
                            {24, "ＲＣ定着マスター"}, {25, "ＲＣ定尺マスター"}, {26, "ＲＣ単重マスター"},
                            {27, "ＲＣフックマスター"}, {38, "ＲＣ用途マスター"}, {39, "ＲＣ構造マスター"}};
  // Both tables need the same number of entries. Only then do they have one array type that the
  // reference can bind to and the loop below can walk.
  const auto& kinds = version == 1 ? v1 : v2;
  QStringList items;
  for (const Kind& k : kinds) items << QString::fromUtf8(k.name);
  bool chosen = false;
  // The false before &chosen makes the list not editable, so the text returned is one of the items
  // and the search for its index below succeeds.
  const QString item = QInputDialog::getItem(ctx.parent, title, QStringLiteral("取り込むマスター："), items, 0, false, &chosen);
  if (!chosen) return;
  // The items were added in table order, so the index carries over: the fourth name has index 3,
  // which gives code 4 for version 1 and 24 for version 2.
  const int code = kinds[items.indexOf(item)].code;
  SharedLockTable locks(ctx.basicInfo, state.LoginUser, prompt, Sessions_Liveness(ctx.host.catalogue()));
  if (!locks.HaitaCommon_Take(version == 1 ? 304 : 305, "")) return;
  // Ends the activity on success and on failure alike, after the reader inside the try block has
  // been destroyed.
  struct Release {
    SharedLockTable& locks;
    ~Release() { locks.HaitaCommon_Reset(); }
  } release{locks};
  try {
    auto source = jet::openJetFile(std::filesystem::path(file.toStdString()), state.localPath(state.Temp2Dir) / "VMWK.MDB");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Returns the name of the master for the message; an empty name means that no success is
    // reported.
    const std::string master = Jet_MasterConvIn(*source, code, ctx.host.catalogue());
    QApplication::restoreOverrideCursor();
    if (!master.empty()) prompt.show({"", master + "を取り込みました。", shell::PromptIcon::Information});
  } catch (const std::exception& e) {
    QApplication::restoreOverrideCursor();
    prompt.dbError(e.what());
  }
}

}  // namespace

// The result ends with a backslash when built from DataDir: version 35 gives DataDir followed by
// "V35\". importProject resolves it against the server root.
std::string oldVersionFolder(const ConnectionState& state, int version) {
  if (version == 40) return state.TempLzhDir;
  return state.DataDir + "V" + std::to_string(version) + "\\";
}

// The keys must match the manager's menu items exactly, index in brackets included. The masters of
// the Jet versions are numbered 1 and 2, their projects 11 and 20.
void registerManagerCommands(manager::screens::ManagerCommands& commands) {
  commands.add("mnu_JetMstIn(1)", [](manager::screens::ManagerCommandContext& ctx) { importJetMaster(ctx, 1); });
  commands.add("mnu_JetMstIn(2)", [](manager::screens::ManagerCommandContext& ctx) { importJetMaster(ctx, 2); });
  commands.add("mnu_JetBkIn(11)", [](manager::screens::ManagerCommandContext& ctx) { importJetProject(ctx, JetVersion::V11); });
  commands.add("mnu_JetBkIn(20)", [](manager::screens::ManagerCommandContext& ctx) { importJetProject(ctx, JetVersion::V20); });
  // Adds three commands per version, for 35 "mnu_V3MstIn(35)", "mnu_V3BkIn(35)" and
  // "mnu_V3BkOut(35)". The lambdas capture version by value because they run long after the loop
  // variable is gone.
  for (int version : {30, 35, 40}) {
    const std::string v = std::to_string(version);
    commands.add("mnu_V3MstIn(" + v + ")",
                 [version](manager::screens::ManagerCommandContext& ctx) { importMasters(ctx, version); });
    commands.add("mnu_V3BkIn(" + v + ")",
                 [version](manager::screens::ManagerCommandContext& ctx) { importProject(ctx, version); });
    commands.add("mnu_V3BkOut(" + v + ")",
                 [version](manager::screens::ManagerCommandContext& ctx) { exportProject(ctx, version); });
  }
}

// Gives other imports access to importEnvironment, which is local to this file, so that all of
// them build the environment in one way.
new_project::NewProjectEnvironment newProjectEnvironment(manager::screens::ManagerCommandContext& ctx,
                                                         platform::progress::ProgressSink& progress) {
  return importEnvironment(ctx, progress);
}

}  // namespace estimator::project::convert::screens
