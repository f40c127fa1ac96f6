/*
 * Loads the names master's standards in ascending number, trimming the names and turning a read
 * failure into StandardsError.
 */
#include "estimator/standards/master_standards.h"

#include "estimator/shell/field_text.h"
#include "estimator/standards/standards_record.h"

namespace estimator::standards {

std::vector<MasterStandard> readMasterStandards(platform::db::Connection& names) {
  std::vector<MasterStandard> out;
  try {
    for (const auto r : names.query("SELECT コード, 名称 FROM 計算基準名称 ORDER BY コード")) {
      // A skipped row takes no position, so the entries after it move up by one.
      if (platform::db::isNull(r["コード"])) continue;  // no standard can be addressed without its number
      out.push_back({static_cast<int>(r.integer("コード")), shell::trimSpaces(r.text("名称"))});
    }
  } catch (const std::exception& e) {
    throw StandardsError(e.what());
  }
  return out;
}

}  // namespace estimator::standards
