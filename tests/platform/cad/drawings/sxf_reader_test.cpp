/*
 * Builds small feature files as strings, runs them through readSxf and checks the elements, pens,
 * passed-over counts and error texts that come back. Several tests are tables of cases: sfc()
 * wraps a list of features into a file, the reader fills a Document and, where one is given, a
 * DrawingDetail, and all() lists the elements in the order the expected ones are written. Layer
 * names, colours, line types and widths are checked through detail.sources, which runs parallel to
 * the elements. The last two tests come in by other ways: a sink that takes each element as it is
 * read, and a file on disk chosen by its ending.
 */
#include "platform/cad/drawings/sxf/sxf_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <map>

#include "platform/cad/drawings/outside_formats.h"
#include "platform/text/cp932.h"
#include "tests/platform/cad/drawings/drawing_texts.h"

namespace platform::cad::drawings::sxf::sxf_test {
namespace {

// kTestPi / 36 is 5 degrees, the step between the points of an ellipse outline; full double
// precision is needed because the coordinates are held to 1e-9.
constexpr double kTestPi = 3.14159265358979323846;

std::string sfc(const std::vector<std::string>& features, bool whole = true) { return sfcText(features, whole); }

// Changes the first occurrence only, in the finished file, so a test can put in bytes or damage
// that a list of features could not express. The text looked for must occur: otherwise find gives
// npos and replace throws std::out_of_range.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
  return s.replace(s.find(from), from.size(), to);
}

// Copies the elements in the order of the element map; the tests compare by index and so rely on
// that order being the one in which the reader added them.
std::vector<Element> all(const Document& d) {
  std::vector<Element> out;
  for (const auto& [no, e] : d.elementMap()) out.push_back(e);
  return out;
}

// The builders from here on fill only what the kind of element needs. The rest keeps the defaults
// of Element, and expectSame compares those as well, so a reader that set a text height on a line
// would fail.
Element line(Point a, Point b) {
  Element e;
  e.type = ElementType::Line;
  e.points = {a, b};
  return e;
}
// A closed outline is given without repeating its first point: the file's five coordinates
// (0,4,4,0,0) and (0,0,3,3,0) come back as four points with closed set.
Element poly(std::vector<Point> p, bool closed) {
  Element e;
  e.type = ElementType::Polygon;
  e.points = std::move(p);
  e.closed = closed;
  return e;
}
// Angles are in degrees and run counter-clockwise from a0 to a1. A clockwise arc is therefore
// expected with its ends exchanged: 30 to 120 clockwise in the file is 120 to 30 here. A circle
// leaves both at 0.
Element round(ElementType t, Point c, double r, double a0 = 0, double a1 = 0) {
  Element e;
  e.type = t;
  e.points = {c};
  e.radius = r;
  e.startAngle = a0;
  e.endAngle = a1;
  return e;
}
// w is the width of one full-width character, while the file gives the width of the whole string.
// "通り芯 X1" has three full-width and three half-width characters, 4.5 in all, so 1000 becomes 1000
// / 4.5 = 2000 / 9. A width of 0 in the file gives the text height instead. position counts from
// 0, one less than the file's number.
Element text(Point at, std::string s, double h, double w, double angle, int position) {
  Element e;
  e.type = ElementType::Text;
  e.points = {at};
  e.text = std::move(s);
  e.attr.textHeight = h;
  e.attr.textWidth = w;
  e.attr.textAngle = angle;
  e.attr.textPosition = static_cast<std::int16_t>(position);
  return e;
}
Element point(Point p) {
  Element e;
  e.type = ElementType::Point;
  e.points = {p};
  return e;
}

// Element numbers, fill colours and pens are not compared here; the tests check those themselves.
// The ASSERT on the point count keeps the loop within both lists, but it leaves only this helper,
// so the calling test goes on.
void expectSame(const Element& got, const Element& want) {
  EXPECT_EQ(got.type, want.type);
  ASSERT_EQ(got.points.size(), want.points.size());
  for (std::size_t i = 0; i < want.points.size(); ++i) {
    EXPECT_NEAR(got.points[i].x, want.points[i].x, 1e-9) << "point " << i;
    EXPECT_NEAR(got.points[i].y, want.points[i].y, 1e-9) << "point " << i;
  }
  EXPECT_NEAR(got.radius, want.radius, 1e-9);
  // The remainder takes whole turns out of the difference, so 0 and 360 count as the same angle,
  // and a value just below 360 still counts as near 0.
  EXPECT_NEAR(std::remainder(got.startAngle - want.startAngle, 360), 0, 1e-9);
  EXPECT_NEAR(std::remainder(got.endAngle - want.endAngle, 360), 0, 1e-9);
  EXPECT_EQ(got.closed, want.closed);
  EXPECT_EQ(got.text, want.text);
  EXPECT_NEAR(got.attr.textHeight, want.attr.textHeight, 1e-9);
  EXPECT_NEAR(got.attr.textWidth, want.attr.textWidth, 1e-9);
  EXPECT_NEAR(std::remainder(got.attr.textAngle - want.attr.textAngle, 360), 0, 1e-9);
  EXPECT_EQ(got.attr.textPosition, want.attr.textPosition);
}

// The pen is held by value, with the layer and line type by name. The reader gives them as indexes
// into detail.layers and detail.lineTypes, which the tests resolve before comparing.
struct Pen {
  std::string layer;
  std::uint32_t rgb;
  std::string lineType;
  // Hundredths of the width in the file: width_feature('0.4') gives 40. Texts, points and fills
  // name no width in the file and are expected with -3.
  int weight;
};

// Strings stand between \' marks and the other arguments between plain quotes. Being the first
// layer defined, this one is named by features as '1', and the '1' at its end makes it shown,
// where the hidden layer in the cases has '0'.
const std::string kLayers = "layer_feature(\\'壁\\','1')";

// One case per feature: the file's features, the elements and pens it gives.
struct FeatureCase {
  const char* name;
  std::vector<std::string> features;
  // One entry here needs one in pens at the same index; the test checks both lengths before it
  // walks them together.
  std::vector<Element> elements;
  std::vector<Pen> pens;
};

// Placing a sub-figure scales first, then turns, then moves: the end (10, 0) scaled by 2 is (20,
// 0), turned by 90 is (0, 20), moved by (100, 50) is (100, 70). Nested placements apply from the
// inside out. The order of the cases matters, because the sink test further down picks the nested
// one by its index, 12; a new case belongs after it.
const std::vector<FeatureCase>& featureCases() {
  // Codes the file defines itself follow the built-in ones: the first user colour and the first
  // user line type are 17, the first user width is 11. In that case 0.25 is already a built-in
  // width and uses up no code, so 0.4 becomes 11. Layers are numbered in the order they are
  // defined, and a line may name one that is defined only after it.
  static const std::vector<FeatureCase> cases = {
      {"line",
       {kLayers, "line_feature('1','2','3','4','0.0','0.0','100.5','-20.25')"},
       {line({0, 0}, {100.5, -20.25})},
       {{"壁", 0xFF0000, "dashed spaced", 35}}},
      {"layers named after the elements, hidden one too",
       {"line_feature('2','8','1','9','1','2','3','4')", kLayers, "layer_feature(\\'隠\\','0')"},
       {line({1, 2}, {3, 4})},
       {{"隠", 0xFFFFFF, "continuous", 200}}},
      {"open polyline",
       {kLayers, "polyline_feature('1','4','7','1','3','(0,10,10)','(0,0,5.5)')"},
       {poly({{0, 0}, {10, 0}, {10, 5.5}}, false)},
       {{"壁", 0x0000FF, "dotted", 13}}},
      {"closed polyline",
       {kLayers, "polyline_feature('1','1','1','1','5','(0,4,4,0,0)','(0,0,3,3,0)')"},
       {poly({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, true)},
       {{"壁", 0x000000, "continuous", 13}}},
      {"circle",
       {kLayers, "circle_feature('1','9','8','5','2','2','1.5')"},
       {round(ElementType::Circle, {2, 2}, 1.5)},
       {{"壁", 0xC00080, "chain", 50}}},
      {"arc counter-clockwise",
       {kLayers, "arc_feature('1','16','1','1','10','10','5','0','30','120')"},
       {round(ElementType::Arc, {10, 10}, 5, 30, 120)},
       {{"壁", 0x808080, "continuous", 13}}},
      {"arc clockwise",
       {kLayers, "arc_feature('1','1','1','1','10','10','5','1','30','120')"},
       {round(ElementType::Arc, {10, 10}, 5, 120, 30)},
       {{"壁", 0x000000, "continuous", 13}}},
      {"text",
       {kLayers, "text_font_feature(\\'ＭＳ ゴシック\\')",
        "text_string_feature('1','8','1',\\'通り芯 X1\\','10','20','250','1000','0','30','0','2','1')"},
       {text({10, 20}, "通り芯 X1", 250, 2000.0 / 9, 30, 1)},
       {{"壁", 0xFFFFFF, "continuous", -3}}},
      {"Shift-JIS text with a 0x5C trail byte and an escaped backslash",
       {kLayers, "text_string_feature('1','8','1',\\'表示ソ能\\\\x\\','0','0','10','0','0','0','0','9','1')"},
       {text({0, 0}, "表示ソ能\\x", 10, 10, 0, 8)},
       {{"壁", 0xFFFFFF, "continuous", -3}}},
      {"point marker",
       {kLayers, "point_marker_feature('1','3','5','6','1','0','1')"},
       {point({5, 6})},
       {{"壁", 0x00FF00, "continuous", -3}}},
      {"user colour, line type and width; a pre-defined width takes no code",
       {kLayers, "user_defined_colour_feature('10','20','30')",
        "user_defined_font_feature(\\'自作\\','2','(2.0,1.0)')", "width_feature('0.25')", "width_feature('0.4')",
        "line_feature('1','17','17','11','0','0','1','0')"},
       {line({0, 0}, {1, 0})},
       {{"壁", 0x0A141E, "自作", 40}}},
      {"sub-figure moved, turned and scaled",
       {kLayers, "line_feature('1','2','1','1','0','0','10','0')", "sfig_org_feature(\\'F\\','1')",
        "sfig_locate_feature('1',\\'F\\','100','50','90','2','2')"},
       {line({100, 50}, {100, 70})},
       {{"壁", 0xFF0000, "continuous", 13}}},
      {"sub-figures nested, arcs and texts turned with them",
       {kLayers, "arc_feature('1','2','1','1','0','0','1','0','0','90')",
        "text_string_feature('1','2','0',\\'A\\','0','0','2','1','0','0','0','1','1')", "sfig_org_feature(\\'in\\','1')",
        "sfig_locate_feature('1',\\'in\\','10','0','0','3','3')", "sfig_org_feature(\\'out\\','1')",
        "sfig_locate_feature('1',\\'out\\','0','0','90','1','1')"},
       {round(ElementType::Arc, {0, 10}, 3, 90, 180), text({0, 10}, "A", 6, 6, 90, 0)},
       {{"壁", 0xFF0000, "continuous", 13}, {"壁", 0xFF0000, "continuous", -3}}},
      {"mirrored sub-figure turns its arcs round",
       {kLayers, "arc_feature('1','2','1','1','0','0','1','0','0','90')", "sfig_org_feature(\\'m\\','1')",
        "sfig_locate_feature('1',\\'m\\','0','0','0','-1','1')"},
       {round(ElementType::Arc, {0, 0}, 1, 90, 180)},
       {{"壁", 0xFF0000, "continuous", 13}}},
      {"a drawing group stays where it was drawn",
       {kLayers, "line_feature('1','2','1','1','0','0','10','0')", "sfig_org_feature(\\'G\\','3')",
        "sfig_locate_feature('0',\\'G\\','500','500','30','2','2')"},
       {line({0, 0}, {10, 0})},
       {{"壁", 0xFF0000, "continuous", 13}}},
      {"a survey sub-figure has x north",
       {kLayers, "line_feature('1','2','1','1','0','0','10','0')", "sfig_org_feature(\\'S\\','2')",
        "sfig_locate_feature('0',\\'S\\','300','300','0','1','1')"},
       {line({300, 300}, {300, 310})},
       {{"壁", 0xFF0000, "continuous", 13}}},
  };
  return cases;
}

TEST(SxfReader, EachFeatureIntoTheDrawing) {
  for (const auto& c : featureCases()) {
    SCOPED_TRACE(c.name);
    Document d;
    DrawingDetail detail;
    const DrawingRead r = readSxf(sfc(c.features), d, {}, &detail);
    ASSERT_EQ(r.error, "");
    const auto got = all(d);
    ASSERT_EQ(got.size(), c.elements.size());
    // Both lengths are asserted before the loop, since it indexes the expected lists and
    // detail.sources without a check.
    ASSERT_EQ(detail.sources.size(), c.pens.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      expectSame(got[i], c.elements[i]);
      const DrawingSource& s = detail.sources[i];
      // Ties the pen to its element: matching colours alone would not show that entry i belongs to
      // element i.
      EXPECT_EQ(s.no, got[i].no);
      EXPECT_EQ(detail.layers.at(s.layer), c.pens[i].layer);
      EXPECT_EQ(s.rgb, c.pens[i].rgb);
      EXPECT_EQ(detail.lineTypes.at(s.lineType), c.pens[i].lineType);
      EXPECT_EQ(s.lineWeight, c.pens[i].weight);
    }
  }
}

// Outline points stand 5 degrees apart, so the counts follow from the sweep: 360 / 5 = 72 for the
// closed outline, which does not repeat its start, 90 / 5 + 1 = 19 for the open quarter and 270 /
// 5 + 1 = 55 for the way round clockwise.
TEST(SxfReader, EllipsesAsTheirOutlines) {
  Document d;
  const DrawingRead r = readSxf(sfc({"ellipse_feature('0','2','1','1','10','20','4','2','90')",
                                 "ellipse_arc_feature('0','2','1','1','0','0','4','2','0','0','0','90')",
                                 "ellipse_arc_feature('0','2','1','1','0','0','4','2','1','0','0','90')"}),
                            d);
  ASSERT_EQ(r.error, "");
  const auto e = all(d);
  ASSERT_EQ(e.size(), 3u);
  // Whole: closed, 72 points, turned a quarter so its long axis is upright.
  EXPECT_EQ(e[0].type, ElementType::Polygon);
  EXPECT_TRUE(e[0].closed);
  ASSERT_EQ(e[0].points.size(), 72u);
  EXPECT_NEAR(e[0].points[0].x, 10, 1e-9);
  EXPECT_NEAR(e[0].points[0].y, 24, 1e-9);
  // Point 18 is 18 * 5 = 90 degrees along, at the end of the short radius 2; the quarter turn
  // points that to the left of the centre, so x is 10 - 2 = 8.
  EXPECT_NEAR(e[0].points[18].x, 8, 1e-9);
  // A quarter counter-clockwise: open, from (4, 0) to (0, 2); clockwise the other three quarters.
  EXPECT_FALSE(e[1].closed);
  ASSERT_EQ(e[1].points.size(), 19u);
  EXPECT_NEAR(e[1].points.back().x, 0, 1e-9);
  EXPECT_NEAR(e[1].points.back().y, 2, 1e-9);
  ASSERT_EQ(e[2].points.size(), 55u);
  // Point 36 is half way round, 180 degrees, at the far end of the long radius 4.
  EXPECT_NEAR(e[2].points[36].x, -4, 1e-9);
  EXPECT_NEAR(e[2].points.back().y, 2, 1e-9);
}

// A shown composite curve draws its segments in its own colour, line type and width (each on
// its own layer); a hidden one draws nothing and is the outline of the fill that names it by
// its number in the file. A fill may leave holes; one naming no curve is passed over.
TEST(SxfReader, CompositeCurvesShownOrTheOutlineOfAFill) {
  // The segments carry colour 8, which is white, while the shown curves carry colour 2, red. A
  // segment that kept its own pen instead of the curve's would show up in the comparison.
  const std::string square = "polyline_feature('1','8','1','1','5','(0,10,10,0,0)','(0,0,10,10,0)')";
  const std::string inner = "polyline_feature('1','8','1','1','5','(2,4,4,2,2)','(2,2,4,4,2)')";
  struct Case {
    const char* name;
    std::vector<std::string> features;
    std::vector<ElementType> types;
    std::vector<std::size_t> points;
    std::vector<Pen> pens;
    // Expected DrawingRead::passedOver. A hidden curve counts as 0 here although it draws nothing;
    // only the fill that names a missing curve counts.
    std::size_t passed;
  };
  const Pen curvePen{"壁", 0xFF0000, "dashed spaced", 35};
  const Pen fillPen{"壁", 0x0000FF, "continuous", -3};
  // A fill names its outline, and its holes in the bracketed list, by the position of the
  // composite curve in the file, from 1. With a hole the points are 4 of the outline, 1 back to
  // its start, 4 of the hole and 2 to close the hole and return. The half ellipse gives 180 / 5 +
  // 1 = 37 points; the polyline joins its two ends, which are already there, and adds none.
  const Case cases[] = {
      {"a shown curve of a polyline and an arc, in the curve's pen",
       {kLayers, "polyline_feature('1','8','1','1','2','(0,10)','(0,0)')",
        "arc_feature('1','8','1','1','10','5','5','0','270','90')", "composite_curve_org_feature('2','3','4','1')"},
       {ElementType::Polygon, ElementType::Arc},
       {2, 1},
       {curvePen, curvePen},
       0},
      {"a hidden curve draws nothing", {kLayers, square, "composite_curve_org_feature('2','3','4','0')"}, {}, {}, {}, 0},
      {"a fill inside a hidden curve, in the fill's colour",
       {kLayers, square, "composite_curve_org_feature('8','1','1','0')", "fill_area_style_colour_feature('1','4','1','0','()')"},
       {ElementType::Fill},
       {4},
       {fillPen},
       0},
      {"a fill with a hole: the hole joined to the outline's start and back",
       {kLayers, square, "composite_curve_org_feature('8','1','1','0')", inner, "composite_curve_org_feature('8','1','1','0')",
        "fill_area_style_colour_feature('1','4','1','1','(2)')"},
       {ElementType::Fill},
       {4 + 1 + 4 + 2},
       {fillPen},
       0},
      {"a fill inside a shown curve: both drawn",
       {kLayers, square, "composite_curve_org_feature('2','3','4','1')", "fill_area_style_colour_feature('1','4','1','0','()')"},
       {ElementType::Polygon, ElementType::Fill},
       {4, 4},
       {curvePen, fillPen},
       0},
      {"an elliptic arc and a polyline that ends where the arc ends: turned round to close the outline",
       {kLayers, "ellipse_arc_feature('1','8','1','1','0','0','4','2','0','0','0','180')",
        "polyline_feature('1','8','1','1','2','(4,-4)','(0,0)')", "composite_curve_org_feature('8','1','1','0')",
        "fill_area_style_colour_feature('1','4','1','0','()')"},
       {ElementType::Fill},
       {37},
       {fillPen},
       0},
      {"a fill naming no curve",
       {kLayers, square, "composite_curve_org_feature('8','1','1','0')", "fill_area_style_colour_feature('1','4','2','0','()')"},
       {},
       {},
       {},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document d;
    DrawingDetail detail;
    const DrawingRead r = readSxf(sfc(c.features), d, {}, &detail);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.passedOver, c.passed);
    const auto got = all(d);
    ASSERT_EQ(got.size(), c.types.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].type, c.types[i]);
      EXPECT_EQ(got[i].points.size(), c.points[i]);
      const DrawingSource& s = detail.sources.at(i);
      EXPECT_EQ(detail.layers.at(s.layer), c.pens[i].layer);
      EXPECT_EQ(s.rgb, c.pens[i].rgb);
      EXPECT_EQ(detail.lineTypes.at(s.lineType), c.pens[i].lineType);
      EXPECT_EQ(s.lineWeight, c.pens[i].weight);
      if (got[i].type != ElementType::Fill) continue;
      EXPECT_EQ(got[i].fillRgb, static_cast<std::int32_t>(c.pens[i].rgb));
      EXPECT_TRUE(got[i].closed);
      // The 37-point fill is the half ellipse, which starts at (4, 0); the other fills start at
      // the square's corner (0, 0).
      EXPECT_EQ(got[i].points.front(), (Point{c.points[i] == 37 ? 4.0 : 0.0, 0}));
    }
  }
  // Without detail (the viewer before it read with detail) a fill is passed over; the shown
  // curve's segments are drawn all the same.
  Document d;
  // cases[4] is the fill inside a shown curve, picked by index, so cases must not be put in before
  // it.
  const DrawingRead r = readSxf(sfc(cases[4].features), d);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(d.elementCount(), 1u);
  EXPECT_EQ(r.passedKinds.at("fill_area_style_colour_feature"), 1u);
}

// The comments of version 3 (title-block attributes, clothoids, arc-length dimensions) open
// and close with their own markers: what the drawing holds is read, the rest passed over by
// name, a feature of a later version too; a comment closed with another marker is damaged.
TEST(SxfReader, VersionThreeCommentsReadWithTheirOwnMarkers) {
  // The feature numbered n written inside the marker of a version instead of /*SXF ... SXF*/.
  const auto marked = [](std::string file, int n, const std::string& open, const std::string& close) {
    // Looks for the plain opening marker directly followed by the number, so calls can be nested
    // to mark several features of one file. A number that is not in the file ends in
    // std::out_of_range from replace.
    const std::size_t at = file.find("/*SXF\n#" + std::to_string(n) + " =");
    // Both plain markers are 5 characters long. The closing one is searched from the feature's own
    // start, so those of earlier features stay as they are.
    file.replace(file.find("SXF*/", at), 5, close);
    return file.replace(at, 5, open);
  };
  const std::string line = "line_feature('1','1','1','1','0','0','10','0')";
  struct Case {
    const char* name;
    std::string file;
    std::size_t elements;
    // Compared as a whole map, so a kind passed over that is not listed here fails too.
    std::map<std::string, std::size_t> passed;
    std::string error;
  };
  const Case cases[] = {
      {"title-block attributes in SXF3",
       marked(sfc({line, "drawing_attribute_feature(\\'図面\\',\\'1\\',\\'A1\\')"}), 30, "/*SXF3", "SXF3*/"),
       1,
       {{"drawing_attribute_feature", 1}},
       ""},
      {"a clothoid and an arc-length dimension in SXF3.1",
       marked(marked(sfc({line, "clothoid_feature('1','1','1','1','0','0','10','0','1','0','0','5')",
                          "curve_dim_feature('1','1','1','1','0','0','10','0','90')"}),
                     30, "/*SXF3.1", "SXF3.1*/"),
              40, "/*SXF3.1", "SXF3.1*/"),
       1,
       {{"clothoid_feature", 1}, {"curve_dim_feature", 1}},
       ""},
      {"a line in SXF3.1", marked(sfc({line}), 20, "/*SXF3.1", "SXF3.1*/"), 1, {}, ""},
      {"a feature of a later version in SXF3.1", marked(sfc({line, "ring_feature('1')"}), 30, "/*SXF3.1", "SXF3.1*/"), 1,
       {{"ring_feature", 1}}, ""},
      {"opened as SXF3, closed as SXF", marked(sfc({line}), 20, "/*SXF3", "SXF*/"), 0, {},
       "フィーチャの書式が不正です (10 行目)"},
      {"opened as SXF, closed as SXF3.1", marked(sfc({line}), 20, "/*SXF", "SXF3.1*/"), 0, {},
       "フィーチャの書式が不正です (10 行目)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document d;
    DrawingDetail detail;
    const DrawingRead r = readSxf(c.file, d, {}, &detail);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(d.elementCount(), c.elements);
    EXPECT_EQ(r.passedKinds, c.passed);
  }
}

// A sub-figure placed with different x and y scales (or turned after it) makes its circles and
// arcs ellipse outlines, points 5 degrees apart; scaled alike they stay circles and arcs.
TEST(SxfReader, ScalesApartMakeCirclesEllipses) {
  // sfig_org_feature gathers the shape written before it under the name F. place holds the
  // position x and y, the angle and the two scales, already quoted.
  const auto placed = [](const std::string& shape, const std::string& place) {
    return sfc({kLayers, shape, "sfig_org_feature(\\'F\\','1')", "sfig_locate_feature('1',\\'F\\'," + place + ")"});
  };
  const std::string circle = "circle_feature('1','2','1','1','0','0','10')";
  const std::string arc = "arc_feature('1','2','1','1','0','0','10','0','0','90')";
  struct Case {
    const char* name;
    std::string file;
    ElementType type;
    bool closed;
    std::size_t count;
    Point first, quarter, last;  // points 0, count / 4 (a circle) or 18, and the last
  };
  // The circle of radius 10 at x 2, y 1 and moved to x 100 starts at 100 + 20 = 120, has its
  // quarter point at (100, 10), and ends 5 degrees short of its start, hence the cosine and sine
  // of kTestPi / 36. Mirroring keeps the order of the points: the arc still begins at its first
  // end, now (-20, 0).
  const Case cases[] = {
      {"a circle at x 2, y 1", placed(circle, "'100','0','0','2','1'"), ElementType::Polygon, true, 72, {120, 0}, {100, 10},
       {120 - 20 * (1 - std::cos(kTestPi / 36)), -10 * std::sin(kTestPi / 36)}},
      {"a circle at x 2, y 1 turned a quarter", placed(circle, "'0','0','90','2','1'"), ElementType::Polygon, true, 72, {0, 20},
       {-10, 0}, {10 * std::sin(kTestPi / 36), 20 * std::cos(kTestPi / 36)}},
      {"an arc at x 2, y 1", placed(arc, "'0','0','0','2','1'"), ElementType::Polygon, false, 19, {20, 0}, {0, 10}, {0, 10}},
      {"an arc mirrored at x -2, y 1", placed(arc, "'0','0','0','-2','1'"), ElementType::Polygon, false, 19, {-20, 0}, {0, 10},
       {0, 10}},
      {"a circle at x 2, y 2 stays one", placed(circle, "'0','0','0','2','2'"), ElementType::Circle, false, 1, {0, 0}, {0, 0},
       {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document d;
    ASSERT_EQ(readSxf(c.file, d).error, "");
    const auto e = all(d);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, c.type);
    EXPECT_EQ(e[0].closed, c.closed);
    ASSERT_EQ(e[0].points.size(), c.count);
    // For an arc 18 is its last point, 90 / 5. The circle that stays a circle has a single point,
    // so the remainder below brings 18 back to index 0.
    const std::size_t quarter = c.closed ? c.count / 4 : 18;
    for (const auto& [i, want] : {std::pair{std::size_t{0}, c.first}, std::pair{quarter % c.count, c.quarter},
                                  std::pair{c.count - 1, c.last}}) {
      EXPECT_NEAR(e[0].points[i].x, want.x, 1e-9) << "point " << i;
      EXPECT_NEAR(e[0].points[i].y, want.y, 1e-9) << "point " << i;
    }
    // The outline cases have no radius to check; here 10 scaled by 2 gives 20.
    if (c.type == ElementType::Circle) {
      EXPECT_DOUBLE_EQ(e[0].radius, 20);
    }
  }
}

TEST(SxfReader, FontsAndPassedOverFeatures) {
  DrawingDetail detail;
  Document d;
  // The polyline may carry 0 for its layer and pen codes, because it serves only as a segment of
  // the curve. The spline is the one kind counted as passed over: neither the sheet nor the hidden
  // curve is.
  const DrawingRead r = readSxf(
      sfc({kLayers, "text_font_feature(\\'Century\\')", "text_font_feature(\\'ＭＳ 明朝\\')",
           "text_string_feature('1','8','2',\\'B\\','0','0','2','1','0','0','0','1','1')",
           "spline_feature('1','1','1','1','0','3','(0,1,2)','(0,1,0)')",
           "polyline_feature('0','0','0','0','5','(0,10,10,0,0)','(0,0,10,10,0)')",
           "composite_curve_org_feature('8','1','1','0')", "fill_area_style_colour_feature('1','8','1','0','()')",
           "drawing_sheet_feature(\\'図\\','3','1','420','297')"}),
      d, {}, &detail);
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(d.elementCount(), 2u);  // the text and the fill; the fill's outline is no element of its own
  EXPECT_EQ(detail.fonts, (std::vector<std::string>{"Century", "ＭＳ 明朝"}));
  const ElementNo no = detail.sources.at(0).no;
  // The file numbers fonts from 1 and detail.fonts is indexed from 0, so font 2 is entry 1, "ＭＳ
  // 明朝".
  EXPECT_EQ(detail.textFonts.at(no), 1u);
  EXPECT_EQ(r.passedOver, 1u);
  EXPECT_EQ(r.passedKinds.at("spline_feature"), 1u);
}

TEST(SxfReader, DamagedFilesNameTheLineAndAddNothing) {
  const std::string ok = "line_feature('1','1','1','1','0','0','1','1')";
  struct Case {
    const char* name;
    std::string file;
    std::string error;
  };
  std::string cut = sfc({ok, ok}, false);
  cut.resize(cut.size() - 12);  // the second feature cut off in its line
  // Number parsers in C and C++ take inf and nan as valid, so the reader has to turn them down
  // itself. 300 is a whole number but out of range for a code, which gives a different message
  // from 1.5.
  const Case cases[] = {
      {"no SXF file", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n", "SXF ファイルではありません"},
      {"a line cut off", cut, "ファイルが途中で終わっています (12 行目)"},
      {"no end", sfc({ok}, false), "ファイルが途中で終わっています (11 行目)"},
      {"no data section", "ISO-10303-21;\nHEADER;\nENDSEC;\n", "ファイルが途中で終わっています (DATA がありません)"},
      {"too few arguments", sfc({ok, "line_feature('1','1','1','1','0','0','1')"}),
       "引数の数が違います: line_feature (7 個、8 個のはず) (12 行目)"},
      {"too many arguments", sfc({"circle_feature('1','1','1','1','0','0','1','1')"}),
       "引数の数が違います: circle_feature (8 個、7 個のはず) (9 行目)"},
      {"a number that does not parse", sfc({"line_feature('1','1','1','1','0','1.2.3','1','1')"}),
       "数値が不正です: 1.2.3 (line_feature, 9 行目)"},
      {"an infinite number", sfc({"line_feature('1','1','1','1','0','inf','1','1')"}),
       "数値が不正です: inf (line_feature, 9 行目)"},
      {"not a number", sfc({"line_feature('1','1','1','1','0','nan','1','1')"}),
       "数値が不正です: nan (line_feature, 9 行目)"},
      {"a code out of range", sfc({"line_feature('300','1','1','1','0','0','1','1')"}),
       "値が範囲外です: 300 (line_feature, 9 行目)"},
      {"a code that is no whole number", sfc({"line_feature('1.5','1','1','1','0','0','1','1')"}),
       "数値が不正です: 1.5 (line_feature, 9 行目)"},
      {"an unknown feature", sfc({ok, "ring_feature('1')"}), "不明なフィーチャです: ring_feature (12 行目)"},
      {"fewer coordinates than points", sfc({"polyline_feature('1','1','1','1','3','(0,1)','(0,1,2)')"}),
       "座標の数が点の数と違います (polyline_feature, 9 行目)"},
      {"a sub-figure placed before it is defined", sfc({"sfig_locate_feature('1',\\'F\\','0','0','0','1','1')"}),
       "部分図が定義されていません: F (9 行目)"},
      {"no equals sign", replaced(sfc({ok}), "#20 = ", "#20   "), "フィーチャの書式が不正です (9 行目)"},
      {"an unknown colour name", sfc({"pre_defined_colour_feature(\\'rose\\')"}), "既定義色の名前が不正です: rose (9 行目)"},
      {"a text that is no Shift-JIS",
       replaced(sfc({"text_string_feature('1','1','1',\\'AB\\','0','0','1','1','0','0','0','1','1')"}), "AB",
                "\x81\x20"),
       "文字列が Shift-JIS ではありません (text_string_feature, 9 行目)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document d;
    // A line that was there before the read: a count of 1 afterwards shows that a failed read
    // neither adds elements nor clears the document.
    d.addLine({0, 0}, {1, 1});
    DrawingDetail detail;
    const DrawingRead r = readSxf(c.file, d, {}, &detail);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.elements, 0u);
    EXPECT_EQ(d.elementCount(), 1u);
  }
}

TEST(SxfReader, LimitsOfTheDxfReader) {
  const std::string far = "line_feature('1','1','1','1','0','0','2e9','1')";
  const std::string ok = "line_feature('1','1','1','1','0','0','1','1')";
  {
    Document d;
    DrawingDetail detail;
    const DrawingRead r = readSxf(sfc({ok, far}), d, {}, &detail);
    // A coordinate out of range is not an error: the element is left out and counted in
    // outOfRange, and the read goes on.
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.elements, 1u);
    EXPECT_EQ(r.outOfRange, 1u);
  }
  {
    DrawingLimits limits;
    limits.maxElements = 2;
    Document d;
    // Three lines against a limit of two: the read fails as a whole, and the first two are not
    // kept.
    EXPECT_EQ(readSxf(sfc({ok, ok, ok}), d, limits).error, "図形が多すぎます");
    EXPECT_EQ(d.elementCount(), 0u);
  }
  {
    DrawingLimits limits;
    limits.maxBlockDepth = 2;
    // Each sub-figure holds a placement of the one before it. F3 reaches the line through F2, F1
    // and F0, four levels against a limit of 2.
    std::vector<std::string> f{ok, "sfig_org_feature(\\'F0\\','1')"};
    for (int k = 1; k <= 3; ++k) {
      f.push_back("sfig_locate_feature('1',\\'F" + std::to_string(k - 1) + "\\','0','0','0','1','1')");
      f.push_back("sfig_org_feature(\\'F" + std::to_string(k) + "\\','1')");
    }
    f.push_back("sfig_locate_feature('1',\\'F3\\','0','0','0','1','1')");
    Document d;
    EXPECT_EQ(readSxf(sfc(f), d, limits).error, "部分図の入れ子が深すぎます");
    // Reads the same file into the same document with the default limits. The count of 1 below
    // also shows that the failed read before it left nothing behind.
    EXPECT_EQ(readSxf(sfc(f), d).error, "");
    EXPECT_EQ(d.elementCount(), 1u);
  }
}

// Handed to a sink the elements come in the same order with the same pens.
TEST(SxfReader, HandedOnAsReadTheSameAsIntoADocument) {
  // Case 12 is the nested sub-figures, which give an arc and a text, so placements are worked out
  // on the way to the sink as well.
  const std::string file = sfc(featureCases()[12].features);
  Document d;
  DrawingDetail intoDoc;
  ASSERT_EQ(readSxf(file, d, {}, &intoDoc).error, "");
  std::vector<Element> handed;
  std::vector<DrawingSource> pens;
  DrawingDetail detail;
  const DrawingRead r = readSxf(
      file, [&](Element&& e, const DrawingSource& s) { handed.push_back(std::move(e)), pens.push_back(s); }, detail);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.elements, 2u);
  const auto got = all(d);
  ASSERT_EQ(handed.size(), got.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    expectSame(handed[i], got[i]);
    // With no document to assign numbers, the pens carry a running number from 1.
    EXPECT_EQ(pens[i].no, static_cast<ElementNo>(i + 1));
    EXPECT_EQ(pens[i].rgb, intoDoc.sources[i].rgb);
    EXPECT_EQ(pens[i].lineWeight, intoDoc.sources[i].lineWeight);
  }
  EXPECT_EQ(detail.layers, intoDoc.layers);
  // The text in this case has font code 0 and the file defines no font, so there is nothing to
  // note.
  EXPECT_EQ(detail.textFonts.size(), 0u);
}

TEST(SxfReader, ChosenByTheEnding) {
  // The process id keeps test processes that run at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("sxf_outside_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The mixed case of the ending is intended: it must be recognised whatever its case.
  const auto file = dir / "plan.Sfc";
  // The stream is a temporary, closed and flushed at the end of this statement, before the file is
  // read. Binary mode keeps the bytes as sfc() made them.
  std::ofstream(file, std::ios::binary) << sfc({kLayers, "line_feature('1','2','1','1','0','0','1','1')"});
  Document d;
  DrawingDetail detail;
  const DrawingRead r = readOutsideDrawing(file, d, {}, &detail);
  // Only EXPECT is used in this test, so a failed check still reaches the removal of the directory
  // at the end.
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.elements, 1u);
  EXPECT_EQ(detail.layers, std::vector<std::string>{"壁"});
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform::cad::drawings::sxf::sxf_test
