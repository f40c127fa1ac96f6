// Parapet and stairs lines, against golden files read back as CP932.
#include "planeditor/calc/parapet_stairs_calc.h"

#include <gtest/gtest.h>

#include "calc_plan.h"
#include "planeditor/calc/span_length.h"

namespace {

using namespace tests::plancalc;


// Two parapets along Y1: 1 from X1 to X2, 2 from X2 to X3.
struct ParapetPlan : CalcPlan {
  ParapetPlan() {
    data.sections[model::start::kParaList] = {tests::members::section("Z", "Z1", {120}, 0)};
    parapet(1, 2);
    parapet(2, 3);
  }
  void parapet(I4 from, I4 to) { lineMember(kParapet, yLines[0], from, to); }
};

TEST(ParapetCalc, LinesAsTheGoldenFile) {
  ParapetPlan p;
  ASSERT_TRUE(p.prepare());
  auto& list = p.tables.floors[0].parapets;
  ASSERT_EQ(list.size(), 2u);
  // Parapet 2 names parapet 1 at its first end; its texts are filled in.
  list[1].rec.Line.EndSpKind[0] = kParapet;
  list[1].rec.Line.EndSpId[0] = 1;
  list[1].rec.ConSp = {"A", "B"};
  list[1].rec.Corner = "2";
  list[1].rec.AfrmNum = "1";
  auto run = p.run();
  std::string result, misc;
  ASSERT_TRUE(planeditor::calc::ParapetCalculation().run(run, result, misc));
  // 20 values each. Both lie on the Y grid line Y1 (direction 0). Their lengths: the line from
  // (0, 0) to (6000, 0) and from (6000, 0) to (12000, 0), cut by outlines that end at the
  // intersections (no member stops them) → 6000 each.
  //   1: no neighbour → fields 11, 12, 19, 20 empty; 区分 "1" from its place.
  //   2: neighbour 1 at end 1 → symbol "Z1" (field 11) and id 1 (field 19); 接続記号 "A", "B";
  //      corners "2"; stop formwork "1".
  EXPECT_EQ(result + "\r\n", golden("ﾊﾟﾗﾍﾟｯﾄ.csv"));
  EXPECT_TRUE(run.lineFailures.empty());
  EXPECT_EQ(p.tables.floors[0].parapets[1].endNeighbour, (std::array<int, 2>{0, -1}));
}

TEST(SpanLength, MeasuredAcrossTheOutlineAndNoneWithoutOne) {
  ParapetPlan p;
  ASSERT_TRUE(p.prepare());
  const auto& e = p.tables.floors[0].parapets[0];
  const std::size_t before = p.doc.elementCount();
  // With end offsets of 100 and -250 the line runs from (100, 0) to (5750, 0); it meets the
  // outline's ends at x 0 and 6000 only where it is extended, so those decide: 6000.
  const auto l = planeditor::calc::spartSpanLength(p.doc, p.tables, e.h.groupName, e.h.crosp1, e.h.crosp2, {100, -250},
                                                   {0, 0});
  ASSERT_TRUE(l);
  EXPECT_NEAR(*l, 6000, 1e-6);
  EXPECT_EQ(p.doc.elementCount(), before);  // nothing was added to the drawing
  EXPECT_FALSE(planeditor::calc::spartSpanLength(p.doc, p.tables, "9#77#", e.h.crosp1, e.h.crosp2, {0, 0}, {0, 0}));
  EXPECT_FALSE(planeditor::calc::spartSpanLength(p.doc, p.tables, e.h.groupName, -1, e.h.crosp2, {0, 0}, {0, 0}));
}

planeditor::calc::tbl::StairsCalcEntry stairs(I4 id) {
  planeditor::calc::tbl::StairsCalcEntry e;
  e.h.id = id;
  e.rec.Sect.Symbol = "K" + std::to_string(id);
  e.rec.StepCon.fill(-1);
  e.rec.LandCon.fill(-1);
  e.rec.LandSide.fill(-1);
  return e;
}

TEST(StairsCalc, LinesAsTheGoldenFile) {
  CalcPlan p;
  ASSERT_TRUE(p.prepare());
  auto one = stairs(1);
  one.h.xLabel = "X1-X2";
  one.h.yLabel = "Y1-Y2";
  one.rec.StepCon[0] = 0;
  one.rec.StepVal1[0] = "3000";
  one.rec.StepVal2[0] = "1500";
  one.rec.StepVal3[0] = "1200";
  one.rec.StepVal4[0] = "1";
  // A landing whose long-side connection was never chosen.
  one.rec.LandCon[0] = 1;
  one.rec.LandVal1[0] = "1200";
  one.rec.LandVal2[0] = "2400";
  one.rec.LandVal3[0] = "2";
  one.rec.LandVal4[0] = "1";
  one.rec.Kubun = "1";
  auto two = stairs(2);
  two.rec.SumKai = "2F";
  p.tables.floors[0].stairs = {one, two};
  auto run = p.run();
  std::string result, misc;
  ASSERT_TRUE(planeditor::calc::StairsCalculation().run(run, result, misc));
  // 54 values: 8 leading; step row 1 "0, 3000, 1500, 1200, 1" and 15 empty for rows 2 to 4;
  // landing row 1 "1, 1200, (no long-side connection), 2400, 2, 1" and 18 empty; 集計階, 区分.
  // Stairs 2 uses no row: 44 empty values between its labels and "2F".
  EXPECT_EQ(result + "\r\n", golden("階段.csv"));
}

TEST(StairsCalc, OutsideTheGridStillWritesWithEmptyLabels) {
  CalcPlan p;
  ASSERT_TRUE(p.prepare());
  auto far = stairs(3);
  p.tables.floors[0].stairs = {far};
  auto run = p.run();
  std::string result, misc;
  ASSERT_TRUE(planeditor::calc::StairsCalculation().run(run, result, misc));
  EXPECT_EQ(result.substr(0, 14), "3\t0\tK\tK3\t1\t1F\t");
  EXPECT_TRUE(p.answers.asked.empty());
}

}  // namespace
