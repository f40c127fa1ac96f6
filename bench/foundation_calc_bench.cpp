// The foundation step on a 30-storey project: 2,000 footings (standard and A–F shapes, with
// pitches, perimeter bars, hooks and joints) and 3,000 foundation beams (G–J, ends C–F), against
// the bare SQLite API writing the same 計算 and 小口型枠 rows (every column, one prepared
// statement per table, one transaction) into empty tables; then the same at twice the size, the
// best of three runs of each, by turns. Limits: the step ≤ 3 × its bare cost, twice the size ≤ 2.2 ×
// the time; exits 1 when one is missed, 2 when a run fails.
// Usage: bench_foundation_calc [footings] [beams] [folder]
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "estimator/calc/foundation/foundation_step.h"
#include "estimator/data/schema.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"
#include "bench/calc_projects.h"
#include "bench/support/bare_result_insert.h"
#include "bench/support/bench_common.h"
#include "bench/support/limits.h"
#include "bench/support/work_folder.h"

using platform::db::Connection;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr int kStoreys = bench::kCalcStoreys;

Connection makeProject(const std::filesystem::path& file, int footings, int beams) {
  Connection db = bench::emptyProject(file);
  bench::fillFoundationProject(db, footings, beams);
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
  estimator::calc::foundation::runFoundationStep(db, progress, prompt, caches, estimator::shell::KizamiBand{});
  return bench::elapsed(start);
}

int bindRow(sqlite3_stmt* st, const platform::db::Rows::Row& row) {
  for (std::size_t c = 0; c < row.size(); ++c) bench::bindBare(st, static_cast<int>(c + 1), row[c]);
  return sqlite3_step(st);
}

// The step's rows of both tables written again through the bare API into empty copies.
double bareRun(Connection& db, const std::filesystem::path& file) {
  const char* const kTables[] = {"計算", "小口型枠"};
  std::vector<platform::db::Rows> rows;
  std::vector<std::string> creates;
  for (const char* t : kTables) {
    rows.push_back(db.query(std::string("SELECT * FROM ") + t + " ORDER BY 連番"));
    creates.push_back(platform::db::asText(db.query("SELECT sql FROM sqlite_master WHERE name = ?1", {std::string(t)})[0][0]));
  }
  sqlite3* bare = bench::openBareFile(file);
  const auto fail = [&](const char* what) {
    std::fprintf(stderr, "bare %s failed: %s\n", what, sqlite3_errmsg(bare));
    std::exit(2);
  };
  for (const auto& c : creates)
    if (sqlite3_exec(bare, c.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail("create");
  const auto start = SteadyClock::now();
  if (sqlite3_exec(bare, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) fail("begin");
  for (std::size_t t = 0; t < rows.size(); ++t) {
    std::string sql = std::string("INSERT INTO ") + kTables[t] + " VALUES (";
    for (std::size_t c = 0; c < rows[t].columns().size(); ++c) sql += (c ? ",?" : "?");
    sql += ")";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(bare, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) fail("prepare");
    for (const auto row : rows[t]) {
      if (bindRow(st, row) != SQLITE_DONE) fail("insert");
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
  }
  if (sqlite3_exec(bare, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail("commit");
  const double t = bench::elapsed(start);
  sqlite3_close(bare);
  return t;
}

struct Result {
  double step = 0, bare = 0;
  std::int64_t results = 0, ends = 0;
};

// One run of the step and of its bare cost on a fresh project.
Result measureOnce(int footings, int beams, const std::filesystem::path& folder) {
  const auto projectFile = folder / "bench_foundation.mdf";
  const auto bareFile = folder / "bench_foundation_bare.mdf";
  Result r;
  {
    Connection db = makeProject(projectFile, footings, beams);
    r.step = runStep(db);
    r.bare = bareRun(db, bareFile);
    r.results = platform::db::asInt(db.query("SELECT COUNT(*) FROM 計算")[0][0]);
    r.ends = platform::db::asInt(db.query("SELECT COUNT(*) FROM 小口型枠")[0][0]);
  }
  std::filesystem::remove(projectFile);
  std::filesystem::remove(bareFile);
  if (r.results == 0 || r.ends == 0) {
    std::fprintf(stderr, "the step wrote %lld 計算 and %lld 小口型枠 rows\n", static_cast<long long>(r.results),
                 static_cast<long long>(r.ends));
    std::exit(2);
  }
  return r;
}

void keepBest(Result& best, const Result& r, bool first) {
  if (!first && (r.results != best.results || r.ends != best.ends)) {
    std::fprintf(stderr, "two runs of one size wrote different rows\n");
    std::exit(2);
  }
  best.step = first ? r.step : std::min(best.step, r.step);
  best.bare = first ? r.bare : std::min(best.bare, r.bare);
  best.results = r.results;
  best.ends = r.ends;
}

}  // namespace

int main(int argc, char** argv) {
  const int footings = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int beams = argc > 2 ? std::atoi(argv[2]) : 3000;
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 3 ? argv[3] : std::filesystem::temp_directory_path(), "bench_foundation_calc");
  const std::filesystem::path& folder = work.path();
  // The best of three runs of each size, the sizes by turns, so that both see the machine alike.
  Result one, two;
  for (int round = 0; round < 3; ++round) {
    keepBest(one, measureOnce(footings, beams, folder), round == 0);
    keepBest(two, measureOnce(footings * 2, beams * 2, folder), round == 0);
  }
  bench::Limits limits;
  bool held = limits.atMost("step / bare", one.step / one.bare, 3);
  std::printf("footings %d, beams %d, storeys %d: 計算 %lld rows, 小口型枠 %lld rows: step %.3f s, bare API %.3f s, ratio %.2f "
              "(limit 3) %s\n",
              footings, beams, kStoreys, static_cast<long long>(one.results), static_cast<long long>(one.ends), one.step, one.bare,
              one.step / one.bare, bench::Limits::verdict(held));
  held = limits.atMost("twice the size / the first", two.step / one.step, 2.2);
  std::printf("twice the size: 計算 %lld rows, 小口型枠 %lld rows: step %.3f s, %.2f times the first (limit 2.2; bare %.2f times) %s\n",
              static_cast<long long>(two.results), static_cast<long long>(two.ends), two.step, two.step / one.step,
              two.bare / one.bare, bench::Limits::verdict(held));
  return limits.finish();
}
