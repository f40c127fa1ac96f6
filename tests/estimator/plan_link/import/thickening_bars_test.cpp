#include "estimator/plan_link/import/thickening_bars.h"

#include <gtest/gtest.h>

#include "tests/estimator/plan_link/export/export_project.h"

namespace estimator::plan_link::import {
namespace {

// Bars up to 16 mm come in 5.5 m, thicker ones in 7.0 m.
ThickeningState stocks() {
  ThickeningState s;
  s.tables.smallDiameter = 16;
  s.tables.smallStock = 5.5;
  s.tables.largeStock = 7.0;
  return s;
}

struct BarCase {
  const char* name;
  const char* diameter;
  double length;
  const char* anchorage;
  int flag;
  const char* defaultLap;
  const char* lap;
  const char* joints;
  const char* jointCount;  // of a joint row, else untouched "   "
  bool jointRow;
};

class BarRule : public testing::TestWithParam<BarCase> {};

TEST_P(BarRule, JointsOfOneBar) {
  const auto& c = GetParam();
  ThickeningState s = stocks();
  std::string lap = "?", joints = "   ";
  EXPECT_EQ(Fukashi_BarLen(s, c.diameter, c.length, c.anchorage, lap, joints, " 2", "C", c.defaultLap, c.flag), c.jointRow);
  EXPECT_EQ(lap, c.lap);
  EXPECT_EQ(joints, c.joints);
  EXPECT_EQ(s.jointCount, c.jointCount);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BarRule,
    testing::Values(
        // 40 × 22 = 0.88 m; 6.00 + 0.88 = 6.88 < 7.0: no joint
        BarCase{"ShortBar", "22", 6000, "40D", 0, "  S2", "    ", "    ", "   ", false},
        // 12.00 + 0.88 = 12.88, 12.88 / 7.0 = 1.84: one joint, ten tenths
        BarCase{"OneJoint", "22", 12000, "40D", 0, "  S2", "  S2", " 10", "   ", false},
        BarCase{"DefaultLap", "22", 12000, "40D", 0, "    ", "  S1", " 10", "   ", false},
        // the joint on a row of its own: 22 mm is over 18
        BarCase{"JointRow", "22", 12000, "40D", 1, "  S2", "   ", "   ", " 10", true},
        // 16 mm laps whatever the flag: 12.00 + 0.64 = 12.64 over 5.5 m = 2.29: two joints
        BarCase{"ThinBarLaps", "16", 12000, "40D", 1, "", "  S1", " 20", "   ", false},
        // 500 mm of anchorage: 6.50 + 0.50 = 7.00, exactly one stock length
        BarCase{"Millimetres", "22", 6500, "500", 0, "", "  S1", " 10", "   ", false},
        BarCase{"NotANumber", "22", 6500, "ABC", 0, "", "    ", "    ", "   ", false},
        // 14.00 is twice 7.0
        BarCase{"TwiceTheStock", "22", 14000, "", 0, "", "  S1", " 20", "   ", false},
        BarCase{"NoJointNoRow", "22", 6000, "40D", 1, "", "   ", "   ", "   ", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BarRule, BlankDiameterChangesNothing) {
  ThickeningState s = stocks();
  std::string lap = "x", joints = "y";
  EXPECT_FALSE(Fukashi_BarLen(s, "  ", 12000, "40D", lap, joints, " 2", "C", "", 1));
  EXPECT_EQ(lap, "x");
  EXPECT_EQ(joints, "y");
}

TEST(BarRule, NoStockLengthGivesNoJointsAndIsNoted) {
  ThickeningState s = stocks();
  s.tables.smallStock = 0;
  std::string lap, joints;
  EXPECT_FALSE(Fukashi_BarLen(s, "13", 12000, "40D", lap, joints, " 2", "C", "", 0));
  EXPECT_EQ(joints, "    ");
  EXPECT_EQ(s.noStockDiameters, std::set<int>{13});
}

TEST(BarRule, JointRowContinuesTheBar) {
  ZaRows za;
  ZaRow& bar = za.addRow();
  bar[kZaDia1] = "22";
  bar[kZaCount] = "  4";
  bar[kZaPlaces] = " 1";
  bar[kZaBarName] = "SD ";
  ZaRow& next = za.addRow();
  next[kZaConH] = " 150";  // a concrete item of the same record stays
  ZA_NewBarRow(za.rows()[1], za.rows()[0], 2, " 10");
  const ZaRow& j = za.rows()[1];
  EXPECT_EQ(j.key, 2);
  EXPECT_EQ(j[kZaBarKind], "G");
  EXPECT_EQ(j[kZaDia1], "22");
  EXPECT_EQ(j[kZaCount], "  4");
  EXPECT_EQ(j[kZaPlaces], " 1");
  EXPECT_EQ(j[kZaJoints], " 10");
  EXPECT_EQ(j[kZaBarName], "   ");
  EXPECT_EQ(j[kZaConH], " 150");
}

// Rules of the anchorage table: strength A (storey 2's vertical strength), grade B for 22 mm.
class AnchorageRule : public testing::Test {
 protected:
  void SetUp() override {
    p.storey(1, " 2", "  ", " 3500", {{"コンクリート垂直", "A"}, {"コンクリート水平", "C"}});
    p.conn().exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('A', 22, 'B')");
    // S1: 40 diameters; S2: the larger of 40 diameters and 0.88 m; S3: 0.455 m
    p.conn().exec(
        "INSERT INTO 物件概要４ (コンクリート強度, 材種コード, Ｓ１タイプ, Ｓ１径倍, Ｓ１長さ, Ｓ１かつ径倍, Ｓ１かつ長さ, "
        "Ｓ２タイプ, Ｓ２径倍, Ｓ２長さ, Ｓ２かつ径倍, Ｓ２かつ長さ, Ｓ３タイプ, Ｓ３径倍, Ｓ３長さ, Ｓ３かつ径倍, Ｓ３かつ長さ, "
        "Ｓ４タイプ, Ｓ４径倍, Ｓ４長さ, Ｓ４かつ径倍, Ｓ４かつ長さ) "
        "VALUES ('A', 'B', 2, 40, 0, 0, 0, 4, 0, 0, 40, 0.88, 3, 0, 0.455, 0, 0, 0, 0, 0, 0, 0)");
    s = stocks();
    s.tables = loadThickeningTables(p.conn());
    s.tables.smallDiameter = 16;
    s.tables.largeStock = 7.0;
  }
  tests::ExportProject p;
  ThickeningState s;
};

TEST_F(AnchorageRule, RuleLengths) {
  EXPECT_EQ(s.tables.Zaisyu_Seek("A", 22), "B");
  EXPECT_EQ(s.tables.Zaisyu_Seek("A", 25), "0");
  EXPECT_FLOAT_EQ(Teityaku_S(s.tables, " 2S1", 22, "A", "B"), 1.76f);  // 0.88 twice
  EXPECT_FLOAT_EQ(Teityaku_S(s.tables, "  S2", 22, "A", "B"), 0.88f);  // equal parts: the length
  EXPECT_FLOAT_EQ(Teityaku_S(s.tables, " 3S2", 22, "A", "B"), 2.64f);
  EXPECT_FLOAT_EQ(Teityaku_S(s.tables, "  S3", 22, "A", "B"), 0.455f);  // millimetres kept
  EXPECT_FLOAT_EQ(Teityaku_S(s.tables, "  S5", 22, "A", "B"), 0.0f);
  EXPECT_FLOAT_EQ(Teityaku_S(s.tables, "  S1", 22, "A", "C"), 0.0f);  // no rule for the grade
}

TEST_F(AnchorageRule, ColumnsTakeTheVerticalStrength) {
  std::string lap, joints;
  // 5.30 + 1.76 = 7.06: one joint with the rule, none without it
  Fukashi_BarLen(s, "22", 5300, "2S1", lap, joints, " 2", "C", "", 0);
  EXPECT_EQ(joints, " 10");
  Fukashi_BarLen(s, "22", 5300, "2S1", lap, joints, " 2", "G", "", 0);  // beams: strength C has no rule
  EXPECT_EQ(joints, "    ");
  Fukashi_BarLen(s, "22", 5300, "2S1", lap, joints, " 9", "C", "", 0);  // no such floor
  EXPECT_EQ(joints, "    ");
}

}  // namespace
}  // namespace estimator::plan_link::import
