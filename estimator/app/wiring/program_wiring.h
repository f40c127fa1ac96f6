#pragma once
// What the program wires before the login, made once: every area's screens and frame commands,
// the project manager's items of the areas above it and the print program; and what each new
// main frame of a project is given (`installOnFrame`). The program's main makes one and
// registers the run's steps into its calculation (estimator/app/program_steps.h, a floor
// above); the tests that walk the whole program do the same.
#include <functional>

#include "estimator/app/openers/frame_openers.h"
#include "estimator/app/run_screens/frame_run.h"
#include "estimator/output/print/screens/register_screens.h"
#include "estimator/project/manager/screens/manager_commands.h"

namespace estimator::app::frame {
class MDIFrm_MENU;
}
namespace estimator::app::program_host {
class ProgramHost;
}

namespace estimator::app::wiring {

class ProgramWiring {
 public:
  // `host`: the program host of the login, nullptr before it (a registered screen asks it for the
  // open project's context when it opens).
  explicit ProgramWiring(std::function<program_host::ProgramHost*()> host);
  ProgramWiring(const ProgramWiring&) = delete;
  ProgramWiring& operator=(const ProgramWiring&) = delete;

  // The calculation, the screen openers and the frame's own commands of a new frame, before it
  // loads (ProgramHost::onFrameCreated).
  void installOnFrame(frame::MDIFrm_MENU& frame);

  const project::manager::screens::ManagerCommands& managerCommands() const { return managerCommands_; }
  run_screens::FrameRun& calculation() { return calculation_; }

 private:
  std::function<program_host::ProgramHost*()> host_;
  run_screens::FrameRun calculation_;
  openers::FrameOpeners openers_;
  project::manager::screens::ManagerCommands managerCommands_;
  output::print::screens::PrintProgram printing_;
};

}  // namespace estimator::app::wiring
