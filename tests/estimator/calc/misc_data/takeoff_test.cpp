// The misc-data take-off: the measure of a pickup group by the item's unit, signed and deducted
// lines, every kind's row, and a storey the item does not cover.
#include <gtest/gtest.h>

#include "estimator/calc/calculation_steps.h"
#include "estimator/calc/misc_data/takeoff/misc_data_takeoff.h"
#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/misc/misc_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using tests::n;
using tests::s;

// Rows of 雑資料計算, the table the misc-data build writes, are inserted directly here, so the take-off
// runs without that build. A test stores its item with data() and its lines with pickup(), then
// calls run() and reads 計算. googletest constructs a new fixture for each test, so no rows or keys
// carry over.
class MiscDataTakeoff : public testing::Test {
 protected:
  // A row of 雑資料計算 of item W Z1 over storeys 1 to 2 (codes 2 and 3), unit 1.
  void data(const tests::Fields& extra) {
    tests::Fields f{{"部位コード", n(10)}, {"記号", s("Z1")}, {"階コード１", n(2)}, {"階コード２", n(3)}, {"単位指示", n(1)}};
    // A field given by the test replaces the default of the same name; any other is appended. So
    // 単位指示 3 leaves one 単位指示 in the row, not two.
    for (const auto& e : extra) {
      bool replaced = false;
      for (auto& [name, v] : f)
        if (name == e.first) v = e.second, replaced = true;
      if (!replaced) f.push_back(e);
    }
    p.insert("雑資料計算", f);
  }
  // Unlike data(), this fills in no 部位, 記号 or 階. A row given without them continues the group of
  // the row before it, which is how a test adds a second line to a group.
  void pickup(const tests::Fields& fields) {
    ++key_;
    // ＳＥＱ is the key right-aligned in four characters, 1 becoming "   1". The padding length is
    // unsigned, so a key above 9999 would make the string constructor throw.
    tests::Fields f{{"キー", n(key_)}, {"ＳＥＱ", std::string(4 - std::to_string(key_).size(), ' ') + std::to_string(key_)}};
    f.insert(f.end(), fields.begin(), fields.end());
    p.insert("雑資料拾い", f);
  }
  // The storey and bar-name caches are loaded from the project before the take-off receives them.
  // Each call reloads them, so a test may change rows and run again.
  void run() {
    caches_.storey.KaiKijun_Load(p.conn());
    caches_.tekkinMeisyo.TekkinMeisyo_Load(p.conn());
    estimator::calc::misc_data::takeoff::runMiscDataTakeoff(p.conn(), p.progress, p.prompt, caches_, estimator::calc::writeSkippedRows);
  }

  tests::MiscProject p;
  estimator::shell::run::RunCaches caches_;
  int key_ = 0;
};

TEST_F(MiscDataTakeoff, ConcreteTimesTheSignedMeasure) {
  data({{"枝番", n(1)}, {"部材コード", n(0)}});
  data({{"枝番", n(2)}, {"部材コード", n(1)}, {"コンクリート強度", s("A")}, {"コンクリート資料", tests::FoundationProject::money("0.5")}});
  // 3.0 × 2 = 6.00: 0.5 × 6 = 3; with a deduction of 4.0 × 2, M = −2.00: height −0.5, length 2, −1.
  pickup({{"部位", s("W ")}, {"記号", s("Z1")}, {"階１", s(" 1")}, {"場所名", s("Y1")}, {"長さ１", s("  3000")}, {"個所", s(" 2")}});
  run();
  EXPECT_EQ(p.dump("SELECT 部位コード, 階コード, 記号, 通り倍数, 資料拾い, 拾い用紙番号, コンクリート強度, コンクリート高さ, コンクリート長さ, "
                   "コンクリート数量 FROM 計算"),
            Lines{"10|2|'Z1'|1|4|10|'A'|0.5|6|3"});
  // The first pickup row stays stored, so the second run measures both lines: 6.00 − 8.00 = −2.00.
  // Emptying 計算 leaves only that run's row to compare. The sign ends up in the height and the
  // length stays positive.
  p.conn().exec("DELETE FROM 計算");
  pickup({{"符号", s("-")}, {"長さ１", s("  4000")}, {"個所", s(" 2")}});
  run();
  EXPECT_EQ(p.dump("SELECT 通り倍数, コンクリート高さ, コンクリート長さ, コンクリート数量 FROM 計算"), Lines{"2|-0.5|2|-1"});
}

TEST_F(MiscDataTakeoff, JointsAndWiresRoundedUpOrToCentimetres) {
  // The measure follows the unit of this 部材コード 0 row. The three rows below keep the default unit
  // 1, yet their measure is 3 places, and the 9.999 m of the pickup row does not enter it.
  data({{"枝番", n(1)}, {"部材コード", n(0)}, {"単位指示", n(3)}});
  data({{"枝番", n(4)}, {"部材コード", n(4)}, {"ガス圧径小", n(22)}, {"ガス圧径大", n(25)}, {"ガス圧資料", tests::FoundationProject::money("1.5")}});
  data({{"枝番", n(5)}, {"部材コード", n(6)}, {"ワイヤーコード", s("5")}, {"ワイヤー資料", tests::FoundationProject::money("0.25")}});
  data({{"枝番", n(6)}, {"部材コード", n(6)}, {"ワイヤーコード", s("2")}, {"ワイヤー資料", tests::FoundationProject::money("0.25")}});
  // Unit 3: M = 3 places; 1.5 × 3 = 4.5 → 5; 0.25 × 3 = 0.75 ("5"), up to 1 ("2").
  pickup({{"部位", s("W ")}, {"記号", s("Z1")}, {"階１", s(" 1")}, {"長さ１", s("  9999")}, {"個所", s(" 3")}});
  run();
  EXPECT_EQ(p.dump("SELECT 部材コード, ガス圧本数１, ガス圧本数２, ガス圧数量, ワイヤーコード, ワイヤー本数１, ワイヤー本数２, ワイヤー数量 FROM 計算 "
                   "ORDER BY 連番"),
            (Lines{"4|1.5|3|5|NULL|0|0|0", "6|0|0|0|'5'|0.25|3|0.75", "6|0|0|0|'2'|0.25|3|1"}));
}

TEST_F(MiscDataTakeoff, AStoreyWithoutDataIsListed) {
  data({{"枝番", n(1)}, {"部材コード", n(0)}});
  data({{"枝番", n(2)}, {"部材コード", n(1)}, {"コンクリート強度", s("A")}, {"コンクリート資料", tests::FoundationProject::money("0.5")}});
  // Storeys 1 to 3 are codes 2 to 4, while the item covers 2 and 3. Code 4 yields one entry in the
  // error list, under the pickup row's ＳＥＱ, and the two covered storeys are still written.
  pickup({{"部位", s("W ")}, {"記号", s("Z1")}, {"階１", s(" 1")}, {"階２", s(" 3")}, {"長さ１", s("  1000")}});
  run();
  EXPECT_EQ(p.dump("SELECT 階コード FROM 計算 ORDER BY 連番"), (Lines{"2", "3"}));
  EXPECT_EQ(p.skipped(), Lines{"'Z8'|'   1'|'Z79950'|'W'"});
}

// A pickup group over two items of one mark measures each storey by the unit of the item there.
TEST_F(MiscDataTakeoff, EachStoreyByTheUnitOfItsItem) {
  data({{"枝番", n(1)}, {"部材コード", n(0)}});
  data({{"枝番", n(2)}, {"部材コード", n(1)}, {"コンクリート強度", s("A")}, {"コンクリート資料", tests::FoundationProject::money("0.5")}});
  data({{"階コード１", n(4)}, {"階コード２", n(4)}, {"枝番", n(1)}, {"部材コード", n(0)}, {"単位指示", n(3)}});
  // This row's own unit is 0, but storey code 4 still comes out per piece, because the 部材コード 0 row
  // of the same storeys holds unit 3.
  data({{"階コード１", n(4)}, {"階コード２", n(4)}, {"枝番", n(2)}, {"部材コード", n(1)}, {"単位指示", n(0)}, {"コンクリート強度", s("A")},
        {"コンクリート資料", tests::FoundationProject::money("2")}});
  // Storeys 1 and 2 per metre: 3.0 × 2 = 6.00, 0.5 × 6 = 3; storey 3 per piece: 2 × 2 = 4.
  pickup({{"部位", s("W ")}, {"記号", s("Z1")}, {"階１", s(" 1")}, {"階２", s(" 3")}, {"長さ１", s("  3000")}, {"個所", s(" 2")}});
  run();
  EXPECT_EQ(p.dump("SELECT 階コード, コンクリート高さ, コンクリート長さ, コンクリート数量 FROM 計算 ORDER BY 連番"),
            (Lines{"2|0.5|6|3", "3|0.5|6|3", "4|2|2|4"}));
}

// Without a 物件概要２ row nothing is measured: the step says so, with pickup rows or without.
TEST_F(MiscDataTakeoff, AProjectWithoutMeasuresIsTold) {
  // One project serves both passes, so the second adds the same two data rows again. The messages
  // are cleared in each pass, so the count of one below belongs to that pass alone.
  for (const bool pickups : {false, true}) {
    SCOPED_TRACE(pickups);
    p.conn().exec("DELETE FROM 物件概要２");
    p.conn().exec("DELETE FROM 雑資料拾い");
    p.prompt.shown.clear();
    data({{"枝番", n(1)}, {"部材コード", n(0)}});
    data({{"枝番", n(2)}, {"部材コード", n(1)}, {"コンクリート強度", s("A")}, {"コンクリート資料", tests::FoundationProject::money("0.5")}});
    if (pickups) pickup({{"部位", s("W ")}, {"記号", s("Z1")}, {"階１", s(" 1")}, {"長さ１", s("  3000")}});
    run();
    EXPECT_EQ(p.dump("SELECT count(*) FROM 計算"), Lines{"0"});
    // ASSERT ends the test when no message was shown, before the next line would index an empty
    // list.
    ASSERT_EQ(p.prompt.shown.size(), 1u);
    EXPECT_EQ(p.prompt.shown[0].text, "物件概要２のデータがありません.");
  }
}

}  // namespace
