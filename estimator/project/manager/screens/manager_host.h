#pragma once
// What the project manager needs of the program that runs it: the shared state it works on and
// the hand-over to the main frame when a project opens. The program's host implements it, so
// the project manager knows nothing of the frame above it.
#include <string>

#include "estimator/project/connection_state.h"
#include "estimator/project/frame_context.h"
#include "estimator/project/manager/screens/manager_commands.h"
#include "platform/config/user_settings.h"
#include "platform/db/catalogue.h"

namespace estimator::project::manager::screens {

class ManagerHost {
 public:
  virtual ~ManagerHost() = default;

  virtual ConnectionState& state() = 0;
  virtual platform::config::UserSettings& settings() = 0;
  virtual platform::db::Catalogue& catalogue() = 0;
  virtual ProgramFlags& flags() = 0;
  virtual FrameContext& context() = 0;

  // ProjectConn for the project, the frame loaded and shown. What the frame's load throws comes
  // back to the caller with the frame gone and ProjectConn closed.
  virtual void openFrame(const std::string& projectDbName) = 0;

  // The period of the running keep-alive timer (the About box's maintenance key); a host
  // without the timer ignores it.
  virtual void setKeepAlivePeriod(int /*milliseconds*/) {}
  // The keep-alive timer off while the masters' restore replaces ＲＣ基本情報, on again after it.
  virtual void setKeepAliveTicking(bool /*on*/) {}

  // The menu items of the areas above the manager, registered by the program's main; none when
  // the host has none.
  virtual const ManagerCommands* commands() const { return nullptr; }
};

}  // namespace estimator::project::manager::screens
