// The report CSVs and the cost-estimating text file (both versions) on the totals of the 30-storey, 2,000-mark project of the passes benchmark
// (calculated by the totals and stock-length passes; the special-item tables a row per mark and
// storey, the anchor-plate totals per storey, element and size, a fifth of the marks precast, the
// materials counted in the comparisons' ratios): each file written as the export dialog
// writes it (queries, blocks, formatting, CP932, written whole: on the disk, then renamed), against its
// baseline: the same queries for the same blocks read bare, every field of every row read, and
// the same number of bytes written bare and put on the disk, the best of three runs of each. Exits 1 when a file takes more than
// three times its baseline and 50 ms, or the peak memory passes 500 MB; 2 when a file or its baseline fails.
// Usage: bench_csv_export [marks] [folder]
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/limits.h"
#include "bench/totals_fixture.h"
#include "estimator/output/csv/csv_export.h"
#include "estimator/output/meridan/export_run.h"
#include "estimator/output/queries/mark_queries.h"
#include "estimator/output/queries/material_queries.h"
#include "estimator/output/queries/pc_queries.h"
#include "estimator/output/queries/sheet_queries.h"
#include "estimator/output/queries/side_item_queries.h"
#include "estimator/output/queries/stock_length_queries.h"
#include "estimator/output/queries/total_queries.h"
#include "estimator/output/queries/value_helpers.h"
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
constexpr int kRuns = 3;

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
    case 1:
      return {q::SQL_PartComparison("部位別比較", s, f)};
    case 3:
      return {q::SQL_FloorComparison("階別比較-1", s, f)};
    case 11:
    case 16:
      return {q::SQL_Calculate("計算書", s)};
    case 5:
      return {q::SQL_SmallFrame("小口型枠集計", s, q::GrandTotalOrder::ByDivision)};
    case 6:
      return {q::SQL_WallSlit("壁スリット計算書", s, std::nullopt)};
    case 7:
      return {q::SQL_WallSlitTotal("壁スリット集計表", s, f), q::SQL_WallSlitTotal("階情報", s, f), q::SQL_WallSlitTotal("壁厚情報", s, f)};
    case 8:
      return {q::SQL_TeichakuPlate("定着プレート計算-1", s, std::nullopt)};
    case 9:
      return {q::SQL_TeichakuPlateTotal("定着プレート集計-1", s, f)};
    case 15:
      return {q::SQL_FixMeasure("物件単重", s), q::SQL_FixMeasure("定尺集計-1", s)};
    case 18:
      return {q::SQL_PcCalculate("ＰＣ集計表", s, false)};
    case 19:
      return {q::SQL_HairpinCalc(s, std::nullopt)};
    case 20:
      return {q::SQL_HairpinTotal(s, std::nullopt)};
    case 21:
      return {q::SQL_TrestleCalc(s, std::nullopt)};
    case 22:
      return {q::SQL_TrestleTotal(s, std::nullopt)};
    case 23:
      return {q::SQL_KosyoTotal(s)};
    case 24:
      return {q::SQL_Grout()};
    case 25:
      return {q::SQL_Wjoint()};
    case 26:
      return {q::SQL_Tomekata()};
    case 27:
      return {q::SQL_PcHashiraTeichaku()};
    default:
      return {q::SQL_PartFloorTotal(stock ? "部位階別集計-T" : "部位階別集計-1", s)};
  }
}

// `bytes` written to a file bare and put on the disk, as the writers put every file they write.
bool writeBare(const std::filesystem::path& file, std::uintmax_t bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const std::string chunk(65536, 'x');
  bool ok = true;
  for (std::uintmax_t left = bytes; ok && left > 0;) {
    const auto n = static_cast<std::size_t>(std::min<std::uintmax_t>(left, chunk.size()));
    const ssize_t put = ::write(fd, chunk.data(), n);
    ok = put > 0;
    if (ok) left -= static_cast<std::uintmax_t>(put);
  }
  ok = ::fsync(fd) == 0 && ok;
  return ::close(fd) == 0 && ok;
}

// Every field of every row of the report's queries, for each block a division can have; then
// `bytes` written to a file bare. False when a query gives nothing at all.
bool baseline(Connection& db, int option, std::uintmax_t bytes, const std::filesystem::path& file) {
  q::PrintSettings s;
  long fields = 0;
  // the reports read once for the whole project: one pass; those read per RC, PC and both: three
  const bool once = option == 4 || option == 14 || option == 17 || (option >= 5 && option <= 8) || option == 11 || option == 15 || option >= 16;
  const std::vector<q::ReportFilter> blocks =
      once ? std::vector<q::ReportFilter>{{1, option == 7 ? q::kPcTotal : 9}} : std::vector<q::ReportFilter>{{1, 0}, {1, 1}, {1, 9}};
  const auto read = [&](const q::Query& query) {
    q::each(db, query, [&](const platform::db::RowView& r) {
      for (std::size_t c = 0; c < r.size(); ++c) fields += platform::db::isNull(r[c]) ? 0 : 1;
      return true;
    });
  };
  for (const auto& f : blocks) {
    if (option == 10) {
      // 階記号別集計表: per element and storey of the block its eight column queries and its rows
      for (const auto pair : q::open(db, q::SQL_FloorSymbol("部位階", s, f, std::nullopt))) {
        const q::ElementStorey at{static_cast<int>(q::NullToVal(pair["部位コード"])), static_cast<int>(q::NullToVal(pair["階コード"]))};
        for (const char* kind : {"計算列_1", "計算列_2", "計算列_3", "計算列_4", "計算列_5", "計算列_6", "計算列_7", "計算列_8", "計算行"})
          read(q::SQL_FloorSymbol(kind, s, f, at));
      }
      continue;
    }
    for (const auto& query : blockQueries(option, s, f)) read(query);
  }
  return writeBare(file, bytes) && fields > 0;
}

// The special-item tables the calculation keeps beside its totals: a row of each per mark and
// storey, as the beam, wall, slab and PC steps leave them.
void fillSideItems(Connection& db, int marks) {
  auto tx = db.begin();
  const auto each = [&](const std::string& sql, const std::function<std::vector<platform::db::Value>(std::int64_t, int, int)>& values) {
    auto st = db.prepare(sql);
    std::int64_t serial = 0;
    for (int m = 1; m <= marks; ++m)
      for (int k = 1; k <= kStoreys; ++k) {
        st.bindAll(values(++serial, m, k));
        st.execute();
      }
  };
  using V = std::vector<platform::db::Value>;
  const auto mark = [](int m) { return std::to_string(m); };
  for (const char* t : {"鉄筋架台計算", "かんざし筋計算"})
    each(std::string("INSERT INTO ") + t + " (連番, 躯体区分コード, 階コード, 部位コード, 記号, 通り名, 梁巾, 梁成, 個数) VALUES (?1, 1, ?2, 7, ?3, 'X1', ?4, 700, 2)",
         [&](std::int64_t n, int m, int k) { return V{n, std::int64_t{k}, mark(m), std::int64_t{300 + m % 4 * 50}}; });
  each("INSERT INTO 鉄筋架台集計 (連番, 躯体区分コード, 階コード, 部位コード, 記号, 梁巾, 梁成, 個数) VALUES (?1, 1, ?2, 7, ?3, 300, 700, 2)",
       [&](std::int64_t n, int m, int k) { return V{n, std::int64_t{k}, mark(m)}; });
  each("INSERT INTO かんざし筋集計 (連番, 躯体区分コード, 階コード, 部位コード, 記号, 梁成, 個数) VALUES (?1, 1, ?2, 7, ?3, 700, 2)",
       [&](std::int64_t n, int m, int k) { return V{n, std::int64_t{k}, mark(m)}; });
  each("INSERT INTO 高所 (連番, 躯体区分コード, 部位コード, 階コード, 記号, 通り名, 数量, 計算式) VALUES (?1, 1, ?2, ?3, ?4, 'X1', ?5, '0.6x0.6x3.2x1x4=')",
       [&](std::int64_t n, int m, int k) { return V{n, std::int64_t{m % 3 == 0 ? 7 : 6}, std::int64_t{k}, mark(m), Currency::fromRaw(57600)}; });
  each("INSERT INTO グラウト (連番, 躯体区分コード, 部位コード, 階コード, 記号, 通り名, Ｘ寸法, Ｙ寸法, 面積, 個所, ＩＤコード) VALUES "
       "(?1, 1, ?2, ?3, ?4, 'X1', 600, 600, 0.36, 1, ?1)",
       [&](std::int64_t n, int m, int k) { return V{n, std::int64_t{m % 3 == 0 ? 7 : 6}, std::int64_t{k}, mark(m)}; });
  each("INSERT INTO 止め型枠 (連番, 躯体区分コード, 部位コード, 階コード, 記号, 通り名, Ｘ寸法, Ｙ寸法, 周長, 小口長さ, 個所, ＩＤコード) VALUES "
       "(?1, 1, 9, ?2, ?3, 'X1-X2', 3000, 4000, 14, 2.8, 1, ?1)",
       [&](std::int64_t n, int m, int k) { return V{n, std::int64_t{k}, mark(m)}; });
  each("INSERT INTO ＰＣ柱内定着筋明細 (連番, 躯体区分コード, 柱階コード, 柱記号, 材種コード, 鉄筋径, 鉄筋長さ, 鉄筋本数, 鉄筋数量ｍ, 梁記号, 梁通り名, 梁ＩＤコード) "
       "VALUES (?1, 1, ?2, ?3, '2', 25, 1.2, 4, 4.8, 'G1', 'X1', ?1)",
       [&](std::int64_t n, int m, int k) { return V{n, std::int64_t{k}, "C" + mark(m)}; });
  each("INSERT INTO リレージョイント (連番, グループ連番, 躯体区分コード, 部位コード, 階コード, 記号, 通り名, 縦主筋径, 縦主筋本数, 横主筋径, 横主筋本数, 壁巾, 壁高, "
       "接続部位上, 接続部位下, 接続部位左, 接続部位右, リレージョイント上, リレージョイント左, リレージョイント右, ＩＤコード) VALUES "
       "(?1, ?2, 1, 11, ?3, ?4, 'X1', ?5, 10, 13, 20, 0.15, 3.2, 'G', 'FG', 'C', 'C', 4, 2, 2, ?2)",
       [&](std::int64_t n, int m, int k) { return V{n, (n + 1) / 2, std::int64_t{k}, mark(m), std::int64_t{n % 2 == 0 ? 13 : 0}}; });
  each("INSERT INTO 定着プレート計算 (連番, 部位コード, 階コード, 垂直水平指示, 記号, 通り名称, 部材コード, 鉄筋タイプ, 材種コード, 鉄筋径, 個所, 倍数, 合計個数, "
       "躯体区分コード, PC区分コード) VALUES (?1, ?2, ?3, 0, ?4, 'X1-Y1', 3, 0, '2', 25, 4, 2, 8, 1, ?5)",
       [&](std::int64_t n, int m, int k) { return V{n, std::int64_t{m % 3 == 0 ? 7 : 6}, std::int64_t{k}, mark(m), std::int64_t{m % 5 == 0 ? 1 : 0}}; });
  each("INSERT INTO 壁スリット (ＮＯ, 躯体区分コード, 部位コード, 階コード, 記号, 通り名, 垂直水平, 長さ, 個所, 壁厚, 記号印刷, スリット厚, ＩＤコード) VALUES "
       "(?1, 1, 11, ?2, ?3, 'X1', ?4, 2.5, 2, ?5, '0', ?6, ?1)",
       [&](std::int64_t n, int m, int k) {
         return V{n, std::int64_t{k}, mark(m), std::int64_t{m % 2}, std::to_string(150 + m % 3 * 30), std::int64_t{20 + m % 2 * 5}};
       });
  each("INSERT INTO 小口型枠 (連番, 躯体区分コード, 集計先部位コード, 階コード, 接続部位コード, 型枠種別, 記号, 通り名称, 超面積, 個所, 倍数, 合計面積) VALUES "
       "(?1, 1, 6, ?2, 7, ?3, ?4, 'X1', 0.6, 2, 1, 1.2)",
       [&](std::int64_t n, int m, int k) { return V{n, std::int64_t{k}, std::string(m % 2 ? "1" : "2"), mark(m)}; });
  // a fifth of the marks precast
  db.exec("UPDATE 計算 SET PC区分コード = 1 WHERE CAST(SUBSTR(記号, 2) AS INTEGER) % 5 = 0");
  // the anchor-plate totals: per storey, element and size, as the totals pass leaves them
  auto plates = db.prepare("INSERT INTO 定着プレート部位階別集計 (部位コード, 階コード, 部材コード, 連番, 地下地上区分, 鉄筋タイプ, 材種コード, 鉄筋径, 数量, "
                           "躯体区分コード, PC区分コード) VALUES (?1, ?2, 3, ?3, ?4, 0, '2', ?5, ?6, 1, ?7)");
  std::int64_t serial = 0;
  for (int k = 1; k <= kStoreys; ++k)
    for (const std::int64_t element : {3, 4, 6, 7, 8})
      for (const std::int64_t diameter : {13, 16, 19, 22, 25})
        for (const std::int64_t pc : {0, 1}) {
          plates.bindAll({element, std::int64_t{k}, ++serial, std::int64_t{k == 1 ? 0 : 1}, diameter, Currency::fromInt(marks / 10), pc});
          plates.execute();
        }
  tx.commit();
}

// The exterior works: the rows of every tenth mark again in 外構計算, as works 6 and 7 named in
// 物件概要３外構, totalled by the exterior call of the totals pass as a calculation run totals
// them, so that the cost-estimating file asked with its default options (the exterior works
// with the building) has their totals to write.
void addExteriorWorks(Connection& db) {
  const char* columns =
      "連番, 部位コード, 階コード, 記号, 部材コード, コンクリート強度, コンクリート巾, コンクリート長さ, コンクリート個所, "
      "コンクリート倍数, コンクリート数量, 型枠種別, 型枠数量, 鉄筋タイプ, 材種コード, 鉄筋径, 鉄筋本数, 鉄筋個所, 鉄筋倍数, "
      "鉄筋合計長さ, 鉄筋数量, 躯体区分コード, PC区分コード";
  auto tx = db.begin();
  db.exec("INSERT INTO 物件概要３外構 (外構コード, 名称) VALUES (6, '擁壁'), (7, '土間')");
  db.exec(std::string("INSERT INTO 外構計算 (") + columns + ") SELECT " + columns + " FROM 計算 WHERE CAST(SUBSTR(記号, 2) AS INTEGER) % 10 = 0");
  tx.commit();
  platform::progress::NullProgress progress;
  SilentPrompt prompt;
  progress.begin("", 1, true);
  estimator::calc::passes::totals::BuikaiBetu_Syukei(db, progress, prompt, {1, 2, {}, {}});
}

// A hand take-off sheet of the earthwork accounts: 20 accounts of 50 lines each.
void fillHandSheet(Connection& db) {
  auto tx = db.begin();
  auto account = db.prepare("INSERT INTO 土工事科目 (科目コード, 科目名称) SELECT ?1, ?2 WHERE NOT EXISTS (SELECT 1 FROM 土工事科目 WHERE 科目コード = ?1)");
  auto line = db.prepare("INSERT INTO 手拾い０１科目 (科目コード, 連番, 材料名称, 規格名称, 数量, 単位名称, 備考) VALUES (?1, ?2, '掘削', '機械', ?3, 'm3', 'バックホウ')");
  for (std::int64_t a = 1; a <= 20; ++a) {
    account.bindAll({std::to_string(a), "土工事" + std::to_string(a)});
    account.execute();
    for (std::int64_t n = 1; n <= 50; ++n) {
      line.bindAll({a, n, Currency::fromRaw(175000 + n)});
      line.execute();
    }
  }
  tx.commit();
}

// The project's materials as counted in the comparisons' ratios.
void countInRatios(Connection& db) {
  db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度) SELECT 'A' WHERE NOT EXISTS (SELECT 1 FROM 物件概要３コンクリート WHERE コンクリート強度 = 'A')");
  db.exec("INSERT INTO 物件概要３型枠 (型枠種別) SELECT '1' WHERE NOT EXISTS (SELECT 1 FROM 物件概要３型枠 WHERE 型枠種別 = '1')");
  for (const char* t : {"物件概要３コンクリート", "物件概要３型枠", "物件概要３鉄筋"}) db.exec(std::string("UPDATE ") + t + " SET 歩掛対象外 = 0");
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
  addExteriorWorks(db);
  const std::size_t exteriorTotals = db.query("SELECT 1 FROM 外構部材別集計").size();
  fillSideItems(db, marks);
  countInRatios(db);
  fillHandSheet(db);
  SilentPrompt prompt;
  std::printf("result rows %ld; each figure: the file written (queries, blocks, formatting, CP932, write and rename) / "
              "its baseline (the same queries read bare, every field, and as many bytes written bare and synced)\n",
              results);

  bench::Limits limits;
  bool failed = exteriorTotals == 0;
  if (failed) std::printf("FAILED: the exterior works have no member totals\n");
  for (int option = 0; option < csv::kCsvReportCount; ++option) {
    if (!csv::csvReportAvailable(option)) continue;
    const auto out = folder / "bench_csv_export.csv";
    // the best of kRuns of each side: the machine is shared, and one run of either can be slowed
    double made = 1e9, bare = 1e9;
    csv::CsvOutcome o;
    for (int run = 0; run < kRuns && (run == 0 || o.kind == csv::CsvOutcome::Kind::Written); ++run) {
      const auto start = SteadyClock::now();
      o = csv::writeCsvReport(db, names, option, {}, out);
      made = std::min(made, elapsed(start));
    }
    if (o.kind != csv::CsvOutcome::Kind::Written) {
      std::printf("%-24s FAILED: %s\n", std::string(csv::csvReportName(option)).c_str(), o.message.c_str());
      failed = true;
      continue;
    }
    const auto bytes = std::filesystem::file_size(out);
    bool read = true;
    for (int run = 0; run < kRuns; ++run) {
      const auto bareStart = SteadyClock::now();
      read = baseline(db, option, bytes, folder / "bench_csv_export.bare") && read;
      bare = std::min(bare, elapsed(bareStart));
    }
    const double ratio = made / std::max(bare, 1e-3);
    std::printf("%-24s %9ju bytes  %.3f s / %.3f s  ratio %.2f  peak so far %ld MB%s\n", std::string(csv::csvReportName(option)).c_str(), bytes,
                made, bare, ratio, peakMb(), read ? "" : "  (baseline read nothing)");
    failed = failed || !read;
    limits.atMost(std::string(csv::csvReportName(option)) + " s (3 x baseline + 0.05 s)", made, kRatioLimit * bare + kSlackSeconds);
  }
  // the cost-estimating file in both versions with the hand take-off sheet's accounts, against
  // reading its totals and the sheet's lines bare and writing as many bytes bare
  for (const auto v : {estimator::output::meridan::Version::V2, estimator::output::meridan::Version::V7}) {
    const auto out = folder / estimator::output::meridan::meridanFileName(v);
    estimator::output::meridan::ExportOptions options;
    options.version = v;
    options.handSheet = 1;
    const auto start = SteadyClock::now();
    const auto o = estimator::output::meridan::writeMeridanFile(db, options, out, prompt);
    const double made = elapsed(start);
    if (!o.written) {
      std::printf("%-24s FAILED: %s\n", out.filename().c_str(), o.message.c_str());
      failed = true;
      continue;
    }
    const auto bytes = std::filesystem::file_size(out);
    const auto bareStart = SteadyClock::now();
    long fields = 0;
    for (const char* t : {"部材別集計", "外構部材別集計", "手拾い０１科目"})
      db.each(std::string("SELECT * FROM ") + t, {}, [&](const platform::db::RowView& r) {
        for (std::size_t c = 0; c < r.size(); ++c) fields += platform::db::isNull(r[c]) ? 0 : 1;
        return true;
      });
    if (!writeBare(folder / "bench_csv_export.bare", bytes)) failed = true;
    const double bare = elapsed(bareStart);
    std::printf("%-24s %9ju bytes  %.3f s / %.3f s  ratio %.2f\n", out.filename().c_str(), bytes, made, bare, made / std::max(bare, 1e-3));
    failed = failed || fields == 0;
    limits.atMost(out.filename().string() + " s (3 x baseline + 0.05 s)", made, kRatioLimit * bare + kSlackSeconds);
    std::filesystem::remove(out);
  }
  std::filesystem::remove(folder / "bench_csv_export.csv");
  std::filesystem::remove(folder / "bench_csv_export.bare");
  std::filesystem::remove(file);
  const long peak = peakMb();
  std::printf("peak memory %ld MB (limit %ld MB)\n", peak, kPeakLimitMb);
  limits.atMost("peak memory MB", static_cast<double>(peak), static_cast<double>(kPeakLimitMb));
  if (failed) {
    std::printf("FAILED: a file or its baseline did not come out\n");
    return 2;
  }
  return limits.finish();
}
