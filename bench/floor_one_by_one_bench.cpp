// The floor one-by-one step on a 30-storey project: 5,000 S7 records of four pieces (a piece
// on a steel girder, a piece with a free edge, a piece with work at height, an opening) over two
// storeys each, on 20,000 beam index rows, against the bare SQLite API writing the same 計算,
// 止め型枠 and 高所 rows (every column, one prepared statement and one transaction per table);
// then the same at twice the size, the best of three runs of each, by turns. Limits: the step ≤
// 3 × its bare cost, twice the size ≤ 2.2 × the time; exits 1 when one is missed, 2 when a run fails.
// Usage: bench_floor_one_by_one [records] [beam rows] [folder]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/calc_projects.h"
#include "bench/support/bare_result_insert.h"
#include "bench/support/bench_common.h"
#include "bench/support/limits.h"
#include "bench/support/work_folder.h"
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

// One run of the step and of its bare cost on a fresh project.
Result measureOnce(int records, int beamRows, const std::filesystem::path& folder) {
  const auto projectFile = folder / "bench_floor_one_by_one.mdf";
  const auto bareFile = folder / "bench_floor_one_by_one_bare.mdf";
  Result r;
  {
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
    r.step = bench::elapsed(start);
    for (const char* t : {"計算", "止め型枠", "高所"}) r.bare += bench::bareResultInsert(db, bareFile, t);
    r.results = platform::db::asInt(db.query("SELECT COUNT(*) FROM 計算")[0][0]);
    r.stops = platform::db::asInt(db.query("SELECT COUNT(*) FROM 止め型枠")[0][0]);
    r.high = platform::db::asInt(db.query("SELECT COUNT(*) FROM 高所")[0][0]);
  }
  std::filesystem::remove(projectFile);
  std::filesystem::remove(bareFile);
  if (r.results == 0 || r.stops == 0 || r.high == 0) {
    std::fprintf(stderr, "the step wrote %lld 計算, %lld 止め型枠 and %lld 高所 rows\n", static_cast<long long>(r.results),
                 static_cast<long long>(r.stops), static_cast<long long>(r.high));
    std::exit(2);
  }
  return r;
}

void keepBest(Result& best, const Result& r, bool first) {
  if (!first && (r.results != best.results || r.stops != best.stops || r.high != best.high)) {
    std::fprintf(stderr, "two runs of one size wrote different rows\n");
    std::exit(2);
  }
  const Result kept{first ? r.step : std::min(best.step, r.step), first ? r.bare : std::min(best.bare, r.bare), r.results, r.stops,
                    r.high};
  best = kept;
}

}  // namespace

int main(int argc, char** argv) {
  const int records = argc > 1 ? std::atoi(argv[1]) : 5000;
  const int beamRows = argc > 2 ? std::atoi(argv[2]) : 20000;
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 3 ? argv[3] : std::filesystem::temp_directory_path(), "bench_floor_one_by_one");
  const std::filesystem::path& folder = work.path();
  // The best of three runs of each size, the sizes by turns, so that both see the machine alike.
  Result one, two;
  for (int round = 0; round < 3; ++round) {
    keepBest(one, measureOnce(records, beamRows, folder), round == 0);
    keepBest(two, measureOnce(records * 2, beamRows * 2, folder), round == 0);
  }
  bench::Limits limits;
  bool held = limits.atMost("step / bare", one.step / one.bare, 3);
  std::printf("records %d, beam rows %d, storeys %d: 計算 %lld, 止め型枠 %lld, 高所 %lld rows: step %.3f s, bare API %.3f s, "
              "ratio %.2f (limit 3) %s\n",
              records, beamRows, kStoreys, static_cast<long long>(one.results), static_cast<long long>(one.stops),
              static_cast<long long>(one.high), one.step, one.bare, one.step / one.bare, bench::Limits::verdict(held));
  held = limits.atMost("twice the size / the first", two.step / one.step, 2.2);
  std::printf("twice the size: 計算 %lld rows: step %.3f s, %.2f times the first (limit 2.2); bare API %.3f s, %.2f times %s\n",
              static_cast<long long>(two.results), two.step, two.step / one.step, two.bare, two.bare / one.bare,
              bench::Limits::verdict(held));
  return limits.finish();
}
