/*
 * Imports small DXF and SXF files, given as text in the tests, into the reference drawing and
 * checks what arrives: points, layer names, pens, counts and the end message. An import fills the
 * layer of the storey shown, so a test changes storey before it loads. Results are read back by
 * layer number, 10 for storey 1 and 7 for B3.
 */
#include "planeditor/model/reference/ref_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "planeditor/model/reference/reference_drawing.h"
#include "tests/planeditor/model/reference/ref_support.h"

namespace planeditor::model::reference {
namespace {

namespace cad = platform::cad;
using testing::dxfEntities;
using testing::dxfLine;
using testing::RefPlan;

class RefImport : public ::testing::Test {
 protected:
  // Storey 1 is shown last, so a test that does not call floor imports into layer 10.
  RefImport() {
    plan.open(c);
    initRefDrawing(c);
    floor("1");
  }
  void floor(const std::string& name) { testing::showStorey(c, name); }
  // Wraps the body as the entities of a DXF file; tests that need SXF or a broken file call
  // importOutsideDrawing with the whole text.
  ImportOutcome load(const std::string& name, const std::string& body) {
    return importOutsideDrawing(c, plan.write(name, dxfEntities(body)));
  }
  std::vector<cad::Element> layer(int n) const {
    std::vector<cad::Element> out;
    for (auto no : c.reference.layerElements(n)) out.push_back(*c.reference.element(no));
    return out;
  }
  RefPlan plan;
  EditorContext c;
};

TEST_F(RefImport, ASecondLoadReplacesOnlyItsOwnStoreysDrawing) {
  ASSERT_FALSE(load("a.dxf", dxfLine(0, 0, 1000, 0) + dxfLine(0, 500, 1000, 500)).error);
  floor("B3");
  ASSERT_FALSE(load("b.dxf", dxfLine(0, 0, 0, 2000)).error);
  floor("1");
  // The second file for storey 1: its one line must stand in place of the two from a.dxf, while B3
  // keeps its own. The extension in capitals is accepted too.
  const auto out = load("c.DXF", dxfLine(5, 5, 3000, 5, "AXIS"));
  ASSERT_FALSE(out.error) << *out.error;
  EXPECT_EQ(out.message(), kImportDone);
  const auto one = layer(10);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].points[1], (cad::Point{3000, 5}));
  EXPECT_EQ(one[0].userArea.text(0), "AXIS");
  EXPECT_EQ(layer(7).size(), 1u);
}

TEST_F(RefImport, FilesThatCannotBeTakenLeaveTheDrawingAsItWas) {
  ASSERT_FALSE(load("a.dxf", dxfLine(0, 0, 1000, 0)).error);
  // A copy of the map, so it still shows the old state after each failed import.
  const auto before = c.reference.elementMap();
  struct Case {
    const char* name;
    std::string text;
  };
  // A file is refused whole: truncated.dxf and arguments.sfc both hold a complete line before the
  // bad part, and it must not arrive. drawing.bak has the text of a good DXF file, so its
  // extension alone turns it away.
  const Case cases[] = {
      {"drawing.bak", dxfEntities(dxfLine(0, 0, 5, 5))},
      {"drawing.jwc", "x"},
      {"truncated.dxf", "0\nSECTION\n2\nENTITIES\n" + dxfLine(0, 0, 9, 9) + "0\nLINE\n10\n"},
      {"code.dxf", "0\nSECTION\n2\nENTITIES\nzz\nLINE\n0\nENDSEC\n0\nEOF\n"},
      {"empty.dxf", dxfEntities("")},
      {"cut.sfc", testing::sfcFile({"A"}, {testing::sfcLine(0, 0, 9, 9)}).substr(0, 300)},
      {"arguments.sfc", testing::sfcFile({"A"}, {testing::sfcLine(0, 0, 9, 9), "line_feature('1','8')"})},
      {"empty.sfc", testing::sfcFile({"A"}, {})},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const auto out = importOutsideDrawing(c, plan.write(k.name, k.text));
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.message().rfind(kImportFailed, 0), 0u);
    EXPECT_EQ(c.reference.elementMap(), before);
  }
}

// An SXF file: its layers' names, colours by the nearest palette entry, its line types and
// widths, sub-figures placed; what the reference drawing does not hold counted at the end.
TEST_F(RefImport, SxfFileWithItsPensAndLayers) {
  // Layers and the added colour are referred to by number: layer 1 is 通り芯, 2 is 壁, and colour 17
  // is the user-defined 250, 5, 5. The circle is drawn by placing F at 1000, 0 with scale 2, so
  // its centre 100, 100 goes to 1200, 200 and its radius 50 to 100.
  const std::string file = testing::sfcFile(
      {"通り芯", "壁"},
      {"user_defined_colour_feature('250','5','5')", "line_feature('1','2','8','5','0','0','6000','0')",
       "circle_feature('2','17','2','9','100','100','50')", "sfig_org_feature(\\'F\\','1')",
       "sfig_locate_feature('2',\\'F\\','1000','0','0','2','2')",
       "text_string_feature('2','8','0',\\'Ｘ１\\','0','500','300','600','0','0','0','1','1')",
       "spline_feature('1','1','1','1','0','3','(0,1,2)','(0,1,0)')"});
  const auto out = importOutsideDrawing(c, plan.write("p.sfc", file));
  ASSERT_FALSE(out.error) << *out.error;
  EXPECT_NE(out.message().find("読込まなかった要素: 1 (スプライン 1)"), std::string::npos) << out.message();
  std::map<cad::ElementType, cad::Element> byType;
  // Keyed by element type, which is enough because the file gives one line, one circle and one
  // text.
  for (const auto& e : layer(10)) byType[e.type] = e;
  ASSERT_EQ(byType.size(), 3u);
  const auto& line = byType[cad::ElementType::Line];
  EXPECT_EQ(line.userArea.text(0), "通り芯");
  EXPECT_EQ(line.attr.lineColor, nearestRefColor(c.reference, 0xFF0000));
  EXPECT_EQ(line.attr.lineType, 5);  // chain
  EXPECT_EQ(line.attr.lineWidth, 2);  // 0.5 mm
  const auto& circle = byType[cad::ElementType::Circle];
  EXPECT_EQ(circle.userArea.text(0), "壁");
  EXPECT_EQ(circle.attr.lineColor, nearestRefColor(c.reference, 0xFA0505));
  EXPECT_EQ(circle.attr.lineType, 3);  // dashed
  EXPECT_EQ(circle.attr.lineWidth, 4);  // 2 mm
  EXPECT_EQ(circle.points[0], (cad::Point{1200, 200}));
  EXPECT_DOUBLE_EQ(circle.radius, 100);
  EXPECT_EQ(byType[cad::ElementType::Text].text, "Ｘ１");
}

TEST_F(RefImport, PolylinesCloseOnlyWhereTheFileClosedThem) {
  // Group 70 holds the closing flag: 0 here, 1 in the next. Three corners give two lines open and
  // three closed, and as no two sides of a figure run the same way, the join that ends an import
  // merges none.
  const std::string open = "0\nLWPOLYLINE\n8\nA\n90\n3\n70\n0\n10\n0\n20\n0\n10\n1000\n20\n0\n10\n1000\n20\n800\n";
  const std::string closed = "0\nLWPOLYLINE\n8\nB\n90\n3\n70\n1\n10\n5000\n20\n0\n10\n6000\n20\n0\n10\n6000\n20\n900\n";
  ASSERT_FALSE(load("p.dxf", open + closed).error);
  std::map<std::string, int> lines;
  for (const auto& e : layer(10)) {
    EXPECT_EQ(e.type, cad::ElementType::Line);
    ++lines[e.userArea.text(0)];
  }
  EXPECT_EQ(lines["A"], 2);
  EXPECT_EQ(lines["B"], 3);
}

TEST_F(RefImport, ColoursTakeTheNearestPaletteEntryAndUnnamedLayersTheirNumber) {
  // True colour 0xF00505 (near red) and index colour 3 (green); a line with an empty layer name.
  const std::string body = "0\nLINE\n8\nR\n420\n15730949\n10\n0\n20\n0\n11\n500\n21\n0\n" + dxfLine(0, 900, 500, 900, "G", 3) +
                           "0\nLINE\n8\n\n10\n0\n20\n2000\n11\n500\n21\n2000\n";
  const auto out = load("c.dxf", body);
  ASSERT_FALSE(out.error) << *out.error;
  std::map<std::string, int> colour;
  for (const auto& e : layer(10)) colour[e.userArea.text(0)] = e.attr.lineColor;
  EXPECT_EQ(colour["R"], 1);
  // Index 3 of the file becomes entry 2 of the palette: colours go over by how they look, not by
  // their number.
  EXPECT_EQ(colour["G"], 2);
  bool unnamed = false;
  for (const auto& [name, col] : colour) unnamed |= name.rfind("OUT_LAY", 0) == 0;
  EXPECT_TRUE(unnamed);
  EXPECT_EQ(nearestRefColor(c.reference, 0xFFFFFF), 7);
  EXPECT_EQ(nearestRefColor(c.reference, 0x0A0A0A), 10);  // the darkest entry; never the background
}

// A line never takes a colour it would not show in: black, the usual ink of an SXF drawing,
// comes in white on the black screen; on a background of another colour that colour turns too.
TEST_F(RefImport, AColourOfTheBackgroundTakesOneThatShows) {
  struct Case {
    std::uint32_t background, rgb;
    int entry;  // -1: any entry that shows
  };
  // Red keeps its entry 1 on black but turns to 6 on red, so which colour is refused depends on
  // the background set at the time, not on a fixed entry.
  const Case cases[] = {{0x000000, 0x000000, 7}, {0x000000, 0xFFFFFF, 7}, {0x000000, 0xFF0000, 1},
                        {0xFFFFFF, 0xFFFFFF, -1}, {0xFFFFFF, 0x000000, -1}, {0xFF0000, 0xFF0000, 6}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.background << " " << k.rgb);
    setRefBackground(c, k.background);
    const int entry = nearestRefColor(c.reference, k.rgb);
    if (k.entry >= 0) {
      EXPECT_EQ(entry, k.entry);
    }
    EXPECT_GE(entry, 1);
    EXPECT_NE(c.reference.paletteColor(entry) & 0xFFFFFF, k.background);
  }
}

TEST_F(RefImport, PassedOverEntitiesAreCountedInTheEndMessage) {
  // The hatch comes without an outline and is counted by its kind alone; one usable line is enough
  // for the import to succeed.
  const auto out = load("h.dxf", dxfLine(0, 0, 500, 0) + "0\nHATCH\n8\nA\n");
  ASSERT_FALSE(out.error);
  EXPECT_NE(out.message().find("読込まなかった要素: 1 (ハッチング 1)"), std::string::npos) << out.message();
}

// The end message names what was left out in words of the drawing, never the file format's:
// fills (which the reference drawing does not hold), hatchings, dimensions it does not read,
// elements out of range; the most first. A drawing of one shown composite curve (the outline
// of a hatched area as delivered drawings have it) arrives as its segments.
TEST_F(RefImport, WhatWasLeftOutIsNamedInJapanese) {
  struct Case {
    const char* name;
    std::string file, text;
    std::size_t copied;
  };
  const std::string square = "polyline_feature('1','8','1','1','5','(0,1000,1000,0,0)','(0,0,1000,1000,0)')";
  // In q.sfc the composite curve is not shown, so its square neither arrives nor is counted; the
  // one line copied is that to 900, 0. The six left out are the fill, the hatching, the radius,
  // two angles and the line reaching 9e9. Kinds with equal counts stand in the order of their
  // characters.
  const Case cases[] = {
      {"p.sfc",
       testing::sfcFile({"A"}, {square, "composite_curve_org_feature('2','1','1','1')"}),
       kImportDone, 4},
      {"q.sfc",
       testing::sfcFile({"A"}, {square, "composite_curve_org_feature('8','1','1','0')",
                                "fill_area_style_colour_feature('1','4','1','0','()')", testing::sfcLine(0, 0, 900, 0),
                                "fill_area_style_hatching_feature('1','1','()','1','0','()')",
                                "radius_dim_feature('1','1','1','1','0','0','5','5','0','0','0','0','1','0')",
                                "angular_dim_feature('1','1','1','1','0','0','5','0','90')",
                                "angular_dim_feature('1','1','1','1','0','0','5','0','90')", testing::sfcLine(0, 0, 0, 9e9)}),
       std::string(kImportDone) + "\n読込まなかった要素: 6 (角度寸法 2, ハッチング 1, 半径寸法 1, 塗りつぶし 1, 範囲外 1)", 1},
      {"h.dxf",
       dxfEntities(dxfLine(0, 0, 500, 0) + "0\nSOLID\n8\nA\n10\n0\n20\n0\n11\n9\n21\n0\n12\n0\n22\n9\n" +
                   "0\nSPLINE\n8\nA\n0\nELLIPSE\n8\nA\n0\nWIPEOUT\n8\nA\n0\nDIMENSION\n70\n2\n"),
       std::string(kImportDone) + "\n読込まなかった要素: 5 (スプライン 1, 塗りつぶし 1, 寸法 1, 楕円 1, 画像 1)", 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const auto out = importOutsideDrawing(c, plan.write(k.name, k.file));
    ASSERT_FALSE(out.error) << *out.error;
    EXPECT_EQ(out.message(), k.text);
    EXPECT_EQ(out.copy.copied, k.copied);
    // The cases share one storey, so each import must have replaced the one before. The join can
    // leave fewer lines than were copied, but here no two copied lines continue each other.
    EXPECT_EQ(layer(10).size(), k.copied);
  }
}

}  // namespace
}  // namespace planeditor::model::reference
