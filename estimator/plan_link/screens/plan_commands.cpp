/*
 * Runs the plan round trip between the project database, a data set folder and the external
 * editor. The commands share one pattern: take a numbered lock, give it back if the user's own
 * error list is open, get a set name, do the work, release the lock. Starting the editor is the
 * one case that outlives its call: it swaps the output lock for the edit lock, and the launcher's
 * finished signal reads the marks back and releases it. The trip object carries paths, user and
 * last set name between the steps; the toolbar commands build a new one for each click.
 */
#include "estimator/plan_link/screens/plan_commands.h"

#include <QApplication>

#include "estimator/plan_link/editor_start.h"
#include "estimator/plan_link/export/added_marks.h"
#include "estimator/plan_link/export/plan_export.h"
#include "estimator/plan_link/screens/frm_cad_in.h"
#include "estimator/plan_link/screens/frm_cad_out.h"
#include "estimator/plan_link/screens/plan_editor_launcher.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "ui/frame/mdi_frame.h"
#include "ui/services/message_service.h"

namespace estimator::plan_link::screens {

using project::screens::ScreenContext;

namespace {

// The output lock covers writing a set, with or without the editor afterwards; the edit lock is
// held while the editor runs. The import lock also changes the wording in refusalText.
constexpr int kOutputLock = 43;
constexpr int kEditLock = 44;
constexpr int kImportLock = 42;

// Qt stacks override cursors, so each set needs its own restore; the destructor does it even when
// the work under it throws.
class Hourglass {
 public:
  Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

// The plan commands' own words for what refused them: the standards change is the project's
// data at work; for the import, the wall and second miscellaneous take-offs (雑拾い２) count as
// work in progress beside the plan and batch jobs.
std::string refusalText(int lock, const project::HaitaRefusal& r) {
  if (r.column == "計算基準変更") return "物件データ： ｢" + r.holder + "｣ は ｢計算基準変更｣ 処理中です。";
  std::string activity = r.column == "伏図入力" ? "伏図取込" : r.column;
  bool job = project::Haita_IsJobColumn(r.column);
  // Refused by 雑拾いＡ, lock 42 reports 雑拾い２ as a job; locks 43 and 44 keep the column's own name and
  // the answer of Haita_IsJobColumn.
  if (lock == kImportLock && (r.column == "壁拾い" || r.column == "雑拾いＡ")) {
    job = true;
    if (r.column == "雑拾いＡ") activity = "雑拾い２";
  }
  return project::Haita_RefusalText(r.holder, activity, job);
}

// Takes the lock with its check; false after the refusal has been shown.
bool take(ScreenContext& ctx, int lock) {
  project::HaitaRefusal refusal;
  if (ctx.locks.Haita_Take(lock, &refusal)) return true;
  // A refusal that names no holder returns false without a box.
  if (!refusal.holder.empty()) ui::refuseUntitled(QString::fromStdString(refusalText(lock, refusal)));
  return false;
}

// The user's own error list is open: the lists it points into must not change under it.
bool ownErrorListOpen(ScreenContext& ctx, const PlanRoundTrip& trip) {
  // ifnull makes a row without a user name compare as the empty string; a plain NULL would equal
  // no login user at all.
  const auto rows = ctx.project.query("SELECT 1 FROM エラー排他 WHERE ifnull(ユーザー名, '') = ?1", {trip.loginUser});
  if (rows.empty()) return false;
  ui::info(QStringLiteral("エラー画面を閉じてください"));
  return true;
}

// The lock taken with its check, then the user's own error list: another user's work is named
// first, and an open error list gives the lock straight back.
bool takeUnlessErrorListOpen(ScreenContext& ctx, const PlanRoundTrip& trip, int lock) {
  if (!take(ctx, lock)) return false;
  bool open = true;
  try {
    open = ownErrorListOpen(ctx, trip);
  } catch (...) {
    ctx.locks.Haita_Clear(lock);
    throw;
  }
  if (open) ctx.locks.Haita_Clear(lock);
  return !open;
}

bool storeysMissing(ScreenContext& ctx) {
  // At least three rows are needed: 2 is refused, 3 passes. count(*) yields a row even for an
  // empty table, so [0][0] is there.
  if (platform::db::asInt(ctx.project.query("SELECT count(*) FROM 階基準")[0][0]) > 2) return false;
  ui::messages().show({QString(),
                       QStringLiteral("階基準ﾃﾞｰﾀを正しく入力してください。(基礎のみの拾いでも、階構成をB0-1-P0 以上に設定してください。)"),
                       ui::Icon::Exclamation});
  return true;
}

int export_(ScreenContext& ctx, PlanRoundTrip& trip, const QString& name) {
  // Remembered before the export runs, so the name stays the last one even if writing fails.
  // Callers take a return of 0 as success.
  trip.lastDataSet = name.toStdString();
  Hourglass busy;
  return plan_export::CadData_Out(ctx.project, {trip.root, name.toStdString(), trip.projectDbName}, shell::ui_bridge::messagePrompt());
}

QWidget* parentOf(ScreenContext& ctx) { return ctx.frame ? static_cast<QWidget*>(ctx.frame) : QApplication::activeWindow(); }

// A data set chosen in the chooser's mode (or the trip's own choice): 1 and its name, else 0.
int chooseSet(ScreenContext& ctx, PlanRoundTrip& trip, int mode, QString& name) {
  if (trip.choose) return trip.choose(name);
  Frm_CAD_In dialog(trip.root, mode, QString::fromStdString(trip.lastDataSet), QString::fromStdString(trip.projectDbName), parentOf(ctx));
  dialog.exec();
  return dialog.result(name);
}

}  // namespace

PlanRoundTrip PlanRoundTrip::of(project::FrameContext& fc) {
  // The values are matched by position, so their order must follow the declaration of
  // PlanRoundTrip.
  return PlanRoundTrip{fc.state.serverPath(fc.state.CadDir), fc.state.localPath(fc.state.SystemDir),
                       PlanEditorLauncher::located(fc.settings.get(project::kSettingsApp, kPlanEditorSection, kPlanEditorKey))
                           .toStdString(),
                       fc.state.ProjectDbName, fc.state.LoginUser,
                       fc.flags.Cad_LastDataSet, fc.flags.PlanEditorRunning};
}

// True means the message has already been shown and the caller just stops.
bool PlanRoundTrip::refusedHere(project::FrameContext& fc) {
  if (!fc.state.onServerEngine()) return false;
  ui::refuse(QStringLiteral("伏図データは、このサーバー（") + QString::fromStdString(fc.state.ServerName) +
             QStringLiteral("）では扱えません。\nこのサーバーには伏図データのフォルダがありません。"));
  return true;
}

// Returns the launcher only when the editor has been started; a refusal, a cancel or a failure
// gives null. The launcher deletes itself at the end of the round trip, so the caller must not
// delete it.
PlanEditorLauncher* Com_Cad_Run(ScreenContext& ctx, PlanRoundTrip& trip) {
  try {
    // The storey check comes first because it takes no lock, so its refusal has nothing to
    // release.
    if (storeysMissing(ctx) || !takeUnlessErrorListOpen(ctx, trip, kOutputLock)) return nullptr;
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return nullptr;
  }
  QString name;
  int chosen = 0;
  // Starts as not written, so a cancel or an exception, which leave it at 1, cannot lead on to the
  // editor.
  int written = 1;
  try {
    if (trip.choose) {
      chosen = trip.choose(name);
    } else {
      Frm_CAD_Out dialog(trip.root, trip.editorProgram, QString::fromStdString(trip.lastDataSet),
                         QString::fromStdString(trip.projectDbName), parentOf(ctx));
      dialog.exec();
      chosen = dialog.result(name);
    }
    if (chosen == 1) written = export_(ctx, trip, name);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  ctx.locks.Haita_Clear(kOutputLock);
  if (chosen != 1 || written != 0) return nullptr;

  // If the edit lock is refused, the exported set stays on disk and only the editor is not opened.
  if (!take(ctx, kEditLock)) return nullptr;
  ctx.buttons("HE", 1);
  auto* launcher = new PlanEditorLauncher(QString::fromStdString(trip.editorProgram.string()), trip.editorRunning);
  const std::filesystem::path folder = trip.root / name.toStdString();
  // The round trip's end: the marks added in the editor go into the lists, then the frame's
  // buttons and lock 44 come back.
  auto end = [&ctx, launcher] {
    ctx.buttons("HE", 0);
    ctx.locks.Haita_Clear(kEditLock);
    launcher->deleteLater();
  };
  // Connected before start() so that an early finish is not missed. The exit code is ignored, and
  // a failed read is shown but still reaches end(), or lock 44 would stay taken.
  QObject::connect(launcher, &PlanEditorLauncher::finished, launcher, [&ctx, folder, end](int) {
    try {
      plan_export::TuikaList_Read(ctx.project, folder, shell::ui_bridge::messagePrompt());
    } catch (const std::exception& e) {
      shell::ui_bridge::dbError(e);
    }
    end();
  });
  if (!launcher->start(QString::fromStdString(trip.systemDir.string()), QString::fromStdString(folder.string()))) {
    // One box for the one failure: the comma's refusal says itself why.
    if (!launcher->refusal().isEmpty()) ui::refuseUntitled(launcher->refusal());
    else ui::messages().show({QString(), QStringLiteral("伏図編集実行エラー"), ui::Icon::Critical});
    // Comes after refusal() has been read, and undoes the button state and lock 44 set before the
    // start.
    end();
    return nullptr;
  }
  return launcher;
}

bool Com_Cad_Out(ScreenContext& ctx, PlanRoundTrip& trip) {
  try {
    if (!takeUnlessErrorListOpen(ctx, trip, kOutputLock)) return false;
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
  bool done = false;
  try {
    QString name;
    // The && keeps a cancelled choice from exporting; a cancel ends quietly with false.
    if (chooseSet(ctx, trip, 4, name) == 1 && export_(ctx, trip, name) == 0) {
      done = true;
      ui::info(QStringLiteral("断面リストデータ出力終了"));
    }
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  ctx.locks.Haita_Clear(kOutputLock);
  return done;
}

// Lock 42 is held for the whole of importDialog, whose answer becomes the result; a refusal, a
// cancel or an exception gives false.
bool Com_Cad_In(ScreenContext& ctx, PlanRoundTrip& trip, const std::function<bool(const QString& name)>& importDialog) {
  try {
    if (!takeUnlessErrorListOpen(ctx, trip, kImportLock)) return false;
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
  bool imported = false;
  try {
    QString name;
    if (chooseSet(ctx, trip, 0, name) == 1) {
      trip.lastDataSet = name.toStdString();
      imported = importDialog(name);
    }
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  ctx.locks.Haita_Clear(kImportLock);
  return imported;
}

void registerCommands(project::screens::OpenerRegistry& openers, std::function<project::FrameContext*()> context) {
  // context is asked at each click, not at registration, and a null answer makes the click do
  // nothing. The server check runs before the trip's paths are built.
  openers.registerCommand("btnCadRun", [context](ScreenContext& ctx) {
    if (project::FrameContext* fc = context(); fc && !PlanRoundTrip::refusedHere(*fc)) {
      PlanRoundTrip trip = PlanRoundTrip::of(*fc);
      Com_Cad_Run(ctx, trip);
    }
  });
  openers.registerCommand("btnCadOut", [context](ScreenContext& ctx) {
    if (project::FrameContext* fc = context(); fc && !PlanRoundTrip::refusedHere(*fc)) {
      PlanRoundTrip trip = PlanRoundTrip::of(*fc);
      Com_Cad_Out(ctx, trip);
    }
  });
}

}  // namespace estimator::plan_link::screens
