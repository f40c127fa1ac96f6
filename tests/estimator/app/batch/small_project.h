#pragma once
// A small input the checks accept: storeys F and 1 under a roof row, concrete A.
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace tests {

// Storey rows of the given names (right-aligned, "F " first) under a roof row; concrete A, no slab.
inline void fillSmallProjectStoreys(platform::db::Connection& db, const std::vector<std::string>& storeys) {
  db.exec("DELETE FROM 階基準");
  int key = 0;
  for (std::size_t i = 0; i <= storeys.size(); ++i) {
    ++key;
    const bool roof = i == storeys.size();
    const bool footing = !roof && storeys[i] == "F ";
    const std::string name = roof ? "  " : storeys[i];
    db.exec("INSERT INTO 階基準 (キー, SEQ, 区分Ａ５, 階垂直, 階水平, 階高, 面積, コンクリート垂直, コンクリート水平, 基礎台数, 柱台数, "
            "大梁部位, 大梁記号寸法, 大梁延長, 小梁部位, 小梁記号寸法, 小梁延長, スラブ記号, 壁延長) "
            "VALUES (?1, ?2, 'A5', ?3, ?4, ?5, ?6, ?7, 'A', '   ', '   ', '  ', ?8, '    ', '  ', ?9, '    ', ?9, '    ')",
            {std::int64_t{key}, "   " + std::to_string(key), name, std::string(roof ? "R " : "  "),
             std::string(roof ? "     " : footing ? "  500" : " 3500"), std::string(roof ? "     " : "  100"), std::string(roof ? " " : "A"),
             std::string(roof ? "        " : footing ? "       0" : "     700"), std::string(roof ? "        " : "       0")});
  }
}

inline void fillSmallProject(platform::db::Connection& db) {
  db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 選択区分) VALUES ('A', 1)");
  fillSmallProjectStoreys(db, {"F ", " 1"});
}

}  // namespace tests
