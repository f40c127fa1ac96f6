// Location labels of intersections, line members, slabs and stairs.
#include "planeditor/calc/labels.h"

#include <gtest/gtest.h>

namespace {

using namespace planeditor::calc;
using planeditor::model::grid::GridModel;

// Positions ascend and the spacing differs per axis (6000 along X, 4000 along Y), so labels taken
// from the wrong axis would show. Every expected label and index below depends on these numbers.
GridModel grid() {
  GridModel g;
  g.x = {{0, "X1"}, {6000, "X2"}, {12000, "X3"}};
  g.y = {{0, "Y1"}, {4000, "Y2"}, {8000, "Y3"}};
  return g;
}

struct PointCase {
  // Becomes the suffix of the test's name, so it must be unique within the suite and made of
  // letters, digits or underscores.
  const char* name;
  double x, y;
  const char* xLabel;
  const char* yLabel;
};

class IntersectionLabels : public testing::TestWithParam<PointCase> {};

TEST_P(IntersectionLabels, FromTheGridPositions) {
  const GridModel g = grid();
  const PointCase& c = GetParam();
  // gridPos reduces the coordinate to an index pair and crospLabel turns that pair into text, so a
  // wrong label can come from either step; GridPositions checks the first alone.
  EXPECT_EQ(crospLabel(g.x, Axis::X, gridPos(g.x, c.x)), c.xLabel);
  EXPECT_EQ(crospLabel(g.y, Axis::Y, gridPos(g.y, c.y)), c.yLabel);
}

// Within 1 of a line counts as on it; 1.5 away is between.
INSTANTIATE_TEST_SUITE_P(Cases, IntersectionLabels,
                         testing::Values(PointCase{"OnLines", 6000.8, 4000, "X2", "Y2"},
                                         PointCase{"Between", 3000, 1.5, "X1-X2", "Y1-Y2"},
                                         PointCase{"BeforeFirst", -500, -500, "X1<-", "Y1-"},
                                         PointCase{"BeyondLast", 12500, 9000, "X3->", "Y3+"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(GridPositions, IndexPairs) {
  const GridModel g = grid();
  EXPECT_EQ(gridPos(g.x, 6000), (tbl::GridPos{1, -1}));
  EXPECT_EQ(gridPos(g.x, 7000), (tbl::GridPos{1, 2}));
  EXPECT_EQ(gridPos(g.x, -1), (tbl::GridPos{0, -1}));
  EXPECT_EQ(gridPos(g.x, -2), (tbl::GridPos{-1, 0}));
  EXPECT_EQ(gridPos(g.x, 13000), (tbl::GridPos{2, 2}));
  EXPECT_EQ(gridPos({}, 5), (tbl::GridPos{-1, -1}));
}

// Indices and labels are derived from the same coordinates, so the entry is consistent whichever
// of them lineSpartLabels reads.
tbl::CrospEntry at(const GridModel& g, double x, double y) {
  tbl::CrospEntry c;
  c.x = x;
  c.y = y;
  c.xIdx = gridPos(g.x, x);
  c.yIdx = gridPos(g.y, y);
  c.xLabel = crospLabel(g.x, Axis::X, c.xIdx);
  c.yLabel = crospLabel(g.y, Axis::Y, c.yIdx);
  return c;
}

struct LineCase {
  const char* name;
  double x1, y1, x2, y2;
  // Class before the call; classOut is the class after it. In the cases 2 turns into 3 once an end
  // lies outside the grid, and stays 2 between lines.
  int classIn;
  const char* xLabel;
  const char* yLabel;
  int classOut;
};

class LineMemberLabels : public testing::TestWithParam<LineCase> {};

TEST_P(LineMemberLabels, FromBothEnds) {
  const GridModel g = grid();
  const LineCase& c = GetParam();
  // A copy, because lineSpartLabels updates the class in place and the case is const.
  int placeClass = c.classIn;
  const Labels l = lineSpartLabels(g, at(g, c.x1, c.y1), at(g, c.x2, c.y2), placeClass);
  EXPECT_EQ(l.x, c.xLabel);
  EXPECT_EQ(l.y, c.yLabel);
  EXPECT_EQ(placeClass, c.classOut);
}

// Along X a member beyond the last line is marked "<-" (intersections use "->").
INSTANTIATE_TEST_SUITE_P(
    Cases, LineMemberLabels,
    testing::Values(LineCase{"AlongY1", 0, 0, 12000, 0, 0, "X1-X3", "Y1", 0},
                    LineCase{"ReversedEnds", 12000, 0, 0, 0, 0, "X1-X3", "Y1", 0},
                    LineCase{"CantileverBeyondLast", 12000, 4000, 14000, 4000, 2, "X3-X3<-", "Y2", 3},
                    LineCase{"StartsBeforeFirst", -2000, 4000, 6000, 4000, 2, "X1<--X2", "Y2", 3},
                    LineCase{"BetweenLines", 3000, 0, 3000, 4000, 2, "X1-X2", "Y1-Y2", 2},
                    LineCase{"AboveLast", 0, 9000, 6000, 9000, 2, "X1-X2", "Y3+", 3}),
    [](const auto& i) { return std::string(i.param.name); });

struct BoxCase {
  const char* name;
  double x1, y1, x2, y2;
  const char* xLabel;
  const char* yLabel;
  int placeClass;
};

class SlabLabels : public testing::TestWithParam<BoxCase> {};

TEST_P(SlabLabels, FromTheBox) {
  const BoxCase& c = GetParam();
  const auto a = areaSpartLabels(grid(), c.x1, c.y1, c.x2, c.y2);
  // Stops here when there is no result, since the lines below dereference it.
  ASSERT_TRUE(a);
  EXPECT_EQ(a->labels.x, c.xLabel);
  EXPECT_EQ(a->labels.y, c.yLabel);
  EXPECT_EQ(a->placeClass, c.placeClass);
}

// The labels of the low and high edges are joined by "-": y -1000 gives "Y1-" and 4000 gives "Y2",
// hence "Y1--Y2". A box from the last line outwards gets "X3->" alone, where a line member repeats
// the line as "X3-X3<-".
INSTANTIATE_TEST_SUITE_P(Cases, SlabLabels,
                         testing::Values(BoxCase{"OnLines", 0, 0, 6000, 8000, "X1-X2", "Y1-Y3", 0},
                                         BoxCase{"BelowFirst", 0, -1000, 6000, 4000, "X1-X2", "Y1--Y2", 1},
                                         BoxCase{"BeyondLast", 6000, 4000, 13000, 8000, "X2-X3->", "Y2-Y3", 1},
                                         BoxCase{"FromLastOut", 12000, 0, 13000, 4000, "X3->", "Y1-Y2", 1}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(SlabLabels, PastTheGridOnBothSidesIsNoPlace) {
  // Y runs from below Y1 to above Y3; that one axis is enough for no result, although X1 to X2
  // fits.
  EXPECT_FALSE(areaSpartLabels(grid(), 0, -100, 6000, 9000));
  EXPECT_FALSE(areaSpartLabels(GridModel{}, 0, 0, 1, 1));
}

TEST(StairsLabels, OnBetweenAndOutside) {
  const GridModel g = grid();
  const auto on = pointLabels(g, 6000.5, 3999.5);
  ASSERT_TRUE(on);
  EXPECT_EQ(on->x, "X2");
  EXPECT_EQ(on->y, "Y2");
  // Outside on both axes still gives labels, because a point is past only one side of each axis.
  const auto out = pointLabels(g, 13000, -10);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->x, "X3->");
  EXPECT_EQ(out->y, "Y1-");
  EXPECT_FALSE(pointLabels(GridModel{}, 0, 0));
}

}  // namespace
