#pragma once
// The passes benchmark's project with its totals made: the result table, the print kinds, one
// division, the element and storey totals and the stock-length totals, and its element names,
// as the export benchmarks read them.
#include "bench/passes_fixture.h"
#include "estimator/calc/passes/stock_length.h"
#include "estimator/calc/passes/totals/totals_pass.h"
#include "estimator/data/seed_fixes.h"
#include "estimator/shell/element_names/element_names.h"
#include "platform/progress/progress_sink.h"

namespace bench::passes {

// The result rows of the project.
inline long makeTotalledProject(Connection& db, int marks, estimator::shell::element_names::ElementNames& names) {
  const long results = makeProject(db, marks);
  estimator::data::seedPrintKinds(db);
  db.exec("DELETE FROM 物件概要３躯体区分");
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (1, '本体', 1)");
  platform::progress::NullProgress progress;
  SilentPrompt prompt;
  estimator::shell::KizamiBand band;
  band.limit[0] = Currency::fromInt(10);
  band.step[0] = Currency::fromRaw(5000);
  progress.begin("", 1, true);
  estimator::calc::passes::totals::BuikaiBetu_Syukei(db, progress, prompt, {0, 2, {}, {}});
  estimator::calc::passes::totals::BuikaiBetu_Syukei(db, progress, prompt, {1, 2, {}, {}});
  estimator::calc::passes::Cal_Edit(db, progress, band);
  estimator::calc::passes::Cal_Sum(db, 2);
  names.Bui_TableLoad(db, []() -> Connection { throw std::runtime_error("the fixture has its element names"); });
  return results;
}

}  // namespace bench::passes
