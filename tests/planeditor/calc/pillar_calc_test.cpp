// Column and set-back column lines of the column result file, against a golden file read back
// as CP932.
#include "planeditor/calc/pillar_calc.h"

#include <gtest/gtest.h>

#include "calc_plan.h"

namespace {

using namespace tests::plancalc;
namespace tbl = planeditor::calc::tbl;

// Column C1 (600 × 650) on footing F1 at X2/Y1 with three beams framing in: Y1 X1-X2 ending at
// it (slot 3), Y1 X2-X3 (slot 1) and X2 Y1-Y2 (slot 0) starting at it; a slab over X1-X2. A
// round steel column C2 (φ500) alone at X3/Y2. Border 2800.
struct FramedColumnPlan : CalcPlan {
  FramedColumnPlan() {
    data.sections[model::start::kPlrList].push_back(tests::members::section("C", "C2", {500, 0, 500, 0}, 2));
    data.sections[model::start::kPlrList].back().structureType = 5;
    data.masters.borderValue = 2800;
    // Ids count per kind.
    place(kFoundation, 2);  // footing 1
    place(kPillar, 2);      // column 1
    beam(1, 1, 2);          // beam 1
    beam(1, 2, 3);          // beam 2
    beam(2, 2, 5, false);   // beam 3
    place(kPillar, 6, 1);   // column 2
  }
  tbl::FloorSpartTable& t() { return tables.floors[0]; }

  // The records' settings, after prepare().
  void settle() {
    t().beams[0].rec.Line.SL = {"", "-50"};   // X1-X2: its second end at the column
    t().beams[1].rec.Line.SL = {"0", "-999"};  // X2-X3: its first end
    t().beams[2].rec.Line.SL = {"-300", ""};   // X2 Y1-Y2: its first end
    addSlab(0, 1);
    auto& slab = t().floors[0];
    slab.h.id = 41;
    slab.rec.Sect.KindCode = "S";
    slab.rec.Sect.Symbol = "S15";
    slab.rec.SL = "-30";
    auto& c = t().pillars[0].rec;
    c.PType = 1;
    c.BmSize = "700";
    c.FndHigh = "200";
    c.PModelTxt = {"普通型枠", "", "打放し型枠", ""};
    c.Reinf.MStrike[1] = 1;
    c.Reinf.MStrikeThk[1] = "25";
    c.Reinf.MStrikeThk[2] = "40";  // flag off: not written
    c.Reinf.RfText[0] = "SD345";
    c.Reinf.RfRadi[0] = "D22";
    c.Reinf.RfNum[0] = "4";
    c.Reinf.RfFix[0] = "40d";
    c.Reinf.RfText[2] = "SD295";
    c.Reinf.RfRadi[2] = "D10";
    c.Reinf.RfPitch[2] = "100";
    c.TPlate = {1, 0};
    c.SumKai = "1F";
    c.Conc = "24";
    c.GLCheck = 1;
    c.Kubun = "Ｂ";
    c.Panel = "300";
    auto& s = t().pillars[1].rec;
    s.Point.FlrHigh = "3500";
    s.Point.SL = "-100";
  }

  // A set-back column from X1/Y1 to its head at X2/Y1 with base height 1000, after prepare().
  void addSetBack() {
    tbl::SBPillarCalcEntry e;
    e.h.sectionIndex = 0;
    e.h.id = 9;
    e.h.crosp1 = *tables.crospById(1);
    e.h.crosp2 = *tables.crospById(2);
    e.h.xLabel = "X1";
    e.h.yLabel = "Y1";
    e.number = 7;
    e.rec.Sect.Symbol = "SC1";
    e.rec.PlegHigh = "1000";
    e.rec.FndHigh = "150";
    t().sbPillars.push_back(e);
  }
};

TEST(PillarCalc, LinesAsTheGoldenFile) {
  FramedColumnPlan p;
  ASSERT_TRUE(p.prepare());
  p.settle();
  p.addSetBack();
  ASSERT_EQ(p.t().pillars[0].h.id, 1);
  ASSERT_EQ(p.t().pillars[1].h.id, 2);
  auto run = p.run();
  std::string result, misc;
  ASSERT_TRUE(planeditor::calc::PillarCalculation().run(run, result, misc));
  ASSERT_TRUE(planeditor::calc::SBPillarCalculation().run(run, result, misc));
  // Column id 1, stack 1, at X2/Y1, shape 1, no SL, no override: 12 empty, 13 H = 3000; type 1,
  //   梁成 "700"; footing "F" + "F1", depth 800 + 0 = 800, no level → −3000, id 1; 基礎高 "200".
  //   Slot 0 the X2 beam G1 at its first end, −300; slot 1 the Y1 X2-X3 beam at its first end, 0;
  //   slot 2 none; slot 3 the Y1 X1-X2 beam at its second end, −50. The slab lies left of slot 0
  //   (going up X2, X1-X2 is on the left) and left of slot 3 (going right along Y1 it is above):
  //   "SS15", "-30" first side, second side empty. Faces 普通型枠, "", 打放し型枠, "". Face 2 is
  //   thickened 25, face 3's 40 is not flagged; widths 600, 650, 600, 650. Bars row 1 SD345 D22 4
  //   "" 40d, row 2 empty, row 3 SD295 D10 100 "". Plates 1 0; 1F, 24, 1, Ｂ; beam ids 3 2 "" 1;
  //   slab ids 41 "" | "" "" | "" "" | 41 ""; panel "300", high place "".
  //   99: 3000 − 2800 = 200. 100: top max(−300, 0, −50) = 0, bottom min(−900, −600, −650) = −900
  //   → 900. 101: −300…−900 first; 0…−600 overlaps (−600 < −300, 0 > −900) → band −300…−600;
  //   −50…−650 overlaps (−650 < −300, −50 > −600) → stays −300…−600; |−600 − (−300)| = 300.
  // Column id 2, stack 2, at X3/Y2, round (2), SL "-100", override 3500: 12 "3500", 13 "3500";
  //   steel: 19 to 55 empty; face 1 500, faces 2 to 4 empty; 99: 3500 − 2800 = 700; no beams:
  //   100 and 101 are 0.
  // Set-back id 9, stack 7, X1/Y1: 12 H = 3000; d = 6000 (X1 to X2), h = 1000:
  //   √(6000² + 2000²) = √40,000,000 = 6324.56 → 18 " 6325", 13 " 7325" (7324.56); 14 "1";
  //   17 "1000"; 19 to 22 empty, 23 "150"; the beams at the head X2/Y1 as for column 1;
  //   99: h < B, 6325 × (3000 − 2800) / (3000 − 1000) = 632.5 → 633.
  EXPECT_EQ(result + "\r\n", golden("柱.csv"));
  EXPECT_TRUE(misc.empty());
  EXPECT_TRUE(run.lineFailures.empty());
  EXPECT_TRUE(p.answers.asked.empty());
}

TEST(PillarCalc, EveryLineHas101TabEndedValuesAndSteelLeaves37Empty) {
  FramedColumnPlan p;
  ASSERT_TRUE(p.prepare());
  p.settle();
  p.addSetBack();
  auto run = p.run();
  std::string result, misc;
  ASSERT_TRUE(planeditor::calc::PillarCalculation().run(run, result, misc));
  ASSERT_TRUE(planeditor::calc::SBPillarCalculation().run(run, result, misc));
  std::vector<std::vector<std::string>> lines;
  std::size_t from = 0;
  for (std::size_t end; (end = result.find("\r\n", from)) != std::string::npos; from = end + 2) {
    const std::string line = result.substr(from, end - from);
    EXPECT_EQ(line.back(), '\t');
    lines.push_back(fields(line));
    EXPECT_EQ(lines.back().size(), 101u) << line;
  }
  ASSERT_EQ(lines.size(), 3u);
  for (std::size_t v = 19; v <= 55; ++v) EXPECT_EQ(lines[1][v - 1], "") << v;
  EXPECT_EQ(lines[1][57 - 1], "500");  // value 57: face 1's width
}

TEST(PillarCalc, BlankLedNumbers) {
  using planeditor::calc::blankLedNumber;
  EXPECT_EQ(blankLedNumber(2022), " 2022");
  EXPECT_EQ(blankLedNumber(0), " 0");
  EXPECT_EQ(blankLedNumber(0.5), " .5");
  EXPECT_EQ(blankLedNumber(-12), "-12");
}

TEST(PillarCalc, ColumnsComeBeforeSetBackColumnsAndSurviveTheirFailure) {
  FramedColumnPlan p;
  ASSERT_TRUE(p.prepare());
  p.settle();
  p.addSetBack();
  p.t().sbPillars[0].h.placed = false;
  for (const bool stop : {false, true}) {
    SCOPED_TRACE(stop);
    p.answers.stop = stop;
    p.answers.asked.clear();
    auto run = p.run();
    std::string result, misc;
    ASSERT_TRUE(planeditor::calc::PillarCalculation().run(run, result, misc));
    const std::string columns = result;
    EXPECT_EQ(planeditor::calc::SBPillarCalculation().run(run, result, misc), !stop);
    EXPECT_EQ(p.answers.asked, std::vector<std::string>{"6@1 X1 / Y1"});
    // Skipped or stopped, the column lines stay and nothing is added for the badly placed one.
    EXPECT_EQ(result, columns);
  }
}

TEST(PillarCalc, ALineWithoutItsSectionIsBlankAndNamed) {
  FramedColumnPlan p;
  ASSERT_TRUE(p.prepare());
  p.t().pillars[0].h.sectionIndex = 5;
  auto run = p.run();
  std::string result, misc;
  ASSERT_TRUE(planeditor::calc::PillarCalculation().run(run, result, misc));
  EXPECT_EQ(result.substr(0, 2), "\r\n");
  ASSERT_EQ(run.lineFailures.size(), 1u);
  EXPECT_EQ(run.lineFailures[0], (planeditor::calc::LineFailure{kPillar, 1, "X2", "Y1", 1}));
}

TEST(PillarCalc, OnAContinuousFooting) {
  CalcPlan p;
  p.data.sections[model::start::kContFootingList] = {tests::members::section("N", "N1", {800, 0, 1200, 300}, 0)};
  p.data.sections[model::start::kContFootingList][0].text = "i";
  p.lineMember(kAreaFoundation, p.yLines[0], 1, 3);
  p.place(kPillar, 2);
  ASSERT_TRUE(p.prepare());
  auto& footing = p.tables.floors[0].areaFoundations.at(0);
  auto run = p.run();
  for (const auto& [level, written] : {std::pair{"-1500.0", "-1500.0"}, {"", "-3000"}}) {
    SCOPED_TRACE(level);
    footing.rec.Line.SL[0] = level;
    std::string result, misc;
    ASSERT_TRUE(planeditor::calc::PillarCalculation().run(run, result, misc));
    const auto f = fields(result.substr(0, result.find("\r\n")));
    ASSERT_EQ(f.size(), 101u);
    // 19 to 22: kind code and symbol, the third size less the fourth (1200 − 300), the first
    // end's level text as stored or minus the storey height, the footing's id.
    EXPECT_EQ((std::vector<std::string>(f.begin() + 18, f.begin() + 22)),
              (std::vector<std::string>{"NN1", "900", written, "1"}));
  }
}

}  // namespace
