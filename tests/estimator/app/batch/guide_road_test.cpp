// The user's guide's road (docs/first-estimate.md), walked as it is written: a project made by
// 新規作成 with the first standard, what is measured and the concrete and formwork chosen as the
// guide's 概要 step says, the guide's worked storey table read from the guide itself
// and stored as the storey sheet stores its rows, the sections of C1, G1 and S1, the guide's
// worked C9, G9 and S7 lines, ①床計算 set to １本拾い; then 計算 by the batch. A step the guide
// describes that the program refuses fails here with the error list the run left, so the guide
// cannot send a new user into input errors it never mentions.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "estimator/app/batch/batch_command.h"
#include "estimator/project/header/storey_table.h"
#include "estimator/project/new_project/new_project.h"
#include "platform/progress/progress_sink.h"
#include "tests/estimator/app/batch/program_steps_once.h"
#include "tests/support/guide_text.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/server_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"

namespace {

using namespace estimator::app::batch;
namespace fs = std::filesystem;
namespace np = estimator::project::new_project;
namespace header = estimator::project::header;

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
  tests::ScriptedPrompt prompt;
  platform::progress::NullProgress progress;
  tests::TempDir dumps;
  std::string log;
};

TEST_F(GuideRoad, TheWorkedExampleCalculatesWithoutInputErrors) {
  // 新規作成 with the first standard.
  {
    np::NewProjectEnvironment env{state, server.catalogue(), prompt, progress};
    np::NewProjectRequest request{kProject, "", 0};
    request.openWhenMade = false;
    std::string said;
    const auto status = np::createNewProject(request, env).status;
    for (const auto& p : prompt.shown) said += p.text + "\n";
    ASSERT_EQ(status, np::NewProjectStatus::Created) << said;
  }
  platform::db::Connection db = server.catalogue().open(std::string("Q80_") + kProject);

  // 物件概要２ ②計測する部材: コンクリート and 型枠, 鉄筋 unticked; 物件概要３: concrete A and formwork 1
  // chosen in コンクリート設定 and 型枠設定.
  db.exec("UPDATE 物件概要２ SET コンクリート計測 = 1, 型枠計測 = 1, 鉄筋計測 = 0");
  db.exec("UPDATE 物件概要３コンクリート SET 選択区分 = 1 WHERE コンクリート強度 = 'A'");
  db.exec("UPDATE 物件概要３型枠 SET 選択区分 = 1 WHERE 型枠種別 = '1'");
  ASSERT_EQ(db.query("SELECT * FROM 物件概要３コンクリート WHERE 選択区分 = 1 AND コンクリート強度 = 'A'").size(), 1u);
  ASSERT_EQ(db.query("SELECT * FROM 物件概要３型枠 WHERE 選択区分 = 1 AND 型枠種別 = '1'").size(), 1u);

  // 階基準: the guide's worked table, each line a record of the sheet (cell 1 its first character).
  const std::vector<std::string> lines = tests::guideStoreyTable();
  ASSERT_EQ(lines.size(), 4u) << "the guide's worked storey table";
  std::vector<std::u32string> records;
  for (const std::string& line : lines) {
    std::u32string record(std::size_t(header::kStoreyRecordCells), U' ');
    for (std::size_t i = 0; i < line.size() && i < record.size(); ++i) record[i] = static_cast<unsigned char>(line[i]);
    records.push_back(record);
  }
  header::writeStoreyTable(db, header::storeyRowsFromRecords(records));

  // The lists: C1 600 x 800 from F to 2, G1 350 x 700 on 1 and 2, S1 150 thick on 1 and 2.
  db.exec("INSERT INTO 柱リスト (キー, ＳＥＱ, 区分Ｃ１, 区分Ｃ２, 記号, 階１, 階２, コンクリート強度, 型枠種別, 断面短辺, 断面長辺) "
          "VALUES (1, '   1', 'C1', 'C2', 'C1      ', 'F ', ' 2', 'A', '1', ' 600', ' 800')");
  db.exec("INSERT INTO 梁リスト (キー, ＳＥＱ, 区分Ｇ１, 区分Ｇ２, 部位, 記号, 階１, 階２, コンクリート強度, 型枠種別, 梁巾, 梁成) "
          "VALUES (1, '   1', 'G1', 'G2', 'G ', 'G1      ', ' 1', ' 2', 'A', '1', ' 350', ' 700')");
  db.exec("INSERT INTO 床一般リスト (キー, ＳＥＱ, 区分Ｓ１, 部位, 記号, 階１, 階２, コンクリート強度, 床種別, 厚, 型枠種別) "
          "VALUES (1, '   1', 'S1', ' ', 'S1      ', ' 1', ' 2', 'A', '1', ' 150', '1')");
  // The take-offs: the guide's worked C9, G9 and S7 lines.
  db.exec("INSERT INTO 柱拾い (キー, ＳＥＱ, 区分Ｃ９, Ｔ, 記号, 通り名２, 台数) VALUES (1, '   1', 'C9', 'T', 'X1      ', 'Y1  ', ' 2')");
  db.exec("INSERT INTO 柱拾い (キー, ＳＥＱ, 区分Ｃ９, Ｔ, 記号, 階１, 基礎高) VALUES (2, '   2', 'C9', ' ', 'C1      ', 'F ', ' 500')");
  db.exec("INSERT INTO 柱拾い (キー, ＳＥＱ, 区分Ｃ９, Ｔ, 記号, 階１, 階２) VALUES (3, '   3', 'C9', ' ', 'C1      ', ' 1', ' 2')");
  db.exec("INSERT INTO 梁拾い (キー, ＳＥＱ, 区分Ｇ９, Ｔ, 部位, 記号, 階１, スパン長) VALUES (1, '   1', 'G9', 'T', 'G ', 'G1        ', ' 2', ' 6000')");
  db.exec("INSERT INTO 梁拾い (キー, ＳＥＱ, 区分Ｇ９, Ｔ, 部位, 記号, 左端部指示, 左端部記号寸法) "
          "VALUES (2, '   2', 'G9', ' ', 'G ', 'G1        ', 'C', 'CC1     ')");
  db.exec("INSERT INTO 床１本拾い (キー, ＳＥＱ, 区分Ｓ７, 部位, 記号, 階１, 階２, Ｘ方向, Ｙ方向, 個所, Ｘ１寸法記号, Ｘ２寸法記号, Ｙ１寸法記号, "
          "Ｙ２寸法記号) VALUES (1, '   1', 'S7', ' ', 'S1      ', ' 1', ' 2', '  6000', '  4500', ' 1', '     300', '     300', '     300', "
          "'     300')");
  // 条件設定, 共通, ①床計算: １本拾い.
  db.exec("UPDATE 計算情報 SET 床計算 = 3");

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
}

}  // namespace
