#pragma once
// A small project for the stairs tests, on the foundation tests' project (storeys F, 1, 2, 3 as
// codes 1 to 4; concrete and formwork measured): bars measured too, bars of 16 mm or less joint
// every 3.5 m, thicker ones every 12 m; the seeded bar names; an empty 階段基準 row until a test
// fills it. One section K1 at storey 2 is ready to be added: a plain flight 0.15 thick with
// treads 0.25 and risers 0.18, two layers of D13 at 200, landings 0.15 thick in one layer.
#include <string>

#include "estimator/calc/calculation_steps.h"
#include "estimator/calc/stairs/stairs_step.h"
#include "estimator/data/seed.h"
#include "tests/estimator/calc/foundation/foundation_fixture.h"

namespace tests {

class StairsProject : public FoundationProject {
 public:
  StairsProject() {
    auto& c = conn();
    c.exec("DELETE FROM 計算書鉄筋名称");
    estimator::data::loadSeed(c, *estimator::data::seedOf("ＲＣ名称マスター", "計算書鉄筋名称"));
    setMeasuring(1, 1, 1);
    c.exec("DELETE FROM 物件概要６");
    c.exec("INSERT INTO 物件概要６ (キー, 径小, 径大, 鉄筋小, 鉄筋大) VALUES (1, 16, 0, 3.5, 12)");
    c.exec("DELETE FROM 階段基準");
    c.exec("DELETE FROM 階段リスト索引");
    setStairsStandards({});
  }

  void setStairsStandards(const Fields& fields) {
    conn().exec("DELETE FROM 階段基準");
    Fields f{{"キー", std::int64_t{1}}};
    merge(f, fields);
    insert("階段基準", f);
  }

  // A 階段リスト索引 row of K1's section unless the fields say otherwise.
  void addSection(int storey, const std::string& mark, const Fields& extra = {}) {
    Fields f{{"部位コード", std::int64_t{11}},  {"階コード", std::int64_t{storey}}, {"記号", mark},
             {"コンクリート強度", std::string("A")}, {"型枠種別", std::string("1")},   {"リスト指示", std::string(" ")},
             {"踏面", money("0.25")},             {"蹴上", money("0.18")},          {"厚", money("0.15")},
             {"ＳＷ指示", std::string("W")},       {"通し筋上径", std::int64_t{13}},  {"通し筋上材種", std::string("D")},
             {"通し筋上ピッチ", std::int64_t{200}},  {"通し筋下径", std::int64_t{13}},  {"通し筋下材種", std::string("D")},
             {"通し筋下ピッチ", std::int64_t{200}},  {"踊り場厚", money("0.15")},       {"踊り場ＳＷ指示", std::string("S")},
             {"記号印刷", std::string(" ")},        {"集計部位コード", std::int64_t{0}}};
    merge(f, extra);
    insert("階段リスト索引", f);
  }
  // A 階段拾い row (its キー and ＳＥＱ counting from 1); a flight 3000 × 1800, 1200 wide.
  void addStairs(const std::string& mark, const std::string& storey, const Fields& extra = {}) {
    ++stairsKey_;
    Fields f{{"キー", std::int64_t{stairsKey_}}, {"ＳＥＱ", std::string(4 - std::to_string(stairsKey_).size(), ' ') + std::to_string(stairsKey_)},
             {"記号", mark}, {"階１", storey}, {"場所名", std::string("A")}, {"長さ", std::string(" 3000")},
             {"高さ", std::string(" 1800")}, {"巾", std::string(" 1200")}};
    merge(f, extra);
    rows_.push_back(f);
  }

  // The stairs step as the run calls it.
  void runStairs(bool reversed = false) {
    auto rows = rows_;
    if (reversed) std::reverse(rows.begin(), rows.end());
    for (const auto& f : rows) insert("階段拾い", f);
    rows_.clear();
    loadCaches();
    estimator::calc::stairs::runStairsStep(conn(), progress, prompt, caches_, band, estimator::calc::writeSkippedRows);
  }

  // The bar rows: name:material diameter length+anchorage(left/right) joints×lap T total ×count×multiple=quantity memo.
  // One text a row, without its quotes.
  std::vector<std::string> texts(const std::string& sql) {
    std::vector<std::string> lines = dump(sql);
    for (auto& l : lines) l = l.substr(1, l.size() - 2);
    return lines;
  }
  std::vector<std::string> bars() {
    return texts("SELECT 鉄筋名称 || ':' || 材種コード || 鉄筋径 || ' ' || 鉄筋長さ || '+' || 定着長さ || '(' || 定着長さ左 || '/' || "
                "定着長さ右 || ') ' || 継手箇所 || '×' || 継手長さ || ' T' || 鉄筋合計長さ || ' ×' || 鉄筋本数 || '×' || 鉄筋倍数 || "
                "'=' || 鉄筋数量 || ' ' || メモ FROM 計算 WHERE 部材コード = 3 ORDER BY 連番");
  }

 private:
  std::vector<Fields> rows_;
  int stairsKey_ = 0;
};

}  // namespace tests
