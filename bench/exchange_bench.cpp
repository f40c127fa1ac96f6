// The version exchange of a 200,000-row project (50,000 rows in each of two lists and two sheets,
// every field filled; every other table as a new project has it): the export for the next
// version (text of every section, the archive, the copy beside and the rename) against its
// baseline, every field of the same tables read bare, the same text written bare and packed;
// and the import of that file into a new registered project (extraction, reading, converting,
// one transaction, the new project's creation) against its baseline, the file extracted and the same rows inserted bare
// into a copy of the template in one transaction. Exits non-zero when a step fails, a step takes
// more than three times its baseline, or the peak memory passes 500 MB; prints both peaks.
// Usage: bench_exchange [rows per table]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/filled_rows.h"
#include "bench/process_memory.h"
#include "estimator/data/builder.h"
#include "estimator/data/schema.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/exchange/exchange_export.h"
#include "estimator/project/exchange/exchange_format.h"
#include "estimator/project/exchange/project_import.h"
#include "estimator/project/project_register.h"
#include "platform/archive/lha.h"
#include "platform/db/catalogue.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8_path.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
namespace ex = estimator::project::exchange;
using platform::db::Connection;
using platform::db::Value;

namespace {

constexpr double kRatioLimit = 3.0;
constexpr long kPeakLimitMb = 500;

class QuietPrompt : public estimator::shell::UserPrompt {
 public:
  estimator::shell::PromptAnswer show(const estimator::shell::Prompt& p) override {
    last = p.text;
    return p.defaultAnswer;
  }
  std::string last;
};

double seconds(const std::chrono::steady_clock::time_point& since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void fill(Connection& db, int rows) {
  auto tx = db.begin();
  for (const char* table : {"柱リスト", "梁リスト", "柱拾い", "壁拾い"}) bench::fillRows(db, table, rows);
  tx.commit();
}

// Every field of every row of the tables read and written as text, then the text packed.
void exportBaseline(Connection& db, const fs::path& folder) {
  const fs::path text = folder / "bare.txt";
  {
    std::ofstream out(text, std::ios::binary);
    for (const std::string& t : ex::exportedTables(db, 8))
      db.each("SELECT * FROM \"" + t + "\"", {}, [&](const platform::db::RowView& r) {
        std::string line;
        for (std::size_t c = 0; c < r.size(); ++c) line += platform::db::asText(r[c], "Null") + ",";
        line += "\r\n";
        out << platform::text::utf8ToCp932(line);
        return true;
      });
  }
  platform::archive::lhaCreate(folder / "bare.lzh", {{text, "bare.txt"}});
}

// The file extracted, and the same rows inserted bare into a copy of the template in one
// transaction.
std::size_t importBaseline(Connection& source, const fs::path& archive, const fs::path& templateFile, const fs::path& folder) {
  fs::create_directories(folder / "x");
  platform::archive::lhaExtractFlat(archive, folder / "x");
  fs::copy_file(templateFile, folder / "bare.mdf");
  Connection target = Connection::openFile(folder / "bare.mdf", true);
  std::size_t rows = 0;
  auto tx = target.begin(platform::db::TxMode::Immediate);
  for (const std::string& t : ex::exportedTables(source, 8)) {
    if (!target.tableExists(t)) continue;
    const std::vector<std::string> columns = source.columnNames(t);
    std::string sql = "INSERT INTO \"" + t + "\" (", marks;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      sql += (i ? ", \"" : "\"") + columns[i] + "\"";
      marks += i ? ", ?" : "?";
    }
    target.exec("DELETE FROM \"" + t + "\"");
    platform::db::Statement insert = target.prepare(sql + ") VALUES (" + marks + ")");
    std::vector<Value> values(columns.size());
    source.each("SELECT * FROM \"" + t + "\"", {}, [&](const platform::db::RowView& r) {
      for (std::size_t c = 0; c < r.size(); ++c) values[c] = r[c];
      insert.executeWith(values);
      ++rows;
      return true;
    });
  }
  tx.commit();
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  const int perTable = argc > 1 ? std::atoi(argv[1]) : 50000;
  tests::TempDir dir;
  const fs::path root = dir.path() / "server";
  estimator::data::buildServerRoot(root);
  estimator::data::createProjectFromTemplate(root, "ベンチ");
  {
    Connection basic = Connection::openFile(estimator::data::masterFile(root, "ＲＣ基本情報"), true);
    basic.exec("UPDATE 基本情報 SET ServerDrive = ?1 WHERE キー = 0", {estimator::data::serverDriveOf(root)});
  }
  platform::db::Catalogue catalogue(platform::db::ServerRoot(root), "bench");
  estimator::project::ServerDirectory servers{root, {}, "thispc"};
  estimator::project::ConnectionState state(servers, dir.path() / "local");
  state.Set_ConnStrings("(local)");
  state.ServerDrive = estimator::data::serverDriveOf(root);
  state.LoginUser = "admin";
  state.CurrentFolder = state.DataDir;
  Connection project = catalogue.open(estimator::data::databaseName("ベンチ"));
  fill(project, perTable);
  int failures = 0;
  QuietPrompt prompt;
  platform::progress::NullProgress progress;

  // The export.
  bench::resetPeak();
  ex::ExportRequest request;
  request.mode = 8;
  request.name = "Q80_複写";
  request.targetFolder = dir.path();
  request.workFolder = dir.path() / "TEMP2";
  request.askOverwrite = false;
  auto start = std::chrono::steady_clock::now();
  const ex::ExportEnd written = ex::exportExchange(request, {{&project, ""}}, prompt, progress);
  const double exportSeconds = seconds(start);
  const long exportPeak = bench::residentMb("VmHWM");
  start = std::chrono::steady_clock::now();
  exportBaseline(project, dir.path());
  const double exportBare = seconds(start);
  const fs::path file = ex::exchangePath(request);
  if (written != ex::ExportEnd::Written || !fs::exists(file)) {
    std::printf("export FAILED: %s\n", prompt.last.c_str());
    ++failures;
  }
  // What the next version would send back: the same text under its tag.
  {
    const fs::path x = dir.path() / "back";
    fs::create_directories(x);
    platform::archive::lhaExtractFlat(file, x);
    const fs::path csv = x / platform::text::utf8Path("Q80_複写.CSV");
    std::string text;
    {
      std::ifstream in(csv, std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    text.replace(0, std::string("[From8.0Up]").size(), "[To8.0Down]");
    std::ofstream(csv, std::ios::binary) << text;
    platform::archive::lhaCreate(file, {{csv, "Q80_複写.CSV"}});
  }

  // The import.
  bench::resetPeak();
  estimator::project::new_project::NewProjectEnvironment env{state, catalogue, prompt, progress};
  start = std::chrono::steady_clock::now();
  const int imported = ex::importProject({8, file, dir.path() / "TEMP2", ""}, env);
  const double importSeconds = seconds(start);
  const long importPeak = bench::residentMb("VmHWM");
  start = std::chrono::steady_clock::now();
  const std::size_t rows = importBaseline(project, file, estimator::data::templateFile(root), dir.path() / "bare");
  const double importBare = seconds(start);
  if (imported != 0 || !catalogue.find("Q80_複写")) {
    std::printf("import FAILED: %s\n", prompt.last.c_str());
    ++failures;
  } else {
    Connection made = catalogue.open("Q80_複写");
    if (platform::db::asInt(made.query("SELECT COUNT(*) FROM 壁拾い")[0][0]) != perTable) {
      std::printf("import FAILED: the rows of 壁拾い\n");
      ++failures;
    }
  }

  const auto report = [&](const char* step, double t, double bare, long peak) {
    const double ratio = bare > 0 ? t / bare : 0;
    const bool ok = ratio <= kRatioLimit && peak <= kPeakLimitMb;
    std::printf("%-8s %8.3f s  baseline %8.3f s  ratio %5.2f (limit %.1f)  peak %ld MB (limit %ld)  %s\n", step, t, bare, ratio,
                kRatioLimit, peak, kPeakLimitMb, ok ? "ok" : "FAILED");
    if (!ok) ++failures;
  };
  std::printf("%zu rows, exchange file %.1f MB\n", rows, static_cast<double>(fs::file_size(file)) / 1e6);
  report("export", exportSeconds, exportBare, exportPeak);
  report("import", importSeconds, importBare, importPeak);
  return failures == 0 ? 0 : 1;
}
