// The beam take-off sheet G9 at 20,000 lines of 300 cells: the save (codec and the
// one-transaction write of 梁拾い) against the bare cost of inserting the same rows (bare SQLite
// API, one prepared statement, one transaction), which it should keep within three times; the
// load reported; and characters typed on the sheet, each with its undo step and the repaint it
// posts (events processed until idle), the 95th percentile within 20 ms and the worst within 50, and
// the cursor's moves to the next line, each with its scroll and repaint, within the same limits. Run offscreen: QT_QPA_PLATFORM=offscreen bench_takeoff_sheet [lines] [folder]
#include <sqlite3.h>

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "estimator/data/schema.h"
#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/shell/records/record_layout.h"
#include "estimator/takeoff/screens/takeoff_screen.h"
#include "estimator/takeoff/takeoff_records.h"
#include "platform/db/connection.h"
#include "platform/db/sql_tokens.h"
#include "ui/grid/grid.h"
#include "bench/support/bench_common.h"
#include "bench/support/takeoff_bare_insert.h"
#include "bench/support/typed_repaint.h"
#include "bench/support/work_folder.h"

namespace tk = estimator::takeoff;
namespace rec = estimator::shell::records;
using platform::db::Connection;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Span lines with every cell filled.
std::vector<std::u32string> sheetLines(const tk::TakeoffSheet& g9, int lines) {
  std::vector<std::u32string> out;
  for (int k = 1; k <= lines; ++k) {
    std::u32string l = U"G9 " + std::u32string(std::size_t(g9.cells() - 3), U'1');
    const std::u32string mark = rec::codePoints("B" + std::to_string(k));
    for (std::size_t i = 0; i < 10; ++i) l[5 + i] = i < mark.size() ? mark[i] : U' ';
    out.push_back(l);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 20000;
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 2 ? argv[2] : std::filesystem::temp_directory_path(), "bench_takeoff_sheet");
  const std::filesystem::path& folder = work.path();
  const std::filesystem::path file = folder / "Q80_bench_takeoff_sheet.mdf";
  bench::emptyProject(file);
  const tk::TakeoffSheet& g9 = tk::takeoffSheet(tk::SheetId::G9);
  const std::vector<std::u32string> lines = sheetLines(g9, count);

  constexpr int kRuns = 3;
  double bare = 1e9, codec = 1e9, write = 1e9;
  Connection db = Connection::openFile(file);
  for (int run = 0; run < kRuns; ++run) {
    bare = std::min(bare, bench::bareTakeoffInsert(file, g9, tk::takeoffRecords(g9, lines)));
    auto start = SteadyClock::now();
    const auto records = tk::takeoffRecords(g9, lines);
    codec = std::min(codec, bench::elapsed(start));
    start = SteadyClock::now();
    tk::writeTakeoff(db, g9, records);
    write = std::min(write, bench::elapsed(start));
  }
  auto start = SteadyClock::now();
  const auto loaded = tk::readTakeoff(db, g9);
  std::vector<QString> images;
  images.reserve(loaded.size());
  for (const tk::TakeoffRecord& r : loaded) images.push_back(QString::fromStdU32String(tk::takeoffLine(g9, r)));
  const double read = bench::elapsed(start);

  ui::Grid grid;
  estimator::shell::codingsheet::CodingSheet sheet(grid, estimator::takeoff::screens::TakeoffScreen::sheetLayout(g9));
  start = SteadyClock::now();
  sheet.load(images);
  sheet.display();
  const double fill = bench::elapsed(start);
  grid.resize(1200, 600);
  grid.show();
  QApplication::processEvents();
  // Characters into the middle of the sheet, four to a line, reached by a jump that is not
  // timed; each move to the next line, with its scroll and repaint, is timed as a character is.
  constexpr int kCharacters = 200;
  std::vector<double> typed, moves;
  grid.setActiveCell({count / 2, 30});
  bench::withRepaint(grid.view(), [] {});
  for (int k = 0; k < kCharacters; ++k) {
    if (k % 4 == 0 && k > 0) {
      const ui::Cell next{count / 2 + k / 4, 30};
      const bench::TypedCharacter moved = bench::withRepaint(grid.view(), [&] { grid.setActiveCell(next); });
      if (!moved.repainted || grid.activeCell() != next) {
        std::fprintf(stderr, "move %d %s\n", k / 4, moved.repainted ? "left the cursor elsewhere" : "brought no repaint");
        return 2;
      }
      moves.push_back(moved.ms);
    }
    const bench::TypedCharacter t = bench::typeWithRepaint(QString::number(k % 10), grid.view());
    if (!t.repainted) {
      std::fprintf(stderr, "character %d brought no repaint\n", k);
      return 2;
    }
    typed.push_back(t.ms);
  }
  std::sort(moves.begin(), moves.end());
  const double moveMedian = moves[moves.size() / 2], moveP95 = moves[moves.size() * 95 / 100], moveWorst = moves.back();
  const bool movesOk = moveP95 <= 20 && moveWorst <= 50;
  std::sort(typed.begin(), typed.end());
  const double median = typed[typed.size() / 2], p95 = typed[typed.size() * 95 / 100], worst = typed.back();
  const bool typingOk = p95 <= 20 && worst <= 50;

  std::printf("lines %d of %d cells\n", count, g9.cells());
  std::printf("bare insert      %8.3f s\n", bare);
  std::printf("save: codec      %8.3f s\n", codec);
  std::printf("save: write      %8.3f s\n", write);
  std::printf("save total       %8.3f s  = %.2f x bare (limit 3)\n", codec + write, (codec + write) / bare);
  std::printf("load: read       %8.3f s  (%zu records)\n", read, loaded.size());
  std::printf("load: sheet      %8.3f s  (%d rows)\n", fill, grid.rowCount());
  std::printf("cursor moves     %zu to the next line with their scroll and repaint: median %.2f ms, 95th percentile %.2f ms "
              "(limit 20), worst %.2f ms (limit 50) %s\n",
              moves.size(), moveMedian, moveP95, moveWorst, movesOk ? "ok" : "MISSED");
  std::printf("typed characters %d with their undo step and repaint: median %.2f ms, 95th percentile %.2f ms (limit 20), "
              "worst %.2f ms (limit 50) %s\n",
              kCharacters, median, p95, worst, typingOk ? "ok" : "MISSED");
  std::filesystem::remove(file);
  return (codec + write) <= 3 * bare && typingOk && movesOk ? 0 : 1;
}
