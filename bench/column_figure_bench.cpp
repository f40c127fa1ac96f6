// The column and foundation figure screens' engines against the bare SQLite API doing the same
// work on the same rows, each within three times:
// - C9 柱拾い at 20,000 records in 2,000 lines (a header and nine storey rows each): the split
//   into 柱拾い1 / 柱拾い2 against one ordered read and the same inserts (headers into the line
//   table, rows into the row table), the rebuild against the ordered reads of both work tables
//   and the same inserts into 柱拾い;
// - a line switch on a 60-storey line (check, store, read, grid cells; no paint), the worst of
//   20 within 50 ms in the best of three rounds;
// - B9 基礎拾い: the store of 5,000 rows (shape rules, one-transaction write) against the bare
//   insert of the same records, and the load of 5,000 rows against a 1,000-row 基礎リスト
//   (list read and lookup of every row) within 1 s.
// Exits 1 when a limit is missed, 2 when a step fails. Run: bench_column_figure [records] [folder]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/bench_common.h"
#include "bench/support/figure_bare_copy.h"
#include "bench/support/limits.h"
#include "bench/support/takeoff_bare_insert.h"
#include "bench/support/work_folder.h"
#include "estimator/takeoff/column_figure/column_sheet.h"
#include "estimator/takeoff/figure/work_tables.h"
#include "estimator/takeoff/foundation_figure/foundation_rows.h"
#include "platform/db/connection.h"

namespace tk = estimator::takeoff;
namespace fg = estimator::takeoff::figure;
namespace ff = estimator::takeoff::foundation_figure;
using platform::db::Connection;

namespace {

constexpr int kRecordsPerLine = 10;
constexpr int kStoreys = 60;

std::string storey(int s) { return s < 10 ? " " + std::to_string(s) : std::to_string(s); }

// 柱拾い: a header, then a row per storey, every field filled.
void writeColumns(Connection& db, int records) {
  const fg::FigureTables& T = tk::column_figure::columnSheet().tables;
  std::string names = "キー, 区分Ｃ９", marks = "?, 'C9'";
  for (const fg::FigureColumn& c : T.columns) {
    names += ", \"" + c.name + "\"";
    marks += ", ?";
  }
  auto tx = db.begin();
  db.exec("DELETE FROM 柱拾い");
  platform::db::Statement insert = db.prepare("INSERT INTO 柱拾い (" + names + ") VALUES (" + marks + ")");
  for (int k = 0; k < records; ++k) {
    const bool header = k % kRecordsPerLine == 0;
    std::vector<platform::db::Value> v{platform::db::val(k + 1)};
    for (const fg::FigureColumn& c : T.columns) {
      std::string text(std::size_t(c.width), '1');
      if (c.name == "Ｔ") text = header ? "T" : " ";
      if (c.name == "階１") text = storey(k % kRecordsPerLine);
      if (c.name == "階２" || c.name == "間柱") text = std::string(std::size_t(c.width), ' ');
      v.emplace_back(text);
    }
    insert.executeWith(v);
  }
  tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
  const int records = argc > 1 ? std::atoi(argv[1]) : 20000;
  const int lines = (records + kRecordsPerLine - 1) / kRecordsPerLine;
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 2 ? argv[2] : std::filesystem::temp_directory_path(), "bench_column_figure");
  const std::filesystem::path& folder = work.path();
  const std::filesystem::path file = folder / "Q80_bench_column_figure.mdf";
  bench::emptyProject(file);
  Connection db = Connection::openFile(file);
  for (int s = 1; s <= kStoreys + 1; ++s)
    db.exec("INSERT INTO 階基準 (キー, 階垂直, 階高) VALUES (?, ?, ' 3500')", {platform::db::val(s), storey(s)});
  db.exec("INSERT INTO 計算情報 (キー, 床計算) VALUES (1, 2)");
  const fg::FigureSheet& sheet = tk::column_figure::columnSheet();

  constexpr int kRuns = 3;
  double split = 1e9, rebuild = 1e9, bareSplit = 1e9, bareRebuild = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    writeColumns(db, records);
    bareSplit = std::min(bareSplit, bench::bareFigureCopy(file, sheet.tables, "柱拾い", "キー", {"柱拾い2", "柱拾い1"},
                                                          true, kRecordsPerLine, true));
    auto start = bench::SteadyClock::now();
    fg::split(db, sheet.tables, true);
    split = std::min(split, bench::elapsed(start));
    bench::expectFigureRows(db, "柱拾い1", lines, "the split");
    bench::expectFigureRows(db, "柱拾い2", records - lines, "the split");
    bareRebuild = std::min(
        bareRebuild, bench::bareFigureCopy(file, sheet.tables, "柱拾い1", "Key2, Key1", {"柱拾い"}, false, 1) +
                         bench::bareFigureCopy(file, sheet.tables, "柱拾い2", "Key1, Key2", {"柱拾い"}, false, 1));
    start = bench::SteadyClock::now();
    fg::rebuild(db, sheet.tables);
    rebuild = std::min(rebuild, bench::elapsed(start));
    bench::expectFigureRows(db, "柱拾い", records, "the rebuild");
    bench::expectFigureRows(db, "柱拾い2", 0, "the rebuild");
  }

  // Two 60-storey lines switched between: check and store the shown one, read and show the other.
  fg::split(db, sheet.tables, true);
  for (int key : {1, 2}) {
    std::optional<fg::FigureLine> line = fg::readLine(db, sheet.tables, key);
    while (int(line->rows.size()) < kStoreys) line->rows.push_back(line->rows.front());
    for (std::size_t i = 0; i < line->rows.size(); ++i) {
      line->rows[i].key2 = int(i) + 1;
      line->rows[i].values[std::size_t(sheet.tables.indexOf("階１"))] = storey(int(i) + 1);
    }
    fg::storeLine(db, sheet.tables, *line);
  }
  std::optional<fg::FigureLine> shownLine = fg::readLine(db, sheet.tables, 1);
  std::vector<std::vector<std::string>> shown;
  for (const fg::FigureRecord& r : shownLine->rows) shown.push_back(fg::rowCells(sheet, r));
  std::vector<std::string> list = fg::listCells(sheet, shownLine->header);
  constexpr int kSwitches = 20;
  const double worstSwitch = bench::worstSwitchOfBestRound(kRuns, kSwitches, [&] {
    bool data = false;
    for (const auto& cells : shown) data = data || fg::cellsHoldData(sheet, cells);
    std::string mark = list[1];
    for (const std::string& f : sheet.lineCheckFields) mark += list[std::size_t(sheet.listColumnOf(f) - 1)];
    if (fg::checkLine(mark, {}, data) != fg::LineCheck::Store) {
      std::fprintf(stderr, "line check refused a line\n");
      std::exit(2);
    }
    fg::FigureLine stored{fg::headerRecord(sheet, list), {}};
    stored.header.key1 = std::stoi(list[std::size_t(sheet.listColumnOf("Key1") - 1)]);
    for (const auto& cells : shown) {
      fg::FigureRecord r = fg::rowRecord(sheet, cells);
      r.key2 = int(stored.rows.size()) + 1;
      stored.rows.push_back(std::move(r));
    }
    fg::storeLine(db, sheet.tables, stored);
    const std::optional<fg::FigureLine> next = fg::readLine(db, sheet.tables, stored.header.key1 == 1 ? 2 : 1);
    if (!next || int(next->rows.size()) != kStoreys) {
      std::fprintf(stderr, "line switch read %zu rows, not %d\n", next ? next->rows.size() : 0, kStoreys);
      std::exit(2);
    }
    shown.clear();
    for (const fg::FigureRecord& r : next->rows) shown.push_back(fg::rowCells(sheet, r));
    list = fg::listCells(sheet, next->header);
  });

  // B9: 5,000 rows of 1,000 marks, each in the list.
  constexpr int kFoundations = 5000, kListRows = 1000;
  {
    auto tx = db.begin();
    for (int k = 1; k <= kListRows; ++k)
      db.exec("INSERT INTO 基礎リスト (キー, 記号, 階１, 階２, 形状コード, 断面短辺１, 断面長辺１, 断面高さ１) "
              "VALUES (?, ?, ' 1', '  ', ?, ' 2000', ' 2000', ' 800')",
              {platform::db::val(k), fg::storeText("F" + std::to_string(k), 8, fg::Store::Left),
               std::string(k % 2 ? "A" : "G")});
    for (int k = 1; k <= kFoundations; ++k)
      db.exec("INSERT INTO 基礎拾い (キー, 区分Ｂ９, 記号, 階, 通り名, 台数, 左端部タイプ, 左端部記号寸法, 芯寸法, 右端部タイプ, "
              "右端部記号寸法, 型枠種別１) VALUES (?, 'B9', ?, ' 1', 'X1          ', '  1', 'F', '    1500', ' 6000', 'C', "
              "'F1      ', '1')",
              {platform::db::val(k), fg::storeText("F" + std::to_string(k % kListRows + 1), 8, fg::Store::Left)});
    tx.commit();
  }
  double load = 1e9, store = 1e9, bareStore = 1e9;
  std::vector<ff::FoundationRow> rows;
  for (int run = 0; run < kRuns; ++run) {
    auto start = bench::SteadyClock::now();
    const ff::FoundationList foundationList = ff::FoundationList::read(db);
    rows = ff::loadRows(db, foundationList);
    load = std::min(load, bench::elapsed(start));
    if (int(rows.size()) != kFoundations || rows.front().shape.code.empty()) {
      std::fprintf(stderr, "the load gave %zu rows without their shapes\n", rows.size());
      return 2;
    }
    std::vector<tk::TakeoffRecord> records;
    for (const ff::FoundationRow& r : rows) {
      records.push_back(*ff::storedRecord(r));
      records.back().key = int(records.size());
    }
    bareStore = std::min(bareStore, bench::bareTakeoffInsert(file, ff::foundationSheet(), records));
    bench::expectFigureRows(db, "基礎拾い", kFoundations, "the bare insert");
    start = bench::SteadyClock::now();
    ff::storeRows(db, rows);
    store = std::min(store, bench::elapsed(start));
    bench::expectFigureRows(db, "基礎拾い", kFoundations, "the store");
  }

  bench::Limits limits;
  const auto verdict = [&](const char* what, double value, double limit) {
    return bench::Limits::verdict(limits.atMost(what, value, limit));
  };
  std::printf("C9 records %d in %d lines (a header and %d storey rows each, no range rows)\n", records, lines,
              kRecordsPerLine - 1);
  std::printf("split         %8.3f s  bare read and inserts %8.3f s = %.2f x (limit 3) %s\n", split, bareSplit,
              split / bareSplit, verdict("split / bare", split / bareSplit, 3));
  std::printf("rebuild       %8.3f s  bare reads and inserts %8.3f s = %.2f x (limit 3; two bare transactions) %s\n",
              rebuild, bareRebuild, rebuild / bareRebuild, verdict("rebuild / bare", rebuild / bareRebuild, 3));
  std::printf("line switch   worst of %d %.2f ms in the best of %d rounds (limit 50; %d-storey lines: check, store, read, grid "
              "cells; no paint) %s\n",
              kSwitches, worstSwitch, kRuns, kStoreys, verdict("line switch, ms", worstSwitch, 50));
  std::printf("B9 store      %8.3f s  bare insert %8.3f s = %.2f x (limit 3; %d rows, shape rules and write) %s\n", store,
              bareStore, store / bareStore, kFoundations, verdict("B9 store / bare", store / bareStore, 3));
  std::printf("B9 load       %8.3f s  (limit 1; %d rows against a %d-row list, list read and every lookup) %s\n", load,
              kFoundations, kListRows, verdict("B9 load, s", load, 1));
  std::filesystem::remove(file);
  return limits.finish();
}
