#pragma once
// A throw-away project database with the project's tables, and short ways to add the rows the
// export reads.
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/db/connection.h"
#include "tests/support/temp_dir.h"

namespace tests {

class ExportProject {
 public:
  ExportProject();
  platform::db::Connection& conn() { return conn_; }
  // The project's database file.
  std::filesystem::path file() const { return dir_ / "Q80_テスト.mdf"; }
  const TempDir& dir() const { return dir_; }

  // A storey row: vertical, horizontal and height; other columns by name.
  void storey(int key, const std::string& vertical, const std::string& horizontal, const std::string& height,
              std::initializer_list<std::pair<const char*, std::string>> more = {});
  // F, 1, 2 (heights 1500, 3500, 3500) and a last row "R " with a concrete strength.
  void threeStoreys();
  // Storeys F, 1, 2, R and a row or two of every list the export reads.
  void fillEveryList();
  // A row of any table, columns by name (キー given or the next one).
  void row(const std::string& table, std::initializer_list<std::pair<const char*, std::string>> cols);

 private:
  TempDir dir_;
  platform::db::Connection conn_;
};

}  // namespace tests
