// The beam figure screen's engine against the bare SQLite API doing the same work on the same
// rows:
// - G9 梁拾い at 20,000 records in 2,000 lines (a header and nine spans each): the split into
//   梁拾い1 / 梁拾い2 against one ordered read and the same inserts (headers into the line table,
//   spans into the row table), the rebuild against the ordered reads of both work tables and the
//   same inserts into 梁拾い, each within three times;
// - a line switch between two 40-span lines (check, store through the stored forms, read, load
//   forms with every span's line values, the page of the first span; no paint), the worst of 20
//   in the best of three rounds within 50 ms.
// Run: bench_beam_figure [records] [folder]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/bench_common.h"
#include "bench/support/figure_bare_copy.h"
#include "bench/support/work_folder.h"
#include "estimator/takeoff/beam_figure/beam_line.h"
#include "estimator/takeoff/beam_figure/beam_sheet.h"
#include "estimator/takeoff/figure/work_tables.h"
#include "platform/db/connection.h"

namespace fg = estimator::takeoff::figure;
namespace bf = estimator::takeoff::beam_figure;
using platform::db::Connection;

namespace {

constexpr int kRecordsPerLine = 10;
constexpr int kSpans = 40;

// 梁拾い: a header, then nine spans, every field filled.
void writeBeams(Connection& db, int records) {
  const fg::FigureTables& T = bf::beamTables();
  std::string names = "キー, 区分Ｇ９", marks = "?, 'G9'";
  for (const fg::FigureColumn& c : T.columns) {
    names += ", \"" + c.name + "\"";
    marks += ", ?";
  }
  auto tx = db.begin();
  db.exec("DELETE FROM 梁拾い");
  platform::db::Statement insert = db.prepare("INSERT INTO 梁拾い (" + names + ") VALUES (" + marks + ")");
  for (int k = 0; k < records; ++k) {
    const bool header = k % kRecordsPerLine == 0;
    std::vector<platform::db::Value> v{platform::db::val(k + 1)};
    for (const fg::FigureColumn& c : T.columns) {
      std::string text(std::size_t(c.width), '1');
      if (c.name == "Ｔ") text.assign(1, header ? 'T' : ' ');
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
  const bench::WorkFolder work(argc > 2 ? argv[2] : std::filesystem::temp_directory_path(), "bench_beam_figure");
  const std::filesystem::path& folder = work.path();
  const std::filesystem::path file = folder / "Q80_bench_beam_figure.mdf";
  bench::emptyProject(file);
  Connection db = Connection::openFile(file);
  for (int s = 1; s <= 10; ++s)
    db.exec("INSERT INTO 階基準 (キー, 階垂直, 階高, スラブ記号) VALUES (?, ?, ' 3500', 'S1')",
            {platform::db::val(s), std::to_string(s)});
  const fg::FigureTables& T = bf::beamTables();

  constexpr int kRuns = 3;
  double split = 1e9, rebuild = 1e9, bareSplit = 1e9, bareRebuild = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    writeBeams(db, records);
    bareSplit = std::min(bareSplit, bench::bareFigureCopy(file, T, "梁拾い", "キー", {"梁拾い2", "梁拾い1"}, true,
                                                          kRecordsPerLine, true));
    auto start = bench::SteadyClock::now();
    fg::split(db, T, true);
    split = std::min(split, bench::elapsed(start));
    bench::expectFigureRows(db, "梁拾い1", lines, "the split");
    bench::expectFigureRows(db, "梁拾い2", records - lines, "the split");
    bareRebuild = std::min(bareRebuild, bench::bareFigureCopy(file, T, "梁拾い1", "Key2, Key1", {"梁拾い"}, false, 1) +
                                            bench::bareFigureCopy(file, T, "梁拾い2", "Key1, Key2", {"梁拾い"}, false, 1));
    start = bench::SteadyClock::now();
    fg::rebuild(db, T);
    rebuild = std::min(rebuild, bench::elapsed(start));
    bench::expectFigureRows(db, "梁拾い", records, "the rebuild");
    bench::expectFigureRows(db, "梁拾い2", 0, "the rebuild");
  }

  // Two 40-span lines switched between: check and store the shown one, read and load the other.
  fg::split(db, T, true);
  const auto storeys = bf::readSlabStoreys(db);
  for (int key : {1, 2}) {
    std::optional<fg::FigureLine> line = fg::readLine(db, T, key);
    while (int(line->rows.size()) < kSpans) line->rows.push_back(line->rows.front());
    // One beam a span, so that the line's 40 beams pass the check.
    for (std::size_t i = 0; i < line->rows.size(); ++i) {
      line->rows[i].key2 = int(i) + 1;
      line->rows[i].values[std::size_t(T.indexOf("梁数"))] = "  ";
    }
    fg::storeLine(db, T, *line);
  }
  bf::LoadedLine shown = bf::loadedLine(1, fg::readLine(db, T, 1), storeys);
  constexpr int kSwitches = 20;
  const double worstSwitch = bench::worstSwitchOfBestRound(kRuns, kSwitches, [&] {
    // The haunch sizes of the filled rows ("111" is 1.11) pass the check too.
    if (bf::checkLine(shown.line, shown.spans).kind != bf::LineVerdict::Store) {
      std::fprintf(stderr, "line check refused a line: %s\n", bf::checkLine(shown.line, shown.spans).message.c_str());
      std::exit(2);
    }
    fg::storeLine(db, T, bf::storedLine(shown.line, shown.spans, shown.line.key, false));
    const int next = shown.line.key == 1 ? 2 : 1;
    shown = bf::loadedLine(next, fg::readLine(db, T, next), storeys);
    const bf::SpanPage page = bf::pageFor(int(shown.spans.size()), 0, 0);
    std::vector<std::string> captions;
    for (int c = 0; c < bf::kPageSpans; ++c) captions.push_back(bf::spanCaption(shown.spans[std::size_t(page.first + c)]));
    if (int(shown.spans.size()) != kSpans || captions.front().empty()) {
      std::fprintf(stderr, "line switch loaded %zu spans, not %d\n", shown.spans.size(), kSpans);
      std::exit(2);
    }
  });

  std::printf("G9 records %d in %d lines (a header and %d spans each)\n", records, lines, kRecordsPerLine - 1);
  std::printf("split         %8.3f s  bare read and inserts %8.3f s = %.2f x (limit 3)\n", split, bareSplit,
              split / bareSplit);
  std::printf("rebuild       %8.3f s  bare reads and inserts %8.3f s = %.2f x (limit 3; two bare transactions)\n",
              rebuild, bareRebuild, rebuild / bareRebuild);
  std::printf("line switch   worst of %d %.2f ms in the best of %d rounds (limit 50; %d-span lines: check, stored forms, "
              "store, read, load forms, first page; no paint)\n",
              kSwitches, worstSwitch, kRuns, kSpans);
  std::filesystem::remove(file);
  return split <= 3 * bareSplit && rebuild <= 3 * bareRebuild && worstSwitch <= 50 ? 0 : 1;
}
