/*
 * Finds the slabs and line members of a storey that lie under, beside or along a span of a grid
 * line. Queries share a search index kept in the storey's table, built at the first query and
 * built again when a list's length no longer matches. The index only proposes candidates by
 * position, line or intersection; the query functions then test each against its geometry or its
 * own span. Lists in the index are kept ascending by entry number, which the queries rely on for a
 * stable order of answers.
 */
#include "planeditor/calc/span_slabs.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <unordered_map>

#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace planeditor::calc {

namespace mm = model::member;

namespace {

using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
namespace geom = platform::cad::geom;

// An arc's first point is its centre, so its ends are worked out from the angles and the radius.
// Other elements give their first and last points, and an element without points gives an empty
// list.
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

// A line number outside blines counts as an arc as well, so such a slab is asked for each span
// instead of being ruled out by a box.
bool hasArcEdge(const tbl::CalcTables& t, const tbl::SlabCalcEntry& slab) {
  for (const int l : slab.edgeLines)
    if (l < 0 || l >= static_cast<int>(t.blines.size()) || t.blines[static_cast<std::size_t>(l)].kind == mm::kAuxArc)
      return true;
  return false;
}


// The widening of a slab's corner box within which a span's point may count for it (the
// tolerances of the point tests below).
constexpr double kBoxMargin = 6;

}  // namespace

// A storey's search index (FloorSpartTable::spanIndex).
struct tbl::SpanSearchIndex {
  struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  struct Slabs {
    std::size_t count = 0;
    std::vector<Box> boxes;       // of the corners, one a slab (those with fewer than 2: none)
    std::vector<int> unboxed;     // slabs with an arc edge: every span asks them
    std::vector<int> big;         // slabs over more cells than kMostCells: every span asks them
    double x0 = 0, y0 = 0, cell = 1;
    int nx = 0, ny = 0;
    std::vector<std::vector<int>> cells;       // the slabs whose widened box meets the cell, ascending
    std::unordered_map<int, std::vector<int>> byEdgeLine;  // line: the slabs with an edge on it, ascending
    // (line, intersection): the slabs with an edge on the line through the intersection, ascending
    std::unordered_map<std::int64_t, std::vector<int>> byEdgePoint;
  };
  std::array<Slabs, 2> slabs;  // footing slabs (kind 3), floors (kind 4)
  // Per line kind (2, 7, 8, 9): the counts, and per line the entries on it, ascending.
  std::array<std::size_t, 4> memberCounts{};
  std::array<std::unordered_map<int, std::vector<int>>, 4> membersByLine;
  // Per line kind and intersection the entries whose span holds it, ascending.
  std::array<std::unordered_map<int, std::vector<int>>, 4> membersThrough;
};
using tbl::SpanSearchIndex;

namespace {

// A slab covering exactly 64 cells, such as 8 by 8, is still entered in the grid; one covering 8
// by 9 goes to the big list.
constexpr int kMostCells = 64;

std::int64_t edgePointKey(int line, int crosp) {
  return (static_cast<std::int64_t>(line) << 32) | static_cast<std::uint32_t>(crosp);
}

// The slots must follow the order of eachMemberList, because the counts and maps of the index are
// filled by one and read by the other. Callers answer -1 with an empty list.
int memberSlot(int kind) {
  switch (kind) {
    case model::member::kAreaFoundation: return 0;
    case model::member::kBeam: return 1;
    case model::member::kWall: return 2;
    case model::member::kParapet: return 3;
    default: return -1;
  }
}

// The callbacks take the list as auto, so the four lists may differ in entry type as long as each
// entry has a header h.
template <class F>
void eachMemberList(const tbl::FloorSpartTable& t, F&& f) {
  f(0, t.areaFoundations);
  f(1, t.beams);
  f(2, t.walls);
  f(3, t.parapets);
}

// The first pass fills the edge maps and the boxes and sums the box sizes; the cell width comes
// from that sum, so the grid can only be filled in a second pass.
void indexSlabs(const tbl::CalcTables& tables, const std::vector<tbl::SlabCalcEntry>& list, SpanSearchIndex::Slabs& out) {
  out.count = list.size();
  out.boxes.assign(list.size(), {});
  std::vector<int> boxed;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, extent = 0;
  for (int s = 0; s < static_cast<int>(list.size()); ++s) {
    const tbl::SlabCalcEntry& slab = list[static_cast<std::size_t>(s)];
    // Four edge lines go with five corner entries, and the last edge runs back to corner 0, not to
    // the fifth entry. A slab with other counts stays out of both edge maps and is not reported as
    // lying along a span.
    if (slab.corners.size() == slab.edgeLines.size() + 1) {
      const std::size_t n = slab.edgeLines.size();
      for (std::size_t k = 0; k < n; ++k) {
        auto& on = out.byEdgeLine[slab.edgeLines[k]];
        // Two edges of one slab may be on the same line. Since s only grows, comparing with the
        // last entry is enough to list the slab once.
        if (on.empty() || on.back() != s) on.push_back(s);
        for (const int p : tables.spanCrosp(slab.edgeLines[k], slab.corners[k], slab.corners[k + 1 == n ? 0 : k + 1])) {
          if (p < 0) continue;
          auto& through = out.byEdgePoint[edgePointKey(slab.edgeLines[k], p)];
          if (through.empty() || through.back() != s) through.push_back(s);
        }
      }
    }
    if (slab.corners.size() < 2) continue;
    // An arc can bulge beyond the box of its corners, so a box could wrongly rule the slab out.
    if (hasArcEdge(tables, slab)) {
      out.unboxed.push_back(s);
      continue;
    }
    SpanSearchIndex::Box& b = out.boxes[static_cast<std::size_t>(s)];
    const Point first = at(tables, slab.corners[0]);
    b = {first.x, first.y, first.x, first.y};
    // The last corner entry is left out, as it is from the polygon made in spanSlabs, so box and
    // polygon cover the same corners.
    for (std::size_t k = 0; k + 1 < slab.corners.size(); ++k) {
      const Point c = at(tables, slab.corners[k]);
      b.x0 = std::min(b.x0, c.x), b.x1 = std::max(b.x1, c.x);
      b.y0 = std::min(b.y0, c.y), b.y1 = std::max(b.y1, c.y);
    }
    // The first box sets the bounds; starting from 0, 0 would stretch the grid to the origin for a
    // plan drawn far from it.
    if (boxed.empty()) x0 = b.x0, y0 = b.y0, x1 = b.x1, y1 = b.y1;
    x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0), x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
    extent += std::max(b.x1 - b.x0, b.y1 - b.y0);
    boxed.push_back(s);
  }
  if (boxed.empty()) return;
  // Cells about as wide as an average slab: a span's point meets a few slabs' cells.
  out.cell = std::max(extent / static_cast<double>(boxed.size()), 2 * kBoxMargin + 1);
  out.x0 = x0 - kBoxMargin, out.y0 = y0 - kBoxMargin;
  out.nx = static_cast<int>(std::min((x1 - x0 + 2 * kBoxMargin) / out.cell, 4096.0)) + 1;
  out.ny = static_cast<int>(std::min((y1 - y0 + 2 * kBoxMargin) / out.cell, 4096.0)) + 1;
  // Very long and thin plans: fewer, wider cells rather than a grid far larger than the slabs.
  while (static_cast<double>(out.nx) * out.ny > 16.0 * static_cast<double>(boxed.size()) + 64) {
    out.cell *= 2;
    // The added 1 makes up for the rounding: 9 columns become 5 of double width, which still span
    // the old 9. The counts settle at 1 or 2, and the limit is at least 80, so the loop ends.
    out.nx = out.nx / 2 + 1, out.ny = out.ny / 2 + 1;
  }
  out.cells.assign(static_cast<std::size_t>(out.nx) * static_cast<std::size_t>(out.ny), {});
  const auto cellOf = [&](double v, double origin, int n) {
    return std::clamp(static_cast<int>(std::floor((v - origin) / out.cell)), 0, n - 1);
  };
  for (const int s : boxed) {
    const SpanSearchIndex::Box& b = out.boxes[static_cast<std::size_t>(s)];
    const int i0 = cellOf(b.x0 - kBoxMargin, out.x0, out.nx), i1 = cellOf(b.x1 + kBoxMargin, out.x0, out.nx);
    const int j0 = cellOf(b.y0 - kBoxMargin, out.y0, out.ny), j1 = cellOf(b.y1 + kBoxMargin, out.y0, out.ny);
    // This is decided before any cell is filled, so a big slab is in no cell.
    if ((i1 - i0 + 1) * (j1 - j0 + 1) > kMostCells) {
      out.big.push_back(s);
      continue;
    }
    // Cells are stored row by row, and slabsNear must use the same formula: with 5 columns, column
    // 2 of row 3 is cell 3 * 5 + 2 = 17.
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) out.cells[static_cast<std::size_t>(j) * static_cast<std::size_t>(out.nx) + static_cast<std::size_t>(i)].push_back(s);
  }
}

// Only list lengths are compared. An entry changed in place, with no change of length, does not by
// itself cause a new index.
bool indexFits(const SpanSearchIndex& x, const tbl::FloorSpartTable& t) {
  if (x.slabs[0].count != t.baseFloors.size() || x.slabs[1].count != t.floors.size()) return false;
  bool fits = true;
  eachMemberList(t, [&](int slot, const auto& list) { fits = fits && x.memberCounts[static_cast<std::size_t>(slot)] == list.size(); });
  return fits;
}

// The index is stored through a const table, so a query that only reads may still replace it.
// References into the old index must not be kept across such a call.
const SpanSearchIndex& searchIndex(const tbl::CalcTables& tables, const tbl::FloorSpartTable& t) {
  if (t.spanIndex && indexFits(*t.spanIndex, t)) return *t.spanIndex;
  auto x = std::make_shared<SpanSearchIndex>();
  indexSlabs(tables, t.baseFloors, x->slabs[0]);
  indexSlabs(tables, t.floors, x->slabs[1]);
  eachMemberList(t, [&](int slot, const auto& list) {
    x->memberCounts[static_cast<std::size_t>(slot)] = list.size();
    auto& byLine = x->membersByLine[static_cast<std::size_t>(slot)];
    auto& through = x->membersThrough[static_cast<std::size_t>(slot)];
    for (std::size_t i = 0; i < list.size(); ++i) {
      const auto& h = list[i].h;
      byLine[h.line].push_back(static_cast<int>(i));
      for (const int p : tables.spanCrosp(h.line, h.crosp1, h.crosp2)) {
        if (p < 0) continue;
        auto& at = through[p];
        // Keeps an entry from being listed twice for one intersection, which relies on i only
        // growing.
        if (at.empty() || at.back() != static_cast<int>(i)) at.push_back(static_cast<int>(i));
      }
    }
  });
  t.spanIndex = std::move(x);
  return *t.spanIndex;
}

// The slabs whose widened box may hold one of the points (or have an arc edge), ascending.
std::vector<int> slabsNear(const tbl::CalcTables& tables, const SpanSearchIndex::Slabs& x, const std::vector<int>& points) {
  // These slabs are in no cell, so they are added whatever the points are.
  std::vector<int> out(x.unboxed);
  out.insert(out.end(), x.big.begin(), x.big.end());
  if (!x.cells.empty())
    for (const int p : points) {
      const Point q = at(tables, p);
      const double fi = std::floor((q.x - x.x0) / x.cell), fj = std::floor((q.y - x.y0) / x.cell);
      // The comparison is done in doubles because casting a negative or far too large value to
      // size_t is undefined.
      if (fi < 0 || fj < 0 || fi >= x.nx || fj >= x.ny) continue;
      const auto& cell = x.cells[static_cast<std::size_t>(fj) * static_cast<std::size_t>(x.nx) + static_cast<std::size_t>(fi)];
      out.insert(out.end(), cell.begin(), cell.end());
    }
  // A slab met through several points or cells is in the list repeatedly; sorting brings the
  // repeats together for unique and restores the entry order.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// One point inside is enough. A box from 0 to 3000 in x accepts -6 to 3006, limits included, which
// is wider than the largest tolerance, 5, of the point tests in spanSlabs.
bool boxHolds(const SpanSearchIndex::Box& b, const tbl::CalcTables& t, const std::vector<int>& points) {
  for (const int p : points) {
    const Point q = at(t, p);
    if (q.x >= b.x0 - kBoxMargin && q.x <= b.x1 + kBoxMargin && q.y >= b.y0 - kBoxMargin && q.y <= b.y1 + kBoxMargin) return true;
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
  // A point 3 away from the middle of a line is refused here, while one 3 beyond its end is
  // accepted by the end test below.
  if (foot->where == 0) return geom::dist(foot->point, p) < 1;
  return nearAnEnd(*e, p, 5);
}

// Two passes build the answer. The first finds slabs whose area or elements take in the span's
// points and gives sides 0 and 3. The second finds slabs with an edge on the line, gives sides 1
// and 2, and withdraws what the first said of the same slab. Without `all`, a side 0 ends the call
// before the second pass; if there is none, sides 1 and 2 are still returned.
std::optional<std::vector<SpanSlab>> spanSlabs(const platform::cad::Document& drawing, const tbl::CalcTables& tables,
                                               int kind, int floor, int line, int first, int second, bool all) {
  const tbl::FloorSpartTable* t = tables.floor(floor);
  if (!mm::isSlabKind(kind) || !t) return std::nullopt;
  const std::vector<tbl::SlabCalcEntry>& slabs = kind == mm::kBaseFloor ? t->baseFloors : t->floors;
  std::vector<SpanSlab> out;
  const std::vector<int> span = tables.spanCrosp(line, first, second);
  if (span.empty()) return out;
  // Negative entries have no position to test. The comparisons below use the size of this list, so
  // a span of four entries with one negative needs three counted points.
  std::vector<int> inTable;
  for (const int p : span)
    if (p >= 0) inTable.push_back(p);
  const SpanSearchIndex::Slabs& index = searchIndex(tables, *t).slabs[kind == mm::kBaseFloor ? 0 : 1];

  // Straight edges run between the corners, so a slab whose corners' box (widened by the
  // tolerances) holds none of the span's points counts none of them: only the slabs whose box
  // meets the cells of the span's points are asked, in their order, and their outlines made.
  std::vector<int> asked;
  // With no point to test, none counted equals none needed, so the loop below answers side 0 for
  // slabs with two corners or more. All of them must therefore be asked, not just those near a
  // point.
  if (inTable.empty()) {
    for (int s = 0; s < static_cast<int>(slabs.size()); ++s) asked.push_back(s);
  } else {
    asked = slabsNear(tables, index, inTable);
  }
  for (const int s : asked) {
    const tbl::SlabCalcEntry& slab = slabs[static_cast<std::size_t>(s)];
    if (slab.corners.size() < 2) continue;
    // The arc test must come first: a slab with an arc edge has only the default box at 0, 0,
    // which would rule it out.
    if (!inTable.empty() && !hasArcEdge(tables, slab) && !boxHolds(index.boxes[static_cast<std::size_t>(s)], tables, inTable)) continue;
    std::vector<Point> polygon;
    for (std::size_t k = 0; k + 1 < slab.corners.size(); ++k) polygon.push_back(at(tables, slab.corners[k]));
    polygon.push_back(polygon.front());
    // Each element can count one point only, so two points on the same edge are not both counted
    // through that edge.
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
        // Two points on one element mean the span runs along that edge and not through the slab.
        // The slab is then left to the second pass, which finds its side.
        if (on >= 2) alongAnEdge = true;
      }
      if (!alongAnEdge) {
        out.push_back({s, 0, 0, 0});
        if (!all) return out;
      }
    } else if (all && counted.size() >= 2) {
      // Three counted points are enough to enter. With exactly two, the stretch between them is
      // sampled every 50 units: a length of 120 is tested at 0, 50 and 100. Without an outline
      // nothing is sampled and the slab is not reported.
      bool enters = counted.size() > 2;
      if (!enters) {
        const Point a = at(tables, counted[0]), b = at(tables, counted[1]);
        const double length = geom::dist(a, b);
        const double angle = geom::getVectAngle(a, b);
        // The slab's figure made once for the points stepped along the span.
        const auto outline = drawing.outlineOf(slab.elements, 0);
        for (double step = 0; outline && step <= length && !enters; step += 50)
          enters = geom::pointInPoly(geom::angPos(a, angle, step), *outline);
      }
      if (enters) {
        Element poly;
        poly.type = ElementType::Polygon;
        poly.closed = true;
        // The repeated first point is dropped because the closed flag already joins the ends. The
        // area's centre becomes the sort point, or 0, 0 if no area comes back.
        poly.points.assign(polygon.begin(), polygon.end() - 1);
        const auto area = geom::areaOfElement(poly);
        out.push_back({s, 3, area ? area->centre.x : 0, area ? area->centre.y : 0});
      }
    }
  }

  // Slabs lying along the span: an edge on the span's line sharing two of its points. Only the
  // slabs with an edge on the line through one of the span's points can share any.
  std::vector<int> along;
  for (const int p : inTable)
    if (const auto through = index.byEdgePoint.find(edgePointKey(line, p)); through != index.byEdgePoint.end())
      along.insert(along.end(), through->second.begin(), through->second.end());
  std::sort(along.begin(), along.end());
  along.erase(std::unique(along.begin(), along.end()), along.end());
  for (const int s : along) {
    const tbl::SlabCalcEntry& slab = slabs[static_cast<std::size_t>(s)];
    const std::size_t n = slab.edgeLines.size();
    if (slab.corners.size() != n + 1) continue;
    for (std::size_t k = 0; k < n; ++k) {
      if (slab.edgeLines[k] != line) continue;
      // The index promises only one shared point, so the edge's own intersections are walked to
      // find a second.
      const std::vector<int> edge = tables.spanCrosp(line, slab.corners[k], slab.corners[k + 1 == n ? 0 : k + 1]);
      int common = 0;
      Point sort{};
      for (const int p : edge) {
        if (p < 0 || std::find(inTable.begin(), inTable.end(), p) == inTable.end()) continue;
        const Point q = at(tables, p);
        // Of the two shared points the one with the larger y is kept, or the one with the smaller
        // x when the y values differ by at most 1. Between (500, 100) and (200, 100.5) the second
        // is kept.
        if (common == 0 || (std::abs(q.y - sort.y) <= 1 ? q.x < sort.x : q.y > sort.y)) sort = q;
        if (++common == 2) break;
      }
      if (common < 2) continue;
      Point ref{slab.textX, slab.textY};
      const Point p1 = at(tables, inTable.front()), p2 = at(tables, inTable.size() > 1 ? inTable[1] : inTable.front());
      // In an outline of more than four elements, such as an L shape, the text point can lie
      // beyond the extended line of an edge. Points 100 to either side of the span's middle are
      // tried instead, and the text point stays in use if neither is inside.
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
      // An edge along the span outweighs an earlier side 0 or 3. The old answer stays in the list
      // with slab and side -1, which slabSides passes over, so callers must expect such entries.
      for (SpanSlab& r : out)
        if (r.slab == s && (r.side == 0 || r.side == 3)) r = {-1, -1, r.sortX, r.sortY};
      // For a span from (0, 0) to (100, 0), a reference point at (50, -50) gives -5000 in
      // sideOfSpan, which is below zero and so side 1, the right.
      out.push_back({s, sideOfSpan(p1, p2, ref), sort.x, sort.y});
      break;
    }
  }

  // Least sort point first: ascending y (tolerance 1), then x.
  tbl::pickLeast(out, [](const SpanSlab& r) { return std::pair{r.sortY, r.sortX}; }, 1.0);
  return out;
}

// The order of the answers matters. Sides 1, 0 give the side 0 slab on both sides, but with 1, 2,
// 0 the walk ends at the second answer. Sides 3 and -1 change nothing.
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

// The result refers either to the shared empty list or into the storey's index, so copy it if it
// must outlast a rebuild of that index.
const std::vector<int>& membersOnLine(const tbl::CalcTables& tables, int kind, int floor, int line) {
  static const std::vector<int> none;
  const tbl::FloorSpartTable* t = tables.floor(floor);
  const int slot = memberSlot(kind);
  if (!t || slot < 0) return none;
  const auto& byLine = searchIndex(tables, *t).membersByLine[static_cast<std::size_t>(slot)];
  const auto on = byLine.find(line);
  return on == byLine.end() ? none : on->second;
}

// Candidates are found by intersection, not by line, and each one's own span is then compared with
// the asked one. A member that merely crosses the span shares one point and drops out.
std::vector<int> membersAlongSpan(const tbl::CalcTables& tables, int kind, int floor, int line, int first, int second) {
  const tbl::FloorSpartTable* t = tables.floor(floor);
  const int slot = memberSlot(kind);
  if (!t || slot < 0) return {};
  const SpanSearchIndex& index = searchIndex(tables, *t);
  const std::vector<int> span = tables.spanCrosp(line, first, second);
  // A member sharing two of the span's points has one of them in its own span: only the members
  // through one of the span's points are walked, in their order.
  const auto& through = index.membersThrough[static_cast<std::size_t>(slot)];
  std::vector<int> asked;
  for (const int p : span)
    if (p >= 0)
      if (const auto at = through.find(p); at != through.end()) asked.insert(asked.end(), at->second.begin(), at->second.end());
  std::sort(asked.begin(), asked.end());
  asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
  // Filled in the order of asked, so headers[n] and asked[n] belong to the same member.
  std::vector<const tbl::SpartCalcHeader*> headers;
  eachMemberList(*t, [&](int s, const auto& list) {
    if (s == slot)
      for (const int i : asked) headers.push_back(&list[static_cast<std::size_t>(i)].h);
  });
  std::vector<std::pair<int, int>> keyed;  // (key, entry)
  for (std::size_t n = 0; n < headers.size(); ++n) {
    const tbl::SpartCalcHeader& h = *headers[n];
    const std::vector<int> own = tables.spanCrosp(h.line, h.crosp1, h.crosp2);
    int shared = 0, key = -1;
    for (std::size_t k = 0; k < span.size(); ++k) {
      if (span[k] < 0 || std::find(own.begin(), own.end(), span[k]) == own.end()) continue;
      // The key is the position in the span, not the intersection number: for a span 4, 7, 9, 12 a
      // member through 9 and 12 gets key 2.
      if (shared++ == 0) key = static_cast<int>(k);
    }
    if (shared >= 2) keyed.emplace_back(key, asked[n]);
  }
  // A stable sort keeps members that start at the same point in ascending entry order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> out;
  for (const auto& [key, i] : keyed) out.push_back(i);
  return out;
}

}  // namespace planeditor::calc
