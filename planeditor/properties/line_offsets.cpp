/*
 * Converts between a line member's stored end offsets and the distances of its face from the base
 * line. Both directions start at baseOf, which finds the base line and settles the sign sigma, so
 * a value goes back with the sign it was read with. An end lying d to the normal side has the
 * value t / 2 + sigma × d, and the way back starts from the value less t / 2. Only the distance
 * across the line is carried; a shift along it is not part of the values.
 */
#include "planeditor/properties/line_offsets.h"

#include <cmath>

#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/properties/offsets.h"
#include "platform/cad/geom.h"

namespace planeditor::properties {

using platform::cad::Element;
using platform::cad::ElementType;
using platform::cad::Point;
namespace geom = platform::cad::geom;

namespace {

// The base line as the conversions use it: an arc's centre and radius, a straight line's normal.
struct Base {
  const Element* element = nullptr;
  bool arc = false;
  Point centre;
  double radius = 0;
  double normal = 0;  // degrees
  // 1 when the face distance grows as the member moves along the normal (outwards on an arc), -1
  // when it shrinks.
  double sigma = 1;
};

std::optional<Base> baseOf(const platform::cad::Document& d, const model::member::SpLineInf& line) {
  const auto bl = model::member::FindBline(d, line.LineKind, line.LineNo);
  if (!bl) return std::nullopt;
  Base b;
  b.element = d.element(bl->ElmNo);
  if (!b.element || b.element->points.empty()) return std::nullopt;
  b.arc = line.LineKind == model::member::kAuxArc;
  const bool turned = !b.arc && model::member::isConstantX(line.LineKind);
  // Two reversals cancel out: OffDirect 1 or a constant-X line alone gives -1, both together give
  // 1. An arc never counts as turned.
  b.sigma = (line.OffDirect == 1) != turned ? -1 : 1;
  if (b.arc) {
    if (b.element->type != ElementType::Arc) return std::nullopt;
    b.centre = b.element->points[0];
    b.radius = b.element->radius;
    return b;
  }
  if (b.element->points.size() < 2) return std::nullopt;
  double nu = geom::getVectAngle(b.element->points[0], b.element->points[1]) + 90;
  if (nu >= 360) nu -= 360;
  // Normals within 0.1 of a full turn become exactly 0: a line running at 269.95 gets 0 instead of
  // 359.95.
  if (std::fabs(nu) < 0.1 || std::fabs(nu - 360) < 0.1) nu = 0;
  b.normal = nu;
  return b;
}

std::optional<Point> gridPoint(const platform::cad::Document& d, model::member::I4 id) {
  const auto c = model::member::GetCrospInf(d, 0, id);
  if (!c) return std::nullopt;
  return Point{c->X, c->Y};
}

// On an arc the point moves along its radius onto the curve; at the centre there is no such
// direction, hence nullopt.
std::optional<Point> footOf(const Base& b, Point p) {
  if (b.arc) {
    const double r = geom::dist(b.centre, p);
    if (r <= 0) return std::nullopt;
    return Point{b.centre.x + (p.x - b.centre.x) * b.radius / r, b.centre.y + (p.y - b.centre.y) * b.radius / r};
  }
  const auto f = geom::footOnLine(b.element->points[0], b.element->points[1], p);
  if (!f) return std::nullopt;
  return f->point;
}

}  // namespace

std::optional<FaceOffsets> ToFaceOffsets(const platform::cad::Document& d, const model::member::SpLineInf& line,
                                         double t) {
  const auto b = baseOf(d, line);
  if (!b) return std::nullopt;
  std::array<Point, 2> p{}, f{};
  for (std::size_t i = 0; i < 2; ++i) {
    const auto g = gridPoint(d, line.PointNo[i]);
    if (!g) return std::nullopt;
    p[i] = {g->x + line.EndX[i], g->y + line.EndY[i]};
    const auto foot = footOf(*b, p[i]);
    if (!foot) return std::nullopt;
    f[i] = *foot;
  }
  FaceOffsets out;
  out.value = {t / 2, t / 2};
  for (std::size_t i = 0; i < 2; ++i) {
    const double di = geom::dist(p[i], f[i]);
    // An end less than 1 from the line counts as on it and keeps t / 2.
    if (di < 1) continue;
    if (b->arc) {
      if (i == 0) {
        const double s = geom::dist(b->centre, p[0]) >= b->radius ? di : -di;
        out.value[0] = t / 2 + b->sigma * s;
      } else {
        // On an arc the second end, when off the line, is not measured by itself but takes the
        // first end's value.
        out.value[1] = out.value[0];
      }
      continue;
    }
    const double dir = geom::getVectAngle(f[i], p[i]);
    // Folds the angle to the normal into 0 to 180: 350 against 10 gives 340, then 20, which is the
    // normal side. With t 200, sigma 1 and an end 50 away, the value is 150 there and 50 on the
    // other side.
    double turn = std::fmod(std::fabs(dir - b->normal), 360);
    if (turn > 180) turn = 360 - turn;
    const bool normalSide = turn <= 90;
    out.value[i] = t / 2 + (normalSide ? 1 : -1) * b->sigma * di;
  }
  if (b->arc)
    out.length = line.Reverse == -1 ? geom::arcLength(b->centre, f[1], f[0]) : geom::arcLength(b->centre, f[0], f[1]);
  else
    out.length = geom::dist(f[0], f[1]);
  // Ends whose feet fall together leave no member to measure.
  if (out.length < 1) return std::nullopt;
  return out;
}

bool FromFaceOffsets(const platform::cad::Document& d, model::member::SpLineInf& line, double t,
                     const std::array<std::string, 2>& boxes, EmptyBox empty) {
  const auto b = baseOf(d, line);
  if (!b) return false;
  // Both ends are gathered here and stored only after both succeed, so a false return leaves the
  // line's offsets unchanged.
  std::array<double, 2> x{}, y{};
  for (std::size_t i = 0; i < 2; ++i) {
    const auto g = gridPoint(d, line.PointNo[i]);
    if (!g) return false;
    const auto v = boxNumber(boxes[i]);
    if (!v) {
      // Blanks aside, a box is empty or holds something that is no number.
      const bool blank = boxes[i].find_first_not_of(" \t") == std::string::npos;
      // With OnPoint a blank box leaves zeros, which puts the end on its grid point; otherwise it
      // fails the call just as unreadable text does.
      if (blank && empty == EmptyBox::OnPoint) continue;
      return false;
    }
    const double delta = *v - t / 2;
    if (std::fabs(delta) < 1) continue;
    // An arc's normal changes along the curve, so it is taken afresh at each grid point, from the
    // centre outwards.
    const double dir = b->arc ? geom::getVectAngle(b->centre, *g) : b->normal;
    const Point to = geom::angPos(*g, dir, b->sigma * delta);
    // The polar point leaves rounding dust across the line's direction; a stored 0 stays 0.
    const auto clean = [](double v) { return std::fabs(v) < 1e-9 ? 0.0 : v; };
    x[i] = clean(to.x - g->x);
    y[i] = clean(to.y - g->y);
  }
  line.EndX = x;
  line.EndY = y;
  return true;
}

}  // namespace planeditor::properties
