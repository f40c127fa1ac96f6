#pragma once
// The bare cost a list save is measured against: the same rows inserted with the bare SQLite
// API, one prepared statement, one transaction, the same table (its colour column Null where
// the table has one).
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_common.h"
#include "estimator/lists/common/list_table.h"
#include "platform/db/sql_tokens.h"

namespace bench {

[[noreturn]] inline void bareFail(sqlite3* db, const char* what) {
  std::fprintf(stderr, "bare %s failed: %s\n", what, sqlite3_errmsg(db));
  std::exit(2);
}

inline double bareListInsert(const std::filesystem::path& file, const estimator::lists::common::ListTable& t,
                             const std::vector<estimator::lists::common::ListMark>& marks) {
  namespace rec = estimator::shell::records;
  sqlite3* db = nullptr;
  sqlite3_open(file.string().c_str(), &db);
  sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  std::string names = t.colourColumn ? "キー, 行色属性" : "キー", places = t.colourColumn ? "?, NULL" : "?";
  for (const auto& [column, value] : t.fixedColumns) {
    names += ", " + column;
    places += ", '" + value + "'";
  }
  for (const rec::StoredField& s : rec::storedFields(*t.layout)) {
    names += ", " + s.field->column;
    places += ", ?";
  }
  // The stored column names are the folded spellings (全角 letters and digits as ASCII), as the
  // database layer writes them; a statement spelled otherwise would insert nothing.
  const std::string sql = platform::db::foldIdentifiers("INSERT INTO " + t.table + " (" + names + ") VALUES (" + places + ")");
  const auto start = SteadyClock::now();
  if (sqlite3_exec(db, ("BEGIN IMMEDIATE; DELETE FROM " + t.table + ";").c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    bareFail(db, "delete");
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) bareFail(db, "prepare");
  for (const estimator::lists::common::ListMark& m : marks) {
    sqlite3_bind_int(st, 1, m.key);
    for (std::size_t i = 0; i < m.values.size(); ++i)
      sqlite3_bind_text(st, int(i) + 2, m.values[i].c_str(), int(m.values[i].size()), SQLITE_STATIC);
    if (sqlite3_step(st) != SQLITE_DONE) bareFail(db, "insert");
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) bareFail(db, "commit");
  const double t0 = elapsed(start);
  sqlite3_close(db);
  return t0;
}

}  // namespace bench
