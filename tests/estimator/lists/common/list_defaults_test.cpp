// The defaults the one-mark dialogs show beside blank fields.
#include <gtest/gtest.h>

#include "estimator/lists/common/list_defaults.h"
#include "tests/estimator/shell/run/run_fixture.h"

namespace {

using namespace estimator::lists::common;
using platform::db::Value;

class Defaults : public ::testing::Test {
 protected:
  Defaults() {
    auto& c = db.conn();
    for (const char* t : {"階基準", "物件概要３コンクリート", "物件概要３型枠", "物件概要３鉄筋", "物件概要５", "柱基準"})
      c.exec(std::string("DELETE FROM ") + t);
    // Storey 2's level name is storey 3's vertical name: the earlier storey wins.
    const char* storeys[][4] = {{"F ", "  ", "1", "2"}, {" 1", "R ", "1", "9"}, {"R ", "  ", "2", "2"}};
    std::int64_t key = 0;
    for (const auto& s : storeys)
      c.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平, コンクリート垂直, コンクリート水平) VALUES (?1, ?2, ?3, ?4, ?5)",
             {++key, std::string(s[0]), std::string(s[1]), std::string(s[2]), std::string(s[3])});
    c.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 変更名称, 選択区分) VALUES ('1', 'Fc21', 0), ('2', 'Fc24 ', 1)");
    c.exec("INSERT INTO 物件概要３型枠 (型枠種別, 変更名称, 選択区分) VALUES ('1', '普通型枠', 0)");
    c.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称, 選択区分) VALUES ('3', 'SD295', 1), ('4', 'SD345', 1)");
    // Two rows of one strength and diameter: the first in (strength, diameter) order counts.
    c.exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('1', 13, '3'), ('1', 22, '7'), ('2', 13, '4')");
  }
  tests::ProjectCopy db;
};

TEST_F(Defaults, LookupsOfTheCachedTables) {
  List_DefDisp d;
  d.DefRead_Tbl(db.conn());
  struct StoreyCase {
    const char* name;
    int index;
  };
  // The cache holds the names trimmed and the lookup compares exactly, as the dialogs pass them.
  for (const StoreyCase& s : {StoreyCase{"", 0}, {"F", 1}, {"1", 2}, {"R", 2}, {" 1", 0}, {"9", 0}})
    EXPECT_EQ(d.Kai_Idx(s.name), s.index) << "'" << s.name << "'";
  struct ConcreteCase {
    const char* kind;
    int storey;
    const char* expected;
  };
  for (const ConcreteCase& c : {ConcreteCase{"C", 1, "1 Fc21"}, {"F", 3, "2 Fc24"}, {"G", 1, "2 Fc24"},
                                {"G", 2, ""},  // its level concrete 9 is not among the strengths
                                {"S", 3, "2 Fc24"}, {"C", 0, ""}, {"", 1, ""}, {"C", 4, ""}, {"Q", 1, ""}})
    EXPECT_EQ(d.Con_DefMeisyo(c.kind, c.storey), c.expected) << c.kind << c.storey;
  EXPECT_EQ(d.Kata_Meisyo("1"), "1 普通型枠");
  EXPECT_EQ(d.Kata_Meisyo("2"), "");
  EXPECT_EQ(d.Zai_DefMeisyo("1", 13), "3 SD295");
  EXPECT_EQ(d.Zai_DefMeisyo("2", 13), "4 SD345");
  EXPECT_EQ(d.Zai_DefMeisyo("1", 22), "");  // its grade 7 is not listed
  EXPECT_EQ(d.Zai_DefMeisyo("1", 10), "");
  d.DefErase();
  EXPECT_TRUE(d.empty());
  EXPECT_EQ(d.Kai_Idx("F"), 0);
  EXPECT_EQ(d.Kata_Meisyo("1"), "");
}

TEST_F(Defaults, TheColumnStandardsOfRowOne) {
  ColumnStandardDefaults none = DefRead_Hashira(db.conn());
  EXPECT_EQ(none.hoopType, "");
  EXPECT_EQ(none.spiralSubType, "");
  EXPECT_EQ(none.hoopPitch, 0);
  db.conn().exec(
      "INSERT INTO 柱基準 (キー, フープ一般タイプ, フープ一般径, フープ一般ピッチ, フープ仕口タイプ, フープ仕口径, "
      "フープ仕口ピッチ, ダイヤタイプ, ダイヤ径, ダイヤピッチ) VALUES (1, 'B ', '10', '100', 'A', '13', ' ', 'X', '1x', '150')");
  ColumnStandardDefaults before;
  before.jointHoopPitch = 75;
  before.diamondDiameter = 16;
  const ColumnStandardDefaults d = DefRead_Hashira(db.conn(), before);
  EXPECT_EQ(d.hoopType, "B");
  EXPECT_EQ(d.jointHoopType, "A");
  EXPECT_EQ(d.diamondType, "X");
  EXPECT_EQ(d.spiralSubType, "A");
  EXPECT_EQ(d.hoopDiameter, 10);
  EXPECT_EQ(d.hoopPitch, 100);
  EXPECT_EQ(d.jointHoopDiameter, 13);
  EXPECT_EQ(d.jointHoopPitch, 75);   // a blank pitch converts to nothing: the value before stays
  EXPECT_EQ(d.diamondDiameter, 16);  // so does "1x"
  EXPECT_EQ(d.diamondPitch, 150);
}

TEST_F(Defaults, TheFloorDeckValuesOfTheCalculationSettings) {
  db.conn().exec("DELETE FROM 計算情報");
  EXPECT_EQ(DefRead_Yuka(db.conn()).bearing[2], "");  // no row: nothing
  db.conn().exec("INSERT INTO 計算情報 (キー, かかり代２, かかり代３, 減厚分３, かかり代５, オムニア厚５, 減厚分５) VALUES (1, 50, 40, 25, 30, 60, 99)");
  const FloorDeckDefaults d = DefRead_Yuka(db.conn());
  EXPECT_EQ(d.bearing[2], "50");
  EXPECT_EQ(d.reduction[3], "25");
  EXPECT_EQ(d.bearing[4], "");  // Null
  EXPECT_EQ(d.plank[5], "60");
  EXPECT_EQ(d.reduction[5], "");  // kind 5 has no reduction
}

// The parapet dialog's anchorage standards: row 1 of 雑基準, nothing without it.
TEST_F(Defaults, TheAnchorageStandardsOfTheMiscStandards) {
  auto& c = db.conn();
  c.exec("DELETE FROM 雑基準");
  const MiscStandardDefaults none = DefRead_Zatu(c);
  EXPECT_EQ(none.vertical.type, 0);
  EXPECT_EQ(none.chinVertical.length, 0);
  c.exec("INSERT INTO 雑基準 (キー, 縦筋定着タイプ, 縦筋定着記号, 縦筋定着径倍, 縦筋定着長さ, アゴ縦定着タイプ, アゴ縦定着記号, "
         "アゴ縦定着径倍, アゴ縦定着長さ) VALUES (2, 1, 'X', 9, 9, 1, 'X', 9, 9), (1, 3, ' 2', 40, 0.35, 2, NULL, 35, NULL)");
  const MiscStandardDefaults d = DefRead_Zatu(c);
  EXPECT_EQ(d.vertical.type, 3);
  EXPECT_EQ(d.vertical.symbol, "2");
  EXPECT_EQ(d.vertical.multiple, 40);
  EXPECT_EQ(d.vertical.length, 3500);  // exact: 0.35 m in ten-thousandths
  EXPECT_EQ(d.chinVertical.type, 2);
  EXPECT_EQ(d.chinVertical.symbol, "");
  EXPECT_EQ(d.chinVertical.multiple, 35);
  EXPECT_EQ(d.chinVertical.length, 0);  // Null
  struct Case {
    AnchorageStandard a;
    const char* text;
  };
  for (const Case& k : {Case{{1, "2", 0, 0}, "S2"}, {{2, "", 40, 0}, "40D"}, {{3, "", 0, 3500}, "35"},
                        {{3, "", 0, 12000}, "120"}, {{3, "", 0, 3550}, "35.5"}, {{3, "", 0, 3505}, "35.05"}, {{0, "2", 40, 3500}, ""}, {{4, "2", 40, 3500}, ""}})
    EXPECT_EQ(anchorageText(k.a), k.text) << k.a.type;
}

}  // namespace
