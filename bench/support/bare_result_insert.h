#pragma once
// The bare SQLite cost of writing a step's result rows: the rows of a table read back and
// written again through the plain C API (every column, one prepared statement, one
// transaction, full synchronous writes) into an empty copy of the table in a file of its own.
// The calculation benchmarks compare a step's time against it.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/db/connection.h"

namespace bench {

// A value bound as the program's database layer binds it: whole money as an integer.
inline void bindBare(sqlite3_stmt* st, int n, const platform::db::Value& v) {
  using platform::numeric::Currency;
  if (std::holds_alternative<std::int64_t>(v)) sqlite3_bind_int64(st, n, std::get<std::int64_t>(v));
  else if (std::holds_alternative<Currency>(v)) {
    const auto raw = std::get<Currency>(v).raw();
    if (raw % 10000 == 0) sqlite3_bind_int64(st, n, raw / 10000);
    else sqlite3_bind_double(st, n, static_cast<double>(raw) / 10000);
  } else if (std::holds_alternative<std::string>(v)) {
    const auto& s = std::get<std::string>(v);
    sqlite3_bind_text(st, n, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  } else if (std::holds_alternative<double>(v)) sqlite3_bind_double(st, n, std::get<double>(v));
  else sqlite3_bind_null(st, n);
}

// An empty file of its own for bare writes, set up as the program's: its text collation, full
// synchronous writes. A failure ends the bench as a failed run (2).
inline sqlite3* openBareFile(const std::filesystem::path& file) {
  std::filesystem::remove(file);
  sqlite3* bare = nullptr;
  const auto fail = [&](const char* what) {
    std::fprintf(stderr, "bare %s of %s failed: %s\n", what, file.string().c_str(), bare ? sqlite3_errmsg(bare) : "no connection");
    std::exit(2);
  };
  if (sqlite3_open(file.c_str(), &bare) != SQLITE_OK) fail("open");
  if (sqlite3_create_collation(bare, "jtext", SQLITE_UTF8, nullptr, [](void*, int n1, const void* a, int n2, const void* b) {
        return std::string_view(static_cast<const char*>(a), n1).compare(std::string_view(static_cast<const char*>(b), n2));
      }) != SQLITE_OK)
    fail("collation");
  if (sqlite3_exec(bare, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr) != SQLITE_OK)
    fail("set-up");
  return bare;
}

// order: the columns the rows are read back in (a table without 連番 names its key).
inline double bareResultInsert(platform::db::Connection& db, const std::filesystem::path& file, const std::string& table = "計算",
                               const std::string& order = "連番") {
  using platform::db::Value;
  using platform::numeric::Currency;
  using SteadyClock = std::chrono::steady_clock;
  const auto rows = db.query("SELECT * FROM " + table + " ORDER BY " + order);
  const std::string create = platform::db::asText(db.query("SELECT sql FROM sqlite_master WHERE name = ?1", {table})[0][0]);
  sqlite3* bare = openBareFile(file);
  // A baseline that wrote nothing would make every ratio against it mean nothing: a run whose
  // bare side fails ends the bench as a failed run.
  const auto fail = [&](const char* what) {
    std::fprintf(stderr, "bare %s of %s failed: %s\n", what, table.c_str(), sqlite3_errmsg(bare));
    std::exit(2);
  };
  if (sqlite3_exec(bare, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail("create");
  std::string sql = "INSERT INTO " + table + " VALUES (";
  for (std::size_t c = 0; c < rows.columns().size(); ++c) sql += (c ? ",?" : "?");
  sql += ")";
  const auto start = SteadyClock::now();
  if (sqlite3_exec(bare, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) fail("begin");
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(bare, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) fail("prepare");
  for (const auto row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) bindBare(st, static_cast<int>(c + 1), row[c]);
    if (sqlite3_step(st) != SQLITE_DONE) fail("insert");
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  if (sqlite3_exec(bare, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail("commit");
  const double t = std::chrono::duration<double>(SteadyClock::now() - start).count();
  sqlite3_close(bare);
  return t;
}

// A step's figures over three runs, each on a project made afresh: the best times of the step
// and of its bare writes, and the rows it wrote, which must be as many every run (else the bench
// ends as a failed run, 2). run() gives one run's StepRun.
struct StepRun {
  double step = 1e300, bare = 1e300;
  std::size_t rows = 0;
};
template <class Run>
StepRun bestOfThreeRuns(const char* what, Run&& run) {
  StepRun best;
  for (int round = 0; round < 3; ++round) {
    const StepRun r = run();
    if (r.rows == 0 || (round > 0 && r.rows != best.rows)) {
      std::fprintf(stderr, "the %s wrote %zu rows (%zu before)\n", what, r.rows, best.rows);
      std::exit(2);
    }
    best.step = std::min(best.step, r.step);
    best.bare = std::min(best.bare, r.bare);
    best.rows = r.rows;
  }
  return best;
}

}  // namespace bench
