// The misc-data build: 雑資料リスト groups into work rows per run of storeys, the item's quantities
// whole and per unit, bar lines with their details, joints, welds and wires merged by kind, and
// the groups it leaves out. The misc take-off tests' project: storeys F, 1, 2, 3 (codes 1 to 4),
// D13 of "A" is "D".
#include <gtest/gtest.h>

#include "estimator/calc/calculation_steps.h"
#include "estimator/calc/misc_data/misc_data_build.h"
#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/misc/misc_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using tests::s;

class MiscData : public testing::Test {
 protected:
  // A 雑資料リスト row (キー and ＳＥＱ from 1).
  void add(const tests::Fields& fields) {
    ++key_;
    tests::Fields f{{"キー", std::int64_t{key_}}, {"ＳＥＱ", std::string(4 - std::to_string(key_).size(), ' ') + std::to_string(key_)}};
    f.insert(f.end(), fields.begin(), fields.end());
    p.insert("雑資料リスト", f);
  }
  // An item of 部位 W, mark Z1, storey 1 (code 2), unit 1 over 2.5 m, with these fields.
  void item(const tests::Fields& extra) {
    tests::Fields f{{"部位", s("W ")}, {"記号", s("Z1")}, {"階１", s(" 1")}, {"単位", s("1")}, {"長さ１", s(" 2500")}};
    for (const auto& e : extra) {
      bool replaced = false;
      for (auto& [n, v] : f)
        if (n == e.first) v = e.second, replaced = true;
      if (!replaced) f.push_back(e);
    }
    add(f);
  }
  void build() {
    caches_.storey.KaiKijun_Load(p.conn());
    caches_.teichaku.Teichaku_Load(p.conn());
    estimator::calc::misc_data::runMiscDataBuild(p.conn(), p.progress, p.prompt, caches_, p.band, estimator::calc::writeSkippedRows);
  }
  Lines results(const char* columns) { return p.dump(std::string("SELECT ") + columns + " FROM 雑資料計算 ORDER BY 階コード１, 枝番"); }

  tests::MiscProject p;
  estimator::shell::run::RunCaches caches_;
  int key_ = 0;
};

TEST(MiscDataDiameters, TheSmallerFirst) {
  std::string a = "13", b = "10";
  estimator::calc::misc_data::orderDiameters(a, b);
  EXPECT_EQ(a + "/" + b, "10/13");
  a = "10", b = "13";
  estimator::calc::misc_data::orderDiameters(a, b);
  EXPECT_EQ(a + "/" + b, "10/13");
  a = "13", b = "  ";
  estimator::calc::misc_data::orderDiameters(a, b);
  EXPECT_EQ(a + "/" + b, "13/  ");
}

TEST_F(MiscData, AGroupWithoutStrengthIsCopiedPerRunOfOneConcrete) {
  // Vertical concrete A, A, C, C on storeys F to 3; W is vertical.
  p.conn().exec("UPDATE 階基準 SET コンクリート垂直 = 'C' WHERE キー >= 3");
  item({{"階１", s(" F")}, {"階２", s(" 3")}, {"コンクリート数量", s("   100")}});
  add({{"径１", s("13")}, {"径２", s("10")}, {"鉄筋長さ", s("  100")}});
  add({{"コンクリート強度", s("B")}, {"部材種別", s("2")}});
  build();
  EXPECT_EQ(p.dump("SELECT キー, グループキー, SEQ, 部位コード, trim(記号), 階コード１, 階コード２, コンクリート強度, 径１, 径２ FROM 雑資料ワーク "
                   "ORDER BY キー"),
            (Lines{"1|1|'1'|10|'Z1'|1|2|'A'|' '|' '", "2|2|'2'|10|'Z1'|1|2|'A'|'10'|'13'", "3|3|'3'|10|'Z1'|1|2|'B'|' '|' '",
                   "4|1|'1'|10|'Z1'|3|4|'C'|' '|' '", "5|2|'2'|10|'Z1'|3|4|'C'|'10'|'13'", "6|3|'3'|10|'Z1'|3|4|'B'|' '|' '"}));
  // Each copy: the header (プルーフＳＥＱ the list row's number, 1 in both), the concrete (1.00 m³, per 2.5 m 0.4; no formwork, 枝番 3 unused), the
  // bar (1.00 m a bar, D10 of "A" has no grade) and the wire (kind 2: one a place).
  EXPECT_EQ(results("階コード１, 階コード２, 枝番, 部材コード, 単位指示, 長さ１, プルーフＳＥＱ, コンクリート強度, コンクリート数量, "
                    "コンクリート資料, 鉄筋径, 鉄筋数量, 鉄筋資料, ワイヤーコード, ワイヤー数量, ワイヤー資料"),
            (Lines{"1|2|1|0|1|2.5|'1'|' '|0|0|0|0|0|' '|0|0", "1|2|2|1|0|0|' '|'A'|1|0.4|0|0|0|' '|0|0",
                   "1|2|4|3|0|0|' '|' '|0|0|10|1|0.4|' '|0|0", "1|2|5|6|0|0|' '|' '|0|0|0|0|0|'2'|1|0.4",
                   "3|4|1|0|1|2.5|'1'|' '|0|0|0|0|0|' '|0|0", "3|4|2|1|0|0|' '|'C'|1|0.4|0|0|0|' '|0|0",
                   "3|4|4|3|0|0|' '|' '|0|0|10|1|0.4|' '|0|0", "3|4|5|6|0|0|' '|' '|0|0|0|0|0|'2'|1|0.4"}));
}

struct UnitCase {
  const char* name;
  const char* unit;
  const char* perUnit;
};
class MiscDataUnits : public MiscData, public testing::WithParamInterface<UnitCase> {};
TEST_P(MiscDataUnits, ConcretePerUnit) {
  // 1.25 m³ over L1 2.5 m (and L2 2.0 m).
  item({{"単位", s(GetParam().unit)}, {"長さ２", s(" 2000")}, {"コンクリート数量", s("   125")}});
  build();
  EXPECT_EQ(results("コンクリート数量, コンクリート資料 FROM 雑資料計算 WHERE 部材コード = 1 --"), Lines{std::string("1.25|") + GetParam().perUnit});
}
INSTANTIATE_TEST_SUITE_P(Misc, MiscDataUnits,
                         testing::Values(UnitCase{"Length", "1", "0.5"}, UnitCase{"Blank", " ", "0.5"}, UnitCase{"Area", "2", "0.25"},
                                         UnitCase{"Piece", "3", "1.25"}, UnitCase{"Other", "4", "0"}),
                         [](const auto& i) { return std::string(i.param.name); });

// A row that gives its own 単位 (the list checks report it) divides its quantities by that unit;
// the header's unit still holds for the item's bars and for the take-off's measure.
struct RowUnitCase {
  const char* name;
  const char* headUnit;
  const char* rowUnit;
  const char* concretePer;
  const char* formworkPer;
  const char* barPer;
  std::vector<std::string> skipped;
};
class MiscDataRowUnits : public MiscData, public testing::WithParamInterface<RowUnitCase> {};
TEST_P(MiscDataRowUnits, EachRowByItsOwnUnit) {
  // The header: 1.25 m³ and 2.50 m² over L1 2.5 m (no L2); the second row 1.00 m³, 1.00 m² and a
  // bar of 2.50 m.
  item({{"単位", s(GetParam().headUnit)}, {"コンクリート数量", s("   125")}, {"型枠数量", s("   250")}});
  add({{"単位", s(GetParam().rowUnit)}, {"コンクリート数量", s("   100")}, {"型枠数量", s("   100")}, {"径１", s("13")},
       {"鉄筋長さ", s("  250")}});
  build();
  const RowUnitCase& c = GetParam();
  EXPECT_EQ(results("部材コード, コンクリート資料, 型枠資料, 鉄筋資料 FROM 雑資料計算 WHERE 部材コード > 0 --"),
            (Lines{std::string("1|") + c.concretePer + "|0|0", std::string("2|0|") + c.formworkPer + "|0",
                   std::string("3|0|0|") + c.barPer}));
  EXPECT_EQ(p.skipped(), c.skipped);
}
INSTANTIATE_TEST_SUITE_P(
    Misc, MiscDataRowUnits,
    testing::Values(RowUnitCase{"SameAsTheHeader", "1", " ", "0.9", "1.4", "1", {}},
                    RowUnitCase{"PerPiece", "1", "3", "1.5", "2", "1", {}},
                    RowUnitCase{"AboveThree", "1", "4", "0.5", "1", "1", {}},
                    RowUnitCase{"PerAreaWithoutL2", "1", "2", "0.5", "1", "1", {"'Z1'|'   2'|'Z79940'|'W'"}},
                    RowUnitCase{"PerLengthUnderPerPiece", "3", "1", "1.65", "2.9", "2.5", {}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(MiscData, BarLinesWithTheirDetailsMergedByTypeGradeAndDiameter) {
  p.addAnchorage("A", "D", 2, 40, "0");
  // 150 cm + 40D of D13 (0.52) = 2.02 a bar, 2 × 3 = 6 bars, 12.12; a second line of the same
  // kind: 1.00 m, 1 bar; a blank diameter gives nothing.
  item({{"径１", s("13")}, {"鉄筋長さ", s("  150")}, {"定着長さ", s("40D")}, {"真数", s("  2")}, {"個所", s(" 3")}});
  add({{"径１", s("  ")}, {"鉄筋長さ", s("  500")}});
  add({{"径１", s("13")}, {"鉄筋長さ", s("  100")}, {"名称", s("CB ")}});
  build();
  EXPECT_EQ(p.dump("SELECT 枝番, 鉄筋名称, 鉄筋タイプ, 材種コード, 鉄筋径, 鉄筋長さ, 定着長さ, 継手箇所, 鉄筋合計長さ, 鉄筋本数, 鉄筋合計数量, "
                   "定尺換算長さ, 定着長さ左 FROM 雑資料鉄筋明細 ORDER BY 枝番"),
            (Lines{"1|''|0|'D'|13|1.5|0.52|1|2.02|6|12.12|0|0.52", "2|'CB'|0|'D'|13|1|0|1|1|1|1|0|0"}));
  // 13.12 in all, per 2.5 m 5.248 → 5.248.
  EXPECT_EQ(results("枝番, 部材コード, 鉄筋数量, 鉄筋資料 FROM 雑資料計算 WHERE 部材コード = 3 --"), Lines{"4|3|13.12|5.248"});
}

TEST_F(MiscData, JointsWeldsAndWires) {
  // Gas 25/22 at " 5" (0.5 a bar) × 4 bars × 2 places; a weld "A" D13 × 3; wire "5" 150 cm × 3 × 2.
  item({{"部材種別", s("G")}, {"径１", s("25")}, {"径２", s("22")}, {"継手箇所", s("  5")}, {"真数", s("  4")}, {"個所", s(" 2")}});
  add({{"部材種別", s("A")}, {"径１", s("13")}, {"真数", s("  3")}});
  add({{"部材種別", s("5")}, {"鉄筋長さ", s("  150")}, {"個所", s(" 3")}, {"倍数", s(" 2")}});
  build();
  EXPECT_EQ(results("部材コード, ガス圧径小, ガス圧径大, ガス圧数量, 溶接コード, 溶接径, 溶接数量, ワイヤーコード, ワイヤー数量 FROM 雑資料計算 "
                    "WHERE 部材コード > 3 --"),
            (Lines{"4|22|25|4|' '|0|0|' '|0", "5|0|0|0|'A'|13|3|' '|0", "6|0|0|0|' '|0|0|'5'|9"}));
}

// The detail line names each list row as it is read: its storey codes and the last mark read in
// its group; the bar moves a step a row. A cancel seen while a group is read leaves all of it out.
TEST_F(MiscData, EachListRowIsShownWithItsStoreysAndTheGroupsMark) {
  struct Recording : platform::progress::NullProgress {
    void item(const std::string& text) override { items.push_back(text); }
    void step() override {
      ++steps;
      if (steps == cancelAt) setCancelFlag(1);
    }
    std::vector<std::string> items;
    int steps = 0, cancelAt = 0;
  };
  item({{"記号", s("Z1")}, {"階１", s(" 1")}, {"階２", s(" 2")}, {"コンクリート数量", s("   100")}});
  add({{"コンクリート数量", s("   100")}});
  add({{"記号", s("Z7")}, {"コンクリート数量", s("   100")}});
  item({{"記号", s("  ")}, {"階１", s(" F")}, {"コンクリート数量", s("   100")}});
  add({{"記号", s("Z8")}, {"コンクリート数量", s("   100")}});
  caches_.storey.KaiKijun_Load(p.conn());
  caches_.teichaku.Teichaku_Load(p.conn());
  Recording progress;
  estimator::calc::misc_data::runMiscDataBuild(p.conn(), progress, p.prompt, caches_, p.band, estimator::calc::writeSkippedRows);
  EXPECT_EQ(progress.items, (Lines{"階ｺｰﾄﾞ1:2 階ｺｰﾄﾞ2:3 記号:Z1", "階ｺｰﾄﾞ1:2 階ｺｰﾄﾞ2:3 記号:Z1", "階ｺｰﾄﾞ1:2 階ｺｰﾄﾞ2:3 記号:Z7",
                                   "階ｺｰﾄﾞ1:1 階ｺｰﾄﾞ2:1 記号:", "階ｺｰﾄﾞ1:1 階ｺｰﾄﾞ2:1 記号:Z8"}));
  EXPECT_EQ(progress.steps, 5);
  EXPECT_EQ(p.dump("SELECT COUNT(*) FROM 雑資料ワーク"), Lines{"5"});

  // Cancelled at the second group's first row: the first group is built, nothing of the second.
  Recording cancelling;
  cancelling.cancelAt = 4;
  estimator::calc::misc_data::runMiscDataBuild(p.conn(), cancelling, p.prompt, caches_, p.band, estimator::calc::writeSkippedRows);
  EXPECT_EQ(cancelling.steps, 4);
  EXPECT_EQ(p.dump("SELECT DISTINCT 階コード１ FROM 雑資料ワーク"), Lines{"2"});
}

TEST_F(MiscData, GroupsAndRowsLeftOutGoToTheErrorList) {
  item({{"記号", s("Z1")}, {"階１", s(" 9")}, {"コンクリート数量", s("   100")}});
  item({{"記号", s("Z2")}, {"階１", s(" 2")}, {"階２", s(" 1")}, {"コンクリート数量", s("   100")}});
  item({{"記号", s("Z3")}, {"長さ１", s("    0")}, {"コンクリート数量", s("   100")}});
  build();
  EXPECT_EQ(p.skipped(), (Lines{"'Z1'|'   1'|'Z79930'|'W'", "'Z1'|'   2'|'Z79930'|'W'", "'Z1'|'   3'|'Z79940'|'W'"}));
  EXPECT_EQ(p.dump("SELECT trim(記号), コンクリート数量, コンクリート資料 FROM 雑資料計算 WHERE 部材コード = 1"), Lines{"'Z3'|1|0"});
}

}  // namespace
