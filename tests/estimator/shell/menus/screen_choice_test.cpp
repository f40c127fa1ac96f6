/*
 * Checks the screen flag kept per key in a database table, and the fixed lookup of keys 1 to 26.
 * Each fixture test starts from an empty table in its own directory, while the key lookup needs no
 * database.
 */
#include "estimator/shell/menus/screen_choice.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace estimator::shell::menus {
namespace {

class ScreenChoice : public testing::Test {
 protected:
  void SetUp() override {
    conn.execScript("CREATE TABLE 拾い入力画面選択2 (キー smallint NOT NULL PRIMARY KEY, フラグ tinyint);");
  }
  tests::TempDir dir;
  // Declared after dir, so it opens inside an existing directory and is destroyed before that
  // directory is.
  platform::db::Connection conn = platform::db::Connection::openFile(dir / "Q80_テスト.mdf", false);
};

TEST_F(ScreenChoice, MissingRowOrNullFlagReadsAsTableInput) {
  EXPECT_EQ(Gamen_FlagGet(conn, 3), 0);
  conn.exec("INSERT INTO 拾い入力画面選択2 VALUES (3, NULL), (4, 2)");
  EXPECT_EQ(Gamen_FlagGet(conn, 3), 0);
  EXPECT_EQ(Gamen_FlagGet(conn, 4), 2);  // not 1: the openers take the table screen
}

TEST_F(ScreenChoice, WritingAddsTheRowOnceAndThenChangesOnlyItsFlag) {
  Gamen_FlagSet(conn, 2, "1");
  EXPECT_EQ(Gamen_FlagGet(conn, 2), 1);
  // Key 2 already has a row, and the primary key would reject a second insert.
  Gamen_FlagSet(conn, 2, "0");
  EXPECT_EQ(Gamen_FlagGet(conn, 2), 0);
  // COUNT(*) returns one result row even for an empty table; the next check reads the count
  // itself.
  EXPECT_EQ(conn.query("SELECT COUNT(*) FROM 拾い入力画面選択2").size(), 1u);
  EXPECT_EQ(platform::db::asInt(conn.query("SELECT COUNT(*) FROM 拾い入力画面選択2")[0][0]), 1);
  // The text is stored as the column's number.
  EXPECT_EQ(platform::db::asText(conn.query("SELECT typeof(フラグ) FROM 拾い入力画面選択2")[0][0]), "integer");
}

TEST(ScreenChoiceKeys, KeysInOrderWithTheirFigureForms) {
  for (int k = 1; k <= 26; ++k) {
    // ASSERT ends the test here, before a null result is dereferenced below.
    ASSERT_NE(screenChoiceKey(k), nullptr);
    EXPECT_EQ(screenChoiceKey(k)->key, k);
  }
  EXPECT_EQ(screenChoiceKey(0), nullptr);
  EXPECT_EQ(screenChoiceKey(27), nullptr);
  EXPECT_EQ(screenChoiceKey(kChoiceStoreyTable)->figureForm, "Frm_G7_Sub");
  EXPECT_EQ(screenChoiceKey(4)->figureForm, "Frm_H6_Sub");
  EXPECT_EQ(screenChoiceKey(26)->figureForm, "");
}

}  // namespace
}  // namespace estimator::shell::menus
