// The figure screens' work tables on the floor take-off S7 at 20,000 records in 5,000 lines:
// the split (床１本拾い into 床１本拾い1 / 床１本拾い2) and the rebuild (back into 床１本拾い)
// against the bare cost of the same work (bare SQLite API: one ordered read of the source, the
// same inserts with one prepared statement per table, one transaction), each within three times.
// Run: bench_figure_work_tables [records] [folder]
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_common.h"
#include "estimator/takeoff/figure/work_tables.h"
#include "estimator/takeoff/floor_figure/floor_sheet.h"
#include "platform/db/connection.h"
#include "platform/db/sql_tokens.h"

namespace fg = estimator::takeoff::figure;
using platform::db::Connection;

namespace {

const fg::FigureTables& T() { return estimator::takeoff::floor_figure::floorSheet().tables; }

// Every field filled; a mark on every fourth record.
void fill(Connection& db, int records) {
  std::string names = "キー, 区分Ｓ７", marks = "?, 'S7'";
  for (const fg::FigureColumn& c : T().columns) {
    names += ", \"" + c.name + "\"";
    marks += ", ?";
  }
  auto tx = db.begin();
  platform::db::Statement st = db.prepare("INSERT INTO 床１本拾い (" + names + ") VALUES (" + marks + ")");
  for (int k = 1; k <= records; ++k) {
    std::vector<platform::db::Value> v{platform::db::val(k)};
    for (const fg::FigureColumn& c : T().columns) {
      std::string text(std::size_t(c.width), '1');
      if (c.name == "記号" && k % 4 != 1) text = std::string(std::size_t(c.width), ' ');
      v.push_back(text);
    }
    st.executeWith(v);
  }
  tx.commit();
}

[[noreturn]] void fail(sqlite3* db, const char* what) {
  std::fprintf(stderr, "bare %s failed: %s\n", what, sqlite3_errmsg(db));
  std::exit(2);
}

std::string insertSql(const std::string& table, bool keys) {
  std::string names = "キー, 区分Ｓ７, 行色属性", marks = "?, 'S7', NULL";
  for (const fg::FigureColumn& c : T().columns) {
    names += ", \"" + c.name + "\"";
    marks += ", ?";
  }
  if (keys) {
    names += ", Key1, Key2";
    marks += ", ?, ?";
  }
  return platform::db::foldIdentifiers("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")");
}

// Reads `source` in `order` and writes each row into targets[i % targets.size()] ... with every
// fourth row also into the second target when there is one: the inserts the split makes.
double bare(const std::filesystem::path& file, const std::string& source, const std::string& order,
            const std::vector<std::string>& targets, bool keys) {
  sqlite3* db = nullptr;
  sqlite3_open(file.string().c_str(), &db);
  sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  std::string select = "SELECT キー";
  for (const fg::FigureColumn& c : T().columns) select += ", \"" + c.name + "\"";
  select = platform::db::foldIdentifiers(select + " FROM " + source + " ORDER BY " + order);
  const auto start = bench::SteadyClock::now();
  sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (const std::string& t : targets)
    sqlite3_exec(db, platform::db::foldIdentifiers("DELETE FROM " + t).c_str(), nullptr, nullptr, nullptr);
  std::vector<sqlite3_stmt*> inserts;
  for (const std::string& t : targets) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, insertSql(t, keys).c_str(), -1, &st, nullptr) != SQLITE_OK) fail(db, "prepare");
    inserts.push_back(st);
  }
  sqlite3_stmt* read = nullptr;
  if (sqlite3_prepare_v2(db, select.c_str(), -1, &read, nullptr) != SQLITE_OK) fail(db, "select");
  int k = 0;
  while (sqlite3_step(read) == SQLITE_ROW) {
    ++k;
    for (std::size_t t = 0; t < inserts.size(); ++t) {
      if (t > 0 && k % 4 != 1) continue;
      sqlite3_stmt* st = inserts[t];
      sqlite3_bind_int(st, 1, k);
      const int n = int(T().columns.size());
      for (int i = 0; i < n; ++i)
        sqlite3_bind_text(st, i + 2, reinterpret_cast<const char*>(sqlite3_column_text(read, i + 1)), -1, SQLITE_TRANSIENT);
      if (keys) {
        sqlite3_bind_int(st, n + 2, k);
        sqlite3_bind_int(st, n + 3, k);
      }
      if (sqlite3_step(st) != SQLITE_DONE) fail(db, "insert");
      sqlite3_reset(st);
    }
  }
  sqlite3_finalize(read);
  for (sqlite3_stmt* st : inserts) sqlite3_finalize(st);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  const double t = bench::elapsed(start);
  sqlite3_close(db);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const int records = argc > 1 ? std::atoi(argv[1]) : 20000;
  const std::filesystem::path folder = argc > 2 ? argv[2] : std::filesystem::temp_directory_path();
  const std::filesystem::path file = folder / "Q80_bench_figure_work_tables.mdf";
  {
    Connection setup = bench::emptyProject(file);
    fill(setup, records);
  }
  Connection db = Connection::openFile(file);
  constexpr int kRuns = 3;
  double bareSplit = 1e9, bareRebuild = 1e9, split = 1e9, rebuild = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    bareSplit = std::min(bareSplit, bare(file, "床１本拾い", "キー", {"床１本拾い2", "床１本拾い1"}, true));
    auto start = bench::SteadyClock::now();
    fg::split(db, T(), true);
    split = std::min(split, bench::elapsed(start));
    bareRebuild = std::min(bareRebuild, bare(file, "床１本拾い2", "Key1, Key2", {"床１本拾い"}, false));
    start = bench::SteadyClock::now();
    fg::rebuild(db, T());
    rebuild = std::min(rebuild, bench::elapsed(start));
  }
  std::printf("records %d in %d lines\n", records, (records + 3) / 4);
  std::printf("split    %8.3f s  bare %8.3f s  = %.2f x (limit 3)\n", split, bareSplit, split / bareSplit);
  std::printf("rebuild  %8.3f s  bare %8.3f s  = %.2f x (limit 3)\n", rebuild, bareRebuild, rebuild / bareRebuild);
  std::filesystem::remove(file);
  return split <= 3 * bareSplit && rebuild <= 3 * bareRebuild ? 0 : 1;
}
