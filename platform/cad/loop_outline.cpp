/*
 * Turns an ordered list of lines and arcs into a closed outline. boundaryCorners finds where
 * neighbouring figures meet; loopOutlineAlong follows the figures between those corners as a ring
 * of points, while makeLoopOutline cuts them into pieces and adds these to the drawing as new
 * elements. Throughout, corner i is the start of figure i and corner i + 1 its end, with the last
 * figure ending at corner 0, so the two lists must keep the same order and length.
 */
#include "platform/cad/loop_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace platform::cad::geom {

namespace {


// Points strictly between from and to along the arc, the way that stays on its drawn part.
void followArc(const Element& arc, Point from, Point to, std::vector<Point>& out) {
  const Point c = arc.points.front();
  const double a0 = vectAngleDeg(from.x - c.x, from.y - c.y);
  const double a1 = vectAngleDeg(to.x - c.x, to.y - c.y);
  const double span = normalizeDeg(arc.endAngle - arc.startAngle);
  // Angles are measured from the arc's own start, so going from one to the other never crosses the
  // undrawn gap. On an arc from 350 to 80, a run from 350 to 20 has t0 = 0 and t1 = 30, a sweep of
  // 30 and not -330.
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
  // Steps are at most 5 degrees: a sweep of 30 makes 6 steps and adds 5 points. The ends are left
  // to the caller, and a sweep of 0 adds nothing and never divides.
  const int steps = static_cast<int>(std::ceil(std::abs(sweep) / 5.0));
  for (int i = 1; i < steps; ++i) {
    const double a = (a0 + sweep * i / steps) * kRadiansPerDegree;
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
    // Only the start corner is added; the next figure adds the other one, so no corner appears
    // twice.
    out.push_back(from);
    if (e->type == ElementType::Arc && !e->points.empty()) {
      followArc(*e, from, to, out);
    } else if (e->type != ElementType::Line) {
      return std::nullopt;
    }
  }
  return out;
}

namespace {

bool usableFigure(const Element* e) {
  // The routines below read both points of a line or the centre of an arc without checking, so
  // figures must pass here first.
  if (!e) return false;
  if (e->type == ElementType::Line) return e->points.size() == 2 && dist(e->points[0], e->points[1]) > 0;
  return e->type == ElementType::Arc && !e->points.empty() && e->radius > 0;
}

// How far the point lies from the drawn part of a line or arc.
double distToDrawn(const Element& e, Point p) {
  if (e.type == ElementType::Line) return segmentDistance(e.points[0], e.points[1], p);
  const Point c = e.points.front();
  const double span = normalizeDeg(e.endAngle - e.startAngle);
  const double t = normalizeDeg(vectAngleDeg(p.x - c.x, p.y - c.y) - e.startAngle);
  // Within the drawn angles the nearest point is straight out from or in towards the centre; past
  // them it is one of the two ends.
  if (span == 0 || t <= span) return std::abs(dist(c, p) - e.radius);
  return std::min(dist(angPos(c, e.startAngle, e.radius), p), dist(angPos(c, e.endAngle, e.radius), p));
}

double cross(Point u, Point v) { return u.x * v.y - u.y * v.x; }

// Where two consecutive boundary figures meet (see boundaryCorners).
std::vector<Point> meetings(const Element& a, const Element& b, double tol) {
  const Crossings x = intersectElements(a, b);
  std::vector<Point> out = x.drawn;
  // Crossings on the extensions count when both figures come within the tolerance, which closes
  // small gaps at the corners.
  for (const Point& p : x.extended)
    if (distToDrawn(a, p) <= tol && distToDrawn(b, p) <= tol) out.push_back(p);
  if (!out.empty() || a.type != ElementType::Line || b.type != ElementType::Line) return out;
  const Point u{a.points[1].x - a.points[0].x, a.points[1].y - a.points[0].y};
  const Point v{b.points[1].x - b.points[0].x, b.points[1].y - b.points[0].y};
  // Two lines that are not parallel meet somewhere however far apart they end, so their extended
  // crossing is taken without regard to the tolerance.
  if (std::abs(cross(u, v)) > 1e-9 * std::hypot(u.x, u.y) * std::hypot(v.x, v.y)) return x.extended;
  // Running on along one line: the joint where an end of one meets an end of the other.
  double best = tol;
  std::optional<Point> joint;
  for (const Point& p : a.points)
    for (const Point& q : b.points)
      if (const double d = dist(p, q); d <= best) best = d, joint = p;
  if (joint) out.push_back(*joint);
  return out;
}

double signedArea(const std::vector<Point>& ring) {
  double s = 0;
  for (std::size_t i = 0, n = ring.size(); i < n; ++i) s += cross(ring[i], ring[(i + 1) % n]);
  // Positive for a ring running counter-clockwise, negative for clockwise.
  return s / 2;
}

// One piece of the outline: a line from a to b, or an arc about c drawn counter-clockwise from
// start to end.
struct Piece {
  bool arc = false;
  Point a, b, c;
  double r = 0, start = 0, end = 0;
};

Piece pieceAlong(const Element& e, Point from, Point to) {
  Piece p;
  p.a = from, p.b = to;
  if (e.type != ElementType::Arc) return p;
  p.arc = true;
  p.c = e.points.front();
  p.r = e.radius;
  const double a0 = vectAngleDeg(from.x - p.c.x, from.y - p.c.y);
  const double a1 = vectAngleDeg(to.x - p.c.x, to.y - p.c.y);
  const double span = normalizeDeg(e.endAngle - e.startAngle);
  bool forward = false;
  if (span == 0) {
    // The same choice as in followArc, half a circle counting as forward, so the drawn pieces and
    // the ring of points take the same side.
    forward = normalizeDeg(a1 - a0) <= 180;  // a whole circle: the shorter way
  } else {
    forward = normalizeDeg(a1 - e.startAngle) >= normalizeDeg(a0 - e.startAngle);
  }
  // Arc pieces are drawn counter-clockwise, so a run against that direction swaps its ends: going
  // from 80 down to 20 is stored as 20 to 80.
  p.start = forward ? a0 : a1;
  p.end = forward ? a1 : a0;
  return p;
}

// Two line pieces running straight on: the first ends where the second starts, same direction.
bool runsOn(const Piece& p, const Piece& q) {
  if (p.arc || q.arc) return false;
  const Point u{p.b.x - p.a.x, p.b.y - p.a.y}, v{q.b.x - q.a.x, q.b.y - q.a.y};
  const double lu = std::hypot(u.x, u.y), lv = std::hypot(v.x, v.y);
  // The cross product finds equal lines and the dot product equal direction, so a line doubling
  // back is not joined. That the pieces touch is left to the caller, whose neighbours share a
  // corner.
  return lu > 0 && lv > 0 && std::abs(cross(u, v)) <= 1e-9 * lu * lv && u.x * v.x + u.y * v.y > 0;
}

}  // namespace

std::optional<std::vector<Point>> boundaryCorners(const Document& drawing, const std::vector<ElementNo>& figures,
                                                  double tolerance, bool leftOfFirst) {
  const std::size_t n = figures.size();
  if (n < 2) return std::nullopt;
  std::vector<const Element*> f;
  for (const ElementNo no : figures) {
    const Element* e = drawing.element(no);
    if (!usableFigure(e)) return std::nullopt;
    f.push_back(e);
  }
  // With two figures both corners come from the same pair, so their order cannot follow from the
  // neighbours and is settled below.
  if (n == 2) {
    std::vector<Point> at;
    // One meeting may be reported more than once, so points within the tolerance of each other
    // count as one.
    for (const Point& p : meetings(*f[0], *f[1], tolerance))
      if (std::none_of(at.begin(), at.end(), [&](Point q) { return dist(p, q) <= tolerance; })) at.push_back(p);
    if (at.size() < 2) return std::nullopt;
    at.resize(2);
    // The first figure the way it is drawn.
    const Element& e = *f[0];
    bool swap = false;
    if (e.type == ElementType::Line) {
      const Point d{e.points[1].x - e.points[0].x, e.points[1].y - e.points[0].y};
      // A negative dot product means the corners run against the line's drawn direction.
      swap = (at[1].x - at[0].x) * d.x + (at[1].y - at[0].y) * d.y < 0;
    } else {
      const Point c = e.points.front();
      const auto t = [&](Point p) { return normalizeDeg(vectAngleDeg(p.x - c.x, p.y - c.y) - e.startAngle); };
      swap = t(at[0]) > t(at[1]);
    }
    if (swap) std::swap(at[0], at[1]);
    if (leftOfFirst) {
      const auto ring = loopOutlineAlong(drawing, figures, at);
      // The ring starts along the first figure as drawn, so a positive area lies to its left. The
      // negated test refuses an area of 0 as well.
      if (!ring || !(signedArea(*ring) > 0)) return std::nullopt;
    }
    return at;
  }
  std::vector<std::vector<Point>> candidates(n);
  Point sum{0, 0};
  int fixed = 0;
  for (std::size_t i = 0; i < n; ++i) {
    candidates[i] = meetings(*f[(i + n - 1) % n], *f[i], tolerance);
    if (candidates[i].empty()) return std::nullopt;
    // A corner with a single candidate is certain; the mean of these shows roughly where the
    // outline lies.
    if (candidates[i].size() == 1) sum.x += candidates[i][0].x, sum.y += candidates[i][0].y, ++fixed;
  }
  // Without a certain corner all candidates are averaged. No list is empty by now, so fixed ends
  // above 0 and the division is sound.
  if (fixed == 0)
    for (const auto& list : candidates)
      for (const Point& p : list) sum.x += p.x, sum.y += p.y, ++fixed;
  const Point ref{sum.x / fixed, sum.y / fixed};
  std::vector<Point> at;
  for (const auto& list : candidates)
    at.push_back(*std::min_element(list.begin(), list.end(),
                                   [&](Point p, Point q) { return dist(p, ref) < dist(q, ref); }));
  for (std::size_t i = 0; i < n; ++i)
    if (dist(at[i], at[(i + 1) % n]) <= tolerance) return std::nullopt;
  return at;
}

std::vector<ElementNo> makeLoopOutline(Document& drawing, const std::vector<ElementNo>& figures, double mode) {
  // The size of mode is the tolerance and its sign the side: 0 means 1, 0.5 means 0.5, and -2
  // means 2 with the area to the left of the first figure.
  const double tolerance = mode == 0 ? 1 : std::abs(mode);
  const auto at = boundaryCorners(drawing, figures, tolerance, mode < 0);
  if (!at) return {};
  // The ring starts with the first figure, so its first piece is never joined to the last one.
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < figures.size(); ++i) {
    // The element is known to exist, as boundaryCorners fails for a missing one. All pieces are
    // worked out before the first is added, so the figures are read from an unchanged drawing.
    Piece p = pieceAlong(*drawing.element(figures[i]), (*at)[i], (*at)[(i + 1) % at->size()]);
    if (!pieces.empty() && runsOn(pieces.back(), p)) {
      pieces.back().b = p.b;
    } else {
      pieces.push_back(p);
    }
  }
  std::vector<ElementNo> out;
  for (const Piece& p : pieces) {
    const ElementNo no = p.arc ? drawing.addArc(p.c, p.r, p.start, p.end) : drawing.addLine(p.a, p.b);
    // Number 0 means the piece was not added; those added so far are removed, so the outline is
    // made whole or not at all.
    if (no == 0) {
      drawing.remove(out);
      return {};
    }
    out.push_back(no);
  }
  return out;
}

std::optional<Point> gravPointOfElements(const Document& drawing, const std::vector<ElementNo>& elements) {
  std::vector<const Element*> list;
  for (const ElementNo no : elements) {
    const Element* e = drawing.element(no);
    if (!e) return std::nullopt;
    list.push_back(e);
  }
  if (list.size() == 1) {
    const auto info = areaOfElement(*list.front());
    if (!info || !(info->area > 0)) return std::nullopt;
    return info->centre;
  }
  auto ring = loopOutline(list, 1);
  // Second try, with corners found from the order of the figures and gaps of up to 0.9 bridged.
  if (!ring) {
    const auto at = boundaryCorners(drawing, elements, 0.9, false);
    if (at) ring = loopOutlineAlong(drawing, elements, *at);
  }
  // The area check also keeps gravityPoint from falling back to the mean of the points.
  if (!ring || !(polyArea(*ring) > 1e-9)) return std::nullopt;
  return gravityPoint(*ring);
}

}  // namespace platform::cad::geom
