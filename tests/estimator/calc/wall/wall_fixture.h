#pragma once
// A small project for the wall calculation tests: storeys F, 1, 2, 3, 4 (codes 1 to 5), each
// 3.00 high, storey 1 with a girder size of 600 and storey 2 with the girder mark G1; concrete
// and formwork measured, bars not; opening thresholds of 0.5 m² for concrete and formwork.
// List index and take-off rows are written directly, field by field; results are read back as
// text, one string per row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "estimator/calc/calculation_steps.h"
#include "estimator/calc/wall/wall_step.h"
#include "tests/estimator/calc/column/column_fixture.h"
#include "tests/estimator/calc/support/element_fixture.h"

namespace tests {

class WallProject : public ElementProject {
 public:
  WallProject() {
    auto& c = conn();
    const char* storeys[][4] = {{"F", "3000", "", ""}, {"1", "3000", "", "600"}, {"2", "3000", "G ", "G1"}, {"3", "3000", "", ""},
                                {"4", "3000", "", ""}};
    int key = 0;
    for (const auto& s : storeys)
      c.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 階高, 大梁部位, 大梁記号寸法, コンクリート垂直, コンクリート水平) "
             "VALUES (?1, ?2, ?3, ?3, ?4, ?5, ?6, 'A', 'B')",
             {std::int64_t{++key}, std::string(4 - std::to_string(key).size(), ' ') + std::to_string(key), std::string(s[0]),
              std::string(s[1]), std::string(s[2]), std::string(s[3])});
    setMeasuring(1, 1, 0);
    setThresholds(money("0.5"), money("0.5"));
    setSwitches(1, 0);
    c.exec("DELETE FROM 部位名称");
    for (int code = 1; code <= 15; ++code)
      c.exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (?1, ?2, ?1, ?3)",
             {std::int64_t{code}, "E" + std::to_string(code), std::int64_t{code == 14 ? 1 : 0}});
  }


  void setMeasuring(int concrete, int formwork, int rebar) {
    conn().exec("DELETE FROM 物件概要２");
    conn().exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, ?1, ?2, ?3)",
                {std::int64_t{concrete}, std::int64_t{formwork}, std::int64_t{rebar}});
  }
  // 減分コンクリート２ and 減分型枠開口.
  void setThresholds(const platform::db::Value& concrete, const platform::db::Value& formwork) {
    conn().exec("DELETE FROM 物件概要６");
    conn().exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 鉄筋大, 減分コンクリート２, 減分型枠開口) VALUES (1, 16, 4.5, 6.0, ?1, ?2)",
                {concrete, formwork});
  }
  // 壁基準 開口部型枠計測 and 計算情報 壁止め型枠算出.
  void setSwitches(int reveal, int stop) {
    conn().exec("DELETE FROM 壁基準");
    conn().exec("INSERT INTO 壁基準 (キー, 開口部型枠計測) VALUES (1, ?1)", {std::int64_t{reveal}});
    conn().exec("DELETE FROM 計算情報");
    conn().exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 壁止め型枠算出, 鉄筋小数区分) VALUES (1, 0, ?1, 0)", {std::int64_t{stop}});
  }

  // 壁基準 小口型枠計測 and 物件概要６ 減分型枠接続.
  void setEndFormwork(int mode, const char* threshold) {
    conn().exec("UPDATE 壁基準 SET 小口型枠計測 = ?1", {std::int64_t{mode}});
    conn().exec("UPDATE 物件概要６ SET 減分型枠接続 = ?1", {money(threshold)});
  }

  // A 壁リスト索引 row: RC, 0.18 thick, strength "A", formwork kind "1", unless the fields say
  // otherwise.
  void addWall(int storey, const std::string& mark, const Fields& extra = {}, int element = 10) {
    Fields f{{"部位コード", std::int64_t{element}},  {"階コード", std::int64_t{storey}},    {"記号", mark},
             {"コンクリート強度", std::string("A")}, {"型枠種別", std::string("1")},       {"厚", money("0.18")},
             {"記号印刷", std::string(" ")},        {"集計部位コード", std::int64_t{element}}, {"壁種別コード", std::int64_t{1}},
             {"PC厚", money("0")}};
    merge(f, extra);
    insert(element == 5 ? "地下壁リスト索引" : "壁リスト索引", f);
  }
  void addOpening(const std::string& mark, const char* w, const char* h, const char* shape = "  ") {
    ++openingKey_;
    insert("建具開口リスト", {{"キー", std::int64_t{openingKey_}}, {"記号", mark}, {"建具形状", std::string(shape)},
                              {"寸法Ｗ", std::string(w)}, {"寸法Ｈ", std::string(h)}});
  }
  // A 壁拾い row (its キー and ＳＥＱ counting from 1).
  void addRow(const Fields& fields) {
    Fields f = nextKeys();
    merge(f, fields);
    takeoff_.push_back(f);
  }
  // A wall line: mark, storeys, span in millimetres.
  void addLine(const std::string& mark, const std::string& from, const std::string& span, const Fields& extra = {}) {
    Fields f{{"記号", mark}, {"階１", from}, {"階２", std::string("  ")}, {"通り名", std::string("X1")}, {"スパン", span}};
    merge(f, extra);
    addRow(f);
  }

  // The wall step as the run calls it; the rows it lists go to エラーリスト and are kept in `skipped`.
  void writeTakeoff(bool reversed = false) { ElementProject::writeTakeoff("壁拾い", reversed); }
  void run(bool reversed = false, const estimator::calc::wall::WallBodyBars& bodyBars = {}) {
    writeTakeoff(reversed);
    loadCaches();
    caches_.conditions.load(conn());
    estimator::calc::wall::runWallStep(conn(), progress, prompt, caches_,
                                       [this](auto& db, const auto& rows) {
                                         skipped = rows;
                                         estimator::calc::writeSkippedRows(db, rows);
                                       },
                                       bodyBars);
  }

  // The step on the storeys and conditions alone, its window the given sink: what it shows and
  // where a cancel stops it.
  void runShowing(platform::progress::ProgressSink& sink) {
    estimator::shell::run::RunCaches caches;
    writeTakeoff();
    caches.storey.KaiKijun_Load(conn());
    caches.conditions.load(conn());
    estimator::calc::wall::runWallStep(conn(), sink, prompt, caches);
  }

  // Concrete rows: 連番, height, width, length, places, multiple, quantity.
  std::vector<std::string> concrete() {
    return dump("SELECT 連番, コンクリート高さ, コンクリート巾, コンクリート長さ, コンクリート個所, コンクリート倍数, コンクリート数量 "
                "FROM 計算 WHERE 部材コード = 1 ORDER BY 連番");
  }
  // Formwork rows: kind, width, length, places, multiple, quantity.
  std::vector<std::string> formwork() {
    return dump("SELECT 型枠種別, 型枠巾, 型枠長さ, 型枠個所, 型枠倍数, 型枠数量 FROM 計算 WHERE 部材コード = 2 ORDER BY 連番");
  }


  platform::progress::NullProgress progress;
  ScriptedPrompt prompt;
  std::vector<estimator::calc::common::SkippedRow> skipped;

 private:
  int openingKey_ = 0;
};

}  // namespace tests
