#pragma once
// Texts as the renderer draws them: the text font and its sizes kept from paint to paint, and a
// text drawn into its box, from kept glyphs blended by the glyph blitter where it can, else by
// the painter.
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/cad/document.h"
#include "platform/cad/view/glyph_blitter.h"
#include "platform/cad/view/pixel_painter.h"
#include "platform/cad/view/renderer.h"

namespace platform::cad::view {

// The text font at 100 pixels, its measures, and the sizes made of it; kept from paint to paint,
// so the font engines of the sizes in use are found again.
class Fonts {
  static QFont sized100(const QString& family) {
    QFont f(family);
    f.setPixelSize(100);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
  }

 public:
  const QString family;
  explicit Fonts(const QString& fam)
      : family(fam), base_(sized100(fam)), fm_(base_), em_(fm_.ascent() + fm_.descent()), descent_(fm_.descent()) {}
  double em() const { return em_; }
  double descent() const { return descent_; }
  // Measured once per text: a redraw after an edit measures the plan's repeated marks again.
  double natural(const QString& text) {
    auto it = naturals_.find(text);
    if (it == naturals_.end()) {
      if (naturals_.size() >= 65536) naturals_.clear();
      it = naturals_.insert(text, fm_.horizontalAdvance(text));
    }
    return *it;
  }
  const QFont& base() const { return base_; }
  GlyphBlitter& blitter() { return blitter_; }
  // The font whose ascent plus descent is `pixels`, widened by `stretch` percent.
  const QFont& at(int pixels, int stretch);
  // The glyphs of a text in the font of `pixels` and `stretch`, placed from its baseline origin:
  // shaped once, so the texts a plan repeats (marks) are not laid out again on every paint.
  const std::shared_ptr<ShapedText>& shaped(const QString& text, int pixels, int stretch);

 private:
  QFont base_;
  QFontMetricsF fm_;
  double em_ = 0;
  double descent_ = 0;
  std::map<std::pair<int, int>, QFont> sized_;
  struct RunKey {
    QString text;
    int pixels, stretch;
    bool operator==(const RunKey&) const = default;
  };
  // Hashed: a zoom asks for every text of the plan at a new size.
  struct RunHash {
    std::size_t operator()(const RunKey& k) const {
      return qHash(k.text, static_cast<std::size_t>(k.pixels) * 4099 + static_cast<std::size_t>(k.stretch));
    }
  };
  std::unordered_map<RunKey, std::shared_ptr<ShapedText>, RunHash> runs_;
  QHash<QString, double> naturals_;
  GlyphBlitter blitter_;
};

// Draws a text into its box; `natural` is its advance at 100 pixels (fonts.natural). `same`, when
// given, holds the glyphs last shaped for any text of this string (its frame unused): the texts
// a plan repeats find them there, at a size new to them without the string looked up; `shape`
// keeps a text's own only where the string's other texts are of another size.
template <class Place>
void drawText(Painter& out, const Place& e, const QString& text, double natural, PenKey key, Fonts& fonts,
              TextShape& shape, RenderStats& stats, TextShape* same = nullptr) {
  const double s = out.xf().s;  // the viewport's scale, worked out once per paint
  const double hp = e.attr.textHeight * s;
  if (hp < out.options().minTextPixels || text.isEmpty()) {
    ++stats.textsSkipped;
    return;
  }
  if (out.following()) {
    out.raw();  // a text ends the run of lines before it
    return;
  }
  ++stats.drawn;
  const TextFrame& b = shape.frame;
  const QPointF at = out.xf()(e.at);
  const bool upright = e.attr.textAngle == 0;
  // Upright texts are drawn at their own size (the glyph cache serves them); turned ones
  // through a turned painter.
  const QRectF box = upright ? QRectF(at.x() + b.left * s, at.y() - (b.bottom + b.height) * s, b.width * s, b.height * s)
                             : QRectF(b.left * s, -(b.bottom + b.height) * s, b.width * s, b.height * s);
  QPainter& p = out.raw();
  if (!upright) {
    p.save();
    p.translate(at);
    p.rotate(-e.attr.textAngle);
  }
  if (e.attr.textFrameType > 0) {
    const QColor fc = out.color(key.color == -2 ? -2 : e.attr.textFrameColor);
    p.setPen(QPen(fc, 0));
    p.setBrush(e.attr.textFrameType == 2 ? QBrush(fc) : QBrush(Qt::NoBrush));
    p.drawRect(box);
    p.setBrush(Qt::NoBrush);
    out.penChanged();
  }
  // The painter is given the text's pen only when it draws the text itself.
  const QColor inkColor = out.color(key.color == -2 ? -2 : e.attr.textColor);
  if (natural > 0 && fonts.em() > 0 && box.width() > 0) {
    const int pixels = std::max(1, static_cast<int>(std::lround(box.height() * 100 / fonts.em())));
    const double wide = natural * pixels / 100;
    // A whole number of pixels wide, as it is a whole number of pixels high: a zoom that moves its
    // width by less than half a pixel draws it with the glyphs it had, not with a new stretch of
    // them to shape, rasterize and learn again. A text aligned right or centred keeps its right
    // end or its middle where its box has them.
    const double across = std::max(1.0, std::round(box.width()));
    const int stretch = std::clamp(static_cast<int>(std::lround(100 * across / wide)), 1, 4000);
    const int column = (e.attr.textPosition % 3 + 3) % 3;  // left, centre, right
    const QPointF baseline(box.left() + (box.width() - across) * column / 2,
                           box.bottom() - fonts.descent() * pixels / 100);
    // On the raster device (the view) upright texts are drawn from their shaped glyphs; printers
    // and PDF writers get the text itself, and so does a text that starts left of or above the
    // device (its glyphs placed at negative coordinates, which the painter rounds otherwise when
    // given them one by one).
    if (out.options().keptGlyphs && upright && out.raster() && baseline.x() >= 0 && baseline.y() >= 0) {
      // The glyphs of the string at this size, as the texts of the string last had them: read
      // in place (a plan's thousands of marks would otherwise each count their holders up and down).
      const bool asTheString = same && same->pixels == pixels && same->stretch == stretch && same->shaped;
      if (!asTheString) {
        if (shape.pixels != pixels || shape.stretch != stretch || !shape.shaped) {
          shape.shaped = fonts.shaped(text, pixels, stretch);
          shape.pixels = pixels;
          shape.stretch = stretch;
        }
        if (same) *same = TextShape{{}, pixels, stretch, shape.shaped};
      }
      ShapedText& shaped = asTheString ? *same->shaped : *shape.shaped;
      const std::optional<DirectTarget>& direct = out.direct();
      const QRgb ink = (inkColor.isValid() ? inkColor : QColor(Qt::black)).rgba();
      GlyphBlitter& blitter = fonts.blitter();
      if (direct && qAlpha(ink) == 255 && blitter.place(*direct, baseline, shaped, pixels)) {
        if (blitter.blit(*direct, ink)) {
          ++stats.textsBlended;
        } else {
          out.setTextPen(inkColor);
          blitter.before(*direct);
          for (const QGlyphRun& run : shaped.runs) p.drawGlyphRun(baseline, run);
          blitter.learn(*direct, ink);
        }
      } else {
        out.setTextPen(inkColor);
        for (const QGlyphRun& run : shaped.runs) p.drawGlyphRun(baseline, run);
      }
    } else {
      out.setTextPen(inkColor);
      p.setFont(fonts.at(pixels, stretch));
      p.drawText(baseline, text);
    }
  }
  if (!upright) {
    p.restore();  // the pen and brush from before the text
    out.penChanged();
  }
}

// Draws a dimension: its lines, ticks and number (the text it was given, else its measured length).
void drawDimension(Painter& out, const Element& e, Fonts& fonts, RenderStats& stats);

}  // namespace platform::cad::view
