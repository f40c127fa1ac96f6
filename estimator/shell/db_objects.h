#pragma once
// Existence tests on database objects. Names are table and column names of the system, never
// input; both widths of a name find the same object.
#include <string_view>

#include "platform/db/connection.h"

namespace estimator::shell {

// Number of objects of that name (0: none).
int Table_Chk(platform::db::Connection& conn, std::string_view name);
// True when the table has the column.
bool Column_Chk(platform::db::Connection& conn, std::string_view table, std::string_view column);

}  // namespace estimator::shell
