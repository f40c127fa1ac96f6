// The floor one-by-one step on a 30-storey project: 5,000 S7 records of four pieces (a piece
// on a steel girder, a piece with a free edge, a piece with work at height, an opening) over two
// storeys each, on 20,000 beam index rows, against the bare SQLite API writing the same 計算,
// 止め型枠 and 高所 rows (every column, one prepared statement and one transaction per table);
// then the same at twice the size.
// Usage: bench_floor_one_by_one [records] [beam rows] [folder]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/calc_projects.h"
#include "bench/support/bare_result_insert.h"
#include "bench/support/bench_common.h"
#include "estimator/calc/floor/one_by_one/one_by_one_step.h"
#include "platform/progress/progress_sink.h"

using platform::db::Connection;

namespace {

constexpr int kStoreys = bench::kCalcStoreys;
constexpr int kMarks = 50;

void fill(Connection& db, int records, int beamRows) {
  auto tx = db.begin();
  for (int k = 1; k <= kStoreys; ++k)
    db.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平, 階高, コンクリート垂直, コンクリート水平) VALUES (?1, ?2, ?3, ?3, ' 3500', 'A', 'B')",
            {std::int64_t{k}, std::to_string(k), k == 1 ? std::string("F") : std::to_string(k - 1)});
  db.exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 床計算) VALUES (1, 0, 3)");
  db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 0)");
  db.exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 鉄筋大, 減分型枠開口, 減分鉄筋, 減分コンクリート２) VALUES (1, 16, 4.5, 6, 0.5, 0.5, 0.5)");
  for (const auto& [code, letters] : {std::pair{7, "G"}, std::pair{9, "S"}})
    db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, SEQ, 垂直水平指示) VALUES (?1, ?2, ?1, 1)", {std::int64_t{code}, std::string(letters)});
  auto beams = db.prepare("INSERT INTO 梁リスト索引 (部位コード, 階コード, 記号, 梁巾, 梁種別コード) VALUES (7, ?1, ?2, 0.3, ?3)");
  const int perStorey = beamRows / kStoreys + 1;
  for (int k = 1; k <= kStoreys; ++k)
    for (int b = 1; b <= perStorey; ++b) {
      beams.bindAll({std::int64_t{k}, "G" + std::to_string(b), std::int64_t{b % 2 ? 5 : 1}});
      beams.execute();
    }
  auto floor = db.prepare("INSERT INTO 床資料計算 (部位コード, 集計部位コード, 記号, 階コード１, 階コード２, コンクリート強度, コンクリート厚, "
                          "コンクリート面積比, 型枠種別, 床型枠面積比, 床型枠有無, 記号印刷, 床種別コード, かかり代, 減厚分, オムニア厚, メッシュ材種, "
                          "短辺ハンチ成, 長辺ハンチ成, 短辺ハンチ長さ, 長辺ハンチ長さ, 短辺ハンチ形状, 構造土間) "
                          "VALUES (9, 9, ?1, 1, ?2, 'A', 0.15, 0.16, '1', 1, 1, ' ', 1, 0, 0, 0, 4, 0.1, 0, 0.3, 0, '2', 0)");
  for (int m = 1; m <= kMarks; ++m) {
    floor.bindAll({"S" + std::to_string(m), std::int64_t{kStoreys}});
    floor.execute();
  }
  auto line = db.prepare("INSERT INTO 床１本拾い (キー, ＳＥＱ, 部位, 記号, 階１, 階２, 場所名, 符号, Ｘ方向, Ｙ方向, 個所, Ｘ１部位, Ｘ１寸法記号, "
                         "Ｙ２定着指示, 高所分底Ｘ, 高所分底Ｙ) VALUES (?1, ?2, ' ', ?3, ?4, ?5, 'X1-X2', ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
  int key = 0;
  for (int r = 0; r < records; ++r) {
    const int from = 2 + r % (kStoreys - 2);
    const std::string beam = "G" + std::to_string(1 + r % perStorey);
    for (int piece = 0; piece < 4; ++piece) {
      ++key;
      const bool first = piece == 0;
      line.bindAll({std::int64_t{key}, std::to_string(key % 10000), first ? "S" + std::to_string(1 + r % kMarks) : std::string(),
                    first ? std::to_string(from - 1) : std::string(), first ? std::to_string(from) : std::string(),
                    std::string(piece == 3 ? "-" : " "), std::string(piece == 3 ? "1000" : "6000"), std::string(piece == 3 ? "1000" : "4500"),
                    std::string(piece == 1 ? " 2" : "  "), std::string(piece == 0 ? "G " : "  "), piece == 0 ? beam : std::string(),
                    std::string(piece == 1 ? "X" : " "), std::string(piece == 2 ? " 6000" : ""), std::string(piece == 2 ? " 4500" : "")});
      line.execute();
    }
  }
  tx.commit();
}

struct Result {
  double step = 0, bare = 0;
  std::int64_t results = 0, stops = 0, high = 0;
};

Result measure(int records, int beamRows, const std::filesystem::path& folder) {
  const auto projectFile = folder / "bench_floor_one_by_one.mdf";
  const auto bareFile = folder / "bench_floor_one_by_one_bare.mdf";
  Result r;
  for (int round = 0; round < 2; ++round) {
    Connection db = bench::emptyProject(projectFile);
    fill(db, records, beamRows);
    estimator::shell::run::RunCaches caches;
    caches.storey.KaiKijun_Load(db);
    platform::progress::NullProgress progress;
    bench::SilentPrompt prompt;
    const auto start = bench::SteadyClock::now();
    estimator::calc::floor::one_by_one::runOneByOneStep(db, progress, prompt, caches);
    r.step += bench::elapsed(start) / 2;
    for (const char* t : {"計算", "止め型枠", "高所"}) r.bare += bench::bareResultInsert(db, bareFile, t) / 2;
    r.results = platform::db::asInt(db.query("SELECT COUNT(*) FROM 計算")[0][0]);
    r.stops = platform::db::asInt(db.query("SELECT COUNT(*) FROM 止め型枠")[0][0]);
    r.high = platform::db::asInt(db.query("SELECT COUNT(*) FROM 高所")[0][0]);
  }
  std::filesystem::remove(projectFile);
  std::filesystem::remove(bareFile);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const int records = argc > 1 ? std::atoi(argv[1]) : 5000;
  const int beamRows = argc > 2 ? std::atoi(argv[2]) : 20000;
  const std::filesystem::path folder = argc > 3 ? argv[3] : std::filesystem::temp_directory_path();
  const Result one = measure(records, beamRows, folder);
  std::printf("records %d, beam rows %d, storeys %d: 計算 %lld, 止め型枠 %lld, 高所 %lld rows: step %.3f s, bare API %.3f s, ratio %.2f (limit 3)\n",
              records, beamRows, kStoreys, static_cast<long long>(one.results), static_cast<long long>(one.stops),
              static_cast<long long>(one.high), one.step, one.bare, one.step / one.bare);
  const Result two = measure(records * 2, beamRows * 2, folder);
  std::printf("twice the size: 計算 %lld rows: step %.3f s, %.2f times the first (limit 2.2); bare API %.3f s, %.2f times\n",
              static_cast<long long>(two.results), two.step, two.step / one.step, two.bare, two.bare / one.bare);
  return 0;
}
