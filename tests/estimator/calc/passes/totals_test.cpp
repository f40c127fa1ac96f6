/*
 * Drives the totals pass over a small project database: tests insert rows into 計算 or 外構計算, run the
 * pass with kind 0 or 1, and compare the totals tables with literal lines. The fixture supplies
 * the project, one known bar weight and the callbacks, so a result follows from the rows and
 * settings a test adds. Tests that check exterior rows run kind 0 first and kind 1 after it on the
 * same database, as numbering carries on between them. The last tests leave the fixture: the name
 * master is read through a catalogue of real files, and the label and rounding functions are
 * called directly.
 */
#include "estimator/calc/passes/totals/totals_pass.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "estimator/calc/passes/totals/exact_money.h"
#include "estimator/calc/passes/totals/totals_steps.h"
#include "platform/db/catalogue.h"
#include "platform/db/server_root.h"
#include "tests/estimator/calc/column/column_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;
using platform::db::Value;
using platform::numeric::Currency;
namespace totals = estimator::calc::passes::totals;

// The column tests' project (storeys F, 1, 2, 3, 4 = codes 1 to 5, so the storey named "1" is
// code 2; elements 6 and 10 vertical, the others horizontal), with bar A/13 of 0.995 kg/m.
class Totals : public testing::Test {
 protected:
  // The weight, loss and material tables are emptied before the single A/13 entries go in. A bar
  // of another diameter therefore has no unit weight, and a loss rate exists where a test inserts
  // one. Both settings at 0 mean tonnes to two decimals.
  Totals() {
    auto& c = project.conn();
    c.exec("UPDATE 計算情報 SET 鉄筋小数区分 = 0, 鉄筋集計単位 = 0");
    c.exec("DELETE FROM 物件単重");
    c.exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('A', 13, 0.995)");
    c.exec("DELETE FROM 物件ロス率");
    c.exec("DELETE FROM 物件概要３鉄筋");
    c.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称, 鉄筋区分) VALUES ('A', 'SD345', 1)");
    c.exec("UPDATE 部位名称 SET 垂直水平指示 = 2 WHERE 部位コード = 15");
  }
  // One result row of 計算 (or 外構計算) with the given fields.
  void result(const tests::Fields& fields, const std::string& table = "計算") {
    // The serial is shared by both tables, so 連番 keeps rising whichever table a row goes to. A
    // passed field replaces the default of the same name instead of being appended, so that the
    // insert does not name a column twice.
    tests::Fields f{{"連番", std::int64_t{++serial_}}, {"躯体区分コード", std::int64_t{1}}, {"PC区分コード", std::int64_t{0}}};
    for (const auto& x : fields) {
      bool replaced = false;
      for (auto& y : f)
        if (y.first == x.first) {
          y.second = x.second;
          replaced = true;
        }
      if (!replaced) f.push_back(x);
    }
    project.insert(table, f);
  }
  // The storey is the one stored before the pass moves horizontal members down, and the length
  // goes into 鉄筋数量; turning it into a weight is left to the pass.
  void bar(int element, int storey, const char* length, const std::string& table = "計算") {
    result({{"部位コード", std::int64_t{element}}, {"階コード", std::int64_t{storey}}, {"部材コード", std::int64_t{3}},
            {"鉄筋タイプ", std::int64_t{0}}, {"材種コード", std::string("A")}, {"鉄筋径", std::int64_t{13}},
            {"鉄筋数量", Currency::parse(length)}},
           table);
  }
  void concrete(int element, int storey, const char* quantity, const std::string& table = "計算") {
    result({{"部位コード", std::int64_t{element}}, {"階コード", std::int64_t{storey}}, {"部材コード", std::int64_t{1}},
            {"コンクリート強度", std::string("B")}, {"コンクリート数量", Currency::parse(quantity)}},
           table);
  }
  void run(int kind) { run(kind, project.progress); }
  void run(int kind, platform::progress::ProgressSink& progress) {
    // The first callback returns names when it is called, so a test may fill the list until it
    // runs the pass. The second appends to greyed, which is not cleared between runs: two runs
    // leave the sequence twice.
    totals::BuikaiBetu_Syukei(project.conn(), progress, project.prompt,
                              {kind, 2, [this](platform::db::Connection&) { return names; }, [this](int l) { greyed.push_back(l); }});
  }
  Lines rows(const std::string& sql) { return project.dump(sql, true); }

  tests::ColumnProject project;
  std::vector<totals::ConcreteName> names;
  std::vector<int> greyed;
  int serial_ = 0;
};

struct WeightCase {
  int decimals, unit;
  const char* quantity;
};
class RebarWeights : public Totals, public testing::WithParamInterface<WeightCase> {};

TEST_P(RebarWeights, SummedLengthTimesUnitWeightRoundedOnce) {
  project.conn().exec("UPDATE 計算情報 SET 鉄筋小数区分 = ?1, 鉄筋集計単位 = ?2",
                      {std::int64_t{GetParam().decimals}, std::int64_t{GetParam().unit}});
  // The two lengths add up to 1234.5 m, and 1234.5 × 0.995 is 1228.3275 kg. 鉄筋長さ keeps the summed
  // length whatever unit the quantity is given in.
  bar(6, 3, "1000");
  bar(6, 3, "234.5");
  run(0);
  EXPECT_EQ(rows("SELECT 数量, 鉄筋長さ FROM 部位階別集計"), (Lines{std::string(GetParam().quantity) + "|1234.5"}));
}

// Unit 0 is tonnes, 1 is kilograms and 2 leaves the length unweighted. Decimals 0 gives two places
// and 1 gives three: 1.2283275 t becomes 1.23 or 1.228, and 1228.3275 kg becomes 1228.33 or
// 1228.328.
INSTANTIATE_TEST_SUITE_P(Units, RebarWeights,
                         testing::Values(WeightCase{0, 0, "1.23"}, WeightCase{1, 0, "1.228"}, WeightCase{0, 1, "1228.33"},
                                         WeightCase{1, 1, "1228.328"}, WeightCase{0, 2, "1234.5"}));

TEST_F(Totals, WithoutCalculationConditionsRebarIsInTonnesToTwoDecimals) {
  // With no settings row the pass falls back to the same result as both settings at 0. This
  // differs from a row whose 鉄筋小数区分 is NULL, which makes the pass throw.
  project.conn().exec("DELETE FROM 計算情報");
  bar(6, 3, "1234.5");
  run(0);
  EXPECT_EQ(rows("SELECT 数量 FROM 部位階別集計"), (Lines{"1.23"}));
}

// An empty unit is tonnes; an empty decimals setting is refused, naming it, and nothing is totalled.
TEST_F(Totals, AnEmptyRebarDecimalsSettingIsRefused) {
  project.conn().exec("UPDATE 計算情報 SET 鉄筋集計単位 = NULL");
  bar(6, 3, "1234.5");
  run(0);
  EXPECT_EQ(rows("SELECT 数量 FROM 部位階別集計"), (Lines{"1.23"}));
  project.conn().exec("UPDATE 計算情報 SET 鉄筋小数区分 = NULL");
  try {
    run(0);
    ADD_FAILURE() << "totalled with an empty 鉄筋小数区分";
  } catch (const totals::TotalsError& e) {
    EXPECT_STREQ(e.what(), "計算情報の鉄筋小数区分が空です");
  }
}

TEST_F(Totals, HorizontalMembersGoOneStoreyDownAndMerge) {
  // Storey 1 is the lowest a horizontal member goes to, so this row stays there and meets the one
  // coming down from storey 2: 1.5 + 2.25 = 3.75. The row on storey 5 ends on 4. 地下地上区分 is 0 for
  // storeys 0 and 1 and 1 for storeys 4 and 5 in the rows expected below.
  concrete(7, 1, "1.5");
  concrete(7, 2, "2.25");
  concrete(7, 5, "3");
  concrete(6, 5, "4");   // vertical: stays
  concrete(15, 3, "5");  // indicator 2: storey 0
  run(0);
  EXPECT_EQ(rows("SELECT 部位コード, 階コード, 連番, 地下地上区分, コンクリート強度, 数量 FROM 部位階別集計 ORDER BY 連番"),
            (Lines{"6|5|1|1|'B'|4", "7|1|2|0|'B'|3.75", "7|4|3|1|'B'|3", "15|0|4|0|'B'|5"}));
  EXPECT_EQ(greyed, (std::vector<int>{22, 23, 24, 25}));
  EXPECT_TRUE(project.prompt.shown.empty());
}

// Codes that differ only as the text collation folds them: a pass groups them, under the code of
// the group's first row; the regrouping of the storeys moved down keeps them apart and orders
// them bytewise, as its copy of the rows compares them.
TEST_F(Totals, CodesFoldInAPassAndStayApartInTheRegrouping) {
  auto slab = [&](int storey, const char* grade, const char* quantity) {
    result({{"部位コード", std::int64_t{7}}, {"階コード", std::int64_t{storey}}, {"部材コード", std::int64_t{1}},
            {"コンクリート強度", std::string(grade)}, {"コンクリート数量", Currency::parse(quantity)}});
  };
  // The first two rows fold together on storey 3 as 1 + 2 = 3, keep the first row's "b" and move
  // to storey 2. The other two meet on storey 1 only after the move, where "B" and "b" stay
  // separate and "B" sorts first by its byte value.
  slab(3, "b", "1");
  slab(3, "B  ", "2");
  slab(1, "B", "1.5");
  slab(2, "b", "2.25");
  run(0);
  EXPECT_EQ(rows("SELECT 階コード, コンクリート強度, 数量 FROM 部位階別集計 ORDER BY 連番"),
            (Lines{"1|'B'|1.5", "1|'b'|2.25", "2|'b'|3"}));
}

TEST_F(Totals, AMissingUnitWeightListsTheBarsAndKeepsThemOutOfTheTotals) {
  // The diameter is changed to 16 before the concrete row is added, leaving the bar without a unit
  // weight. The mismatch list shows storey 3 as stored, not the storey below that a horizontal
  // member is totalled under.
  bar(7, 3, "10");
  project.conn().exec("UPDATE 計算 SET 鉄筋径 = 16");
  concrete(7, 3, "1");
  run(0);
  EXPECT_EQ(rows("SELECT キー, 部位コード, 階コード, 鉄筋タイプ, 材種コード, 鉄筋径, 数量 FROM 単重アンマッチ"),
            (Lines{"1|7|3|0|'A'|16|10"}));
  EXPECT_EQ(rows("SELECT 部材コード FROM 部位階別集計"), (Lines{"1"}));
  // The exterior call numbers its mismatches on.
  bar(7, 4, "2", "外構計算");
  project.conn().exec("UPDATE 外構計算 SET 鉄筋径 = 19");
  run(1);
  EXPECT_EQ(rows("SELECT キー, 階コード, 鉄筋径 FROM 単重アンマッチ ORDER BY キー"), (Lines{"1|3|16", "2|4|19"}));
}

TEST_F(Totals, ExcludedRowsReachNoTotal) {
  // Two separate grounds for exclusion are covered: the first row is marked by コンクリート識別 = 1, and
  // the second, inserted after that update, has an unmarked quantity of zero.
  concrete(6, 3, "1");
  project.conn().exec("UPDATE 計算 SET コンクリート識別 = 1");
  concrete(6, 3, "0");
  run(0);
  EXPECT_TRUE(rows("SELECT * FROM 部位階別集計").empty());
  EXPECT_TRUE(rows("SELECT * FROM 部位別集計").empty());
}

TEST_F(Totals, ANegativeTotalWarnsOnceAndIsWritten) {
  // Two totals on different storeys are negative, yet one message is expected, so the warning
  // belongs to the table and not to the row. It does not stop the pass: both values are still
  // stored, and the exterior run warns with its own text.
  concrete(6, 3, "-1");
  concrete(6, 4, "-2");
  run(0);
  ASSERT_EQ(project.prompt.shown.size(), 1u);
  EXPECT_EQ(project.prompt.shown[0].text, "部位階別集計で数量がマイナスのデータがあります。\r印刷結果を確認してください。");
  EXPECT_EQ(rows("SELECT 数量 FROM 部位階別集計 ORDER BY 連番"), (Lines{"-1", "-2"}));
  concrete(6, 3, "-1", "外構計算");
  run(1);
  EXPECT_EQ(project.prompt.shown.back().text, "外構集計で数量がマイナスのデータがあります。\r印刷結果を確認してください。");
}

TEST_F(Totals, ElementTotalsKeepBarLengthsApartAndCarryTheLossRate) {
  project.conn().exec("INSERT INTO 物件ロス率 (材種コード, 径, ロス率) VALUES ('A', 13, 3)");
  bar(6, 3, "100");
  bar(6, 4, "200");
  bar(6, 5, "100");
  run(0);
  // Here 鉄筋長さ is part of the grouping, not a sum. The 100 m bars of storeys 3 and 5 share a row
  // that still says 100 while its quantity covers 200 m (0.199 t, so 0.2); the 200 m bar gets a
  // second row.
  EXPECT_EQ(rows("SELECT 部位コード, 部材コード, 連番, 数量, 鉄筋長さ, ロス率 FROM 部位別集計 ORDER BY 連番"),
            (Lines{"6|3|1|0.2|100|3", "6|3|2|0.2|200|3"}));
  EXPECT_EQ(rows("SELECT 階コード, 地下地上区分, 数量 FROM 階別集計 ORDER BY 連番"), (Lines{"3|1|0.1", "4|1|0.2", "5|1|0.1"}));
  // The member total drops both storey and length: 400 m × 0.995 is 0.398 t, shown as 0.4. Adding
  // the 3 percent loss gives 0.41 at two decimals.
  EXPECT_EQ(rows("SELECT キー, 部材コード, 材料名称, 規格名称, 数量, 単位, 材種コード, ロス率, 所要数量 FROM 部材別集計"),
            (Lines{"1|3|'異形鉄筋'|'SD345 D13'|0.4|'ｔ'|'A'|3|0.41"}));
}

// The bar letter follows the run's international flag, read once with its conditions; without
// them (or unloaded ones) the pass reads 物件概要１ itself.
TEST_F(Totals, TheBarLetterIsTheRunsInternationalFlag) {
  bar(6, 3, "100");
  auto given = estimator::shell::lookups::ProjectConditions::read(project.conn());
  ASSERT_FALSE(given.internationalBars);
  given.internationalBars = true;
  using Conditions = const estimator::shell::lookups::ProjectConditions*;
  // The first round passes conditions whose flag was changed in memory, not in the database, so
  // the letter T can come only from them. The second passes a null pointer, and the pass reads the
  // project's own flag, giving D.
  for (const Conditions conditions : {Conditions{&given}, Conditions{}}) {
    // Emptied before each run so that the label read below cannot be one left by the previous
    // round.
    project.conn().exec("DELETE FROM 部材別集計");
    totals::BuikaiBetu_Syukei(project.conn(), project.progress, project.prompt, {0, 2, {}, {}, nullptr, conditions});
    EXPECT_EQ(rows("SELECT 規格名称 FROM 部材別集計"), Lines{conditions ? "'SD345 T13'" : "'SD345 D13'"});
  }
}

struct LossCase {
  int decimals;
  bool lossRow;
  const char* required;
};
class MemberLoss : public Totals, public testing::WithParamInterface<LossCase> {};

TEST_P(MemberLoss, RequiredQuantityIsRoundedOnce) {
  project.conn().exec("UPDATE 計算情報 SET 鉄筋小数区分 = ?1, 鉄筋集計単位 = 2", {std::int64_t{GetParam().decimals}});
  // The key is stored as 'A ' while the bar has 'A', so the loss rate must be found despite the
  // trailing blank. 1.234 × 1.03 is 1.27102, which gives 1.27 or 1.271; without a loss row the
  // rate is 0 and just the rounding remains.
  if (GetParam().lossRow) project.conn().exec("INSERT INTO 物件ロス率 (材種コード, 径, ロス率) VALUES ('A ', 13, 3)");
  bar(6, 3, "1.234");
  run(0);
  EXPECT_EQ(rows("SELECT 数量, ロス率, 所要数量 FROM 部材別集計"),
            (Lines{std::string("1.234|") + (GetParam().lossRow ? "3" : "0") + "|" + GetParam().required}));
}

INSTANTIATE_TEST_SUITE_P(Cases, MemberLoss,
                         testing::Values(LossCase{0, true, "1.27"}, LossCase{1, true, "1.271"}, LossCase{0, false, "1.23"},
                                         LossCase{1, false, "1.234"}));

TEST_F(Totals, MemberTotalsNameConcreteFromTheNameMaster) {
  // Strength B has an entry and C has none, so one run shows both the looked-up name and the
  // fallback "コンクリート".
  names = {{"B", "普通ｺﾝｸﾘｰﾄ"}};
  concrete(6, 3, "1");
  result({{"部位コード", std::int64_t{6}}, {"階コード", std::int64_t{3}}, {"部材コード", std::int64_t{1}},
          {"コンクリート強度", std::string("C")}, {"コンクリート数量", Currency::parse("2")}});
  run(0);
  EXPECT_EQ(rows("SELECT 材料名称, 数量, 単位, 所要数量 FROM 部材別集計 ORDER BY キー"),
            (Lines{"'普通ｺﾝｸﾘｰﾄ'|1|'m3'|1", "'コンクリート'|2|'m3'|2"}));
}

TEST_F(Totals, MemberTotalsFailOnABarMaterialWithoutProjectName) {
  // A bar material without an entry in this table has no name for its label, and the pass throws
  // instead of writing a nameless row. Concrete differs, as an unknown strength gets a general
  // name.
  project.conn().exec("DELETE FROM 物件概要３鉄筋");
  bar(6, 3, "10");
  EXPECT_THROW(run(0), totals::TotalsError);
}

TEST_F(Totals, WallSlitsAndAnchorPlatesCloseTheMemberTotals) {
  auto& c = project.conn();
  // Slits are totalled as length times places, across elements' storeys: 2.5 × 2 + 1 × 1 = 6. The
  // wall thickness '180 ' loses its trailing blank in the label "W180*25".
  c.exec("INSERT INTO 壁スリット (ＮＯ, 部位コード, 階コード, 垂直水平, 長さ, 個所, 壁厚, スリット厚, 躯体区分コード, PC区分コード) "
         "VALUES (1, 10, 3, 0, 2.5, 2, '180 ', 25, 1, 0), (2, 10, 4, 0, 1, 1, '180 ', 25, 1, 0)");
  // The second plate row has a count of 0 and must appear in neither table. Neither slits nor
  // plates need a row in 計算, and both get loss rate 0, so the required quantity equals the
  // quantity.
  c.exec("INSERT INTO 定着プレート計算 (連番, 部位コード, 階コード, 部材コード, 鉄筋タイプ, 材種コード, 鉄筋径, 合計個数, 躯体区分コード, "
         "PC区分コード) VALUES (1, 6, 3, 8, 0, 'A', 25, 4, 1, 0), (2, 7, 1, 8, 0, 'A', 25, 0, 1, 0)");
  run(0);
  EXPECT_EQ(rows("SELECT キー, 部材コード, 材料名称, 規格名称, 数量, 単位, 材種コード, ロス率, 所要数量 FROM 部材別集計 ORDER BY キー"),
            (Lines{"1|2|'スリット'|'垂直 W180*25'|6|'ｍ'|' '|0|6", "2|8|'定着プレート'|'D25'|4|'か所'|' '|0|4"}));
  EXPECT_EQ(rows("SELECT 部位コード, 階コード, 部材コード, 連番, 地下地上区分, 鉄筋径, 数量 FROM 定着プレート部位階別集計"),
            (Lines{"6|3|8|1|1|25|4"}));
}

TEST_F(Totals, ExteriorMemberTotalsKeepTheElementsApart) {
  concrete(6, 3, "1", "外構計算");
  concrete(7, 3, "2", "外構計算");
  run(0);
  run(1);
  EXPECT_EQ(rows("SELECT キー, 部位コード, 部材コード, 数量 FROM 外構部材別集計 ORDER BY キー"), (Lines{"1|6|1|1", "2|7|1|2"}));
  EXPECT_EQ(rows("SELECT 部位コード, 階コード, 数量 FROM 外構部位階別集計 ORDER BY 連番"), (Lines{"6|3|1", "7|2|2"}));
  // Concrete from 外構計算 is filed under material code 16, whereas MaterialTotals expects code 1 for
  // the rows of 計算. The slab's storey 3 has become 2, which puts it ahead of the vertical member.
  EXPECT_EQ(rows("SELECT 材料別集計コード, 階コード, 材料名称, 数量 FROM 躯体材料別集計 ORDER BY キー"),
            (Lines{"16|2|'ｺﾝｸﾘｰﾄ'|2", "16|3|'ｺﾝｸﾘｰﾄ'|1"}));
}

TEST_F(Totals, StandsAndHairpinsGroupBySizeWithZeroSumsKept) {
  auto& c = project.conn();
  // Counts 2 and 3 share size and mark, so they merge to 5 and move from storey 5 to 4. The row
  // with count 0 is kept, unlike an anchor plate with no pieces, and stays on storey 1.
  c.exec("INSERT INTO 鉄筋架台計算 (連番, 階コード, 部位コード, 記号, 梁巾, 梁成, 個数, 躯体区分コード) VALUES "
         "(1, 5, 3, 'FG1', 500, 1200, 2, 1), (2, 5, 3, 'FG1', 500, 1200, 3, 1), (3, 1, 3, 'FG2', 400, 900, 0, 1)");
  c.exec("INSERT INTO かんざし筋計算 (連番, 階コード, 部位コード, 記号, 梁巾, 梁成, 個数, 躯体区分コード) VALUES "
         "(1, 3, 7, 'G1', 500, 800, 6, 1)");
  run(0);
  EXPECT_EQ(rows("SELECT 連番, 階コード, 部位コード, 記号, 梁巾, 梁成, 個数 FROM 鉄筋架台集計 ORDER BY 連番"),
            (Lines{"1|1|3|'FG2'|400|900|0", "2|4|3|'FG1'|500|1200|5"}));
  EXPECT_EQ(rows("SELECT 連番, 階コード, 部位コード, 記号, 梁成, 個数 FROM かんざし筋集計"), (Lines{"1|2|7|'G1'|800|6"}));
}

TEST_F(Totals, MaterialTotals) {
  auto& c = project.conn();
  c.exec("DELETE FROM 物件概要３コンクリート");
  concrete(6, 3, "1");
  // The same concrete with PC区分コード 1 must stay out: the expected total is 1, not 8.
  result({{"部位コード", std::int64_t{6}}, {"階コード", std::int64_t{3}}, {"部材コード", std::int64_t{1}}, {"PC区分コード", std::int64_t{1}},
          {"コンクリート強度", std::string("B")}, {"コンクリート数量", Currency::parse("7")}});
  // Element 15 keeps storey 3 here, although the storey totals put it on storey 0; element 7 moves
  // from 3 to 2 as usual. The class name joins "E", the element and the mark, as in "E7G1".
  c.exec("INSERT INTO グラウト (連番, 躯体区分コード, 部位コード, 階コード, 記号, Ｘ寸法, Ｙ寸法, 個所) VALUES "
         "(1, 1, 7, 3, 'G1', 600, 600, 2), (2, 1, 7, 1, 'G1', 600, 600, 1), (3, 1, 15, 3, 'X1', 100, 200, 1)");
  // The two joints above count for the vertical bar and give "縦 D13". Left and right are both 0,
  // so no row for the horizontal bar is expected.
  c.exec("INSERT INTO リレージョイント (躯体区分コード, 部位コード, 階コード, 縦主筋径, 横主筋径, リレージョイント上, リレージョイント左, "
         "リレージョイント右) VALUES (1, 10, 3, 13, 10, 2, 0, 0)");
  run(0);
  run(1);
  EXPECT_EQ(rows("SELECT キー, 階コード, 材料別集計コード, 材料名称, 分類名称, 規格名称, 数量, 単位 FROM 躯体材料別集計 ORDER BY キー"),
            (Lines{"1|3|1|'ｺﾝｸﾘｰﾄ'|' '|''|1|'m3'", "2|1|14|'ｸﾞﾗｳﾄ'|'E7G1'|'600*600'|1|'か所'",
                   "3|2|14|'ｸﾞﾗｳﾄ'|'E7G1'|'600*600'|2|'か所'", "4|3|14|'ｸﾞﾗｳﾄ'|'E15X1'|'100*200'|1|'か所'",
                   "5|3|15|'ﾘﾚｰｼﾞｮｲﾝﾄ'|''|'縦 D13'|2|'本'"}));
}

TEST_F(Totals, StructureRatioTotals) {
  auto& c = project.conn();
  concrete(7, 5, "2");
  // At this point the concrete row is alone in the table, so only it gets the NULLs. The flag then
  // reads as 0 and 階コード元 takes the moved storey, 4. The bar added next is given explicit values,
  // which are carried over unchanged.
  c.exec("UPDATE 計算 SET 構造土間フラグ = NULL, 階コード元 = NULL");
  bar(6, 3, "1234.5");
  c.exec("UPDATE 計算 SET 構造土間フラグ = 1, 階コード元 = 4 WHERE 部材コード = 3");
  bar(7, 3, "5");
  c.exec("UPDATE 計算 SET 鉄筋径 = 16 WHERE 連番 = 3");  // no unit weight: no row
  concrete(15, 2, "1", "外構計算");
  run(0);
  run(1);
  EXPECT_EQ(rows("SELECT 部位コード, 階コード, 部材コード, 連番, 数量, 鉄筋長さ, 構造土間フラグ, 階コード元 FROM 総合構造比率集計 ORDER BY 連番"),
            (Lines{"7|4|1|1|2|0|0|4", "6|3|3|2|1.23|1234.5|1|4", "15|0|1|3|1|0|0|0"}));
}

// Concrete and formwork are read together: every concrete row first, then the formwork rows; a
// row with both counts in each, a row with neither in none.
TEST_F(Totals, StructureRatioFormworkAfterTheConcrete) {
  concrete(7, 5, "2");
  result({{"部位コード", std::int64_t{6}}, {"階コード", std::int64_t{3}}, {"部材コード", std::int64_t{2}},
          {"型枠数量", Currency::parse("3.5")}});
  result({{"部位コード", std::int64_t{6}}, {"階コード", std::int64_t{3}}, {"部材コード", std::int64_t{1}},
          {"コンクリート数量", Currency::parse("1")}, {"型枠数量", Currency::parse("4")}});
  result({{"部位コード", std::int64_t{6}}, {"階コード", std::int64_t{2}}, {"部材コード", std::int64_t{2}},
          {"コンクリート数量", Currency()}, {"型枠数量", Currency()}});
  run(0);
  run(1);
  // Within each part the rows follow element, storey and member, not insertion order. The row
  // holding both counts appears twice, as number 1 with its concrete and number 3 with its
  // formwork.
  EXPECT_EQ(rows("SELECT 部位コード, 階コード, 部材コード, 連番, 数量, 鉄筋長さ, 構造土間フラグ, 階コード元 FROM 総合構造比率集計 ORDER BY 連番"),
            (Lines{"6|3|1|1|1|0|0|3", "7|4|1|2|2|0|0|4", "6|3|1|3|4|0|0|3", "6|3|2|4|3.5|0|0|3"}));
}

// The progress form's three lines as they stand after each change: "title/item/detail".
class ProgressLines : public platform::progress::ProgressSink {
 public:
  void begin(const std::string& title, int, bool) override { set(title_, title); }
  void setCancellable(bool) override {}
  void item(const std::string& text) override { set(item_, text); }
  void detail(const std::string& text) override { set(detail_, text); }
  void step() override {}
  void setValue(int) override {}
  void setPercent(int) override {}
  void end() override { set(item_, ""); }
  int cancelFlag() const override { return 0; }
  void setCancelFlag(int) override {}
  std::vector<std::string> seen;

 private:
  void set(std::string& line, const std::string& text) {
    // A line is remembered even when the combined text has not changed. Only the list skips
    // consecutive repeats, so seen records states of the form and not calls.
    line = text;
    const std::string now = title_ + "/" + item_ + "/" + detail_;
    if (seen.empty() || seen.back() != now) seen.push_back(now);
  }
  std::string title_, item_, detail_;
};

// The totals' own steps are told on the form's third line, the first two left empty.
TEST_F(Totals, TheTotalsStepsAreToldOnTheDetailLine) {
  concrete(6, 3, "1");
  bar(6, 3, "100");
  ProgressLines lines;
  run(0, lines);
  run(1, lines);
  for (const std::string caption : {"部位階別 集計中", "部位別 集計中", "階別 集計中", "部材別 集計中", "躯体材料別 集計中"}) {
    // The leading "//" demands an empty title and an empty item. The loop below rejects the
    // opposite mistake, a caption shown as the title, by testing how each state begins.
    EXPECT_NE(std::find(lines.seen.begin(), lines.seen.end(), "//" + caption), lines.seen.end()) << caption;
    for (const auto& s : lines.seen) EXPECT_NE(s.rfind(caption + "/", 0), 0u) << s;
  }
}

TEST_F(Totals, ACancelledRunStillMakesTheAnchorPlates) {
  project.conn().exec("INSERT INTO 定着プレート計算 (連番, 部位コード, 階コード, 部材コード, 鉄筋タイプ, 材種コード, 鉄筋径, 合計個数, "
                      "躯体区分コード, PC区分コード) VALUES (1, 6, 3, 8, 0, 'A', 25, 4, 1, 0)");
  concrete(6, 3, "1");
  project.progress.begin("", 1, true);
  // With the flag raised the storey totals stay empty, but the plates are still written and the
  // greying callback still gets its four numbers on both runs.
  project.progress.setCancelFlag(1);
  run(0);
  EXPECT_TRUE(rows("SELECT * FROM 部位階別集計").empty());
  EXPECT_EQ(rows("SELECT 数量 FROM 定着プレート部位階別集計"), (Lines{"4"}));
  run(0);  // again: the plates are not written twice
  EXPECT_EQ(rows("SELECT 数量 FROM 定着プレート部位階別集計"), (Lines{"4"}));
  EXPECT_EQ(greyed, (std::vector<int>{22, 23, 24, 25, 22, 23, 24, 25}));
  project.conn().exec("UPDATE 計算情報 SET 鉄筋小数区分 = NULL");  // read by the totals only
  EXPECT_NO_THROW(run(0));
}

// The concrete names of the name master the root holds; a root without one names none (as a
// project file opened outside a root); a name master the root holds but that cannot be read
// fails the totals, naming it, rather than naming every concrete "コンクリート".
TEST(TotalsNameMaster, ReadOrFailNamingIt) {
  using namespace platform::db;
  tests::TempDir dir;
  ServerRoot root{dir.path()};
  root.createFolders();
  Catalogue cat(root, "tester");
  // The connection is local to the lambda, so the file is closed again when its path is returned.
  const auto make = [&](const std::string& name, const std::string& folder, std::vector<std::string> sql) {
    const auto file = root.native(folder) / databaseFileName(name);
    Connection c = Connection::openFile(file, false);
    for (const auto& s : sql) c.exec(s);
    return file;
  };
  make("Q80_物件", ServerFolders::dataDir(), {"CREATE TABLE t (v int)"});
  cat.attach("Q80_物件", FolderKind::Current, ServerFolders::dataDir());
  {
    Connection project = cat.open("Q80_物件");
    EXPECT_TRUE(totals::nameMasterConcreteNames(project).empty());
  }

  const auto master = make("Q80_ＲＣ名称マスター", ServerFolders::mstDir(),
                           {"CREATE TABLE コンクリート名称 (コンクリート強度 varchar(2), ＭＲ名称 varchar(40))",
                            "INSERT INTO コンクリート名称 VALUES ('B ', '普通 24')"});
  cat.attach("Q80_ＲＣ名称マスター", FolderKind::Master, ServerFolders::mstDir());
  {
    Connection project = cat.open("Q80_物件");
    const auto names = totals::nameMasterConcreteNames(project);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].strength + "|" + names[0].name, "B|普通 24");
  }
  // The file goes but its catalogue entry stays. That separates a listed master that cannot be
  // read, which must throw, from one that was not attached, which gave an empty list above.
  std::filesystem::remove(master);
  Connection project = cat.open("Q80_物件");
  try {
    totals::nameMasterConcreteNames(project);
    ADD_FAILURE() << "no error for a name master that cannot be read";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("Q80_ＲＣ名称マスター"), std::string::npos) << e.what();
  }
}

TEST(TotalsLabels, DoubleByteAlignment) {
  struct Case {
    std::string text;
    int n;
    std::string expected;
  };
  // Positions count a Japanese character as two. After 13 letters 鉄 would take positions 14 and 15
  // and straddle the limit, so a blank pushes it on; after 12 letters it fits exactly.
  const std::vector<Case> cases{{"ABCDEFGHIJKLM鉄", 14, "ABCDEFGHIJKLM 鉄"},
                                {"ABCDEFGHIJKL鉄", 14, "ABCDEFGHIJKL鉄"},
                                {"SD345", 14, "SD345"},
                                {"ABCDEFGHIJKLM鉄X", 14, "ABCDEFGHIJKLM 鉄X"}};
  for (const auto& c : cases) EXPECT_EQ(totals::Str_DbcsAlign(c.text, c.n), c.expected) << c.text;
}

TEST(TotalsLabels, BarAndJointLabels) {
  EXPECT_EQ(totals::barLabel("SD345", 0, 13, "D"), "SD345 D13");
  EXPECT_EQ(totals::barLabel("SD345", 1, 13, "D"), "SD345 S-D13");
  EXPECT_EQ(totals::barLabel("SD345", 3, 25, "T"), "SD345 N-T25");
  // The name is aligned and cut to 14 positions, which drops 鉄 and leaves its filler blank. The
  // separator follows, hence two blanks. A shorter name such as "SD345" is not padded.
  EXPECT_EQ(totals::barLabel("ABCDEFGHIJKLM鉄", 1, 13, "D"), "ABCDEFGHIJKLM  S-D13");
  EXPECT_EQ(totals::gasJointLabel(13, 10, "D"), "D13-D10");
  EXPECT_EQ(totals::gasJointLabel(9, 10, "D"), "D9 -D10");
  EXPECT_EQ(totals::jointLabel("SD345", 0, 13, 10, "D"), "SD345 D13-D10");
  EXPECT_EQ(totals::jointLabel("SD345", 3, 13, 10, "T"), "SD345 N-T13-T10");
}

TEST(TotalsMoney, ExactRoundings) {
  EXPECT_EQ(totals::rebarQuantity(Currency::parse("1234.5"), Currency::parse("0.995"), 0, 3).toString(), "1.228");
  EXPECT_EQ(totals::rebarQuantity(Currency::parse("-1234.5"), Currency::parse("0.995"), 0, 2).toString(), "-1.23");
  EXPECT_EQ(totals::withLoss(Currency::parse("1.234"), Currency::parse("3"), 3).toString(), "1.271");
  // Half up on the exact value: 2.675 is not lost to binary rounding.
  EXPECT_EQ(totals::roundScaled(26750, 4, 2).toString(), "2.68");
}

}  // namespace
