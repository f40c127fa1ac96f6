// Members following a span change: beyond the moved grid line they move, attached to it they
// are rebuilt and stretch, stairs take their new centre.
#include "planeditor/model/member/grid_moves.h"

#include <gtest/gtest.h>

#include "follow_plan.h"
#include "planeditor/model/member/other_members.h"

namespace {

using namespace follow_test;

double centreX(const FollowPlan& p, const std::string& group, int end) {
  const Element* c = p.figure(group, ElementType::Line, false);
  return c ? c->points[static_cast<std::size_t>(end)].x : -1;
}

std::string stairs(FollowPlan& p, double x, double y) {
  SpPutInf put;
  ClearMakeSpInf(put);
  put.PosX = x;
  put.PosY = y;
  EXPECT_EQ(MakeSpart(p.ctx, kStairs, put), 0);
  return put.GroupName;
}

TEST(GridMoves, ASpanChangeMovesWhatLiesBeyondAndStretchesWhatIsAttached) {
  FollowPlan p;
  std::vector<std::string> columns;
  for (int i = 0; i < 6; ++i) columns.push_back(p.column(i));
  const std::string before = p.member(kBeam, p.xLines[0], 0, 1);
  const std::string across = p.member(kBeam, p.xLines[0], 1, 2);
  const std::string beyond = p.member(kBeam, p.yLines[2], 2, 5);
  const std::string through = p.member(kBeam, p.xLines[1], 3, 5);
  const std::string far = stairs(p, 9000, 3000), near = stairs(p, 3000, 3000);

  const SpanMove m = moveGridAlongX(p, p.yLines[1], 500);
  ASSERT_TRUE(MoveBlnSpart(p.ctx, -1, p.yLines[1], 500, m.pointIds, m.lines));

  // Columns beyond moved, columns on the line rebuilt at the moved points, both at their points.
  EXPECT_DOUBLE_EQ(p.figure(columns[2], ElementType::Circle)->points[0].x, 12500);
  EXPECT_DOUBLE_EQ(p.figure(columns[1], ElementType::Circle)->points[0].x, 6500);
  EXPECT_DOUBLE_EQ(p.figure(columns[0], ElementType::Circle)->points[0].x, 0);
  EXPECT_DOUBLE_EQ(p.read<SpPillarInf>(columns[2], kPillar).Point.PosX, 0);
  // The beam before the line stretches by 500 and still stops at the column face.
  EXPECT_DOUBLE_EQ(centreX(p, before, 1), 6500);
  EXPECT_DOUBLE_EQ(p.read<SpBeamInf>(before, kBeam).Line.EndX[1], -300);
  EXPECT_DOUBLE_EQ(centreX(p, across, 0), 6500);
  EXPECT_DOUBLE_EQ(centreX(p, across, 1), 12500);
  EXPECT_DOUBLE_EQ(centreX(p, beyond, 0), 12500);
  EXPECT_DOUBLE_EQ(p.figure(beyond, ElementType::Polygon)->points[0].x, 12500 - 150);
  // A beam crossing the moved line between its ends is rebuilt too.
  EXPECT_DOUBLE_EQ(centreX(p, through, 0), 0);
  EXPECT_DOUBLE_EQ(centreX(p, through, 1), 12500);
  // Stairs beyond the old line move and keep their centre in their record; the others stay.
  EXPECT_DOUBLE_EQ(p.figure(far, ElementType::Circle)->points[0].x, 9500);
  EXPECT_DOUBLE_EQ(p.read<SpStairsInf>(far, kStairs).PosX, 9500);
  EXPECT_DOUBLE_EQ(p.read<SpStairsInf>(near, kStairs).PosX, 3000);
  EXPECT_DOUBLE_EQ(p.figure(near, ElementType::Circle)->points[0].x, 3000);
}

TEST(GridMoves, NamesOfTheMovedAndTheStretchedGroups) {
  FollowPlan p;
  const std::string onLine = p.column(1), beyondCol = p.column(2);
  const std::string attached = p.member(kBeam, p.xLines[0], 0, 1);
  const SpanMove m = moveGridAlongX(p, p.yLines[1], 500);
  std::vector<std::string> wholly, stretched;
  ASSERT_TRUE(GetMoveSpartName(p.ctx, true, -1, p.yLines[1], 500, {p.points[2], p.points[5]}, {p.yLines[2]}, wholly));
  EXPECT_EQ(wholly, std::vector<std::string>{beyondCol});
  ASSERT_TRUE(GetMoveSpartName(p.ctx, false, -1, p.yLines[1], 500, {p.points[1], p.points[4]}, {p.yLines[1]},
                               stretched));
  EXPECT_EQ(stretched, (std::vector<std::string>{onLine, attached}));
  (void)m;
}

std::string setBack(FollowPlan& p, int foot, int head) {
  SpPutInf put;
  ClearMakeSpInf(put);
  put.PointElm = {p.points[static_cast<std::size_t>(foot)], p.points[static_cast<std::size_t>(head)]};
  put.ListIdx = 0;
  put.PlegHigh = 1000;
  EXPECT_EQ(MakeSpart(p.ctx, kSBPillar, put), 0);
  return put.GroupName;
}

TEST(GridMoves, SetBackColumnsMoveWholeOrAreRebuilt) {
  FollowPlan p;
  // Foot on the moved line, head beyond: moved whole. Foot before, head on the line: rebuilt.
  const std::string whole = setBack(p, 1, 2);
  const std::string rebuilt = setBack(p, 3, 4);
  const SpanMove m = moveGridAlongX(p, p.yLines[1], 500);
  ASSERT_TRUE(MoveBlnSpart(p.ctx, -1, p.yLines[1], 500, m.pointIds, m.lines));
  const Element* axis = p.figure(whole, ElementType::Line, false);
  ASSERT_TRUE(axis);
  EXPECT_DOUBLE_EQ(axis->points[0].x, 6500);
  EXPECT_DOUBLE_EQ(axis->points[1].x, 12500);
  const Element* stretched = p.figure(rebuilt, ElementType::Line, false);
  ASSERT_TRUE(stretched);
  EXPECT_DOUBLE_EQ(stretched->points[0].x, 0);
  EXPECT_DOUBLE_EQ(stretched->points[1].x, 6500);
}

TEST(GridMoves, SlabCheckOfALineWithoutSlabs) {
  FollowPlan p;
  EXPECT_EQ(MoveBlnSlab(p.ctx, p.yLines[1], 500), 0);
  EXPECT_EQ(MoveBlnSlab(p.ctx, p.points[0], 500), -1);
}

TEST(GridMoves, StoreyByItsMarkLayer) {
  FollowPlan p;
  int floor = -1;
  EXPECT_TRUE(GetFlrIdxByLayerNo(p.data, kMark2, floor));
  EXPECT_EQ(floor, 1);
  EXPECT_FALSE(GetFlrIdxByLayerNo(p.data, kMark2 + 1, floor));
}

}  // namespace
