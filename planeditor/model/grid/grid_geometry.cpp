/*
 * Finds where lines and arcs cross and tests figures against boxes, from the element data alone
 * and with no state kept. Two lines are solved here directly. Cuts of a line with an arc are first
 * taken on the full circle by the geom helper, then narrowed by onArcSweep and, for a bounded
 * line, by the distance to the segment. An element of another type gives an empty list, not an
 * error.
 */
#include "planeditor/model/grid/grid_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/cad/geom.h"

namespace planeditor::model::grid {

using platform::cad::Element;
using platform::cad::ElementType;
using platform::cad::Point;
using platform::cad::Rect;
namespace geom = platform::cad::geom;

namespace {

constexpr double kEps = 1e-6;

double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Crossing of two segments with a small allowance at their ends, so a line that ends on another
// meets it.
std::vector<Point> segmentCrossing(Point a1, Point a2, Point b1, Point b2, bool aBounded) {
  const double dxa = a2.x - a1.x, dya = a2.y - a1.y, dxb = b2.x - b1.x, dyb = b2.y - b1.y;
  const double den = dxa * dyb - dya * dxb;
  const double la = std::hypot(dxa, dya), lb = std::hypot(dxb, dyb);
  // Scaling the limit by both lengths makes this a test of the angle alone, whatever the size of
  // the segments. Zero lengths must leave here, since the tolerances below divide by them.
  if (la == 0 || lb == 0 || std::abs(den) <= 1e-12 * la * lb) return {};
  const double t = ((b1.x - a1.x) * dyb - (b1.y - a1.y) * dxb) / den;
  const double u = ((b1.x - a1.x) * dya - (b1.y - a1.y) * dxa) / den;
  // t and u run from 0 to 1 along their segments, so the length kEps is turned into a share of
  // each. For a from (0,0) to (10,0) and b from (5,-5) to (5,5), den is 100 and t and u are 0.5,
  // giving (5,0).
  const double ta = kEps / la, tb = kEps / lb;
  if (aBounded && (t < -ta || t > 1 + ta)) return {};
  if (u < -tb || u > 1 + tb) return {};
  return {Point{a1.x + t * dxa, a1.y + t * dya}};
}

std::vector<Point> circleCircle(Point c1, double r1, Point c2, double r2) {
  const double d = geom::dist(c1, c2);
  if (d == 0 || d > r1 + r2 + kEps || d < std::abs(r1 - r2) - kEps) return {};
  const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
  // Radii 5 and 5 at distance 8 give a = 4 and h = 3, so the points lie 3 to either side of m.
  // When the circles just touch, rounding can make the difference negative, and the clamp keeps
  // the root defined.
  const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
  const Point m{c1.x + a * (c2.x - c1.x) / d, c1.y + a * (c2.y - c1.y) / d};
  if (h <= kEps) return {m};
  return {Point{m.x + h * (c2.y - c1.y) / d, m.y - h * (c2.x - c1.x) / d},
          Point{m.x - h * (c2.y - c1.y) / d, m.y + h * (c2.x - c1.x) / d}};
}

}  // namespace

Point arcStart(const Element& arc) { return geom::angPos(arc.points.at(0), arc.startAngle, arc.radius); }
Point arcEnd(const Element& arc) { return geom::angPos(arc.points.at(0), arc.endAngle, arc.radius); }

bool onArcSweep(const Element& arc, Point p) {
  if (arc.points.empty()) return false;
  const double angle = geom::getVectAngle(arc.points[0], p);
  double sweep = geom::normalizeDeg(arc.endAngle - arc.startAngle);
  // Equal start and end angles mean a full circle. Otherwise the normalized difference handles a
  // sweep over zero: from 350 to 10 it is 20, and a point at 5 has rel 15, so it is on the arc.
  if (sweep == 0) sweep = 360;
  const double rel = geom::normalizeDeg(angle - arc.startAngle);
  const double tol = arc.radius > 0 ? kEps / arc.radius * 180 / M_PI : 0;
  // A point a hair before the start has a rel just under 360, which the second test accepts.
  return rel <= sweep + tol || rel >= 360 - tol;
}

std::vector<Point> crossings(const Element& a, const Element& b) {
  const bool aLine = a.type == ElementType::Line && a.points.size() == 2;
  const bool bLine = b.type == ElementType::Line && b.points.size() == 2;
  const bool aArc = a.type == ElementType::Arc && !a.points.empty();
  const bool bArc = b.type == ElementType::Arc && !b.points.empty();
  if (aLine && bLine) return segmentCrossing(a.points[0], a.points[1], b.points[0], b.points[1], true);
  std::vector<Point> out;
  if ((aLine && bArc) || (aArc && bLine)) {
    const Element& l = aLine ? a : b;
    const Element& c = aLine ? b : a;
    for (const Point& p : geom::lineCircleIntersections(l.points[0], l.points[1], c.points[0], c.radius, false)) {
      if (geom::segmentDistance(l.points[0], l.points[1], p) > kEps) continue;
      if (onArcSweep(c, p)) out.push_back(p);
    }
    return out;
  }
  if (aArc && bArc)
    for (const Point& p : circleCircle(a.points[0], a.radius, b.points[0], b.radius))
      if (onArcSweep(a, p) && onArcSweep(b, p)) out.push_back(p);
  return out;
}

std::vector<Point> crossingsOfLine(Point a, Point b, const Element& figure) {
  if (figure.type == ElementType::Line && figure.points.size() == 2)
    return segmentCrossing(a, b, figure.points[0], figure.points[1], false);
  std::vector<Point> out;
  if (figure.type == ElementType::Arc && !figure.points.empty())
    for (const Point& p : geom::lineCircleIntersections(a, b, figure.points[0], figure.radius, false))
      if (onArcSweep(figure, p)) out.push_back(p);
  return out;
}

bool segmentMeetsBox(Point a, Point b, const Rect& box) {
  if (box.contains(a) || box.contains(b)) return true;
  const Point c[4] = {{box.x1, box.y1}, {box.x2, box.y1}, {box.x2, box.y2}, {box.x1, box.y2}};
  // Neither end is inside, so the segment can only meet the box by crossing a side. For a box from
  // 0 to 10 and a segment from (-5,5) to (15,5), the right side has its corners on opposite sides
  // of the segment and the reverse.
  for (int i = 0; i < 4; ++i) {
    const Point p = c[i], q = c[(i + 1) % 4];
    const double d1 = cross(a, b, p), d2 = cross(a, b, q), d3 = cross(p, q, a), d4 = cross(p, q, b);
    if (((d1 <= 0 && d2 >= 0) || (d1 >= 0 && d2 <= 0)) && ((d3 <= 0 && d4 >= 0) || (d3 >= 0 && d4 <= 0))) return true;
  }
  return false;
}

bool meetsBox(const Element& e, const Rect& box) {
  if (e.type == ElementType::Line && e.points.size() == 2) return segmentMeetsBox(e.points[0], e.points[1], box);
  if (e.type == ElementType::Text || e.type == ElementType::Point)
    return !e.points.empty() && box.contains(e.points[0]);
  const auto extent = platform::cad::extentOf(e);
  return extent && extent->intersects(box);
}

}  // namespace planeditor::model::grid
