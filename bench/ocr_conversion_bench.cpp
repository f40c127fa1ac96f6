// The OCR conversion of a new project: an OCR text file of 100,000 lines (every kind, pairs
// among them, each field filled) read, decoded and written into the 23 input tables in one
// transaction, against the bare cost of inserting the same rows (bare SQLite API, one prepared
// statement per table, one transaction). The conversion should stay within twice the bare cost.
// Usage: bench_ocr_conversion [lines] [folder]
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_common.h"
#include "bench/support/work_folder.h"
#include "estimator/project/imports/ocr/ocr_conversion.h"
#include "platform/db/sql_tokens.h"
#include "platform/text/cp932.h"

namespace ocr = estimator::project::imports::ocr;
using platform::db::Connection;

namespace {

// The file: the kinds in turn, a pair's two lines one after the other, every data position
// holding a digit (a mark in 3-6), position 80 blank.
std::size_t writeFile(const std::filesystem::path& file, std::size_t lines) {
  std::ofstream out(file, std::ios::binary);
  std::size_t written = 0, n = 0;
  while (written < lines) {
    for (const ocr::OcrKind& k : ocr::ocrKinds()) {
      for (const char* kind : {k.kind, k.secondKind}) {
        if (!*kind || written >= lines) continue;
        std::string l = kind;
        for (int p = 3; p <= 79; ++p) l += char('0' + (p + int(n)) % 10);
        l += ' ';
        out << platform::text::utf8ToCp932(l) << "\r\n";
        ++written;
      }
      ++n;
    }
  }
  return written;
}

[[noreturn]] void fail(sqlite3* db, const char* what) {
  std::fprintf(stderr, "bare %s failed: %s\n", what, sqlite3_errmsg(db));
  std::exit(2);
}

struct TableRows {
  std::string table;
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;  // キー as text too
};

// The rows the conversion wrote, every column it writes, to insert them again bare.
std::vector<TableRows> snapshot(Connection& db) {
  std::vector<TableRows> out;
  for (const ocr::OcrKind& k : ocr::ocrKinds()) {
    TableRows t{k.table, {"キー", "ＳＥＱ", k.kindColumn}, {}};
    if (k.pair()) t.columns.push_back(k.secondKindColumn);
    for (const auto* fields : {&k.line1, &k.line2, &k.gridRow, &k.memberRow})
      for (const ocr::OcrField& f : *fields)
        if (std::find(t.columns.begin(), t.columns.end(), f.column) == t.columns.end() && db.columnExists(k.table, f.column))
          t.columns.push_back(f.column);
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < t.columns.size(); ++i) sql += (i ? ", " : "") + t.columns[i];
    for (const auto& r : db.query(sql + " FROM " + t.table)) {
      std::vector<std::string> v;
      for (std::size_t i = 0; i < t.columns.size(); ++i) v.push_back(platform::db::asText(r[i]));
      t.rows.push_back(std::move(v));
    }
    out.push_back(std::move(t));
  }
  return out;
}

double bareInsert(const std::filesystem::path& file, const std::vector<TableRows>& tables) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.string().c_str(), &db) != SQLITE_OK) fail(db, "open");
  sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  const auto start = bench::SteadyClock::now();
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) fail(db, "begin");
  for (const TableRows& t : tables) {
    std::string names, marks;
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
      names += (i ? ", " : "") + t.columns[i];
      marks += i ? ", ?" : "?";
    }
    const std::string sql = platform::db::foldIdentifiers("INSERT INTO " + t.table + " (" + names + ") VALUES (" + marks + ")");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) fail(db, "prepare");
    for (const auto& r : t.rows) {
      sqlite3_bind_int(st, 1, std::atoi(r[0].c_str()));
      for (std::size_t i = 1; i < r.size(); ++i) sqlite3_bind_text(st, int(i) + 1, r[i].c_str(), int(r[i].size()), SQLITE_STATIC);
      if (sqlite3_step(st) != SQLITE_DONE) fail(db, "insert");
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
  }
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail(db, "commit");
  const double t = bench::elapsed(start);
  sqlite3_close(db);
  return t;
}

std::size_t rowCount(Connection& db) {
  std::size_t n = 0;
  for (const ocr::OcrKind& k : ocr::ocrKinds())
    n += std::size_t(platform::db::asInt(db.query(std::string("SELECT COUNT(*) FROM ") + k.table)[0][0]));
  return n;
}

void emptyTables(Connection& db) {
  auto tx = db.begin();
  for (const ocr::OcrKind& k : ocr::ocrKinds()) db.exec(std::string("DELETE FROM ") + k.table);
  tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t lines = argc > 1 ? std::size_t(std::atol(argv[1])) : 100000;
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 2 ? argv[2] : std::filesystem::temp_directory_path(), "bench_ocr_conversion");
  const std::filesystem::path& folder = work.path();
  const std::filesystem::path file = folder / "Q80_bench_ocr.mdf";
  const std::filesystem::path text = folder / "bench_ocr.txt";
  Connection db = bench::emptyProject(file);
  writeFile(text, lines);

  // The best of five runs each: the disk's flush times vary on a shared machine.
  constexpr int kRuns = 5;
  double bare = 1e9, convert = 1e9;
  std::vector<TableRows> rows;
  std::size_t expected = 0;
  for (int run = 0; run < kRuns; ++run) {
    emptyTables(db);
    const auto start = bench::SteadyClock::now();
    const ocr::OcrOutcome r = ocr::OcrConversion(db, {}).run(text);
    convert = std::min(convert, bench::elapsed(start));
    if (r.end != ocr::OcrEnd::Finished) {
      std::fprintf(stderr, "the conversion failed: %s\n", r.message.c_str());
      return 2;
    }
    const std::size_t written = rowCount(db);
    if (run == 0) {
      rows = snapshot(db);
      expected = written;
    }
    if (written != expected || written == 0) {
      std::fprintf(stderr, "the conversion wrote %zu rows, %zu expected\n", written, expected);
      return 2;
    }
    emptyTables(db);
    bare = std::min(bare, bareInsert(file, rows));
    if (rowCount(db) != expected) {
      std::fprintf(stderr, "the bare insert wrote %zu rows, %zu expected\n", rowCount(db), expected);
      return 2;
    }
  }
  std::printf("lines %zu, rows %zu in 23 tables\n", lines, expected);
  std::printf("bare insert  %8.3f s  (insert of every row, commit)\n", bare);
  std::printf("conversion   %8.3f s  (read, decode, convert, insert, commit) = %.2f x bare (limit 2)\n", convert, convert / bare);
  std::filesystem::remove(file);
  std::filesystem::remove(text);
  return convert <= 2 * bare ? 0 : 1;
}
