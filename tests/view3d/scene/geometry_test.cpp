// Polygon geometry of the 3D view: projection axis, turning direction, convexity, ear clipping,
// the point-in-outline test and the plane through three points.
#include "view3d/scene/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace view3d::scene;

namespace {

// Corner i is x[i], y[i], z[i]; the three lists must keep the same length, as the geometry
// functions take them separately.
struct Outline {
  std::vector<double> x, y, z;
};

// Adds no closing point: a caller that wants a closed outline repeats the first point itself.
Outline xyOutline(std::vector<std::pair<double, double>> pts) {
  Outline o;
  for (auto [u, v] : pts) {
    o.x.push_back(u);
    o.y.push_back(v);
    o.z.push_back(0);
  }
  return o;
}

// The L: 2 x 2 with the upper right 1 x 1 cut away; area 3.
Outline lShape() { return xyOutline({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 0}}); }

// Triangle k owns points 3k to 3k + 2. Only x and y are used, so the area is right just for
// outlines lying flat in a plane of constant z.
double triangleArea(const Triangles& t, size_t k) {
  const double ax = t.x[3 * k + 1] - t.x[3 * k], ay = t.y[3 * k + 1] - t.y[3 * k];
  const double bx = t.x[3 * k + 2] - t.x[3 * k], by = t.y[3 * k + 2] - t.y[3 * k];
  return (ax * by - ay * bx) / 2;  // signed: the triangles keep the outline's turn
}

struct AxisCase {
  const char* name;
  Outline outline;
  int axis;
};

class ProjectionAxis : public testing::TestWithParam<AxisCase> {};

TEST_P(ProjectionAxis, IsThePlaneInWhichTheOutlineLooksLargest) {
  const AxisCase& c = GetParam();
  EXPECT_EQ(SelectProjectionAxis(c.outline.x, c.outline.y, c.outline.z), c.axis);
}

// 0 stands for the xy plane, 1 for xz and 2 for yz, so each square is flat in the coordinate left
// out. The last case runs the other way round and must give the same answer: the size of the
// projected area counts, not its sign.
INSTANTIATE_TEST_SUITE_P(
    Squares, ProjectionAxis,
    testing::Values(AxisCase{"xy", {{0, 1, 1, 0, 0}, {0, 0, 1, 1, 0}, {3, 3, 3, 3, 3}}, 0},
                    AxisCase{"xz", {{0, 1, 1, 0, 0}, {5, 5, 5, 5, 5}, {0, 0, 1, 1, 0}}, 1},
                    AxisCase{"yz", {{7, 7, 7, 7, 7}, {0, 1, 1, 0, 0}, {0, 0, 1, 1, 0}}, 2},
                    AxisCase{"xzClockwise", {{0, 0, 1, 1, 0}, {5, 5, 5, 5, 5}, {0, 1, 1, 0, 0}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TurnDirection, AnticlockwiseSquareIsZeroAndItsReverseOne) {
  const std::vector<double> u{0, 1, 1, 0, 0}, v{0, 0, 1, 1, 0};
  EXPECT_EQ(GetTurnDirection(u, v), 0);
  // Reading the lists backwards turns the outline round and keeps it closed, since its first and
  // last points are equal.
  const std::vector<double> ru(u.rbegin(), u.rend()), rv(v.rbegin(), v.rend());
  EXPECT_EQ(GetTurnDirection(ru, rv), 1);
}

TEST(Convexity, TheLIsNotConvexTheSquareIs) {
  const Outline l = lShape();
  // The inner corner at (1, 1) turns against all the others.
  EXPECT_FALSE(IsConvexOutline(l.x, l.y, l.z));
  const Outline sq = xyOutline({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
  EXPECT_TRUE(IsConvexOutline(sq.x, sq.y, sq.z));
}

TEST(Triangulation, TheLGivesFourTrianglesCoveringItsArea) {
  const Outline l = lShape();
  const Triangles t = TriangulateOutline(l.x, l.y, l.z);
  // The L has six different corners, and cutting an outline of n corners into triangles gives n -
  // 2.
  ASSERT_EQ(t.count(), 4u);
  double sum = 0;
  for (size_t k = 0; k < t.count(); ++k) {
    // Each sign is checked because the sum alone could come out right with a reversed triangle
    // cancelled by an overlap.
    EXPECT_GT(triangleArea(t, k), 0) << "triangle " << k << " turns against the outline";
    sum += triangleArea(t, k);
  }
  EXPECT_NEAR(sum, 3.0, 1e-12);
}

class ConvexTriangulation : public testing::TestWithParam<int> {};

TEST_P(ConvexTriangulation, KCornersGiveKMinusTwoTriangles) {
  const int k = GetParam();
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < k; ++i) {
    const double a = 2 * M_PI * i / k;
    pts.push_back({10 + 3 * std::cos(a), 10 + 3 * std::sin(a)});
  }
  // The first point is copied, not computed again at a full turn, so that rounding cannot keep the
  // outline from closing exactly.
  pts.push_back(pts.front());
  const Outline o = xyOutline(pts);
  const Triangles t = TriangulateOutline(o.x, o.y, o.z);
  EXPECT_EQ(t.count(), size_t(k - 2));
  double sum = 0;
  for (size_t i = 0; i < t.count(); ++i) sum += triangleArea(t, i);
  // The polygon is k triangles around its centre, each 1/2 * 3 * 3 * sin(2 pi / k). For k = 4 that
  // is 18, a square with a diagonal of 6.
  EXPECT_NEAR(sum, 0.5 * k * 9 * std::sin(2 * M_PI / k), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Corners, ConvexTriangulation, testing::Values(3, 4, 5, 6, 8, 12));

TEST(Triangulation, ACollinearCornerIsDropped) {
  // (2, 1) lies on the straight right side: it becomes no triangle corner.
  const Outline o = xyOutline({{0, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 2}});
  const Triangles t = TriangulateOutline(o.x, o.y, o.z);
  // Four corners remain once (2, 1) is gone, giving two triangles. The outline is passed without a
  // closing point.
  ASSERT_EQ(t.count(), 2u);
  double sum = 0;
  for (size_t k = 0; k < t.count(); ++k) {
    sum += triangleArea(t, k);
    for (size_t c = 0; c < 3; ++c)
      EXPECT_FALSE(t.x[3 * k + c] == 2 && t.y[3 * k + c] == 1) << "triangle " << k;
  }
  EXPECT_NEAR(sum, 4.0, 1e-12);
}

struct InsideCase {
  const char* name;
  double px, py;
  bool inside;
};

class PointInL : public testing::TestWithParam<InsideCase> {};

TEST_P(PointInL, FollowsTheWindingCount) {
  const InsideCase& c = GetParam();
  const Outline l = lShape();
  EXPECT_EQ(PointInOutline(c.px, c.py, l.x, l.y), c.inside);
}

// Points on the outline count as outside, whether on the bounding box or on the notch. (0.5, 1.0)
// is inside although it is level with the corners (2, 1) and (1, 1), where a crossing could be
// counted twice or missed.
INSTANTIATE_TEST_SUITE_P(
    Points, PointInL,
    testing::Values(InsideCase{"onAnInnerEdge", 1.5, 1.0, false}, InsideCase{"onAnInnerCorner", 1.0, 1.0, false},
                    InsideCase{"onTheBoundingBoxEdge", 0.0, 1.0, false},
                    InsideCase{"onTheBoundingBoxCorner", 2.0, 2.0, false},
                    InsideCase{"inTheNotch", 1.5, 1.5, false}, InsideCase{"inTheFoot", 1.5, 0.5, true},
                    InsideCase{"inTheStem", 0.5, 1.5, true}, InsideCase{"inTheCorner", 0.5, 0.5, true},
                    InsideCase{"level with a vertex", 0.5, 1.0, true}, InsideCase{"outside", 3.0, 0.5, false}),
    [](const auto& info) {
      // Test names may not hold spaces, so "level with a vertex" becomes level_with_a_vertex.
      std::string s = info.param.name;
      for (char& ch : s)
        if (ch == ' ') ch = '_';
      return s;
    });

TEST(PointInOutline, CentreOfASquareIsInsideWithOrWithoutClosingPoint) {
  const std::vector<double> x{0, 2, 2, 0}, y{0, 0, 2, 2};
  EXPECT_TRUE(PointInOutline(1, 1, x, y));
  const std::vector<double> xc{0, 2, 2, 0, 0}, yc{0, 0, 2, 2, 0};
  EXPECT_TRUE(PointInOutline(1, 1, xc, yc));
  // Two points enclose nothing, so the answer is false even though (1, 1) lies midway between
  // them.
  EXPECT_FALSE(PointInOutline(1, 1, std::vector<double>{0, 2}, std::vector<double>{0, 2}));
}

TEST(PlaneFromPoints, GivesTheUnitNormalAndConstant) {
  // The edges from the first point are (2, 0, 0) and (0, 3, 0); their cross product (0, 0, 6)
  // scales to (0, 0, 1). Swapping the last two points would flip it. The constant is the normal
  // times a point of the plane, 5, with no change of sign.
  const PlaneEquation p = PlaneFromPoints({0, 0, 5}, {2, 0, 5}, {0, 3, 5});
  EXPECT_NEAR(p.normal.x, 0, 1e-12);
  EXPECT_NEAR(p.normal.y, 0, 1e-12);
  EXPECT_NEAR(p.normal.z, 1, 1e-12);
  EXPECT_NEAR(p.d, 5, 1e-12);
}

TEST(ViewRotation, TurnsAboutZThenXThenY) {
  const Point3 a = transformPoint({0, 1, 0}, MakeViewRotation(90 * kDegree, 0, 0));
  EXPECT_NEAR(a.y, 0, 1e-12);
  EXPECT_NEAR(a.z, 1, 1e-12);
  const Point3 b = transformPoint({1, 0, 0}, MakeViewRotation(0, 0, 90 * kDegree));
  EXPECT_NEAR(b.x, 0, 1e-12);
  EXPECT_NEAR(b.y, 1, 1e-12);
  // Ry first, then Rx: (0, 0, 1) turned 90 about y lies on x, which Rx leaves alone.
  const Point3 c = transformPoint({0, 0, 1}, MakeViewRotation(90 * kDegree, 90 * kDegree, 0));
  // The opposite order would fail here: Rx takes (0, 0, 1) to (0, -1, 0), which Ry then leaves
  // alone.
  EXPECT_NEAR(c.x, 1, 1e-12);
  EXPECT_NEAR(c.y, 0, 1e-12);
  EXPECT_NEAR(c.z, 0, 1e-12);
}

}  // namespace
