/*
 * Runs the calculation from a main frame's command and supplies what the run needs from the
 * program around it. The command calls Keisan_Run, which builds a host and a lock object on the
 * stack, lends them to the shared run routine together with the project connection, and drops them
 * when it returns. While a run is under way host_ points at that host, which both blocks a second
 * run and lets others reach the step list. The steps and the run state outlive each run.
 */
#include "estimator/app/run_screens/frame_run.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include "estimator/project/header/overview_records.h"
#include "estimator/project/project_register.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/run/run_interfaces.h"
#include "estimator/app/run_screens/frm_keisan_select.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "platform/db/error.h"
#include "ui/services/progress_window.h"

namespace estimator::app::run_screens {

namespace {
constexpr int kRunLock = 36;

// Keisan_Run leaves before any lock is touched when no project is open, so this throw covers only
// a lock call made without a connection.
platform::db::Connection& projectOf(project::FrameContext& ctx) {
  if (!ctx.projectConn) throw platform::db::Error(platform::db::ErrorKind::Closed, "物件データベースに接続していません");
  return *ctx.projectConn;
}
}  // namespace

const QStringList& runTimeCaptions() {
  // The position is the label number: 階構成表 is 0, 地下壁 is 7, ボイド is 33. Inserting a caption in the
  // middle shifts every later label.
  static const QStringList captions = {
      "階構成表",   "基礎",       "柱",         "梁",         "床(一般)",     "礎版ハンチ", "壁",
      "地下壁",     "階段",       "床資料作成", "雑資料作成", "基礎計算",     "柱計算",     "梁計算",
      "礎版計算",   "スラブ計算", "床1本計算",  "壁計算",     "階段計算",     "雑計算",     "雑資料計算",
      "派生計算",   "部位階別集計", "部位別集計", "階別集計", "部材別集計",   "定尺集計",   "ﾃﾞｰﾀ書込",
      "ﾃﾞｰﾀﾁｪｯｸ",   "小口型枠集計", "壁式計算", "ﾊﾟﾗﾍﾟｯﾄ",    "ﾊﾟﾗﾍﾟｯﾄ計算",  "ボイド"};
  return captions;
}

// --- locks -----------------------------------------------------------------------------------

bool FrameRunLocks::takeRunLock(std::string& refusal) {
  // Built for this call alone; releaseRunLock builds another, so the two share just the lock
  // number and the login user.
  project::ScreenLocks locks(projectOf(ctx_), ctx_.state.LoginUser, shell::ui_bridge::messagePrompt(),
                             project::Sessions_Liveness(ctx_.catalogue));
  return locks.Haita_TakeAll(kRunLock, refusal);
}

void FrameRunLocks::releaseRunLock() {
  project::ScreenLocks locks(projectOf(ctx_), ctx_.state.LoginUser, shell::ui_bridge::messagePrompt());
  locks.Haita_Clear(kRunLock);  // shows its own error
}

// --- host -------------------------------------------------------------------------------------

FrameRunHost::~FrameRunHost() {
  while (busy_ > 0) setBusy(false);
  // The QPointer is null if the window has already been destroyed, and deleting null does nothing.
  delete runTime_.data();
}

int FrameRunHost::chooseCheckScope() { return Frm_Keisan_Select::Display(&frame_); }

void FrameRunHost::touchRegister() {
  project::DataTbl_TouchOpen([this] { return ctx_.catalogue.open(project::kBasicInfo); }, shell::ui_bridge::messagePrompt(),
                             ctx_.state.ProjectDbName, ctx_.state.CurrentFolder, project::localToday());
}

void FrameRunHost::BtnEnabledCTL(const std::string& code, int flag) { frame_.BtnEnabledCTL(code, flag); }

// Qt stacks override cursors, so each true pushes one and each false pops one. After true, true,
// false the count is 1 and the wait cursor stays; a false at 0 is ignored, which leaves cursors
// set elsewhere alone.
void FrameRunHost::setBusy(bool busy) {
  if (busy) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ++busy_;
  } else if (busy_ > 0) {
    QGuiApplication::restoreOverrideCursor();
    --busy_;
  }
}

void FrameRunHost::runTimeOpen() {
  // A list left from an earlier run goes first, so at most one exists.
  delete runTime_.data();
  runTime_ = new ui::StepsWindow(QStringLiteral("計算実行経過"), runTimeCaptions());
  runTime_->setObjectName(QStringLiteral("Frm_RunTime"));
  // Closing the window only hides it, so later steps can still mark their labels on it.
  runTime_->setAttribute(Qt::WA_DeleteOnClose, false);
  frame_.addFloating(QStringLiteral("Frm_RunTime"), runTime_);
  runTime_->showForRun();
}

void FrameRunHost::runTimeGrey(int label) {
  if (runTime_) runTime_->stepDone(label);
}

void FrameRunHost::runTimeClose() {
  delete runTime_.data();
  runTime_ = nullptr;
}

void FrameRunHost::processEvents() { QCoreApplication::processEvents(); }

void FrameRunHost::printResults() { frame_.runCommand(QStringLiteral("mnu_IINSATU")); }

bool FrameRunHost::canPrint() const { return frame_.hasCommand(QStringLiteral("mnu_IINSATU")); }

// --- the command --------------------------------------------------------------------------------

void FrameRun::install(frame::MDIFrm_MENU& frame, project::FrameContext& ctx) {
  frame::MDIFrm_MENU* f = &frame;
  // The lambda keeps this, the frame and ctx by address, so all three must outlive the command.
  frame.setCommand(QStringLiteral("mnu_KKEISAN"), [this, f, &ctx] { Keisan_Run(*f, ctx); });
}

shell::run::RunOutcome FrameRun::Keisan_Run(frame::MDIFrm_MENU& frame, project::FrameContext& ctx) {
  // A second command while the run lets events through is kept out by the enabling ("ZZ") and
  // the modal progress window; this guards the way round them (a shortcut, a script).
  if (host_) return {};
  if (!ctx.projectConn) return {};
  FrameRunHost host(frame, ctx);
  FrameRunLocks locks(ctx);
  host_ = &host;
  // Declared after host and locks, so it is destroyed before them: host_ is null again before the
  // host dies, also when the run throws.
  struct Reset {
    FrameRunHost*& p;
    ~Reset() { p = nullptr; }
  } reset{host_};
  shell::run::RunServices services{*ctx.projectConn, locks, host, shell::ui_bridge::messagePrompt(), ui::progress()};
  shell::run::RunSettings settings;
  settings.switchMode = ctx.flags.SwitchMode;
  const project::header::ProgramVersion v{};
  settings.version = {v.major, v.minor, v.revision};
  return shell::run::Keisan_Run(services, steps_, state_, settings);
}

}  // namespace estimator::app::run_screens
