/*
 * Finds which build-out setting applies by reading the pointer row, then confirming that the row
 * it names exists, with 1 as the answer whenever a step fails.
 */
#include "estimator/shell/lookups/beam_buildout_pointer.h"

#include <cstdint>
#include <string>

#include "estimator/shell/field_text.h"

namespace estimator::shell::lookups {

namespace db = platform::db;

int beamBuildoutSettingInForce(db::Connection& conn) {
  const db::Rows pointer = conn.query("SELECT 主筋名称 FROM 梁フカシ基準 WHERE キー = 0");
  if (pointer.empty()) return 1;
  const std::string t = trimSpaces(db::asText(pointer[0][0], ""));
  // Nine digits at most keep the number within int, so std::stoi cannot throw.
  if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos) return 1;
  const int n = std::stoi(t);
  if (n < 1) return 1;  // 0 is the pointer row itself
  const db::Rows row = conn.query("SELECT キー FROM 梁フカシ基準 WHERE キー = ?", {std::int64_t(n)});
  return row.empty() ? 1 : n;
}

}  // namespace estimator::shell::lookups
