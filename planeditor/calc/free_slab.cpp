/*
 * Finds the bounding lines, area and plan size of a free-shaped slab. freeSideLines sorts the
 * lines of the slab's edges into four sides. freeSlabArea builds an outline from the beams or
 * walls along the edges, or from the grid lines where there are none, and cuts the members'
 * footprints out of it. freeSlabSize calls it and expresses the area as two lengths whose product
 * gives it back, after stretching it for a slope. The entry's edge lines and corners must be
 * filled in beforehand.
 */
#include "planeditor/calc/free_slab.h"

#include <algorithm>
#include <cmath>

#include "planeditor/calc/arc_edges.h"
#include "planeditor/calc/slab_overlap.h"
#include "planeditor/calc/slab_reader.h"
#include "planeditor/calc/span_slabs.h"
#include "planeditor/model/plan_files/file_io.h"
#include "platform/cad/geom.h"

namespace planeditor::calc {

namespace mm = model::member;

namespace {

namespace geom = platform::cad::geom;
using model::plan_files::leadingNumber;
using platform::cad::BooleanOp;
using platform::cad::Element;
using platform::cad::ElementType;
using platform::cad::Point;
using platform::cad::Polygon;
using platform::cad::PolygonSet;

// Adds the first point again only when the ends are more than 10 apart, so that a ring's size can
// be compared whether or not it came closed.
Polygon closed(Polygon p) {
  if (p.size() > 1 && geom::dist(p.front(), p.back()) > 10) p.push_back(p.front());
  return p;
}

}  // namespace

// While lines are being sorted, a pair holding the same line twice means that only one has been
// found for that direction. The later tests rely on this, so the doubles are cleared only at the
// end.
bool freeSideLines(const tbl::CalcTables& tables, tbl::SlabCalcEntry& s) {
  std::array<int, 2> x{-1, -1}, y{-1, -1};  // x: least, greatest; y: uppermost, lowest
  auto line = [&](int l) -> const tbl::BlineEntry& { return tables.blines[static_cast<std::size_t>(l)]; };
  auto xs = [&](int l) { return std::pair{line(l).x1, line(l).x2}; };
  auto ys = [&](int l) { return std::pair{line(l).y1, line(l).y2}; };
  // Places a line by either of its ends. If the only line so far is at 2000, one running from 0 to
  // 3000 becomes the least and would also replace the greatest; notFirst prevents that and keeps
  // the line at 2000 as the greatest.
  auto fitX = [&](int l, bool notFirst) {
    if (x[0] < 0) {
      x = {l, l};
      return;
    }
    const auto [a, b] = xs(l);
    if (a < line(x[0]).x1 || b < line(x[0]).x1) x[0] = l;
    if ((a > line(x[1]).x1 || b > line(x[1]).x1) && !(notFirst && x[0] == l)) x[1] = l;
  };
  auto fitY = [&](int l, bool notFirst) {
    if (y[0] < 0) {
      y = {l, l};
      return;
    }
    const auto [a, b] = ys(l);
    if (a > line(y[0]).y1 || b > line(y[0]).y1) y[0] = l;
    if ((a < line(y[1]).y1 || b < line(y[0]).y1) && !(notFirst && y[0] == l)) y[1] = l;
  };
  // Reset first, so a false return leaves the slab without side lines and not with old ones.
  s.sideLines = {-1, -1, -1, -1};
  if (s.rec.SlabType == 2) {
    for (const int l : s.edgeLines) {
      const int k = line(l).kind;
      if (alongX(k)) {
        // Slab type 2 may have only one line of each grid direction; a second one rejects the
        // slab.
        if (x[0] >= 0) return false;
        x = {l, l};
      } else if (alongY(k)) {
        if (y[0] >= 0) return false;
        y = {l, l};
      }
    }
    const bool anyY = y[0] >= 0;
    for (const int l : s.edgeLines) {
      if (line(l).kind != mm::kAuxTwoPoint) continue;
      // The two-point lines bound whichever direction the grid lines leave open: x when a y line
      // was found, otherwise y.
      if (anyY) {
        if (x[0] < 0) {
          x = {l, l};
          continue;
        }
        const auto [a, b] = xs(l);
        if (a < line(x[0]).x1 || b < line(x[0]).x1) x[0] = l;
        else if (a > line(x[1]).x1 || b > line(x[1]).x1) x[1] = l;
      } else {
        if (y[0] < 0) {
          y = {l, l};
          continue;
        }
        const auto [a, b] = ys(l);
        if (a > line(y[0]).y1 || b > line(y[0]).y1) y[0] = l;
        else if (a < line(y[1]).y1 || b < line(y[0]).y1) y[1] = l;
      }
    }
  } else {
    int xCount = 0, yCount = 0;
    // Grid lines are placed before the others, because the counts decide which direction the
    // remaining lines have to close.
    for (const int l : s.edgeLines) {
      const tbl::BlineEntry& b = line(l);
      if (alongX(b.kind)) {
        ++xCount;
        if (x[0] < 0) x = {l, l};
        else if (b.x1 < line(x[0]).x1) x[0] = l;
        else if (b.x1 > line(x[1]).x1) x[1] = l;
      } else if (alongY(b.kind)) {
        ++yCount;
        if (y[0] < 0) y = {l, l};
        else if (b.y1 > line(y[0]).y1) y[0] = l;
        else if (b.y1 < line(y[1]).y1) y[1] = l;
      }
    }
    for (const int l : s.edgeLines) {
      const int k = line(l).kind;
      if (k == 4) {
        // With two or more y lines that direction is already bounded, so the line goes to x, and
        // the other way round below.
        if (yCount > 1) {
          fitX(l, false);
        } else if (xCount > 1) {
          fitY(l, false);
        } else if (xCount == 1 && yCount == 1) {
          // With one line of each direction, the pair still holding its line twice is filled
          // first, x before y. Once both pairs hold two different lines the loop ends.
          if (x[0] == x[1]) fitX(l, true);
          else if (y[0] == y[1]) fitY(l, true);
          else break;
        } else {
          // With at most one grid line the free places are filled in a fixed order, without
          // comparing positions.
          int* place = x[0] < 0 ? &x[0] : x[1] < 0 ? &x[1] : y[0] < 0 ? &y[0] : y[1] < 0 ? &y[1] : nullptr;
          if (!place) break;
          *place = l;
        }
      } else if (k == 5) {
        if (s.edgeLines.size() == 2) {
          if (x[0] < 0) x[0] = l;
          else y[0] = l;
        } else if (x[0] == x[1]) {
          x[1] = l;
        } else if (y[0] == y[1]) {
          y[1] = l;
        }
      }
    }
  }
  // A line found alone keeps the first place of its pair, and the second becomes -1, so that no
  // line bounds two opposite sides.
  if (x[0] == x[1]) x[1] = -1;
  if (y[0] == y[1]) y[1] = -1;
  // The y pair is turned round: the sides are stored as least x, greatest x, lowest y, uppermost
  // y.
  s.sideLines = {x[0], x[1], y[1], y[0]};
  return true;
}

std::optional<FreeArea> freeSlabArea(const CalcRun& run, int kind, int floor, const tbl::SlabCalcEntry& s) {
  const tbl::FloorSpartTable* t = run.tables.floor(floor);
  // Edge j runs from corner j to corner j + 1, so there must be one corner more than there are
  // edges.
  if (!t || s.corners.size() != s.edgeLines.size() + 1) return std::nullopt;
  struct Deduction {
    int kind, index;
    std::array<int, 2> ends;
  };
  std::vector<std::array<Point, 2>> segments;
  std::vector<Deduction> deductions;
  for (std::size_t j = 0; j < s.edgeLines.size(); ++j) {
    const int l = s.edgeLines[j];
    const tbl::BlineEntry& bl = run.tables.blines.at(static_cast<std::size_t>(l));
    const int c1 = s.corners[j], c2 = s.corners[j + 1];
    if (c1 < 0 || c2 < 0) return std::nullopt;
    const Point first = crospAt(run, c1), second = crospAt(run, c2);
    const bool byX = std::abs(first.y - second.y) < 1;
    // Orders the corners by rising x on an edge of constant y, otherwise by rising y, for the span
    // lookup. The outline itself still uses first and second in the slab's own order.
    const bool swap = byX ? second.x < first.x : second.y < first.y;
    const int lo = swap ? c2 : c1, hi = swap ? c1 : c2;
    bool found = false;
    std::vector<int> kinds{model::member::kBeam};
    // Walls are tried only where no beam is found on the edge, and not at all when ConWl is 1.
    if (s.rec.ConWl != 1) kinds.push_back(model::member::kWall);
    for (const int k : kinds) {
      for (const int i : membersAlongSpan(run.tables, k, floor, l, lo, hi)) {
        const tbl::SpartCalcHeader* h = t->header(k, i);
        if (!h || h->line != l || h->crosp1 < 0 || h->crosp2 < 0) continue;
        const model::member::SpLineInf& line = k == model::member::kBeam ? t->beams[static_cast<std::size_t>(i)].rec.Line
                                                                          : t->walls[static_cast<std::size_t>(i)].rec.Line;
        const Point c1p = crospAt(run, h->crosp1), c2p = crospAt(run, h->crosp2);
        // The member's real ends are its grid points moved by its end offsets.
        const Point a{c1p.x + line.EndX[0], c1p.y + line.EndY[0]}, b{c2p.x + line.EndX[1], c2p.y + line.EndY[1]};
        // An arc is redrawn through the member's start, at its distance from the arc's centre. A
        // straight member is turned to begin at the end nearer the edge's first corner, so the
        // segments follow one another round the outline.
        if (bl.kind == kArcLine)
          appendArc(segments, arcEdgePoints(bl, first, second, geom::dist({bl.cx, bl.cy}, a)), 1);
        else
          segments.push_back(geom::dist(a, first) <= geom::dist(b, first) ? std::array{a, b} : std::array{b, a});
        // A slab corner outside the member's span is passed on as -1.
        auto within = [&](int c) { return run.tables.isCrospOnSpan(l, h->crosp1, h->crosp2, c) ? c : -1; };
        deductions.push_back({k, i, {within(lo), within(hi)}});
        found = true;
      }
      if (found) break;
    }
    if (!found && bl.kind == kArcLine) appendArc(segments, arcEdgePoints(bl, first, second, bl.radius), 1);
    else if (!found) segments.push_back({first, second});
  }
  if (segments.size() < 3) return std::nullopt;
  Polygon polygon = joinSegments(segments);
  double extra = 0;
  // The bands are cut one after another, each from the ring the last cut left. A band that cannot
  // be made, or that would leave nothing, is passed over.
  for (const Deduction& d : deductions) {
    const auto band = memberFootprint(run, floor, d.kind, d.index, 1, d.ends);
    if (!band) continue;
    Polygon bandOpen = *band;
    bandOpen.pop_back();
    const PolygonSet left = platform::cad::polygonBoolean({polygon}, {bandOpen}, BooleanOp::Difference);
    if (left.empty()) continue;
    // The largest ring is kept; small rings of more than three corners are slivers.
    std::vector<std::pair<double, Polygon>> rings;
    for (const Polygon& p : left) {
      const Polygon c = closed(p);
      const double a = std::abs(signedArea(p));
      // The closing point counts, so a size of 4 is a triangle, which is kept however small. A
      // strip of 50 by 150 has an area of 7500 and is dropped.
      if (c.size() > 4 && a < 10000) continue;
      rings.push_back({a, p});
    }
    if (rings.empty()) continue;
    const auto best = std::max_element(rings.begin(), rings.end(),
                                       [](const auto& a, const auto& b) { return a.first < b.first; });
    double others = 0;
    for (auto it = rings.begin(); it != rings.end(); ++it)
      if (it != best) others += it->first;
    polygon = best->second;
    // Split-off parts count when together they reach a third of the largest: 3000000 beside
    // 9000000 is added, 2900000 is not. Later bands are cut only from the largest ring, not from
    // these.
    if (others >= best->first / 3) extra += others;
  }
  FreeArea out;
  out.area = geom::polyArea(polygon) + extra;
  // The index wraps round, so the edge from the last point back to the first is measured too.
  for (std::size_t k = 0; k < polygon.size(); ++k)
    out.longest = std::max(out.longest, geom::dist(polygon[k], polygon[(k + 1) % polygon.size()]));
  return out;
}

std::optional<std::pair<double, double>> freeSlabSize(const CalcRun& run, int kind, int floor,
                                                      const tbl::SlabCalcEntry& s) {
  const auto free = freeSlabArea(run, kind, floor, s);
  if (!free) return std::nullopt;
  double area = free->area;
  if (s.rec.FlrTyp == 1) {
    // The slope's factor from the outline's last edges along x and along y read before both are
    // known; no edge in the slope's direction leaves the area as it is.
    const double rise = std::abs(leadingNumber(s.rec.SlopeSL[0])) + std::abs(leadingNumber(s.rec.SlopeSL[1]));
    double a = 0, b = 0;
    for (const auto no : s.elements) {
      if (a > 0 && b > 0) break;
      const Element* e = run.drawing.element(no);
      if (!e || e->type != ElementType::Line || e->points.size() != 2) continue;
      const Point p = e->points[0], q = e->points[1];
      if (std::abs(p.x - q.x) < 1) b = geom::dist(p, q);
      else if (std::abs(p.y - q.y) < 1) a = geom::dist(p, q);
    }
    const double run1 = s.rec.SlopeFrm == 1 ? a : b;
    // Stretches the plan area to the sloping surface: a rise of 300 over a run of 400 gives 500 /
    // 400 = 1.25. The result is kept to one decimal.
    if (run1 > 0) area = geom::roundHalfEven(area * (std::sqrt(rise * rise + run1 * run1) / run1) * 10) / 10;
  }
  // The area is divided by the rounded length, so the two sizes multiply back to it: a longest
  // edge of 4000 and an area of 10000000 give 4000 and 2500. A length that rounds to 0 gives no
  // size, which also avoids dividing by it.
  const double d1 = geom::roundHalfEven(free->longest);
  if (d1 <= 0) return std::nullopt;
  return std::pair{d1, geom::round5(area / d1)};
}

}  // namespace planeditor::calc
