/*
 * Derives beam-end dimensions from plane geometry, with no state kept between calls. The footing
 * and column sizes are found the same way: walk the outline's edges, take the first one the beam's
 * segment crosses, and tell from its length which side runs along the beam. The offsets instead
 * compare each end point with its foot on the line or arc.
 */
#include "planeditor/calc/beam_ends.h"

#include <cmath>
#include <numbers>

#include "planeditor/calc/kind_calculation.h"
#include "platform/cad/geom.h"

namespace planeditor::calc {

namespace mm = model::member;

namespace geom = platform::cad::geom;
using platform::cad::Point;

std::optional<std::array<double, 2>> beamOffsets(const tbl::BlineEntry& line, const std::array<Point, 2>& ends,
                                                 int offDirect, double width) {
  const bool arc = line.kind == mm::kAuxArc;
  const Point centre{line.cx, line.cy};
  const Point a{line.x1, line.y1}, b{line.x2, line.y2};
  double normal = 0;
  if (!arc) {
    normal = geom::getVectAngle(a, b) + 90;
    if (normal >= 360) normal -= 360;
    // A normal within 0.1 of a full turn becomes 0, so a line drawn slightly askew does not give
    // about 359.95, which would spoil the plain difference of angles taken below.
    if (normal < 0.1 || normal > 359.9) normal = 0;
  }
  std::array<double, 2> out{width / 2, width / 2};
  for (std::size_t end = 0; end < 2; ++end) {
    const Point e = ends[end];
    Point f;
    if (arc) {
      const double r = geom::dist(centre, e);
      if (r == 0) return std::nullopt;
      f = {centre.x + (e.x - centre.x) * line.radius / r, centre.y + (e.y - centre.y) * line.radius / r};
    } else {
      const auto foot = geom::footOnLine(a, b, e);
      if (!foot) return std::nullopt;
      f = foot->point;
    }
    const double d = geom::dist(e, f);
    // Closer than 1 the end counts as lying on the line and keeps half the width; the direction
    // from foot to end would mean little.
    if (d < 1) continue;
    if (arc && end == 1) {
      // Relies on the first pass having settled out[0], so the ends must be taken in order.
      out[1] = out[0];
      continue;
    }
    bool negative;
    if (arc) {
      const double fromCentre = geom::dist(centre, e);
      // With radius 5000, width 400 and an end 5050 from the centre, direction 0 gives 200 + 50 =
      // 250 and any other gives 150.
      negative = (offDirect == 0 && line.radius > fromCentre) || (line.radius <= fromCentre && offDirect != 0);
    } else {
      const double c = std::abs(geom::getVectAngle(f, e) - normal);
      if (mm::isConstantX(line.kind)) negative = (c <= 90 && offDirect == 0) || (c > 90 && offDirect != 0);
      else negative = (offDirect == 0 && c > 90) || (c <= 90 && offDirect != 0);
    }
    out[end] += negative ? -d : d;
  }
  return out;
}

std::optional<double> footingSizeAlong(Point centre, double angle, double s1, double s2, Point from, Point to) {
  std::array<Point, 4> corners{Point{centre.x - s1 / 2, centre.y - s2 / 2}, Point{centre.x + s1 / 2, centre.y - s2 / 2},
                               Point{centre.x + s1 / 2, centre.y + s2 / 2}, Point{centre.x - s1 / 2, centre.y + s2 / 2}};
  if (angle > 0) {
    const double a = angle * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    for (Point& p : corners) {
      const double x = p.x - centre.x, y = p.y - centre.y;
      p = {centre.x + x * c - y * s, centre.y + x * s + y * c};
    }
  }
  for (std::size_t i = 0; i < 4; ++i) {
    const Point a = corners[i], b = corners[(i + 1) % 4];
    if (!geom::segmentIntersection(a, b, from, to)) continue;
    // An edge s1 long lies across the beam, so the size along it is s2. For 1000 by 2000, crossing
    // a 2000 edge gives 1000.
    return std::abs(s1 - geom::dist(a, b)) < 1 ? s2 : s1;
  }
  return std::nullopt;
}

FootingEnd footingEnd(const FootingEndInput& in) {
  FootingEnd out;
  // Levels count upwards: a beam top at -100 with depth 600 has its bottom at -700, so a footing
  // bottom at -1000 gives J = 1000 - 700 = 300. A single first tier of 500 then gives H = 200.
  const double j = -in.footingLevel - (in.beamDepth - in.beamLevel);
  const double k = in.firstTier;
  const bool twoTier = in.footingShape == 2;
  const double h = twoTier ? in.secondTier : k - j;
  out.endType = twoTier ? 2 : 0;
  const double values[4] = {h, geom::roundHalfEven(in.span), j, k};
  for (std::size_t i = 0; i < 4; ++i)
    if (values[i] > 0) out.hijk[i] = numberText(values[i]);
  return out;
}

std::optional<ColumnEnd> columnSizeAlong(const platform::cad::Document& drawing, const std::string& group, double s1,
                                         double s2, Point from, Point to) {
  using platform::cad::ElementType;
  for (const auto no : drawing.groupElements(group)) {
    const platform::cad::Element* e = drawing.element(no);
    if (!e) continue;
    if (e->type == ElementType::Circle && e->radius > 1) return ColumnEnd{s1, 0};
    if (e->type != ElementType::Polygon || e->points.size() < 2) continue;
    const auto& pts = e->points;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const Point a = pts[i], b = pts[(i + 1) % pts.size()];
      // Repeated points make an edge without length, which is skipped but still counted in the
      // face index.
      if (a == b || !geom::segmentIntersection(a, b, from, to)) continue;
      return ColumnEnd{std::abs(geom::dist(a, b) - s1) < 1 ? s2 : s1, static_cast<int>(i)};
    }
    // The first polygon decides even when no edge of it is crossed; later elements are not tried.
    // A missing s1 falls back to s2.
    return ColumnEnd{std::abs(s1) < 1 ? s2 : s1, 0};
  }
  return std::nullopt;
}

double beamDrawnLength(const platform::cad::Document& drawing, const std::string& group, int markLayer) {
  using platform::cad::ElementType;
  for (const auto no : drawing.groupElements(group)) {
    const platform::cad::Element* e = drawing.element(no);
    if (!e || e->visible || e->layer != markLayer || e->points.empty()) continue;
    if (e->type == ElementType::Line && e->points.size() >= 2)
      return geom::roundOff(geom::dist(e->points[0], e->points[1]), 0);
    if (e->type == ElementType::Arc) {
      const Point c = e->points[0];
      const Point a = geom::angPos(c, e->startAngle, e->radius), b = geom::angPos(c, e->endAngle, e->radius);
      return geom::roundOff(geom::arcLength(c, a, b), 0);
    }
  }
  return 0;
}

}  // namespace planeditor::calc
