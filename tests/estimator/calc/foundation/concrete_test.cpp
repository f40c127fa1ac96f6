// Concrete rows of a work row: the body pieces by shape, the pieces E ends add back and the
// run-on pieces of F ends of I and J beams.
#include <gtest/gtest.h>

#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/foundation/foundation_fixture.h"

namespace {

using tests::Fields;
using tests::kSectionG;
using tests::kSectionI;
using tests::withFields;
using Lines = std::vector<std::string>;
using tests::m;

// Runs the foundation step on one list row and one take-off row per case and compares the concrete
// rows it leaves in 計算 with expected text. Each case overrides fields of the fixture's standard
// footing 2.0 × 2.0 × 0.8 and of its take-off row, so an empty pair tests the defaults. An
// expected row is the stored factors and their product, and an empty list means the step must
// write no concrete at all. Row order counts: body pieces come first, then the pieces of the ends.
struct ConcreteCase {
  const char* name;
  Fields list, takeoff;
  Lines expected;  // コンクリート高さ|巾|長さ|倍数|数量 per row
};

// A G beam 1.2 wide, 0.9 deep, its top 0.6 of it 0.4 wide; an I beam 1.0 wide, 0.5 deep, 0.2
// of it the 0.4 beam.

class ConcreteCases : public testing::TestWithParam<ConcreteCase> {};

TEST_P(ConcreteCases, Rows) {
  tests::FoundationProject p;
  // F2 is written for each case, but it matters just where a take-off row names it as the footing
  // its end meets. Half of its widths, 0.75 and 0.2, are what a G beam loses at such an end.
  p.addIndex(2, "F2", {{"断面短辺１", m("1.5")}, {"断面短辺２", m("0.4")}});  // what E ends meet
  p.addIndex(2, "K1", GetParam().list);
  // Storey "1" is code 2 in the fixture, which is the storey of both list rows.
  p.addRow("K1", "1", GetParam().takeoff);
  p.run();
  // 部材コード 1 picks the concrete rows; the formwork of the same run lies in the same table under 2.
  EXPECT_EQ(p.dump("SELECT コンクリート高さ, コンクリート巾, コンクリート長さ, コンクリート倍数, コンクリート数量 FROM 計算 "
                   "WHERE 部材コード = 1 ORDER BY 連番"),
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ConcreteCases,
    testing::Values(
        ConcreteCase{"Standard", {}, {}, {"2|2|0.8|1|3.2"}},
        ConcreteCase{"StandardCount3RoundedAfter", {{"断面短辺１", m("1.11")}, {"断面長辺１", m("1.11")}, {"断面高さ１", m("0.5")}},
             {{"台数", std::string("3")}}, {"1.11|1.11|0.5|3|1.85"}},
        ConcreteCase{"SlopedTop",
             {{"断面高さ２", m("0.3")}, {"断面短辺２", m("0.6")}, {"断面長辺２", m("0.6")}}, {},
             {"2|2|0.5|1|2", "0.05|1|11.12|1|0.56"}},
        ConcreteCase{"NegativeSlopeHeightGivesNone", {{"断面高さ２", m("-0.1")}}, {}, {}},
        ConcreteCase{"UnknownShapeGivesNone", {{"形状コード", std::string("K")}}, {}, {}},
        ConcreteCase{"A", {{"形状コード", std::string("A")}}, {}, {"1|2|0.8|1|1.6"}},
        ConcreteCase{"B", {{"形状コード", std::string("B")}, {"断面短辺２", m("1.0")}, {"断面長辺２", m("1.0")}}, {},
             {"2|2|0.8|1|3.2", "-0.5|1|0.8|1|-0.4"}},
        ConcreteCase{"C", {{"形状コード", std::string("C")}, {"断面短辺２", m("1.0")}, {"断面長辺２", m("1.0")}}, {},
             {"2|2|0.8|1|3.2", "-1|0.5|0.8|1|-0.4"}},
        ConcreteCase{"D", {{"形状コード", std::string("D")}, {"断面短辺２", m("1.0")}, {"断面長辺２", m("1.0")}}, {},
             {"0.8|1|3|1|2.4"}},
        ConcreteCase{"E", {{"形状コード", std::string("E")}, {"断面長辺２", m("1.0")}}, {}, {"1|3|0.8|1|2.4"}},
        ConcreteCase{"F", {{"形状コード", std::string("F")}, {"断面短辺２", m("1.0")}, {"断面長辺２", m("1.0")}}, {},
             {"0.8|1|3.5|1|2.8"}},
        ConcreteCase{"GBothEndsE", kSectionG,
             {{"芯寸法", std::string(" 6000")}, {"左端部タイプ", std::string("E")}, {"左端部記号寸法", std::string("F2")},
              {"右端部タイプ", std::string("E")}, {"右端部記号寸法", std::string("F2")}},
             {"0.3|1.2|4.5|1|1.62", "0.6|0.4|5.6|1|1.34", "0.3|1.2|0.75|1|0.27", "0.6|0.4|0.2|1|0.05", "0.3|1.2|0.75|1|0.27",
              "0.6|0.4|0.2|1|0.05"}},
        ConcreteCase{"GZeroLengthBodyWrittenEndPiecesNot", kSectionG,
             {{"左端部タイプ", std::string("E")}, {"左端部記号寸法", std::string("NONE")}},
             {"0.3|1.2|0|1|0", "0.6|0.4|0|1|0"}},
        ConcreteCase{"H", withFields(kSectionG, {{"形状コード", std::string("H")}, {"断面長辺１", m("0.1")}}), {{"芯寸法", std::string(" 5000")}},
             {"0.2|1.2|5|1|1.2", "0.1|0.8|5|1|0.4", "0.6|0.4|5|1|1.2"}},
        ConcreteCase{"ILeftRunOn", kSectionI, {{"芯寸法", std::string(" 6000")}, {"左端部タイプ", std::string("F")}, {"左端部記号寸法", std::string(" 500")}},
             {"0.3|0.6|6.5|1|1.17", "0.3|0.4|0.5|1|0.06"}},
        ConcreteCase{"IWithoutHeightsUsesH3",
             withFields(kSectionI, {{"断面高さ１", m("0")}, {"断面高さ２", m("0")}, {"断面高さ３", m("0.25")}}), {{"芯寸法", std::string(" 4000")}},
             {"0.25|0.6|4|1|0.6"}},
        ConcreteCase{"JBothE",
             {{"形状コード", std::string("J")}, {"断面短辺１", m("1.0")}, {"断面長辺１", m("0.1")}, {"断面高さ１", m("0.6")},
              {"断面短辺２", m("0.4")}, {"断面高さ２", m("0.2")}},
             {{"芯寸法", std::string(" 6000")}, {"左端部タイプ", std::string("E")}, {"左端部記号寸法", std::string("F2")}},
             {"0.3|0.6|5.25|1|0.95", "0.1|0.3|5.53|1|0.17", "0.3|0.3|1.5|1|0.14", "0.05|0.3|0.95|1|0.01"}}),
    [](const testing::TestParamInfo<ConcreteCase>& info) { return std::string(info.param.name); });

}  // namespace
