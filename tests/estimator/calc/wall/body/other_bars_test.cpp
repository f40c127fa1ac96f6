// The body bars besides the main bars, on the project of body_bars_test.cpp (3.00 × 3.00 at
// storey code 4, girders top and bottom, columns both ends), with corner anchorage 30d (D13
// 0.39) and corner laps 35d (D13 0.455 → 0.46).
#include <gtest/gtest.h>

#include "tests/estimator/calc/wall/body/bar_project.h"

namespace {

using tests::BarProject;
using tests::Fields;
using tests::n;
using tests::s;

struct OtherBars : BarProject {
  OtherBars() {
    conn().exec("UPDATE 壁基準 SET 普通コナ定着タイプ = 2, 普通コナ定着径倍 = 30, 普通コナ継手タイプ = 2, 普通コナ継手径倍 = 35");
  }
};

Fields corner() { return {{"コーナー縦径", n(13)}, {"コーナー縦材種", s("A")}, {"コーナー縦本数", n(2)}}; }

struct CornerCase {
  const char* name;
  std::int64_t rule;  // 計算情報 壁指示縦補強判断
  const char* instruction;
  std::vector<std::string> rows;
};

void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.name; }

class CornerBars : public testing::TestWithParam<CornerCase> {};

TEST_P(CornerBars, Rows) {
  OtherBars p;
  p.conn().exec("UPDATE 計算情報 SET 壁指示縦補強判断 = ?1", {n(GetParam().rule)});
  p.wall(corner());
  // Three corners, the left end free, 面数 2, 個所 3: places 3 + 1 × 2 × 3 = 9
  p.line({{"接続左", s(" ")}, {"コーナー個所", s(" 3")}, {"面数", s(" 2")}, {"個所", s(" 3")}, {"縦筋指示", s(GetParam().instruction)}});
  p.runBars();
  EXPECT_EQ(p.item(8), GetParam().rows);
}

const CornerCase kCorner[] = {
    // Fixed rule: clear height 3.00, both edges anchor 2 × 0.39; a lap at the girder below (1) of
    // 0.46: 3.00 + 0.78 + 0.46 = 4.24; 9 × 2 × 4.24 = 76.32
    {"Fixed", 0, " ", {"'A'|13|3|0.39|0.39|1|0.46|4.24|2|9|1|76.32"}},
    // Setting 2 keeps the fixed rule for "1", and writes no starter
    {"SettingTwo", 2, "1", {"'A'|13|3|0.39|0.39|1|0.46|4.24|2|9|1|76.32"}},
    // "1": storey height 3.00 and a top lap 0.46, nothing below: 3.46 (no stock joint), 9 × 2 ×
    // 3.46 = 62.28; the starter 0.46 + 0.39 = 0.85, 9 × 2 × 0.85 = 15.30
    {"LowestStorey", 0, "1", {"'A'|13|3|0.46|0|0|0|3.46|2|9|1|62.28", "'A'|13|0|0.46|0.39|0|0|0.85|2|9|1|15.3"}},
    // "2" anchors the bottom with setting 0 (as "4"), not with 1
    {"TypicalSetting0", 0, "2", {"'A'|13|3|0.46|0.39|0|0|3.85|2|9|1|69.3"}},
    {"TypicalSetting1", 1, "2", {"'A'|13|3|0.46|0|0|0|3.46|2|9|1|62.28"}},
};

INSTANTIATE_TEST_SUITE_P(WallBody, CornerBars, testing::ValuesIn(kCorner), [](const auto& i) { return std::string(i.param.name); });

TEST(WallCrb, SlabTopFromTheHorizontalBars) {
  OtherBars p;
  p.conn().exec("UPDATE 壁基準 SET CRB1タイプ = 1, CRB1本数 = 1, CRB1W = 4, CRB1S = 3, CRB1T = 5");
  p.wall();
  p.line({{"接続上", s("S")}});
  p.runBars();
  // D10 alone goes to D13; 3.00 + 2 × 0.39 = 3.78; 3 bars of a single layer ("S"): 11.34
  EXPECT_EQ(p.item(9), (std::vector<std::string>{"'A'|13|3|0.39|0.39|0|0|3.78|3|1|1|11.34"}));
  EXPECT_EQ(p.dump("SELECT メモ FROM 計算 WHERE メモ LIKE 'CRB%'"), (std::vector<std::string>{"'CRB1'"}));
}

struct CrbCase {
  const char* name;
  Fields list;
  std::vector<std::string> gradeAndDiameter;
};

void PrintTo(const CrbCase& c, std::ostream* os) { *os << c.name; }

class CrbDiameter : public testing::TestWithParam<CrbCase> {};

TEST_P(CrbDiameter, FromTheHorizontalBars) {
  OtherBars p;
  p.conn().exec("INSERT INTO 物件概要３鉄筋 (材種コード, 鉄筋区分) VALUES ('P', 0), ('Y', 1)");
  p.conn().exec("UPDATE 壁基準 SET CRB2タイプ = 1, CRB2本数 = 0");
  p.wall(GetParam().list);
  p.line({{"接続上", s(" ")}});  // a free top: CRB2
  p.runBars();
  EXPECT_EQ(p.dump("SELECT 材種コード, 鉄筋径 FROM 計算 WHERE メモ = 'CRB2'"), GetParam().gradeAndDiameter);
}

const CrbCase kCrb[] = {
    {"D6Deformed", {{"横筋外径１", n(6)}, {"横筋外材種１", s("Y")}}, {"'Y'|10"}},
    {"D6Plain", {{"横筋外径１", n(6)}, {"横筋外材種１", s("P")}}, {"'P'|9"}},
    {"D6UnknownGrade", {{"横筋外径１", n(6)}, {"横筋外材種１", s("Z")}}, {}},
    {"PairTakesTheLarger", {{"横筋外径２", n(13)}, {"横筋外材種２", s("B")}}, {"'B'|13"}},
    {"SamePair", {{"横筋外径２", n(10)}, {"横筋外材種２", s("B")}}, {"'A'|10"}},
    {"D8AsItIs", {{"横筋外径１", n(8)}}, {"'A'|8"}},
};

INSTANTIATE_TEST_SUITE_P(WallBody, CrbDiameter, testing::ValuesIn(kCrb), [](const auto& i) { return std::string(i.param.name); });

TEST(WallCrb, PerFaceLengthAndFacesAsPlaces) {
  OtherBars p;
  p.conn().exec("UPDATE 壁基準 SET CRB1タイプ = 0, CRB1本数 = 0");
  p.wall({{"コーナー下径", n(13)}, {"コーナー下材種", s("A")}, {"コーナー下本数", n(2)}});
  // (6000 − 600) / 2 = 2.70 a face; 2.70 + 0.78 = 3.48; 2 faces × 2 bars × 3.48 = 13.92
  p.addLine("W1", "3 ", "  6000",
            {{"柱巾", s(" 600")}, {"接続上", s("G")}, {"接続下", s("S")}, {"接続左", s("C")}, {"接続右", s("C")}, {"面数", s(" 2")}});
  p.runBars();
  EXPECT_EQ(p.item(9), (std::vector<std::string>{"'A'|13|2.7|0.39|0.39|0|0|3.48|2|2|1|13.92"}));
}

struct CrbEndCase {
  const char* name;
  const char* left;
  const char* right;
  const char* anchorage;  // 定着長さ左|定着長さ右
};

void PrintTo(const CrbEndCase& c, std::ostream* os) { *os << c.name; }

class CrbEnds : public testing::TestWithParam<CrbEndCase> {};

// The CRB row's anchorage of a single anchoring end always stands on the left, whichever end it is.
TEST_P(CrbEnds, AnchorageColumns) {
  OtherBars p;
  p.conn().exec("UPDATE 壁基準 SET CRB1タイプ = 0, CRB1本数 = 0");
  p.wall({{"コーナー上径", n(13)}, {"コーナー上材種", s("A")}, {"コーナー上本数", n(2)}});
  p.line({{"接続上", s("S")}, {"接続左", s(GetParam().left)}, {"接続右", s(GetParam().right)}});
  p.runBars();
  EXPECT_EQ(p.dump("SELECT 定着長さ左, 定着長さ右 FROM 計算 WHERE メモ = 'CRB1'"), (std::vector<std::string>{GetParam().anchorage}));
}

const CrbEndCase kCrbEnds[] = {
    {"BothEnds", "C", "C", "0.39|0.39"},
    {"LeftOnly", "C", " ", "0.39|0"},
    {"RightOnly", " ", "C", "0.39|0"},
    {"Neither", " ", " ", "0|0"},
};

INSTANTIATE_TEST_SUITE_P(WallBody, CrbEnds, testing::ValuesIn(kCrbEnds), [](const auto& i) { return std::string(i.param.name); });

TEST(WallEndBars, QuarterHeightAndBothEnds) {
  OtherBars p;
  p.wall({{"上下外タイプ", n(3)}, {"上下外径", n(10)}, {"上下外材種", s("A")}, {"上下外ピッチ", n(200)}});
  p.line({{"階高", s(" 2700")}});
  p.runBars();
  EXPECT_EQ(p.item(7), (std::vector<std::string>{
                           // the top: 2.70 / 4 = 0.675 → 0.68, anchorage 0.40 on the right; 1.08 / 4.5 → no lap;
                           // up(3.00 / 0.20) + 1 = 16; 16 × 1.08 = 17.28
                           "'A'|10|0.68|0|0.4|0|0|1.08|16|1|1|17.28",
                           // the bottom: one lap of 0.45: 0.68 + 0.40 + 0.45 = 1.53; 16 × 1.53 = 24.48
                           "'A'|10|0.68|0.4|0|1|0.45|1.53|16|1|1|24.48",
                       }));
}

TEST(WallWidthStop, SquareGrid) {
  OtherBars p;
  p.wall({{"巾止径", n(10)}, {"巾止材種", s("A")}, {"巾止ピッチ", n(40)}});
  p.addLine("W1", "3 ", "  5600",
            {{"柱巾", s(" 600")}, {"階高", s(" 2650")}, {"接続上", s("G")}, {"接続下", s("G")}, {"接続左", s("C")}, {"接続右", s("C")}});
  p.runBars();
  // 0.18 across; up(2.65 / 0.40 = 6.625) = 7 × up(5.00 / 0.40 = 12.5) = 13: 91 bars; 91 × 0.18 = 16.38
  EXPECT_EQ(p.item(12), (std::vector<std::string>{"'A'|10|0.18|0|0|0|0|0.18|91|1|1|16.38"}));
}

TEST(WallCaps, FreeTopAndANoQuantityRowTakesNoNumber) {
  OtherBars p;
  p.wall({{"キャップ水平径１", n(10)}, {"キャップ水平材種１", s("A")}, {"キャップ水平ピッチ", n(200)}, {"キャップ定着長さ", s("40D")},
          {"キャップ垂直径１", n(10)}, {"キャップ垂直材種１", s("A")}, {"キャップ垂直ピッチ", n(0)}});
  p.line({{"接続上", s(" ")}, {"接続右", s(" ")}});
  p.runBars();
  // 0.18 + 2 × 0.40 = 0.98; up(3.00 / 0.20) = 15; 14.70. The right end's vertical caps have no
  // pitch: no row.
  EXPECT_EQ(p.item(21), (std::vector<std::string>{"'A'|10|0.18|0.4|0.4|0|0|0.98|15|1|1|14.7"}));
  EXPECT_TRUE(p.item(22).empty());
  const auto numbers = p.dump("SELECT 連番 FROM 計算 ORDER BY 連番");
  for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], std::to_string(i + 1));
}

TEST(WallFloorConnection, BothSlabEdges) {
  OtherBars p;
  p.conn().exec("UPDATE 壁基準 SET 床補強長さ1 = '20', 床補強長さ2 = 100, 床補強径 = 13, 床補強材種コード = 'A', 床補強ピッチ = 200");
  p.wall();
  // (9600 − 600) / 2 = 4.50 a face: up(22.5) + 1 = 24 bars of 0.26 + 0.10 = 0.36; 2 × 3 × 24 × 0.36 = 51.84
  p.addLine("W1", "3 ", "  9600",
            {{"柱巾", s(" 600")}, {"接続上", s("S")}, {"接続下", s("S")}, {"接続左", s("C")}, {"接続右", s("C")}, {"面数", s(" 2")},
             {"個所", s(" 3")}, {"上床接続補強筋指示", s("1")}, {"下床接続補強筋指示", s("1")}});
  p.runBars();
  EXPECT_EQ(p.item(25), (std::vector<std::string>{"'A'|13|0.36|0|0|0|0|0.36|24|2|3|51.84", "'A'|13|0.36|0|0|0|0|0.36|24|2|3|51.84"}));
}

}  // namespace
