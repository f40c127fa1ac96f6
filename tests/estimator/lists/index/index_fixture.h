#pragma once
// A small project for the index build tests: seven storeys, a few steel grades and element
// letters, one row of each standard; list rows are added field by field, and the index is read
// back as text per column ("NULL" for Null) to compare with the rows a case expects.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "estimator/lists/index/index_builders.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "tests/estimator/shell/run/run_fixture.h"

namespace tests {

using Fields = std::vector<std::pair<std::string, std::string>>;
using TextRows = std::vector<std::vector<std::string>>;

// Storeys by code: 1 "B1", 2 "1" ... 5 "4", 6 "5" (horizontal name "PH"), 7 "PH" (horizontal
// name "R"). Concrete vertical/horizontal: A/B on 1-2, C/D on 3-4, E/F on 5-7.
class IndexProject {
 public:
  IndexProject() {
    auto& c = db.conn();
    const char* storeys[][4] = {{"B1", "B1", "A", "B"}, {"1", "1", "A", "B"}, {"2", "2", "C", "D"}, {"3", "3", "C", "D"},
                                {"4", "4", "E", "F"},   {"5", "PH", "E", "F"}, {"PH", "R", "E", "F"}};
    int key = 0;
    for (const auto& s : storeys)
      c.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平, コンクリート垂直, コンクリート水平) VALUES (?1, ?2, ?3, ?4, ?5)",
             {std::int64_t{++key}, std::string(s[0]), std::string(s[1]), std::string(s[2]), std::string(s[3])});
    const std::tuple<const char*, int, const char*> grades[] = {{"A", 13, "1"}, {"A", 22, "2"}, {"C", 22, "3"},
                                                                {"E", 22, "4"}, {"B", 25, "5"}, {"D", 25, "6"},
                                                                {"A", 10, "7"}, {"C", 10, "8"},
                                                                {"B", 10, "9"}, {"B", 13, "8"}};
    for (const auto& [con, d, g] : grades)
      c.exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES (?1, ?2, ?3)",
             {std::string(con), std::int64_t{d}, std::string(g)});
    const std::pair<int, const char*> letters[] = {{1, "F"}, {3, "FG"}, {4, "FB"}, {6, "C"}, {7, "G"}, {8, "B"}, {9, "S"}};
    for (const auto& [code, l] : letters)
      c.exec("INSERT INTO 部位名称 (部位コード, 部位文字) VALUES (?1, ?2)", {std::int64_t{code}, std::string(l)});
    c.exec("DELETE FROM 計算情報");
    c.exec("INSERT INTO 計算情報 (キー, 参照機能, トップコン厚, 定尺計算有無, 床計算) VALUES (1, 0, 50, 0, 3)");
    c.exec("DELETE FROM 柱基準");
    c.exec("INSERT INTO 柱基準 (キー, フープ一般タイプ, フープ一般径, フープ一般ピッチ, フープ仕口タイプ, フープ仕口径, "
           "フープ仕口ピッチ, ダイヤタイプ, ダイヤ径, ダイヤピッチ) VALUES (1, 'A', '10', '100', 'B', '13', '150', 'D', '10', '200')");
    c.exec("DELETE FROM 床基準");
    c.exec("INSERT INTO 床基準 (キー, 受筋計算, 受筋材種コード, 受筋径, 礎版受筋計算, 礎版受筋材種コード, 礎版受筋径) "
           "VALUES (1, 0, 'R', 10, 1, 'T', 13)");
    c.exec("DELETE FROM 壁基準");
    c.exec("INSERT INTO 壁基準 (キー, 巾止径, 巾止ピッチ, 開口補強縦径, 開口補強縦本数, 開口補強横径, 開口補強横本数, "
           "開口補強斜径, 開口補強斜本数, コ補強上下径, コ補強上下本数, コ補強縦径, コ補強縦本数) "
           "VALUES (1, '10', '1000', '13', '2', '13', '3', '10', '4', '22', '5', '13', '6')");
    c.exec("DELETE FROM 梁基準");
    c.exec("INSERT INTO 梁基準 (キー, 腹般成長さ, 腹般本数, 腹般径, 巾止般径, 巾止般ピッチ, 二受般径, 二受般ピッチ, ST般中径, "
           "ST般中ピッチ, ST般中形式, ST般中1本数, ST般中5溶接, ST般外5溶接, ST般内5溶接, 腹地成長さ, 腹地本数, 腹地径, "
           "ST地中径, ST地中ピッチ, ST地中形式, ST地中1本数, ST地中5溶接, ST地外5溶接, ST地内5溶接, 巾止地径, 巾止地ピッチ, "
           "二受地径, 二受地ピッチ) VALUES (1, '600', '2', '10', '10', '1000', '25', '100', '10', '200', '1', '2', '0', '1', "
           "'3', '800', '4', '13', '13', '150', '2', '4', '5', '6', '7', '13', ' 900', '13', '120')");
  }

  platform::db::Connection& conn() { return db.conn(); }

  // Adds a list row with the next キー; fields not named stay Null.
  void addListRow(const std::string& list, const Fields& fields) {
    std::string cols = "キー", params = "?1";
    std::vector<platform::db::Value> args{std::int64_t{++keys_[list]}};
    for (const auto& [name, value] : fields) {
      cols += ", " + name;
      args.push_back(value);
      params += ", ?" + std::to_string(args.size());
    }
    conn().exec("INSERT INTO " + list + " (" + cols + ") VALUES (" + params + ")", args);
  }

  // The storey cache as the run loads it.
  estimator::shell::lookups::StoreyCache& storeys() {
    cache_.KaiKijun_Load(conn());
    return cache_;
  }

  // The index's columns, row by row in write order.
  TextRows read(const std::string& index, const std::vector<std::string>& columns) {
    std::string cols;
    for (const auto& c : columns) cols += (cols.empty() ? "" : ", ") + c;
    TextRows out;
    for (const auto row : conn().query("SELECT " + cols + " FROM " + index + " ORDER BY rowid")) {
      std::vector<std::string> r;
      for (std::size_t i = 0; i < columns.size(); ++i)
        r.push_back(platform::db::isNull(row[i]) ? "NULL" : platform::db::asText(row[i]));
      out.push_back(std::move(r));
    }
    return out;
  }

  ProjectCopy db;

 private:
  std::map<std::string, std::int64_t> keys_;
  estimator::shell::lookups::StoreyCache cache_;
};

// A builder run on the project with a progress that records items and can cancel.
struct BuildRun {
  estimator::lists::index::BuildResult operator()(IndexProject& p,
                                                  estimator::lists::index::BuildResult (*builder)(estimator::lists::index::BuildServices&)) {
    estimator::lists::index::BuildServices s{p.conn(), progress, p.storeys(), {}};
    return builder(s);
  }
  platform::progress::NullProgress progress;
};

// One row of a builder's table of cases: list rows in, the named index columns out.
struct IndexCase {
  const char* name;
  std::vector<Fields> rows;
  std::vector<std::string> columns;
  TextRows expected;
  std::function<void(IndexProject&)> arrange = {};
};
inline std::ostream& operator<<(std::ostream& os, const IndexCase& c) { return os << c.name; }

// Writes the rows into `list`, runs the builder (it must succeed) and reads `columns` of `index`.
inline TextRows buildAndRead(IndexProject& p, const char* list,
                             estimator::lists::index::BuildResult (*builder)(estimator::lists::index::BuildServices&),
                             const char* index, const std::vector<Fields>& rows,
                             const std::vector<std::string>& columns) {
  for (const auto& r : rows) p.addListRow(list, r);
  BuildRun run;
  EXPECT_EQ(run(p, builder), estimator::lists::index::BuildResult::Built);
  return p.read(index, columns);
}

}  // namespace tests
