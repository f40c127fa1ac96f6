// Docking every item of another project whose section lists and take-off tables hold 5,000 rows
// each, against the bare cost of inserting the same rows (bare SQLite API, one prepared
// statement and one transaction per table, every column bound, the keys renumbered). The docking
// reads the other project, maps its columns by name and writes each item in a transaction of
// its own; it should stay within twice the bare cost. Every table's row count is checked.
// Usage: bench_docking [rows per table] [folder]
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bench/support/bench_common.h"
#include "bench/support/work_folder.h"
#include "estimator/project/imports/docking/project_docking.h"
#include "platform/db/sql_tokens.h"

namespace dock = estimator::project::imports::docking;
namespace db = platform::db;
using bench::SteadyClock;

namespace {

std::vector<std::string> appendedTables() {
  std::vector<std::string> out;
  for (const dock::DockingItem& item : dock::dockingItems())
    if (item.rule == dock::DockRule::RenumberedAppend) out.push_back(item.steps.front().table);
  return out;
}

void fill(db::Connection& src, const std::string& table, int rows) {
  const std::vector<std::string> cols = src.columnNames(table);
  std::string names, places;
  for (std::size_t i = 0; i < cols.size(); ++i) {
    names += (i ? ", " : "") + cols[i];
    places += (i ? ", ?" : "?") + std::to_string(i + 1);
  }
  auto insert = src.prepare("INSERT INTO " + table + " (" + names + ") VALUES (" + places + ")");
  std::vector<db::Value> v(cols.size());
  for (int k = 1; k <= rows; ++k) {
    for (std::size_t i = 0; i < cols.size(); ++i)
      v[i] = cols[i] == "キー" ? db::val(k) : db::val(cols[i] == "記号" ? "M" + std::to_string(k) : std::string("1"));
    insert.executeWith(v);
  }
}

[[noreturn]] void bareFail(sqlite3* h, const char* what) {
  std::fprintf(stderr, "bare %s failed: %s\n", what, sqlite3_errmsg(h));
  std::exit(2);
}

double bareInsert(const std::filesystem::path& file, const std::vector<std::pair<std::string, db::Rows>>& tables) {
  sqlite3* h = nullptr;
  sqlite3_open(file.string().c_str(), &h);
  sqlite3_exec(h, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  const auto start = SteadyClock::now();
  for (const auto& [table, rows] : tables) {
    std::string names, places;
    for (std::size_t i = 0; i < rows.columns().size(); ++i) {
      names += (i ? ", " : "") + rows.columns()[i];
      places += i ? ", ?" : "?";
    }
    if (sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) bareFail(h, "begin");
    sqlite3_stmt* st = nullptr;
    const std::string sql = db::foldIdentifiers("INSERT INTO " + table + " (" + names + ") VALUES (" + places + ")");
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) bareFail(h, "prepare");
    int key = 0;
    for (const auto& row : rows) {
      ++key;
      for (std::size_t i = 0; i < row.size(); ++i) {
        if (rows.columns()[i] == "キー") {
          sqlite3_bind_int(st, int(i) + 1, key);
          continue;
        }
        const std::string t = db::asText(row[i]);
        sqlite3_bind_text(st, int(i) + 1, t.c_str(), int(t.size()), SQLITE_TRANSIENT);
      }
      if (sqlite3_step(st) != SQLITE_DONE) bareFail(h, "insert");
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) bareFail(h, "commit");
  }
  const double t = bench::elapsed(start);
  sqlite3_close(h);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 5000;
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 2 ? argv[2] : std::filesystem::temp_directory_path(), "bench_docking");
  const std::filesystem::path& folder = work.path();
  const std::filesystem::path srcFile = folder / "Q80_bench_dock_src.mdf", dstFile = folder / "Q80_bench_dock_dst.mdf",
                              bareFile = folder / "Q80_bench_dock_bare.mdf";
  const std::vector<std::string> tables = appendedTables();
  db::Connection src = bench::emptyProject(srcFile);
  {
    auto tx = src.begin(db::TxMode::Immediate);
    for (const std::string& t : tables) fill(src, t, rows);
    for (const char* t : {"基礎基準", "柱基準", "梁基準", "梁基準２", "床基準", "ボイド基準", "壁基準", "階段基準", "雑基準", "計算情報"})
      fill(src, t, 1);
    fill(src, "階基準", 30);
    for (const dock::OutlineTable& t : dock::outlineTables()) fill(src, t.table, 1);
    tx.commit();
  }
  std::vector<std::pair<std::string, db::Rows>> read;
  for (const std::string& t : tables) read.emplace_back(t, src.query("SELECT * FROM " + t));
  std::set<int> boxes;
  for (const dock::DockingItem& item : dock::dockingItems()) boxes.insert(item.box);

  constexpr int kRuns = 3;  // the best of three: the disk's flush times vary on a shared machine
  double bare = 1e9, docking = 1e9;
  bool ok = true;
  for (int r = 0; r < kRuns && ok; ++r) {
    { bench::emptyProject(bareFile); }
    bare = std::min(bare, bareInsert(bareFile, read));
    db::Connection dst = bench::emptyProject(dstFile);
    dock::ProjectDocking d(dst, src);
    const auto start = SteadyClock::now();
    const dock::DockingOutcome out = d.run(boxes, true);
    docking = std::min(docking, bench::elapsed(start));
    if (!out.messages.empty()) {
      std::fprintf(stderr, "docking said: %s\n", out.messages.front().text.c_str());
      ok = false;
    }
    for (const std::string& t : tables) {
      const auto n = db::asInt(dst.query("SELECT COUNT(*) FROM " + t)[0][0]);
      if (n != rows) {
        std::fprintf(stderr, "%s: %lld of %d rows docked\n", t.c_str(), static_cast<long long>(n), rows);
        ok = false;
      }
    }
  }
  const double ratio = docking / bare;
  std::printf("docking %zu tables of %d rows: bare %.3f s, docking %.3f s = %.2f x bare (limit 2)\n", tables.size(), rows, bare,
              docking, ratio);
  for (const auto& f : {srcFile, dstFile, bareFile}) std::filesystem::remove(f);
  return ok && ratio <= 2 ? 0 : 1;
}
