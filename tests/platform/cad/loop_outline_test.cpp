// The outline a ring of boundary figures closes, drawn as new elements, and the centre of
// gravity of such a ring: lines running on past the corners, a line and an arc, two lines along
// one line.
#include "platform/cad/loop_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/cad/geom.h"

namespace {

using namespace platform::cad;

struct Ring {
  Document doc;
  ElementNo line(Point a, Point b) { return doc.addLine(a, b); }
  std::vector<Point> ends(ElementNo no) const {
    const Element* e = doc.element(no);
    if (e->type == ElementType::Line) return e->points;
    const Point c = e->points[0];
    return {geom::angPos(c, e->startAngle, e->radius), geom::angPos(c, e->endAngle, e->radius)};
  }
};

bool near(Point a, Point b, double tol = 1e-6) { return geom::dist(a, b) <= tol; }

TEST(BoundaryOutline, LinesRunningOnPastTheCornersGiveTheFaceBetweenThem) {
  Ring r;
  const ElementNo bottom = r.line({-1000, 0}, {7000, 0}), right = r.line({6000, -1000}, {6000, 5000});
  const ElementNo top = r.line({7000, 4000}, {-1000, 4000}), left = r.line({0, 5000}, {0, -1000});
  for (const std::vector<ElementNo>& order : {std::vector<ElementNo>{bottom, right, top, left},
                                              std::vector<ElementNo>{left, top, right, bottom}}) {
    const std::size_t before = r.doc.elementCount();
    const auto made = geom::makeLoopOutline(r.doc, order, -0.9);
    ASSERT_EQ(made.size(), 4u);
    EXPECT_EQ(r.doc.elementCount(), before + 4);
    // Each new line runs between two corners of the 6000 x 4000 face.
    for (const ElementNo no : made) {
      const auto e = r.ends(no);
      for (const Point p : e)
        EXPECT_TRUE(near(p, {0, 0}) || near(p, {6000, 0}) || near(p, {6000, 4000}) || near(p, {0, 4000}));
      EXPECT_GT(geom::dist(e[0], e[1]), 3999);
    }
    const auto c = geom::gravPointOfElements(r.doc, made);
    ASSERT_TRUE(c);
    EXPECT_TRUE(near(*c, {3000, 2000}));
    r.doc.remove(made);
  }
  // The boundary figures themselves have the same centre.
  const auto c = geom::gravPointOfElements(r.doc, {bottom, right, top, left});
  ASSERT_TRUE(c);
  EXPECT_TRUE(near(*c, {3000, 2000}));
}

TEST(BoundaryOutline, TwoFiguresKeepTheAreaLeftOfTheFirstAsDrawn) {
  // A line left to right and the lower half circle under it: the half disc lies right of the
  // line as drawn, so the line first closes nothing; the arc first (counter-clockwise) does.
  Ring r;
  const ElementNo l = r.line({-1000, 0}, {7000, 0});
  const ElementNo a = r.doc.addArc({3000, 0}, 3000, 180, 360);
  const std::size_t before = r.doc.elementCount();
  EXPECT_TRUE(geom::makeLoopOutline(r.doc, {l, a}, -0.9).empty());
  EXPECT_EQ(r.doc.elementCount(), before) << "nothing is left of a failed outline";
  EXPECT_FALSE(geom::boundaryCorners(r.doc, {l, a}, 0.9, true));
  ASSERT_TRUE(geom::boundaryCorners(r.doc, {l, a}, 0.9, false)) << "without the side rule the ring is there";
  const auto made = geom::makeLoopOutline(r.doc, {a, l}, -0.9);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(r.doc.element(made[0])->type, ElementType::Arc);
  EXPECT_EQ(r.doc.element(made[1])->type, ElementType::Line);
  const auto c = geom::gravPointOfElements(r.doc, made);
  ASSERT_TRUE(c);
  EXPECT_NEAR(c->x, 3000, 1e-6);
  EXPECT_NEAR(c->y, -4 * 3000 / (3 * std::numbers::pi), 5);  // the half disc's centre, followed in 5° steps
}

TEST(BoundaryOutline, TwoLinesAlongOneLineBecomeOneEdge) {
  Ring r;
  const ElementNo a = r.line({0, 0}, {3000, 0}), b = r.line({3000, 0}, {6000, 0});
  const ElementNo right = r.line({6000, -1000}, {6000, 7000}), top = r.line({7000, 6000}, {-1000, 6000});
  const ElementNo left = r.line({0, 7000}, {0, -1000});
  const auto made = geom::makeLoopOutline(r.doc, {a, b, right, top, left}, -0.9);
  ASSERT_EQ(made.size(), 4u);
  const auto bottom = r.ends(made[0]);
  EXPECT_TRUE(near(bottom[0], {0, 0}));
  EXPECT_TRUE(near(bottom[1], {6000, 0}));
}

TEST(BoundaryOutline, FiguresThatCloseNothing) {
  Ring r;
  const ElementNo a = r.line({0, 0}, {6000, 0}), b = r.line({0, 1000}, {6000, 1000});
  const ElementNo c = r.line({0, 0}, {0, 1000});
  const ElementNo text = r.doc.addText({0, 0}, "x");
  struct Case {
    const char* what;
    std::vector<ElementNo> figures;
  };
  const Case cases[] = {{"two parallel lines", {a, b}},
                        {"one figure", {a}},
                        {"a text among them", {a, c, text}},
                        {"a missing element", {a, c, 9999}},
                        {"three lines through one corner", {a, c, r.line({-10, -10}, {10, 10})}}};
  for (const Case& k : cases) {
    const std::size_t before = r.doc.elementCount();
    EXPECT_TRUE(geom::makeLoopOutline(r.doc, k.figures, -0.9).empty()) << k.what;
    EXPECT_EQ(r.doc.elementCount(), before) << k.what;
    EXPECT_FALSE(geom::gravPointOfElements(r.doc, k.figures)) << k.what;
  }
  // One closed polygon is an area by itself.
  const ElementNo poly = r.doc.addPoly({{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}, {0, 0}}, true);
  const auto g = geom::gravPointOfElements(r.doc, {poly});
  ASSERT_TRUE(g);
  EXPECT_TRUE(near(*g, {1000, 1000}));
}

}  // namespace
