#pragma once
// The project manager's "MERIDAN標準TXT出力(&T)..." item and its tool button: the cost-estimating
// text file's dialog for the project selected in the register, under the activity 308.
#include "estimator/project/manager/screens/manager_commands.h"

namespace estimator::output::meridan::screens {

void registerManagerCommands(project::manager::screens::ManagerCommands& commands);

}  // namespace estimator::output::meridan::screens
