// Saving the wall-type take-off 壁式拾い at 4,000 lines (a line header before every nine element
// lines) through the sheet screen's path (the kind-aware codec and the one-transaction write)
// against the bare cost of inserting the same records (bare SQLite API, one prepared statement,
// one transaction, the same table), which the save should keep within three times.
// Usage: bench_wz_takeoff [lines] [folder]
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_common.h"
#include "bench/support/work_folder.h"
#include "estimator/shell/records/record_layout.h"
#include "estimator/takeoff/wall_type/wz_record.h"
#include "platform/db/connection.h"
#include "platform/db/sql_tokens.h"

namespace tk = estimator::takeoff;
namespace wt = estimator::takeoff::wall_type;
namespace rec = estimator::shell::records;
using SteadyClock = std::chrono::steady_clock;

namespace {

std::vector<std::u32string> sheetLines(const tk::TakeoffSheet& wz, int lines) {
  std::vector<std::u32string> out;
  for (int k = 0; k < lines; ++k) {
    std::u32string l = U"WZ" + std::u32string(std::size_t(wz.cells() - 2), U'1');
    l[2] = k % 10 == 0 ? U'T' : U' ';
    const std::u32string mark = rec::codePoints((k % 10 == 0 ? "X" : "W") + std::to_string(k));
    for (std::size_t i = 0; i < 8; ++i) l[3 + i] = i < mark.size() ? mark[i] : U' ';
    out.push_back(l);
  }
  return out;
}

[[noreturn]] void fail(sqlite3* db, const char* what) {
  std::fprintf(stderr, "bare %s failed: %s\n", what, sqlite3_errmsg(db));
  std::exit(2);
}

double bareInsert(const std::filesystem::path& file, const tk::TakeoffSheet& wz, const std::vector<tk::TakeoffRecord>& records) {
  sqlite3* db = nullptr;
  sqlite3_open(file.string().c_str(), &db);
  sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  std::string names = "キー, \"" + wz.codeColumn + "\", 行色属性", marks = "?, '" + wz.code + "', NULL";
  for (const rec::StoredField& s : rec::storedFields(wz.layout)) {
    names += ", \"" + s.field->column + "\"";
    marks += ", ?";
  }
  const std::string sql = platform::db::foldIdentifiers("INSERT INTO 壁式拾い (" + names + ") VALUES (" + marks + ")");
  const auto start = SteadyClock::now();
  if (sqlite3_exec(db, "BEGIN IMMEDIATE; DELETE FROM 壁式拾い;", nullptr, nullptr, nullptr) != SQLITE_OK) fail(db, "begin");
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) fail(db, "prepare");
  for (const tk::TakeoffRecord& r : records) {
    sqlite3_bind_int(st, 1, r.key);
    for (std::size_t i = 0; i < r.values.size(); ++i)
      sqlite3_bind_text(st, int(i) + 2, r.values[i].c_str(), int(r.values[i].size()), SQLITE_STATIC);
    if (sqlite3_step(st) != SQLITE_DONE) fail(db, "insert");
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail(db, "commit");
  const double t = bench::elapsed(start);
  sqlite3_close(db);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 4000;
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 2 ? argv[2] : std::filesystem::temp_directory_path(), "bench_wz_takeoff");
  const std::filesystem::path& folder = work.path();
  const std::filesystem::path file = folder / "Q80_bench_wz_takeoff.mdf";
  bench::emptyProject(file);
  const tk::TakeoffSheet& wz = wt::wzSheet();
  const std::vector<std::u32string> lines = sheetLines(wz, count);

  constexpr int kRuns = 3;
  double bare = 1e9, save = 1e9;
  platform::db::Connection db = platform::db::Connection::openFile(file);
  for (int run = 0; run < kRuns; ++run) {
    bare = std::min(bare, bareInsert(file, wz, wt::wzRecords(lines)));
    const auto start = SteadyClock::now();
    wt::writeWz(db, wt::wzRecords(lines));
    save = std::min(save, bench::elapsed(start));
  }
  const auto stored = wt::readWz(db);
  if (stored.size() != std::size_t(count)) {
    std::fprintf(stderr, "saved %zu rows of %d\n", stored.size(), count);
    return 2;
  }
  std::printf("lines %d of %d cells\n", count, wz.cells());
  std::printf("bare insert          %8.3f s\n", bare);
  std::printf("save (codec + write) %8.3f s  = %.2f x bare (limit 3)\n", save, save / bare);
  std::filesystem::remove(file);
  return save <= 3 * bare ? 0 : 1;
}
