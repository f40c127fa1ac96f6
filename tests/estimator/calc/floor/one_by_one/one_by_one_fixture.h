#pragma once
// A small project for the floor one-by-one tests: storeys 1 to 6 (codes 1 to 6); concrete and
// formwork measured, bars not; no opening thresholds until a test gives them. Element letters:
// 2 "T", 3 "FG", 4 "FB", 7 "G", 8 "B", 9 "S", all horizontal but 13 "D". Floor data, list index
// and take-off rows are written directly, field by field; results are read back as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "estimator/calc/floor/one_by_one/one_by_one_step.h"
#include "estimator/calc/floor/one_by_one/one_by_one_steps.h"
#include "estimator/calc/calculation_steps.h"
#include "estimator/calc/result/result_row.h"
#include "estimator/shell/lookups/input_checks.h"
#include "tests/estimator/calc/column/column_fixture.h"
#include "tests/estimator/calc/support/element_fixture.h"

namespace tests {

class OneByOneProject : public ElementProject {
 public:
  OneByOneProject() {
    auto& c = conn();
    for (int key = 1; key <= 6; ++key)
      c.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 階高, コンクリート垂直, コンクリート水平) "
             "VALUES (?1, ?2, ?3, ?3, '3000', 'A', 'B')",
             {std::int64_t{key}, "   " + std::to_string(key), std::to_string(key)});
    setMeasuring(1, 1, 0);
    c.exec("DELETE FROM 物件概要６");
    c.exec("DELETE FROM 計算情報");
    c.exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 床計算, 減厚分コンクリフラグ) VALUES (1, 0, 3, 0)");
    c.exec("DELETE FROM 部位名称");
    const std::pair<int, const char*> names[] = {{2, "T"}, {3, "FG"}, {4, "FB"}, {7, "G"}, {8, "B"}, {9, "S"}, {13, "D"}};
    for (const auto& [code, letters] : names)
      c.exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (?1, ?2, ?1, ?3)",
             {std::int64_t{code}, std::string(letters), std::int64_t{code == 13 ? 0 : 1}});
  }


  void setMeasuring(int concrete, int formwork, int rebar) {
    conn().exec("DELETE FROM 物件概要２");
    conn().exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, ?1, ?2, ?3)",
                {std::int64_t{concrete}, std::int64_t{formwork}, std::int64_t{rebar}});
  }
  // 物件概要６ opening thresholds (m²).
  void setThresholds(const char* formwork, const char* rebar, const char* concrete) {
    conn().exec("DELETE FROM 物件概要６");
    conn().exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 鉄筋大, 減分型枠開口, 減分鉄筋, 減分コンクリート２) VALUES (1, 16, 6, 12, ?1, ?2, ?3)",
                {money(formwork), money(rebar), money(concrete)});
  }
  void setStripFlag(int flag) { conn().exec("UPDATE 計算情報 SET 減厚分コンクリフラグ = ?1", {std::int64_t{flag}}); }


  // A 床資料計算 row: an RC slab (kind 1) 0.15 thick, strength "A", formwork "1", over storeys.
  void addFloorData(const std::string& mark, int from, int to, const Fields& extra = {}) {
    Fields f{{"部位コード", std::int64_t{9}},      {"集計部位コード", std::int64_t{9}}, {"記号", mark},
             {"階コード１", std::int64_t{from}},   {"階コード２", std::int64_t{to}},    {"コンクリート強度", std::string("A")},
             {"コンクリート厚", money("0.15")},    {"コンクリート面積比", money("0.15")}, {"型枠種別", std::string("1")},
             {"床型枠面積比", money("1")},         {"床型枠有無", std::int64_t{1}},     {"記号印刷", std::string(" ")},
             {"床種別コード", std::int64_t{1}},    {"かかり代", money("0")},           {"減厚分", money("0")},
             {"オムニア厚", money("0")},           {"短辺ハンチ成", money("0")},       {"長辺ハンチ成", money("0")},
             {"短辺ハンチ長さ", money("0")},       {"長辺ハンチ長さ", money("0")},     {"構造土間", std::int64_t{0}}};
    merge(f, extra);
    insert("床資料計算", f);
  }
  // A void slab: its mark index row (区分 V1) per storey and its list index row over them.
  void addVoid(const std::string& mark, int from, int to, const Fields& extra = {}) {
    for (int s = from; s <= to; ++s)
      insert("記号リスト索引", {{"部位コード", std::int64_t{9}}, {"階コード", std::int64_t{s}}, {"記号", mark}, {"区分", std::string("V1")}});
    Fields f{{"キー", std::int64_t{++voidKey_}}, {"部位コード", std::int64_t{9}}, {"階１コード", std::int64_t{from}},
             {"階２コード", std::int64_t{to}},   {"記号", mark},                  {"コンクリート強度", std::string("A")},
             {"型枠種別", std::string("1")},     {"ボイド厚", money("0.3")},      {"平均厚", money("0.25")},
             {"記号印刷", std::string(" ")},     {"集計部位コード", std::int64_t{9}}};
    merge(f, extra);
    insert("ボイドリスト索引", f);
  }
  void addBeam(int element, int storey, const std::string& mark, const char* width, int kind) {
    insert("梁リスト索引", {{"部位コード", std::int64_t{element}}, {"階コード", std::int64_t{storey}}, {"記号", mark},
                           {"梁巾", money(width)}, {"梁種別コード", std::int64_t{kind}}});
  }
  // A 床１本拾い line (its キー and ＳＥＱ counting from 1); a blank mark continues the record.
  void addLine(const std::string& mark, const std::string& from, const std::string& to, const std::string& x,
               const std::string& y, const Fields& extra = {}) {
    ++key_;
    const std::string seq = std::to_string(key_);
    Fields f{{"キー", std::int64_t{key_}}, {"ＳＥＱ", std::string(4 - seq.size(), ' ') + seq}, {"部位", std::string(" ")},
             {"記号", mark}, {"階１", from}, {"階２", to}, {"場所名", std::string("X1-X2")}, {"Ｘ方向", x}, {"Ｙ方向", y}};
    merge(f, extra);
    takeoff_.push_back(f);
  }
  void writeTakeoff(bool reversed = false) { ElementProject::writeTakeoff("床１本拾い", reversed); }

  void run(const estimator::calc::floor::one_by_one::RebarFactory& rebar = {}, bool reversed = false) { run(progress, rebar, reversed); }
  void run(platform::progress::ProgressSink& sink, const estimator::calc::floor::one_by_one::RebarFactory& rebar = {},
           bool reversed = false) {
    writeTakeoff(reversed);
    caches_.storey.KaiKijun_Load(conn());
    estimator::calc::floor::one_by_one::runOneByOneStep(conn(), sink, prompt, caches_, estimator::calc::writeSkippedRows, rebar);
  }
  void clearResults() {
    for (const char* t : {"計算", "高所", "止め型枠", "エラーリスト"}) conn().exec(std::string("DELETE FROM ") + t);
  }

  // The concrete, formwork and mesh rows in the order written: kind|identifier|height|width|length|count|quantity.
  std::vector<std::string> rows() {
    return dump("SELECT 部材コード, コンクリート識別, "
                "CASE 部材コード WHEN 1 THEN コンクリート高さ WHEN 2 THEN 型枠巾 ELSE ワイヤー本数１ END, "
                "CASE 部材コード WHEN 1 THEN コンクリート巾 WHEN 2 THEN 型枠長さ ELSE ワイヤー個所 END, "
                "CASE 部材コード WHEN 1 THEN コンクリート長さ ELSE 0 END, "
                "CASE 部材コード WHEN 1 THEN コンクリート個所 WHEN 2 THEN 型枠個所 ELSE ワイヤー倍数 END, "
                "CASE 部材コード WHEN 1 THEN コンクリート数量 WHEN 2 THEN 型枠数量 ELSE ワイヤー数量 END FROM 計算 ORDER BY 連番");
  }

  // Every row of 計算 in order, all columns but the ＳＥＱ, which lines written again take anew.
  std::vector<std::string> resultsButSeq() {
    std::string columns;
    for (const auto& c : estimator::calc::result::kColumnNames)
      if (c != "プルーフＳＥＱ") columns += (columns.empty() ? "" : ", ") + std::string(c);
    return dump("SELECT " + columns + " FROM 計算 ORDER BY 連番");
  }

  platform::progress::NullProgress progress;
  ScriptedPrompt prompt;

 private:
  int voidKey_ = 0;
};

}  // namespace tests
