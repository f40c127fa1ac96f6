#pragma once
// The calculation run bound to the main frame of an open project: the frame's command
// "mnu_KKEISAN" (also btnCulc and SSCommand1(12)) runs Keisan_Run with the project's lock 36,
// the frame's enabling, the check scope window, the step list "計算実行経過" and the progress
// window "メッセージ".
//
// One FrameRun lives as long as the program: it owns the registry of calculation steps (each
// subsystem adds its steps when it is part of the program) and the run's process-wide values
// and caches, and installs the command into every frame it is given.
#include <QPointer>
#include <QStringList>
#include <memory>

#include "estimator/project/frame_context.h"
#include "estimator/app/frame/mdifrm_menu.h"
#include "estimator/shell/run/calculation_run.h"
#include "ui/services/steps_window.h"

namespace estimator::app::run_screens {

// The captions of the step list by label index.
const QStringList& runTimeCaptions();

// RunLocks on the open project's screen locks.
class FrameRunLocks : public shell::run::RunLocks {
 public:
  explicit FrameRunLocks(project::FrameContext& ctx) : ctx_(ctx) {}
  bool takeRunLock(std::string& refusal) override;
  void releaseRunLock() override;

 private:
  project::FrameContext& ctx_;
};

// RunHost on the main frame and the control layer's windows.
class FrameRunHost : public shell::run::RunHost {
 public:
  FrameRunHost(frame::MDIFrm_MENU& frame, project::FrameContext& ctx) : frame_(frame), ctx_(ctx) {}
  ~FrameRunHost() override;

  int chooseCheckScope() override;
  void touchRegister() override;
  void BtnEnabledCTL(const std::string& code, int flag) override;
  void setBusy(bool busy) override;
  void runTimeOpen() override;
  void runTimeGrey(int label) override;
  void runTimeClose() override;
  void processEvents() override;
  void printResults() override;
  bool canPrint() const override;

  // Frm_RunTime while the run shows it.
  ui::StepsWindow* runTime() const { return runTime_; }

 private:
  frame::MDIFrm_MENU& frame_;
  project::FrameContext& ctx_;
  QPointer<ui::StepsWindow> runTime_;
  int busy_ = 0;
};

class FrameRun {
 public:
  shell::run::StepRegistry& steps() { return steps_; }
  shell::run::RunState& state() { return state_; }

  // Puts the run behind the frame's command "mnu_KKEISAN".
  void install(frame::MDIFrm_MENU& frame, project::FrameContext& ctx);

  // MDIFrm_MENU.Keisan_Run on that frame.
  shell::run::RunOutcome Keisan_Run(frame::MDIFrm_MENU& frame, project::FrameContext& ctx);

  // The step list of the run under way (nullptr between runs), for the steps' own checks.
  ui::StepsWindow* runTime() const { return host_ ? host_->runTime() : nullptr; }
  bool running() const { return host_ != nullptr; }

 private:
  shell::run::StepRegistry steps_;
  shell::run::RunState state_;
  FrameRunHost* host_ = nullptr;
};

}  // namespace estimator::app::run_screens
