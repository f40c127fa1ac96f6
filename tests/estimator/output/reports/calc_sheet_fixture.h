#pragma once
// A project with result rows of the calculation sheet: elements 柱 and スラブ, storey 1F, the
// material names, and rows of a take-off item by kind (concrete, bars, any columns).
#include <algorithm>

#include "tests/estimator/output/reports/report_fixture.h"

namespace tests::reports {

using platform::db::val;

class CalcSheetRows : public ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    names.assign({{6, "C", "柱", 1, 0}, {9, "S", "スラブ", 2, 1}});
    db.exec("DELETE FROM 部位名称");
    db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, 変更名称, SEQ, 垂直水平指示) VALUES (6, 'C', '柱', 1, 0), (9, 'S', 'スラブ', 2, 1)");
    db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 変更名称) VALUES ('A', 'Fc24'), ('B', 'Fc27')");
    db.exec("INSERT INTO 物件概要３型枠 (型枠種別, 変更名称) VALUES ('K', '普通')");
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称) VALUES ('1', 'SD295')");
    floor(1, "1F");
  }
  using Value = platform::db::Value;
  using Columns = std::vector<std::pair<const char*, Value>>;
  // One result row of kind `kind` with further columns; a mark "C2" is the take-off item of proof
  // sequence 2.
  void row(int kind, const char* mark, Columns more = {}, int element = 6) {
    Columns c{{"連番", val(++serial_)}, {"部位コード", val(element)}, {"階コード", val(1)}, {"記号", val(mark)},
              {"プルーフＳＥＱ", val(std::string(mark).substr(1))}, {"通り名称", val("X1")}, {"通り連数", val(1)}, {"通り倍数", val(1)},
              {"部材コード", val(kind)}, {"躯体区分コード", val(1)}, {"PC区分コード", val(0)}, {"PC区分コードサブ", val(0)}};
    for (auto& m : more) {
      auto same = std::find_if(c.begin(), c.end(), [&](const auto& x) { return std::string(x.first) == m.first; });
      if (same != c.end())
        same->second = m.second;
      else
        c.push_back(m);
    }
    std::string cols, marks;
    std::vector<Value> values;
    for (auto& [n, v] : c) {
      cols += (cols.empty() ? "" : ", ") + std::string(n);
      marks += marks.empty() ? "?" : ", ?";
      values.push_back(v);
    }
    db.exec("INSERT INTO " + table + " (" + cols + ") VALUES (" + marks + ")", values);
  }
  std::string table = "計算";
  static Value money(const char* v) { return val(platform::numeric::Currency::parse(v)); }
  void concrete(const char* mark, const char* grade = "A", int element = 6) {
    row(1, mark, {{"コンクリート強度", val(grade)}, {"コンクリート高さ", money("0.6")}, {"コンクリート巾", money("0.6")},
                  {"コンクリート長さ", money("3")}, {"コンクリート個所", val(1)}, {"コンクリート倍数", val(1)},
                  {"コンクリート数量", money("1.08")}},
        element);
  }
  void bar(const char* mark, const char* count = "4") {
    row(3, mark, {{"鉄筋名称", val("主筋")}, {"材種コード", val("1")}, {"鉄筋タイプ", val(0)}, {"鉄筋径", val(22)},
                  {"鉄筋合計長さ", money("3.5")}, {"鉄筋本数", money(count)}, {"鉄筋個所", val(1)}, {"鉄筋倍数", val(1)},
                  {"鉄筋数量", money("14")}});
  }
};

}  // namespace tests::reports
