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
#include "bench/support/figure_bare_copy.h"
#include "bench/support/work_folder.h"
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

}  // namespace

int main(int argc, char** argv) {
  const int records = argc > 1 ? std::atoi(argv[1]) : 20000;
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 2 ? argv[2] : std::filesystem::temp_directory_path(), "bench_figure_work_tables");
  const std::filesystem::path& folder = work.path();
  const std::filesystem::path file = folder / "Q80_bench_figure_work_tables.mdf";
  {
    Connection setup = bench::emptyProject(file);
    fill(setup, records);
  }
  Connection db = Connection::openFile(file);
  constexpr int kRuns = 3;
  double bareSplit = 1e9, bareRebuild = 1e9, split = 1e9, rebuild = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    bareSplit = std::min(bareSplit, bench::bareFigureCopy(file, T(), "床１本拾い", "キー", {"床１本拾い2", "床１本拾い1"}, true, 4));
    auto start = bench::SteadyClock::now();
    fg::split(db, T(), true);
    split = std::min(split, bench::elapsed(start));
    bareRebuild = std::min(bareRebuild, bench::bareFigureCopy(file, T(), "床１本拾い2", "Key1, Key2", {"床１本拾い"}, false, 4));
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
