/*
 * Tests the two stock length passes. Cal_Edit reads the bar rows of 計算 and writes pieces, a length
 * and a count, to 定尺集計 within the limits of 計算情報 and the rounding steps of the band. Cal_Sum then
 * builds the totals by element and storey, by element and by storey, with the rebar lines taken
 * from those pieces. The Cal_Sum tests insert pieces directly, so they don't depend on the
 * cutting.
 */
#include "estimator/calc/passes/stock_length.h"

#include <gtest/gtest.h>

#include "tests/estimator/calc/column/column_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using platform::numeric::Currency;

// MIN 3.5, MAX 12, band 1 up to 10 m in steps of 0.5, band 2 up to 20 m in steps of 1.
class StockLength : public testing::Test {
 protected:
  // The base state for the tests: stock lengths on and usable limits and steps. A test that needs
  // another setting changes it before calling edit().
  StockLength() {
    auto& c = project.conn();
    c.exec("UPDATE 計算情報 SET 定尺計算有無 = 1, 編集最小長さ = 3.5, 編集最大長さ = 12, 鉄筋小数区分 = 0, 鉄筋集計単位 = 0");
    band.limit[0] = Currency::parse("10");
    band.step[0] = Currency::parse("0.5");
    band.limit[1] = Currency::parse("20");
    band.step[1] = Currency::parse("1");
  }
  // A bar row: type, stock length, bars, places, multiplier; element 6 (vertical) on storey 3.
  void barRow(int type, const char* length, const char* bars, int places = 1, int multiplier = 1, const tests::Fields& extra = {}) {
    tests::Fields f{{"連番", std::int64_t{++serial}},          {"部位コード", std::int64_t{6}},
                    {"階コード", std::int64_t{3}},             {"部材コード", std::int64_t{3}},
                    {"鉄筋タイプ", std::int64_t{type}},        {"材種コード", std::string("A")},
                    {"鉄筋径", std::int64_t{13}},              {"定尺換算長さ", Currency::parse(length)},
                    {"鉄筋本数", Currency::parse(bars)},        {"鉄筋個所", std::int64_t{places}},
                    {"鉄筋倍数", std::int64_t{multiplier}},     {"躯体区分コード", std::int64_t{1}},
                    {"PC区分コード", std::int64_t{0}}};
    // An extra field replaces the default of the same name or is added as a new column, so no
    // column is named twice in the insert.
    for (const auto& x : extra) {
      bool replaced = false;
      for (auto& y : f)
        if (y.first == x.first) {
          y.second = x.second;
          replaced = true;
        }
      if (!replaced) f.push_back(x);
    }
    project.insert("計算", f);
  }
  void edit() { estimator::calc::passes::Cal_Edit(project.conn(), project.progress, band); }
  Lines pieces() { return project.dump("SELECT 編集長さ, 編集本数 FROM 定尺集計 ORDER BY 連番", true); }

  tests::ColumnProject project;
  estimator::shell::KizamiBand band;
  int serial = 0;
};

struct CutCase {
  const char* name;
  int type;
  const char* length;
  const char* bars;
  int places, multiplier;
  // One "length|count" text for each piece line, in the order of 連番.
  Lines expected;
};
class StockLengthCuts : public StockLength, public testing::WithParamInterface<CutCase> {};

TEST_P(StockLengthCuts, PieceLines) {
  const auto& p = GetParam();
  barRow(p.type, p.length, p.bars, p.places, p.multiplier);
  edit();
  EXPECT_EQ(pieces(), p.expected);
}

// Split: ten bars of 15.30 m are 153 m. Half a bar, 7.65 m, goes up to 8 m by the 0.5 step; 19
// pieces cover 152 m, and the last metre becomes one piece of the minimum 3.5 m. Join: 2 m is too
// short, so two make 4 m; 14 m give three of them, and the 2 m left over again become 3.5 m. A
// length already within the limits stays unrounded, and a deduction keeps a positive length with a
// negative count.
INSTANTIATE_TEST_SUITE_P(
    Cases, StockLengthCuts,
    testing::Values(CutCase{"WithinRange", 0, "6.30", "10", 1, 1, {"6.3|10"}},
                    CutCase{"Split", 0, "15.30", "10", 1, 1, {"8|19", "3.5|1"}},
                    CutCase{"Join", 0, "2.00", "7", 1, 1, {"4|3", "3.5|1"}},
                    CutCase{"Deduction", 0, "-6.30", "10", 1, 1, {"6.3|-10"}},
                    CutCase{"WholeBarOfAnotherType", 2, "4.25", "2", 3, 1, {"4.25|6"}},
                    CutCase{"CountRoundedUpThenToWhole", 0, "6.30", "2.34", 1, 1, {"6.3|2"}},
                    CutCase{"CountHalfUp", 0, "6.30", "2.5", 1, 1, {"6.3|3"}},
                    CutCase{"ZeroLengthAfterCut", 0, "0.0001", "0", 1, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StockLength, SlabDataRowsCutTheirTotalLengthRoundedToTheBand) {
  barRow(0, "6.30", "1", 1, 1, {{"資料拾い", std::int64_t{1}}, {"鉄筋合計長さ", Currency::parse("6.7")}});
  edit();
  // The total length 6.7 is cut rather than the 6.30 of 定尺換算長さ, and it goes up to the next half
  // metre, 7.
  EXPECT_EQ(pieces(), (Lines{"7|1"}));
}

TEST_F(StockLength, StoreyDivisionAndEmptyColumns) {
  barRow(0, "6.30", "1", 1, 1, {{"部位コード", std::int64_t{7}}});
  barRow(0, "6.30", "1", 1, 1, {{"部位コード", std::int64_t{7}}, {"階コード", std::int64_t{1}}});
  barRow(0, "6.30", "1", 1, 1, {{"躯体区分コード", platform::db::Value()}, {"PC区分コード", platform::db::Value()}});
  edit();
  // Element 7 is booked one storey down, from 3 to 2, but storey 1 stays 1; the vertical element 6
  // keeps its storey. Null division and PC codes are written as 1 and 0.
  EXPECT_EQ(project.dump("SELECT 連番, 部位コード, 階コード, 躯体区分コード, PC区分コード FROM 定尺集計 ORDER BY 連番"),
            (Lines{"1|7|2|1|0", "2|7|1|1|0", "3|6|3|1|0"}));
}

TEST_F(StockLength, UnusableSettingsFailNamingThem) {
  barRow(0, "6.30", "1");
  project.conn().exec("UPDATE 計算情報 SET 編集最大長さ = 0");
  try {
    edit();
    // FAIL() records the failure and returns from the test, so it is reached just when edit() does
    // not throw.
    FAIL();
  } catch (const estimator::calc::passes::StockLengthSettingError& e) {
    EXPECT_NE(std::string(e.what()).find("編集最大長さ"), std::string::npos);
  }
  // The maximum is put back first, so that the second error can come from nothing but the band's
  // step.
  project.conn().exec("UPDATE 計算情報 SET 編集最大長さ = 12");
  band.step[1] = Currency();
  project.conn().exec("DELETE FROM 計算");
  barRow(0, "22", "1");  // halves of 11 m fall in band 2
  try {
    edit();
    FAIL();
  } catch (const estimator::calc::passes::StockLengthSettingError& e) {
    EXPECT_NE(std::string(e.what()).find("鉄筋きざみ"), std::string::npos) << e.what();
  }
}

TEST_F(StockLength, OffWritesNothing) {
  project.conn().exec("UPDATE 計算情報 SET 定尺計算有無 = 0");
  barRow(0, "6.30", "1");
  edit();
  EXPECT_TRUE(pieces().empty());
}

class StockLengthTotals : public StockLength, public testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(StockLengthTotals, PiecesReplaceTheRebarLines) {
  auto& c = project.conn();
  c.exec("UPDATE 計算情報 SET 鉄筋小数区分 = ?1", {std::int64_t{GetParam().first}});
  c.exec("DELETE FROM 物件単重");
  c.exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('A', 13, 1.56)");
  // The pieces of diameter 13 come to 8 × 19 + 3.5 = 155.5 m. At 1.56 kg a metre that is 242.58
  // kg, or 0.243 t to three decimals and 0.24 t to two. Diameter 16 has no row in 物件単重, so it
  // keeps its length with a quantity of 0.
  c.exec("INSERT INTO 定尺集計 (連番, 鉄筋タイプ, 部位コード, 階コード, 材種コード, 鉄筋径, 編集長さ, 編集本数, 躯体区分コード, PC区分コード) "
         "VALUES (1, 0, 6, 3, 'A', 13, 8.0, 19, 1, 0), (2, 0, 6, 3, 'A', 13, 3.5, 1, 1, 0), (3, 0, 6, 1, 'A', 16, 2, 1, 1, 0)");
  c.exec("INSERT INTO 部位階別集計 (部位コード, 階コード, 部材コード, 連番, 地下地上区分, コンクリート強度, 型枠種別, 鉄筋タイプ, 材種コード, 鉄筋径, "
         "数量, 鉄筋長さ, 躯体区分コード, PC区分コード) VALUES (6, 3, 1, 1, 1, 'B', ' ', 0, ' ', 0, 5, 0, 1, 0), "
         "(6, 3, 3, 2, 1, ' ', ' ', 0, 'A', 13, 9, 99, 1, 0)");
  estimator::calc::passes::Cal_Sum(c, 2);
  // The concrete line is carried over with its 5, while the old rebar line with 9 and 99 is gone.
  // The new rebar lines follow, ordered by storey.
  EXPECT_EQ(project.dump("SELECT 連番, 階コード, 部材コード, 地下地上区分, 材種コード, 鉄筋径, 鉄筋長さ, 数量 FROM 部位階別集計定尺 ORDER BY 連番", true),
            (Lines{"1|3|1|1|' '|0|0|5", "2|1|3|0|'A'|16|2|0", std::string("3|3|3|1|'A'|13|155.5|") + GetParam().second}));
  EXPECT_EQ(project.dump("SELECT 部位コード, 部材コード, 連番, 鉄筋長さ, 数量, ロス率 FROM 部位別集計定尺 ORDER BY 連番", true),
            (Lines{"6|1|1|0|5|0", "6|3|2|155.5|" + std::string(GetParam().second) + "|0", "6|3|3|2|0|0"}));
  EXPECT_EQ(project.dump("SELECT 階コード, 部材コード, 地下地上区分, 数量, ロス率 FROM 階別集計定尺 ORDER BY 連番", true),
            (Lines{"1|3|0|0|0", "3|1|1|5|0", std::string("3|3|1|") + GetParam().second + "|0"}));
}

INSTANTIATE_TEST_SUITE_P(Decimals, StockLengthTotals, testing::Values(std::pair{0, "0.24"}, std::pair{1, "0.243"}));

}  // namespace
