// The beam step with bars measured on a 30-storey project: 500 take-off lines of 4 spans over 5
// storeys each (10,000 span-storey calculations), every section with two layers of main bars
// (through and end bars), web bars, stirrups, width-stop bars and second-layer supports, against
// the bare SQLite API writing the same result rows. Limit: the step ≤ 3 × its bare cost, the best of
// three runs each; exits 1 above it, 2 when a run fails.
// Usage: bench_beam_rebar [lines] [folder]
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
using bench::SteadyClock;

namespace {

constexpr int kSpans = bench::kBeamSpans;
constexpr int kLineStoreys = bench::kBeamLineStoreys;

Connection makeProject(const std::filesystem::path& file, int lines) {
  Connection db = bench::emptyProject(file);
  bench::fillBeamProject(db, lines, true);
  return db;
}

double runStep(Connection& db) {
  platform::progress::NullProgress progress;
  bench::SilentPrompt prompt;
  const auto start = SteadyClock::now();
  estimator::calc::runBeamStep(db, progress, prompt);
  return bench::elapsed(start);
}

}  // namespace

int main(int argc, char** argv) {
  const int lines = argc > 1 ? std::atoi(argv[1]) : 500;
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 2 ? argv[2] : std::filesystem::temp_directory_path(), "bench_beam_rebar");
  const std::filesystem::path& folder = work.path();
  const auto projectFile = folder / "bench_beam_rebar.mdf";
  const auto bareFile = folder / "bench_beam_rebar_bare.mdf";
  // The best of three runs of the step and of its bare cost, taken by turns.
  const auto [step, bare, rows] = bench::bestOfThreeRuns("beam step (rows of 計算)", [&] {
    Connection db = makeProject(projectFile, lines);
    bench::StepRun r;
    r.step = runStep(db);
    r.bare = bench::bareResultInsert(db, bareFile) + bench::bareResultInsert(db, bareFile, "グラウト");
    r.rows = static_cast<std::size_t>(platform::db::asInt(db.query("SELECT COUNT(*) FROM 計算")[0][0]));
    return r;
  });
  bench::Limits limits;
  const bool held = limits.atMost("beam step with bars / bare", step / bare, 3);
  std::printf("lines %d × %d spans × %d storeys: %zu rows of 計算, beam step with bars %.3f s (%.0f rows/s), bare API %.3f s, "
              "ratio %.2f (limit 3) %s\n",
              lines, kSpans, kLineStoreys, rows, step, rows / step, bare, step / bare, bench::Limits::verdict(held));
  std::filesystem::remove(projectFile);
  std::filesystem::remove(bareFile);
  return limits.finish();
}
