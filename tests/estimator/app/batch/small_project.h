#pragma once
// A small input the checks accept: storeys F and 1 under a roof row, concrete A.
#include <string>

#include "platform/db/connection.h"

namespace tests {

inline void fillSmallProject(platform::db::Connection& db) {
  db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 選択区分) VALUES ('A', 1)");
  const char* rows[][4] = {{"F ", "  500", "       0", "A"}, {" 1", " 3500", "     700", "A"}, {"  ", "     ", "        ", " "}};
  int key = 0;
  for (const auto& r : rows) {
    ++key;
    const bool roof = std::string(r[0]) == "  ";
    db.exec("INSERT INTO 階基準 (キー, SEQ, 区分Ａ５, 階垂直, 階水平, 階高, 面積, コンクリート垂直, コンクリート水平, 基礎台数, 柱台数, "
            "大梁部位, 大梁記号寸法, 大梁延長, 小梁部位, 小梁記号寸法, 小梁延長, スラブ記号, 壁延長) "
            "VALUES (?1, ?2, 'A5', ?3, ?4, ?5, ?6, ?7, 'A', '   ', '   ', '  ', ?8, '    ', '  ', ?9, '    ', ?9, '    ')",
            {std::int64_t{key}, "   " + std::to_string(key), std::string(r[0]), std::string(roof ? "R " : "  "),
             std::string(r[1]), std::string(roof ? "     " : "  100"), std::string(r[3]), std::string(r[2]),
             std::string(roof ? "        " : "       0")});
  }
}

}  // namespace tests
