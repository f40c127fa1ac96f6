#include "platform/cad/view/renderer.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPaintEngine>
#include <QTextLayout>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRawFont>
#include <QVector>
#include <algorithm>
#include <array>
#include <cmath>
#include <cwchar>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/cad/geom.h"
#include "platform/text/sjis.h"

namespace platform::cad::view {

namespace {


QColor rgb(std::uint32_t v) { return QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }

Qt::PenStyle penStyle(int lineType) {
  switch (lineType) {
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}

// The pen an element is drawn with, as a key, so runs of equal pens are drawn in one call.
struct PenKey {
  int color = -1;  // palette entry; -2 the selection colour
  int type = 1;
  int width = 1;
  friend bool operator==(const PenKey&, const PenKey&) = default;
};

// Drawing-unit to device-pixel arithmetic of one paint, inlined in the loop.
struct Transform {
  double ox, oy, s;
  explicit Transform(const Viewport& vp) {
    s = vp.scale();
    const QPointF o = vp.toPixel(Point{0, 0});
    ox = o.x();
    oy = o.y();
  }
  QPointF operator()(Point p) const { return {ox + p.x * s, oy - p.y * s}; }
};

// The pixels of a raster image a paint may write itself: the painter's own buffer and its clip.
struct DirectTarget {
  uchar* bits = nullptr;
  qsizetype stride = 0;  // bytes per line
  QRect clip, device;
};

// The image under `painter` when this paint may write its pixels itself: a 32-bit raster image,
// no transform, no clip but the painted area (whole pixels), full opacity, plain source-over and
// no antialiasing. Anything else is left to the painter.
std::optional<DirectTarget> directTarget(QPainter& painter, const QRectF& area) {
  QPaintDevice* device = painter.device();
  if (!device || device->devType() != QInternal::Image || !painter.paintEngine() ||
      painter.paintEngine()->type() != QPaintEngine::Raster)
    return std::nullopt;
  auto* image = static_cast<QImage*>(device);
  if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
    return std::nullopt;
  if (painter.hasClipping() || !painter.deviceTransform().isIdentity() || painter.opacity() != 1.0 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
      painter.testRenderHint(QPainter::Antialiasing))
    return std::nullopt;
  const QRect whole = area.toRect();
  if (QRectF(whole) != area) return std::nullopt;
  // constBits: the painter's buffer itself (bits() could detach a shared image away from it).
  return DirectTarget{const_cast<uchar*>(image->constBits()), image->bytesPerLine(), whole & image->rect(), image->rect()};
}

// The raster painter's cosmetic line stroker, for the lines this renderer writes itself: ends in
// 26.6 fixed point (truncated) after a rough clip to the device's bounds, the pixels from the
// rounded start up to the rounded end on the row or column the fixed-point position falls in,
// the start or end half a pixel further when the line runs back the way the last line of the
// same call ran. Fills: the corners rounded to pixels. The renderer's tests hold these to the
// painter's own pixels.
inline int fixed26(double v) { return static_cast<int>(v * 64.); }
enum LineDirection : int { kNoDirection = 0, kTopToBottom = 1, kBottomToTop = 2, kLeftToRight = 4, kRightToLeft = 8 };
constexpr int kVerticalMask = 3, kHorizontalMask = 12;
// n pixels of one colour from p: wmemset is the C library's fast fill of 32-bit units.
inline void fillPixels(QRgb* p, int n, QRgb v) {
  if constexpr (sizeof(wchar_t) == sizeof(QRgb))
    std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(v), static_cast<std::size_t>(n));
  else
    std::fill(p, p + n, v);
}

// The background of the painted area: whole rows of a large picture written past the caches
// (the picture is shown, not read, next), which halves what the fill moves through memory.
void fillBackground(const DirectTarget& t, QRgb v) {
  const QRect& r = t.clip;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    auto* p = reinterpret_cast<QRgb*>(t.bits + y * t.stride) + r.left();
    int n = r.width();
#if defined(__SSE2__)
    while (n > 0 && (reinterpret_cast<std::uintptr_t>(p) & 15) != 0) *p++ = v, --n;
    const __m128i four = _mm_set1_epi32(static_cast<int>(v));
    for (; n >= 4; n -= 4, p += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(p), four);
#endif
    fillPixels(p, n, v);
  }
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

// Fill corners whose rounded values stay far inside an int.
inline bool directRange(const QPointF& q) { return std::abs(q.x()) < 1e6 && std::abs(q.y()) < 1e6; }

class Painter {
 public:
  Painter(QPainter& p, const Viewport& vp, const RenderOptions& o, const std::array<QColor, kPaletteSize>& palette,
          std::optional<DirectTarget> direct)
      : p_(p), vp_(vp), xf_(vp), o_(o), palette_(palette), direct_(direct) {
    lines_.reserve(4096);
    raster_ = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster;
    if (direct_) clip_ = direct_->clip, device_ = direct_->device;
  }

  ~Painter() { flush(); }

  void setPen(PenKey k) {
    if (k == pen_) return;
    flush();
    pen_ = k;
    // A plan's members take turns with a few pens: each is made once per paint.
    auto it = std::find_if(pens_.begin(), pens_.end(), [&](const LinePen& e) { return e.key == k; });
    if (it == pens_.end()) {
      if (pens_.size() >= 64) pens_.clear();
      LinePen e;
      e.key = k;
      const double w = std::max(1, k.width) * o_.lineWidthPixels;
      const QColor c = color(k.color);
      e.pen = QPen(c, w <= 1 ? 0 : w, penStyle(k.type), Qt::FlatCap, Qt::MiterJoin);
      e.pen.setCosmetic(true);
      e.direct = direct_ && w <= 1 && c.alpha() == 255;
      e.rgb = c.rgba();
      // The dash pattern in 64ths of a pixel, running totals both ways, as the stroker keeps it.
      if (e.direct && penStyle(k.type) != Qt::SolidLine) {
        const QList<qreal> pattern = e.pen.dashPattern();
        for (qsizetype i = 0; i < pattern.size(); ++i)
          e.dashes.push_back(e.length += static_cast<int>(std::max(1., pattern[i] * 64.)));
        int back = 0;
        for (qsizetype i = pattern.size(); i-- > 0;)
          e.backDashes.push_back(back += static_cast<int>(std::max(1., pattern[i] * 64.)));
        if (e.dashes.empty()) e.direct = false;
      }
      pens_.push_back(std::move(e));
      it = std::prev(pens_.end());
    }
    line_ = &*it;
    directPen_ = line_->direct;
    penRgb_ = line_->rgb;
    // The painter gets the pen only when a line goes through it (lines written here need none).
    painterLine_ = false;
  }
  QColor color(int entry) const {
    if (entry == -2) return o_.selectionColor;
    return palette_[std::clamp(entry, 0, kPaletteSize - 1)];
  }

  void line(Point a, Point b) {
    const QPointF pa = xf_(a), pb = xf_(b);
    if (directPen_ && std::isfinite(pa.x()) && std::isfinite(pa.y()) && std::isfinite(pb.x()) &&
        std::isfinite(pb.y()))
      directLine(pa, pb);
    else
      lines_.append(QLineF(pa, pb));
  }
  // Ends a run of lines drawn as one call: the painter's stroker starts afresh with the next.
  void flush() {
    if (!lines_.isEmpty()) {
      linePen();
      p_.drawLines(lines_);
    }
    lines_.clear();
    lastDir_ = kNoDirection;
  }
  // The painter as it is (texts set their own pen).
  QPainter& raw() {
    flush();
    return p_;
  }
  // The painter with the line pen and no brush (circles and arcs).
  QPainter& lined() {
    flush();
    linePen();
    return p_;
  }
  bool raster() const { return raster_; }
  const std::optional<DirectTarget>& direct() const { return direct_; }
  // The painter's pen or brush was changed behind this object's back.
  void penChanged() { painterLine_ = painterText_ = false; }
  // A text's ink, as QPainter::setPen(QColor) makes it.
  void setTextPen(const QColor& c) {
    if (!textPen_ || !(textPen_->first == c)) {
      auto it = std::find_if(textPens_.begin(), textPens_.end(), [&](const auto& e) { return e.first == c; });
      if (it == textPens_.end()) {
        if (textPens_.size() >= 64) textPens_.clear();
        textPens_.emplace_back(c, QPen(c.isValid() ? c : QColor(Qt::black)));
        it = std::prev(textPens_.end());
      }
      textPen_ = &*it;
      painterText_ = false;
    }
    if (!painterText_) p_.setPen(textPen_->second);
    painterText_ = true;
    painterLine_ = false;
  }
  // A filled outline without a pen; the pen in use comes back afterwards.
  void fill(const Point* pts, std::size_t n, const QColor& c, bool upright) {
    flush();
    if (following_) return;
    if (upright) {
      const QPointF a = xf_(pts[0]), b = xf_(pts[2]);
      const QRectF r = QRectF(a, b).normalized();
      if (direct_ && c.alpha() == 255 && directRange(a) && directRange(b))
        block(r, c.rgba());
      else
        p_.fillRect(r, c);
      return;
    }
    poly_.clear();
    for (std::size_t i = 0; i < n; ++i) poly_.append(xf_(pts[i]));
    p_.setPen(Qt::NoPen);
    p_.setBrush(c);
    p_.drawPolygon(poly_);
    penChanged();
  }
  // Following: the elements are gone through as if drawn, so that the lines after them start
  // as they would, but no pixel is written (lines of a pen the painter draws go to it, clipped).
  void follow(bool on) {
    if (on == following_) return;
    following_ = on;
    if (direct_) clip_ = on ? QRect() : direct_->clip;
  }
  bool following() const { return following_; }
  const Viewport& viewport() const { return vp_; }
  const Transform& xf() const { return xf_; }
  const RenderOptions& options() const { return o_; }

 private:
  QRgb* row(int y) const { return reinterpret_cast<QRgb*>(direct_->bits + y * direct_->stride); }
  // The stroker's rough clip to the device's bounds (a pixel beyond them); true when nothing
  // of the line is left.
  bool clipLine(double& x1, double& y1, double& x2, double& y2) const {
    const double xmin = -1, xmax = device_.width() + 1, ymin = -1, ymax = device_.height() + 1;
    if (x1 < xmin) {
      if (x2 <= xmin) return true;
      y1 += (y2 - y1) / (x2 - x1) * (xmin - x1);
      x1 = xmin;
    } else if (x1 > xmax) {
      if (x2 >= xmax) return true;
      y1 += (y2 - y1) / (x2 - x1) * (xmax - x1);
      x1 = xmax;
    }
    if (x2 < xmin) {
      y2 += (y2 - y1) / (x2 - x1) * (xmin - x2);
      x2 = xmin;
    } else if (x2 > xmax) {
      y2 += (y2 - y1) / (x2 - x1) * (xmax - x2);
      x2 = xmax;
    }
    if (y1 < ymin) {
      if (y2 <= ymin) return true;
      x1 += (x2 - x1) / (y2 - y1) * (ymin - y1);
      y1 = ymin;
    } else if (y1 > ymax) {
      if (y2 >= ymax) return true;
      x1 += (x2 - x1) / (y2 - y1) * (ymax - y1);
      y1 = ymax;
    }
    if (y2 < ymin) {
      x2 += (x2 - x1) / (y2 - y1) * (ymin - y2);
      y2 = ymin;
    } else if (y2 > ymax) {
      x2 += (x2 - x1) / (y2 - y1) * (ymax - y2);
      y2 = ymax;
    }
    return false;
  }
  // A line of the solid one-pixel pen: written here when it runs straight across or down, else
  // drawn by the painter as if it came in the same call as the lines before it.
  void directLine(const QPointF& pa, const QPointF& pb) {
    if (pa == pb) {  // a dot, as the painter compares ends
      dot(qRound(pa.x()), qRound(pa.y()));
      return;
    }
    double rx1 = pa.x(), ry1 = pa.y(), rx2 = pb.x(), ry2 = pb.y();
    if (clipLine(rx1, ry1, rx2, ry2)) return;
    int x1 = fixed26(rx1), y1 = fixed26(ry1), x2 = fixed26(rx2), y2 = fixed26(ry2);
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int before = lastDir_;
    if (dx < dy) {
      int dir = kTopToBottom;
      const bool swapped = y1 > y2;
      if (swapped) {
        std::swap(y1, y2);
        std::swap(x1, x2);
        dir = kBottomToTop;
      }
      // The stroker's slope (x2 - x1) * 65536 / (y2 - y1) being 0, without the division.
      const bool straight = std::abs(static_cast<std::int64_t>(x2 - x1) * 65536) < y2 - y1;
      if ((lastDir_ ^ kVerticalMask) == dir) (swapped ? y2 += 32 : y1 -= 32);
      const int y = (y1 + 32) >> 6, ys = (y2 + 32) >> 6;
      if (y == ys) return;
      lastDir_ = dir;
      if (!straight) return viaPainter(pa, pb, before);
      const int c = x1 >> 6;
      if (c < clip_.left() || c > clip_.right()) return;
      if (!line_->dashes.empty()) {
        Dashes dash(*this, swapped, ys - y);
        for (int r = y; r < ys; ++r, dash.next())
          if (dash.on() && r >= clip_.top() && r <= clip_.bottom()) row(r)[c] = penRgb_;
        return;
      }
      const int from = std::max(y, clip_.top()), to = std::min(ys, clip_.bottom() + 1);
      for (int r = from; r < to; ++r) row(r)[c] = penRgb_;
    } else {
      if (dx == 0) return;
      int dir = kLeftToRight;
      const bool swapped = x1 > x2;
      if (swapped) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        dir = kRightToLeft;
      }
      const bool straight = std::abs(static_cast<std::int64_t>(y2 - y1) * 65536) < x2 - x1;
      if ((lastDir_ ^ kHorizontalMask) == dir) (swapped ? x2 += 32 : x1 -= 32);
      const int x = (x1 + 32) >> 6, xs = (x2 + 32) >> 6;
      if (x == xs) return;
      lastDir_ = dir;
      if (!straight) return viaPainter(pa, pb, before);
      const int r = y1 >> 6;
      if (r < clip_.top() || r > clip_.bottom()) return;
      if (!line_->dashes.empty()) {
        Dashes dash(*this, swapped, xs - x);
        QRgb* line = row(r);
        for (int c = x; c < xs; ++c, dash.next())
          if (dash.on() && c >= clip_.left() && c <= clip_.right()) line[c] = penRgb_;
        return;
      }
      const int from = std::max(x, clip_.left()), to = std::min(xs, clip_.right() + 1);
      if (from < to) fillPixels(row(r) + from, to - from, penRgb_);
    }
  }
  // The stroker's dashes along one line of `pixels` pixels, from its start (its end when the
  // line was turned to run down or right): on or off at each pixel.
  struct Dashes {
    const std::vector<int>& pattern;
    const int length, size;
    int offset, index = 0;
    const int phase;
    Dashes(const Painter& p, bool reverse, int pixels)
        : pattern(reverse ? p.line_->backDashes : p.line_->dashes),
          length(p.line_->length),
          size(static_cast<int>(p.line_->dashes.size())),
          offset(reverse ? length - pixels * 64 + 32 : 32),
          phase(reverse ? 0 : 1) {
      offset %= length;
      if (offset < 0) offset += length;
      while (offset >= pattern[index]) ++index;
    }
    bool on() const { return ((index + phase) & 1) != 0; }
    void next() {
      offset += 64;
      if (offset >= pattern[index]) index = index + 1 == size ? 0 : index + 1;
      // The same as offset % length without a division per pixel (a pattern is mostly longer
      // than a pixel).
      if (offset >= length) offset = offset - length < length ? offset - length : offset % length;
    }
  };
  // A slanted line through the painter, its stroker first given the direction `before` by a
  // short line just outside the device (a fresh stroker has none).
  void viaPainter(const QPointF& pa, const QPointF& pb, int before) {
    if (following_) return;
    QLineF pair[2];
    int n = 0;
    switch (before) {
      case kTopToBottom: pair[n++] = QLineF(-0.5, 0.5, -0.5, 3.5); break;
      case kBottomToTop: pair[n++] = QLineF(-0.5, 3.5, -0.5, 0.5); break;
      case kLeftToRight: pair[n++] = QLineF(0.5, -0.5, 3.5, -0.5); break;
      case kRightToLeft: pair[n++] = QLineF(3.5, -0.5, 0.5, -0.5); break;
      default: break;
    }
    pair[n++] = QLineF(pa, pb);
    linePen();
    p_.drawLines(pair, n);
  }
  void linePen() {
    if (painterLine_) return;
    p_.setPen(line_ ? line_->pen : QPen());
    p_.setBrush(Qt::NoBrush);
    painterLine_ = true;
    painterText_ = false;
  }
  void dot(int x, int y) {
    if (clip_.contains(x, y)) row(y)[x] = penRgb_;
  }
  void block(const QRectF& r, QRgb rgb) {
    int x1 = qRound(r.x()), y1 = qRound(r.y()), x2 = qRound(r.right()), y2 = qRound(r.bottom());
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const QRect q = QRect(x1, y1, x2 - x1, y2 - y1) & clip_;
    for (int y = q.top(); y <= q.bottom(); ++y) fillPixels(row(y) + q.left(), q.width(), rgb);
  }

  QPainter& p_;
  const Viewport& vp_;
  const Transform xf_;
  const RenderOptions& o_;
  const std::array<QColor, kPaletteSize>& palette_;
  const std::optional<DirectTarget> direct_;
  QRect clip_, device_;  // of direct_
  int lastDir_ = kNoDirection;
  // A line pen as the painter takes it and as this renderer writes it.
  struct LinePen {
    PenKey key;
    QPen pen;
    bool direct = false;
    QRgb rgb = 0;
    std::vector<int> dashes, backDashes;  // empty: solid
    int length = 0;
  };
  std::deque<LinePen> pens_;  // a deque: the pen in use stays where it is as pens are added
  const LinePen* line_ = nullptr;
  bool raster_ = false;
  bool following_ = false;
  bool directPen_ = false;
  // What the painter holds: the line pen with no brush, or the text pen.
  bool painterLine_ = false, painterText_ = false;
  QRgb penRgb_ = 0;
  PenKey pen_{-3, 0, 0};
  // The text pens of this paint by ink, and the one in use.
  std::deque<std::pair<QColor, QPen>> textPens_;
  const std::pair<QColor, QPen>* textPen_ = nullptr;
  QVector<QLineF> lines_;
  QPolygonF poly_;
};

}  // namespace

// Upright texts of middle sizes on the view's own image, blended here instead of by the painter.
// The painter blends a glyph's partly covered pixels through a gamma curve, pixel by pixel, and
// that was half the paint of a close view. Here each glyph's coverage is taken once per font,
// glyph and 64th of a pixel where it starts, by letting the painter draw it alone on a clear
// image; and what the painter makes of a pixel (a colour under it, the ink, a coverage) is
// learnt from the texts it draws, which it keeps drawing until every pixel of a text is known.
// So the pixels are the painter's own. Should the painter ever write what the coverage does not
// foretell, this blitter stops for good and the painter draws every text again.
class GlyphBlitter {
 public:
  // Sizes blended here: above, the painter no longer draws glyphs from its glyph cache. Small
  // texts are blended here too: what the painter spends on each call is most of their cost.
  static constexpr int kMinPixels = 1, kMaxPixels = 63;

  // A paint begins.
  void beginPaint() { ++paints_; }

  // Places the glyphs of a text drawn at `baseline`; false leaves the text to the painter alone.
  bool place(const DirectTarget& t, const QPointF& baseline, TextShape& shape, int pixels) {
    placed_.clear();
    around_ = QRect();
    if (stopped_ || pixels < kMinPixels || pixels > kMaxPixels) return false;
    if (shape.blendStamp != stamp_ || shape.glyphs.empty()) {
      // The runs' glyphs one by one with their fonts here, found once per shaped text.
      shape.glyphs.clear();
      for (const QGlyphRun& run : shape.runs) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> at = run.positions();
        if (glyphs.size() != at.size()) return false;
        FontMasks* font = &fontMasks(run.rawFont());
        for (qsizetype i = 0; i < glyphs.size(); ++i) shape.glyphs.push_back(TextShape::Glyph{font, glyphs[i], at[i]});
      }
      shape.blendStamp = stamp_;
    }
    for (const TextShape::Glyph& g : shape.glyphs) {
      FontMasks& font = *static_cast<FontMasks*>(g.font);
      // A size first met in this paint is left to the painter: a zoom shows most sizes once.
      if (font.firstPaint == paints_) return false;
      const QPointF q = baseline + g.at;
      if (!(q.x() > 0 && q.y() > 0 && q.x() < 1e6 && q.y() < 1e6)) return false;
      // In 64ths of a pixel, as the painter takes a glyph's place.
      const int fx = static_cast<int>(q.x() * 64), fy = static_cast<int>(q.y() * 64);
      QPoint carry;
      const Mask* m = mask(font, g.index, fx & 63, fy & 63, carry);
      if (!m) return false;
      if (m->partial.empty() && m->full.empty()) continue;
      const QRect r(QPoint(fx >> 6, fy >> 6) + carry + m->offset, m->size);
      if (!t.clip.contains(r)) return false;
      placed_.push_back(Placed{m, r});
      around_ |= r;
    }
    return around_.width() <= kMaxAround && around_.height() <= kMaxAround;
  }

  // Blends the placed glyphs in `ink` when the result of every pixel is known; false (nothing
  // written) otherwise. Glyph after glyph, as the painter blends them: where glyphs meet, the
  // later one is blended over what the earlier made.
  bool blit(const DirectTarget& t, QRgb ink) {
    const Table* last = nullptr;
    QRgb lastUnder = 0;
    const int w = around_.width();
#if defined(__SSE2__)
    // The rows under the glyphs lie a row of the picture apart, and were just written past the
    // caches: ask for them all before reading the first.
    for (int y = around_.top(); y <= around_.bottom(); ++y) {
      const char* from = reinterpret_cast<const char*>(row(t, y) + around_.left());
      const char* to = reinterpret_cast<const char*>(row(t, y) + around_.right());
      for (const char* a = from; a <= to; a += 64) _mm_prefetch(a, _MM_HINT_T0);
      _mm_prefetch(to, _MM_HINT_T0);
    }
#endif
    take(t, work_);
    for (const Placed& g : placed_) {
      QRgb* const origin = work_.data() + (g.rect.top() - around_.top()) * w + (g.rect.left() - around_.left());
      for (const std::uint32_t e : g.mask->partial) {
        QRgb& px = origin[(e >> 20) * w + ((e >> 8) & 0xFFF)];
        if (!last || lastUnder != px) {
          last = table(ink, px);
          if (!last) return false;
          lastUnder = px;
        }
        const int c = static_cast<int>(e & 0xFF);
        if (!last->known(c)) return false;
        px = last->value[c];
      }
      for (const std::uint32_t e : g.mask->full)
        fillPixels(origin + (e >> 20) * w + ((e >> 8) & 0xFFF), static_cast<int>(e & 0xFF), ink);
    }
    // Only the glyphs' own pixels go back (the rest of the box may be another text's, drawn
    // meanwhile by nobody, but read here all the same).
    for (const Placed& g : placed_) {
      const QRgb* const from = work_.data() + (g.rect.top() - around_.top()) * w + (g.rect.left() - around_.left());
      uchar* const to = t.bits + g.rect.top() * t.stride + g.rect.left() * 4;
      for (const std::uint32_t e : g.mask->partial) {
        const std::size_t at = (e >> 20) * w + ((e >> 8) & 0xFFF);
        *(reinterpret_cast<QRgb*>(to + (e >> 20) * t.stride) + ((e >> 8) & 0xFFF)) = from[at];
      }
      for (const std::uint32_t e : g.mask->full)
        fillPixels(reinterpret_cast<QRgb*>(to + (e >> 20) * t.stride) + ((e >> 8) & 0xFFF), static_cast<int>(e & 0xFF), ink);
    }
    return true;
  }

  // Before the painter draws the placed glyphs: the pixels under them.
  void before(const DirectTarget& t) { take(t, under_); }
  // After: what the painter made of them, held to the coverage. Where two glyphs cover a pixel
  // the painter blended it twice: what the first made is read from what was learnt, and the
  // second blend is learnt over it; a pixel three glyphs cover teaches nothing.
  void learn(const DirectTarget& t, QRgb ink) {
    const int w = around_.width();
    const std::size_t n = static_cast<std::size_t>(w) * around_.height();
    cover_.assign(2 * n, 0);
    covers_.assign(n, 0);
    const auto mark = [&](std::size_t at, uchar c) {
      if (covers_[at] < 2) cover_[2 * at + covers_[at]] = c;
      if (covers_[at] < 255) ++covers_[at];
    };
    for (const Placed& g : placed_) {
      const std::size_t origin = static_cast<std::size_t>(g.rect.top() - around_.top()) * w + (g.rect.left() - around_.left());
      for (const std::uint32_t e : g.mask->partial) mark(origin + (e >> 20) * w + ((e >> 8) & 0xFFF), static_cast<uchar>(e & 0xFF));
      for (const std::uint32_t e : g.mask->full)
        for (std::uint32_t k = 0; k < (e & 0xFF); ++k) mark(origin + (e >> 20) * w + ((e >> 8) & 0xFFF) + k, 255);
    }
    std::size_t k = 0;
    for (int y = around_.top(); y <= around_.bottom(); ++y) {
      const QRgb* px = row(t, y) + around_.left();
      for (int x = 0; x < w; ++x, ++k) {
        QRgb was = under_[k];
        const QRgb is = px[x];
        if (covers_[k] > 2) continue;
        uchar c = cover_[2 * k];
        if (covers_[k] == 2) {
          // What the first glyph made, then the second over it.
          if (c != 255) {
            const Table* first = table(ink, was);
            if (!first || !first->known(c)) continue;
            was = first->value[c];
          } else {
            was = ink;
          }
          c = cover_[2 * k + 1];
        }
        if (c == 0 || c == 255) {
          if (is != (c == 0 ? was : ink)) stopped_ = true;
          continue;
        }
        auto it = tables_.find(key(ink, was));
        if (it == tables_.end()) {
          if (tables_.size() >= kMaxTables) continue;
          it = tables_.emplace(key(ink, was), Table{}).first;
        }
        Table& tb = it->second;
        if (tb.known(c) && tb.value[c] != is) stopped_ = true;
        tb.value[c] = is;
        tb.bits[c >> 6] |= std::uint64_t(1) << (c & 63);
      }
    }
  }

 private:
  struct Mask {
    QPoint offset;  // of its top-left pixel from the pixel the glyph's place falls in
    QSize size;
    // The partly covered pixels (row << 20 | column << 8 | coverage) and the runs of wholly
    // covered ones (row << 20 | column << 8 | length); both empty: a glyph without ink.
    std::vector<std::uint32_t> partial, full;
    bool usable = true;
  };
  struct Placed {
    const Mask* mask;
    QRect rect;
  };
  struct Table {
    std::array<QRgb, 256> value{};
    std::array<std::uint64_t, 4> bits{};
    bool known(int c) const { return (bits[c >> 6] >> (c & 63)) & 1; }
  };
  static constexpr std::size_t kMaxTables = 4096;
  static constexpr std::size_t kMaxMasks = 4096;
  static std::uint64_t key(QRgb ink, QRgb under) { return (std::uint64_t(ink) << 32) | under; }
  // The results of an ink over a colour; nullptr when none is known. The last few asked are
  // kept in front of the map (tables are never dropped, so their places hold).
  const Table* table(QRgb ink, QRgb under) {
    const std::uint64_t k = key(ink, under);
    auto& slot = recent_[(k * 0x9E3779B97F4A7C15ull) >> (64 - kRecentBits)];
    if (slot.second && slot.first == k) return slot.second;
    const auto it = tables_.find(k);
    if (it == tables_.end()) return nullptr;
    slot = {k, &it->second};
    return &it->second;
  }
  // Blends over the colours earlier glyphs of a text made take many tables.
  static constexpr int kRecentBits = 11;
  static constexpr std::size_t kRecent = std::size_t(1) << kRecentBits;
  std::array<std::pair<std::uint64_t, const Table*>, kRecent> recent_{};
  static QRgb* row(const DirectTarget& t, int y) { return reinterpret_cast<QRgb*>(t.bits + y * t.stride); }

  // The painter places a glyph on fewer fractions of a pixel than 64ths (a few across, whole
  // pixels down): the fractions that give the same coverage, moved by whole pixels, share one
  // mask. Per axis: the fraction whose mask serves each, and by how many pixels it moves.
  struct Fractions {
    std::array<std::uint8_t, 64> shared{};
    std::array<std::int8_t, 64> carry{};
  };
  struct FontMasks {
    QRawFont font;
    std::unordered_map<std::uint64_t, Mask> masks;
    std::optional<std::pair<Fractions, Fractions>> fractions;  // x and y; none: every 64th apart
    std::uint64_t firstPaint = 0;
  };

  // The mask of a glyph at fx, fy 64ths of a pixel, and how far it lies from the pixel of the
  // glyph's place beyond its own offset.
  FontMasks& fontMasks(const QRawFont& font) {
    auto f = std::find_if(fonts_.begin(), fonts_.end(), [&](const FontMasks& e) { return e.font == font; });
    if (f != fonts_.end()) return *f;
    if (fonts_.size() >= 64) fonts_.clear(), masks_ = 0, ++stamp_;
    fonts_.push_back(FontMasks{font, {}, std::nullopt, paints_});
    return fonts_.back();
  }
  const Mask* mask(FontMasks& fm, quint32 glyph, int fx, int fy, QPoint& carry) {
    const QRawFont& font = fm.font;
    FontMasks* const f = &fm;
    if (!f->fractions) f->fractions = fractionsOf(font, glyph);
    std::uint64_t k = std::uint64_t(glyph) << 13;
    carry = QPoint();
    if (f->fractions) {
      const auto& [x, y] = *f->fractions;
      carry = QPoint(x.carry[fx], y.carry[fy]);
      fx = x.shared[fx], fy = y.shared[fy];
    } else {
      k |= std::uint64_t(1) << 12;  // apart from the shared ones, until they are known
    }
    k |= static_cast<std::uint64_t>(fx << 6 | fy);
    auto& masks = f->masks;
    auto it = masks.find(k);
    if (it == masks.end()) {
      if (masks_ >= kMaxMasks) {
        for (auto& e : fonts_) e.masks.clear();
        masks_ = 0;
      }
      it = masks.emplace(k, makeMask(font, glyph, fx, fy)).first;
      ++masks_;
    }
    return it->second.usable ? &it->second : nullptr;
  }

  // The fractions of a font that share masks, found from a glyph with enough antialiased edge
  // to tell them apart; the pattern found first is checked on every later font (the last
  // fraction of each run against the first), and looked for afresh where it does not hold. A
  // glyph too plain to tell leaves them unknown until a better one comes.
  std::optional<std::pair<Fractions, Fractions>> fractionsOf(const QRawFont& font, quint32 glyph) {
    const Mask origin = makeMask(font, glyph, 0, 0);
    if (!origin.usable || origin.partial.size() < 4 || origin.size.width() < 2 || origin.size.height() < 2)
      return std::nullopt;  // asked again with the next glyph
    const auto axis = [&](bool across) {
      const auto at = [&](int v) { return across ? makeMask(font, glyph, v, 0) : makeMask(font, glyph, 0, v); };
      if (pattern_) {
        const Fractions& known = across ? pattern_->first : pattern_->second;
        bool holds = true;
        std::map<int, Mask> made{{0, origin}};
        const auto of = [&](int v) -> const Mask& {
          auto m = made.find(v);
          if (m == made.end()) m = made.emplace(v, at(v)).first;
          return m->second;
        };
        for (int v = 0; v < 64 && holds; ++v) {
          const bool lastOfRun = v == 63 || known.shared[v + 1] != known.shared[v];
          if (!lastOfRun || known.shared[v] == v) continue;
          const auto moved = shiftBetween(of(known.shared[v]), of(v), across);
          holds = moved && *moved == known.carry[v];
        }
        if (holds) return known;
      }
      Fractions found;
      std::vector<std::pair<int, Mask>> shared;
      for (int v = 0; v < 64; ++v) {
        Mask m = v == 0 ? origin : at(v);
        found.shared[v] = static_cast<std::uint8_t>(v);
        for (const auto& [w, other] : shared)
          if (const auto moved = shiftBetween(other, m, across)) {
            found.shared[v] = static_cast<std::uint8_t>(w);
            found.carry[v] = static_cast<std::int8_t>(*moved);
            break;
          }
        if (found.shared[v] == v) shared.emplace_back(v, std::move(m));
      }
      return found;
    };
    std::pair<Fractions, Fractions> both{axis(true), axis(false)};
    if (!pattern_) pattern_ = both;
    return both;
  }

  // How many whole pixels b lies from a along the axis when both cover the same pixels; none
  // when they differ otherwise.
  static std::optional<int> shiftBetween(const Mask& a, const Mask& b, bool across) {
    if (!a.usable || !b.usable || a.size != b.size || a.partial != b.partial || a.full != b.full) return std::nullopt;
    const QPoint d = b.offset - a.offset;
    if ((across ? d.y() : d.x()) != 0 || std::abs(across ? d.x() : d.y()) > 1) return std::nullopt;
    return across ? d.x() : d.y();
  }

  // The glyph drawn alone by the painter in white on a clear image: its alpha is the coverage.
  static Mask makeMask(const QRawFont& font, quint32 glyph, int fx, int fy) {
    Mask m;
    const QRectF box = font.boundingRect(glyph);
    constexpr int pad = 4;
    const int ox = pad - static_cast<int>(std::floor(box.left())), oy = pad - static_cast<int>(std::floor(box.top()));
    const QSize size(ox + static_cast<int>(std::ceil(box.right())) + pad, oy + static_cast<int>(std::ceil(box.bottom())) + pad);
    if (box.isEmpty() && box.width() <= 0 && box.height() <= 0) {
      m.usable = true;  // nothing to draw (a space)
      return m;
    }
    if (size.width() <= 0 || size.height() <= 0 || size.width() > 512 || size.height() > 512) {
      m.usable = false;
      return m;
    }
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(0);
    QPainter p(&canvas);
    p.setPen(QColor(Qt::white));
    QGlyphRun one;
    one.setRawFont(font);
    one.setGlyphIndexes({glyph});
    one.setPositions({QPointF(ox + fx / 64.0, oy + fy / 64.0)});
    p.drawGlyphRun(QPointF(0, 0), one);
    p.end();
    int x1 = size.width(), y1 = size.height(), x2 = -1, y2 = -1;
    for (int y = 0; y < size.height(); ++y) {
      const auto* px = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
      for (int x = 0; x < size.width(); ++x)
        if (qAlpha(px[x]) != 0) x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
    }
    if (x2 < 0) return m;  // no ink
    if (x1 == 0 || y1 == 0 || x2 == size.width() - 1 || y2 == size.height() - 1) {
      m.usable = false;  // ink beyond the box the font gave: left to the painter
      return m;
    }
    m.offset = QPoint(x1 - ox, y1 - oy);
    m.size = QSize(x2 - x1 + 1, y2 - y1 + 1);
    std::vector<uchar> cover;
    cover.reserve(static_cast<std::size_t>(m.size.width()) * m.size.height());
    for (int y = y1; y <= y2; ++y) {
      const auto* px = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
      for (int x = x1; x <= x2; ++x) cover.push_back(static_cast<uchar>(qAlpha(px[x])));
    }
    const int w = m.size.width();
    for (int y = 0; y < m.size.height(); ++y)
      for (int x = 0; x < w;) {
        const uchar c = cover[static_cast<std::size_t>(y) * w + x];
        const auto at = static_cast<std::uint32_t>(y) << 20 | static_cast<std::uint32_t>(x) << 8;
        if (c == 255) {
          int n = 1;
          while (x + n < w && n < 255 && cover[static_cast<std::size_t>(y) * w + x + n] == 255) ++n;
          m.full.push_back(at | static_cast<std::uint32_t>(n));
          x += n;
          continue;
        }
        if (c != 0) m.partial.push_back(at | c);
        ++x;
      }
    return m;
  }

  std::deque<FontMasks> fonts_;  // a deque: the texts keep where their fonts lie
  std::uint64_t stamp_ = 1;      // moves when fonts_ is emptied
  std::uint64_t paints_ = 0;
  std::optional<std::pair<Fractions, Fractions>> pattern_;  // the fractions of the first font told
  std::size_t masks_ = 0;
  std::unordered_map<std::uint64_t, Table> tables_;
  // The pixels of the box around the placed glyphs, row by row.
  void take(const DirectTarget& t, std::vector<QRgb>& into) const {
    const auto w = static_cast<std::size_t>(around_.width());
    into.resize(w * static_cast<std::size_t>(around_.height()));
    QRgb* to = into.data();
    for (int y = around_.top(); y <= around_.bottom(); ++y, to += w) std::copy_n(row(t, y) + around_.left(), w, to);
  }

  // The box around a text's glyphs at most this wide and high (the largest size's few glyphs).
  static constexpr int kMaxAround = 1024;
  std::vector<Placed> placed_;
  QRect around_;
  std::vector<QRgb> under_, work_;
  std::vector<uchar> cover_, covers_;
  bool stopped_ = false;
};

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
  const QFont& at(int pixels, int stretch) {
    const auto key = std::make_pair(pixels, stretch);
    auto it = sized_.find(key);
    if (it == sized_.end()) {
      if (sized_.size() >= 1024) sized_.clear();  // zooming far makes many sizes
      QFont f = base_;
      f.setPixelSize(pixels);
      f.setStretch(stretch);
      it = sized_.emplace(key, f).first;
    }
    return it->second;
  }
  // The glyphs of a text in the font of `pixels` and `stretch`, placed from its baseline origin:
  // shaped once, so the texts a plan repeats (marks) are not laid out again on every paint.
  const QList<QGlyphRun>& runs(const QString& text, int pixels, int stretch) {
    RunKey key{text, pixels, stretch};
    auto it = runs_.find(key);
    if (it == runs_.end()) {
      if (runs_.size() >= 8192) runs_.clear();
      QTextLayout layout(text, at(pixels, stretch));
      layout.beginLayout();
      QTextLine line = layout.createLine();
      layout.endLayout();
      QList<QGlyphRun> list = layout.glyphRuns();
      const qreal ascent = line.ascent();
      for (QGlyphRun& run : list) {
        QList<QPointF> at = run.positions();
        for (QPointF& q : at) q.ry() -= ascent;
        run.setPositions(at);
      }
      it = runs_.emplace(std::move(key), std::move(list)).first;
    }
    return it->second;
  }

 private:
  QFont base_;
  QFontMetricsF fm_;
  double em_ = 0;
  double descent_ = 0;
  std::map<std::pair<int, int>, QFont> sized_;
  struct RunKey {
    QString text;
    int pixels, stretch;
    bool operator<(const RunKey& o) const {
      if (pixels != o.pixels) return pixels < o.pixels;
      if (stretch != o.stretch) return stretch < o.stretch;
      return text < o.text;
    }
  };
  std::map<RunKey, QList<QGlyphRun>> runs_;
  QHash<QString, double> naturals_;
  GlyphBlitter blitter_;
};

namespace {

// Draws a text into its box; `natural` is its advance at 100 pixels (fonts.natural).
template <class Place>
void drawText(Painter& out, const Place& e, const QString& text, double natural, PenKey key, Fonts& fonts,
              TextShape& shape, RenderStats& stats) {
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
  if (e.attr.textFrameType == 1 || e.attr.textFrameType == 2) {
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
    const int stretch = std::clamp(static_cast<int>(std::lround(100 * box.width() / wide)), 1, 4000);
    const QPointF baseline(box.left(), box.bottom() - fonts.descent() * pixels / 100);
    // On the raster device (the view) upright texts are drawn from their shaped glyphs; printers
    // and PDF writers get the text itself.
    if (out.options().keptGlyphs && upright && out.raster()) {
      if (shape.pixels != pixels || shape.stretch != stretch) {
        shape.runs = fonts.runs(text, pixels, stretch);
        shape.pixels = pixels;
        shape.stretch = stretch;
        shape.glyphs.clear();
      }
      const std::optional<DirectTarget>& direct = out.direct();
      const QRgb ink = (inkColor.isValid() ? inkColor : QColor(Qt::black)).rgba();
      GlyphBlitter& blitter = fonts.blitter();
      if (direct && qAlpha(ink) == 255 && blitter.place(*direct, baseline, shape, pixels)) {
        if (blitter.blit(*direct, ink)) {
          ++stats.textsBlended;
        } else {
          out.setTextPen(inkColor);
          blitter.before(*direct);
          for (const QGlyphRun& run : shape.runs) p.drawGlyphRun(baseline, run);
          blitter.learn(*direct, ink);
        }
      } else {
        out.setTextPen(inkColor);
        for (const QGlyphRun& run : shape.runs) p.drawGlyphRun(baseline, run);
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

// A colour of an element's own (not a palette entry) as this paint shows it.
QColor ownInk(std::int32_t rgbValue, const RenderOptions& o) {
  if (o.mono) return Qt::black;
  const QColor c = rgb(static_cast<std::uint32_t>(rgbValue));
  return o.paper && c == QColor(Qt::white) ? QColor(Qt::black) : c;
}

void drawDimension(Painter& out, const Element& e, Fonts& fonts, RenderStats& stats) {
  if (e.points.size() < 3) return;
  const Point a = e.points[0], b = e.points[1], on = e.points[2];
  const double len = geom::dist(a, b);
  if (len <= 0) return;
  // The dimension line runs parallel to a-b through `on`.
  const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
  const double off = (on.x - a.x) * -uy + (on.y - a.y) * ux;
  const Point da{a.x - uy * off, a.y + ux * off};
  const Point db{b.x - uy * off, b.y + ux * off};
  out.line(a, da);
  out.line(b, db);
  out.line(da, db);
  // Ticks at 45 degrees, a few pixels long whatever the zoom.
  const double t = out.viewport().toUnits(4);
  const double tx = (ux - uy) * t * 0.7071, ty = (uy + ux) * t * 0.7071;
  out.line({da.x - tx, da.y - ty}, {da.x + tx, da.y + ty});
  out.line({db.x - tx, db.y - ty}, {db.x + tx, db.y + ty});
  Element label = e;
  label.type = ElementType::Text;
  label.points = {{(da.x + db.x) / 2, (da.y + db.y) / 2}};
  label.text = std::to_string(static_cast<long long>(std::llround(len)));
  label.attr.textPosition = 1;
  label.attr.textAngle = geom::vectAngleSigned(ux, uy);
  if (label.attr.textAngle > 90 || label.attr.textAngle <= -90) label.attr.textAngle += 180;
  const QString text = QString::fromStdString(label.text);
  TextShape shape;
  shape.frame = textFrame(label);
  struct {
    Point at;
    Attributes attr;
  } place{label.points[0], label.attr};
  const int drawn = stats.drawn;
  drawText(out, place, text, fonts.natural(text), PenKey{e.attr.textColor, 1, 1}, fonts, shape, stats);
  stats.drawn = drawn;  // the dimension counts once
}

}  // namespace

QColor Renderer::paletteColor(const Document& document, int index, bool mono) {
  if (mono) return index == 0 ? QColor(Qt::white) : QColor(Qt::black);
  return rgb(document.paletteColor(index));
}

QColor Renderer::inkColor(const Document& document, int index, const RenderOptions& o) {
  if (o.mono) return Qt::black;
  const QColor c = rgb(document.paletteColor(index));
  return o.paper && c == QColor(Qt::white) ? QColor(Qt::black) : c;
}

QColor Renderer::backgroundColor(const Document& document, const RenderOptions& o) {
  if (o.mono || o.paper) return Qt::white;
  return rgb(document.paletteColor(o.backgroundEntry));
}

std::vector<Point> Renderer::textCorners(const Element& e) { return platform::cad::textCorners(e); }

std::optional<Rect> Renderer::paintedBox(const Element& e) {
  if (e.type == ElementType::Group || e.points.empty()) return std::nullopt;
  if (e.type != ElementType::Dimension) return extentOf(e);
  if (e.points.size() < 3) return std::nullopt;
  const Rect r = *extentOf(e);
  // The dimension line may lie beyond the measured points on either side.
  const double d = geom::dist(e.points[0], e.points[1]) + e.attr.textHeight;
  return Rect{r.x1 - d, r.y1 - d, r.x2 + d, r.y2 + d};
}

bool Renderer::makeItem(const Element& e, Item& it, std::uint16_t& key) const {
  if (e.type == ElementType::Group || e.points.empty()) return false;
  const std::optional<Rect> box = paintedBox(e);
  if (!box) return false;
  it = Item{};
  it.box = *box;
  it.e = &e;
  it.type = e.type;
  it.color = e.attr.lineColor;
  it.lineType = e.attr.lineType;
  it.lineWidth = e.attr.lineWidth;
  it.closed = e.closed;
  it.fillRgb = e.fillRgb;
  if (e.type == ElementType::Text) {
    it.first = static_cast<std::uint32_t>(texts_.size());
    texts_.push_back(QString::fromStdString(e.text));
    naturals_.push_back(-1);
    shapes_.push_back(TextShape{textFrame(e), -1, -1, {}, {}, 0});
    places_.push_back(TextPlace{e.points[0], e.attr});
  }
  if (e.type == ElementType::Line || e.type == ElementType::Polygon || e.type == ElementType::Fill) {
    it.first = static_cast<std::uint32_t>(points_.size());
    it.count = static_cast<std::uint32_t>(e.points.size());
    points_.insert(points_.end(), e.points.begin(), e.points.end());
    if (e.type == ElementType::Fill && it.count == 4) {
      const Point* q = &points_[it.first];
      const bool a = q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x;
      const bool b = q[0].x == q[1].x && q[1].y == q[2].y && q[2].x == q[3].x && q[3].y == q[0].y;
      it.rectFill = a || b;
    }
  }
  const bool shown = e.visible && e.layer >= 0 && e.layer < kLayerCount;
  key = static_cast<std::uint16_t>(shown ? e.layer : kLayerCount);
  return true;
}

void Renderer::append(const Item& it, std::uint16_t key, std::int64_t z) const {
  // Runs are kept short so that their boxes stay tight around what a plan makes together.
  constexpr std::uint32_t kRunLength = 32;
  const auto index = static_cast<std::uint32_t>(items_.size());
  if (runs_.empty() || runs_.back().layerKey != key || runs_.back().end - runs_.back().begin >= kRunLength)
    runs_.push_back(Run{it.box, index, index, key});
  Run& run = runs_.back();
  run.box = Rect{std::min(run.box.x1, it.box.x1), std::min(run.box.y1, it.box.y1), std::max(run.box.x2, it.box.x2),
                 std::max(run.box.y2, it.box.y2)};
  run.end = index + 1;
  layerKey_.push_back(key);
  items_.push_back(it);
  z_.push_back(z);
  const ElementNo no = it.e->no;
  if (no >= 0) {
    if (static_cast<std::size_t>(no) >= itemOf_.size()) itemOf_.resize(static_cast<std::size_t>(no) + 1, -1);
    itemOf_[static_cast<std::size_t>(no)] = static_cast<std::int32_t>(index);
  }
}

bool Renderer::applyChanges() const {
  std::vector<ElementNo> changed;
  if (serial_ == kNever || identity_ != doc_->identity() || !doc_->changesSince(serial_, changed)) return false;
  std::sort(changed.begin(), changed.end());
  changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
  // Past that many, or once the kept lists have doubled, the drawing is read again in one go.
  constexpr std::size_t kMostChanged = 4096;
  if (changed.size() > kMostChanged || (!changed.empty() && changed.front() <= 0) ||
      points_.size() > 2 * pointsRead_ + 4096 || texts_.size() > 2 * textsRead_ + 1024)
    return false;
  const auto itemOf = [&](ElementNo no) {
    return static_cast<std::size_t>(no) < itemOf_.size() ? itemOf_[static_cast<std::size_t>(no)] : -1;
  };
  // What cannot be changed where it lies: a new place in the drawing order, on another layer,
  // of another kind; new elements in front of all are added at the end.
  std::vector<const Element*> added;
  for (const ElementNo no : changed) {
    const Element* e = doc_->element(no);
    const std::int32_t at = itemOf(no);
    const bool drawable = e && e->type != ElementType::Group && paintedBox(*e);
    if (at < 0) {
      if (!drawable) continue;
      if (e->z <= frontZ_) return false;
      added.push_back(e);
      continue;
    }
    if (!drawable) {
      if (e) return false;
      continue;
    }
    const bool shown = e->visible && e->layer >= 0 && e->layer < kLayerCount;
    if (e->z != z_[static_cast<std::size_t>(at)] || e->type != items_[static_cast<std::size_t>(at)].type ||
        layerKey_[static_cast<std::size_t>(at)] != (shown ? e->layer : kLayerCount))
      return false;
  }
  std::sort(added.begin(), added.end(), [](const Element* a, const Element* b) { return a->z < b->z; });
  for (const ElementNo no : changed) {
    const std::int32_t at = itemOf(no);
    if (at < 0) continue;
    const auto i = static_cast<std::size_t>(at);
    changedBoxes_.push_back(items_[i].box);
    const Element* e = doc_->element(no);
    if (!e) {  // deleted: its place stays, drawn no more
      layerKey_[i] = kGone;
      itemOf_[static_cast<std::size_t>(no)] = -1;
      continue;
    }
    const Item before = items_[i];
    std::uint16_t key = 0;
    makeItem(*e, items_[i], key);
    Item& it = items_[i];
    if (it.type == ElementType::Text && texts_[it.first] == texts_[before.first]) {
      // The same text elsewhere or otherwise framed: its measure and shaped glyphs still hold.
      naturals_[it.first] = naturals_[before.first];
      const TextShape& was = shapes_[before.first];
      TextShape& is = shapes_[it.first];
      is.pixels = was.pixels, is.stretch = was.stretch, is.runs = was.runs;
    }
    changedBoxes_.push_back(it.box);
    // The run keeps a box around all it holds.
    const auto run = std::upper_bound(runs_.begin(), runs_.end(), static_cast<std::uint32_t>(i),
                                      [](std::uint32_t v, const Run& r) { return v < r.end; });
    run->box = Rect{std::min(run->box.x1, it.box.x1), std::min(run->box.y1, it.box.y1), std::max(run->box.x2, it.box.x2),
                    std::max(run->box.y2, it.box.y2)};
  }
  for (const Element* e : added) {
    Item it;
    std::uint16_t key = 0;
    makeItem(*e, it, key);
    append(it, key, e->z);
    frontZ_ = e->z;
    changedBoxes_.push_back(it.box);
  }
  // Boxes nobody took for long: the next taker paints everything.
  if (changedBoxes_.size() > 8192) changedBoxes_.clear(), readAfresh_ = true;
  return true;
}

void Renderer::refresh() const {
  if (serial_ == doc_->editSerial() && identity_ == doc_->identity()) return;
  if (applyChanges()) {
    serial_ = doc_->editSerial();
    return;
  }
  items_.clear();
  layerKey_.clear();
  z_.clear();
  itemOf_.clear();
  points_.clear();
  texts_.clear();
  naturals_.clear();
  shapes_.clear();
  places_.clear();
  runs_.clear();
  frontZ_ = std::numeric_limits<std::int64_t>::min();
  const std::vector<const Element*> order = doc_->drawOrderElements();
  items_.reserve(order.size());
  layerKey_.reserve(order.size());
  z_.reserve(order.size());
  for (const Element* e : order) {
    Item it;
    std::uint16_t key = 0;
    if (!makeItem(*e, it, key)) continue;
    append(it, key, e->z);
    frontZ_ = std::max(frontZ_, e->z);
  }
  pointsRead_ = points_.size();
  textsRead_ = texts_.size();
  changedBoxes_.clear();
  readAfresh_ = true;
  serial_ = doc_->editSerial();
  identity_ = doc_->identity();
}

std::optional<std::vector<Rect>> Renderer::takeChanges() const {
  refresh();
  std::optional<std::vector<Rect>> out;
  if (!readAfresh_) out = std::move(changedBoxes_);
  changedBoxes_.clear();
  readAfresh_ = false;
  return out;
}

RenderStats Renderer::paint(QPainter& painter, const Viewport& vp, const RenderOptions& o, const QRectF& area) const {
  return paintSome(painter, vp, o, area, nullptr);
}

RenderStats Renderer::repaint(QPainter& painter, const Viewport& vp, const RenderOptions& o, const QRect& area) const {
  if (area.isEmpty()) return {};
  return paintSome(painter, vp, o, QRectF(area), nullptr, true);
}

RenderStats Renderer::paintElements(QPainter& painter, const Viewport& vp, const RenderOptions& options,
                                    const std::vector<ElementNo>& numbers) const {
  RenderOptions o = options;
  o.background = false;
  const std::unordered_set<ElementNo> only(numbers.begin(), numbers.end());
  return paintSome(painter, vp, o, QRectF(), &only);
}

RenderStats Renderer::paintSome(QPainter& painter, const Viewport& vp, const RenderOptions& o, const QRectF& area,
                                const std::unordered_set<ElementNo>* only, bool followAll) const {
  refresh();
  RenderStats stats;
  const QRectF whole(QPointF(0, 0), QSizeF(vp.windowSize()));
  const QRectF target = area.isEmpty() ? whole : area.intersected(whole);
  if (target.isEmpty() || vp.scale() <= 0) return stats;

  std::array<QColor, kPaletteSize> palette;
  for (int i = 0; i < kPaletteSize; ++i) palette[i] = inkColor(*doc_, i, o);
  // Read before the area's clip is set: a clip of the caller's own leaves the pixels to the painter.
  const std::optional<DirectTarget> direct = o.directPixels ? directTarget(painter, target) : std::nullopt;
  if (o.background) {
    const QColor bg = backgroundColor(*doc_, o);
    if (direct && bg.alpha() == 255)
      fillBackground(*direct, bg.rgba());
    else
      painter.fillRect(target, bg);
  }

  painter.save();
  painter.setClipRect(target, Qt::IntersectClip);
  // A margin of a few pixels keeps thick pens and ticks whole at the area's edges.
  const Rect drawn = vp.toWorldRect(target.adjusted(-4, -4, 4, 4));
  // Gone through: what a paint of the whole window goes through, when the lines must start as
  // they do there.
  const Rect box = followAll ? vp.toWorldRect(whole.adjusted(-4, -4, 4, 4)) : drawn;
  std::array<bool, kLayerCount + 1> layerShown{};
  for (int i = 0; i < kLayerCount; ++i) layerShown[i] = doc_->header().layers[i].visible;
  std::set<ElementNo> selected;
  if (o.showSelection) selected.insert(doc_->selectElements().begin(), doc_->selectElements().end());
  const bool looks = doc_->hasLooks();

  if (!fonts_ || fonts_->family != o.fontFamily) fonts_ = std::make_shared<Fonts>(o.fontFamily);
  Fonts& fonts = *fonts_;
  fonts.blitter().beginPaint();
  if (textFamily_ != o.fontFamily) {
    std::fill(naturals_.begin(), naturals_.end(), -1.0);
    for (TextShape& shape : shapes_) shape = TextShape{shape.frame, -1, -1, {}, {}, 0};
    textFamily_ = o.fontFamily;
  }
  Painter out(painter, vp, o, palette, direct);
  const double pixel = vp.toUnits(1);

  const std::size_t n = items_.size();
  const std::size_t step = std::max<std::size_t>(1, n / 20);
  // Progress is told by element, and `only` counts none of the others: both go item by item.
  const bool byItem = only || o.progress;
  for (const Run& run : runs_) {
    if (!byItem) {
      if (!layerShown[run.layerKey]) {
        stats.hidden += static_cast<int>(run.end - run.begin);
        continue;
      }
      if (!run.box.intersects(box)) {
        stats.culled += static_cast<int>(run.end - run.begin);
        continue;
      }
    }
    for (std::size_t i = run.begin; i < run.end; ++i) {
      if (o.progress && i % step == 0 && !o.progress(static_cast<int>(i * 100 / n))) {
        stats.stopped = true;
        break;
      }
      if (layerKey_[i] == kGone) continue;
      if (only && !only->count(items_[i].e->no)) continue;
      if (!layerShown[layerKey_[i]]) {
        ++stats.hidden;
        continue;
      }
      const Item& it = items_[i];
      if (!it.box.intersects(box)) {
        ++stats.culled;
        continue;
      }
      if (followAll) out.follow(!it.box.intersects(drawn));
      PenKey key{it.color, it.lineType, it.lineWidth};
      if (looks) {
        if (const auto look = doc_->look(it.e->no)) {
          if (look->color >= 0) key.color = look->color;
          if (look->lineType >= 0) key.type = look->lineType;
          if (look->lineWidth >= 0) key.width = look->lineWidth;
        }
      }
      if (!selected.empty() && selected.count(it.e->no)) key.color = o.selectionEntry >= 0 ? o.selectionEntry : -2;
      const Point* pts = points_.data() + it.first;
      switch (it.type) {
        case ElementType::Text: {
          double& natural = naturals_[it.first];
          if (natural < 0 && places_[it.first].attr.textHeight * out.xf().s >= o.minTextPixels)
            natural = fonts.natural(texts_[it.first]);
          drawText(out, places_[it.first], texts_[it.first], natural, key, fonts, shapes_[it.first], stats);
          continue;
        }
        case ElementType::Fill:
          stats.drawn += !out.following();
          if (it.count >= 3) {
            // A fill's own colour gives way to a highlight or the selection, like a pen colour.
            const bool own = it.fillRgb >= 0 && key.color == it.color;
            out.fill(pts, it.count, own ? ownInk(it.fillRgb, o) : out.color(key.color), it.rectFill);
          }
          continue;
        default: break;
      }
      stats.drawn += !out.following();
      out.setPen(key);
      const Element& e = *it.e;
      switch (it.type) {
        case ElementType::Point: {
          const Point c = e.points[0];
          const double r = 2 * pixel;
          out.line({c.x - r, c.y}, {c.x + r, c.y});
          out.line({c.x, c.y - r}, {c.x, c.y + r});
          break;
        }
        case ElementType::Line:
          if (it.count >= 2) out.line(pts[0], pts[1]);
          break;
        case ElementType::Polygon:
          for (std::uint32_t k = 1; k < it.count; ++k) out.line(pts[k - 1], pts[k]);
          if (it.closed && it.count > 2) out.line(pts[it.count - 1], pts[0]);
          break;
        case ElementType::Circle: {
          const double r = vp.toPixels(e.radius);
          QPainter& lined = out.lined();
          if (!out.following()) lined.drawEllipse(out.xf()(e.points[0]), r, r);
          break;
        }
        case ElementType::Arc: {
          const double r = vp.toPixels(e.radius);
          double span = e.endAngle - e.startAngle;
          while (span <= 0) span += 360;
          while (span > 360) span -= 360;
          const QPointF c = out.xf()(e.points[0]);
          if (r < 2e6) {
            QPainter& lined = out.lined();
            if (!out.following())
              lined.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r),
                              static_cast<int>(std::lround(e.startAngle * 16)),
                              static_cast<int>(std::lround(span * 16)));
          } else {
            // Too large for the device's arc routine: straight pieces.
            const int pieces = std::clamp(static_cast<int>(span), 8, 360);
            const Point o0 = e.points[0];
            Point prev{o0.x + e.radius * std::cos(e.startAngle * geom::kRadiansPerDegree),
                       o0.y + e.radius * std::sin(e.startAngle * geom::kRadiansPerDegree)};
            for (int k = 1; k <= pieces; ++k) {
              const double a = (e.startAngle + span * k / pieces) * geom::kRadiansPerDegree;
              const Point q{o0.x + e.radius * std::cos(a), o0.y + e.radius * std::sin(a)};
              out.line(prev, q);
              prev = q;
            }
          }
          break;
        }
        case ElementType::Dimension: drawDimension(out, e, fonts, stats); break;
        default: break;
      }
    }
    if (stats.stopped) break;
  }
  out.flush();
  painter.restore();
  if (o.progress && !stats.stopped && !o.progress(100)) stats.stopped = true;
  return stats;
}

}  // namespace platform::cad::view
