// The wall take-off W9 at 20,000 records in 2,000 lines, each step within three times of the
// bare SQLite API doing the same work on the same rows: the save (codec and the one-transaction
// write of 壁拾い) against the bare insert of the records; the split into 壁拾い1 / 壁拾い2 and the
// rebuild back against one ordered read and the same inserts (the bare insert is reported beside
// them). And a line switch of the figure screen's engine on a 50-row line (the line check, its
// grid rows stored, the next line read and turned into grid cells; the grid's paint not
// included), the worst of 20 in the best of three rounds within 50 ms.
// Run: bench_wall_figure [records] [folder]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/bench_common.h"
#include "bench/support/figure_bare_copy.h"
#include "bench/support/takeoff_bare_insert.h"
#include "bench/support/work_folder.h"
#include "estimator/shell/records/record_layout.h"
#include "estimator/takeoff/figure/work_tables.h"
#include "estimator/takeoff/takeoff_records.h"
#include "estimator/takeoff/wall_figure/wall_sheet.h"
#include "platform/db/connection.h"

namespace tk = estimator::takeoff;
namespace fg = estimator::takeoff::figure;
namespace rec = estimator::shell::records;
using platform::db::Connection;

namespace {

constexpr int kRowsPerLine = 10;

// Every field filled; a mark opens each line of ten.
std::vector<std::u32string> sheetLines(const tk::TakeoffSheet& w9, int records) {
  const rec::RecordField* mark = nullptr;
  for (const rec::StoredField& s : rec::storedFields(w9.layout))
    if (s.field->column == "記号") mark = s.field;
  std::vector<std::u32string> out;
  for (int k = 0; k < records; ++k) {
    std::u32string l = U"W9" + std::u32string(std::size_t(w9.cells() - 2), U'1');
    const std::u32string m =
        k % kRowsPerLine == 0 ? rec::codePoints("W" + std::to_string(k / kRowsPerLine + 1)) : std::u32string();
    for (int i = 0; i < mark->width; ++i) l[std::size_t(mark->first - 1 + i)] = std::size_t(i) < m.size() ? m[std::size_t(i)] : U' ';
    out.push_back(l);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const int records = argc > 1 ? std::atoi(argv[1]) : 20000;
  const int lines = (records + kRowsPerLine - 1) / kRowsPerLine;
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 2 ? argv[2] : std::filesystem::temp_directory_path(), "bench_wall_figure");
  const std::filesystem::path& folder = work.path();
  const std::filesystem::path file = folder / "Q80_bench_wall_figure.mdf";
  bench::emptyProject(file);
  const tk::TakeoffSheet& w9 = tk::takeoffSheet(tk::SheetId::W9);
  const fg::FigureSheet& sheet = estimator::takeoff::wall_figure::wallSheet();
  const std::vector<std::u32string> images = sheetLines(w9, records);

  constexpr int kRuns = 3;
  double bare = 1e9, save = 1e9, split = 1e9, rebuild = 1e9, bareSplit = 1e9, bareRebuild = 1e9;
  Connection db = Connection::openFile(file);
  for (int run = 0; run < kRuns; ++run) {
    bare = std::min(bare, bench::bareTakeoffInsert(file, w9, tk::takeoffRecords(w9, images)));
    bench::expectFigureRows(db, "壁拾い", records, "the bare insert");
    auto start = bench::SteadyClock::now();
    tk::writeTakeoff(db, w9, tk::takeoffRecords(w9, images));
    save = std::min(save, bench::elapsed(start));
    bench::expectFigureRows(db, "壁拾い", records, "the save");
    bareSplit = std::min(bareSplit, bench::bareFigureCopy(file, sheet.tables, "壁拾い", "キー", {"壁拾い2", "壁拾い1"},
                                                          true, kRowsPerLine));
    start = bench::SteadyClock::now();
    fg::split(db, sheet.tables, true);
    split = std::min(split, bench::elapsed(start));
    bench::expectFigureRows(db, "壁拾い1", lines, "the split");
    bench::expectFigureRows(db, "壁拾い2", records, "the split");
    bareRebuild = std::min(
        bareRebuild, bench::bareFigureCopy(file, sheet.tables, "壁拾い2", "Key1, Key2", {"壁拾い"}, false, kRowsPerLine));
    start = bench::SteadyClock::now();
    fg::rebuild(db, sheet.tables);
    rebuild = std::min(rebuild, bench::elapsed(start));
    bench::expectFigureRows(db, "壁拾い", records, "the rebuild");
    bench::expectFigureRows(db, "壁拾い2", 0, "the rebuild");
  }

  // Two lines of 50 rows, switched between: check and store the shown one, read and show the other.
  fg::split(db, sheet.tables, true);
  constexpr int kLineRows = 50;
  for (int key : {1, 2}) {
    std::optional<fg::FigureLine> line = fg::readLine(db, sheet.tables, key);
    while (int(line->rows.size()) < kLineRows) line->rows.push_back(line->rows.front());
    for (std::size_t i = 0; i < line->rows.size(); ++i) line->rows[i].key2 = int(i) + 1;
    fg::storeLine(db, sheet.tables, *line);
  }
  const std::optional<fg::FigureLine> first = fg::readLine(db, sheet.tables, 1);
  std::vector<std::vector<std::string>> shown;
  for (const fg::FigureRecord& r : first->rows) shown.push_back(fg::rowCells(sheet, r));
  fg::FigureRecord header = first->header;
  constexpr int kSwitches = 20;
  const double worstSwitch = bench::worstSwitchOfBestRound(kRuns, kSwitches, [&] {
    bool data = false;
    for (const auto& cells : shown) data = data || fg::cellsHoldData(sheet, cells);
    if (fg::checkLine(sheet.tables.value(header, "記号"), {}, data) != fg::LineCheck::Store) {
      std::fprintf(stderr, "line check refused line %d\n", header.key1);
      std::exit(2);
    }
    fg::FigureLine stored{header, {}};
    for (const auto& cells : shown) {
      fg::FigureRecord r = fg::rowRecord(sheet, cells);
      r.key2 = int(stored.rows.size()) + 1;
      stored.rows.push_back(std::move(r));
    }
    fg::storeLine(db, sheet.tables, stored);
    const std::optional<fg::FigureLine> next = fg::readLine(db, sheet.tables, header.key1 == 1 ? 2 : 1);
    if (!next || int(next->rows.size()) != kLineRows) {
      std::fprintf(stderr, "line switch read %zu rows, not %d\n", next ? next->rows.size() : 0, kLineRows);
      std::exit(2);
    }
    shown.clear();
    for (const fg::FigureRecord& r : next->rows) shown.push_back(fg::rowCells(sheet, r));
    header = next->header;
  });

  std::printf("records %d in %d lines of %d cells\n", records, lines, w9.cells());
  std::printf("bare insert   %8.3f s\n", bare);
  std::printf("save          %8.3f s  = %.2f x bare (limit 3; codec and write)\n", save, save / bare);
  std::printf("split         %8.3f s  bare read and inserts %8.3f s = %.2f x (limit 3; %.2f x the bare insert; "
              "%d lines and %d rows written)\n",
              split, bareSplit, split / bareSplit, split / bare, lines, records);
  std::printf("rebuild       %8.3f s  bare read and inserts %8.3f s = %.2f x (limit 3; %.2f x the bare insert)\n",
              rebuild, bareRebuild, rebuild / bareRebuild, rebuild / bare);
  std::printf("line switch   worst of %d %.2f ms in the best of %d rounds (limit 50; %d-row lines: check, store, read, "
              "grid cells; no paint)\n",
              kSwitches, worstSwitch, kRuns, kLineRows);
  std::filesystem::remove(file);
  return save <= 3 * bare && split <= 3 * bareSplit && rebuild <= 3 * bareRebuild && worstSwitch <= 50 ? 0 : 1;
}
