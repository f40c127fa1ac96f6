/*
 * Checks how reference lines drawn on a plan become footings, following the data from tables to
 * placement. collectOutlines walks from picked elements to closed outlines, analyseShape reduces
 * an outline to a class and two sizes, matchSpList looks for a section of those sizes in the
 * storey's list, and fitShapeAngle tells how that section has to be turned and mirrored. The shape
 * functions take outlines whose last point repeats the first. Sections are put straight into the
 * ConvertPlan's data before the call that reads them.
 */
#include "planeditor/model/reference/member_convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "planeditor/model/member/placement.h"
#include "planeditor/model/reference/footing_shapes.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"
#include "tests/planeditor/model/reference/convert_plan.h"

namespace planeditor::model::reference {
namespace {

namespace cad = platform::cad;
namespace mm = planeditor::model::member;
using cad::ElementNo;
using cad::Point;
using testing::ConvertPlan;

// The tables below give bare corners, so this adds the repeated point. The list must not be empty,
// since front() of an empty vector is undefined.
std::vector<Point> closed(std::vector<Point> p) {
  p.push_back(p.front());
  return p;
}

bool near(Point a, Point b, double tol = 1e-6) { return cad::geom::dist(a, b) < tol; }

// --- Tables ------------------------------------------------------------------------------------------------

TEST(ConvertTables, GridPointsAndTheStoreysEntries) {
  ConvertPlan plan;
  const auto grid = collectCrosp(plan.context.plan);
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->size(), 4u);
  for (const GridPoint& g : *grid) EXPECT_NE(g.id, 0);

  ConvertPlan bare(false);
  EXPECT_EQ(collectCrosp(bare.context.plan)->size(), 0u) << "no points: empty, not a failure";

  auto& footings = plan.context.data.sections[start::kFootingList];
  auto other = ConvertPlan::entry("F", "F9", 900, 900);
  // The entry of storey 0 stands first to show that it neither appears in the result nor uses up a
  // number. For storey 1, F1 gives 1, F2 gives 2, the second F1 gives 1 again by its mark although
  // its sizes differ, and 未 gives -999.
  other.floorIdx = 0;
  footings = {other, ConvertPlan::entry("F", "F1", 2000, 1500), ConvertPlan::entry("F", "F2", 1000, 1000),
              ConvertPlan::entry("F", "F1", 3000, 3000), ConvertPlan::entry("F", "未", 1, 1)};
  EXPECT_EQ(collectFloorSpList(plan.context.data, mm::kFoundation, 1), (std::vector<int>{1, 2, 1, -999}));
  EXPECT_TRUE(collectFloorSpList(plan.context.data, mm::kPillar, 1).empty());
}

TEST(ConvertTables, UndefinedSectionAndLevelAndTally) {
  // A footing keeps its second size in slot 2, whereas kind 7 further down holds its two sizes
  // side by side as {400, 800}. Code that reads footing sizes has to use slots 0 and 2.
  const auto f = undefinedSection(mm::kFoundation, "F", 2000, 1500);
  EXPECT_EQ(f.mark, "未");
  EXPECT_EQ(f.type, 1);
  EXPECT_EQ(f.sizes[0], 2000);
  EXPECT_EQ(f.sizes[2], 1500);
  EXPECT_EQ(undefinedSection(7, "G", 400, 800).sizes, (std::vector<double>{400, 800}));
  EXPECT_EQ(footingLevelText(1500), "-1500");
  EXPECT_EQ(footingLevelText(0), "0");
  EXPECT_EQ(footingLevelText(2750.5), "-2750.5");
  ConvertTally t;
  t.made = 2;
  EXPECT_EQ(tallyMessage("独立基礎", t), "独立基礎を 2 件作成しました。");
  // The undefined one is part of the 2 made, not added to them, so the total in the first sentence
  // stays 2. The reasons for figures not made appear once their counts are above zero.
  t.undefinedMade = 1, t.occupied = 1, t.noSection = 2;
  EXPECT_EQ(tallyMessage("柱", t),
            "柱を 2 件作成しました（うち未定義 1 件）。\n作成しなかった図形:\n　交点に既に部材があるもの 1 件\n"
            "　該当する断面がないもの（「未定義」作成不可） 2 件");
}

// --- Tracing -----------------------------------------------------------------------------------------------

TEST(OutlineTrace, ClosedFiguresOfLines) {
  {
    ConvertPlan plan;
    const auto lines = plan.rect({1000, 1000}, 2000, 1500);
    for (const ElementNo start : lines) {
      const auto out = collectOutlines(plan.context, {start});
      ASSERT_EQ(out.size(), 1u) << "from line " << start;
      EXPECT_EQ(out[0].points.size(), 5u);
      EXPECT_EQ(out[0].points.front(), out[0].points.back());
      EXPECT_NEAR(cad::geom::polyArea(out[0].points), 2000 * 1500, 1e-6);
    }
  }
  struct Case {
    const char* what;
    std::vector<std::pair<Point, Point>> lines;
    std::size_t outlines;
  };
  // The rows bracket how far apart two ends may lie. In the first, (997, 0) to (1000, 3) is about
  // 4.2 and closes; in the last, (990, 0) to (1000, 10) is about 14.1 and does not.
  const Case cases[] = {
      {"gaps of 3 at the corners close on the line ends",
       {{{3, 0}, {997, 0}}, {{1000, 3}, {1000, 997}}, {{997, 1000}, {3, 1000}}, {{0, 997}, {0, 3}}},
       1},
      {"an end 2 short of the extensions' crossing",
       {{{0, 0}, {997, 0}}, {{1000, 2}, {1000, 1000}}, {{1000, 1000}, {0, 1000}}, {{0, 1000}, {0, 0}}},
       1},
      {"an open figure", {{{0, 0}, {1000, 0}}, {{1000, 0}, {1000, 1000}}, {{1000, 1000}, {0, 1000}}}, 0},
      {"ends too far apart", {{{0, 0}, {990, 0}}, {{1000, 10}, {1000, 1000}}, {{1000, 1000}, {0, 1000}}, {{0, 1000}, {0, 0}}}, 0},
  };
  for (const Case& c : cases) {
    ConvertPlan plan;
    ElementNo first = 0;
    for (const auto& [a, b] : c.lines) {
      const ElementNo no = plan.line(a, b);
      if (!first) first = no;
    }
    EXPECT_EQ(collectOutlines(plan.context, {first}).size(), c.outlines) << c.what;
  }
}

TEST(OutlineTrace, OnlyLinesThatLookAlikeAndTwoElementsDoNotClose) {
  // One side in another colour: the walk does not take it.
  ConvertPlan other;
  std::vector<ElementNo> mixed;
  mixed.push_back(other.line({0, 0}, {1000, 0}));
  mixed.push_back(other.line({1000, 0}, {1000, 1000}));
  mixed.push_back(other.line({1000, 1000}, {0, 1000}, 3));
  mixed.push_back(other.line({0, 1000}, {0, 0}));
  EXPECT_TRUE(collectOutlines(other.context, {mixed[0]}).empty());

  ConvertPlan two;
  auto& ref = two.context.reference;
  // The two open polylines together bound a full square, meeting at (1000, 1000) and (0, 0), so
  // geometry alone would close them; the number of elements is what refuses the chain.
  const ElementNo a = ref.addPoly({{0, 0}, {1000, 0}, {1000, 1000}}, false);
  ref.addPoly({{1000, 1000}, {0, 1000}, {0, 0}}, false);
  EXPECT_TRUE(collectOutlines(two.context, {a}).empty()) << "a chain needs three elements";

  ConvertPlan poly;
  const ElementNo p = poly.context.reference.addPoly(closed({{0, 0}, {800, 0}, {800, 600}, {0, 600}}), true);
  const auto out = collectOutlines(poly.context, {p});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].points.size(), 5u);
}

TEST(OutlineTrace, NestedAndRepeatedFigures) {
  // Both orders are tried because the result depends on them: the outline picked first survives,
  // with area 1e6 when the small one leads and 16e6 when the big one does.
  for (const bool smallFirst : {true, false}) {
    ConvertPlan plan;
    const auto big = plan.rect({0, 0}, 4000, 4000);
    const auto small = plan.rect({0, 0}, 1000, 1000);
    const auto out = collectOutlines(plan.context, smallFirst ? std::vector{small[0], big[0]} : std::vector{big[0], small[0]});
    ASSERT_EQ(out.size(), 1u);
    // The first figure's centre lies in the other: the other goes.
    EXPECT_NEAR(cad::geom::polyArea(out[0].points), smallFirst ? 1e6 : 16e6, 1e-3) << smallFirst;
  }
  ConvertPlan plan;
  const auto a = plan.rect({0, 0}, 1000, 1000);
  const auto b = plan.rect({5000, 0}, 1000, 1000);
  const auto out = collectOutlines(plan.context, {a[0], b[0], a[2]});
  EXPECT_EQ(out.size(), 2u) << "the second walk round the first figure is dropped";
}

// --- Shapes ------------------------------------------------------------------------------------------------

TEST(FootingShapes, ClassesSizesAndDegenerateFigures) {
  struct Case {
    const char* what;
    std::vector<Point> corners;
    std::optional<int> shapeClass;
    double a = 0, b = 0;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The class equals the number of corners, but the sizes depend on the shape. The quadrilateral
  // that is no rectangle gives its first side, 2000, and a slanting side, sqrt(500² + 1000²) or
  // about 1118. The octagon gives its box, 2000 by 1500, not its straight sides of 1400 and 900.
  const Case cases[] = {
      {"rectangle", {{0, 0}, {2000, 0}, {2000, 1500}, {0, 1500}}, 4, 2000, 1500},
      {"other quadrilateral", {{0, 0}, {2000, 0}, {1500, 1000}, {500, 1000}}, 4, 2000, std::hypot(500, 1000)},
      {"right triangle: the side after the right angle first", {{0, 0}, {1200, 0}, {0, 900}}, 3, 1200, 900},
      {"triangle without a right angle", {{0, 0}, {1200, 0}, {300, 900}}, std::nullopt},
      {"cut rectangle", {{0, 0}, {2000, 0}, {2000, 1000}, {1500, 1500}, {0, 1500}}, 5, 1500, 2000},
      {"octagon", {{300, 0}, {1700, 0}, {2000, 300}, {2000, 1200}, {1700, 1500}, {300, 1500}, {0, 1200}, {0, 300}}, 8, 2000, 1500},
      {"octagon starting at a slanting side: the box along its straight sides",
       {{0, 300}, {300, 0}, {1700, 0}, {2000, 300}, {2000, 1200}, {1700, 1500}, {300, 1500}, {0, 1200}}, 8, 2000, 1500},
      {"pentagon without two right-angled sides", {{0, 0}, {1000, 0}, {1300, 800}, {500, 1300}, {-300, 800}}, std::nullopt},
      {"zero-length side", {{0, 0}, {1000, 0}, {1000, 0}, {0, 1000}}, std::nullopt},
      {"collinear corners", {{0, 0}, {500, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, std::nullopt},
      {"not a number", {{0, 0}, {nan, 0}, {1000, 1000}, {0, 1000}}, std::nullopt},
      {"heptagon", {{0, 0}, {1000, 0}, {1500, 500}, {1500, 1000}, {1000, 1500}, {0, 1500}, {-500, 700}}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto s = analyseShape(closed(c.corners));
    // This has to stop the test: a figure accepted against expectation would get past the check
    // for an empty result and dereference the row's empty shapeClass.
    ASSERT_EQ(s.has_value(), c.shapeClass.has_value()) << c.what;
    if (!s) continue;
    EXPECT_EQ(s->shapeClass, *c.shapeClass) << c.what;
    EXPECT_NEAR(s->a, c.a, 1e-6) << c.what;
    EXPECT_NEAR(s->b, c.b, 1e-6) << c.what;
    EXPECT_EQ(s->rect[0], s->rect[4]) << c.what;
  }
  // A triangle is completed to a rectangle: with the right angle at (0, 0) and legs of 1200 and
  // 900, the missing corner is (1200, 0) + (0, 900) = (1200, 900).
  const auto tri = analyseShape(closed({{0, 0}, {1200, 0}, {0, 900}}));
  EXPECT_TRUE(near(tri->rect[3], {1200, 900})) << "the triangle's fourth corner";
}

TEST(FootingShapes, SectionMatching) {
  ConvertPlan plan;
  // A reference into the plan's data, so each assignment to list below replaces the sections that
  // the next matchSpList call reads.
  auto& list = plan.context.data.sections[start::kFootingList];
  const auto rect = closed({{0, 0}, {2000, 0}, {2000, 1500}, {0, 1500}});
  const auto shape = *analyseShape(rect);
  struct Case {
    const char* what;
    std::vector<start::SectionEntry> entries;
    // Position in entries, counted from 0, or -1 when nothing fits.
    int expected;
  };
  // The tolerance is strict: 2014.9 against 2000 is 14.9 off and fits, 2015 is 15 off and does
  // not. In the first row both entries fit, but F2 wins because its size 1 of 2000 lies along the
  // side from (0, 0) to (2000, 0).
  const Case cases[] = {
      {"either order: the one whose size 1 runs along the horizontal first side",
       {ConvertPlan::entry("F", "F1", 1500, 2000), ConvertPlan::entry("F", "F2", 2000, 1500)}, 1},
      {"the same the other way round", {ConvertPlan::entry("F", "F2", 2000, 1500), ConvertPlan::entry("F", "F1", 1500, 2000)}, 0},
      {"14.9 off fits", {ConvertPlan::entry("F", "F1", 2014.9, 1485.1)}, 0},
      {"15 off does not", {ConvertPlan::entry("F", "F1", 2015, 1500)}, -1},
      {"a triangle entry does not fit a rectangle", {ConvertPlan::entry("F", "F3", 2000, 1500, 3)}, -1},
      {"an entry of another storey", {[] { auto e = ConvertPlan::entry("F", "F1", 2000, 1500); e.floorIdx = 0; return e; }()}, -1},
      {"equal entries resolve to the first",
       {ConvertPlan::entry("F", "F1", 2000, 1500), ConvertPlan::entry("F", "F1", 2000, 1500)}, 0},
  };
  for (const Case& c : cases) {
    list = c.entries;
    EXPECT_EQ(matchSpList(plan.context.data, 1, rect, shape), c.expected) << c.what;
  }
  // A regular hexagon has twin sides: an earlier type 9 is chosen, a later type 8 replaces it.
  std::vector<Point> hex;
  for (int i = 0; i < 6; ++i)
    hex.push_back(cad::geom::angPos({0, 0}, 60.0 * i, 1000));
  const auto hexShape = analyseShape(closed(hex));
  ASSERT_TRUE(hexShape);
  EXPECT_EQ(hexShape->shapeClass, 6);
  // The sizes are taken from the analysed shape, so both entries fit exactly and their types alone
  // decide.
  list = {ConvertPlan::entry("F", "H9", hexShape->a, hexShape->b, 9), ConvertPlan::entry("F", "H8", hexShape->a, hexShape->b, 8)};
  EXPECT_EQ(matchSpList(plan.context.data, 1, closed(hex), *hexShape), 1);
  list = {ConvertPlan::entry("F", "H9", hexShape->a, hexShape->b, 9)};
  EXPECT_EQ(matchSpList(plan.context.data, 1, closed(hex), *hexShape), 0);

  // The first side decides between candidates of rectangles and triangles only; a cut rectangle
  // or an octagon takes the first candidate, though its first side (horizontal, 1500) has the
  // size 1 of the second.
  struct Other {
    const char* what;
    std::vector<Point> corners;
    int type;
  };
  // The entries below have corner sizes of 500 by 500, while this octagon's corners are cut by
  // 250. It is matched all the same, so the fit rests on the overall sizes.
  const Other others[] = {
      {"cut rectangle", {{0, 0}, {1500, 0}, {1500, 2000}, {500, 2000}, {0, 1500}}, 5},
      {"octagon", {{250, 0}, {1750, 0}, {2000, 250}, {2000, 1250}, {1750, 1500}, {250, 1500}, {0, 1250}, {0, 250}}, 10},
  };
  for (const Other& o : others) {
    const auto s = analyseShape(closed(o.corners));
    ASSERT_TRUE(s) << o.what;
    list = {ConvertPlan::entry("F", "A", 2000, 1500, o.type, 500, 500), ConvertPlan::entry("F", "B", 1500, 2000, o.type, 500, 500)};
    EXPECT_EQ(matchSpList(plan.context.data, 1, closed(o.corners), *s), 0) << o.what;
  }
}

TEST(FootingShapes, TurnAndMirror) {
  const auto rect = closed({{0, 0}, {2000, 0}, {2000, 1500}, {0, 1500}});
  const auto shape = *analyseShape(rect);
  auto fit = fitShapeAngle(ConvertPlan::entry("F", "F1", 2000, 1500), rect, shape);
  ASSERT_TRUE(fit);
  EXPECT_NEAR(fit->angle, 0, 1e-9) << "the first side has size 1: its folded direction";
  EXPECT_TRUE(near(fit->centre, {1000, 750}));
  fit = fitShapeAngle(ConvertPlan::entry("F", "F1", 1500, 2000), rect, shape);
  EXPECT_NEAR(fit->angle, 270, 1e-9) << "the first side has size 2: its direction (180) plus 90";

  // Shapes other than rectangles: the section's drawn corners land on the outline's.
  struct Case {
    const char* what;
    start::SectionEntry section;
    std::vector<Point> corners;
  };
  // The drawn triangle has its right angle at the lower left, 1200 to the right and 900 up. Turned
  // by 90 degrees it runs 1200 up and 900 to the left, as in the second row. In the third the 900
  // leg runs down, which no turn can bring about, so a mirror is needed. The cut is 500 along x
  // but 400 along y, so that swapping the two would show.
  const Case cases[] = {
      {"triangle as drawn", ConvertPlan::entry("F", "T", 1200, 900, 3), {{-600, 450}, {600, -450}, {-600, -450}}},
      {"triangle turned", ConvertPlan::entry("F", "T", 1200, 900, 3), {{0, 0}, {0, 1200}, {-900, 0}}},
      {"triangle mirrored", ConvertPlan::entry("F", "T", 1200, 900, 3), {{-600, -450}, {600, 450}, {-600, 450}}},
      {"cut rectangle", ConvertPlan::entry("F", "K", 2000, 1500, 5, 500, 400),
       {{0, 0}, {2000, 0}, {2000, 1100}, {1500, 1500}, {0, 1500}}},
      {"octagon", ConvertPlan::entry("F", "O", 2000, 1500, 10, 300, 300),
       {{300, 0}, {1700, 0}, {2000, 300}, {2000, 1200}, {1700, 1500}, {300, 1500}, {0, 1200}, {0, 300}}},
  };
  for (const Case& c : cases) {
    const auto s = analyseShape(closed(c.corners));
    ASSERT_TRUE(s) << c.what;
    const auto f = fitShapeAngle(c.section, closed(c.corners), *s);
    ASSERT_TRUE(f) << c.what;
    // The outline is drawn about the origin, so the turn and mirror act there before it is moved
    // to the fitted centre. A row's type has to be one that footingOutline can draw, as the result
    // is dereferenced at once.
    auto drawn = *mm::footingOutline(c.section.type, {0, 0}, c.section.sizes[0], c.section.sizes[2], c.section.sizes[1],
                                     c.section.sizes[3]);
    cad::Element e;
    e.type = cad::ElementType::Polygon;
    e.points = drawn;
    cad::geom::transformElement(e, {0, 0}, f->angle, 1, f->mirror, f->centre);
    // Measuring to the nearest corner makes the check independent of where the drawn outline
    // starts and which way round it runs.
    for (const Point& p : e.points) {
      double nearest = 1e9;
      for (const Point& q : c.corners) nearest = std::min(nearest, cad::geom::dist(p, q));
      EXPECT_LT(nearest, 1) << c.what;
    }
  }

  // Octagons and the hexagons with twin sides stand as their sides run, whichever way round the
  // outline was traced and from whichever side: the folded direction of the first side with a
  // twin at the distance of size 2, never mirrored.
  const auto turned = [](std::vector<Point> corners, double by) {
    for (Point& p : corners) {
      // The turn is about (1000, 750), the middle of the 2000 by 1500 box, so the centre stays in
      // place. x and y are stored first because p is then overwritten as a whole.
      const double r = by * std::acos(-1.0) / 180, x = p.x - 1000, y = p.y - 750;
      p = {1000 + x * std::cos(r) - y * std::sin(r), 750 + x * std::sin(r) + y * std::cos(r)};
    }
    return corners;
  };
  const std::vector<Point> octagon{{1700, 1500}, {300, 1500}, {0, 1200}, {0, 300}, {300, 0}, {1700, 0}, {2000, 300}, {2000, 1200}};
  const std::vector<Point> hexagon{{1500, 1500}, {500, 1500}, {0, 750}, {500, 0}, {1500, 0}, {2000, 750}};
  struct Even {
    const char* what;
    start::SectionEntry section;
    std::vector<Point> corners;
    double angle;
  };
  const auto oct = ConvertPlan::entry("F", "O", 2000, 1500, 10, 300, 300);
  const auto hex = ConvertPlan::entry("F", "H", 2000, 1500, 9, 1000, 0);
  // Unturned, the first side points at 180, which folds to 0. Turning by 30 gives 210, folded to
  // 30; by 120 gives 300, folded to 120; by 210 gives 390, folded to 30. Its twin lies 1500 away,
  // which is size 2, so this side settles the angle.
  const Even evens[] = {
      {"octagon from its upper side leftwards", oct, octagon, 0},
      {"octagon turned by 30", oct, turned(octagon, 30), 30},
      {"octagon turned by 120", oct, turned(octagon, 120), 120},
      {"hexagon from its upper side leftwards", hex, hexagon, 0},
      {"hexagon turned by 210", hex, turned(hexagon, 210), 30},
  };
  for (const Even& c : evens) {
    const auto s = analyseShape(closed(c.corners));
    ASSERT_TRUE(s) << c.what;
    const auto f = fitShapeAngle(c.section, closed(c.corners), *s);
    ASSERT_TRUE(f) << c.what;
    // These shapes look the same after a half turn, so the corner check below would accept 30 and
    // 210 alike. The angle and the absence of a mirror are therefore compared directly.
    EXPECT_NEAR(f->angle, c.angle, 1e-6) << c.what;
    EXPECT_FALSE(f->mirror) << c.what;
    cad::Element e;
    e.type = cad::ElementType::Polygon;
    e.points = *mm::footingOutline(c.section.type, {0, 0}, c.section.sizes[0], c.section.sizes[2], c.section.sizes[1],
                                   c.section.sizes[3]);
    cad::geom::transformElement(e, {0, 0}, f->angle, 1, f->mirror, f->centre);
    for (const Point& p : e.points) {
      double nearest = 1e9;
      for (const Point& q : c.corners) nearest = std::min(nearest, cad::geom::dist(p, q));
      // An angle 90 degrees off would lay the 2000 size across the outline's 1500 and leave
      // corners far outside this tolerance.
      EXPECT_LT(nearest, 1) << c.what;
    }
  }
}

}  // namespace
}  // namespace planeditor::model::reference
