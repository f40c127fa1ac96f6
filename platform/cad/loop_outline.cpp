#include "platform/cad/loop_outline.h"

#include <cmath>
#include <numbers>

#include "platform/cad/geom.h"

namespace platform::cad::geom {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

// Points strictly between from and to along the arc, the way that stays on its drawn part.
void followArc(const Element& arc, Point from, Point to, std::vector<Point>& out) {
  const Point c = arc.points.front();
  const double a0 = vectAngleDeg(from.x - c.x, from.y - c.y);
  const double a1 = vectAngleDeg(to.x - c.x, to.y - c.y);
  const double span = normalizeDeg(arc.endAngle - arc.startAngle);
  const double t0 = normalizeDeg(a0 - arc.startAngle);
  const double t1 = normalizeDeg(a1 - arc.startAngle);
  const bool whole = span == 0;  // a whole circle drawn as an arc: take the shorter way
  double sweep = 0;
  if (whole) {
    sweep = normalizeDeg(a1 - a0);
    if (sweep > 180) sweep -= 360;
  } else {
    sweep = t1 >= t0 ? t1 - t0 : -(t0 - t1);
  }
  const int steps = static_cast<int>(std::ceil(std::abs(sweep) / 5.0));
  for (int i = 1; i < steps; ++i) {
    const double a = (a0 + sweep * i / steps) * kDegToRad;
    out.push_back({c.x + arc.radius * std::cos(a), c.y + arc.radius * std::sin(a)});
  }
}

}  // namespace

std::optional<std::vector<Point>> loopOutlineAlong(const Document& drawing, const std::vector<ElementNo>& elements,
                                                   const std::vector<Point>& corners) {
  if (elements.size() != corners.size() || elements.size() < 2) return std::nullopt;
  std::vector<Point> out;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Element* e = drawing.element(elements[i]);
    if (!e) return std::nullopt;
    const Point from = corners[i];
    const Point to = corners[(i + 1) % corners.size()];
    out.push_back(from);
    if (e->type == ElementType::Arc && !e->points.empty()) {
      followArc(*e, from, to, out);
    } else if (e->type != ElementType::Line) {
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace platform::cad::geom
