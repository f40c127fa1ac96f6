// The batch command over a real server root: the usage, the login, each project calculated by
// the program's run, a locked project refused while the next is calculated, the dumps of two
// runs byte for byte alike, and the exit status of every mix of outcomes.
#include "estimator/app/batch/batch_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/estimator/app/batch/program_steps_once.h"
#include "tests/estimator/app/batch/small_project.h"
#include "estimator/data/builder.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/new_project/new_project.h"
#include "estimator/project/operations/project_copy.h"
#include "estimator/project/screen_locks.h"
#include "platform/archive/lha.h"
#include "platform/progress/progress_sink.h"
#include "platform/text/cp932.h"
#include "tests/support/kill_run.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/live_session.h"
#include "tests/support/office_users.h"
#include "tests/support/server_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace estimator::app::batch;
using Args = std::vector<std::string>;
namespace fs = std::filesystem;

constexpr const char* kFirst = tests::ServerFixture::kProjectName;  // "テスト物件"
constexpr const char* kSecond = "第二物件";

using tests::programSteps;

std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every file below a folder with its content, to tell that nothing changed.
std::map<std::string, std::string> snapshot(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files[e.path().string()] = slurp(e.path());
  return files;
}

class BatchTest : public ::testing::Test {
 protected:
  BatchTest() {
    estimator::data::createProjectFromTemplate(server.root(), kSecond);
    for (const char* name : {kFirst, kSecond}) {
      auto db = project(name);
      tests::fillSmallProject(db);
    }
  }

  platform::db::Connection project(const std::string& name) { return server.catalogue().open("Q80_" + name); }

  struct Result {
    int code = -1;
    std::string out, err;
    // The outcome word of each project line.
    std::map<std::string, std::string> outcomes;
  };

  Result run(const Args& args, std::optional<std::string> password = std::string(tests::ServerFixture::kAdminPassword),
             const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    BatchIo io{in, out, err, std::move(password)};
    Result r;
    r.code = runBatch(args, io, programSteps());
    r.out = out.str();
    r.err = err.str();
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
      const auto a = line.find('\t'), b = line.find('\t', a + 1);
      if (a == std::string::npos || b == std::string::npos) continue;
      r.outcomes[line.substr(0, a)] = line.substr(a + 1, b - a - 1);
    }
    return r;
  }
  Args calculate(std::initializer_list<std::string> rest) {
    Args a{"calculate", "--root", server.root().string(), "--user", "admin"};
    a.insert(a.end(), rest);
    return a;
  }
  std::int64_t runCode(const std::string& name) {
    auto rows = project(name).query("SELECT チェック計算フラグ FROM バージョン");
    return rows.empty() ? -1 : platform::db::asInt(rows[0][0]);
  }
  // The element names a new project takes.
  void copyElementNames() {
    auto db = project(kFirst);
    auto names = server.catalogue().open(std::string(estimator::project::kNameMaster));
    for (const auto row : names.query("SELECT 部位コード AS c, 部位文字 AS l, 標準名称 AS n, 変更名称 AS m, SEQ AS s, 垂直水平指示 AS v FROM 部位名称"))
      db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, 標準名称, 変更名称, SEQ, 垂直水平指示) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
              {row["c"], row["l"], row["n"], row["m"], row["s"], row["v"]});
  }
  std::size_t sharedRows() { return server.basicInfo().query("SELECT * FROM 排他共通").size(); }
  // Another user, at work on another computer, holds the run lock of the project.
  void lockRun(const std::string& name, const std::string& user = "他人") {
    tests::liveSessionElsewhere(server.root(), user);
    auto db = project(name);
    estimator::project::ScreenLocks(db, user, prompt).Haita_Set(36);
  }

  tests::ServerFixture server{true};
  tests::TempDir dumps;
  struct NoPrompt : estimator::shell::UserPrompt {
    estimator::shell::PromptAnswer show(const estimator::shell::Prompt&) override { return estimator::shell::PromptAnswer::Ok; }
  } prompt;
};

TEST_F(BatchTest, CalculatesEachProjectAndLogsOut) {
  const Result r = run(calculate({kFirst, kSecond}));
  EXPECT_EQ(r.code, kExitCalculated) << r.err;
  EXPECT_EQ(r.outcomes, (std::map<std::string, std::string>{{kFirst, "calculated"}, {kSecond, "calculated"}})) << r.out;
  EXPECT_EQ(runCode(kFirst), 1);
  EXPECT_EQ(runCode(kSecond), 1);
  EXPECT_EQ(sharedRows(), 0u);  // logged out
  const auto lock = project(kFirst).query("SELECT " + std::string(estimator::project::Haita_ColumnName(36)) + " FROM 物件排他");
  ASSERT_EQ(lock.size(), 1u);
  EXPECT_EQ(platform::db::asText(lock[0][0]), "");  // the run lock is released
  EXPECT_EQ(r.err.find(tests::ServerFixture::kAdminPassword), std::string::npos);
  EXPECT_EQ(r.out.find(tests::ServerFixture::kAdminPassword), std::string::npos);
}

// The user's guide's worked Z1 line (docs/first-estimate.md) calculated by the batch: "150" in
// コンクリート数量, two implied decimals, is the mark's 1.50 m³ of concrete (雑資料計算).
TEST_F(BatchTest, TheGuidesWorkedZ1LineGivesTheQuantityItQuotes) {
  copyElementNames();  // so that the line's 部位 W is one
  project(kFirst).exec(
      "INSERT INTO 雑資料リスト (キー, 区分Ｚ１, ＳＥＱ, 部位, 記号, 階１, 単位, 長さ１, コンクリート強度, コンクリート数量) "
      "VALUES (1, 'Z1', '   1', 'W ', 'Z1', ' 1', '1', ' 2500', 'A', '   150')");
  const Result r = run(calculate({kFirst, "--dump", dumps.path().string()}));
  ASSERT_EQ(r.code, kExitCalculated) << r.out << r.err << slurp(dumps / (std::string(kFirst) + ".errors.tsv"));
  const auto rows = project(kFirst).query("SELECT コンクリート数量 AS q FROM 雑資料計算 WHERE 部材コード = 1");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(platform::db::asCurrency(rows[0]["q"]), platform::numeric::Currency::parse("1.5"));
}

// The guide's worked C9 and G9 lines (docs/first-estimate.md) typed into a project of storeys F,
// 1 and 2 with the column C1 and the girder G1 on each: the header line "T" at X1 Y1 with the
// count 2 and the row of C1 from F to 2 with its 基礎高 500; the line on floor 2 with the span
// length 6000 on its header line and its span of G1 whose left end is the column C1 ("C" + "C1").
TEST_F(BatchTest, TheGuidesWorkedColumnAndBeamLinesPassTheChecksAndCalculate) {
  copyElementNames();
  {
    auto db = project(kFirst);
    tests::fillSmallProjectStoreys(db, {"F ", " 1", " 2"});
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 選択区分) VALUES ('1', 1)");
    db.exec("INSERT INTO 物件概要３型枠 (型枠種別, 選択区分) VALUES ('1', 1)");
    // Concrete and formwork measured; the standards a new project copies, at their plainest.
    db.exec("DELETE FROM 物件概要２");
    db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 0)");
    db.exec("INSERT INTO 柱基準 (キー, フープ一般タイプ, フープ仕口タイプ, ダイヤタイプ, 主筋タイプ) VALUES (1, 'A', 'A', 'A', 0)");
    db.exec("INSERT INTO 梁基準 (キー) VALUES (1)");
    db.exec("INSERT INTO 梁基準２ (キー) VALUES (1)");
    db.exec("INSERT INTO 計算情報 (キー, 定尺計算有無, 床計算, 鉄筋小数区分) VALUES (1, 0, 1, 0)");
    db.exec("INSERT INTO 柱リスト (キー, ＳＥＱ, 区分Ｃ１, 区分Ｃ２, 記号, 階１, 階２, コンクリート強度, 型枠種別, 形状コード, 断面短辺, "
            "断面長辺, 集計部位, 記号印刷, 柱種別) VALUES (1, '   1', 'C1', 'C2', 'C1      ', 'F ', ' 2', 'A', '1', ' ', ' 600', ' 800', "
            "'C ', '1', '1')");
    db.exec("INSERT INTO 梁リスト (キー, ＳＥＱ, 区分Ｇ１, 区分Ｇ２, 部位, 記号, 階１, 階２, コンクリート強度, 型枠種別, 梁巾, 梁成) "
            "VALUES (1, '   1', 'G1', 'G2', 'G ', 'G1      ', ' 1', ' 2', 'A', '1', ' 350', ' 700')");
    db.exec("INSERT INTO 柱拾い (キー, ＳＥＱ, 区分Ｃ９, Ｔ, 記号, 通り名２, 台数) VALUES (1, '   1', 'C9', 'T', 'X1      ', 'Y1  ', ' 2')");
    db.exec("INSERT INTO 柱拾い (キー, ＳＥＱ, 区分Ｃ９, Ｔ, 記号, 階１, 基礎高) VALUES (2, '   2', 'C9', ' ', 'C1      ', 'F ', ' 500')");
    db.exec("INSERT INTO 柱拾い (キー, ＳＥＱ, 区分Ｃ９, Ｔ, 記号, 階１, 階２) VALUES (3, '   3', 'C9', ' ', 'C1      ', ' 1', ' 2')");
    db.exec("INSERT INTO 梁拾い (キー, ＳＥＱ, 区分Ｇ９, Ｔ, 部位, 記号, 階１, スパン長) "
            "VALUES (1, '   1', 'G9', 'T', 'G ', 'G1        ', ' 2', ' 6000')");
    db.exec("INSERT INTO 梁拾い (キー, ＳＥＱ, 区分Ｇ９, Ｔ, 部位, 記号, 左端部指示, 左端部記号寸法) "
            "VALUES (2, '   2', 'G9', ' ', 'G ', 'G1        ', 'C', 'CC1     ')");
  }
  const Result r = run(calculate({kFirst, "--dump", dumps.path().string()}));
  ASSERT_EQ(r.code, kExitCalculated) << r.out << r.err << slurp(dumps / (std::string(kFirst) + ".errors.tsv"));
  auto db = project(kFirst);
  // C1, 0.60 by 0.80, 3.50 high on storeys 1 and 2 at its two positions (the F storey's 500 is
  // all foundation); G1, 0.35 by 0.70, 6.00 less half of C1's long side.
  const auto money = [](const char* v) { return platform::numeric::Currency::parse(v); };
  const auto rows = db.query("SELECT 部位コード AS e, 階コード AS k, 通り倍数 AS n, コンクリート長さ AS l, コンクリート数量 AS q FROM 計算 "
                             "WHERE コンクリート数量 <> 0 ORDER BY 部位コード, 階コード");
  ASSERT_EQ(rows.size(), 3u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(platform::db::asInt(rows[i]["e"]), 6);
    EXPECT_EQ(platform::db::asInt(rows[i]["k"]), static_cast<std::int64_t>(i + 2));
    EXPECT_EQ(platform::db::asInt(rows[i]["n"]), 2);
    EXPECT_EQ(platform::db::asCurrency(rows[i]["q"]), money("3.36"));
  }
  EXPECT_EQ(platform::db::asInt(rows[2]["e"]), 7);
  EXPECT_EQ(platform::db::asInt(rows[2]["k"]), 3);
  EXPECT_EQ(platform::db::asCurrency(rows[2]["l"]), money("5.6"));
  EXPECT_EQ(platform::db::asCurrency(rows[2]["q"]), money("1.37"));
}

// The guide's S7 and S9 lines under each floor calculation condition: the sheet the condition
// does not use is refused by its first row (S70610, S90650), the one it uses calculates the slab
// S1 on its two floors.
TEST_F(BatchTest, TheGuidesFloorSheetIsTheOneTheCalculationConditionNames) {
  {
    auto db = project(kFirst);
    tests::fillSmallProjectStoreys(db, {"F ", " 1", " 2"});
    db.exec("INSERT INTO 物件概要３型枠 (型枠種別, 選択区分) VALUES ('1', 1)");
    db.exec("INSERT INTO 床一般リスト (キー, ＳＥＱ, 区分Ｓ１, 部位, 記号, 階１, 階２, コンクリート強度, 床種別, 厚, 型枠種別) "
            "VALUES (1, '   1', 'S1', ' ', 'S1      ', ' 1', ' 2', 'A', '1', ' 150', '1')");
    db.exec("INSERT INTO 床基準 (キー) VALUES (1)");
    db.exec("DELETE FROM 物件概要２");
    db.exec("INSERT INTO 物件概要２ (キー, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, 1, 1, 0)");
    db.exec("INSERT INTO 床１本拾い (キー, ＳＥＱ, 区分Ｓ７, 部位, 記号, 階１, 階２, Ｘ方向, Ｙ方向, 個所, Ｘ１寸法記号, Ｘ２寸法記号, "
            "Ｙ１寸法記号, Ｙ２寸法記号) VALUES (1, '   1', 'S7', ' ', 'S1      ', ' 1', ' 2', '  6000', '  4500', ' 1', '     300', "
            "'     300', '     300', '     300')");
  }
  const auto errors = [&] { return slurp(dumps / (std::string(kFirst) + ".errors.tsv")); };
  // The floors that hold 6.00 by 4.50 (27 m²) by 0.150 of S1: 4.05 m³.
  const auto slabFloors = [&] {
    return project(kFirst)
        .query("SELECT DISTINCT 階コード FROM 計算 WHERE 部位コード = 9 AND コンクリート数量 = ?1", {platform::numeric::Currency::parse("4.05")})
        .size();
  };
  const auto condition = [&](int method) { auto db = project(kFirst);
    db.exec("DELETE FROM 計算情報");
    db.exec("INSERT INTO 計算情報 (キー, 床計算, 鉄筋小数区分) VALUES (1, ?1, 0)", {std::int64_t{method}});
  };
  // S7 under １本拾い: the same slab, each of its four edges given as the dimension 300.
  condition(3);
  Result r = run(calculate({kFirst, "--dump", dumps.path().string()}));
  EXPECT_EQ(r.code, kExitCalculated) << r.out << r.err << errors();
  EXPECT_EQ(slabFloors(), 2u);
  // S7 under 資料内拾い.
  condition(1);
  r = run(calculate({kFirst, "--dump", dumps.path().string()}));
  EXPECT_EQ(r.code, kExitInputErrors) << r.out;
  EXPECT_NE(errors().find("S70610"), std::string::npos) << errors();
  // The slab as an S9 line instead: 記号 S1, storeys 1 and 2, level 1, 6000 by 4500, once.
  {
    auto db = project(kFirst);
    db.exec("DELETE FROM 床１本拾い");
    db.exec("INSERT INTO スラブ拾い (キー, ＳＥＱ, 区分Ｓ９, 記号, 階１, 階２, レベルコード, Ｘ方向, Ｙ方向, 個所) "
            "VALUES (1, '   1', 'S9', 'S1', ' 1', ' 2', '1', '  6000', '  4500', ' 1')");
  }
  r = run(calculate({kFirst, "--dump", dumps.path().string()}));
  EXPECT_EQ(r.code, kExitCalculated) << r.out << r.err << errors();
  EXPECT_EQ(slabFloors(), 2u);
  condition(3);
  r = run(calculate({kFirst, "--dump", dumps.path().string()}));
  EXPECT_EQ(r.code, kExitInputErrors) << r.out;
  EXPECT_NE(errors().find("S90650"), std::string::npos) << errors();
}

TEST_F(BatchTest, AllTakesEveryCataloguedProjectButNoMaster) {
  const Result r = run(calculate({"--all"}));
  EXPECT_EQ(r.code, kExitCalculated) << r.err;
  EXPECT_EQ(r.outcomes, (std::map<std::string, std::string>{{kFirst, "calculated"}, {kSecond, "calculated"}})) << r.out;
}

TEST_F(BatchTest, TheStepTimesComeBeforeTheProjectLine) {
  const Result r = run(calculate({kFirst, "--times"}));
  EXPECT_EQ(r.code, kExitCalculated) << r.err;
  EXPECT_NE(r.out.find(std::string(kFirst) + "\tChk_Main\t"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(std::string(kFirst) + "\tKaiKousei_Sakusei\t"), std::string::npos) << r.out;
  EXPECT_LT(r.out.find("\tChk_Main\t"), r.out.find("\tcalculated\t"));
  const Result plain = run(calculate({kFirst}));
  EXPECT_EQ(plain.out.find("Chk_Main"), std::string::npos);
}

TEST_F(BatchTest, TheSecondRunDumpsByteForByteWhatTheFirstDid) {
  std::filesystem::create_directories(dumps / "a");
  std::filesystem::create_directories(dumps / "b");
  ASSERT_EQ(run(calculate({kFirst, "--dump", (dumps / "a").string()})).code, kExitCalculated);
  ASSERT_EQ(run(calculate({kFirst, "--dump", (dumps / "b").string()})).code, kExitCalculated);
  const std::string a = slurp(dumps / "a" / (std::string(kFirst) + ".tsv"));
  EXPECT_EQ(a.rfind("[計算]\n", 0), 0u);
  EXPECT_EQ(a, slurp(dumps / "b" / (std::string(kFirst) + ".tsv")));
}

TEST_F(BatchTest, ALockedProjectIsRefusedAndTheNextCalculated) {
  lockRun(kFirst);
  const Result r = run(calculate({kFirst, kSecond, "--dump", dumps.path().string()}));
  EXPECT_EQ(r.code, kExitRefused);
  EXPECT_EQ(r.outcomes, (std::map<std::string, std::string>{{kFirst, "refused"}, {kSecond, "calculated"}})) << r.out;
  EXPECT_NE(r.err.find("他人"), std::string::npos) << r.err;  // who holds it
  EXPECT_EQ(runCode(kFirst), -1);  // never run
  EXPECT_EQ(runCode(kSecond), 1);
  EXPECT_FALSE(std::filesystem::exists(dumps / (std::string(kFirst) + ".tsv")));
  EXPECT_TRUE(std::filesystem::exists(dumps / (std::string(kSecond) + ".tsv")));
  EXPECT_EQ(sharedRows(), 0u);
}

// A copy over a project killed half-way (its file placed, the old project set aside, neither
// attached): the batch opening the project by name settles it first, as the project list does,
// says so, and calculates the project as it was.
TEST_F(BatchTest, AProjectOpenedByNameHasAKilledCopyOverItTakenBackFirst) {
  const std::string folder = server.state().DataDir;
  server.basicInfo().exec("INSERT INTO DATATBL (物件名, 更新日付, 物件フォルダ, 物件管理番号, 備考) VALUES (?1, '2024/01/02', ?2, '', '')",
                          {platform::db::Value(std::string(kSecond)), platform::db::Value(folder)});
  project(kSecond).exec("INSERT INTO 物件概要１ (キー, 工事名称) VALUES (1, '第二の版')");
  estimator::project::ConnectionState killed = server.state("killed");
  killed.CurrentFolder = folder;
  ASSERT_EQ(tests::runKilledAt("project_copy.attach_new",
                               [&] {
                                 platform::db::Catalogue catalogue(platform::db::ServerRoot(server.root()), "killed");
                                 platform::db::Connection basic = catalogue.open(estimator::project::kBasicInfo);
                                 tests::ScriptedPrompt yes;
                                 yes.answers = {estimator::shell::PromptAnswer::Yes};
                                 estimator::project::operations::ProjectCopy copy({killed, catalogue, basic, yes}, false);
                                 if (!copy.open(kFirst)) throw 1;
                                 copy.run(kFirst, kSecond);
                               }),
            tests::ChildEnd::Killed);
  server.basicInfo().exec("DELETE FROM 排他共通 WHERE ユーザー名 = 'killed'");
  ASSERT_FALSE(server.catalogue().find(std::string("Q80_") + kSecond)) << "the kill left it set aside";
  const Result r = run(calculate({kSecond}));
  EXPECT_EQ(r.outcomes, (std::map<std::string, std::string>{{kSecond, "calculated"}})) << r.out << r.err;
  EXPECT_NE(r.err.find("次の物件の複写・読込・復元が途中で終わっていたため、元に戻しました。"), std::string::npos) << r.err;
  EXPECT_EQ(project(kSecond).query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称"), "第二の版");
  EXPECT_EQ(runCode(kSecond), 1);
  EXPECT_EQ(sharedRows(), 0u);
}

// A copy to a new name, or a restore of a project this root did not hold, killed after its
// file was placed and before it was attached: no register row and no catalogue entry name the
// folder, and the batch settles the folder it looks in, as the project list settles it. An
// import killed after its project was attached and before it was registered is settled too,
// never calculated. The placing is taken back and said so; the project is not found, never
// sent to the repair.
TEST_F(BatchTest, AKilledPlacingOfANameTheRootDidNotHoldIsTakenBackBeforeTheOpening) {
  const std::string folder = server.state().DataDir;
  const std::string copied = "複写先", restored = "復元先";
  // The restore's save, made in another root that holds the project.
  tests::ServerFixture other{true};
  estimator::data::createProjectFromTemplate(other.root(), restored);
  const fs::path saves = dumps / "saves";
  fs::create_directories(saves);
  {
    Args save{"archive", "save", "--root", other.root().string(), "--user", "admin", restored, "--out", saves.string()};
    std::istringstream in;
    std::ostringstream out, err;
    BatchIo io{in, out, err, std::string(tests::ServerFixture::kAdminPassword)};
    ASSERT_EQ(runBatch(save, io, programSteps()), kExitCalculated) << err.str();
  }
  estimator::project::ConnectionState killed = server.state("killed");
  killed.CurrentFolder = folder;
  // The import's exchange file: this root's first project exported.
  const std::string imported = "読込先";
  {
    const std::string db = (server.state().serverPath(folder) / (std::string("Q80_") + kFirst + ".mdf")).string();
    ASSERT_EQ(run({"exchange", "export", "--mode", "8", "--db", db, "--out", dumps.path().string(), "--name", "Q80_src"}).code, 0);
    // Tagged as the version the import reads writes it.
    const fs::path x = dumps / "x";
    fs::create_directories(x);
    platform::archive::lhaExtractFlat(dumps / "Q80_src.Q80", x);
    std::vector<std::string> lines = platform::text::readCp932Lines(x / "Q80_src.CSV");
    lines.at(0) = "[To8.0Down]";
    platform::text::writeCp932Lines(x / "Q80_src.CSV", lines);
    fs::remove(dumps / "Q80_src.Q80");
    platform::archive::lhaCreate(dumps / "Q80_src.Q80", {{x / "Q80_src.CSV", "Q80_src.CSV"}});
  }
  const struct {
    std::string name;
    const char* point;
    std::function<void()> placing;
  } placings[] = {
      {imported, "new_project.before_register",
       [&] {
         run({"exchange", "import", "--root", server.root().string(), "--user", "admin", "--mode", "8", "--from",
              (dumps / "Q80_src.Q80").string(), "--name", imported});
       }},
      {copied, "project_copy.attach_new",
       [&] {
         platform::db::Catalogue catalogue(platform::db::ServerRoot(server.root()), "killed");
         platform::db::Connection basic = catalogue.open(estimator::project::kBasicInfo);
         tests::ScriptedPrompt quiet;
         estimator::project::operations::ProjectCopy copy({killed, catalogue, basic, quiet}, false);
         if (!copy.open(kFirst)) throw 1;
         copy.run(kFirst, copied);
       }},
      {restored, "project_copy.attach_new", [&] {
         run({"archive", "restore", "--root", server.root().string(), "--user", "admin", "--from",
              (saves / ("Q80_" + restored + ".001")).string(), "--yes"});
       }}};
  for (const auto& [name, point, placing] : placings) {
    SCOPED_TRACE(name);
    ASSERT_EQ(tests::runKilledAt(point, placing), tests::ChildEnd::Killed);
    server.basicInfo().exec("DELETE FROM 排他共通");
    const fs::path data = server.state().serverPath(folder);
    ASSERT_TRUE(fs::exists(data / ("Q80_" + name + ".mdf"))) << "the kill left the file placed";
    const Result r = run(calculate({name}));
    EXPECT_EQ(r.outcomes, (std::map<std::string, std::string>{{name, "not-found"}})) << r.out << r.err;
    EXPECT_NE(r.err.find("次の物件の複写・読込・復元が途中で終わっていたため、元に戻しました。"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("物件管理の修復を実行してください。"), std::string::npos) << r.err;
    for (const auto& e : fs::directory_iterator(data))
      EXPECT_FALSE(e.path().filename().string().starts_with("Q80_" + name)) << e.path();
    EXPECT_EQ(sharedRows(), 0u);
  }
}

TEST_F(BatchTest, InputErrorsAreCountedAndWrittenBesideTheDumps) {
  project(kFirst).exec("UPDATE 階基準 SET 階高 = '     ' WHERE キー = 1");
  const Result r = run(calculate({kFirst, kSecond, "--dump", dumps.path().string()}));
  EXPECT_EQ(r.code, kExitInputErrors);
  EXPECT_EQ(r.outcomes, (std::map<std::string, std::string>{{kFirst, "input-errors"}, {kSecond, "calculated"}})) << r.out;
  const auto rows = project(kFirst).query("SELECT COUNT(*) FROM エラーリスト");
  const std::int64_t n = platform::db::asInt(rows[0][0]);
  ASSERT_GT(n, 0);
  const fs::path errors = dumps / (std::string(kFirst) + kErrorListDumpSuffix);
  EXPECT_NE(r.err.find(std::string(kFirst) + ": エラーリストに " + std::to_string(n) + " 件あります（うち入力エラー（レベル F・E） "),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find(errors.string()), std::string::npos) << r.err;
  // The table in the dump's layout: its name, the column line, one line per row, a blank line.
  const std::string text = slurp(errors);
  EXPECT_EQ(text.rfind("[エラーリスト]\n区分\tSEQ\tエラーNO\t", 0), 0u) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), n + 3);
  EXPECT_FALSE(fs::exists(dumps / (std::string(kFirst) + ".tsv")));
  EXPECT_FALSE(fs::exists(dumps / (std::string(kSecond) + kErrorListDumpSuffix)));
  // Without --dump the count is still said.
  EXPECT_NE(run(calculate({kFirst})).err.find("エラーリストに "), std::string::npos);
}

// A number column of 計算情報 that holds a text is no setting the run can take for 0: the run
// fails at the settings, naming the column and its text, and leaves no results.
struct InfoTextCase {
  const char* name;
  const char* set;     // UPDATE 計算情報 SET …
  const char* named;   // in the failure
};
const InfoTextCase kInfoTexts[] = {
    {"LengthOfBand1", "定尺計算有無 = 1, 鉄筋実長１ = 'abc'", "計算情報の鉄筋実長１「abc」が数値ではありません"},
    {"StepOfBand2", "定尺計算有無 = 1, 鉄筋実長１ = 1, 鉄筋きざみ１ = 0.1, 鉄筋実長２ = 99, 鉄筋きざみ２ = '0.1m'",
     "計算情報の鉄筋きざみ２「0.1m」が数値ではありません"},
    {"StockLengthFlag", "定尺計算有無 = 'x'", "計算情報の定尺計算有無「x」が数値ではありません"},
    {"FloorMode", "床計算 = 'three'", "計算情報の床計算「three」が数値ではありません"},
    {"RebarDecimals", "鉄筋小数区分 = '1桁'", "計算情報の鉄筋小数区分「1桁」が数値ではありません"},
};

TEST_F(BatchTest, ATextInANumberColumnOfTheCalculationInfoFailsTheRunNamingIt) {
  for (const InfoTextCase& c : kInfoTexts) {
    SCOPED_TRACE(c.name);
    {
      auto db = project(kFirst);
      if (db.query("SELECT 1 FROM 計算情報").empty()) db.exec("INSERT INTO 計算情報 (キー, 鉄筋小数区分) VALUES (1, 0)");
      db.exec("UPDATE 計算情報 SET 定尺計算有無 = 0, 鉄筋実長１ = 0, 鉄筋きざみ１ = 0, 鉄筋実長２ = 0, 鉄筋きざみ２ = 0, 床計算 = 3, "
              "鉄筋小数区分 = 0");
      db.exec(std::string("UPDATE 計算情報 SET ") + c.set);
    }
    const Result r = run(calculate({kFirst}));
    EXPECT_EQ(r.outcomes, (std::map<std::string, std::string>{{kFirst, "failed"}})) << r.out << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_EQ(platform::db::asInt(project(kFirst).query("SELECT count(*) FROM 計算")[0][0]), 0);
  }
}

// A table the project must hold that is gone, whichever it is: the project is refused with the
// repair hint, never with the engine's words.
TEST_F(BatchTest, AMissingTableAsksForTheRepair) {
  int n = 0;
  for (const char* table : {"柱リスト", "階基準", "計算情報", "物件概要６", "床基準", "計算"}) {
    SCOPED_TRACE(table);
    const std::string name = "壊れた物件" + std::to_string(++n);
    estimator::data::createProjectFromTemplate(server.root(), name);
    {
      auto db = project(name);
      tests::fillSmallProject(db);
      db.exec(std::string("DROP TABLE \"") + table + "\"");
    }
    const Result r = run(calculate({name}));
    EXPECT_EQ(r.outcomes, (std::map<std::string, std::string>{{name, "failed"}})) << r.out << r.err;
    EXPECT_NE(r.err.find("物件管理の修復を実行してください。"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("no such"), std::string::npos) << r.err;
    EXPECT_EQ(sharedRows(), 0u);
  }
}

// Two users of an office, each with a primary group of their own, in a root given to the office's
// group without the set-group bit on its folders: a project one of them makes is calculated by the
// other, as every other user of the office would.
TEST_F(BatchTest, AProjectOneUserOfTheOfficeMakesIsCalculatedByAnother) {
  SKIP_WITHOUT_OFFICE_USERS();
  tests::giveToTheOffice(server.root().parent_path(), false);
  ASSERT_EQ(tests::runAs(tests::kUserA,
                         [&] {
                           estimator::project::ConnectionState state = server.state();
                           platform::progress::NullProgress progress;
                           tests::ScriptedPrompt quiet;
                           namespace np = estimator::project::new_project;
                           np::NewProjectEnvironment env{state, server.catalogue(), quiet, progress};
                           np::NewProjectRequest request{"甲", "", 0, np::Mode::New};
                           request.openWhenMade = false;
                           EXPECT_EQ(np::createNewProject(request, env).status, np::NewProjectStatus::Created);
                         },
                         077),
            tests::AsUserEnd::Done);
  ASSERT_EQ(tests::runAs(tests::kUserB,
                         [&] {
                           // Its run ends as a new project's does: no storey holds any input yet.
                           const Result r = run(calculate({"甲"}));
                           EXPECT_EQ(r.outcomes, (std::map<std::string, std::string>{{"甲", "input-errors"}})) << r.out << r.err;
                           EXPECT_EQ(r.err.find("修復"), std::string::npos) << r.err;
                         },
                         077),
            tests::AsUserEnd::Done);
}

// A project this user may not read (another user's for that user alone, or of a group this user
// is not of), or may read but not write, is said so in the words a refused write gets, naming the
// project's file: never as one to repair.
TEST_F(BatchTest, AProjectTheUserHasNoRightToIsSaidSoAndNotAsOneToRepair) {
  SKIP_WITHOUT_OFFICE_USERS();
  struct Case {
    const char* name;
    uid_t owner;
    gid_t group;
    mode_t mode;
    const char* outcome;  // opened and refused at its first write, or not opened
  };
  tests::giveToTheOffice(server.root().parent_path(), false);
  const fs::path file = server.catalogue().fileOf(*server.catalogue().find(std::string("Q80_") + kFirst));
  for (const Case& c : {Case{"another user's for that user alone", tests::kUserB.uid, tests::kOfficeGroup, 0600, "failed"},
                        Case{"of a group the user is not of", tests::kUserB.uid, tests::kNoOfficeGroup, 0660, "failed"},
                        Case{"one the user may read but not write", tests::kUserB.uid, tests::kOfficeGroup, 0640, "refused"}}) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(::chown(file.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    ASSERT_EQ(tests::runAs(tests::kUserA,
                           [&] {
                             const Result r = run(calculate({kFirst}));
                             EXPECT_EQ(r.outcomes, (std::map<std::string, std::string>{{kFirst, c.outcome}})) << r.out << r.err;
                             EXPECT_NE(r.err.find("「Q80_テスト物件.mdf」を操作する権限がありません。"), std::string::npos) << r.err;
                             EXPECT_EQ(r.err.find("修復"), std::string::npos) << r.err;
                           }),
              tests::AsUserEnd::Done);
  }
}

TEST_F(BatchTest, ThePasswordComesFromOneLineOfStandardInput) {
  EXPECT_EQ(run(calculate({kFirst}), std::nullopt, std::string(tests::ServerFixture::kAdminPassword) + "\nrest\n").code,
            kExitCalculated);
  const Result wrong = run(calculate({kFirst}), std::nullopt, "wrong\n");
  EXPECT_EQ(wrong.code, kExitRefused);
  EXPECT_TRUE(wrong.outcomes.empty());
  EXPECT_EQ(sharedRows(), 0u);
}

// A user at work elsewhere, or a wrong password: refused, the message saying what was refused
// (never the screen's request to type again, which a command line cannot do).
TEST_F(BatchTest, ARefusedLoginSaysWhyWithoutAskingToTypeAgain) {
  {
    auto basic = server.basicInfo();
    basic.exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号) VALUES ('admin', '', '', 0)");
  }
  tests::liveSessionElsewhere(server.root(), "admin");
  const Result inUse = run(calculate({kFirst}));
  EXPECT_EQ(inUse.code, kExitRefused);
  EXPECT_NE(inUse.err.find("ユーザー名「admin」は使用中です。"), std::string::npos) << inUse.err;
  EXPECT_NE(inUse.err.find("login refused for admin"), std::string::npos) << inUse.err;
  EXPECT_EQ(inUse.err.find("もう一度入力してください"), std::string::npos) << inUse.err;
  server.basicInfo().exec("DELETE FROM 排他共通");
  const Result wrong = run(calculate({kFirst}), std::string("wrong"));
  EXPECT_EQ(wrong.code, kExitRefused);
  EXPECT_NE(wrong.err.find("ﾊﾟｽﾜｰﾄﾞが正しくありません。"), std::string::npos) << wrong.err;
  EXPECT_EQ(wrong.err.find("もう一度入力してください"), std::string::npos) << wrong.err;
}

// The exit status: the highest of the projects' outcomes.
struct ExitCase {
  const char* name;
  // "locked:" prefix: the run lock is held by another user; "broken:" the lowest storey has no height
  std::vector<std::string> projects;
  int code;
};
class BatchExitCodes : public BatchTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(BatchExitCodes, HighestOutcomeWins) {
  Args args = calculate({});
  for (std::string p : GetParam().projects) {
    if (p.starts_with("locked:")) {
      p = p.substr(7);
      lockRun(p);
    } else if (p.starts_with("broken:")) {
      p = p.substr(7);
      project(p).exec("UPDATE 階基準 SET 階高 = '     ' WHERE キー = 1");
    }
    args.push_back(p);
  }
  const Result r = run(args);
  EXPECT_EQ(r.code, GetParam().code) << r.out << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Mixes, BatchExitCodes,
    ::testing::Values(ExitCase{"AllCalculated", {kFirst, kSecond}, 0},
                      ExitCase{"MissingProjectFails", {kFirst, "無い物件"}, 4},
                      ExitCase{"InputErrors", {std::string("broken:") + kFirst, kSecond}, 3},
                      ExitCase{"FailedOutranksInputErrors", {"無い物件", std::string("broken:") + kSecond}, 4},
                      ExitCase{"RefusedOutranksInputErrors", {std::string("broken:") + kFirst, std::string("locked:") + kSecond}, 5},
                      ExitCase{"RefusedOutranksFailed", {"無い物件", std::string("locked:") + kFirst}, 5},
                      ExitCase{"RefusedAlone", {std::string("locked:") + kSecond, kFirst}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BatchOutcomes, ExitCodeOfEachOutcome) {
  const std::pair<const char*, int> cases[] = {{"calculated", 0}, {"unit-weight-mismatch", 0}, {"calculated-with-skips", 2}, {"input-errors", 3},
                                               {"cancelled", 4},  {"failed", 4},               {"not-found", 4},
                                               {"refused", 5}};
  for (const auto& [word, code] : cases) EXPECT_EQ(exitCodeOf(word), code) << word;
}

// Wrong usage: the usage on standard error, status 64, nothing of the server root touched.
struct UsageCase {
  const char* name;
  std::vector<std::string> args;  // "ROOT" stands for the server root
};
class BatchUsage : public BatchTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(BatchUsage, PrintsTheUsageAndChangesNothing) {
  Args args;
  for (const auto& a : GetParam().args) args.push_back(a == "ROOT" ? server.root().string() : a);
  const auto before = snapshot(server.root());
  const Result r = run(args);
  EXPECT_EQ(r.code, kExitUsage);
  EXPECT_NE(r.err.find("usage: vudadi-batch calculate"), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty());
  EXPECT_EQ(snapshot(server.root()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchUsage,
    ::testing::Values(UsageCase{"NoCommand", {}}, UsageCase{"UnknownCommand", {"recalc", "--root", "ROOT"}},
                      UsageCase{"NoRoot", {"calculate", "--user", "admin", "テスト物件"}},
                      UsageCase{"NoUser", {"calculate", "--root", "ROOT", "テスト物件"}},
                      UsageCase{"NoProject", {"calculate", "--root", "ROOT", "--user", "admin"}},
                      UsageCase{"ProjectsAndAll", {"calculate", "--root", "ROOT", "--user", "admin", "--all", "テスト物件"}},
                      UsageCase{"MissingValue", {"calculate", "--root", "ROOT", "--user"}},
                      UsageCase{"UnknownOption", {"calculate", "--root", "ROOT", "--user", "admin", "--fast", "テスト物件"}},
                      UsageCase{"PasswordOnTheCommandLine",
                                {"calculate", "--root", "ROOT", "--user", "admin", "--password", "x", "テスト物件"}},
                      UsageCase{"PathAsProjectName", {"calculate", "--root", "ROOT", "--user", "admin", "../テスト物件"}},
                      UsageCase{"DumpFolderMissing",
                                {"calculate", "--root", "ROOT", "--user", "admin", "--dump", "/nonexistent/dir", "テスト物件"}},
                      UsageCase{"RootNotAFolder", {"calculate", "--root", "/nonexistent/root", "--user", "admin", "テスト物件"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BatchNames, ProjectNamesThatCannotBeFileNamesAreRefused) {
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "a\tb", "a\nb"}) EXPECT_FALSE(validProjectName(bad)) << bad;
  for (const char* good : {"テスト物件", "A-1", "..a", "物件 2"}) EXPECT_TRUE(validProjectName(good)) << good;
}

}  // namespace
