#include "estimator/plan_link/import/thickening_walls.h"

#include <gtest/gtest.h>

#include "estimator/plan_link/import/wall_import.h"

namespace estimator::plan_link::import {
namespace {

using Fields = std::vector<std::pair<int, std::string>>;

// Wall W18 of storey 2, span 3000, under beam G1 (600 deep) of floor R; the standard's bars 10 mm
// at 200 from 50 mm of build-out.
class WallBuildout : public testing::Test {
 protected:
  void SetUp() override {
    run.kaiInfo = {{1, " 1", " 2", "3500"}, {2, " 2", "R ", "2800"}};
    run.beams.push_back({"G", "G1", "R ", {"400", "600"}, {}, "1"});
    auto& w = run.thickening.kijun.wall;
    w.texts = {{"縦筋鉄筋名称", "SDV"}, {"縦筋固定径", "10"}, {"縦筋定着", " 40D"}, {"縦筋真数ピッチ", "200"},
               {"横筋鉄筋名称", "SDH"}, {"横筋固定径", "10"}, {"横筋定着", " 40D"}, {"横筋真数ピッチ", "200"},
               {"最小フカシ厚", "  50"}};
    run.thickening.tables.smallDiameter = 16;
    run.thickening.tables.smallStock = 5.5;
    run.thickening.tables.largeStock = 7.0;
  }
  const std::vector<ZaRow>& convert(const Fields& fields, const std::string& height = " 2800") {
    line = TextRecord(100);
    line[3] = "W18";
    line[4] = "2";
    line[12] = "3000";
    for (const auto& [k, v] : fields) line[static_cast<std::size_t>(k - 1)] = v;
    row = W9Row(kW9FieldCount);
    row[wall_rows::kKaidaka] = height;
    row[wall_rows::kUpBui] = "G";
    row[wall_rows::kUpSun] = "G1";
    Conv_ZA_Kabe(run, {line, row, "X1 Y1-Y2", "A", "  ", "   12"});
    return run.za.rows();
  }
  ImportRun run;
  TextRecord line;
  W9Row row;
};

TEST_F(WallBuildout, OneFaceUnderABeam) {
  const auto& r = convert({{67, "100"}});
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0][kZaBui], "W ");
  EXPECT_EQ(r[0][kZaKigou], "W18S    ");
  EXPECT_EQ(r[0][kZaKai1], " 2");
  EXPECT_EQ(r[0][kZaConH], " 100");
  EXPECT_EQ(r[0][kZaConW], " 3000");
  EXPECT_EQ(r[0][kZaConL], " 2200");  // 2800 less the beam's 600
  EXPECT_EQ(r[0][kZaFormW], "     ");
  // the vertical bars run 2200 and spread over 3000: up(15) + 1; the horizontal ones the other way
  EXPECT_EQ(r[0][kZaBarName], "SDV");
  EXPECT_EQ(r[0][kZaBarLen], " 2200");
  EXPECT_EQ(r[0][kZaCount], " 16");
  EXPECT_EQ(r[1][kZaBarName], "SDH");
  EXPECT_EQ(r[1][kZaBarLen], " 3000");
  EXPECT_EQ(r[1][kZaCount], " 12");
  EXPECT_EQ(r[1][kZaBui], "  ");
}

struct LayoutCase {
  const char* name;
  Fields fields;
  std::vector<std::vector<const char*>> records;  // per record: heading, H, bar name
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
class WallLayout : public WallBuildout, public testing::WithParamInterface<LayoutCase> {};

TEST_P(WallLayout, Records) {
  const auto& r = convert(GetParam().fields);
  ASSERT_EQ(r.size(), GetParam().records.size());
  for (std::size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i][kZaBui], GetParam().records[i][0]) << i;
    EXPECT_EQ(r[i][kZaConH], GetParam().records[i][1]) << i;
    EXPECT_EQ(r[i][kZaBarName], GetParam().records[i][2]) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WallLayout,
    testing::Values(
        LayoutCase{"BothFaces", {{67, "100"}, {71, "80"}},
                   {{"W ", " 100", "SDV"}, {"  ", "  80", "SDH"}, {"  ", "    ", "SDV"}, {"  ", "    ", "SDH"}}},
        // vertical bars off: face 1 takes no bars, face 2 its horizontal ones only
        LayoutCase{"VerticalOff", {{67, "100"}, {71, "80"}, {75, "1"}}, {{"W ", " 100", "SDH"}, {"  ", "  80", "   "}}},
        // 40 is under the least thickness and no diameter is given: no bars
        LayoutCase{"TooThin", {{67, "40"}}, {{"W ", "  40", "   "}}},
        LayoutCase{"FaceTwoAlone", {{71, "80"}}, {{"W ", "  80", "SDV"}, {"  ", "    ", "SDH"}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct WidthCase {
  const char* name;
  Fields fields;
  const char* width;
  const char* verticalCount;
};
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }
class WallWidth : public WallBuildout, public testing::WithParamInterface<WidthCase> {};

TEST_P(WallWidth, WidthAndCount) {
  const auto& r = convert(GetParam().fields);
  EXPECT_EQ(r[0][kZaConW], GetParam().width);
  EXPECT_EQ(r[0][kZaCount], GetParam().verticalCount);
}

INSTANTIATE_TEST_SUITE_P(Cases, WallWidth,
                         testing::Values(WidthCase{"Given", {{67, "100"}, {70, "1000"}}, " 1000", "  6"},
                                         // 1000 / 300 = 3.3, up 4
                                         WidthCase{"OwnPitch", {{67, "100"}, {70, "1000"}, {78, "300"}}, " 1000", "  5"},
                                         WidthCase{"Deducted", {{67, "100"}, {69, "1000"}}, " 2000", " 11"},
                                         WidthCase{"DeductionOverSpan", {{67, "100"}, {69, "3500"}}, "    0", "  1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A height or width that is blank stops the wall after its concrete item and is told.
TEST_F(WallBuildout, HeightOrWidthBlankStopsTheWallAndIsTold) {
  struct Case {
    const char* what;
    Fields fields;
    const char* height;
  };
  for (const Case& c : {Case{"壁の階高", {{67, "100"}}, "     "}, Case{"壁の増打巾", {{67, "100"}, {13, ""}}, " 2800"}}) {
    run.za.clear();
    run.thickening.errors.clear();
    const auto& r = convert(c.fields, c.height);
    ASSERT_EQ(run.thickening.errors.size(), 1u) << c.what;
    EXPECT_NE(run.thickening.errors[0].find(c.what), std::string::npos) << run.thickening.errors[0];
    EXPECT_NE(run.thickening.errors[0].find("W18"), std::string::npos);
    ASSERT_EQ(r.size(), 1u) << c.what;
    EXPECT_EQ(r[0][kZaBarName], "   ");
  }
}

TEST_F(WallBuildout, PitchZeroInLineAndStandardIsTold) {
  run.thickening.kijun.wall.texts["縦筋真数ピッチ"] = "  0";
  convert({{67, "100"}, {78, "0"}});
  ASSERT_EQ(run.thickening.errors.size(), 1u);
  EXPECT_NE(run.thickening.errors[0].find("縦筋真数ピッチ"), std::string::npos);
}

// A pitch in the line that reads as zero in any spelling stops only this wall, told with the
// field, the mark and the storey; it is never taken as a pitch to divide by.
TEST_F(WallBuildout, PitchReadingAsZeroInTheLineStopsTheWallAndIsTold) {
  struct Case {
    int field;
    const char* pitch;
    const char* what;
    std::size_t bars;  // bar items booked before the stop
  };
  for (const Case& c : {Case{78, "0.0", "壁の縦筋ピッチ", 0}, Case{78, "00", "壁の縦筋ピッチ", 0},
                        Case{78, "-0", "壁の縦筋ピッチ", 0}, Case{83, "0.00", "壁の横筋ピッチ", 1}}) {
    run.za.clear();
    run.thickening.errors.clear();
    const std::vector<ZaRow>* r = nullptr;
    ASSERT_NO_THROW(r = &convert({{67, "100"}, {70, "1000"}, {c.field, c.pitch}})) << c.pitch;
    ASSERT_EQ(run.thickening.errors.size(), 1u) << c.pitch;
    const std::string& said = run.thickening.errors[0];
    EXPECT_NE(said.find(c.what), std::string::npos) << said;
    EXPECT_NE(said.find("W18"), std::string::npos) << said;
    EXPECT_NE(said.find("階 2"), std::string::npos) << said;
    ASSERT_EQ(r->size(), 1u) << c.pitch;  // the concrete item stands
    EXPECT_EQ((*r)[0][kZaConH], " 100");
    EXPECT_EQ((*r)[0][kZaBarName], c.bars == 0 ? "   " : "SDV") << c.pitch;
  }
}

// 22 mm bars 8400 long: 8.40 + 0.88 = 9.28 m, one joint of 7.0 m.
TEST_F(WallBuildout, JointsByTheBeamSettingAsLoadedWhateverBeamCameLast) {
  const Fields thick = {{67, "100"}, {77, "22"}};
  const auto rowsWith = [&](int lastBeamFlag) {
    run.za.clear();
    run.thickening.kijun.beam.codes["主筋継手フラグ"] = lastBeamFlag;
    return convert(thick, " 9000");
  };
  const std::vector<ZaRow> alone = rowsWith(0);
  const std::vector<ZaRow> afterBeams = rowsWith(1);
  ASSERT_EQ(alone.size(), afterBeams.size());
  for (std::size_t i = 0; i < alone.size(); ++i) EXPECT_EQ(alone[i].f, afterBeams[i].f) << i;
  EXPECT_EQ(alone[0][kZaJoints], " 10");

  run.thickening.defaultBeam.codes["主筋継手フラグ"] = 1;  // the loaded setting asks for joint rows
  const auto& r = rowsWith(0);
  EXPECT_EQ(r[1][kZaBarKind], "G");
  EXPECT_EQ(r[1][kZaJoints], " 10");
  EXPECT_EQ(r[2][kZaBarName], "SDH");
}

}  // namespace
}  // namespace estimator::plan_link::import
