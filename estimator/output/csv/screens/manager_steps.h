#pragma once
// What the project manager's export items do first for the project selected in the register:
// its connection and element names, then the dialog under the export's activity in the shared
// lock table (refused while another user has the project in use).
#include <functional>
#include <memory>
#include <string>

#include "estimator/project/manager/screens/manager_commands.h"
#include "estimator/shell/element_names/element_names.h"
#include "platform/db/connection.h"

namespace estimator::output::csv::screens {

struct SelectedProject {
  std::string name, dbName;
  std::unique_ptr<platform::db::Connection> conn;
  shell::element_names::ElementNames names;
};

// False (after saying why) when no project is selected, it cannot be opened, or it has not been
// calculated since it came (物件概要１ lacks 国際鉄筋フラグ).
bool openSelectedProject(project::manager::screens::ManagerCommandContext& ctx, SelectedProject& p);

// Runs show while the user's row holds `activity` on the project; given back after.
void underActivity(project::manager::screens::ManagerCommandContext& ctx, int activity, const std::string& dbName,
                   const std::function<void()>& show);

}  // namespace estimator::output::csv::screens
