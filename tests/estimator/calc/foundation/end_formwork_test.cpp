// End formwork of C and D ends of foundation beams: the end area by shape, the threshold, the
// formwork kind and the rows of 小口型枠.
#include <gtest/gtest.h>

#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/foundation/foundation_fixture.h"

namespace {

using tests::Fields;
using tests::kSectionG;
using tests::kSectionI;
using Lines = std::vector<std::string>;
namespace fd = estimator::calc::foundation;

using tests::m;

// Checks the formwork that closes C and D ends of foundation beams, at two levels. The area cases
// call the area function directly on a work row filled by column name, with no database. The row
// cases run the whole step and read 小口型枠 through this query, which shows the number, place, kind,
// area, places, multiple and total of each end. A last test covers numbering when the table
// already holds a row.
constexpr const char* kEndColumns =
    "SELECT 連番, 集計先部位コード, 階コード, 接続部位コード, 型枠種別, 通り名称, プルーフＳＥＱ, 超面積, 個所, 倍数, 合計面積, 記号, "
    "躯体区分コード, PC区分コード, PC区分コードサブ FROM 小口型枠 ORDER BY 連番";


// The area is compared as text, so its rounding to two decimals is part of what is tested.
struct AreaCase {
  const char* name;
  Fields section;
  const char* area;
};
class EndArea : public testing::TestWithParam<AreaCase> {};
TEST_P(EndArea, ByShape) {
  fd::WorkRow w;
  // Fields are matched to columns by name, so a name that is no work column is passed over
  // silently and its field stays as the new row had it.
  for (const auto& [name, value] : GetParam().section)
    for (std::size_t f = 0; f < fd::kWorkColumns; ++f)
      if (fd::kWorkColumnNames[f] == name) w[f] = value;
  EXPECT_EQ(fd::Kiso_KoguchiMenseki(w).toString(), GetParam().area);
}
INSTANTIATE_TEST_SUITE_P(
    Shapes, EndArea,
    testing::Values(AreaCase{"G", kSectionG, "0.6"},
                    AreaCase{"H", {{"形状コード", std::string("H")}, {"断面短辺１", m("1.2")}, {"断面長辺１", m("0.1")},
                                   {"断面高さ１", m("0.9")}, {"断面短辺２", m("0.4")}, {"断面高さ２", m("0.6")}}, "0.56"},
                    AreaCase{"I", kSectionI, "0.09"},
                    AreaCase{"IWithoutHeightsUsesH3", {{"形状コード", std::string("I")}, {"断面短辺１", m("1.0")},
                                                       {"断面短辺２", m("0.4")}, {"断面高さ３", m("0.5")}}, "0.15"},
                    AreaCase{"J", {{"形状コード", std::string("J")}, {"断面短辺１", m("1.0")}, {"断面長辺１", m("0.1")},
                                   {"断面高さ１", m("0.6")}, {"断面短辺２", m("0.4")}, {"断面高さ２", m("0.2")}}, "0.11"},
                    AreaCase{"Isolated", {{"形状コード", std::string(" ")}, {"断面短辺１", m("1.0")}, {"断面高さ１", m("1.0")}}, "0"}),
    [](const testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

struct RowCase {
  const char* name;
  Fields list, takeoff;
  const char* threshold;
  Lines expected;
};
class EndRows : public testing::TestWithParam<RowCase> {};
TEST_P(EndRows, Written) {
  tests::FoundationProject p;
  // Replaces the fixture's threshold of 0.5 and has to come before the run that reads it.
  p.conn().exec("UPDATE 物件概要６ SET 減分型枠接続 = ?1", {m(GetParam().threshold)});
  // F2 has a kind of its own and F3 a blank one, so the cases can tell a kind taken from the met
  // footing from the fallback "1".
  p.addIndex(2, "F2", {{"型枠種別", std::string("4")}});
  p.addIndex(2, "F3", {{"型枠種別", std::string(" ")}});
  p.addIndex(2, "K1", GetParam().list);
  p.addRow("K1", "1", GetParam().takeoff);
  p.run();
  EXPECT_EQ(p.dump(kEndColumns), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Ends, EndRows,
    testing::Values(
        RowCase{"GCEndCount2", kSectionG, {{"左端部タイプ", std::string("C")}, {"台数", std::string("2")}}, "0.5",
                {"1|1|2|1|'1'|'X1'|'   1'|0.6|1|2|1.2|'K1'|1|0|0"}},
        RowCase{"AreaEqualToTheThresholdGivesNone", kSectionG, {{"左端部タイプ", std::string("C")}}, "0.6", {}},
        // 0.7 is not a binary fraction: the area and the setting meet as single-precision numbers.
        RowCase{"AreaEqualToAThresholdOfNoExactBinaryFormGivesNone",
                {{"形状コード", std::string("G")}, {"断面短辺１", m("1.0")}, {"断面高さ１", m("0.9")},
                 {"断面短辺２", m("0.6")}, {"断面高さ２", m("0.5")}},
                {{"左端部タイプ", std::string("C")}}, "0.7", {}},
        RowCase{"IBelowTheThreshold", kSectionI, {{"右端部タイプ", std::string("D")}}, "0.5", {}},
        RowCase{"IAtThreshold0TwoPlaces", kSectionI, {{"右端部タイプ", std::string("D")}}, "0",
                {"1|1|2|1|'1'|'X1'|'   1'|0.09|2|1|0.18|'K1'|1|0|0"}},
        RowCase{"EAndFEndsGiveNone", kSectionG, {{"左端部タイプ", std::string("E")}, {"右端部タイプ", std::string("F")}}, "0", {}},
        RowCase{"IsolatedFootingsGiveNone", {}, {{"左端部タイプ", std::string("C")}}, "0", {}},
        RowCase{"TwoCEndsLeftFirstWithTheirKindsAndDivisions", kSectionG,
                {{"左端部タイプ", std::string("C")}, {"左端部記号寸法", std::string("F2")}, {"右端部タイプ", std::string("C")},
                 {"右端部記号寸法", std::string("F3")}, {"右端部小口型枠種別", std::string("7")}, {"躯体区分", std::string(" 2")},
                 {"左端部小口型枠躯体区分", std::string(" 3")}},
                "0.5",
                {"1|1|2|1|'4'|'X1'|'   1'|0.6|1|1|0.6|'K1'|3|0|0", "2|1|2|1|'7'|'X1'|'   1'|0.6|1|1|0.6|'K1'|2|0|0"}},
        RowCase{"AMetFootingWithoutAKindGives1", kSectionG, {{"左端部タイプ", std::string("D")}, {"左端部記号寸法", std::string("F3")}}, "0.5",
                {"1|1|2|1|'1'|'X1'|'   1'|0.6|1|1|0.6|'K1'|1|0|0"}}),
    [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST(FoundationEndFormwork, NumbersOnFromTheTable) {
  tests::FoundationProject p;
  p.conn().exec("INSERT INTO 小口型枠 (連番) VALUES (9)");
  p.addIndex(2, "K1", kSectionG);
  p.addRow("K1", "1", {{"左端部タイプ", std::string("C")}});
  p.run();
  // The new row takes the highest number plus one, and the row that was there stays.
  EXPECT_EQ(p.dump("SELECT 連番 FROM 小口型枠 ORDER BY 連番"), (Lines{"9", "10"}));
}

}  // namespace
