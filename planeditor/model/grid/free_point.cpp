/*
 * Works out points on a single line or arc and keeps no state between calls. A click is projected
 * onto the element, offeredMeasures tells which measures can separate two such points, and
 * pointOnLine turns a chosen measure and distance into coordinates. The provisional point supplies
 * the side, and on a straight line the slope, but never the distance.
 */
#include "planeditor/model/grid/free_point.h"

#include <cmath>

#include "platform/cad/geom.h"

namespace planeditor::model::grid {

using platform::cad::Element;
using platform::cad::ElementType;
using platform::cad::Point;
namespace geom = platform::cad::geom;

std::optional<Point> footOnElement(const Element& line, Point at) {
  if (line.type == ElementType::Line && line.points.size() == 2) {
    const auto foot = geom::footOnLine(line.points[0], line.points[1], at);
    if (!foot) return std::nullopt;
    return foot->point;
  }
  if (line.type == ElementType::Arc && !line.points.empty()) {
    const Point c = line.points[0];
    const double d = geom::dist(c, at);
    // A click exactly on the centre has no direction, and the division below would be by zero.
    if (d <= 0) return std::nullopt;
    // Scales the vector from the centre to the radius: centre (0,0), radius 100 and a click at
    // (30,40) give d = 50 and the foot (60,80).
    return Point{c.x + (at.x - c.x) * line.radius / d, c.y + (at.y - c.y) * line.radius / d};
  }
  return std::nullopt;
}

bool arcTowardsStart(const Element& arc, Point r, Point p) {
  const Point c = arc.points[0];
  const Point end = geom::angPos(c, arc.endAngle, arc.radius);
  if (geom::dist(end, r) < 1) return true;
  const Point start = geom::angPos(c, arc.startAngle, arc.radius);
  if (geom::dist(start, r) <= 1) return false;
  double ar = geom::getVectAngle(c, r), ap = geom::getVectAngle(c, p);
  // Angles below the start angle gain a full turn, so both count upwards from the start even
  // across 0 degrees. With start 300, r at 350 and p at 10, p becomes 370 and lies towards the
  // end.
  if (ar < arc.startAngle) ar += 360;
  if (ap < arc.startAngle) ap += 360;
  return ap < ar;
}

std::array<bool, 3> offeredMeasures(const Element& line, Point r, Point p) {
  std::array<bool, 3> out{};
  if (line.type == ElementType::Arc) {
    out[0] = geom::dist(r, p) > 0;
    out[1] = std::abs(p.x - r.x) > 1;
    out[2] = std::abs(p.y - r.y) > 1;
    return out;
  }
  out[0] = geom::dist(r, p) > 1;
  out[1] = std::abs(r.y - p.y) >= 1 && std::abs(p.x - r.x) > 1;
  out[2] = std::abs(r.x - p.x) >= 1 && std::abs(p.y - r.y) > 1;
  return out;
}

std::optional<Point> pointOnLine(const Element& line, Point r, Point p, Measure measure, double v) {
  // Negated so that a NaN distance is refused too.
  if (!(std::abs(v) >= 1)) return std::nullopt;
  if (line.type == ElementType::Line) {
    switch (measure) {
      case Measure::Along: return geom::angPos(r, geom::getVectAngle(r, p), v);
      case Measure::X: {
        if (p.x == r.x) return std::nullopt;
        // The typed distance counts towards p: r (0,0), p (-300,100) and v 150 give w = -150 and
        // the point (-150,50). A negative v goes the other way.
        const double w = p.x < r.x ? -v : v;
        return Point{r.x + w, r.y + w * (p.y - r.y) / (p.x - r.x)};
      }
      case Measure::Y: {
        if (p.y == r.y) return std::nullopt;
        const double w = p.y < r.y ? -v : v;
        return Point{r.x + w * (p.x - r.x) / (p.y - r.y), r.y + w};
      }
    }
    return std::nullopt;
  }
  if (line.type != ElementType::Arc || line.points.empty() || line.radius <= 0) return std::nullopt;
  const Point c = line.points[0];
  const double rad = line.radius;
  switch (measure) {
    case Measure::Along: {
      // Along the circle from r: the angle falls towards the start, rises towards the end.
      const double turn = v / rad * 180 / 3.14159265358979323846;
      const double a = geom::getVectAngle(c, r) + (arcTowardsStart(line, r, p) ? -turn : turn);
      return geom::angPos(c, a, rad);
    }
    case Measure::X: {
      const double x = p.x < r.x ? r.x - v : r.x + v;
      // The square of the half chord at this x; zero or less means x only touches the circle or
      // misses it.
      const double h = rad * rad - (x - c.x) * (x - c.x);
      if (h <= 0) return std::nullopt;
      // Two points of the circle share this x, and the one on r's side of the centre is taken; p
      // decides only when r is level with the centre. Centre (0,0), radius 500, r (300,400) and x
      // 400 give (400,300).
      const bool above = r.y != c.y ? r.y > c.y : p.y > c.y;
      return Point{x, above ? c.y + std::sqrt(h) : c.y - std::sqrt(h)};
    }
    case Measure::Y: {
      const double y = p.y < r.y ? r.y - v : r.y + v;
      const double h = rad * rad - (y - c.y) * (y - c.y);
      if (h <= 0) return std::nullopt;
      const bool right = r.x != c.x ? r.x > c.x : p.x > c.x;
      return Point{right ? c.x + std::sqrt(h) : c.x - std::sqrt(h), y};
    }
  }
  return std::nullopt;
}

}  // namespace planeditor::model::grid
