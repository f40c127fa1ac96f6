// The stairs rules case by case, each on K1 at storey 1 (code 2) with one take-off row (a flight
// 3000 × 1800, 1200 wide, unless a case says otherwise): what a case changes, and the rows of
// the kind it looks at.
#include <gtest/gtest.h>

#include "estimator/shell/lookups/input_checks.h"
#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/stairs/stairs_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using tests::Fields;
using tests::m;
using tests::n;
using tests::s;

struct Case {
  const char* name;
  Fields standards, section, row;
  const char* kind;  // the rows looked at: "bars", "concrete", "formwork"
  Lines want;
};

// Through bars only, unless a case gives others: the bottom layer off.
const Fields kTopOnly{{"ＳＷ指示", s("S")}};
Fields with(Fields base, const Fields& more) {
  for (const auto& f : more) base.push_back(f);
  return base;
}

const char* kConcrete =
    "SELECT コンクリート高さ || '×' || コンクリート巾 || '×' || コンクリート長さ || '×' || コンクリート倍数 || '=' || コンクリート数量 "
    "FROM 計算 WHERE 部材コード = 1 ORDER BY 連番";
const char* kFormwork =
    "SELECT 型枠種別 || ':' || 型枠巾 || '×' || 型枠長さ || '×' || 型枠個所 || '×' || 型枠倍数 || '=' || 型枠数量 "
    "FROM 計算 WHERE 部材コード = 2 ORDER BY 連番";

const Case kCases[] = {
    // Count by pitch over 1.20 at 0.20 (k = 6): +1 fixed at both edges, k on a cantilever, −1 for
    // two free edges; the cantilever takes 片通上's anchorage (40 d = 0.52 a side).
    {"PitchFixed", {{"片通上定着タイプ", n(2)}, {"片通上定着径倍", n(40)}}, kTopOnly, {}, "bars",
     {"上端通し筋:D13 3.5+0(0/0) 1×0 T3.5 ×7×1=24.5 MAIN"}},
    {"PitchCantilever", {{"片通上定着タイプ", n(2)}, {"片通上定着径倍", n(40)}}, kTopOnly, {{"接続指示", s("1")}}, "bars",
     {"上端通し筋:D13 3.5+1.04(0.52/0.52) 1×0 T4.54 ×6×1=27.24 MAIN", "端部補強筋:D13 3.5+0(0/0) 1×0 T3.5 ×1×1=3.5 DN_TANBU"}},
    {"PitchTwoFree", {{"片通上定着タイプ", n(2)}, {"片通上定着径倍", n(40)}}, kTopOnly, {{"接続指示", s("2")}}, "bars",
     {"上端通し筋:D13 3.5+1.04(0.52/0.52) 1×0 T4.54 ×5×1=22.7 MAIN", "端部補強筋:D13 3.5+0(0/0) 1×0 T3.5 ×2×1=7 DN_TANBU"}},
    // Setting S2 of type 4: 30 × 10 / 1000 = 0.30 is not below 0.30.
    {"SettingLarger", {{"二通上定着タイプ", n(1)}, {"二通上定着記号", s("2")}},
     with(kTopOnly, {{"通し筋上径", n(10)}}), {}, "bars", {"上端通し筋:D10 3.5+0.6(0.3/0.3) 1×0 T4.1 ×7×1=28.7 MAIN"}},
    // L stairs: 2.2 / 0.1833 = 12 steps, 12 × (0.25 + 0.183) = 5.196 → 5.20 for the through bars.
    {"LStepped", {}, with(kTopOnly, {{"リスト指示", s("L")}, {"蹴上", m("0.1833")}}), {{"高さ", s(" 2200")}}, "bars",
     {"上端通し筋:D13 5.2+0(0/0) 1×0 T5.2 ×7×1=36.4 MAIN"}},
    // Another shape: bars of length 0, still written.
    {"OtherShape", {}, with(kTopOnly, {{"リスト指示", s("X")}}), {}, "bars", {"上端通し筋:D13 0+0(0/0) 0×0 T0 ×7×1=0 MAIN"}},
    // Step bars by count: 2 a step × 14 steps (2.52 / 0.18); by pitch: 3.50 / 0.20 + 1 = 19.
    {"StepBarsByCount", {}, with(kTopOnly, {{"通し筋上径", n(0)}, {"段筋上径１", n(10)}, {"段筋上材種１", s("D")}, {"段筋上本数", n(2)}}),
     {{"高さ", s(" 2520")}}, "bars", {"上端段筋:D10 1.2+0(0/0) 0×0 T1.2 ×28×1=33.6 DANKIN"}},
    {"StepBarsByPitch", {}, with(kTopOnly, {{"通し筋上径", n(0)}, {"段筋上径２", n(10)}, {"段筋上材種２", s("D")}, {"段筋上ピッチ", n(200)}}),
     {}, "bars", {"上端段筋:D10 1.2+0(0/0) 0×0 T1.2 ×19×1=22.8 DANKIN"}},
    // Zigzag bars on the stepped length 10 × (0.25 + 0.18) = 4.30, one anchorage (二イナ定着数 1)
    // of 40 d on the left; 1.20 / 0.25 = 4.8 → 5, + 1.
    {"Zigzag", {{"二イナ定着タイプ", n(2)}, {"二イナ定着径倍", n(40)}, {"二イナ定着数", n(1)}},
     with(kTopOnly, {{"通し筋上径", n(0)}, {"イナズマ１径", n(10)}, {"イナズマ１材種", s("D")}, {"イナズマ１ピッチ", n(250)}}), {}, "bars",
     {"ｲﾅｽﾞﾏ筋:D10 4.3+0.4(0.4/0) 1×0 T4.7 ×6×1=28.2 INA"}},
    // Vertical reinforcement: its own length, 1 a step × 10 steps × 2 edges, no anchorage or laps;
    // diagonal: 2 × 2 edges along the slope, anchored 0.30 fixed at both ends.
    {"VerticalAndDiagonal", {{"段斜補強定着タイプ", n(3)}, {"段斜補強定着長さ", m("0.30")}},
     with(kTopOnly, {{"通し筋上径", n(0)}, {"縦補強１径", n(10)}, {"縦補強１材種", s("D")}, {"縦補強１長さ", m("0.6")}, {"縦補強１本数", n(1)},
                     {"斜補強１径", n(13)}, {"斜補強１材種", s("D")}, {"斜補強１本数", n(2)}}),
     {}, "bars", {"段縦補強筋:D10 0.6+0(0/0) 0×0 T0.6 ×20×1=12 DN_TATE", "段斜補強筋:D13 3.5+0.6(0.3/0.3) 1×0 T4.1 ×4×1=16.4 DN_NANA"}},
    // A cantilever of two layers, D10 top and D13 bottom: the end bars take the thicker (D13), two
    // layers at one edge.
    {"EndBarsThicker", {}, {{"通し筋上径", n(10)}}, {{"接続指示", s("1")}}, "bars",
     {"上端通し筋:D10 3.5+0(0/0) 1×0 T3.5 ×6×1=21 MAIN", "下端通し筋:D13 3.5+0(0/0) 1×0 T3.5 ×6×1=21 MAIN",
      "端部補強筋:D13 3.5+0(0/0) 1×0 T3.5 ×2×1=7 DN_TANBU"}},
    // Both D10: the top bar's material, read as D13.
    {"EndBarsBothTen", {}, {{"通し筋上径", n(10)}, {"通し筋下径", n(10)}, {"通し筋下材種", s("E")}}, {{"接続指示", s("1")}}, "bars",
     {"上端通し筋:D10 3.5+0(0/0) 1×0 T3.5 ×6×1=21 MAIN", "下端通し筋:E10 3.5+0(0/0) 1×0 T3.5 ×6×1=21 MAIN",
      "端部補強筋:D13 3.5+0(0/0) 1×0 T3.5 ×2×1=7 DN_TANBU"}},
    // A landing of two layers: its bottom bars of short-side length too.
    {"LandingBottom", {}, with(kTopOnly, {{"通し筋上径", n(0)}, {"踊り場ＳＷ指示", s("W")}, {"短辺下径１", n(13)}, {"短辺下材種１", s("D")},
                                         {"短辺下ピッチ", n(200)}}),
     {{"長さ", s("")}, {"短辺長さ", s(" 1200")}, {"長辺長さ", s(" 2400")}}, "bars", {"踊場短辺下端筋:D13 1.2+0(0/0) 0×0 T1.2 ×13×1=15.6 O_MAIN"}},
    // Landing 1200 × 2400, top bars of short-side length at 200: 2400 / 200 + 1 = 13.
    {"LandingOneSize", {}, with(kTopOnly, {{"通し筋上径", n(0)}, {"短辺上径１", n(13)}, {"短辺上材種１", s("D")}, {"短辺上ピッチ", n(200)}}),
     {{"長さ", s("")}, {"短辺長さ", s(" 1200")}, {"長辺長さ", s(" 2400")}}, "bars", {"踊場短辺上端筋:D13 1.2+0(0/0) 0×0 T1.2 ×13×1=15.6 O_MAIN"}},
    // Two sizes share the 13: the larger first takes 7, the other 6, whichever size holds it.
    {"LandingTwoSizes", {},
     with(kTopOnly, {{"通し筋上径", n(0)}, {"短辺上径１", n(10)}, {"短辺上材種１", s("D")}, {"短辺上径２", n(13)}, {"短辺上材種２", s("D")},
                     {"短辺上ピッチ", n(200)}}),
     {{"長さ", s("")}, {"短辺長さ", s(" 1200")}, {"長辺長さ", s(" 2400")}}, "bars",
     {"踊場短辺上端筋:D13 1.2+0(0/0) 0×0 T1.2 ×7×1=8.4 O_MAIN", "踊場短辺上端筋:D10 1.2+0(0/0) 0×0 T1.2 ×6×1=7.2 O_MAIN"}},
    // 長辺接続指示 2: 12 − 1 = 11 bars, and the edge bars of short-side length: 2 in one layer.
    {"LandingFreeEdges", {}, with(kTopOnly, {{"通し筋上径", n(0)}, {"短辺上径１", n(13)}, {"短辺上材種１", s("D")}, {"短辺上ピッチ", n(200)}}),
     {{"長さ", s("")}, {"短辺長さ", s(" 1200")}, {"長辺長さ", s(" 2400")}, {"長辺接続指示", s("2")}}, "bars",
     {"踊場短辺上端筋:D13 1.2+0(0/0) 0×0 T1.2 ×11×1=13.2 O_MAIN", "端部補強筋:D13 1.2+0(0/0) 0×0 T1.2 ×2×1=2.4 OD_SHORT"}},
    // 短辺接続指示 1: 踊通上 (0.40) at one end, the landing's thickness (0.15) at the other.
    {"LandingOneEnd", {{"踊通上定着タイプ", n(3)}, {"踊通上定着長さ", m("0.40")}},
     with(kTopOnly, {{"通し筋上径", n(0)}, {"短辺上径１", n(13)}, {"短辺上材種１", s("D")}, {"短辺上ピッチ", n(200)}}),
     {{"長さ", s("")}, {"短辺長さ", s(" 1200")}, {"長辺長さ", s(" 2400")}, {"短辺接続指示", s("1")}}, "bars",
     // The edge bars of long-side length for 短辺接続指示 1 though 長辺上 has no size: written with
     // diameter 0, one in one layer.
     {"踊場短辺上端筋:D13 1.2+0.55(0.4/0.15) 0×0 T1.75 ×13×1=22.75 O_MAIN", "端部補強筋: 0 2.4+0(0/0) 0×0 T2.4 ×1×1=2.4 OD_LONG"}},
    // The slab and steps of a plain flight, then a landing of two: 0.15 × 1.20 × 2.40 × 2 = 0.864.
    {"Concrete", {}, {}, {{"短辺長さ", s(" 1200")}, {"長辺長さ", s(" 2400")}, {"踊場個所", s(" 2")}}, "concrete",
     {"0.15×1.2×3.5×1=0.63", "0.25×1.2×0.9×1=0.27", "0.15×1.2×2.4×2=0.86"}},
    // L shape: the thickness along the run and along the rise.
    {"ConcreteL", {}, {{"リスト指示", s("L")}}, {}, "concrete", {"0.15×1.2×3×1=0.54", "0.15×1.2×1.8×1=0.32"}},
    // Treads with 上蓋型枠タイプ 1: 10 steps, 9 × 0.25 = 2.25; sides for 接続指示 2; stop formwork.
    {"Formwork", {{"上蓋型枠タイプ", n(1)}}, {}, {{"接続指示", s("2")}, {"止型枠", s("  300")}}, "formwork",
     {"1:1.2×3.5×1×1=4.2", "1:1.2×1.8×1×1=2.16", "1:1.2×2.25×1×1=2.7", "1:0.18×1.5×2×1=0.54", "1:0.15×3.5×2×1=1.05",
      "1:0.15×0.3×1×1=0.05"}},
    // 型枠種別 0: no soffit, the rest written as kind 1.
    {"FormworkNoSoffit", {}, {{"型枠種別", s("0")}}, {}, "formwork", {"1:1.2×1.8×1×1=2.16"}},
    // L shape, 上蓋型枠タイプ 0, 型枠種別 0: no horizontal part, the rising part once.
    {"FormworkLNoSoffit", {}, {{"リスト指示", s("L")}, {"型枠種別", s("0")}}, {}, "formwork", {"1:1.2×1.8×1×1=2.16"}},
};

class StairsRules : public testing::TestWithParam<Case> {};

TEST_P(StairsRules, Rows) {
  const Case& c = GetParam();
  tests::StairsProject p;
  p.setStairsStandards(c.standards);
  p.addAnchorage("A", "D", 0, 0, "0");
  p.conn().exec("UPDATE 物件概要４ SET Ｓ２タイプ = 4, Ｓ２かつ径倍 = 30, Ｓ２かつ長さ = 0.30");
  p.addSection(2, "K1", c.section);
  p.addStairs("K1", "1", c.row);
  p.runStairs();
  const std::string kind = c.kind;
  EXPECT_EQ(kind == "bars" ? p.bars() : p.texts(kind == "concrete" ? kConcrete : kFormwork), c.want);
}

INSTANTIATE_TEST_SUITE_P(Stairs, StairsRules, testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

TEST(StairsGroup, PlacesTotalIdOnEveryRowAndTheFirstRowsStructure) {
  tests::StairsProject p;
  p.setMeasuring(1, 0, 0);
  p.addSection(2, "K1", {{"集計部位コード", n(80)}});
  // 3000 × 2, 2000 × blank, no flight: 2 + 1 places; the second row's 躯体区分 is not its own.
  p.addStairs("K1", "1", {{"個所", s(" 2")}, {"ＩＤ", s("  123")}});
  p.addStairs("", "", {{"長さ", s(" 2000")}, {"躯体区分", s(" 5")}});
  p.addStairs("", "", {{"長さ", s("")}, {"短辺長さ", s(" 1200")}, {"長辺長さ", s(" 1200")}});
  p.runStairs();
  EXPECT_EQ(p.dump("SELECT 部位コード, 集計元部位コード, 通り倍数, ＩＤコード, 躯体区分コード FROM 計算 ORDER BY 連番"),
            (Lines{"80|11|3|123|1", "80|11|3|123|1", "80|11|3|NULL|1", "80|11|3|NULL|1", "80|11|3|NULL|1"}));
}

TEST(StairsGroup, StoreyWithoutListRowIsNotedAndItsRowsListed) {
  tests::StairsProject p;
  p.setMeasuring(1, 0, 0);
  p.addSection(2, "K1");
  p.addSection(4, "K1");
  p.addStairs("K1", "1", {{"階２", s("3")}});
  p.addStairs("", "");
  p.runStairs();
  EXPECT_EQ(p.dump("SELECT DISTINCT 階コード FROM 計算 ORDER BY 階コード"), (Lines{"2", "4"}));
  ASSERT_EQ(p.prompt.shown.size(), 1u);
  EXPECT_EQ(p.prompt.shown[0].text, "部位コード 11  記号 K1  階コード 3 のリストがありません");
  EXPECT_EQ(estimator::shell::lookups::SkippedRows_Count(p.conn()), 2);
}

TEST(StairsGroup, ZeroPitchCountsNoBarsAndIsListed) {
  tests::StairsProject p;
  p.addSection(2, "K1", {{"ＳＷ指示", s("S")}, {"通し筋上ピッチ", n(0)}});
  p.addStairs("K1", "1");
  p.runStairs();
  EXPECT_EQ(p.bars(), (Lines{"上端通し筋:D13 3.5+0(0/0) 1×0 T3.5 ×0×1=0 MAIN"}));
  ASSERT_EQ(p.prompt.shown.size(), 1u);
  EXPECT_NE(p.prompt.shown[0].text.find("通し筋上ピッチが 0 です"), std::string::npos) << p.prompt.shown[0].text;
  EXPECT_EQ(estimator::shell::lookups::SkippedRows_Count(p.conn()), 1);
}

TEST(StairsGroup, ZeroStockLengthFailsNamingIt) {
  tests::StairsProject p;
  p.conn().exec("UPDATE 物件概要６ SET 鉄筋小 = 0");
  p.addSection(2, "K1");
  p.addStairs("K1", "1");
  EXPECT_THROW(p.runStairs(), std::exception);
  EXPECT_EQ(p.dump("SELECT COUNT(*) FROM 計算"), (Lines{"0"}));
}

}  // namespace

namespace {

TEST(StairsGroup, StairsAndParapetRegisteredWithTheRun) {
  estimator::shell::run::StepRegistry steps;
  estimator::calc::registerCalculationSteps(steps);
  EXPECT_TRUE(steps.has(estimator::shell::run::StepId::Kaidan_Keisan));
  EXPECT_TRUE(steps.has(estimator::shell::run::StepId::Parapet_Keisan));
}

}  // namespace
