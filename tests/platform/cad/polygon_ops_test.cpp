/*
 * Checks polygon booleans and offsets by the area they leave, and the grid index by the exact
 * numbers a box query lists. One table runs every boolean operation on the same two squares. The
 * index test is a single run of inserts, a move and removals, so each query rests on the steps
 * before it.
 */
#include "platform/cad/polygon_ops.h"

#include <gtest/gtest.h>

#include "platform/cad/geom.h"
#include "platform/cad/grid_index.h"

namespace platform::cad {
namespace {

Polygon square(double x, double y, double side) { return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}; }

// Adds up the single areas, which is the area covered only while the pieces do not overlap.
double totalArea(const PolygonSet& set) {
  double a = 0;
  for (const Polygon& p : set) a += geom::polyArea(p);
  return a;
}

struct BooleanCase {
  BooleanOp op;
  double area;
};

class PolygonBooleanTest : public ::testing::TestWithParam<BooleanCase> {};

TEST_P(PolygonBooleanTest, TwoOverlappingSquares) {
  // Two 1000 squares overlapping in a 500 × 1000 strip.
  const PolygonSet a{square(0, 0, 1000)}, b{square(500, 0, 1000)};
  EXPECT_NEAR(totalArea(polygonBoolean(a, b, GetParam().op)), GetParam().area, 1e-3);
}

// Two areas of 1e6 share 0.5e6: the union is 2e6 - 0.5e6, the xor 1.5e6 - 0.5e6.
INSTANTIATE_TEST_SUITE_P(Table, PolygonBooleanTest,
                         ::testing::Values(BooleanCase{BooleanOp::Union, 1.5e6}, BooleanCase{BooleanOp::Difference, 0.5e6},
                                           BooleanCase{BooleanOp::Intersection, 0.5e6},
                                           BooleanCase{BooleanOp::Xor, 1.0e6}));

TEST(PolygonOffset, InwardAndOutward) {
  const PolygonSet s{square(0, 0, 1000)};
  EXPECT_NEAR(totalArea(polygonOffset(s, -100)), 800.0 * 800.0, 1e-3);
  // Corners must stay square: rounded ones would give about 8600 less.
  EXPECT_NEAR(totalArea(polygonOffset(s, 100)), 1200.0 * 1200.0, 1e-3);
  // 600 from each side is more than half of 1000.
  EXPECT_TRUE(polygonOffset(s, -600).empty());
}

TEST(PolygonBoolean, KeepsAThousandthOfAMillimetre) {
  const PolygonSet a{{{0.001, 0}, {1000.5, 0}, {1000.5, 1000.25}}};
  const PolygonSet out = polygonBoolean(a, {}, BooleanOp::Union);
  ASSERT_EQ(out.size(), 1u);
  // Losing the 0.001 would change the area by about 0.5.
  EXPECT_NEAR(geom::polyArea(out[0]), geom::polyArea(a[0]), 1e-6);
}

TEST(GridIndex, FindsWhatMeetsTheBoxOnce) {
  GridIndex index(1000);
  index.insert(1, {0, 0, 10, 10});
  index.insert(2, {500, 500, 2500, 2500});  // several cells
  index.insert(3, {-1e7, -1e7, 1e7, 1e7});  // kept aside
  index.insert(4, {5000, 5000, 5001, 5001});
  EXPECT_EQ(index.query({0, 0, 600, 600}), (std::vector<ElementNo>{1, 2, 3}));
  EXPECT_EQ(index.query({2400, 2400, 2600, 2600}), (std::vector<ElementNo>{2, 3}));
  index.insert(1, {5000, 5000, 5010, 5010});  // moved
  EXPECT_EQ(index.query({4990, 4990, 5002, 5002}), (std::vector<ElementNo>{1, 3, 4}));
  index.remove(3);
  // A number never inserted is passed over.
  index.remove(77);
  EXPECT_EQ(index.query({0, 0, 100, 100}), std::vector<ElementNo>{});
  EXPECT_EQ(index.query({-1e9, -1e9, 1e9, 1e9}), (std::vector<ElementNo>{1, 2, 4}));
  EXPECT_EQ(index.size(), 3u);
}

}  // namespace
}  // namespace platform::cad
