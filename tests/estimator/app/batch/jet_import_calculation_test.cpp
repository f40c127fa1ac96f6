// The guide's worked project through a version 1.1 or 2.0 project file (a twin of the Jet file:
// its 48 tables with the leading columns of today's, which the positional copy reads alike),
// imported as a new project and calculated by the batch: every beam result stands on the storey
// it stood on before, as the tables the old versions lack come as a new project has them.
#include <gtest/gtest.h>

#include <sstream>

#include "estimator/app/batch/batch_command.h"
#include "estimator/data/schema.h"
#include "estimator/project/convert/jet_project_import.h"
#include "tests/estimator/app/batch/guide_project.h"
#include "tests/estimator/app/batch/program_steps_once.h"
#include "tests/support/file_bytes.h"
#include "tests/support/server_fixture.h"
#include "tests/support/temp_dir.h"

namespace jet_import_calculation_test {

using namespace estimator::app::batch;
namespace fs = std::filesystem;
namespace cv = estimator::project::convert;
using platform::db::Connection;

constexpr const char* kProject = "手引き";

// The rows of the dump's 計算 section of the beams (部位コード 7 and 8), each without its sequence
// number: storey, mark, kind and quantities.
std::vector<std::string> beamRows(const std::string& dump) {
  std::istringstream in(dump);
  std::vector<std::string> rows;
  bool results = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("[")) results = line == "[計算]";
    if (!results || line.starts_with("[") || line.starts_with("連番\t")) continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::string rest = line.substr(tab + 1);
    if (rest.starts_with("7\t") || rest.starts_with("8\t")) rows.push_back(rest);
  }
  return rows;
}

// The project's tables as an old file holds them: today's columns in today's order, which the
// positional copy takes one by one.
void writeJetTwin(Connection& project, const fs::path& file, cv::JetVersion version) {
  Connection old = Connection::openFile(file, false);
  for (const std::string& t : cv::jetTables()) {
    if (t == "印刷情報") continue;
    const auto def = estimator::data::tableDefinition(estimator::data::templateName(), t);
    ASSERT_TRUE(def) << t;
    std::vector<std::string> cols;
    std::string made;
    for (const auto& c : def->columns) {
      cols.push_back(c.name);
      made += (made.empty() ? "\"" : ", \"") + c.name + "\" " + c.definition;
    }
    old.exec("CREATE TABLE \"" + t + "\" (" + made + ")");
    std::string names, marks;
    for (std::size_t i = 0; i < cols.size(); ++i) {
      names += (i ? ", \"" : "\"") + cols[i] + "\"";
      marks += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    platform::db::Statement insert = old.prepare("INSERT INTO \"" + t + "\" (" + names + ") VALUES (" + marks + ")");
    for (const auto row : project.query("SELECT " + names + " FROM \"" + t + "\" ORDER BY rowid")) {
      std::vector<platform::db::Value> values;
      for (std::size_t i = 0; i < row.size(); ++i) values.push_back(row[i]);
      insert.executeWith(values);
    }
  }
  if (version == cv::JetVersion::V11) old.exec("DROP TABLE バージョン");
  else old.exec("CREATE TABLE Ｈ１２基準改訂 (キー int)");
}

class JetImportCalculation : public ::testing::TestWithParam<cv::JetVersion> {
 protected:
  JetImportCalculation() : state(root.state("admin")) { state.ProjectDbName.clear(); }

  int batch(std::vector<std::string> args, std::string& log) {
    args.insert(args.begin() + 1, {"--root", root.root().string(), "--user", "admin"});
    std::istringstream in;
    std::ostringstream out, err;
    BatchIo io{in, out, err, std::string(tests::ServerFixture::kAdminPassword)};
    const int code = runBatch(args, io, tests::programSteps());
    log = out.str() + err.str();
    return code;
  }

  tests::ServerFixture root{true};
  estimator::project::ConnectionState state;
  tests::TempDir dumps, files;
};

TEST_P(JetImportCalculation, EveryBeamResultStaysOnItsStorey) {
  const cv::JetVersion version = GetParam();
  const std::string back = "戻り" + std::to_string(static_cast<int>(version));
  ASSERT_EQ(tests::createGuideProject(state, root.catalogue(), kProject), "");
  const fs::path file = files.path() / "old.mdb";
  {
    Connection project = root.catalogue().open(std::string("Q80_") + kProject);
    tests::fillGuideProject(project);
    writeJetTwin(project, file, version);
  }
  std::string log;
  ASSERT_EQ(batch({"calculate", kProject, "--dump", dumps.path().string()}, log), kExitCalculated) << log;

  tests::ScriptedPrompt prompt;
  platform::progress::NullProgress progress;
  estimator::project::new_project::NewProjectEnvironment env{state, root.catalogue(), prompt, progress};
  auto source = cv::openOldDatabaseFile(file);
  ASSERT_EQ(cv::Jet_ConvIn(version, *source, back, env), 0) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
  ASSERT_EQ(batch({"calculate", back, "--dump", dumps.path().string()}, log), kExitCalculated) << log;

  const std::vector<std::string> want = beamRows(tests::fileBytes(dumps.path() / (std::string(kProject) + ".tsv")));
  const std::vector<std::string> got = beamRows(tests::fileBytes(dumps.path() / (back + ".tsv")));
  ASSERT_FALSE(want.empty());
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "beam row " << i;
}

INSTANTIATE_TEST_SUITE_P(Versions, JetImportCalculation, ::testing::Values(cv::JetVersion::V11, cv::JetVersion::V20),
                         [](const ::testing::TestParamInfo<cv::JetVersion>& i) {
                           return "v" + std::to_string(static_cast<int>(i.param));
                         });

}  // namespace jet_import_calculation_test
