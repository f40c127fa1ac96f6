#pragma once
// The bare cost a take-off save is measured against: the same records inserted into the sheet's
// table with the bare SQLite API, one prepared statement, one transaction (colour Null).
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_common.h"
#include "estimator/shell/records/record_layout.h"
#include "estimator/takeoff/takeoff_records.h"
#include "estimator/takeoff/takeoff_sheets.h"
#include "platform/db/sql_tokens.h"

namespace bench {

// The baseline must really write the rows, or every ratio against it means nothing.
[[noreturn]] inline void bareTakeoffFail(sqlite3* db, const char* what) {
  std::fprintf(stderr, "bare %s failed: %s\n", what, sqlite3_errmsg(db));
  std::exit(2);
}

inline double bareTakeoffInsert(const std::filesystem::path& file, const estimator::takeoff::TakeoffSheet& sheet,
                                const std::vector<estimator::takeoff::TakeoffRecord>& records) {
  namespace rec = estimator::shell::records;
  sqlite3* db = nullptr;
  sqlite3_open(file.string().c_str(), &db);
  sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  std::string names = "キー, \"" + sheet.codeColumn + "\", 行色属性", marks = "?, '" + sheet.code + "', NULL";
  for (const rec::StoredField& s : rec::storedFields(sheet.layout)) {
    names += ", \"" + s.field->column + "\"";
    marks += ", ?";
  }
  // The stored column names are the folded spellings (全角 letters and digits as ASCII).
  const std::string sql =
      platform::db::foldIdentifiers("INSERT INTO " + sheet.table + " (" + names + ") VALUES (" + marks + ")");
  const auto start = SteadyClock::now();
  const std::string clear = platform::db::foldIdentifiers("BEGIN IMMEDIATE; DELETE FROM " + sheet.table + ";");
  if (sqlite3_exec(db, clear.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) bareTakeoffFail(db, "delete");
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) bareTakeoffFail(db, "prepare");
  for (const estimator::takeoff::TakeoffRecord& r : records) {
    sqlite3_bind_int(st, 1, r.key);
    for (std::size_t i = 0; i < r.values.size(); ++i)
      sqlite3_bind_text(st, int(i) + 2, r.values[i].c_str(), int(r.values[i].size()), SQLITE_STATIC);
    if (sqlite3_step(st) != SQLITE_DONE) bareTakeoffFail(db, "insert");
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) bareTakeoffFail(db, "commit");
  const double t = elapsed(start);
  sqlite3_close(db);
  return t;
}

}  // namespace bench
