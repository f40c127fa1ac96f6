#include "estimator/shell/db_objects.h"

namespace estimator::shell {

int Table_Chk(platform::db::Connection& conn, std::string_view name) { return conn.tableExists(name) ? 1 : 0; }

bool Column_Chk(platform::db::Connection& conn, std::string_view table, std::string_view column) {
  return conn.columnExists(table, column);
}

}  // namespace estimator::shell
