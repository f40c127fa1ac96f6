// The column step on a 30-storey project: 2,000 column marks, one take-off line per mark from
// F to 30, against the bare SQLite API writing the same result rows (every column, one prepared
// statement, one transaction) into an empty result table.
// Usage: bench_column_calc [marks] [folder]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "estimator/calc/calculation_steps.h"
#include "estimator/data/schema.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"
#include "bench/support/bare_result_insert.h"
#include "bench/support/bench_common.h"

using platform::db::Connection;
using platform::db::Value;
using platform::numeric::Currency;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr int kStoreys = 31;  // F and 1 to 30

Connection makeProject(const std::filesystem::path& file, int marks) {
  Connection db = bench::emptyProject(file);
  auto tx = db.begin();
  for (int k = 1; k <= kStoreys; ++k)
    db.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 階高, コンクリート垂直, コンクリート水平, 大梁記号寸法, スラブ記号) "
            "VALUES (?1, ?2, ?3, ?3, ' 3500', 'A', 'B', '800', 'S1')",
            {std::int64_t{k}, std::to_string(k), k == 1 ? std::string("F") : std::to_string(k - 1)});
  db.exec("DELETE FROM 計算情報");
  db.exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 床計算) VALUES (1, 0, 2)");
  db.exec("DELETE FROM 物件概要２");
  db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 1)");
  // The stock lengths the main bars are jointed by (a stock length of 0 fails the step).
  db.exec("DELETE FROM 物件概要６");
  db.exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 鉄筋大) VALUES (1, 16, 4.5, 6.0)");
  auto index = db.prepare("INSERT INTO 柱リスト索引 (部位コード, 階コード, 記号, コンクリート強度, 型枠種別, 形状コード, 断面短辺, 断面長辺, "
                          "主筋１材種, 主筋１径, 主筋１本数, 記号印刷, 集計部位コード, 柱種別コード) "
                          "VALUES (6, ?1, ?2, 'A', '1', ' ', 0.6, 0.8, '2', 25, 12, ' ', 6, 1)");
  auto hoops = db.prepare("UPDATE 柱リスト索引 SET フープ一般タイプ = 'D', フープ一般材種 = '2', フープ一般径 = 10, フープ一般ピッチ = 100, "
                          "フープ仕口タイプ = 'A', フープ仕口材種 = '2', フープ仕口径 = 10, フープ仕口ピッチ = 150");
  auto takeoff = db.prepare("INSERT INTO 柱拾い (キー, ＳＥＱ, Ｔ, 記号, 通り名２, 階１, 階２, 台数, 基礎高, 高所分高さ) "
                            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
  int key = 0;
  for (int m = 1; m <= marks; ++m) {
    const std::string mark = "C" + std::to_string(m);
    for (int k = 1; k <= kStoreys; ++k) {
      index.bindAll({std::int64_t{k}, mark});
      index.execute();
    }
    ++key;
    takeoff.bindAll({std::int64_t{key}, std::to_string(key % 10000), std::string("T"), "X" + std::to_string(m), std::string("Y1"), Value(),
                     Value(), std::string(" 2"), Value(), Value()});
    takeoff.execute();
    ++key;
    takeoff.bindAll({std::int64_t{key}, std::to_string(key % 10000), std::string(" "), mark, Value(), std::string("F"),
                     std::string("30"), Value(), std::string(" 500"), std::string(m % 4 == 0 ? " 1500" : "")});
    takeoff.execute();
  }
  hoops.execute();
  db.exec("DELETE FROM 計算書鉄筋名称");
  for (int item = 1; item <= 15; ++item)
    db.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 変更名称) VALUES (6, ?1, ?2)", {std::int64_t{item}, "柱" + std::to_string(item)});
  tx.commit();
  return db;
}

double runStep(Connection& db) {
  estimator::shell::run::RunCaches caches;
  caches.storey.KaiKijun_Load(db);
  caches.teichaku.Teichaku_Load(db);
  caches.tekkinMeisyo.TekkinMeisyo_Load(db);
  platform::progress::NullProgress progress;
  bench::SilentPrompt prompt;
  const auto start = SteadyClock::now();
  estimator::calc::runColumnStep(db, progress, prompt, caches, estimator::shell::KizamiBand{});
  return bench::elapsed(start);
}

}  // namespace

int main(int argc, char** argv) {
  const int marks = argc > 1 ? std::atoi(argv[1]) : 2000;
  const std::filesystem::path folder = argc > 2 ? argv[2] : std::filesystem::temp_directory_path();
  const auto projectFile = folder / "bench_column.mdf";
  const auto bareFile = folder / "bench_column_bare.mdf";
  double step = 0, bare = 0;
  std::size_t rows = 0;
  for (int round = 0; round < 2; ++round) {
    Connection db = makeProject(projectFile, marks);
    step += runStep(db);
    bare += bench::bareResultInsert(db, bareFile);
    rows = static_cast<std::size_t>(platform::db::asInt(db.query("SELECT COUNT(*) FROM 計算")[0][0]));
  }
  std::printf("marks %d, storeys %d, result rows %zu: column step %.3f s, bare API %.3f s, ratio %.2f (limit 3)\n", marks, kStoreys,
              rows, step / 2, bare / 2, step / bare);
  std::filesystem::remove(projectFile);
  std::filesystem::remove(bareFile);
  return 0;
}
