// The overall build-out of a storey of 500 beams (one line of 500 spans in 梁拾い, each beam in
// 梁リスト索引): reading the take-off, the list index, the tables and the setting and making the
// rows (main bars, a welded joint, stirrups per beam), against the bare cost of inserting the same
// rows into 雑拾い (bare SQLite API, one prepared statement, one transaction). The making should
// stay within three times the bare cost. The later save of the rows through the misc codec is
// timed too and reported apart (its own limit is bench_misc_takeoff's).
// Usage: bench_overall_buildout [beams] [folder]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_common.h"
#include "bench/support/misc_bare_insert.h"
#include "bench/support/work_folder.h"
#include "estimator/takeoff/buildout/overall_buildout.h"
#include "platform/db/connection.h"

namespace bo = estimator::takeoff::buildout;
namespace misc = estimator::takeoff::misc;
using platform::db::Connection;
using platform::numeric::Currency;

int main(int argc, char** argv) {
  const int beams = argc > 1 ? std::atoi(argv[1]) : 500;
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 2 ? argv[2] : std::filesystem::temp_directory_path(), "bench_overall_buildout");
  const std::filesystem::path& folder = work.path();
  const std::filesystem::path file = folder / "Q80_bench_overall_buildout.mdf";
  {
    Connection db = bench::emptyProject(file);
    auto tx = db.begin();
    db.exec("INSERT INTO 階基準 (キー, 階水平, 階垂直, コンクリート水平) VALUES (1, ' 1', '  ', 'A')");
    db.exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 径大, 鉄筋大) VALUES (1, 16, 7.0, 19, 4.0)");
    db.exec("INSERT INTO 梁拾い (キー, Ｔ, 部位, 記号, 階１) VALUES (1, 'T', 'X1', '', ' 1')");
    for (int k = 1; k <= beams; ++k) {
      const std::string mark = std::to_string(k);
      db.exec("INSERT INTO 梁リスト索引 (部位コード, 階コード, 記号, 梁巾, 梁成, 主筋１径, 腹筋１径, スター中央径, スター中央ピッチ, "
              "スター中央材種) VALUES (7, 1, ?, 0.35, 0.7, 25, 13, 10, 200, 'A')",
              {mark});
      db.exec("INSERT INTO 梁拾い (キー, 部位, 記号, スパン長) VALUES (?, 'G ', ?, ' 6000')", {std::int64_t(k + 1), mark});
    }
    bo::HukashiSetting s;
    for (const auto& [c, v] : std::vector<std::pair<const char*, const char*>>{
             {"主筋名称", "G1U"}, {"主筋径タイプ", "0"}, {"主筋継手フラグ", "1"}, {"主筋真数タイプ", "2"}, {"主筋真数ピッチ", "200"},
             {"ＳＴ名称", "ST"}, {"ＳＴ径タイプ", "0"}, {"ＳＴ長さタイプ", "0"}, {"ＳＴ真数タイプ", "0"}, {"最小フカシ厚", "50"}})
      s.set(c, v);
    tx.commit();
    bo::Save_Settei(db, 1, s);
  }
  const std::size_t expected = std::size_t(beams) * 3;  // main bars, their welded joint, stirrups
  constexpr int kRuns = 5;  // the best of five: the disk's flush times vary on a shared machine
  double bare = 1e9, make = 1e9, save = 1e9;
  Connection db = Connection::openFile(file);
  for (int run = 0; run < kRuns; ++run) {
    auto start = bench::SteadyClock::now();
    const bo::OverallRows made = bo::overallRows(db, {" 1", "A", " 150"}, "Z9");
    make = std::min(make, bench::elapsed(start));
    if (made.rows.size() != expected || made.beamMissing) {
      std::fprintf(stderr, "the build-out made %zu rows, not %zu\n", made.rows.size(), expected);
      return 1;
    }
    start = bench::SteadyClock::now();
    misc::writeMisc(db, misc::MiscTable::Z9, misc::miscRecords(misc::MiscTable::Z9, made.rows));
    save = std::min(save, bench::elapsed(start));
    if (std::size_t(platform::db::asInt(db.query("SELECT COUNT(*) FROM 雑拾い")[0][0])) != expected) {
      std::fprintf(stderr, "the save wrote the wrong number of rows\n");
      return 1;
    }
    bare = std::min(bare, bench::bareMiscInsert(file, misc::miscRecords(misc::MiscTable::Z9, made.rows)));
  }
  const double ratio = make / bare;
  std::printf("総ﾌｶｼ作成 of %d beams (%zu rows): bare insert %.3f s; rows made (take-off, index, tables and setting read) "
              "%.3f s = %.2f x bare (limit 3); their save through the misc codec %.3f s (%.2f x bare, not limited here)\n",
              beams, expected, bare, make, ratio, save, save / bare);
  std::filesystem::remove(file);
  return ratio <= 3 ? 0 : 1;
}
