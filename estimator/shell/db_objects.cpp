/*
 * Passes existence questions on to the connection and sorts errors into those answered with the
 * repair hint and those told in their own words.
 */
#include "estimator/shell/db_objects.h"

#include "platform/db/error.h"

namespace estimator::shell {

int Table_Chk(platform::db::Connection& conn, std::string_view name) { return conn.tableExists(name) ? 1 : 0; }

bool Column_Chk(platform::db::Connection& conn, std::string_view table, std::string_view column) {
  return conn.columnExists(table, column);
}

bool needsRepair(const std::exception& error) {
  // The pointer cast gives null for other exception classes, which then simply need no repair.
  const auto* e = dynamic_cast<const platform::db::Error*>(&error);
  return e && (e->kind() == platform::db::ErrorKind::NoTable || e->kind() == platform::db::ErrorKind::DbUnavailable);
}

std::string errorText(const std::exception& error) {
  return needsRepair(error) ? std::string(kRepairHint) : std::string(error.what());
}

}  // namespace estimator::shell
