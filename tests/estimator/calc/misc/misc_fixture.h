#pragma once
// A small project for the misc take-off tests, on the foundation tests' project (storeys F, 1, 2,
// 3 as codes 1 to 4, vertical concrete "A", horizontal "B"): every quantity measured, the seeded
// element names, 物件概要５ giving D13 "D" under "A" and "E" under "B", a fixed slit thickness of
// 20. Take-off rows are written field by field, their キー and ＳＥＱ counting from 1 per table.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "estimator/calc/calculation_steps.h"
#include "estimator/calc/misc/misc_step.h"
#include "estimator/data/seed.h"
#include "tests/estimator/calc/foundation/foundation_fixture.h"

namespace tests {

class MiscProject : public FoundationProject {
 public:
  MiscProject() {
    auto& c = conn();
    c.exec("DELETE FROM 部位名称");
    estimator::data::loadSeed(c, *estimator::data::seedOf("ＲＣ名称マスター", "部位名称"));
    setMeasuring(1, 1, 1);
    c.exec("UPDATE 計算情報 SET スリット固定厚 = 20");
    c.exec("DELETE FROM 物件概要５");
    c.exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('A', 13, 'D'), ('B', 13, 'E')");
  }

  // A row of 雑拾い (or 雑拾いＡ) with these fields, every other one Null; written by runMisc.
  void addMisc(const Fields& fields, const std::string& table = "雑拾い") {
    int& key = table == "雑拾い" ? z9_ : za_;
    ++key;
    Fields f{{"キー", std::int64_t{key}}, {"ＳＥＱ", std::string(4 - std::to_string(key).size(), ' ') + std::to_string(key)}};
    merge(f, fields);
    rows_.emplace_back(table, f);
  }

  // The misc step as the run calls it, on the rows added (stored last to first when reversed).
  void runMisc(bool reversed = false) {
    if (reversed) std::reverse(rows_.begin(), rows_.end());
    for (const auto& [table, f] : rows_) insert(table, f);
    rows_.clear();
    caches_.storey.KaiKijun_Load(conn());
    caches_.teichaku.Teichaku_Load(conn());
    caches_.tekkinMeisyo2.TekkinMeisyo2_Load(conn());
    estimator::calc::misc::runMiscStep(conn(), progress, prompt, caches_, band, estimator::calc::writeSkippedRows);
  }

  // A run of the step's state on the project as it is (for its helpers).
  estimator::calc::misc::MiscRun run() {
    caches_.teichaku.Teichaku_Load(conn());
    estimator::calc::misc::MiscRun r(conn(), storeys());
    r.anchorage = &caches_.teichaku;
    return r;
  }

  std::vector<std::string> skipped() { return dump("SELECT 区分, SEQ, エラーNO, レベル FROM エラーリスト ORDER BY 区分, SEQ, エラーNO"); }

 private:
  int z9_ = 0, za_ = 0;
  std::vector<std::pair<std::string, Fields>> rows_;
};

}  // namespace tests
