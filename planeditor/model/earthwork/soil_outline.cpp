#include "planeditor/model/earthwork/soil_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

namespace {

double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
Point minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
double manhattan(Point a, Point b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

// Adds the points where segment a1–a2 meets the segments of the chain.
void chainMeetings(Point a1, Point a2, const std::vector<Point>& chain, std::vector<Point>& found) {
  const Point d = minus(a2, a1);
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    const Point b1 = chain[i], e = minus(chain[i + 1], b1);
    const double den = d.x * e.y - d.y * e.x;
    const double la = std::hypot(d.x, d.y), lb = std::hypot(e.x, e.y);
    if (la == 0 || lb == 0 || std::abs(den) < 1e-9 * la * lb) continue;  // parallel
    const Point w = minus(b1, a1);
    const double ta = (w.x * e.y - w.y * e.x) / den;
    const double tb = (w.x * d.y - w.y * d.x) / den;
    if (ta < 0 || ta > 1 || tb < 0 || tb > 1) continue;
    found.push_back({a1.x + d.x * ta, a1.y + d.y * ta});
  }
}

// The point, known to lie on the arc's circle, lies within its angles.
bool withinArc(const NeighbourArc& arc, Point p) {
  constexpr double kSlack = 1e-9;  // degrees
  const double a = platform::cad::geom::getVectAngle(arc.centre, p);
  if (arc.end < arc.start) return a >= arc.start - kSlack || a <= arc.end + kSlack;
  return a >= arc.start - kSlack && a <= arc.end + kSlack;
}

// The parameters t (0 to 1) where the segment from p to p + d meets the circle; a tangent gives
// one.
std::vector<double> circleCrossings(Point p, Point d, Point centre, double r) {
  const Point w = minus(p, centre);
  const double a = dot(d, d), b = 2 * dot(w, d), c = dot(w, w) - r * r;
  const double disc = b * b - 4 * a * c;
  if (a == 0 || disc < 0) return {};
  const double root = std::sqrt(disc);
  const double ts[2] = {(-b - root) / (2 * a), (-b + root) / (2 * a)};
  std::vector<double> out;
  for (int k = 0; k < (root == 0 ? 1 : 2); ++k)
    if (ts[k] >= 0 && ts[k] <= 1) out.push_back(ts[k]);
  return out;
}

// Adds the points where segment a1–a2 meets the arc.
void arcMeetingsOfSegment(Point a1, Point a2, const NeighbourArc& arc, std::vector<Point>& found) {
  const Point d = minus(a2, a1);
  for (const double t : circleCrossings(a1, d, arc.centre, arc.radius))
    if (const Point p{a1.x + d.x * t, a1.y + d.y * t}; withinArc(arc, p)) found.push_back(p);
}

// Two points closer than 1 are both dropped, so a neighbour touching the side with a corner
// makes no cut.
std::vector<Point> apartOnly(const std::vector<Point>& found) {
  std::vector<Point> kept;
  for (std::size_t i = 0; i < found.size(); ++i) {
    bool near = false;
    for (std::size_t j = 0; j < found.size() && !near; ++j)
      near = i != j && std::hypot(found[i].x - found[j].x, found[i].y - found[j].y) < 1;
    if (!near) kept.push_back(found[i]);
  }
  return kept;
}

// Where segment a1–a2 meets the neighbour, nothing dropped: on the sides of its closed outline,
// or, where the outline holds arcs, on its elements and on the arcs themselves.
std::vector<Point> neighbourCrossings(Point a1, Point a2, const LinearNeighbour& nb) {
  std::vector<Point> found;
  if (nb.arcs.empty()) {
    chainMeetings(a1, a2, nb.outline, found);
    return found;
  }
  for (const auto& chain : nb.elements) chainMeetings(a1, a2, chain, found);
  for (const NeighbourArc& arc : nb.arcs) arcMeetingsOfSegment(a1, a2, arc, found);
  return found;
}

// Where the line through a1 and a2, carried on, meets the lines of the element's pieces carried
// on (pieces within 1° of parallel give none); points closer than 1 to another cancel; at most 2.
std::vector<Point> extensionPoints(Point a1, Point a2, const std::vector<Point>& element) {
  std::vector<Point> found;
  const Point d = minus(a2, a1);
  const double la = std::hypot(d.x, d.y);
  for (std::size_t i = 0; i + 1 < element.size(); ++i) {
    const Point b1 = element[i], e = minus(element[i + 1], b1);
    const double lb = std::hypot(e.x, e.y);
    if (la == 0 || lb == 0) continue;
    const double sine = std::abs(d.x * e.y - d.y * e.x) / (la * lb);
    if (sine < std::sin(std::numbers::pi / 180)) continue;  // within 1° of parallel
    const Point w = minus(b1, a1);
    const double ta = (w.x * e.y - w.y * e.x) / (d.x * e.y - d.y * e.x);
    found.push_back({a1.x + d.x * ta, a1.y + d.y * ta});
  }
  std::vector<Point> kept;
  for (std::size_t i = 0; i < found.size() && kept.size() < 2; ++i) {
    bool near = false;
    for (std::size_t j = 0; j < found.size() && !near; ++j)
      near = i != j && std::hypot(found[i].x - found[j].x, found[i].y - found[j].y) < 1;
    if (!near) kept.push_back(found[i]);
  }
  return kept;
}

// The point lies within 1 of the chain's segments, square to one of them.
bool liesOn(Point p, const std::vector<Point>& chain) {
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    const Point a = chain[i], e = minus(chain[i + 1], a);
    const double len2 = dot(e, e);
    if (len2 == 0) continue;
    const double t = dot(minus(p, a), e) / len2;
    if (t < 0 || t > 1) continue;
    const Point foot{a.x + e.x * t, a.y + e.y * t};
    if (std::hypot(p.x - foot.x, p.y - foot.y) < 1) return true;
  }
  return false;
}

}  // namespace

std::array<std::array<Point, 2>, 4> LinearOutline::sides() const {
  std::array<Corner, 4> corners = loop;
  if (!figureLoop) {
    // Counter-clockwise from long side A.
    if (aOnPlus) corners = {{{true, true}, {false, true}, {false, false}, {true, false}}};
    else corners = {{{false, false}, {true, false}, {true, true}, {false, true}}};
  }
  std::array<Point, 4> p;
  for (std::size_t k = 0; k < 4; ++k)
    p[k] = at(corners[k].hi ? hi : lo, corners[k].plus == aOnPlus ? tA : tB);
  return {{{p[0], p[1]}, {p[1], p[2]}, {p[2], p[3]}, {p[3], p[0]}}};
}

std::vector<Point> LinearOutline::polygon() const {
  std::vector<Point> out;
  for (const auto& side : sides()) out.push_back(side[0]);
  double twice = 0;
  for (std::size_t k = 0; k < out.size(); ++k)
    twice += out[k].x * out[(k + 1) % out.size()].y - out[(k + 1) % out.size()].x * out[k].y;
  if (twice < 0) std::reverse(out.begin(), out.end());
  out.push_back(out.front());
  return out;
}

bool linearRootOutline(const std::vector<Point>& figure, Point axis1, Point axis2, const SoilMargins& margins,
                       LinearOutline& out) {
  const double length = std::hypot(axis2.x - axis1.x, axis2.y - axis1.y);
  if (figure.size() < 3 || length <= 0) return false;
  out.origin = axis1;
  out.u = {(axis2.x - axis1.x) / length, (axis2.y - axis1.y) / length};
  out.n = {-out.u.y, out.u.x};
  double smin = 1e300, smax = -1e300, tmin = 1e300, tmax = -1e300;
  for (const Point& p : figure) {
    const Point w = minus(p, axis1);
    smin = std::min(smin, dot(w, out.u)), smax = std::max(smax, dot(w, out.u));
    tmin = std::min(tmin, dot(w, out.n)), tmax = std::max(tmax, dot(w, out.n));
  }
  const double smid = (smin + smax) / 2, tmid = (tmin + tmax) / 2;
  out.figureLoop = false;
  // The figure's loop of four sides (its closing point dropped), each corner taken in the frame.
  std::vector<Point> v = figure;
  if (v.size() > 1 && std::hypot(v.front().x - v.back().x, v.front().y - v.back().y) < 1e-9) v.pop_back();
  if (v.size() == 4) {
    const auto corner = [&](Point p) {
      const Point w = minus(p, axis1);
      return LinearOutline::Corner{dot(w, out.u) > smid, dot(w, out.n) > tmid};
    };
    bool square = true;  // four corners, each next one along a side of the frame's box
    for (std::size_t k = 0; k < 4; ++k) {
      out.loop[k] = corner(v[k]);
      for (std::size_t j = 0; j < k; ++j)
        square = square && !(out.loop[j].hi == out.loop[k].hi && out.loop[j].plus == out.loop[k].plus);
    }
    for (std::size_t k = 0; k < 4 && square; ++k)
      square = (out.loop[k].hi != out.loop[(k + 1) % 4].hi) != (out.loop[k].plus != out.loop[(k + 1) % 4].plus);
    if (square) {
      const auto middle = [&](std::size_t k) {
        const Point a = v[k % 4], b = v[(k + 1) % 4];
        return Point{(a.x + b.x) / 2, (a.y + b.y) / 2};
      };
      const auto along = [&](std::size_t k) {
        const Point d = minus(v[k], v[(k + 1) % 4]);
        const double l = std::hypot(d.x, d.y);
        return l > 0 ? std::abs(dot(d, out.u)) / l : 0.0;
      };
      constexpr double kLevel = 1e-3;
      std::size_t a = along(1) < along(0) ? 0 : 1, b = a + 2;
      if (middle(a).y < middle(b).y - kLevel) std::swap(a, b);
      std::size_t endA = (a + 1) % 4, endB = (endA + 2) % 4;
      if (middle(endA).y < middle(endB).y - kLevel) std::swap(endA, endB);
      out.aOnPlus = dot(minus(middle(a), axis1), out.n) > tmid;
      out.endAAtLo = dot(minus(middle(endA), axis1), out.u) < smid;
      out.figureLoop = true;
    }
  }
  if (!out.figureLoop) {
    // Mid-point heights on the drawing decide the roles; a tie keeps the frame's order.
    out.aOnPlus = !(out.at(smid, tmax).y < out.at(smid, tmin).y - 1e-9);
    out.endAAtLo = !(out.at(smin, tmid).y < out.at(smax, tmid).y - 1e-9);
  }
  out.tA = out.aOnPlus ? tmax + margins[0] : tmin - margins[0];
  out.tB = out.aOnPlus ? tmin - margins[1] : tmax + margins[1];
  out.lo = smin - (out.endAAtLo ? margins[2] : margins[3]);
  out.hi = smax + (out.endAAtLo ? margins[3] : margins[2]);
  return true;
}

namespace {

// The extension cut of one long side (at t) by one neighbour: see cutLinearRoot.
void extensionCut(const LinearOutline& o, double t, const LinearNeighbour& nb, bool facingLo, double (&ends)[2]) {
  const std::vector<std::vector<Point>> whole{nb.outline};
  for (const auto& element : nb.elements.empty() ? whole : nb.elements) {
    const Point l1 = o.at(ends[0], t), l2 = o.at(ends[1], t);
    auto candidates = extensionPoints(l1, l2, element);
    // Two lines close to parallel do not cut each other so.
    if (element.size() == 2 && !candidates.empty()) {
      const auto fold = [](double a) { return a > 180 ? a - 180 : a; };
      const double a1 = fold(std::fmod(std::atan2(l2.y - l1.y, l2.x - l1.x) * 180 / std::numbers::pi + 360, 360));
      const Point e = minus(element[1], element[0]);
      const double a2 = fold(std::fmod(std::atan2(e.y, e.x) * 180 / std::numbers::pi + 360, 360));
      if (std::abs(a1 - a2) < 10) candidates.clear();
    }
    std::vector<Point> onNeighbour, onSide;
    for (const Point& x : candidates) {
      if (liesOn(x, element)) onNeighbour.push_back(x);
      else if (liesOn(x, {l1, l2})) onSide.push_back(x);
    }
    const auto& use = onNeighbour.empty() ? onSide : onNeighbour;
    if (use.empty()) continue;
    const Point mid{(l1.x + l2.x) / 2, (l1.y + l2.y) / 2};
    Point p = use.front();
    for (const Point& q : use)
      if (manhattan(q, mid) < manhattan(p, mid)) p = q;
    if (std::hypot(p.x - l1.x, p.y - l1.y) < 100 || std::hypot(p.x - l2.x, p.y - l2.y) < 100) continue;
    if (dot(minus(p, l1), minus(p, l2)) >= 0) continue;
    (facingLo ? ends[0] : ends[1]) = dot(minus(p, o.origin), o.u);
  }
}

}  // namespace

void cutLinearRoot(LinearOutline& o, const std::vector<LinearNeighbour>& neighbours, SoilMargins& margins) {
  if (neighbours.empty()) return;
  const double lo0 = o.lo, hi0 = o.hi;
  double ends[2][2] = {{o.lo, o.hi}, {o.lo, o.hi}};  // per long side: its lo and hi
  const double ts[2] = {o.tA, o.tB};
  for (int side = 0; side < 2; ++side) {
    const Point s1 = o.at(lo0, ts[side]), s2 = o.at(hi0, ts[side]);
    // Per end: no neighbour of it meets the side (a corner on it counts).
    bool missed[2] = {true, true};
    for (const LinearNeighbour& nb : neighbours) {
      if (!nb.arcs.empty()) {
        if (!neighbourCrossings(s1, s2, nb).empty()) missed[nb.end == 1 ? 1 : 0] = false;
        continue;
      }
      for (std::size_t i = 0; i + 1 < nb.outline.size(); ++i)
        if (platform::cad::geom::segmentIntersection(s1, s2, nb.outline[i], nb.outline[i + 1])) {
          missed[nb.end == 1 ? 1 : 0] = false;
          break;
        }
    }
    for (const LinearNeighbour& nb : neighbours) {
      const bool facingLo = manhattan(s1, nb.gridPoint) < manhattan(s2, nb.gridPoint);
      const Point f = facingLo ? s1 : s2;
      const auto points = apartOnly(neighbourCrossings(s1, s2, nb));
      if (points.empty()) {
        if (missed[nb.end == 1 ? 1 : 0]) extensionCut(o, ts[side], nb, facingLo, ends[side]);
        continue;
      }
      Point p = points.front();
      for (const Point& q : points)
        if (manhattan(q, f) < manhattan(p, f)) p = q;
      if (dot(minus(p, s1), minus(p, s2)) >= 0) continue;  // not strictly inside the side
      const double s = dot(minus(p, o.origin), o.u);
      double& end = facingLo ? ends[side][0] : ends[side][1];
      const double moved = std::abs(end - (facingLo ? lo0 : hi0));
      if (moved > 0 && moved < 10) continue;
      if (moved > 0 && std::hypot(p.x - f.x, p.y - f.y) > moved) continue;
      end = s;
    }
  }
  // Both long sides keep the stretch both cover; the ends follow them.
  o.lo = std::max(ends[0][0], ends[1][0]);
  o.hi = std::min(ends[0][1], ends[1][1]);
  margins[o.endAAtLo ? 2 : 3] -= o.lo - lo0;
  margins[o.endAAtLo ? 3 : 2] -= hi0 - o.hi;
}

Point CurvedOutline::at(double r, double degrees) const {
  const double a = degrees * platform::cad::geom::kRadiansPerDegree;
  return {centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
}

namespace {

// Adds the points where the circle meets the segments of the chain.
void circleMeetingsOfChain(Point centre, double r, const std::vector<Point>& chain, std::vector<Point>& found) {
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    const Point d = minus(chain[i + 1], chain[i]);
    for (const double t : circleCrossings(chain[i], d, centre, r))
      found.push_back({chain[i].x + d.x * t, chain[i].y + d.y * t});
  }
}

// Adds the points where the circle meets the arc; none where the arc lies on the circle.
void circleMeetingsOfArc(Point centre, double r, const NeighbourArc& arc, std::vector<Point>& found) {
  const Point w = minus(arc.centre, centre);
  const double d = std::hypot(w.x, w.y);
  if (d < 1e-9 || d > r + arc.radius || d < std::abs(r - arc.radius)) return;
  const double along = (r * r - arc.radius * arc.radius + d * d) / (2 * d);
  const double across = std::sqrt(std::max(0.0, r * r - along * along));
  const Point mid{centre.x + w.x * along / d, centre.y + w.y * along / d};
  const Point n{-w.y / d * across, w.x / d * across};
  if (const Point p{mid.x + n.x, mid.y + n.y}; withinArc(arc, p)) found.push_back(p);
  if (across == 0) return;  // touching: one point
  if (const Point p{mid.x - n.x, mid.y - n.y}; withinArc(arc, p)) found.push_back(p);
}

// The angles (degrees, taken into the open range lo to hi) where the circle meets the neighbour:
// the sides of its closed outline, or, where the outline holds arcs, its elements and the arcs
// themselves; meeting points closer than 1 to another cancel, as for the straight sides.
std::vector<double> arcMeetings(const CurvedOutline& o, double r, double lo, double hi, const LinearNeighbour& nb) {
  std::vector<Point> found;
  if (nb.arcs.empty()) {
    circleMeetingsOfChain(o.centre, r, nb.outline, found);
  } else {
    for (const auto& chain : nb.elements) circleMeetingsOfChain(o.centre, r, chain, found);
    for (const NeighbourArc& arc : nb.arcs) circleMeetingsOfArc(o.centre, r, arc, found);
  }
  std::vector<double> kept;
  for (std::size_t i = 0; i < found.size(); ++i) {
    bool near = false;
    for (std::size_t j = 0; j < found.size() && !near; ++j)
      near = i != j && std::hypot(found[i].x - found[j].x, found[i].y - found[j].y) < 1;
    if (near) continue;
    double a = platform::cad::geom::getVectAngle(o.centre, found[i]);
    while (a <= lo) a += 360;
    while (a - 360 > lo) a -= 360;
    if (a < hi) kept.push_back(a);
  }
  return kept;
}

}  // namespace

void cutCurvedRoot(CurvedOutline& o, const std::vector<LinearNeighbour>& neighbours, SoilMargins& margins) {
  if (neighbours.empty()) return;
  const double s0[2] = {o.sA, o.sB}, e0[2] = {o.eA, o.eB}, r[2] = {o.rA, o.rB};
  double ends[2][2] = {{o.sA, o.eA}, {o.sB, o.eB}};  // per arc: its start and end
  bool cut[2] = {false, false};                       // per end: an arc was cut there
  for (int side = 0; side < 2; ++side) {
    for (const LinearNeighbour& nb : neighbours) {
      const int end = nb.end == 1 ? 1 : 0;
      const Point f = o.at(r[side], end == 0 ? s0[side] : e0[side]);
      double best = 0;
      bool any = false;
      for (const double a : arcMeetings(o, r[side], s0[side], e0[side], nb)) {
        const Point p = o.at(r[side], a);
        if (!any || manhattan(p, f) < manhattan(o.at(r[side], best), f)) best = a;
        any = true;
      }
      if (!any) continue;
      double& at = ends[side][end];
      const double moved = std::hypot(o.at(r[side], at).x - f.x, o.at(r[side], at).y - f.y);
      const Point p = o.at(r[side], best);
      if (moved > 0 && moved < 10) continue;
      if (moved > 0 && std::hypot(p.x - f.x, p.y - f.y) > moved) continue;
      at = best;
      cut[end] = true;
    }
  }
  // The arc running into an end: B into the start side, A into the end side.
  const auto lowered = [&](int side, double from, double to, bool inward) {
    const Point a = o.at(r[side], from), b = o.at(r[side], to);
    return (inward ? 1 : -1) * std::hypot(a.x - b.x, a.y - b.y);
  };
  if (cut[0]) {
    const double s = std::min(ends[0][0], ends[1][0]);
    margins[o.startIsA ? 2 : 3] -= lowered(1, o.sB, s, s > o.sB);
    o.sA = o.sB = s;
  }
  if (cut[1]) {
    const double e = std::max(ends[0][1], ends[1][1]);
    margins[o.startIsA ? 3 : 2] -= lowered(0, o.eA, e, e < o.eA);
    o.eA = o.eB = e;
  }
}

}  // namespace planeditor::model::earthwork
