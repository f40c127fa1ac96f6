/*
 * Checks the plain number and point functions that need no drawing: rounding, text search, index
 * sorting, angles, arcs, picking, polygons and crossings. The tables run one assertion body over
 * many cases, mostly placed on either side of a limit so that a changed tolerance shows up. Angles
 * grow counter-clockwise from the positive x axis, in degrees unless the function name says
 * radians. Where there is no answer, such as for a line of zero length, the optional results are
 * empty, while the angle and arc length functions give 0.
 */
#include "platform/cad/geom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::cad::geom {
namespace {

// digits counts decimal places; a negative count rounds to the left of the point, so -2 means
// whole hundreds.
struct RoundOffCase {
  double value;
  int digits;
  double expected;
};

class RoundOffTest : public ::testing::TestWithParam<RoundOffCase> {};

TEST_P(RoundOffTest, RoundsHalfAwayFromZero) {
  const auto& c = GetParam();
  EXPECT_DOUBLE_EQ(roundOff(c.value, c.digits), c.expected) << c.value << " at " << c.digits;
}

// 1250 at -2 is 12.5 hundreds, which goes up to 13 and gives 1300. -1.25 at 1 is -12.5 tenths,
// which goes away from zero to -13 and gives -1.3.
INSTANTIATE_TEST_SUITE_P(Table, RoundOffTest,
                         ::testing::Values(RoundOffCase{2.5, 0, 3}, RoundOffCase{-2.5, 0, -3}, RoundOffCase{0, 2, 0},
                                           RoundOffCase{1234, -2, 1200}, RoundOffCase{1250, -2, 1300},
                                           RoundOffCase{1.005, 1, 1.0}, RoundOffCase{-1.25, 1, -1.3},
                                           RoundOffCase{2.4, 0, 2}));

struct Round5Case {
  double value;
  double expected;
};

class Round5Test : public ::testing::TestWithParam<Round5Case> {};

TEST_P(Round5Test, TruncatesThenGoesToAMultipleOfFive) {
  EXPECT_EQ(round5(GetParam().value), GetParam().expected) << GetParam().value;
}

// The fraction goes first: 12.9 becomes 12 and then 10, where rounding it to 13 would have given
// 15. The last row bounds the slack for float error: 12.99996 counts as 13, but 12.9999 is still
// cut to 12.
INSTANTIATE_TEST_SUITE_P(Table, Round5Test,
                         ::testing::Values(Round5Case{12.9, 10}, Round5Case{13, 15}, Round5Case{16, 15},
                                           Round5Case{18, 20}, Round5Case{0, 0}, Round5Case{11, 10},
                                           Round5Case{14, 15}, Round5Case{17, 15}, Round5Case{19, 20},
                                           Round5Case{25, 25}, Round5Case{1004.99, 1005},
                                           // a hair below a whole number (a quotient's float error)
                                           // counts as that number
                                           Round5Case{12.99996, 15}, Round5Case{17.99999, 20},
                                           Round5Case{4002.9999999999995, 4005}, Round5Case{12.9999, 10}));

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(roundHalfEven(1000.5), 1000);
  EXPECT_EQ(roundHalfEven(1001.5), 1002);
  EXPECT_EQ(roundHalfEven(6000.0), 6000);
  EXPECT_EQ(roundHalfEven(1000.6), 1001);
}

// The third argument limits how many entries are looked at: with 1 only "x" is compared, and a
// limit past the end of the list stops at its end. "ABC" at 1 wins over the exact match at 2
// because it comes first.
TEST(SearchStrAry, FindsTheFirstEqualEntryWithoutRegardToCase) {
  const std::vector<std::string> list{"x", "ABC", "abc"};
  EXPECT_EQ(searchStrAry("abc", list, 3), 1);
  EXPECT_EQ(searchStrAry("abc", list, 0), std::nullopt);
  EXPECT_EQ(searchStrAry("abc", list, 1), std::nullopt);
  EXPECT_EQ(searchStrAry("abd", list, 3), std::nullopt);
  EXPECT_EQ(searchStrAry("x", list, 99), 0);
}

// The texts are compared as the Japanese user reads them: full-width letters without case, and
// a letter in either width as the same letter; trailing blanks still count.
TEST(SearchStrAry, FullWidthLettersWithoutCaseAndWidth) {
  struct Case {
    const char* text;
    std::vector<std::string> list;
    std::optional<int> found;
  };
  // Width is ignored for kana too, not just for letters.
  const std::vector<Case> cases{
      {"ａｂｃ", {"x", "ＡＢＣ"}, 1},
      {"ＡＢＣ", {"abc"}, 0},
      {"ｶﾅ", {"カナ"}, 0},
      {"abc ", {"abc"}, std::nullopt},
      {"ａｂｄ", {"ＡＢＣ"}, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(searchStrAry(c.text, c.list, static_cast<int>(c.list.size())), c.found) << c.text;
}

// The first argument picks the order: -1 ascending, 0 descending, and 1 leaves the index as it
// was. Each result lists positions in the values, so {1, 2, 0} reads 1, 2, 3 from {3, 1, 2}.
TEST(SortIndex, SortsTheIndexAndLeavesTheValues) {
  const std::vector<double> v{3, 1, 2};
  EXPECT_EQ(sortIndexR8(-1, v), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(sortIndexR8(0, v), (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(sortIndexR8(1, v), (std::vector<int>{0, 1, 2}));
  const std::vector<short> s{5, 5, 1};
  // Equal values may change places: position 0 is exchanged with position 2 to bring the 1
  // forward, which leaves the first 5 behind the second. A stable sort would give {2, 0, 1} and
  // fail here.
  EXPECT_EQ(sortIndexI2(-1, s), (std::vector<int>{2, 1, 0}));  // what the exchange sort leaves
  EXPECT_TRUE(sortIndexR8(-1, std::vector<double>{}).empty());
}

// One direction in three conventions: degrees from 0 up to 360, signed degrees up to 180 either
// way, and radians from 0 up to 2 pi.
struct AngleCase {
  double dx, dy;
  double deg, signedDeg, rad;
};

class VectorAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(VectorAngleTest, EachConventionGivesItsRange) {
  const auto& c = GetParam();
  EXPECT_NEAR(vectAngleDeg(c.dx, c.dy), c.deg, 1e-9);
  EXPECT_NEAR(vectAngleSigned(c.dx, c.dy), c.signedDeg, 1e-9);
  EXPECT_NEAR(vectAngleRad(c.dx, c.dy), c.rad, 1e-12);
}

constexpr double kPi = 3.14159265358979323846;

// Straight left is +180 in the signed form, not -180, and a vector without length has angle 0 in
// all three.
INSTANTIATE_TEST_SUITE_P(Table, VectorAngleTest,
                         ::testing::Values(AngleCase{1, 0, 0, 0, 0}, AngleCase{0, 1, 90, 90, kPi / 2},
                                           AngleCase{-1, 0, 180, 180, kPi}, AngleCase{0, -1, 270, -90, 3 * kPi / 2},
                                           AngleCase{1, 1, 45, 45, kPi / 4},
                                           AngleCase{1, -1, 315, -45, 7 * kPi / 4},
                                           AngleCase{0, 0, 0, 0, 0}));

// The radian form drops a tiny component, so a direction a hair below the x axis is 0 and not
// nearly 2 pi. The degree form keeps it and stays just under 360.
TEST(VectorAngle, RadiansCountComponentsBelow1e8AsZero) {
  EXPECT_EQ(vectAngleRad(1, -1e-9), 0);
  EXPECT_EQ(vectAngleRad(-1e-9, 2), kPi / 2);
  EXPECT_GT(vectAngleDeg(1, -1e-9), 359.9);
}

// The raw angle is about -6e-16 degrees, and adding 360 to that rounds to exactly 360 in a double.
// The result must still stay within the half-open range.
TEST(VectorAngle, AJustNegativeDirectionStaysBelow360) {
  const double a = vectAngleDeg(1, -1e-17);
  EXPECT_LT(a, 360.0);
  EXPECT_GE(a, 0.0);
}

TEST(TwoVectorAngle, TurnedCounterClockwiseFromTheFirst) {
  EXPECT_NEAR(twoVectAngleDeg({1, 0}, {0, 1}), 90, 1e-9);
  EXPECT_NEAR(twoVectAngleDeg({0, 1}, {1, 0}), 270, 1e-9);
  EXPECT_NEAR(twoVectAngleSigned({0, 1}, {1, 0}), -90, 1e-9);
  EXPECT_NEAR(twoVectAngleRad({0, 1}, {1, 0}), 3 * kPi / 2, 1e-12);
  // The first point is the shared corner: from (10, 10) the second lies at 0 degrees and the third
  // at 270.
  EXPECT_NEAR(get2VectAngle({10, 10}, {20, 10}, {10, 0}), 270, 1e-9);
  EXPECT_NEAR(getVectAngle({5, 5}, {5, 0}), 270, 1e-9);
}

// The difference is folded into 0 to 90, so opposite directions count as the same line: 10 and
// 190.4 are 180.4 apart, which folds to 0.4.
TEST(FoldedAngle, DirectionsOnEitherSideOfZeroAreNearlyParallel) {
  EXPECT_NEAR(foldedAngleDifference(0.5, 359.5), 1.0, 1e-9);
  EXPECT_NEAR(foldedAngleDifference(10, 190.4), 0.4, 1e-9);
  EXPECT_NEAR(foldedAngleDifference(0, 179.6), 0.4, 1e-9);
  EXPECT_NEAR(foldedAngleDifference(0, 90), 90, 1e-9);
  EXPECT_NEAR(foldedAngleDifference(0, 2), 2, 1e-9);
}

struct ParaPerpCase {
  Point a1, a2, b1, b2;
  int expected;
};

class ChkParaPerpTest : public ::testing::TestWithParam<ParaPerpCase> {};

TEST_P(ChkParaPerpTest, Classifies) {
  const auto& c = GetParam();
  EXPECT_EQ(chkParaPerp(c.a1, c.a2, c.b1, c.b2), c.expected);
}

// The limits differ: parallel allows a slope of 13 in 1000 but not 15, while perpendicular already
// refuses 0.2 in 1000. A line of zero length has no direction and is neither.
INSTANTIATE_TEST_SUITE_P(
    Table, ChkParaPerpTest,
    ::testing::Values(ParaPerpCase{{0, 0}, {10, 0}, {0, 5}, {20, 5}, 0},        // parallel
                      ParaPerpCase{{0, 0}, {10, 0}, {20, 5}, {0, 5}, 0},        // opposite
                      ParaPerpCase{{0, 0}, {10, 0}, {3, 3}, {3, 9}, 1},         // perpendicular
                      ParaPerpCase{{0, 0}, {1000, 0}, {0, 0}, {1000, 13}, 0},   // about 0.74 degrees
                      ParaPerpCase{{0, 0}, {1000, 0}, {0, 0}, {1000, 15}, -1},  // about 0.86 degrees
                      ParaPerpCase{{0, 0}, {1000, 0}, {0, 0}, {0.2, 1000}, -1},  // 0.011 degrees off square
                      ParaPerpCase{{0, 0}, {0, 0}, {0, 0}, {1, 0}, -1}));        // zero length

TEST(ArcLength, HalfCircleAndTheAngleAcrossZero) {
  EXPECT_NEAR(arcLength({0, 0}, {1000, 0}, {-1000, 0}), 3141.592654, 1e-6);
  // From 350 to 10 degrees: 20 degrees of radius 1000.
  const Point s = angPos({0, 0}, 350, 1000), e = angPos({0, 0}, 10, 1000);
  EXPECT_NEAR(arcLength({0, 0}, s, e), 349.0658504, 1e-6);
  // Both points lie in the same direction from the centre, which counts as no arc and not as a
  // full circle.
  EXPECT_EQ(arcLength({0, 0}, {1000, 0}, {2000, 0}), 0);
  EXPECT_EQ(arcLength({0, 0}, {1000, 0}, angPos({0, 0}, 0.005, 1000)), 0);
  // Without the small-angle limit, an end just behind the start would measure almost the whole
  // circle, about 6283.
  EXPECT_EQ(arcLength({0, 0}, {1000, 0}, angPos({0, 0}, -0.005, 1000)), 0);
}

TEST(ArcLenPoint, WalksAlongTheArcAndWrapsPastZero) {
  const Point c{0, 0}, s{1000, 0}, e{0, 1000};
  // A quarter of the circumference at radius 1000, so a ninth of it spans 10 degrees.
  const double quarter = 2 * 1000 * kArcPi / 4;
  auto near = [](std::optional<Point> p, Point q) {
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, q.x, 1e-6);
    EXPECT_NEAR(p->y, q.y, 1e-6);
  };
  // True walks counter-clockwise from the start point, false walks back clockwise from the end
  // point; a quarter either way lands on the other end.
  near(arcLenPoint(c, s, e, true, quarter), {0, 1000});
  near(arcLenPoint(c, s, e, false, quarter), {1000, 0});
  // Back from the start point past 0 degrees: 10 degrees short of 360.
  near(arcLenPoint(c, e, s, false, quarter / 9), angPos(c, 350, 1000));
  // The Ary form walks the opposite way, out of the arc: clockwise from the start to 270 degrees,
  // or onward from the end to 180.
  near(arcLenPointAry(c, s, e, true, quarter), {0, -1000});
  near(arcLenPointAry(c, s, e, false, quarter), {-1000, 0});
  // A start point on the centre gives no radius to walk along.
  EXPECT_FALSE(arcLenPoint(c, c, e, true, 10));
}

// 5 parts in 1000 of a width of 20000 make a unit of 100, so the box reaches 1000 to each side of
// its centre, edges included.
TEST(PickBox, TenPickUnitsAboutTheCentre) {
  const double unit = pickUnit(5, 1000, Rect{0, 0, 20000, 10000});
  EXPECT_DOUBLE_EQ(unit, 100);
  EXPECT_TRUE(pointInPickBox({0, 0}, {999, -999}, unit));
  EXPECT_TRUE(pointInPickBox({0, 0}, {1000, 0}, unit));  // on the edge
  EXPECT_FALSE(pointInPickBox({0, 0}, {1001, 0}, unit));
  // A zero divisor gives a unit of 0 rather than an infinite one.
  EXPECT_EQ(pickUnit(5, 0, Rect{0, 0, 1, 1}), 0);
}

TEST(PointInPoly, InsideOutsideAndOnTheBoundary) {
  // An L whose notch holds (8, 8): within the bounding box, yet outside the outline.
  const std::vector<Point> l{{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}};
  EXPECT_TRUE(pointInPoly({2, 8}, l));
  EXPECT_FALSE(pointInPoly({8, 8}, l));
  EXPECT_TRUE(pointInPoly({10, 2}, l));
  EXPECT_TRUE(pointInPoly({0, 0}, l));
  // Level with the bottom side, where a horizontal ray would run along an edge.
  EXPECT_FALSE(pointInPoly({-1, 0}, l));
  EXPECT_FALSE(pointInPoly({1, 1}, std::vector<Point>{{0, 0}, {5, 5}}));
}

// A point inside any simple outline, also a concave one whose corners' mean lies outside, and
// away from its sides.
TEST(PointInsidePoly, StrictlyInsideConvexAndConcaveOutlines) {
  struct Case {
    const char* name;
    std::vector<Point> outline;
    std::optional<Point> expected;
  };
  // Each expected point lies halfway between two neighbouring corner heights and midway between
  // the sides there. In the U that is y = 6, between 3 and 9, and x = 1.5, between 0 and 3; the
  // mean of its corners, (4.5, 5.25), falls in the gap.
  const Case cases[] = {
      {"Square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, Point{5, 5}},
      {"ThinL", {{0, 0}, {10, 0}, {10, 1}, {1, 1}, {1, 10}, {0, 10}}, Point{0.5, 5.5}},
      {"U", {{0, 0}, {9, 0}, {9, 9}, {6, 9}, {6, 3}, {3, 3}, {3, 9}, {0, 9}}, Point{1.5, 6}},
      {"Clockwise", {{0, 0}, {0, 4}, {8, 4}, {8, 0}}, Point{4, 2}},
      {"Collinear", {{0, 0}, {5, 0}, {10, 0}}, std::nullopt},
      {"TwoCorners", {{0, 0}, {5, 5}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto p = pointInsidePoly(c.outline);
    ASSERT_EQ(p.has_value(), c.expected.has_value());
    if (!p) continue;
    EXPECT_DOUBLE_EQ(p->x, c.expected->x);
    EXPECT_DOUBLE_EQ(p->y, c.expected->y);
    // pointInPoly takes the outline with its first corner repeated as well as without.
    std::vector<Point> closed = c.outline;
    closed.push_back(closed.front());
    EXPECT_TRUE(pointInPoly(*p, closed));
  }
}

TEST(FeetAndCrossings, OnTheSegmentOrBeyond) {
  auto f = footOnLine({0, 0}, {10, 0}, {3, 4});
  ASSERT_TRUE(f);
  EXPECT_EQ(f->point, (Point{3, 0}));
  EXPECT_TRUE(f->onSegment);
  f = footOnLine({0, 0}, {10, 0}, {12, 4});
  EXPECT_FALSE(f->onSegment);
  EXPECT_FALSE(footOnLine({1, 1}, {1, 1}, {0, 0}));

  // Both lines are taken as endless, so the crossing is found although the second stops at y = -1;
  // the segment form refuses it, but accepts a segment that just touches.
  EXPECT_EQ(*lineIntersection({0, 0}, {10, 0}, {5, -5}, {5, -1}), (Point{5, 0}));
  EXPECT_FALSE(segmentIntersection({0, 0}, {10, 0}, {5, -5}, {5, -1}));
  EXPECT_EQ(*segmentIntersection({0, 0}, {10, 0}, {5, -5}, {5, 0}), (Point{5, 0}));
  EXPECT_FALSE(lineIntersection({0, 0}, {10, 0}, {0, 1}, {10, 1}));

  // The last argument limits the crossings to the segment. They come in order from its first point
  // to its second.
  auto crossings = lineCircleIntersections({-2000, 0}, {2000, 0}, {0, 0}, 1000, true);
  ASSERT_EQ(crossings.size(), 2u);
  EXPECT_NEAR(crossings[0].x, -1000, 1e-9);
  EXPECT_NEAR(crossings[1].x, 1000, 1e-9);
  EXPECT_EQ(lineCircleIntersections({-2000, 0}, {-1500, 0}, {0, 0}, 1000, true).size(), 0u);
  EXPECT_EQ(lineCircleIntersections({-2000, 0}, {-1500, 0}, {0, 0}, 1000, false).size(), 2u);
  // The line only touches the circle at its top, and the double root is reported as one point.
  EXPECT_EQ(lineCircleIntersections({-2000, 1000}, {2000, 1000}, {0, 0}, 1000, false).size(), 1u);
}

TEST(Measuring, LengthsAreasAndParallelDistance) {
  const std::vector<Point> path{{0, 0}, {1000, 0}, {1000, 1000}};
  EXPECT_DOUBLE_EQ(polyLength(path, false), 2000);
  const std::vector<Point> square{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
  EXPECT_DOUBLE_EQ(polyArea(square) / 1e6, 1.0);
  EXPECT_DOUBLE_EQ(polyLength(square, true), 4000);
  EXPECT_EQ(gravityPoint(square), (Point{500, 500}));
  // The segments run in opposite directions and share no height, so this is the distance between
  // the endless lines, not between the nearest ends.
  EXPECT_DOUBLE_EQ(*parallelDistance({0, 0}, {0, 10000}, {6000, 20000}, {6000, 15000}), 6000);
  // Lines that coincide are still parallel: the result is 0, not empty.
  EXPECT_DOUBLE_EQ(*parallelDistance({0, 0}, {0, 10000}, {0, 0}, {0, 10000}), 0);
  EXPECT_DOUBLE_EQ(dist({0, 0}, {1000.5, 0}), 1000.5);
}

TEST(ElementLength, LinesAndArcsAcrossZero) {
  Element arc;
  arc.type = ElementType::Arc;
  arc.points = {{0, 0}};
  arc.radius = 1000;
  arc.startAngle = 350;
  arc.endAngle = 10;
  // The sweep is 20 degrees across zero; plain end minus start would give -340.
  EXPECT_NEAR(elementLength(arc), 3.141592654 * 1000 * 2 * 20 / 360, 1e-9);
  EXPECT_NEAR(elementLength(arc), 349.07, 0.005);
  const auto ends = elementEndPoints(arc);
  ASSERT_TRUE(ends);
  // The pair keeps the arc's direction: the start at 350 degrees lies below the x axis, the end at
  // 10 above it.
  EXPECT_NEAR(ends->first.y, -173.648, 1e-3);
  EXPECT_NEAR(ends->second.y, 173.648, 1e-3);
  Element line;
  line.type = ElementType::Line;
  line.points = {{0, 0}, {3, 4}};
  EXPECT_DOUBLE_EQ(elementLength(line), 5);
  EXPECT_EQ(elementEndPoints(line)->second, (Point{3, 4}));
  Element text;
  text.type = ElementType::Text;
  EXPECT_FALSE(elementEndPoints(text));
}

}  // namespace
}  // namespace platform::cad::geom
