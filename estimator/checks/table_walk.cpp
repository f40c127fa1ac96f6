/*
 * Small queries and arithmetic that let a table check place its progress bar.
 */
#include "estimator/checks/table_walk.h"

#include <string>

namespace estimator::checks {

// Multiplying before dividing keeps the steps even: row 3 of 7 gives 60 / 7 = 8 above base. With
// no rows the bar stays at base.
int wallProgress(int base, long long n, long long rows) {
  return rows > 0 ? base + static_cast<int>(n * 20 / rows) : base;
}

long long wallRowCount(CheckContext& ctx, std::string_view table, std::string_view where) {
  const auto rows = ctx.project.query("SELECT COUNT(*) FROM " + std::string(table) + (where.empty() ? "" : " WHERE ") +
                                      std::string(where));
  return rows.empty() ? 0 : platform::db::asInt(rows[0][0]);
}

int lastKeyOf(CheckContext& ctx, std::string_view table, std::string_view where) {
  // An empty where leaves the whole clause out.
  const auto rows = ctx.project.query("SELECT キー FROM " + std::string(table) + (where.empty() ? "" : " WHERE ") +
                                      std::string(where) + " ORDER BY キー DESC LIMIT 1");
  return rows.empty() ? 0 : static_cast<int>(platform::db::asInt(rows[0][0]));
}

}  // namespace estimator::checks
