// Saving the column list sheet: 2,000 marks (4,000 sheet rows) through the codec and the
// one-transaction write of 柱リスト, against the bare cost of inserting the same rows (bare
// SQLite API, one prepared statement, one transaction, the same table). The save should stay
// within three times the bare cost.
// Usage: bench_column_list [marks] [folder]
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "estimator/data/schema.h"
#include "estimator/lists/column/column_list.h"
#include "estimator/shell/records/record_layout.h"
#include "platform/db/connection.h"
#include "platform/db/sql_tokens.h"
#include "bench/support/bench_common.h"
#include "bench/support/work_folder.h"

using namespace estimator::lists::column;
namespace rec = estimator::shell::records;
using platform::db::Connection;
using SteadyClock = std::chrono::steady_clock;

namespace {

// A sheet of `marks` filled marks: every field holds something.
std::vector<std::u32string> sheetRows(int marks) {
  std::vector<std::u32string> rows;
  for (int k = 1; k <= marks; ++k) {
    std::u32string c1 = U"C1" + std::u32string(kColumnCells - 2, U'1');
    std::u32string c2 = U"C2" + std::u32string(kColumnCells - 2, U'2');
    const std::u32string mark = rec::codePoints("M" + std::to_string(k));
    for (std::size_t i = 0; i < 8; ++i) c1[2 + i] = i < mark.size() ? mark[i] : U' ';
    rows.push_back(c1);
    rows.push_back(c2);
  }
  return rows;
}

[[noreturn]] void fail(sqlite3* db, const char* what) {
  std::fprintf(stderr, "bare %s failed: %s\n", what, sqlite3_errmsg(db));
  std::exit(2);
}

// The bare cost: the same rows, bound text by text, with the sqlite3 API. Every step is checked:
// a statement that fails to prepare would otherwise time an empty transaction.
double bareInsert(const std::filesystem::path& file, const std::vector<ColumnMark>& marks) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.string().c_str(), &db) != SQLITE_OK) fail(db, "open");
  sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  std::string names = "キー, 区分Ｃ１, 区分Ｃ２, 空白１, 空白２, 行色属性", marksSql = "?, 'C1', 'C2', '  ', '     ', NULL";
  for (const rec::StoredField& s : rec::storedFields(columnRecordLayout())) {
    names += ", " + s.field->column;
    marksSql += ", ?";
  }
  // The stored column names are the folded spellings (全角 letters and digits as ASCII).
  const std::string sql = platform::db::foldIdentifiers("INSERT INTO 柱リスト (" + names + ") VALUES (" + marksSql + ")");
  const auto start = SteadyClock::now();
  if (sqlite3_exec(db, "BEGIN IMMEDIATE; DELETE FROM 柱リスト;", nullptr, nullptr, nullptr) != SQLITE_OK) fail(db, "delete");
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) fail(db, "prepare");
  for (const ColumnMark& m : marks) {
    sqlite3_bind_int(st, 1, m.key);
    for (std::size_t i = 0; i < m.values.size(); ++i)
      sqlite3_bind_text(st, int(i) + 2, m.values[i].c_str(), int(m.values[i].size()), SQLITE_STATIC);
    if (sqlite3_step(st) != SQLITE_DONE) fail(db, "insert");
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail(db, "commit");
  const double t = bench::elapsed(start);
  sqlite3_close(db);
  return t;
}

// Both writes must leave every mark in the table.
bool stored(Connection& db, std::size_t marks, const char* who) {
  const auto count = platform::db::asInt(db.query("SELECT COUNT(*) FROM 柱リスト")[0][0]);
  if (count == std::int64_t(marks)) return true;
  std::fprintf(stderr, "%s wrote %lld of %zu marks\n", who, static_cast<long long>(count), marks);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const int marks = argc > 1 ? std::atoi(argv[1]) : 2000;
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 2 ? argv[2] : std::filesystem::temp_directory_path(), "bench_column_list");
  const std::filesystem::path& folder = work.path();
  const std::filesystem::path file = folder / "Q80_bench_column_list.mdf";
  bench::emptyProject(file);
  const std::vector<std::u32string> rows = sheetRows(marks);
  const std::vector<std::optional<std::int32_t>> colours(std::size_t(marks), std::nullopt);

  // The best of five runs each: the disk's flush times vary on a shared machine.
  constexpr int kRuns = 5;
  double bare = 1e9, codec = 1e9, write = 1e9;
  Connection db = Connection::openFile(file);
  for (int run = 0; run < kRuns; ++run) {
    bare = std::min(bare, bareInsert(file, columnMarksFromRows(rows, colours)));
    if (!stored(db, std::size_t(marks), "the bare insert")) return 2;
    auto start = SteadyClock::now();
    const std::vector<ColumnMark> saved = columnMarksFromRows(rows, colours);
    codec = std::min(codec, bench::elapsed(start));
    start = SteadyClock::now();
    writeColumnList(db, saved);
    write = std::min(write, bench::elapsed(start));
    if (!stored(db, saved.size(), "the save")) return 2;
  }
  auto start = SteadyClock::now();
  const auto loaded = readColumnList(db);
  std::size_t lines = 0;
  for (const ColumnMark& m : loaded) lines += columnMarkLines(m).size();
  const double load = bench::elapsed(start);

  std::printf("marks %d (%zu sheet rows)\n", marks, rows.size());
  std::printf("bare insert      %8.3f s  (delete, insert of every mark, commit)\n", bare);
  std::printf("save: codec      %8.3f s\n", codec);
  std::printf("save: write      %8.3f s\n", write);
  std::printf("save total       %8.3f s  (codec and write) = %.2f x bare (limit 3)\n", codec + write, (codec + write) / bare);
  std::printf("load and lines   %8.3f s  (%zu lines)\n", load, lines);
  std::filesystem::remove(file);
  return (codec + write) <= 3 * bare ? 0 : 1;
}
