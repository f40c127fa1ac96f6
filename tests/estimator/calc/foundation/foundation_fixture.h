#pragma once
// A small project for the foundation calculation tests: storeys F, 1, 2, 3 (codes 1 to 4);
// concrete and formwork measured, bars not; an end-area threshold of 0.5 m²; bars of 16 mm or
// less joint every 6 m, of 19 mm or more every 12 m; no 基礎基準 row, no anchorage settings, no
// hooks, no length bands until a test gives them. List index and take-off rows are written
// directly, field by field; results are read back as text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "estimator/calc/foundation/foundation_step.h"
#include "estimator/calc/foundation/foundation_steps.h"
#include "tests/estimator/calc/column/column_fixture.h"
#include "tests/estimator/calc/support/element_fixture.h"

namespace tests {

class FoundationProject : public ElementProject {
 public:
  FoundationProject() {
    auto& c = conn();
    const char* storeys[] = {"F", "1", "2", "3"};
    int key = 0;
    for (const char* s : storeys) {
      ++key;
      c.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 階高, コンクリート垂直, コンクリート水平) "
             "VALUES (?1, ?2, ?3, ?3, '3000', 'A', 'B')",
             {std::int64_t{key}, std::string(4 - std::to_string(key).size(), ' ') + std::to_string(key), std::string(s)});
    }
    setMeasuring(1, 1, 0);
    c.exec("DELETE FROM 物件概要６");
    c.exec("INSERT INTO 物件概要６ (キー, 径小, 径大, 鉄筋小, 鉄筋大, 減分型枠接続) VALUES (1, 16, 19, 6, 12, 0.5)");
    c.exec("DELETE FROM 基礎基準");
    c.exec("DELETE FROM 物件概要４");
    c.exec("DELETE FROM 物件フック１８０");
    setInfo(0, 0);
    c.exec("DELETE FROM 部位名称");
    for (int code = 1; code <= 15; ++code)
      c.exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (?1, ?2, ?1, ?3)",
             {std::int64_t{code}, "E" + std::to_string(code), std::int64_t{code == 1 ? 1 : 0}});
  }


  void setMeasuring(int concrete, int formwork, int rebar) {
    conn().exec("DELETE FROM 物件概要２");
    conn().exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, ?1, ?2, ?3)",
                {std::int64_t{concrete}, std::int64_t{formwork}, std::int64_t{rebar}});
  }

  // 計算情報: 定尺計算有無 and ベース筋外周部余長フラグ.
  void setInfo(const platform::db::Value& stockLength, int perimeterFlag) {
    conn().exec("DELETE FROM 計算情報");
    conn().exec("INSERT INTO 計算情報 (キー, 定尺計算有無, ベース筋外周部余長フラグ) VALUES (1, ?1, ?2)",
                {stockLength, std::int64_t{perimeterFlag}});
  }
  // The one row of 基礎基準 with these fields (every other column Null).
  void setStandards(const Fields& fields) {
    conn().exec("DELETE FROM 基礎基準");
    Fields f{{"キー", std::int64_t{1}}};
    merge(f, fields);
    insert("基礎基準", f);
  }
  // A row of 物件概要４: setting S1 of a strength and grade (type 2 multiple, 3 length).
  void addAnchorage(const std::string& strength, const std::string& grade, int type, int multiple, const char* length) {
    Fields f{{"コンクリート強度", strength}, {"材種コード", grade}};
    for (const char* rule : {"Ｓ１", "Ｓ２", "Ｓ３", "Ｓ４"}) {
      const bool first = std::string(rule) == "Ｓ１";
      const std::string r(rule);
      f.emplace_back(r + "タイプ", std::int64_t{first ? type : 0});
      f.emplace_back(r + "径倍", std::int64_t{first ? multiple : 0});
      f.emplace_back(r + "長さ", money(first ? length : "0"));
      f.emplace_back(r + "かつ径倍", std::int64_t{0});
      f.emplace_back(r + "かつ長さ", money("0"));
    }
    insert("物件概要４", f);
  }
  void addHook(const std::string& grade, int diameter, const char* length) {
    insert("物件フック１８０", {{"材種コード", grade}, {"径", std::int64_t{diameter}}, {"フック長さ", money(length)}});
  }

  // A 基礎リスト索引 row: a standard footing 2.0 × 2.0 × 0.8 of strength "A", formwork kind "1",
  // unless the fields say otherwise (lengths as text, stored as money).
  void addIndex(int storey, const std::string& mark, const Fields& extra = {}) {
    Fields f{{"部位コード", std::int64_t{1}},     {"階コード", std::int64_t{storey}},   {"記号", mark},
             {"コンクリート強度", std::string("A")}, {"型枠種別", std::string("1")},      {"形状コード", std::string(" ")},
             {"断面短辺１", money("2.0")},           {"断面長辺１", money("2.0")},        {"断面高さ１", money("0.8")},
             {"断面短辺２", money("0")},             {"断面長辺２", money("0")},          {"断面高さ２", money("0")},
             {"記号印刷", std::string(" ")},        {"集計部位コード", std::int64_t{1}}};
    merge(f, extra);
    insert("基礎リスト索引", f);
  }
  // A 基礎拾い row on a storey (its キー and ＳＥＱ counting from 1).
  void addRow(const std::string& mark, const std::string& storey, const Fields& extra = {}) {
    Fields f = nextKeys();
    merge(f, {{"記号", mark}, {"階", storey}, {"通り名", std::string("X1")}, {"台数", std::string("  1")}});
    merge(f, extra);
    takeoff_.push_back(f);
  }
  void writeTakeoff(bool reversed = false) { ElementProject::writeTakeoff("基礎拾い", reversed); }

  // The foundation step as the run calls it.
  void run(bool reversed = false) {
    writeTakeoff(reversed);
    loadCaches();
    estimator::calc::foundation::runFoundationStep(conn(), progress, prompt, caches_, band);
  }
  const estimator::shell::lookups::StoreyCache& storeys() {
    caches_.storey.KaiKijun_Load(conn());
    return caches_.storey;
  }

  estimator::shell::KizamiBand band;  // none: no length is stepped
  platform::progress::NullProgress progress;
  ScriptedPrompt prompt;

};

// The fields of a list row with more fields after them.
inline Fields withFields(Fields f, const Fields& more) {
  for (const auto& x : more) f.push_back(x);
  return f;
}

// Sections of list rows the concrete and formwork tests share: a G and an I footing.
inline const Fields kSectionG{{"形状コード", std::string("G")}, {"断面短辺１", FoundationProject::money("1.2")},
                              {"断面高さ１", FoundationProject::money("0.9")}, {"断面短辺２", FoundationProject::money("0.4")},
                              {"断面高さ２", FoundationProject::money("0.6")}};
inline const Fields kSectionI{{"形状コード", std::string("I")}, {"断面短辺１", FoundationProject::money("1.0")},
                              {"断面高さ１", FoundationProject::money("0.5")}, {"断面短辺２", FoundationProject::money("0.4")},
                              {"断面高さ２", FoundationProject::money("0.2")}};

}  // namespace tests
