#pragma once
// A small project for the wall-type step: storeys F, 1, 2, 3 (codes 1 to 4), each 2.80 high;
// concrete and formwork measured, bars not; wall W1 0.15 thick at storeys 2 and 3; no opening
// thresholds. WZ rows are written field by field at their widths; results come back as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "estimator/calc/calculation_steps.h"
#include "estimator/calc/wall_type/wall_type_step.h"
#include "estimator/data/seed.h"
#include "tests/estimator/calc/column/column_fixture.h"
#include "tests/estimator/calc/support/element_fixture.h"

namespace tests {

class WallTypeProject : public ElementProject {
 public:
  WallTypeProject() {
    auto& c = conn();
    const char* storeys[] = {"F ", "1 ", "2 ", "3 "};
    int key = 0;
    for (const char* s : storeys) {
      ++key;
      c.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 階高, コンクリート垂直, コンクリート水平) VALUES (?1, ?2, ?3, ?3, ' 2800', 'A', 'B')",
             {std::int64_t{key}, std::string(4 - std::to_string(key).size(), ' ') + std::to_string(key), std::string(s)});
    }
    c.exec("DELETE FROM 物件概要２");
    c.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 0)");
    c.exec("DELETE FROM 物件概要６");
    c.exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 鉄筋大, 減分コンクリート２, 減分型枠開口, 減分型枠接続) VALUES (1, 16, 4.5, 6.0, 0, 0, 0)");
    c.exec("DELETE FROM 壁基準");
    c.exec("INSERT INTO 壁基準 (キー, 開口部型枠計測, 小口型枠計測) VALUES (1, 0, 0)");
    c.exec("DELETE FROM 部位名称");
    for (int code = 1; code <= 15; ++code)
      c.exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (?1, ?2, ?1, 1)",
             {std::int64_t{code}, "E" + std::to_string(code)});
    c.exec("DELETE FROM 計算書鉄筋名称");
    estimator::data::loadSeed(c, *estimator::data::seedOf("ＲＣ名称マスター", "計算書鉄筋名称"));
    addWall(3, "W1");
    addWall(4, "W1");
  }

  void exec(const std::string& sql, const std::vector<platform::db::Value>& args = {}) { conn().exec(sql, args); }


  // A 壁リスト索引 row: strength "A", formwork kind "1", 0.15 thick, unless the fields say otherwise.
  void addWall(int storey, const std::string& mark, const Fields& extra = {}) {
    conn().exec("DELETE FROM 壁リスト索引 WHERE 階コード = ?1 AND 記号 = ?2", {std::int64_t{storey}, mark});
    Fields f{{"部位コード", std::int64_t{10}}, {"階コード", std::int64_t{storey}}, {"記号", mark}, {"コンクリート強度", std::string("A")},
             {"型枠種別", std::string("1")}, {"厚", money("0.15")}, {"記号印刷", std::string(" ")}, {"集計部位コード", std::int64_t{10}}};
    for (const auto& x : extra) {
      auto it = std::find_if(f.begin(), f.end(), [&](const auto& g) { return g.first == x.first; });
      if (it != f.end()) it->second = x.second;
      else f.push_back(x);
    }
    insert("壁リスト索引", f);
  }
  void addOpening(const std::string& mark, const char* w, const char* h) {
    insert("建具開口リスト", {{"キー", std::int64_t{++openingKey_}}, {"記号", mark}, {"寸法Ｗ", std::string(w)}, {"寸法Ｈ", std::string(h)}});
  }

  // A WZ row (キー and ＳＥＱ counting from 1); blank fields stay Null.
  void addRow(const Fields& fields) {
    Fields f = nextKeys();
    f.emplace_back("区分ＷＺ", std::string("WZ"));
    for (const auto& x : fields) f.push_back(x);
    insert("壁式拾い", f);
  }
  // A line header: storeys, span (mm) and both ends "T" unless the fields say otherwise.
  void addHeader(const std::string& from, const std::string& to, const std::string& span, const Fields& extra = {}) {
    Fields f{{"Ｔ", std::string("T")}, {"通り名", std::string("X1          ")}, {"階１", from}, {"階２", to}, {"スパン", span}};
    std::vector<std::string> given;
    for (const auto& x : extra) given.push_back(x.first);
    auto has = [&](const char* n) { return std::find(given.begin(), given.end(), n) != given.end(); };
    if (!has("左端部タイプ")) f.emplace_back("左端部タイプ", std::string("T"));
    if (!has("右端部タイプ")) f.emplace_back("右端部タイプ", std::string("T"));
    for (const auto& x : extra) f.push_back(x);
    addRow(f);
  }
  void addElement(const Fields& fields) {
    Fields f{{"Ｔ", std::string(" ")}};
    for (const auto& x : fields) f.push_back(x);
    addRow(f);
  }

  // The step as the run calls it; the rows it lists go to エラーリスト and are kept in `skipped`.
  void run() {
    loadCaches();
    caches_.conditions.load(conn());
    estimator::calc::wall_type::runWallTypeStep(conn(), *sink, prompt, caches_, band, [this](auto& db, const auto& rows) {
      skipped = rows;
      estimator::calc::writeSkippedRows(db, rows);
    });
  }

  // Concrete rows: 連番, storey, height, width, length, places, multiple, quantity.
  std::vector<std::string> concrete() {
    return dump("SELECT 連番, 階コード, コンクリート高さ, コンクリート巾, コンクリート長さ, コンクリート個所, コンクリート倍数, コンクリート数量 "
                "FROM 計算 WHERE 部材コード = 1 ORDER BY 連番");
  }
  // Formwork rows: 連番, storey, width, length, places, multiple, quantity.
  std::vector<std::string> formwork() {
    return dump("SELECT 連番, 階コード, 型枠巾, 型枠長さ, 型枠個所, 型枠倍数, 型枠数量 FROM 計算 WHERE 部材コード = 2 ORDER BY 連番");
  }
  // Bar rows: grade, diameter, length, anchorage (left, right), joints, lap, total, count, places,
  // multiple, quantity.
  std::vector<std::string> bars(const std::string& where = "") {
    return dump("SELECT 材種コード, 鉄筋径, 鉄筋長さ, 定着長さ, 定着長さ左, 定着長さ右, 継手箇所, 継手長さ, 鉄筋合計長さ, 鉄筋本数, 鉄筋個所, "
                "鉄筋倍数, 鉄筋数量 FROM 計算 WHERE 部材コード = 3 " + where + " ORDER BY 連番");
  }
  // Bars measured, concrete and formwork not.
  void barsOnly() { exec("UPDATE 物件概要２ SET コンクリート計測 = 0, 型枠計測 = 0, 鉄筋計測 = 1"); }
  // 小口型枠 rows: 連番, storey, kind, structure, area, places, multiple, total.
  std::vector<std::string> ends() {
    return dump("SELECT 連番, 階コード, 型枠種別, 躯体区分コード, 超面積, 個所, 倍数, 合計面積 FROM 小口型枠 ORDER BY 連番");
  }
  std::vector<std::string> codes() const {
    std::vector<std::string> out;
    for (const auto& r : skipped) out.push_back(r.sheet + " " + r.seq + " " + r.code);
    return out;
  }

  platform::progress::NullProgress progress;
  platform::progress::ProgressSink* sink = &progress;  // the step's progress
  estimator::shell::KizamiBand band;
  ScriptedPrompt prompt;
  std::vector<estimator::calc::common::SkippedRow> skipped;

 private:
  int openingKey_ = 0;
};

}  // namespace tests
