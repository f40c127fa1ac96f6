#pragma once
// The lines of Frm_SysLogin ("システムログイン情報"): one per row of the shared lock table, in the
// table's order: the user, the project and reference names (their "Q80_" taken off when longer
// than four characters; an empty one shows as one blank), and the activity name.
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::project::operations {

struct SystemLoginLine {
  std::string user;
  std::string files;     // project + " " + reference
  std::string activity;  // HaitaCommon_ShoriName of 処理番号, " " when it has none
};

// A database error reaches the caller.
std::vector<SystemLoginLine> systemLogins(platform::db::Connection& basicInfo);

// A lock-table file name as the list shows it.
std::string shownFileName(const std::string& stored);

}  // namespace estimator::project::operations
