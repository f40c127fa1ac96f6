// The isolated-footing lines of the result file, against a golden file read back as CP932.
#include "planeditor/calc/foundation_calc.h"

#include <gtest/gtest.h>

#include "calc_plan.h"

namespace {

using namespace tests::plancalc;


// Three footings placed in the order 6, 2, 1 (ids 1, 2, 3); the table takes them by their
// intersection: ids 3 (point 1), 2 (point 2), 1 (point 6).
struct FootingPlan : CalcPlan {
  FootingPlan() {
    place(kFoundation, 6, 0, "-1200.50");
    place(kFoundation, 2, 1);
    place(kPillar, 2, 0);
    place(kFoundation, 1, 0);
  }
  planeditor::calc::tbl::FoundationCalcEntry& entry(int i) { return tables.floors[0].foundations.at(static_cast<std::size_t>(i)); }
};

TEST(FoundationCalc, LinesAsTheGoldenFile) {
  FootingPlan p;
  ASSERT_TRUE(p.prepare());
  // Faces 1 and 2 of the last footing: formwork entry 1 (code "2") and 999 ("型枠無し", empty).
  auto& last = p.entry(2);
  ASSERT_EQ(last.h.id, 1);
  last.rec.PModel[0] = 1;
  last.rec.PModel[1] = 999;
  last.rec.SumKai = "1F";
  last.rec.Kubun = "Ａ";
  auto run = p.run();
  std::string result, misc;
  ASSERT_TRUE(planeditor::calc::FoundationCalculation().run(run, result, misc));
  // Field by field (22 each):
  //   id 3 at X1/Y1: no level → minus the storey height 3000 → "-3000"; no formwork; category "1"
  //     from its place; no column → three empty fields.
  //   id 2 at X2/Y1: F2 has shape code 2 and sizes 4 and 5 at 0, so the column's sizes follow:
  //     column id 1, C1 600 and 650 (above 0).
  //   id 1 at X3/Y2: "-1200.50" → -1200.5; faces "2", "" then six empty; 集計階 "1F", 区分 "Ａ".
  EXPECT_EQ(result + "\r\n", golden("基礎.csv"));
  EXPECT_TRUE(misc.empty());
  EXPECT_TRUE(run.lineFailures.empty());
  EXPECT_TRUE(p.answers.asked.empty());
  // The completion is stored back: the column on footing 2.
  EXPECT_EQ(p.entry(1).pillar, 0);
  EXPECT_EQ(p.entry(1).sbPillar, -1);
}

TEST(FoundationCalc, EveryLineHas22TabEndedValues) {
  FootingPlan p;
  ASSERT_TRUE(p.prepare());
  auto run = p.run();
  std::string result, misc;
  ASSERT_TRUE(planeditor::calc::FoundationCalculation().run(run, result, misc));
  std::size_t from = 0;
  int lines = 0;
  for (std::size_t end; (end = result.find("\r\n", from)) != std::string::npos; from = end + 2, ++lines) {
    const std::string line = result.substr(from, end - from);
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 22) << line;
    EXPECT_EQ(line.back(), '\t');
  }
  EXPECT_EQ(lines, 3);
}

// Fields 21 and 22 of the footing with the column (id 2) by its section: the column's sizes only
// for a two-tier footing whose second tier has no plan sizes (the entry keeps X, X2, Y, Y2, the
// first tier's height and the second's).
TEST(FoundationCalc, ColumnSizesOnlyUnderASecondTierWithoutPlanSizes) {
  struct Case {
    int shape;
    std::vector<double> sizes;
    const char* fields;
  };
  const Case cases[] = {
      {2, {1500, 0, 1500, 0, 600, 300}, "600\t650\t"},  // heights of both tiers, no second-tier sizes
      {2, {1500, 0, 1500, 0, 0, 0}, "600\t650\t"},
      {2, {1500, 800, 1500, 800, 600, 300}, "\t\t"},    // the second tier has its own sizes
      {2, {1500, 800, 1500, 0, 600, 300}, "\t\t"},
      {2, {1500, 0, 1500, 800, 600, 300}, "\t\t"},
      {1, {1500, 0, 1500, 0, 600, 300}, "\t\t"},        // one tier
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.sizes) + " shape " + std::to_string(c.shape));
    FootingPlan p;
    p.data.sections[planeditor::model::start::kFootingList][1] = tests::members::section("F", "F2", c.sizes, c.shape);
    ASSERT_TRUE(p.prepare());
    auto run = p.run();
    std::string result, misc;
    ASSERT_TRUE(planeditor::calc::FoundationCalculation().run(run, result, misc));
    const auto from = result.find("\r\n") + 2;
    const std::string line = result.substr(from, result.find("\r\n", from) - from);
    ASSERT_NE(line.find("X2\tY1"), std::string::npos) << line;
    // The column id, then the two sizes.
    EXPECT_EQ(line.substr(line.size() - std::string(c.fields).size() - 2), std::string("1\t") + c.fields) << line;
  }
}

TEST(FoundationCalc, BadlyPlacedFootingAsksAndIsSkippedOrStops) {
  for (const bool stop : {false, true}) {
    SCOPED_TRACE(stop);
    FootingPlan p;
    p.doc.remove({p.point(6)});
    ASSERT_TRUE(p.prepare());
    p.answers.stop = stop;
    auto run = p.run();
    std::string result = "left over", misc;
    EXPECT_EQ(planeditor::calc::FoundationCalculation().run(run, result, misc), !stop);
    // Its grid point is not found: the question, never a line on the first intersection.
    EXPECT_EQ(p.answers.asked, std::vector<std::string>{"1@1  / "});
    if (stop) {
      EXPECT_TRUE(result.empty());
    } else {
      EXPECT_EQ(std::count(result.begin(), result.end(), '\n'), 2);
      EXPECT_EQ(result.find("X3"), std::string::npos);
    }
  }
}

TEST(FoundationCalc, ALineThatCannotBeBuiltIsNamed) {
  FootingPlan p;
  ASSERT_TRUE(p.prepare());
  // The column on the shape-2 footing has lost its section entry.
  p.tables.floors[0].pillars.at(0).h.sectionIndex = 7;
  auto run = p.run();
  std::string result, misc;
  ASSERT_TRUE(planeditor::calc::FoundationCalculation().run(run, result, misc));
  // The file keeps its shape: a blank second line.
  EXPECT_NE(result.find("\r\n\r\n"), std::string::npos);
  ASSERT_EQ(run.lineFailures.size(), 1u);
  EXPECT_EQ(run.lineFailures[0], (planeditor::calc::LineFailure{kFoundation, 1, "X2", "Y1", 2}));
}

}  // namespace
