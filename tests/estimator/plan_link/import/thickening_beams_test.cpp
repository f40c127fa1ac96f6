#include "estimator/plan_link/import/thickening_beams.h"

#include <algorithm>
#include <gtest/gtest.h>

#include "estimator/plan_link/import/import_driver.h"
#include "estimator/plan_link/import/thickening_run.h"
#include "estimator/plan_link/import/thickening_walls.h"
#include "estimator/plan_link/import/wall_import.h"
#include "platform/text/cp932.h"
#include "tests/estimator/plan_link/export/export_project.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/test_paths.h"

namespace estimator::plan_link::import {
namespace {

using Fields = std::vector<std::pair<int, std::string>>;

// Girder G1 of storey 2, 400 wide and 800 deep, main bars 25 mm, stirrups 10 mm at 200; the
// setting's main bars 19 mm by a pitch of 200, stirrups 10 mm at 200 enclosing the build-out,
// no web bars, all from 100 mm of build-out.
class BeamBuildout : public testing::Test {
 protected:
  void SetUp() override {
    run.beams.push_back({"G", "G1", "2", {"400", "800"}, {"25", "10", "200", "13", "", ""}, "1"});
    auto& b = run.thickening.kijun.beam;
    b.texts = {{"主筋名称", "SD "},       {"主筋固定径", "19"},     {"主筋定着", " 40D"},     {"主筋真数固定本数", "2"},
               {"主筋真数ピッチ", "200"}, {"主筋真数梁巾", "500"},  {"主筋真数小本数", "3"},  {"主筋真数大本数", "4"},
               {"ＳＴ名称", "ST "},       {"ＳＴ固定径", "10"},     {"ＳＴ長さ１", "40"},     {"ＳＴ長さ２", "100"},
               {"ＳＴ真数ピッチ", "200"}, {"腹筋名称", "WB "},      {"腹筋固定径", "10"},     {"腹筋真数固定本数", "0"},
               {"腹筋真数ピッチ", "0"},   {"最小フカシ厚", " 100"}};
    b.codes = {{"主筋径タイプ", 3}, {"主筋真数タイプ", 2}, {"ＳＴ径タイプ", 1}, {"ＳＴ長さタイプ", 0}, {"ＳＴ真数タイプ", 1}};
    run.thickening.tables.smallDiameter = 16;
    run.thickening.tables.smallStock = 5.5;
    run.thickening.tables.largeStock = 7.0;
  }
  const std::vector<ZaRow>& convert(const Fields& fields, long long clear = 6000, const std::string& booked = "") {
    line = TextRecord(182);
    line[2] = "G";
    line[3] = "G1";
    line[5] = "2";
    for (const auto& [k, v] : fields) line[static_cast<std::size_t>(k - 1)] = v;
    Fukashi_Hari(run, {line, "X1 Y1-Y2", "", "A", "", "    5", booked, clear});
    return run.za.rows();
  }
  // The bar lines of one name, in order.
  std::vector<ZaRow> lines(const char* name) const {
    std::vector<ZaRow> out;
    for (const auto& r : run.za.rows())
      if (r[kZaBarName] == name) out.push_back(r);
    return out;
  }
  ImportRun run;
  TextRecord line;
};

// Faces from field 80 on, four fields each: left, right, bottom, top.
constexpr int kLeftT = 80, kRightT = 84, kBottomT = 88, kTopT = 92;

struct LineExpect {
  const char* name;  // the bar lines of this name; nullptr: the records themselves
  std::size_t n;
  ZaField field;
  const char* text;
};

struct BeamCase {
  const char* name;
  Fields fields;
  std::vector<std::pair<const char*, int>> codes;  // changes to the setting's codes
  std::vector<std::pair<const char*, const char*>> texts;
  long long clear;
  std::vector<LineExpect> expect;
};
void PrintTo(const BeamCase& c, std::ostream* os) { *os << c.name; }
class BeamCases : public BeamBuildout, public testing::WithParamInterface<BeamCase> {};

TEST_P(BeamCases, Lines) {
  for (const auto& [c, v] : GetParam().codes) run.thickening.kijun.beam.codes[c] = v;
  for (const auto& [c, v] : GetParam().texts) run.thickening.kijun.beam.texts[c] = v;
  const auto& rows = convert(GetParam().fields, GetParam().clear);
  EXPECT_TRUE(run.thickening.errors.empty()) << run.thickening.errors.front();
  for (const LineExpect& e : GetParam().expect) {
    const std::vector<ZaRow> of = e.name ? lines(e.name) : rows;
    ASSERT_LT(e.n, of.size()) << (e.name ? e.name : "records");
    EXPECT_EQ(of[e.n][e.field], e.text) << (e.name ? e.name : "record") << " " << e.n << " field " << e.field;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BeamCases,
    testing::Values(
        // the bottom alone: pattern 2, mark letter D; main bars up(400 / 200) + 1 = 3; the stirrup
        // 400 + 2 × 150 = 700 over the length 6000: up(6000 / 200) + 1 = 31
        BeamCase{"BottomOnly",
                 {{kBottomT, "150"}},
                 {},
                 {},
                 6000,
                 {{nullptr, 0, kZaBui, "G "},   {nullptr, 0, kZaKigou, "G1D     "}, {nullptr, 0, kZaKai1, " 2"},
                  {nullptr, 0, kZaId, "    5"}, {nullptr, 0, kZaBasho, "X1 Y1-Y2    "}, {nullptr, 0, kZaConStrength, "A"},
                  {nullptr, 0, kZaConH, " 150"}, {nullptr, 0, kZaConW, "  400"},    {nullptr, 0, kZaConL, " 6000"},
                  {nullptr, 0, kZaFormW, "  300"}, {"SD ", 0, kZaDia1, "19"},       {"SD ", 0, kZaCount, "  3"},
                  {"SD ", 0, kZaBarLen, " 6000"}, {"SD ", 0, kZaAnchor, " 40D"},     {"ST ", 0, kZaBarLen, "  700"},
                  {"ST ", 0, kZaCount, " 31"}}},
        // the right side alone: 2 × (up(150 / 200) + 1) = 2 × (1 + 1) = 4; its side formwork on a
        // girder without a kind
        BeamCase{"RightSideOnly",
                 {{kRightT, "150"}},
                 {},
                 {},
                 6000,
                 {{nullptr, 0, kZaKigou, "G1S     "}, {nullptr, 0, kZaConH, " 800"}, {nullptr, 0, kZaConW, "  150"},
                  {nullptr, 0, kZaFormKind, " "}, {nullptr, 0, kZaFormW, "  150"}, {"SD ", 0, kZaCount, "  4"},
                  {"ST ", 0, kZaBarLen, " 1100"}}},
        // all four faces 100: the stirrup 2 × 400 + 2 × 800 + 2 × (4 × 100) = 3200; main bars
        // n(400 + 100 + 100) = up(3) + 1 = 4 for the bottom and again for the top
        BeamCase{"AllFour",
                 {{kLeftT, "100"}, {kRightT, "100"}, {kBottomT, "100"}, {kTopT, "100"}},
                 {},
                 {},
                 6000,
                 {{"ST ", 0, kZaBarLen, " 3200"}, {"SD ", 0, kZaCount, "  8"}}},
        // a fixed stirrup: 40 × 13 = 520, plus 100
        BeamCase{"FixedStirrup", {{kBottomT, "150"}, {110, "13"}}, {{"ＳＴ長さタイプ", 3}}, {}, 6000, {{"ST ", 0, kZaBarLen, "  620"}}},
        // the beam's own stirrup pitch 200 over the 3000 face: up(15) + 1
        BeamCase{"StirrupPitchOfTheBeam", {{kBottomT, "150"}, {111, "200"}}, {}, {}, 3000, {{"ST ", 0, kZaCount, " 16"}}},
        BeamCase{"StirrupPitchZero", {{kBottomT, "150"}}, {}, {{"ＳＴ真数ピッチ", "0"}}, 3000, {{"ST ", 0, kZaCount, "   "}}},
        // a fixed length sets no pieces: bottom and top stirrups of a top-and-bottom build-out
        // both 0 long, no bars
        BeamCase{"FixedStirrupTopAndBottom",
                 {{kBottomT, "150"}, {kTopT, "150"}, {110, "13"}},
                 {{"ＳＴ長さタイプ", 3}},
                 {},
                 6000,
                 {{"ST ", 0, kZaBarLen, "    0"}, {"ST ", 0, kZaCount, "  0"}, {"ST ", 1, kZaBarLen, "    0"},
                  {"ST ", 1, kZaCount, "  0"}}},
        // right side 50 below 100, top and bottom reaching: two stirrups, 400 + 2 × 150 over the
        // top (4000: up(20) + 1) and 400 + 2 × 120 over the bottom (5000: up(25) + 1)
        BeamCase{"RightBelowTopAndBottomInTwo",
                 {{kRightT, "50"}, {kBottomT, "120"}, {91, "5000"}, {kTopT, "150"}, {95, "4000"}},
                 {},
                 {},
                 6000,
                 {{"ST ", 0, kZaBarLen, "  700"}, {"ST ", 0, kZaCount, " 21"}, {"ST ", 1, kZaBarLen, "  640"},
                  {"ST ", 1, kZaCount, " 26"}}},
        // right side and top both below 100, the stirrup's diameter given: the second rule wins,
        // 800 + 2 × 50
        BeamCase{"RightAndTopBelow", {{kRightT, "50"}, {kTopT, "50"}, {110, "10"}}, {}, {}, 6000, {{"ST ", 0, kZaBarLen, "  900"}}},
        // the left side reaching, the top not: 800 + 2 × 150
        BeamCase{"LeftReachesTopNot", {{kLeftT, "150"}, {kTopT, "50"}}, {}, {}, 6000, {{"ST ", 0, kZaBarLen, " 1100"}}},
        // the left side not reaching, the bottom reaching: 400 + 2 × 150
        BeamCase{"LeftBelowBottomReaches", {{kLeftT, "50"}, {kBottomT, "150"}}, {}, {}, 6000, {{"ST ", 0, kZaBarLen, "  700"}}},
        // right 100 below 120, bottom 150: only n(400 + 100) = up(2.5) + 1 = 4
        BeamCase{"RightBelowBottomReaches",
                 {{kRightT, "100"}, {kBottomT, "150"}},
                 {},
                 {{"最小フカシ厚", "120"}},
                 6000,
                 {{"SD ", 0, kZaCount, "  4"}}},
        // left and bottom below 100, the top at 100: no rule of the top alone (it asks for more
        // than 100), the full 2 × 400 + 800 + 2 × 50 + 2 × 100 + 2 × 50 = 2000; at 101, 400 + 2 × 101
        BeamCase{"TopAtTheLeastOfThree",
                 {{kLeftT, "50"}, {kBottomT, "50"}, {kTopT, "100"}},
                 {},
                 {},
                 6000,
                 {{"ST ", 0, kZaBarLen, " 2000"}}},
        BeamCase{"TopAboveTheLeastOfThree",
                 {{kLeftT, "50"}, {kBottomT, "50"}, {kTopT, "101"}},
                 {},
                 {},
                 6000,
                 {{"ST ", 0, kZaBarLen, "  602"}}},
        // left 150 and bottom 200 running alike: the corner with the bottom, 400 + 150
        BeamCase{"CornerWithTheBottom",
                 {{kLeftT, "150"}, {kBottomT, "200"}, {82, "500"}, {90, "500"}},
                 {},
                 {},
                 4200,
                 {{nullptr, 1, kZaConW, "  550"}, {nullptr, 1, kZaConL, " 3700"}}},
        BeamCase{"CornerNotAlike", {{kLeftT, "150"}, {kBottomT, "200"}, {82, "500"}}, {}, {}, 4200, {{nullptr, 1, kZaConW, "  400"}}},
        // the bottom's edge kinds differ: two formwork lines of its thickness
        BeamCase{"EdgeKindsDiffer",
                 {{kBottomT, "150"}, {77, "1"}, {78, "2"}},
                 {},
                 {},
                 6000,
                 {{nullptr, 0, kZaFormKind, "1"}, {nullptr, 0, kZaFormW, "  150"}, {nullptr, 1, kZaFormKind, "2"}}},
        BeamCase{"DeductionOverTheLength", {{kBottomT, "150"}, {90, "7000"}}, {}, {}, 6000, {{nullptr, 0, kZaConL, "    0"}}},
        // the diameter one size down from the section's 25
        BeamCase{"DiameterDown", {{kBottomT, "150"}}, {{"主筋径タイプ", 1}}, {}, 6000, {{"SD ", 0, kZaDia1, "22"}}},
        // by width: the setting's 500 is over the beam's 400, the small count
        BeamCase{"CountByWidth", {{kBottomT, "150"}}, {{"主筋真数タイプ", 1}}, {}, 6000, {{"SD ", 0, kZaCount, "  3"}}},
        // fixed counts on a top-and-bottom build-out whose top (50) does not reach
        BeamCase{"FixedCountTopBelow",
                 {{kBottomT, "150"}, {kTopT, "50"}},
                 {{"主筋真数タイプ", 0}},
                 {},
                 6000,
                 {{"SD ", 0, kZaCount, "  2"}, {"SD ", 1, kZaCount, "  0"}}},
        // web bars at 150 on the top: 2 × down(300 / 150) = 4
        BeamCase{"WebBarsOnTheTop",
                 {{kTopT, "300"}},
                 {{"腹筋真数タイプ", 1}},
                 {{"腹筋真数ピッチ", "150"}},
                 6000,
                 {{"WB ", 0, kZaCount, "  4"}, {"WB ", 0, kZaDia1, "13"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BeamBuildout, WebBarsSkippedWhenTheCheckFindsNone) {
  run.thickening.kijun.beam.codes["腹筋真数タイプ"] = 1;
  run.thickening.kijun.beam.texts["腹筋真数ピッチ"] = "150";
  convert({{kTopT, "100"}});  // 2 × down(100 / 150) = 0
  EXPECT_TRUE(lines("WB ").empty());
}

// Two faces with one formwork line each and three bar lines: three records, the third with its
// bar line only.
TEST_F(BeamBuildout, LinesShareRecords) {
  run.thickening.kijun.beam.texts["腹筋真数固定本数"] = "2";
  const auto& rows = convert({{kLeftT, "150"}, {kBottomT, "150"}});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][kZaBarName], "SD ");
  EXPECT_EQ(rows[1][kZaBarName], "ST ");
  EXPECT_EQ(rows[2][kZaBarName], "WB ");
  EXPECT_EQ(rows[1][kZaConH], " 150");
  EXPECT_EQ(rows[1][kZaFormW], "  300");
  EXPECT_EQ(rows[2][kZaConH], "    ");
  EXPECT_EQ(rows[2][kZaFormW], "     ");
  EXPECT_EQ(rows[1][kZaKigou], std::string(8, ' '));  // the heading on the first record only
}

TEST_F(BeamBuildout, NoBarsSwitch) {
  const auto& rows = convert({{kBottomT, "150"}, {96, "1"}});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][kZaConH], " 150");
  EXPECT_EQ(rows[0][kZaBarName], "   ");
}

TEST_F(BeamBuildout, FoundationBeamBookedOnF) {
  run.options.foundationsOnF = true;
  run.beams[0].Kind = "FG";
  const auto& rows = convert({{3, "FG"}, {kBottomT, "150"}, {140, "PR"}}, 6000, "");
  EXPECT_EQ(rows[0][kZaKai1], "F ");
  EXPECT_EQ(rows[0][kZaBui], "FG");
}

TEST_F(BeamBuildout, BookedUnderZWithTheKindBeforeTheMark) {
  run.options.zBui = true;
  const auto& rows = convert({{kBottomT, "150"}});
  EXPECT_EQ(rows[0][kZaBui], "Z ");
  EXPECT_EQ(rows[0][kZaKigou], "GG1D    ");
}

TEST_F(BeamBuildout, BookedUnderItsBookingCode) {
  const auto& rows = convert({{kBottomT, "150"}}, 6000, "B");
  EXPECT_EQ(rows[0][kZaBui], "B ");
  EXPECT_EQ(rows[0][kZaKigou], "GG1D    ");
}

// A setting of 0 that the main-bar count divides by stops the beam: its concrete stands.
TEST_F(BeamBuildout, PitchSettingZeroIsTold) {
  run.thickening.kijun.beam.texts["主筋真数ピッチ"] = "0";
  const auto& rows = convert({{kBottomT, "150"}});
  ASSERT_EQ(run.thickening.errors.size(), 1u);
  EXPECT_NE(run.thickening.errors[0].find("主筋真数ピッチ"), std::string::npos);
  EXPECT_NE(run.thickening.errors[0].find("G1"), std::string::npos);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][kZaConH], " 150");
}

// A stirrup pitch of 0 given on the beam is told and stops the beam's later bar lines; only a
// pitch 0 of the setting or the section means "no count".
TEST_F(BeamBuildout, BeamStirrupPitchZeroIsTold) {
  convert({{kBottomT, "150"}, {111, "0"}});
  ASSERT_EQ(run.thickening.errors.size(), 1u);
  EXPECT_NE(run.thickening.errors[0].find("梁のスタラップピッチ"), std::string::npos) << run.thickening.errors[0];
  EXPECT_NE(run.thickening.errors[0].find("G1"), std::string::npos);
  EXPECT_TRUE(lines("ST ").empty());
}

TEST_F(BeamBuildout, ThicknessNotANumberIsTold) {
  const auto& rows = convert({{kBottomT, "15x"}});
  ASSERT_EQ(run.thickening.errors.size(), 1u);
  EXPECT_NE(run.thickening.errors[0].find("増打厚"), std::string::npos);
  EXPECT_EQ(rows.size(), 1u);
}

TEST_F(BeamBuildout, WithoutASectionTheConcreteKeepsBlanks) {
  run.beams.clear();
  const auto& rows = convert({{kLeftT, "150"}, {kBottomT, "200"}});
  EXPECT_EQ(rows[0][kZaConH], "    ");
  EXPECT_EQ(rows[0][kZaConW], "     ");
  EXPECT_EQ(rows[1][kZaConW], "  150");  // the corner added to a blank width
  // W taken as 0: n(0 + 150) + n(150) = (up(0.75) + 1) × 2
  EXPECT_EQ(lines("SD ")[0][kZaCount], "  4");
}

// Welded joints: 22 mm bars 8000 long with 40D: 8.00 + 0.88 = 8.88 m, one joint of 7.0 m.
TEST_F(BeamBuildout, WeldedJointsOnARowOfTheirOwn) {
  run.thickening.kijun.beam.codes["主筋継手フラグ"] = 1;
  const auto& rows = convert({{kBottomT, "150"}, {98, "22"}}, 8000);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0][kZaJoints], "   ");
  EXPECT_EQ(rows[1][kZaBarKind], "G");
  EXPECT_EQ(rows[1][kZaJoints], " 10");
  EXPECT_EQ(rows[1][kZaDia1], "22");
}

struct DownCase {
  const char* diameter;
  int steps;
  const char* down;
};
TEST(BeamBuildoutHelpers, KeiDown) {
  for (const DownCase& c : {DownCase{"25", 1, "22"}, DownCase{"25", 2, "19"}, DownCase{"13", 1, "16"}, DownCase{"13", 2, "16"},
                            DownCase{"29", 2, "22"}, DownCase{"51", 1, "41"}, DownCase{"D25", 1, "  "}, DownCase{"25", 3, "  "}})
    EXPECT_EQ(Kei_Down(c.diameter, c.steps), c.down) << c.diameter << " " << c.steps;
}

TEST(BeamBuildoutHelpers, FixedStirrupLength) {
  EXPECT_EQ(ST_FixLen("40", "100", "13"), 620);   // 40 × 13 = 520 + 100
  EXPECT_EQ(ST_FixLen("40", "100", "D13"), 100);  // no number of diameters: the addition alone
  EXPECT_EQ(ST_FixLen("35", "", "13"), 460);      // 455 to the next 10 mm
}

}  // namespace
}  // namespace estimator::plan_link::import

namespace estimator::plan_link::import {
namespace {

// The installed builders over a project: the beam refills its setting by its rule key.
class BeamBuildoutRun : public testing::Test {
 protected:
  void SetUp() override {
    saved = thickeningBuilders();
    p.conn().exec("DELETE FROM 梁フカシ基準");
    p.row("梁フカシ基準", {{"キー", "0"}, {"主筋名称", "1"}});
    for (const char* key : {"1", "2"})
      p.row("梁フカシ基準", {{"キー", key}, {"主筋名称", std::string("SD") + key}, {"主筋径タイプ", "3"}, {"主筋固定径", "22"},
                            {"主筋定着", " 40D"}, {"主筋真数タイプ", "0"}, {"主筋真数固定本数", "2"}, {"ＳＴ長さタイプ", "0"},
                            {"最小フカシ厚", " 100"}, {"主筋継手フラグ", key == std::string("2") ? "1" : "0"}});
    p.conn().exec("DELETE FROM 壁フカシ基準");
    p.row("壁フカシ基準", {{"キー", "1"}, {"縦筋鉄筋名称", "SDV"}, {"縦筋固定径", "22"}, {"縦筋定着", " 40D"}, {"縦筋真数ピッチ", "200"},
                          {"横筋鉄筋名称", "SDH"}, {"横筋固定径", "10"}, {"横筋定着", " 40D"}, {"横筋真数ピッチ", "200"},
                          {"最小フカシ厚", "  50"}});
  }
  void TearDown() override { thickeningBuilders() = saved; }

  ImportRun prepared() {
    ImportRun run;
    prepareThickening(p.conn(), run);
    run.thickening.tables.smallDiameter = 16;
    run.thickening.tables.smallStock = 5.5;
    run.thickening.tables.largeStock = 7.0;
    run.kaiInfo = {{1, " 1", " 2", "9000"}};
    return run;
  }
  void beam(ImportRun& run, const char* key) {
    TextRecord b(182);
    b[2] = "G";
    b[3] = "G1";
    b[5] = "2";
    b[kBottomT - 1] = "150";
    thickeningBuilders().beam(run, {b, "X1 Y1-Y2", key, "A", "", "    5", "", 8000});
  }
  // Wall W18 of storey 2 with build-out 100 on face 1, 22 mm vertical bars 9000 high: 9.00 +
  // 0.88 = 9.88 m, one joint of 7.0 m.
  std::vector<ZaRow> wall(ImportRun& run) {
    TextRecord w(100);
    w[3] = "W18";
    w[4] = "2";
    w[12] = "3000";
    w[66] = "100";
    W9Row row(kW9FieldCount);
    row[wall_rows::kKaidaka] = " 9000";
    const std::size_t from = run.za.size();
    thickeningBuilders().wall(run, {w, row, "X1 Y1-Y2", "A", "  ", "   12"});
    return {run.za.rows().begin() + static_cast<std::ptrdiff_t>(from), run.za.rows().end()};
  }
  tests::ExportProject p;
  ThickeningBuilders saved;
};

TEST_F(BeamBuildoutRun, RuleKeyWithoutItsRowTakesSettingOne) {
  ImportRun run = prepared();
  beam(run, "3");
  ASSERT_FALSE(run.za.rows().empty());
  EXPECT_EQ(run.za.rows()[0][kZaBarName], "SD1");
  run.za.clear();
  beam(run, "2");
  EXPECT_EQ(run.za.rows()[0][kZaBarName], "SD2");
}

// A beam's setting asks for joint rows; the walls after it still lap their joints as the setting
// loaded at the start says.
TEST_F(BeamBuildoutRun, WallsAfterBeamsAsWallsAlone) {
  ImportRun alone = prepared();
  const std::vector<ZaRow> wallAlone = wall(alone);
  ImportRun afterBeams = prepared();
  beam(afterBeams, "2");
  // the beam's own 22 mm bars 8.00 + 0.88 = 8.88 m got their joint row
  ASSERT_GE(afterBeams.za.size(), 2u);
  EXPECT_EQ(afterBeams.za.rows()[1][kZaBarKind], "G");
  const std::vector<ZaRow> wallAfter = wall(afterBeams);
  ASSERT_EQ(wallAlone.size(), wallAfter.size());
  for (std::size_t i = 0; i < wallAlone.size(); ++i) EXPECT_EQ(wallAlone[i].f, wallAfter[i].f) << i;
  EXPECT_EQ(wallAlone[0][kZaJoints], " 10");
}

}  // namespace
}  // namespace estimator::plan_link::import

namespace estimator::plan_link::import {
namespace {

struct NoProgress : ImportProgress {
  void status(const std::string&) override {}
  void progress(int) override {}
};

// Imports one G1 beam from X1 over Y1-Y2 with build-out ticked; `bottom` is its bottom build-out.
ImportOutcome importOneBeam(tests::ExportProject& p, const std::string& bottom, tests::ScriptedPrompt& prompt) {
  p.threeStoreys();
  const auto set = p.dir().path() / "P";
  std::filesystem::create_directories(set);
  platform::text::writeCp932File(set / "断面リスト.csv", "");
  platform::text::writeCp932File(set / "雑入力.csv", "");
  std::vector<std::string> f(182);
  f[0] = "31";
  f[2] = "G";
  f[3] = "G1";
  f[5] = "2";
  f[7] = "1";
  f[8] = "1";
  f[9] = "X1";
  f[10] = "Y1";
  f[11] = "Y2";
  f[14] = "6000";
  f[kBottomT - 1] = bottom;
  std::string text;
  for (const auto& v : f) text += v + "\t";
  text.back() = '\n';
  platform::text::writeCp932File(set / "P_梁.csv", text);

  const ThickeningBuilders saved = thickeningBuilders();
  ImportRequest request;
  request.setFolder = set;
  request.setName = "P";
  request.flags = "00100001";
  NoProgress progress;
  const auto out = CadData_In(p.conn(), request, prompt, progress);
  thickeningBuilders() = saved;
  return out;
}

// An import of beams with build-out ticked writes the beams' title row and their build-out rows.
TEST(BeamBuildoutImport, RowsAfterTheBeamTitle) {
  tests::ExportProject p;
  tests::ScriptedPrompt prompt;
  const auto out = importOneBeam(p, "150", prompt);
  ASSERT_TRUE(out.done);
  const auto rows = p.conn().query("SELECT 部位, 記号, 場所名, 型枠Ｗ, コンクリートＬ FROM 雑拾いＡ ORDER BY キー");
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(platform::db::asText(rows[0][2]), "ﾊﾘ ﾏｼｳﾁ     ");
  EXPECT_EQ(platform::db::asText(rows[1][0]), "G ");
  EXPECT_EQ(platform::db::asText(rows[1][1]), "G1D     ");
  EXPECT_EQ(platform::db::asText(rows[1][3]), "  300");  // both edges of the 150 bottom
  EXPECT_EQ(platform::db::asText(rows[1][4]), " 6000");
}

// A build-out the builder cannot read is told with the error icon once the run is through.
TEST(BeamBuildoutImport, AStoppedBuildOutIsToldAsAnError) {
  tests::ExportProject p;
  tests::ScriptedPrompt prompt;
  const auto out = importOneBeam(p, "abc", prompt);
  ASSERT_TRUE(out.done);
  const auto box = std::find_if(prompt.shown.begin(), prompt.shown.end(), [](const auto& b) { return b.title == "ｴﾗｰﾒｯｾｰｼﾞ"; });
  ASSERT_NE(box, prompt.shown.end());
  EXPECT_EQ(box->icon, shell::PromptIcon::Critical);
  EXPECT_NE(box->text.find("G1"), std::string::npos) << box->text;
}

}  // namespace
}  // namespace estimator::plan_link::import
