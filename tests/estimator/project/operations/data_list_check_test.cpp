// The data-list consistency check of a folder: rows without files go, files without rows get
// one, a file in two folders is reported, projects in use are left alone, failures are named.
#include <gtest/gtest.h>

#include "estimator/project/operations/data_list_check.h"
#include "estimator/project/project_register.h"
#include "tests/estimator/project/operations/operations_fixture.h"

namespace estimator::project::operations {
namespace {

namespace fs = std::filesystem;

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

TEST_F(DataListCheckTest, AProjectSomeoneHoldsIsLeftAlone) {
  basic.exec("INSERT INTO DATATBL VALUES ('Ｄ', '2020/01/01', ?1, '', '', NULL)", {platform::db::Value(server.dataFolder("a"))});
  server.holds("鈴木", 101, "Q80_甲", "Q80_Ｄ");  // a copy to Ｄ under way
  const ListCheckResult r = check();
  EXPECT_EQ(r.inUse, (std::vector<std::string>{"Ｄ"}));
  EXPECT_EQ(server.registeredFolder("Ｄ"), server.dataFolder("a"));
  EXPECT_TRUE(shown("次の物件は使用中のため確認しませんでした。\nＤ"));
}

TEST_F(DataListCheckTest, AFailedStepIsNamedInTheClosingMessage) {
  basic.exec("INSERT INTO DATATBL VALUES ('Ｂ', '2020/01/01', ?1, '', '', NULL)", {platform::db::Value(server.dataFolder("a"))});
  strayFile("Ａ", "a");
  basic.exec("CREATE TRIGGER no_delete BEFORE DELETE ON DATATBL BEGIN SELECT RAISE(ABORT, 'busy'); END");
  const ListCheckResult r = check();
  EXPECT_EQ(r.failed, (std::vector<std::string>{"Ｂ"}));
  EXPECT_EQ(r.added, (std::vector<std::string>{"Ａ"}));
  EXPECT_TRUE(shown("ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸが終了しました\n次の物件の登録を直せませんでした。\nＢ")) << tests::shownTexts(prompt);
}

}  // namespace
}  // namespace estimator::project::operations
