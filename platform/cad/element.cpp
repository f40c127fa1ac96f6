/*
 * Measures and edits single drawing elements. A text's box starts in textFrame, is turned and
 * placed by textCorners, and becomes an upright box in extentOf, which distanceTo then uses for
 * texts. The other kinds are measured straight from their points, radius and angles. The two
 * outline functions build up a fill's vertex list in place, and the order of calls sets the order
 * of the vertices.
 */
#include "platform/cad/element.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/cad/geom.h"
#include "platform/text/sjis.h"

namespace platform::cad {

// Repeats the numbers of ElementType by hand: a type added to the enum needs its case here too, or
// its number is reported as no type.
bool isElementType(int type) {
  switch (type) {
    case 1: case 2: case 3: case 4: case 5: case 9: case 11: case 16: case 17:
      return true;
    default:
      return false;
  }
}

// The column (pos % 3) moves the box left by 0, half or all of its width, the row (pos / 3) moves
// it down likewise. Four bytes at textWidth 100 are 200 wide, so position 4 gives left -100 and
// bottom -h/2. Positions outside 0 to 8 are clamped.
TextFrame textFrame(const Element& e) {
  const double w = static_cast<double>(text::byteLength(e.text)) * e.attr.textWidth / 2;
  const double h = e.attr.textHeight;
  const int pos = std::clamp<int>(e.attr.textPosition, 0, 8);
  return {-(pos % 3) * w / 2, -(pos / 3) * h / 2, w, h};
}

// Outline A B C with hole P Q R becomes A B C A P Q R P A. The outline's first point stays in
// front, so a further hole is joined to the same point.
void addFillHole(std::vector<Point>& outline, const std::vector<Point>& hole) {
  if (outline.empty() || hole.empty()) return;
  const Point home = outline.front();
  outline.push_back(home);
  outline.insert(outline.end(), hole.begin(), hole.end());
  outline.push_back(hole.front());
  outline.push_back(home);
}

// The run is taken by value because it may be reversed and shortened here. A run that meets the
// outline at neither end is added whole, which leaves a straight side across the gap.
void appendOutlineRun(std::vector<Point>& outline, std::vector<Point> run) {
  if (run.empty()) return;
  if (!outline.empty()) {
    const auto meets = [](Point a, Point b) {
      // The tolerance grows with the coordinates: around 1000 it is about 0.001, near the origin
      // 0.000001.
      const double tolerance = 1e-6 * (1 + std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)}));
      return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
    };
    if (!meets(run.front(), outline.back()) && meets(run.back(), outline.back())) std::reverse(run.begin(), run.end());
    if (meets(run.front(), outline.back())) run.erase(run.begin());
  }
  outline.insert(outline.end(), run.begin(), run.end());
}

bool isFinite(const Element& e) {
  for (const Point& p : e.points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return std::isfinite(e.radius) && std::isfinite(e.startAngle) && std::isfinite(e.endAngle) &&
         std::isfinite(e.attr.textHeight) && std::isfinite(e.attr.textWidth) && std::isfinite(e.attr.textAngle);
}

// Turns the unturned frame about the text's position. At 90 degrees the corner (w, 0) lands w
// above that position.
std::vector<Point> textCorners(const Element& e) {
  if (e.points.empty()) return {};
  const TextFrame f = textFrame(e);
  const double left = f.left, bottom = f.bottom, w = f.width, h = f.height;
  constexpr double kDeg = 3.14159265358979323846 / 180;
  const double c = std::cos(e.attr.textAngle * kDeg), s = std::sin(e.attr.textAngle * kDeg);
  const Point o = e.points[0];
  const auto at = [&](double x, double y) { return Point{o.x + x * c - y * s, o.y + x * s + y * c}; };
  return {at(left, bottom), at(left + w, bottom), at(left + w, bottom + h), at(left, bottom + h)};
}

std::optional<Rect> extentOf(const Element& e) {
  if (e.points.empty()) return std::nullopt;
  if (e.type == ElementType::Text) {
    // The points were checked above, so there are four corners and corners[0] exists.
    const std::vector<Point> corners = textCorners(e);
    Rect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Point& p : corners) {
      r.x1 = std::min(r.x1, p.x), r.y1 = std::min(r.y1, p.y);
      r.x2 = std::max(r.x2, p.x), r.y2 = std::max(r.y2, p.y);
    }
    return r;
  }
  Rect r{e.points[0].x, e.points[0].y, e.points[0].x, e.points[0].y};
  for (const Point& p : e.points) {
    r.x1 = std::min(r.x1, p.x), r.y1 = std::min(r.y1, p.y);
    r.x2 = std::max(r.x2, p.x), r.y2 = std::max(r.y2, p.y);
  }
  if (e.type == ElementType::Circle || e.type == ElementType::Arc) {
    const Point c = e.points[0];
    // Replaces the box of the points, which for these types hold just the centre. An arc gets the
    // box of its whole circle, so the box can reach beyond the drawn part.
    r = {c.x - e.radius, c.y - e.radius, c.x + e.radius, c.y + e.radius};
  }
  return r;
}

namespace {

// Infinity when there are fewer than two points. With two points the closing side would be the
// first side again, so it is left out.
double sidesDistance(const std::vector<Point>& pts, bool closed, Point p) {
  double d = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < pts.size(); ++i) d = std::min(d, geom::segmentDistance(pts[i - 1], pts[i], p));
  if (closed && pts.size() > 2) d = std::min(d, geom::segmentDistance(pts.back(), pts.front(), p));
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
      // fmod keeps the sign of its argument, hence the added turn: -90 becomes 270, and the result
      // stays in [0, 360).
      auto norm = [](double v) { return std::fmod(std::fmod(v, 360.0) + 360.0, 360.0); };
      const double span = norm(e.endAngle - e.startAngle);
      // Angles are compared relative to the start, so arcs across 0 work: from 350 to 10 the span
      // is 20, and a point at 5 degrees is 15 past the start, so it is measured to the curve. Past
      // the span the nearest point is one of the two ends.
      if (norm(a - e.startAngle) <= span) return std::fabs(std::hypot(p.x - c.x, p.y - c.y) - e.radius);
      const Point s{c.x + e.radius * std::cos(e.startAngle * kDeg), c.y + e.radius * std::sin(e.startAngle * kDeg)};
      const Point t{c.x + e.radius * std::cos(e.endAngle * kDeg), c.y + e.radius * std::sin(e.endAngle * kDeg)};
      return std::min(std::hypot(p.x - s.x, p.y - s.y), std::hypot(p.x - t.x, p.y - t.y));
    }
    case ElementType::Fill:
      if (e.points.size() > 2 && geom::pointInPoly(p, e.points)) return 0;
      // A fill's last side counts whatever its closed flag says.
      return sidesDistance(e.points, true, p);
    case ElementType::Text: {
      const auto r = extentOf(e);
      // Each term is 0 while p is between the box's sides: for a box from 0 to 100, x = 130 gives
      // 30. The box is the upright one around the turned text, so its empty corners count as
      // inside.
      const double dx = std::max({r->x1 - p.x, 0.0, p.x - r->x2});
      const double dy = std::max({r->y1 - p.y, 0.0, p.y - r->y2});
      return std::hypot(dx, dy);
    }
    case ElementType::Group: return kNone;
  }
  return kNone;
}

}  // namespace platform::cad
