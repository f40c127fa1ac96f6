#include "estimator/shell/lookups/material_positions.h"

#include <functional>
#include <string>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/project_conditions.h"

namespace estimator::shell::lookups {

using platform::db::Connection;

namespace {

int positionOf(Connection& conn, std::string_view sql, const std::function<bool(const std::string&)>& matches) {
  const auto rows = conn.query(sql);
  int n = 0;
  for (const auto row : rows) {
    ++n;
    if (matches(platform::db::asText(row[0]))) return n;
  }
  return 0;
}

}  // namespace

int Katawaku_Pos(Connection& project, std::string_view kind) {
  return positionOf(project,
                    "SELECT 型枠種別, 変更名称 FROM 物件概要３型枠 WHERE 選択区分 = 1 ORDER BY 型枠種別",
                    [&](const std::string& v) { return v == kind; });
}

int Con_Pos(Connection& project, std::string_view strength) {
  // The strength as stored (no trimming, no collation).
  int n = 0;
  for (const ConcreteRow& r : readConcretes(project, ConcreteChoice::Selected)) {
    ++n;
    if (r.strength == strength) return n;
  }
  return 0;
}

int Zaisyu_Pos(Connection& project, std::string_view grade) {
  const std::string wanted = trimSpaces(grade);
  return positionOf(project, "SELECT 材種コード FROM 物件概要３鉄筋 WHERE 選択区分 = 1 ORDER BY 材種コード",
                    [&](const std::string& v) { return trimSpaces(v) == wanted; });
}

}  // namespace estimator::shell::lookups
