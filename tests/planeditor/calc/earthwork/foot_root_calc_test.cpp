// Footings in "DK001.CSV" and "DK007.CSV", on the footing fixture's plan.
#include <gtest/gtest.h>

#include <algorithm>

#include "planeditor/calc/earthwork/foot_root_calc.h"
#include "planeditor/calc/earthwork/soil_groups.h"
#include "tests/planeditor/calc/earthwork/footing_plan.h"
#include "tests/planeditor/calc/earthwork/soil_text.h"

namespace {

namespace ce = planeditor::calc::earthwork;
namespace mm = planeditor::model::member;

using tests::soil_text::fields;
using tests::soil_text::lines;
using tests::soil_calc::FootingPlan;

// Footing 3 is placed first and is the one rooted, so both order and selection are tested: the
// lines must come as 1, 2, 4, 5, following the grid points along Y1 and then Y2, not the order of
// placing.
TEST(DelFootingText, OneLinePerFootingWithoutRootWithItsColumn) {
  FootingPlan p;
  p.footing(3, {12000, 0}, "F1");
  p.footing(1, {0, 0}, "F1");
  p.footing(2, {6000, 0}, "F2");
  p.footing(4, {0, 5000}, "F1");
  p.footing(5, {6000, 5000}, "F1");
  p.column(mm::kPillar, 7, {0, 0}, "C1");
  p.column(mm::kSBPillar, 9, {6000, 0}, "C1");
  p.column(mm::kPillar, 8, {6000, 5000}, "C2");
  const auto model = p.prepare({3});
  ASSERT_EQ(model.floors.size(), 1u);
  ASSERT_EQ(model.floors[0].footings.size(), 5u);
  EXPECT_EQ(model.floors[0].footings[0].xLabel, "X1") << "footings by grid point, labelled";
  EXPECT_EQ(model.floors[0].footings[0].yLabel, "Y1");

  std::string text;
  std::vector<ce::SoilSkip> skipped;
  ASSERT_TRUE(ce::delFootingText(model, text, skipped));
  const auto ls = lines(text);
  // The loop below uses the line index on want, so a differing count has to stop the test here.
  ASSERT_EQ(ls.size(), 4u) << "footing 3 has its root";
  // Column sizes come from the section list: C1 gives 600 and 700, C2 gives 650 and a 0 that is
  // written as an empty field. A set-back column supplies its id but no sizes.
  struct Want {
    const char* id;
    const char* column;
    const char* x;
    const char* y;
    const char* why;
  } want[] = {
      {"1", "7", "600", "700", "column on a footing of shape 2 without second sizes"},
      {"2", "9", "", "", "set-back column only, footing of shape 1"},
      {"4", "", "", "", "no column"},
      {"5", "8", "650", "", "column of Y size 0"},
  };
  for (std::size_t i = 0; i < ls.size(); ++i) {
    const auto f = fields(ls[i]);
    // The 28 fields are the id, ten zeros, concrete 50, gravel 60, projection 100, ten zeros, the
    // column's id and two sizes, and an empty last field.
    ASSERT_EQ(f.size(), 28u) << want[i].why;
    EXPECT_EQ(f[0], want[i].id) << want[i].why;
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(f[static_cast<std::size_t>(k)], "0");
    EXPECT_EQ(f[11], "50");
    EXPECT_EQ(f[12], "60");
    EXPECT_EQ(f[13], "100");
    for (int k = 14; k <= 23; ++k) EXPECT_EQ(f[static_cast<std::size_t>(k)], "0");
    EXPECT_EQ(f[24], want[i].column) << want[i].why;
    EXPECT_EQ(f[25], want[i].x) << want[i].why;
    EXPECT_EQ(f[26], want[i].y) << want[i].why;
    EXPECT_EQ(f[27], "");
  }
}

// F9 is in no section list. footing() writes that mark into the record while the group name still
// ends in F1, so the skip shows that the section is looked up by the record's symbol.
TEST(DelFootingText, AMemberOfAnUnknownSectionIsLeftOutAndNamed) {
  FootingPlan p;
  p.footing(1, {0, 0}, "F1");
  p.footing(2, {6000, 0}, "F9");
  const auto model = p.prepare({});
  ASSERT_EQ(model.floors[0].footings.size(), 1u);
  ASSERT_EQ(model.skipped.size(), 1u);
  EXPECT_EQ(model.skipped[0], (ce::SoilSkip{1, 2, "1F", "断面未登録"}));
  // The results are indexed from 0, so DK007 is at 6.
  const auto out = ce::runSoilGroups(model, {});
  EXPECT_FALSE(out.failed[6]) << "DK007 is built";
  EXPECT_EQ(std::count(out.bodies[6].begin(), out.bodies[6].end(), '\n'), 2) << "one line and the closing CR LF";
}

TEST(FootRootText, AMainLinePerRootedFootingAndItsOverlapPieces) {
  FootingPlan p;
  p.footing(1, {0, 0}, "F1");
  p.footing(2, {6000, 0}, "F1");
  p.footing(3, {12000, 0}, "F1");
  p.column(mm::kPillar, 7, {0, 0}, "C1");
  p.column(mm::kSBPillar, 9, {6000, 0}, "C1");
  // Footing 1's root reaches x 3800, footing 2's (deeper) starts at x 2500: 1300 by 1500 shared.
  const auto model = p.prepare({}, {{1, 1500, {300, 2800, 300, 300}}, {2, 2000, {2500, 300, 0, 0}}});
  std::string text;
  std::vector<ce::SoilSkip> skipped;
  ASSERT_TRUE(ce::footRootText(model, text, skipped));
  EXPECT_TRUE(skipped.empty());
  const auto ls = lines(text);
  ASSERT_EQ(ls.size(), 3u) << "two main lines and footing 1's one overlap line";
  const auto f = fields(ls[0]);
  ASSERT_EQ(f.size(), 52u);
  // Field 16 is the depth with its bedding, 1500 + 50 + 60 = 1610. Fields 22 and 23 are the root's
  // size in plan: 300 + 2000 + 2800 = 5100 and 300 + 1500 + 300 = 2100.
  const std::pair<int, const char*> want[] = {
      {0, "0"},     {1, "F"},     {2, "1"},     {3, "F1"},    {4, "X1"},    {5, "Y1"},    {6, "2000"},
      {7, "1500"},  {8, "800"},   {9, "1500"},  {10, "C1"},   {11, "50"},   {12, "60"},   {13, "100"},
      {14, "0"},    {15, "0"},    {16, "1610"}, {17, "300"},  {18, "2800"}, {19, "300"},  {20, "300"},
      {21, "0"},    {22, "5100"}, {23, "2100"}, {24, "1"},    {25, "0"},    {26, "0"},    {32, "0"},
      {33, "1.5"},  {34, "2"},    {35, "0.1"},  {36, ""},     {48, "7"},    {49, "600"},  {50, "700"},
      {51, ""},
  };
  for (const auto& [i, v] : want) EXPECT_EQ(f[static_cast<std::size_t>(i)], v) << "field " << i;
  // The overlap is written under the shallower root with that root's depth, 1610. Its x is 3800 -
  // 2500 = 1300; its y is 1500 because footing 2 has no Y margins. Footing 2 gets no second line
  // for it.
  const auto o = fields(ls[1]);
  ASSERT_EQ(o.size(), 12u);
  EXPECT_EQ(o, (std::vector<std::string>{"1", "F", "1", "F1", "X1", "Y1", "1300", "1500", "1610", "0", "1", ""}));
  const auto g = fields(ls[2]);
  ASSERT_EQ(g.size(), 52u);
  EXPECT_EQ(g[24], "2");
  EXPECT_EQ(g[10], "") << "a set-back column only";
  EXPECT_EQ(g[48], "9");
  EXPECT_EQ(g[16], "2110");

  // Both texts are made from the same model, and a footing goes to one or the other by whether it
  // has a root.
  std::string del;
  ASSERT_TRUE(ce::delFootingText(model, del, skipped));
  EXPECT_EQ(lines(del).size(), 1u) << "footing 3 has no root";
}

}  // namespace
