/*
 * Works out crossings, nearest points, areas, transforms, loops and offsets of whole elements. For
 * crossings, piecesOf breaks each element into segments and circles, crossPieces finds the
 * candidate points of a pair, and onPiece decides whether a point is on the drawn part or just on
 * its extension. Loops go another way: runOf turns each element into a list of points, and
 * loopOutline chains these end to end. No state is kept between calls; transformElement changes
 * its element in place, while the others return new values.
 */
#include "platform/cad/element_geom.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/cad/geom.h"
#include "platform/cad/polygon_ops.h"

namespace platform::cad::geom {

namespace {

constexpr double kEps = 1e-9;

// A piece of an element: a segment, or a circle with the part of it that is drawn.
struct Piece {
  // Selects the fields that count: a and b for a segment, the centre, radius and angles for a
  // circle.
  bool circle = false;
  Point a, b;                 // segment ends
  Point c;                    // circle centre
  double r = 0;
  double start = 0, end = 360;  // drawn part, degrees counter-clockwise
  // Set for full circles, which lets onPiece skip the angle test; segments ignore it.
  bool whole = true;
};

Piece segment(Point a, Point b) {
  Piece p;
  p.a = a, p.b = b;
  return p;
}

Piece circle(Point c, double r, bool whole, double start = 0, double end = 360) {
  Piece p;
  p.circle = true, p.c = c, p.r = r, p.whole = whole, p.start = start, p.end = end;
  return p;
}

// Empty for points, texts, group heads and elements with too few points, so these cross nothing.
std::vector<Piece> piecesOf(const Element& e) {
  std::vector<Piece> out;
  const auto& p = e.points;
  switch (e.type) {
    case ElementType::Line:
      if (p.size() == 2) out.push_back(segment(p[0], p[1]));
      break;
    case ElementType::Polygon:
    case ElementType::Fill:
      for (std::size_t i = 1; i < p.size(); ++i) out.push_back(segment(p[i - 1], p[i]));
      // Fills are closed whatever their flag says. With two points the closing side would just
      // repeat the first one.
      if ((e.closed || e.type == ElementType::Fill) && p.size() > 2) out.push_back(segment(p.back(), p.front()));
      break;
    case ElementType::Dimension:
      // The span between the two measured points takes part; the third point, which places the
      // dimension line, gives no piece.
      if (p.size() >= 2) out.push_back(segment(p[0], p[1]));
      break;
    case ElementType::Circle:
      if (!p.empty()) out.push_back(circle(p[0], e.radius, true));
      break;
    case ElementType::Arc:
      if (!p.empty()) out.push_back(circle(p[0], e.radius, false, e.startAngle, e.endAngle));
      break;
    default:
      break;
  }
  return out;
}

// Expects q to lie on the endless line or whole circle already and tests just whether it is within
// the drawn part. On a segment from 0 to 10, a point at 12 is 12 from a, more than the length, and
// so is outside.
bool onPiece(const Piece& piece, Point q) {
  if (!piece.circle) {
    const double len = dist(piece.a, piece.b);
    const double tol = kEps * std::max(len, 1.0);
    return dist(piece.a, q) <= len + tol && dist(piece.b, q) <= len + tol;
  }
  if (piece.whole) return true;
  const double a = vectAngleDeg(q.x - piece.c.x, q.y - piece.c.y);
  const double span = normalizeDeg(piece.end - piece.start);
  const double from = normalizeDeg(a - piece.start);
  // A point that rounding puts just before the start wraps round to nearly 360, so that end needs
  // its own test.
  return from <= span + 1e-7 || from >= 360 - 1e-7;
}

// a is the way from c1 along the line of centres to the common chord, h half the chord. Radii 5
// and 5 with centres 8 apart give a = 4 and h = 3, so the points lie 3 to either side of the
// midpoint. Circles with the same centre give none, even when they coincide.
std::vector<Point> circleCircle(Point c1, double r1, Point c2, double r2) {
  const double d = dist(c1, c2);
  if (d == 0 || d > r1 + r2 + kEps || d < std::fabs(r1 - r2) - kEps) return {};
  const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
  // For circles that just touch, rounding can make the difference slightly negative, and the root
  // would be NaN without the lower bound of 0.
  const double h = std::sqrt(std::max(r1 * r1 - a * a, 0.0));
  const Point m{c1.x + a * (c2.x - c1.x) / d, c1.y + a * (c2.y - c1.y) / d};
  const Point p1{m.x + h * (c2.y - c1.y) / d, m.y - h * (c2.x - c1.x) / d};
  const Point p2{m.x - h * (c2.y - c1.y) / d, m.y + h * (c2.x - c1.x) / d};
  if (h == 0) return {p1};
  return {p1, p2};
}

// The points found may lie outside the drawn parts; intersectElements sorts them with onPiece.
std::vector<Point> crossPieces(const Piece& p, const Piece& q) {
  if (!p.circle && !q.circle) {
    const auto x = lineIntersection(p.a, p.b, q.a, q.b);
    return x ? std::vector<Point>{*x} : std::vector<Point>{};
  }
  if (p.circle && q.circle) return circleCircle(p.c, p.r, q.c, q.r);
  // One piece is a segment and the other a circle here, in either order.
  const Piece& line = p.circle ? q : p;
  const Piece& round = p.circle ? p : q;
  return lineCircleIntersections(line.a, line.b, round.c, round.r, false);
}

// Keeps points within 1e-7 of each other from being listed twice, as when a line passes through a
// corner shared by two sides.
void addOnce(std::vector<Point>& list, Point x) {
  for (const Point& y : list)
    if (dist(x, y) <= 1e-7) return;
  list.push_back(x);
}

}  // namespace

double lineAngle(const Element* e) {
  if (!e || e->type != ElementType::Line || e->points.size() != 2) return 0;
  return getVectAngle(e->points[0], e->points[1]);
}

int chkElmParaPerp(const Element* a, const Element* b) {
  // Tests the pointer first, so a null element leads to -1 like any other that is not a line.
  auto isLine = [](const Element* e) { return e && e->type == ElementType::Line && e->points.size() == 2; };
  if (!isLine(a) || !isLine(b)) return -1;
  return chkParaPerp(a->points[0], a->points[1], b->points[0], b->points[1]);
}

// Each side of a polygon is extended by itself: a slanted line through a square can have two drawn
// crossings on its left and right sides and two extended ones beyond its top and bottom.
Crossings intersectElements(const Element& a, const Element& b) {
  Crossings out;
  for (const Piece& p : piecesOf(a))
    for (const Piece& q : piecesOf(b))
      for (const Point& x : crossPieces(p, q)) addOnce(onPiece(p, x) && onPiece(q, x) ? out.drawn : out.extended, x);
  // A point both as drawn (by one pair of pieces) and extended (by another) counts as drawn.
  std::erase_if(out.extended, [&](const Point& x) {
    for (const Point& y : out.drawn)
      if (dist(x, y) <= 1e-7) return true;
    return false;
  });
  return out;
}

std::optional<OnPoint> nearestOnElement(const Element& e, Point p) {
  if (e.points.empty()) return std::nullopt;
  switch (e.type) {
    case ElementType::Point: return OnPoint{e.points[0], 0};
    case ElementType::Line: {
      if (e.points.size() != 2) return std::nullopt;
      const auto foot = footOnLine(e.points[0], e.points[1], p);
      if (!foot) return std::nullopt;
      return OnPoint{foot->point, foot->onSegment ? 0 : 1};
    }
    case ElementType::Circle:
    case ElementType::Arc: {
      const Point c = e.points[0];
      // At the centre no direction is nearest. The negated comparison also turns away a radius
      // that is NaN.
      if (dist(c, p) == 0 || !(e.radius > 0)) return std::nullopt;
      const double a = vectAngleDeg(p.x - c.x, p.y - c.y);
      const Point on = angPos(c, a, e.radius);
      // piecesOf gives an arc exactly one piece once it has a point, so index 0 exists.
      const bool within = e.type == ElementType::Circle || onPiece(piecesOf(e)[0], on);
      return OnPoint{on, within ? 0 : 1};
    }
    case ElementType::Polygon:
    case ElementType::Fill:
    case ElementType::Dimension: {
      std::optional<OnPoint> best;
      double bestDistance = std::numeric_limits<double>::infinity();
      for (const Piece& piece : piecesOf(e)) {
        const auto foot = footOnLine(piece.a, piece.b, p);
        // A foot beyond the piece's ends is replaced by the nearer end, and a piece without a foot
        // by its start. The point is thus on the element itself, and where is 0. On equal
        // distances the earlier piece wins.
        const Point q = !foot ? piece.a : foot->onSegment ? foot->point : dist(p, piece.a) < dist(p, piece.b) ? piece.a : piece.b;
        if (dist(p, q) < bestDistance) bestDistance = dist(p, q), best = OnPoint{q, 0};
      }
      return best;
    }
    default:
      return std::nullopt;
  }
}

std::optional<AreaInfo> areaOfElement(const Element& e) {
  if (e.type == ElementType::Circle && !e.points.empty())
    return AreaInfo{std::numbers::pi * e.radius * e.radius, 2 * std::numbers::pi * e.radius, e.points[0]};
  const bool closed = e.type == ElementType::Fill || (e.type == ElementType::Polygon && e.closed);
  if (!closed || e.points.size() < 3) return std::nullopt;
  return AreaInfo{polyArea(e.points), polyLength(e.points, true), gravityPoint(e.points)};
}

// The order for each point is fixed: relative to base, scaled, mirrored, turned, then moved to
// destination. Mirroring after the turn would give another result.
void transformElement(Element& e, Point base, double angle, double scale, bool mirror, Point destination) {
  const double c = std::cos(angle * kRadiansPerDegree), s = std::sin(angle * kRadiansPerDegree);
  for (Point& p : e.points) {
    double x = (p.x - base.x) * scale, y = (p.y - base.y) * scale;
    if (mirror) y = -y;
    p = {destination.x + x * c - y * s, destination.y + x * s + y * c};
  }
  e.radius *= std::fabs(scale);
  if (e.type == ElementType::Arc) {
    double start = e.startAngle, end = e.endAngle;
    // Mirroring reverses the sense of rotation, so the ends change places to keep the arc
    // counter-clockwise: 0 to 90 becomes -90 to 0 before the turn is added.
    if (mirror) std::swap(start, end), start = -start, end = -end;
    e.startAngle = normalizeDeg(start + angle);
    e.endAngle = normalizeDeg(end + angle);
  }
  if (e.type == ElementType::Text) {
    // The mirror comes before the turn here too: a text at 30 degrees, mirrored and turned by 90,
    // ends at 60.
    e.attr.textAngle = normalizeDeg((mirror ? -e.attr.textAngle : e.attr.textAngle) + angle);
    e.attr.textHeight *= std::fabs(scale);
    e.attr.textWidth *= std::fabs(scale);
  }
}

namespace {

// The element as a run of points from one end to the other.
std::optional<std::vector<Point>> runOf(const Element& e) {
  switch (e.type) {
    case ElementType::Line:
      if (e.points.size() == 2) return e.points;
      return std::nullopt;
    case ElementType::Polygon: {
      if (e.points.size() < 2) return std::nullopt;
      // A closed outline is a loop of its own: its first point ends it again.
      std::vector<Point> run = e.points;
      if (e.closed) {
        if (e.points.size() < 3) return std::nullopt;
        run.push_back(e.points.front());
      }
      return run;
    }
    case ElementType::Circle: {
      if (e.points.empty() || !(e.radius > 0)) return std::nullopt;
      std::vector<Point> run;
      // 73 points in steps of 5 degrees; the last falls on the first again, which lets loopOutline
      // see the run as closed.
      for (int i = 0; i <= 72; ++i) run.push_back(angPos(e.points[0], 5.0 * i, e.radius));
      return run;
    }
    case ElementType::Arc: {
      if (e.points.empty() || !(e.radius > 0)) return std::nullopt;
      double span = normalizeDeg(e.endAngle - e.startAngle);
      // Equal start and end angles are followed as a full turn.
      if (span == 0) span = 360;
      // Rounding up keeps each step at 5 degrees or less: an arc from 350 to 10 spans 20 and gives
      // 4 steps, so 5 points with both ends included.
      const int steps = std::max(1, static_cast<int>(std::ceil(span / 5)));
      std::vector<Point> run;
      for (int i = 0; i <= steps; ++i) run.push_back(angPos(e.points[0], e.startAngle + span * i / steps, e.radius));
      return run;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

// Starts with the first element's run and keeps adding an unused run that touches the loose end,
// the first in list order if several do. Each element must be used exactly once; a null pointer,
// an element without a run or one that cannot be joined makes the whole result nullopt.
std::optional<std::vector<Point>> loopOutline(const std::vector<const Element*>& elements, double tolerance) {
  std::vector<std::vector<Point>> runs;
  for (const Element* e : elements) {
    if (!e) return std::nullopt;
    auto run = runOf(*e);
    if (!run) return std::nullopt;
    runs.push_back(std::move(*run));
  }
  if (runs.empty()) return std::nullopt;
  std::vector<Point> loop = runs[0];
  std::vector<bool> used(runs.size(), false);
  used[0] = true;
  for (std::size_t joined = 1; joined < runs.size(); ++joined) {
    bool found = false;
    for (std::size_t i = 0; i < runs.size() && !found; ++i) {
      if (used[i]) continue;
      if (dist(loop.back(), runs[i].front()) <= tolerance) {
        // Skips the run's first point, which repeats the loop's last one. Every run from runOf has
        // at least two points, so something is left to add.
        loop.insert(loop.end(), runs[i].begin() + 1, runs[i].end());
        found = true;
      } else if (dist(loop.back(), runs[i].back()) <= tolerance) {
        // The run's end touches the loop, so it is added backwards, again without the shared
        // point.
        loop.insert(loop.end(), runs[i].rbegin() + 1, runs[i].rend());
        found = true;
      }
      if (found) used[i] = true;
    }
    if (!found) return std::nullopt;
  }
  if (loop.size() < 3 || dist(loop.back(), loop.front()) > tolerance) return std::nullopt;
  // The last point meets the first within tolerance and is dropped, as the outline closes by
  // itself. A line there and back, A B A, shrinks to two points and is turned away by the next
  // check.
  loop.pop_back();
  if (loop.size() < 3) return std::nullopt;
  return loop;
}

std::optional<Element> offsetElement(const Element& e, double distance) {
  if (e.type == ElementType::Line && e.points.size() == 2) {
    const double len = dist(e.points[0], e.points[1]);
    if (len == 0) return std::nullopt;
    // The direction turned a quarter to the left and scaled to distance: a line from (0, 0) to
    // (10, 0) with distance 2 moves up to y = 2. A line without length has no direction and was
    // turned away above.
    const Point n{-(e.points[1].y - e.points[0].y) / len * distance, (e.points[1].x - e.points[0].x) / len * distance};
    // The copy carries over everything but the points, the element number included.
    Element out = e;
    for (Point& p : out.points) p = {p.x + n.x, p.y + n.y};
    return out;
  }
  const bool closed = e.type == ElementType::Fill || (e.type == ElementType::Polygon && e.closed);
  if (!closed || e.points.size() < 3) return std::nullopt;
  const auto grown = polygonOffset({e.points}, distance);
  // One element holds one outline, so a result that vanished or came apart into several gives
  // nullopt.
  if (grown.size() != 1) return std::nullopt;
  Element out = e;
  out.points = grown[0];
  return out;
}

}  // namespace platform::cad::geom
