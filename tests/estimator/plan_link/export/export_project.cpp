#include "tests/estimator/plan_link/export/export_project.h"

#include <vector>

#include "estimator/data/schema.h"

namespace tests {

using platform::db::Value;

ExportProject::ExportProject() : conn_(platform::db::Connection::openFile(dir_ / "Q80_テスト.mdf", false)) {
  conn_.execScript(estimator::data::projectScript());
  for (const auto& s : estimator::data::sharedTables())
    if (!conn_.tableExists(s.name)) conn_.execScript(s.statement);
}

void ExportProject::storey(int key, const std::string& vertical, const std::string& horizontal, const std::string& height,
                           std::initializer_list<std::pair<const char*, std::string>> more) {
  std::string cols = "キー, 階垂直, 階水平, 階高", marks = "?, ?, ?, ?";
  std::vector<Value> values{std::int64_t{key}, vertical, horizontal, height};
  for (const auto& [c, v] : more) {
    cols += std::string(", ") + c;
    marks += ", ?";
    values.push_back(v);
  }
  conn_.exec("INSERT INTO 階基準 (" + cols + ") VALUES (" + marks + ")", values);
}

void ExportProject::threeStoreys() {
  storey(1, "F ", "  ", " 1500");
  storey(2, " 1", "  ", " 3500");
  storey(3, " 2", "  ", " 3500");
  storey(4, "  ", "R ", "     ", {{"コンクリート水平", "A"}});
}

void ExportProject::row(const std::string& table, std::initializer_list<std::pair<const char*, std::string>> cols) {
  std::string names, marks;
  std::vector<Value> values;
  bool keyed = false;
  for (const auto& [c, v] : cols) {
    keyed = keyed || std::string(c) == "キー";
    names += (names.empty() ? "" : ", ") + std::string(c);
    marks += marks.empty() ? "?" : ", ?";
    values.push_back(v);
  }
  if (!keyed) {
    const auto k = conn_.query("SELECT ifnull(max(キー), 0) + 1 FROM " + table);
    names += ", キー";
    marks += ", ?";
    values.push_back(k[0][0]);
  }
  conn_.exec("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", values);
}

}  // namespace tests
