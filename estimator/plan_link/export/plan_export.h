#pragma once
// The export of a project to a plan data set: the checks, then the set's nine files written as one
// set (platform/files/file_set.h), with the added-marks file of the last editing and, after a
// storey change, the set's other CSV files going with them: the set is the old one or the new one
// whole, whatever ends the output. A new set is written in its work folder and takes its name
// whole (shell/plan_sets/set_work.h). What a killed output left is settled by the next output
// into the set and by the project list (settlePlanDataRoot).
#include <filesystem>
#include <string>

#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"

namespace estimator::plan_link::plan_export {

struct ExportTarget {
  std::filesystem::path root;  // the plan data root
  std::string setName;         // one folder name below it
  std::string projectDbName;
};

// CadData_Out: 0 when every file was written, 1 when a check refused, the user cancelled or a
// file could not be written (the message has been shown).
int CadData_Out(platform::db::Connection& conn, const ExportTarget& target, shell::UserPrompt& prompt);

}  // namespace estimator::plan_link::plan_export
