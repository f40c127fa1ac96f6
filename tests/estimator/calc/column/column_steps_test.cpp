// The steps of one work row, called directly on a hand-made work row: concrete and grout,
// formwork, high place, derived rows, the bar, joint and plate writers and the PC division.
#include <gtest/gtest.h>

#include <ostream>

#include "estimator/calc/column/column_steps.h"
#include "tests/estimator/calc/column/column_fixture.h"
#include "tests/estimator/calc/field_values.h"

namespace {

using estimator::calc::column::ColumnError;
using estimator::calc::column::ColumnRun;
using estimator::calc::column::WorkRow;
using platform::numeric::Currency;
using tests::Fields;
using tests::workRow;
using Lines = std::vector<std::string>;
using tests::money;

// Runs phases 0 and 1 of a half-precast column, phase 1 of any other.
void runPhases(ColumnRun& ctx, const WorkRow& w, void (*step)(ColumnRun&)) {
  // The context keeps a pointer, not a copy, so the work row has to outlive the step calls; the
  // tests hold it in a local for that reason.
  ctx.row = &w;
  const int kind = estimator::calc::column::columnKind(w);
  // Kind 3 gives phase 0 and then 1. Any other kind starts at 1 and runs once, so a step that
  // writes one row per call writes two for a half-precast column.
  for (int phase = kind == 3 ? 0 : 1; phase <= 1; ++phase) {
    ctx.phase = phase;
    // The division depends on the phase, so it is set again before each call. A step run without
    // this would write the PC区分コード left from the phase before: 1|3 instead of 0|1 in the second
    // concrete row of a half-precast column.
    estimator::calc::column::Set_PCKubun(ctx, kind, phase);
    step(ctx);
  }
}

// One case of the parameterized suites below. The fields are laid over the default work row, so a
// case names only what differs from it; an empty list of rows means that the step must write
// nothing.
struct StepCase {
  const char* name;
  Fields fields;
  // Read by the concrete and formwork suites only; the high place and derived suites leave the
  // context's own value.
  int lowestStorey;
  Lines rows;     // the step's rows of 計算 (or of its side table)
  Lines grout;    // グラウト rows
  // PrintToStringParamName builds the test name from this output, so each name must be unique
  // within its suite and hold only letters, digits and underscores.
  friend std::ostream& operator<<(std::ostream& os, const StepCase& c) { return os << c.name; }
};

// Concrete: コンクリート高さ, 巾, 長さ (the height), 倍数, 数量, PC区分コード, サブ.
class ConcreteStep : public testing::TestWithParam<StepCase> {};
// The lowest storey is set on the context before the step runs, because the foundation height
// comes off the shaft by comparison with it: 3.5 - 0.5 = 3 m in the first storey, unless the
// column stands on a beam.
TEST_P(ConcreteStep, WritesTheShaftOfTheStoreyAndTheGroutOfAPrecastPart) {
  tests::ColumnProject project;
  auto ctx = project.context();
  ctx.lowestStorey = GetParam().lowestStorey;
  const WorkRow w = workRow(GetParam().fields);
  runPhases(ctx, w, &estimator::calc::column::Concrete_Keisan);
  // 部材コード 1 picks the concrete rows out of the shared table, and the order by 連番 also checks that
  // the phase 0 part is written before the phase 1 part.
  EXPECT_EQ(project.dump("SELECT コンクリート高さ, コンクリート巾, コンクリート長さ, コンクリート倍数, コンクリート数量, PC区分コード, "
                         "PC区分コードサブ FROM 計算 WHERE 部材コード = 1 ORDER BY 連番"),
            GetParam().rows);
  // Compared in every case, so a cast-in-place or steel column is also checked to leave no grout.
  // A half-precast column gets one grout row over its two phases, and it is written even though
  // thickness and quantity are 0.
  EXPECT_EQ(project.dump("SELECT 連番, Ｘ寸法, Ｙ寸法, 面積, グラウト厚, 個所, 数量 FROM グラウト ORDER BY 連番"), GetParam().grout);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, ConcreteStep,
    testing::Values(
        StepCase{"NotTheFirstStorey", {}, 1, {"0.6|0.8|3.5|2|3.36|0|0"}, {}},
        StepCase{"FirstStoreyLessFoundation", {{"階", std::int64_t{1}}, {"基礎高", money("0.5")}}, 1, {"0.6|0.8|3|2|2.88|0|0"}, {}},
        StepCase{"StandingOnABeamKeepsTheFoundation", {{"階", std::int64_t{1}}, {"基礎高", money("0.5")}, {"間柱", std::string("P")}},
                 1, {"0.6|0.8|3.5|2|3.36|0|0"}, {}},
        StepCase{"StudStopsUnderTheBeams", {{"階", std::int64_t{1}}, {"間柱", std::string("M")}}, 1, {"0.6|0.8|2.6|2|2.5|0|0"}, {}},
        StepCase{"Circular", {{"形状コード", std::string("R")}, {"断面短辺", money("0.8")}}, 1, {"0.8|0.628|3.5|2|3.52|0|0"}, {}},
        StepCase{"HalfPrecastWithPanelZone",
                 {{"柱種別コード", std::int64_t{3}}, {"パネルゾーン高さ", std::int64_t{900}}, {"基礎高", money("0.2")}},
                 1,
                 {"0.6|0.8|2.4|2|2.3|1|3", "0.6|0.8|0.9|2|0.86|0|1"},
                 {"1|600|800|0.48|0|2|0"}},
        StepCase{"HalfPrecastWithoutPanelZone", {{"柱種別コード", std::int64_t{3}}}, 1,
                 {"0.6|0.8|2.6|2|2.5|1|3", "0.6|0.8|0.9|2|0.86|0|1"}, {"1|600|800|0.48|0|2|0"}},
        StepCase{"FullPrecast", {{"柱種別コード", std::int64_t{2}}}, 1, {"0.6|0.8|3.5|2|3.36|1|2"}, {"1|600|800|0.48|0|2|0"}},
        StepCase{"Steel", {{"柱種別コード", std::int64_t{5}}}, 1, {}, {}},
        StepCase{"ZeroHeight", {{"階", std::int64_t{1}}, {"基礎高", money("3.5")}}, 1, {}, {}}),
    testing::PrintToStringParamName());

// Formwork: 型枠種別, 型枠巾 (the height), 型枠長さ, 型枠数量.
class FormworkStep : public testing::TestWithParam<StepCase> {};
// The faces are taken in the order Ｘ①, Ｙ①, Ｘ②, Ｙ②, and neighbours of one kind share a row whose
// length is the sum of their widths. Kinds 1221 give 0.6, then 0.8 + 0.6 = 1.4, then 0.8: the last
// face is not joined to the first, although both are kind 1.
TEST_P(FormworkStep, WritesOneRowPerRunOfFacesOfOneKind) {
  tests::ColumnProject project;
  auto ctx = project.context();
  ctx.lowestStorey = GetParam().lowestStorey;
  const WorkRow w = workRow(GetParam().fields);
  runPhases(ctx, w, &estimator::calc::column::Katawaku_Keisan);
  EXPECT_EQ(project.dump("SELECT 型枠種別, 型枠巾, 型枠長さ, 型枠個所, 型枠倍数, 型枠数量 FROM 計算 WHERE 部材コード = 2 ORDER BY 連番"),
            GetParam().rows);
}
// The string needs four characters, one per face in the order the step walks them. One column of
// 3.0 m keeps the expected quantities easy to follow: 3 × 2.8 = 8.4 for the whole perimeter.
Fields kinds(const char* k, Fields more = {}) {
  Fields f{{"型枠Ｘ①", std::string(1, k[0])}, {"型枠Ｙ①", std::string(1, k[1])}, {"型枠Ｘ②", std::string(1, k[2])},
           {"型枠Ｙ②", std::string(1, k[3])}, {"台数", std::int64_t{1}}, {"階高", money("3.0")}};
  // The extra fields go last because a case may repeat a field set above. ZeroHeight gives 階高 0.9
  // after the 3.0 and expects no rows, which holds only if the later entry wins.
  f.insert(f.end(), more.begin(), more.end());
  return f;
}
// A round column of 0.8 has a circumference of 0.8 × 3.14 = 2.512, so 3 m of it gives 7.54. The
// half-precast case splits the 3 m into 2.1 and 0.9, one row per phase.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormworkStep,
    testing::Values(StepCase{"OneKind", kinds("1111"), 1, {"'1'|3|2.8|1|1|8.4"}, {}},
                    StepCase{"MiddleFacesMerge", kinds("1221"), 1, {"'1'|3|0.6|1|1|1.8", "'2'|3|1.4|1|1|4.2", "'1'|3|0.8|1|1|2.4"}, {}},
                    StepCase{"Alternating", kinds("1212"), 1,
                             {"'1'|3|0.6|1|1|1.8", "'2'|3|0.8|1|1|2.4", "'1'|3|0.6|1|1|1.8", "'2'|3|0.8|1|1|2.4"}, {}},
                    StepCase{"TwoPairs", kinds("1122"), 1, {"'1'|3|1.4|1|1|4.2", "'2'|3|1.4|1|1|4.2"}, {}},
                    StepCase{"SlashLeavesTheFirstGroupWithoutKind", kinds("/111"), 1, {"''|3|0.6|1|1|1.8", "'1'|3|2.2|1|1|6.6"}, {}},
                    StepCase{"CircularOneKind", kinds("1111", {{"形状コード", std::string("R")}, {"断面短辺", money("0.8")}}), 1,
                             {"'1'|3|2.512|1|1|7.54"}, {}},
                    // Each face takes a quarter of the circumference, not the whole of it.
                    StepCase{"CircularAlternatingSharesTheCircumference",
                             kinds("1212", {{"形状コード", std::string("R")}, {"断面短辺", money("0.8")}}), 1,
                             {"'1'|3|0.628|1|1|1.88", "'2'|3|0.628|1|1|1.88", "'1'|3|0.628|1|1|1.88", "'2'|3|0.628|1|1|1.88"}, {}},
                    StepCase{"HalfPrecastTwice", kinds("1111", {{"柱種別コード", std::int64_t{3}}}), 1,
                             {"'1'|2.1|2.8|1|1|5.88", "'1'|0.9|2.8|1|1|2.52"}, {}},
                    StepCase{"ZeroHeight", kinds("1111", {{"階高", money("0.9")}, {"間柱", std::string("M")}}), 1, {}, {}}),
    testing::PrintToStringParamName());

// High place: 数量 and 計算式 of 高所.
class HighPlaceStep : public testing::TestWithParam<StepCase> {};
// The step is called once without phase or PC division. The height comes in millimetres and is
// written in metres: 1500 becomes 1.50, and 1.50 × 2.80 × 2 = 8.4. The formula text leaves out the
// factor for a single column, and a 集計階コード replaces the row's own storey.
TEST_P(HighPlaceStep, WritesTheAreaAboveTheHighPlaceLine) {
  tests::ColumnProject project;
  auto ctx = project.context();
  const WorkRow w = workRow(GetParam().fields);
  ctx.row = &w;
  estimator::calc::column::Kousyo_Keisan(ctx);
  EXPECT_EQ(project.dump("SELECT 連番, 部位コード, 階コード, 記号, 数量, 躯体区分コード, 計算式 FROM 高所 ORDER BY 連番"), GetParam().rows);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, HighPlaceStep,
    testing::Values(StepCase{"TwoColumns", {{"高所分高さ", std::int64_t{1500}}}, 1, {"1|6|3|'C1'|8.4|1|'1.50*2.80*2'"}, {}},
                    StepCase{"OneColumn", {{"高所分高さ", std::int64_t{1500}}, {"台数", std::int64_t{1}}}, 1,
                             {"1|6|3|'C1'|4.2|1|'1.50*2.80'"}, {}},
                    StepCase{"Circular",
                             {{"高所分高さ", std::int64_t{1000}}, {"台数", std::int64_t{1}}, {"形状コード", std::string("R")},
                              {"断面短辺", money("0.8")}},
                             1, {"1|6|3|'C1'|2.51|1|'1.00*2.512'"}, {}},
                    StepCase{"TotalledStorey", {{"高所分高さ", std::int64_t{1500}}, {"集計階コード", std::int64_t{5}}}, 1,
                             {"1|6|5|'C1'|8.4|1|'1.50*2.80*2'"}, {}},
                    StepCase{"Steel", {{"高所分高さ", std::int64_t{1500}}, {"柱種別コード", std::int64_t{5}}}, 1, {}, {}}),
    testing::PrintToStringParamName());

// Derived rows of 派生 (床計算 2): 派生コード, 階コード, 記号, 断面積, 躯体区分コード, PC区分コード.
class DerivedStep : public testing::TestWithParam<StepCase> {};
// The row belongs to the storey after the column's own, 3 giving 4, or after the 集計階コード if there
// is one, 4 giving 5. The area covers all columns of the row: 0.6 × 0.8 × 2 = 0.96.
TEST_P(DerivedStep, AddsTheSectionUnderTheSlabOfTheFloorAbove) {
  tests::ColumnProject project;
  auto ctx = project.context();
  const WorkRow w = workRow(GetParam().fields);
  runPhases(ctx, w, &estimator::calc::column::Hasei_Add);
  EXPECT_EQ(project.dump("SELECT 派生コード, 階コード, 記号, 断面積, 躯体区分コード, PC区分コード FROM 派生 ORDER BY rowid"),
            GetParam().rows);
}
// The circular case squares the 0.6 without the factor for a circle: 0.6 × 0.6 × 2 = 0.72. Steel
// gets a row here although the concrete step writes none for it, while a stud gets none.
INSTANTIATE_TEST_SUITE_P(
    Cases, DerivedStep,
    testing::Values(StepCase{"SlabOfTheStoreyTable", {}, 1, {"0|4|'S2'|0.96|1|0"}, {}},
                    StepCase{"SlabOfTheTakeoff", {{"床記号", std::string("S9")}}, 1, {"0|4|'S9'|0.96|1|0"}, {}},
                    StepCase{"TotalledStorey", {{"集計階コード", std::int64_t{4}}}, 1, {"0|5|'S2'|0.96|1|0"}, {}},
                    StepCase{"CircularKeepsDiameterSquared", {{"形状コード", std::string("R")}}, 1, {"0|4|'S2'|0.72|1|0"}, {}},
                    StepCase{"ZeroSlabMark", {{"階", std::int64_t{5}}}, 1, {}, {}},
                    StepCase{"Stud", {{"間柱", std::string("M")}}, 1, {}, {}},
                    StepCase{"BlankDivisionIsOne", {{"躯体区分コード", platform::db::Null{}}}, 1, {"0|4|'S2'|0.96|1|0"}, {}},
                    StepCase{"SteelStillDeducts", {{"柱種別コード", std::int64_t{5}}}, 1, {"0|4|'S2'|0.96|1|0"}, {}},
                    // A half-precast column stands once in the slab: one row, not one per phase.
                    StepCase{"HalfPrecastOnce", {{"柱種別コード", std::int64_t{3}}}, 1, {"0|4|'S2'|0.96|1|0"}, {}}),
    testing::PrintToStringParamName());

TEST(DerivedStep, OnlyWithSlabsFromTheData) {
  tests::ColumnProject project;
  // Changed before the context is made, so that the new value is in place whenever the setting is
  // read.
  project.conn().exec("UPDATE 計算情報 SET 床計算 = 3");
  auto ctx = project.context();
  const WorkRow w = workRow();
  runPhases(ctx, w, &estimator::calc::column::Hasei_Add);
  EXPECT_TRUE(project.dump("SELECT * FROM 派生").empty());
}

TEST(PcDivision, ByKindAndPhase) {
  tests::ColumnProject project;
  auto ctx = project.context();
  // Each entry is kind, phase, expected division, expected sub-division. Only kind 3 is listed
  // with both phases, and kind 5 expects -1 for both values.
  const int expected[][4] = {{1, 1, 0, 0}, {2, 1, 1, 2}, {3, 0, 1, 3}, {3, 1, 0, 1}, {4, 1, 0, 0}, {5, 1, -1, -1}};
  for (const auto& e : expected) {
    // The same context serves all entries, so both values must be overwritten on every call;
    // anything left from the entry before would show up in the next comparison.
    estimator::calc::column::Set_PCKubun(ctx, e[0], e[1]);
    EXPECT_EQ(ctx.pcDivision, e[2]) << e[0] << "/" << e[1];
    EXPECT_EQ(ctx.pcSubDivision, e[3]) << e[0] << "/" << e[1];
  }
}

TEST(ColumnKind, BlankIsRcAndAKindOutsideOneToFiveNamesMarkAndStorey) {
  EXPECT_EQ(estimator::calc::column::columnKind(workRow({{"柱種別コード", platform::db::Null{}}})), 1);
  // 0 and 6 lie directly outside the valid range at either end.
  for (std::int64_t bad : {0, 6, 9}) {
    try {
      estimator::calc::column::columnKind(workRow({{"柱種別コード", bad}, {"記号", std::string("C7")}, {"階", std::int64_t{4}}}));
      // Reached only if nothing was thrown. The failure is not fatal, so the remaining values are
      // still tried.
      ADD_FAILURE() << bad;
    } catch (const ColumnError& e) {
      EXPECT_NE(std::string(e.what()).find("C7"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("階コード 4"), std::string::npos) << e.what();
    }
  }
}

// The stepped length is on every bar row; the switch only chooses which length the quantity counts.
TEST(BarRows, TheStockLengthSwitchChoosesTheLengthAndAZeroQuantityLeavesNoGap) {
  tests::ColumnProject project;
  project.band.limit = {money("10"), money("20"), Currency(), Currency(), Currency()};
  project.band.step = {money("0.1"), money("0.5"), Currency(), Currency(), Currency()};
  auto ctx = project.context();
  // A 台数 of 0 still counts as one column: the expected rows carry 鉄筋倍数 1 and a full quantity.
  const WorkRow w = workRow({{"台数", std::int64_t{0}}});
  ctx.row = &w;
  estimator::calc::column::BarItem bar{"主筋", 0, "2", 22, money("3.012"), money("0.4"), money("0.1"), money("0.3"),
                                       money("0"), money("0.9"), money("4"), 1, 5};
  // With 1 the quantity counts the stepped length: 3.012 + 0.4 = 3.412 goes up to 3.5 in steps of
  // 0.1, and 3.5 × 4 = 14.
  ctx.stockLengthFlag = 1;
  estimator::calc::column::Tekkin_Insert(ctx, bar);
  bar.bars = Currency();
  estimator::calc::column::Tekkin_Insert(ctx, bar);  // nothing: the quantity is 0
  // With 0 the quantity counts the unstepped length. The joints enter it unrounded, 3.412 + 1.04 ×
  // 0.9 = 4.348, although the row stores them as 1; 4.348 × 4 = 17.39, with 4.4 still written as
  // the stepped length.
  ctx.stockLengthFlag = 0;
  bar.bars = money("4");
  bar.joints = money("1.04");
  estimator::calc::column::Tekkin_Insert(ctx, bar);
  ctx.stockLengthFlag = 2;
  estimator::calc::column::Tekkin_Insert(ctx, bar);  // nothing: no bar rows
  // The second row has 連番 2, so the call with quantity 0 in between used up no number.
  EXPECT_EQ(project.dump("SELECT 連番, 部材コード, 鉄筋名称, 材種コード, 鉄筋径, 鉄筋長さ, 定着長さ, 継手箇所, 継手長さ, 鉄筋合計長さ, "
                         "定尺換算長さ, 鉄筋本数, 鉄筋個所, 鉄筋倍数, 鉄筋数量, メモ, 定着長さ左, 定着長さ右, 階コード元 FROM 計算 ORDER BY 連番"),
            (Lines{"1|3|'主筋'|'2'|22|3.01|0.4|0|0.9|3.412|3.5|4|1|1|14|'5'|0.1|0.3|3",
                   "2|3|'主筋'|'2'|22|3.01|0.4|1|0.9|4.348|4.4|4|1|1|17.39|'5'|0.1|0.3|3"}));
}

// The row's stepped length is made whichever length the quantity counts, so a step of 0 fails
// the row with the stock-length calculation on or off.
TEST(BarRows, AStepOf0FailsNamingMarkAndStoreyWithTheStockLengthCalculationOnOrOff) {
  for (const int flag : {1, 0}) {
    // A new project for each flag keeps the check for an empty table independent of the other
    // pass.
    tests::ColumnProject project;
    project.band.limit[0] = money("10");  // lengths up to 10 m step by 0
    auto ctx = project.context();
    const WorkRow w = workRow({{"記号", std::string("C9")}});
    ctx.row = &w;
    ctx.stockLengthFlag = flag;
    estimator::calc::column::BarItem bar{"主筋", 0, "2", 22, money("3"), {}, {}, {}, {}, {}, money("4"), 1, 0};
    try {
      estimator::calc::column::Tekkin_Insert(ctx, bar);
      ADD_FAILURE() << "no error, 定尺計算有無 " << flag;
    } catch (const ColumnError& e) {
      EXPECT_NE(std::string(e.what()).find("鉄筋きざみ"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("記号 C9  階コード 3"), std::string::npos) << e.what();
    }
    // The error has to come before the insert, so that a failed row leaves nothing behind in the
    // table.
    EXPECT_TRUE(project.dump("SELECT * FROM 計算").empty()) << flag;
  }
}

// Gas-pressure quantities are rounded to two places, 0.125 becoming 0.13, while welded ones keep
// three. The diameters are passed as 25, 22 and stored as 22, 25. 階コード元 stays NULL in these rows,
// unlike in the bar rows.
TEST(JointRows, StoreTheDiametersSmallerFirstAndRoundByKind) {
  tests::ColumnProject project;
  auto ctx = project.context();
  const WorkRow w = workRow({{"台数", std::int64_t{1}}});
  ctx.row = &w;
  estimator::calc::column::Gasatu_Insert(ctx, 25, 22, money("0.125"), money("1"), 1);
  estimator::calc::column::Kikaisiki_Insert(ctx, 19, 22, money("2"), money("4"), 1, 0, "2");
  estimator::calc::column::YousetuTugite_Insert(ctx, 22, 22, money("0.125"), money("1"), 1, 3, "5");
  estimator::calc::column::Gasatu_Insert(ctx, 25, 22, Currency(), money("1"), 1);  // nothing
  EXPECT_EQ(project.dump("SELECT 連番, 部材コード, ガス圧径小, ガス圧径大, ガス圧数量, 機械式径小, 機械式径大, 機械式数量, 機械式鉄筋タイプ, "
                         "機械式材種コード, 溶接継手径小, 溶接継手数量, 溶接継手鉄筋タイプ, 階コード元 FROM 計算 ORDER BY 連番"),
            (Lines{"1|4|22|25|0.13|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL",
                   "2|7|0|0|0|19|22|8|0|'2'|NULL|NULL|NULL|NULL",
                   "3|9|0|0|0|NULL|NULL|NULL|NULL|NULL|22|0.125|3|NULL"}));
}

// The count is bars × sections × plate ends: 12 × 1 × 2 = 24 with foot and head, 12 with the foot
// alone, 0 with neither. 倍数 is the argument times 台数, so 3 columns give 3 or 6, and 24 × 3 = 72 in
// total. The last row is written with 0 plates, where the bar and joint writers would leave a zero
// quantity out.
TEST(PlateRows, CountOncePerPlateFlagAndAlwaysWrite) {
  tests::ColumnProject project;
  auto ctx = project.context();
  const WorkRow w = workRow({{"台数", std::int64_t{3}}});
  ctx.row = &w;
  ctx.plateFoot = ctx.plateHead = true;
  estimator::calc::column::TeichakuPlate_Add(ctx, "2", 25, money("12"), 1, 3);
  ctx.plateHead = false;
  estimator::calc::column::TeichakuPlate_Add(ctx, "2", 25, money("12"), 1, 0);
  ctx.plateFoot = false;
  estimator::calc::column::TeichakuPlate_Add(ctx, "2", 25, money("12"), 2, 1);
  EXPECT_EQ(project.dump("SELECT 連番, 部位コード, 階コード, 部材コード, 鉄筋タイプ, 個所, 倍数, 合計個数 FROM 定着プレート計算 ORDER BY 連番"),
            (Lines{"1|6|3|8|3|24|3|72", "2|6|3|8|0|12|3|36", "3|6|3|8|0|0|6|0"}));
}

}  // namespace
