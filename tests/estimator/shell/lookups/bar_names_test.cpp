/*
 * Checks the bar name lists loaded from two tables, and the fixed list of bar diameters offered as
 * choices. Each name test creates the tables, inserts its rows and then loads a list, which
 * answers lookups until it is freed. The two lists treat a miss differently: the numbered one
 * raises LookupError, the half-width one hands back the text it was asked for.
 */
#include "estimator/shell/lookups/bar_names.h"

#include <gtest/gtest.h>

#include "estimator/shell/lookups/bar_diameters.h"
#include "estimator/shell/lookups/lookup_error.h"
#include "tests/estimator/shell/lookups/project_db.h"

namespace estimator::shell::lookups {
namespace {

// The columns have neither keys nor NOT NULL, so the tests can store Null names, repeated codes
// and numbers out of range.
void createNameTables(platform::db::Connection& c) {
  c.execScript(R"SQL(
CREATE TABLE 計算書鉄筋名称 (部位コード tinyint, 番号 smallint, 標準名称 varchar(20), 変更名称 varchar(14), 旧名称 varchar(8));
CREATE TABLE 計算書鉄筋名称２ (コード tinyint, 半角名称 varchar(3), 名称 varchar(14));
)SQL");
}

TEST(BarNames, AnItemIsTheRowOfThatNumberAndAMissingOneRaises) {
  tests::ProjectDb db;
  createNameTables(db.conn());
  auto& c = db.conn();
  // The rows go in out of order and leave 3 and 4 unused, so a lookup by position instead of by 番号
  // would give a wrong name.
  c.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 変更名称) VALUES (1, 2, '帯筋'), (1, 1, '主筋'), (1, 5, '補強筋')");
  c.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 変更名称) VALUES (8, 1, '使わない'), (14, 1, '縦筋')");
  TekkinMeisyoList names;
  names.TekkinMeisyo_Load(c);
  struct Found {
    int code, item;
    const char* name;
  };
  const Found found[] = {{1, 1, "主筋"}, {1, 2, "帯筋"}, {1, 5, "補強筋"}, {14, 1, "縦筋"}};
  for (const auto& k : found) EXPECT_EQ(names.Tekkin_Meisyo(k.code, k.item), k.name) << k.code << "/" << k.item;
  // Counts the rows, not the highest number, which is 5.
  EXPECT_EQ(names.count(1), 3);
  // No row: the gap before 番号 5, beyond the last, item 0, a code without a list (8) and a
  // code with an empty list (6). The message names the element code and the item.
  struct Missing {
    int code, item;
  };
  // 257 is 1 more than 256: an item cut down to one byte would become 1 and wrongly find 主筋.
  const Missing missing[] = {{1, 3}, {1, 4}, {1, 6}, {1, 0}, {8, 1}, {6, 1}, {1, 257}};
  for (const auto& k : missing) {
    try {
      names.Tekkin_Meisyo(k.code, k.item);
      ADD_FAILURE() << k.code << "/" << k.item << " gave a name";
    } catch (const LookupError& e) {
      const std::string m = e.what();
      // The comma after the code and the blank after the item keep a longer number from matching,
      // such as 14 for 1.
      EXPECT_NE(m.find("部位コード " + std::to_string(k.code) + ","), std::string::npos) << m;
      EXPECT_NE(m.find("番号 " + std::to_string(k.item) + " "), std::string::npos) << m;
    }
  }
  names.TekkinMeisyo_Free();
  EXPECT_THROW(names.Tekkin_Meisyo(1, 1), LookupError);
}

TEST(BarNames, NullNameOrNumberOutOfRangeIsRefused) {
  for (const char* row : {"(1, 1, NULL)", "(1, 256, '主筋')", "(7, -1, '主筋')"}) {
    tests::ProjectDb db;
    createNameTables(db.conn());
    db.conn().exec(std::string("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 変更名称) VALUES ") + row);
    TekkinMeisyoList names;
    EXPECT_THROW(names.TekkinMeisyo_Load(db.conn()), LookupError) << row;
    // Nothing of a refused load may stay in the list; codes 1 and 7 are the ones these rows use.
    EXPECT_EQ(names.count(1) + names.count(7), 0) << row;
  }
  // A bad row of a code without a list is never read.
  tests::ProjectDb db;
  createNameTables(db.conn());
  db.conn().exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 変更名称) VALUES (8, 300, NULL)");
  TekkinMeisyoList names;
  EXPECT_NO_THROW(names.TekkinMeisyo_Load(db.conn()));
}

TEST(BarNames, HalfWidthNamesGiveTheFullNameOrThemselves) {
  tests::ProjectDb db;
  createNameTables(db.conn());
  // ST is stored twice with コード 3 after コード 1, and HP with コード 2 comes first, so the table is not
  // in コード order.
  db.conn().exec("INSERT INTO 計算書鉄筋名称２ VALUES (2, 'HP', 'ﾍﾞｰｽ筋'), (1, 'ST', 'あばら筋'), (3, 'ST', '二つ目'), (4, 'X', NULL)");
  TekkinMeisyo2List names;
  names.TekkinMeisyo2_Load(db.conn());
  EXPECT_EQ(names.Tekkin_Meisyo2("ST"), "あばら筋");  // the first in コード order
  EXPECT_EQ(names.Tekkin_Meisyo2("HP"), "ﾍﾞｰｽ筋");
  // The row exists, so its empty name is the answer; only a name without a row comes back as
  // itself.
  EXPECT_EQ(names.Tekkin_Meisyo2("X"), "");  // a Null name reads as ""
  EXPECT_EQ(names.Tekkin_Meisyo2("st"), "st");  // exact comparison
  EXPECT_EQ(names.Tekkin_Meisyo2("ZZ"), "ZZ");
  names.TekkinMeisyo2_Free();
  EXPECT_EQ(names.Tekkin_Meisyo2("ST"), "ST");
}

// Kind 1 starts with an empty entry and pads one-digit diameters to two characters; kind 0 does
// neither. The same diameter therefore sits one index higher in kind 1: 57 is at 26 there and at
// 25 in kind 0.
TEST(BarDiameters, ChoiceEntriesByKind) {
  const auto texts = Kei_AryFill(1);
  ASSERT_EQ(texts.size(), 27u);
  EXPECT_EQ(texts[0], "");
  EXPECT_EQ(texts[1], " 6");
  EXPECT_EQ(texts[4], "10");
  EXPECT_EQ(texts[26], "57");
  const auto numbers = Kei_AryFill(0);
  ASSERT_EQ(numbers.size(), 26u);
  EXPECT_EQ(numbers[0], "6");
  EXPECT_EQ(numbers[25], "57");
}

}  // namespace
}  // namespace estimator::shell::lookups
