#include "platform/cad/element.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text/cp932.h"
#include "platform/text/utf8.h"

namespace platform::cad {

bool isElementType(int type) {
  switch (type) {
    case 1: case 2: case 3: case 4: case 5: case 9: case 11: case 16: case 17:
      return true;
    default:
      return false;
  }
}

std::optional<Rect> extentOf(const Element& e) {
  if (e.points.empty()) return std::nullopt;
  Rect r{e.points[0].x, e.points[0].y, e.points[0].x, e.points[0].y};
  for (const Point& p : e.points) {
    r.x1 = std::min(r.x1, p.x), r.y1 = std::min(r.y1, p.y);
    r.x2 = std::max(r.x2, p.x), r.y2 = std::max(r.y2, p.y);
  }
  if (e.type == ElementType::Circle || e.type == ElementType::Arc) {
    const Point c = e.points[0];
    r = {c.x - e.radius, c.y - e.radius, c.x + e.radius, c.y + e.radius};
  } else if (e.type == ElementType::Text) {
    double halfWidths = 0;
    for (std::size_t pos = 0; pos < e.text.size();)
      halfWidths += text::cp932Width(text::nextCodePoint(e.text, pos));
    r.x2 = r.x1 + halfWidths * e.attr.textWidth / 2;
    r.y2 = r.y1 + e.attr.textHeight;
  }
  return r;
}

namespace {

double segmentDistance(Point a, Point b, Point p) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool insidePolygon(const std::vector<Point>& poly, Point p) {
  bool inside = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Point a = poly[j], b = poly[i];
    if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
  }
  return inside;
}

double sidesDistance(const std::vector<Point>& pts, bool closed, Point p) {
  double d = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < pts.size(); ++i) d = std::min(d, segmentDistance(pts[i - 1], pts[i], p));
  if (closed && pts.size() > 2) d = std::min(d, segmentDistance(pts.back(), pts.front(), p));
  return d;
}

}  // namespace

double distanceTo(const Element& e, Point p) {
  constexpr double kNone = std::numeric_limits<double>::infinity();
  if (e.points.empty()) return kNone;
  switch (e.type) {
    case ElementType::Point: return std::hypot(p.x - e.points[0].x, p.y - e.points[0].y);
    case ElementType::Line:
    case ElementType::Polygon:
    case ElementType::Dimension: return sidesDistance(e.points, e.closed, p);
    case ElementType::Circle: return std::fabs(std::hypot(p.x - e.points[0].x, p.y - e.points[0].y) - e.radius);
    case ElementType::Arc: {
      const Point c = e.points[0];
      constexpr double kDeg = 3.14159265358979323846 / 180;
      double a = std::atan2(p.y - c.y, p.x - c.x) / kDeg;
      auto norm = [](double v) { return std::fmod(std::fmod(v, 360.0) + 360.0, 360.0); };
      const double span = norm(e.endAngle - e.startAngle);
      if (norm(a - e.startAngle) <= span) return std::fabs(std::hypot(p.x - c.x, p.y - c.y) - e.radius);
      const Point s{c.x + e.radius * std::cos(e.startAngle * kDeg), c.y + e.radius * std::sin(e.startAngle * kDeg)};
      const Point t{c.x + e.radius * std::cos(e.endAngle * kDeg), c.y + e.radius * std::sin(e.endAngle * kDeg)};
      return std::min(std::hypot(p.x - s.x, p.y - s.y), std::hypot(p.x - t.x, p.y - t.y));
    }
    case ElementType::Fill:
      if (e.points.size() > 2 && insidePolygon(e.points, p)) return 0;
      return sidesDistance(e.points, true, p);
    case ElementType::Text: {
      const auto r = extentOf(e);
      const double dx = std::max({r->x1 - p.x, 0.0, p.x - r->x2});
      const double dy = std::max({r->y1 - p.y, 0.0, p.y - r->y2});
      return std::hypot(dx, dy);
    }
    case ElementType::Group: return kNone;
  }
  return kNone;
}

}  // namespace platform::cad
