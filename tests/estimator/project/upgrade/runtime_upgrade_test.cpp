// The upgrades run at the project manager's load and at a project's opening.
#include <optional>
#include <vector>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "estimator/data/builder.h"
#include "estimator/data/file_mark.h"
#include "estimator/data/migrations.h"
#include "estimator/data/schema.h"
#include "estimator/project/upgrade/runtime_upgrade.h"
#include "tests/estimator/earthwork/sheet_lock_checks.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "tests/support/scripted_prompt.h"

namespace estimator::project::upgrade {
namespace {

// Ages masters and projects on a fixture server, runs Mst_Upgrade or Bukken_Upgrade, and checks
// what was changed, reported and left alone. Many of the tests drop 床フカシ基準, since a missing table
// makes an upgrade step due. A master run that has work to do writes 215 to the user's row of the
// shared lock table and sets it back to 0, so several tests read the processing number afterwards.
// A project run returns the texts of the steps it did, and the tests look through those lists.
// Files of the wrong kind have to come through byte for byte.
TEST(MasterUpgradeTest, BringsAnOlderMasterUpUnderTheRestoreNumber) {
  tests::ManagerServer server;
  tests::ScriptedPrompt prompt;
  auto basic = server.basicInfo();
  server.catalogue().open(std::string(project::kStandardValuesMaster)).exec("DROP TABLE 床フカシ基準");
  const MasterUpgradeReport r = Mst_Upgrade(server.catalogue(), basic, server.user(), prompt);
  EXPECT_TRUE(r.ran);
  EXPECT_TRUE(prompt.shown.empty());
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(r.failed.empty()) << r.failed.front();
  EXPECT_TRUE(server.catalogue().open(std::string(project::kStandardValuesMaster)).tableExists("床フカシ基準"));
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

TEST(MasterUpgradeTest, WaitsForTheNextLoadWhileMastersAreRestoredOrDefaultsEdited) {
  // Each of these numbers, held by another user, blocks the run on its own; a new server per
  // number keeps the cases apart.
  for (int held : {215, 400, 2}) {
    tests::ManagerServer server;
    tests::ScriptedPrompt prompt;
    auto basic = server.basicInfo();
    server.holds("佐藤", held, "");
    server.catalogue().open(std::string(project::kStandardValuesMaster)).exec("DROP TABLE 床フカシ基準");
    EXPECT_FALSE(Mst_Upgrade(server.catalogue(), basic, server.user(), prompt).ran) << held;
    EXPECT_FALSE(server.catalogue().open(std::string(project::kStandardValuesMaster)).tableExists("床フカシ基準"));
    EXPECT_EQ(server.processingNumber(server.user()), 0);
    EXPECT_TRUE(prompt.shown.empty()) << held;  // the refusal is not said
  }
}

// Masters that are current are left alone, the lock row too; one master behind takes the
// restore number for the run and gives it back.
TEST(MasterUpgradeTest, CurrentMastersLeaveTheLockAlone) {
  const struct {
    const char* name;
    bool behind;
    std::vector<std::int64_t> writes;  // the numbers written to the user's lock row, in turn
  } cases[] = {{"current", false, {}}, {"behind", true, {215, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tests::ManagerServer server;
    tests::ScriptedPrompt prompt;
    auto basic = server.basicInfo();
    // Anything the new server still lacks is settled here, so that the run measured below meets
    // either current masters or just the one dropped table.
    Mst_Upgrade(server.catalogue(), basic, server.user(), prompt);  // brings every master up
    if (c.behind) server.catalogue().open(std::string(project::kStandardValuesMaster)).exec("DROP TABLE 床フカシ基準");
    basic.exec("CREATE TEMP TABLE 書込記録 (番号 integer)");
    // The triggers are created after that first run, whose numbers could otherwise be recorded as
    // well. TEMP triggers fire only for writes made on their own connection, so this works because
    // Mst_Upgrade is given basic and writes the lock row through it.
    basic.exec("CREATE TEMP TRIGGER 書込記録_更新 AFTER UPDATE ON main.排他共通 BEGIN "
               "INSERT INTO 書込記録 VALUES (NEW.処理番号); END");
    // Covers a lock row that is inserted rather than updated.
    basic.exec("CREATE TEMP TRIGGER 書込記録_追加 AFTER INSERT ON main.排他共通 BEGIN "
               "INSERT INTO 書込記録 VALUES (NEW.処理番号); END");
    const MasterUpgradeReport r = Mst_Upgrade(server.catalogue(), basic, server.user(), prompt);
    EXPECT_EQ(r.current, !c.behind);
    EXPECT_EQ(r.ran, c.behind);
    std::vector<std::int64_t> writes;
    for (const auto row : basic.query("SELECT 番号 FROM 書込記録 ORDER BY rowid")) writes.push_back(platform::db::asInt(row[0]));
    EXPECT_EQ(writes, c.writes);
    EXPECT_TRUE(server.catalogue().open(std::string(project::kStandardValuesMaster)).tableExists("床フカシ基準"));
  }
}

// A shared lock table that cannot be read is said in the critical box, and the masters wait.
TEST(MasterUpgradeTest, ALockTableThatCannotBeReadIsSaid) {
  tests::ManagerServer server;
  tests::ScriptedPrompt prompt;
  auto basic = server.basicInfo();
  server.catalogue().open(std::string(project::kStandardValuesMaster)).exec("DROP TABLE 床フカシ基準");
  // With the table renamed, reading it fails. That differs from a lock held by someone else: there
  // the run is put off silently, here a box is shown.
  basic.exec("ALTER TABLE 排他共通 RENAME TO 排他共通_退避");
  EXPECT_FALSE(Mst_Upgrade(server.catalogue(), basic, server.user(), prompt).ran);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].title, "エラーメッセージ");
  EXPECT_EQ(prompt.shown[0].icon, shell::PromptIcon::Critical);
}

// The default conditions' haunch-length flag came with the floor build-out standard: where the
// standard had to be made, a Null flag becomes 1; a master that has the standard keeps the flag.
TEST(MasterUpgradeTest, TheHaunchFlagIsOneWhereTheFloorThickeningStandardIsMade) {
  const struct {
    const char* name;
    // Tells whether the master has 床フカシ基準 before the run; in the next two fields, an empty
    // optional stands for Null.
    bool table;
    std::optional<int> flag, after;
  } cases[] = {
      {"table_missing_null", false, std::nullopt, 1},
      {"table_missing_zero", false, 0, 0},
      {"table_present_null", true, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tests::ManagerServer server;
    tests::ScriptedPrompt prompt;
    auto basic = server.basicInfo();
    // Without a row the UPDATE would change nothing and the loop at the end would check nothing.
    if (basic.query("SELECT 1 FROM 計算情報").empty()) basic.exec("INSERT INTO 計算情報 (キー) VALUES (1)");
    basic.exec("UPDATE 計算情報 SET 基礎梁ハンチ長フラグ = ?1",
               {c.flag ? platform::db::Value(std::int64_t{*c.flag}) : platform::db::Value()});
    if (!c.table) server.catalogue().open(std::string(project::kStandardValuesMaster)).exec("DROP TABLE 床フカシ基準");
    const MasterUpgradeReport r = Mst_Upgrade(server.catalogue(), basic, server.user(), prompt);
    EXPECT_EQ(r.ran, !c.table);  // a master set that needs nothing is left alone
    EXPECT_TRUE(r.failed.empty()) << r.failed.front();
    for (const auto row : basic.query("SELECT 基礎梁ハンチ長フラグ FROM 計算情報")) {
      if (c.after) EXPECT_EQ(platform::db::asInt(row[0], -1), *c.after);
      else EXPECT_TRUE(platform::db::isNull(row[0]));
    }
  }
}

TEST(ProjectUpgradeTest, AnOlderProjectGetsWhatTheTemplateHas) {
  tests::ManagerServer server;
  server.addProject("甲");
  auto p = server.catalogue().open("Q80_甲");
  const auto everyTime = Bukken_Upgrade(p);  // the refreshes that run at every opening
  for (const std::string& step : everyTime) EXPECT_EQ(step.rfind("refresh ", 0), 0u) << step;
  p.exec("DROP TABLE 床フカシ基準");
  const auto ran = Bukken_Upgrade(p);
  // One step more than in the run before: the dropped table causes its create step and nothing
  // else.
  ASSERT_EQ(ran.size(), everyTime.size() + 1);
  EXPECT_NE(std::find(ran.begin(), ran.end(), "create 床フカシ基準"), ran.end());
  EXPECT_TRUE(p.tableExists("床フカシ基準"));
}

// An older project, without 床フカシ基準: the table comes with its starting row, and the
// haunch-length flag is 1 wherever it was Null, whether the column was there or is added now.
// A project that has the table is left as it is.
TEST(ProjectUpgradeTest, AnOlderProjectGetsTheFloorThickeningStartAndTheHaunchFlag) {
  const struct {
    const char* name;
    bool table, column;
    std::optional<int> flag;  // stored before
    std::optional<int> after;
  } cases[] = {
      {"column_added", false, false, std::nullopt, 1}, {"column_null", false, true, std::nullopt, 1},
      {"column_zero", false, true, 0, 0},             {"column_two", false, true, 2, 2},
      {"current_null", true, true, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tests::ManagerServer server;
    server.addProject("丁");
    auto p = server.catalogue().open("Q80_丁");
    if (p.query("SELECT 1 FROM 計算情報").empty()) p.exec("INSERT INTO 計算情報 (キー) VALUES (1)");
    // The flag is stored while the column still exists; the column_added case drops it further
    // down, so this order must stay.
    p.exec("UPDATE 計算情報 SET 基礎梁ハンチ長フラグ = ?1",
           {c.flag ? platform::db::Value(std::int64_t{*c.flag}) : platform::db::Value()});
    // Emptying the table lets the current_null case show that an existing table gets no starting
    // row: it ends with 0 rows, while a table made by the upgrade has 1.
    p.exec("DELETE FROM 床フカシ基準");
    if (!c.table) p.exec("DROP TABLE 床フカシ基準");
    if (!c.column) p.exec("ALTER TABLE 計算情報 DROP COLUMN 基礎梁ハンチ長フラグ");
    Bukken_Upgrade(p);
    ASSERT_TRUE(p.tableExists("床フカシ基準"));
    const auto rows = p.query("SELECT キー, 主筋鉄筋名称, 主筋定着長さ, 補強筋鉄筋名称, 補強筋外周タイプ, 補強筋真数固定ピッチ FROM 床フカシ基準");
    if (c.table) {
      EXPECT_EQ(rows.size(), 0u);
    } else {
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(platform::db::asInt(rows[0][0]), 1);
      EXPECT_EQ(platform::db::asText(rows[0][1]), "RB");
      EXPECT_EQ(platform::db::asText(rows[0][2]), "2S2");
      EXPECT_EQ(platform::db::asText(rows[0][3]), "ST");
      EXPECT_EQ(platform::db::asInt(rows[0][4]), 1);
      EXPECT_EQ(platform::db::asText(rows[0][5]), "200");
    }
    // For example, column_two stores 2 and must read 2 afterwards, whereas column_null stores Null
    // and must read 1. With the table present, Null stays Null.
    for (const auto row : p.query("SELECT 基礎梁ハンチ長フラグ FROM 計算情報")) {
      if (c.after) EXPECT_EQ(platform::db::asInt(row[0], -1), *c.after);
      else EXPECT_TRUE(platform::db::isNull(row[0]));
    }
  }
}

// A project made without its sheets' lock rows (and its copies and archives) gets them when it
// opens; the opening after that writes nothing more.
TEST(ProjectUpgradeTest, SheetsWithoutLockRowsGetThemAtOpening) {
  tests::ManagerServer server;
  server.addProject("甲");
  auto p = server.catalogue().open("Q80_甲");
  tests::makeSheetsWithoutLocks(p);
  // The sheets made above are not listed as used while their lock rows are missing.
  EXPECT_TRUE(estimator::earthwork::sheets::usedSheets(p).empty());
  const auto ran = Bukken_Upgrade(p);
  EXPECT_NE(std::find(ran.begin(), ran.end(), "refresh 手拾い排他: a lock row for every hand take-off sheet"), ran.end());
  EXPECT_EQ(p.query("SELECT * FROM 手拾い排他 WHERE ユーザー名 = ''").size(), 20u);
  tests::expectSheetListedAndLockable(p, "土工事");
  const auto again = Bukken_Upgrade(p);
  EXPECT_EQ(std::find(again.begin(), again.end(), "refresh 手拾い排他: a lock row for every hand take-off sheet"), again.end());
  // Counted without the user name this time: still 20, so the second opening gave no sheet a
  // second row.
  EXPECT_EQ(p.query("SELECT * FROM 手拾い排他").size(), 20u);
}

// Reads the files directly in the folder, without subfolders, into a map from name to bytes, so
// that comparing two maps shows a changed, added or missing file.
std::map<std::string, std::string> filesOf(const std::filesystem::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    // ＲＣ基本情報 holds the lock row the run takes and resets.
    if (e.path().filename().string().find("ＲＣ基本情報") != std::string::npos) continue;
    std::ifstream in(e.path(), std::ios::binary);
    out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return out;
}

TEST(MasterUpgradeTest, AMasterSwappedForAnotherLeavesEveryMasterUntouched) {
  tests::ManagerServer server;
  tests::ScriptedPrompt prompt;
  auto basic = server.basicInfo();
  server.catalogue().open(std::string(project::kStandardValuesMaster)).exec("DROP TABLE 床フカシ基準");
  const std::filesystem::path weights = data::masterFile(server.root(), "ＲＣ単重マスター");
  // The file keeps its name but now carries the content and mark of another master, so the name
  // alone does not show that it is wrong.
  std::filesystem::copy_file(data::masterFile(server.root(), "ＲＣ定尺マスター"), weights,
                             std::filesystem::copy_options::overwrite_existing);
  const std::filesystem::path mst = weights.parent_path();
  // Taken after the drop and the swap, so the missing table must still be missing at the end. One
  // unfit master holds back the whole set, including the step due on the standard values master.
  const auto before = filesOf(mst);
  const MasterUpgradeReport r = Mst_Upgrade(server.catalogue(), basic, server.user(), prompt);
  // ran is true here although no step was done, so a caller has to look at failed as well.
  EXPECT_TRUE(r.ran);
  ASSERT_EQ(r.failed.size(), 1u);
  EXPECT_NE(r.failed[0].find(weights.string()), std::string::npos) << r.failed[0];
  EXPECT_NE(r.failed[0].find("Q80_ＲＣ定尺マスター の印があるファイルです。"), std::string::npos) << r.failed[0];
  EXPECT_TRUE(r.stepsRun.empty());
  // Compared inside EXPECT_TRUE so that a mismatch does not print the contents of every file.
  EXPECT_TRUE(filesOf(mst) == before);
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

TEST(ProjectUpgradeTest, AProjectOfAnEarlierBuildIsRecognisedAndMarkedOnce) {
  tests::ManagerServer server;
  server.addProject("丙");
  auto p = server.catalogue().open("Q80_丙");
  // Clears SQLite's application id in the file header but sets user_version to the template's
  // level, so no schema step is due and marking is the one thing left to do.
  p.execScript("PRAGMA application_id = 0; PRAGMA user_version = " +
               std::to_string(data::schemaLevel(data::templateName())) + ";");
  const auto ran = Bukken_Upgrade(p);
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0].rfind("mark the file as 物件データベース", 0), 0u) << ran[0];
  EXPECT_TRUE(data::isMarked(p));
  EXPECT_EQ(data::recordedLevel(p), data::schemaLevel(data::templateName()));
  EXPECT_TRUE(Bukken_Upgrade(p).empty());
}

TEST(ProjectUpgradeTest, AFileThatIsNoProjectIsRefusedUntouched) {
  tests::ManagerServer server;
  server.addProject("乙");
  auto p = server.catalogue().open("Q80_乙");
  const std::filesystem::path file = p.file();
  // The path is fetched first and the connection then closed, so that it does not hold the file
  // while it is being replaced.
  p.close();
  std::filesystem::copy_file(data::masterFile(server.root(), "ＲＣ部位別基準マスター"), file,
                             std::filesystem::copy_options::overwrite_existing);
  std::ifstream in(file, std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Opening under the project's name still succeeds; the refusal comes from Bukken_Upgrade, which
  // has to throw before it writes anything.
  auto swapped = server.catalogue().open("Q80_乙");
  try {
    Bukken_Upgrade(swapped);
    FAIL() << "not refused";
  } catch (const data::WrongDatabase& e) {
    EXPECT_NE(std::string(e.what()).find("物件データベース ではありません。Q80_ＲＣ部位別基準マスター の印があるファイルです。"),
              std::string::npos)
        << e.what();
  }
  // Closed before the second read, so that the bytes compared are those left on disk once the
  // connection has ended.
  swapped.close();
  std::ifstream again(file, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), before);
}

}  // namespace
}  // namespace estimator::project::upgrade
