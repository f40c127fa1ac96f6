/*
 * Checks geometry on whole drawing elements: angles, crossings, nearest points, areas, joined
 * outlines and offsets, then the Document edits in the same field. The small builders make bare
 * elements for the free functions, which need no Document. The Document tests name elements by
 * number instead, and read what an edit touched from updatedElements(), so that call must follow
 * the edit it reports on.
 */
#include "platform/cad/element_geom.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/cad/document.h"
#include "platform/cad/geom.h"

namespace platform::cad::geom {
namespace {

Element line(Point a, Point b) {
  Element e;
  e.type = ElementType::Line;
  e.points = {a, b};
  return e;
}

// Angles are in degrees, counter-clockwise from s to t, so s may be the larger: 350 to 10 is a 20
// degree arc across zero.
Element arc(Point c, double r, double s, double t) {
  Element e;
  e.type = ElementType::Arc;
  e.points = {c};
  e.radius = r;
  e.startAngle = s;
  e.endAngle = t;
  return e;
}

// The first corner is not repeated at the end; the closed flag supplies the fourth side.
Element square(double side) {
  Element e;
  e.type = ElementType::Polygon;
  e.closed = true;
  e.points = {{0, 0}, {side, 0}, {side, side}, {0, side}};
  return e;
}

// Order counts as well as position. A size mismatch ends this helper before the loop can index
// past the shorter list, but the calling test runs on.
void expectPoints(const std::vector<Point>& got, const std::vector<Point>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-6) << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-6) << i;
  }
}

TEST(LineElements, AngleAndParallelTest) {
  const Element a = line({0, 0}, {0, -10}), b = line({5, 5}, {5, 100}), c = line({0, 0}, {10, 0});
  EXPECT_DOUBLE_EQ(lineAngle(&a), 270);
  // Null and non-lines give 0, which is also the angle of a line pointing right, so 0 alone does
  // not prove a valid line.
  EXPECT_EQ(lineAngle(nullptr), 0);
  const Element round = arc({0, 0}, 1, 0, 90);
  EXPECT_EQ(lineAngle(&round), 0);
  // One line points down and the other up: opposite directions still count as parallel.
  EXPECT_EQ(chkElmParaPerp(&a, &b), 0);
  EXPECT_EQ(chkElmParaPerp(&a, &c), 1);
  EXPECT_EQ(chkElmParaPerp(&a, &round), -1);
  EXPECT_EQ(chkElmParaPerp(&a, nullptr), -1);
}

TEST(IntersectElements, DrawnAndExtendedCrossings) {
  auto x = intersectElements(line({0, 0}, {10, 0}), line({5, -5}, {5, 5}));
  expectPoints(x.drawn, {{5, 0}});
  EXPECT_TRUE(x.extended.empty());
  // The second line stops at y = -1 and the first at x = 10, so their crossing lies past an end of
  // both.
  x = intersectElements(line({0, 0}, {10, 0}), line({20, -5}, {20, -1}));
  EXPECT_TRUE(x.drawn.empty());
  expectPoints(x.extended, {{20, 0}});
  // A quarter arc crosses the x axis line at (1000, 0) as drawn, at (-1000, 0) only as a circle.
  x = intersectElements(arc({0, 0}, 1000, 0, 90), line({-2000, 0}, {2000, 0}));
  expectPoints(x.drawn, {{1000, 0}});
  expectPoints(x.extended, {{-1000, 0}});
  // An arc across 0 degrees.
  x = intersectElements(arc({0, 0}, 1000, 350, 10), line({0, 0}, {2000, 0}));
  expectPoints(x.drawn, {{1000, 0}});
  // A line through a square crosses two sides; the corner it meets is counted once.
  x = intersectElements(square(1000), line({-500, 500}, {1500, 500}));
  // The crossings come in the order of the square's sides, right before left, although the line
  // runs from left to right.
  expectPoints(x.drawn, {{1000, 500}, {0, 500}});
  x = intersectElements(square(1000), line({-1, -1}, {2000, 2000}));
  expectPoints(x.drawn, {{0, 0}, {1000, 1000}});
  Element text;
  text.type = ElementType::Text;
  text.points = {{0, 0}};
  EXPECT_TRUE(intersectElements(text, square(10)).drawn.empty());
}

TEST(NearestOnElement, WithinOrOnTheExtension) {
  auto on = nearestOnElement(line({0, 0}, {10, 0}), {3, 4});
  ASSERT_TRUE(on);
  EXPECT_EQ(on->point, (Point{3, 0}));
  EXPECT_EQ(on->where, 0);
  on = nearestOnElement(line({0, 0}, {10, 0}), {13, 4});
  EXPECT_EQ(on->where, 1);
  // The circle's nearest point is at 270 degrees, outside the 0 to 90 sweep, so it is reported as
  // on the extension.
  on = nearestOnElement(arc({0, 0}, 1000, 0, 90), {0, -2000});
  EXPECT_NEAR(on->point.y, -1000, 1e-9);
  EXPECT_EQ(on->where, 1);
  on = nearestOnElement(square(1000), {500, 1200});
  EXPECT_EQ(on->point, (Point{500, 1000}));
  // From the centre every point of the arc is equally far, so there is no nearest one.
  EXPECT_FALSE(nearestOnElement(arc({0, 0}, 1000, 0, 90), {0, 0}));
}

TEST(AreaOfElement, ClosedPolygonsFillsAndCircles) {
  const auto a = areaOfElement(square(1000));
  ASSERT_TRUE(a);
  EXPECT_DOUBLE_EQ(a->area, 1e6);
  EXPECT_DOUBLE_EQ(a->perimeter, 4000);
  EXPECT_EQ(a->centre, (Point{500, 500}));
  Element open = square(1000);
  open.closed = false;
  EXPECT_FALSE(areaOfElement(open));
  Element circle;
  circle.type = ElementType::Circle;
  circle.points = {{1, 1}};
  circle.radius = 1;
  EXPECT_NEAR(areaOfElement(circle)->area, 3.14159265, 1e-8);
}

TEST(EditMove, MovesTurnsAndCopiesWithTheUndoJournal) {
  Document d;
  const ElementNo l = d.addLine({0, 0}, {1000, 0});
  const ElementNo a = d.addArc({0, 0}, 100, 0, 90);
  // Set after the adds, so that undo takes back the move but keeps both elements.
  d.setUndoPoint();
  // The unknown 999 is skipped and not counted. The turn comes before the shift: (1000, 0) turned
  // by 90 is (0, 1000), then (10, 10) is added.
  EXPECT_EQ(d.editMove({l, a, 999}, {0, 0}, 90, 1, false, false, {10, 10}), 2);
  EXPECT_EQ(d.updatedElements(), (std::vector<ElementNo>{l, a}));
  EXPECT_NEAR(d.element(l)->points[1].x, 10, 1e-9);
  EXPECT_NEAR(d.element(l)->points[1].y, 1010, 1e-9);
  EXPECT_NEAR(d.element(a)->startAngle, 90, 1e-9);
  EXPECT_NEAR(d.element(a)->endAngle, 180, 1e-9);
  ASSERT_TRUE(d.undo());
  EXPECT_EQ(d.element(l)->points[1], (Point{1000, 0}));
  // Copies, mirrored: the arc from 0 to 90 becomes the arc from -90 (270) to 0.
  d.setCurrentGroup("7#2");
  EXPECT_EQ(d.editMove({l, a}, {0, 0}, 0, 2, true, true, {0, 0}), 2);
  const auto made = d.updatedElements();
  EXPECT_EQ(d.elementCount(), 4u);
  EXPECT_EQ(d.element(made[0])->points[1], (Point{2000, 0}));
  EXPECT_EQ(d.element(made[0])->group, "7#2");
  EXPECT_NEAR(d.element(made[1])->startAngle, 270, 1e-9);
  EXPECT_NEAR(d.element(made[1])->endAngle, 0, 1e-9);
  EXPECT_DOUBLE_EQ(d.element(made[1])->radius, 200);
  // A scale of 0 would collapse the element, so nothing is edited.
  EXPECT_EQ(d.editMove({l}, {0, 0}, 0, 0, false, false, {0, 0}), 0);
}

TEST(LoopOutline, JoinsEndsInAnyOrderAndDirection) {
  // A D shape: three lines and a half circle, the pieces shuffled and one reversed.
  const Element bottom = line({0, 0}, {1000, 0}), left = line({0, 2000}, {0, 0}), top = line({1000, 2000}, {0, 2000});
  const Element round = arc({1000, 1000}, 1000, 270, 90);
  const auto loop = loopOutline({&top, &bottom, &round, &left}, 0.01);
  ASSERT_TRUE(loop);
  // The rectangle gives 2e6 and the half disc about 1.571e6. The 36 chords cut off about 1993,
  // just inside the tolerance of 2000, so coarser steps would fail here.
  EXPECT_NEAR(polyArea(*loop), 2e6 + 3.14159265 * 1e6 / 2, 2e3);  // the arc in 5 degree steps
  // Inside thanks to the arc's bulge; a straight side at x = 1000 would leave this point out.
  EXPECT_TRUE(pointInPoly({1900, 1000}, *loop));
  EXPECT_FALSE(pointInPoly({-10, 1000}, *loop));
  EXPECT_FALSE(loopOutline({&top, &bottom, &left}, 0.01));  // open
  EXPECT_FALSE(loopOutline({}, 0.01));
  Element text;
  text.type = ElementType::Text;
  EXPECT_FALSE(loopOutline({&text}, 0.01));
}

TEST(LoopOutline, AClosedPolygonOrACircleIsALoopOfItsOwn) {
  const Element box = square(1000);
  const auto loop = loopOutline({&box}, 0.01);
  ASSERT_TRUE(loop);
  EXPECT_EQ(loop->size(), 4u);
  EXPECT_NEAR(polyArea(*loop), 1e6, 1e-6);
  Element ring;
  ring.type = ElementType::Circle;
  ring.points = {{0, 0}};
  ring.radius = 1000;
  const auto round = loopOutline({&ring}, 0.01);
  ASSERT_TRUE(round);
  EXPECT_NEAR(polyArea(*round), 3.14159265e6, 2e4);  // 72 straight pieces
  ring.radius = 0;
  EXPECT_FALSE(loopOutline({&ring}, 0.01));
}

TEST(OffsetElement, LinesSidewaysPolygonsGrown) {
  auto moved = offsetElement(line({0, 0}, {1000, 0}), 100);
  ASSERT_TRUE(moved);
  // A positive distance moves a line to the left of its direction, here upwards.
  EXPECT_EQ(moved->points[0], (Point{0, 100}));
  moved = offsetElement(square(1000), -100);
  ASSERT_TRUE(moved);
  EXPECT_NEAR(polyArea(moved->points), 800.0 * 800.0, 1e-3);
  // Moving opposite sides 600 inwards needs 1200 of the 1000 available, so no polygon is left.
  EXPECT_FALSE(offsetElement(square(1000), -600));
  EXPECT_FALSE(offsetElement(arc({0, 0}, 1, 0, 90), 1));
}

TEST(DocumentFigures, FillsAndPointsInsideTheFigureOfElements) {
  Document d;
  const ElementNo a = d.addLine({0, 0}, {1000, 0}), b = d.addLine({1000, 0}, {1000, 1000}),
                  c = d.addLine({1000, 1000}, {0, 1000}), e = d.addLine({0, 1000}, {0, 0});
  EXPECT_TRUE(d.pointInElements({a, b, c, e}, {500, 500}, 0.01));
  // Without the fourth side the lines enclose nothing, so even a point in the middle is not
  // inside.
  EXPECT_FALSE(d.pointInElements({a, b, c}, {500, 500}, 0.01));
  const ElementNo fill = d.fillElements({a, b, c, e}, 4, 0.01);
  ASSERT_NE(fill, 0);
  EXPECT_EQ(d.element(fill)->type, ElementType::Fill);
  EXPECT_EQ(d.element(fill)->attr.lineColor, 4);
  EXPECT_EQ(d.fillElements({a, b}, 4, 0.01), 0);
  // Both a line and a fill can be offset in one call; the unknown number is left out of the count.
  EXPECT_EQ(d.editOffset({a, fill, 999}, 10), 2);
  EXPECT_EQ(d.element(d.updatedElements()[0])->points[0], (Point{0, 10}));
}

}  // namespace
}  // namespace platform::cad::geom
