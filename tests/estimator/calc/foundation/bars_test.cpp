// Rebar rows of a work row: the row writer (total, stepped length, quantity), the end values of
// G–J beams, the joint rule, and each bar routine's lengths, anchorages and counts.
#include <gtest/gtest.h>

#include <functional>

#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/foundation/foundation_fixture.h"

namespace {

using estimator::calc::foundation::FoundationError;
using tests::Fields;
using tests::withFields;
using Lines = std::vector<std::string>;
using Setup = std::function<void(tests::FoundationProject&)>;
using tests::m;
using tests::n;
using tests::s;

// 名称|材種|径|長さ|定着|定着左|定着右|継手箇所|継手長さ|合計長さ|定尺換算|本数|個所|倍数|数量
const char* kRebar =
    "SELECT 鉄筋名称, 材種コード, 鉄筋径, 鉄筋長さ, 定着長さ, 定着長さ左, 定着長さ右, 継手箇所, 継手長さ, 鉄筋合計長さ, "
    "定尺換算長さ, 鉄筋本数, 鉄筋個所, 鉄筋倍数, 鉄筋数量 FROM 計算 WHERE 部材コード = 3 ORDER BY 連番";

// A project measuring bars only, the bar names of element 1 read "n1" … "n16" so that a row
// shows its item.
void barsOnly(tests::FoundationProject& p) {
  p.setMeasuring(0, 0, 1);
  // The names of element 1 are cleared first, so that after the loop its items 1 to 16 carry just
  // the names set here.
  p.conn().exec("DELETE FROM 計算書鉄筋名称 WHERE 部位コード = 1");
  // ?2 is bound to both name columns, so the standard and the changed name are equal and a row
  // reads the same whichever of the two is taken.
  for (int item = 1; item <= 16; ++item)
    p.conn().exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 標準名称, 変更名称) VALUES (1, ?1, ?2, ?2)",
                  {std::int64_t{item}, "n" + std::to_string(item)});
}

// One table entry: the data of a list row and its work row, an optional change to the project, and
// the rebar rows that must come out. Fields left out keep the fixture's values; the expected rows
// of several cases rest on a plan of 2.0 × 2.0 and a height of 0.8.
struct BarCase {
  const char* name;
  // list describes the member K1 in the list table, and takeoff holds what the work row adds or
  // overrides, such as the span, the end types and the multiplier.
  Fields list, takeoff;
  // May be empty. It receives the project before K1 is added and before the run, so it can change
  // settings, bands, hooks and anchorage rules but finds no K1 row yet.
  Setup setup;
  // Texts in the column order of kRebar, one for each row in 連番 order. An empty list is a real
  // expectation: the run must write no rebar row.
  Lines expected;
};

// Every case gets a project of its own, so settings made by one setup never reach another. An
// exception from the run is not caught here and fails the case; the error tests at the end
// therefore build their project themselves.
Lines runCase(const BarCase& c) {
  tests::FoundationProject p;
  barsOnly(p);
  // What ends meet on storey "1": a footing 1.0 wide whose beam is 0.4 wide.
  p.addIndex(2, "F2", {{"断面短辺１", m("1.0")}, {"断面短辺２", m("0.4")}, {"断面高さ１", m("0.9")}, {"断面高さ２", m("0.6")},
                       {"断面長辺１", m("0.1")}});
  // A case given {} holds an empty std::function, and calling that would throw
  // std::bad_function_call, hence the test before the call.
  if (c.setup) c.setup(p);
  // K1 is listed under the same storey code 2 as F2, which is what lets an end mark "F2" on its
  // work row find the footing.
  p.addIndex(2, "K1", c.list);
  p.addRow("K1", "1", c.takeoff);
  p.run();
  return p.dump(kRebar);
}

// The fixture has no state; it only ties the parameter type to the suites below, which all share
// the one test body.
class BarCases : public testing::TestWithParam<BarCase> {};
// The whole list is compared, so a missing, an extra or a reordered row fails the case as much as
// a wrong number does.
TEST_P(BarCases, Rows) { EXPECT_EQ(runCase(GetParam()), GetParam().expected); }
// GoogleTest builds the test name from this text, so a case name must consist of ASCII letters,
// digits or underscores and be unique within its suite.
std::string caseName(const testing::TestParamInfo<BarCase>& info) { return info.param.name; }


// Other bar 1 of a footing: a plain bar of the length the list gives.
const Fields kOther{{"他１材種", s("D")}, {"他１径", n(13)}, {"他１長さ", m("2.345")}, {"他１本数", n(3)}};

// The quantity is built from the rounded length, not the raw one: 2.345 is written as 2.35, and
// 2.35 × 3 bars × 3 = 21.15, where the raw length would give 21.105. The multiplier comes from 台数,
// and a 0 there counts as 1. A diameter or a bar count of 0 suppresses the row altogether.
INSTANTIATE_TEST_SUITE_P(
    Writer, BarCases,
    testing::Values(
        BarCase{"CountTripled", kOther, {{"台数", s("  3")}}, {}, {"'n9'|'D'|13|2.35|0|0|0|0|0|2.35|2.35|3|1|3|21.15"}},
        BarCase{"CountZeroAsOne", kOther, {{"台数", s("  0")}}, {}, {"'n9'|'D'|13|2.35|0|0|0|0|0|2.35|2.35|3|1|1|7.05"}},
        BarCase{"SteppedLengthShownButTotalCounted", kOther, {},
             [](auto& p) {
               // The band covers lengths up to 10 in steps of 0.1, so 2.35 is raised to 2.4 in the
               // stepped column. The flag set through setInfo is left alone here, and the quantity
               // stays 2.35 × 3 = 7.05.
               p.band.limit[0] = platform::numeric::Currency::fromInt(10);
               p.band.step[0] = platform::numeric::Currency::parse("0.1");
             },
             {"'n9'|'D'|13|2.35|0|0|0|0|0|2.35|2.4|3|1|1|7.05"}},
        BarCase{"SteppedLengthCounted", kOther, {},
             [](auto& p) {
               // With the flag at 1 the quantity follows the stepped length: 2.4 × 3 = 7.2 instead
               // of 7.05.
               p.setInfo(std::int64_t{1}, 0);
               p.band.limit[0] = platform::numeric::Currency::fromInt(10);
               p.band.step[0] = platform::numeric::Currency::parse("0.1");
             },
             {"'n9'|'D'|13|2.35|0|0|0|0|0|2.35|2.4|3|1|1|7.2"}},
        BarCase{"AboveTheLastBandNotStepped", withFields(kOther, {{"他１長さ", m("12.03")}}), {},
             [](auto& p) {
               // Stepping is switched on, but 12.03 lies above the limit of 10, the only band this
               // case sets. The length passes through unchanged and gives 12.03 × 3 = 36.09.
               p.setInfo(std::int64_t{1}, 0);
               p.band.limit[0] = platform::numeric::Currency::fromInt(10);
               p.band.step[0] = platform::numeric::Currency::parse("0.1");
             },
             {"'n9'|'D'|13|12.03|0|0|0|0|0|12.03|12.03|3|1|1|36.09"}},
        // A flag neither 0 nor 1 counts as 0: the bar is written with its total length.
        BarCase{"StockFlagOutOfRangeCountsAsOff", kOther, {}, [](auto& p) { p.setInfo(std::int64_t{2}, 0); },
             {"'n9'|'D'|13|2.35|0|0|0|0|0|2.35|2.35|3|1|1|7.05"}},
        BarCase{"StockFlagNullCountsAsOff", kOther, {}, [](auto& p) { p.setInfo(platform::db::Value{}, 0); },
             {"'n9'|'D'|13|2.35|0|0|0|0|0|2.35|2.35|3|1|1|7.05"}},
        BarCase{"DiameterZeroWritesNothing", withFields(kOther, {{"他１径", n(0)}}), {}, {}, {}},
        BarCase{"CountZeroWritesNothing", withFields(kOther, {{"他１本数", n(0)}}), {}, {}, {}}),
    caseName);

// A blank footing 2.0 × 3.0 × 0.8.
const Fields kBlank{{"断面長辺１", m("3.0")}};
// Material and diameter only. A case must add a count or a pitch, and it is the way the count is
// found that many of the Base cases differ in.
const Fields kShort13{{"ベース１短辺材種１", s("D")}, {"ベース１短辺径１", n(13)}};
// The long-side partner of kShort13, again without a count; its rows appear under item n2, those
// of the short side under n1.
const Fields kLong13{{"ベース１長辺材種１", s("D")}, {"ベース１長辺径１", n(13)}};

// A G beam between a D end (left, meeting F2: A 0.5, B 0.2) and a C end (right: B 0.2).
const Fields kGList{{"形状コード", s("G")}, {"断面短辺１", m("1.2")}, {"断面高さ１", m("0.9")}, {"断面短辺２", m("0.4")},
                    {"断面高さ２", m("0.6")}};
// The span is text in millimetres, so " 6000" enters the lengths as 6.0. One long-side row then
// measures 6.0 + 0.5 = 6.5 out to A of the D end, the other 6.0 − 0.2 − 0.2 = 5.6 between the two
// B values.
const Fields kGTakeoff{{"芯寸法", s(" 6000")}, {"左端部タイプ", s("D")}, {"左端部記号寸法", s("F2")}, {"右端部タイプ", s("C")},
                       {"右端部記号寸法", s("F2")}};

// A pitch count is the side divided by the pitch, rounded up, plus one: 3.0 / 0.2 = 15 gives 16.
// Only the first decimal of the quotient counts, so 3.01 (15.05) still gives 16 while 3.02 (15.1)
// gives 17. With two diameters a count of 7 splits into 4 and 3. Perimeter bars take two out of
// the count, 5 becoming 3 + 2, and a count of 1 still yields two of them. Their anchorage adds
// both settings, 0.1 + 0.05 = 0.15, and "40D" means 40 × 16 mm = 0.64.
INSTANTIATE_TEST_SUITE_P(
    Base, BarCases,
    testing::Values(
        BarCase{"BlankByPitchAndDiagonal",
             withFields(kBlank, withFields(kShort13, {{"ベース１短辺ピッチ", n(200)}, {"ベース１斜筋材種", s("D")}, {"ベース１斜筋径", n(13)},
                                          {"ベース１斜筋本数", n(2)}})),
             {}, {},
             {"'n1'|'D'|13|2|0|0|0|0|0|2|2|16|1|1|32", "'n3'|'D'|13|3.61|0|0|0|0|0|3.61|3.61|2|1|1|7.22"}},
        BarCase{"PitchCountRoundsUpOnTheFirstDecimal", withFields(kShort13, {{"断面長辺１", m("3.01")}, {"ベース１短辺ピッチ", n(200)}}), {},
             {}, {"'n1'|'D'|13|2|0|0|0|0|0|2|2|16|1|1|32"}},
        BarCase{"PitchCountRoundsUp", withFields(kShort13, {{"断面長辺１", m("3.02")}, {"ベース１短辺ピッチ", n(200)}}), {}, {},
             {"'n1'|'D'|13|2|0|0|0|0|0|2|2|17|1|1|34"}},
        BarCase{"TwoDiametersLargerFirst",
             withFields(kShort13, {{"ベース１短辺材種２", s("E")}, {"ベース１短辺径２", n(16)}, {"ベース１短辺本数", n(7)}}), {}, {},
             {"'n1'|'E'|16|2|0|0|0|0|0|2|2|4|1|1|8", "'n1'|'D'|13|2|0|0|0|0|0|2|2|3|1|1|6"}},
        BarCase{"EqualDiametersSecondPairFirst",
             withFields(kShort13, {{"ベース１短辺材種２", s("E")}, {"ベース１短辺径２", n(13)}, {"ベース１短辺本数", n(7)}}), {}, {},
             {"'n1'|'E'|13|2|0|0|0|0|0|2|2|4|1|1|8", "'n1'|'D'|13|2|0|0|0|0|0|2|2|3|1|1|6"}},
        BarCase{"GLongSidesBetweenTheEnds",
             withFields(kGList, {{"ベース１長辺材種１", s("D")}, {"ベース１長辺径１", n(13)}, {"ベース１長辺本数", n(4)},
                           {"ベース２長辺材種１", s("D")}, {"ベース２長辺径１", n(13)}, {"ベース２長辺本数", n(3)},
                           {"ベース２短辺材種１", s("D")}, {"ベース２短辺径１", n(13)}, {"ベース２短辺本数", n(2)},
                           {"ベース１斜筋材種", s("D")}, {"ベース１斜筋径", n(13)}, {"ベース１斜筋本数", n(2)}}),
             kGTakeoff, {},
             {"'n2'|'D'|13|6.5|0|0|0|1|0|6.5|6.5|4|1|1|26", "'n2'|'D'|13|5.6|0.2|0|0.2|0|0|5.8|5.8|3|1|1|17.4"}},
        BarCase{"PerimeterBarsRightEndOff",
             withFields(kBlank, withFields(kShort13, withFields(kLong13, {{"ベース１短辺本数", n(5)}, {"ベース１長辺本数", n(1)},
                                                        {"外周余長１", s(" 100")}, {"外周余長２", m("0.05")}}))),
             {}, {},
             {"'n1'|'D'|13|2|0|0|0|0|0|2|2|3|1|1|6", "'n1'|'D'|13|2|0.15|0.15|0|0|0|2.15|2.15|2|1|1|4.3",
              "'n2'|'D'|13|3|0.15|0.15|0|0|0|3.15|3.15|2|1|1|6.3"}},
        BarCase{"PerimeterBarsBothEnds",
             withFields(kBlank, withFields(kShort13, withFields(kLong13, {{"ベース１短辺本数", n(5)}, {"ベース１長辺本数", n(1)},
                                                        {"外周余長１", s(" 100")}, {"外周余長２", m("0.05")}}))),
             {}, [](auto& p) { p.setInfo(std::int64_t{0}, 1); },
             {"'n1'|'D'|13|2|0|0|0|0|0|2|2|3|1|1|6", "'n1'|'D'|13|2|0.3|0.15|0.15|0|0|2.3|2.3|2|1|1|4.6",
              "'n2'|'D'|13|3|0.3|0.15|0.15|0|0|3.3|3.3|2|1|1|6.6"}},
        BarCase{"PerimeterByDiameterMultiple",
             withFields(kBlank, {{"ベース１短辺材種１", s("D")}, {"ベース１短辺径１", n(16)}, {"ベース１短辺本数", n(2)},
                           {"ベース１長辺材種１", s("D")}, {"ベース１長辺径１", n(13)}, {"ベース１長辺本数", n(2)},
                           {"外周余長１", s(" 40D")}}),
             {}, {},
             {"'n1'|'D'|16|2|0.64|0.64|0|0|0|2.64|2.64|2|1|1|5.28", "'n2'|'D'|13|3|0.52|0.52|0|0|0|3.52|3.52|2|1|1|7.04"}},
        BarCase{"PerimeterRuleNotFoundGivesNone",
             withFields(kBlank, withFields(kShort13, {{"ベース１短辺本数", n(5)}, {"外周余長１", s("  S1")}})), {}, {},
             {"'n1'|'D'|13|2|0|0|0|0|0|2|2|5|1|1|10"}},
        BarCase{"ShapeAHasNoPerimeterBars",
             withFields(kShort13, {{"形状コード", s("A")}, {"ベース１短辺本数", n(5)}, {"外周余長１", s(" 100")}}), {}, {},
             {"'n1'|'D'|13|1|0|0|0|0|0|1|1|5|1|1|5"}},
        BarCase{"HookWithoutUpturn",
             {{"ベース１短辺材種１", s("D")}, {"ベース１短辺径１", n(16)}, {"ベース１短辺本数", n(2)}, {"ベース１長辺材種１", s("D")},
              {"ベース１長辺径１", n(13)}, {"ベース１長辺本数", n(2)}},
             {},
             [](auto& p) {
               // Without an upturn only the 16 mm bar receives its hook, 2.0 + 2 × 0.20 = 2.4. The
               // 13 mm bar stays at 2.0 although a hook length is stored for it too.
               p.setStandards({{"ベースフックタイプ", n(1)}});
               p.addHook("D", 16, "0.20");
               p.addHook("D", 13, "0.15");
             },
             {"'n1'|'D'|16|2|0.4|0.2|0.2|0|0|2.4|2.4|2|1|1|4.8", "'n2'|'D'|13|2|0|0|0|0|0|2|2|2|1|1|4"}},
        BarCase{"HookOnTheUpturn",
             {{"ベース１短辺材種１", s("D")}, {"ベース１短辺径１", n(16)}, {"ベース１短辺本数", n(2)}, {"端部ベースタイプ", n(3)},
              {"端部ベース長さ", m("0.30")}},
             {},
             [](auto& p) {
               // The upturn of 0.30 and the hook of 0.20 add up to 0.5 at both ends, so the bar
               // grows from 2.0 to 3.0.
               p.setStandards({{"ベースフックタイプ", n(1)}, {"ベースフック立上り", n(1)}});
               p.addHook("d", 16, "0.20");  // the material matches as the database compares
             },
             {"'n1'|'D'|16|2|1|0.5|0.5|0|0|3|3|2|1|1|6"}},
        BarCase{"JointsByStockLength",
             {{"断面短辺１", m("5.6")}, {"ベース１短辺材種１", s("D")}, {"ベース１短辺径１", n(16)}, {"ベース１短辺本数", n(1)},
              {"断面長辺１", m("11.9")}, {"ベース１長辺材種１", s("D")}, {"ベース１長辺径１", n(13)}, {"ベース１長辺本数", n(1)},
              {"端部ベースタイプ", n(3)}, {"端部ベース長さ", m("0.2")}},
             {},
             [](auto& p) { p.setStandards({{"ベース継手タイプ", n(2)}, {"ベース継手径倍", n(40)}}); },
             {"'n1'|'D'|16|5.6|0.4|0.2|0.2|1|0.64|6.64|6.64|1|1|1|6.64",
              "'n2'|'D'|13|11.9|0.4|0.2|0.2|2|0.52|13.34|13.34|1|1|1|13.34"}},
        BarCase{"NoJointsBetweenTheDiameters",
             {{"断面短辺１", m("25")}, {"ベース１短辺材種１", s("D")}, {"ベース１短辺径１", n(17)}, {"ベース１短辺本数", n(1)}}, {},
             [](auto& p) { p.setStandards({{"ベース継手タイプ", n(2)}, {"ベース継手径倍", n(40)}}); },
             {"'n1'|'D'|17|25|0|0|0|0|0|25|25|1|1|1|25"}},
        // The perimeter bar reaches a joint its first bar does not: it takes the joint length.
        BarCase{"PerimeterJointOfItsOwn",
             withFields(kShort13, {{"断面短辺１", m("5.6")}, {"ベース１短辺本数", n(4)}, {"外周余長１", s(" 500")}}), {},
             [](auto& p) { p.setStandards({{"ベース継手タイプ", n(2)}, {"ベース継手径倍", n(40)}}); },
             {"'n1'|'D'|13|5.6|0|0|0|0|0|5.6|5.6|2|1|1|11.2", "'n1'|'D'|13|5.6|0.5|0.5|0|1|0.52|6.62|6.62|2|1|1|13.24"}}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    OtherAndCorner, BarCases,
    testing::Values(
        BarCase{"GBeamTopAndWebBars",
             withFields(kGList, {{"他１材種", s("D")}, {"他１径", n(19)}, {"他１本数", n(4)}, {"他２材種", s("D")}, {"他２径", n(13)},
                           {"他２本数", n(2)}}),
             {{"芯寸法", s(" 6000")}, {"左端部タイプ", s("C")}, {"右端部タイプ", s("F")}, {"右端部記号寸法", s("       0")}},
             [](auto& p) {
               // The n8 row does not show the 0.5 set here: its right end is an F end of size 0
               // and takes the beam height 0.9, so 6.0 + 0.9 = 6.9. The n10 row takes 30 × 13 mm =
               // 0.39 at that end and one joint of 0.4, which makes 6.79. The C end on the left
               // adds nothing to either.
               p.setStandards({{"地中梁上定着タイプ", n(3)}, {"地中梁上定着長さ", m("0.5")}, {"梁腹筋定着タイプ", n(2)},
                               {"梁腹筋定着径倍", n(30)}, {"梁腹筋継手タイプ", n(3)}, {"梁腹筋継手長さ", m("0.4")}});
             },
             {"'n8'|'D'|19|6|0.9|0|0.9|0|0|6.9|6.9|4|1|1|27.6", "'n10'|'D'|13|6|0.39|0|0.39|1|0.4|6.79|6.79|2|1|1|13.58"}},
        BarCase{"IBeamOtherBarsArePlain",
             {{"形状コード", s("I")}, {"断面短辺１", m("1.0")}, {"断面短辺２", m("0.4")}, {"他１材種", s("D")}, {"他１径", n(13)},
              {"他１長さ", m("1.5")}, {"他１本数", n(2)}},
             {{"芯寸法", s(" 6000")}, {"左端部タイプ", s("D")}, {"左端部記号寸法", s("F2")}},
             [](auto& p) { p.setStandards({{"地中梁上定着タイプ", n(3)}, {"地中梁上定着長さ", m("0.5")}}); },
             {"'n9'|'D'|13|1.5|0|0|0|0|0|1.5|1.5|2|1|1|3"}},
        BarCase{"CornerMillimetres",
             {{"形状コード", s("D")}, {"断面短辺２", m("1.0")}, {"断面長辺２", m("1.0")}, {"ベース２斜筋径", n(10)},
              {"コーナー材種", s("D")}, {"コーナー径", n(13)}},
             {}, [](auto& p) { p.setStandards({{"コーナー定着1", s("400")}, {"コーナー定着2", s(" 100")}}); },
             {"'n16'|'D'|13|2|1|0.5|0.5|0|0|3|3|2|1|1|6"}},
        BarCase{"CornerRule",
             {{"形状コード", s("D")}, {"断面短辺２", m("1.0")}, {"断面長辺２", m("1.0")}, {"ベース２斜筋径", n(10)},
              {"コーナー材種", s("D")}, {"コーナー径", n(13)}},
             {},
             [](auto& p) {
               // The first setting names a rule instead of millimetres; the second is still read
               // as 100 mm and added to what the rule gives.
               p.setStandards({{"コーナー定着1", s(" S1")}, {"コーナー定着2", s(" 100")}});
               // The factor 40 on a 13 mm bar gives 0.52, and with the 0.1 of the second setting
               // 0.62 at both ends: 2.0 + 1.24 = 3.24.
               p.addAnchorage("A", "D", 2, 40, "0");
             },
             {"'n16'|'D'|13|2|1.24|0.62|0.62|0|0|3.24|3.24|2|1|1|6.48"}},
        BarCase{"CornerNeedsBaseBars", {{"形状コード", s("B")}, {"コーナー材種", s("D")}, {"コーナー径", n(13)}}, {}, {}, {}},
        BarCase{"ShapeAHasNoCorner",
             {{"形状コード", s("A")}, {"ベース２斜筋径", n(10)}, {"コーナー材種", s("D")}, {"コーナー径", n(13)}}, {}, {}, {}}),
    caseName);

// A flat footing 2.0 × 2.0 × 0.8 with skirt bars of 13 mm.
const Fields kSkirt{{"ハカマ短辺材種", s("D")}, {"ハカマ短辺径", n(13)}, {"ハカマ長辺材種", s("D")}, {"ハカマ長辺径", n(13)}};

// ハカマ補強タイプ 2 drops the reinforcing rows n6 and n7, so the cases about n4 and n5 set it to keep
// their lists short. A flat skirt bar is the side plus two legs, 2.0 + 2 × 0.8 = 3.6. Its pitch
// count leaves out both edges: 2.0 / 0.2 = 10 gives 9, and 2.0 / 0.25 = 8 gives 7. A given count
// replaces the pitch and is repeated unsplit on both rows of a sloped footing. Shortened legs lose
// the base upturn: 2.0 + 2 × (0.8 − 0.05) = 3.5.
INSTANTIATE_TEST_SUITE_P(
    Skirt, BarCases,
    testing::Values(
        BarCase{"FlatByPitch", withFields(kSkirt, {{"ハカマ短辺ピッチ", n(200)}, {"ハカマ長辺ピッチ", n(250)}}), {},
             [](auto& p) { p.setStandards({{"ハカマ補強タイプ", n(2)}}); },
             {"'n4'|'D'|13|3.6|0|0|0|0|0|3.6|3.6|9|1|1|32.4", "'n5'|'D'|13|3.6|0|0|0|0|0|3.6|3.6|7|1|1|25.2"}},
        BarCase{"GivenCountWins", withFields(kSkirt, {{"ハカマ短辺ピッチ", n(200)}, {"ハカマ短辺本数", n(5)}}), {},
             [](auto& p) { p.setStandards({{"ハカマ補強タイプ", n(2)}}); }, {"'n4'|'D'|13|3.6|0|0|0|0|0|3.6|3.6|5|1|1|18"}},
        BarCase{"GivenCountCopiedOnASlopedFooting",
             withFields(kSkirt, {{"ハカマ短辺本数", n(5)}, {"断面高さ２", m("0.3")}, {"断面短辺２", m("0.6")}, {"断面長辺２", m("0.6")}}),
             {}, [](auto& p) { p.setStandards({{"ハカマ補強タイプ", n(2)}}); },
             {"'n4'|'D'|13|3.12|0|0|0|0|0|3.12|3.12|5|1|1|15.6", "'n4'|'D'|13|3.06|0|0|0|0|0|3.06|3.06|5|1|1|15.3"}},
        BarCase{"BendOfAnotherTypeIsItsSecondLength",
             withFields(kSkirt, {{"ハカマ短辺本数", n(2)}, {"ハカマ曲げタイプ", n(7)}, {"ハカマ曲げ長さ２", m("0.1")}}), {},
             [](auto& p) { p.setStandards({{"ハカマ補強タイプ", n(2)}}); },
             {"'n4'|'D'|13|3.6|0.2|0.1|0.1|0|0|3.8|3.8|2|1|1|7.6"}},
        BarCase{"ShortenedLegs", withFields(kSkirt, {{"ハカマ短辺本数", n(2)}, {"ハカマ減指示", s("1")}, {"端部ベースタイプ", n(3)},
                                            {"端部ベース長さ", m("0.05")}}),
             {}, [](auto& p) { p.setStandards({{"ハカマ補強タイプ", n(2)}}); },
             {"'n4'|'D'|13|3.5|0|0|0|0|0|3.5|3.5|2|1|1|7"}},
        BarCase{"ELongSideTwoEqualRows",
             withFields(kSkirt, {{"形状コード", s("E")}, {"断面長辺２", m("1.0")}, {"ハカマ短辺径", n(0)}, {"ハカマ長辺ピッチ", n(250)}}),
             {}, [](auto& p) { p.setStandards({{"ハカマ補強タイプ", n(2)}}); },
             {"'n5'|'D'|13|3.1|0|0|0|0|0|3.1|3.1|7|1|1|21.7", "'n5'|'D'|13|3.1|0|0|0|0|0|3.1|3.1|7|1|1|21.7"}},
        BarCase{"IAnchoredOnTwoPlaces",
             {{"形状コード", s("I")}, {"断面短辺１", m("1.0")}, {"断面短辺２", m("0.4")}, {"断面高さ１", m("0.5")},
              {"断面高さ２", m("0.2")}, {"ハカマ短辺材種", s("D")}, {"ハカマ短辺径", n(13)}, {"ハカマ短辺本数", n(10)},
              {"ハカマ定着タイプ", n(3)}, {"ハカマ定着長さ", m("0.3")}},
             {{"芯寸法", s(" 6000")}}, [](auto& p) { p.setStandards({{"ハカマ補強タイプ", n(2)}}); },
             {"'n4'|'D'|13|0.6|0.3|0.3|0|0|0|0.9|0.9|10|2|1|18"}},
        BarCase{"PitchZeroNoCountGivesNone", kSkirt, {}, [](auto& p) { p.setStandards({{"ハカマ補強タイプ", n(2)}}); }, {}},
        BarCase{"ReinforcingFlatFooting", kSkirt, {}, {},
             {"'n6'|'D'|13|3.6|0|0|0|0|0|3.6|3.6|2|1|1|7.2", "'n7'|'D'|13|2|0|0|0|0|0|2|2|2|1|1|4"}},
        BarCase{"ReinforcingSlopedLegsWithoutSlope",
             withFields(kSkirt, {{"断面高さ２", m("0.3")}, {"断面短辺２", m("0.6")}, {"断面長辺２", m("0.6")}}), {}, {},
             {"'n6'|'D'|13|3|0|0|0|0|0|3|3|2|1|1|6", "'n7'|'D'|13|2|0|0|0|0|0|2|2|2|1|1|4"}},
        BarCase{"ReinforcingShapeAThreeRows", withFields(kSkirt, {{"形状コード", s("A")}, {"断面長辺１", m("1.5")}}), {}, {},
             {"'n6'|'D'|13|3.6|0|0|0|0|0|3.6|3.6|1|1|1|3.6", "'n6'|'D'|13|3.3|0|0|0|0|0|3.3|3.3|1|1|1|3.3",
              "'n7'|'D'|13|1.5|0|0|0|0|0|1.5|1.5|1|1|1|1.5"}},
        BarCase{"ReinforcingSwitchedOff", kSkirt, {}, [](auto& p) { p.setStandards({{"ハカマ補強タイプ", n(2)}}); }, {}}),
    caseName);

// Lengths with a square root: the formula is evaluated on the exact root and only its result is
// rounded, so a root just below a half at the fifth decimal never rounds a length up.
INSTANTIATE_TEST_SUITE_P(
    Roots, BarCases,
    testing::Values(
        // √(1.099² + 3²) = 3.194965…
        BarCase{"BaseDiagonal",
             {{"断面短辺１", m("1.099")}, {"断面長辺１", m("3.0")}, {"ベース１斜筋材種", s("D")}, {"ベース１斜筋径", n(13)},
              {"ベース１斜筋本数", n(1)}},
             {}, {}, {"'n3'|'D'|13|3.19|0|0|0|0|0|3.19|3.19|1|1|1|3.19"}},
        // √(0.837² + 0.5²) = 0.974971…
        BarCase{"Corner",
             {{"形状コード", s("B")}, {"断面長辺２", m("0.837")}, {"断面短辺２", m("0.5")}, {"ベース１短辺材種１", s("D")},
              {"ベース１短辺径１", n(13)}, {"ベース１短辺本数", n(1)}, {"コーナー材種", s("D")}, {"コーナー径", n(13)}},
             {}, {}, {"'n1'|'D'|13|2|0|0|0|0|0|2|2|1|1|1|2", "'n16'|'D'|13|0.97|0|0|0|0|0|0.97|0.97|1|1|1|0.97"}},
        // 2(2√(0.7945² + 0.5²) + 0.6) = 4.95499…
        BarCase{"WidthStopSet2",
             {{"形状コード", s("E")}, {"断面短辺１", m("1.0")}, {"断面長辺１", m("2.189")}, {"断面長辺２", m("0.6")},
              {"巾止２材種", s("D")}, {"巾止２径", n(10)}, {"巾止２本数", n(1)}},
             {}, {}, {"'n14'|'D'|10|4.96|0|0|0|0|0|4.96|4.96|1|1|1|4.96"}},
        // 2√(0.5455² + 0.7²) + 1.0 = 2.774903…
        BarCase{"SkirtReinforcing",
             {{"形状コード", s("E")}, {"断面短辺１", m("1.091")}, {"断面長辺１", m("2.0")}, {"断面長辺２", m("0.6")},
              {"断面高さ１", m("0.5")}, {"ハカマ短辺材種", s("D")}, {"ハカマ短辺径", n(13)}},
             {}, {}, {"'n6'|'D'|13|2.77|0|0|0|0|0|2.77|2.77|2|1|1|5.54"}}),
    caseName);

// Set 1 with neither pitch nor count, so that a case chooses how the ties are counted. Its rows
// appear under n12 for a G beam and under n13 for a footing.
const Fields kStop1{{"巾止１材種", s("D")}, {"巾止１径", n(10)}};
// Set 2 likewise; its rows appear under n14 for a footing and n15 for a G beam.
const Fields kStop2{{"巾止２材種", s("D")}, {"巾止２径", n(10)}};

INSTANTIATE_TEST_SUITE_P(
    WidthStop, BarCases,
    testing::Values(
        BarCase{"GridOfThePitch", withFields(kStop1, {{"巾止１ピッチ", n(500)}, {"巾止１本数", n(3)}}), {}, {},
             {"'n13'|'D'|10|0.8|0|0|0|0|0|0.8|0.8|16|1|1|12.8"}},
        BarCase{"NarrowFootingSumsTheRows", withFields(kStop1, {{"断面短辺１", m("0.4")}, {"巾止１ピッチ", n(500)}}), {}, {},
             {"'n13'|'D'|10|0.8|0|0|0|0|0|0.8|0.8|4|1|1|3.2"}},
        BarCase{"ShapeAOddGridHalf",
             withFields(kStop1, {{"形状コード", s("A")}, {"断面短辺１", m("1.5")}, {"断面長辺１", m("1.5")}, {"巾止１ピッチ", n(500)}}), {},
             {}, {"'n13'|'D'|10|0.8|0|0|0|0|0|0.8|0.8|4.5|1|1|3.6"}},
        BarCase{"GivenCountWithoutPitch", withFields(kStop1, {{"巾止１本数", n(3)}}), {}, {}, {"'n13'|'D'|10|0.8|0|0|0|0|0|0.8|0.8|3|1|1|2.4"}},
        BarCase{"GTiesAlongTheRun", withFields(kGList, withFields(kStop1, {{"巾止１ピッチ", n(300)}})), {{"芯寸法", s(" 6000")}}, {},
             {"'n12'|'D'|10|2.6|0|0|0|0|0|2.6|2.6|21|1|1|54.6"}},
        BarCase{"GVerticalBars", withFields(kGList, withFields(kStop1, {{"巾止１ピッチ", n(300)}, {"縦筋指示", s("1")}})), {{"芯寸法", s(" 6000")}},
             {}, {"'n12'|'D'|10|0.9|0|0|0|0|0|0.9|0.9|21|1|1|18.9"}},
        BarCase{"GTakesNoGivenCount", withFields(kGList, withFields(kStop1, {{"巾止１本数", n(3)}})), {{"芯寸法", s(" 6000")}}, {}, {}},
        BarCase{"IHasNone", {{"形状コード", s("I")}, {"巾止１材種", s("D")}, {"巾止１径", n(10)}, {"巾止１ピッチ", n(300)}},
             {{"芯寸法", s(" 6000")}}, {}, {}},
        BarCase{"Set2AroundThePlan", withFields(kStop2, {{"巾止２ピッチ", n(200)}}), {}, {},
             {"'n14'|'D'|10|8|0|0|0|1|0|8|8|3|1|1|24"}},
        BarCase{"Set2GByLayers", withFields(kGList, withFields(kStop2, {{"巾止２ピッチ", n(300)}, {"他２本数", n(4)}})), {{"芯寸法", s(" 6000")}}, {},
             {"'n15'|'D'|10|0.4|0|0|0|0|0|0.4|0.4|42|1|1|16.8"}},
        BarCase{"Set2GOneLayerGivesNone", withFields(kGList, withFields(kStop2, {{"巾止２ピッチ", n(300)}, {"他２本数", n(1)}})),
             {{"芯寸法", s(" 6000")}}, {}, {}}),
    caseName);

// Calls the bar step directly on a hand-made work row and reads run.ends, because the end values
// themselves do not appear in the rebar rows.
TEST(EndValues, FEndsAndConnectedMembers) {
  using namespace estimator::calc::foundation;
  tests::FoundationProject p;
  p.addIndex(2, "F2", {{"断面短辺１", m("1.0")}, {"断面短辺２", m("0.4")}, {"断面高さ１", m("0.9")}, {"断面高さ２", m("0.6")},
                       {"断面長辺１", m("0.1")}});
  FoundationRun run(p.conn(), p.storeys());
  WorkRow w;
  w[field("形状コード")] = std::string("G");
  // The storey has to be the code F2 was listed under, or the mark on the right end would find no
  // list row.
  w[field("階")] = std::int64_t{2};
  w[field("断面高さ１")] = platform::numeric::Currency::parse("0.8");
  // An F end takes its size from the text instead of a list mark: "300" gives A = 0.3, and C adds
  // the beam height, 0.3 + 0.8 = 1.1. B and D stay 0.
  w[field("左端部タイプ")] = std::string("F");
  w[field("左端部記号寸法")] = std::string("     300");
  // A D end reads the listed footing: A is half its width, 1.0 / 2 = 0.5, and B half its beam
  // width, 0.4 / 2 = 0.2.
  w[field("右端部タイプ")] = std::string("D");
  w[field("右端部記号寸法")] = std::string("F2");
  // The run keeps a pointer to w, so the later changes to w are seen without setting it again, and
  // w has to outlive the calls.
  run.row = &w;
  Kiso_TekkinKeisan(run);
  auto text = [](const auto& v) { return v.toString(); };
  EXPECT_EQ(text(run.ends.leftA) + " " + text(run.ends.leftB) + " " + text(run.ends.leftC) + " " + text(run.ends.leftD),
            "0.3 0 1.1 0");
  EXPECT_EQ(text(run.ends.rightA) + " " + text(run.ends.rightB) + " " + text(run.ends.rightC) + " " + text(run.ends.rightD),
            "0.5 0.2 0.7 0.2");

  // A C end: only B, half the end's own beam width when given.
  w[field("右端部タイプ")] = std::string("C");
  // The end's own width wins over the listed one: B becomes 0.6 / 2 = 0.3, where F2 alone would
  // give 0.4 / 2 = 0.2.
  w[field("右端部梁巾")] = platform::numeric::Currency::parse("0.6");
  // The end values are cleared between calls, so the zeros expected for A, C and D cannot be
  // confused with the 0.5, 0.7 and 0.2 of the D end before.
  run.ends = {};
  Kiso_TekkinKeisan(run);
  EXPECT_EQ(text(run.ends.rightA) + " " + text(run.ends.rightB) + " " + text(run.ends.rightC) + " " + text(run.ends.rightD),
            "0 0.3 0 0");
  // An end mark without a list row on the storey: 0s.
  w[field("右端部記号寸法")] = std::string("NONE");
  // Cleared again, since B was 0.3. The width of 0.6 is still in the row, so the 0 below also
  // shows that this width does not count when the mark is not found.
  run.ends = {};
  Kiso_TekkinKeisan(run);
  EXPECT_EQ(text(run.ends.rightB), "0");
}

// A stock length of 0 must end the run with a FoundationError whose text names the setting, and no
// calculation row may remain.
TEST(BarSettings, StockLengthZeroStopsTheStepNamingIt) {
  tests::FoundationProject p;
  barsOnly(p);
  p.conn().exec("UPDATE 物件概要６ SET 鉄筋小 = 0");
  // A bar with a real diameter and count is needed here, as a row with either at 0 would not be
  // written at all.
  p.addIndex(2, "K1", withFields(kShort13, {{"ベース１短辺本数", n(2)}}));
  p.addRow("K1", "1");
  try {
    p.run();
    // Reached only if the run returns normally. FAIL leaves the test function at once, so the
    // check on the table is then skipped.
    FAIL() << "no error";
  } catch (const FoundationError& e) {
    // Only the column name is searched for, so the rest of the message may change freely; the full
    // text is printed when the name is missing.
    EXPECT_NE(std::string(e.what()).find("鉄筋小"), std::string::npos) << e.what();
  }
  // The failure must not leave partial results behind, so the query takes in the whole table
  // rather than just the rebar rows.
  EXPECT_TRUE(p.dump("SELECT 連番 FROM 計算").empty());
}

TEST(BarSettings, LengthStepZeroStopsTheStepNamingIt) {
  tests::FoundationProject p;
  barsOnly(p);
  // A limit above the 2.345 of kOther puts the bar inside this band, so the step of 0 is really
  // used.
  p.band.limit[0] = platform::numeric::Currency::fromInt(10);  // its step stays 0
  p.addIndex(2, "K1", kOther);
  p.addRow("K1", "1");
  try {
    p.run();
    FAIL() << "no error";
  } catch (const FoundationError& e) {
    EXPECT_NE(std::string(e.what()).find("鉄筋きざみ"), std::string::npos) << e.what();
  }
}

// A missing anchorage rule is treated differently from a zero stock length or step: the run goes
// on and the bar is written with anchorage 0.
TEST(BarSettings, RuleSymbolWithoutSettingGivesAnchorageZeroAndKeepsTheRow) {
  tests::FoundationProject p;
  barsOnly(p);
  // Type 1 looks the anchorage up by its symbol, and no addAnchorage call supplies a rule for it.
  p.setStandards({{"地中梁上定着タイプ", n(1)}, {"地中梁上定着記号", s("1")}});
  p.addIndex(2, "K1", withFields(kGList, {{"他１材種", s("D")}, {"他１径", n(13)}, {"他１本数", n(2)}}));
  // Neither D end carries a mark, so no end value changes the length and the row shows the bare
  // span of 3.0.
  p.addRow("K1", "1", {{"芯寸法", s(" 3000")}, {"左端部タイプ", s("D")}, {"右端部タイプ", s("D")}});
  p.run();
  // 3.0 × 2 bars = 6, with zeros in all three anchorage columns.
  EXPECT_EQ(p.dump(kRebar), Lines{"'n8'|'D'|13|3|0|0|0|0|0|3|3|2|1|1|6"});
}

}  // namespace
