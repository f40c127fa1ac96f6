// The report engine under load: a 500-page report of ten value columns a line formatted and
// written to PDF (both times printed; under 20 s together and 500 MB), then a 15,000-page job
// (the size of a 30-storey project's calculation sheet) streamed to PDF, whose peak memory must
// stay that of a few pages: pages go to the file as they are formatted, never all held. Last the
// element-by-floor totals (部位階別集計表) of a generated project, 500 pages, built by its report
// builder from the database, formatted and written; and the mark-by-floor totals (記号別階別集計表)
// of 372 marks on ten floors, 500 pages, the same way; the floor-by-element totals (階別部位別集計表)
// of the generated project to PDF in a process of its own, so that its peak is its own. Last the
// mark-by-floor totals of a 30-storey building at three sizes (1,000, 2,000 and 4,000 marks;
// 124,000 to 496,000 rows of 計算), each print in a process of its own so that its peak memory is
// its own, the sizes in three rounds and each size's best time kept: the peak must stay under 500 MB at the largest, and the
// time must grow with the pages to a power of at most 1.15 (linear). Then the calculation sheet
// of the 30-storey building at 2,000 marks (248,000 rows of 計算書), in a process of its own: its
// lines made against its rows read through the catalogue query (each the best of three, in turn;
// limit twice the read), and the sheet written to PDF by its builder (limit 8 ms a page, the
// landed 500-page report's, and 500 MB). Last the whole print: every report of the totalled
// 30-storey building (the excel benchmark's project) as one batch into a PDF, the same batch on
// the printer (one job, gathered whole before it prints; the printer printing into a PDF file),
// and its calculation sheet alone, at a quarter, a half and the whole of 2,000 marks, each print a
// process of its own and the sizes in rounds: each print's peak at the half and at the whole must
// stay within 1.25 times its peak at the quarter (memory that does not grow with the building: a
// report's pages, and the printer's batch, wait on the disk, and what a report's making freed is
// given back before the next) and under 500 MB, the time grow with the pages to a power of at
// most 1.15 and the sheet take at most 8 ms a page.
//
//   QT_QPA_PLATFORM=offscreen ./bench/bench_report [folder]   (its files go in a work folder of
//                                   the run's own inside it, the temporary folder when none is given)
//   ./bench/bench_report --building <marks> <folder>   (one print of one size, the project kept in
//                                                        the folder; prints its figures)
//   BENCH_CALC_SHEET_ONLY=1 ./bench/bench_report [folder]   (the calculation sheet alone)
//   BENCH_FLOOR_PART_ONLY=1 ./bench/bench_report [folder]   (the floor-by-element totals alone)
//   BENCH_WHOLE_PRINT_ONLY=1 ./bench/bench_report [folder]  (the whole print alone; with
//                            BENCH_KEEP_FILES=1 its PDFs stay in the folder, to compare builds)
//   ./bench/bench_report --whole-print <marks> <folder> [report code|-1 [printer]]   (one print of
//                                                        one size; "printer": on the printer)
#include <sys/resource.h>

#include <QApplication>
#include <QPrinter>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/passes_fixture.h"
#include "bench/support/work_folder.h"
#include "bench/totals_fixture.h"
#include "estimator/data/result_indexes.h"
#include "estimator/data/schema.h"
#include "estimator/data/seed_fixes.h"
#include "estimator/output/calcsheet/calc_sheet.h"
#include "estimator/output/print/report_codes.h"
#include "estimator/output/print/screens/print_outputs.h"
#include "estimator/output/queries/catalogue.h"
#include "estimator/output/reports/calc_sheet_report.h"
#include "estimator/output/reports/floor_part_total.h"
#include "estimator/output/reports/part_floor_total.h"
#include "estimator/output/reports/register_builders.h"
#include "estimator/output/reports/sign_floor_total.h"
#include "estimator/shell/guide/guide_settings.h"
#include "platform/numeric/currency.h"
#include "platform/report/core/engine.h"
#include "platform/report/qt/pdf_sink.h"

namespace core = platform::report::core;

namespace {

const char* kLayout = R"(layout 記号別階別集計表
paper A4 landscape
width 15421
lines 37
margin bottom 907
margin left 1134
margin right 283
margin top 283
section PageHeader 1500
text ActHead 0 0 6000 300 size=12
text ActTitle 6000 0 5000 300 size=10 align=center
text ActToday 11000 0 2500 300 size=9
text ActPage 13500 0 1900 300 size=9 align=right
line PH_LH_Top 0 1400 15421 1400 style=solid weight=1
section Detail 226
text DT_記号 0 10 1300 206 size=9
text DT_値1 1300 10 1300 206 size=9 align=right
text DT_値2 2600 10 1300 206 size=9 align=right
text DT_値3 3900 10 1300 206 size=9 align=right
text DT_値4 5200 10 1300 206 size=9 align=right
text DT_値5 6500 10 1300 206 size=9 align=right
text DT_値6 7800 10 1300 206 size=9 align=right
text DT_値7 9100 10 1300 206 size=9 align=right
text DT_値8 10400 10 1300 206 size=9 align=right
text DT_値9 11700 10 1300 206 size=9 align=right
text DT_値10 13000 10 1300 206 size=9 align=right
line DT_LH_Bttm 0 226 15421 226 style=dotted weight=0
section PageFooter 480
text ActFooterPage 13725 100 1600 300 size=9
)";

struct Totals : core::ReportHandler {
  int rows = 0, linesPerPage = 37, row = 0, line = 0, page = 1;
  bool end = false;
  void reportStart(core::ReportRun&) override { row = line = 0, page = 1, end = rows == 0; }
  void pageHeader(core::ReportRun& run) override {
    run.text("ActHead").text = "(ＲＣ 記号別階別集計表)";
    run.text("ActTitle").text = "*** 試験工事 ***";
    run.text("ActToday").text = "2026. 1. 1";
    run.text("ActPage").text = "PAGE-" + std::to_string(page);
  }
  void detail(core::ReportRun& run) override {
    if (end) return;
    run.text("DT_記号").text = "C" + std::to_string(row % 97 + 1);
    for (int c = 1; c <= 10; ++c)
      run.text("DT_値" + std::to_string(c)).text = std::to_string((row * 7 + c * 13) % 10000) + ".25";
    run.placeLine();
    ++row, ++line;
    if (row >= rows) end = true;
    if (line >= linesPerPage) run.detail().newPage = core::kNewPageAfter;
  }
  void pageFooter(core::ReportRun& run) override {
    run.text("ActFooterPage").text = "PAGE-" + std::to_string(page);
    if (run.pageBreakAsked() || end) ++page, line = 0;
  }
};

long peakKilobytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Formats `pages` pages and writes them to the file; prints the times.
bool job(const std::string& file, int pages, double& formatSeconds, double& writeSeconds) {
  const core::Layout layout = core::parseLayout(kLayout, "bench");
  // formatting alone (pages dropped as they come)
  struct Drop : core::PageSink {
    bool page(core::Page&&) override { return true; }
  } drop;
  Totals a;
  a.rows = pages * 37;
  auto t0 = std::chrono::steady_clock::now();
  const auto r1 = core::runReport(layout, a, drop);
  auto t1 = std::chrono::steady_clock::now();
  // formatting and writing
  Totals b;
  b.rows = pages * 37;
  platform::report::qt::PdfSink pdf(QString::fromStdString(file), QStringLiteral("bench"));
  const auto r2 = core::runReport(layout, b, pdf);
  const bool ok = pdf.finish();
  auto t2 = std::chrono::steady_clock::now();
  formatSeconds = std::chrono::duration<double>(t1 - t0).count();
  writeSeconds = std::chrono::duration<double>(t2 - t1).count() - formatSeconds;
  return ok && r1.pages == pages && r2.pages == pages;
}

// A project of 500 materials (35 rebar materials in up to 15 sizes) on ten floors and five
// elements: 499 tables of one page and the kind's table of sums.
void generateProject(platform::db::Connection& db) {
  auto tx = db.begin(platform::db::TxMode::Exclusive);
  for (const auto& t : estimator::data::tableDefinitions(estimator::data::templateName())) db.execScript(t.statement);
  estimator::data::seedPrintKinds(db);
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (1, '本体', 1)");
  for (int f = 1; f <= 10; ++f)
    db.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平) VALUES (?, ?, ?, ?)",
            {platform::db::val(f), platform::db::val(std::to_string(f)), platform::db::val(f == 1 ? "F" : std::to_string(f - 1)),
             platform::db::val(f == 1 ? "F" : std::to_string(f - 1))});
  const std::string codes = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  int serial = 0, materials = 0;
  for (char code : codes)
    for (int d = 10; d < 40 && materials < 499; d += 2, ++materials)
      for (int f = 1; f <= 10; ++f)
        for (int e : {1, 6, 7, 9, 11})
          db.exec("INSERT INTO 部位階別集計 (部位コード, 階コード, 部材コード, 連番, 地下地上区分, 材種コード, 鉄筋タイプ, 鉄筋径, 数量, 躯体区分コード, "
                  "PC区分コード) VALUES (?, ?, 3, ?, ?, ?, 0, ?, ?, 1, 0)",
                  {platform::db::val(e), platform::db::val(f), platform::db::val(++serial), platform::db::val(f == 1 ? 0 : 1),
                   platform::db::val(std::string(1, code)), platform::db::val(d),
                   platform::db::val(platform::numeric::Currency::fromRaw(10000 + serial % 997))});
  tx.commit();
}

// A print job over the generated project: its five elements, the title.
struct GeneratedJob {
  explicit GeneratedJob(platform::db::Connection& db) : job{db, state, names} {
    names.assign({{1, "F", "基礎", 1, 0}, {6, "C", "柱", 2, 0}, {7, "G", "大梁", 3, 0}, {9, "S", "スラブ", 4, 1}, {11, "W", "壁", 5, 0}});
    state.title = "試験工事";
  }
  estimator::shell::element_names::ElementNames names;
  estimator::output::print::PrintState state;
  estimator::output::print::PrintJob job;
};

// The generated project's element-by-floor totals: formatted alone, then formatted and written.
bool builderJob(const std::string& folder, int& pages, double& readSeconds, double& formatSeconds, double& writeSeconds) {
  auto db = platform::db::Connection::openFile(folder + "/bench_report_project.mdf", false);
  generateProject(db);
  GeneratedJob generated(db);
  estimator::output::print::PrintJob& job = generated.job;
  struct Drop : core::PageSink {
    bool page(core::Page&&) override { return true; }
  } drop;
  auto t0 = std::chrono::steady_clock::now();
  estimator::output::reports::PartFloorTotalReport a(10, 0);
  if (!a.prepare(job)) return false;
  auto t1 = std::chrono::steady_clock::now();
  const auto r1 = core::runReport(a.layout(), a.handler(), drop);
  auto t2 = std::chrono::steady_clock::now();
  estimator::output::reports::PartFloorTotalReport b(10, 0);
  if (!b.prepare(job)) return false;
  platform::report::qt::PdfSink pdf(QString::fromStdString(folder + "/bench_report_builder.pdf"), QStringLiteral("bench"));
  auto t3 = std::chrono::steady_clock::now();
  const auto r2 = core::runReport(b.layout(), b.handler(), pdf);
  const bool ok = pdf.finish();
  auto t4 = std::chrono::steady_clock::now();
  readSeconds = std::chrono::duration<double>(t1 - t0).count();
  formatSeconds = std::chrono::duration<double>(t2 - t1).count();
  writeSeconds = std::chrono::duration<double>(t4 - t3).count() - formatSeconds;
  pages = r2.pages;
  std::remove((folder + "/bench_report_project.mdf").c_str());
  return ok && r1.pages == r2.pages && r1.pagesEndedByEngine == 0;
}

// One print of a report to PDF by its builder, as a print does: its time (the prepare, the lines,
// the pages and the file) and the peak before it. False when the builder has nothing to print or
// the engine ended a page.
bool printToPdf(estimator::output::print::ReportBuilder& report, estimator::output::print::PrintJob& job,
                const std::string& pdfFile, int& pages, double& seconds, long& made) {
  made = peakKilobytes();
  const auto t0 = std::chrono::steady_clock::now();
  if (!report.prepare(job)) return false;
  platform::report::qt::PdfSink pdf(QString::fromStdString(pdfFile), QStringLiteral("bench"));
  const auto r = core::runReport(report.layout(), report.handler(), pdf);
  if (!pdf.finish() || r.pagesEndedByEngine != 0) return false;
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  pages = r.pages;
  std::remove(pdfFile.c_str());
  return true;
}

// The floor-by-element totals of the generated project: 499 bar lines an element, five elements, a
// floor's group of 2,496 lines on 66 pages (37 lines on the first, 38 on the others).
constexpr int kFloorPartPages = 10 * 66;

// The floor-by-element totals (階別部位別集計表) of the generated project printed to PDF by its
// builder, as a print does. Prints "pages seconds peak-kB made-kB" for the parent; the time is the
// query, the lines, the pages and the file, not the making of the project.
int floorPartJob(const std::string& folder) {
  const std::string file = folder + "/bench_report_floor_part.mdf";
  std::remove(file.c_str());
  int pages = 0;
  double seconds = 0;
  long made = 0;  // the peak once the project is there, before the print
  {
    auto db = platform::db::Connection::openFile(file, false);
    generateProject(db);
    GeneratedJob generated(db);
    estimator::output::reports::FloorPartTotalReport report;
    if (!printToPdf(report, generated.job, folder + "/bench_report_floor_part.pdf", pages, seconds, made)) return 2;
  }
  std::remove(file.c_str());
  std::printf("%d %.3f %ld %ld\n", pages, seconds, peakKilobytes(), made);
  return 0;
}

bool floorPart(const char* self, const std::string& folder) {
  const std::string command = std::string("'") + self + "' --floor-part '" + folder + "'";
  FILE* child = popen(command.c_str(), "r");
  int pages = 0;
  double seconds = 0;
  long peak = 0, made = 0;
  const int got = child ? std::fscanf(child, "%d %lf %ld %ld", &pages, &seconds, &peak, &made) : 0;
  if (!child || pclose(child) != 0 || got != 4 || pages != kFloorPartPages) {
    std::printf("floor-by-element totals: the child failed (%d pages, %d expected)\n", pages, kFloorPartPages);
    return false;
  }
  std::printf("floor-by-element totals (a process of its own): %d pages in %.2f s (limit 20 s; the query, the lines, the "
              "pages and the PDF file); peak %ld MB (%ld MB before the print; limit 500)\n",
              pages, seconds, peak / 1024, made / 1024);
  return seconds < 20 && peak < 500 * 1024;
}

// A project of 372 column marks on ten floors, each floor with concrete and four bar sizes: the
// mark-by-floor totals (記号別階別集計表) of 500 pages, read, formatted and written by their builder.
bool markFloorJob(const std::string& folder, int& pages, double& readSeconds, double& formatSeconds, double& writeSeconds) {
  const std::string file = folder + "/bench_report_marks.mdf";
  auto db = platform::db::Connection::openFile(file, false);
  {
    auto tx = db.begin(platform::db::TxMode::Exclusive);
    for (const auto& t : estimator::data::tableDefinitions(estimator::data::templateName())) db.execScript(t.statement);
    estimator::data::seedPrintKinds(db);
    db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (1, '本体', 1)");
    db.exec("INSERT INTO 部位名称 (部位コード, 変更名称, SEQ, 垂直水平指示) VALUES (6, '柱', 1, 0)");
    db.exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('1', 13, 0.995), ('1', 16, 1.56), ('1', 19, 2.25), ('1', 22, 3.04)");
    for (int f = 1; f <= 10; ++f)
      db.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平) VALUES (?, ?, ?, ?)",
              {platform::db::val(f), platform::db::val(std::to_string(f)), platform::db::val(std::to_string(f) + "F"),
               platform::db::val(std::to_string(f) + "F")});
    int serial = 0;
    for (int m = 1; m <= 372; ++m)
      for (int f = 1; f <= 10; ++f) {
        db.exec("INSERT INTO 計算 (連番, 部位コード, 階コード, 垂直水平指示, 記号, 部材コード, コンクリート識別, コンクリート強度, コンクリート数量, "
                "躯体区分コード, PC区分コード) VALUES (?, 6, ?, 0, ?, 1, 0, 'A', ?, 1, 0)",
                {platform::db::val(++serial), platform::db::val(f), platform::db::val(std::to_string(1000 + m)),
                 platform::db::val(platform::numeric::Currency::fromRaw(20000 + serial % 991))});
        for (int d : {13, 16, 19, 22})
          db.exec("INSERT INTO 計算 (連番, 部位コード, 階コード, 垂直水平指示, 記号, 部材コード, コンクリート識別, 材種コード, 鉄筋タイプ, 鉄筋径, 鉄筋数量, "
                  "躯体区分コード, PC区分コード) VALUES (?, 6, ?, 0, ?, 3, 0, '1', 0, ?, ?, 1, 0)",
                  {platform::db::val(++serial), platform::db::val(f), platform::db::val(std::to_string(1000 + m)), platform::db::val(d),
                   platform::db::val(platform::numeric::Currency::fromRaw(100000 + serial % 977))});
      }
    tx.commit();
  }
  estimator::shell::element_names::ElementNames names;
  names.assign({{6, "C", "柱", 1, 0}});
  estimator::output::print::PrintState state;
  state.title = "試験工事";
  estimator::output::print::PrintJob job{db, state, names};
  struct Drop : core::PageSink {
    bool page(core::Page&&) override { return true; }
  } drop;
  auto t0 = std::chrono::steady_clock::now();
  estimator::output::reports::SignFloorTotalReport a;
  if (!a.prepare(job)) return false;
  auto t1 = std::chrono::steady_clock::now();
  const auto r1 = core::runReport(a.layout(), a.handler(), drop);
  auto t2 = std::chrono::steady_clock::now();
  estimator::output::reports::SignFloorTotalReport b;
  if (!b.prepare(job)) return false;
  platform::report::qt::PdfSink pdf(QString::fromStdString(folder + "/bench_report_marks.pdf"), QStringLiteral("bench"));
  auto t3 = std::chrono::steady_clock::now();
  const auto r2 = core::runReport(b.layout(), b.handler(), pdf);
  const bool ok = pdf.finish();
  auto t4 = std::chrono::steady_clock::now();
  readSeconds = std::chrono::duration<double>(t1 - t0).count();
  formatSeconds = std::chrono::duration<double>(t2 - t1).count();
  writeSeconds = std::chrono::duration<double>(t4 - t3).count() - formatSeconds;
  pages = r2.pages;
  std::remove(file.c_str());
  return ok && r1.pages == r2.pages && r1.pagesEndedByEngine == 0;
}


// How many times a timed part is run, its best time kept.
constexpr int kRepeats = 3;

std::filesystem::path buildingFile(int marks, const std::string& folder) {
  return std::filesystem::path(folder) / ("bench_report_building_" + std::to_string(marks) + ".mdf");
}

// One print of one size of the 30-storey building: its mark-by-floor totals read, formatted and
// written to PDF by the builder, as a print does. The project is made (with the sheet's index,
// which the calculation run leaves in the file) by the size's first print and kept in the folder
// for the next ones. Prints "pages seconds peak-kB made-kB" for the parent; the time includes the
// query, the lines, the pages and the file, not the making of the project nor its index.
int buildingJob(int marks, const std::string& folder) {
  const std::filesystem::path file = buildingFile(marks, folder);
  int pages = 0;
  double seconds = 0;
  long made = 0;  // the peak once the project is there, before the print
  {
    const bool make = !std::filesystem::exists(file);
    auto db = platform::db::Connection::openFile(file, false);
    if (make) {
      bench::passes::makeProject(db, marks);
      estimator::data::seedPrintKinds(db);
      db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (1, '本体', 1)");
      if (!estimator::data::sheetIndexReady(db)) return 2;
    }
    estimator::shell::element_names::ElementNames names;
    names.assign({{6, "C", "柱", 6, 0}, {7, "G", "大梁", 7, 1}});
    estimator::output::print::PrintState state;
    state.title = "試験工事";
    estimator::output::print::PrintJob job{db, state, names};
    estimator::output::reports::SignFloorTotalReport report;
    if (!printToPdf(report, job, folder + "/bench_report_building.pdf", pages, seconds, made)) return 2;
  }
  std::printf("%d %.3f %ld %ld\n", pages, seconds, peakKilobytes(), made);
  return 0;
}

// The least-squares slope of log seconds over log pages.
double growthExponent(const std::vector<int>& pages, const std::vector<double>& seconds) {
  std::vector<double> x, y;
  for (std::size_t i = 0; i < pages.size(); ++i) x.push_back(std::log(pages[i])), y.push_back(std::log(seconds[i]));
  double mx = 0, my = 0;
  for (std::size_t i = 0; i < x.size(); ++i) mx += x[i], my += y[i];
  mx /= static_cast<double>(x.size());
  my /= static_cast<double>(x.size());
  double num = 0, den = 0;
  for (std::size_t i = 0; i < x.size(); ++i) num += (x[i] - mx) * (y[i] - my), den += (x[i] - mx) * (x[i] - mx);
  return den > 0 ? num / den : 0;
}

// The three sizes printed in rounds, each print a process of its own, the best time of every size
// kept: a shared machine only ever adds time, and a busy spell meets every size alike when the
// sizes take turns, where repeats of one size after another would give it to one of them. False
// on a missed limit or a failed child.
bool buildingSizes(const char* self, const std::string& folder) {
  const int sizes[] = {1000, 2000, 4000};
  constexpr std::size_t kSizes = std::size(sizes);
  std::array<int, kSizes> pages{};
  std::array<double, kSizes> best{}, worst{};
  std::array<long, kSizes> peak{}, made{};
  bool good = true;
  for (const int marks : sizes) std::filesystem::remove(buildingFile(marks, folder));  // a file an earlier run left
  for (int round = 0; round < kRepeats && good; ++round)
    for (std::size_t k = 0; k < kSizes && good; ++k) {
      const std::string command = std::string("'") + self + "' --building " + std::to_string(sizes[k]) + " '" + folder + "'";
      FILE* child = popen(command.c_str(), "r");
      int p = 0;
      double seconds = 0;
      long childPeak = 0, childMade = 0;
      const int read = child ? std::fscanf(child, "%d %lf %ld %ld", &p, &seconds, &childPeak, &childMade) : 0;
      if (!child || pclose(child) != 0 || read != 4 || p <= 0 || (round > 0 && p != pages[k])) {
        std::printf("  %d marks: the child failed\n", sizes[k]);
        good = false;
        break;
      }
      pages[k] = p;
      best[k] = round == 0 ? seconds : std::min(best[k], seconds);
      worst[k] = std::max(worst[k], seconds);
      peak[k] = std::max(peak[k], childPeak);
      made[k] = std::max(made[k], childMade);
    }
  for (const int marks : sizes) std::filesystem::remove(buildingFile(marks, folder));
  if (!good) return false;
  std::printf("30-storey building, mark-by-floor totals (each print a process of its own, the sizes in %d rounds; the time is\n"
              "the query, the lines, the pages and the PDF file, not the making of the project or its index; the peak is the\n"
              "print process's whole peak, the project's making included in the first round):\n",
              kRepeats);
  for (std::size_t k = 0; k < kSizes; ++k) {
    std::printf("  %d marks (%d rows of 計算): %d pages in %.2f s, the best of %d (worst %.2f s; %.2f ms a page); peak %ld MB (%ld MB "
                "before the print)\n",
                sizes[k], sizes[k] * bench::passes::kStoreys * 4, pages[k], best[k], kRepeats, worst[k], 1000 * best[k] / pages[k],
                peak[k] / 1024, made[k] / 1024);
  }
  const long largestPeak = peak[kSizes - 1];
  const double exponent = growthExponent({pages.begin(), pages.end()}, {best.begin(), best.end()});
  std::printf("  time grows with pages to the power %.2f (limit 1.15); peak at the largest %ld MB (limit 500)\n", exponent,
              largestPeak / 1024);
  return exponent <= 1.15 && largestPeak <= 500 * 1024;
}

// The calculation sheet of the 30-storey building: the lines alone (as the sheet pages them) against
// the same rows read through the catalogue query (each the best of kRepeats, in turn), then the
// sheet to PDF by its builder. Prints "lines-s read-s pages pdf-s peak-kB made-kB" for the parent.
int calcSheetJob(int marks, const std::string& folder) {
  namespace q = estimator::output::queries;
  namespace cs = estimator::output::calcsheet;
  const std::filesystem::path file = std::filesystem::path(folder) / ("bench_report_sheet_" + std::to_string(marks) + ".mdf");
  std::filesystem::remove(file);
  double lines = 0, read = 0, seconds = 0;
  int pages = 0;
  long made = 0;
  std::size_t lineCount = 0;
  {
    auto db = platform::db::Connection::openFile(file, false);
    bench::passes::makeProject(db, marks);
    estimator::data::seedPrintKinds(db);
    db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (1, '本体', 1)");
    estimator::shell::element_names::ElementNames names;
    names.assign({{6, "C", "柱", 6, 0}, {7, "G", "大梁", 7, 1}});
    made = peakKilobytes();
    const q::PrintSettings settings;
    const auto query = q::Get_SQL("計算書", "計算書", settings);
    // the first read makes the sheet's index: made before either is timed
    q::each(db, query, [](const platform::db::RowView&) { return false; });
    q::MaterialNames materials;
    // read and lines in turn, each the best of kRepeats, so that both meet the machine's load alike
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
      auto t0 = std::chrono::steady_clock::now();
      std::size_t rows = 0;
      q::each(db, query, [&](const platform::db::RowView&) { return ++rows, true; });
      const double r = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (rows != static_cast<std::size_t>(marks) * bench::passes::kStoreys * 4) return 2;
      t0 = std::chrono::steady_clock::now();
      std::size_t produced = 0, blocks = 0;
      {
        // the producer's end (its read-ahead let go) is timed too, as the read's is
        cs::CalcSheetProducer producer(cs::sheetChunks(db, query), {}, names, materials, [](const std::string&, int) { return 0.0; });
        for (int onPage = 0;;) {
          const auto next = producer.next(onPage);
          if (next.end) break;
          ++produced, blocks += next.blockEnd ? 1 : 0;
          onPage = next.pageBreak || onPage + 1 >= cs::kLinesPerPage ? 0 : onPage + 1;
        }
      }
      const double l = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      // every row is on a line (a line holds up to three), every block ends
      if (produced * 3 < rows || blocks == 0 || (repeat > 0 && produced != lineCount)) return 2;
      lineCount = produced;
      read = repeat == 0 ? r : std::min(read, r);
      lines = repeat == 0 ? l : std::min(lines, l);
    }
    estimator::output::print::PrintState state;
    state.title = "試験工事";
    estimator::output::print::PrintJob job{db, state, names};
    const auto t0 = std::chrono::steady_clock::now();
    estimator::output::reports::CalcSheetReport report(false);
    if (!report.prepare(job)) return 2;
    const std::string pdfFile = folder + "/bench_report_sheet.pdf";
    platform::report::qt::PdfSink pdf(QString::fromStdString(pdfFile), QStringLiteral("bench"));
    const auto r = core::runReport(report.layout(), report.handler(), pdf);
    if (!pdf.finish() || r.pagesEndedByEngine != 0) return 2;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    pages = r.pages;
    std::remove(pdfFile.c_str());
  }
  std::filesystem::remove(file);
  std::printf("%.3f %.3f %d %.3f %ld %ld\n", lines, read, pages, seconds, peakKilobytes(), made);
  return 0;
}

// The calculation sheet in a child process; false on a missed limit or a failed child.
bool calcSheet(const char* self, const std::string& folder) {
  const int marks = 2000;
  const std::string command = std::string("'") + self + "' --calc-sheet " + std::to_string(marks) + " '" + folder + "'";
  FILE* child = popen(command.c_str(), "r");
  if (!child) return false;
  double lines = 0, read = 0, seconds = 0;
  int pages = 0;
  long peak = 0, made = 0;
  const int got = std::fscanf(child, "%lf %lf %d %lf %ld %ld", &lines, &read, &pages, &seconds, &peak, &made);
  if (pclose(child) != 0 || got != 6 || pages <= 0) {
    std::printf("calculation sheet: the child failed\n");
    return false;
  }
  const double perPage = 1000 * seconds / pages;
  std::printf("calculation sheet, 30-storey building, %d marks (%d rows of 計算書):\n"
              "  its lines in %.2f s against %.2f s reading its rows through the catalogue query (each the best of %d): %.1f times (limit 2)\n"
              "  to PDF by the builder: %d pages in %.2f s, %.2f ms a page (limit 8); peak %ld MB (%ld MB before the print; limit 500)\n",
              marks, marks * bench::passes::kStoreys * 4, lines, read, kRepeats, lines / read, pages, seconds, perPage, peak / 1024, made / 1024);
  return lines <= 2 * read && perPage <= 8 && peak <= 500 * 1024;
}

std::filesystem::path wholePrintFile(int marks, const std::string& folder) {
  return std::filesystem::path(folder) / ("bench_report_whole_" + std::to_string(marks) + ".mdf");
}

// The totalled building of the excel benchmark at one size with its print settings, kept in the
// folder for the prints of that size.
int makeWholePrint(int marks, const std::string& folder) {
  const std::filesystem::path file = wholePrintFile(marks, folder);
  std::filesystem::remove(file);
  auto db = platform::db::Connection::openFile(file, false);
  estimator::shell::element_names::ElementNames names;
  bench::passes::makeTotalledProject(db, marks, names);
  std::string columns = "日付有無", values = "0";
  for (const auto& r : estimator::output::print::reportCodes())
    if ((columns + ",").find(", " + std::string(r.flagColumn) + ",") == std::string::npos) {
      columns += ", " + std::string(r.flagColumn);
      values += ", 1";
    }
  db.exec("DELETE FROM 印刷情報");
  db.exec("INSERT INTO 印刷情報 (" + columns + ") VALUES (" + values + ")");
  // the sheet's index, which the calculation run leaves in the file
  return estimator::data::sheetIndexReady(db) ? 0 : 2;
}

// One batch print of the kept project to PDF, as the batch command prints it: every ticked report,
// or the one of `only` (a report code) alone; with onPrinter, the batch as the print screen sends
// it to the printer (one job of every page, gathered whole before the first is printed), the
// printer printing into the PDF file. Prints "pages seconds peak-kB made-kB" for the parent; the
// time is the whole print (settings, queries, lines, pages, file). Fails when a report is left out
// or the print fails.
int wholePrintJob(int marks, const std::string& folder, int only, bool onPrinter) {
  namespace print = estimator::output::print;
  const std::filesystem::path file = wholePrintFile(marks, folder);
  if (!std::filesystem::exists(file)) return 2;
  auto db = platform::db::Connection::openFile(file, false);
  estimator::shell::element_names::ElementNames names;
  names.Bui_TableLoad(db, []() -> platform::db::Connection { throw std::runtime_error("the project has its element names"); });
  {
    // the ticks of this print, whatever the last one ticked
    auto tx = db.begin();
    for (const auto& r : print::reportCodes())
      db.exec("UPDATE 印刷情報 SET " + std::string(r.flagColumn) + " = ?", {platform::db::val(only < 0 || r.code == only ? 1 : 0)});
    tx.commit();
  }
  const long made = peakKilobytes();
  print::BuilderRegistry builders;
  estimator::output::reports::registerBuilders(builders);
  const estimator::shell::guide::GuideSettings guide(std::filesystem::path{});
  bench::passes::SilentPrompt prompt;
  platform::progress::NullProgress progress;
  print::PrintEnv env{db, names, guide, prompt, progress, builders};
  print::PrintState state;
  const std::string pdf = folder + "/bench_report_whole_" + std::to_string(marks) +
                          (only >= 0 ? "_" + std::to_string(only) : std::string()) + (onPrinter ? "_printer" : "") + ".pdf";
  const auto t0 = std::chrono::steady_clock::now();
  bool ok = false;
  if (onPrinter) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    print::screens::ScreenOutput output(printer, {}, guide, prompt);
    state.batch = 1;
    state.output = print::OutputKind::Printer;
    state.printOrder = print::defaultBatchOrder();
    ok = print::Prt_Main(env, output, state) && state.batchPageCount > 0;
  } else {
    ok = print::screens::printBatchToPdf(env, state, QString::fromStdString(pdf));
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (!std::getenv("BENCH_KEEP_FILES")) std::remove(pdf.c_str());
  if (!ok || !state.leftOut.empty()) return 2;
  std::printf("%d %.3f %ld %ld\n", state.batchPageCount, seconds, peakKilobytes(), made);
  return 0;
}

// The whole print (to the PDF file, and on the printer) and the calculation sheet alone at a
// quarter, a half and the whole of 2,000 marks: each project made by a process of its own first,
// then every print a process of its own, the sizes and the prints taking turns over the rounds
// (each print's best time kept, its highest peak). Memory must not grow with the building: each
// print's peak at the half and at the whole within 1.25 times its peak at the quarter, the
// printer's batch as the file's. False on a missed
// limit or a failed child.
bool wholePrintSizes(const char* self, const std::string& folder) {
  const int sizes[] = {500, 1000, 2000};
  constexpr std::size_t kSizes = std::size(sizes);
  struct Figure {
    const char* what;
    int only;  // a report code, or -1: every report
    bool onPrinter;
    std::array<int, kSizes> pages{};
    std::array<double, kSizes> best{}, worst{};
    std::array<long, kSizes> peak{}, made{};
  };
  Figure figures[] = {{"the whole print (every report, one batch)", -1, false},
                      {"the whole print on the printer (one job, the printer printing into a PDF file)", -1, true},
                      {"the calculation sheet alone", 19, false}};
  const auto run = [&](const std::string& args) { return std::string("'") + self + "' " + args + " '" + folder + "'"; };
  bool good = true;
  for (const int marks : sizes) good = good && std::system(run("--make-whole " + std::to_string(marks)).c_str()) == 0;
  for (int round = 0; round < kRepeats && good; ++round)
    for (std::size_t k = 0; k < kSizes && good; ++k)
      for (Figure& f : figures) {
        const std::string args = "--whole-print " + std::to_string(sizes[k]);
        FILE* child = popen((run(args) + " " + std::to_string(f.only) + (f.onPrinter ? " printer" : "")).c_str(), "r");
        int p = 0;
        double seconds = 0;
        long childPeak = 0, childMade = 0;
        const int read = child ? std::fscanf(child, "%d %lf %ld %ld", &p, &seconds, &childPeak, &childMade) : 0;
        if (!child || pclose(child) != 0 || read != 4 || p <= 0 || (round > 0 && p != f.pages[k])) {
          std::printf("whole print, %d marks, %s: the child failed\n", sizes[k], f.what);
          good = false;
          break;
        }
        f.pages[k] = p;
        f.best[k] = round == 0 ? seconds : std::min(f.best[k], seconds);
        f.worst[k] = std::max(f.worst[k], seconds);
        f.peak[k] = std::max(f.peak[k], childPeak);
        f.made[k] = std::max(f.made[k], childMade);
      }
  for (const int marks : sizes) std::filesystem::remove(wholePrintFile(marks, folder));
  if (!good) return false;
  std::printf("whole print of the totalled 30-storey building to PDF (each print a process of its own, the sizes in %d rounds;\n"
              "the time is the print, not the making of the project; the peak is the print process's):\n",
              kRepeats);
  for (const Figure& f : figures) {
    std::printf("  %s:\n", f.what);
    for (std::size_t k = 0; k < kSizes; ++k)
      std::printf("    %d marks: %d pages in %.2f s, the best of %d (worst %.2f s; %.2f ms a page); peak %ld MB (%ld MB before the print)\n",
                  sizes[k], f.pages[k], f.best[k], kRepeats, f.worst[k], 1000 * f.best[k] / f.pages[k], f.peak[k] / 1024, f.made[k] / 1024);
    const double exponent = growthExponent({f.pages.begin(), f.pages.end()}, {f.best.begin(), f.best.end()});
    // the largest peak of the half and the whole against the quarter's
    double growth = 0;
    for (std::size_t k = 1; k < kSizes; ++k)
      growth = std::max(growth, static_cast<double>(f.peak[k]) / static_cast<double>(std::max(f.peak[0], 1L)));
    const double perPage = 1000 * f.best[kSizes - 1] / f.pages[kSizes - 1];
    const bool sheet = f.only >= 0;
    char pageFigure[64] = "";
    if (sheet) std::snprintf(pageFigure, sizeof pageFigure, ", %.2f ms a page at the whole (limit 8)", perPage);
    std::printf("    time grows with pages to the power %.2f (limit 1.15)%s; peak at the half and the whole at most %.2f times the "
                "quarter's (limit 1.25), %ld MB at the whole (limit 500)\n",
                exponent, pageFigure, growth, f.peak[kSizes - 1] / 1024);
    good = good && exponent <= 1.15 && growth <= 1.25 && f.peak[kSizes - 1] <= 500 * 1024 && (!sheet || perPage <= 8);
  }
  return good;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);  // the printer's progress form is a window
  if (argc == 4 && std::strcmp(argv[1], "--building") == 0) return buildingJob(std::atoi(argv[2]), argv[3]);
  if (argc == 4 && std::strcmp(argv[1], "--calc-sheet") == 0) return calcSheetJob(std::atoi(argv[2]), argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "--floor-part") == 0) return floorPartJob(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "--make-whole") == 0) return makeWholePrint(std::atoi(argv[2]), argv[3]);
  if (argc >= 4 && argc <= 6 && std::strcmp(argv[1], "--whole-print") == 0)
    return wholePrintJob(std::atoi(argv[2]), argv[3], argc >= 5 ? std::atoi(argv[4]) : -1,
                         argc == 6 && std::strcmp(argv[5], "printer") == 0);
  // Every file of the run (the projects, the PDFs, the prints' children's) goes in a work folder of
  // its own inside the folder given, removed when the run ends however it ends; with
  // BENCH_KEEP_FILES the whole print's PDFs are first taken out into the folder given.
  const std::filesystem::path given = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path();
  const bench::WorkFolder work(given, "bench_report");
  const std::string folder = work.path().string();
  const auto wholePrint = [&] {
    const bool held = wholePrintSizes(argv[0], folder);
    if (std::getenv("BENCH_KEEP_FILES"))
      for (const auto& e : std::filesystem::directory_iterator(work.path()))
        if (e.path().filename().string().starts_with("bench_report_whole_") && e.path().extension() == ".pdf")
          std::filesystem::rename(e.path(), given / e.path().filename());
    return held;
  };
  if (std::getenv("BENCH_BUILDING_ONLY")) return buildingSizes(argv[0], folder) ? 0 : 1;
  if (std::getenv("BENCH_CALC_SHEET_ONLY")) return calcSheet(argv[0], folder) ? 0 : 1;
  if (std::getenv("BENCH_FLOOR_PART_ONLY")) return floorPart(argv[0], folder) ? 0 : 1;
  if (std::getenv("BENCH_WHOLE_PRINT_ONLY")) return wholePrint() ? 0 : 1;
  bool good = true;
  double f = 0, w = 0;
  const long before = peakKilobytes();
  if (!job(folder + "/bench_report_500.pdf", 500, f, w)) return 2;
  const long after500 = peakKilobytes();
  std::printf("500 pages: formatted %.2f s, written %.2f s, together %.2f s (limit 20 s); peak %ld MB (limit 500)\n", f,
              w, f + w, after500 / 1024);
  good = good && f + w < 20 && after500 < 500 * 1024;
  if (!job(folder + "/bench_report_15000.pdf", 15000, f, w)) return 2;
  const long after15000 = peakKilobytes();
  std::printf("15,000 pages: formatted %.2f s, written %.2f s; peak %ld MB, %ld MB above the 500-page job (limit 64)\n", f, w,
              after15000 / 1024, (after15000 - after500) / 1024);
  // a page of this layout holds about 400 draw items; holding 15,000 of them would cost well
  // over 1 GB, so growth of tens of MB means the pages were streamed
  good = good && after15000 - after500 < 64 * 1024;
  int pages = 0;
  double r = 0;
  if (!builderJob(folder, pages, r, f, w)) return 2;
  // the limit is the builder's and the engine's (formatting and writing); the query's read time is
  // printed beside it, since it grows with the totals table
  std::printf("element-by-floor totals: %d pages formatted %.2f s, written %.2f s, together %.2f s (limit 20 s); "
              "the query read %.2f s\n",
              pages, f, w, f + w, r);
  good = good && pages == 500 && f + w < 20;
  if (!markFloorJob(folder, pages, r, f, w)) return 2;
  std::printf("mark-by-floor totals: %d pages formatted %.2f s, written %.2f s, together %.2f s (limit 20 s); "
              "the builder's prepare %.2f s (the first rows: the others are read while formatting); peak %ld MB (limit 500)\n",
              pages, f, w, f + w, r, peakKilobytes() / 1024);
  good = good && pages == 500 && f + w < 20 && peakKilobytes() < 500 * 1024;
  good = floorPart(argv[0], folder) && good;
  good = buildingSizes(argv[0], folder) && good;
  good = calcSheet(argv[0], folder) && good;
  good = wholePrint() && good;
  std::printf("%s (start %ld MB)\n", good ? "PASS" : "FAIL", before / 1024);
  return good ? 0 : 1;
}
