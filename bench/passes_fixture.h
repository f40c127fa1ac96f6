/*
 * Builds a project database of predictable size straight from SQL, so that passes and queries can
 * be timed without running any calculation first. makeProject creates the tables, then the storey,
 * setting, element, weight and material rows whose codes the results use, then the results
 * themselves, all in one transaction. The other helpers serve the timed part: a steady clock
 * reading and a prompt that answers at once, so no run waits for a person.
 */
#pragma once
// The 30-storey result table of the passes and report-query benchmarks: per mark and storey a
// concrete, a formwork and two bar rows (main bars, hoops) in a fresh project file.
#include <chrono>
#include <string>

#include "estimator/data/schema.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"

namespace bench::passes {

using platform::db::Connection;
using platform::numeric::Currency;
using SteadyClock = std::chrono::steady_clock;

constexpr int kStoreys = 31;  // F and 1 to 30

inline double elapsed(SteadyClock::time_point since) { return std::chrono::duration<double>(SteadyClock::now() - since).count(); }

class SilentPrompt : public estimator::shell::UserPrompt {
 public:
  estimator::shell::PromptAnswer show(const estimator::shell::Prompt&) override { return estimator::shell::PromptAnswer::Ok; }
};

// Returns the last serial, which is also the number of result rows added: 2,000 marks give 2,000 x
// 31 x 4 = 248,000, and 0 marks give 0.
inline long makeProject(Connection& db, int marks) {
  auto tx = db.begin();
  for (const auto& t : estimator::data::tableDefinitions(estimator::data::templateName())) db.execScript(t.statement);
  for (int k = 1; k <= kStoreys; ++k)
    db.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平) VALUES (?1, ?2, ?3, ?3)",
            {std::int64_t{k}, std::to_string(k), k == 1 ? std::string("F") : std::to_string(k - 1)});
  db.exec("DELETE FROM 計算情報");
  db.exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 床計算, 編集最小長さ, 編集最大長さ, 鉄筋小数区分, 鉄筋集計単位) "
          "VALUES (1, 1, 2, 3.5, 12, 1, 0)");
  db.exec("DELETE FROM 部位名称");
  // Elements 6 and 10 get 0 in 垂直水平指示 and the rest 1. The results use 6 and 7, so both values
  // occur among them.
  for (int e = 1; e <= 15; ++e)
    db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (?1, ?2, ?1, ?3)",
            {std::int64_t{e}, "E" + std::to_string(e), std::int64_t{e == 6 || e == 10 ? 0 : 1}});
  db.exec("DELETE FROM 物件単重");
  // The material and diameters match those of the bar rows below; keep them in step.
  db.exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('2', 25, 3.98), ('2', 10, 0.56)");
  db.exec("DELETE FROM 物件概要３鉄筋");
  db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称, 鉄筋区分) VALUES ('2', 'SD345', 1)");
  // ?2 fills both element codes and ?12 both lengths, so 13 values are bound in this order. Fields
  // foreign to a row's kind get a blank or zero.
  auto row = db.prepare(
      "INSERT INTO 計算 (連番, 部位コード, 集計元部位コード, 階コード, 記号, 部材コード, 拾い用紙番号, コンクリート強度, コンクリート巾, "
      "コンクリート長さ, コンクリート個所, コンクリート倍数, コンクリート数量, 型枠種別, 型枠数量, 鉄筋タイプ, 材種コード, 鉄筋径, "
      "鉄筋本数, 鉄筋個所, 鉄筋倍数, 鉄筋合計長さ, 定尺換算長さ, 鉄筋数量, 躯体区分コード, PC区分コード, PC区分コードサブ) "
      "VALUES (?1, ?2, ?2, ?3, ?4, ?5, 1, ?6, 0.6, 3.5, 2, 1, ?7, ?8, ?9, 0, '2', ?10, ?11, 2, 1, ?12, ?12, ?13, 1, 0, 0)");
  long serial = 0;
  for (int m = 1; m <= marks; ++m) {
    const std::string mark = "C" + std::to_string(m);
    const std::int64_t element = m % 3 == 0 ? 7 : 6;
    for (int k = 1; k <= kStoreys; ++k) {
      // The remainder varies the quantity by mark, not by storey: mark 8 gives 16800 + 1 x 100 =
      // 16900 raw units.
      const Currency volume = Currency::fromRaw(16800 + m % 7 * 100);
      row.bindAll({++serial, element, std::int64_t{k}, mark, std::int64_t{1}, std::string("A"), volume, std::string(" "), Currency(),
                   std::int64_t{0}, Currency(), Currency(), Currency()});
      row.execute();
      row.bindAll({++serial, element, std::int64_t{k}, mark, std::int64_t{2}, std::string(" "), Currency(), std::string("1"),
                   Currency::fromRaw(98000 + m % 5 * 10), std::int64_t{0}, Currency(), Currency(), Currency()});
      row.execute();
      const Currency main = Currency::fromRaw(40000 + m % 11 * 2500);
      // The factor 24 is 12 bars x the 2 places fixed in the statement; the hoops' 60 is 30 x 2.
      row.bindAll({++serial, element, std::int64_t{k}, mark, std::int64_t{3}, std::string(" "), Currency(), std::string(" "), Currency(),
                   std::int64_t{25}, Currency::fromInt(12), main, main * std::int64_t{24}});
      row.execute();
      const Currency hoop = Currency::fromRaw(26000 + m % 3 * 1000);
      row.bindAll({++serial, element, std::int64_t{k}, mark, std::int64_t{3}, std::string(" "), Currency(), std::string(" "), Currency(),
                   std::int64_t{10}, Currency::fromInt(30), hoop, hoop * std::int64_t{60}});
      row.execute();
    }
  }
  tx.commit();
  return serial;
}

}  // namespace bench::passes
