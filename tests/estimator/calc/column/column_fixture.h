#pragma once
// A small project for the column calculation tests: storeys F, 1, 2, 3, 4 (codes 1 to 5) with
// heights, girders and slab marks; 計算情報 with the stock-length calculation off and 床計算 2;
// concrete and formwork measured, bars not. List index and take-off rows are written directly,
// field by field; results are read back as text, one string per row.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "estimator/calc/calculation_steps.h"
#include "estimator/calc/column/column_steps.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "platform/progress/progress_sink.h"
#include "tests/estimator/calc/support/element_fixture.h"
#include "tests/estimator/shell/run/run_fixture.h"
#include "tests/support/scripted_prompt.h"

namespace tests {

class ColumnProject : public ElementProject {
 public:
  ColumnProject() {
    auto& c = conn();
    const char* storeys[][5] = {{"F", "1500", "", "", "FS1"},
                                {"1", "3500", "G", "G1", "S1"},
                                {"2", "3000", "", "750", "S2"},
                                {"3", "3000", "", "", "S3"},
                                {"4", "3000", "", "", "       0"}};
    int key = 0;
    for (const auto& s : storeys)
      c.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 階高, 大梁部位, 大梁記号寸法, スラブ記号, コンクリート垂直, コンクリート水平) "
             "VALUES (?1, ?2, ?3, ?3, ?4, ?5, ?6, ?7, 'A', 'B')",
             {std::int64_t{++key}, std::string(4 - std::to_string(key).size(), ' ') + std::to_string(key), std::string(s[0]),
              std::string(s[1]), std::string(s[2]), std::string(s[3]), std::string(s[4])});
    c.exec("DELETE FROM 計算情報");
    c.exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 床計算, 柱主筋材種判断, 柱径違いフラグ) VALUES (1, 0, 2, 0, 0)");
    c.exec("DELETE FROM 物件概要２");
    c.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 0)");
    c.exec("DELETE FROM 計算書鉄筋名称");
    for (int item = 1; item <= 15; ++item)
      c.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 変更名称) VALUES (6, ?1, ?2)", {std::int64_t{item}, "柱" + std::to_string(item)});
    c.exec("DELETE FROM 部位名称");
    for (int code = 1; code <= 15; ++code)
      c.exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (?1, ?2, ?1, ?3)",
             {std::int64_t{code}, "E" + std::to_string(code), std::int64_t{code == 6 || code == 10 ? 0 : 1}});
  }

  // A 柱リスト索引 row: a 600 × 800 RC column of strength "A", formwork kind "1", unless the
  // fields say otherwise.
  void addIndex(int storey, const std::string& mark, const Fields& extra = {}) {
    Fields f{{"部位コード", std::int64_t{6}}, {"階コード", std::int64_t{storey}}, {"記号", mark},
             {"コンクリート強度", std::string("A")}, {"型枠種別", std::string("1")}, {"形状コード", std::string(" ")},
             {"断面短辺", platform::numeric::Currency::parse("0.6")}, {"断面長辺", platform::numeric::Currency::parse("0.8")},
             {"記号印刷", std::string(" ")}, {"集計部位コード", std::int64_t{6}}, {"柱種別コード", std::int64_t{1}}};
    merge(f, extra);
    insert("柱リスト索引", f);
  }
  // A 柱拾い line header ("T") with count 2, and its data rows.
  void addLine(const std::string& mark, const std::string& count = " 2", const Fields& extra = {}) {
    Fields f{{"Ｔ", std::string("T")}, {"記号", mark}, {"通り名２", std::string("Y1")}, {"台数", count}};
    merge(f, extra);
    addTakeoff(f);
  }
  void addRow(const std::string& mark, const std::string& from, const std::string& to, const Fields& extra = {}) {
    Fields f{{"Ｔ", std::string(" ")}, {"記号", mark}, {"階１", from}, {"階２", to}};
    merge(f, extra);
    addTakeoff(f);
  }
  void addTakeoff(Fields f) {
    Fields keys = nextKeys();
    f.insert(f.begin(), keys.begin(), keys.end());
    takeoff_.push_back(f);
  }
  // Writes the take-off rows (in reverse order when asked: the rows keep their キー).
  void writeTakeoff(bool reversed = false) { ElementProject::writeTakeoff("柱拾い", reversed); }

  // The column step as the run calls it.
  void run() {
    writeTakeoff();
    loadCaches();
    estimator::calc::runColumnStep(conn(), progress, prompt, caches_, band);
  }

  // A context for calling one step directly on a work row.
  estimator::calc::column::ColumnRun context() {
    loadCaches();
    estimator::calc::column::ColumnRun ctx(conn(), caches_.storey, band);
    ctx.barNames = &caches_.tekkinMeisyo;
    ctx.anchorage = &caches_.teichaku;
    ctx.prompt = &prompt;
    return ctx;
  }
  using ElementProject::loadCaches;

  // The column's rows show a value computed in SQL as it comes, unless asked.
  std::vector<std::string> dump(const std::string& sql, bool doublesAsMoney = false) {
    return ElementProject::dump(sql, doublesAsMoney);
  }

  platform::progress::NullProgress progress;
  ScriptedPrompt prompt;
  estimator::shell::KizamiBand band;

};

// A work row for calling a step directly: C1 at storey 3 of a line whose lowest storey is 1,
// 台数 2, 階高 3.5, 梁成 0.9, 600 × 800, kinds 1111, RC; fields override by name.
inline estimator::calc::column::WorkRow workRow(const Fields& fields = {}) {
  using estimator::calc::column::kWorkColumnNames;
  using platform::numeric::Currency;
  estimator::calc::column::WorkRow w;
  const Fields defaults{{"キー", std::int64_t{1}}, {"記号", std::string("C1")}, {"階", std::int64_t{3}},
                        {"台数", std::int64_t{2}}, {"間柱", std::string(" ")}, {"階高", Currency::parse("3.5")},
                        {"基礎高", Currency()}, {"梁成", Currency::parse("0.9")}, {"床記号", std::string(" ")},
                        {"記号印刷", std::string(" ")}, {"集計部位コード", std::int64_t{6}}, {"型枠Ｘ①", std::string("1")},
                        {"型枠Ｘ②", std::string("1")}, {"型枠Ｙ①", std::string("1")}, {"型枠Ｙ②", std::string("1")},
                        {"コンクリート強度", std::string("A")}, {"形状コード", std::string(" ")},
                        {"断面短辺", Currency::parse("0.6")}, {"断面長辺", Currency::parse("0.8")},
                        {"パネルゾーン高さ", std::int64_t{0}}, {"高所分高さ", std::int64_t{0}}, {"柱種別コード", std::int64_t{1}},
                        {"躯体区分コード", std::int64_t{1}}};
  auto set = [&](const std::string& name, const platform::db::Value& v) {
    for (std::size_t i = 0; i < kWorkColumnNames.size(); ++i)
      if (kWorkColumnNames[i] == name) {
        w[i] = v;
        return;
      }
    ADD_FAILURE() << "no work field " << name;
  };
  for (const auto& [n, v] : defaults) set(n, v);
  for (const auto& [n, v] : fields) set(n, v);
  return w;
}

}  // namespace tests
