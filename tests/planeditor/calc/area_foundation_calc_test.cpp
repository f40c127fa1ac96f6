// Continuous-footing lines: joint codes at corners, tees and continuations, neighbours, the
// beam along an I-shaped footing, against a golden file read back as CP932.
#include "planeditor/calc/area_foundation_calc.h"

#include <gtest/gtest.h>

#include "calc_plan.h"

namespace {

using namespace tests::plancalc;

// On Y1: footing 1 from X1 to X2 and footing 2 from X2 to X3 (one line, continued at X2); on X2:
// footing 3 from Y1 up to Y2, placed last so it stops at the faces of the other two. A beam
// G1 lies along footing 1.
struct AreaPlan : CalcPlan {
  AreaPlan() {
    data.sections[model::start::kContFootingList] = {tests::members::section("N", "N1", {800, 0, 500}, 0)};
    data.sections[model::start::kContFootingList][0].text = "i";
    footing(yLines[0], 1, 2);
    footing(yLines[0], 2, 3);
    footing(xLines[1], 2, 5);
    beam(1, 1, 2);
  }
  void footing(ElementNo line, I4 from, I4 to) { lineMember(kAreaFoundation, line, from, to); }
};

TEST(AreaFoundationCalc, LinesAsTheGoldenFile) {
  AreaPlan p;
  ASSERT_TRUE(p.prepare());
  auto& list = p.tables.floors[0].areaFoundations;
  ASSERT_EQ(list.size(), 3u);
  // Footing 2: end type 4 writes the connection size, end type 1 the connection symbol.
  list[1].rec.EndSpType = {4, 1};
  list[1].rec.ConnectSize = {"250", "300"};
  list[1].rec.ConnectMark = {"N9", "N8"};
  list[1].rec.PModel = {0, 1};
  list[1].rec.ConKubun = {"L", "R"};
  auto run = p.run();
  std::string result, misc;
  ASSERT_TRUE(planeditor::calc::AreaFoundationCalculation().run(run, result, misc));
  // 30 values each.
  //   1 (Y1, X1-X2, direction 0): length 6000 (its outline keeps the full span, footing 3 came
  //     later); end 1 free "F", end 2 continued by footing 2 "C" (the corner with 3 gives way);
  //     neighbours: none, N1 (id 2); shape "i" reads as "I" and the section's second size is 0,
  //     so the beam along it: id 1, width 300.
  //   2 (Y1, X2-X3): "C" then "F"; neighbour N1 (id 1) at end 1; end types 4 and 1 → "250",
  //     "N8"; faces 1, 2 → codes "1", "2"; 接続躯体区分 "L", "R"; no beam on X2-X3.
  //   3 (X2, Y1-Y2, direction 1): it stops at the near face of the footings on Y1, half their
  //     width 800 above Y1: from y 400 to y 4000 → 3600; its first end is the end of footing 1
  //     and the start of 2: a corner, "E"; end 2 free. Faces of no choice stay empty.
  EXPECT_EQ(result + "\r\n", golden("連続基礎.csv"));
  EXPECT_TRUE(run.lineFailures.empty());
}

TEST(AreaFoundationJoints, ButtingIntoTheSpanOfAnotherIsD) {
  CalcPlan p;
  p.data.sections[model::start::kContFootingList] = {tests::members::section("N", "N1", {800, 0, 500}, 0)};
  // A footing on Y1 from X1 to X3 and one on X2 starting at its middle.
  p.lineMember(kAreaFoundation, p.yLines[0], 1, 3);
  p.lineMember(kAreaFoundation, p.xLines[1], 2, 5);
  ASSERT_TRUE(p.prepare());
  auto run = p.run();
  ASSERT_TRUE(planeditor::calc::completeAreaFoundation(run, 0, 1));
  const auto& e = p.tables.floors[0].areaFoundations[1];
  EXPECT_EQ(e.jointCode, (std::array<std::string, 2>{"D", "F"}));
  EXPECT_EQ(e.endNeighbour, (std::array<int, 2>{-1, -1}));
}

}  // namespace
