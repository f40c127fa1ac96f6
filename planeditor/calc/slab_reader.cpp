/*
 * Works out what a placed slab's entry needs beyond its edges and corners: side lines, the beams
 * and slabs at its sides, the footings under it and its plan size. completeSlab does this on a
 * copy of the entry, walking the edges once, then taking the size from rectSlabSpans or
 * freeSlabSize and, for a base slab, handing the copy to slabOverlaps before writing it back. Edge
 * j runs between corners j and j + 1 throughout. Positions in a grid line's list of intersections,
 * not coordinates, decide whether a member lies on an edge.
 */
#include "planeditor/calc/slab_reader.h"

#include <algorithm>
#include <cmath>

#include "planeditor/calc/free_slab.h"
#include "planeditor/calc/slab_overlap.h"
#include "planeditor/calc/span_slabs.h"
#include "planeditor/model/plan_files/file_io.h"
#include "platform/cad/geom.h"

namespace planeditor::calc {

namespace mm = model::member;

namespace {

namespace geom = platform::cad::geom;
using platform::cad::Point;

// Gives -1 when the intersection is not on the line; callers test for it after sorting a pair,
// when the lower one shows it for both.
int positionOnLine(const tbl::BlineEntry& b, int crosp) {
  const auto it = std::find(b.points.begin(), b.points.end(), crosp);
  return it == b.points.end() ? -1 : static_cast<int>(it - b.points.begin());
}

// The X pair (least, greatest x) and the Y pair (greatest, least y) of a rectangle's edge lines.
void boundingLines(const tbl::CalcTables& tables, tbl::SlabCalcEntry& s) {
  std::array<int, 2> x{-1, -1}, y{-1, -1};
  auto line = [&](int l) -> const tbl::BlineEntry& { return tables.blines[static_cast<std::size_t>(l)]; };
  for (const int l : s.edgeLines) {
    const tbl::BlineEntry& b = line(l);
    if (alongX(b.kind)) {
      // The first line fills both places and later ones push the ends outward: x1 values of 0,
      // 6000 and 3000 leave the lines at 0 and 6000. Equal values keep the earlier line.
      if (x[0] < 0) x = {l, l};
      else if (b.x1 < line(x[0]).x1) x[0] = l;
      else if (b.x1 > line(x[1]).x1) x[1] = l;
    } else if (alongY(b.kind)) {
      if (y[0] < 0) y = {l, l};
      else if (b.y1 > line(y[0]).y1) y[0] = l;
      else if (b.y1 < line(y[1]).y1) y[1] = l;
    }
  }
  // A direction with a single line keeps it in the first place only, so that one line is not taken
  // for two sides.
  if (x[0] == x[1]) x[1] = -1;
  if (y[0] == y[1]) y[1] = -1;
  // The sides are filed as least x, greatest x, least y, greatest y; the Y pair is held the other
  // way round, hence the swap.
  s.sideLines = {x[0], x[1], y[1], y[0]};
}

// Files the first isolated footing at the intersection once when the footing slab's top (its
// level text below the storey height) lies within the footing's depth above its bottom.
void footingUnder(const CalcRun& run, int floor, int crosp, tbl::SlabCalcEntry& s) {
  if (crosp < 0) return;
  const auto i = run.tables.spartAtCrosp(floor, model::member::kFoundation, crosp);
  // Neighbouring edges share a corner, so the same footing is met more than once.
  if (!i || std::find(s.footings.begin(), s.footings.end(), *i) != s.footings.end()) return;
  const auto& ft = run.tables.floor(floor)->foundations.at(static_cast<std::size_t>(*i));
  const double h = run.data.floors.at(static_cast<std::size_t>(floor)).height;
  using model::plan_files::leadingNumber;
  // With a storey height of 4000, a footing level of -1500 and a slab level of -200, bottom is
  // 2500 and top 3800. A depth of 1400 reaches 3900 and files the footing; 1200 reaches 3700 and
  // does not.
  const double bottom = leadingNumber(ft.rec.Point.SL) + h;
  const double top = h - std::abs(leadingNumber(s.rec.SL));
  const model::start::SectionEntry* sec = sectionAt(run.data, model::start::kFootingList, ft.h.sectionIndex);
  // Without a section the depth is 0, and the test below cannot hold.
  const double depth = sec ? footingDepth(*sec) : 0;
  if (bottom < top && top <= bottom + depth) s.footings.push_back(*i);
}

double sectionWidth(const CalcRun& run, int list, int index) {
  const model::start::SectionEntry* e = sectionAt(run.data, list, index);
  // A missing section gives width 0, so the span is then measured to the member's axis.
  return e ? sizeAt(*e, 0) : 0;
}

}  // namespace

// A line of constant x runs along y, but counts as an X line because two of them bound the x span.
bool alongX(int kind) { return mm::isConstantX(kind); }
bool alongY(int kind) { return mm::isConstantY(kind); }

bool isRectSlab(const tbl::SlabCalcEntry& s) { return s.rec.SlabType == 0 || s.rec.SlabType == 1; }

// Measures the clear span in each direction between the supports on the first two edges of that
// direction.
std::optional<std::pair<double, double>> rectSlabSpans(const CalcRun& run, int kind, int floor,
                                                       const tbl::SlabCalcEntry& s) {
  const tbl::FloorSpartTable* t = run.tables.floor(floor);
  if (!t || s.corners.size() != s.edgeLines.size() + 1) return std::nullopt;
  // The sides along x (constant x) and along y, each with its edge's corners.
  std::vector<std::pair<int, std::array<int, 2>>> xs, ys;
  for (std::size_t j = 0; j < s.edgeLines.size(); ++j) {
    const int l = s.edgeLines[j];
    const int kindOfLine = run.tables.blines[static_cast<std::size_t>(l)].kind;
    auto& sides = alongX(kindOfLine) ? xs : ys;
    // Lines of neither direction, for which sides was set to ys above, are skipped before anything
    // is added.
    if (!alongX(kindOfLine) && !alongY(kindOfLine)) continue;
    if (sides.size() < 2) sides.push_back({l, {s.corners[j], s.corners[j + 1]}});
  }
  if (xs.size() < 2 || ys.size() < 2) return std::nullopt;
  struct Support {
    Point a, b;
    double half = 0;
  };
  auto support = [&](const std::pair<int, std::array<int, 2>>& side) {
    const tbl::BlineEntry& g = run.tables.blines[static_cast<std::size_t>(side.first)];
    Support grid{{g.x1, g.y1}, {g.x2, g.y2}, 0};
    // With this setting the grid lines themselves are the supports, with no width to take off.
    if (s.rec.PutType == 1) return grid;
    struct Kind {
      int kind, list;
    };
    // The order is a preference: the first kind with a member on the edge supplies the support,
    // even when one of a later kind lies nearer to the grid line.
    std::vector<Kind> kinds;
    if (kind == model::member::kBaseFloor) kinds.push_back({model::member::kAreaFoundation, model::start::kContFootingList});
    kinds.push_back({model::member::kBeam, model::start::kBmList});
    // Walls measured to their core are not taken as supports.
    if (s.rec.ConWl != 1) kinds.push_back({model::member::kWall, model::start::kWalList});
    for (const Kind& k : kinds) {
      std::optional<Support> best;
      double bestDistance = 0;
      for (const int i : membersAlongSpan(run.tables, k.kind, floor, side.first, side.second[0], side.second[1])) {
        const tbl::SpartCalcHeader* h = t->header(k.kind, i);
        const model::member::SpLineInf* line = nullptr;
        if (k.kind == model::member::kBeam) line = &t->beams.at(static_cast<std::size_t>(i)).rec.Line;
        else if (k.kind == model::member::kWall) line = &t->walls.at(static_cast<std::size_t>(i)).rec.Line;
        else line = &t->areaFoundations.at(static_cast<std::size_t>(i)).rec.Line;
        // Members of another line, or without both intersections, cannot support this side.
        if (!h || h->line != side.first || h->crosp1 < 0 || h->crosp2 < 0) continue;
        const auto& c1 = run.tables.crosps[static_cast<std::size_t>(h->crosp1)];
        const auto& c2 = run.tables.crosps[static_cast<std::size_t>(h->crosp2)];
        const Point a{c1.x + line->EndX[0], c1.y + line->EndY[0]}, b{c2.x + line->EndX[1], c2.y + line->EndY[1]};
        const auto foot = geom::footOnLine(grid.a, grid.b, a);
        const double d = foot ? geom::dist(a, foot->point) : 0;
        // Among members of one kind the one whose first end lies nearest to the grid line wins; on
        // a tie the earlier stays.
        if (!best || d < bestDistance) {
          best = Support{a, b, sectionWidth(run, k.list, h->sectionIndex) / 2};
          bestDistance = d;
        }
      }
      if (best) return *best;
    }
    return grid;
  };
  // Takes the distance from the second support's first end square to the first support's line,
  // less half of each width: axes 6000 apart with widths 400 and 300 leave 6000 - 200 - 150 =
  // 5650.
  auto span = [&](const auto& sides) {
    const Support first = support(sides[0]), second = support(sides[1]);
    const auto foot = geom::footOnLine(first.a, first.b, second.a);
    const double d = foot ? geom::dist(second.a, foot->point) : 0;
    return d - first.half - second.half;
  };
  double x = span(xs), y = span(ys);
  if (s.rec.FlrTyp == 1) {
    using model::plan_files::leadingNumber;
    // A sloped slab is measured along its slope in one direction only: levels 700 apart over a
    // span of 2400 give 2500.
    const double rise = std::abs(leadingNumber(s.rec.SlopeSL[0]) - leadingNumber(s.rec.SlopeSL[1]));
    if (s.rec.SlopeFrm == 1) x = geom::roundOff(std::sqrt(rise * rise + x * x), 1);
    else y = geom::roundOff(std::sqrt(rise * rise + y * y), 1);
  }
  return std::pair{x, y};
}

namespace {
// Walked by the beam loop for an edge that is no bounding side or has a corner off its line.
const std::vector<int> kNoEntries;
}  // namespace

bool completeSlab(CalcRun& run, int kind, int floor, int index) {
  tbl::FloorSpartTable* t = run.tables.floor(floor);
  if (!t) return false;
  auto& list = kind == model::member::kBaseFloor ? t->baseFloors : t->floors;
  if (index < 0 || index >= static_cast<int>(list.size())) return false;
  // The work is done on a copy, so a return of false leaves the stored entry as it was.
  tbl::SlabCalcEntry s = list[static_cast<std::size_t>(index)];
  if (!s.h.placed || s.corners.size() != s.edgeLines.size() + 1) return false;
  const bool base = kind == model::member::kBaseFloor;
  // Everything derived is cleared first, so completing a slab again does not keep old finds or add
  // to its volumes.
  s.sideLines = s.sideBeams = s.sideNeighbours = {-1, -1, -1, -1};
  s.sideAnchors = {0, 0, 0, 0};
  s.sideNames = {};
  s.dim1 = s.dim2 = 0;
  s.sizeOpen = false;
  // Base slabs get one place per edge, other slabs none; the places are written only in the base
  // branch below.
  s.edgeAreaFootings.assign(base ? s.edgeLines.size() : 0, -1);
  s.footings.clear();
  s.pieces.clear();
  s.footingVolume = s.areaFootingVolume = 0;
  const bool rect = isRectSlab(s);
  // boundingLines returns nothing, so the comma makes the rectangle's case true; for a free slab
  // the names are filed only if its side lines were found.
  if (rect ? (boundingLines(run.tables, s), true) : freeSideLines(run.tables, s)) {
    for (std::size_t side = 0; side < 4; ++side)
      if (s.sideLines[side] >= 0) s.sideNames[side] = run.tables.blines[static_cast<std::size_t>(s.sideLines[side])].name;
  }
  for (std::size_t j = 0; j < s.edgeLines.size(); ++j) {
    const int l = s.edgeLines[j];
    const tbl::BlineEntry& b = run.tables.blines[static_cast<std::size_t>(l)];
    const int a = s.corners[j], z = s.corners[j + 1];
    int pa = positionOnLine(b, a), pb = positionOnLine(b, z);
    // Once sorted, pa alone shows whether either corner is missing from the line.
    if (pa > pb) std::swap(pa, pb);
    const auto sideIt = std::find(s.sideLines.begin(), s.sideLines.end(), l);
    // This is 4 for an edge that is no side line, and is used as an index only where bounding
    // holds.
    const std::size_t side = static_cast<std::size_t>(sideIt - s.sideLines.begin());
    // Only a rectangle's sides get their beams and the slabs across them.
    const bool bounding = rect && sideIt != s.sideLines.end();
    // The first beam on the line overlapping the edge by some span; a line with a beam a span
    // holds beams beside the edge before the edge's own.
    for (const int i : bounding && pa >= 0 ? membersOnLine(run.tables, model::member::kBeam, floor, l) : kNoEntries) {
      const auto& h = t->beams[static_cast<std::size_t>(i)].h;
      int qa = positionOnLine(b, h.crosp1), qb = positionOnLine(b, h.crosp2);
      if (qa > qb) std::swap(qa, qb);
      // Touching at one intersection is no overlap: for an edge from position 1 to 2, a beam from
      // 0 to 1 is passed over and one from 1 to 3 is taken.
      if (qa < 0 || qa == qb || !(pa < qb && qa < pb)) continue;
      s.sideBeams[side] = i;
      break;
    }
    if (base && pa >= 0) {
      // The first continuous footing covering the edge whole takes the side beam's place; its
      // ends are taken along the line, whichever way it was drawn.
      for (const int i : membersOnLine(run.tables, model::member::kAreaFoundation, floor, l)) {
        const auto& h = t->areaFoundations[static_cast<std::size_t>(i)].h;
        int qa = positionOnLine(b, h.crosp1), qb = positionOnLine(b, h.crosp2);
        if (qa > qb) std::swap(qa, qb);
        // Here the whole edge must be covered: for an edge from 1 to 3, a footing from 0 to 3
        // counts and one from 1 to 2 does not.
        if (qa < 0 || qa == qb || qa > pa || qb < pb) continue;
        s.edgeAreaFootings[j] = i;
        if (bounding) s.sideBeams[side] = -1;
        break;
      }
      // Intersections between the corners are tried too, since a footing may stand midway along an
      // edge.
      for (int p = pa; p <= pb; ++p) footingUnder(run, floor, b.points[static_cast<std::size_t>(p)], s);
    }
    if (!bounding) continue;
    // Slabs of the kind across the edge: those on the other side of it from this one.
    const auto across = spanSlabs(run.drawing, run.tables, kind, floor, l, a, z, true);
    if (!across) continue;
    // The slab's own side is recognised by its id. If it is not found on a numbered side, nothing
    // can be said to lie across from it, and the side keeps no neighbour.
    int own = -1;
    for (const SpanSlab& r : *across)
      if (r.slab >= 0 && list[static_cast<std::size_t>(r.slab)].h.id == s.h.id) own = r.side;
    if (own < 1) continue;
    int count = 0;
    for (const SpanSlab& r : *across) {
      if (r.slab < 0 || r.side == own || r.side == 0) continue;
      // Only the first slab across is filed; any further one just raises the count that sets the
      // anchor mark.
      if (count++ == 0) s.sideNeighbours[side] = r.slab;
    }
    if (count > 1) s.sideAnchors[side] = 1;
  }
  if (rect) {
    if (const auto spans = rectSlabSpans(run, kind, floor, s)) {
      s.dim1 = geom::round5(spans->first);
      s.dim2 = geom::round5(spans->second);
    }
  } else if (const auto size = freeSlabSize(run, kind, floor, s)) {
    s.dim1 = size->first;
    s.dim2 = size->second;
  } else {
    // Written with no plan size, and the slab named among the failures.
    s.sizeOpen = true;
    s.dim1 = s.dim2 = 0;
  }
  // Must follow the edge loop, which files the footings it measures. Its result is not tested:
  // what was found before a failure is written back with the rest.
  if (base) slabOverlaps(run, floor, s);
  if (kind == model::member::kFloor) t->floors[static_cast<std::size_t>(index)] = s;
  else t->baseFloors[static_cast<std::size_t>(index)] = s;
  return true;
}

}  // namespace planeditor::calc
