// The main bars of ordinary walls: the end tests, the vertical and horizontal rows, starters,
// welds and relay joints. Every number is worked by hand beside it. The project (unless a case
// says otherwise): wall W1 of storey "3 " (code 4, 3.00 high, nothing above), span 3600 less a
// column of 600 (3.00), girders top and bottom, columns both ends; the list: single bars ("S")
// D13 @200 vertical, D10 @200 horizontal, grade "A"; anchorage 40d (D13 0.52, D10 0.40), laps
// 45d (D13 0.585 → 0.59, D10 0.45); stock lengths 4.5 up to D16, 6.0 above.
#include <gtest/gtest.h>

#include "tests/estimator/calc/wall/body/bar_project.h"

namespace {

using tests::BarProject;
using tests::Fields;
using tests::WallProject;
using tests::n;
using tests::s;

TEST(WallMainBars, WorkedExample) {
  BarProject p;
  p.wall();
  p.line();
  p.runBars();
  EXPECT_EQ(p.vertical(), (std::vector<std::string>{
                              // clear height 3.00, both ends anchor 0.52; 4.04 / 4.5 → no lap; 3.00 / 0.20 = 15,
                              // + 1 (both ends at columns) = 16; 16 × 4.04 = 64.64
                              "13|3|0.52|0.52|0|0|4.04|16|1|1|64.64",
                          }));
  EXPECT_EQ(p.horizontal(), (std::vector<std::string>{
                                // length 3.00, 2 × 0.40 split; 3.80 / 4.5 → none; 3.00 / 0.20 = 15 + 1 = 16; 16 × 3.80
                                "10|3|0.4|0.4|0|0|3.8|16|1|1|60.8",
                            }));
  // One relay row a main row: the girder above takes the 16 vertical bars, the columns the 16
  // horizontal ones at each end.
  EXPECT_EQ(p.dump("SELECT 連番, グループ連番, 縦主筋径, 縦主筋本数, 横主筋径, 横主筋本数, リレージョイント上, リレージョイント左, "
                   "リレージョイント右, 壁巾, 壁高 FROM リレージョイント ORDER BY 連番"),
            (std::vector<std::string>{"1|1|13|16|0|0|16|0|0|3|3", "2|1|0|0|10|16|0|16|16|3|3"}));
}

struct Case {
  const char* name;
  Fields list, takeoff;
  const char* standards;  // an UPDATE of 壁基準, or ""
  std::vector<std::string> vertical;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class VerticalBars : public testing::TestWithParam<Case> {};

TEST_P(VerticalBars, Rows) {
  BarProject p;
  if (*GetParam().standards) p.conn().exec(std::string("UPDATE 壁基準 SET ") + GetParam().standards);
  p.wall(GetParam().list);
  p.line(GetParam().takeoff);
  p.runBars();
  EXPECT_EQ(p.vertical(), GetParam().vertical);
}

const Case kVertical[] = {
    // Both ends free and round-up only: the adjustment is 1 − 1 − 1 − 1 = −2, 15 − 2 = 13
    {"FreeEndsRoundUpOnly", {}, {{"接続左", s(" ")}, {"接続右", s(" ")}}, "本数算出タイプ = 1", {"13|3|0.52|0.52|0|0|4.04|13|1|1|52.52"}},
    // 本数割付タイプ 1 with a connected end: 2.95 / 0.20 = 14.75, cut to 14.7 and up: 15, + 1
    {"SpanLess5cm", {}, {}, "本数割付タイプ = 1", {"13|3|0.52|0.52|0|0|4.04|16|1|1|64.64"}},
    // A pair 13/10: up(3.00 / 0.40 = 7.5) = 8, + 1 for the first (D13), none for the second
    {"Pair", {{"縦筋外径２", n(10)}, {"縦筋外材種２", s("A")}}, {}, "",
     {"13|3|0.52|0.52|0|0|4.04|9|1|1|36.36", "10|3|0.4|0.4|0|0|3.8|8|1|1|30.4"}},
    // Staggered: half pitch 0.10, 2 × up(3.00 / 0.20) + 1 = 31; 31 × 4.04 = 125.24
    {"Staggered", {{"ＳＷＴ", s("T")}}, {}, "", {"13|3|0.52|0.52|0|0|4.04|31|1|1|125.24"}},
    // Double with an empty inner face: one row for both faces, 個所 2: 2 × 16 × 4.04
    {"DoubleSameFaces", {{"ＳＷＴ", s("W")}}, {}, "", {"13|3|0.52|0.52|0|0|4.04|16|2|1|129.28"}},
    // Double, the inner pitch 250: outer and inner rows; up(3.00 / 0.25 = 12) + 1 = 13
    {"DoubleOtherInner",
     {{"ＳＷＴ", s("W")}, {"縦筋内径１", n(13)}, {"縦筋内材種１", s("A")}, {"縦筋内ピッチ", n(250)}},
     {},
     "",
     {"13|3|0.52|0.52|0|0|4.04|16|1|1|64.64", "13|3|0.52|0.52|0|0|4.04|13|1|1|52.52"}},
    // 個所 " 3", 面数 " 2": length (3.00 / 2 = 1.50): up(7.5) = 8, + 1 = 9; 個所 1 × 2, 倍数 3: 6 × 9 × 4.04
    {"FacesAndPlaces", {}, {{"個所", s(" 3")}, {"面数", s(" 2")}}, "", {"13|3|0.52|0.52|0|0|4.04|9|2|3|218.16"}},
    // The list's top anchorage "350" + 0.05 = 0.40; bottom "40D" + 0.05 = 0.52 + 0.05 = 0.57:
    // 3.00 + 0.97 = 3.97
    {"ListAnchorage",
     {{"縦筋上定着長さ１", s("350")}, {"縦筋上定着長さ２", WallProject::money("0.05")}, {"縦筋下定着長さ１", s("40D")},
      {"縦筋下定着長さ２", WallProject::money("0.05")}},
     {},
     "",
     {"13|3|0.4|0.57|0|0|3.97|16|1|1|63.52"}},
    // "0" is a rule text of no length: the top is 0 + 0.05
    {"ListAnchorageZero", {{"縦筋上定着長さ１", s("0")}, {"縦筋上定着長さ２", WallProject::money("0.05")}}, {}, "",
     {"13|3|0.05|0.52|0|0|3.57|16|1|1|57.12"}},
    // A free top (W): the bottom anchors alone, in the bottom column
    {"FreeTop", {}, {{"接続上", s("W")}}, "", {"13|3|0|0.52|0|0|3.52|16|1|1|56.32"}},
    // 継手箇所１ 1 with a member below: 1 + 0 laps of 0.59: 4.04 + 0.59 = 4.63
    {"BaseLaps", {}, {}, "継手箇所1 = 1", {"13|3|0.52|0.52|1|0.59|4.63|16|1|1|74.08"}},
    // Instruction "1" under a girder: storey height 3.00, the top a lap 0.59, no bottom; 3.59
    // (no stock joint); then the starter: 0 + 0.59 + 0.52 = 1.11, 16 × 1.11 = 17.76
    {"LowestStorey", {}, {{"縦筋指示", s("1")}}, "",
     {"13|3|0.59|0|0|0|3.59|16|1|1|57.44", "13|0|0.59|0.52|0|0|1.11|16|1|1|17.76"}},
    // "1" over a free bottom: no starter
    {"LowestStoreyFreeBottom", {}, {{"縦筋指示", s("1")}, {"接続下", s("W")}}, "", {"13|3|0.59|0|0|0|3.59|16|1|1|57.44"}},
    // "6": clear height, top and bottom anchorage
    {"TopAndBottom", {}, {{"縦筋指示", s("6")}}, "", {"13|3|0.52|0.52|0|0|4.04|16|1|1|64.64"}},
    // "3" under a slab: clear height, the top anchorage, nothing at the bottom
    {"TopStorey", {}, {{"縦筋指示", s("3")}, {"接続上", s("S")}}, "", {"13|3|0.52|0|0|0|3.52|16|1|1|56.32"}},
    // A shear wall reads the shear-wall standards (none set here: no anchorage, no lap)
    {"ShearWall", {{"耐力壁指示", s("T")}}, {}, "", {"13|3|0|0|0|0|3|16|1|1|48"}},
    // No pitch: no row
    {"NoPitch", {{"縦筋外ピッチ", n(0)}}, {}, "", {}},
};

INSTANTIATE_TEST_SUITE_P(WallBody, VerticalBars, testing::ValuesIn(kVertical), [](const auto& i) { return std::string(i.param.name); });

TEST(WallMainBars, EndAtAPrecastGirderDoesNotAnchor) {
  BarProject p;
  // A half-precast girder G1 listed at storey 5 (the one above): the top takes no anchorage.
  p.conn().exec("INSERT INTO 梁リスト索引 (部位コード, 階コード, 記号, 梁成, 梁種別コード) VALUES (7, 5, 'G1', 0, 3)");
  p.wall();
  p.line({{"直上階部位", s("G")}, {"直上階記号寸法", s("G1")}});
  p.runBars();
  EXPECT_EQ(p.vertical(), (std::vector<std::string>{"13|3|0|0.52|0|0|3.52|16|1|1|56.32"}));
}

TEST(WallMainBars, ALongBarTakesStockJoints) {
  BarProject p;
  p.wall();
  // Span 5600 − 600 = 5.00: horizontal 5.00 + 0.80 = 5.80 over 4.5 m stock: 1 lap of 0.45; 6.25
  p.addLine("W1", "3 ", "  5600", {{"柱巾", s(" 600")}, {"接続上", s("G")}, {"接続下", s("G")}, {"接続左", s("C")}, {"接続右", s("C")}});
  p.runBars();
  EXPECT_EQ(p.horizontal(), (std::vector<std::string>{"10|5|0.4|0.4|1|0.45|6.25|16|1|1|100"}));
}

TEST(WallMainBars, OneAnchoredEndStandsInItsColumn) {
  BarProject p;
  p.wall();
  p.line({{"接続右", s(" ")}});
  p.runBars();
  // Left anchors alone: 0.40 on the left; 3.40 × (15 + 1) = 54.40
  EXPECT_EQ(p.horizontal(), (std::vector<std::string>{"10|3|0.4|0|0|0|3.4|16|1|1|54.4"}));
}

TEST(WallMainBars, WeldRowsFollowEachSet) {
  BarProject p;
  p.wall();
  p.line({{"溶接縦タイプ", s("2")}, {"溶接横タイプ", s("0")}});
  p.runBars();
  EXPECT_EQ(p.dump("SELECT 溶接コード, 溶接径, 溶接本数１, 溶接本数２, 溶接個所, 溶接倍数, 溶接数量 FROM 計算 WHERE 部材コード = 5 "
                   "ORDER BY 連番"),
            (std::vector<std::string>{
                "'D'|13|16|2|1|1|32",  // 16 bars × 2 welds
                "'D'|10|16|0|1|1|0",   // "0": the row, with no welds
            }));
}

TEST(WallMainBars, UnknownSwtWritesNoMainBars) {
  BarProject p;
  p.wall({{"ＳＷＴ", s("X")}});
  p.line({{"溶接縦タイプ", s("2")}});
  p.runBars();
  EXPECT_EQ(p.dump("SELECT COUNT(*) FROM 計算"), (std::vector<std::string>{"0"}));
  EXPECT_EQ(p.dump("SELECT COUNT(*) FROM リレージョイント"), (std::vector<std::string>{"0"}));
}

TEST(WallMainBars, AZeroStockLengthStopsTheStep) {
  BarProject p;
  p.conn().exec("UPDATE 物件概要６ SET 鉄筋小 = 0");
  p.wall();
  p.line();
  try {
    p.runBars();
    FAIL() << "no error";
  } catch (const estimator::calc::common::StepError& e) {
    EXPECT_NE(std::string(e.what()).find("鉄筋小"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("W1"), std::string::npos) << e.what();
  }
  EXPECT_EQ(p.dump("SELECT COUNT(*) FROM 計算"), (std::vector<std::string>{"0"}));
}

TEST(WallMainBars, ARowOfAnotherBasementLetterTakesNoBars) {
  BarProject p;
  p.wall();
  p.line();
  // A continuation row whose 地下壁指示 is neither blank nor "B": no bar routine takes it.
  p.addRow({{"スパン", s("  3000")}, {"地下壁指示", s("X")}, {"接続上", s("G")}, {"接続下", s("G")}, {"接続左", s("C")},
            {"接続右", s("C")}});
  p.runBars();
  EXPECT_EQ(p.vertical(), (std::vector<std::string>{"13|3|0.52|0.52|0|0|4.04|16|1|1|64.64"}));
  EXPECT_EQ(p.horizontal(), (std::vector<std::string>{"10|3|0.4|0.4|0|0|3.8|16|1|1|60.8"}));
  EXPECT_EQ(p.dump("SELECT COUNT(*) FROM リレージョイント"), (std::vector<std::string>{"2"}));
}

TEST(WallMainBars, EveryGroupTakesARelayGroupNumber) {
  const Fields ends{{"柱巾", s(" 600")}, {"接続上", s("G")}, {"接続下", s("G")}, {"接続左", s("C")}, {"接続右", s("C")}};
  const Fields bars{{"ＳＷＴ", s("S")},    {"縦筋外径１", n(13)},    {"縦筋外材種１", s("A")}, {"縦筋外ピッチ", n(200)},
                    {"横筋外径１", n(10)}, {"横筋外材種１", s("A")}, {"横筋外ピッチ", n(200)}};
  struct Case {
    const char* what;
    bool firstHasBars;
    const char* secondMark;
    const char* seq;  // both lines' ＳＥＱ; none: 1 and 2
    std::vector<std::string> relay;
  };
  const Case cases[] = {
      // W1's list has no main bars, so it writes no relay row; W2 is still the second group.
      {"a group without relay rows", false, "W2", nullptr, {"1|2|'W2      '", "2|2|'W2      '"}},
      // One wall type on two lines with one SEQ: two groups, two numbers.
      {"two groups of one mark and SEQ", true, "W1", "    ", {"1|1|'W1      '", "2|1|'W1      '", "3|2|'W1      '", "4|2|'W1      '"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BarProject p;
    p.addWall(4, "W1", c.firstHasBars ? bars : Fields{{"ＳＷＴ", s("S")}});
    if (std::string(c.secondMark) != "W1") p.addWall(4, c.secondMark, bars);
    Fields first = ends, second = ends;
    if (c.seq) first.push_back({"ＳＥＱ", s(c.seq)}), second.push_back({"ＳＥＱ", s(c.seq)});
    second.push_back({"通り名", s("X2")});
    p.addLine("W1", "3 ", "  3600", first);
    p.addLine(c.secondMark, "3 ", "  3600", second);
    p.runBars();
    EXPECT_EQ(p.dump("SELECT 連番, グループ連番, 記号 FROM リレージョイント ORDER BY 連番"), c.relay);
  }
}

}  // namespace
