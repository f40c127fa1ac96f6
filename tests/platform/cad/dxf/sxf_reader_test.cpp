/*
 * Builds small SFC files in memory, reads them with readSxf and compares the elements, their pens
 * and the exact error messages. sfc() wraps feature strings in a fixed header and encodes the
 * whole as CP932; the expected elements come from the small builders and are compared by
 * expectSame. Element i of the document is matched with entry i of DxfDetail::sources, which leads
 * on to layer and line type names by index. The table in featureCases() serves both the reading
 * into a Document and, through one entry picked by index, the reading into a sink.
 */
#include "platform/cad/dxf/sxf_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>

#include "platform/text/cp932.h"

namespace platform::cad::dxf::sxf_test {
namespace {

// An SFC file of the features, one comment each (feature k's text on line 9 + 3k), as CP932.
std::string sfc(const std::vector<std::string>& features, bool whole = true) {
  std::string s =
      "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),'2;1');\n"
      "FILE_NAME('t.sfc','2026-12-30T00:00:00',(''),(''),'SCADEC_API_Ver3.30$$3.1','t','');\n"
      "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\nENDSEC;\nDATA;\n";
  // Raised before use, so the features are numbered #20, #30 and so on; the case without an equals
  // sign looks for "#20 = ".
  int n = 10;
  for (const auto& f : features) s += "/*SXF\n#" + std::to_string(n += 10) + " = " + f + "\nSXF*/\n";
  // With whole false the file stops after the last feature's comment, for the cases of a missing
  // end.
  if (whole) s += "ENDSEC;\nEND-ISO-10303-21;\n";
  return text::utf8ToCp932(s);
}

// Changes the first match only. The searched text has to be there, since replace throws
// std::out_of_range when find gives npos.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
  return s.replace(s.find(from), from.size(), to);
}

// The order is that of the element map, and the tests rely on it matching the order of
// detail.sources.
std::vector<Element> all(const Document& d) {
  std::vector<Element> out;
  for (const auto& [no, e] : d.elementMap()) out.push_back(e);
  return out;
}

Element line(Point a, Point b) {
  Element e;
  e.type = ElementType::Line;
  e.points = {a, b};
  return e;
}
Element poly(std::vector<Point> p, bool closed) {
  Element e;
  e.type = ElementType::Polygon;
  e.points = std::move(p);
  e.closed = closed;
  return e;
}
// Serves circles and arcs alike: one centre point, a radius and angles in degrees, which stay 0
// for a circle.
Element round(ElementType t, Point c, double r, double a0 = 0, double a1 = 0) {
  Element e;
  e.type = t;
  e.points = {c};
  e.radius = r;
  e.startAngle = a0;
  e.endAngle = a1;
  return e;
}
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

// Text height, width, angle and position are compared for other types too, so a line or arc has to
// come back with the text attributes of a default Element. Layer and colour are left to the Pen
// checks.
void expectSame(const Element& got, const Element& want) {
  EXPECT_EQ(got.type, want.type);
  ASSERT_EQ(got.points.size(), want.points.size());
  for (std::size_t i = 0; i < want.points.size(); ++i) {
    EXPECT_NEAR(got.points[i].x, want.points[i].x, 1e-9) << "point " << i;
    EXPECT_NEAR(got.points[i].y, want.points[i].y, 1e-9) << "point " << i;
  }
  EXPECT_NEAR(got.radius, want.radius, 1e-9);
  // Angles are equal when they differ by whole turns: 360 against 0 leaves a remainder of 0.
  EXPECT_NEAR(std::remainder(got.startAngle - want.startAngle, 360), 0, 1e-9);
  EXPECT_NEAR(std::remainder(got.endAngle - want.endAngle, 360), 0, 1e-9);
  EXPECT_EQ(got.closed, want.closed);
  EXPECT_EQ(got.text, want.text);
  EXPECT_NEAR(got.attr.textHeight, want.attr.textHeight, 1e-9);
  EXPECT_NEAR(got.attr.textWidth, want.attr.textWidth, 1e-9);
  EXPECT_NEAR(std::remainder(got.attr.textAngle - want.attr.textAngle, 360), 0, 1e-9);
  EXPECT_EQ(got.attr.textPosition, want.attr.textPosition);
}

// The pen expected for one element, with names in place of the indices held in DxfSource. The
// colour is 0xRRGGBB and the weight is in hundredths of a millimetre, so a width of 0.4 gives 40;
// texts and point markers are expected with -3.
struct Pen {
  std::string layer;
  std::uint32_t rgb;
  std::string lineType;
  int weight;
};

// Becomes layer code 1 when it is the first layer feature of a file. The doubled backslash puts \'
// into the file, the quote SXF uses around strings inside a feature.
const std::string kLayers = "layer_feature(\\'壁\\','1')";

// One case per feature: the file's features, the elements and pens it gives.
struct FeatureCase {
  const char* name;
  std::vector<std::string> features;
  std::vector<Element> elements;
  std::vector<Pen> pens;
};

// Codes count from 1 in order of definition, after the pre-defined ones: the first user colour is
// 17, and width 11 is 0.4 because 0.25 is pre-defined and takes no code. Layer codes may point
// forward to a layer defined later. A text's full width is shared out over its characters, a
// half-width one counting half: "通り芯 X1" is 3 + 1.5 = 4.5 wide, so 1000 gives 2000 / 9 each. A
// width of 0 falls back to the height, and the position is the file's code less one.
const std::vector<FeatureCase>& featureCases() {
  // Arcs are kept counter-clockwise, so a clockwise 30 to 120 becomes 120 to 30, and mirroring 0
  // to 90 in x gives 90 to 180. Features before an sfig_org_feature belong to that sub-figure and
  // appear where it is placed: the end (10, 0) scaled by 2, turned 90 degrees and moved by (100,
  // 50) lands on (100, 70). Nested placements apply from the inside out. A drawing group (kind 3)
  // ignores its placement, and a survey figure (kind 2) swaps its axes, so (10, 0) goes to (0, 10)
  // before the move.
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
    DxfDetail detail;
    const DxfRead r = readSxf(sfc(c.features), d, {}, &detail);
    ASSERT_EQ(r.error, "");
    const auto got = all(d);
    ASSERT_EQ(got.size(), c.elements.size());
    // The sizes are asserted first because the loop indexes all three lists by i; a failure here
    // ends the test, the remaining cases included.
    ASSERT_EQ(detail.sources.size(), c.pens.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      // An ASSERT that fails inside expectSame leaves just that helper, so the pen checks below
      // still run.
      expectSame(got[i], c.elements[i]);
      const DxfSource& s = detail.sources[i];
      // Ties the pen to its element by number, not merely by place in the list.
      EXPECT_EQ(s.no, got[i].no);
      EXPECT_EQ(detail.layers.at(s.layer), c.pens[i].layer);
      EXPECT_EQ(s.rgb, c.pens[i].rgb);
      EXPECT_EQ(detail.lineTypes.at(s.lineType), c.pens[i].lineType);
      EXPECT_EQ(s.lineWeight, c.pens[i].weight);
    }
  }
}

TEST(SxfReader, EllipsesAsTheirOutlines) {
  Document d;
  const DxfRead r = readSxf(sfc({"ellipse_feature('0','2','1','1','10','20','4','2','90')",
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
  // The start (4, 0) turned 90 degrees is (0, 4), which the centre (10, 20) moves to (10, 24).
  EXPECT_NEAR(e[0].points[0].x, 10, 1e-9);
  EXPECT_NEAR(e[0].points[0].y, 24, 1e-9);
  // 72 points are 5 degrees apart, so point 18 is a quarter further on: (0, 2) turned to (-2, 0),
  // giving x = 8.
  EXPECT_NEAR(e[0].points[18].x, 8, 1e-9);
  // A quarter counter-clockwise: open, from (4, 0) to (0, 2); clockwise the other three quarters.
  EXPECT_FALSE(e[1].closed);
  // 90 degrees in steps of 5 make 18 pieces and so 19 points, both ends included.
  ASSERT_EQ(e[1].points.size(), 19u);
  EXPECT_NEAR(e[1].points.back().x, 0, 1e-9);
  EXPECT_NEAR(e[1].points.back().y, 2, 1e-9);
  // 270 degrees make 54 pieces and 55 points. The points run clockwise from (4, 0), so point 36 is
  // half a turn on at (-4, 0) and the last is (0, 2).
  ASSERT_EQ(e[2].points.size(), 55u);
  EXPECT_NEAR(e[2].points[36].x, -4, 1e-9);
  EXPECT_NEAR(e[2].points.back().y, 2, 1e-9);
}

TEST(SxfReader, FontsAndPassedOverFeatures) {
  DxfDetail detail;
  Document d;
  const DxfRead r = readSxf(
      sfc({kLayers, "text_font_feature(\\'Century\\')", "text_font_feature(\\'ＭＳ 明朝\\')",
           "text_string_feature('1','8','2',\\'B\\','0','0','2','1','0','0','0','1','1')",
           "spline_feature('1','1','1','1','0','3','(0,1,2)','(0,1,0)')",
           "polyline_feature('0','0','0','0','5','(0,10,10,0,0)','(0,0,10,10,0)')",
           "composite_curve_org_feature('8','1','1','0')", "fill_area_style_colour_feature('1','8','1','0','()')",
           "drawing_sheet_feature(\\'図\\','3','1','420','297')"}),
      d, {}, &detail);
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(d.elementCount(), 1u);  // the fill's outline is no element of its own
  EXPECT_EQ(detail.fonts, (std::vector<std::string>{"Century", "ＭＳ 明朝"}));
  const ElementNo no = detail.sources.at(0).no;
  // The text asks for font code 2, and codes count from 1 while indices into fonts count from 0,
  // so index 1 is "ＭＳ 明朝".
  EXPECT_EQ(detail.textFonts.at(no), 1u);
  // Passing over a known feature is no error; it is counted in the total, and passedKinds holds
  // the count under the feature's name.
  EXPECT_EQ(r.passedOver, 3u);
  EXPECT_EQ(r.passedKinds.at("spline_feature"), 1u);
  EXPECT_EQ(r.passedKinds.at("fill_area_style_colour_feature"), 1u);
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
    // A line already in the document shows that a failed read leaves earlier content alone: the
    // count has to stay at 1.
    d.addLine({0, 0}, {1, 1});
    DxfDetail detail;
    const DxfRead r = readSxf(c.file, d, {}, &detail);
    EXPECT_EQ(r.error, c.error);
    // Zero even where a good feature comes before the damaged one, so a read that fails part way
    // adds none of what it had read.
    EXPECT_EQ(r.elements, 0u);
    EXPECT_EQ(d.elementCount(), 1u);
  }
}

TEST(SxfReader, LimitsOfTheDxfReader) {
  // The end point at x = 2e9 lies beyond the accepted coordinates. Such an element is left out and
  // counted in outOfRange, while the rest of the file is still read.
  const std::string far = "line_feature('1','1','1','1','0','0','2e9','1')";
  const std::string ok = "line_feature('1','1','1','1','0','0','1','1')";
  {
    Document d;
    DxfDetail detail;
    const DxfRead r = readSxf(sfc({ok, far}), d, {}, &detail);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.elements, 1u);
    EXPECT_EQ(r.outOfRange, 1u);
  }
  {
    DxfLimits limits;
    limits.maxElements = 2;
    Document d;
    EXPECT_EQ(readSxf(sfc({ok, ok, ok}), d, limits).error, "図形が多すぎます");
    // Too many elements is an error for the whole file, so not even the two within the limit are
    // kept.
    EXPECT_EQ(d.elementCount(), 0u);
  }
  {
    DxfLimits limits;
    limits.maxBlockDepth = 2;
    std::vector<std::string> f{ok, "sfig_org_feature(\\'F0\\','1')"};
    // Each round places the figure before it and then closes over that placement: F1 holds F0, F2
    // holds F1 and F3 holds F2, with the line at the bottom in F0. That is four levels against a
    // limit of 2.
    for (int k = 1; k <= 3; ++k) {
      f.push_back("sfig_locate_feature('1',\\'F" + std::to_string(k - 1) + "\\','0','0','0','1','1')");
      f.push_back("sfig_org_feature(\\'F" + std::to_string(k) + "\\','1')");
    }
    f.push_back("sfig_locate_feature('1',\\'F3\\','0','0','0','1','1')");
    Document d;
    EXPECT_EQ(readSxf(sfc(f), d, limits).error, "部分図の入れ子が深すぎます");
    // The same file passes under the default limits. It is read into the same document, so a count
    // of 1 also shows that the refused read left nothing behind.
    EXPECT_EQ(readSxf(sfc(f), d).error, "");
    EXPECT_EQ(d.elementCount(), 1u);
  }
}

// Handed to a sink the elements come in the same order with the same pens.
TEST(SxfReader, HandedOnAsReadTheSameAsIntoADocument) {
  // Case 12 is the nested sub-figures, with an arc and a text. It is picked by index, so a case
  // inserted before it in the table changes what is tested here and breaks the count of 2 below.
  const std::string file = sfc(featureCases()[12].features);
  Document d;
  DxfDetail intoDoc;
  ASSERT_EQ(readSxf(file, d, {}, &intoDoc).error, "");
  std::vector<Element> handed;
  std::vector<DxfSource> pens;
  DxfDetail detail;
  // This overload takes no Document: each element is moved out to the callback with its pen, and
  // the layer names are gathered in detail.
  const DxfRead r = readSxf(
      file, [&](Element&& e, const DxfSource& s) { handed.push_back(std::move(e)), pens.push_back(s); }, detail);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.elements, 2u);
  const auto got = all(d);
  ASSERT_EQ(handed.size(), got.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    expectSame(handed[i], got[i]);
    // With no document to number the elements, the pens carry 1, 2 and so on in the order handed
    // over.
    EXPECT_EQ(pens[i].no, static_cast<ElementNo>(i + 1));
    EXPECT_EQ(pens[i].rgb, intoDoc.sources[i].rgb);
    EXPECT_EQ(pens[i].lineWeight, intoDoc.sources[i].lineWeight);
  }
  EXPECT_EQ(detail.layers, intoDoc.layers);
  EXPECT_EQ(detail.textFonts.size(), 0u);
}

TEST(SxfReader, ChosenByTheEnding) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const auto dir = std::filesystem::temp_directory_path() / ("sxf_outside_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The mixed case is deliberate: the ending has to be recognised whatever its letters' case.
  const auto file = dir / "plan.Sfc";
  // Binary mode keeps the CP932 bytes and line ends as built. The stream is a temporary, so it is
  // flushed and closed at the end of this statement, before the file is read.
  std::ofstream(file, std::ios::binary) << sfc({kLayers, "line_feature('1','2','1','1','0','0','1','1')"});
  Document d;
  DxfDetail detail;
  const DxfRead r = readOutsideDrawing(file, d, {}, &detail);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.elements, 1u);
  EXPECT_EQ(detail.layers, std::vector<std::string>{"壁"});
  // The checks above are EXPECTs, which do not return on failure, so the folder is removed after a
  // failed check too.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform::cad::dxf::sxf_test
