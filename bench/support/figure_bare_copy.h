#pragma once
// The bare cost a figure screen's split or rebuild is measured against: the same work with the
// bare SQLite API, one ordered read of the source and the same inserts with one prepared
// statement per target, in one transaction (rolled back, which makes it cheaper than a commit).
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_common.h"
#include "estimator/takeoff/figure/work_tables.h"
#include "platform/db/connection.h"
#include "platform/db/sql_tokens.h"

namespace bench {

// The worst of `switches` line switches (ms) in the best of `rounds` rounds. Each switch commits
// its line, and one flush of the file stalled by the machine's other writes would make a single
// round's worst the disk's, not the screen's. aSwitch() does one switch and checks it (a switch
// that goes wrong ends the bench).
template <class Switch>
double worstSwitchOfBestRound(int rounds, int switches, Switch aSwitch) {
  double best = 1e300;
  for (int round = 0; round < rounds; ++round) {
    double worst = 0;
    for (int s = 0; s < switches; ++s) {
      const auto start = SteadyClock::now();
      aSwitch();
      worst = std::max(worst, elapsed(start) * 1000);
    }
    best = std::min(best, worst);
  }
  return best;
}

// The rows a step left in a work table; a step that leaves another count ends the bench.
inline int figureRowCount(platform::db::Connection& db, const std::string& table) {
  return int(db.query("SELECT count(*) AS n FROM " + table)[0].integer("n"));
}

inline void expectFigureRows(platform::db::Connection& db, const std::string& table, int n, const char* step) {
  const int got = figureRowCount(db, table);
  if (got != n) {
    std::fprintf(stderr, "%s left %d rows in %s, not %d\n", step, got, table.c_str(), n);
    std::exit(2);
  }
}

[[noreturn]] inline void bareFigureFail(sqlite3* db, const char* what) {
  std::fprintf(stderr, "bare %s failed: %s\n", what, sqlite3_errmsg(db));
  std::exit(2);
}

inline std::string bareFigureInsertSql(const estimator::takeoff::figure::FigureTables& t, const std::string& table,
                                       bool keys) {
  std::string names = "キー, \"" + t.codeColumn + "\", 行色属性", marks = "?, '" + t.code + "', NULL";
  for (const estimator::takeoff::figure::FigureColumn& c : t.columns) {
    names += ", \"" + c.name + "\"";
    marks += ", ?";
  }
  if (keys) {
    names += ", Key1, Key2";
    marks += ", ?, ?";
  }
  return platform::db::foldIdentifiers("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")");
}

// Reads `source` in `order` and writes each row into the first target, and every
// `lineEvery`-th row (the first of each line) also into the second target when there is one:
// the inserts the split makes (or, with one target, the rebuild). With `headersApart` the first
// row of a line goes into the second target only (a sheet whose line header is its own record).
inline double bareFigureCopy(const std::filesystem::path& file, const estimator::takeoff::figure::FigureTables& T,
                             const std::string& source, const std::string& order,
                             const std::vector<std::string>& targets, bool keys, int lineEvery,
                             bool headersApart = false) {
  sqlite3* db = nullptr;
  sqlite3_open(file.string().c_str(), &db);
  sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  std::string select = "SELECT キー";
  for (const estimator::takeoff::figure::FigureColumn& c : T.columns) select += ", \"" + c.name + "\"";
  select = platform::db::foldIdentifiers(select + " FROM " + source + " ORDER BY " + order);
  const auto start = SteadyClock::now();
  sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (const std::string& t : targets)
    sqlite3_exec(db, platform::db::foldIdentifiers("DELETE FROM " + t).c_str(), nullptr, nullptr, nullptr);
  std::vector<sqlite3_stmt*> inserts;
  for (const std::string& t : targets) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, bareFigureInsertSql(T, t, keys).c_str(), -1, &st, nullptr) != SQLITE_OK)
      bareFigureFail(db, "prepare");
    inserts.push_back(st);
  }
  sqlite3_stmt* read = nullptr;
  if (sqlite3_prepare_v2(db, select.c_str(), -1, &read, nullptr) != SQLITE_OK) bareFigureFail(db, "select");
  int k = 0;
  while (sqlite3_step(read) == SQLITE_ROW) {
    ++k;
    for (std::size_t t = 0; t < inserts.size(); ++t) {
      if (t > 0 && k % lineEvery != 1) continue;
      if (t == 0 && headersApart && inserts.size() > 1 && k % lineEvery == 1) continue;
      sqlite3_stmt* st = inserts[t];
      sqlite3_bind_int(st, 1, k);
      const int n = int(T.columns.size());
      for (int i = 0; i < n; ++i)
        sqlite3_bind_text(st, i + 2, reinterpret_cast<const char*>(sqlite3_column_text(read, i + 1)), -1, SQLITE_TRANSIENT);
      if (keys) {
        sqlite3_bind_int(st, n + 2, k);
        sqlite3_bind_int(st, n + 3, k);
      }
      if (sqlite3_step(st) != SQLITE_DONE) bareFigureFail(db, "insert");
      sqlite3_reset(st);
    }
  }
  sqlite3_finalize(read);
  for (sqlite3_stmt* st : inserts) sqlite3_finalize(st);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  const double t = elapsed(start);
  sqlite3_close(db);
  return t;
}

}  // namespace bench
