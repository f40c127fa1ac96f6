// vudadi-batch print and export pointed at a server entry: projects made and calculated on the
// embedded default (the golden dumps' projects), their databases imported onto the server as an
// attach does, then every export of the command run on both engines. Each gives the same outcome and
// the same file: the same bytes (report CSVs, the cost-estimating files, the list tables), the
// same parts for a workbook (its package's timestamps differ), the same page text for a
// document. Runs when VUDADI_PG_SERVER names a server (label server_engine).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <fstream>
#include <sstream>

#include "estimator/app/batch/batch_command.h"
#include "estimator/app/batch/print/batch_print.h"
#include "estimator/app/batch/result_dump.h"
#include "estimator/output/csv/csv_export.h"
#include "estimator/output/queries/value_helpers.h"
#include "estimator/output/reports/register_builders.h"
#include "estimator/shell/db_objects.h"
#include "platform/db/postgres/server_catalogue.h"
#include "platform/office/book.h"
#include "tests/estimator/app/batch/program_steps_once.h"
#include "tests/estimator/calc/dumps/calc_dump_cases.h"
#include "tests/estimator/calc/dumps/calc_dump_run.h"
#include "tests/support/file_bytes.h"
#include "tests/support/server_database.h"
#include "tests/support/server_fixture.h"
#include "tests/support/server_schema.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_server.h"

namespace xl = platform::office;

namespace {

using namespace estimator::app::batch;
using namespace platform::db;
using Args = std::vector<std::string>;

constexpr const char* kProject = tests::ServerFixture::kProjectName;

// Every report the print settings can tick.
constexpr const char* kTicks[] = {
    "プルーフリスト", "エラーリスト", "階構成表", "物件概要", "部位別基準", "部位別集計表", "部位別比較表", "階別集計表",
    "階別比較表", "部位階別集計表", "階記号別集計表", "計算書", "鉄筋明細式", "床資料リスト", "雑資料リスト", "小口型枠集計表",
    "定尺集計表", "かんざし筋計算書", "かんざし筋集計表", "鉄筋架台計算書", "鉄筋架台集計表", "高所型枠集計表", "階別部位別集計表",
    "ＰＣ集計表", "記号別階別集計表", "総合構造比率表", "階別総合構造比率表", "ＰＣ歩掛総合構造比率表", "躯体材料別集計表",
    "外構計算書", "外構集計表"};

void tickEveryReport(Connection& db) {
  if (db.query("SELECT 1 FROM 印刷情報").empty()) db.exec("INSERT INTO 印刷情報 (キー) VALUES (1)");
  std::string set;
  for (const char* c : kTicks) set += std::string(set.empty() ? "" : ", ") + c + " = 1";
  db.exec("UPDATE 印刷情報 SET 日付有無 = 0, " + set);
}

// Hand take-off sheet 3 named, with one earthwork account, for the cost-estimating file's
// earthwork.
void nameEarthworkSheet(Connection& db) {
  db.exec("DELETE FROM 土工事科目");
  db.exec("INSERT INTO 土工事科目 (科目コード, 科目名称, MR7用科目コード) VALUES ('5', '掘削', NULL)");
  db.exec("DELETE FROM 手拾い０３科目");
  db.exec("INSERT INTO 手拾い０３科目 (科目コード, 連番, 材料名称, 規格名称, 数量, 単位名称, 備考) VALUES (5, 1, '掘削', '機械', 17.5, 'm3', NULL)");
  db.exec("DELETE FROM 手拾い一覧 WHERE キー = 3");
  db.exec("INSERT INTO 手拾い一覧 (キー, 使用, 出力順, 名称) VALUES (3, 1, 1, '土工事')");
}

std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The pages' text of a document (its own dates and ids left out).
std::string pageText(const std::filesystem::path& pdf) {
  const std::string command = "pdftotext -layout '" + pdf.string() + "' - 2>/dev/null";
  std::string text;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    std::array<char, 4096> buf;
    for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) text.append(buf.data(), n);
    if (::pclose(p) != 0) text.clear();
  }
  if (text.empty()) ADD_FAILURE() << "pdftotext read no text from " << pdf;
  return text;
}

// What of a written file must be the same on both engines.
std::string contentOf(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return "(no file)";
  const std::string ext = file.extension().string();
  if (ext == ".pdf") return pageText(file);
  if (ext == ".xlsx") return xl::partsDigest(file, "docProps/core.xml");
  return slurp(file);
}

struct BatchRun {
  int code = -1;
  std::string out, err;
  std::string outcome() const {
    const auto a = out.find('\t'), b = out.find('\t', a + 1);
    return a == std::string::npos || b == std::string::npos ? out : out.substr(a + 1, b - a - 1);
  }
};

// One export (or the print) of the project: the arguments after the project's name, and the
// file (or folder) it writes under the output folder.
struct Export {
  std::string name;
  Args args;
  std::string out;  // "" for --list and print: the folder itself
};

std::vector<Export> everyExport() {
  std::vector<Export> out;
  for (int n = 0; n < estimator::output::csv::kCsvReportCount; ++n)
    out.push_back({"csv" + std::to_string(n), {"--csv", std::to_string(n)}, "report" + std::to_string(n) + ".csv"});
  out.push_back({"meridan2", {"--meridan", "2"}, "MRSTDW2.TXT"});
  out.push_back({"meridan7", {"--meridan", "7"}, "MRSTDW7.TXT"});
  out.push_back({"meridan7-earthwork", {"--meridan", "7", "--hand-sheet", "3"}, "MRSTDW7.TXT"});
  out.push_back({"excel", {"--excel"}, "book.xlsx"});
  out.push_back({"list", {"--list"}, ""});
  out.push_back({"print", {}, ""});
  return out;
}

// A second division and PC rows in the calculated tables, and the reports split and totalled by
// division: the reports' blocks of several divisions, their grand totals and PC totals.
void spreadOverDivisionsAndPc(Connection& db) {
  db.exec("DELETE FROM 物件概要３躯体区分");
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (1, '本体', 1), (2, '別棟', 1)");
  for (const std::string_view table : estimator::app::batch::dumpTables()) {
    if (!db.tableExists(table)) continue;
    const std::string t(table);
    if (db.columnExists(t, "躯体区分コード")) db.exec("UPDATE " + t + " SET 躯体区分コード = 1 + rowid % 2");
    if (db.columnExists(t, "PC区分コード")) db.exec("UPDATE " + t + " SET PC区分コード = CASE WHEN rowid % 3 = 0 THEN 1 ELSE 0 END");
  }
  db.exec("UPDATE 印刷情報 SET 躯体区分別 = 1, 躯体区分合計 = 1, ＰＣオプション = 0");
}

struct ExportCase {
  const char* name;
  const char* project;  // the golden dumps' project
  std::function<void(Connection&)> afterCalculation = {};
};

void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

using tests::calc_dumps::dumpCase;

class ServerExports : public testing::TestWithParam<ExportCase> {
 protected:
  void SetUp() override {
    server_ = tests::testServer();
    if (!server_) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
    database_ = std::make_unique<tests::ServerDatabase>(*server_, "vudadi_exports_");
    address_ = database_->address();
    estimator::output::reports::registerBuilders(builders_);
    // the workbook's template goes into a data folder of this test's own
    ::setenv("XDG_DATA_HOME", data_.path().c_str(), 1);
  }
  void TearDown() override { ::unsetenv("XDG_DATA_HOME"); }

  void importRoot() {
    postgres::ServerCatalogue onServer(address_, server_->login);
    for (const CatalogueEntry& e : root_.catalogue().entries())
      ASSERT_EQ(onServer.attach(e.name, e.kind, e.folder, root_.catalogue().fileOf(e)), AttachResult::Attached) << e.name;
  }
  BatchRun run(const Args& args) {
    std::istringstream in;
    std::ostringstream out, err;
    BatchIo io{in, out, err, std::string(tests::ServerFixture::kAdminPassword)};
    PrintProject print = [this](Connection& p, Catalogue& c, estimator::shell::UserPrompt& prompt, const std::filesystem::path& pdf) {
      return print::printProjectToPdf(p, c, prompt, pdf, builders_);
    };
    BatchRun r;
    r.code = runBatch(args, io, tests::programSteps(), print);
    r.out = out.str();
    r.err = err.str();
    return r;
  }
  BatchRun runOn(const std::string& root, const Export& e, const std::filesystem::path& folder) {
    if (e.name == "print") return run({"print", "--root", root, "--user", "admin", kProject, "--out", folder.string()});
    if (e.name == "archive") return run({"archive", "save", "--root", root, "--user", "admin", kProject, "--out", folder.string()});
    Args args{"export", "--root", root, "--user", "admin", kProject};
    args.insert(args.end(), e.args.begin(), e.args.end());
    args.push_back("--out");
    args.push_back(e.out.empty() ? folder.string() : (folder / e.out).string());
    return run(args);
  }

  std::optional<tests::TestServer> server_;
  std::unique_ptr<tests::ServerDatabase> database_;
  ServerAddress address_;
  tests::ServerFixture root_{true};
  tests::TempDir data_, embeddedOut_, serverOut_;
  estimator::output::print::BuilderRegistry builders_;
};

TEST_P(ServerExports, EveryExportWritesWhatTheEmbeddedBatchWrites) {
  {
    Connection project = root_.project();
    dumpCase(GetParam().project).fill(project);
    const tests::CalcDump calculated = tests::runAndDump(project);
    ASSERT_TRUE(calculated.outcome == "1" || calculated.outcome == "2") << calculated.outcome;  // calculated
    tickEveryReport(project);
    if (GetParam().afterCalculation) GetParam().afterCalculation(project);
    nameEarthworkSheet(project);
  }
  importRoot();
  const std::string embedded = root_.root().string(), onServer = serverName(address_);
  int written = 0;
  for (const Export& e : everyExport()) {
    SCOPED_TRACE(e.name);
    const std::filesystem::path a = embeddedOut_.path() / e.name, b = serverOut_.path() / e.name;
    std::filesystem::create_directories(a);
    std::filesystem::create_directories(b);
    const BatchRun want = runOn(embedded, e, a);
    const BatchRun got = runOn(onServer, e, b);
    EXPECT_EQ(got.outcome(), want.outcome()) << "embedded:\n" << want.err << "server:\n" << got.err;
    EXPECT_EQ(got.code, want.code);
    std::size_t files = 0;
    for (const auto& f : std::filesystem::directory_iterator(a)) {
      ++files;
      const std::string w = contentOf(f.path()), g = contentOf(b / f.path().filename());
      EXPECT_TRUE(w == g) << f.path().filename() << ": " << tests::calc_dumps::firstDifference(w, g);
    }
    EXPECT_EQ(files, std::size_t(std::distance(std::filesystem::directory_iterator(b), {}))) << "the same files";
    if (want.outcome() == "written" || want.outcome() == "printed" || want.outcome() == "listed") ++written;
    for (const std::string& text : {got.out, got.err}) EXPECT_EQ(text.find(server_->login.password), std::string::npos);
  }
  EXPECT_GT(written, 5) << "most exports have something to write";
}

INSTANTIATE_TEST_SUITE_P(Projects, ServerExports,
                         testing::Values(ExportCase{"column", "column"}, ExportCase{"foundation", "foundation"}, ExportCase{"misc", "misc"},
                                         ExportCase{"divisions_and_pc", "beam", spreadOverDivisionsAndPc}),
                         [](const auto& info) { return std::string(info.param.name); });

// The reports that print a table's columns at their declared widths (the proof lists) read the
// same types on both engines, though a server's result reports no varchar(n).
TEST(ServerReportColumns, TheDeclaredTypesOfATablesColumnsAreTheSameOnBothEngines) {
  const auto server = tests::testServer();
  if (!server) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
  tests::ServerFixture root;
  const auto entry = root.catalogue().find(root.projectDbName());
  ASSERT_TRUE(entry);
  const tests::ImportedSchema schema(*server, root.catalogue().fileOf(*entry), "Q80_columns");
  Connection embedded = root.project(), onServer = schema.open();
  for (const char* table : {"杭リスト", "柱拾い", "雑拾い", "基礎リスト"}) {
    SCOPED_TRACE(table);
    const std::string sql = std::string("SELECT * FROM ") + table;
    const Rows a = embedded.query(sql), b = onServer.query(sql);
    // as the readers take them: without case
    auto folded = [](std::vector<std::string> types) {
      for (auto& t : types) std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
      return types;
    };
    const auto want = folded(estimator::output::queries::declaredTypesOf(embedded, a, table));
    EXPECT_EQ(folded(estimator::output::queries::declaredTypesOf(onServer, b, table)), want);
    EXPECT_NE(std::find_if(want.begin(), want.end(), [](const std::string& t) { return t.starts_with("varchar("); }), want.end());
  }
}

// A table a report, an export or the print reads that is gone (a damaged project): each one that
// needs it says to repair the project, the same on either engine, never in the engine's words. So
// do the compressed save and the exchange export of a project file the embedded engine cannot read
// or that is gone, as calculate and every export say of it.
enum class Damage {
  Table,       // `table` dropped, on both engines
  Unreadable,  // the embedded project file's first pages zeroed
  Gone,        // the embedded project file removed, its catalogue entry kept
};

struct MissingTable {
  const char* exportName;  // one of everyExport(), "archive" (archive save) or "exchange" (mode 8 of the project file)
  const char* table;
  const char* outcome;  // on both engines
  Damage damage = Damage::Table;
};

const MissingTable kMissingTables[] = {
    {"csv0", "物件概要３躯体区分", "failed"},         // a report's block reading
    {"csv19", "かんざし筋計算", "failed"},            // a report's own table
    {"meridan7", "物件概要３躯体区分", "failed"},     // the cost-estimating file
    {"meridan7-earthwork", "手拾い０３科目", "failed"},  // its hand take-off sheet
    {"excel", "物件概要３躯体区分", "failed"},        // the workbook
    {"excel", "印刷用部材コード", "written"},         // one sheet of it, the others written
    {"list", "パラペットリスト", "failed"},           // the list tables
    {"print", "物件概要３躯体区分", "failed"},        // the print settings
    {"print", "エラーリスト", "printed-in-part"},     // one report, the others printed
    {"print", "エラー排他", "refused"},               // the print lock's table
    {"csv0", "エラー排他", "refused"},
    {"archive", "柱リスト", "failed"},                // the compressed save: nothing saved
    {"archive", "", "failed", Damage::Gone},
    {"exchange", "", "failed", Damage::Unreadable},  // the exchange file: nothing written
};

// The exchange export of a project file, its outcome put as the other commands print theirs.
BatchRun exchangeExport(const std::function<BatchRun(const Args&)>& run, const std::filesystem::path& file,
                        const std::filesystem::path& folder) {
  BatchRun r = run({"exchange", "export", "--mode", "8", "--db", file.string(), "--out", folder.string()});
  const char* outcome = r.code == 0 ? "written" : r.code == kExitRefused ? "refused" : "failed";
  r.out = std::string(kProject) + "\t" + outcome + "\t" + r.out;
  return r;
}

class DamagedProjectExports : public ServerExports {};

TEST_F(DamagedProjectExports, AMissingTableAsksForTheRepairOnBothEngines) {
  std::vector<Export> exports = everyExport();
  exports.push_back({"archive", {}, ""});
  exports.push_back({"exchange", {}, ""});
  int n = 0;
  for (const MissingTable& c : kMissingTables) {
    SCOPED_TRACE(std::string(c.exportName) + " without " +
                 (c.damage == Damage::Table ? c.table : c.damage == Damage::Gone ? "its file" : "a readable file"));
    tests::ServerFixture root{true};
    {
      Connection project = root.project();
      dumpCase("column").fill(project);
      tests::runAndDump(project);
      tickEveryReport(project);
      nameEarthworkSheet(project);
      if (c.damage == Damage::Table) project.exec(std::string("DROP TABLE ") + c.table);
    }
    tests::ServerDatabase onServer(*server_, "vudadi_missing_");
    {
      postgres::ServerCatalogue catalogue(onServer.address(), server_->login);
      for (const CatalogueEntry& e : root.catalogue().entries())
        ASSERT_EQ(catalogue.attach(e.name, e.kind, e.folder, root.catalogue().fileOf(e)), AttachResult::Attached) << e.name;
    }
    const std::filesystem::path file = root.catalogue().fileOf(*root.catalogue().find(root.projectDbName()));
    if (c.damage == Damage::Unreadable) {
      ASSERT_TRUE(tests::zeroDatabasePages(file, 1, 4));
    }
    if (c.damage == Damage::Gone) std::filesystem::remove(file);
    const auto e = std::find_if(exports.begin(), exports.end(), [&](const Export& x) { return x.name == c.exportName; });
    ASSERT_NE(e, exports.end());
    std::vector<std::string> roots{root.root().string()};
    if (c.damage == Damage::Table && e->name != "exchange") roots.push_back(serverName(onServer.address()));
    for (const std::string& at : roots) {
      SCOPED_TRACE(at);
      const std::filesystem::path folder = embeddedOut_.path() / std::to_string(++n);
      std::filesystem::create_directories(folder);
      const BatchRun r = e->name == "exchange" ? exchangeExport([this](const Args& a) { return run(a); }, file, folder)
                                               : runOn(at, *e, folder);
      EXPECT_EQ(r.outcome(), c.outcome) << r.out << r.err;
      EXPECT_NE(r.err.find(estimator::shell::kRepairHint), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find("no such"), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find("does not exist"), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find("malformed"), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find("見つかりません"), std::string::npos) << r.err;
      if (e->name == "archive" || e->name == "exchange") {
        EXPECT_TRUE(std::filesystem::is_empty(folder)) << "nothing saved";
      }
    }
  }
}

}  // namespace
