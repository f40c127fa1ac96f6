// Concrete and formwork rows of walls, basement walls and rectangular openings. Every number is
// worked by hand in the comment beside it. The project: 0.18 walls of strength A and formwork 1,
// thresholds 0.5 m², reveal formwork on the unconnected sides (開口部型枠計測 1).
#include <gtest/gtest.h>

#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/wall/wall_fixture.h"

namespace {

using tests::Fields;
using tests::WallProject;
using tests::s;

// Wall W1 on storey 1: span 5400 (5.40), height 2700 (clear 2.70: nothing above), 個所 " 2";
// then an opening AW1 of 0.90 × 2.00.
void workedExample(WallProject& p, const Fields& opening = {}) {
  p.addWall(2, "W1");
  p.addOpening("AW1", "   900", "  2000");
  p.addLine("W1", "1 ", " 5400", {{"階高", s(" 2700")}, {"個所", s(" 2")}});
  Fields f{{"建具記号", s("AW1")}};
  for (const auto& x : opening) f.push_back(x);
  p.addRow(f);
}

TEST(WallConcrete, WallAndOpening) {
  WallProject p;
  workedExample(p);
  p.run();
  EXPECT_EQ(p.concrete(), (std::vector<std::string>{
                              "1|0.18|2.7|5.4|1|2|5.25",     // 0.18 × 2.70 × 5.40 = 2.6244, × 1 × 2 = 5.2488
                              "3|-0.18|2|0.9|1|1|-0.32",     // area 1.80 > 0.5; −0.18 × 2.00 × 0.90 = −0.324
                          }));
}

TEST(WallFormwork, WallOpeningAndReveal) {
  WallProject p;
  workedExample(p);
  p.run();
  EXPECT_EQ(p.formwork(), (std::vector<std::string>{
                              "'1'|2.7|5.4|2|2|58.32",   // 2.70 × 5.40 = 14.58, × 2 faces × 2
                              "'1'|-2|0.9|2|1|-3.6",     // −2.00 × 0.90 × 2 faces
                              "'1'|0.18|5.8|1|1|1.04",   // 2 × 0.90 + 2 × 2.00 = 5.80; 0.18 × 5.80 = 1.044
                          }));
}

TEST(WallFormwork, RevealLeavesConnectedSides) {
  WallProject p;
  workedExample(p, {{"接続下", s("G")}});
  p.run();
  // 0.90 + 2 × 2.00 = 4.90; 0.18 × 4.90 = 0.882
  EXPECT_EQ(p.formwork().back(), "'1'|0.18|4.9|1|1|0.88");
}

struct ThresholdCase {
  const char* name;
  const char* w;
  const char* h;
  bool deducted;
};

class OpeningThreshold : public testing::TestWithParam<ThresholdCase> {};

// An opening is deducted only when its area rounded to 2 decimals is above 0.5; a row left out
// takes no 連番.
TEST_P(OpeningThreshold, DeductsAboveIt) {
  WallProject p;
  p.addWall(2, "W1");
  p.addOpening("AW1", GetParam().w, GetParam().h);
  p.addLine("W1", "1 ", " 5400", {{"階高", s(" 2700")}});
  p.addRow({{"建具記号", s("AW1")}});
  p.run();
  const auto concrete = p.concrete();
  EXPECT_EQ(concrete.size(), GetParam().deducted ? 2u : 1u);
  // wall concrete, wall formwork, [deductions,] reveal
  EXPECT_EQ(p.dump("SELECT count(*), min(連番), max(連番) FROM 計算"),
            std::vector<std::string>{GetParam().deducted ? "5|1|5" : "3|1|3"});
}

INSTANTIATE_TEST_SUITE_P(Areas, OpeningThreshold,
                         testing::Values(ThresholdCase{"at", "   500", "  1000", false},        // 0.50
                                         ThresholdCase{"roundsTo", "   710", "   710", false},  // 0.5041 → 0.50
                                         ThresholdCase{"above", "   600", "   900", true}),    // 0.54
                         [](const auto& i) { return std::string(i.param.name); });

TEST(WallConcrete, HaunchRoundsTheThicknessButNotOnABasementWall) {
  WallProject p;
  p.addWall(2, "W1", {{"厚", WallProject::money("0.175")}});
  p.addWall(2, "BW1", {{"厚", WallProject::money("0.175")}}, 5);
  const Fields haunch{{"階高", s(" 2700")}, {"ハンチ成", s("300")}, {"ハンチ長さ", s(" 500")}};
  p.addLine("W1", "1 ", " 5400", haunch);
  Fields base = haunch;
  base.emplace_back("地下壁指示", s("B"));
  p.addLine("BW1", "1 ", " 5400", base);
  p.run();
  EXPECT_EQ(p.concrete(), (std::vector<std::string>{
                              "1|0.175|2.7|5.4|1|1|2.55",    // 0.175 × 2.70 × 5.40 = 2.5515
                              "2|-0.18|0.3|0.5|1|1|-0.03",   // −0.175 → −0.18; × 0.30 × 0.50 = −0.027
                              "5|0.175|2.7|5.4|1|1|2.55",
                              "6|-0.175|0.3|0.5|1|1|-0.03",  // −0.175 × 0.30 × 0.50 = −0.02625
                          }));
  // Wall: gross and haunch of 2 faces; basement wall: the same on its 2 faces.
  EXPECT_EQ(p.formwork(), (std::vector<std::string>{
                              "'1'|2.7|5.4|2|1|29.16",   // 14.58 × 2
                              "'1'|-0.3|0.5|2|1|-0.3",   // −0.30 × 0.50 × 2
                              "'1'|2.7|5.4|2|1|29.16",
                              "'1'|-0.3|0.5|2|1|-0.3",
                          }));
}

TEST(WallFormwork, FaceKindsAndStopFormwork) {
  WallProject p;
  p.setSwitches(1, 1);
  p.addWall(2, "W1");
  // Face 1 of kind 2, face 2 of the record's kind 1; stop formwork on the right and the bottom.
  p.addLine("W1", "1 ", " 5400", {{"階高", s(" 2700")}, {"型枠面①", s("2")}, {"接続左", s("C")}});
  p.run();
  EXPECT_EQ(p.formwork(), (std::vector<std::string>{
                              "'2'|2.7|5.4|1|1|14.58",   // one face each
                              "'1'|2.7|5.4|1|1|14.58",
                              "'1'|0.18|2.7|1|1|0.49",   // right: 0.18 × 2.70 = 0.486
                              "'1'|0.18|5.4|1|1|0.97",   // bottom: 0.18 × 5.40 = 0.972
                          }));
}

// 壁種別 3 with PC厚 = 厚: pass 0 (cast part, thickness 0) formwork of one face only; pass 1 (the
// precast part) concrete and formwork of two faces, coded precast 1 / 3. 壁種別 2: pass 1 only,
// coded 1 / 2.
TEST(WallPasses, PrecastParts) {
  WallProject p;
  p.addWall(2, "W3", {{"壁種別コード", std::int64_t{3}}, {"PC厚", WallProject::money("0.18")}});
  p.addWall(2, "W2", {{"壁種別コード", std::int64_t{2}}});
  p.addLine("W3", "1 ", " 5400", {{"階高", s(" 2700")}});
  p.addLine("W2", "1 ", " 5400", {{"階高", s(" 2700")}});
  p.run();
  EXPECT_EQ(p.dump("SELECT 記号, 部材コード, PC区分コード, PC区分コードサブ, コンクリート数量, 型枠個所, 型枠数量 FROM 計算 ORDER BY 連番"),
            (std::vector<std::string>{
                "'W3      '|2|0|1|0|1|14.58",  // 2.70 × 5.40 × 1 face
                "'W3      '|1|1|3|2.62|0|0",   // 0.18 × 2.70 × 5.40 = 2.6244
                "'W3      '|2|1|3|0|2|29.16",
                "'W2      '|1|1|2|2.62|0|0",
                "'W2      '|2|1|2|0|2|29.16",
            }));
}

// The reveal of an opening in pass 0 of a half-precast wall is 厚 − 2 × PC厚 (0.20 − 0.12 = 0.08),
// in pass 1 PC厚 (0.06).
TEST(WallPasses, HalfPrecastReveal) {
  WallProject p;
  p.setMeasuring(0, 1, 0);
  p.addWall(2, "W3", {{"厚", WallProject::money("0.2")}, {"壁種別コード", std::int64_t{3}}, {"PC厚", WallProject::money("0.06")}});
  p.addOpening("AW1", "  1000", "  1000");
  p.addLine("W3", "1 ", " 5400", {{"階高", s(" 2700")}});
  p.addRow({{"建具記号", s("AW1")}});
  p.run();
  EXPECT_EQ(p.dump("SELECT 型枠巾, 型枠長さ, 型枠数量 FROM 計算 WHERE 型枠巾 > 0 AND 型枠巾 < 1 ORDER BY 連番"),
            (std::vector<std::string>{"0.08|4|0.32", "0.06|4|0.24"}));  // 4 sides of 1.00
}

}  // namespace
