// Pixel probes of the renderer on a QImage: colours from the palette at paint time, mono as a
// flag, hidden layers and elements, temporary looks, small texts skipped, fills, culling.
#include "platform/cad/view/renderer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::Point;
using platform::cad::Rect;
using namespace platform::cad::view;

constexpr QRgb kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kGreen = 0xFF00FF00;

// A 100 x 100 window on the drawing square 0..100: one pixel per unit, pixel y = 100 - y.
struct Canvas {
  QImage image{100, 100, QImage::Format_RGB32};
  Viewport viewport{{100, 100}, {0, 0, 100, 100}};
  RenderStats paint(const Document& doc, const RenderOptions& o = {}) {
    image.fill(Qt::gray);
    QPainter p(&image);
    return Renderer(doc).paint(p, viewport, o);
  }
  // Pixels of that colour inside the pixel rectangle.
  int count(QRect r, QRgb colour) const {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += image.pixel(x, y) == colour;
    return n;
  }
};

Document withLine(int colour) {
  Document d;
  d.attributes().lineColor = static_cast<std::int16_t>(colour);
  d.addLine({10, 50.5}, {90, 50.5});
  return d;
}

TEST(Renderer, ColoursComeFromThePaletteWhenThePaintStarts) {
  Document d = withLine(1);
  Canvas c;
  c.paint(d);
  EXPECT_EQ(c.image.pixel(5, 5), kBlack) << "entry 0 is the background";
  EXPECT_GT(c.count({40, 48, 20, 4}, kRed), 10);
  ASSERT_TRUE(d.showPaletteColor(1, 0x00FF00));
  c.paint(d);
  EXPECT_EQ(c.count({40, 48, 20, 4}, kRed), 0);
  EXPECT_GT(c.count({40, 48, 20, 4}, kGreen), 10);
}

TEST(Renderer, TheBackgroundEntryIsTheViewsChoiceAndEntryZeroThenInks) {
  // A plan keeps its members' colours from entry 0 and its background elsewhere.
  Document d = withLine(0);
  ASSERT_TRUE(d.showPaletteColor(0, 0xFF0000));
  ASSERT_TRUE(d.showPaletteColor(12, 0xFFFFFF));
  Canvas c;
  RenderOptions o;
  o.backgroundEntry = 12;
  c.paint(d, o);
  EXPECT_EQ(c.image.pixel(5, 5), kWhite);
  EXPECT_GT(c.count({40, 48, 20, 4}, kRed), 10) << "a line of entry 0 shows on the background";
}

TEST(Renderer, MonoDrawsBlackOnWhiteAndLeavesThePaletteAlone) {
  Document d = withLine(1);
  const auto before = d.header().palette;
  Canvas c;
  RenderOptions o;
  o.mono = true;
  c.paint(d, o);
  EXPECT_EQ(c.image.pixel(5, 5), kWhite);
  EXPECT_GT(c.count({40, 48, 20, 4}, kBlack), 10);
  EXPECT_EQ(c.count({0, 0, 100, 100}, kRed), 0);
  EXPECT_EQ(d.header().palette, before);
}

TEST(Renderer, HiddenElementsAndLayersAreNotDrawn) {
  struct Case {
    const char* name;
    void (*hide)(Document&, platform::cad::ElementNo);
  } const cases[] = {
      {"element hidden", [](Document& d, platform::cad::ElementNo no) { d.setVisible(no, false); }},
      {"layer hidden",
       [](Document& d, platform::cad::ElementNo) { d.setLayerInfo(0, "base", false, false, true); }},
  };
  for (const Case& k : cases) {
    Document d = withLine(1);
    k.hide(d, 1);
    Canvas c;
    const RenderStats s = c.paint(d);
    EXPECT_EQ(c.count({0, 0, 100, 100}, kRed), 0) << k.name;
    EXPECT_EQ(s.hidden, 1) << k.name;
    EXPECT_EQ(s.drawn, 0) << k.name;
  }
}

TEST(Renderer, ALookReplacesTheColourUntilItIsCleared) {
  Document d = withLine(1);
  d.dispElement(1, 2, -1, -1);
  Canvas c;
  c.paint(d);
  EXPECT_EQ(c.count({40, 48, 20, 4}, kRed), 0);
  EXPECT_GT(c.count({40, 48, 20, 4}, kGreen), 10);
  d.dispElement(1, -1, -1, -1);
  c.paint(d);
  EXPECT_GT(c.count({40, 48, 20, 4}, kRed), 10);
}

TEST(Renderer, TextsLowerThanFourPixelsAreSkipped) {
  const struct {
    double height;
    bool drawn;
  } cases[] = {{3.9, false}, {4, true}, {20, true}};
  for (const auto& k : cases) {
    Document d;
    d.attributes().textColor = 7;
    d.attributes().textHeight = k.height;
    d.attributes().textWidth = k.height;
    d.attributes().textPosition = 0;
    d.addText({10, 40}, "EEEE");
    Canvas c;
    const RenderStats s = c.paint(d);
    EXPECT_EQ(s.textsSkipped, k.drawn ? 0 : 1) << k.height;
    int lit = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) lit += QColor(c.image.pixel(x, y)).lightness() > 100;
    EXPECT_EQ(lit > 0, k.drawn) << k.height;
  }
}

// A document painted twice by one renderer (the second paint draws from what the first kept).
QImage paintedTwice(const Document& d, const RenderOptions& o) {
  Canvas c;
  const Renderer renderer(d);
  for (int pass = 0; pass < 2; ++pass) {
    c.image.fill(Qt::gray);
    QPainter p(&c.image);
    renderer.paint(p, c.viewport, o);
  }
  return c.image;
}

// The view draws upright texts from glyphs shaped once and kept; both ways must give the same
// pixels at every size, offset and frame.
TEST(Renderer, TextsFromKeptGlyphsMatchTextsLaidOutEachTime) {
  const struct {
    const char* text;
    double height, width, angle;
    int position, frame;
  } cases[] = {{"C1", 9.7, 9.7, 0, 4, 0},  {"G12", 13.3, 7.1, 0, 0, 1}, {"鉄筋S3", 11, 15, 0, 8, 2},
               {"B4", 20, 20, 30, 4, 0},    {"WWii", 5.2, 4.1, 0, 2, 0}};
  RenderOptions laidOut;
  laidOut.keptGlyphs = false;
  for (const auto& k : cases) {
    Document d;
    d.attributes().textColor = 7;
    d.attributes().textFrameColor = 3;
    d.attributes().textHeight = k.height;
    d.attributes().textWidth = k.width;
    d.attributes().textPosition = static_cast<std::int16_t>(k.position);
    d.attributes().textAngle = k.angle;
    d.attributes().textFrameType = static_cast<std::int16_t>(k.frame);
    d.addText({50.37, 47.81}, k.text);
    d.addText({3.5, 12.25}, k.text);
    d.addText({-1.3, 97.6}, k.text);
    const QImage kept = paintedTwice(d, {});
    EXPECT_TRUE(kept == paintedTwice(d, laidOut)) << k.text;
    int inked = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) inked += kept.pixel(x, y) != QColor(Qt::gray).rgb();
    EXPECT_GT(inked, 20) << k.text;
  }
}

TEST(Renderer, AFillCoversItsInside) {
  Document d;
  d.addFill({{20, 20}, {80, 20}, {80, 80}, {20, 80}}, 2);
  Canvas c;
  c.paint(d);
  EXPECT_EQ(c.image.pixel(50, 50), kGreen);
  EXPECT_EQ(c.image.pixel(10, 50), kBlack);
}

TEST(Renderer, AFillOfItsOwnColourIgnoresThePaletteUntilHighlighted) {
  Document d;
  const auto fill = d.addFillRgb({{20, 20}, {80, 20}, {80, 60}}, 0x3366CC);
  Canvas c;
  c.paint(d);
  EXPECT_EQ(c.image.pixel(70, 70), 0xFF3366CC);
  d.setPaletteColor(d.element(fill)->attr.lineColor, 0x00FF00);
  c.paint(d);
  EXPECT_EQ(c.image.pixel(70, 70), 0xFF3366CC) << "the palette does not colour it";
  d.dispElement(fill, 1, -1, -1);
  c.paint(d);
  EXPECT_EQ(c.image.pixel(70, 70), kRed) << "a highlight shows over its own colour";
  d.dispElement(fill, -1, -1, -1);
  RenderOptions mono;
  mono.mono = true;
  c.paint(d, mono);
  EXPECT_EQ(c.image.pixel(70, 70), kBlack);
}

TEST(Renderer, ElementsOutsideThePaintedAreaAreCulled) {
  Document d = withLine(1);
  d.addLine({500, 500}, {600, 600});
  Canvas c;
  const RenderStats s = c.paint(d);
  EXPECT_EQ(s.drawn, 1);
  EXPECT_EQ(s.culled, 1);
  // Painting a strip away from the first line draws nothing of it.
  c.image.fill(Qt::gray);
  QPainter p(&c.image);
  const RenderStats strip = Renderer(d).paint(p, c.viewport, {}, QRectF(0, 0, 100, 20));
  p.end();
  EXPECT_EQ(strip.drawn, 0);
  EXPECT_EQ(c.image.pixel(50, 50), QColor(Qt::gray).rgb()) << "outside the strip stays untouched";
}

TEST(Renderer, SelectedElementsShowInTheSelectionColour) {
  Document d = withLine(1);
  d.addSelect(1);
  Canvas c;
  c.paint(d);
  EXPECT_GT(c.count({40, 48, 20, 4}, 0xFFFF00FF), 10);
  RenderOptions o;
  o.showSelection = false;
  c.paint(d, o);
  EXPECT_GT(c.count({40, 48, 20, 4}, kRed), 10);
}

TEST(Renderer, ATextBoxFollowsItsAlignmentAndTurn) {
  Element t;
  t.type = platform::cad::ElementType::Text;
  t.points = {{100, 100}};
  t.text = "AB";  // two half-width characters: width 2 x textWidth / 2
  t.attr.textHeight = 10;
  t.attr.textWidth = 10;
  const struct {
    int position;
    double angle;
    Point firstCorner;  // bottom left
    Point thirdCorner;  // top right
  } cases[] = {{0, 0, {100, 100}, {110, 110}}, {4, 0, {95, 95}, {105, 105}}, {8, 0, {90, 90}, {100, 100}},
               {0, 90, {100, 100}, {90, 110}}};
  for (const auto& k : cases) {
    t.attr.textPosition = static_cast<std::int16_t>(k.position);
    t.attr.textAngle = k.angle;
    const auto c = Renderer::textCorners(t);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_NEAR(c[0].x, k.firstCorner.x, 1e-9) << k.position;
    EXPECT_NEAR(c[0].y, k.firstCorner.y, 1e-9) << k.position;
    EXPECT_NEAR(c[2].x, k.thirdCorner.x, 1e-9) << k.position;
    EXPECT_NEAR(c[2].y, k.thirdCorner.y, 1e-9) << k.position;
  }
}

}  // namespace
