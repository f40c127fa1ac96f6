// The build-out rows: the size-down table, the anchorage and joint count of a bar, the typed row's
// checks, and the groups of the single and the overall build-out, cell by cell.
#include <gtest/gtest.h>

#include "estimator/takeoff/buildout/hukashi_rows.h"
#include "estimator/takeoff/buildout/overall_buildout.h"
#include "tests/estimator/takeoff/beam_analysis/beam_takeoff_rows.h"
#include "tests/estimator/takeoff/buildout/buildout_project.h"
#include "tests/support/server_fixture.h"

namespace {

namespace bo = estimator::takeoff::buildout;
namespace col = bo::col;
using platform::numeric::Currency;

// --- size-down -------------------------------------------------------------------------------

struct SizeCase {
  const char* name;
  const char* diameter;
  int steps;
  bool international;
  const char* expected;
};
class SizeDown : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeDown, Steps) {
  const SizeCase& c = GetParam();
  EXPECT_EQ(bo::Size_Down(c.diameter, c.steps, c.international), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SizeDown,
                         ::testing::Values(SizeCase{"D19", "19", 1, false, "16"},    // never below 16
                                           SizeCase{"D51", "51", 1, false, "41"},    // 51 steps to 41
                                           SizeCase{"D28", "28", 1, false, "25"},    // 28 as 29
                                           SizeCase{"D22two", "22", 2, false, "16"},
                                           SizeCase{"D51two", "51", 2, false, "38"},
                                           SizeCase{"D10", " 10", 1, false, "16"},   // small sizes go to 16
                                           SizeCase{"D8", "8", 1, false, "  "},      // not a standard size
                                           SizeCase{"D18", "18", 1, false, "  "},
                                           SizeCase{"IntD19", "19", 1, true, "18"},
                                           SizeCase{"IntD57two", "57", 2, true, "50"},
                                           SizeCase{"IntD12", "12", 2, true, "16"},
                                           SizeCase{"ThreeSteps", "25", 3, false, "  "}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- joints ----------------------------------------------------------------------------------

// 径小 16; stock lengths 7.0 m up to D16, 9.0 m above.
bo::BuildoutTables stockTables() {
  bo::BuildoutTables t;
  t.smallDiameter = 16;
  t.smallStock = 7.0;
  t.largeStock = 9.0;
  return t;
}

struct JointCase {
  const char* name;
  const char* diameter;
  double length;  // mm
  const char* anchorage;
  int flag;  // 主筋継手フラグ
  double largeStock;
  const char* lap;
  const char* count;
  const char* gas;
  bool gasRow;
};
class Joints : public ::testing::TestWithParam<JointCase> {};

TEST_P(Joints, Count) {
  const JointCase& c = GetParam();
  bo::BuildoutTables t = stockTables();
  t.largeStock = c.largeStock;
  bo::HukashiSetting s;
  s.set("主筋継手フラグ", std::to_string(c.flag));
  const bo::BuildoutRun run{t, s, 'U', " 1", "A", " 150"};
  const bo::Joint j = bo::Calc_Joint(run, c.diameter, c.length, c.anchorage);
  EXPECT_EQ(j.lap, c.lap);
  EXPECT_EQ(j.count, c.count);
  EXPECT_EQ(j.gas, c.gas);
  EXPECT_EQ(j.gasRow, c.gasRow);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Joints,
    ::testing::Values(
        // D22 over 12.000 m, 9.0 m stock: 12 / 9 = 1.33, one joint; welded: the G row carries " 10".
        JointCase{"Welded", "22", 12000, "    ", 1, 9.0, "    ", "   ", " 10", true},
        // The same bar not welded: the count on the bar row, the lap "  S1".
        JointCase{"Lapped", "22", 12000, "    ", 0, 9.0, "  S1", " 10", "", false},
        // D16 is never welded; 12 / 7.0 = 1.71, one joint.
        JointCase{"D16", "16", 12000, "    ", 1, 9.0, "  S1", " 10", "", false},
        // Exactly one stock length: 9 / 9 = 1.
        JointCase{"OneStock", "22", 9000, "    ", 0, 9.0, "  S1", " 10", "", false},
        // 6.000 + 40 × 25 / 1000 = 7.000 m over 3.5 m: 2 joints.
        JointCase{"Anchored", "25", 6000, " 40D", 0, 3.5, "  S1", " 20", "", false},
        // A stock length of 0 gives no joints.
        JointCase{"NoStock", "22", 12000, "    ", 0, 0.0, "    ", "   ", "", false},
        // Welded but shorter than the stock: no G row.
        JointCase{"WeldedShort", "22", 6000, "    ", 1, 9.0, "    ", "   ", "   ", false},
        // No diameter: nothing at all.
        JointCase{"NoDiameter", "  ", 12000, "    ", 1, 9.0, "", "", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the project ------------------------------------------------------------------------------

class Buildout : public ::testing::Test {
 protected:
  Buildout() : project(f.project()) {
    tests::prepareBuildoutProject(project);  // 径小 16; 7.0 m up to D16, 4.0 m above
    project.exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('A', 25, '2')");
    // S1 of strength A, grade 2: a fixed 0.8 m; S2: 35 diameters; S3: the larger of 30 d and 0.5 m.
    project.exec(
        "INSERT INTO 物件概要４ (コンクリート強度, 材種コード, Ｓ１タイプ, Ｓ１径倍, Ｓ１長さ, Ｓ１かつ径倍, Ｓ１かつ長さ, Ｓ２タイプ, "
        "Ｓ２径倍, Ｓ２長さ, Ｓ２かつ径倍, Ｓ２かつ長さ, Ｓ３タイプ, Ｓ３径倍, Ｓ３長さ, Ｓ３かつ径倍, Ｓ３かつ長さ, Ｓ４タイプ, Ｓ４径倍, "
        "Ｓ４長さ, Ｓ４かつ径倍, Ｓ４かつ長さ) VALUES ('A', '2', 3, 0, 0.8, 0, 0, 2, 35, 0, 0, 0, 4, 0, 0, 30, 0.5, 0, 0, 0, 0, 0)");
    // G1 of storey 1: 350 × 700, main bars D25, web bars D13, stirrups D10 @200.
    beam(7, 1, "1", 0.35, 0.7);
    beam(4, 1, "2", 0.4, 0.9);
  }
  void beam(int kind, int storey, const char* mark, double width, double depth) {
    project.exec("INSERT INTO 梁リスト索引 (部位コード, 階コード, 記号, 梁巾, 梁成, 主筋１径, 腹筋１径, スター中央径, スター中央ピッチ, "
                 "スター中央材種) VALUES (?, ?, ?, ?, ?, 25, 13, 10, 200, 'A')",
                 {std::int64_t(kind), std::int64_t(storey), std::string(mark), Currency::fromDouble(width),
                  Currency::fromDouble(depth)});
  }
  static bo::HukashiSetting setting() { return tests::commonBuildoutSetting(); }
  static bo::WorkRow typed(std::vector<std::pair<int, const char*>> cells) {
    bo::WorkRow r;
    r.cells.assign(38, std::string());
    r.cells[0] = "Z9";
    for (const auto& [c, t] : cells) r.cells[std::size_t(c - 1)] = t;
    return r;
  }
  static const std::string& at(const bo::WorkRow& r, int c) { return r.cells[std::size_t(c - 1)]; }

  tests::ServerFixture f;
  platform::db::Connection project;
};

TEST_F(Buildout, AnchorageCodes) {
  const bo::BuildoutTables t = bo::loadBuildoutTables(project);
  const bo::HukashiSetting s;
  const bo::BuildoutRun run{t, s, 'U', " 1", " ", " 150"};  // blank strength: the storey's A
  EXPECT_DOUBLE_EQ(bo::anchorageLength(run, " 40D", 25), 1.0);    // 40 × 25 / 1000
  EXPECT_DOUBLE_EQ(bo::anchorageLength(run, "100D", 13), 1.3);    // all of "100": 100 × 13 / 1000
  EXPECT_DOUBLE_EQ(bo::anchorageLength(run, " 2S1", 25), 1.6);    // 2 × S1's fixed 0.8 m
  EXPECT_DOUBLE_EQ(bo::anchorageLength(run, "  S2", 25), 0.875);  // 35 × 25 / 1000
  EXPECT_DOUBLE_EQ(bo::anchorageLength(run, "  S3", 25), 0.75);   // max(30 × 25 / 1000, 0.5)
  EXPECT_DOUBLE_EQ(bo::anchorageLength(run, "  S1", 22), 0.0);    // no material for D22: no setting
  EXPECT_DOUBLE_EQ(bo::anchorageLength(run, " 450", 25), 0.45);
  EXPECT_DOUBLE_EQ(bo::anchorageLength(run, "    ", 25), 0.0);
}

TEST_F(Buildout, TablesAreReadForEachRun) {
  EXPECT_DOUBLE_EQ(bo::loadBuildoutTables(project).largeStock, 4.0);
  project.exec("DELETE FROM 物件概要６");
  const bo::BuildoutTables t = bo::loadBuildoutTables(project);  // nothing of the earlier reading stays
  EXPECT_DOUBLE_EQ(t.largeStock, 0.0);
  EXPECT_EQ(t.smallDiameter, 0);
  ASSERT_NE(t.storey("F "), nullptr);  // 階水平 blank: found by 階垂直
  EXPECT_EQ(t.storey("F ")->key, 2);
}

struct RefusalCase {
  const char* name;
  std::vector<std::pair<int, const char*>> cells;
  const char* message;
};
class Refusals : public Buildout, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, Message) {
  const bo::BuildoutTables t = bo::loadBuildoutTables(project);
  const auto result = bo::Check_InputRow(project, t, typed(GetParam().cells));
  ASSERT_TRUE(std::holds_alternative<bo::InputRefusal>(result));
  EXPECT_EQ(std::get<bo::InputRefusal>(result).message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Refusals,
    ::testing::Values(
        RefusalCase{"NoStorey", {{col::Part, "G"}, {col::Mark, "1U"}}, "階１を入力してください"},
        RefusalCase{"Part", {{col::Part, "C"}, {col::Storey1, "1"}}, "部位記号は、'FG' 'FB' 'G ' 'B 'のいずれかを入力してください"},
        RefusalCase{"NoMark", {{col::Part, "G"}, {col::Storey1, "1"}}, "記号を入力してください"},
        RefusalCase{"Space", {{col::Part, "G"}, {col::Storey1, "1"}, {col::Mark, "1 U"}}, "記号の後ろから２文字目はスペースは入力できません"},
        RefusalCase{"Letter", {{col::Part, "G"}, {col::Storey1, "1"}, {col::Mark, "1X"}},
                    "記号の最後の文字は、'U' 'D' 'S' のいずれかを入力してください"},
        RefusalCase{"Short", {{col::Part, "G"}, {col::Storey1, "1"}, {col::Mark, "U"}}, "記号は２文字以上 [記号＋フカシタイプ記号] 入力してください"},
        RefusalCase{"NoH", {{col::Part, "G"}, {col::Storey1, "1"}, {col::Mark, "1U"}}, "コンクリートＨを入力してください"},
        RefusalCase{"ZeroH", {{col::Part, "G"}, {col::Storey1, "1"}, {col::Mark, "1D"}, {col::ConcreteH, "0"}},
                    "コンクリートＨの入力値が不正です"},
        RefusalCase{"SideW", {{col::Part, "G"}, {col::Storey1, "1"}, {col::Mark, "1S"}, {col::ConcreteH, "150"}, {col::ConcreteW, "x"}},
                    "コンクリートＷの入力値が不正です"},
        RefusalCase{"NoL", {{col::Part, "G"}, {col::Storey1, "1"}, {col::Mark, "1U"}, {col::ConcreteH, "150"}},
                    "コンクリートＬを入力してください"},
        // 'O''1' would splice into the SQL; bound, it is only a mark the index lacks.
        RefusalCase{"NotListed", {{col::Part, "G"}, {col::Storey1, "1"}, {col::Mark, "O'1U"}, {col::ConcreteH, "150"}, {col::ConcreteL, "6000"}},
                    "梁リスト未登録。計算処理実行後に再度実行してください。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Buildout, ATopBuildOutWithAWeldedMainBarGivesThreeRows) {
  const bo::BuildoutTables t = bo::loadBuildoutTables(project);
  const bo::WorkRow row = typed({{col::Part, "G"}, {col::Mark, "1U"}, {col::Storey1, "1"}, {col::ConcreteH, "150"},
                                 {col::ConcreteL, "6000"}, {col::Seq, "0042"}});
  const auto input = bo::Check_InputRow(project, t, row);
  ASSERT_TRUE(std::holds_alternative<bo::BuildoutInput>(input));
  const auto rows = bo::Make_Hukashi(t, setting(), std::get<bo::BuildoutInput>(input), row, "ZA");
  ASSERT_EQ(rows.size(), 3u);
  const bo::WorkRow& main = rows[0];
  EXPECT_EQ(at(main, col::Code), "ZA");
  EXPECT_EQ(at(main, col::Mark), "1U");           // as typed
  EXPECT_EQ(at(main, col::ConcreteW), "  350");   // the beam's width
  EXPECT_EQ(at(main, col::FormW), "  300");       // 2 × 150
  EXPECT_EQ(at(main, col::FormL), "6000");        // the typed length
  EXPECT_EQ(at(main, col::BarName), "G1U");
  EXPECT_EQ(at(main, col::Dia1), "25");
  EXPECT_EQ(at(main, col::BarLength), " 6000");
  EXPECT_EQ(at(main, col::Count), "  3");         // 350 / 200 = 1.75 up to 2, + 1
  EXPECT_EQ(at(main, col::Places), " 1");
  EXPECT_EQ(at(main, col::Lap), "    ");          // welded: no lap, no count
  EXPECT_EQ(at(main, col::Joints) + at(main, col::JointTenths), "   ");
  EXPECT_EQ(at(main, col::Seq), "");              // never written
  // D25 over 6.000 m on 4.0 m stock: 1.5, one welded joint.
  const bo::WorkRow& gas = rows[1];
  EXPECT_EQ(at(gas, col::BarKind), "G");
  EXPECT_EQ(at(gas, col::Part), " ");
  EXPECT_EQ(at(gas, col::Dia1), "25");
  EXPECT_EQ(at(gas, col::Joints), " 1");
  EXPECT_EQ(at(gas, col::JointTenths), "0");
  EXPECT_EQ(at(gas, col::Count), "  3");
  EXPECT_EQ(at(gas, col::BarLength), "     ");
  // Stirrups D10 around 350 + 2 × 150 = 650 mm, at the beam's 200: 6000 / 200 + 1 = 31; 0.65 m
  // on 7.0 m stock: no joint. Web bars: 2 × (150 / 200 cut to 0) = 0, so no row.
  const bo::WorkRow& st = rows[2];
  EXPECT_EQ(at(st, col::Part), " ");
  EXPECT_EQ(at(st, col::BarName), "ST ");
  EXPECT_EQ(at(st, col::Dia1), "10");
  EXPECT_EQ(at(st, col::BarLength), "  650");
  EXPECT_EQ(at(st, col::Count), " 31");
  EXPECT_EQ(at(st, col::Lap), "    ");
}

TEST_F(Buildout, ASideBuildOutCountsOverItsThickness) {
  const bo::BuildoutTables t = bo::loadBuildoutTables(project);
  bo::HukashiSetting s = setting();
  s.set("主筋真数ピッチ", "100");
  s.set("主筋継手フラグ", "0");
  s.set("ＳＴ長さタイプ", "3");  // 40 d + 100 mm
  s.set("ＳＴ長さ１", "40");
  s.set("ＳＴ長さ２", "100");
  const bo::WorkRow g = typed({{col::Part, "G"}, {col::Mark, "1S"}, {col::Storey1, "1"}, {col::ConcreteW, "120"},
                               {col::ConcreteL, "3000"}});
  const auto rows = bo::Make_Hukashi(t, s, std::get<bo::BuildoutInput>(bo::Check_InputRow(project, t, g)), g, "Z9");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(at(rows[0], col::ConcreteH), " 700");  // the beam's depth
  EXPECT_EQ(at(rows[0], col::FormW), "     ");     // a side build-out of a G has no formwork
  EXPECT_EQ(at(rows[0], col::Count), "  6");       // 2 × (120 / 100 up to 2, + 1)
  // D25, 3.000 m on 4.0 m: no joint, so no lap code.
  EXPECT_EQ(at(rows[0], col::Lap), "    ");
  EXPECT_EQ(at(rows[1], col::BarLength), "  500");  // 10 × 40 / 1000 = 0.40, + 0.1 m
  // Web bars at the side: 700 / 200 cut to 3.
  EXPECT_EQ(at(rows[2], col::BarName), "HK ");
  EXPECT_EQ(at(rows[2], col::Dia1), "13");
  EXPECT_EQ(at(rows[2], col::Count), "  3");

  const bo::WorkRow fb = typed({{col::Part, "FB"}, {col::Mark, "2S"}, {col::Storey1, "1"}, {col::ConcreteW, "120"},
                                {col::ConcreteL, "3000"}});
  const auto fbRows = bo::Make_Hukashi(t, s, std::get<bo::BuildoutInput>(bo::Check_InputRow(project, t, fb)), fb, "Z9");
  EXPECT_EQ(at(fbRows[0], col::FormW), "120");   // an FB's side repeats the concrete
  EXPECT_EQ(at(fbRows[0], col::FormL), "3000");
}

TEST_F(Buildout, WeldedJointsOnEveryBarKindGiveSixRows) {
  const bo::BuildoutTables t = bo::loadBuildoutTables(project);
  bo::HukashiSetting s = setting();
  // Stirrups of D22, 200 diameters long: 22 × 200 / 1000 = 4.4 m, one joint on 4.0 m stock.
  s.set("ＳＴ径タイプ", "1");
  s.set("ＳＴ固定径", "22");
  s.set("ＳＴ長さタイプ", "3");
  s.set("ＳＴ長さ１", "200");
  // Two web bars of D22 over 6.000 m: one joint.
  s.set("腹筋径タイプ", "1");
  s.set("腹筋固定径", "22");
  s.set("腹筋真数タイプ", "0");
  s.set("腹筋真数固定本数", " 2");
  const bo::WorkRow row = typed({{col::Part, "G"}, {col::Mark, "1U"}, {col::Storey1, "1"}, {col::ConcreteH, "150"},
                                 {col::ConcreteL, "6000"}});
  const auto rows = bo::Make_Hukashi(t, s, std::get<bo::BuildoutInput>(bo::Check_InputRow(project, t, row)), row, "Z9");
  ASSERT_EQ(rows.size(), 6u);
  const std::vector<std::pair<const char*, const char*>> expected = {
      {" ", "G1U"}, {"G", "   "}, {" ", "ST "}, {"G", "   "}, {" ", "HK "}, {"G", "   "}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(at(rows[i], col::BarKind), expected[i].first) << i;
    EXPECT_EQ(at(rows[i], col::BarName), expected[i].second) << i;
  }
  EXPECT_EQ(at(rows[3], col::Dia1), "22");
  EXPECT_EQ(at(rows[3], col::Count), " 31");  // the stirrup row's count, 6000 / 200 + 1
  EXPECT_EQ(at(rows[5], col::Count), "  2");
}

// Counts of FB2 (400 × 900) over 3000 mm: the setting's rules, one cell of the group each.
struct CountCase {
  const char* name;
  const char* mark;  // 2U or 2S
  const char* size;  // H (U) or W (S)
  std::vector<std::pair<const char*, const char*>> setting;
  std::size_t row;
  int column;
  const char* expected;
};
class Counts : public Buildout, public ::testing::WithParamInterface<CountCase> {};

TEST_P(Counts, Cell) {
  const CountCase& c = GetParam();
  const bo::BuildoutTables t = bo::loadBuildoutTables(project);
  bo::HukashiSetting s = setting();
  s.set("主筋継手フラグ", "0");
  for (const auto& [k, v] : c.setting) s.set(k, v);
  const bool side = std::string(c.mark).back() == 'S';
  const bo::WorkRow row = typed({{col::Part, "FB"}, {col::Mark, c.mark}, {col::Storey1, "1"},
                                 {side ? col::ConcreteW : col::ConcreteH, c.size}, {col::ConcreteL, "3000"}});
  const auto rows = bo::Make_Hukashi(t, s, std::get<bo::BuildoutInput>(bo::Check_InputRow(project, t, row)), row, "Z9");
  ASSERT_GT(rows.size(), c.row);
  EXPECT_EQ(at(rows[c.row], c.column), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Counts,
    ::testing::Values(
        // 400 / 150 = 2.67 up to 3, + 1.
        CountCase{"MainByPitch", "2U", "150", {{"主筋真数ピッチ", "150"}}, 0, col::Count, "  4"},
        // Not below 400: the large count.
        CountCase{"MainByWidth", "2U", "150", {{"主筋真数タイプ", "1"}, {"主筋真数梁巾", "400"}, {"主筋真数小本数", "2"}, {"主筋真数大本数", "5"}},
                  0, col::Count, "  5"},
        CountCase{"MainFixed", "2U", "150", {{"主筋真数タイプ", "0"}, {"主筋真数固定本数", " 3"}}, 0, col::Count, "  3"},
        // 3000 / 150 + 1.
        CountCase{"StirrupPitch", "2U", "150", {{"ＳＴ真数タイプ", "1"}, {"ＳＴ真数ピッチ", "150"}}, 1, col::Count, " 21"},
        // On top: 2 × (450 / 200 cut to 2).
        CountCase{"WebOnTop", "2U", "450", {}, 2, col::Count, "  4"},
        // At the side: 900 / 200 cut to 4.
        CountCase{"WebAtSide", "2S", "120", {}, 2, col::Count, "  4"},
        // Stirrups of the side build-out around the depth: 900 + 2 × 120.
        CountCase{"StirrupSide", "2S", "120", {}, 1, col::BarLength, " 1140"},
        // A size down: D25 one size is D22.
        CountCase{"SizeDown", "2U", "150", {{"主筋径タイプ", "1"}}, 0, col::Dia1, "22"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Buildout, TheOverallBuildOutWritesEveryBeamOfTheStorey) {
  int key = 0;
  const auto row = [&](std::vector<std::pair<const char*, std::string>> cells) {
    tests::insertBeamTakeoffRow(project, ++key, cells);
  };
  row({{"Ｔ", "T"}, {"部位", "X1"}, {"階１", " 1"}, {"通り倍数", " 2"}});
  row({{"部位", "G "}, {"記号", "1"}, {"スパン長", " 6000"}, {"梁数", " 2"}});
  row({{"部位", "G "}, {"記号", "9"}, {"スパン長", " 4000"}});  // not in the index
  bo::Save_Settei(project, 1, setting());
  const auto request = std::get<bo::OverallRequest>(bo::checkOverallValues(project, {"1", "A", "150"}));
  EXPECT_EQ(request.storey, " 1");
  EXPECT_EQ(request.height, " 150");
  const bo::OverallRows out = bo::overallRows(project, request, "Z9");
  EXPECT_EQ(out.beams, 2u);
  EXPECT_TRUE(out.beamMissing);
  // G1: main, gas (6.000 m of D25 on 4.0 m), stirrups; G9: main, stirrups (no diameters: no joints).
  ASSERT_EQ(out.rows.size(), 5u);
  const bo::WorkRow& g1 = out.rows[0];
  EXPECT_EQ(at(g1, col::Part), "G ");
  EXPECT_EQ(at(g1, col::Mark), "1U      ");
  EXPECT_EQ(at(g1, col::Storey1), " 1");
  EXPECT_EQ(at(g1, col::Storey2), "  ");
  EXPECT_EQ(at(g1, col::Place), "X1          ");
  EXPECT_EQ(at(g1, col::Multiplier), " 2");
  EXPECT_EQ(at(g1, col::Strength), "A");
  EXPECT_EQ(at(g1, col::ConcreteH), " 150");
  EXPECT_EQ(at(g1, col::ConcreteW), "  350");
  EXPECT_EQ(at(g1, col::ConcreteL), " 6000");
  EXPECT_EQ(at(g1, col::ConcreteTimes), " 2");  // 梁数
  EXPECT_EQ(at(g1, col::FormW), "  300");
  EXPECT_EQ(at(g1, col::FormTimes), " 2");
  EXPECT_EQ(at(g1, col::Count), "  3");
  EXPECT_EQ(at(g1, col::Places), " 2");
  EXPECT_EQ(at(out.rows[1], col::BarKind), "G");
  EXPECT_EQ(at(out.rows[2], col::BarName), "ST ");
  EXPECT_EQ(at(out.rows[3], col::ConcreteW), "    0");  // width 0 without its index row
  EXPECT_EQ(at(out.rows[3], col::Count), "  1");        // 0 / 200 + 1

  // 最小フカシ厚 above the height: the concrete rows alone.
  bo::HukashiSetting thick = setting();
  thick.set("最小フカシ厚", "200");
  bo::Save_Settei(project, 1, thick);
  const bo::OverallRows concrete = bo::overallRows(project, request, "Z9");
  ASSERT_EQ(concrete.rows.size(), 2u);
  EXPECT_EQ(at(concrete.rows[0], col::BarName), "");
  EXPECT_EQ(at(concrete.rows[1], col::Mark), "9U      ");
}

// The overall rows' 記号 is the span mark's first 7 bytes of the code page, trailing blanks
// removed, then "U", in 8: a half-width kana takes one byte, a full-width character two and goes
// where the 7th byte would halve it. 場所名 is the line in 12.
TEST_F(Buildout, TheOverallMarkIsCutAndPaddedInTheCodePagesBytes) {
  const struct {
    const char *span, *mark;
  } cases[] = {
      {"ｱｲｳ", "ｱｲｳU    "},        {"ｱｲｳｴｵｶｷ", "ｱｲｳｴｵｶｷU"}, {"ｱｲｳｴｵｶｷｸ", "ｱｲｳｴｵｶｷU"},
      {"梁梁梁梁1", "梁梁梁U "}, {"ｱ梁梁梁", "ｱ梁梁梁U"},   {"ｱｲ梁梁梁", "ｱｲ梁梁U "},
      {"ｱ  ｲ", "ｱ  ｲU   "},       {"ｱｲ     ﾊ", "ｱｲU     "},
  };
  int key = 0;
  tests::insertBeamTakeoffRow(project, ++key, {{"Ｔ", "T"}, {"部位", "ｲ1"}, {"階１", " 1"}});
  for (const auto& c : cases)
    tests::insertBeamTakeoffRow(project, ++key, {{"部位", "G "}, {"記号", c.span}, {"スパン長", " 6000"}});
  bo::HukashiSetting thick = setting();
  thick.set("最小フカシ厚", "200");  // the concrete rows alone
  bo::Save_Settei(project, 1, thick);
  const auto request = std::get<bo::OverallRequest>(bo::checkOverallValues(project, {"1", "ｱ", "150"}));
  const bo::OverallRows out = bo::overallRows(project, request, "Z9");
  ASSERT_EQ(out.rows.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].span);
    EXPECT_EQ(at(out.rows[i], col::Mark), cases[i].mark);
    EXPECT_EQ(at(out.rows[i], col::Place), "ｲ1          ");
    EXPECT_EQ(at(out.rows[i], col::Strength), "ｱ");
  }
}

// A pointer row naming no setting puts setting 1 in force: its 最小フカシ厚 of 50 leaves a 30 mm
// build-out its concrete row alone, and a 150 mm one gets setting 1's bars.
TEST_F(Buildout, TheOverallBuildOutFollowsSettingOneWhenThePointerNamesNoSetting) {
  tests::insertBeamTakeoffRow(project, 1, {{"Ｔ", "T"}, {"部位", "X1"}, {"階１", " 1"}});
  tests::insertBeamTakeoffRow(project, 2, {{"部位", "G "}, {"記号", "1"}, {"スパン長", " 6000"}});
  bo::Save_Settei(project, 1, setting());
  bo::HukashiSetting two = setting();
  two.set("主筋名称", "G2");
  bo::Save_Settei(project, 2, two);
  for (const char* pointer : {"", "NULL", " ", "x", "0", "3", "2"}) {
    SCOPED_TRACE(pointer);
    project.exec("DELETE FROM 梁フカシ基準 WHERE キー = 0");
    if (*pointer)
      project.exec("INSERT INTO 梁フカシ基準 (キー, 主筋名称) VALUES (0, ?)",
                   {std::string_view(pointer) == "NULL" ? platform::db::Value(platform::db::Null{})
                                                        : platform::db::Value(std::string(pointer))});
    const char* name = std::string_view(pointer) == "2" ? "G2 " : "G1U";
    const auto thin = std::get<bo::OverallRequest>(bo::checkOverallValues(project, {"1", "A", "30"}));
    const bo::OverallRows concrete = bo::overallRows(project, thin, "Z9");
    ASSERT_EQ(concrete.rows.size(), 1u);
    EXPECT_EQ(at(concrete.rows[0], col::BarName), "");
    const auto thick = std::get<bo::OverallRequest>(bo::checkOverallValues(project, {"1", "A", "150"}));
    const bo::OverallRows bars = bo::overallRows(project, thick, "Z9");
    ASSERT_EQ(bars.rows.size(), 3u);  // main bars, their gas-pressure joint, stirrups
    EXPECT_EQ(at(bars.rows[0], col::BarName), name);
    EXPECT_EQ(at(bars.rows[0], col::Count), "  3");
    EXPECT_EQ(at(bars.rows[2], col::BarName), "ST ");
  }
}

// A pitch or 最小フカシ厚 is a number as the screens take one (blanks about it, a sign, an
// exponent, group commas; full-width digits are no number). The OK check reads it as a whole
// number (halves to even) and refuses only 0, so a decimal is no input error; the rows count by
// the number itself, the pitch as typed (width 400 at 97.5 is 6 bars, where 98 gives 5), and a
// thickness below the 最小フカシ厚 as typed gets no bars. The text is stored
// as typed, aligned. FB2 (400 × 900) of 3000 mm, on top 450 mm; the overall build-out 150 mm high.
TEST_F(Buildout, APitchOrThicknessWithADecimalPartPassesTheCheckAndTheRowsCountByIt) {
  tests::insertBeamTakeoffRow(project, 1, {{"Ｔ", "T"}, {"部位", "X1"}, {"階１", " 1"}});
  tests::insertBeamTakeoffRow(project, 2, {{"部位", "G "}, {"記号", "1"}, {"スパン長", " 6000"}});
  const bo::BuildoutTables t = bo::loadBuildoutTables(project);
  const bo::WorkRow typedRow = typed({{col::Part, "FB"}, {col::Mark, "2U"}, {col::Storey1, "1"}, {col::ConcreteH, "450"},
                                      {col::ConcreteL, "3000"}});
  const auto request = std::get<bo::OverallRequest>(bo::checkOverallValues(project, {"1", "A", "150"}));
  const struct {
    const char* name;
    const char* column;
    const char* text;
    const char* refusal;  // nullptr: accepted
    const char* stored;   // nullptr: not looked at
    const char* count;    // the row's count; for 最小フカシ厚 "bars" or "concrete"; nullptr: not looked at
  } cases[] = {
      {"a decimal pitch", "主筋真数ピッチ", "97.5", nullptr, "97.5", "  6"},  // 400 / 97.5 = 4.10 up (5) + 1
      {"a pitch with a sign", "主筋真数ピッチ", "+75", nullptr, "+75", "  7"},
      {"a pitch with a blank", "主筋真数ピッチ", " 75", nullptr, " 75", "  7"},
      {"a pitch with an exponent", "主筋真数ピッチ", "1e2", nullptr, "1e2", "  5"},
      {"a half to even", "主筋真数ピッチ", "2.5", nullptr, "2.5", "161"},  // checked as 2, counted by 2.5
      {"a pitch below a half", "主筋真数ピッチ", "0.4", "ピッチ入力エラー", "0.4", nullptr},
      {"a pitch of a half", "主筋真数ピッチ", "0.5", "ピッチ入力エラー", "0.5", nullptr},
      {"full-width digits", "主筋真数ピッチ", "７５", "ピッチ入力エラー", nullptr, ""},
      {"a pitch and a letter", "主筋真数ピッチ", "75x", "ピッチ入力エラー", "75x", ""},
      {"beyond a whole number", "主筋真数ピッチ", "1e300", "ピッチ入力エラー", "1e300", nullptr},
      {"a negative pitch", "主筋真数ピッチ", "-75", nullptr, "-75", ""},
      {"a decimal stirrup pitch", "ＳＴ真数ピッチ", "142.5", nullptr, "142.5", " 22"},  // 3000 / 142.5 = 21.05 up (21) + 1
      {"a decimal web-bar pitch", "腹筋真数ピッチ", "150.4", nullptr, "150.4", "  4"},  // 2 × (450 / 150.4 down)
      {"a decimal thickness", "最小フカシ厚", "50.5", nullptr, "50.5", "bars"},
      {"a thickness a half above", "最小フカシ厚", "150.5", nullptr, "150.5", "concrete"},  // above 150
      {"a thickness just below", "最小フカシ厚", "149.5", nullptr, "149.5", "bars"},
      {"a thickness with a sign", "最小フカシ厚", "+200", nullptr, "+200", "concrete"},
      {"a thickness below a half", "最小フカシ厚", "0.4", "最小フカシ厚入力エラー", " 0.4", "bars"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bo::HukashiSetting s = setting();
    s.set("主筋継手フラグ", "0");
    s.set("ＳＴ真数タイプ", "1");
    s.set("ＳＴ真数ピッチ", "200");
    s.set(c.column, c.text);
    const auto refusal = bo::checkSetting(s);
    EXPECT_EQ(refusal ? refusal->message : "", c.refusal ? c.refusal : "");
    if (refusal) {
      EXPECT_EQ(refusal->column, c.column);
    }
    bo::Save_Settei(project, 1, s);
    const auto stored = bo::Load_Settei(project, 1);
    ASSERT_TRUE(stored);
    if (c.stored) {
      EXPECT_EQ(stored->value(c.column), c.stored);
    }
    if (!c.count) continue;
    if (std::string_view(c.column) == "最小フカシ厚") {
      const bo::OverallRows out = bo::overallRows(project, request, "Z9");
      EXPECT_EQ(out.rows.size() == 1 ? "concrete" : "bars", std::string(c.count));
      continue;
    }
    const auto rows = bo::Make_Hukashi(t, *stored, std::get<bo::BuildoutInput>(bo::Check_InputRow(project, t, typedRow)),
                                       typedRow, "Z9");
    const std::size_t row = std::string_view(c.column) == "主筋真数ピッチ" ? 0 : std::string_view(c.column) == "ＳＴ真数ピッチ" ? 1 : 2;
    ASSERT_GT(rows.size(), row);
    EXPECT_EQ(at(rows[row], col::Count), c.count);
  }
}

struct OverallCase {
  const char* name;
  bo::OverallValues values;
  const char* message;  // "" passes
};
class OverallChecks : public Buildout, public ::testing::WithParamInterface<OverallCase> {};

TEST_P(OverallChecks, Message) {
  const auto result = bo::checkOverallValues(project, GetParam().values);
  if (*GetParam().message == 0) {
    EXPECT_TRUE(std::holds_alternative<bo::OverallRequest>(result));
  } else {
    ASSERT_TRUE(std::holds_alternative<bo::OverallRefusal>(result));
    EXPECT_EQ(std::get<bo::OverallRefusal>(result).message, GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, OverallChecks,
                         ::testing::Values(OverallCase{"NoStorey", {" ", "A", "150"}, "階を入力してください．"},
                                           OverallCase{"F", {"F", "A", "150"}, ""},  // sought as "F "
                                           OverallCase{"Outside", {"3", "A", "150"}, "入力階が階基準範囲外です．"},
                                           OverallCase{"NoHeight", {"1", "A", " "}, "フカシ高さを入力してください．"},
                                           OverallCase{"Zero", {"1", "A", "0"}, "フカシ高さ入力エラー"},
                                           OverallCase{"Text", {"1", "A", "abc"}, "フカシ高さ入力エラー"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Buildout, TheOverallValuesComeBackAsTyped) {
  EXPECT_EQ(bo::readOverallValues(project).height, "");
  bo::writeOverallValues(project, {" 1", "A", "150"});
  bo::writeOverallValues(project, {"F ", "B", "20'0"});  // replaced, the quote bound
  const bo::OverallValues v = bo::readOverallValues(project);
  EXPECT_EQ(v.storey, "F ");
  EXPECT_EQ(v.strength, "B");
  EXPECT_EQ(v.height, "20'0");
  EXPECT_EQ(project.query("SELECT キー FROM 梁フカシ基準２").size(), 1u);
  // A failing insert leaves the stored row as it was.
  project.exec("CREATE TRIGGER refuse BEFORE INSERT ON 梁フカシ基準２ BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_ANY_THROW(bo::writeOverallValues(project, {" 1", "C", "300"}));
  EXPECT_EQ(bo::readOverallValues(project).height, "20'0");
  EXPECT_EQ(bo::storeyBoxText("1"), " 1");
  EXPECT_EQ(bo::storeyBoxText("F"), "F");
}

}  // namespace
