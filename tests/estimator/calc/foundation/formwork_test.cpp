// Formwork rows of a work row: runs of equal kind round a footing, the sloped tops against the
// slope threshold, the two sides of a beam and its F and E end faces.
#include <gtest/gtest.h>

#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/foundation/foundation_fixture.h"

namespace {

using tests::Fields;
using tests::kSectionG;
using tests::withFields;
using Lines = std::vector<std::string>;
using tests::m;
using tests::s;

// Runs the foundation step per case and compares the formwork rows of 計算, including cases that
// change the slope standards. Sides of equal kind that follow each other merge into one row, so
// the kinds in the take-off decide how many rows appear. Sloped tops and beam end faces follow the
// vertical faces. Two further tests show when a slope standard with a zero denominator stops the
// step and when it goes unnoticed.
struct FormworkCase {
  const char* name;
  Fields list, takeoff, standards;
  Lines expected;  // 型枠種別|巾|長さ|倍数|数量 per row
};

// A G beam 1.2 wide, 0.9 deep, its top 0.6 of it 0.4 wide, 6 m between the ends; as an H beam
// with a haunch 0.2 high.
const Fields kH{{"形状コード", s("H")}, {"断面短辺１", m("1.2")}, {"断面高さ１", m("0.9")}, {"断面短辺２", m("0.4")},
                {"断面高さ２", m("0.6")}, {"断面長辺１", m("0.2")}};
// On the 2.0 × 2.0 footing each side overhangs (2.0 - 0.6) / 2 = 0.7 and rises 0.3. The slope is
// then √(0.09 + 0.49) = 0.76 wide, with a mean length of (2.0 + 0.6) / 2 = 1.3.
const Fields kSloped{{"断面高さ２", m("0.3")}, {"断面短辺２", m("0.6")}, {"断面長辺２", m("0.6")}};

class FormworkCases : public testing::TestWithParam<FormworkCase> {};

TEST_P(FormworkCases, Rows) {
  tests::FoundationProject p;
  // Without standards the 基礎基準 table stays empty, and the sloped cases show that slopes are then
  // formed.
  if (!GetParam().standards.empty()) p.setStandards(GetParam().standards);
  p.addIndex(2, "F2", {{"断面短辺１", m("1.5")}, {"断面短辺２", m("0.4")}});  // what E ends meet
  p.addIndex(2, "K1", GetParam().list);
  p.addRow("K1", "1", GetParam().takeoff);
  p.run();
  // 部材コード 2 picks the formwork rows out of the table they share with the concrete.
  EXPECT_EQ(p.dump("SELECT 型枠種別, 型枠巾, 型枠長さ, 型枠倍数, 型枠数量 FROM 計算 WHERE 部材コード = 2 ORDER BY 連番"),
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FormworkCases,
    testing::Values(
        FormworkCase{"BoxRunsDoNotWrap", {}, {{"型枠種別１", s("1")}, {"型枠種別２", s("1")}, {"型枠種別３", s("2")}, {"型枠種別４", s("1")}}, {},
             {"'1'|0.8|4|1|3.2", "'2'|0.8|2|1|1.6", "'1'|0.8|2|1|1.6"}},
        FormworkCase{"BoxOneKindOneRun", {}, {}, {}, {"'1'|0.8|8|1|6.4"}},
        FormworkCase{"CountZeroAsOne", {}, {{"台数", s("  0")}}, {}, {"'1'|0.8|8|1|6.4"}},
        FormworkCase{"CountTwo", {}, {{"台数", s("  2")}}, {}, {"'1'|0.8|8|2|12.8"}},
        FormworkCase{"SlopedTopBothPairs", kSloped, {}, {}, {"'1'|0.5|8|1|4", "'1'|0.76|2.6|1|1.98", "'1'|0.76|2.6|1|1.98"}},
        FormworkCase{"SlopedTopKindsDiffer", kSloped, {{"型枠種別３", s("2")}}, {},
             {"'1'|0.5|4|1|2", "'2'|0.5|2|1|1", "'1'|0.5|2|1|1", "'1'|0.76|1.3|1|0.99", "'2'|0.76|1.3|1|0.99",
              "'1'|0.76|2.6|1|1.98"}},
        FormworkCase{"SlopedTopNoLongOverhang", withFields(kSloped, {{"断面長辺２", m("2.0")}}), {}, {}, {"'1'|0.5|8|1|4", "'1'|0.76|4|1|3.04"}},
        // 0.3 / 0.7 is exactly 3 / 7: not steeper.
        FormworkCase{"SlopeEqualToThresholdGivesNone", kSloped, {}, {{"勾配1", std::int64_t{3}}, {"勾配2", std::int64_t{7}}}, {"'1'|0.5|8|1|4"}},
        FormworkCase{"SlopeSteeperThanStandards", kSloped, {}, {{"勾配1", std::int64_t{1}}, {"勾配2", std::int64_t{3}}},
             {"'1'|0.5|8|1|4", "'1'|0.76|2.6|1|1.98", "'1'|0.76|2.6|1|1.98"}},
        // The slope's width rounds the exact root (0.714983…), not the root held at four decimals.
        FormworkCase{"SlopedTopWidthRoundsTheExactRoot",
             {{"断面長辺１", m("2.298")}, {"断面長辺２", m("1.0")}, {"断面高さ２", m("0.3")}, {"断面短辺２", m("2.0")}}, {}, {},
             {"'1'|0.5|8.6|1|4.3", "'1'|0.71|4|1|2.84"}},
        FormworkCase{"NegativeSlopeHeightGivesNone", {{"断面高さ２", m("-0.1")}}, {}, {}, {}},
        FormworkCase{"A", {{"形状コード", s("A")}, {"断面長辺１", m("1.5")}}, {}, {}, {"'1'|0.8|6|1|4.8"}},
        FormworkCase{"F", {{"形状コード", s("F")}, {"断面短辺２", m("1.0")}, {"断面長辺２", m("1.0")}}, {}, {}, {"'1'|0.8|6.83|1|5.46"}},
        FormworkCase{"GSidesOfOneKind", kSectionG, {{"芯寸法", s(" 6000")}}, {}, {"'1'|0.6|6|1|3.6", "'1'|1.2|6|1|7.2"}},
        FormworkCase{"GSidesOfTwoKinds", kSectionG, {{"芯寸法", s(" 6000")}, {"型枠種別２", s("2")}}, {},
             {"'1'|0.3|6|1|1.8", "'1'|0.6|6|1|3.6", "'2'|0.3|6|1|1.8", "'2'|0.6|6|1|3.6"}},
        FormworkCase{"HEndFWithoutRunOnUsesHaunchHeight", kH,
             {{"芯寸法", s(" 6000")}, {"右端部タイプ", s("F")}, {"右端部記号寸法", s("       0")}}, {},
             {"'1'|0.2|6|1|1.2", "'1'|0.89|6|1|5.34", "'1'|1.2|6|1|7.2", "'1'|0.1|1.2|1|0.12", "'1'|0.2|0.8|1|0.16",
              "'1'|0.6|0.4|1|0.24"}},
        FormworkCase{"HEndFFlatRunOnLeavesSlopeOut", kH,
             {{"芯寸法", s(" 6000")}, {"右端部タイプ", s("F")}, {"右端部記号寸法", s("    1000")}}, {},
             {"'1'|0.2|7|1|1.4", "'1'|0.89|6.5|1|5.79", "'1'|1.2|6|1|7.2", "'1'|0.1|1.2|1|0.12", "'1'|0.6|0.4|1|0.24"}},
        FormworkCase{"GEndE", kSectionG, {{"芯寸法", s(" 6000")}, {"左端部タイプ", s("E")}, {"左端部記号寸法", s("F2")}}, {},
             {"'1'|0.6|5.25|1|3.15", "'1'|1.2|5.8|1|6.96", "'1'|0.3|1.5|1|0.45", "'1'|0.6|0.4|1|0.24"}},
        FormworkCase{"IWithoutHeightsUsesH3",
             {{"形状コード", s("I")}, {"断面短辺１", m("1.0")}, {"断面短辺２", m("0.4")}, {"断面高さ１", m("0")},
              {"断面高さ３", m("0.25")}},
             {{"芯寸法", s(" 4000")}}, {}, {"'1'|0.5|4|1|2"}},
        FormworkCase{"UnknownShapeGivesNone", {{"形状コード", s("K")}}, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The sloped footing forces the comparison with 3 / 0. The step must throw, and no row may remain
// in 計算, not even concrete that could be worked out without the standard.
TEST(Formwork, SlopeAgainstAZeroDenominatorStopsTheStepAndWritesNothing) {
  tests::FoundationProject p;
  p.setStandards({{"勾配1", std::int64_t{3}}, {"勾配2", std::int64_t{0}}});
  p.addIndex(2, "K1", kSloped);
  p.addRow("K1", "1");
  EXPECT_THROW(p.run(), estimator::calc::foundation::FoundationError);
  EXPECT_TRUE(p.dump("SELECT 連番 FROM 計算").empty());
}

// The ratio is needed first when a slope is tested, so a bad standard must not stop projects that
// have flat footings.
TEST(Formwork, AZeroDenominatorNoSlopeMeetsIsNoFault) {
  tests::FoundationProject p;
  p.setStandards({{"勾配1", std::int64_t{3}}, {"勾配2", std::int64_t{0}}});
  p.addIndex(2, "K1");  // a flat footing: no slope is tested
  p.addRow("K1", "1");
  p.run();
  // The four sides of the flat footing: 8 m round × 0.8 high = 6.4.
  EXPECT_EQ(p.dump("SELECT 型枠数量 FROM 計算 WHERE 部材コード = 2"), Lines{"6.4"});
}

}  // namespace
