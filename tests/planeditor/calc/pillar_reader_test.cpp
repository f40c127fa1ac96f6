// The completion of a column entry: the footing under it, the beams framing in by slot and the
// floor slabs beside each beam.
#include "planeditor/calc/pillar_reader.h"

#include <gtest/gtest.h>

#include "calc_plan.h"

namespace {

using namespace tests::plancalc;

// A column at X2/Y1 (intersection 2) on a footing; beams along Y1 from X1 to X2 (ending at the
// column) and from X2 to X3 (starting there), and along X2 from Y1 to Y2 (starting there).
struct ColumnPlan : CalcPlan {
  ColumnPlan() {
    place(kFoundation, 2);
    place(kPillar, 2);
    beam(1, 1, 2);
    beam(1, 2, 3);
    beam(2, 2, 5, false);
  }
};

TEST(PillarReader, BeamSlotsByDirectionAndEnd) {
  ColumnPlan p;
  ASSERT_TRUE(p.prepare());
  auto run = p.run();
  ASSERT_TRUE(planeditor::calc::completePillar(run, 0, 0));
  const auto& c = p.tables.floors[0].pillars[0];
  EXPECT_EQ(c.footing, 0);
  EXPECT_EQ(c.areaFooting, -1);
  // The beams in table order: Y1 X1-X2 (0), Y1 X2-X3 (1), X2 Y1-Y2 (2). Slot 0 starts at the
  // column on a line of 90°, slot 1 on one of 0°, slot 2 ends there at 90° (none), slot 3 at 0°.
  EXPECT_EQ(c.beams, (std::array<int, 4>{2, 1, -1, 0}));
  EXPECT_EQ(c.leftSlab, (std::array<int, 4>{-1, -1, -1, -1}));
}

TEST(PillarReader, FloorSlabsBesideEachBeam) {
  ColumnPlan p;
  ASSERT_TRUE(p.prepare());
  p.addSlab(0, 1);  // over X1-X2: above beam 0, left of the upward beam 2
  auto run = p.run();
  ASSERT_TRUE(planeditor::calc::completePillar(run, 0, 0));
  const auto& c = p.tables.floors[0].pillars[0];
  EXPECT_EQ(c.leftSlab, (std::array<int, 4>{0, -1, -1, 0}));
  EXPECT_EQ(c.rightSlab, (std::array<int, 4>{-1, -1, -1, -1}));
}

TEST(PillarReader, ARoundColumnTakesItsBeamsInLineOrder) {
  ColumnPlan p;
  p.data.sections[model::start::kPlrList][0].type = 2;
  ASSERT_TRUE(p.prepare());
  auto run = p.run();
  ASSERT_TRUE(planeditor::calc::completePillar(run, 0, 0));
  // Candidate lines in table order: Y1, then X2; the first beam at the column on each.
  EXPECT_EQ(p.tables.floors[0].pillars[0].beams, (std::array<int, 4>{0, 2, -1, -1}));
}

TEST(PillarReader, ABadlyPlacedColumnIsNotCompleted) {
  ColumnPlan p;
  ASSERT_TRUE(p.prepare());
  p.tables.floors[0].pillars[0].h.placed = false;
  auto run = p.run();
  EXPECT_FALSE(planeditor::calc::completePillar(run, 0, 0));
  EXPECT_FALSE(planeditor::calc::completePillar(run, 0, 5));
}

}  // namespace
