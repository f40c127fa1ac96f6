#pragma once
// The project manager's items of the old-version imports (外部入出力): the masters of versions
// 3.0, 3.5 and 4.0 (Frm_V3MstIn, then the import under processing number 312) and their
// projects (the old database file chosen, Frm_BKCNV for the new name, then the import into a
// new project of the current folder).
#include <string>

#include "estimator/project/connection_state.h"
#include "estimator/project/manager/screens/manager_commands.h"
#include "estimator/project/new_project/new_project.h"

namespace estimator::project::convert::screens {

void registerManagerCommands(manager::screens::ManagerCommands& commands);

// The folder an old version's databases are looked for in first (the server's folder of the
// version's kind: 30 and 35 their data folders, 40 the TEMP\LZH folder), relative to the root.
std::string oldVersionFolder(const ConnectionState& state, int version);

// The environment of a project made by an import from the manager, on either engine (the other
// imports of 外部入出力 make theirs by it too).
new_project::NewProjectEnvironment newProjectEnvironment(manager::screens::ManagerCommandContext& ctx,
                                                         platform::progress::ProgressSink& progress);

}  // namespace estimator::project::convert::screens
