#include "estimator/shell/lookups/input_checks.h"

#include <string>

namespace estimator::shell::lookups {

using platform::db::Connection;

bool ErrorFE_Chk(Connection& project) {
  return project.query("SELECT エラーＮＯ FROM エラーリスト WHERE レベル = 'F' OR レベル = 'E' LIMIT 1").empty();
}

int SkippedRows_Count(Connection& project) {
  std::string sql = "SELECT COUNT(*) FROM エラーリスト WHERE エラーNO IN (";
  std::vector<platform::db::Value> codes;
  for (std::string_view c : kSkippedRowCodes) {
    sql += codes.empty() ? "?" : ", ?";
    codes.emplace_back(std::string(c));
  }
  return static_cast<int>(platform::db::asInt(project.query(sql + ")", codes)[0][0]));
}

void YukaList_SweMark(Connection& project) {
  // The fields in the order the floor list lays them out: 短辺上, 長辺上, 短辺下, 長辺下, each by
  // 端部, 中央, 柱列. A blank field is one space; the text collation also takes '' for it.
  static const std::string sql = [] {
    std::string where;
    for (const char* side : {"短辺上", "長辺上", "短辺下", "長辺下"})
      for (const char* zone : {"端部", "中央", "柱列"})
        for (const char* field : {"材種１", "径１", "材種２", "径２", "ピッチ"}) {
          if (!where.empty()) where += " AND ";
          where += std::string(side) + zone + field + " = ' '";
        }
    return "UPDATE 床一般リスト SET ＳＷＥ = 'X' WHERE " + where;
  }();
  project.exec(sql);
}

}  // namespace estimator::shell::lookups
