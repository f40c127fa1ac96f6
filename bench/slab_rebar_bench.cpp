// The slab bar pass of the floor one-by-one step on a 30-storey project: 3,000 S7 records of four
// pieces (three pieces and an opening) over two storeys each, on 20,000 beam index rows: 2,400
// slabs (lists with detailed and double layouts, support, width-stop and haunch bars), 300 void
// slabs (main, width-stop and hold-down bars of the void list) and 300 mat slabs. The figure is the
// step's time with bars measured less its time without, against the bare SQLite API writing the
// same bar rows (every column, one prepared statement, one transaction).
// Usage: bench_slab_rebar [records] [beam rows] [folder]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/calc_projects.h"
#include "bench/support/bare_result_insert.h"
#include "bench/support/bench_common.h"
#include "bench/support/work_folder.h"
#include "estimator/calc/floor/data/floor_data.h"
#include "estimator/calc/floor/one_by_one/one_by_one_step.h"
#include "estimator/calc/floor/rebar/slab_rebar.h"
#include "platform/progress/progress_sink.h"

using platform::db::Connection;

namespace {

struct Run {
  double seconds = 0;
  std::int64_t rows = 0, bars = 0, voidBars = 0, matBars = 0;
};

// One step run on a fresh project, bars measured or not.
Run step(int records, int beamRows, bool bars, const std::filesystem::path& file, const std::filesystem::path& bareFile,
         double* bare) {
  Connection db = bench::emptyProject(file);
  // A tenth of the records void slabs, a tenth mat slabs.
  bench::fillFloorOneByOneProject(db, records - 2 * (records / 10), beamRows, records / 10, records / 10);
  if (bars) bench::measureFloorBars(db);
  estimator::shell::run::RunCaches caches;
  caches.storey.KaiKijun_Load(db);
  caches.teichaku.Teichaku_Load(db);
  caches.tekkinMeisyo.TekkinMeisyo_Load(db);
  const estimator::shell::KizamiBand band;
  platform::progress::NullProgress progress;
  bench::SilentPrompt prompt;
  estimator::calc::floor::data::runFloorDataStep(db, progress, prompt, caches, band);
  const auto start = bench::SteadyClock::now();
  estimator::calc::floor::one_by_one::runOneByOneStep(db, progress, prompt, caches, {},
                                                      estimator::calc::floor::rebar::slabRebarFactory(caches.teichaku, caches.tekkinMeisyo, band));
  Run r;
  r.seconds = bench::elapsed(start);
  r.rows = platform::db::asInt(db.query("SELECT COUNT(*) FROM 計算")[0][0]);
  r.bars = platform::db::asInt(db.query("SELECT COUNT(*) FROM 計算 WHERE 部材コード = 3")[0][0]);
  r.voidBars = platform::db::asInt(db.query("SELECT COUNT(*) FROM 計算 WHERE 部材コード = 3 AND substr(記号, 1, 1) = 'V'")[0][0]);
  r.matBars = platform::db::asInt(db.query("SELECT COUNT(*) FROM 計算 WHERE 部材コード = 3 AND 集計元部位コード = 2")[0][0]);
  if (bare) {
    db.exec("DELETE FROM 計算 WHERE 部材コード <> 3");  // the baseline writes the bar rows alone
    *bare = bench::bareResultInsert(db, bareFile, "計算");
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const int records = argc > 1 ? std::atoi(argv[1]) : 3000;
  const int beamRows = argc > 2 ? std::atoi(argv[2]) : 20000;
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 3 ? argv[3] : std::filesystem::temp_directory_path(), "bench_slab_rebar");
  const std::filesystem::path& folder = work.path();
  const auto file = folder / "bench_slab_rebar.mdf", bareFile = folder / "bench_slab_rebar_bare.mdf";
  double with = 0, without = 0, bare = 0;
  Run measured, plain;
  for (int round = 0; round < 2; ++round) {
    double b = 0;
    plain = step(records, beamRows, false, file, bareFile, nullptr);
    measured = step(records, beamRows, true, file, bareFile, &b);
    without += plain.seconds / 2, with += measured.seconds / 2, bare += b / 2;
  }
  std::filesystem::remove(file);
  std::filesystem::remove(bareFile);
  if (plain.bars != 0 || measured.bars == 0 || measured.voidBars == 0 || measured.matBars == 0 || measured.rows != plain.rows + measured.bars) {
    std::printf("the runs did not write what they should: %lld rows without bars (%lld bar rows), %lld with (%lld bar rows)\n",
                static_cast<long long>(plain.rows), static_cast<long long>(plain.bars), static_cast<long long>(measured.rows),
                static_cast<long long>(measured.bars));
    return 2;
  }
  const double bars = with - without;
  std::printf("records %d (%d void, %d mat), beam rows %d, storeys %d: %lld bar rows: the step with bars %.3f s less without %.3f s = "
              "%.3f s (the slab and void bar passes and their inserts), bare API %.3f s for the same rows, ratio %.2f (limit 3)\n",
              records, records / 10, records / 10, beamRows, bench::kCalcStoreys, static_cast<long long>(measured.bars), with, without,
              bars, bare, bars / bare);
  return bars / bare > 3 ? 1 : 0;
}
