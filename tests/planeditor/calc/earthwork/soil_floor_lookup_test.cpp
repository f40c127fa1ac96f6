// A floor's members found by point, id and line: what the walk in list order found first.
#include <gtest/gtest.h>

#include "planeditor/calc/earthwork/soil_floor_lookup.h"

namespace {

namespace ce = planeditor::calc::earthwork;

// A member with just the fields the lookup goes by. -1 stands for no second point and no line.
ce::SoilMemberEntry member(int kind, int id, int crosp1, int crosp2 = -1, int line = -1) {
  ce::SoilMemberEntry m;
  m.kind = kind;
  m.id = id;
  m.crosp1 = crosp1;
  m.crosp2 = crosp2;
  m.line = line;
  return m;
}

TEST(SoilFloorLookup, TheFirstInListOrderByPointIdAndLine) {
  ce::SoilCalcFloor floor;
  floor.footings = {member(1, 10, 3), member(1, 11, 3), member(1, 12, 4)};
  // Id 20 occurs twice, at points 3 and 7, and point 3 carries two columns, so both searches have
  // to choose the first.
  floor.pillars = {member(5, 20, 3), member(5, 21, 3), member(5, 20, 7)};
  floor.sbPillars = {member(6, 30, 5, 3), member(6, 31, 6, 3)};
  floor.beams = {member(7, 40, 1, 2, 0), member(7, 41, 2, 3, 1), member(7, 42, 3, 4, 0)};
  // Built once the floor's lists are complete. The results point into those lists, as the address
  // comparisons below show, so the lists must stay unchanged and outlive the lookup.
  const ce::SoilFloorLookup lookup(floor);
  EXPECT_EQ(lookup.footingAt(3)->id, 10);
  EXPECT_EQ(lookup.footingAt(4)->id, 12);
  EXPECT_EQ(lookup.footingAt(9), nullptr);
  EXPECT_EQ(lookup.columnAt(3)->id, 20);
  EXPECT_EQ(lookup.columnWithId(20), &floor.pillars[0]) << "the first of an id";
  EXPECT_EQ(lookup.setBackColumnAt(6)->id, 31);
  // Both set-back columns end at point 3 and start at different points, so start and end are
  // looked up separately.
  EXPECT_EQ(lookup.setBackColumnEndingAt(3)->id, 30);
  EXPECT_EQ(lookup.setBackColumnWithId(31), &floor.sbPillars[1]);
  ASSERT_EQ(lookup.beamsOn(0).size(), 2u);
  EXPECT_EQ(lookup.beamsOn(0)[0]->id, 40);
  EXPECT_EQ(lookup.beamsOn(0)[1]->id, 42);
  // A line without beams gives an empty list, whereas a point without a footing gives a null
  // pointer.
  EXPECT_TRUE(lookup.beamsOn(5).empty());
}

}  // namespace
