#pragma once
// The project manager's items of the version exchange files (外部入出力): the exports of the
// selected project and of the masters through FS_DWrite (6.0 and 6.5 behind hidden rows), the
// imports of a 7.0 or 9.0 project file into a new project of the current folder and of masters
// files through FS_DRead, and the 7.0 plan data take-over through FS_DRead_Husezu.
#include "estimator/project/manager/screens/manager_commands.h"

namespace estimator::project::exchange::screens {

void registerManagerCommands(manager::screens::ManagerCommands& commands);

}  // namespace estimator::project::exchange::screens
