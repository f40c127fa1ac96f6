#pragma once
// The export of a project to a plan data set: the checks, then every file of the set written
// whole, the section-list file last; the added-marks file of the last editing goes once the
// section-list file is in place.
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
