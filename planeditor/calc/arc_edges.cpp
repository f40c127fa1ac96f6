/*
 * Turns arcs into runs of points for straight pieces. Both arcEdgePoints and arcFootprint settle
 * the angles and leave the sampling to divideArc, while appendArc joins given points into
 * segments. Angles are in degrees and may pass 360, so that a sweep through zero stays one rising
 * or falling run.
 */
#include "planeditor/calc/arc_edges.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/cad/geom.h"

namespace planeditor::calc {

namespace {

namespace geom = platform::cad::geom;
using platform::cad::Element;
using platform::cad::ElementType;
using platform::cad::Point;
using platform::cad::Polygon;

constexpr std::size_t kMaxArcPoints = 50;
constexpr std::size_t kMaxFootprintPoints = 900;

}  // namespace

// From 0 to 90 the step is 9 and the points lie at 0, 9 and on to 81; the end itself is not
// returned.
std::vector<Point> divideArc(Point centre, double radius, double start, double end) {
  std::vector<Point> out;
  const bool up = end >= start;
  const double step = std::abs(end - start) / 10;
  double a = start;
  // The angle is compared rounded so that the tenth step, a hair short of the end, stops.
  do {
    out.push_back(geom::angPos(centre, a, radius));
    a += up ? step : -step;
  } while (out.size() < kMaxArcPoints && (up ? geom::roundOff(a, 2) < geom::roundOff(end, 0) : a > end));
  return out;
}

// The gap counts from the last point kept: distances 0, 3 and 6 with a gap of 5 leave 0 and 6.
void appendArc(std::vector<std::array<Point, 2>>& segments, const std::vector<Point>& points, double gap) {
  std::vector<Point> kept;
  for (const Point& p : points)
    if (kept.empty() || gap <= 0 || geom::dist(kept.back(), p) > gap) kept.push_back(p);
  for (std::size_t k = 0; k + 1 < kept.size(); ++k) segments.push_back({kept[k], kept[k + 1]});
}

std::vector<Point> arcEdgePoints(const tbl::BlineEntry& arc, Point first, Point second, double radius) {
  const Point c{arc.cx, arc.cy};
  double start = geom::getVectAngle(c, first), end = geom::getVectAngle(c, second);
  double own = arc.endAngle - arc.startAngle;
  if (own < 0) own += 360;
  if (end < start) end += 360;
  // Counter-clockwise past the line's own sweep: the edge runs the other way round.
  if (end - start > own) start += 360;
  return divideArc(c, radius, start, end);
}

std::optional<Polygon> arcFootprint(const platform::cad::Document& drawing,
                                    const std::vector<platform::cad::ElementNo>& figures) {
  Polygon out;
  bool first = true;
  for (const auto no : figures) {
    const Element* e = drawing.element(no);
    if (!e || e->type != ElementType::Arc || e->points.empty()) continue;
    double end = e->endAngle;
    if (end < e->startAngle) end += 360;
    auto points = divideArc(e->points[0], e->radius, e->startAngle, end);
    // Later arcs run backwards, so that the outline goes out along the first and returns along the
    // next.
    if (!first) std::reverse(points.begin(), points.end());
    out.insert(out.end(), points.begin(), points.end());
    first = false;
  }
  if (out.size() < 3) return std::nullopt;
  out.push_back(out.front());
  if (out.size() > kMaxFootprintPoints) return std::nullopt;
  return out;
}

}  // namespace planeditor::calc
