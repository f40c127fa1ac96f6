// The user's guide's road (docs/first-estimate.md), walked as it is written: a project made by
// 新規作成 with the first standard, what is measured and the concrete and formwork chosen as the
// guide's 概要 step says, the guide's worked storey table read from the guide itself
// and stored as the storey sheet stores its rows, the sections of C1, G1 and S1, its Z1 line,
// the guide's worked C9, G9 and S7 lines, ①床計算 set to １本拾い; then 計算 by the batch. A step the guide
// describes that the program refuses fails here with the error list the run left, so the guide
// cannot send a new user into input errors it never mentions.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "estimator/app/batch/batch_command.h"
#include "tests/estimator/app/batch/guide_project.h"
#include "tests/estimator/app/batch/program_steps_once.h"
#include "tests/support/server_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"

namespace {

using namespace estimator::app::batch;
namespace fs = std::filesystem;

constexpr const char* kProject = "手引き";

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class GuideRoad : public ::testing::Test {
 protected:
  GuideRoad() : state(server.state("admin")) { state.ProjectDbName.clear(); }

  int calculate() {
    std::istringstream in;
    std::ostringstream out, err;
    BatchIo io{in, out, err, std::string(tests::ServerFixture::kAdminPassword)};
    const int code = runBatch({"calculate", "--root", server.root().string(), "--user", "admin", kProject, "--dump",
                               dumps.path().string()},
                              io, tests::programSteps());
    log = out.str() + err.str() + slurp(dumps.path() / (std::string(kProject) + kErrorListDumpSuffix));
    return code;
  }

  tests::ServerFixture server{true};
  estimator::project::ConnectionState state;
  tests::TempDir dumps;
  std::string log;
};

TEST_F(GuideRoad, TheWorkedExampleCalculatesWithoutInputErrors) {
  const std::string refused = tests::createGuideProject(state, server.catalogue(), kProject);
  ASSERT_EQ(refused, "");
  platform::db::Connection db = server.catalogue().open(std::string("Q80_") + kProject);
  tests::fillGuideProject(db);
  if (HasFatalFailure()) return;

  ASSERT_EQ(calculate(), kExitCalculated) << log;
  const auto quantity = [&](int element, int storey) {
    return db.query("SELECT SUM(コンクリート数量) FROM 計算 WHERE 部位コード = ?1 AND 階コード = ?2",
                    {std::int64_t{element}, std::int64_t{storey}});
  };
  const auto money = [](const char* v) { return platform::numeric::Currency::parse(v); };
  // C1 at its two positions on storeys 1 and 2, G1's span on floor 2, S1 on its two floors.
  for (int storey : {2, 3}) EXPECT_EQ(platform::db::asCurrency(quantity(6, storey)[0][0]), money("3.36")) << storey;
  EXPECT_EQ(platform::db::asCurrency(quantity(7, 3)[0][0]), money("1.37"));
  for (int storey : {2, 3})
    EXPECT_EQ(db.query("SELECT 1 FROM 計算 WHERE 部位コード = 9 AND 階コード = ?1 AND コンクリート数量 = ?2",
                       {std::int64_t{storey}, money("4.05")})
                  .size(),
              1u)
        << storey;
  // The Z1 line's 1.50 m³.
  const auto misc = db.query("SELECT コンクリート数量 FROM 雑資料計算 WHERE 部材コード = 1");
  ASSERT_EQ(misc.size(), 1u);
  EXPECT_EQ(platform::db::asCurrency(misc[0][0]), money("1.5"));
  // The guide's Z1 paragraph sends the reader to no table of the project that the batch's dump
  // does not hold: the line's 1.50 stays in 雑資料計算, which the dump leaves out.
  const std::string dump = slurp(dumps.path() / (std::string(kProject) + ".tsv"));
  ASSERT_NE(dump.find("[計算]\n"), std::string::npos);
  const std::string guide = tests::guideText();
  const std::size_t from = guide.find("A worked Z1 line"), to = guide.find("<!-- guide-line-Z1 -->");
  ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to) << "the guide's Z1 paragraph";
  const std::string paragraph = guide.substr(from, to - from);
  for (const auto& row : db.query("SELECT name FROM sqlite_master WHERE type = 'table'")) {
    const std::string table = platform::db::asText(row[0]);
    if (paragraph.find(table) == std::string::npos) continue;
    EXPECT_NE(dump.find("[" + table + "]\n"), std::string::npos) << "the guide's Z1 paragraph names " << table;
  }
}

}  // namespace
