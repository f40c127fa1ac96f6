#pragma once
// What the project manager and the main frame of an open project share: the program's
// connection state, the server's catalogue, the process-wide flags, the element-name cache, the
// guide settings file and the one project connection (ProjectConn). The program holds one of
// each and lends them to the window that is open.
#include <filesystem>
#include <memory>
#include <string>

#include "estimator/project/connection_state.h"
#include "estimator/shell/element_names/element_names.h"
#include "estimator/shell/guide/guide_settings.h"
#include "platform/config/user_settings.h"
#include "platform/db/catalogue.h"
#include "platform/db/connection.h"

namespace estimator::project {

// The flags the program keeps while it runs.
struct ProgramFlags {
  bool SimpleMode = false;         // simple input mode
  int NewProjectFlag = 0;          // 1: the open project has just been created
  bool PlanEditorRunning = false;  // the plan editor runs; the frame may not close
  bool SwitchMode = false;         // "SWITCH" = "1" in the layout file
  bool PreviewOpen = false;        // a report preview of switch mode is open
  bool IntlBarFlag = false;        // the open project uses international bar names
  std::string Cad_LastDataSet;     // the plan data set last chosen in this project
  int DatePrintFlag = 0;           // print the date on reports
  std::string lastErrorText;       // the last error the frame reported
};

struct FrameContext {
  ConnectionState& state;
  platform::config::UserSettings& settings;
  platform::db::Catalogue& catalogue;
  ProgramFlags& flags;
  shell::element_names::ElementNames& elementNames;
  std::unique_ptr<platform::db::Connection>& projectConn;  // ProjectConn: open while a project is

  // The workstation's settings files in its system folder.
  std::filesystem::path systemFile(std::string_view name) const { return state.localPath(state.SystemDir) / std::string(name); }
  shell::guide::GuideSettings guide() const { return shell::guide::GuideSettings(systemFile(shell::guide::kGuideFileName)); }
};

}  // namespace estimator::project
