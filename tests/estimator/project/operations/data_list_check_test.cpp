// The data-list consistency check of a folder: rows without files go, files without rows get
// one, a file in two folders is reported, projects in use are left alone, failures are named.
// On the server engine the folder's data is its catalogued projects and the schemas left without
// their catalogue row.
#include <gtest/gtest.h>

#include <functional>

#include "estimator/project/operations/data_list_check.h"
#include "estimator/project/operations/project_repair.h"
#include "estimator/project/operations/run_messages.h"
#include "estimator/project/project_register.h"
#include "platform/db/dialect.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/temp_dir.h"

namespace estimator::project::operations {
namespace {

namespace fs = std::filesystem;
using shell::PromptAnswer;

class DataListCheckTest : public tests::OperationsFixture {
 protected:
  DataListCheckTest() {
    server.addProject("甲", server.dataFolder("a"));
    server.folder(server.dataFolder("b"));
  }
  ListCheckResult check() { return DataListCheck(services(), server.dataFolder("a")); }
  // A project file in a folder with no register row (as left by a copy from outside).
  void strayFile(const std::string& name, const std::string& below) {
    fs::copy_file(server.root().fileOf("甲", server.dataFolder("a")), native(below) / ("Q80_" + name + ".mdf"));
  }
};

TEST_F(DataListCheckTest, AConsistentFolderHasNothingToMend) {
  const ListCheckResult r = check();
  EXPECT_FALSE(r.changed());
  EXPECT_TRUE(shown("不整合ﾃﾞｰﾀはありませんでした"));
}

TEST_F(DataListCheckTest, AFileWithoutARowGetsOne) {  // A
  SKIP_ON_SERVER_ENGINE("data files in a folder");
  strayFile("Ａ", "a");
  const ListCheckResult r = check();
  EXPECT_EQ(r.added, (std::vector<std::string>{"Ａ"}));
  const auto rows = basic.query("SELECT 更新日付, 物件フォルダ, 物件管理番号, 備考, 背景色 FROM DATATBL WHERE 物件名 = 'Ａ'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text("更新日付"), DataTbl_DateText(localToday()));
  EXPECT_EQ(rows[0].text("物件フォルダ"), server.dataFolder("a"));
  EXPECT_EQ(rows[0].text("物件管理番号"), "");
  EXPECT_TRUE(platform::db::isNull(rows[0][4]));
  EXPECT_TRUE(shown("ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸが終了しました"));
}

TEST_F(DataListCheckTest, ARowWithoutItsFileGoes) {  // B
  basic.exec("INSERT INTO DATATBL VALUES ('Ｂ', '2020/01/01', ?1, '', '', NULL)", {platform::db::Value(server.dataFolder("a"))});
  const ListCheckResult r = check();
  EXPECT_EQ(r.removed, (std::vector<std::string>{"Ｂ"}));
  EXPECT_EQ(server.registeredFolder("Ｂ"), std::nullopt);
  EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("a"));
}

TEST_F(DataListCheckTest, AFileInTwoFoldersIsReportedAndAGoneOneMovesItsRow) {  // C
  SKIP_ON_SERVER_ENGINE("data files in a folder");
  strayFile("Ｃ", "a");
  strayFile("Ｃ", "b");
  basic.exec("INSERT INTO DATATBL VALUES ('Ｃ', '2020/01/01', ?1, 'No.9', '備考', 255)", {platform::db::Value(server.dataFolder("b"))});
  ListCheckResult r = check();
  EXPECT_EQ(r.inBoth, (std::vector<std::string>{"Ｃ"}));
  EXPECT_TRUE(shown("両方に存在します"));
  // A file in both folders is a finding, though nothing could be mended.
  EXPECT_TRUE(r.found());
  EXPECT_TRUE(shown("ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸが終了しました")) << tests::shownTexts(prompt);
  EXPECT_FALSE(shown("不整合ﾃﾞｰﾀはありませんでした")) << tests::shownTexts(prompt);
  EXPECT_EQ(server.registeredFolder("Ｃ"), server.dataFolder("b"));
  fs::remove(native("b") / "Q80_Ｃ.mdf");
  r = check();
  EXPECT_EQ(r.moved, (std::vector<std::string>{"Ｃ"}));
  EXPECT_EQ(server.registeredFolder("Ｃ"), server.dataFolder("a"));
  EXPECT_EQ(basic.query("SELECT 物件管理番号 FROM DATATBL WHERE 物件名 = 'Ｃ'")[0].text("物件管理番号"), "");
}

// A data file whose name differs from a project of another folder only in letter width is that
// project's name: the project's own data file still lies in its folder, so the file is reported
// as in both folders and the project keeps its row.
TEST_F(DataListCheckTest, AFileOfAFoldedNameLeavesTheRowOfAProjectStillInItsFolder) {
  SKIP_ON_SERVER_ENGINE("data files in a folder");
  server.addProject("シン", server.dataFolder("b"));
  strayFile("ｼﾝ", "a");
  const ListCheckResult r = check();
  EXPECT_EQ(r.inBoth, (std::vector<std::string>{"ｼﾝ"})) << tests::shownTexts(prompt);
  EXPECT_EQ(r.moved, std::vector<std::string>{});
  EXPECT_TRUE(shown("両方に存在します")) << tests::shownTexts(prompt);
  EXPECT_EQ(server.registeredFolder("シン"), server.dataFolder("b"));
  EXPECT_EQ(server.registeredFolder("ｼﾝ"), server.registeredFolder("シン"));
  EXPECT_EQ(basic.query("SELECT 物件名 FROM DATATBL WHERE 物件フォルダ = ?1", {platform::db::Value(server.dataFolder("b"))})[0].text("物件名"),
            "シン");
  expectAgreement({"甲", "シン"});
}

// What another user put at a data file's name, a link (to a project of theirs, or to a file gone)
// or a folder, is no project's data file: the check registers nothing for it, and the row of a
// project whose name holds it finds no data file there and goes, as a row without its file goes.
// What they put there stays, and keeps the name as a file for the user to take away.
TEST_F(DataListCheckTest, ALinkOrAFolderAtADataFilesNameIsNoProjectsDataFile) {
  SKIP_ON_SERVER_ENGINE("data files in a folder");
  tests::TempDir outside;
  const fs::path theirs = outside.path() / "theirs.mdf";
  fs::copy_file(server.root().fileOf("甲", server.dataFolder("a")), theirs);
  struct Case {
    const char* label;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"a link to their project", [&](const fs::path& at) { fs::create_symlink(theirs, at); }},
      {"a link to a file gone", [&](const fs::path& at) { fs::create_symlink(outside.path() / "gone.mdf", at); }},
      {"a folder", [&](const fs::path& at) { fs::create_directory(at); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    prompt.shown.clear();
    basic.exec("DELETE FROM DATATBL WHERE 物件名 IN ('Ｌ', 'Ｍ')");
    basic.exec("INSERT INTO DATATBL VALUES ('Ｍ', '2020/01/01', ?1, 'No.7', '', NULL)", {platform::db::Value(server.dataFolder("a"))});
    const fs::path unlisted = native("a") / "Q80_Ｌ.mdf", listed = native("a") / "Q80_Ｍ.mdf";
    c.make(unlisted);
    c.make(listed);
    const ListCheckResult r = check();
    EXPECT_EQ(r.added, std::vector<std::string>{}) << tests::shownTexts(prompt);
    EXPECT_EQ(server.registeredFolder("Ｌ"), std::nullopt);
    EXPECT_EQ(r.removed, std::vector<std::string>{"Ｍ"}) << tests::shownTexts(prompt);
    EXPECT_EQ(server.registeredFolder("Ｍ"), std::nullopt);
    // The name it keeps is refused as a file the user takes away, never as a project to repair.
    EXPECT_EQ(leftOverRefusal(services(), "Ｌ"),
              "物件「Ｌ」のファイル「Q80_Ｌ.mdf」がフォルダに残っています。\n" + std::string(kFileWithoutDataHint));
    std::error_code ec;
    EXPECT_TRUE(fs::exists(fs::symlink_status(unlisted, ec)));
    EXPECT_TRUE(fs::exists(fs::symlink_status(listed, ec)));
    fs::remove(unlisted);
    fs::remove(listed);
  }
  EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("a"));
}

TEST_F(DataListCheckTest, AProjectSomeoneHoldsIsLeftAlone) {
  basic.exec("INSERT INTO DATATBL VALUES ('Ｄ', '2020/01/01', ?1, '', '', NULL)", {platform::db::Value(server.dataFolder("a"))});
  server.holds("鈴木", 101, "Q80_甲", "Q80_Ｄ");  // a copy to Ｄ under way
  const ListCheckResult r = check();
  EXPECT_EQ(r.inUse, (std::vector<std::string>{"Ｄ"}));
  EXPECT_EQ(server.registeredFolder("Ｄ"), server.dataFolder("a"));
  EXPECT_TRUE(shown("次の物件は使用中のため確認しませんでした。\nＤ"));
}

TEST_F(DataListCheckTest, AFailedStepIsNamedInTheClosingMessage) {
  SKIP_ON_SERVER_ENGINE("data files in a folder");
  basic.exec("INSERT INTO DATATBL VALUES ('Ｂ', '2020/01/01', ?1, '', '', NULL)", {platform::db::Value(server.dataFolder("a"))});
  strayFile("Ａ", "a");
  basic.exec("CREATE TRIGGER no_delete BEFORE DELETE ON DATATBL BEGIN SELECT RAISE(ABORT, 'busy'); END");
  const ListCheckResult r = check();
  EXPECT_EQ(r.failed, (std::vector<std::string>{"Ｂ"}));
  EXPECT_EQ(r.added, (std::vector<std::string>{"Ａ"}));
  EXPECT_TRUE(shown("ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸが終了しました\n次の物件の登録を直せませんでした。\nＢ")) << tests::shownTexts(prompt);
}

// On the server engine what a project left of itself without its catalogue and register rows, a
// schema of its name (no project of any folder, but a name no new project can take), is listed
// in the folder checked under the name the server keeps (its letters folded, a long one cut and
// hashed), and the repair of the project listed takes it back whole there; so is a project
// catalogued in the folder without its row.
TEST_F(DataListCheckTest, WhatTheServerHoldsWithoutItsRowIsListedAndTheRepairTakesItBack) {
  if (!tests::ManagerCatalogue::onServer()) GTEST_SKIP() << "schemas on the server";
  const std::string longName = "千代田区丸の内一丁目共同住宅新築工事第二期";
  struct Case {
    std::string label, name;
    bool leftWithoutCatalogue;  // else catalogued in the folder checked, its register row gone
    std::string listedAs;
  };
  const Case cases[] = {
      {"left", "残", true, "残"},
      {"letters folded", "ＡＢ棟", true, "ab棟"},
      {"a long name hashed", longName, true, platform::db::serverSchemaName("Q80_" + longName).substr(4)},
      {"catalogued without its row", "戊", false, "戊"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    prompt.shown.clear();
    // Left by a project of folder b: a schema lies in no folder, the one checked takes it.
    server.addProject(c.name, c.leftWithoutCatalogue ? server.dataFolder("b") : server.dataFolder("a"));
    server.catalogue().open("Q80_" + c.name).exec("UPDATE 物件概要１ SET 工事名称 = '残り'");
    if (c.leftWithoutCatalogue) server.forget(c.name);
    basic.exec("DELETE FROM DATATBL WHERE 物件名 = ?1", {platform::db::Value(c.name)});
    const ListCheckResult r = check();
    EXPECT_EQ(r.added, std::vector<std::string>{c.listedAs}) << tests::shownTexts(prompt);
    EXPECT_TRUE(shown("ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸが終了しました"));
    EXPECT_EQ(server.registeredFolder(c.listedAs), server.dataFolder("a"));
    answer({PromptAnswer::Ok});
    EXPECT_EQ(repairProject(services(), c.listedAs), RepairEnd::Repaired) << tests::shownTexts(prompt);
    EXPECT_TRUE(server.storedIn(c.listedAs, server.dataFolder("a")));
    EXPECT_EQ(titleOf(c.listedAs), "残り");
    expectAgreement({"甲", c.listedAs});
  }
  prompt.shown.clear();
  EXPECT_FALSE(check().found());
  EXPECT_TRUE(shown("不整合ﾃﾞｰﾀはありませんでした"));
}

// What the server holds that is no project of the folder is not listed there: a master left
// without its catalogue row, a project a placing set aside (settled with the project list), a
// schema left without its catalogue row that another folder's register row names (that folder
// lists it, and its repair takes it back); nor is that row taken away.
TEST_F(DataListCheckTest, WhatTheServerHoldsThatIsNoProjectHereIsNotListed) {
  if (!tests::ManagerCatalogue::onServer()) GTEST_SKIP() << "schemas on the server";
  basic.exec("DELETE FROM public.vudadi_databases WHERE name = ?1",
             {platform::db::Value(platform::db::serverSchemaName("Q80_ＲＣ単位マスター"))});
  server.addProject("乙", server.dataFolder("a"));
  ASSERT_TRUE(services().server()->rename("Q80_乙", "Q80_乙_replaced").done());
  basic.exec("DELETE FROM DATATBL WHERE 物件名 = '乙'");
  server.addProject("丁", server.dataFolder("b"));
  server.forget("丁");
  ListCheckResult r = check();
  EXPECT_FALSE(r.found()) << tests::shownTexts(prompt);
  EXPECT_TRUE(shown("不整合ﾃﾞｰﾀはありませんでした"));
  EXPECT_EQ(server.registeredFolder("乙_replaced"), std::nullopt);
  EXPECT_EQ(server.registeredFolder("ＲＣ単位マスター"), std::nullopt);
  EXPECT_EQ(server.registeredFolder("丁"), server.dataFolder("b"));
  prompt.shown.clear();
  r = DataListCheck(services(), server.dataFolder("b"));
  EXPECT_FALSE(r.found()) << tests::shownTexts(prompt);
  EXPECT_EQ(server.registeredFolder("丁"), server.dataFolder("b"));
}

}  // namespace
}  // namespace estimator::project::operations
