/*
 * Times a full replacement of the table's rows through raw SQLite calls and returns what elapsed()
 * gives for it. The SQL text is built from the take-off's own column list before the clock starts;
 * the clock then covers the delete, the prepare, the inserts and the commit. A failure in any of
 * those steps ends the process through bareFail.
 */
#pragma once
// The bare cost a misc take-off save is measured against: the same records inserted into 雑拾い
// with the bare SQLite API, one prepared statement, one transaction (colour Null).
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_common.h"
#include "bench/support/list_bare_insert.h"
#include "estimator/takeoff/misc/misc_takeoff.h"
#include "platform/db/sql_tokens.h"

namespace bench {

inline double bareMiscInsert(const std::filesystem::path& file, const std::vector<estimator::takeoff::misc::MiscRecord>& records) {
  sqlite3* db = nullptr;
  sqlite3_open(file.string().c_str(), &db);
  // With FULL, the commit waits for the disk flush, so that wait is part of the measured time.
  sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  std::string names = "キー, 行色属性", places = "?, NULL";
  for (const std::string& c : estimator::takeoff::misc::miscColumnNames()) {
    names += ", \"" + c + "\"";
    places += ", ?";
  }
  const std::string sql = platform::db::foldIdentifiers("INSERT INTO 雑拾い (" + names + ") VALUES (" + places + ")");
  const auto start = SteadyClock::now();
  if (sqlite3_exec(db, "BEGIN IMMEDIATE; DELETE FROM 雑拾い;", nullptr, nullptr, nullptr) != SQLITE_OK) bareFail(db, "delete");
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) bareFail(db, "prepare");
  for (const estimator::takeoff::misc::MiscRecord& r : records) {
    sqlite3_bind_int(st, 1, r.key);
    // Parameter 1 is the key, so values[0] binds to parameter 2; the values must follow the order
    // of miscColumnNames().
    for (std::size_t i = 0; i < r.values.size(); ++i)
      sqlite3_bind_text(st, int(i) + 2, r.values[i].c_str(), int(r.values[i].size()), SQLITE_STATIC);
    if (sqlite3_step(st) != SQLITE_DONE) bareFail(db, "insert");
    // Reset keeps the old bindings, so each record needs a value for every column or it would
    // repeat the previous row's.
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) bareFail(db, "commit");
  const double t = elapsed(start);
  sqlite3_close(db);
  return t;
}

}  // namespace bench
