/*
 * Feeds DXF text, mostly put together here from group code and value lines, to readDxf and checks
 * the elements, pens, counts and messages it gives. The read has two modes: without a
 * DrawingDetail it yields plain geometry and text, with one it also keeps layers, line types and a
 * pen for each element, and takes in points, length dimensions and solid fills. The helper
 * imported() runs the second mode and copies the elements out of the document. Damaged input runs
 * through parameter tables that ask for a message and a bounded number of elements. The later
 * tests cover the choice of reader by file name and the form of readDxf that hands elements to a
 * callback.
 */
#include "platform/cad/drawings/dxf/dxf_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>

#include "platform/cad/drawings/dxf/dxf_writer.h"
#include "platform/cad/drawings/outside_formats.h"

namespace platform::cad::drawings::dxf {
namespace {

// Ends the file with EOF, so header, tables and blocks have to be put in front of its result. The
// body must end in a line break, or its last value would run into the closing code.
std::string entities(const std::string& body) { return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n"; }

// Returns copies in the order of their numbers, which outlive the document. The 16 extra numbers
// allow for gaps, since a document may hold fewer elements than its highest number.
std::vector<Element> all(const Document& d) {
  std::vector<Element> out;
  for (ElementNo n = 1; n <= static_cast<ElementNo>(d.elementCount()) + 16; ++n)
    if (const Element* e = d.element(n)) out.push_back(*e);
  return out;
}

TEST(DxfReader, WhatTheWriterWritesComesBack) {
  Document src;
  src.addLine({0, 0}, {1000, 500});
  src.addCircle({200, 300}, 50);
  src.addArc({10, 20}, 30, 0, 90);
  src.addPoly({{0, 0}, {100, 0}, {100, 100}}, true);
  src.addText({5, 6}, "通り芯 X1");
  Document back;
  const DrawingRead r = readDxf(dxfText(src), back);
  EXPECT_EQ(r.error, "");
  const auto e = all(back);
  // The elements are checked by position, so the writer and the reader must both keep the order in
  // which they were added.
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].type, ElementType::Line);
  EXPECT_EQ(e[0].points[1], (Point{1000, 500}));
  EXPECT_EQ(e[1].type, ElementType::Circle);
  EXPECT_DOUBLE_EQ(e[1].radius, 50);
  EXPECT_EQ(e[2].type, ElementType::Arc);
  EXPECT_DOUBLE_EQ(e[2].endAngle, 90);
  EXPECT_EQ(e[3].points.size(), 3u);
  EXPECT_TRUE(e[3].closed);
  EXPECT_EQ(e[4].text, "通り芯 X1");
}

TEST(DxfReader, InsertPlacesTheBlockTurnedAndScaled) {
  const std::string dxf =
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB1\n10\n0\n20\n0\n0\nLINE\n10\n0\n20\n0\n11\n10\n21\n0\n0\nENDBLK\n0\nENDSEC\n" +
      entities("0\nINSERT\n2\nB1\n10\n100\n20\n100\n41\n2\n42\n2\n50\n90\n");
  Document d;
  EXPECT_EQ(readDxf(dxf, d).error, "");
  const auto e = all(d);
  ASSERT_EQ(e.size(), 1u);
  // The line's end (10, 0) is scaled by 2 to (20, 0), turned by 90 degrees to (0, 20) and moved by
  // (100, 100), giving (100, 120). Moving before turning would put it elsewhere.
  EXPECT_NEAR(e[0].points[1].x, 100, 1e-9);
  EXPECT_NEAR(e[0].points[1].y, 120, 1e-9);
}

TEST(DxfReader, PolylineVerticesAndMtextCodes) {
  Document d;
  const auto r = readDxf(entities("0\nPOLYLINE\n70\n1\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n5\n20\n0\n0\nSEQEND\n"
                                  "0\nMTEXT\n10\n1\n20\n2\n40\n3\n1\n{\\fArial;AB}\\PCD\n0\nHATCH\n"),
                         d);
  EXPECT_EQ(r.error, "");
  // The HATCH is the one entity passed over; this is counted and is no error.
  EXPECT_EQ(r.passedOver, 1u);
  const auto e = all(d);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].points.size(), 2u);
  // The font code and its braces vanish, and the paragraph code \P becomes a space.
  EXPECT_EQ(e[1].text, "AB CD");
}

struct Bad {
  const char* name;
  std::string text;
};
// googletest finds this overload beside the type and prints the case's name, instead of dumping
// the bytes of the struct.
void PrintTo(const Bad& b, std::ostream* os) { *os << b.name; }

class DamagedDxf : public testing::TestWithParam<Bad> {};

// A damaged file gives a message and never more than what came before the damage.
TEST_P(DamagedDxf, MessageNoCrash) {
  Document d;
  const DrawingRead r = readDxf(GetParam().text, d);
  EXPECT_NE(r.error, "");
  // One element is allowed because the Truncated case holds a whole line before the place where it
  // breaks off.
  EXPECT_LE(r.elements, 1u);
}

// A line from (0,0) to (1,1): codes 10 and 20 give its start, 11 and 21 its end.
const std::string kLine = "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n";

// 1e999 is beyond the range of a double, and block A inserts itself, which would never end if
// followed. The names become parts of test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Files, DamagedDxf,
                         testing::Values(Bad{"Empty", ""}, Bad{"Truncated", "0\nSECTION\n2\nENTITIES\n" + kLine + "0\nLI"},
                                         Bad{"CodeNotANumber", entities("x\nLINE\n")},
                                         Bad{"CoordinateNotANumber", entities("0\nLINE\n10\nabc\n20\n0\n")},
                                         Bad{"InfiniteCoordinate", entities("0\nCIRCLE\n10\n1e999\n20\n0\n40\n1\n")},
                                         Bad{"SelfInsert",
                                             "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n0\nINSERT\n2\nA\n0\nENDBLK\n0\nENDSEC\n" +
                                                 entities("0\nINSERT\n2\nA\n")},
                                         Bad{"LongValue", entities("0\nTEXT\n1\n" + std::string(5000, 'a') + "\n")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DxfReader, NestedBlocksBounded) {
  // Each block inserts the one below it ten times: 10^8 lines if nothing stopped it.
  std::string blocks = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB0\n" + kLine + "0\nENDBLK\n";
  // Block Bn draws 10 to the power n lines, so a single B3 already reaches the limit of 1000 and
  // the read has to stop inside the expansion, long before B8 is complete.
  for (int i = 1; i <= 8; ++i) {
    blocks += "0\nBLOCK\n2\nB" + std::to_string(i) + "\n";
    for (int k = 0; k < 10; ++k) blocks += "0\nINSERT\n2\nB" + std::to_string(i - 1) + "\n";
    blocks += "0\nENDBLK\n";
  }
  blocks += "0\nENDSEC\n";
  DrawingLimits small;
  small.maxElements = 1000;
  Document d;
  EXPECT_NE(readDxf(blocks + entities("0\nINSERT\n2\nB8\n"), d, small).error, "");
  // What was made before the stop may stay in the document, so the check is an upper bound and not
  // zero.
  EXPECT_LE(d.elementCount(), 1000u);
}

TEST(DxfReader, ElementCountBounded) {
  std::string body;
  // Twenty lines against a limit of ten: the limit must also hold for plain entities, with no
  // block involved.
  for (int i = 0; i < 20; ++i) body += kLine;
  DrawingLimits small;
  small.maxElements = 10;
  Document d;
  const auto r = readDxf(entities(body), d, small);
  EXPECT_NE(r.error, "");
  EXPECT_LE(d.elementCount(), 10u);
}

// --- What an import keeps: pens, points, dimensions, bulges, code pages ---------------------------

std::string tables(const std::string& layers) {
  // Each layer passed in is a whole record that starts with its own 0 / LAYER pair; an empty
  // string gives a table without layers.
  return "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n" + layers + "0\nENDTAB\n0\nENDSEC\n";
}
// The version decides whether the code page is used at all: the text cases below take it for
// AC1015 and read AC1021 and AC1032 as UTF-8.
std::string header(const std::string& version, const std::string& codePage) {
  return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n" + version + "\n9\n$DWGCODEPAGE\n3\n" + codePage + "\n0\nENDSEC\n";
}

// A source holds its layer and line type as indexes into the name lists of the detail, so the
// helpers go from element to source to name. An index past the end throws through at() and fails
// the test. The element must have been read with detail, since the pointer from sourceOf is
// followed at once.
struct Imported {
  DrawingRead read;
  DrawingDetail detail;
  std::vector<Element> elements;
  const DrawingSource& source(std::size_t i) const { return *detail.sourceOf(elements.at(i).no); }
  const std::string& layer(std::size_t i) const { return detail.layers.at(source(i).layer); }
  const std::string& lineType(std::size_t i) const { return detail.lineTypes.at(source(i).lineType); }
};
// The document ends with this function, so the elements are copied out first; the detail is kept
// along with them because the sources are found by element number.
Imported imported(const std::string& dxf, const DrawingLimits& limits = {}) {
  Imported im;
  Document d;
  im.read = readDxf(dxf, d, limits, &im.detail);
  im.elements = all(d);
  return im;
}

TEST(DxfImport, PensByLayerByBlockAndOwn) {
  const std::string layers =
      "0\nLAYER\n2\nWALL\n62\n1\n6\nDASHED\n370\n50\n"
      "0\nLAYER\n2\nGRID\n62\n-3\n420\n1193046\n"  // off (negative), true colour 0x123456
      "0\nLAYER\n2\nDOOR\n62\n5\n";
  const std::string blocks =
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n10\n0\n20\n0\n"
      "0\nLINE\n8\n0\n62\n0\n6\nBYBLOCK\n370\n-2\n10\n0\n20\n0\n11\n1\n21\n0\n"  // takes the insert's pen and layer
      "0\nLINE\n8\nDOOR\n10\n0\n20\n0\n11\n1\n21\n0\n"                            // its own layer's pen
      "0\nENDBLK\n0\nENDSEC\n";
  const auto im = imported(tables(layers) + blocks +
                         entities("0\nLINE\n8\nwall\n10\n0\n20\n0\n11\n1\n21\n0\n"  // layer names without case
                                  "0\nLINE\n8\nWALL\n62\n3\n6\nCENTER\n370\n25\n10\n0\n20\n0\n11\n1\n21\n0\n"
                                  "0\nLINE\n8\nGRID\n10\n0\n20\n0\n11\n1\n21\n0\n"
                                  "0\nLINE\n8\nNEW\n420\n16711935\n10\n0\n20\n0\n11\n1\n21\n0\n"
                                  "0\nINSERT\n8\nWALL\n62\n4\n370\n70\n2\nB\n10\n0\n20\n0\n"
                                  "0\nLINE\n62\n0\n10\n0\n20\n0\n11\n1\n21\n0\n"));  // BYBLOCK at the top
  ASSERT_EQ(im.read.error, "");
  ASSERT_EQ(im.elements.size(), 7u);
  // One row per element, in file order. The insert gives two: the block's line on layer 0 takes
  // the insert's layer WALL, colour 4 and weight 70, and by way of that layer DASHED; the line on
  // DOOR keeps its own layer's colour 5. NEW is in no table and still becomes a layer. A true
  // colour sets the rgb beside the index: GRID has index 3 from its -3, but the rgb 0x123456.
  struct Want {
    const char* layer;
    int aci;
    std::uint32_t rgb;
    const char* lineType;
    int weight;
  };
  const Want want[] = {
      {"WALL", 1, 0xFF0000, "DASHED", 50},   {"WALL", 3, 0x00FF00, "CENTER", 25},
      {"GRID", 3, 0x123456, "CONTINUOUS", -3}, {"NEW", 0, 0xFF00FF, "CONTINUOUS", -3},
      {"WALL", 4, 0x00FFFF, "DASHED", 70},   {"DOOR", 5, 0x0000FF, "CONTINUOUS", -3},
      {"0", 7, 0xFFFFFF, "CONTINUOUS", -3},
  };
  for (std::size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(im.layer(i), want[i].layer);
    EXPECT_EQ(im.source(i).aci, want[i].aci);
    EXPECT_EQ(im.source(i).rgb, want[i].rgb);
    EXPECT_EQ(im.lineType(i), want[i].lineType);
    EXPECT_EQ(im.source(i).lineWeight, want[i].weight);
  }
}

// From 10 up the tens choose the hue and the last digit the shade: 10 and 20 are full colours, 11
// and 21 paler, 14 darker. 0 and 256 stand for by block and by layer; they have no colour of their
// own and come out white.
TEST(DxfImport, IndexColours) {
  const std::pair<int, std::uint32_t> cases[] = {{1, 0xFF0000}, {7, 0xFFFFFF}, {8, 0x808080}, {10, 0xFF0000},
                                                 {11, 0xFF7F7F}, {20, 0xFF3F00}, {21, 0xFF9F7F}, {14, 0x7F0000},
                                                 {250, 0x333333}, {0, 0xFFFFFF}, {256, 0xFFFFFF}};
  for (const auto& [aci, rgb] : cases) EXPECT_EQ(aciRgb(aci), rgb) << aci;
}

TEST(DxfImport, BulgesBecomeArcsOnlyWhereBulged) {
  // An open L with a half circle on its first side, a closed square, an open three-point run.
  const auto im = imported(entities("0\nLWPOLYLINE\n90\n3\n70\n0\n10\n0\n20\n0\n42\n1\n10\n10\n20\n0\n10\n10\n20\n10\n"
                                  "0\nLWPOLYLINE\n70\n1\n10\n0\n20\n0\n10\n1\n20\n0\n10\n1\n20\n1\n10\n0\n20\n1\n"
                                  "0\nPOLYLINE\n70\n0\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n5\n20\n0\n42\n-1\n"
                                  "0\nVERTEX\n10\n5\n20\n4\n0\nSEQEND\n"));
  ASSERT_EQ(im.read.error, "");
  // The L gives an arc and an open run, the closed square stays one polygon, and the last run
  // gives a run and an arc: 2 + 1 + 2.
  ASSERT_EQ(im.elements.size(), 5u);
  const Element& half = im.elements[0];
  EXPECT_EQ(half.type, ElementType::Arc);
  // A bulge is the tangent of a quarter of the arc's angle, so 1 means a half circle: the chord
  // from (0,0) to (10,0) is its diameter, with the centre at (5,0) and radius 5.
  EXPECT_NEAR(half.points[0].x, 5, 1e-9);
  EXPECT_NEAR(half.points[0].y, 0, 1e-9);
  EXPECT_NEAR(half.radius, 5, 1e-9);
  EXPECT_NEAR(half.startAngle, -180, 1e-9);  // counter-clockwise from (0,0) below the chord to (10,0)
  // Brought into one turn first, because 0 and 360 name the same direction.
  EXPECT_NEAR(std::fmod(half.endAngle + 360, 360), 0, 1e-9);
  EXPECT_EQ(im.elements[1].type, ElementType::Polygon);
  EXPECT_EQ(im.elements[1].points, (std::vector<Point>{{10, 0}, {10, 10}}));
  EXPECT_FALSE(im.elements[1].closed);
  EXPECT_EQ(im.elements[2].points.size(), 4u);
  EXPECT_TRUE(im.elements[2].closed);
  EXPECT_EQ(im.elements[3].points.size(), 2u);  // (0,0)-(5,0), then the clockwise half circle
  EXPECT_EQ(im.elements[4].type, ElementType::Arc);
  EXPECT_NEAR(im.elements[4].points[0].y, 2, 1e-9);
  EXPECT_NEAR(im.elements[4].startAngle, 90, 1e-9);  // clockwise from (5,0) to (5,4): drawn from (5,4)
  EXPECT_NEAR(im.elements[4].endAngle, -90, 1e-9);
  // The viewer keeps its polylines whole.
  Document viewer;
  // No detail is asked for, so the bulge of 1 is not split off: one element with all three corners
  // comes back.
  readDxf(entities("0\nLWPOLYLINE\n10\n0\n20\n0\n42\n1\n10\n10\n20\n0\n10\n10\n20\n10\n"), viewer);
  ASSERT_EQ(all(viewer).size(), 1u);
  EXPECT_EQ(all(viewer)[0].points.size(), 3u);
}

// The point halfway along an arc, counter-clockwise from its start.
Point arcMiddle(const Element& a) {
  // The two fmod steps bring the sweep into 0 to 360 even when the end is below the start. From 90
  // to -90 the difference is -180, which becomes 180, so the middle lies at 180 degrees.
  const double sweep = std::fmod(std::fmod(a.endAngle - a.startAngle, 360) + 360, 360);
  const double m = (a.startAngle + sweep / 2) * 3.14159265358979323846 / 180;
  return {a.points[0].x + a.radius * std::cos(m), a.points[0].y + a.radius * std::sin(m)};
}

TEST(DxfImport, BulgedArcKeepsItsSideWhenTheBlockIsMirrored) {
  const std::string blocks =
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n10\n0\n20\n0\n"
      "0\nLWPOLYLINE\n10\n0\n20\n0\n42\n0.5\n10\n10\n20\n0\n0\nENDBLK\n0\nENDSEC\n";
  // Mirroring reverses the turning sense. If the arc kept its sense while its ends moved to 0 and
  // -10, it would come out above the chord, with its middle at +2.5. Comparing the middle point
  // shows this, where centre and radius alone say little about the side.
  for (const char* sx : {"1", "-1"}) {
    SCOPED_TRACE(sx);
    const auto im = imported(blocks + entities(std::string("0\nINSERT\n2\nB\n10\n0\n20\n0\n41\n") + sx + "\n"));
    ASSERT_EQ(im.read.error, "");
    ASSERT_EQ(im.elements.size(), 1u);
    const Point mid = arcMiddle(im.elements[0]);
    EXPECT_NEAR(mid.x, sx[0] == '-' ? -5 : 5, 1e-9);
    EXPECT_NEAR(mid.y, -2.5, 1e-9);  // bulge 0.5 on a chord of 10: a sagitta of 2.5, below the chord
  }
}

TEST(DxfImport, PointsAndLengthDimensionsOthersCounted) {
  // Code 70 holds the kind of dimension with 32 as a separate flag: 1 and 32 are lengths, 2 is an
  // angle.
  const std::string body =
      "0\nPOINT\n10\n3\n20\n4\n"
      "0\nDIMENSION\n70\n1\n1\n<>\n10\n0\n20\n500\n13\n0\n23\n0\n14\n3640\n24\n0\n"
      "0\nDIMENSION\n70\n32\n1\n3,640\n10\n0\n20\n500\n13\n0\n23\n0\n14\n3640\n24\n0\n"
      "0\nDIMENSION\n70\n2\n10\n0\n20\n0\n"  // angular
      "0\nHATCH\n0\nHATCH\n0\nSPLINE\n0\nINSERT\n2\nEMPTY\n66\n1\n0\nATTRIB\n1\nX\n0\nSEQEND\n";
  // The INSERT's block is defined (a placement of an undefined one is a damaged file).
  const std::string file = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nEMPTY\n0\nENDBLK\n0\nENDSEC\n" + entities(body);
  const auto im = imported(file);
  ASSERT_EQ(im.read.error, "");
  ASSERT_EQ(im.elements.size(), 3u);
  EXPECT_EQ(im.elements[0].type, ElementType::Point);
  EXPECT_EQ(im.elements[0].points[0], (Point{3, 4}));
  EXPECT_EQ(im.elements[1].type, ElementType::Dimension);
  // The two measured points come first (codes 13/23 and 14/24), then the place of the dimension
  // line (10/20), whatever their order in the file.
  EXPECT_EQ(im.elements[1].points, (std::vector<Point>{{0, 0}, {3640, 0}, {0, 500}}));
  // The text <> stands for the measured length, so it is kept as an empty text; a text of its own,
  // like 3,640 below, is kept as written.
  EXPECT_EQ(im.elements[1].text, "");
  EXPECT_EQ(im.elements[2].text, "3,640");
  // The ATTRIB, the angular dimension, two hatches and the spline make 5. The INSERT of the empty
  // block and the SEQEND are not counted.
  EXPECT_EQ(im.read.passedOver, 5u);
  EXPECT_EQ(im.read.passedKinds,
            (std::map<std::string, std::size_t>{{"ATTRIB", 1}, {"DIMENSION", 1}, {"HATCH", 2}, {"SPLINE", 1}}));
  // Read without detail (as the viewer read before it kept pens) neither is drawn.
  Document viewer;
  const auto r = readDxf(file, viewer);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.elements, 0u);
  // The 5 from before, plus the point and the two length dimensions.
  EXPECT_EQ(r.passedOver, 8u);
}

// A dimension's number and its height are those of the first text its own block draws (as the
// file's writer drew it); without one, what the dimension itself says, at the drawing's height.
TEST(DxfImport, ADimensionsNumberIsTheFirstTextOfItsBlock) {
  // Stands first in several of the blocks, so the reader has to look past an entity that is no
  // text to find the number.
  const std::string dimLine = "0\nLINE\n10\n0\n20\n-500\n11\n6000\n21\n-500\n";
  struct Case {
    const char* name;
    std::string block;  // the entities of block *D1 ("" none defined)
    const char* own;    // the dimension's code 1
    std::string text;
    double height;
  };
  // The block's text wins over code 1: with <> and a block text of 12000 the number is 12000,
  // although the measured points are 6000 apart. A text that is empty is skipped together with its
  // height 90. With no block text the height is the 100 of the drawing, and <> leaves the text
  // empty.
  const Case cases[] = {
      {"a TEXT", dimLine + "0\nTEXT\n10\n3000\n20\n-400\n40\n200\n1\n6000\n", "6000", "6000", 200},
      {"a TEXT over the measured length", dimLine + "0\nTEXT\n10\n3000\n20\n-400\n40\n250\n1\n6,000\n", "<>", "6,000", 250},
      {"an MTEXT", dimLine + "0\nMTEXT\n10\n3000\n20\n-400\n40\n180\n1\n\\A1;12000\n", "<>", "12000", 180},
      {"an empty text before it", "0\nTEXT\n10\n0\n20\n0\n40\n90\n1\n\n0\nTEXT\n10\n0\n20\n0\n40\n300\n1\n6000\n", "<>",
       "6000", 300},
      {"a block without text", dimLine, "3640", "3640", 100},
      {"no block", "", "<>", "", 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With no block the whole section is left out, although the dimension still names *D1. For a
    // dimension that is allowed and gives no error.
    const std::string blocks = c.block.empty() ? "" : "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\n*D1\n70\n1\n" + c.block + "0\nENDBLK\n0\nENDSEC\n";
    const auto im = imported(blocks + entities("0\nDIMENSION\n2\n*D1\n70\n33\n1\n" + std::string(c.own) +
                                               "\n10\n6000\n20\n-500\n13\n0\n23\n0\n14\n6000\n24\n0\n"));
    ASSERT_EQ(im.read.error, "");
    ASSERT_EQ(im.elements.size(), 1u);
    EXPECT_EQ(im.elements[0].type, ElementType::Dimension);
    EXPECT_EQ(im.elements[0].text, c.text);
    EXPECT_EQ(im.elements[0].attr.textHeight, c.height);
    // The width follows the height in each case, including those that fall back to the drawing's
    // height.
    EXPECT_EQ(im.elements[0].attr.textWidth, c.height);
  }
}

// With detail a solid HATCH is a fill of its colour inside its boundary paths (polylines with
// their bulges, or edges that are lines, arcs and elliptic arcs; a second path a hole), and so
// is a SOLID (corners 1, 2, 4, 3); a pattern hatch or a path with a spline edge is passed over.
TEST(DxfImport, SolidHatchesAndSolidsAreFills) {
  // The solid argument sets the pattern name and the flag in code 70 together. The number in code
  // 91 must match the paths in the body, because the reader is told by it how many follow. Colour
  // 1 makes the expected fill red.
  const auto hatch = [](int solid, int paths, const std::string& body) {
    return "0\nHATCH\n8\nA\n62\n1\n10\n0\n20\n0\n30\n0\n2\n" + std::string(solid ? "SOLID" : "ANSI31") + "\n70\n" +
           std::to_string(solid) + "\n71\n0\n91\n" + std::to_string(paths) + "\n" + body + "75\n0\n76\n1\n98\n0\n";
  };
  // Writes one closed polyline path. Code 72 announces whether bulges follow and 93 the number of
  // vertices. A non-empty bulges list must be as long as the points, since both are read by the
  // same index.
  const auto polyPath = [](const std::vector<Point>& p, const std::vector<double>& bulges = {}) {
    std::string s = "92\n2\n72\n" + std::string(bulges.empty() ? "0" : "1") + "\n73\n1\n93\n" + std::to_string(p.size()) + "\n";
    for (std::size_t i = 0; i < p.size(); ++i) {
      s += "10\n" + std::to_string(p[i].x) + "\n20\n" + std::to_string(p[i].y) + "\n";
      if (!bulges.empty()) s += "42\n" + std::to_string(bulges[i]) + "\n";
    }
    return s + "97\n0\n";
  };
  const std::vector<Point> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::string line = "72\n1\n10\n0\n20\n0\n11\n10\n21\n0\n";
  // Four edges that run round the shape: a line, an arc about (10, 5) of radius 5 from 270 to 90
  // degrees counter-clockwise, and two lines back. The arc bulges out to the right, to (15, 5).
  const std::string edges = "92\n1\n93\n4\n" + line + "72\n2\n10\n10\n20\n5\n40\n5\n50\n270\n51\n90\n73\n1\n" +
                            "72\n1\n10\n10\n20\n10\n11\n0\n21\n10\n72\n1\n10\n0\n20\n10\n11\n0\n21\n0\n97\n0\n";
  struct Case {
    const char* name;
    std::string body;
    std::size_t points;  // 0: passed over
    std::uint32_t rgb;
    std::size_t at;  // a point to look at, and where it lies
    Point where;
  };
  // A half circle becomes 37 points, so its middle is point 18, or 19 when a corner comes before
  // it. The hole is joined to the outline as a single ring: 5 points round the square and back to
  // its start, 5 round the hole and one to return make 11, with the hole starting at index 5. A
  // SOLID gives its corners crosswise, so the third point of the outline is its fourth corner (10,
  // 10); with three corners it is (0, 10).
  const Case cases[] = {
      {"a square path", hatch(1, 1, polyPath(square)), 4, 0xFF0000, 2, {10, 10}},
      {"a path bulged into a half circle", hatch(1, 1, polyPath({{0, 0}, {10, 0}}, {1, 0})), 37, 0xFF0000, 18, {5, -5}},
      {"edges: lines and a half circle", hatch(1, 1, edges), 40, 0xFF0000, 19, {15, 5}},
      {"a hole", hatch(1, 2, polyPath(square) + polyPath({{2, 2}, {4, 2}, {4, 4}, {2, 4}})), 11, 0xFF0000, 5, {2, 2}},
      {"a SOLID", "0\nSOLID\n8\nA\n62\n3\n10\n0\n20\n0\n11\n10\n21\n0\n12\n0\n22\n10\n13\n10\n23\n10\n", 4, 0x00FF00, 2,
       {10, 10}},
      {"a SOLID of three corners", "0\nSOLID\n8\nA\n62\n3\n10\n0\n20\n0\n11\n10\n21\n0\n12\n0\n22\n10\n", 3, 0x00FF00, 2,
       {0, 10}},
      {"a pattern hatch", hatch(0, 1, polyPath(square)), 0, 0, 0, {}},
      {"a spline edge", hatch(1, 1, "92\n1\n93\n1\n72\n4\n94\n3\n73\n0\n74\n0\n95\n0\n96\n0\n97\n0\n"), 0, 0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto im = imported(entities(c.body));
    ASSERT_EQ(im.read.error, "");
    // Zero points marks the cases that must be passed over: no element is made and the hatch is
    // counted, but the read has no error.
    if (c.points == 0) {
      EXPECT_EQ(im.elements.size(), 0u);
      EXPECT_EQ(im.read.passedKinds, (std::map<std::string, std::size_t>{{"HATCH", 1}}));
      continue;
    }
    ASSERT_EQ(im.elements.size(), 1u);
    const Element& f = im.elements[0];
    EXPECT_EQ(f.type, ElementType::Fill);
    EXPECT_TRUE(f.closed);
    // The element's colour is signed because -1 is kept for a fill without a colour of its own,
    // while the source holds it unsigned.
    EXPECT_EQ(f.fillRgb, static_cast<std::int32_t>(c.rgb));
    EXPECT_EQ(im.source(0).rgb, c.rgb);
    ASSERT_EQ(f.points.size(), c.points);
    EXPECT_NEAR(f.points[c.at].x, c.where.x, 1e-9);
    EXPECT_NEAR(f.points[c.at].y, c.where.y, 1e-9);
    // The viewer's read before it kept pens passes them over.
    Document plain;
    EXPECT_EQ(readDxf(entities(c.body), plain).elements, 0u);
  }
}

TEST(DxfImport, TextsByCodePageOrUtf8) {
  struct Case {
    const char* name;
    std::string head;
    std::string bytes;
    std::string want;
  };
  // The same four bytes are 通り in CP932, which is also the choice when there is no header. From
  // AC1021 on the text is UTF-8 even if the header names a code page, and a byte that does not fit
  // becomes a question mark. An escape needs four hex digits: \U+2460 is turned into ①, while
  // \U+12 stays as written.
  const Case cases[] = {
      {"no header: CP932", "", "\x92\xca\x82\xe8", "通り"},
      {"R2000 ANSI_932", header("AC1015", "ANSI_932"), "\x92\xca\x82\xe8", "通り"},
      {"R2000 ANSI_1252", header("AC1015", "ANSI_1252"), "caf\xe9", "café"},
      {"R2007 UTF-8", header("AC1021", "ANSI_932"), "通り", "通り"},
      {"R2018 UTF-8", header("AC1032", "ANSI_1252"), "通り", "通り"},
      {"R2018 not UTF-8", header("AC1032", "ANSI_1252"), "a\xff", "a?"},
      {"escapes", header("AC1015", "ANSI_932"), "\\U+2460\\U+00e9\\U+12", "①é\\U+12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The bytes serve as the layer name and as the text, so both ways through the decoding are
    // checked at once.
    const auto im = imported(c.head + entities("0\nTEXT\n8\n" + c.bytes + "\n10\n0\n20\n0\n1\n" + c.bytes + "\n"));
    ASSERT_EQ(im.read.error, "");
    ASSERT_EQ(im.elements.size(), 1u);
    EXPECT_EQ(im.elements[0].text, c.want);
    EXPECT_EQ(im.layer(0), c.want);
  }
}

TEST(DxfImport, FarCoordinatesLeftOutAndCounted) {
  // Far is not damaged: the line reaching 2e9 and the circle of radius 5e9 are left out and
  // counted, and the line before them is kept with no error.
  const auto im = imported(entities(kLine + "0\nLINE\n10\n0\n20\n0\n11\n2e9\n21\n0\n0\nCIRCLE\n10\n0\n20\n0\n40\n5e9\n"));
  EXPECT_EQ(im.read.error, "");
  EXPECT_EQ(im.elements.size(), 1u);
  EXPECT_EQ(im.read.outOfRange, 2u);
}

class DamagedImport : public testing::TestWithParam<Bad> {};

// Hostile or damaged files: a message, never a crash, never more than what came before.
TEST_P(DamagedImport, MessageNoCrash) {
  DrawingLimits small;
  // Both limits lie below what the table's large cases hold: 60 layer names against 50, and 299
  // arcs against 100.
  small.maxLayers = 50;
  small.maxElements = 100;
  const auto im = imported(GetParam().text, small);
  EXPECT_NE(im.read.error, "");
  EXPECT_LE(im.elements.size(), 100u);
}

std::string manyLayers(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "0\nLAYER\n2\nL" + std::to_string(i) + "\n";
  return tables(s);
}
// An open run of n bulged vertices gives n - 1 arcs. They all come from one entity, so the element
// limit has to be checked for each arc made and not once for each entity read.
std::string manyBulges(int n) {
  std::string s = "0\nLWPOLYLINE\n";
  for (int i = 0; i < n; ++i) s += "10\n" + std::to_string(i) + "\n20\n0\n42\n0.5\n";
  return entities(s);
}

// Several cases end inside an open section or at an EOF that comes too early, which must not pass
// for a complete file. In RecursivePair A inserts B and B inserts A, so a check for a block that
// inserts itself directly would not find it.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedImport,
    testing::Values(Bad{"BinaryDxf", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "\x00\x00"},
                    Bad{"Dwg", "AC1027\0\0\0\0\0\x0f"}, Bad{"OldDwg", "AC1.50xxxx"},
                    Bad{"HeaderNeverClosed", "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n"},
                    Bad{"TablesNeverClosed", "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nA\n"},
                    Bad{"TablesEndAtEof", "0\nSECTION\n2\nTABLES\n0\nEOF\n"},
                    Bad{"BlocksEndAtEof", "0\nSECTION\n2\nBLOCKS\n0\nEOF\n"},
                    Bad{"OddLineCount", "0\nSECTION\n2\nENTITIES\n" + kLine + "0\n"},
                    Bad{"LayerColourNotANumber", tables("0\nLAYER\n2\nA\n62\nred\n")},
                    Bad{"EntityColourHuge", entities("0\nLINE\n62\n1e300\n10\n0\n20\n0\n11\n1\n21\n1\n")},
                    Bad{"TooManyLayerNames", manyLayers(60)},
                    Bad{"TooManyArcs", manyBulges(300)},
                    Bad{"GroupCodeOutOfRange", entities("99999\nLINE\n")},
                    Bad{"RecursivePair",
                        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n0\nINSERT\n2\nB\n0\nENDBLK\n0\nBLOCK\n2\nB\n0\nINSERT\n2\nA\n"
                        "0\nENDBLK\n0\nENDSEC\n" +
                            entities("0\nINSERT\n2\nA\n")}),
    [](const auto& info) { return std::string(info.param.name); });

// Whole numbers of the file are checked against their code's range, the line named; within it
// they are read (flags, colours, weights and true colours at their bounds).
TEST(DxfImport, WholeNumbersOutOfTheirRangeNameTheirLine) {
  struct Case {
    int code;
    std::string value;
    bool read;
  };
  // Codes 70, 62 and 370 take 16-bit values and 420 takes 32-bit ones, each tried at its bounds
  // and one past them where the range is the point. A value such as 1.0 is whole and accepted,
  // although it is written as a real.
  const Case cases[] = {
      {70, "32767", true},        {70, "32768", false},       {70, "-32768", true},     {70, "-32769", false},
      {70, "3.3e103", false},     {70, "1.0", true},          {62, "255", true},        {62, "32768", false},
      {370, "-32768", true},      {370, "40000", false},      {420, "2147483647", true}, {420, "2147483648", false},
      {420, "-2147483648", true}, {420, "-2147483649", false}, {420, "1e300", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + c.value);
    // The value stands on line 8 of the file.
    const std::string dxf =
        entities("0\nLWPOLYLINE\n" + std::to_string(c.code) + "\n" + c.value + "\n10\n0\n20\n0\n10\n1\n20\n1\n");
    // Both modes read code 70, so its range is tested with and without detail.
    for (const bool detail : {false, true}) {
      if (!detail && c.code != 70) continue;  // the viewer reads no pens
      Document d;
      DrawingDetail kept;
      const DrawingRead r = readDxf(dxf, d, {}, detail ? &kept : nullptr);
      if (c.read) {
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.elements, 1u);
      } else {
        EXPECT_NE(r.error.find("8 行目"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.value), std::string::npos) << r.error;
        // The polyline is the one entity here, so refusing its value leaves nothing.
        EXPECT_EQ(r.elements, 0u);
      }
    }
  }
  // A real that is no number names its line too.
  Document d;
  EXPECT_NE(readDxf(entities("0\nLINE\n10\nabc\n"), d).error.find("8 行目"), std::string::npos);
}

TEST(DxfImport, BinaryDxfAndDwgSayWhatTheyAre) {
  Document d;
  // The length 22 is given because the signature ends in a zero byte, at which a plain literal
  // would stop: 18 characters, a carriage return, a line feed, 0x1a and the zero.
  EXPECT_EQ(readDxf(std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), d).error,
            "バイナリ形式の DXF ファイルは読めません。ASCII 形式で保存して下さい");
  // A DWG file is known by the version letters at its start; the bytes after them need not make
  // sense.
  EXPECT_EQ(readDxf("AC1032\x01\x02", d).error, "DWG ファイルは読めません。DXF 形式で保存して下さい");
  EXPECT_EQ(d.elementCount(), 0u);
}

// The one table both the reference import and the viewer ask: a name either takes, the other
// takes as the same format.
TEST(DxfImport, FormatOfANameByItsEndingInAnyCase) {
  struct Case {
    const char* name;
    const char* format;  // nullptr: no drawing file
  };
  // The comparison looks at the last letters and asks for no dot, so the bare name sxf counts,
  // while xf is too short and an ending before .bak does not. JWC is in the table although such
  // files are refused on reading: knowing the format is what lets the message name it.
  const Case cases[] = {
      {"plan.Dxf", "DXF"}, {"X.DXF", "DXF"},   {"plan.JWC", "JW_CAD"}, {"plan.sxf", "SXF"},
      {"PLAN.SXF", "SXF"}, {"plan.Sfc", "SXF"}, {"plan.dwg", nullptr},  {"plan.dxf.bak", nullptr},
      {"sxf", "SXF"},      {"xf", nullptr},     {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const OutsideFormat* f = outsideFormatOf(c.name);
    if (!c.format) {
      EXPECT_EQ(f, nullptr);
      continue;
    }
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->name, c.format);
  }
}

TEST(DxfImport, ReaderChosenByEnding) {
  // The process number in the name keeps test runs at the same time from writing into each other's
  // directory.
  const auto dir = std::filesystem::temp_directory_path() / ("dxf_outside_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto write = [&](const char* name, const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is returned.
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  };
  struct Case {
    const char* name;
    std::string error;
    std::size_t elements;
  };
  // Each file holds the same valid DXF text and differs in name alone. That plan.SFC fails as SXF
  // shows that the ending decides and not the content.
  const Case cases[] = {
      {"X.DXF", "", 1},
      {"plan.dxf", "", 1},
      {"plan.jwc", "JW_CAD 形式のファイルは読込めません。DXF 形式で保存して下さい", 0},
      {"plan.SFC", "SXF ファイルではありません", 0},  // read as SXF, and no SXF file
      {"plan.sxf", "SXF ファイルではありません", 0},
      {"PLAN.SXF", "SXF ファイルではありません", 0},
      {"plan.dxf.bak", "読込めない種類のファイルです: plan.dxf.bak", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document d;
    DrawingDetail detail;
    const auto r = readOutsideDrawing(write(c.name, entities(kLine)), d, {}, &detail);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.elements, c.elements);
    // One pen per element: a refused file must leave none behind in the detail.
    EXPECT_EQ(detail.sources.size(), c.elements);
  }
  std::filesystem::remove_all(dir);
}

// A reader that hands each element on as it is made gives what the read into a document with
// detail gives: the same elements in the same order, each with its pen.
TEST(DxfImport, HandedOnAsReadTheSameAsIntoADocument) {
  const std::string layers = "0\nLAYER\n2\nWALL\n62\n1\n6\nDASHED\n370\n50\n0\nLAYER\n2\nDOOR\n62\n5\n";
  const std::string blocks =
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n10\n0\n20\n0\n"
      "0\nLINE\n8\n0\n62\n0\n10\n0\n20\n0\n11\n1\n21\n0\n0\nARC\n8\nDOOR\n10\n0\n20\n0\n40\n2\n50\n0\n51\n90\n"
      "0\nENDBLK\n0\nENDSEC\n";
  // Mixes the ways an element can arise: directly, through a turned and scaled insert, and by
  // splitting a bulged polyline. The spline at the end is passed over, so that count is compared
  // too.
  const std::string body =
      "0\nLINE\n8\nWALL\n10\n0.1\n20\n-2.75\n11\n1e3\n21\n12345678.901\n"
      "0\nINSERT\n8\nDOOR\n62\n3\n2\nB\n10\n5\n20\n5\n50\n30\n41\n2\n"
      "0\nLWPOLYLINE\n8\nWALL\n70\n1\n10\n0\n20\n0\n42\n1\n10\n5\n20\n0\n10\n5\n20\n5\n"
      "0\nTEXT\n8\nNOTE\n10\n1\n20\n2\n40\n3\n1\nabc\n0\nPOINT\n10\n3\n20\n4\n0\nSPLINE\n8\nWALL\n";
  const std::string dxf = tables(layers) + blocks + entities(body);
  const Imported im = imported(dxf);
  ASSERT_EQ(im.read.error, "");
  std::vector<Element> handed;
  std::vector<DrawingSource> pens;
  DrawingDetail detail;
  const DrawingRead r = readDxf(
      dxf, [&](Element&& e, const DrawingSource& s) { handed.push_back(std::move(e)), pens.push_back(s); }, detail);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.elements, im.read.elements);
  EXPECT_EQ(r.passedOver, im.read.passedOver);
  EXPECT_EQ(detail.layers, im.detail.layers);
  EXPECT_EQ(detail.lineTypes, im.detail.lineTypes);
  // The pens go to the callback together with their elements, so the list in the detail stays
  // empty; the layer and line type names are still collected there, because the pens refer to them
  // by index.
  EXPECT_TRUE(detail.sources.empty());
  ASSERT_EQ(handed.size(), im.elements.size());
  for (std::size_t i = 0; i < handed.size(); ++i) {
    SCOPED_TRACE(i);
    Element want = im.elements[i];
    // Nothing has numbered the handed elements, so these two fields are cleared before the whole
    // elements are compared.
    want.no = 0, want.z = 0;  // given by the document
    EXPECT_EQ(handed[i], want);
    const DrawingSource& w = im.source(i);
    // A handed pen counts its element from 1 in the order of the calls, which is not necessarily
    // the number a document would give it.
    EXPECT_EQ(pens[i].no, static_cast<ElementNo>(i + 1));
    EXPECT_EQ(std::tie(pens[i].layer, pens[i].aci, pens[i].rgb, pens[i].lineType, pens[i].lineWeight),
              std::tie(w.layer, w.aci, w.rgb, w.lineType, w.lineWeight));
  }
}

// Coordinates read by the short way for plain decimals come out as the full conversion gives them.
TEST(DxfReader, DecimalsAsTheFullConversionGivesThem) {
  // The values try the edges of a short conversion: many digits, more digits than a double can
  // hold, a missing whole or fraction part, leading zeros, an exponent, blanks around the number
  // and a minus before zero.
  const char* values[] = {"0.1",  "-2.75",  "12345678.901", "999999999999999", "0.000000000000001", "-0",
                          "007.5", "1e3",   "1234567890.12345678", "3.",  ".5", "  42.25 ",
                          // whole numbers written with a fraction of zeros
                          "12000.0", "-500.000", "0.0", "-0.0", "12345678901234.0", "123456789012345.0", "7.00000000"};
  for (const char* v : values) {
    SCOPED_TRACE(v);
    Document d;
    const auto r = readDxf(entities(std::string("0\nPOINT\n10\n") + v + "\n20\n0\n0\nLINE\n10\n" + v +
                                    "\n20\n0\n11\n1\n21\n1\n"),
                           d);
    // std::from_chars does not skip blanks, so they are cut off here; the reader has to accept
    // them by itself.
    std::string_view t(v);
    while (t.front() == ' ') t.remove_prefix(1);
    while (t.back() == ' ') t.remove_suffix(1);
    double want = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), want);
    // What the full conversion does not take to its last character, the reader must refuse as
    // well.
    if (ec != std::errc() || end != t.data() + t.size()) {
      EXPECT_NE(r.error, "");
      continue;
    }
    ASSERT_EQ(r.error, "");
    const auto got = all(d);
    // Without detail the POINT is passed over, so the one element is the line, whose start carries
    // the value.
    ASSERT_EQ(got.size(), 1u);
    // The sign is checked separately because -0 and 0 compare as equal.
    EXPECT_EQ(std::signbit(got[0].points[0].x), std::signbit(want));
    // Compared exactly and without a tolerance: the short way has to give the same double, down to
    // the last bit.
    EXPECT_EQ(got[0].points[0].x, want);
  }
}

}  // namespace
}  // namespace platform::cad::drawings::dxf
