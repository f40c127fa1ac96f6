// The beam step on a 30-storey project: 500 take-off lines of 4 spans over 5 storeys each
// (10,000 span-storey calculations; every fourth section half precast, every third span with a
// haunched left end), against the bare SQLite API writing the same result rows. Formwork is
// measured, so every span also writes its end-formwork rows and its slab areas. Limit: the step ≤ 3 ×
// its bare cost, the best of three runs each; exits 1 above it, 2 when a run fails.
// Usage: bench_beam_calc [lines] [folder]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/calc_projects.h"
#include "bench/support/bare_result_insert.h"
#include "bench/support/bench_common.h"
#include "bench/support/limits.h"
#include "bench/support/work_folder.h"
#include "estimator/calc/calculation_steps.h"
#include "estimator/data/schema.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

using platform::db::Connection;
using platform::db::Value;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr int kSpans = bench::kBeamSpans;
constexpr int kLineStoreys = bench::kBeamLineStoreys;

Connection makeProject(const std::filesystem::path& file, int lines) {
  Connection db = bench::emptyProject(file);
  bench::fillBeamProject(db, lines, false);
  return db;
}

double runStep(Connection& db) {
  platform::progress::NullProgress progress;
  bench::SilentPrompt prompt;
  const auto start = SteadyClock::now();
  estimator::calc::runBeamStep(db, progress, prompt);
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int lines = argc > 1 ? std::atoi(argv[1]) : 500;
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 2 ? argv[2] : std::filesystem::temp_directory_path(), "bench_beam_calc");
  const std::filesystem::path& folder = work.path();
  const auto projectFile = folder / "bench_beam.mdf";
  const auto bareFile = folder / "bench_beam_bare.mdf";
  // The best of three runs of the step and of its bare cost, taken by turns.
  const auto [step, bare, rows] = bench::bestOfThreeRuns("beam step", [&] {
    Connection db = makeProject(projectFile, lines);
    bench::StepRun r;
    r.step = runStep(db);
    // 派生 (no 連番) is left out of the bare side, which makes the ratio a little pessimistic.
    r.bare = bench::bareResultInsert(db, bareFile) + bench::bareResultInsert(db, bareFile, "グラウト") +
             bench::bareResultInsert(db, bareFile, "小口型枠");
    r.rows = 0;
    for (const char* table : {"計算", "グラウト", "小口型枠", "派生"})
      r.rows += static_cast<std::size_t>(platform::db::asInt(db.query(std::string("SELECT COUNT(*) FROM ") + table)[0][0]));
    return r;
  });
  bench::Limits limits;
  const bool held = limits.atMost("beam step / bare", step / bare, 3);
  std::printf("lines %d × %d spans × %d storeys: %zu rows (計算, グラウト, 小口型枠, 派生), beam step %.3f s (%.0f rows/s), "
              "bare API %.3f s, ratio %.2f (limit 3) %s\n",
              lines, kSpans, kLineStoreys, rows, step, rows / step, bare, step / bare, bench::Limits::verdict(held));
  std::filesystem::remove(projectFile);
  std::filesystem::remove(bareFile);
  return limits.finish();
}
