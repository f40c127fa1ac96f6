// The foundation step on a 30-storey project: 2,000 footings (standard and A–F shapes, with
// pitches, perimeter bars, hooks and joints) and 3,000 foundation beams (G–J, ends C–F), against
// the bare SQLite API writing the same 計算 and 小口型枠 rows (every column, one prepared
// statement per table, one transaction) into empty tables; then the same at twice the size.
// Usage: bench_foundation_calc [footings] [beams] [folder]
#include <sqlite3.h>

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
#include "bench/support/bench_common.h"

using platform::db::Connection;
using platform::db::Value;
using platform::numeric::Currency;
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
  for (std::size_t c = 0; c < row.size(); ++c) {
    const Value& v = row[c];
    const int n = static_cast<int>(c + 1);
    if (std::holds_alternative<std::int64_t>(v)) {
      sqlite3_bind_int64(st, n, std::get<std::int64_t>(v));
    } else if (std::holds_alternative<Currency>(v)) {
      const auto raw = std::get<Currency>(v).raw();
      if (raw % 10000 == 0)
        sqlite3_bind_int64(st, n, raw / 10000);
      else
        sqlite3_bind_double(st, n, static_cast<double>(raw) / 10000);
    } else if (std::holds_alternative<std::string>(v)) {
      const auto& s = std::get<std::string>(v);
      sqlite3_bind_text(st, n, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    } else if (std::holds_alternative<double>(v)) {
      sqlite3_bind_double(st, n, std::get<double>(v));
    } else {
      sqlite3_bind_null(st, n);
    }
  }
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
  std::filesystem::remove(file);
  sqlite3* bare = nullptr;
  sqlite3_open(file.c_str(), &bare);
  sqlite3_create_collation(bare, "jtext", SQLITE_UTF8, nullptr, [](void*, int n1, const void* a, int n2, const void* b) {
    return std::string_view(static_cast<const char*>(a), n1).compare(std::string_view(static_cast<const char*>(b), n2));
  });
  sqlite3_exec(bare, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  for (const auto& c : creates) sqlite3_exec(bare, c.c_str(), nullptr, nullptr, nullptr);
  const auto start = SteadyClock::now();
  sqlite3_exec(bare, "BEGIN", nullptr, nullptr, nullptr);
  for (std::size_t t = 0; t < rows.size(); ++t) {
    std::string sql = std::string("INSERT INTO ") + kTables[t] + " VALUES (";
    for (std::size_t c = 0; c < rows[t].columns().size(); ++c) sql += (c ? ",?" : "?");
    sql += ")";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(bare, sql.c_str(), -1, &st, nullptr);
    for (const auto row : rows[t]) {
      if (bindRow(st, row) != SQLITE_DONE) {
        std::fprintf(stderr, "bare insert failed: %s\n", sqlite3_errmsg(bare));
        std::exit(1);
      }
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
  }
  sqlite3_exec(bare, "COMMIT", nullptr, nullptr, nullptr);
  const double t = bench::elapsed(start);
  sqlite3_close(bare);
  return t;
}

struct Result {
  double step = 0, bare = 0;
  std::int64_t results = 0, ends = 0;
};

Result measure(int footings, int beams, const std::filesystem::path& folder) {
  const auto projectFile = folder / "bench_foundation.mdf";
  const auto bareFile = folder / "bench_foundation_bare.mdf";
  Result r;
  for (int round = 0; round < 2; ++round) {
    Connection db = makeProject(projectFile, footings, beams);
    r.step += runStep(db) / 2;
    r.bare += bareRun(db, bareFile) / 2;
    r.results = platform::db::asInt(db.query("SELECT COUNT(*) FROM 計算")[0][0]);
    r.ends = platform::db::asInt(db.query("SELECT COUNT(*) FROM 小口型枠")[0][0]);
  }
  std::filesystem::remove(projectFile);
  std::filesystem::remove(bareFile);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const int footings = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int beams = argc > 2 ? std::atoi(argv[2]) : 3000;
  const std::filesystem::path folder = argc > 3 ? argv[3] : std::filesystem::temp_directory_path();
  const Result one = measure(footings, beams, folder);
  std::printf("footings %d, beams %d, storeys %d: 計算 %lld rows, 小口型枠 %lld rows: step %.3f s, bare API %.3f s, ratio %.2f (limit 3)\n",
              footings, beams, kStoreys, static_cast<long long>(one.results), static_cast<long long>(one.ends), one.step, one.bare,
              one.step / one.bare);
  const Result two = measure(footings * 2, beams * 2, folder);
  std::printf("twice the size: 計算 %lld rows, 小口型枠 %lld rows: step %.3f s, %.2f times the first (limit 2.2)\n",
              static_cast<long long>(two.results), static_cast<long long>(two.ends), two.step, two.step / one.step);
  return 0;
}
