// The column step on a 30-storey project: 2,000 column marks, one take-off line per mark from
// F to 30, against the bare SQLite API writing the same result rows (every column, one prepared
// statement, one transaction) into an empty result table. Limit: the step ≤ 3 × its bare cost, the
// best of three runs each; exits 1 above it, 2 when a run fails.
// Usage: bench_column_calc [marks] [folder]
#include <algorithm>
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
#include "bench/calc_projects.h"
#include "bench/support/bare_result_insert.h"
#include "bench/support/bench_common.h"
#include "bench/support/limits.h"
#include "bench/support/work_folder.h"

using platform::db::Connection;
using platform::db::Value;
using platform::numeric::Currency;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr int kStoreys = bench::kCalcStoreys;

Connection makeProject(const std::filesystem::path& file, int marks) {
  Connection db = bench::emptyProject(file);
  bench::fillColumnProject(db, marks);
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
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 2 ? argv[2] : std::filesystem::temp_directory_path(), "bench_column_calc");
  const std::filesystem::path& folder = work.path();
  const auto projectFile = folder / "bench_column.mdf";
  const auto bareFile = folder / "bench_column_bare.mdf";
  // The best of three runs of the step and of its bare cost, taken by turns.
  const auto [step, bare, rows] = bench::bestOfThreeRuns("column step", [&] {
    Connection db = makeProject(projectFile, marks);
    bench::StepRun r;
    r.step = runStep(db);
    r.bare = bench::bareResultInsert(db, bareFile);
    r.rows = static_cast<std::size_t>(platform::db::asInt(db.query("SELECT COUNT(*) FROM 計算")[0][0]));
    return r;
  });
  bench::Limits limits;
  const bool held = limits.atMost("column step / bare", step / bare, 3);
  std::printf("marks %d, storeys %d, result rows %zu: column step %.3f s, bare API %.3f s, ratio %.2f (limit 3) %s\n", marks,
              kStoreys, rows, step, bare, step / bare, bench::Limits::verdict(held));
  std::filesystem::remove(projectFile);
  std::filesystem::remove(bareFile);
  return limits.finish();
}
