// Saving a list sheet of 2,000 marks through the list codec and its one-transaction write,
// against the bare cost of inserting the same rows (bare SQLite API, one prepared statement, one
// transaction, the same table), for the column, foundation, wall, general floor and stairs lists. Each save should
// stay within three times the bare cost.
// Usage: bench_list_save [marks] [folder]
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
#include "estimator/lists/common/list_table.h"
#include "estimator/lists/floor/floor_list.h"
#include "estimator/lists/foundation/foundation_list.h"
#include "estimator/lists/stairs/stair_list.h"
#include "estimator/lists/wall/wall_list.h"
#include "platform/db/connection.h"
#include "platform/db/sql_tokens.h"
#include "bench/support/bench_common.h"
#include "bench/support/list_bare_insert.h"
#include "bench/support/work_folder.h"

namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;
using platform::db::Connection;
using SteadyClock = std::chrono::steady_clock;

namespace {

// A sheet of `marks` filled marks: every cell of every line holds a digit, the mark its name.
std::vector<std::u32string> sheetRows(const common::ListTable& t, int marks) {
  std::vector<std::u32string> rows;
  for (int k = 1; k <= marks; ++k)
    for (const rec::RecordLine& line : t.layout->lines) {
      std::u32string r = rec::codePoints(line.codeLetters) + std::u32string(std::size_t(t.layout->cells - 2), U'1');
      if (&line == &t.layout->lines.front()) {
        const std::u32string mark = rec::codePoints("M" + std::to_string(k));
        for (std::size_t i = 0; i < 8; ++i) r[2 + i] = i < mark.size() ? mark[i] : U' ';
      }
      rows.push_back(r);
    }
  return rows;
}

bool run(const char* name, const std::filesystem::path& file, const common::ListTable& t, int marks) {
  const std::vector<std::u32string> rows = sheetRows(t, marks);
  const std::vector<std::optional<std::int32_t>> colours(std::size_t(marks), std::nullopt);
  constexpr int kRuns = 5;  // the best of five: the disk's flush times vary on a shared machine
  double bare = 1e9, codec = 1e9, write = 1e9;
  Connection db = Connection::openFile(file);
  for (int r = 0; r < kRuns; ++r) {
    bare = std::min(bare, bench::bareListInsert(file, t, common::listMarksFromRows(t, rows, colours)));
    auto start = SteadyClock::now();
    const auto saved = common::listMarksFromRows(t, rows, colours);
    codec = std::min(codec, bench::elapsed(start));
    start = SteadyClock::now();
    common::writeListTable(db, t, saved);
    write = std::min(write, bench::elapsed(start));
    const auto count = platform::db::asInt(db.query("SELECT COUNT(*) FROM " + t.table)[0][0]);
    if (count != std::int64_t(saved.size())) {
      std::fprintf(stderr, "%s: the save wrote %lld of %zu marks\n", name, static_cast<long long>(count), saved.size());
      return false;
    }
  }
  const double ratio = (codec + write) / bare;
  std::printf("%-10s %d marks (%zu rows): bare %.3f s, codec %.3f s, write %.3f s, save = %.2f x bare (limit 3)\n", name,
              marks, rows.size(), bare, codec, write, ratio);
  return ratio <= 3;
}

}  // namespace

int main(int argc, char** argv) {
  const int marks = argc > 1 ? std::atoi(argv[1]) : 2000;
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 2 ? argv[2] : std::filesystem::temp_directory_path(), "bench_list_save");
  const std::filesystem::path& folder = work.path();
  const std::filesystem::path file = folder / "Q80_bench_list_save.mdf";
  std::filesystem::remove(file);
  {
    Connection db = Connection::openFile(file, false);
    auto tx = db.begin();
    for (const auto& t : estimator::data::tableDefinitions(estimator::data::templateName())) db.execScript(t.statement);
    tx.commit();
  }
  bool ok = run("column", file, estimator::lists::column::columnTable(), marks);
  ok = run("foundation", file, estimator::lists::foundation::foundationTable(), marks) && ok;
  ok = run("wall", file, estimator::lists::wall::wallTable(), marks) && ok;
  ok = run("floor", file, estimator::lists::floor::floorTable(), marks) && ok;
  ok = run("stairs", file, estimator::lists::stairs::stairTable(), marks) && ok;
  std::filesystem::remove(file);
  return ok ? 0 : 1;
}
