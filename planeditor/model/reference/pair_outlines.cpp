/*
 * Turns pairs of parallel lines or concentric arcs picked in the reference drawing into beams or
 * walls of the plan. Picked elements become plain lines, lines a ticked width apart become
 * partners, and partners become closed outlines; an outline then needs a grid or auxiliary line as
 * its axis and two crossing points on that axis as its ends. The steps share the outline list:
 * each step fills in or reads the axis, the ends and the dropped flag, so they have to run in the
 * order recognisePairs gives them. Partners and spatial indexes hold positions in these lists, so
 * dropped outlines stay in place until the last step. The filters at the top narrow a selection
 * beforehand by the same width rows, and convertPairs places the members and counts the results.
 */
#include "planeditor/model/reference/pair_outlines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <unordered_set>

#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/records.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace planeditor::model::reference {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
using platform::cad::Rect;
namespace geom = platform::cad::geom;
namespace mm = planeditor::model::member;

const PairKind kBeamPairs{mm::kBeam, "FG", "梁"};
const PairKind kWallPairs{mm::kWall, "W", "壁", true};

namespace {

constexpr double kPi = 3.141592654;
constexpr double kMinSide = 40;
// How far feet are measured in from the end of a line, and how far the probes of filterByPartners
// reach past the largest ticked width.
constexpr double kInset = 10;
// Largest turn of one chord when an arc becomes a point list: a quarter circle gives 18 chords.
constexpr double kArcStepDegrees = 5;

bool numberOk(double v) { return std::isfinite(v); }

// The list must hold at least one point, since the box starts from pts[0]; grow widens it on all
// four sides.
Rect pointsBox(std::span<const Point> pts, double grow = 0) {
  Rect r{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (const Point p : pts) {
    r.x1 = std::min(r.x1, p.x);
    r.y1 = std::min(r.y1, p.y);
    r.x2 = std::max(r.x2, p.x);
    r.y2 = std::max(r.y2, p.y);
  }
  return {r.x1 - grow, r.y1 - grow, r.x2 + grow, r.y2 + grow};
}

// A direction rounded to whole degrees (halves to even), 360 read as 0, folded.
double wholeFolded(Point from, Point to) {
  // Rounding comes before the test for 360: 359.7 becomes 360 and then 0, so it compares equal to
  // a direction of 0.2.
  double a = std::abs(geom::roundHalfEven(geom::getVectAngle(from, to)));
  if (std::abs(a - 360) < 1) a = 0;
  return foldedDirection(a);
}

// The foot of p on the segment a-b and whether it lies within (where 0) or beyond (1).
struct OnSeg {
  Point foot;
  // Starts as beyond, so a result that was never filled in does not count as a hit.
  int where = 1;
};
OnSeg onSegment(Point a, Point b, Point p) {
  const auto f = geom::footOnLine(a, b, p);
  // Without a foot there is nothing to measure, so the answer is the segment's start marked as
  // beyond, and callers treat it as a miss.
  if (!f) return {a, 1};
  return {f->point, f->onSegment ? 0 : 1};
}

// The nearest point on the arc's circle about c of radius r and whether it lies within the arc
// from s (counter-clockwise) to e.
OnSeg onArc(Point c, double r, Point s, Point e, Point p) {
  const double a = geom::getVectAngle(c, p);
  const Point foot = geom::angPos(c, a, r);
  // Angles are taken relative to the arc's start, so an arc running through 0 needs no special
  // case. From 350 to 20 the span is 30: a point at 10 sits at 20 and is within, one at 40 sits at
  // 50 and is beyond. The foot lies on the full circle even when it is beyond the arc.
  const double from = geom::getVectAngle(c, s), span = geom::normalizeDeg(geom::getVectAngle(c, e) - from);
  const double at = geom::normalizeDeg(a - from);
  return {foot, at <= span + 1e-9 ? 0 : 1};
}

OnSeg onPick(const PickLine& l, Point p) {
  return l.kind == ElementType::Line ? onSegment(l.p1, l.p2, p) : onArc(l.centre, l.radius, l.p1, l.p2, p);
}

// The arc about c from s to e counter-clockwise, in small steps, s first and e last.
void appendArc(std::vector<Point>& out, Point c, Point s, Point e, bool reversed) {
  const double r = geom::dist(c, s);
  // A start on the centre has no radius, so nothing is added; buildOutlines recognises this by the
  // empty list.
  if (r == 0) return;
  const double a0 = geom::getVectAngle(c, s);
  double span = geom::normalizeDeg(geom::getVectAngle(c, e) - a0);
  if (span == 0) span = 0;
  // At least one step, so a very short arc still gives both its ends. A span of 12 degrees gives 3
  // steps of 4 degrees, which is 4 points.
  const int steps = std::max(1, static_cast<int>(std::ceil(span / kArcStepDegrees)));
  std::vector<Point> pts;
  // The last point is e itself and not a computed one, so the list ends exactly on the corner it
  // has to join.
  for (int i = 0; i <= steps; ++i) pts.push_back(i == steps ? e : geom::angPos(c, a0 + span * i / steps, r));
  if (reversed) std::reverse(pts.begin(), pts.end());
  out.insert(out.end(), pts.begin(), pts.end());
}

// Crossings of the element with the closed point list, in the list's order, each once.
std::vector<Point> crossingsWithBoundary(const Element& axis, std::span<const Point> boundary) {
  std::vector<Point> out;
  // A crossing at a corner is found on both sides that meet there; keeping it once is what lets
  // findAxes count on exactly two crossings.
  auto keep = [&](Point p) {
    for (const Point q : out)
      if (geom::dist(p, q) < 1e-6) return;
    out.push_back(p);
  };
  for (std::size_t i = 0; i + 1 < boundary.size(); ++i) {
    Element side;
    side.type = ElementType::Line;
    side.points = {boundary[i], boundary[i + 1]};
    if (geom::dist(boundary[i], boundary[i + 1]) == 0) continue;
    for (const Point p : geom::intersectElements(axis, side).drawn) keep(p);
  }
  return out;
}

std::vector<Point> crossingsWithSegment(const Element& axis, Point a, Point b) {
  // Two points make an open list with a single side, so the boundary search serves for one segment
  // as well.
  const std::array<Point, 2> seg{a, b};
  return crossingsWithBoundary(axis, seg);
}

double distanceToAxis(const Element& axis, Point p) {
  const auto on = geom::nearestOnElement(axis, p);
  // Infinity stands for no nearest point; for a straight axis it carries through the offsets, and
  // convertPairs counts the outline as failed there.
  return on ? geom::dist(on->point, p) : std::numeric_limits<double>::infinity();
}

}  // namespace

// --- Widths ------------------------------------------------------------------------------------

bool isTickedWidth(std::span<const WidthRow> rows, double d) {
  if (!numberOk(d)) return false;
  for (const WidthRow& r : rows)
    if (r.ticked > 0 && std::abs(r.value - d) < 1) return true;
  return false;
}

double largestTickedWidth(std::span<const WidthRow> rows) {
  double e = 0;
  bool first = true;
  for (const WidthRow& r : rows) {
    if (r.ticked <= 0 || !numberOk(r.value)) continue;
    // The first ticked value is taken as it is and later ones compete with it; with no ticked row
    // the result is 0.
    e = first ? r.value : std::max(e, r.value);
    first = false;
  }
  return e;
}

// --- Narrowing ---------------------------------------------------------------------------------

double arcElementLength(const Element& e) {
  const auto ends = geom::elementEndPoints(e);
  if (e.type != ElementType::Arc || !ends || e.points.empty()) return 0;
  const Point c = e.points[0];
  const Point u{ends->first.x - c.x, ends->first.y - c.y}, w{ends->second.x - c.x, ends->second.y - c.y};
  // The swept share of the full circumference: 90 degrees at radius 1000 gives about 1571.
  return std::abs(geom::twoVectAngleDeg(u, w)) / 360 * 2 * kPi * e.radius;
}

namespace {
bool lineElement(const Element& e) {
  return e.type == ElementType::Line && e.points.size() == 2 && finitePoint(e.points[0]) && finitePoint(e.points[1]);
}
bool arcElement(const Element& e) {
  return e.type == ElementType::Arc && !e.points.empty() && finitePoint(e.points[0]) && numberOk(e.radius) && e.radius > 0;
}
}  // namespace

bool pairPickAccepts(const Element& e, const PairSettings& s) {
  if (lineElement(e)) return s.inRange(geom::dist(e.points[0], e.points[1]));
  if (e.type == ElementType::Polygon) {
    if (e.points.size() < 2) return false;
    if (e.points.size() < 3) return s.inRange(geom::dist(e.points[0], e.points[1]));
    const double a = geom::dist(e.points[0], e.points[1]), b = geom::dist(e.points[1], e.points[2]);
    // Of the first two sides exactly one must be in the length range and exactly one must match a
    // ticked width. With a range from 1000 up and 300 ticked, 300 by 5000 passes, while a 300 by
    // 300 square has two ticked sides and fails.
    const int inRange = (s.inRange(a) ? 1 : 0) + (s.inRange(b) ? 1 : 0);
    const int ticked = (isTickedWidth(s.widths, a) ? 1 : 0) + (isTickedWidth(s.widths, b) ? 1 : 0);
    return inRange == 1 && ticked == 1;
  }
  if (arcElement(e)) return s.inRange(arcElementLength(e));
  return false;
}

std::vector<ElementNo> filterByLength(const Document& ref, const std::vector<ElementNo>& list, const PairSettings& s) {
  std::vector<ElementNo> out;
  // Arcs by centre, so a partner is looked for only among arcs about the same place.
  BoxIndex arcs(2000);
  // Runs parallel to list, with null where the number has no element, so the positions stored in
  // the index serve both.
  std::vector<const Element*> elems(list.size(), nullptr);
  for (std::size_t i = 0; i < list.size(); ++i) {
    elems[i] = ref.element(list[i]);
    if (elems[i] && arcElement(*elems[i])) {
      const Point c = elems[i]->points[0];
      arcs.add(static_cast<int>(i), {c.x, c.y, c.x, c.y});
    }
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Element* e = elems[i];
    if (!e) continue;
    if (e->type == ElementType::Line) {
      if (lineElement(*e) && s.inRange(geom::dist(e->points[0], e->points[1]))) out.push_back(list[i]);
    } else if (e->type == ElementType::Polygon) {
      if (e->points.size() < 2) continue;
      bool keep = false;
      if (e->points.size() < 3) {
        keep = s.inRange(geom::dist(e->points[0], e->points[1]));
      } else {
        const double a = geom::dist(e->points[0], e->points[1]), b = geom::dist(e->points[1], e->points[2]);
        // Here the roles are fixed: the longer side is the length and the shorter one the width.
        keep = s.inRange(std::max(a, b)) && isTickedWidth(s.widths, std::min(a, b));
      }
      if (keep) out.push_back(list[i]);
    } else if (arcElement(*e)) {
      if (!s.inRange(arcElementLength(*e))) continue;
      const Point c = e->points[0];
      // An arc stays when another arc about the same centre, within 1 in x and y, lies a ticked
      // width away. The partner's own length is not tested here; it is judged in its own turn.
      for (const int k : arcs.query({c.x - 1, c.y - 1, c.x + 1, c.y + 1})) {
        const auto uk = static_cast<std::size_t>(k);
        if (uk == i || list[uk] == 0) continue;
        const Element* o = elems[uk];
        if (std::abs(o->points[0].x - c.x) > 1 || std::abs(o->points[0].y - c.y) > 1) continue;
        const auto ends = geom::elementEndPoints(*o);
        if (!ends) continue;
        // The gap is measured from one end of the partner to the nearest point of this arc.
        const auto on = geom::nearestOnElement(*e, ends->first);
        if (on && isTickedWidth(s.widths, geom::dist(on->point, ends->first))) {
          out.push_back(list[i]);
          break;
        }
      }
    }
  }
  return out;
}

std::vector<ElementNo> filterByPartners(const Document& ref, const std::vector<ElementNo>& list, const PairSettings& s) {
  const double e = largestTickedWidth(s.widths);
  std::vector<const Element*> elems;
  BoxIndex index(std::max(2 * (e + kInset), 500.0));
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Element* el = ref.element(list[i]);
    // One element that is not a usable line turns the whole filter off and the list comes back
    // unchanged, so selections with arcs or polygons are not narrowed by partners.
    if (!el || !lineElement(*el)) return list;
    elems.push_back(el);
    index.add(static_cast<int>(i), pointsBox(el->points));
  }
  std::vector<ElementNo> out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Point p1 = elems[i]->points[0], p2 = elems[i]->points[1];
    if (geom::dist(p1, p2) == 0) continue;
    const double a = foldedDirection(geom::getVectAngle(p2, p1));
    // The partners met by a probe across either end, in list order.
    std::vector<std::size_t> met;
    for (const Point end : {p1, p2}) {
      // The probe runs square to the line to both sides of its end. With 300 as the largest ticked
      // width it reaches 310 each way, so a partner at full width is still crossed.
      const Point q1 = geom::angPos(end, a + 90, e + kInset), q2 = geom::angPos(end, a + 90, -(e + kInset));
      const std::array<Point, 2> probe{q1, q2};
      for (const int k : index.query(pointsBox(probe))) {
        const auto uk = static_cast<std::size_t>(k);
        if (uk == i) continue;
        if (!geom::segmentIntersection(q1, q2, elems[uk]->points[0], elems[uk]->points[1])) continue;
        // A partner crossed by both probes is tried once. A shorter parallel partner lying between
        // the two ends is not met here, but its own turn meets this line.
        if (std::find(met.begin(), met.end(), uk) == met.end()) met.push_back(uk);
      }
    }
    // Sorted by position, so the first partner that fits does not depend on the order the index
    // returns.
    std::sort(met.begin(), met.end());
    for (const std::size_t k : met) {
      const Point q1 = elems[k]->points[0], q2 = elems[k]->points[1];
      const double lu = geom::dist(p1, p2), lv = geom::dist(q1, q2);
      if (lv == 0) continue;
      const double dot = std::abs(((p1.x - p2.x) * (q1.x - q2.x) + (p1.y - p2.y) * (q1.y - q2.y)) / (lu * lv));
      if (dot == 0 || dot > 1 + 1e-9) continue;
      std::optional<Point> pa, pb;
      double width = -1;
      int landed = 0;
      // Both ends of the partner, moved inwards by the inset, are dropped onto this line; those
      // that land mark the ends of the stretch the two lines share.
      for (const auto& [q, other] : {std::pair{q1, q2}, std::pair{q2, q1}}) {
        const double len = geom::dist(q, other);
        const Point inner = geom::angPos(q, geom::getVectAngle(q, other), std::min(kInset, len));
        const OnSeg f = onSegment(p1, p2, inner);
        if (f.where != 0) continue;
        ++landed;
        if (!pa) pa = f.foot;
        else {
          pb = f.foot;
          width = geom::dist(inner, f.foot);
        }
        if (landed == 1) width = geom::dist(inner, f.foot);
      }
      // Neither end of the partner lands, as when the partner overhangs this line on both sides,
      // so this line's own ends are dropped onto the partner instead.
      if (landed == 0) {
        for (const Point p : {p1, p2}) {
          const OnSeg f = onSegment(q1, q2, p);
          if (f.where != 0) continue;
          if (!pa) pa = p;
          else pb = p;
          width = geom::dist(p, f.foot);
        }
      } else if (landed == 1) {
        // The lines are staggered: one end of the stretch comes from the partner, the other from
        // this line. With this line from 0 to 1000 and a partner from 400 to 2000, 300 away, the
        // partner lands at 410 and this line's end at 1000, giving a shared stretch of 590 and a
        // width of 300.
        double first = -1;
        for (const Point p : {p1, p2}) {
          const OnSeg f = onSegment(q1, q2, p);
          if (f.where != 0) continue;
          const double d = geom::dist(*pa, p);
          if (first >= 0 && d < first) continue;  // the farther end stays
          first = d;
          pb = p;
          width = geom::dist(p, f.foot);
        }
      }
      // Both ends of the stretch must exist and lie at least 1 apart, so lines that merely touch
      // end to end do not pair.
      if (pa && pb && geom::dist(*pa, *pb) >= 1 && isTickedWidth(s.widths, width)) {
        // Both numbers are added, so a pair found from either side appears twice in the result;
        // pairLines skips a partner with the same element number.
        out.push_back(list[i]);
        out.push_back(list[k]);
        break;
      }
    }
  }
  return out;
}

std::vector<ElementNo> filterCandidates(const Document& ref, const std::vector<ElementNo>& list, const PairSettings& s) {
  // Length goes first, so a line's partner must itself have passed the length test.
  return filterByPartners(ref, filterByLength(ref, list, s), s);
}

// --- Recognition -------------------------------------------------------------------------------

std::vector<PickLine> pickLines(const Document& ref, const std::vector<ElementNo>& selection) {
  std::vector<PickLine> out;
  for (const ElementNo no : selection) {
    const Element* e = ref.element(no);
    if (!e) continue;
    PickLine l;
    l.element = no;
    if (lineElement(*e)) {
      l.kind = ElementType::Line;
      l.p1 = e->points[0];
      l.p2 = e->points[1];
      // A line without length has no direction, and the parallel test and the insets need one.
      if (geom::dist(l.p1, l.p2) == 0) continue;
    } else if (arcElement(*e)) {
      const auto ends = geom::elementEndPoints(*e);
      if (!ends || !finitePoint(ends->first) || !finitePoint(ends->second)) continue;
      l.kind = ElementType::Arc;
      l.centre = e->points[0];
      l.radius = e->radius;
      l.p1 = ends->first;
      l.p2 = ends->second;
      const Point u{l.p1.x - l.centre.x, l.p1.y - l.centre.y}, w{l.p2.x - l.centre.x, l.p2.y - l.centre.y};
      // Start angle plus half the sweep, brought back under a full turn: start 350 with a sweep of
      // 40 gives 370, then 10. The middle point later stands as the outline's reference point.
      double half = e->startAngle + std::abs(geom::twoVectAngleDeg(u, w)) / 2;
      if (half > 360) half = std::abs(half - 360);
      l.mid = geom::angPos(l.centre, half, l.radius);
    } else {
      continue;
    }
    out.push_back(std::move(l));
  }
  return out;
}

void pairLines(std::vector<PickLine>& lines, std::span<const WidthRow> widths) {
  // One more than the largest ticked width, because the width test takes gaps up to 1 beyond a
  // row: 300 also accepts 300.9.
  const double e = largestTickedWidth(widths) + 1;
  BoxIndex index(std::max(4 * e, 1000.0));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const PickLine& l = lines[i];
    if (l.kind == ElementType::Line) index.add(static_cast<int>(i), pointsBox(std::array<Point, 2>{l.p1, l.p2}));
    else index.add(static_cast<int>(i), {l.centre.x - l.radius, l.centre.y - l.radius, l.centre.x + l.radius, l.centre.y + l.radius});
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Rect near = lines[i].kind == ElementType::Line
                          ? pointsBox(std::array<Point, 2>{lines[i].p1, lines[i].p2}, e)
                          : Rect{lines[i].centre.x - lines[i].radius - e, lines[i].centre.y - lines[i].radius - e,
                                 lines[i].centre.x + lines[i].radius + e, lines[i].centre.y + lines[i].radius + e};
    for (const int k : index.query(near)) {
      const auto m = static_cast<std::size_t>(k);
      // References into the list, because the end test below moves the ends of both lines and
      // later pairings work with the moved ends. The list must not grow during this loop.
      PickLine& li = lines[i];
      PickLine& lm = lines[m];
      // The same element picked twice gives two entries with one number; these must not pair with
      // each other.
      if (m == i || lm.kind != li.kind || lm.element == li.element) continue;
      double gap = 0;
      if (li.kind == ElementType::Line) {
        if (geom::chkParaPerp(li.p1, li.p2, lm.p1, lm.p2) != 0) continue;
        // The gap is taken at the partner's first end, measured to its foot on this line or to the
        // line's start when there is no foot.
        gap = geom::dist(lm.p1, onSegment(li.p1, li.p2, lm.p1).foot);
      } else {
        if (geom::dist(li.centre, lm.centre) > 1) continue;
        gap = std::abs(lm.radius - li.radius);
      }
      if (!isTickedWidth(widths, gap)) continue;
      // Each end onto the other element: beyond counts unless its foot lies within 1 of an end;
      // an end within moves onto its own element's nearest point.
      auto test = [](PickLine& self, Point& end, const PickLine& other) {
        const OnSeg f = onPick(other, end);
        int r = f.where;
        if (r == 1 && (geom::dist(f.foot, other.p1) < 1 || geom::dist(f.foot, other.p2) < 1)) r = 0;
        if (r == 0) end = onPick(self, f.foot).foot;
        return r;
      };
      // Counts how many of the four ends lie beyond the other element; two are allowed. Lines from
      // 0 to 1000 and from 400 to 2000 have two ends beyond and pair; 0 to 1000 and 2000 to 3000
      // have four and do not.
      int sum = test(lm, lm.p1, li) + test(li, li.p1, lm);
      if (sum > 2) continue;
      sum += test(lm, lm.p2, li) + test(li, li.p2, lm);
      if (sum > 2) continue;
      // Recorded on this line alone; the other line gets its entry in its own turn. A pair can
      // therefore give two nearly equal outlines, which dropNested reduces to one.
      li.partners.push_back(static_cast<int>(m));
    }
  }
}

namespace {

void finishPolygon(PairOutline& o) {
  // The boundary repeats its first corner to close the figure; the reference point is taken from
  // the first four points, without the repeat.
  o.boundary.assign(o.corners.begin(), o.corners.end());
  o.boundary.push_back(o.corners[0]);
  o.area = geom::polyArea(o.boundary);
  o.refPoint = geom::gravityPoint(std::span<const Point>(o.boundary.data(), 4));
}

}  // namespace

std::vector<PairOutline> buildOutlines(const std::vector<PickLine>& lines, std::span<const WidthRow> widths) {
  std::vector<PairOutline> out;
  for (const PickLine& i : lines) {
    for (const int mi : i.partners) {
      const PickLine& m = lines[static_cast<std::size_t>(mi)];
      if (i.kind == ElementType::Line) {
        const double len = geom::dist(i.p1, i.p2);
        // The inset stops at half the length, so on a short line the two inner points meet in the
        // middle and do not pass each other.
        const Point e1 = geom::angPos(i.p1, geom::getVectAngle(i.p1, i.p2), std::min(kInset, len / 2));
        const Point e2 = geom::angPos(i.p2, geom::getVectAngle(i.p2, i.p1), std::min(kInset, len / 2));
        const OnSeg f1 = onSegment(m.p1, m.p2, e1), f2 = onSegment(m.p1, m.p2, e2);
        std::array<Point, 4> c{};
        bool made = true;
        // In each case below, corners 0–1 and 2–3 run across the member and 1–2 along it; the axis
        // search and the end corners in convertPairs count on this order.
        if (f1.where == 0 && f2.where == 0) {
          c = {e1, f1.foot, f2.foot, e2};
        } else {
          const OnSeg g1 = onSegment(i.p1, i.p2, m.p1), g2 = onSegment(i.p1, i.p2, m.p2);
          if (f1.where == 1 && f2.where == 1) {
            // Neither inner point reaches the partner, so the partner has to lie within this line
            // and its ends set the outline.
            if (g1.where == 0 && g2.where == 0) c = {m.p1, g1.foot, g2.foot, m.p2};
            else made = false;
          } else {
            // One inner point lands, so the outline runs from there to the partner's end that
            // lands on this line. With this line from 0 to 1000 and a partner from 400 to 2000,
            // 300 above, the corners are (990,0), (990,300), (400,300) and (400,0).
            const Point e = f1.where == 0 ? e1 : e2;
            const Point f = f1.where == 0 ? f1.foot : f2.foot;
            if (g1.where != 0 && g2.where == 0) c = {e, f, m.p2, g2.foot};
            else if (g1.where == 0 && g2.where != 0) c = {e, f, m.p1, g1.foot};
            else if (g1.where == 0 && g2.where == 0) c = {m.p1, g1.foot, g2.foot, m.p2};
            else made = false;
          }
        }
        if (!made) continue;
        // An outline too narrow or too short ends the work on this line: its remaining partners
        // are not tried.
        if (geom::dist(c[0], c[1]) < kMinSide || geom::dist(c[1], c[2]) < kMinSide) break;
        PairOutline o;
        o.kind = ElementType::Polygon;
        o.corners = c;
        finishPolygon(o);
        if (!numberOk(o.area) || !finitePoint(o.refPoint)) continue;
        out.push_back(std::move(o));
      } else {
        PairOutline o;
        o.kind = ElementType::Arc;
        o.centre = i.centre;
        // Arcs may be stored so that their first ends do not face each other. If the first ends
        // are a ticked width apart they face; otherwise the partner's second end is taken as the
        // one opposite.
        const bool straight = isTickedWidth(widths, geom::dist(i.p1, m.p1));
        o.corners = {i.p1, straight ? m.p1 : m.p2, straight ? m.p2 : m.p1, i.p2};
        // The boundary as drawn: i's arc from P0 to P3, across to P2, m's arc back to P1
        // (along m as it runs), across to P0.
        appendArc(o.boundary, i.centre, i.p1, i.p2, false);
        std::vector<Point> back;
        appendArc(back, i.centre, m.p1, m.p2, false);
        // With no points there is no front or back to compare in the next step.
        if (back.empty()) continue;
        // The first arc ended at corner 3, so the way back has to begin at corner 2; entered from
        // the wrong end, the boundary would cross itself.
        if (geom::dist(back.front(), o.corners[2]) > geom::dist(back.back(), o.corners[2])) std::reverse(back.begin(), back.end());
        o.boundary.insert(o.boundary.end(), back.begin(), back.end());
        o.boundary.push_back(o.corners[0]);
        o.area = geom::polyArea(o.boundary);
        // The middle of the drawn arc, not the centre of gravity, which for a curved band can lie
        // outside the band.
        o.refPoint = i.mid;
        if (!numberOk(o.area)) continue;
        out.push_back(std::move(o));
      }
    }
  }
  return out;
}

void dropNested(std::vector<PairOutline>& outlines) {
  BoxIndex index(2000);
  for (std::size_t i = 0; i < outlines.size(); ++i)
    if (!outlines[i].boundary.empty()) index.add(static_cast<int>(i), pointsBox(outlines[i].boundary));
  for (std::size_t i = 0; i < outlines.size(); ++i) {
    PairOutline& oi = outlines[i];
    if (oi.dropped) continue;
    const Point r = oi.refPoint;
    for (const int k : index.query({r.x, r.y, r.x, r.y})) {
      const auto n = static_cast<std::size_t>(k);
      PairOutline& on = outlines[n];
      // Straight and curved outlines are not compared with each other.
      if (n == i || on.dropped || on.kind != oi.kind) continue;
      if (!geom::pointInPoly(r, on.boundary)) continue;
      // The smaller of the two goes, whichever is being looked at. With equal areas the other one
      // goes, so of two repeats the one reached first stays.
      if (on.area > oi.area) {
        oi.dropped = true;
        break;
      }
      on.dropped = true;
    }
  }
}

void findAxes(const Document& plan, std::vector<PairOutline>& outlines) {
  const auto gridLayer = plan.layerInfo(std::string(mm::kGridLineLayer));
  const auto auxLayer = plan.layerInfo(std::string(mm::kAuxLineLayer));
  for (PairOutline& o : outlines) {
    if (o.dropped) continue;
    std::vector<ElementNo> near = plan.elementsNear(pointsBox(o.boundary));
    // By element number, so when several lines qualify the lowest number becomes the axis.
    std::sort(near.begin(), near.end());
    for (const ElementNo no : near) {
      const Element* e = plan.element(no);
      // A line the grid model reads as a grid or auxiliary line (it draws them in their own
      // colours), not only the colour of grid lines.
      if (!e || !mm::GetBlineInf(plan, no)) continue;
      if (o.kind == ElementType::Arc) {
        if (!arcElement(*e) || !auxLayer || e->layer != auxLayer->number) continue;
        // A curved axis has to pass through the end side between corners 0 and 1, that is between
        // the two arcs.
        if (crossingsWithSegment(*e, o.corners[0], o.corners[1]).empty()) continue;
      } else {
        if (!lineElement(*e)) continue;
        if (!((gridLayer && e->layer == gridLayer->number) || (auxLayer && e->layer == auxLayer->number))) continue;
        // Whole degrees absorb small drawing differences: 89.6 and 90.4 both count as 90.
        const double a0 = wholeFolded(e->points[1], e->points[0]);
        const double a1 = wholeFolded(o.corners[2], o.corners[1]);
        if (std::abs(a0 - a1) >= 1) continue;
        // Two crossings mean the line enters the outline and leaves it again; one that only
        // touches a corner gives one.
        if (crossingsWithBoundary(*e, o.boundary).size() != 2) continue;
      }
      o.axis = no;
      break;
    }
    // Without an axis there is nothing to place a member on; the steps after this take a kept
    // outline to have one.
    if (o.axis == 0) o.dropped = true;
  }
}

// --- Ends ----------------------------------------------------------------------------------------

namespace {

// The two lists go together by position, and the code below takes their order as the order along
// the axis: positions s - 1 and s + 1 are read as the neighbours of s.
struct AxisPoints {
  std::vector<ElementNo> elements;
  std::vector<Point> at;
};
AxisPoints pointsOn(const Document& plan, ElementNo axis) {
  AxisPoints a;
  for (const ElementNo no : mm::GetCrospOnBline(plan, axis)) {
    const auto c = mm::GetCrospInf(plan, no);
    if (!c) continue;
    a.elements.push_back(no);
    a.at.push_back({c->X, c->Y});
  }
  return a;
}

std::size_t nearestOf(const AxisPoints& a, Point p) {
  // The list must not be empty when the result is used as a position; on a tie the earlier point
  // stays.
  std::size_t best = 0;
  for (std::size_t k = 1; k < a.at.size(); ++k)
    if (geom::dist(a.at[k], p) < geom::dist(a.at[best], p)) best = k;
  return best;
}

// The crossings C1, C2 of the axis with the outline: its first piece, else its sides P0–P1 and
// P2–P3.
std::optional<std::pair<Point, Point>> axisCrossings(const Element& axis, const PairOutline& o) {
  std::vector<Point> first;
  if (o.kind == ElementType::Polygon) {
    first = crossingsWithBoundary(axis, o.boundary);
  } else {
    Element arc;
    arc.type = ElementType::Arc;
    arc.points = {o.centre};
    arc.radius = geom::dist(o.centre, o.corners[0]);
    arc.startAngle = geom::getVectAngle(o.centre, o.corners[0]);
    arc.endAngle = geom::getVectAngle(o.centre, o.corners[3]);
    first = geom::intersectElements(axis, arc).drawn;
  }
  // The first two in the order they were found along the outline, so C1 and C2 do not follow the
  // direction of the axis.
  if (first.size() >= 2) return std::pair{first[0], first[1]};
  const auto c1 = crossingsWithSegment(axis, o.corners[0], o.corners[1]);
  const auto c2 = crossingsWithSegment(axis, o.corners[2], o.corners[3]);
  if (c1.empty() || c2.empty()) return std::nullopt;
  return std::pair{c1[0], c2[0]};
}

bool withinSegment(Point a, Point b, Point p) { return onSegment(a, b, p).where == 0; }

// The members of the kind lying on the axis, in the order met along it, with the positions of
// their two ends in the axis's points (-1 for an end off the axis).
std::vector<std::pair<int, int>> membersOnAxis(EditorContext& context, int kind, const AxisPoints& a) {
  std::vector<std::pair<int, int>> out;
  std::unordered_set<ElementNo> seen;
  const member::BuildContext build = buildContextOf(context);
  for (const ElementNo point : a.elements) {
    mm::ConnectSpartList here;
    if (!mm::GetBlnPointSpart(context.plan, context.spProperty, point, {build.markLayer}, here, true)) continue;
    const auto& lists = kind == mm::kWall ? here.WlElm : here.BmElm;
    for (const auto& side : lists)
      for (const ElementNo elm : side) {
        // A member is reached from each crossing it is connected to; the set lets it count once.
        if (!seen.insert(elm).second) continue;
        mm::SpartInf s;
        if (!mm::GetSpartInf(context.plan, context.spProperty, elm, 0, 0, s, &context.spIndex)) continue;
        std::pair<int, int> ends{-1, -1};
        for (int e = 0; e < 2; ++e) {
          const auto c = mm::GetCrospInf(context.plan, 0, s.PointNo[static_cast<std::size_t>(e)]);
          if (!c) continue;
          const auto it = std::find(a.elements.begin(), a.elements.end(), c->ElmNo);
          if (it != a.elements.end()) (e == 0 ? ends.first : ends.second) = static_cast<int>(it - a.elements.begin());
        }
        out.push_back(ends);
      }
  }
  return out;
}

}  // namespace

// Sets the outline's two ends to crossing points of its axis. On failure the ends are left
// untouched, and recognisePairs then clears them.
bool snapEndsToCrosp(EditorContext& context, const PairKind& kind, PairOutline& o) {
  const Document& plan = context.plan;
  const Element* axis = plan.element(o.axis);
  if (!axis) return false;
  const AxisPoints a = pointsOn(plan, o.axis);
  if (a.elements.size() < 2) return false;
  const auto cross = axisCrossings(*axis, o);
  if (!cross) return false;
  const auto [c1, c2] = *cross;
  std::size_t start = nearestOf(a, c1), end = nearestOf(a, c2);
  // A short outline can have both ends nearest to the same crossing s; one end then has to move to
  // a neighbour.
  if (start == end) {
    const std::size_t s = start;
    const std::size_t n = a.elements.size();
    // At either end of the axis both candidates are the single neighbour: with 3 points, s = 0
    // gives 1 and 1, s = 2 gives 1 and 1, while s = 1 gives 0 and 2. At least two points are
    // needed for this, as checked above.
    std::size_t d0 = s > 0 ? s - 1 : s + 1, d1 = s + 1 < n ? s + 1 : s - 1;
    if (d0 != d1) {
      for (const auto& [e0, e1] : membersOnAxis(context, kind.memberKind, a)) {
        if (e0 < 0 || e1 < 0) break;
        const auto lo = static_cast<std::size_t>(std::min(e0, e1)), hi = static_cast<std::size_t>(std::max(e0, e1));
        auto holds = [&](std::size_t k) { return lo <= k && k <= hi; };
        // A member of this kind already covers the stretch from s to this neighbour, so both
        // candidates become the neighbour on the other side.
        if (holds(s) && holds(d0)) {
          d0 = d1;
          break;
        }
        if (holds(s) && holds(d1)) {
          d1 = d0;
          break;
        }
      }
    }
    const Point S = a.at[s];
    // The end away from S moves: a test segment from D0 to the far crossing; when the near
    // crossing lies on it, the end goes to D1 (the segment then D1 to C1); S on the segment keeps S.
    const auto candidateFor = [&](Point far, Point near) {
      Point from = a.at[d0], to = far;
      std::size_t candidate = d0;
      if (withinSegment(from, to, near)) {
        from = a.at[d1];
        to = c1;
        candidate = d1;
      }
      return withinSegment(from, to, S) ? s : candidate;
    };
    // With candidates on both sides a second round runs, starting from the ends the first one
    // left; with a single neighbour one round is enough.
    for (int round = 0; round < (d0 != d1 ? 2 : 1); ++round) {
      const Point q = a.at[start];
      if (geom::dist(q, c2) > geom::dist(q, c1)) end = candidateFor(c2, c1);
      else start = candidateFor(c1, c2);
    }
  }
  o.ends = {a.elements[start], a.elements[end]};
  return true;
}

void removeOverlaps(const Document& plan, std::vector<PairOutline>& outlines) {
  std::map<ElementNo, std::vector<std::size_t>> byAxis;
  for (std::size_t i = 0; i < outlines.size(); ++i)
    if (!outlines[i].dropped && outlines[i].axis != 0 && outlines[i].ends[0] != 0) byAxis[outlines[i].axis].push_back(i);
  for (const auto& [axis, members] : byAxis) {
    if (members.size() < 2) continue;
    const AxisPoints a = pointsOn(plan, axis);
    auto span = [&](const PairOutline& o) -> std::optional<std::pair<std::size_t, std::size_t>> {
      const auto p = std::find(a.elements.begin(), a.elements.end(), o.ends[0]);
      const auto q = std::find(a.elements.begin(), a.elements.end(), o.ends[1]);
      if (p == a.elements.end() || q == a.elements.end()) return std::nullopt;
      const auto lo = static_cast<std::size_t>(std::min(p, q) - a.elements.begin());
      const auto hi = static_cast<std::size_t>(std::max(p, q) - a.elements.begin());
      // Both ends on one crossing give no stretch, so such an outline neither drops another nor is
      // dropped here.
      if (lo == hi) return std::nullopt;
      return std::pair{lo, hi};
    };
    for (const std::size_t i : members) {
      PairOutline& o = outlines[i];
      if (o.dropped) continue;
      const auto mine = span(o);
      if (!mine) continue;
      for (const std::size_t k : members) {
        PairOutline& other = outlines[k];
        if (k == i || other.dropped) continue;
        const auto theirs = span(other);
        if (!theirs) continue;
        const std::size_t lo = std::max(mine->first, theirs->first), hi = std::min(mine->second, theirs->second);
        // Meeting at one crossing is no overlap: stretches 0–2 and 2–4 share position 2 alone and
        // both stay, while 0–2 and 1–3 share two positions and one goes.
        if (hi < lo + 1) continue;  // fewer than two points in common
        // The larger area stays. On equal areas the outline being looked at goes, the reverse of
        // dropNested.
        if (o.area > other.area) {
          other.dropped = true;
        } else {
          o.dropped = true;
          break;
        }
      }
    }
  }
}

EndOffsets getEndOffsets(const Element& axis, double x0, double x1, Point j, Point m, double width, double outerRadius) {
  EndOffsets r;
  if (axis.type == ElementType::Arc && !axis.points.empty()) {
    // Along the radius at both ends: the outer face stays where it was drawn, the centre line
    // lies half the member's width inside it.
    const Point c = axis.points[0];
    const double off = outerRadius - axis.radius - width / 2;
    const Point pj = geom::angPos(j, geom::getVectAngle(c, j), off), pm = geom::angPos(m, geom::getVectAngle(c, m), off);
    r.dx = {pj.x - j.x, pm.x - m.x};
    r.dy = {pj.y - j.y, pm.y - m.y};
    return r;
  }
  const double a = foldedDirection(geom::getVectAngle(m, j)) + 90;
  const Point pj = geom::angPos(j, a, x0 - width / 2), pm = geom::angPos(m, a, x1 - width / 2);
  r.dx = {pj.x - j.x, pm.x - m.x};
  r.dy = {pj.y - j.y, pm.y - m.y};
  return r;
}

// --- The run -----------------------------------------------------------------------------------

Recognised recognisePairs(EditorContext& context, const PairKind& kind, const std::vector<ElementNo>& selection,
                          const PairSettings& s) {
  Recognised r;
  std::vector<PickLine> lines = pickLines(context.reference, selection);
  // Counts the picked elements, not the usable lines made from them.
  if (selection.size() < 2) {
    r.tooFew = true;
    return r;
  }
  pairLines(lines, s.widths);
  r.outlines = buildOutlines(lines, s.widths);
  // The limit cuts the list in the order it was built, before repeats are dropped, so overLimit
  // can include repeats.
  if (static_cast<int>(r.outlines.size()) > kMaxOutlines) {
    r.overLimit = static_cast<int>(r.outlines.size()) - kMaxOutlines;
    r.outlines.resize(kMaxOutlines);
  }
  dropNested(r.outlines);
  findAxes(context.plan, r.outlines);
  for (PairOutline& o : r.outlines)
    if (!o.dropped && !snapEndsToCrosp(context, kind, o)) o.ends = {0, 0};
  removeOverlaps(context.plan, r.outlines);
  std::erase_if(r.outlines, [](const PairOutline& o) { return o.dropped; });
  return r;
}

PairRun convertPairs(EditorContext& context, const PairKind& kind, const std::vector<ElementNo>& selection,
                     const ConvertTables& tables, const PairSettings& s) {
  PairRun run;
  Recognised rec = recognisePairs(context, kind, selection, s);
  run.tooFew = rec.tooFew;
  run.tally.overLimit = rec.overLimit;
  run.reached = static_cast<int>(rec.outlines.size());
  const auto list = sectionListOfKind(kind.memberKind);
  // A kind without a section list ends here: nothing is made, but the counts from the recognition
  // are returned.
  if (!list) return run;
  const auto& entries = context.data.sections[static_cast<std::size_t>(*list)];
  auto entryAt = [&](int idx) -> const start::SectionEntry* {
    return idx >= 0 && static_cast<std::size_t>(idx) < entries.size() ? &entries[static_cast<std::size_t>(idx)] : nullptr;
  };
  const Document& plan = context.plan;
  for (PairOutline& o : rec.outlines) {
    if (o.ends[0] == 0 || o.ends[1] == 0) {
      ++run.tally.unrecognised;
      continue;
    }
    const Element* axis = plan.element(o.axis);
    const auto ends = axis ? geom::elementEndPoints(*axis) : std::nullopt;
    const auto cj = mm::GetCrospInf(plan, o.ends[0]), cm = mm::GetCrospInf(plan, o.ends[1]);
    if (!axis || !ends || !cj || !cm) {
      ++run.tally.failed;
      continue;
    }
    auto& P = o.corners;
    // P0–P1 and P2–P3 across the member.
    const double a0 = foldedDirection(geom::getVectAngle(ends->second, ends->first));
    const double a1 = foldedDirection(geom::getVectAngle(P[1], P[0]));
    double w = geom::dist(P[0], P[1]);
    // Corners 0–1 run along the axis here, so the corners shift by one to bring the end sides back
    // to 0–1 and 2–3. With sides of 5000 along and 300 across, the width becomes 300.
    if (o.kind == ElementType::Polygon && std::abs(a0 - a1) < 1) {
      w = geom::dist(P[1], P[2]);
      P = {P[1], P[2], P[3], P[0]};
    }
    // Pattern 0 looks for the storey's first section within 1 of the measured width, 2 asks for an
    // undefined section, and other values use the chosen one. A negative index means no section
    // from the list.
    int lt = s.convert.pattern == 2 ? -1 : s.convert.chosen;
    if (s.convert.pattern == 0) {
      lt = -1;
      for (const int idx : tables.floorSections)
        if (const auto* e = entryAt(idx); e && std::abs(entrySize(*e, 0) - w) < 1) {
          lt = idx;
          break;
        }
    }
    if (lt < 0 && s.convert.noUndefined) {
      ++run.tally.noSection;
      continue;
    }
    // Declared outside the branch because the build context below holds a pointer to it during
    // MakeSpart.
    std::optional<start::SectionEntry> undefined;
    double width = w;
    if (lt < 0) {
      // The storey's first entry gives the depth (beams); the lists stay as they are.
      double depth = 0;
      if (!tables.floorSections.empty())
        if (const auto* first = entryAt(tables.floorSections.front())) depth = entrySize(*first, 1);
      undefined = undefinedSection(kind.memberKind, kind.undefinedCode, w, depth);
    } else if (const auto* e = entryAt(lt)) {
      // The section's own width replaces the measured one, so the offsets fit the member actually
      // placed: a drawn 299.6 matched to a 300 section uses 300.
      width = entrySize(*e, 0);
    } else {
      ++run.tally.failed;
      continue;
    }
    // Start J and end M: by x when they differ by more than 1, else by y.
    Point J{cj->X, cj->Y}, M{cm->X, cm->Y};
    ElementNo je = o.ends[0], me = o.ends[1];
    int jid = cj->PointNo, mid = cm->PointNo;
    const bool byX = std::abs(J.x - M.x) > 1;
    if (byX ? M.x < J.x : M.y < J.y) {
      // Position, element number and point number of an end belong together and are swapped
      // together.
      std::swap(J, M);
      std::swap(je, me);
      std::swap(jid, mid);
    }
    // A corner of each end across the member.
    Point k0, k1;
    if (std::abs(P[1].x - P[2].x) > 1) {
      // The end side with the smaller x gives k0, to go with J, and the other gives k1, to go with
      // M; at both ends the corner with the larger y is taken, so both distances refer to the same
      // face.
      const bool first23 = P[2].x < P[0].x;
      const Point a = first23 ? P[2] : P[0], b = first23 ? P[3] : P[1];
      const Point c = first23 ? P[0] : P[2], d = first23 ? P[1] : P[3];
      k0 = a.y >= b.y ? a : b;
      k1 = c.y >= d.y ? c : d;
    } else {
      // An upright member is ordered by y in the same way, and the corner with the smaller x is
      // taken at both ends.
      const bool first23 = P[2].y < P[0].y;
      const Point a = first23 ? P[2] : P[0], b = first23 ? P[3] : P[1];
      const Point c = first23 ? P[0] : P[2], d = first23 ? P[1] : P[3];
      k0 = a.x <= b.x ? a : b;
      k1 = c.x <= d.x ? c : d;
    }
    const double outer =
        o.kind == ElementType::Arc ? std::max({geom::dist(o.centre, P[0]), geom::dist(o.centre, P[1])}) : 0;
    const EndOffsets off = getEndOffsets(*axis, distanceToAxis(*axis, k0), distanceToAxis(*axis, k1), J, M, width, outer);
    if (!numberOk(off.dx[0]) || !numberOk(off.dx[1]) || !numberOk(off.dy[0]) || !numberOk(off.dy[1]) || !numberOk(width)) {
      ++run.tally.failed;
      continue;
    }
    mm::SpPutInf put;
    put.Line.PointNo = {jid, mid};
    put.Line.EndX = off.dx;
    put.Line.EndY = off.dy;
    put.LineElm = o.axis;
    put.PointElm = {static_cast<mm::I4>(je), static_cast<mm::I4>(me)};
    // -999 goes together with the section override set below; otherwise the index points into the
    // section list and the override is null.
    put.ListIdx = static_cast<mm::I2>(undefined ? -999 : lt);
    mm::BuildContext build = buildContextOf(context);
    build.sectionOverride = undefined ? &*undefined : nullptr;
    const int made = mm::MakeSpart(build, kind.memberKind, put);
    if (made == 0) {
      ++run.tally.made;
      // Counted in addition to made, so undefinedMade is a part of made and not a separate group.
      if (undefined) ++run.tally.undefinedMade;
    } else if (made == 1) {
      ++run.tally.occupied;
    } else {
      ++run.tally.failed;
    }
  }
  return run;
}

}  // namespace planeditor::model::reference
