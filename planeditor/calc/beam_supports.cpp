/*
 * Measures beam ends against the drawn figures of a member's group. Each measurement looks up the
 * group's elements in the drawing, picks an outline, arc or centre line by type and sometimes
 * layer, intersects or projects with a temporary line, and reduces the points found to one
 * distance or edge number. The drawing is only read and nothing is kept between calls, so the
 * order of calls is free. A missing figure or crossing comes back as nullopt or nullptr, which a
 * caller can tell from a measured 0.
 */
#include "planeditor/calc/beam_supports.h"

#include <algorithm>
#include <vector>

#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace planeditor::calc {

namespace geom = platform::cad::geom;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementType;
using platform::cad::Point;

namespace {

// The crossings as drawn, then those of the extensions, at most `each` of both.
std::vector<Point> crossings(const Element& a, const Element& b, std::size_t each) {
  // The limit holds for each list separately: with `each` 2 up to four points can come back, drawn
  // ones first.
  const geom::Crossings c = geom::intersectElements(a, b);
  std::vector<Point> out(c.drawn.begin(), c.drawn.begin() + static_cast<std::ptrdiff_t>(std::min(each, c.drawn.size())));
  out.insert(out.end(), c.extended.begin(),
             c.extended.begin() + static_cast<std::ptrdiff_t>(std::min(each, c.extended.size())));
  return out;
}

// The corners of a polygon without the closing repeat of the first.
std::vector<Point> corners(const Element& e) {
  std::vector<Point> p = e.points;
  // The closing repeat would otherwise add an edge of no length and shift the count of corners
  // that footingFaceEdge wraps round.
  if (p.size() > 1 && p.front() == p.back()) p.pop_back();
  return p;
}

// Takes the first fit in group order, passing over numbers the drawing does not hold. Only
// footingSpan asks for circles, and only for the column, which may be round.
const Element* firstOf(const Document& d, const std::string& group, bool circleToo) {
  for (const auto no : d.groupElements(group)) {
    const Element* e = d.element(no);
    if (!e) continue;
    if (e->type == ElementType::Polygon && e->points.size() >= 3) return e;
    if (circleToo && e->type == ElementType::Circle && e->radius > 1) return e;
  }
  return nullptr;
}

std::optional<Point> nearestTo(const std::vector<Point>& points, Point p, bool farthest) {
  std::optional<Point> best;
  // The strict comparison keeps the earlier of two equally distant points, so a drawn crossing
  // wins a tie with an extended one.
  for (const Point& q : points)
    if (!best || (farthest ? geom::dist(q, p) > geom::dist(*best, p) : geom::dist(q, p) < geom::dist(*best, p)))
      best = q;
  return best;
}

}  // namespace

Element lineValue(Point a, Point b) {
  Element e;
  e.type = ElementType::Line;
  e.points = {a, b};
  return e;
}

const Element* beamCentre(const Document& drawing, const std::string& group, int markLayer) {
  for (const auto no : drawing.groupElements(group)) {
    const Element* e = drawing.element(no);
    // The centre line must be hidden: a visible line on the same layer is not taken for it.
    if (!e || e->visible || e->layer != markLayer) continue;
    if ((e->type == ElementType::Line && e->points.size() == 2) || (e->type == ElementType::Arc && !e->points.empty()))
      return e;
  }
  return nullptr;
}

std::optional<double> beamEndGap(const Document& drawing, const std::string& group, int markLayer, Point end) {
  const Element* centre = beamCentre(drawing, group, markLayer);
  if (!centre) return std::nullopt;
  std::vector<const Element*> polygons, lines;
  // One arc besides the centre makes the body curved, even when the group also holds a polygon.
  bool curved = false;
  for (const auto no : drawing.groupElements(group)) {
    const Element* e = drawing.element(no);
    if (!e || e == centre) continue;
    if (e->type == ElementType::Polygon) polygons.push_back(e);
    else if (e->type == ElementType::Line) lines.push_back(e);
    else if (e->type == ElementType::Arc) curved = true;
  }
  Point q;
  if (!curved && !polygons.empty()) {
    const auto area = geom::areaOfElement(*polygons.front());
    const Point g = area ? area->centre : geom::gravityPoint(polygons.front()->points);
    // An end outside a simple body crosses the near face as drawn; an end inside it meets the
    // faces only on the extended line, so both sorts of crossing are needed.
    std::vector<Point> hits = crossings(lineValue(end, g), *polygons.front(), 2);
    if (hits.empty()) return std::nullopt;
    if (hits.size() > 2) hits.resize(2);
    q = *nearestTo(hits, end, false);
  } else if (curved && lines.size() >= 2) {
    std::vector<Point> mids;
    for (std::size_t i = 0; i < 2; ++i)
      mids.push_back({(lines[i]->points[0].x + lines[i]->points[1].x) / 2,
                      (lines[i]->points[0].y + lines[i]->points[1].y) / 2});
    // The list holds two points here, so the result can be dereferenced.
    q = *nearestTo(mids, end, false);
    const auto footQ = geom::nearestOnElement(*centre, q);
    if (!footQ) return std::nullopt;
    const double gap = geom::roundHalfEven(geom::dist(end, q));
    return footQ->where == 1 ? -gap : gap;
  } else {
    return std::nullopt;
  }
  const auto footP = geom::nearestOnElement(*centre, end);
  const auto footQ = geom::nearestOnElement(*centre, q);
  if (!footP || !footQ) return std::nullopt;
  // Both points are first dropped onto the centre line, so a sideways offset does not count: with
  // the centre along y = 0, an end at (0, 40) and a face point at (150, 10) give 150.
  const double gap = geom::roundHalfEven(geom::dist(footP->point, footQ->point));
  return footQ->where == 1 ? -gap : gap;
}

std::optional<int> girderSide(const Document& drawing, const std::string& group, int elementLayer, Point axis1,
                              Point axis2, Point from, Point to) {
  std::vector<const Element*> arcs;
  const Element* outline = nullptr;
  for (const auto no : drawing.groupElements(group)) {
    const Element* e = drawing.element(no);
    if (!e || e->layer != elementLayer) continue;
    if (e->type == ElementType::Polygon) {
      outline = e;
      break;
    }
    if (e->type == ElementType::Arc && !e->points.empty()) arcs.push_back(e);
  }
  if (!arcs.empty()) {
    // Ordering by radius makes 0 the inner arc whichever was drawn first. A beam crossing both
    // arcs gets 0, since the inner one is tested first.
    if (arcs.size() >= 2 && arcs[1]->radius < arcs[0]->radius) std::swap(arcs[0], arcs[1]);
    const Element seg = lineValue(from, to);
    for (std::size_t i = 0; i < std::min<std::size_t>(arcs.size(), 2); ++i)
      if (!geom::intersectElements(seg, *arcs[i]).drawn.empty()) return static_cast<int>(i);
    return std::nullopt;
  }
  if (!outline) return std::nullopt;
  const auto f1 = geom::footOnLine(axis1, axis2, from), f2 = geom::footOnLine(axis1, axis2, to);
  if (!f1 || !f2) return std::nullopt;
  // A beam end may stop short of the girder's face. With the axis on y = 0, the face at 150 and a
  // beam from y = 200 to 5000, nothing would cross; moving the near end to y = 0 makes the segment
  // pass through the face.
  if (geom::dist(from, f1->point) < geom::dist(to, f2->point)) from = f1->point;
  else to = f2->point;
  const auto& p = outline->points;
  // Edge k joins points k - 1 and k, so a rectangle's fourth edge is reached through the closing
  // repeat of its first point.
  for (std::size_t k = 1; k < p.size(); ++k) {
    if (!geom::segmentIntersection(p[k - 1], p[k], from, to)) continue;
    return k <= 3 ? static_cast<int>(k) - 1 : 0;
  }
  return std::nullopt;
}

std::optional<int> footingFaceEdge(const Document& drawing, const std::string& footing, Point from, Point to) {
  const Element* outline = firstOf(drawing, footing, false);
  if (!outline) return std::nullopt;
  const geom::Crossings c = geom::intersectElements(lineValue(from, to), *outline);
  if (c.drawn.empty() && c.extended.empty()) return std::nullopt;
  // An extended crossing serves only when the segment itself does not reach the outline.
  const Point x = c.drawn.empty() ? c.extended.front() : c.drawn.front();
  std::vector<Point> p = corners(*outline);
  if (p.size() > 8) p.resize(8);
  for (std::size_t i = 0; i < p.size(); ++i) {
    // The edges are tried in order, so a crossing at the corner shared by edges 1 and 2 gives 1.
    const auto foot = geom::footOnLine(p[i], p[(i + 1) % p.size()], x);
    if (foot && geom::dist(foot->point, x) <= 1) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<double> footingSpan(const Document& drawing, const std::string& footing, const std::string& column,
                                  const std::string& beam, Point from, Point to, Point far) {
  const Element* f = firstOf(drawing, footing, false);
  const Element* c = column.empty() ? nullptr : firstOf(drawing, column, true);
  // The beam's outline stands in only when no column is named; a named column without an outline
  // gives nullopt.
  const Element* b = column.empty() ? firstOf(drawing, beam, false) : nullptr;
  if (!f || (!column.empty() && !c) || (column.empty() && !b)) return std::nullopt;
  const Element t = lineValue(from, to);
  const auto p1 = nearestTo(crossings(t, *f, 10), far, false);
  // Example with the far point at x = 6000: footing faces at -1000 and 1000 and column faces at
  // -300 and 300 give 1000 - 300 = 700. Without a column, beam faces at 200 and 5800 give 200, the
  // farther one, and so 800.
  const auto p2 = c ? nearestTo(crossings(t, *c, 10), far, false) : nearestTo(crossings(t, *b, 10), far, true);
  if (!p1 || !p2) return std::nullopt;
  return geom::dist(*p1, *p2);
}

}  // namespace planeditor::calc
