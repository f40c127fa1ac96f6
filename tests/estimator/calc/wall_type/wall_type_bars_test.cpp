// The wall-type bars: counts at a pitch, joints of stock lengths, anchorage from the standards
// and the take-off's own texts, welds, width-stop, corner, correction and hairpin bars. Storeys
// 2.80 high; stock lengths 4.50 up to D16, 6.00 above; each case worked by hand in its row.
#include <gtest/gtest.h>

#include "estimator/calc/common/bar_rules.h"
#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/wall_type/wall_type_fixture.h"

namespace {

using tests::Fields;
using tests::WallTypeProject;
using V = std::vector<std::string>;
using tests::m;
using tests::n;
using tests::s;

// A single-layer wall W1 at code 3 with D10 vertical bars at 200.
Fields singleD10() { return {{"ＳＷＴ", s("S")}, {"縦筋外材種１", s("1")}, {"縦筋外径１", n(10)}, {"縦筋外ピッチ", n(200)}}; }

struct CountCase {
  const char* name;
  const char* span;
  const char* left;
  const char* right;
  int distribution, countType;
  const char* count;
};

class WallTypeVerticalCount : public testing::TestWithParam<CountCase> {};

// W1 carries vertical bars alone and no opening follows, so one bar row is expected; the
// comparison with a one-element vector also fails on a second row.
TEST_P(WallTypeVerticalCount, DivisionsAndEnds) {
  const CountCase& c = GetParam();
  WallTypeProject p;
  p.barsOnly();
  p.exec("UPDATE 壁基準 SET 本数割付タイプ = ?1, 本数算出タイプ = ?2", {n(c.distribution), n(c.countType)});
  p.addWall(3, "W1", singleD10());
  p.addHeader("2 ", "  ", c.span, {{"左端部タイプ", s(c.left)}, {"右端部タイプ", s(c.right)}});
  p.addElement({{"記号", s("W1")}});
  p.run();
  EXPECT_EQ(p.dump("SELECT 鉄筋本数 FROM 計算 WHERE 部材コード = 3"), V{c.count});
}

// A small remainder is dropped before rounding up: 3.008 / 0.2 = 15.04 counts as 15 divisions,
// where plain rounding up would give 16 and so 17 bars. Distribution type 1 first takes 0.05 off
// the span. Two T ends add one bar, one free end cancels it, and with count type 1 two free ends
// take two away.
INSTANTIATE_TEST_SUITE_P(Cases, WallTypeVerticalCount,
                         testing::Values(CountCase{"upAndBothEnds", " 3050", "T", "T", 0, 0, "17"},     // 15.25 → 16, + 1
                                         CountCase{"spreadLess005", " 3050", "T", "T", 1, 0, "16"},    // 3.00: 15, + 1
                                         CountCase{"cutBeforeUp", " 3008", "T", "T", 0, 0, "16"},      // 15.04 → 15, + 1
                                         CountCase{"oneEndFree", " 3000", "F", "T", 0, 0, "15"},       // 15 + 0
                                         CountCase{"bothFreeType1", " 3000", "F", "F", 0, 1, "13"}),   // 15 − 2
                         [](const auto& i) { return std::string(i.param.name); });

// The quantity is total length × count × places × multiple, 2.8 × 16 × 2 × 3 = 268.8. The places
// are the two faces merged into one row; the multiple is the header's 通り倍数, which scales the weld
// row as well.
TEST(WallTypeBars, BodyBarRowAndItsWelds) {
  WallTypeProject p;
  p.barsOnly();
  // Double wall, both faces alike: one row of both faces.
  p.addWall(3, "W1", {{"ＳＷＴ", s("W")}, {"縦筋外材種１", s("1")}, {"縦筋外径１", n(10)}, {"縦筋外ピッチ", n(200)}});
  p.addHeader("2 ", "  ", " 3000", {{"通り倍数", s(" 3")}});
  p.addElement({{"記号", s("W1")}, {"溶接縦筋", s("2")}});
  p.run();
  // 3.00 / 0.2 = 15 + 1; 2.80 in one stock length: one joint, no lap set.
  EXPECT_EQ(p.bars(), V{"'1'|10|2.8|0|0|0|1|0|2.8|16|2|3|268.8"});
  // 3 × 2 × 2 × 16.
  EXPECT_EQ(p.dump("SELECT 溶接コード, 溶接径, 溶接本数１, 溶接本数２, 溶接個所, 溶接倍数, 溶接数量 FROM 計算 WHERE 部材コード = 5"),
            V{"'D'|10|16|2|2|3|192"});
}

// The opening follows its wall element and is marked by 補正指示 "-". A bar deduction carries its sign
// in the length and keeps a positive count, −1 × 5 × 2 × 3 = −30, while the weld deduction carries
// it in the count.
TEST(WallTypeBars, OpeningDeductionWelds) {
  WallTypeProject p;
  p.barsOnly();
  p.addWall(3, "W1", {{"ＳＷＴ", s("W")}, {"縦筋外材種１", s("1")}, {"縦筋外径１", n(10)}, {"縦筋外ピッチ", n(200)}});
  p.addHeader("2 ", "  ", " 3000", {{"通り倍数", s(" 3")}});
  p.addElement({{"記号", s("W1")}});
  p.addElement({{"補正指示", s("-")}, {"スパン", s("  800")}, {"階高", s(" 1000")}, {"溶接縦筋", s("2")}});
  p.run();
  // 0.80 / 0.2 = 4 + 1 = 5 bars cut, 1.00 long and one joint: 3 × 2 × 2 × −5.
  EXPECT_EQ(p.bars("AND 鉄筋長さ < 0"), V{"'1'|10|-1|0|0|0|1|0|-1|5|2|3|-30"});
  EXPECT_EQ(p.dump("SELECT 溶接本数１, 溶接数量 FROM 計算 WHERE 部材コード = 5 AND 溶接数量 < 0"), V{"-5|-60"});
}

TEST(WallTypeBars, WidthStopOverTheFace) {
  WallTypeProject p;
  p.barsOnly();
  // 巾止ピッチ 90 stands for 0.90 m, while a 縦筋外ピッチ of 200 stands for 0.20 m, so the two columns differ
  // in unit. The bar's length is the wall thickness, and the rounded divisions are multiplied with
  // no extra bar at the ends.
  p.addWall(3, "W1", {{"厚", m("0.2")}, {"巾止材種", s("1")}, {"巾止径", n(10)}, {"巾止ピッチ", n(90)}});
  p.addHeader("2 ", "  ", " 4000");
  p.addElement({{"記号", s("W1")}});
  p.run();
  // 2.80 / 0.9 = 3.11 → 4, 4.00 / 0.9 = 4.44 → 5: 20 bars of 0.20.
  EXPECT_EQ(p.bars(), V{"'1'|10|0.2|0|0|0|0|0|0.2|20|1|1|4"});
}

// Joints of an opening's vertical bar from the wall's height: the exact quotient rounded up.
struct JointCase {
  const char* name;
  const char* height;
  const char* stock;
  const char* calc;
  const char* joints;
};

class WallTypeJoints : public testing::TestWithParam<JointCase> {};

TEST_P(WallTypeJoints, OfStockLengths) {
  WallTypeProject p;
  p.barsOnly();
  // D13 is within 径小 (16), so its stock length is 鉄筋小; lowering it to 1.40 makes a storey-high bar
  // need several lengths.
  p.exec("UPDATE 物件概要６ SET 鉄筋小 = ?1", {m(GetParam().stock)});
  p.addWall(3, "W1", {{"開口縦材種", s("1")}, {"開口縦径", n(13)}, {"開口縦本数", n(2)}});
  p.addHeader("2 ", "  ", " 3000", {{"階高", s(GetParam().height)}});
  p.addElement({{"記号", s("W1")}});
  p.addElement({{"補正指示", s("-")}, {"スパン", s(" 1000")}, {"階高", s(GetParam().height)}});
  // The 形状 V element follows the opening; grade, diameter and count come from the wall's 開口縦
  // columns, and 計算指示 chooses how the joints are rounded.
  p.addElement({{"形状", s("V")}, {"計算指示", s(GetParam().calc)}});
  p.run();
  EXPECT_EQ(p.dump("SELECT 継手箇所 FROM 計算 WHERE 部材コード = 3"), V{GetParam().joints});
}

// 4.186 / 1.40 = 2.99 gives 2 joints under 計算指示 2 but would round up to 3 under 1. Unlike the bar
// counts above, no small remainder is dropped: 2.814 / 1.40 = 2.01 already needs a third.
INSTANTIATE_TEST_SUITE_P(Cases, WallTypeJoints,
                         testing::Values(JointCase{"twice", " 2800", "1.4", "1", "2"},         // 2.80 / 1.40 = 2
                                         JointCase{"aboveTwice", " 2814", "1.4", "1", "3"},    // 2.01 → 3
                                         JointCase{"openingCut", " 4186", "1.4", "2", "2"}),   // 2.99 cut to 2
                         [](const auto& i) { return std::string(i.param.name); });

TEST(WallTypeBars, CornerBarAsWritten) {
  WallTypeProject p;
  p.barsOnly();
  p.addHeader("2 ", "  ", " 3000");
  p.addElement({{"記号", s("W1")}});
  // This 長さ is in centimetres, 120 being 1.20 m, unlike the millimetre spans. The anchorage of
  // 0.52 appears both in 定着長さ and in 定着長さ左, yet enters the total once.
  p.addElement({{"補正指示", s("R")}, {"形状", s("V")}, {"計算指示", s(" ")}, {"材種", s("1")}, {"径", s("13")}, {"長さ", s(" 120")},
                {"定着長さ", s("40D")}, {"本数", s(" 4")}, {"個所", s(" 2")}});
  p.run();
  // 1.20 + 40 × 13 mm, one joint of no lap: 2 × 4 × 1.72.
  EXPECT_EQ(p.bars(), V{"'1'|13|1.2|0.52|0.52|0|1|0|1.72|4|2|1|13.76"});
}

TEST(WallTypeBars, VerticalCorrectionOnASingleWall) {
  WallTypeProject p;
  p.barsOnly();
  p.addWall(3, "W1", singleD10());
  p.addHeader("2 ", "  ", " 3000");
  p.addElement({{"記号", s("W1")}});
  // The correction swaps bars over part of the wall: one row takes the wall's D10 off over 1.50 m,
  // the next adds the D13 given here.
  p.addElement({{"補正指示", s("V")}, {"スパン", s(" 1500")}, {"階高", s(" 2800")}, {"材種", s("2")}, {"径", s("13")}, {"ピッチ", s("100")}});
  p.run();
  const V rows = p.dump("SELECT 鉄筋径, 鉄筋長さ, 鉄筋本数 FROM 計算 WHERE 部材コード = 3 ORDER BY 連番");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], "10|-2.8|9");  // 1.5 / 0.2 = 7.5 → 8, + 1
  EXPECT_EQ(rows[2], "13|5.6|16");  // twice the part's height; 1.5 / 0.1 + 1
}

struct HairpinCase {
  const char* name;
  Fields wall;
  V rows;  // diameter, anchorage, total, count
};

class WallTypeHairpins : public testing::TestWithParam<HairpinCase> {};

TEST_P(WallTypeHairpins, OverTheOpeningHeight) {
  WallTypeProject p;
  p.barsOnly();
  // Anchorage type 2 is a multiple of the diameter, counted at both ends: D10 gives 2 × 30 × 0.010
  // = 0.60, and with the 0.18 thickness a bar of 0.78.
  p.exec("UPDATE 壁基準 SET かんざし定着タイプ = 2, かんざし定着径倍 = 30");
  Fields f{{"厚", m("0.18")}, {"ＳＷＴ", s("W")}, {"横筋外材種１", s("1")}, {"横筋外ピッチ", n(200)}};
  for (const auto& x : GetParam().wall) f.push_back(x);
  p.addWall(3, "W1", f);
  p.addHeader("2 ", "  ", " 3000");
  p.addElement({{"記号", s("W1")}});
  p.addElement({{"補正指示", s("-")}, {"スパン", s(" 1000")}, {"階高", s(" 1200")}});
  p.run();
  // The query picks the hairpins by their length, which equals the wall thickness, so 0.18 must
  // change together with 厚 above.
  EXPECT_EQ(p.dump("SELECT 鉄筋径, 定着長さ, 鉄筋合計長さ, 鉄筋本数 FROM 計算 WHERE 部材コード = 3 AND 鉄筋長さ = 0.18 ORDER BY 連番"),
            GetParam().rows);
}

// 1.20 / 0.20 gives 6 divisions and 7 positions. With two diameters these are shared, 4 to the
// second and 3 to the first, so the doubled counts 8 and 6 still add up to 14; the second
// diameter's row comes first.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallTypeHairpins,
    testing::Values(HairpinCase{"one", {{"横筋外径１", n(10)}}, {"10|0.6|0.78|14"}},  // 2 × (6 + 1)
                    HairpinCase{"two", {{"横筋外径１", n(10)}, {"横筋外径２", n(13)}, {"横筋外材種２", s("1")}},
                                {"13|0.78|0.96|8", "10|0.6|0.78|6"}}),  // 2 × (3 + 1), 2 × 3
    [](const auto& i) { return std::string(i.param.name); });

// A multiple of 100 diameters is 1.30 for D13, not a three-character text's 1.00.
TEST(WallTypeBars, StandardsGroupReadFromItsColumns) {
  WallTypeProject p;
  p.barsOnly();
  p.exec("UPDATE 壁基準 SET 普通主定着タイプ = 2, 普通主定着径倍 = 100");
  p.addWall(3, "W1", {{"ＳＷＴ", s("S")}, {"縦筋外材種１", s("1")}, {"縦筋外径１", n(13)}, {"縦筋外ピッチ", n(200)}});
  p.addHeader("2 ", "  ", " 3000", {{"直下接続部位", s("W ")}});
  p.addElement({{"記号", s("W1")}});
  p.run();
  EXPECT_EQ(p.dump("SELECT 定着長さ左 FROM 計算 WHERE 部材コード = 3"), V{"1.3"});
}

TEST(WallTypeBars, StockLengthZeroStopsTheStep) {
  WallTypeProject p;
  p.barsOnly();
  // D10 uses 鉄筋小, so zeroing this column is enough; the count at the end shows that the stopped
  // step leaves no row in 計算.
  p.exec("UPDATE 物件概要６ SET 鉄筋小 = 0");
  p.addWall(3, "W1", singleD10());
  p.addHeader("2 ", "  ", " 3000");
  p.addElement({{"記号", s("W1")}});
  try {
    p.run();
    FAIL() << "no stop";
  } catch (const estimator::calc::common::StepError& e) {
    EXPECT_EQ(std::string(e.what()), "物件概要６の鉄筋小（定尺長さ）が 0 です（径 10  記号 W1  階コード 3）");
  }
  EXPECT_EQ(p.dump("SELECT count(*) FROM 計算"), V{"0"});
}

}  // namespace
