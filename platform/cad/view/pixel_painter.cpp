/*
 * Writes lines, fills and the background straight into the painter's image where that is allowed,
 * and hands the rest to QPainter. setPen() decides which way lines go; directLine() then clips,
 * rounds and writes a line or passes it on. lastDir_ ties the lines of a run together, since where
 * a line starts can depend on how the one before it ran, so their order matters and flush() ends
 * the run.
 */
#include "platform/cad/view/pixel_painter.h"

#include <cstdint>
#include <iterator>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::cad::view {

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

void fillBackground(const DirectTarget& t, QRgb v) {
  const QRect& r = t.clip;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    auto* p = reinterpret_cast<QRgb*>(t.bits + y * t.stride) + r.left();
    // The streaming store needs a 16-byte boundary: single pixels go first (two when the address
    // ends in 8), then four at a time, and fillPixels() takes the up to three left. Without SSE2
    // it takes the whole row.
    int n = r.width();
#if defined(__SSE2__)
    while (n > 0 && (reinterpret_cast<std::uintptr_t>(p) & 15) != 0) *p++ = v, --n;
    const __m128i four = _mm_set1_epi32(static_cast<int>(v));
    for (; n >= 4; n -= 4, p += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(p), four);
#endif
    fillPixels(p, n, v);
  }
#if defined(__SSE2__)
  // Streamed stores are weakly ordered; the fence puts them before any store that follows.
  _mm_sfence();
#endif
}

void Painter::setPen(PenKey k) {
  if (k == pen_) return;
  // The waiting lines belong to the old pen and flush() draws them through line_, so it must run
  // before line_ moves.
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
      // A pattern of 4, 2 gives dashes 256, 384 and backDashes 128, 384, with length 384.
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

void Painter::setTextPen(const QColor& c) {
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

// An upright fill is read from its opposite corners pts[0] and pts[2], so it needs at least three
// points. The flush comes even when following, because it resets lastDir_ as a drawn fill would.
void Painter::fill(const Point* pts, std::size_t n, const QColor& c, bool upright) {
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

// Cuts both ends by x, then by y. An end is moved only when the two differ on that axis, so no
// division is by zero. A line from (-11, 0) to (9, 20) on a device 100 wide and high gets x1 = -1
// and y1 = 0 + 1 * 10 = 10.
bool Painter::clipLine(double& x1, double& y1, double& x2, double& y2) const {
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

void Painter::directLine(const QPointF& pa, const QPointF& pb) {
  if (pa == pb) {  // a dot, as the painter compares ends
    dot(qRound(pa.x()), qRound(pa.y()));
    return;
  }
  double rx1 = pa.x(), ry1 = pa.y(), rx2 = pb.x(), ry2 = pb.y();
  if (clipLine(rx1, ry1, rx2, ry2)) return;
  int x1 = fixed26(rx1), y1 = fixed26(ry1), x2 = fixed26(rx2), y2 = fixed26(ry2);
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  // viaPainter() needs the direction of the line before this one, and lastDir_ is overwritten
  // before that call.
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
    // The XOR turns a direction round (1 ^ 3 = 2), while no direction (0 ^ 3 = 3) matches neither.
    // The half pixel, 32 64ths, is added at the end the line started from, which is y2 once
    // swapped.
    if ((lastDir_ ^ kVerticalMask) == dir) (swapped ? y2 += 32 : y1 -= 32);
    // From 2.5 to 10.25, (160 + 32) >> 6 = 3 and (656 + 32) >> 6 = 10, so rows 3 to 9 are written.
    // A line that rounds to nothing leaves lastDir_ as it was.
    const int y = (y1 + 32) >> 6, ys = (y2 + 32) >> 6;
    if (y == ys) return;
    lastDir_ = dir;
    if (!straight) return viaPainter(pa, pb, before);
    const int c = x1 >> 6;
    if (c < clip_.left() || c > clip_.right()) return;
    if (!line_->dashes.empty()) {
      Dashes dash(*this, swapped, ys - y);
      // Rows outside the clip are stepped through as well, since the dash position must advance
      // for each.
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
    // A difference of one 64th counts as level only over more than 65536 64ths, 1024 pixels. The
    // 64-bit product keeps longer differences from overflowing.
    const bool straight = std::abs(static_cast<std::int64_t>(y2 - y1) * 65536) < x2 - x1;
    if ((lastDir_ ^ kHorizontalMask) == dir) (swapped ? x2 += 32 : x1 -= 32);
    const int x = (x1 + 32) >> 6, xs = (x2 + 32) >> 6;
    if (x == xs) return;
    lastDir_ = dir;
    if (!straight) return viaPainter(pa, pb, before);
    const int r = y1 >> 6;
    // While following, clip_ is empty and this refuses every row, but lastDir_ has already been
    // set for the next line.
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

// The lead-in and the real line go in one drawLines() call, because the stroker carries its
// direction only within a call.
void Painter::viaPainter(const QPointF& pa, const QPointF& pb, int before) {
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

// Right and bottom are exclusive once rounded: 1.4 to 4.6 becomes 1 to 5 and fills columns 1 to 4.
void Painter::block(const QRectF& r, QRgb rgb) {
  int x1 = qRound(r.x()), y1 = qRound(r.y()), x2 = qRound(r.right()), y2 = qRound(r.bottom());
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  const QRect q = QRect(x1, y1, x2 - x1, y2 - y1) & clip_;
  for (int y = q.top(); y <= q.bottom(); ++y) fillPixels(row(y) + q.left(), q.width(), rgb);
}

}  // namespace platform::cad::view
