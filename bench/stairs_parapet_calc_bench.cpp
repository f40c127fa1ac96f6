// The stairs and parapet steps on a 30-storey project, each against the bare SQLite API writing
// the same 計算 rows (every column, one prepared statement, one transaction) into an empty table:
// 300 stairs marks of four flights over two storeys (concrete, formwork and bar rows), and 2,000
// parapet lines of four spans over two storeys, and 5,000 misc take-off records of four lines over
// two storeys (its rows of 計算, 外構計算, the two slit and the two plate tables, each table's bare
// write in a file of its own), and 500 misc-data items over ten storeys: the build (雑資料ワーク,
// 雑資料計算, 雑資料鉄筋明細) and the take-off (計算). Each step is measured twice and the least time taken. Exits 1 when
// a step wrote no rows, left a row out, or took more than 3 times the bare write of its rows.
// Usage: bench_stairs_parapet_calc [stairs marks] [parapet lines] [folder] [misc records] [misc-data items]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bench/calc_projects.h"
#include "bench/support/bare_result_insert.h"
#include "bench/support/bench_common.h"
#include "bench/support/work_folder.h"
#include "estimator/calc/misc/misc_step.h"
#include "estimator/calc/misc_data/misc_data_build.h"
#include "estimator/calc/misc_data/takeoff/misc_data_takeoff.h"
#include "estimator/calc/parapet/parapet_step.h"
#include "estimator/calc/stairs/stairs_step.h"
#include "estimator/shell/lookups/input_checks.h"
#include "platform/progress/progress_sink.h"

using platform::db::Connection;
using SteadyClock = std::chrono::steady_clock;

namespace {

struct Result {
  double step = 1e9, bare = 1e9;
  std::int64_t rows = 0;
  bool sound = true;
};

using Step = std::function<void(Connection&, platform::progress::ProgressSink&, estimator::shell::UserPrompt&,
                                const estimator::shell::run::RunCaches&)>;

// The tables a step writes, each with its numbering column.
using Tables = std::vector<std::pair<std::string, std::string>>;

Result measure(const std::function<void(Connection&)>& fill, const Step& step, const std::filesystem::path& folder,
               const Tables& tables = {{"計算", "連番"}}) {
  const auto projectFile = folder / "bench_stairs_parapet.mdf";
  const auto bareFile = folder / "bench_stairs_parapet_bare.mdf";
  Result r;
  for (int round = 0; round < 2; ++round) {
    Connection db = bench::emptyProject(projectFile);
    fill(db);
    estimator::shell::run::RunCaches caches;
    caches.storey.KaiKijun_Load(db);
    caches.teichaku.Teichaku_Load(db);
    caches.tekkinMeisyo.TekkinMeisyo_Load(db);
    caches.tekkinMeisyo2.TekkinMeisyo2_Load(db);
    platform::progress::NullProgress progress;
    bench::SilentPrompt prompt;
    const auto start = SteadyClock::now();
    step(db, progress, prompt, caches);
    r.step = std::min(r.step, bench::elapsed(start));
    double bare = 0;
    r.rows = 0;
    for (const auto& [table, order] : tables) {
      bare += bench::bareResultInsert(db, bareFile, table, order);
      r.rows += platform::db::asInt(db.query("SELECT COUNT(*) FROM " + table)[0][0]);
    }
    r.bare = std::min(r.bare, bare);
    r.sound = r.sound && r.rows > 0 && estimator::shell::lookups::SkippedRows_Count(db) == 0;
  }
  std::filesystem::remove(projectFile);
  std::filesystem::remove(bareFile);
  return r;
}

bool report(const char* what, const Result& r, const char* tables = "計算") {
  const double ratio = r.step / r.bare;
  std::printf("%s: %s %lld rows (the step's reading, calculation and writing), step %.3f s, bare API %.3f s, ratio %.2f (limit 3)%s\n",
              what, tables, static_cast<long long>(r.rows), r.step, r.bare, ratio, r.sound ? "" : ", rows missing");
  return r.sound && ratio <= 3;
}

}  // namespace

int main(int argc, char** argv) {
  const int marks = argc > 1 ? std::atoi(argv[1]) : 300;
  const int lines = argc > 2 ? std::atoi(argv[2]) : 2000;
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 3 ? argv[3] : std::filesystem::temp_directory_path(), "bench_stairs_parapet_calc");
  const std::filesystem::path& folder = work.path();
  const Result stairs = measure([marks](Connection& db) { bench::fillStairsProject(db, marks); },
                                [](Connection& db, auto& progress, auto& prompt, const auto& caches) {
                                  estimator::calc::stairs::runStairsStep(db, progress, prompt, caches);
                                },
                                folder);
  const Result parapet = measure([lines](Connection& db) { bench::fillParapetProject(db, lines); },
                                 [](Connection& db, auto& progress, auto& prompt, const auto& caches) {
                                   estimator::calc::parapet::runParapetStep(db, progress, prompt, caches);
                                 },
                                 folder);
  const int records = argc > 4 ? std::atoi(argv[4]) : 5000;
  const Result misc = measure([records](Connection& db) { bench::fillMiscProject(db, records); },
                              [](Connection& db, auto& progress, auto& prompt, const auto& caches) {
                                estimator::calc::misc::runMiscStep(db, progress, prompt, caches);
                              },
                              folder,
                              {{"計算", "連番"}, {"外構計算", "連番"}, {"壁スリット", "ＮＯ"}, {"外構壁スリット", "ＮＯ"},
                               {"定着プレート計算", "連番"}, {"外構定着プレート計算", "連番"}});
  const int items = argc > 5 ? std::atoi(argv[5]) : 500;
  const Tables miscData{{"雑資料ワーク", "キー"},
                        {"雑資料計算", "部位コード, 記号, 階コード１, 階コード２, 枝番"},
                        {"雑資料鉄筋明細", "部位コード, 記号, 階コード１, 階コード２, 枝番"}};
  const Result build = measure([items](Connection& db) { bench::fillMiscDataProject(db, items); },
                               [](Connection& db, auto& progress, auto& prompt, const auto& caches) {
                                 estimator::calc::misc_data::runMiscDataBuild(db, progress, prompt, caches);
                               },
                               folder, miscData);
  // The take-off on the data the build left (built before the clock starts).
  const Result takeoff = measure(
      [items](Connection& db) {
        bench::fillMiscDataProject(db, items);
        estimator::shell::run::RunCaches caches;
        caches.storey.KaiKijun_Load(db);
        platform::progress::NullProgress progress;
        bench::SilentPrompt prompt;
        estimator::calc::misc_data::runMiscDataBuild(db, progress, prompt, caches);
      },
      [](Connection& db, auto& progress, auto& prompt, const auto& caches) {
        estimator::calc::misc_data::takeoff::runMiscDataTakeoff(db, progress, prompt, caches);
      },
      folder);
  char what[96];
  std::snprintf(what, sizeof what, "stairs, %d marks × 4 flights × 2 storeys", marks);
  const bool a = report(what, stairs);
  std::snprintf(what, sizeof what, "parapet, %d lines × 4 spans × 2 storeys", lines);
  const bool b = report(what, parapet);
  std::snprintf(what, sizeof what, "misc take-off, %d records × 4 lines × 2 storeys", records);
  const bool c = report(what, misc, "計算, 外構計算, slits and plates");
  std::snprintf(what, sizeof what, "misc-data build, %d items × 3 lines × 10 storeys", items);
  const bool d = report(what, build, "雑資料ワーク, 雑資料計算 and 雑資料鉄筋明細");
  std::snprintf(what, sizeof what, "misc-data take-off, %d groups × 2 lines × 10 storeys", items);
  const bool e = report(what, takeoff);
  return a && b && c && d && e ? 0 : 1;
}
