// The bars of wall openings, on the project of body_bars_test.cpp (W1: 3.00 × 3.00 at storey code
// 4, girders top and bottom, columns both ends, 厚 0.18; single bars D13 @200 vertical, D10 @200
// horizontal; anchorage 40d: D13 0.52, D10 0.40; laps 45d; stock 4.5 up to D16). An opening row
// follows the wall; 減分鉄筋 0.5. Every number is worked by hand beside it.
#include <gtest/gtest.h>

#include "estimator/calc/common/bar_rules.h"

#include "estimator/calc/wall/body/opening_bars.h"
#include "tests/estimator/calc/wall/body/bar_project.h"

namespace {

using estimator::calc::wall::body::Kaikou_Kadosu;
using tests::BarProject;
using tests::Fields;
using tests::n;
using tests::s;

const char* kRowColumns = "鉄筋径, 鉄筋長さ, 定着長さ左, 定着長さ右, 継手箇所, 継手長さ, 鉄筋合計長さ, 鉄筋本数, 鉄筋個所, 鉄筋倍数, 鉄筋数量";

struct OpeningProject : BarProject {
  OpeningProject() {
    conn().exec("UPDATE 物件概要６ SET 減分鉄筋 = ?1", {money("0.5")});
    conn().exec("UPDATE 壁基準 SET 普通開定着縦タイプ = 2, 普通開定着縦径倍 = 40, 普通開定着横タイプ = 2, 普通開定着横径倍 = 40, "
                "普通開定着斜タイプ = 2, 普通開定着斜径倍 = 40, 普通コナ継手タイプ = 2, 普通コナ継手径倍 = 35, "
                "普通開口縦タイプ = 0, 普通開口横タイプ = 0");
  }
  // W1 and an opening of W × H (mm text) with A and B, its take-off row after the wall's.
  void opening(const Fields& takeoff, const char* w = "  1000", const char* h = "  2000", const char* shape = "  ",
               const char* a = "     0", const char* b = "     0", const Fields& list = {}) {
    wall(list);
    addOpening("AW1", w, h, shape);
    conn().exec("UPDATE 建具開口リスト SET 寸法Ａ = ?1, 寸法Ｂ = ?2", {s(a), s(b)});
    line();
    Fields f{{"建具記号", s("AW1")}};
    for (const auto& x : takeoff) f.push_back(x);
    addRow(f);
    runBars();
  }
  // The rows of the opening, by item.
  std::vector<std::string> items(const char* numbers, const char* columns = kRowColumns) {
    // the wall's own main bars are the positive rows of items 1 to 6
    return dump(std::string("SELECT ") + columns + " FROM 計算 WHERE 部材コード = 3 AND 鉄筋名称 IN "
                "(SELECT 変更名称 FROM 計算書鉄筋名称 WHERE 部位コード = 10 AND 番号 IN (" + numbers + ")) AND (鉄筋長さ < 0 OR 鉄筋名称 NOT IN "
                "(SELECT 変更名称 FROM 計算書鉄筋名称 WHERE 部位コード = 10 AND 番号 <= 6)) ORDER BY 連番");
  }
};

struct CutCase {
  const char* name;
  Fields takeoff;
  std::vector<std::string> vertical, horizontal, relay;
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class OpeningCutBars : public testing::TestWithParam<CutCase> {};

TEST_P(OpeningCutBars, Rows) {
  OpeningProject p;
  p.opening(GetParam().takeoff);
  EXPECT_EQ(p.items("1, 2, 3"), GetParam().vertical);
  EXPECT_EQ(p.items("4, 5, 6"), GetParam().horizontal);
  EXPECT_EQ(p.dump("SELECT 縦主筋径, 縦主筋本数, 横主筋径, 横主筋本数, リレージョイント上, リレージョイント左, リレージョイント右, 建具記号, "
                   "建具寸法Ｗ, 建具寸法Ｈ, 建具接続部位上, 建具接続部位左 FROM リレージョイント WHERE 建具記号 <> '        ' ORDER BY 連番"),
            GetParam().relay);
}

const CutCase kCut[] = {
    // W 1.00 × H 2.00, every side free: no anchorage, no joints. Vertical: −2.00, up(1.00 / 0.20)
    // + 1 = 6, −12.00; horizontal: −1.00, up(2.00 / 0.20) + 1 = 11, −11.00. Nothing to relay.
    {"Free", {}, {"13|-2|0|0|0|0|-2|6|1|1|-12"}, {"10|-1|0|0|0|0|-1|11|1|1|-11"}, {}},
    // Under a girder, at a column on the left: the top anchors 0.52 (−2.52, 6 bars, −15.12); the
    // single horizontal anchorage 0.40 stands on the left, the anchoring end (−1.40 × 11 = −15.40).
    // The girder takes back 6 vertical bars, the column 11 horizontal ones.
    {"GirderAndColumn",
     {{"接続上", s("G")}, {"接続左", s("C")}},
     {"13|-2|0.52|0|0|0|-2.52|6|1|1|-15.12"},
     {"10|-1|0.4|0|0|0|-1.4|11|1|1|-15.4"},
     {"13|6|0|0|-6|0|0|'AW1     '|1|2|'G'|'C'", "0|0|10|11|0|-11|0|'AW1     '|1|2|'G'|'C'"}},
    // "X" sides anchor nothing and take the edge bar off: vertical up(5.0) + 1 − 1 (right "X")
    // = 5, −10.00; horizontal up(10.0) + 1 − 1 (bottom "X") = 10, −10.00; no joint at an "X" bottom
    {"ClosedSides",
     {{"接続右", s("X")}, {"接続下", s("X")}},
     {"13|-2|0|0|0|0|-2|5|1|1|-10"},
     {"10|-1|0|0|0|0|-1|10|1|1|-10"},
     {}},
    // 個所 2 doubles every row: −24.00, −22.00
    {"Places", {{"個所", s(" 2")}}, {"13|-2|0|0|0|0|-2|6|1|2|-24"}, {"10|-1|0|0|0|0|-1|11|1|2|-22"}, {}},
};

INSTANTIATE_TEST_SUITE_P(WallOpening, OpeningCutBars, testing::ValuesIn(kCut), [](const auto& i) { return std::string(i.param.name); });

struct CountCase {
  const char* name;
  const char *w, *h;
  Fields list, takeoff;
  const char* standards;  // 壁基準 SET …, or none
  int item;
  std::vector<std::string> bars;  // 鉄筋本数 of the item's take-off rows
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class OpeningCounts : public testing::TestWithParam<CountCase> {};

TEST_P(OpeningCounts, TakenOff) {
  OpeningProject p;
  const CountCase& c = GetParam();
  if (c.standards) p.conn().exec(std::string("UPDATE 壁基準 SET ") + c.standards);
  p.opening(c.takeoff, c.w, c.h, "  ", "     0", "     0", c.list);
  EXPECT_EQ(p.dump("SELECT 鉄筋本数 FROM 計算 WHERE 部材コード = 3 AND 鉄筋長さ < 0 AND 鉄筋名称 = (SELECT 変更名称 FROM 計算書鉄筋名称 "
                   "WHERE 部位コード = 10 AND 番号 = " + std::to_string(c.item) + ") ORDER BY 連番"),
            c.bars);
}

const Fields kEndBars{{"上下外タイプ", n(1)}, {"上下外径", n(10)}, {"上下外材種", s("A")}, {"上下外ピッチ", n(200)}};

const CountCase kCounts[] = {
    // vertical bars over W at 0.20: 1.00 → up(5.0) + 1 = 6; 1.01 → 5.05 is cut to 5.0: 5 + 1 = 6
    {"Width100", "  1000", "  2000", {}, {}, nullptr, 1, {"6"}},
    {"Width101", "  1010", "  2000", {}, {}, nullptr, 1, {"6"}},
    // 1.02: 5.1 rounds up to 6, + 1 = 7
    {"Width102", "  1020", "  2000", {}, {}, nullptr, 1, {"7"}},
    // horizontal bars over H at 0.20: 2.05 → up(10.25) = 11 + 1 = 12; 2.01 → 10.05 cut to 10.0, 10 + 1
    {"Height205", "  1000", "  2050", {}, {}, nullptr, 4, {"12"}},
    {"Height201", "  1000", "  2010", {}, {}, nullptr, 4, {"11"}},
    // staggered: half the pitch, both layers: 2 × up(1.00 / 0.20) + 1 = 11
    {"Staggered", "  1000", "  2000", {{"ＳＷＴ", s("T")}}, {}, nullptr, 1, {"11"}},
    // bottom bars where the opening reaches the bottom: up(2.00 / 0.20) + 1 = 11; without the
    // extra bar 10
    {"EndBars", "  2000", "  2000", kEndBars, {{"接続下", s("G")}}, nullptr, 7, {"11"}},
    {"EndBarsRoundUpOnly", "  2000", "  2000", kEndBars, {{"接続下", s("G")}}, "本数算出タイプ = 1", 7, {"10"}},
    // an opening not at the bottom leaves the bottom bars alone
    {"EndBarsFreeBottom", "  2000", "  2000", kEndBars, {}, nullptr, 7, {}},
    // width-stop ties at 0.40 cut down: 1.20 / 0.40 = 3 × 2.00 / 0.40 = 5 → 15
    {"WidthStop", "  1200", "  2000", {{"巾止径", n(10)}, {"巾止材種", s("A")}, {"巾止ピッチ", n(40)}}, {}, nullptr, 12, {"15"}},
};

INSTANTIATE_TEST_SUITE_P(WallOpening, OpeningCounts, testing::ValuesIn(kCounts), [](const auto& i) { return std::string(i.param.name); });

TEST(WallOpeningCutBars, LapOfTheWallsHorizontalBarsUnlessSwitchedOff) {
  for (const int off : {0, 1}) {
    OpeningProject p;
    p.conn().exec("UPDATE 計算情報 SET 壁開口横主筋継手 = ?1", {n(off)});
    p.wall();
    p.addOpening("AW1", "  1000", "  2000");
    // the wall's horizontal bars: 5.40 + 2 × 0.40 = 6.20 over 4.5, one joint
    p.addLine("W1", "3 ", "  6000", {{"柱巾", s(" 600")}, {"接続上", s("G")}, {"接続下", s("G")}, {"接続左", s("C")}, {"接続右", s("C")}});
    p.addRow({{"建具記号", s("AW1")}});
    p.runBars();
    // the cut row takes one lap of 45d (D10 0.45): −1.00 − 0.45 = −1.45 × 11 = −15.95; switched off none
    EXPECT_EQ(p.items("4"), (std::vector<std::string>{off ? "10|-1|0|0|0|0|-1|11|1|1|-11" : "10|-1|0|0|1|0.45|-1.45|11|1|1|-15.95"}))
        << off;
  }
}

TEST(WallOpeningCutBars, NoStockLengthRuleNoQuantity) {
  OpeningProject p;
  // 定尺計算有無 2: no quantity; the width-stop and cap rows are then dropped, the cut rows kept
  p.conn().exec("UPDATE 計算情報 SET 定尺計算有無 = 2, 開口キャップ筋フラグ = 1");
  p.opening({}, "  1200", "  2000", "  ", "     0", "     0",
            {{"巾止径", n(10)}, {"巾止材種", s("A")}, {"巾止ピッチ", n(40)}, {"キャップ水平ピッチ", n(200)}, {"キャップ水平径１", n(10)},
             {"キャップ水平材種１", s("A")}});
  // (the wall's own width-stop row, written whatever its quantity, is the one of positive length)
  EXPECT_EQ(p.dump("SELECT 鉄筋径, 鉄筋数量 FROM 計算 WHERE 部材コード = 3 AND (鉄筋長さ < 0 OR 鉄筋名称 = (SELECT 変更名称 FROM 計算書鉄筋名称 "
                   "WHERE 部位コード = 10 AND 番号 = 23)) ORDER BY 連番"),
            (std::vector<std::string>{"13|0", "10|0"}));
}

TEST(WallOpeningCutBars, BelowTheThresholdNothingIsTakenOff) {
  OpeningProject p;
  // 0.50 × 1.00 = 0.50, not above 0.5
  p.opening({}, "   500", "  1000");
  EXPECT_EQ(p.items("1, 2, 3, 4, 5, 6"), std::vector<std::string>{});
}

TEST(WallOpeningCutBars, PairLargerFirstEachWithItsWeld) {
  OpeningProject p;
  p.opening({{"溶接縦タイプ", s("2")}}, "  1000", "  2000", "  ", "     0", "     0",
            {{"縦筋外径２", n(16)}, {"縦筋外材種２", s("B")}});
  // D16 type 3: up(1.00 / 0.40) + 1 = 4; D13 type 4: up(2.5) = 3
  EXPECT_EQ(p.items("1", "鉄筋径, 鉄筋本数"), (std::vector<std::string>{"16|4", "13|3"}));
  // each weld row takes back its bars: −4 × 2 = −8, −3 × 2 = −6
  EXPECT_EQ(p.dump("SELECT 溶接径, 溶接本数１, 溶接本数２, 溶接数量 FROM 計算 WHERE 部材コード = 5 AND 溶接本数１ < 0 ORDER BY 連番"),
            (std::vector<std::string>{"16|-4|2|-8", "13|-3|2|-6"}));
}

TEST(WallOpeningCutBars, NoHeightListedNotACrash) {
  OpeningProject p;
  // shape 10 with H 0: area 0 + 0.50 × 1.20 − 0 = 0.60 is taken off, over a width that is the
  // area over the height, none here (0 bars); W79980 lists the row
  p.opening({}, "  1500", "     0", "10", "   500", "  1200");
  // −H and −We are 0; the edge allowance alone is left of each count
  EXPECT_EQ(p.dump("SELECT 鉄筋径, 鉄筋長さ, 鉄筋本数 FROM 計算 WHERE 部材コード = 3 AND 鉄筋長さ = 0 ORDER BY 連番"),
            (std::vector<std::string>{"13|0|1", "10|0|1"}));
  ASSERT_FALSE(p.skipped.empty());
  EXPECT_EQ(p.skipped.back().code, "W79980");
}

TEST(WallOpeningFrameBars, RectangleBothSidesFree) {
  OpeningProject p;
  p.opening({}, "  1000", "  2000", "  ", "     0", "     0",
            {{"開口縦径", n(13)}, {"開口縦材種", s("A")}, {"開口縦本数", n(2)}, {"開口斜径", n(13)}, {"開口斜材種", s("A")},
             {"開口斜本数", n(1)}});
  EXPECT_EQ(p.items("13, 15"), (std::vector<std::string>{
                                   // H 2.00 + 2 × 0.52 = 3.04; 2 sides × 2 bars × 3.04 = 12.16
                                   "13|2|0.52|0.52|0|0|3.04|2|2|1|12.16",
                                   // the diagonals are their anchorage: 1.04 at 4 free corners
                                   "13|0|0.52|0.52|0|0|1.04|1|4|1|4.16",
                               }));
}

TEST(WallOpeningFrameBars, ThroughTheWallWithAStockJoint) {
  OpeningProject p;
  p.conn().exec("UPDATE 壁基準 SET 普通開口横タイプ = 1");
  p.wall({{"開口横径", n(10)}, {"開口横材種", s("A")}, {"開口横本数", n(2)}});
  p.addOpening("AW1", "  1000", "  2000");
  // (6000 − 600) = 5.40 + 2 × 0.40 = 6.20 over 4.5: one joint of the corner lap 35d 0.35 → 6.55;
  // top and bottom free: 2 × 2 × 6.55 = 26.20
  p.addLine("W1", "3 ", "  6000", {{"柱巾", s(" 600")}, {"接続上", s("G")}, {"接続下", s("G")}, {"接続左", s("C")}, {"接続右", s("C")}});
  p.addRow({{"建具記号", s("AW1")}});
  p.runBars();
  EXPECT_EQ(p.items("14"), (std::vector<std::string>{"10|5.4|0.4|0.4|1|0.35|6.55|2|2|1|26.2"}));
}

// A Null frame-bar type of 壁基準 where the row uses it (the ordinary wall's decides the joints and,
// in an ordinary wall, the length; the shear wall's the length in a shear wall) stops the step
// naming the column; where no row reads it, the rows are written as ever.
struct NullTypeCase {
  const char* name;
  const char* column;
  const char* shape;
  Fields list;
  bool stops;
};
void PrintTo(const NullTypeCase& c, std::ostream* os) { *os << c.name; }

class OpeningFrameTypes : public testing::TestWithParam<NullTypeCase> {};

TEST_P(OpeningFrameTypes, NullWhereUsedStopsTheStep) {
  const NullTypeCase& c = GetParam();
  OpeningProject p;
  p.conn().exec("UPDATE 壁基準 SET 耐力開口縦タイプ = 0, 耐力開口横タイプ = 0");
  p.conn().exec(std::string("UPDATE 壁基準 SET ") + c.column + " = NULL");
  Fields list{{"開口縦径", n(13)}, {"開口縦材種", s("A")}, {"開口縦本数", n(2)}, {"開口横径", n(10)}, {"開口横材種", s("A")}, {"開口横本数", n(2)}};
  for (const auto& x : c.list) list.push_back(x);
  p.wall(list);
  p.addOpening("AW1", "  1000", "  2000", c.shape);
  p.conn().exec("UPDATE 建具開口リスト SET 寸法Ａ = '   500', 寸法Ｂ = '   600'");
  p.line();
  p.addRow({{"建具記号", s("AW1")}});
  if (!c.stops) {
    p.runBars();
    EXPECT_FALSE(p.items("13, 14").empty());
    return;
  }
  try {
    p.runBars();
    FAIL() << "no error";
  } catch (const estimator::calc::common::StepError& e) {
    EXPECT_NE(std::string(e.what()).find(std::string("壁基準の") + c.column), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("W1"), std::string::npos) << e.what();
  }
  EXPECT_EQ(p.dump("SELECT count(*) FROM 計算"), std::vector<std::string>{"0"});
}

const NullTypeCase kNullTypes[] = {
    {"RectangleVertical", "普通開口縦タイプ", "  ", {}, true},
    {"RectangleHorizontal", "普通開口横タイプ", "  ", {}, true},
    {"ShearWallVertical", "耐力開口縦タイプ", "  ", {{"耐力壁指示", s("T")}}, true},
    {"ShearWallOrdinaryStillDecidesJoints", "普通開口横タイプ", "  ", {{"耐力壁指示", s("T")}}, true},
    {"CircleVertical", "普通開口縦タイプ", "13", {}, true},
    // the shear wall's types are not read in an ordinary wall, nor any type by a notched shape
    {"OrdinaryWallShearType", "耐力開口縦タイプ", "  ", {}, false},
    {"NotchedShape", "普通開口縦タイプ", " 5", {}, false},
};

INSTANTIATE_TEST_SUITE_P(WallOpening, OpeningFrameTypes, testing::ValuesIn(kNullTypes), [](const auto& i) { return std::string(i.param.name); });

struct WireCase {
  const char* name;
  Fields takeoff;
  std::vector<std::string> rows;
};
void PrintTo(const WireCase& c, std::ostream* os) { *os << c.name; }

class OpeningWires : public testing::TestWithParam<WireCase> {};

TEST_P(OpeningWires, Places) {
  OpeningProject p;
  Fields f{{"ワイヤ１種別", s("A")}};
  for (const auto& x : GetParam().takeoff) f.push_back(x);
  p.opening(f);
  EXPECT_EQ(p.dump("SELECT ワイヤーコード, ワイヤー本数２, ワイヤー倍数, ワイヤー数量 FROM 計算 WHERE 部材コード = 6 ORDER BY 連番"),
            GetParam().rows);
}

const WireCase kWires[] = {
    // a wire a free corner: 2 × 2
    {"AllFree", {}, {"'A'|4|1|4"}},
    {"TopConnected", {{"接続上", s("G")}}, {"'A'|2|1|2"}},
    {"TopAndLeft", {{"接続上", s("G")}, {"接続左", s("C")}}, {"'A'|1|1|1"}},
    // no free corner: no row
    {"TopAndBottom", {{"接続上", s("G")}, {"接続下", s("G")}}, {}},
    // the places given, 個所 2: 3 × 2 = 6
    {"Given", {{"ワイヤ１個所", s("3")}, {"個所", s(" 2")}}, {"'A'|3|2|6"}},
    {"SecondOnly", {{"ワイヤ１種別", s(" ")}, {"ワイヤ２種別", s("B")}}, {"'B'|4|1|4"}},
};

INSTANTIATE_TEST_SUITE_P(WallOpening, OpeningWires, testing::ValuesIn(kWires), [](const auto& i) { return std::string(i.param.name); });

TEST(WallOpeningWires, PlacesNotANumberStopTheStep) {
  OpeningProject p;
  p.wall();
  p.addOpening("AW1", "  1000", "  2000");
  p.line();
  p.addRow({{"建具記号", s("AW1")}, {"ワイヤ１種別", s("A")}, {"ワイヤ１個所", s("x")}});
  try {
    p.runBars();
    FAIL() << "no error";
  } catch (const estimator::calc::common::StepError& e) {
    EXPECT_NE(std::string(e.what()).find("ワイヤ１個所"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("W1"), std::string::npos) << e.what();
  }
  EXPECT_EQ(p.dump("SELECT count(*) FROM 計算"), std::vector<std::string>{"0"});
}

struct CapCase {
  const char* name;
  Fields list;
  std::vector<std::string> rows;
};
void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }

class OpeningCaps : public testing::TestWithParam<CapCase> {};

TEST_P(OpeningCaps, AlongTheFreeSides) {
  OpeningProject p;
  p.conn().exec("UPDATE 計算情報 SET 開口キャップ筋フラグ = 1");
  Fields list{{"キャップ定着長さ", s("40D ")}, {"キャップ水平ピッチ", n(200)}, {"キャップ水平径１", n(10)}, {"キャップ水平材種１", s("A")}};
  for (const auto& x : GetParam().list) list.push_back(x);
  // W 1.35 × H 2.00, the bottom and both ends connected: the top alone gets caps
  p.opening({{"接続下", s("G")}, {"接続左", s("C")}, {"接続右", s("C")}}, "  1350", "  2000", "  ", "     0", "     0", list);
  EXPECT_EQ(p.items("23, 24"), GetParam().rows);
}

const CapCase kCaps[] = {
    // 厚 0.18 + 2 × 0.40 = 0.98; up(1.35 / 0.20) = up(6.75) = 7; 7 × 0.98 = 6.86
    {"OneDiameter", {}, {"10|0.18|0.4|0.4|0|0|0.98|7|1|1|6.86"}},
    // a pair halves the count: up(3.375) = 4, D13 first (0.18 + 2 × 0.52 = 1.22, 4.88), D10 3.92
    {"Pair",
     {{"キャップ水平径２", n(13)}, {"キャップ水平材種２", s("A")}},
     {"13|0.18|0.52|0.52|0|0|1.22|4|1|1|4.88", "10|0.18|0.4|0.4|0|0|0.98|4|1|1|3.92"}},
};

INSTANTIATE_TEST_SUITE_P(WallOpening, OpeningCaps, testing::ValuesIn(kCaps), [](const auto& i) { return std::string(i.param.name); });

// The free corners by pattern (top, bottom, left, right) and shape 1 to 13, as the rule of the
// corner points gives them.
TEST(WallOpeningCorners, TableOfPatternsAndShapes) {
  const char* patterns[16] = {"    ", "   *", "  * ", "  **", " *  ", " * *", " ** ", " ***",
                              "*   ", "*  *", "* * ", "* **", "**  ", "** *", "*** ", "****"};
  const int table[16][13] = {
      {5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 4}, {3, 3, 3, 3, 4, 2, 4, 4, 4, 4, 4, 4, 2}, {3, 3, 3, 3, 4, 4, 4, 2, 4, 4, 4, 4, 2},
      {1, 1, 1, 1, 2, 0, 2, 0, 2, 2, 2, 2, 0}, {3, 3, 3, 3, 2, 4, 4, 4, 4, 4, 4, 4, 2}, {1, 2, 2, 2, 1, 1, 3, 3, 2, 2, 3, 3, 1},
      {2, 2, 2, 1, 1, 3, 3, 1, 2, 3, 3, 2, 1}, {0, 1, 1, 0, 0, 0, 2, 0, 0, 1, 2, 1, 0}, {3, 3, 3, 3, 4, 4, 2, 4, 4, 4, 4, 4, 2},
      {2, 1, 2, 2, 3, 1, 1, 3, 3, 2, 2, 3, 1}, {2, 2, 1, 2, 3, 3, 1, 1, 3, 3, 2, 2, 1}, {1, 0, 0, 1, 2, 0, 0, 0, 2, 1, 0, 1, 0},
      {1, 1, 1, 1, 0, 2, 0, 2, 2, 2, 2, 2, 0}, {0, 0, 1, 1, 0, 0, 0, 2, 1, 0, 1, 2, 0}, {1, 1, 0, 0, 0, 2, 0, 0, 1, 2, 1, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
  for (int k = 0; k < 16; ++k)
    for (int shape = 1; shape <= 13; ++shape)
      EXPECT_EQ(Kaikou_Kadosu(patterns[k], std::to_string(shape)), table[k][shape - 1]) << "'" << patterns[k] << "' shape " << shape;
  for (const char* other : {"  ", "0", "14", "01"}) EXPECT_EQ(Kaikou_Kadosu("    ", other), 0) << other;
  EXPECT_EQ(Kaikou_Kadosu("    ", " 1"), 5);
}

struct ShapeCase {
  const char* name;
  const char* shape;
  const char *w, *h, *a, *b;
  Fields takeoff;
  // 番号 of the bar name, 鉄筋長さ, 定着長さ左, 定着長さ右, 鉄筋個所
  std::vector<std::string> rows;
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ShapedOpeningBars : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapedOpeningBars, Lines) {
  OpeningProject p;
  const ShapeCase& c = GetParam();
  p.opening(c.takeoff, c.w, c.h, c.shape, c.a, c.b,
            {{"開口縦径", n(13)}, {"開口縦材種", s("A")}, {"開口縦本数", n(1)}, {"開口横径", n(10)}, {"開口横材種", s("A")},
             {"開口横本数", n(1)}, {"開口斜径", n(13)}, {"開口斜材種", s("A")}, {"開口斜本数", n(1)}});
  EXPECT_EQ(p.items("13, 14, 15",
                    "(SELECT 番号 FROM 計算書鉄筋名称 WHERE 部位コード = 10 AND 変更名称 = 鉄筋名称), 鉄筋長さ, 定着長さ左, 定着長さ右, 鉄筋個所"),
            c.rows);
}

const Fields kAllConnected{{"接続上", s("G")}, {"接続下", s("G")}, {"接続左", s("C")}, {"接続右", s("C")}};

const ShapeCase kShapes[] = {
    // vertical 0.52 an end, horizontal 0.40, diagonal 0.52
    // 5, W 1.50 H 2.00 A 0.50 B 0.60: H ×2, the notch's sides B ×2 one end, W ×1, A ×1 none,
    // (1.50 − 0.50) / 2 = 0.50 ×2, the diagonals at 6 corners
    {"NotchBelow", " 5", "  1500", "  2000", "   500", "   600", {},
     {"13|2|0.52|0.52|2", "13|0.6|0.52|0|2", "14|1.5|0.4|0.4|1", "14|0.5|0|0|1", "14|0.5|0.4|0.4|2", "15|0|0.52|0.52|6"}},
    // 8, every side connected: the notch's far side B ×1 and its sides A ×2; no diagonals
    {"NotchLeftClosed", " 8", "  1500", "  2000", "   500", "   600", kAllConnected, {"13|0.6|0|0|1", "14|0.5|0.4|0|2"}},
    // 6, H 2.05 B 0.80, right free: (2.05 − 0.80) / 2 = 0.625 unrounded, 2 places
    {"HalfUnrounded", " 6", "  1500", "  2050", "   500", "   800", {{"接続左", s("C")}, {"接続上", s("G")}, {"接続下", s("G")}},
     {"13|0.8|0|0|1", "13|0.625|0.52|0.52|2", "14|0.5|0.4|0|2", "15|0|0.52|0.52|2"}},
    // 5 with A 1.20 wider than W 1.00: the bottom pieces (1.00 − 1.20) / 2 = −0.10 as they come
    {"NotchWiderThanOpening", " 5", "  1000", "  2000", "  1200", "   600", {{"接続左", s("C")}, {"接続右", s("C")}, {"接続上", s("G")}},
     {"13|0.6|0.52|0|2", "14|1.2|0|0|1", "14|-0.1|0.4|0.4|2", "15|0|0.52|0.52|2"}},
    // 10, H 2.45 B 0.60, all connected: (2.45 − 0.60) / 2 = 0.925 ×2 one end, A ×2 one end
    {"ExtensionRight", "10", "  1500", "  2450", "   500", "   600", kAllConnected, {"13|0.925|0.52|0|2", "14|0.5|0.4|0|2"}},
    // 1, W 1.20 H 1.00 A 0.40 B 0.30, all free: H, B, H − B = 0.70; W, A, W − A = 0.80; 5 corners
    {"CornerBlock", " 1", "  1200", "  1000", "   400", "   300", {},
     {"13|1|0.52|0.52|1", "13|0.3|0.52|0|1", "13|0.7|0.52|0.52|1", "14|1.2|0.4|0.4|1", "14|0.4|0.4|0|1", "14|0.8|0.4|0.4|1",
      "15|0|0.52|0.52|5"}},
    // 13, radius 0.50: every bar 2 × 0.50 = 1.00; VRB and CRB at 2 sides, NRB at 4 corners
    {"Circle", "13", "   500", "     0", "     0", "     0", {}, {"13|1|0.52|0.52|2", "14|1|0.4|0.4|2", "15|1|0.52|0.52|4"}},
};

INSTANTIATE_TEST_SUITE_P(WallOpening, ShapedOpeningBars, testing::ValuesIn(kShapes), [](const auto& i) { return std::string(i.param.name); });

TEST(ShapedOpeningCutBars, CircleOfSideRootPi) {
  OpeningProject p;
  // area 3.14 × 0.25 = 0.785 → 0.79 > 0.5; side 0.50 × 1.7720… = 0.886 → 0.89: vertical up(0.89 /
  // 0.20) + 1 = up(4.45) + 1 = 6 bars of −0.89 (−5.34); horizontal: 0.886… / 0.20 = 4.43 → 5 + 1
  p.opening({}, "   500", "     0", "13");
  EXPECT_EQ(p.items("1, 4", "鉄筋径, 鉄筋長さ, 鉄筋本数, 鉄筋数量"), (std::vector<std::string>{"13|-0.89|6|-5.34", "10|-0.89|6|-5.34"}));
}

}  // namespace

namespace {

// Two groups over two storeys, each wall followed by a rectangular, a shaped and a round
// opening with every kind of bar; stored in reverse key order, the rows are the same.
std::vector<std::string> twoGroups(bool reversed) {
  OpeningProject p;
  p.conn().exec("UPDATE 計算情報 SET 開口キャップ筋フラグ = 1");
  const Fields bars{{"開口縦径", n(13)},        {"開口縦材種", s("A")},       {"開口縦本数", n(1)},   {"開口横径", n(10)},
                    {"開口横材種", s("A")},      {"開口横本数", n(1)},         {"開口斜径", n(13)},    {"開口斜材種", s("A")},
                    {"開口斜本数", n(1)},        {"巾止径", n(10)},            {"巾止材種", s("A")},   {"巾止ピッチ", n(40)},
                    {"キャップ定着長さ", s("40D ")}, {"キャップ水平ピッチ", n(200)}, {"キャップ水平径１", n(10)}, {"キャップ水平材種１", s("A")}};
  for (int storey : {4, 5}) {
    Fields f{{"ＳＷＴ", s("S")}, {"縦筋外径１", n(13)}, {"縦筋外材種１", s("A")}, {"縦筋外ピッチ", n(200)},
             {"横筋外径１", n(10)}, {"横筋外材種１", s("A")}, {"横筋外ピッチ", n(200)}};
    for (const auto& x : bars) f.push_back(x);
    p.addWall(storey, "W1", f);
    p.addWall(storey, "W2", f);
  }
  p.addOpening("AW1", "  1000", "  2000");
  p.addOpening("AW5", "  1500", "  2000", " 5");
  p.addOpening("AW9", "   500", "     0", "13");
  p.conn().exec("UPDATE 建具開口リスト SET 寸法Ａ = '   500', 寸法Ｂ = '   600' WHERE 記号 = 'AW5'");
  for (const char* mark : {"W1", "W2"}) {
    p.addLine(mark, "3 ", "  3600", {{"階２", s("4 ")}, {"柱巾", s(" 600")}, {"接続上", s("G")}, {"接続下", s("G")}, {"接続左", s("C")}});
    p.addRow({{"建具記号", s("AW1")}, {"接続上", s("G")}, {"溶接縦タイプ", s("1")}, {"ワイヤ１種別", s("A")}});
    p.addRow({{"建具記号", s("AW5")}, {"接続右", s("C")}, {"ワイヤ２種別", s("B")}});
    p.addRow({{"建具記号", s("AW9")}, {"接続左", s("C")}});
  }
  p.run(reversed, estimator::calc::wall::body::wallBodyBars(p.caches().tekkinMeisyo, p.band_));
  auto rows = p.dump("SELECT * FROM 計算 ORDER BY 連番");
  for (auto& r : p.dump("SELECT * FROM リレージョイント ORDER BY 連番")) rows.push_back(r);
  return rows;
}

}  // namespace

TEST(WallOpeningBars, ReversedStorageSameRows) {
  const auto rows = twoGroups(false);
  EXPECT_GT(rows.size(), 60u);
  EXPECT_EQ(twoGroups(true), rows);
}
