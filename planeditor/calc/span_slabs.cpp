#include "planeditor/calc/span_slabs.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace planeditor::calc {

namespace {

using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
namespace geom = platform::cad::geom;

std::vector<Point> endPoints(const Element& e) {
  if (e.type == ElementType::Arc && !e.points.empty()) {
    const Point c = e.points[0];
    return {geom::angPos(c, e.startAngle, e.radius), geom::angPos(c, e.endAngle, e.radius)};
  }
  if (e.points.empty()) return {};
  return {e.points.front(), e.points.back()};
}

bool nearAnEnd(const Element& e, Point p, double tolerance) {
  for (const Point q : endPoints(e))
    if (geom::dist(p, q) <= tolerance) return true;
  return false;
}

Point at(const tbl::CalcTables& t, int crosp) {
  const auto& c = t.crosps[static_cast<std::size_t>(crosp)];
  return {c.x, c.y};
}

bool hasArcEdge(const tbl::CalcTables& t, const tbl::SlabCalcEntry& slab) {
  for (const int l : slab.edgeLines)
    if (l < 0 || l >= static_cast<int>(t.blines.size()) || t.blines[static_cast<std::size_t>(l)].kind == 5) return true;
  return false;
}

bool boxHoldsAny(const std::vector<Point>& corners, const tbl::CalcTables& t, const std::vector<int>& points,
                 double margin) {
  double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Point& c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  for (const int p : points) {
    const Point q = at(t, p);
    if (q.x >= x0 - margin && q.x <= x1 + margin && q.y >= y0 - margin && q.y <= y1 + margin) return true;
  }
  return false;
}

}  // namespace

bool isCrospOnElement(const platform::cad::Document& drawing, const tbl::CalcTables& tables, ElementNo element,
                      int crosp) {
  const Element* e = drawing.element(element);
  if (!e || crosp < 0 || crosp >= static_cast<int>(tables.crosps.size())) return false;
  const Point p = at(tables, crosp);
  const auto foot = geom::nearestOnElement(*e, p);
  if (!foot) return false;
  if (foot->where == 0) return geom::dist(foot->point, p) < 1;
  return nearAnEnd(*e, p, 5);
}

std::optional<std::vector<SpanSlab>> spanSlabs(const platform::cad::Document& drawing, const tbl::CalcTables& tables,
                                               int kind, int floor, int line, int first, int second, bool all) {
  const tbl::FloorSpartTable* t = tables.floor(floor);
  if ((kind != 3 && kind != 4) || !t) return std::nullopt;
  const std::vector<tbl::SlabCalcEntry>& slabs = kind == 3 ? t->baseFloors : t->floors;
  std::vector<SpanSlab> out;
  const std::vector<int> span = tables.spanCrosp(line, first, second);
  if (span.empty()) return out;
  std::vector<int> inTable;
  for (const int p : span)
    if (p >= 0) inTable.push_back(p);

  for (int s = 0; s < static_cast<int>(slabs.size()); ++s) {
    const tbl::SlabCalcEntry& slab = slabs[static_cast<std::size_t>(s)];
    if (slab.corners.size() < 2) continue;
    std::vector<Point> polygon;
    for (std::size_t k = 0; k + 1 < slab.corners.size(); ++k) polygon.push_back(at(tables, slab.corners[k]));
    polygon.push_back(polygon.front());
    // Straight edges run between the corners, so a slab whose corners' box (widened by the
    // tolerances) holds none of the span's points counts none of them.
    if (!inTable.empty() && !hasArcEdge(tables, slab) && !boxHoldsAny(polygon, tables, inTable, 6)) continue;
    std::set<ElementNo> used;
    std::vector<int> counted;
    for (const int p : inTable) {
      const Point q = at(tables, p);
      bool counts = geom::pointInPoly(q, polygon);
      for (std::size_t k = 0; !counts && k < slab.elements.size(); ++k) {
        if (used.count(slab.elements[k])) continue;
        const Element* e = drawing.element(slab.elements[k]);
        const auto foot = e ? geom::nearestOnElement(*e, q) : std::nullopt;
        if (!foot) continue;
        const double d = geom::dist(foot->point, q);
        if ((foot->where == 0 && d < 1) || (foot->where != 0 && d <= 5 && nearAnEnd(*e, q, 5))) {
          counts = true;
          used.insert(slab.elements[k]);
        }
      }
      if (counts) counted.push_back(p);
    }
    if (counted.size() == inTable.size()) {
      bool alongAnEdge = false;
      for (const ElementNo e : slab.elements) {
        int on = 0;
        for (const int p : inTable) on += isCrospOnElement(drawing, tables, e, p);
        if (on >= 2) alongAnEdge = true;
      }
      if (!alongAnEdge) {
        out.push_back({s, 0, 0, 0});
        if (!all) return out;
      }
    } else if (all && counted.size() >= 2) {
      bool enters = counted.size() > 2;
      if (!enters) {
        const Point a = at(tables, counted[0]), b = at(tables, counted[1]);
        const double length = geom::dist(a, b);
        const double angle = geom::getVectAngle(a, b);
        for (double step = 0; step <= length && !enters; step += 50)
          enters = drawing.pointInElements(slab.elements, geom::angPos(a, angle, step), 0);
      }
      if (enters) {
        Element poly;
        poly.type = ElementType::Polygon;
        poly.closed = true;
        poly.points.assign(polygon.begin(), polygon.end() - 1);
        const auto area = geom::areaOfElement(poly);
        out.push_back({s, 3, area ? area->centre.x : 0, area ? area->centre.y : 0});
      }
    }
  }

  // Slabs lying along the span: an edge on the span's line sharing two of its points.
  for (int s = 0; s < static_cast<int>(slabs.size()); ++s) {
    const tbl::SlabCalcEntry& slab = slabs[static_cast<std::size_t>(s)];
    const std::size_t n = slab.edgeLines.size();
    if (slab.corners.size() != n + 1) continue;
    for (std::size_t k = 0; k < n; ++k) {
      if (slab.edgeLines[k] != line) continue;
      const std::vector<int> edge = tables.spanCrosp(line, slab.corners[k], slab.corners[k + 1 == n ? 0 : k + 1]);
      int common = 0;
      Point sort{};
      for (const int p : edge) {
        if (p < 0 || std::find(inTable.begin(), inTable.end(), p) == inTable.end()) continue;
        const Point q = at(tables, p);
        if (common == 0 || (std::abs(q.y - sort.y) <= 1 ? q.x < sort.x : q.y > sort.y)) sort = q;
        if (++common == 2) break;
      }
      if (common < 2) continue;
      Point ref{slab.textX, slab.textY};
      const Point p1 = at(tables, inTable.front()), p2 = at(tables, inTable.size() > 1 ? inTable[1] : inTable.front());
      if (slab.elements.size() > 4) {
        const Point last = at(tables, inTable.back());
        const Point mid{(p1.x + last.x) / 2, (p1.y + last.y) / 2};
        const double normal = geom::getVectAngle(p1, last) + 90;
        for (const double offset : {100.0, -100.0}) {
          const Point q = geom::angPos(mid, normal, offset);
          if (drawing.pointInElements(slab.elements, q, 0)) {
            ref = q;
            break;
          }
        }
      }
      for (SpanSlab& r : out)
        if (r.slab == s && (r.side == 0 || r.side == 3)) r = {-1, -1, r.sortX, r.sortY};
      out.push_back({s, sideOfSpan(p1, p2, ref), sort.x, sort.y});
      break;
    }
  }

  // Least sort point first: ascending y (tolerance 1), then x.
  tbl::pickLeast(out, [](const SpanSlab& r) { return std::pair{r.sortY, r.sortX}; }, 1.0);
  return out;
}

SlabSides slabSides(const std::vector<SpanSlab>& slabs) {
  SlabSides out;
  for (const SpanSlab& r : slabs) {
    if (r.side == 0) return {r.slab, r.slab};
    if (r.side == 1 && out.right < 0) out.right = r.slab;
    if (r.side == 2 && out.left < 0) out.left = r.slab;
    if (out.left >= 0 && out.right >= 0) break;
  }
  return out;
}

std::vector<int> membersAlongSpan(const tbl::CalcTables& tables, int kind, int floor, int line, int first, int second) {
  const tbl::FloorSpartTable* t = tables.floor(floor);
  if (!t) return {};
  auto headers = [&]() -> std::vector<const tbl::SpartCalcHeader*> {
    std::vector<const tbl::SpartCalcHeader*> out;
    auto take = [&out](const auto& list) {
      for (const auto& e : list) out.push_back(&e.h);
    };
    switch (kind) {
      case model::member::kAreaFoundation: take(t->areaFoundations); break;
      case model::member::kBeam: take(t->beams); break;
      case model::member::kWall: take(t->walls); break;
      case model::member::kParapet: take(t->parapets); break;
      default: break;
    }
    return out;
  }();
  const std::vector<int> span = tables.spanCrosp(line, first, second);
  std::vector<std::pair<int, int>> keyed;  // (key, entry)
  // A member's span lies within its line's points: a line sharing fewer than two of them with
  // the span has no member along it, so its members' spans are not walked.
  std::vector<int> lineShares(tables.blines.size(), -1);
  auto shares = [&](int l) {
    if (l < 0 || l >= static_cast<int>(lineShares.size())) return 0;
    int& n = lineShares[static_cast<std::size_t>(l)];
    if (n < 0) {
      n = 0;
      const auto& pts = tables.blines[static_cast<std::size_t>(l)].points;
      for (const int p : span) n += p >= 0 && std::find(pts.begin(), pts.end(), p) != pts.end() ? 1 : 0;
    }
    return n;
  };
  for (std::size_t i = 0; i < headers.size(); ++i) {
    const tbl::SpartCalcHeader& h = *headers[i];
    if (shares(h.line) < 2) continue;
    const std::vector<int> own = tables.spanCrosp(h.line, h.crosp1, h.crosp2);
    int shared = 0, key = -1;
    for (std::size_t k = 0; k < span.size(); ++k) {
      if (span[k] < 0 || std::find(own.begin(), own.end(), span[k]) == own.end()) continue;
      if (shared++ == 0) key = static_cast<int>(k);
    }
    if (shared >= 2) keyed.emplace_back(key, static_cast<int>(i));
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> out;
  for (const auto& [key, i] : keyed) out.push_back(i);
  return out;
}

}  // namespace planeditor::calc
