#include "planeditor/model/earthwork/soil_outline.h"

#include <algorithm>
#include <cmath>

#include "platform/cad/geom.h"

namespace planeditor::model::earthwork {

using platform::cad::Point;

namespace {

Point turn(Point p, Point about, double degrees) {
  const double r = degrees * platform::cad::geom::kRadiansPerDegree;
  const double dx = p.x - about.x, dy = p.y - about.y;
  return {about.x + dx * std::cos(r) - dy * std::sin(r), about.y + dx * std::sin(r) + dy * std::cos(r)};
}

}  // namespace

std::vector<Point> footRootOutline(const std::vector<Point>& footing, double angle, const SoilMargins& margins) {
  if (footing.size() < 2) return {};
  const Point centre = platform::cad::geom::gravityPoint(footing);
  const bool turned = angle > 0;
  double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
  for (const auto& p0 : footing) {
    const Point p = turned ? turn(p0, centre, -angle) : p0;
    xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
    ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
  }
  std::vector<Point> out{{xmax + margins[1], ymax + margins[2]},
                         {xmax + margins[1], ymin - margins[3]},
                         {xmin - margins[0], ymin - margins[3]},
                         {xmin - margins[0], ymax + margins[2]},
                         {xmax + margins[1], ymax + margins[2]}};
  if (turned)
    for (auto& p : out) p = turn(p, centre, angle);
  return out;
}

bool footRootSize(const std::vector<Point>& outline, double& width, double& length) {
  width = length = 0;
  if (outline.size() != 5) return false;
  width = std::hypot(outline[2].x - outline[1].x, outline[2].y - outline[1].y);
  length = std::hypot(outline[1].x - outline[0].x, outline[1].y - outline[0].y);
  return true;
}

}  // namespace planeditor::model::earthwork
