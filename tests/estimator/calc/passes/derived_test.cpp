#include "estimator/calc/passes/derived.h"

#include <gtest/gtest.h>

#include "tests/estimator/calc/column/column_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using platform::numeric::Currency;

// The column tests' project (concrete and formwork measured, bars not, stock lengths off) with
// a slab S1 on storeys 2 to 3 and a footing slab FS1 on storey 1.
class Derived : public testing::Test {
 protected:
  Derived() {
    auto& c = project.conn();
    c.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 変更名称) VALUES (9, 25, '床補正')");
    c.exec("INSERT INTO 床資料計算 (部位コード, 記号, 階コード１, 階コード２, コンクリート強度, コンクリート面積比, 型枠種別, 床型枠面積比, "
           "鉄筋１材種コード, 鉄筋１径, 鉄筋１資料面積, 鉄筋２材種コード, 鉄筋２径, 鉄筋２資料面積, 鉄筋３材種コード, 鉄筋３径, 鉄筋３資料面積, "
           "鉄筋４材種コード, 鉄筋４径, 鉄筋４資料面積) "
           "VALUES (9, 'S1', 2, 3, 'A', 0.15, '1', 1, '2', 13, 6.667, '2', 10, 3.333, '2', 13, 0, '2', 13, 5)");
    c.exec("INSERT INTO 床資料計算 (部位コード, 記号, 階コード１, 階コード２, コンクリート強度, コンクリート面積比, 型枠種別, 床型枠面積比) "
           "VALUES (2, 'FS1', 1, 1, 'B', 0.5, '3', 0)");
  }
  // division, pc, source, storey, mark, area
  void section(int source, int storey, const std::string& mark, const char* area, int division = 1, int pc = 0) {
    project.conn().exec("INSERT INTO 派生 (躯体区分コード, PC区分コード, 派生コード, 階コード, 記号, 断面積) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                        {std::int64_t{division}, std::int64_t{pc}, std::int64_t{source}, std::int64_t{storey}, mark, Currency::parse(area)});
  }
  void run() {
    names.TekkinMeisyo_Load(project.conn());
    estimator::calc::passes::Hasei_Keisan(project.conn(), project.progress, names);
  }
  Lines rows(const std::string& columns) { return project.dump("SELECT " + columns + " FROM 計算 ORDER BY 連番"); }

  tests::ColumnProject project;
  estimator::shell::lookups::TekkinMeisyoList names;
};

TEST_F(Derived, AColumnSectionComesOffTheSlabsConcreteAndFormwork) {
  section(0, 2, "S1", "0.64");
  run();
  EXPECT_EQ(rows("連番, 部位コード, 階コード, 垂直水平指示, 記号, プルーフＳＥＱ, 通り名称, 部材コード, コンクリート強度, コンクリート高さ, "
                 "コンクリート巾, コンクリート長さ, コンクリート個所, コンクリート倍数, コンクリート数量, 型枠種別, 型枠巾, 型枠長さ, 型枠数量, "
                 "資料拾い, 拾い用紙番号, ＩＤコード, 躯体区分コード, PC区分コード, PC区分コードサブ"),
            (Lines{"1|9|2|1|'S1'|'9000'|'柱より'|1|'A'|-0.15|1|0.64|1|1|-0.1|' '|0|0|0|1|12|NULL|1|0|0",
                   "2|9|2|1|'S1'|'9000'|'柱より'|2|' '|0|0|0|0|0|0|'1'|-1|0.64|-0.64|1|12|NULL|1|0|0"}));
}

TEST_F(Derived, SectionsOfOneSlabAndStoreyAreSummedFirst) {
  section(1, 3, "S1", "0.30");
  section(1, 3, "S1", "0.20");
  section(1, 4, "S1", "0.20");  // no slab data on storey 4: nothing, no proof number used
  section(2, 1, "FS1", "1.00");
  run();
  EXPECT_EQ(rows("部位コード, 階コード, 記号, プルーフＳＥＱ, 通り名称, 部材コード, コンクリート数量, 型枠数量"),
            (Lines{"9|3|'S1'|'9000'|'梁より'|1|-0.08|0", "9|3|'S1'|'9000'|'梁より'|2|0|-0.5",
                   "2|1|'FS1'|'9001'|'梁より'|1|-0.5|0"}));  // the footing slab's formwork is 0: not written
}

// Marks that the text collation holds equal (case, width, trailing blanks) are one slab's
// sections: summed into one group before rounding, written under the first row's mark.
TEST_F(Derived, MarksEqualUnderTheTextCollationAreOneGroup) {
  section(1, 3, "S1", "0.10");
  section(1, 3, "s1 ", "0.10");
  section(1, 3, "Ｓ１", "0.10");
  section(1, 2, "S1", "0.10");
  project.conn().exec("UPDATE 物件概要２ SET 型枠計測 = 0");
  run();
  EXPECT_EQ(rows("階コード, 記号, プルーフＳＥＱ, コンクリート長さ, コンクリート数量"),
            (Lines{"2|'S1'|'9000'|0.1|-0.02", "3|'S1'|'9001'|0.3|-0.05"}));
}

TEST_F(Derived, BarGroupsUpToTheFirstWithoutLength) {
  project.conn().exec("UPDATE 物件概要２ SET コンクリート計測 = 0, 型枠計測 = 0, 鉄筋計測 = 1");
  project.conn().exec("UPDATE 計算情報 SET 定尺計算有無 = 1");
  section(0, 2, "S1", "0.50");
  run();
  EXPECT_EQ(rows("部材コード, 鉄筋名称, 材種コード, 鉄筋径, 鉄筋長さ, 鉄筋合計長さ, 定尺換算長さ, 鉄筋本数, 鉄筋数量, 鉄筋重量"),
            (Lines{"3|'床補正'|'2'|13|-6.67|-6.67|-6.67|0.5|-3.34|0", "3|'床補正'|'2'|10|-3.33|-3.33|-3.33|0.5|-1.67|0"}));
}

TEST_F(Derived, NothingWithoutSections) {
  run();
  EXPECT_TRUE(rows("連番").empty());
}

}  // namespace
