// Saving a misc take-off table (雑拾い) of 20,000 rows through its codec and one-transaction
// write, against the bare cost of inserting the same values (bare SQLite API, one prepared
// statement, one transaction, the same table). The save should stay within three times the bare
// cost.
// Usage: bench_misc_takeoff [rows] [folder]
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_common.h"
#include "bench/support/list_bare_insert.h"
#include "bench/support/misc_bare_insert.h"
#include "bench/support/work_folder.h"
#include "estimator/data/schema.h"
#include "estimator/takeoff/misc/misc_takeoff.h"
#include "platform/db/connection.h"
#include "platform/db/sql_tokens.h"

namespace misc = estimator::takeoff::misc;
using platform::db::Connection;


int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 20000;
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 2 ? argv[2] : std::filesystem::temp_directory_path(), "bench_misc_takeoff");
  const std::filesystem::path& folder = work.path();
  const std::filesystem::path file = folder / "Q80_bench_misc_takeoff.mdf";
  std::filesystem::remove(file);
  {
    Connection db = Connection::openFile(file, false);
    auto tx = db.begin();
    for (const auto& t : estimator::data::tableDefinitions(estimator::data::templateName())) db.execScript(t.statement);
    tx.commit();
  }
  // Every row a data row with every field typed.
  std::vector<misc::MiscRow> rows(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    misc::MiscRow& r = rows[std::size_t(k)];
    for (const misc::MiscGridColumn& c : misc::miscGridColumns()) r.cells.emplace_back(std::size_t(c.width), '1');
    r.cells[0] = "Z9";
    r.cells[2] = "M" + std::to_string(k);
  }
  constexpr int kRuns = 5;  // the best of five: the disk's flush times vary on a shared machine
  double bare = 1e9, codec = 1e9, write = 1e9;
  Connection db = Connection::openFile(file);
  for (int run = 0; run < kRuns; ++run) {
    bare = std::min(bare, bench::bareMiscInsert(file, misc::miscRecords(misc::MiscTable::Z9, rows)));
    auto start = bench::SteadyClock::now();
    const auto records = misc::miscRecords(misc::MiscTable::Z9, rows);
    codec = std::min(codec, bench::elapsed(start));
    start = bench::SteadyClock::now();
    misc::writeMisc(db, misc::MiscTable::Z9, records);
    write = std::min(write, bench::elapsed(start));
    if (platform::db::asInt(db.query("SELECT COUNT(*) FROM 雑拾い")[0][0]) != count) {
      std::fprintf(stderr, "the save wrote the wrong number of rows\n");
      return 1;
    }
  }
  const double ratio = (codec + write) / bare;
  std::printf("雑拾い %d rows: bare %.3f s, codec %.3f s, write %.3f s, save = %.2f x bare (limit 3)\n", count, bare, codec,
              write, ratio);
  std::filesystem::remove(file);
  return ratio <= 3 ? 0 : 1;
}
