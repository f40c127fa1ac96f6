// The report workbook. Two figures, each against its baseline:
//  - cells: 9 sheets of 65,520 rows of 12 cells (numbers as the sheet writers give them, as
//    text, and a caption a row) written through the workbook (copies of a template sheet, cells,
//    save with every sheet streamed into a file of its own, packed) against the same cells
//    streamed bare as sheet text into files of their own and packed the same way;
//  - reports: the workbook of every report kind with sheets, on the totals of the 30-storey,
//    2,000-mark project of the passes benchmark (queries, blocks, sheets, save), against the same
//    queries read bare (the calculation sheets' rows read bare too: the baseline makes no line)
//    and as many cells streamed bare and packed; the workbook's memory at a quarter, a half and
//    the whole of the marks, each written again by a process of its own on the project made for
//    the size, whose peak is the workbook's alone.
// Exits non-zero when a step fails, a figure takes more than twice its baseline (the reports:
// and 50 ms for the settings every run reads first), the peak memory passes 500 MB, or the
// workbook's memory grows with the marks (the whole's peak over 1.25 times the quarter's).
// Usage: bench_excel_export [marks] [folder]
//        bench_excel_export --workbook <folder>   (the workbook of the project the run left there;
//                                                  BENCH_KEEP_FILES=1 keeps it, to compare builds)
#include <sys/resource.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/totals_fixture.h"
#include "estimator/output/excel/excel_output.h"
#include "estimator/output/excel/report_template.h"
#include "estimator/output/queries/material_queries.h"
#include "estimator/output/queries/pc_queries.h"
#include "estimator/output/queries/ratio_queries.h"
#include "estimator/output/queries/sheet_queries.h"
#include "estimator/output/queries/total_queries.h"
#include "platform/office/book.h"

namespace xl = platform::office;

namespace excel = estimator::output::excel;
namespace q = estimator::output::queries;
namespace fs = std::filesystem;
using namespace bench::passes;

namespace {

constexpr double kRatioLimit = 2.0;
constexpr double kSlackSeconds = 0.05;
constexpr long kPeakLimitMb = 500;
constexpr double kGrowthLimit = 1.25;  // the workbook's peak at the whole marks over its peak at a quarter
constexpr int kSheets = 9, kRows = 65520, kCols = 12;

long peakMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

std::string number(int r, int c) { return std::to_string((r * 37 + c * 11) % 100000) + "." + std::to_string((r + c) % 100); }

// The sheets of a written workbook and their cells, counted in its packed sheet texts (reading
// the book back would hold every sheet's cells at once); -1 when it cannot be read.
int countCells(const fs::path& file, std::size_t& cells) {
  int err = 0;
  zip_t* z = zip_open(file.c_str(), ZIP_RDONLY, &err);
  if (!z) return -1;
  int sheets = 0;
  const zip_int64_t n = zip_get_num_entries(z, 0);
  std::vector<char> buf(1 << 16);
  for (zip_int64_t i = 0; i < n; ++i) {
    const std::string name = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
    if (name.rfind("xl/worksheets/sheet", 0) != 0) continue;
    ++sheets;
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    if (!f) continue;
    std::string tail;  // a tag cut by the end of a piece
    for (zip_int64_t got; (got = zip_fread(f, buf.data(), buf.size())) > 0;) {
      std::string text = tail + std::string(buf.data(), static_cast<std::size_t>(got));
      for (auto at = text.find("<c "); at != std::string::npos; at = text.find("<c ", at + 3)) ++cells;
      tail = text.substr(text.size() - std::min<std::size_t>(text.size(), 2));
    }
    zip_fclose(f);
  }
  zip_close(z);
  return sheets;
}

// `cells` cells streamed bare as sheet text, spread over `sheets` files, packed. False on a failure.
bool streamBare(const fs::path& folder, int sheets, std::size_t cells) {
  const fs::path zipFile = folder / "bench_excel_bare.zip";
  fs::remove(zipFile);
  int err = 0;
  zip_t* z = zip_open(zipFile.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!z) return false;
  const std::size_t perSheet = cells / static_cast<std::size_t>(sheets) + 1;
  std::size_t left = cells;
  bool ok = true;
  for (int s = 0; s < sheets && ok; ++s) {
    const fs::path part = folder / ("bench_excel_bare" + std::to_string(s) + ".xml");
    {
      std::ofstream o(part, std::ios::binary);
      o << "<worksheet><sheetData>";
      const std::size_t n = std::min(perSheet, left);
      left -= n;
      for (std::size_t i = 0; i < n; ++i) {
        const int r = static_cast<int>(i / kCols) + 1, c = static_cast<int>(i % kCols) + 1;
        if (c == 1) o << (r > 1 ? "</row>" : "") << "<row r=\"" << r << "\">";
        o << "<c r=\"" << xl::columnName(c) << r << "\" s=\"1\"><v>" << number(r, c) << "</v></c>";
      }
      o << "</row></sheetData></worksheet>";
      ok = o.good();
    }
    zip_source_t* src = zip_source_file(z, part.c_str(), 0, -1);
    const zip_int64_t at = ok && src ? zip_file_add(z, ("xl/worksheets/sheet" + std::to_string(s + 1) + ".xml").c_str(), src, 0) : -1;
    ok = at >= 0;
    if (ok) zip_set_file_compression(z, static_cast<zip_uint64_t>(at), ZIP_CM_DEFLATE, 1);  // as the workbook packs its sheets
  }
  ok = zip_close(z) == 0 && ok;
  if (!ok) zip_discard(z);
  for (int s = 0; s < sheets; ++s) fs::remove(folder / ("bench_excel_bare" + std::to_string(s) + ".xml"));
  fs::remove(zipFile);
  return ok;
}

// Every kind with a writer ticked, as the run asks for them.
estimator::output::print::PrintState everyKind(std::vector<int>* built = nullptr) {
  estimator::output::print::PrintState state;
  for (const auto& k : excel::excelKinds())
    if (k.write) {
      state.settings.flags[static_cast<std::size_t>(k.box)] = true;
      if (built) built->push_back(k.box);
    }
  return state;
}

fs::path projectFile(const fs::path& folder) { return folder / "bench_excel_export.db"; }
fs::path templateFolder(const fs::path& folder) { return folder / "bench_excel_data"; }

// The workbook of the project in the folder, in a process of its own: prints "seconds peak-MB".
int workbookJob(const fs::path& folder) {
  Connection db = Connection::openFile(projectFile(folder), false);
  estimator::shell::element_names::ElementNames names;
  names.Bui_TableLoad(db, []() -> Connection { throw std::runtime_error("the project has its element names"); });
  const fs::path templ = excel::ensureTemplate(templateFolder(folder));
  SilentPrompt prompt;
  estimator::output::print::PrintState state = everyKind();
  const fs::path out = folder / "bench_excel_export_child.xlsx";
  const auto start = SteadyClock::now();
  const auto o = excel::writeWorkbook(db, names, state, "bench", prompt, templ, out);
  const double made = elapsed(start);
  if (!std::getenv("BENCH_KEEP_FILES")) fs::remove(out);
  if (o.kind != excel::ExcelOutcome::Kind::Written) return 2;
  std::printf("%.3f %ld\n", made, peakMb());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--workbook") == 0) return workbookJob(argv[2]);
  const int marks = argc > 1 ? std::atoi(argv[1]) : 2000;
  const fs::path folder = argc > 2 ? argv[2] : fs::temp_directory_path();
  int failures = 0;
  const fs::path templ = excel::ensureTemplate(templateFolder(folder));

  // cells
  {
    const auto start = SteadyClock::now();
    auto book = xl::Book::open(templ);
    std::size_t cells = 0;
    for (int s = 0; s < kSheets; ++s) {
      xl::Sheet& sheet = book->copySheet("部位別集計表");
      book->renameSheet(sheet.name(), "部位別集計表(" + std::to_string(s + 1) + ")");
      for (int r = 1; r <= kRows; ++r) {
        sheet.setText(r, 1, "部位" + std::to_string(r % 15));
        for (int c = 2; c <= kCols; ++c) sheet.setText(r, c, number(r, c));
      }
      cells += sheet.cellCount();
    }
    book->save(folder / "bench_excel_cells.xlsx");
    const double made = elapsed(start);
    const auto size = fs::file_size(folder / "bench_excel_cells.xlsx");
    book.reset();
    const auto bareStart = SteadyClock::now();
    const bool bareOk = streamBare(folder, kSheets, cells);
    const double bare = elapsed(bareStart);
    std::printf("cells    %d sheets x %d rows x %d cells (%zu cells, %ju bytes): workbook (sheet copies, cells, save) %.3f s / "
                "the same cells streamed bare and packed %.3f s  ratio %.2f (limit 2)\n",
                kSheets, kRows, kCols, cells, size, made, bare, made / std::max(bare, 1e-3));
    if (!bareOk || made > kRatioLimit * bare) ++failures;
    fs::remove(folder / "bench_excel_cells.xlsx");
  }

  // reports, at a quarter, a half and the whole of the marks: the workbook's memory at each, its
  // time against the baseline at the whole
  long childPeak[3] = {-1, -1, -1};
  // the peak of the cells' figure, and the workbooks' peaks: what the limit of 500 MB is on (the
  // projects made in between are the fixture's)
  long stepPeak = peakMb();
  const int sizes[3] = {marks / 4, marks / 2, marks};
  for (int size = 0; size < 3; ++size) {
    const bool whole = size == 2;
    const auto file = projectFile(folder);
    fs::remove(file);
    Connection db = Connection::openFile(file, false);
    estimator::shell::element_names::ElementNames names;
    const long results = makeTotalledProject(db, sizes[size], names);
    SilentPrompt prompt;
    std::vector<int> built;
    estimator::output::print::PrintState state = everyKind(&built);
    const fs::path out = folder / "bench_excel_export.xlsx";
    const auto start = SteadyClock::now();
    const auto o = excel::writeWorkbook(db, names, state, "bench", prompt, templ, out);
    const double made = elapsed(start);
    stepPeak = std::max(stepPeak, peakMb());
    // the same workbook written by a process of its own: its peak is the workbook's alone
    {
      const std::string command = std::string("'") + argv[0] + "' --workbook '" + folder.string() + "'";
      FILE* child = popen(command.c_str(), "r");
      double seconds = 0;
      long peak = -1;
      const int got = child ? std::fscanf(child, "%lf %ld", &seconds, &peak) : 0;
      if (!child || pclose(child) != 0 || got != 2) peak = -1;
      childPeak[size] = peak;
      std::printf("reports  %d marks: the workbook in a process of its own %.3f s, peak %ld MB%s\n", sizes[size], seconds, peak,
                  peak < 0 ? "  FAILED" : "");
      if (peak < 0 || peak > kPeakLimitMb) ++failures;
    }
    if (o.kind != excel::ExcelOutcome::Kind::Written) {
      std::printf("reports  FAILED: %s\n", o.message.c_str());
      ++failures;
    } else {
      std::size_t cells = 0;
      const int sheets = countCells(out, cells);
      const auto bareStart = SteadyClock::now();
      long fields = 0;
      q::PrintSettings s;
      const auto readBare = [&](const q::Query& query) {
        q::each(db, query, [&](const platform::db::RowView& r) {
          for (std::size_t c = 0; c < r.size(); ++c) fields += platform::db::isNull(r[c]) ? 0 : 1;
          return true;
        });
      };
      for (int variant : {0, 1})
        for (const q::ReportFilter f : {q::ReportFilter{1, 0}, q::ReportFilter{1, 1}, q::ReportFilter{1, 9}})
          for (const auto& query : {q::SQL_PartTotal(variant ? "部位別集計-T" : "部位別集計-1", s, f), q::SQL_PartTotal("部材情報", s, f),
                                    q::SQL_FloorTotal(variant ? "階別集計-T" : "階別集計-1", s, f), q::SQL_FloorTotal("階情報", s, f),
                                    q::SQL_FloorTotal("部材情報", s, f)})
            readBare(query);
      // the one-sheet reports read their rows twice: pages sized, then written
      for (int variant : {0, 1})
        for (int pass = 0; pass < 2; ++pass) readBare(q::SQL_PartFloorTotal(variant ? "部位階別集計-T" : "部位階別集計-1", s));
      // the calculation sheets' rows, read bare in the sheets' order (the lines are the code
      // measured: the baseline makes none)
      for (const char* sheet : {"計算書", "外構計算書"}) readBare(q::SQL_Calculate(sheet, s));
      for (const auto& query : {q::SQL_FloorPartTotal(s), q::SQL_PcCalculate("ＰＣ集計表", s), q::SQL_StructureRatio(s),
                                q::SQL_StructureFloorRatio(s), q::SQL_StructurePcRatio(s),
                                q::SQL_KutaiMaterialTotal(s), q::SQL_ExteriorTotal(s)}) {
        const long before = fields;
        readBare(query);
        if (fields != before) readBare(query);  // no rows: no writing pass
      }
      const bool bareOk = streamBare(folder, sheets, cells) && fields > 0;
      const double bare = elapsed(bareStart);
      std::printf("reports  %zu kinds, %d sheets, %zu cells, result rows %ld: workbook (queries, blocks, sheets, save) %.3f s / "
                  "the same queries read bare, the calculation sheets' rows read bare, the cells streamed bare and packed %.3f s  ratio %.2f%s\n",
                  built.size(), sheets, cells, results, made, bare, made / std::max(bare, 1e-3), whole ? " (limit 2, + 0.05 s)" : "");
      if (!bareOk || (whole && made > kRatioLimit * bare + kSlackSeconds)) ++failures;
    }
    fs::remove(out);
    fs::remove(file);
  }
  {
    const bool grows = childPeak[0] <= 0 || childPeak[2] < 0 || static_cast<double>(childPeak[2]) > kGrowthLimit * static_cast<double>(childPeak[0]);
    std::printf("reports  the workbook's peak at %d, %d, %d marks: %ld, %ld, %ld MB, the whole's %.2f times the quarter's (limit %.2f)%s\n",
                sizes[0], sizes[1], sizes[2], childPeak[0], childPeak[1], childPeak[2],
                static_cast<double>(childPeak[2]) / static_cast<double>(std::max(childPeak[0], 1L)), kGrowthLimit, grows ? "  FAILED" : "");
    if (grows) ++failures;
  }
  fs::remove_all(templateFolder(folder));
  const long peak = stepPeak;
  std::printf("peak memory of the cells and the workbooks %ld MB (limit %ld MB); of the whole run with its projects %ld MB\n", peak,
              kPeakLimitMb, peakMb());
  if (peak > kPeakLimitMb) ++failures;
  return failures == 0 ? 0 : 1;
}
