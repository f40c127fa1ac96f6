/*
 * Checks the position of a material within its combo, where 0 is the blank entry and chosen
 * materials count from 1 in code order, and the copying of slab reinforcement fields from a
 * standards row. The position tests share one fixture, while the copy test builds its own table.
 */
#include "estimator/shell/lookups/material_positions.h"

#include <gtest/gtest.h>

#include "estimator/shell/lookups/lookup_error.h"
#include "estimator/shell/lookups/standards_copies.h"
#include "tests/estimator/shell/lookups/project_db.h"

namespace estimator::shell::lookups {
namespace {

// Each table has one unchosen row, and its rows go in out of code order, so a position that
// counted stored or unchosen rows would come out wrong.
class Materials : public testing::Test {
 protected:
  void SetUp() override {
    db.conn().execScript(R"SQL(
CREATE TABLE 物件概要３型枠 (型枠種別 varchar(2), 変更名称 varchar(20), 選択区分 tinyint);
CREATE TABLE 物件概要３コンクリート (コンクリート強度 varchar(2), 変更名称 varchar(20), 選択区分 tinyint);
CREATE TABLE 物件概要３鉄筋 (材種コード varchar(4), 選択区分 tinyint);
INSERT INTO 物件概要３型枠 VALUES ('3', '打放し', 1), ('1', '普通', 1), ('2', '化粧', 0), ('4 ', '曲面', 1);
INSERT INTO 物件概要３コンクリート VALUES ('B', 'Fc24', 1), ('A', 'Fc21', 1), ('C', 'Fc27', 0);
INSERT INTO 物件概要３鉄筋 VALUES ('SD345', 1), ('SD295', 1), ('SD390', 0);
)SQL");
  }
  tests::ProjectDb db;
};

TEST_F(Materials, PositionAmongTheChosenMaterials) {
  auto& c = db.conn();
  EXPECT_EQ(Katawaku_Pos(c, "1"), 1);
  EXPECT_EQ(Katawaku_Pos(c, "3"), 2);  // kind 2 is not chosen, so 3 is second
  EXPECT_EQ(Katawaku_Pos(c, "2"), 0);  // not chosen: the blank combo entry
  EXPECT_EQ(Katawaku_Pos(c, "4"), 0);  // compared as it stands: "4 " is not "4"
  EXPECT_EQ(Katawaku_Pos(c, "4 "), 3);
  // A and B are chosen, so B is second even though it was inserted first.
  EXPECT_EQ(Con_Pos(c, "B"), 2);
  EXPECT_EQ(Con_Pos(c, "C"), 0);
  EXPECT_EQ(Zaisyu_Pos(c, "SD345"), 2);
  EXPECT_EQ(Zaisyu_Pos(c, "SD295  "), 1);  // trimmed
  EXPECT_EQ(Zaisyu_Pos(c, "SD390"), 0);
}

TEST(StandardsCopies, NumericColumnsCarryNonNumericTextAsZero) {
  tests::ProjectDb db;
  auto& c = db.conn();
  c.execScript(R"SQL(
CREATE TABLE 床基準 (床補強長さ1 varchar(8), 床補強長さ2 varchar(8), 床補強材種コード varchar(2), 床補強径 varchar(4),
  床補強ピッチ varchar(8));
INSERT INTO 床基準 VALUES ('40D', '1.5', 'A', 'D13', '200');
INSERT INTO 床基準 VALUES ('40D', NULL, 'A', '13', '200');
)SQL");
  const auto rows = c.query("SELECT * FROM 床基準");
  const auto a = Copy_YukaHokyo(rows[0]);
  ASSERT_EQ(a.size(), 5u);
  EXPECT_EQ(a[0].column, "床補強長さ1");
  EXPECT_EQ(platform::db::asText(a[0].value), "40D");  // as it is
  // Index 2, not 1, holds the second length, so the copies do not follow the column order of the
  // table.
  EXPECT_EQ(a[2].column, "床補強長さ2");
  EXPECT_EQ(platform::db::asDouble(a[2].value), 1.5);
  EXPECT_EQ(a[3].column, "床補強径");
  EXPECT_EQ(platform::db::asInt(a[3].value), 0);  // "D13" is not numeric text
  EXPECT_EQ(platform::db::asInt(a[4].value), 200);
  // The second row differs in having a Null length: Null is refused, while text such as "D13"
  // passes as zero.
  EXPECT_THROW(Copy_YukaHokyo(rows[1]), LookupError);
}

}  // namespace
}  // namespace estimator::shell::lookups
