#pragma once
// The renderer's pixel painter: an element's lines and fills through one QPainter, run by run of
// equal pens, and on a raster image it may write itself, the pixels of solid one-pixel lines that
// run straight across or down, of upright fills and of the background written here as the
// painter would write them.
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRect>
#include <QVector>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cwchar>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "platform/cad/view/renderer.h"
#include "platform/cad/view/viewport.h"

namespace platform::cad::view {

inline Qt::PenStyle penStyle(int lineType) {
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
std::optional<DirectTarget> directTarget(QPainter& painter, const QRectF& area);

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
void fillBackground(const DirectTarget& t, QRgb v);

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

  void setPen(PenKey k);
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
  void setTextPen(const QColor& c);
  // A filled outline without a pen; the pen in use comes back afterwards.
  void fill(const Point* pts, std::size_t n, const QColor& c, bool upright);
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
  bool clipLine(double& x1, double& y1, double& x2, double& y2) const;
  // A line of the solid one-pixel pen: written here when it runs straight across or down, else
  // drawn by the painter as if it came in the same call as the lines before it.
  void directLine(const QPointF& pa, const QPointF& pb);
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
  void viaPainter(const QPointF& pa, const QPointF& pb, int before);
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
  void block(const QRectF& r, QRgb rgb);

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

}  // namespace platform::cad::view
