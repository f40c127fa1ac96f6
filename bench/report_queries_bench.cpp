// Every query of the report catalogue on the totals of a 30-storey, 2,000-mark result table
// (the fixture of the passes benchmark, calculated by the totals, stock-length and check-table
// passes), with the division and PC filters the reports pass, each timed as a snapshot (Rs_Open)
// and streamed (Rs_Each, every field read). The slowest of either way is timed again by turns
// with the bare read of the result table it reads (every field of every row of 計算, read in
// pieces side by side by the helper connections the large queries' parts are read by), three
// rounds, and judged by the ratio of the medians, so that a busy machine, which slows both
// alike, does not decide: over the limit exits 1, a query that does not open 2.
// Usage: bench_report_queries [marks] [folder] [keep]
// keep: the project file stays in the folder, for reading the query plans in the sqlite3 shell.
// BENCH_REPORT=<report>: only that report's queries, each five times (for a profiler).
// BENCH_SHEET=1: only the calculation sheet's lines, at a quarter, a half and the whole of the
// marks (each a project of its own), with the memory the lines take (the peak since they began):
// exits non-zero when it passes 500 MB or grows with the size (the whole's own memory, over what
// was resident when the lines began, more than 1.25 times the quarter's and 16 MB); the same for
// the result dump `vudadi-batch calculate --dump` writes of each (2 when a run fails).
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/process_memory.h"
#include "bench/passes_fixture.h"
#include "bench/support/limits.h"
#include "bench/support/median.h"
#include "estimator/app/batch/result_dump.h"
#include "estimator/calc/passes/check_table.h"
#include "estimator/calc/passes/stock_length.h"
#include "estimator/calc/passes/totals/totals_pass.h"
#include "estimator/data/seed_fixes.h"
#include "estimator/output/calcsheet/calc_sheet.h"
#include "estimator/output/queries/catalogue.h"
#include "platform/progress/progress_sink.h"

namespace q = estimator::output::queries;
using namespace bench::passes;

namespace {

const std::vector<std::pair<const char*, std::vector<const char*>>> kQueries{
    {"mdlACT", {"物件概要１", "コンクリート", "鉄筋", "物件単重", "計算情報", "印刷情報", "躯体区分", "躯体区分件数", "外構名称"}},
    {"プルーフリスト", {"階基準", "柱リスト-1", "柱リスト-2", "梁拾い", "雑拾い"}},
    {"エラーリスト", {"エラーリスト"}},
    {"階構成表", {"階構成表"}},
    {"物件概要", {"物件概要４", "物件概要５", "単重", "国際単重"}},
    {"部位別基準リスト", {"柱基準部位径別継手設定", "梁基準部位径別継手設定", "柱基準"}},
    {"部位別集計表", {"部位別集計-1", "部位別集計-T", "部材情報"}},
    {"部位別比較表", {"部位別比較"}},
    {"階別集計表", {"階情報", "部材情報", "階別集計-1", "階別集計-T"}},
    {"階別比較表", {"階別比較-1"}},
    {"部位階別集計表", {"部位階別集計-1", "部位階別集計-T"}},
    {"階記号別集計表", {"部位階", "計算列_1", "計算列_3", "計算行", "物件単重"}},
    {"計算書", {"計算書", "分類件数取得", "計算書躯体区分別"}},
    {"外構集計表", {"外構集計表"}},
    {"外構計算書", {"外構計算書", "外構分類件数取得"}},
    {"床資料リスト", {"床資料計算", "床資料鉄筋詳細"}},
    {"雑資料リスト", {"雑資料計算", "雑資料鉄筋詳細"}},
    {"小口型枠集計表", {"小口型枠集計"}},
    {"定尺集計表", {"定尺集計-1", "定尺集計-2", "定尺集計-3", "物件単重"}},
    {"壁スリット計算書", {"壁スリット計算書"}},
    {"壁スリット集計表", {"壁スリット集計表", "階情報", "壁厚情報"}},
    {"部位階記号別チェック表", {"部位階記号別チェック_明細", "部位階記号別チェック_記号合計", "部位階記号別チェック_階合計", "部位階記号別チェック_部位合計"}},
    {"定着プレート計算書", {"定着プレート計算-1"}},
    {"定着プレート集計表", {"定着プレート集計-1"}},
    {"ＰＣ集計表", {"ＰＣ集計表"}},
    {"階別部位別集計表", {"階別部位別集計表"}},
    {"ＳＲＣかんざし筋計算書", {"x"}},
    {"ＳＲＣかんざし筋集計表", {"x"}},
    {"鉄筋架台計算書", {"x"}},
    {"鉄筋架台集計表", {"x"}},
    {"高所型枠集計表", {"高所型枠集計表"}},
    {"グラウト", {"x"}},
    {"リレージョイント", {"x"}},
    {"止め型枠", {"止め型枠"}},
    {"ＰＣ柱内定着筋", {"x"}},
    {"記号別階別集計表", {"記号別階別集計表"}},
    {"躯体材料別集計表", {"躯体材料別集計表"}},
    {"総合構造比率表(総合)", {"総合構造比率表"}},
    {"総合構造比率表(階別)", {"総合構造比率表"}},
    {"総合構造比率表(PC歩掛)", {"総合構造比率表"}}};

using bench::residentMb;
using bench::resetPeak;

constexpr long kSheetPeakLimitMb = 500;
constexpr double kSheetGrowthLimit = 1.25;
constexpr long kSheetGrowthSlackMb = 16;
// × the bare read of 計算 in pieces side by side: the slowest query reads all of it in its order
// (measured 1.7–2.7 ×, idle, on one core and on two cores shared with three busy loops alike).
constexpr double kQueryLimitRatio = 4;
constexpr int kRatioRounds = 3;

// A step's peak and what was resident when it began.
struct Peak {
  long peak = -1, before = 0;
  long own() const { return peak - before; }
};

}  // namespace

int run(int marks, const std::filesystem::path& folder, int argc, Peak* sheetPeak, Peak* dumpPeak);

// Fails the figure when the largest size's peak passes the limit or grows over the smallest's.
bool flatPeaks(const char* what, const std::vector<int>& sizes, const std::vector<Peak>& peaks) {
  const Peak& small = peaks.front();
  const Peak& large = peaks.back();
  const bool ok = small.peak >= 0 && large.peak >= 0 && large.peak <= kSheetPeakLimitMb &&
                  large.own() <= kSheetGrowthLimit * static_cast<double>(small.own()) + kSheetGrowthSlackMb;
  std::printf("%s peak memory at %d, %d, %d marks: %ld, %ld, %ld MB (limit %ld MB), its own %ld, %ld, %ld MB (limit %.2f x the smallest's + %ld MB)%s\n",
              what, sizes[0], sizes[1], sizes[2], peaks[0].peak, peaks[1].peak, peaks[2].peak, kSheetPeakLimitMb, peaks[0].own(), peaks[1].own(),
              peaks[2].own(), kSheetGrowthLimit, kSheetGrowthSlackMb, ok ? "" : "  FAILED");
  return ok;
}

int main(int argc, char** argv) {
  const int marks = argc > 1 ? std::atoi(argv[1]) : 2000;
  const std::filesystem::path folder = argc > 2 ? argv[2] : std::filesystem::temp_directory_path();
  if (!std::getenv("BENCH_SHEET")) return run(marks, folder, argc, nullptr, nullptr);
  const std::vector<int> sizes{marks / 4, marks / 2, marks};
  std::vector<Peak> sheet, dump;
  for (const int m : sizes) {
    Peak s, d;
    if (const int code = run(m, folder, argc, &s, &d); code != 0) return code;
    sheet.push_back(s);
    dump.push_back(d);
  }
  int over = 0;
  over += flatPeaks("計算書 lines'", sizes, sheet) ? 0 : 1;
  over += flatPeaks("result dump's", sizes, dump) ? 0 : 1;
  return over == 0 ? 0 : 1;
}

int run(int marks, const std::filesystem::path& folder, int argc, Peak* sheetPeak, Peak* dumpPeak) {
  const auto file = folder / "bench_report_queries.db";
  std::filesystem::remove(file);
  Connection db = Connection::openFile(file, false);
  const long results = makeProject(db, marks);
  estimator::data::seedPrintKinds(db);
  platform::progress::NullProgress progress;
  SilentPrompt prompt;
  estimator::shell::KizamiBand band;
  band.limit[0] = Currency::fromInt(10);
  band.step[0] = Currency::fromRaw(5000);
  band.limit[1] = Currency::fromInt(20);
  band.step[1] = Currency::fromInt(1);
  progress.begin("", 1, true);
  estimator::calc::passes::totals::BuikaiBetu_Syukei(db, progress, prompt, {0, 2, {}, {}});
  estimator::calc::passes::totals::BuikaiBetu_Syukei(db, progress, prompt, {1, 2, {}, {}});
  estimator::calc::passes::Cal_Edit(db, progress, band);
  estimator::calc::passes::Cal_Sum(db, 2);
  estimator::calc::passes::CheckTable_Sakusei(db, progress);

  q::PrintSettings settings;
  settings.grandTotal = 1;
  q::QueryInput in;
  in.filter = q::ReportFilter{1, 9};
  in.check.elements = {6, 7};
  in.pair = q::ElementStorey{6, 10};
  std::printf("result rows %ld\n", results);
  {
    // The calculation sheet reads its rows through an index made on its first read: the time of
    // making it (and the first row), apart from the query times below.
    const auto start = SteadyClock::now();
    q::Rs_Each(db, "計算書", "計算書", settings, in, [](const platform::db::RowView&) { return false; }, &prompt);
    std::printf("the sheet's index made, first row read: %.3f s\n", elapsed(start));
  }
  // The calculation sheet's lines: its rows read as the sheet reads them, then every line handed
  // out with the paging of 38 lines a page (the goal: the lines in at most twice the read, the rows
  // read a piece at a time). BENCH_SHEET=1: this alone, and the peak memory before it.
  const auto sheetLines = [&] {
    estimator::shell::element_names::ElementNames names;
    q::MaterialNames materials;
    // the peak from here: the lines' own, over what the project's making left resident
    const bool reset = resetPeak();
    const long before = residentMb("VmRSS");
    const auto linesStart = SteadyClock::now();
    estimator::output::calcsheet::CalcSheetProducer producer(estimator::output::calcsheet::sheetChunks(db, q::Get_SQL("計算書", "計算書", settings, in)),
                                                             {}, names, materials, [](const std::string&, int) { return 0.0; });
    long lines = 0, blocks = 0, pages = 1;
    int onPage = 0;
    for (;;) {
      const auto next = producer.next(onPage);
      if (next.end) break;
      ++lines;
      ++onPage;
      blocks += next.blockEnd ? 1 : 0;
      if (next.pageBreak || onPage >= estimator::output::calcsheet::kLinesPerPage) {
        ++pages;
        onPage = 0;
      }
    }
    const double made = elapsed(linesStart);
    const long peak = residentMb("VmHWM");
    const auto start = SteadyClock::now();
    const std::size_t rowCount = q::open(db, q::Get_SQL("計算書", "計算書", settings, in)).size();
    const double snapshot = elapsed(start);
    // the pieces alone, as the producer reads them
    const auto piecesStart = SteadyClock::now();
    auto pieces = estimator::output::calcsheet::sheetChunks(db, q::Get_SQL("計算書", "計算書", settings, in));
    for (platform::db::Rows piece; pieces(piece);) {
    }
    std::printf("計算書 lines (%d marks): %ld blocks, %ld lines, %ld pages in %.3f s (peak %ld MB from %ld MB resident%s); its %zu rows read "
                "as a snapshot in %.3f s, piece by piece in %.3f s\n",
                marks, blocks, lines, pages, made, peak, before, reset ? "" : ", peak not reset", rowCount, snapshot, elapsed(piecesStart));
    return Peak{reset ? peak : -1L, before};
  };
  if (sheetPeak) {
    *sheetPeak = sheetLines();
    // The result dump of the same project, as `calculate --dump` writes it.
    const bool reset = resetPeak();
    const long before = residentMb("VmRSS");
    const auto dumpFile = folder / "bench_report_queries.tsv";
    const auto start = SteadyClock::now();
    estimator::app::batch::writeResultDumpFile(db, dumpFile);
    const long peak = residentMb("VmHWM");
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(dumpFile, ec);
    std::printf("result dump (%d marks): %ju bytes in %.3f s (peak %ld MB from %ld MB resident)\n", marks, static_cast<std::uintmax_t>(ec ? 0 : bytes),
                elapsed(start), peak, before);
    *dumpPeak = {reset && !ec && bytes > 0 ? peak : -1L, before};
    std::filesystem::remove(dumpFile, ec);
    std::filesystem::remove(file);
    return 0;
  }
  double slowest = 0, slowestStream = 0;
  std::pair<const char*, const char*> slowestQuery{}, slowestStreamQuery{};
  int failed = 0;
  const char* only = std::getenv("BENCH_REPORT");
  for (const auto& [report, names] : kQueries) {
    if (only && std::string(only) != report) continue;
    for (const char* name : names)
      for (int round = 0; round < (only ? 5 : 1); ++round) {
        if (argc > 3) {
          // The text and the bound values of each query, for EXPLAIN QUERY PLAN in the shell.
          const auto q = q::Get_SQL(report, name, settings, in);
          std::fprintf(stderr, "-- %s %s\n", report, name);
          for (std::size_t i = 0; i < q.args.size(); ++i)
            std::fprintf(stderr, ".param set ?%zu %s\n", i + 1, platform::db::asText(q.args[i]).c_str());
          std::fprintf(stderr, "%s;\n", q.sql.c_str());
          if (q.parts) {
            // The key rows, and the part each of them binds after the query's own values.
            std::fprintf(stderr, "-- keys\n%s;\n-- part (its last parameters are the key row's columns)\n%s;\n", q.parts->keys.c_str(),
                         q.parts->part.c_str());
          }
        }
        const auto start = SteadyClock::now();
        const auto rows = q::Rs_Open(db, report, name, settings, in, &prompt);
        const double t = elapsed(start);
        if (!rows) ++failed;
        // The streamed form, reading every field of every row (what a sheet prints is less).
        std::size_t fields = 0;
        const auto streamStart = SteadyClock::now();
        q::Rs_Each(db, report, name, settings, in, [&](const platform::db::RowView& r) {
          for (std::size_t i = 0; i < r.size(); ++i) fields += r[i].index();
          return true;
        }, &prompt);
        const double ts = elapsed(streamStart);
        std::printf("%-28s %-32s %8zu rows %7.3f s  streamed %7.3f s\n", report, name, rows ? rows->size() : 0, t, ts);
        if (t > slowest) {
          slowest = t;
          slowestQuery = {report, name};
        }
        if (ts > slowestStream) {
          slowestStream = ts;
          slowestStreamQuery = {report, name};
        }
      }
  }
  if (only) return failed == 0 ? 0 : 2;
  // The large sheets read as single sorted statements (the definition their parts are held to),
  // streamed with every field read, at the same load as the times above.
  for (const char* report : {"計算書", "記号別階別集計表"}) {
    const auto query = q::Get_SQL(report, report, settings, in);
    std::size_t fields = 0;
    const auto start = SteadyClock::now();
    const std::size_t n = db.each(query.sql, query.args, [&](const platform::db::RowView& r) {
      for (std::size_t i = 0; i < r.size(); ++i) fields += r[i].index();
      return true;
    });
    std::printf("%-28s as one sorted statement     %8zu rows           streamed %7.3f s\n", report, n, elapsed(start));
  }
  sheetLines();
  {
    // What the index costs the calculation: 計算 written again whole (as a calculation run
    // rewrites it), with the index kept up and without it.
    db.exec("CREATE TEMP TABLE 計算写し AS SELECT * FROM 計算");
    auto rewrite = [&] {
      const auto start = SteadyClock::now();
      auto tx = db.begin();
      db.exec("DELETE FROM 計算");
      db.exec("INSERT INTO 計算 SELECT * FROM temp.計算写し");
      tx.commit();
      return elapsed(start);
    };
    const auto index = db.query("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = 'IX_計算_計算書'");
    if (!index.empty()) {
      // Alternately with and without the index, the best of two each, so that neither gains from
      // going first.
      double with = 1e9, without = 1e9, make = 1e9;
      for (int round = 0; round < 2; ++round) {
        with = std::min(with, rewrite());
        db.exec("DROP INDEX IX_計算_計算書");
        without = std::min(without, rewrite());
        const auto start = SteadyClock::now();
        db.exec(platform::db::asText(index[0][0]));
        make = std::min(make, elapsed(start));
      }
      std::printf("計算 rewritten (%ld rows): %.3f s with the sheet's index kept up, %.3f s without it; the index made alone: %.3f s\n",
                  results, with, without, make);
    }
    db.exec("DROP TABLE temp.計算写し");
  }
  // The bare read: every field of every row of the result table, in pieces of 2,000 rows read
  // side by side by the same helper connections as the large queries' parts, handed over in order.
  auto pieces = std::make_shared<q::PartedRead>();
  pieces->keys =
      "WITH RECURSIVE piece(lo) AS (SELECT MIN(rowid) FROM 計算 UNION ALL SELECT lo + 2000 FROM piece "
      "WHERE lo + 2000 <= (SELECT MAX(rowid) FROM 計算)) SELECT lo, lo + 1999 FROM piece";
  pieces->part = "SELECT * FROM 計算 WHERE rowid BETWEEN ?1 AND ?2";
  const q::Query bare{"SELECT * FROM 計算 ORDER BY rowid", {}, pieces};
  bool bareWhole = true;
  const auto bareRead = [&] {
    std::size_t fields = 0;
    const auto start = SteadyClock::now();
    const std::size_t n = q::each(db, bare, [&](const platform::db::RowView& r) {
      for (std::size_t i = 0; i < r.size(); ++i) fields += r[i].index();
      return true;
    });
    const double t = elapsed(start);
    bareWhole = bareWhole && static_cast<long>(n) == results;
    return t;
  };
  // The query and the bare read by turns; the medians' ratio.
  const auto againstBare = [&](std::pair<const char*, const char*> query, bool streamed, double& queryTime, double& bareTime) {
    std::vector<double> times, bares;
    for (int round = 0; round < kRatioRounds && query.first; ++round) {
      const auto start = SteadyClock::now();
      if (streamed) {
        q::Rs_Each(db, query.first, query.second, settings, in, [&](const platform::db::RowView& r) {
          std::size_t fields = 0;
          for (std::size_t i = 0; i < r.size(); ++i) fields += r[i].index();
          return fields > 0 || r.size() == 0;
        }, &prompt);
      } else if (!q::Rs_Open(db, query.first, query.second, settings, in, &prompt)) {
        ++failed;
      }
      times.push_back(elapsed(start));
      bares.push_back(bareRead());
    }
    queryTime = bench::median(times);
    bareTime = bench::median(bares);
    return queryTime / std::max(bareTime, 1e-6);
  };
  bench::Limits limits;
  const auto judge = [&](const char* what, std::pair<const char*, const char*> query, bool streamed) {
    double queryTime = 0, bareTime = 0;
    const double ratio = againstBare(query, streamed, queryTime, bareTime);
    const std::string name = query.first ? std::string(query.first) + " " + query.second : "none";
    const bool held = limits.atMost(std::string(what) + " (" + name + ") / bare read of 計算", ratio, kQueryLimitRatio);
    std::printf("%s: %s, medians of %d rounds by turns %.3f s, bare read of 計算 %.3f s: %.2f x (limit %g x) %s\n", what, name.c_str(),
                kRatioRounds, queryTime, bareTime, ratio, kQueryLimitRatio, bench::Limits::verdict(held));
  };
  judge("slowest", slowestQuery, false);
  judge("slowest streamed", slowestStreamQuery, true);
  std::printf("queries that did not open: %d\n", failed);
  if (argc <= 3) std::filesystem::remove(file);
  if (failed != 0 || !bareWhole) {
    if (!bareWhole) std::printf("FAILED: the bare read did not read every result row\n");
    return 2;
  }
  return limits.finish();
}
