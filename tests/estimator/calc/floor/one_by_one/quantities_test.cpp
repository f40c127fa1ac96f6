// The quantities of one record and storey: concrete, formwork, side, haunch, strip and mesh rows
// of 計算, and the rows of 止め型枠 and 高所.
#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/floor/one_by_one/one_by_one_fixture.h"

namespace {

using tests::OneByOneProject;
using V = std::vector<std::string>;
using tests::m;
using tests::s;

// The girder's 0.3 m is added once, in X: 6 + 0.3 = 6.3, then 6.3 × 4 = 25.2 m² and 25.2 × 0.15 =
// 3.78 m³. The sides marked 2 add nothing. The row with identifier 0 holds the record's volume,
// and the rows with identifier 1 hold the areas of its pieces.
TEST(OneByOneSlab, ASupportOnASteelGirderExtendsThePiece) {
  OneByOneProject p;
  p.addBeam(7, 2, "G1", "0.3", 5);
  p.addFloorData("S1", 1, 6);
  p.addLine("S1", "2", "", "6000", "4000", {{"Ｘ１部位", s("G")}, {"Ｘ１寸法記号", s("G1")}, {"Ｘ２定着指示", s("2")},
                                            {"Ｙ１定着指示", s("2")}, {"Ｙ２定着指示", s("2")}});
  p.setMeasuring(1, 0, 0);
  p.run();
  EXPECT_EQ(p.rows(), (V{"1|0|0.15|1|25.2|1|3.78", "1|1|6.3|4|1|1|25.2"}));
}

// One threshold and the rows expected from the same slab and opening.
struct OpeningCase {
  // Becomes the suffix of the test's name, so it must be unique in the suite and made of
  // characters GoogleTest accepts there.
  const char* name;
  const char* threshold;
  V rows;
};

class SmallOpening : public ::testing::TestWithParam<OpeningCase> {};

// The opening is 0.4 × 0.4 = 0.16 m². Under a threshold of 0.2 the slab keeps its full 4 m² and
// 0.6 m³, and the opening gets no row. Under 0.1 it is taken off: 4 - 0.16 = 3.84 m², and 3.84 ×
// 0.15 = 0.576, written as 0.58.
TEST_P(SmallOpening, IsNotDeductedUpToTheThreshold) {
  OneByOneProject p;
  // The third argument is the concrete threshold, the one that matters here because formwork and
  // bars are not measured.
  p.setThresholds("0", "0", GetParam().threshold);
  p.addFloorData("S1", 1, 6);
  p.addLine("S1", "2", "", "2000", "2000");
  p.addLine("", "", "", "400", "400", {{"符号", s("-")}});
  p.setMeasuring(1, 0, 0);
  p.run();
  EXPECT_EQ(p.rows(), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(OneByOneSlab, SmallOpening,
                         ::testing::Values(OpeningCase{"Ignored", "0.2", {"1|0|0.15|1|4|1|0.6", "1|1|2|2|1|1|4"}},
                                           OpeningCase{"Deducted", "0.1",
                                                       {"1|0|0.15|1|3.84|1|0.58", "1|1|2|2|1|1|4",
                                                        "1|1|-0.4|0.4|1|1|-0.16"}}),
                         [](const auto& i) { return std::string(i.param.name); });

// The Ｙ２ edge runs along X, so its length is the 5 m span: 0.15 × 5 = 0.75 m². Setting 型枠底 to 0
// keeps the bottom formwork out, which leaves the side row alone in the table.
TEST(OneByOneSlab, SideFormworkAlongAFreeEdge) {
  OneByOneProject p;
  p.addFloorData("S1", 1, 6);
  p.addLine("S1", "2", "", "5000", "4000", {{"Ｙ２定着指示", s("X")}, {"型枠底", s("0")}});
  p.setMeasuring(0, 1, 0);
  p.run();
  EXPECT_EQ(p.dump("SELECT 型枠種別, 型枠巾, 型枠長さ, 型枠数量, ＩＤコード FROM 計算 ORDER BY 連番"), V{"'1'|0.15|5|0.75|NULL"});
}

// Ｙ１ and Ｙ２ share one row of 5 + 5 = 10 m, while the Ｘ２ edge, 4 m long, has its own row with its
// own height. That makes two rows for three edges.
TEST(OneByOneSlab, ThreeFreeEdgesWriteTwoSideRows) {
  OneByOneProject p;
  p.addFloorData("S1", 1, 6, {{"コンクリート面積比", m("0.18")}});
  p.addLine("S1", "2", "", "5000", "4000",
            {{"Ｘ２定着指示", s("X")}, {"Ｙ１定着指示", s("X")}, {"Ｙ２定着指示", s("X")}, {"型枠底", s("0")}});
  p.setMeasuring(0, 1, 0);
  p.run();
  EXPECT_EQ(p.dump("SELECT 型枠巾, 型枠長さ FROM 計算 ORDER BY 連番"), (V{"0.21|4", "0.18|10"}));
}

// The void index has no コンクリート面積比: an opening's edges get no formwork.
TEST(OneByOneVoid, ConcreteAndFormwork) {
  OneByOneProject p;
  // The arguments go formwork, bars, concrete, so the same opening can fall on different sides of
  // the formwork and concrete limits.
  p.setThresholds("0.2", "0", "0.3");
  // The volume comes from 平均厚 and not from ボイド厚: 0.25 × 30 = 7.5 m³, where 0.3 would give 9.
  p.addVoid("V1", 2, 2);
  p.addLine("V1", "2", "", "6000", "5000");
  p.addLine("", "", "", "500", "500", {{"符号", s("-")}});
  p.run();
  // The 0.25 m² opening stays in the concrete (threshold 0.3) and leaves the formwork (0.2).
  EXPECT_EQ(p.rows(), (V{"1|0|0.25|1|30|1|7.5", "1|1|6|5|1|1|30",
                         "2|0|1|29.75|0|1|29.75"}));
}

TEST(OneByOneRows, AnOmniaPlankSlabSplitsByPass) {
  OneByOneProject p;
  // The thickness is shared between the two passes: 0.2 - 0.06 = 0.14 in pass 0 and the plank's
  // own 0.06 in pass 1.
  p.addFloorData("S1", 1, 6, {{"床種別コード", std::int64_t{5}}, {"コンクリート面積比", m("0.2")}, {"オムニア厚", m("0.06")}});
  p.addLine("S1", "2", "", "1000", "1000");
  p.setMeasuring(1, 0, 0);
  p.run();
  EXPECT_EQ(p.dump("SELECT コンクリート高さ, PC区分コード, PC区分コードサブ FROM 計算 WHERE コンクリート識別 = 0 ORDER BY 連番"),
            (V{"0.14|0|1", "0.06|1|3"}));
  // The stop formwork only in the plank pass.
  EXPECT_EQ(p.dump("SELECT COUNT(*) FROM 止め型枠"), V{"1"});
}

TEST(OneByOneRows, ATotallingStoreyBooksTheRowsThere) {
  OneByOneProject p;
  p.addFloorData("S1", 1, 6);
  // The row stays under element 9, and just its totalling code becomes 13, which the project sets
  // up as not horizontal.
  p.addFloorData("D1", 1, 6, {{"集計部位コード", std::int64_t{13}}});
  // 集計階 moves the booking to storey 3, while 階コード元 keeps the 4 the line was measured on.
  p.addLine("S1", "4", "", "1000", "1000", {{"集計階", s("3")}});
  p.addLine("D1", "4", "", "1000", "1000");
  p.setMeasuring(1, 0, 0);
  p.run();
  // A vertical element code (13 here) is booked a storey lower when no totalling storey is named.
  EXPECT_EQ(p.dump("SELECT 記号, 階コード, 階コード元 FROM 計算 WHERE コンクリート識別 = 0 ORDER BY 連番"),
            (V{"'S1'|3|4", "'D1'|3|3"}));
}

// 周長 is 2 × (3.6 + 4.5) = 16.2 for one piece; the count of 2 stands in its own column and is not
// multiplied in. 小口長さ is the free Ｘ１ edge, which runs along Y. 床厚 is コンクリート厚 in millimetres, not
// the area ratio, which stays at 0.15 here. The row is written although formwork is not measured.
TEST(OneByOneRows, StopFormworkOfAPiece) {
  OneByOneProject p;
  p.addFloorData("S1", 1, 6, {{"コンクリート厚", m("0.18")}});
  p.addLine("S1", "2", "", "3600", "4500", {{"個所", s(" 2")}, {"Ｘ１定着指示", s("X")}, {"ＩＤ", s("   12")}});
  p.setMeasuring(1, 0, 0);
  p.run();
  EXPECT_EQ(p.dump("SELECT 連番, 部位コード, 階コード, 記号, Ｘ寸法, Ｙ寸法, 周長, 小口長さ, 個所, 床厚, ＩＤコード FROM 止め型枠"),
            V{"1|9|2|'S1'|3600|4500|16.2|4.5|2|180|12"});
}

TEST(OneByOneRows, WorkAtHeight) {
  OneByOneProject p;
  p.addFloorData("S1", 1, 6);
  p.addLine("S1", "2", "", "3600", "4500",
            {{"個所", s(" 2")}, {"高所分底Ｘ", s(" 3600")}, {"高所分底Ｙ", s(" 4500")}, {"型枠底", s("0")}});
  p.setMeasuring(0, 1, 0);
  p.run();
  EXPECT_EQ(p.dump("SELECT 連番, 部位コード, 階コード, 記号, 数量, 型枠フラグ, 計算式 FROM 高所"),
            V{"1|9|2|'S1'|32.4|1|'3.60*4.50*2'"});
}

// Material 5 gives a mesh row of 2 × 3 = 6 m² and material 3 gives none. With all three measuring
// flags at 0, the mesh row also shows that it does not depend on them.
TEST(OneByOneRows, MeshOnlyForItsMaterials) {
  OneByOneProject p;
  p.addFloorData("S1", 1, 6, {{"メッシュ材種", std::int64_t{5}}});
  p.addFloorData("S2", 1, 6, {{"メッシュ材種", std::int64_t{3}}});
  p.addLine("S1", "2", "", "2000", "3000");
  p.addLine("S2", "2", "", "2000", "3000");
  p.setMeasuring(0, 0, 0);
  p.run();
  EXPECT_EQ(p.dump("SELECT 記号, ワイヤーコード, ワイヤー本数１, ワイヤー数量 FROM 計算"), V{"'S1'|'5'|6|6"});
}

// Deck slab strips over a steel girder: the reduced thickness added back over the strip.
void deckSlab(OneByOneProject& p, int element, const char* beamWidth) {
  // The project starts with this flag at 0, so the strip tests have to turn it on.
  p.setStripFlag(1);
  // The girder exists at storey 2 alone, so a line using this setup must name storey 2 and mark
  // G1.
  p.addBeam(7, 2, "G1", beamWidth, 5);
  p.insert("床資料計算", {{"部位コード", std::int64_t{element}}, {"集計部位コード", std::int64_t{element}}, {"記号", s("D1")},
                          {"階コード１", std::int64_t{1}}, {"階コード２", std::int64_t{6}}, {"コンクリート強度", s("A")},
                          {"コンクリート厚", m("0.15")}, {"コンクリート面積比", m("0.15")}, {"型枠種別", s("1")},
                          {"床種別コード", std::int64_t{3}}, {"かかり代", m("0.05")}, {"減厚分", m("0.05")}});
  p.setMeasuring(1, 0, 0);
}

TEST(OneByOneSlab, AStripOverASteelGirder) {
  OneByOneProject p;
  deckSlab(p, 9, "0.15");
  p.addLine("D1", "2", "", "6000", "4000", {{"Ｘ１部位", s("G")}, {"Ｘ１寸法記号", s("G1")}, {"Ｘ２定着指示", s("X")},
                                            {"Ｙ１定着指示", s("X")}, {"Ｙ２定着指示", s("X")}});
  p.run();
  EXPECT_EQ(p.rows(), (V{"1|0|0.1|1|24.6|1|2.46", "1|1|6.15|4|1|1|24.6",
                         "1|0|0.05|1|0.4|1|0.02", "1|1|0.1|4|1|1|0.4"}));
}

// A mat slab's footings against its concrete area, compared as they are (the foundation area
// was once rounded to a whole number: 10.40 against 10.45 taken as 10 wrote the strips).
struct StripCase {
  const char* name;
  const char* footX;  // × 1000 × 2
  V rows;
};

class Strips : public ::testing::TestWithParam<StripCase> {};

// The piece measures 1 + 0.3 by 8, or 10.4 m². Footings of 5.175 × 1 × 2 = 10.35 fit within it and
// the strip is written; 5.225 × 1 × 2 = 10.45 do not, and it is left out.
TEST_P(Strips, OnlyWhereTheConcreteCoversTheFootings) {
  OneByOneProject p;
  // Element 2 must match the letter T in the line's 部位, or the floor data would not be found under
  // that element.
  deckSlab(p, 2, "0.3");
  p.addLine("D1", "2", "", "1000", "8000",
            {{"部位", s("T")}, {"Ｘ１部位", s("G")}, {"Ｘ１寸法記号", s("G1")}, {"Ｘ２定着指示", s("X")}, {"Ｙ１定着指示", s("X")},
             {"Ｙ２定着指示", s("X")}, {"基礎Ｘ方向", s(GetParam().footX)}, {"基礎Ｙ方向", s("1000")}, {"基礎個所", s(" 2")}});
  p.run();
  EXPECT_EQ(p.rows(), GetParam().rows);
}

// Both cases leave a difference of 0.05 m². When the footings are larger, the area stays positive
// and the thickness carries the minus sign: -0.2 × 0.05 = -0.01.
INSTANTIATE_TEST_SUITE_P(
    OneByOneSlab, Strips,
    ::testing::Values(StripCase{"Covered", "5175",
                                {"1|0|0.1|1|0.05|1|0.01", "1|1|1.3|8|1|1|10.4",
                                 "1|0|0.05|1|2|1|0.1", "1|1|0.25|8|1|1|2",
                                 "1|1|-1|10.35|1|1|-10.35"}},
                      StripCase{"NotCovered", "5225",
                                {"1|0|-0.2|1|0.05|1|-0.01", "1|1|1.3|8|1|1|10.4",
                                 "1|1|-1|10.45|1|1|-10.45"}}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
