// Pixel probes of the renderer on a QImage: colours from the palette at paint time, mono as a
// flag, hidden layers and elements, temporary looks, small texts skipped, fills, culling.
#include "platform/cad/view/renderer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <initializer_list>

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

// A text frame of every kind but none is drawn in the frame colour around the text: the marks of
// wall openings and sleeves carry kind 4.
TEST(Renderer, EveryFrameKindButNoneDrawsAFrame) {
  constexpr QRgb kBlue = 0xFF0000FF;
  for (const int frame : {0, 1, 2, 4}) {
    Document d;
    d.setPaletteColor(5, 0x0000FF);
    d.setPaletteColor(7, 0xFFFFFF);
    d.attributes().textColor = 7;
    d.attributes().textFrameColor = 5;
    d.attributes().textHeight = d.attributes().textWidth = 20;
    d.attributes().textPosition = 4;
    d.attributes().textFrameType = static_cast<std::int16_t>(frame);
    d.addText({50, 50}, "S1");
    Canvas c;
    c.paint(d);
    EXPECT_EQ(c.count({0, 0, 100, 100}, kBlue) > 0, frame != 0) << "frame kind " << frame;
  }
}

// Marks cut by the left edge of the view, as a zoom leaves them, at the sizes a plan's whole
// view gives them, their middles every fiftieth of a pixel from the edge: the picture of the kept
// glyphs is the painter's own.
TEST(Renderer, TextsCutByTheLeftEdgeMatchTextsLaidOutEachTime) {
  RenderOptions laidOut;
  laidOut.keptGlyphs = false;
  for (const double height : {5.3, 6.1044, 6.9141})
    for (int k = 0; k < 160; ++k) {
      Document d;
      d.attributes().textColor = 4;
      d.attributes().textPosition = 4;
      d.attributes().textHeight = d.attributes().textWidth = height;
      d.addText({0.02 * k, 50.157}, "S1");
      EXPECT_TRUE(paintedTwice(d, {}) == paintedTwice(d, laidOut)) << "height " << height << ", middle at " << 0.02 * k;
    }
}

// Paints the document `passes` times through one renderer at each fraction of a pixel the view
// is moved by, each paint held to the painter's own pixels; gives the texts blended.
int blendedAsThePainterDraws(const Document& d, QSize size, std::initializer_list<double> shifts, int passes) {
  RenderOptions byPainter;
  byPainter.keptGlyphs = false;
  const Renderer renderer(d);
  int blended = 0;
  for (const double shift : shifts) {
    SCOPED_TRACE(shift);
    const Viewport vp(size, {-shift, -shift / 2, size.width() - shift, size.height() - shift / 2});
    QImage want(size, QImage::Format_RGB32);
    want.fill(Qt::gray);
    {
      QPainter p(&want);
      Renderer(d).paint(p, vp, byPainter);
    }
    for (int pass = 0; pass < passes; ++pass) {
      QImage got(size, QImage::Format_RGB32);
      got.fill(Qt::gray);
      QPainter p(&got);
      blended += renderer.paint(p, vp, {}).textsBlended;
      p.end();
      EXPECT_TRUE(got == want) << "pass " << pass;
    }
  }
  return blended;
}

// Marks of middle sizes are blended by the renderer once it has seen the painter draw them: the
// pixels must stay the painter's own over the background, fills, lines and other texts, at
// every fraction of a pixel the view puts them on.
TEST(Renderer, TextsBlendedFromKeptResultsMatchThePaintersOwn) {
  Document d;
  d.attributes().lineColor = 3;
  d.addFill({{20, 20}, {120, 20}, {120, 70}, {20, 70}}, 3);
  d.attributes().lineColor = 9;
  for (int i = 0; i < 6; ++i) d.addLine({10 + 37.3 * i, 0}, {10 + 37.3 * i, 160});
  d.addLine({0, 44.6}, {240, 44.6});
  const struct {
    const char* text;
    double x, y, height;
    int colour;
  } marks[] = {{"C1", 30.3, 40.2, 17.5, 7}, {"G12", 70.71, 52.05, 22, 2},  {"S3", 150.2, 100.9, 31.3, 6},
               {"B4", 12.6, 120.4, 47, 7} /* past the left edge */,  {"鉄筋", 160.55, 30.3, 18, 2}, {"W5", 95.1, 45.2, 26, 6},
               {"W5", 96.4, 47.9, 26, 7}};  // the last over the one before it
  for (const auto& m : marks) {
    d.attributes().textColor = static_cast<std::int16_t>(m.colour);
    d.attributes().textHeight = m.height;
    d.attributes().textWidth = m.height;
    d.attributes().textPosition = 4;
    d.addText({m.x, m.y}, m.text);
  }
  // The first paint of a view learns from the painter what its inks make of the colours under
  // them, the later ones blend.
  const int blended = blendedAsThePainterDraws(d, {240, 160}, {0.0, 0.37, 0.5, 0.81}, 4);
  // Texts cut by the edge are always left to the painter.
  EXPECT_GE(blended, 4 * 2 * 4) << "after its first paint of a view, the renderer blends most marks itself";
}

// A dimension shows the number it was given (a drawing file's own), else its measured length.
TEST(Renderer, ADimensionShowsTheNumberItWasGivenElseItsLength) {
  const auto painted = [](const std::string& number) {
    Document d;
    Element e;
    e.type = platform::cad::ElementType::Dimension;
    e.points = {{10, 30}, {90, 30}, {10, 40}};
    e.attr.textHeight = e.attr.textWidth = 12;
    e.text = number;
    d.addElement(e);
    Canvas c;
    c.paint(d);
    return c.image;
  };
  const QImage measured = painted("");
  EXPECT_EQ(painted("80"), measured);
  EXPECT_NE(painted("8,0"), measured);
  EXPECT_NE(painted("W"), measured);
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

// A white fill of its own colour is the paper on a page, in colour and in black and white: it
// hides what lies beneath it (lines and texts drawn white still print black).
TEST(Renderer, AWhiteFillOfItsOwnColourIsThePaperOnAPage) {
  Document d = withLine(2);
  d.attributes().lineColor = 7;
  d.setPaletteColor(7, 0xFFFFFF);
  d.addLine({10, 30.5}, {90, 30.5});
  d.addFillRgb({{20, 40}, {80, 40}, {80, 60}, {20, 60}}, 0xFFFFFF);
  for (const bool mono : {false, true}) {
    RenderOptions page;
    page.paper = true;
    page.mono = mono;
    Canvas c;
    c.paint(d, page);
    EXPECT_EQ(c.image.pixel(50, 49), kWhite) << "the line beneath is covered, mono " << mono;
    EXPECT_EQ(c.image.pixel(15, 49), mono ? kBlack : kGreen) << "beside the fill it prints";
    EXPECT_EQ(c.image.pixel(50, 69), kBlack) << "a white line prints black, mono " << mono;
  }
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


// Random lines, outlines and fills of every line type, in and beyond the window, at fractional
// pixels and down to nothing in length: what the renderer writes into the view's picture itself
// must be the painter's own pixels, and passing over whole runs of elements must count and draw
// as going element by element.
// The renderer hands the painter a pen only when something goes through it: every element must
// still look as it does painted alone, whatever came before it. Each round of ten shares one ink,
// so a text or a line follows a filled outline (drawn without a pen) in the ink it had before.
TEST(Renderer, EachElementLooksAsItDoesPaintedAlone) {
  Document d;
  auto& a = d.attributes();
  a.textFrameColor = 4;
  a.textPosition = 4;
  for (int i = 0; i < 70; ++i) {
    a.lineColor = a.textColor = static_cast<std::int16_t>(1 + (i / 10) % 7);
    a.lineType = static_cast<std::int16_t>(i / 10 == 3 ? 2 : 1);
    a.textFrameType = static_cast<std::int16_t>((i / 10) % 3);
    a.textHeight = a.textWidth = 6 + i % 9;
    a.textAngle = 0;
    const double x = 8 + (i * 37) % 84, y = 8 + (i * 53) % 84;
    const std::vector<Point> outline{{x, y}, {x + 9, y + 2}, {x + 4, y + 8}};
    switch (i % 10) {
      case 0:
      case 2: d.addText({x, y}, "C" + std::to_string(i)); break;
      case 1:
      case 5: d.addFill(outline, 1 + i % 12); break;
      case 3: d.addCircle({x, y}, 3 + i % 5); break;
      case 4:
      case 6: d.addLine({x, y}, {x + 13, y + 5.5}); break;
      case 7: d.addArc({x, y}, 6, 20, 250); break;
      case 8:
        a.textAngle = 30;
        d.addText({x, y}, "B" + std::to_string(i));
        break;
      default: d.addDimension({x, y}, {x + 15, y}, {x, y + 4}); break;
    }
  }
  const Viewport vp({100, 100}, {0, 0, 100, 100});
  QImage whole(100, 100, QImage::Format_RGB32), alone(100, 100, QImage::Format_RGB32);
  whole.fill(Qt::gray);
  {
    QPainter p(&whole);
    Renderer(d).paint(p, vp, {});
  }
  // The background, then the elements one paint each, in the drawing's order.
  alone.fill(Renderer::backgroundColor(d, {}));
  {
    QPainter p(&alone);
    const Renderer r(d);
    for (const auto no : d.drawOrder()) r.paintElements(p, vp, {}, {no});
  }
  EXPECT_TRUE(whole == alone);
}

TEST(Renderer, PixelsWrittenDirectlyMatchThePaintersOwn) {
  std::uint32_t seed = 12345;
  const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  // Coordinates on whole, half and 1/64 pixels as often as anywhere between.
  const auto coord = [&](double lo, double hi) {
    const double v = lo + (hi - lo) * (next() % 100000) / 100000.0;
    switch (next() % 4) {
      case 0: return std::round(v);
      case 1: return std::round(v * 2) / 2;
      case 2: return std::round(v * 64) / 64;
      default: return v;
    }
  };
  const auto box = [](double x1, double y1, double x2, double y2) {
    return std::vector<Point>{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  };
  RenderOptions plain;
  plain.directPixels = false;
  RenderOptions byElement;
  byElement.progress = [](int) { return true; };
  const struct {
    Rect area;
    QRect strip;  // empty: the whole window
  } views[] = {{{0, 0, 100, 100}, {}}, {{0, 0, 100, 100}, {7, 0, 31, 100}}, {{37.3, 41.9, 52.1, 56.7}, {}},
               {{-400, -300, 500, 600}, {0, 60, 100, 23}}};
  for (int round = 0; round < 24; ++round) {
    Document d;
    d.setLayerInfo(3, "hidden", false, false, true);
    for (int i = 0; i < 400; ++i) {
      auto& a = d.attributes();
      a.lineColor = static_cast<std::int16_t>(1 + next() % 12);
      a.lineType = static_cast<std::int16_t>(1 + next() % 5);
      a.lineWidth = static_cast<std::int16_t>(next() % 5 == 0 ? 2 : 1);
      const double x1 = coord(-20, 120), y1 = coord(-20, 120);
      const double x2 = next() % 3 == 0 ? x1 + coord(-1, 1) / 8 : coord(-20, 120);
      const double y2 = next() % 3 == 0 ? y1 + coord(-1, 1) / 8 : coord(-20, 120);
      switch (next() % 8) {
        case 0: d.addLine({x1, y1}, {x2, y1}); break;
        case 1: d.addLine({x1, y1}, {x1, y2}); break;
        case 2: d.addLine({x1, y1}, {x2, y2}); break;
        case 3: d.addLine({x1, y1}, {x1, y1}); break;
        case 4: d.addPoly(box(x1, y1, x2, y2), next() % 2 == 0); break;
        case 5: d.addFill(box(x1, y1, x2, y2), 1 + static_cast<int>(next() % 12)); break;
        case 6: d.addPoly({{x1, y1}, {x2, y1}, {x2, y2}, {x1 + 3, y2}, {x1, y1 + 0.25}}, true); break;
        default: d.addPoint({x1, y1}); break;
      }
      // Runs of elements on a hidden layer between the shown ones.
      if (i % 50 >= 40) d.setLayer(d.drawOrder().back(), 3);
    }
    for (const auto& v : views) {
      const QRect strip = v.strip.isEmpty() ? QRect(0, 0, 100, 100) : v.strip;
      const Viewport viewport(QSize(100, 100), v.area);
      struct Painted {
        QImage image{100, 100, QImage::Format_RGB32};
        RenderStats stats;
      } direct, painter, items;
      const auto paint = [&](Painted& c, const RenderOptions& o) {
        c.image.fill(Qt::gray);
        QPainter p(&c.image);
        c.stats = Renderer(d).paint(p, viewport, o, strip);
      };
      paint(direct, {});
      paint(painter, plain);
      paint(items, byElement);
      const RenderStats &s = direct.stats, &e = items.stats;
      EXPECT_TRUE(direct.image == painter.image) << "round " << round << " view " << v.area.x1;
      EXPECT_TRUE(direct.image == items.image) << "round " << round << " view " << v.area.x1;
      EXPECT_EQ(s.drawn, e.drawn);
      EXPECT_EQ(s.culled, e.culled);
      EXPECT_EQ(s.hidden, e.hidden);
      EXPECT_GT(s.hidden, 0);
      const QRgb background = Renderer::backgroundColor(d, {}).rgb();
      int inked = 0;
      for (int y = strip.top(); y <= strip.bottom(); ++y)
        for (int x = strip.left(); x <= strip.right(); ++x) inked += direct.image.pixel(x, y) != background;
      EXPECT_GT(inked, 50) << "round " << round << " view " << v.area.x1;
    }
  }
}

// A part of a picture painted again must come out as the whole paint left it. Lines of one pen
// drawn one after another start half a pixel further when the one before ran the other way, so
// the elements outside the part still count; painting the part alone does not always do.
TEST(Renderer, APartPaintedAgainIsAsTheWholePaintLeftIt) {
  std::uint32_t seed = 777;
  // The high bits: the low ones of this generator repeat within a few draws.
  const auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 12; };
  const auto coord = [&](double lo, double hi) { return lo + (hi - lo) * (next() % 100000) / 100000.0; };
  const Viewport vp({100, 100}, {0, 0, 100, 100});
  int partAloneDiffers = 0;
  for (int round = 0; round < 40; ++round) {
    Document d;
    std::vector<Point> ends;  // parts are taken about them, where lines start apart
    d.attributes().textHeight = d.attributes().textWidth = 7;
    for (int i = 0; i < 60; ++i) {
      auto& a = d.attributes();
      a.lineColor = static_cast<std::int16_t>(next() % 8 == 0 ? 2 : 1);
      a.lineType = static_cast<std::int16_t>(next() % 9 == 0 ? 2 : 1);
      const double x = coord(-5, 105), y = coord(-5, 105), len = coord(2, 30);
      // Runs of lines one way and back, across and down, as outlines and grids make them.
      const bool back = i % 2 != 0;
      switch (next() % 8) {
        case 0:
        case 1:
        case 2: d.addLine({x, back ? y + len : y}, {x, back ? y : y + len}), ends.push_back({x, y}), ends.push_back({x, y + len}); break;
        case 3:
        case 4: d.addLine({back ? x + len : x, y}, {back ? x : x + len, y}), ends.push_back({x, y}), ends.push_back({x + len, y}); break;
        case 5: d.addPoly({{x, y}, {x + len, y}, {x + len, y + len / 2}, {x, y + len / 2}}, true), ends.push_back({x, y}); break;
        case 6: d.addFill({{x, y}, {x + len / 3, y}, {x + len / 3, y + len / 4}, {x, y + len / 4}}, 3); break;
        default: d.addText({x, y}, "C1"); break;
      }
    }
    const Renderer renderer(d);
    QImage whole(100, 100, QImage::Format_RGB32);
    whole.fill(Qt::gray);
    {
      QPainter p(&whole);
      renderer.paint(p, vp, {});
    }
    for (int k = 0; k < 12; ++k) {
      const QPointF end = vp.toPixel(ends[next() % ends.size()]);
      const int x = static_cast<int>(end.x()) - 3, y = static_cast<int>(end.y()) - 3;
      const QRect part = QRect(x, y, 3 + static_cast<int>(next() % 8), 3 + static_cast<int>(next() % 8)) & QRect(0, 0, 100, 100);
      if (part.isEmpty()) continue;
      SCOPED_TRACE(testing::Message() << "round " << round << " part " << x << "," << y);
      QImage again = whole.copy(), alone = whole.copy();
      again.fill(Qt::darkCyan);  // nothing of the part may be left from before
      {
        QPainter p(&again);
        p.drawImage(QPoint(0, 0), whole);
        p.fillRect(part, Qt::darkCyan);
        renderer.repaint(p, vp, {}, part);
      }
      EXPECT_TRUE(again == whole);
      {
        QPainter p(&alone);
        p.fillRect(part, Qt::darkCyan);
        renderer.paint(p, vp, {}, QRectF(part));
      }
      partAloneDiffers += !(alone == whole);
    }
  }
  EXPECT_GT(partAloneDiffers, 0) << "the cases reach lines that start apart when painted alone";
}

// A zoom gives the marks a size not met before: from what was learnt of the inks at other sizes
// the renderer blends them on the first paint of the new size already, and the pixels stay the
// painter's own. The sizes are new in height or in whole pixels of width for every mark (a zoom
// that moves a mark by less than that draws the glyphs it had); most of the marks of the four
// new sizes are blended, the smallest, met only below the others, the fewest.
TEST(Renderer, MarksOfASizeNotMetBeforeAreBlendedOnItsFirstPaint) {
  Document d;
  d.attributes().lineColor = 3;
  d.addFill({{20, 20}, {200, 20}, {200, 70}, {20, 70}}, 3);
  const char* texts[] = {"C1", "G12", "B4", "S3"};
  for (int i = 0; i < 48; ++i) {
    d.attributes().textColor = static_cast<std::int16_t>(i % 3 == 0 ? 2 : 7);
    d.attributes().textHeight = 9.5 + (i % 4);
    d.attributes().textWidth = d.attributes().textHeight;
    d.attributes().textPosition = 4;
    d.addText({12.3 + 27.1 * (i % 8), 10.7 + 23.9 * (i / 8)}, texts[i % 4]);
  }
  RenderOptions byPainter;
  byPainter.keptGlyphs = false;
  const QSize size(240, 160);
  const Renderer renderer(d);
  // Paints at `zoom` (the whole window at 1); gives the texts blended.
  const auto paintAt = [&](double zoom, QImage& image, const Renderer& r, const RenderOptions& o) {
    const Viewport vp(size, {0, 0, size.width() / zoom, size.height() / zoom});
    image = QImage(size, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter p(&image);
    return r.paint(p, vp, o).textsBlended;
  };
  QImage got, want;
  for (const double zoom : {1.0, 1.0, 1.1, 1.1, 1.2, 1.2}) paintAt(zoom, got, renderer, {});
  int blended = 0;
  for (const double zoom : {0.97, 1.13, 1.25, 1.33}) {
    SCOPED_TRACE(zoom);
    const int onFirst = paintAt(zoom, got, renderer, {});
    paintAt(zoom, want, Renderer(d), byPainter);
    EXPECT_TRUE(got == want);
    EXPECT_GT(onFirst, 12) << "a new size blends a good part of its marks on its first paint";
    blended += onFirst;
  }
  EXPECT_GT(blended, 4 * 24) << "most marks of the new sizes blended on their first paint";
}

// Small marks too are blended by the renderer (the painter's cost per call is most of theirs),
// glyphs that meet one after the other, from the second paint of their size on.
TEST(Renderer, SmallTextsBlendedMatchThePaintersOwn) {
  Document d;
  d.attributes().lineColor = 3;
  d.addFill({{10, 10}, {90, 10}, {90, 40}, {10, 40}}, 3);
  d.attributes().lineColor = 9;
  for (int i = 0; i < 5; ++i) d.addLine({7 + 19.3 * i, 0}, {7 + 19.3 * i, 100});
  std::uint32_t seed = 99;
  const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int i = 0; i < 60; ++i) {
    auto& a = d.attributes();
    a.textColor = static_cast<std::int16_t>(1 + next() % 7);
    a.textHeight = 4.5 + (next() % 80) / 10.0;
    a.textWidth = a.textHeight * (0.4 + (next() % 8) / 10.0);  // narrow ones make their glyphs meet
    a.textPosition = 4;
    const char* texts[] = {"C1", "WW", "G12", "B4", "S7", "鉄筋"};
    d.addText({5 + (next() % 9000) / 100.0, 5 + (next() % 9000) / 100.0}, texts[next() % 6]);
  }
  const int blended = blendedAsThePainterDraws(d, {100, 100}, {0.0, 0.29, 0.5, 0.77, 0.0}, 3);
  EXPECT_GT(blended, 60) << "small marks are blended by the renderer once it has seen the painter draw them";
}

}  // namespace
