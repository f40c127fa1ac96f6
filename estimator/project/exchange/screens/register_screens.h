#pragma once
// The project manager's items of the version exchange files (外部入出力): the export of the
// selected project for 7.0 and 9.0 (6.0 and 6.5 behind hidden rows) through FS_DWrite, and the
// import of a 7.0 or 9.0 project file into a new project of the current folder through FS_DRead.
#include "estimator/project/manager/screens/manager_commands.h"

namespace estimator::project::exchange::screens {

void registerManagerCommands(manager::screens::ManagerCommands& commands);

}  // namespace estimator::project::exchange::screens
