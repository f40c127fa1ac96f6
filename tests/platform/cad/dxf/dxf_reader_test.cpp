/*
 * Feeds DXF text held in memory to readDxf and checks the elements that land in a Document, with
 * the error and counts of the returned DxfRead. The text comes from dxfText for the round trip and
 * is otherwise put together here, as alternating lines of group code and value. Damaged input and
 * tight DxfLimits have to end in a message, with the element count held down.
 */
#include "platform/cad/dxf/dxf_reader.h"

#include <gtest/gtest.h>

#include "platform/cad/dxf/dxf_writer.h"

namespace platform::cad::dxf {
namespace {

// The body has to be whole lines ending in a newline, since the closing "0\nENDSEC" is joined
// straight on.
std::string entities(const std::string& body) { return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n"; }

std::vector<Element> all(const Document& d) {
  std::vector<Element> out;
  // Numbers are tried from 1 up to 16 past the count, so a few unused ones are stepped over
  // instead of cutting the list short.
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
  const DxfRead r = readDxf(dxfText(src), back);
  EXPECT_EQ(r.error, "");
  const auto e = all(back);
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].type, ElementType::Line);
  EXPECT_EQ(e[0].points[1], (Point{1000, 500}));
  EXPECT_EQ(e[1].type, ElementType::Circle);
  EXPECT_DOUBLE_EQ(e[1].radius, 50);
  EXPECT_EQ(e[2].type, ElementType::Arc);
  EXPECT_DOUBLE_EQ(e[2].endAngle, 90);
  // The closing edge is the closed flag, not a repeated first corner, so three points come back.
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
  // The block's end (10, 0) is scaled by 2 to (20, 0), turned 90 degrees to (0, 20) and moved by
  // (100, 100), giving (100, 120).
  EXPECT_NEAR(e[0].points[1].x, 100, 1e-9);
  EXPECT_NEAR(e[0].points[1].y, 120, 1e-9);
}

TEST(DxfReader, PolylineVerticesAndMtextCodes) {
  Document d;
  const auto r = readDxf(entities("0\nPOLYLINE\n70\n1\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n5\n20\n0\n0\nSEQEND\n"
                                  "0\nMTEXT\n10\n1\n20\n2\n40\n3\n1\n{\\fArial;AB}\\PCD\n0\nHATCH\n"),
                         d);
  EXPECT_EQ(r.error, "");
  // The HATCH is counted as passed over and is no error.
  EXPECT_EQ(r.passedOver, 1u);
  const auto e = all(d);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].points.size(), 2u);
  // The font switch and its braces drop out, and the paragraph break \P becomes one blank.
  EXPECT_EQ(e[1].text, "AB CD");
}

struct Bad {
  const char* name;
  std::string text;
};
// GoogleTest finds this by argument lookup and prints the name in place of the raw text, which
// runs past 5000 characters in one case.
void PrintTo(const Bad& b, std::ostream* os) { *os << b.name; }

class DamagedDxf : public testing::TestWithParam<Bad> {};

// A damaged file gives a message and never more than what came before the damage.
TEST_P(DamagedDxf, MessageNoCrash) {
  Document d;
  const DxfRead r = readDxf(GetParam().text, d);
  EXPECT_NE(r.error, "");
  // Truncated holds one whole LINE before the cut, so one element may remain.
  EXPECT_LE(r.elements, 1u);
}

const std::string kLine = "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n";

// 1e999 overflows a double, and block A inserts itself, which would expand without end unless
// stopped. The last argument makes each name part of the test's name, so names have to be unique
// and made of letters, digits or underscores.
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
  for (int i = 1; i <= 8; ++i) {
    blocks += "0\nBLOCK\n2\nB" + std::to_string(i) + "\n";
    for (int k = 0; k < 10; ++k) blocks += "0\nINSERT\n2\nB" + std::to_string(i - 1) + "\n";
    blocks += "0\nENDBLK\n";
  }
  blocks += "0\nENDSEC\n";
  DxfLimits small;
  small.maxElements = 1000;
  Document d;
  // The file holds a single LINE, in B0; the repeated inserts multiply it, so the cap has to hold
  // for what the inserts give.
  EXPECT_NE(readDxf(blocks + entities("0\nINSERT\n2\nB8\n"), d, small).error, "");
  EXPECT_LE(d.elementCount(), 1000u);
}

TEST(DxfReader, ElementCountBounded) {
  std::string body;
  for (int i = 0; i < 20; ++i) body += kLine;
  DxfLimits small;
  small.maxElements = 10;
  Document d;
  const auto r = readDxf(entities(body), d, small);
  EXPECT_NE(r.error, "");
  EXPECT_LE(d.elementCount(), 10u);
}

}  // namespace
}  // namespace platform::cad::dxf
