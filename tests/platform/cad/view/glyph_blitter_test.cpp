// The glyph blitter where what it keeps runs out: the fonts and glyph masks it drops to make room
// must not be read for a text placed across the drop. Such a text is left to the painter.
#include "platform/cad/view/glyph_blitter.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

using namespace platform::cad::view;

QRawFont fontOf(int pixels) {
  QFont f(QStringLiteral("Noto Sans CJK JP"));
  f.setPixelSize(pixels);
  f.setStyleStrategy(QFont::PreferAntialias);
  return QRawFont::fromFont(f);
}

struct Run {
  QRawFont font;
  std::vector<quint32> glyphs;
  std::vector<QPointF> at;
};

ShapedText shapedOf(std::initializer_list<Run> runs) {
  ShapedText s;
  for (const Run& r : runs) {
    QGlyphRun g;
    g.setRawFont(r.font);
    g.setGlyphIndexes(QList<quint32>(r.glyphs.begin(), r.glyphs.end()));
    g.setPositions(QList<QPointF>(r.at.begin(), r.at.end()));
    s.runs.push_back(g);
  }
  return s;
}

// The glyphs `from` .. `from + n - 1` of one font, on whole pixels in rows of 80.
Run gridOf(const QRawFont& font, quint32 from, int n) {
  Run r{font, {}, {}};
  for (int i = 0; i < n; ++i) {
    r.glyphs.push_back(from + static_cast<quint32>(i));
    r.at.emplace_back(12 * (i % 80), 12 * (i / 80));
  }
  return r;
}

struct Target {
  QImage image;
  DirectTarget t;
  explicit Target(QSize size) : image(size, QImage::Format_RGB32) {
    image.fill(Qt::white);
    t = DirectTarget{image.bits(), image.bytesPerLine(), image.rect(), image.rect()};
  }
};

// Placed as the text painter places a text, then blended: that reads the masks placed (and
// writes nothing yet, no blend over white being known).
bool placed(GlyphBlitter& blitter, Target& target, QPointF baseline, ShapedText& shape, int pixels) {
  if (!blitter.place(target.t, baseline, shape, pixels)) return false;
  blitter.blit(target.t, 0xFF000000);
  return true;
}

TEST(GlyphBlitter, ATextWhoseRunsOutgrowTheKeptFontsIsLeftToThePainterOnce) {
  ASSERT_TRUE(fontOf(20).isValid());
  Target target({300, 200});
  GlyphBlitter blitter;
  const quint32 a = fontOf(20).glyphIndexesForString(QStringLiteral("A")).value(0);
  // 63 fonts kept: one short of the most.
  for (int pixels = 32; pixels < 32 + 63; ++pixels) {
    ShapedText one = shapedOf({{fontOf(pixels), {a}, {QPointF(0, 0)}}});
    placed(blitter, target, {20, 150}, one, std::min(pixels, GlyphBlitter::kMaxPixels));
  }
  // A text of two fonts not met before: the second run's font empties the kept ones, the
  // first run's among them.
  ShapedText two = shapedOf({{fontOf(20), {a}, {QPointF(0, 0)}}, {fontOf(21), {a}, {QPointF(60, 0)}}});
  EXPECT_FALSE(placed(blitter, target, {20, 150}, two, 21)) << "the first run's font was dropped while the runs were listed";
  // The next paint lists it again among the fonts now kept.
  EXPECT_TRUE(placed(blitter, target, {20, 150}, two, 21));
  EXPECT_TRUE(placed(blitter, target, {20, 150}, two, 21));
}

TEST(GlyphBlitter, ATextWhoseGlyphsOutgrowTheKeptMasksIsLeftToThePainter) {
  const QRawFont font = fontOf(10);
  ASSERT_TRUE(font.isValid());
  Target target({1000, 760});
  constexpr quint32 first = 1000;
  constexpr int halves = 2300;  // more masks than are kept, in two texts of fewer
  for (int half = 0; half < 2; ++half) {
    SCOPED_TRACE(half);
    GlyphBlitter blitter;
    ShapedText part = shapedOf({gridOf(font, first + half * halves, halves)});
    EXPECT_TRUE(placed(blitter, target, {10, 20}, part, 10)) << "each glyph placeable";
  }
  // All of them in one text: the masks are dropped for a glyph past the most, the earlier ones
  // already placed among them.
  GlyphBlitter blitter;
  ShapedText all = shapedOf({gridOf(font, first, 2 * halves)});
  EXPECT_FALSE(placed(blitter, target, {10, 20}, all, 10));
}

}  // namespace
