#pragma once
// The project manager's "CSV出力(&V)..." and "リストCSV出力(&L)..." items: the CSV export dialog and
// the list dump dialog for the project selected in the register, under the CSV export's activity
// (307) in the shared lock table.
#include "estimator/project/manager/screens/manager_commands.h"

namespace estimator::output::csv::screens {

void registerManagerCommands(project::manager::screens::ManagerCommands& commands);

}  // namespace estimator::output::csv::screens
