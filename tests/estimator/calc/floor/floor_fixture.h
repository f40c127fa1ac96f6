#pragma once
// A small project for the floor data and slab tests: storeys F, 1, 2, 3 (codes 1 to 4);
// concrete, formwork and bars measured; bars of 16 mm or less in 3.5 m stock lengths, larger
// ones in 7 m; the shipped bar names; no anchorage settings until a test gives them. List index
// and take-off rows are written directly; results are read back as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "estimator/calc/floor/data/floor_data.h"
#include "estimator/calc/floor/slab/slab_step.h"
#include "estimator/data/seed.h"
#include "tests/estimator/calc/column/column_fixture.h"
#include "tests/estimator/calc/support/element_fixture.h"

namespace tests {

class FloorProject : public ElementProject {
 public:
  FloorProject() {
    auto& c = conn();
    const char* storeys[] = {"F", "1", "2", "3"};
    for (int key = 1; key <= 4; ++key)
      c.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 階高, コンクリート垂直, コンクリート水平) "
             "VALUES (?1, ?2, ?3, ?3, '3000', 'A', 'B')",
             {std::int64_t{key}, "   " + std::to_string(key), std::string(storeys[key - 1])});
    c.exec("DELETE FROM 物件概要２");
    c.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 1)");
    c.exec("DELETE FROM 物件概要６");
    c.exec("INSERT INTO 物件概要６ (キー, 径小, 径大, 鉄筋小, 鉄筋大) VALUES (1, 16, 19, 3.5, 7)");
    c.exec("DELETE FROM 計算情報");
    c.exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 床計算) VALUES (1, 0, 1)");
    for (const char* t : {"基礎基準", "物件概要４", "床基準", "床一般リスト索引", "礎版ハンチリスト索引", "スラブ拾い", "床汎用リスト", "物件概要５"})
      c.exec(std::string("DELETE FROM ") + t);
    c.exec("INSERT INTO 床基準 (キー) VALUES (1)");
    c.exec("DELETE FROM 部位名称");
    for (int code = 1; code <= 15; ++code)
      c.exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (?1, ?2, ?1, 0)",
             {std::int64_t{code}, "E" + std::to_string(code)});
    c.exec("DELETE FROM 計算書鉄筋名称");
    estimator::data::loadSeed(c, *estimator::data::seedOf("ＲＣ名称マスター", "計算書鉄筋名称"));
  }

  void set(const std::string& table, const std::string& column, const platform::db::Value& v) {
    conn().exec("UPDATE " + table + " SET " + column + " = ?1", {v});
  }

  // A 床一般リスト索引 row: a slab 4.0 × 6.0 (centre 4.2 × 6.3), one panel, 0.15 thick, strength
  // "A", formwork "1", no bars, unless the fields say otherwise.
  void addIndex(int element, const std::string& mark, int from, int to, const Fields& extra = {}) {
    ++indexKey_;
    Fields f{{"キー", std::int64_t{indexKey_}}, {"部位コード", std::int64_t{element}}, {"階１コード", std::int64_t{from}},
             {"階２コード", std::int64_t{to}}, {"記号", mark}, {"コンクリート強度", std::string("A")},
             {"型枠種別", std::string("1")}, {"厚", money("0.15")}, {"ＳＷＥ", std::string("X")}, {"片持指示", std::int64_t{0}},
             {"芯寸法短辺", money("4.2")}, {"芯寸法長辺", money("6.3")}, {"内法寸法短辺", money("4")},
             {"内法寸法長辺", money("6")}, {"短辺数", std::int64_t{1}}, {"長辺数", std::int64_t{1}}};
    merge(f, extra);
    insert("床一般リスト索引", f);
  }
  // A スラブ拾い line (its キー and ＳＥＱ counting from 1).
  void addLine(const Fields& fields) {
    ++lineKey_;
    Fields f{{"キー", std::int64_t{lineKey_}}, {"ＳＥＱ", std::string(4 - std::to_string(lineKey_).size(), ' ') + std::to_string(lineKey_)}};
    merge(f, fields);
    lines_.push_back(f);
  }

  // Both builds, as the run calls them.
  void buildFloorData() { buildFloorData(progress); }
  void buildFloorData(platform::progress::ProgressSink& sink) {
    load();
    estimator::calc::floor::data::runFloorDataStep(conn(), sink, prompt, caches_, band, estimator::calc::writeSkippedRows);
    estimator::calc::floor::data::runGeneralFloorDataStep(conn(), sink, prompt, caches_, band, estimator::calc::writeSkippedRows);
  }
  void runSlabs(bool reversed = false, const estimator::calc::floor::slab::SlabKind& kind = estimator::calc::floor::slab::kSlab,
                platform::progress::ProgressSink* sink = nullptr) {
    auto rows = lines_;
    if (reversed) std::reverse(rows.begin(), rows.end());
    for (const auto& f : rows) insert("スラブ拾い", f);
    lines_.clear();
    load();
    estimator::calc::floor::slab::runSlabStep(conn(), sink ? *sink : progress, prompt, caches_, band, estimator::calc::writeSkippedRows, kind);
  }

  estimator::shell::KizamiBand band;
  platform::progress::NullProgress progress;
  ScriptedPrompt prompt;

 private:
  void load() {
    loadCaches();
    caches_.tekkinMeisyo2.TekkinMeisyo2_Load(conn());
    caches_.conditions.load(conn());
  }
  std::vector<Fields> lines_;
  int indexKey_ = 0, lineKey_ = 0;
};

}  // namespace tests
