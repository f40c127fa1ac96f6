/*
 * Converts between drawing units and window pixels, using a window size, a centre and half the
 * area asked for. The conversions rest on scale(), which is 0 until both window and area have a
 * size, so the ways back to drawing units test for that before they divide. The functions after
 * the class work on plain rectangles and points and keep no state.
 */
#include "platform/cad/view/viewport.h"

#include <algorithm>
#include <cmath>

namespace platform::cad::view {

void Viewport::setWindowSize(QSize size) { window_ = size; }

bool Viewport::setViewArea(const Rect& area) {
  const double w = std::abs(area.x2 - area.x1);
  const double h = std::abs(area.y2 - area.y1);
  // Written as !(w > 0) so that a NaN is refused as well; the old area then stays.
  if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return false;
  centre_ = {(area.x1 + area.x2) / 2, (area.y1 + area.y2) / 2};
  halfW_ = w / 2;
  halfH_ = h / 2;
  return true;
}

double Viewport::scale() const {
  if (window_.width() <= 0 || window_.height() <= 0 || halfW_ <= 0 || halfH_ <= 0) return 0;
  // The smaller ratio keeps the whole area in view. A window of 800x600 on an area of 100x100
  // gives min(8, 6) = 6, and viewArea() then reports about 133.3 by 100.
  return std::min(window_.width() / (2 * halfW_), window_.height() / (2 * halfH_));
}

Rect Viewport::viewArea() const {
  const double s = scale();
  if (s <= 0) return {centre_.x - halfW_, centre_.y - halfH_, centre_.x + halfW_, centre_.y + halfH_};
  const double hw = window_.width() / (2 * s);
  const double hh = window_.height() / (2 * s);
  return {centre_.x - hw, centre_.y - hh, centre_.x + hw, centre_.y + hh};
}

void Viewport::fit(const Rect& extent, double margin) {
  const double w = std::abs(extent.x2 - extent.x1);
  const double h = std::abs(extent.y2 - extent.y1);
  const Point c{(extent.x1 + extent.x2) / 2, (extent.y1 + extent.y2) / 2};
  if (w <= 0 && h <= 0) {
    centre_ = c;
    return;
  }
  // A line along one axis still gets an area: the other side follows the window's proportions.
  const double aspect = window_.width() > 0 && window_.height() > 0
                            ? double(window_.height()) / window_.width()
                            : 1.0;
  const double fw = w > 0 ? w : h / aspect;
  const double fh = h > 0 ? h : w * aspect;
  centre_ = c;
  halfW_ = fw * (1 + 2 * margin) / 2;
  halfH_ = fh * (1 + 2 * margin) / 2;
}

QPointF Viewport::toPixel(Point p) const {
  const double s = scale();
  return {window_.width() / 2.0 + (p.x - centre_.x) * s, window_.height() / 2.0 - (p.y - centre_.y) * s};
}

Point Viewport::toWorld(QPointF pixel) const {
  const double s = scale();
  if (s <= 0) return centre_;
  return {centre_.x + (pixel.x() - window_.width() / 2.0) / s, centre_.y - (pixel.y() - window_.height() / 2.0) / s};
}

Rect Viewport::toWorldRect(const QRectF& pixels) const {
  const Point a = toWorld(pixels.topLeft());
  const Point b = toWorld(pixels.bottomRight());
  // The top pixel has the larger drawing y, so the corners are sorted again.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

QRectF Viewport::toPixelRect(const Rect& box) const {
  const QPointF a = toPixel(Point{box.x1, box.y1});
  const QPointF b = toPixel(Point{box.x2, box.y2});
  return QRectF(a, b).normalized();
}

Viewport Viewport::shiftedByPixels(QPoint by) const {
  Viewport v = *this;
  const double s = scale();
  if (s <= 0 || by.isNull()) return v;
  // The picture moves right when the centre moves left: 10 pixels at scale 2 take 5 units off
  // centre x.
  v.centre_ = {centre_.x - by.x() / s, centre_.y + by.y() / s};
  return v;
}

double Viewport::toUnits(double pixels) const {
  const double s = scale();
  return s > 0 ? pixels / s : 0;
}

double Viewport::pickUnit(int pickSize) const {
  if (window_.width() <= 0) return 0;
  const Rect v = viewArea();
  return pickSize * std::abs(v.x2 - v.x1) / window_.width();
}

Rect zoomAbout(const Rect& area, double factor) {
  const double cx = (area.x1 + area.x2) / 2;
  const double cy = (area.y1 + area.y2) / 2;
  // The factor takes the full width but gives half of the new one, so 0.5 changes nothing and 0.4
  // turns a width of 100 into 80.
  const double hw = factor * (area.x2 - area.x1);
  const double hh = factor * (area.y2 - area.y1);
  return {cx - hw, cy - hh, cx + hw, cy + hh};
}

Rect panByTenth(const Rect& area, PanDirection direction) {
  const double dx = (area.x2 - area.x1) / 10;
  const double dy = (area.y2 - area.y1) / 10;
  Rect r = area;
  switch (direction) {
    case PanDirection::Up: r.y1 += dy, r.y2 += dy; break;
    case PanDirection::Down: r.y1 -= dy, r.y2 -= dy; break;
    case PanDirection::Right: r.x1 += dx, r.x2 += dx; break;
    case PanDirection::Left: r.x1 -= dx, r.x2 -= dx; break;
  }
  return r;
}

bool dragPans(Point press, Point release) {
  return std::abs(release.x - press.x) > 1 || std::abs(release.y - press.y) > 1;
}

Rect pannedArea(const Rect& area, Point press, Point release) {
  const double dx = press.x - release.x;
  const double dy = press.y - release.y;
  return {area.x1 + dx, area.y1 + dy, area.x2 + dx, area.y2 + dy};
}

// Works for a sign-extended delta and a bare 16-bit one alike: -120 and 0xFF88 both have bit 15
// set.
bool wheelZoomsOut(int delta16) { return (delta16 & 0x8000) != 0; }

}  // namespace platform::cad::view
