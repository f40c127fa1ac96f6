#pragma once
// A project database for the pile sheet: the sheet tables of sheet_fixture.h, the pile list and
// take-off, their error table, the locks and the settings the check and the sheet read (grades
// S and T selected, strengths A and B, unit weights of D10 to D32, stock 6 m / 7 m above D13).
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "estimator/earthwork/piles/pile_input.h"
#include "tests/estimator/earthwork/sheet_fixture.h"

namespace tests {

struct PileDb : SheetDb {
  PileDb() {
    for (const char* t : {"杭リスト", "杭拾い", "杭エラーリスト", "物件排他", "エラー排他", "階基準", "物件単重", "物件概要１",
                          "物件概要３鉄筋", "物件概要３コンクリート", "物件概要６"})
      createTemplateTable(db, t);
    db.exec("INSERT INTO 物件排他 (キー) VALUES (1)");
    db.exec("INSERT INTO 物件概要１ (キー, 国際鉄筋フラグ) VALUES (1, 0)");
    db.exec("INSERT INTO 階基準 (キー, 階垂直, コンクリート垂直) VALUES (1, 'F ', 'A')");
    db.exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 鉄筋大) VALUES (1, 13, 6, 7)");
    for (const char* g : {"S", "T"})
      db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 標準名称, 変更名称, 選択区分) VALUES (?1, ?2, '', 1)",
              {std::string(g), std::string(g) + "D345"});
    db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 標準名称, 変更名称, 選択区分) VALUES ('A', 'Fc21', '', 1)");
    db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 標準名称, 変更名称, 選択区分) VALUES ('B', 'Fc24', '杭Fc24', 1)");
    for (const char* g : {"S", "T"})
      for (auto [d, w] : std::initializer_list<std::pair<int, const char*>>{{10, "0.56"}, {13, "0.995"}, {16, "1.56"}, {19, "2.25"},
                                                                            {22, "3.04"}, {25, "3.98"}, {29, "5.04"}, {32, "6.23"}})
        db.exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES (?1, ?2, ?3)",
                {std::string(g), platform::db::val(d), platform::db::Value(platform::numeric::Currency::parse(w))});
  }

  // A pile-list row: キー, 記号, 区分Ｐ１ and the fields given by column.
  void pile(int key, const std::map<std::string, std::string>& fields) {
    std::string cols = "キー, 区分Ｐ１", marks = "?1, 'P1'";
    std::vector<platform::db::Value> args{platform::db::val(key)};
    for (const auto& [c, v] : fields) {
      cols += ", \"" + c + "\"";
      args.push_back(v);
      marks += ", ?" + std::to_string(args.size());
    }
    db.exec("INSERT INTO 杭リスト (" + cols + ") VALUES (" + marks + ")", args);
  }
  void line(int key, const std::string& mark, const std::string& tip, const std::string& top, const std::string& count) {
    db.exec("INSERT INTO 杭拾い (キー, 記号, 区分Ｐ９, 杭先端, 杭天端, 本数) VALUES (?1, ?2, 'P9', ?3, ?4, ?5)",
            {platform::db::val(key), mark, tip, top, count});
  }
};

}  // namespace tests
