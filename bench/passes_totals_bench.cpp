// The passes after the element calculations on a 30-storey, 2,000-mark result table: the two
// totals calls, the stock-length editing and totals and the check table, against the bare
// SQLite API doing what they do: one read of the result table (which the passes only read) and
// a write of the rows they left in their tables (one prepared statement a table, one transaction).
// Usage: bench_passes_totals [marks] [folder]
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench/passes_fixture.h"
#include "bench/support/work_folder.h"
#include "estimator/calc/passes/check_table.h"
#include "estimator/calc/passes/stock_length.h"
#include "estimator/calc/passes/totals/totals_pass.h"
#include "estimator/data/schema.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace {

using namespace bench::passes;

// The tables the passes write.
constexpr const char* kWritten[] = {"部位階別集計", "部位別集計", "階別集計", "部材別集計", "躯体材料別集計", "総合構造比率集計",
                                    "定尺集計", "部位階別集計定尺", "部位別集計定尺", "階別集計定尺", "部位階記号別チェック"};

long totalRows(Connection& db) {
  long n = 0;
  for (const char* t : kWritten)
    n += static_cast<long>(platform::db::asInt(db.query(std::string("SELECT count(*) FROM ") + t)[0][0]));
  return n;
}

[[noreturn]] void fail(sqlite3* db, const char* what) {
  std::fprintf(stderr, "bare %s failed: %s\n", what, sqlite3_errmsg(db));
  std::exit(2);
}

void registerCollation(sqlite3* db) {
  sqlite3_create_collation(db, "jtext", SQLITE_UTF8, nullptr, [](void*, int n1, const void* a, int n2, const void* b) {
    return std::string_view(static_cast<const char*>(a), n1).compare(std::string_view(static_cast<const char*>(b), n2));
  });
}

// The bare cost of what the passes do: one read of every row and column of 計算 in the project
// file (the passes only read it), then the rows the passes left in their tables written again,
// every column, one prepared statement a table, one transaction, into empty copies of those
// tables in a file of their own.
struct Bare {
  double read = 0, write = 0;
  long readRows = 0, writtenRows = 0;
};

Bare bareWork(const std::filesystem::path& project, const std::filesystem::path& file) {
  Bare out;
  sqlite3* src = nullptr;
  if (sqlite3_open_v2(project.c_str(), &src, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) fail(src, "open");
  registerCollation(src);
  sqlite3_stmt* st = nullptr;
  auto start = SteadyClock::now();
  if (sqlite3_prepare_v2(src, "SELECT * FROM 計算", -1, &st, nullptr) != SQLITE_OK) fail(src, "read prepare");
  const int columns = sqlite3_column_count(st);
  double sum = 0;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    for (int c = 0; c < columns; ++c) switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER: sum += double(sqlite3_column_int64(st, c)); break;
        case SQLITE_FLOAT: sum += sqlite3_column_double(st, c); break;
        case SQLITE_TEXT: sum += sqlite3_column_bytes(st, c); break;
        default: break;
      }
    ++out.readRows;
  }
  if (rc != SQLITE_DONE) fail(src, "read");
  sqlite3_finalize(st);
  out.read = elapsed(start);
  if (sum < 0) std::printf("%f\n", sum);  // keeps the reads

  // The written rows, copied out of the project before the clock starts.
  struct Cell {
    int type = SQLITE_NULL;
    std::int64_t i = 0;
    double d = 0;
    std::string text;
  };
  struct Table {
    std::string create, insert;
    std::vector<std::vector<Cell>> rows;
  };
  std::vector<Table> tables;
  for (const char* name : kWritten) {
    Table t;
    if (sqlite3_prepare_v2(src, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1", -1, &st, nullptr) != SQLITE_OK)
      fail(src, "schema");
    sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
    if (sqlite3_step(st) != SQLITE_ROW) fail(src, "schema");
    t.create = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(src, (std::string("SELECT * FROM ") + name).c_str(), -1, &st, nullptr) != SQLITE_OK) fail(src, "copy");
    const int n = sqlite3_column_count(st);
    t.insert = std::string("INSERT INTO ") + name + " VALUES (";
    for (int c = 0; c < n; ++c) t.insert += c ? ",?" : "?";
    t.insert += ")";
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      std::vector<Cell>& row = t.rows.emplace_back(std::size_t(n));
      for (int c = 0; c < n; ++c) {
        Cell& cell = row[std::size_t(c)];
        cell.type = sqlite3_column_type(st, c);
        if (cell.type == SQLITE_INTEGER) cell.i = sqlite3_column_int64(st, c);
        else if (cell.type == SQLITE_FLOAT) cell.d = sqlite3_column_double(st, c);
        else if (cell.type == SQLITE_TEXT) cell.text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
      }
    }
    if (rc != SQLITE_DONE) fail(src, "copy");
    sqlite3_finalize(st);
    out.writtenRows += static_cast<long>(t.rows.size());
    tables.push_back(std::move(t));
  }
  sqlite3_close(src);

  std::filesystem::remove(file);
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) fail(db, "open");
  registerCollation(db);
  for (const Table& t : tables)
    if (sqlite3_exec(db, t.create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(db, "create");
  start = SteadyClock::now();
  if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) fail(db, "begin");
  for (const Table& t : tables) {
    if (sqlite3_prepare_v2(db, t.insert.c_str(), -1, &st, nullptr) != SQLITE_OK) fail(db, "prepare");
    for (const auto& row : t.rows) {
      for (std::size_t c = 0; c < row.size(); ++c) {
        const int n = static_cast<int>(c + 1);
        const Cell& v = row[c];
        if (v.type == SQLITE_INTEGER) sqlite3_bind_int64(st, n, v.i);
        else if (v.type == SQLITE_FLOAT) sqlite3_bind_double(st, n, v.d);
        else if (v.type == SQLITE_TEXT) sqlite3_bind_text(st, n, v.text.data(), static_cast<int>(v.text.size()), SQLITE_STATIC);
        else sqlite3_bind_null(st, n);
      }
      if (sqlite3_step(st) != SQLITE_DONE) fail(db, "insert");
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
  }
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail(db, "commit");
  out.write = elapsed(start);
  sqlite3_close(db);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const int marks = argc > 1 ? std::atoi(argv[1]) : 2000;
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 2 ? argv[2] : std::filesystem::temp_directory_path(), "bench_passes_totals");
  const std::filesystem::path& folder = work.path();
  const auto file = folder / "bench_passes_totals.db";
  std::filesystem::remove(file);
  Connection db = Connection::openFile(file, false);
  const long results = makeProject(db, marks);
  platform::progress::NullProgress progress;
  SilentPrompt prompt;
  estimator::shell::KizamiBand band;
  band.limit[0] = Currency::fromInt(10);
  band.step[0] = Currency::fromRaw(5000);
  band.limit[1] = Currency::fromInt(20);
  band.step[1] = Currency::fromInt(1);
  progress.begin("", 1, true);

  auto start = SteadyClock::now();
  estimator::calc::passes::totals::BuikaiBetu_Syukei(db, progress, prompt, {0, 2, {}, {}});
  estimator::calc::passes::totals::BuikaiBetu_Syukei(db, progress, prompt, {1, 2, {}, {}});
  const double totals = elapsed(start);
  start = SteadyClock::now();
  estimator::calc::passes::Cal_Edit(db, progress, band);
  estimator::calc::passes::Cal_Sum(db, 2);
  const double stock = elapsed(start);
  start = SteadyClock::now();
  estimator::calc::passes::CheckTable_Sakusei(db, progress);
  const double check = elapsed(start);

  const long written = totalRows(db);
  const Bare bare = bareWork(file, folder / "bench_passes_totals_bare.db");
  if (bare.readRows != results || bare.writtenRows != written) {
    std::fprintf(stderr, "bare work covered %ld of %ld result rows and %ld of %ld written rows\n", bare.readRows, results,
                 bare.writtenRows, written);
    return 2;
  }
  const double all = totals + stock + check, base = bare.read + bare.write;
  std::printf("result rows %ld (read), total rows written %ld\n", results, written);
  std::printf("totals %.3f s, stock lengths %.3f s, check table %.3f s, all %.3f s\n", totals, stock, check, all);
  std::printf("bare: one read of every column of the %ld result rows %.3f s + writing the %ld rows the passes wrote %.3f s = %.3f s\n",
              results, bare.read, written, bare.write, base);
  std::printf("passes = %.2f x bare\n", all / base);
  std::filesystem::remove(file);
  std::filesystem::remove(folder / "bench_passes_totals_bare.db");
  return 0;
}
