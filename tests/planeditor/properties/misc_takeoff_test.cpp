// The miscellaneous take-off entry: OK's check and completion, area merge and apply.
#include "planeditor/properties/misc_takeoff.h"

#include <gtest/gtest.h>

namespace {

using namespace planeditor::properties;

// One filled concrete cell is enough to count as grid input, which lets the completion go ahead.
SpZatuInf withCell() {
  SpZatuInf z;
  z.ConFrm[0][0] = "FC21";
  return z;
}

TEST(MiscCheck, TargetMarkOrPlaceNeedGridInput) {
  const auto targets = miscTargets(5);
  // The unary plus turns each lambda into a plain function pointer. Without it the three have
  // different types and the braced list cannot be looped over.
  for (auto set : {+[](SpZatuInf& z) { z.Mark = "M1"; }, +[](SpZatuInf& z) { z.Basyo = "北"; },
                   +[](SpZatuInf& z) { z.CalSpIdx = 2; }}) {
    // A fresh record each round, so that a single field alone must trigger the refusal.
    SpZatuInf z;
    set(z);
    EXPECT_EQ(completeMiscTakeoff(z, targets, "C", "C1"), std::string(kMiscInputMissing));
  }
  SpZatuInf none;
  EXPECT_EQ(completeMiscTakeoff(none, targets, "C", "C1"), std::nullopt);
  EXPECT_EQ(none.Mark, "");  // nothing entered: nothing completed
}

// The default target's text is turned into its place in the target list, and the symbol passed
// last fills the empty mark.
TEST(MiscCheck, GridInputGetsTheDefaultTargetAndTheSymbol) {
  SpZatuInf z = withCell();
  ASSERT_EQ(completeMiscTakeoff(z, miscTargets(5), defaultMiscTarget(5), "C1"), std::nullopt);
  EXPECT_EQ(z.CalSpIdx, 6);
  EXPECT_EQ(z.CalSp, "C");
  EXPECT_EQ(z.Mark, "C1");

  SpZatuInf floor = withCell();
  completeMiscTakeoff(floor, miscTargets(4), defaultMiscTarget(4), "S1");
  EXPECT_EQ(floor.CalSp, "S");
  SpZatuInf beam = withCell();
  completeMiscTakeoff(beam, miscTargets(7), defaultMiscTarget(7, "FG"), "FG1");
  EXPECT_EQ(beam.CalSpIdx, 3);
}

// Clearing stores −1 as the target. Unlike the untouched record above, which receives the default,
// a record at −1 keeps it through completion, and its target text stays empty.
TEST(MiscCheck, AfterClearingNoTargetStaysNone) {
  SpZatuInf z = withCell();
  z.Mark = "M";
  clearMiscTakeoff(z);
  EXPECT_EQ(z.CalSpIdx, -1);
  EXPECT_EQ(z.ConFrm[0][0], "");
  z.Tekkin[0][4] = "D13";
  ASSERT_EQ(completeMiscTakeoff(z, miscTargets(5), "C", "C1"), std::nullopt);
  EXPECT_EQ(z.CalSpIdx, -1);
  EXPECT_EQ(z.CalSp, "");
}

TEST(MiscTargets, FloorSlabAloneHasSS) {
  EXPECT_EQ(miscTargets(1).size(), 16u);
  EXPECT_EQ(miscTargets(4).back(), "SS");
}

// The merge starts from a copy of the first member and blanks what differs: targets 6 and 7 become
// −1, and "x" against nothing becomes "". Applying skips those blanks, so a member keeps its own
// values there.
TEST(MiscArea, SharedValuesStayEachMemberKeepsItsOwn) {
  SpZatuInf a = withCell(), b = withCell();
  a.CalSpIdx = 6, b.CalSpIdx = 7;
  a.Mark = b.Mark = "M";
  a.Tekkin[1][1] = "x";
  SpZatuInf merged = a;
  mergeMiscTakeoff(merged, b);
  EXPECT_EQ(merged.CalSpIdx, -1);
  EXPECT_EQ(merged.Mark, "M");
  EXPECT_EQ(merged.ConFrm[0][0], "FC21");
  EXPECT_EQ(merged.Tekkin[1][1], "");

  SpZatuInf member = b;
  applyMiscTakeoff(member, merged);
  EXPECT_EQ(member, b);  // nothing set: the member's own entry
  // Now the merged record carries a target and a place, and these two overwrite the member's.
  merged.CalSpIdx = 9;
  merged.Basyo = "南";
  applyMiscTakeoff(member, merged);
  EXPECT_EQ(member.CalSpIdx, 9);
  EXPECT_EQ(member.Basyo, "南");
  EXPECT_EQ(member.Tekkin[1][1], "");
}

// The text is edited in place, and the result tells whether anything was removed.
TEST(MiscGrid, PointsLeaveTheJointPlaces) {
  std::string text = "2.";
  EXPECT_TRUE(dropPoints(text));
  EXPECT_EQ(text, "2");
  std::string plain = "2";
  EXPECT_FALSE(dropPoints(plain));
}

}  // namespace
