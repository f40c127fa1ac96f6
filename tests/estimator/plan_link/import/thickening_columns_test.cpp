#include "estimator/plan_link/import/thickening_columns.h"

#include <gtest/gtest.h>

#include "estimator/plan_link/import/column_import.h"

namespace estimator::plan_link::import {
namespace {

using Fields = std::vector<std::pair<int, std::string>>;

struct Expect {
  std::size_t row;
  ZaField field;
  const char* text;
};

// Storey 2 of column C1, 3500 high on a storey row without footing height; the standard's bars
// 19 mm at 200, hoops 10 mm at 100, both from 100 mm of build-out.
class ColumnBuildout : public testing::Test {
 protected:
  void SetUp() override {
    auto& c = run.thickening.kijun.column;
    c.texts = {{"主筋鉄筋名称", "SD "}, {"主筋固定径", "19"}, {"主筋定着", " 40D"}, {"主筋真数ピッチ", "200"},
               {"主筋真数固定本数", " 4"}, {"ＨＰ名称", "HP "}, {"ＨＰ固定径", "10"}, {"ＨＰ定着", "    "},
               {"ＨＰ真数ピッチ", "100"}, {"最小フカシ厚", " 100"}, {"最小フカシ厚２", " 100"}};
    c.codes = {{"主筋径タイプ", 1}, {"主筋真数タイプ", 1}, {"ＨＰ径タイプ", 1}, {"ＨＰ真数タイプ", 1}};
    run.thickening.tables.smallDiameter = 16;
    run.thickening.tables.smallStock = 5.5;
    run.thickening.tables.largeStock = 7.0;
  }
  const std::vector<ZaRow>& convert(const Fields& fields, const std::string& footing = "    ") {
    line = TextRecord(kColumnFields);
    line[0] = "7";
    line[3] = "C1";
    line[5] = "2";
    line[12] = "3500";
    for (const auto& [k, v] : fields) line[static_cast<std::size_t>(k - 1)] = v;
    Conv_ZA_Hashira(run, {line, "X1 Y1", "A", "  ", "    7", "     ", footing});
    return run.za.rows();
  }
  ImportRun run;
  TextRecord line;
};

struct FaceCase {
  const char* name;
  Fields fields;
  std::vector<Expect> expect;
};
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }
class ColumnFaces : public ColumnBuildout, public testing::WithParamInterface<FaceCase> {};

TEST_P(ColumnFaces, Records) {
  const auto& rows = convert(GetParam().fields, " 200");
  for (const Expect& e : GetParam().expect) {
    ASSERT_LT(e.row, rows.size());
    EXPECT_EQ(rows[e.row][e.field], e.text) << "row " << e.row << " field " << e.field;
  }
}

const Fields kNoBars = {{64, "1"}};
Fields with(Fields f, const Fields& more) {
  f.insert(f.end(), more.begin(), more.end());
  return f;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnFaces,
    testing::Values(
        // face 2 only: its ends (faces 1 and 3) share a kind, one item for both ends
        FaceCase{"OneFace", with(kNoBars, {{58, "150"}, {59, "600"}}),
                 {{0, kZaBui, "C "}, {0, kZaKigou, "C1S     "}, {0, kZaKai1, " 2"}, {0, kZaBasho, "X1 Y1       "},
                  {0, kZaConStrength, "A"}, {0, kZaConH, " 150"}, {0, kZaConW, "  600"}, {0, kZaFormW, "  150"},
                  {0, kZaFormBaisu, " 2"}, {0, kZaConL, " 3300"}, {0, kZaId, "    7"}}},
        // the corner between faces 1 and 2 goes with face 2: 700 + 100
        FaceCase{"Corner", with(kNoBars, {{56, "100"}, {57, "500"}, {58, "100"}, {59, "700"}}),
                 {{0, kZaConW, "  500"}, {1, kZaConW, "  800"}, {1, kZaBui, "  "}}},
        // face 1's ends differ: two formwork items, face 2's concrete beside the second one
        FaceCase{"EndsDiffer", with(kNoBars, {{53, "A"}, {55, "B"}, {56, "100"}, {57, "500"}, {58, "100"}, {59, "700"}}),
                 {{0, kZaFormKind, "A"}, {0, kZaFormBaisu, "  "}, {1, kZaFormKind, "B"}, {1, kZaConW, "  800"}}},
        // the given height 2800 less the footing height 200
        FaceCase{"GivenHeight", with(kNoBars, {{12, "2800"}, {56, "100"}, {57, "500"}}), {{0, kZaConL, " 2600"}}},
        FaceCase{"ZeroFace", with(kNoBars, {{56, "0"}, {58, "100"}, {59, "600"}}), {{0, kZaConW, "  600"}}},
        FaceCase{"SummaryStorey", with(kNoBars, {{56, "100"}}), {{0, kZaKai1, " 2"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColumnBuildout, RoundColumnHoopRunsRoundTheOutside) {
  run.columnSections.push_back({"C", "C1", "2", {"2", "800"}, {}, "1"});
  // (800 + 100) × 3.1416 = 2827.4, 100 × 2 × 3.1416 = 628.3; the hoop (800 + 2 × 100) × 3.1416 = 3141.6
  const auto& rows = convert({{10, "2"}, {56, "100"}, {76, "10"}});
  EXPECT_EQ(rows[0][kZaConW], " 2827");
  EXPECT_EQ(rows[0][kZaFormW], "  628");
  EXPECT_EQ(rows[0][kZaBarName], "SD ");
  EXPECT_EQ(rows[1][kZaBarName], "HP ");
  EXPECT_EQ(rows[1][kZaBarLen], " 3142");
}

struct ColumnBarCase {
  const char* name;
  Fields fields;
  const char* mainCount;  // of the first bar item
  const char* hoopLength;
};
void PrintTo(const ColumnBarCase& c, std::ostream* os) { *os << c.name; }
class ColumnBars : public ColumnBuildout, public testing::WithParamInterface<ColumnBarCase> {};

// The main bars lie in the first bar records, the hoop after them.
TEST_P(ColumnBars, CountAndHoop) {
  const auto& rows = convert(GetParam().fields);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0][kZaBarName], "SD ");
  EXPECT_EQ(rows[0][kZaCount], GetParam().mainCount);
  std::size_t hoop = 1;
  while (hoop < rows.size() && rows[hoop][kZaBarName] != "HP ") ++hoop;
  ASSERT_LT(hoop, rows.size());
  EXPECT_EQ(rows[hoop][kZaBarLen], GetParam().hoopLength);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnBars,
    testing::Values(
        // face 2 (50) does not count for the main bars: 600 + 150 = 750, up(3.75) + 1; its hoop
        // is not eligible either: 600 + 2 × 150
        ColumnBarCase{"NeighboursOneCounts", {{56, "150"}, {57, "600"}, {58, "50"}, {59, "700"}}, "  5", "  900"},
        // both eligible: 600 + 200 and 700 + 200
        ColumnBarCase{"NeighboursBoth", {{56, "100"}, {57, "600"}, {58, "100"}, {59, "700"}}, "  9", " 1700"},
        // faces 1 and 3: (up(3) + 1) twice; the first face's hoop
        ColumnBarCase{"Opposite", {{56, "150"}, {57, "600"}, {60, "150"}, {61, "600"}}, "  8", "  900"},
        // 604 / 200 = 3.02 rounds up to 3 (the first decimal decides)
        ColumnBarCase{"FirstDecimal", {{56, "150"}, {57, "604"}}, "  4", "  904"},
        // face 2 alone: the hoop is the run S = 600 + 2 × 150
        ColumnBarCase{"FaceTwo", {{58, "150"}, {59, "600"}}, "  4", "  900"},
        // the member's own group: four bars whatever the pitch
        ColumnBarCase{"MemberCount", {{56, "150"}, {57, "600"}, {66, "22"}, {67, "4"}}, "  4", "  900"},
        ColumnBarCase{"MemberPitchZero", {{56, "150"}, {57, "600"}, {66, "22"}, {68, "0"}}, "   ", "  900"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColumnBuildout, HoopCountByPitch) {
  // 3300 / 100 + 1
  auto rows = convert({{56, "150"}, {57, "600"}}, " 200");
  EXPECT_EQ(rows[1][kZaCount], " 34");
  run.za.clear();
  rows = convert({{56, "150"}, {57, "600"}, {76, "10"}, {77, "0"}}, " 200");
  EXPECT_EQ(rows[1][kZaCount], "   ");
}

TEST_F(ColumnBuildout, NoBarsWhenSwitchedOff) {
  const auto& rows = convert({{56, "150"}, {57, "600"}, {64, "1"}, {66, "22"}});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][kZaBarName], "   ");
}

TEST_F(ColumnBuildout, JointRowFollowsItsBarWithTheDefaultBeamFlag) {
  run.thickening.defaultBeam.codes["主筋継手フラグ"] = 1;
  run.thickening.kijun.beam.codes["主筋継手フラグ"] = 0;  // a beam converted since changes nothing
  // 7.50 + 40 × 22 = 8.38 m: one joint of 7.0 m
  const auto& rows = convert({{13, "7500"}, {56, "150"}, {57, "600"}, {66, "22"}, {67, "4"}});
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0][kZaJoints], "   ");
  EXPECT_EQ(rows[1][kZaBarKind], "G");
  EXPECT_EQ(rows[1][kZaDia1], "22");
  EXPECT_EQ(rows[1][kZaCount], "  4");
  EXPECT_EQ(rows[1][kZaJoints], " 10");
  EXPECT_EQ(rows[2][kZaBarName], "HP ");
}

TEST_F(ColumnBuildout, ThicknessNotANumberStopsTheColumnAndIsTold) {
  convert({{56, "150"}, {57, "600"}, {58, "1x"}, {59, "600"}});
  ASSERT_EQ(run.thickening.errors.size(), 1u);
  EXPECT_NE(run.thickening.errors[0].find("記号 C1"), std::string::npos);
  ASSERT_EQ(run.za.size(), 2u);  // the rows made so far stand
  EXPECT_EQ(run.za.rows()[0][kZaConH], " 150");
}

}  // namespace
}  // namespace estimator::plan_link::import
