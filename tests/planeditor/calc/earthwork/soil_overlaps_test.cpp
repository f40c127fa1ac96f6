// Overlap pieces between root outlines, measured by hand.
#include <gtest/gtest.h>

#include "planeditor/calc/earthwork/soil_overlaps.h"

namespace {

namespace ce = planeditor::calc::earthwork;
using platform::cad::Polygon;

// The ring is closed: the first corner is repeated at the end, as in the L outline written out
// below. With x1 < x2 and y1 < y2 the corners run counterclockwise.
Polygon rect(double x1, double y1, double x2, double y2) { return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}}; }

TEST(RootOutlineOverlaps, RectanglesLShapesTouchingAndInside) {
  struct Case {
    const char* name;
    Polygon a, b;
    int count;
    // In these rows 0 goes with a rectangle, whose width and length are its own sides, and -1 with
    // the L. The L is 2000 × 500 plus 400 × 500 = 1,200,000, which its 1200 × 1000 reproduces as a
    // product, not as sides.
    int shape;
    double width, length;
  } cases[] = {
      {"axis-parallel 800 wide, 600 high", rect(0, 0, 2000, 1500), rect(1200, 900, 3000, 3000), 1, 0, 800, 600},
      {"the same from the other outline", rect(1200, 900, 3000, 3000), rect(0, 0, 2000, 1500), 1, 0, 800, 600},
      {"an L of 1 200 000", rect(0, 0, 2000, 1000),
       {{1600, -500}, {3000, -500}, {3000, 1500}, {-500, 1500}, {-500, 500}, {1600, 500}, {1600, -500}}, 1, -1, 1200,
       1000},
      {"touching along an edge", rect(0, 0, 1000, 1000), rect(1000, 0, 2000, 1000), 0, 0, 0, 0},
      {"wholly inside without crossing", rect(100, 100, 900, 900), rect(0, 0, 1000, 1000), 0, 0, 0, 0},
      {"apart", rect(0, 0, 1000, 1000), rect(2000, 0, 3000, 1000), 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const auto regions = ce::rootOutlineOverlaps(c.a, c.b);
    // Outlines that don't overlap still have to give a result, just an empty one, so a count of 0
    // is told apart from no result.
    ASSERT_TRUE(regions) << c.name;
    ASSERT_EQ(regions->size(), static_cast<std::size_t>(c.count)) << c.name;
    // An empty list has no element 0 for the checks below to read.
    if (c.count == 0) continue;
    EXPECT_EQ((*regions)[0].shape, c.shape) << c.name;
    EXPECT_NEAR((*regions)[0].width, c.width, 1e-6) << c.name;
    EXPECT_NEAR((*regions)[0].length, c.length, 1e-6) << c.name;
  }
}

// Both roots are asked about the same 800 × 600 overlap, so the two counts together show that it
// is charged exactly once. In the last row B is shallower by 0.5, yet A, listed first, still gets
// the piece.
TEST(RootOverlaps, ChargedToTheShallowerAndBetweenEqualsToTheFirst) {
  struct Case {
    const char* name;
    double depthA, depthB;
    std::size_t piecesA, piecesB;
  } cases[] = {
      {"A shallower", 1610, 2000, 1, 0},
      {"B shallower", 2000, 1610, 0, 1},
      {"equal depths", 1610, 1610, 1, 0},
      {"depths 0.5 apart count as equal", 1610.5, 1610, 1, 0},
  };
  for (const Case& c : cases) {
    const std::vector<ce::SoilRootOutline> roots{{1, 0, rect(0, 0, 2000, 1500), c.depthA},
                                                 {7, 0, rect(1200, 900, 3000, 3000), c.depthB}};
    const auto a = ce::rootOverlaps(roots, 0);
    const auto b = ce::rootOverlaps(roots, 1);
    EXPECT_EQ(a.size(), c.piecesA) << c.name;
    EXPECT_EQ(b.size(), c.piecesB) << c.name;
    for (const auto& p : a) {
      EXPECT_EQ(p.otherKind, 7) << c.name;
      EXPECT_EQ(p.depth, c.depthA) << "the piece carries its own root's depth";
    }
  }
}

TEST(RootOverlaps, APieceCoveredByLaterPiecesIsReducedOrDropped) {
  struct Case {
    const char* name;
    // Left edge of the second root, which ends at x 2000. The two roots after it cover x 500 to
    // 2500 without a gap: from 800 nothing of its piece is left, from 400 a strip 100 wide
    // remains.
    double bFrom;
    std::size_t pieces;
    int firstShape;
    double firstWidth;
  } cases[] = {
      {"wholly covered: dropped", 800, 2, 0, 1000},
      {"partly covered: the rest of its area", 400, 3, 1, 100},
  };
  for (const Case& c : cases) {
    // The first root is the shallowest, so the pieces are charged to it. The others reach 500 past
    // it on both sides in y, which makes each piece the full 1000 high.
    const std::vector<ce::SoilRootOutline> roots{{1, 0, rect(0, 0, 3000, 1000), 1000},
                                                 {7, 0, rect(c.bFrom, -500, 2000, 1500), 2000},
                                                 {7, 1, rect(500, -500, 1500, 1500), 2000},
                                                 {7, 2, rect(1500, -500, 2500, 1500), 2000}};
    const auto p = ce::rootOverlaps(roots, 0);
    ASSERT_EQ(p.size(), c.pieces) << c.name;
    // When the first piece is dropped, p[0] is the piece of root (7, 1), unreduced and 1000 wide.
    EXPECT_EQ(p[0].shape, c.firstShape) << c.name;
    EXPECT_NEAR(p[0].width, c.firstWidth, 1e-6) << c.name;
    EXPECT_EQ(p.back().shape, 0) << "the last piece is never reduced";
    EXPECT_NEAR(p.back().width, 1000, 1e-6);
  }
}

// The floor's index finds every root that can overlap, wherever and however large it is: a long
// root filed beside the grid, one far off, one on a shared corner, and pieces in list order.
TEST(SoilRootIndex, FindsOverlapsOfLongFarAndCornerRootsInListOrder) {
  const std::vector<ce::SoilRootOutline> roots{
      {1, 0, rect(0, 0, 2000, 1500), 1000},
      {7, 0, rect(-1e7, 1000, 1e7, 1400), 2000},    // crosses thousands of cells
      {7, 1, rect(1500, -500, 1800, 2500), 2000},   // across the first, after the long one
      {1, 1, rect(2000, 1500, 4000, 3000), 1000},   // meets the first only at a corner
      {1, 2, rect(5e8, 5e8, 5e8 + 2000, 5e8 + 1500), 1000},  // far off
      {7, 2, rect(5e8 + 1000, 5e8 - 100, 5e8 + 1200, 5e8 + 2000), 2000},
      {2, 0, {}, 1000},  // no outline
  };
  const ce::SoilRootIndex index(roots);
  // A root is looked up by its first two numbers, and the answer is its place in the list.
  EXPECT_EQ(index.position(1, 2), 4u);
  EXPECT_EQ(index.position(2, 0), 6u);
  EXPECT_EQ(index.position(7, 9), roots.size()) << "not there";
  const auto first = index.overlaps(0);
  // The two pieces cross at x 1500 to 1800, y 1000 to 1400. The earlier one is only partly covered
  // there, so both stay.
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].otherEntry, 0) << "the long beam root, first in the list";
  EXPECT_EQ(first[1].otherEntry, 1);
  EXPECT_EQ(first, ce::rootOverlaps(roots, 0)) << "the same as for the roots alone";
  // At equal depths a piece would go to the first root, so the count of two above guards this
  // corner as well.
  EXPECT_TRUE(index.overlaps(3).empty()) << "a shared corner gives no piece";
  const auto far = index.overlaps(4);
  ASSERT_EQ(far.size(), 1u);
  EXPECT_EQ(far[0].otherEntry, 2);
  EXPECT_TRUE(index.overlaps(6).empty());
  // The position given for a root that isn't there can be passed on as it is and yields no pieces.
  EXPECT_TRUE(index.overlaps(roots.size()).empty());
}

}  // namespace
