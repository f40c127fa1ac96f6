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
#include "estimator/calc/floor/data/floor_data.h"
#include "estimator/calc/floor/one_by_one/one_by_one_step.h"
#include "platform/progress/progress_sink.h"

using platform::db::Connection;

namespace {

constexpr int kStoreys = bench::kCalcStoreys;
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
    bench::fillFloorOneByOneProject(db, records, beamRows);
    estimator::shell::run::RunCaches caches;
    caches.storey.KaiKijun_Load(db);
    platform::progress::NullProgress progress;
    bench::SilentPrompt prompt;
    // The floor data the step reads is built from the floor list index first, as the run does.
    estimator::calc::floor::data::runFloorDataStep(db, progress, prompt, caches, estimator::shell::KizamiBand{});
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
