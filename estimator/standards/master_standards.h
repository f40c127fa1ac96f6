#pragma once
// The list of master standards the master menus choose from: the rows of 計算基準名称 of the
// names master, in ascending コード. A master page edits the row whose 計算基準 is the chosen
// entry's position in this list; the per-diameter joint rows are keyed by its コード.
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::standards {

struct MasterStandard {
  int code = 0;      // コード
  std::string name;  // 名称, trimmed
};

// Throws StandardsError when the table cannot be read.
std::vector<MasterStandard> readMasterStandards(platform::db::Connection& names);

}  // namespace estimator::standards
