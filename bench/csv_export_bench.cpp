// The report CSVs and the cost-estimating text file (both versions) on the totals of the 30-storey, 2,000-mark project of the passes benchmark
// (calculated by the totals and stock-length passes): each file written as the export dialog
// writes it (queries, blocks, formatting, CP932, the write beside and the rename), against its
// baseline: the same queries for the same blocks read bare, every field of every row read, and
// the same number of bytes written bare. Exits non-zero when a file fails, a file takes more than
// three times its baseline and 50 ms, or the peak memory passes 500 MB.
// Usage: bench_csv_export [marks] [folder]
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/totals_fixture.h"
#include "estimator/output/csv/csv_export.h"
#include "estimator/output/meridan/export_run.h"
#include "estimator/output/queries/total_queries.h"
#include "platform/progress/progress_sink.h"

namespace csv = estimator::output::csv;
namespace q = estimator::output::queries;
using namespace bench::passes;

namespace {

constexpr double kRatioLimit = 3.0;
// The settings every run reads first (material names, divisions, rebar settings) cost a few
// milliseconds that no baseline has: a file within the ratio or this much more passes.
constexpr double kSlackSeconds = 0.05;
constexpr long kPeakLimitMb = 500;

long peakMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// The queries a report reads, for one block.
std::vector<q::Query> blockQueries(int option, const q::PrintSettings& s, const q::ReportFilter& f) {
  const bool stock = option >= 12;
  switch (option) {
    case 0:
    case 12:
      return {q::SQL_PartTotal(stock ? "部位別集計-T" : "部位別集計-1", s, f), q::SQL_PartTotal("部材情報", s, f)};
    case 2:
    case 13:
      return {q::SQL_FloorTotal(stock ? "階別集計-T" : "階別集計-1", s, f), q::SQL_FloorTotal("階情報", s, f),
              q::SQL_FloorTotal("部材情報", s, f)};
    case 17:
      return {q::SQL_FloorPartTotal(s)};
    default:
      return {q::SQL_PartFloorTotal(stock ? "部位階別集計-T" : "部位階別集計-1", s)};
  }
}

// Every field of every row of the report's queries, for each block a division can have; then
// `bytes` written to a file bare. False when a query gives nothing at all.
bool baseline(Connection& db, int option, std::uintmax_t bytes, const std::filesystem::path& file) {
  q::PrintSettings s;
  long fields = 0;
  const std::vector<q::ReportFilter> blocks =
      option == 4 || option == 14 || option == 17 ? std::vector<q::ReportFilter>{{1, 9}} : std::vector<q::ReportFilter>{{1, 0}, {1, 1}, {1, 9}};
  for (const auto& f : blocks)
    for (const auto& query : blockQueries(option, s, f))
      q::each(db, query, [&](const platform::db::RowView& r) {
        for (std::size_t c = 0; c < r.size(); ++c) fields += platform::db::isNull(r[c]) ? 0 : 1;
        return true;
      });
  std::ofstream out(file, std::ios::binary);
  const std::string chunk(65536, 'x');
  for (std::uintmax_t left = bytes; left > 0;) {
    const auto n = std::min<std::uintmax_t>(left, chunk.size());
    out.write(chunk.data(), static_cast<std::streamsize>(n));
    left -= n;
  }
  return fields > 0 && out.good();
}

}  // namespace

int main(int argc, char** argv) {
  const int marks = argc > 1 ? std::atoi(argv[1]) : 2000;
  const std::filesystem::path folder = argc > 2 ? argv[2] : std::filesystem::temp_directory_path();
  const auto file = folder / "bench_csv_export.db";
  std::filesystem::remove(file);
  Connection db = Connection::openFile(file, false);
  estimator::shell::element_names::ElementNames names;
  const long results = makeTotalledProject(db, marks, names);
  SilentPrompt prompt;
  std::printf("result rows %ld; each figure: the file written (queries, blocks, formatting, CP932, write and rename) / "
              "its baseline (the same queries read bare, every field, and as many bytes written bare)\n",
              results);

  int failures = 0;
  for (int option = 0; option < csv::kCsvReportCount; ++option) {
    if (!csv::csvReportAvailable(option)) continue;
    const auto out = folder / "bench_csv_export.csv";
    const auto start = SteadyClock::now();
    const csv::CsvOutcome o = csv::writeCsvReport(db, names, option, {}, out);
    const double made = elapsed(start);
    if (o.kind != csv::CsvOutcome::Kind::Written) {
      std::printf("%-24s FAILED: %s\n", std::string(csv::csvReportName(option)).c_str(), o.message.c_str());
      ++failures;
      continue;
    }
    const auto bytes = std::filesystem::file_size(out);
    const auto bareStart = SteadyClock::now();
    const bool read = baseline(db, option, bytes, folder / "bench_csv_export.bare");
    const double bare = elapsed(bareStart);
    const double ratio = made / std::max(bare, 1e-3);
    std::printf("%-24s %9ju bytes  %.3f s / %.3f s  ratio %.2f%s\n", std::string(csv::csvReportName(option)).c_str(), bytes, made,
                bare, ratio, read ? "" : "  (baseline read nothing)");
    if (!read || made > kRatioLimit * bare + kSlackSeconds) ++failures;
  }
  // the cost-estimating file in both versions, against reading its totals bare and writing as
  // many bytes bare
  for (const auto v : {estimator::output::meridan::Version::V2, estimator::output::meridan::Version::V7}) {
    const auto out = folder / estimator::output::meridan::meridanFileName(v);
    estimator::output::meridan::ExportOptions options;
    options.version = v;
    const auto start = SteadyClock::now();
    const auto o = estimator::output::meridan::writeMeridanFile(db, options, out, prompt);
    const double made = elapsed(start);
    if (!o.written) {
      std::printf("%-24s FAILED: %s\n", out.filename().c_str(), o.message.c_str());
      ++failures;
      continue;
    }
    const auto bytes = std::filesystem::file_size(out);
    const auto bareStart = SteadyClock::now();
    long fields = 0;
    for (const char* t : {"部材別集計", "外構部材別集計"})
      db.each(std::string("SELECT * FROM ") + t, {}, [&](const platform::db::RowView& r) {
        for (std::size_t c = 0; c < r.size(); ++c) fields += platform::db::isNull(r[c]) ? 0 : 1;
        return true;
      });
    {
      std::ofstream bare(folder / "bench_csv_export.bare", std::ios::binary);
      bare << std::string(bytes, ' ');
    }
    const double bare = elapsed(bareStart);
    std::printf("%-24s %9ju bytes  %.3f s / %.3f s  ratio %.2f\n", out.filename().c_str(), bytes, made, bare, made / std::max(bare, 1e-3));
    if (fields == 0 || made > kRatioLimit * bare + kSlackSeconds) ++failures;
    std::filesystem::remove(out);
  }
  std::filesystem::remove(folder / "bench_csv_export.csv");
  std::filesystem::remove(folder / "bench_csv_export.bare");
  std::filesystem::remove(file);
  const long peak = peakMb();
  std::printf("peak memory %ld MB (limit %ld MB)\n", peak, kPeakLimitMb);
  if (peak > kPeakLimitMb) ++failures;
  return failures == 0 ? 0 : 1;
}
