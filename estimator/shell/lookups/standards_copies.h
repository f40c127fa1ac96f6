#pragma once
// Groups of columns that the standards copy between masters and projects carries from the
// current row of a source to a target row. Each routine gives the assignments to make; the
// caller writes them into its target row. Columns copied as numeric carry a value that is not
// numeric text as 0 (a 床補強径 holding "D13" becomes 0).
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::shell::lookups {

struct ColumnAssignment {
  std::string column;
  platform::db::Value value;
};

// Throw LookupError for a Null in a column copied as numeric, naming the column.
std::vector<ColumnAssignment> Copy_SaikaiTeichaku(const platform::db::Rows::Row& source);
std::vector<ColumnAssignment> Copy_CornerTeichaku(const platform::db::Rows::Row& source);
std::vector<ColumnAssignment> Copy_YukaHokyo(const platform::db::Rows::Row& source);
std::vector<ColumnAssignment> Copy_HanchiTeichaku(const platform::db::Rows::Row& source);

}  // namespace estimator::shell::lookups
