/*
 * Measures in plan what a footing slab has in common with the footings below and beside it.
 * slabOverlaps drives the work: slabOutline turns the slab's edges into a ring and collects the
 * beams and continuous footings along them, each footing's outline is cut against that ring, the
 * beams are taken out of the cut, and what remains becomes piece sizes and volumes. Results are
 * added to the slab entry, so its footings must be filed, and its pieces and volumes cleared,
 * beforehand. The drawing and the tables are only read.
 */
#include "planeditor/calc/slab_overlap.h"

#include <algorithm>
#include <cmath>

#include "planeditor/calc/arc_edges.h"
#include "planeditor/calc/span_slabs.h"
#include "planeditor/model/plan_files/file_io.h"
#include "platform/cad/geom.h"

namespace planeditor::calc {

namespace {

namespace geom = platform::cad::geom;
using model::plan_files::leadingNumber;
using platform::cad::BooleanOp;
using platform::cad::Element;
using platform::cad::ElementType;
using platform::cad::Point;
using platform::cad::Polygon;
using platform::cad::PolygonSet;

// Drops the repeated closing point, so that a rectangle counts four corners, which is what
// pieceDimensions tests for.
Polygon open(Polygon p) {
  if (p.size() > 1 && p.front() == p.back()) p.pop_back();
  return p;
}

// Ties go to the even digit: 12.25 becomes 122.5, then 122, and gives 12.2.
double roundTenth(double v) { return geom::roundHalfEven(v * 10) / 10; }

struct Segment {
  Point a, b;
};

Point joint(const Segment& s, const Segment& n) {
  if (const auto p = geom::segmentIntersection(s.a, s.b, n.a, n.b)) return *p;
  if (const auto p = geom::lineIntersection(s.a, s.b, n.a, n.b)) return *p;
  // Reached only when not even the lines cross. With s from (0, 0) to (5000, 0) and n from (5000,
  // 200) to (9000, 200), da is about 5004 and db is 200, so the corner is s.b; a tie gives s.b
  // too.
  const double da = std::min(geom::dist(s.a, n.a), geom::dist(s.a, n.b));
  const double db = std::min(geom::dist(s.b, n.a), geom::dist(s.b, n.b));
  return da < db ? s.a : s.b;
}

// The axis ends of a line member: its intersections plus its end offsets.
std::optional<Segment> axis(const CalcRun& run, const tbl::SpartCalcHeader& h, const model::member::SpLineInf& line) {
  // A negative number means the end has no intersection, so both are tested before either is
  // looked up.
  if (h.crosp1 < 0 || h.crosp2 < 0) return std::nullopt;
  const Point c1 = crospAt(run, h.crosp1), c2 = crospAt(run, h.crosp2);
  return Segment{{c1.x + line.EndX[0], c1.y + line.EndY[0]}, {c2.x + line.EndX[1], c2.y + line.EndY[1]}};
}

// The footing's plan outline: the polygon figure of its group.
std::optional<Polygon> footingOutline(const CalcRun& run, const std::string& group) {
  for (const auto no : run.drawing.groupElements(group)) {
    const Element* e = run.drawing.element(no);
    if (e && e->type == ElementType::Polygon && e->points.size() >= 3) return open(e->points);
  }
  return std::nullopt;
}

// Cuts the beams out one after another, keeping only the largest ring after each cut. A strip 2000
// long crossed by a 400 wide beam 600 from its end falls into 600 and 1000, and the 1000 part goes
// on to the next beam. With no beam to cut, the piece comes back as given, several rings and holes
// included.
PolygonSet subtractBeams(const CalcRun& run, int floor, PolygonSet piece, const std::vector<int>& beams,
                         double extension) {
  for (const int b : beams) {
    if (piece.empty()) break;
    const auto band = memberFootprint(run, floor, model::member::kBeam, b, extension);
    // A beam without a footprint takes nothing away; the piece stays as it was.
    if (!band) continue;
    const auto left = largestRing(platform::cad::polygonBoolean(piece, {open(*band)}, BooleanOp::Difference));
    piece = left ? PolygonSet{*left} : PolygonSet{};
  }
  return piece;
}

}  // namespace

Polygon joinSegments(const std::vector<std::array<Point, 2>>& segments) {
  Polygon out;
  // Vertex k lies between segment k and the next; the modulo pairs the last segment with the
  // first, which closes the ring without repeating a point.
  for (std::size_t k = 0; k < segments.size(); ++k) {
    const auto& s = segments[k];
    const auto& n = segments[(k + 1) % segments.size()];
    out.push_back(joint({s[0], s[1]}, {n[0], n[1]}));
  }
  return out;
}

double signedArea(const Polygon& p) {
  double a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point& u = p[i];
    // The wrap closes an open ring; on a closed one it adds a zero term, so both forms give the
    // same area.
    const Point& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

std::optional<Polygon> largestRing(const PolygonSet& set) {
  // Holes have negative area and are passed over, so a ring with a hole in it is returned filled.
  // Of equal rings the first stays.
  std::optional<Polygon> best;
  for (const Polygon& p : set)
    if (p.size() >= 3 && signedArea(p) > 0 && (!best || signedArea(p) > signedArea(*best))) best = p;
  return best;
}

double footingDepth(const model::start::SectionEntry& s) { return sizeAt(s, 4); }
double areaFootingDepth(const model::start::SectionEntry& s) { return sizeAt(s, 2); }

std::optional<Polygon> memberFootprint(const CalcRun& run, int floor, int kind, int index, double extension,
                                       std::array<int, 2> endCrosps) {
  const tbl::FloorSpartTable* t = run.tables.floor(floor);
  const tbl::SpartCalcHeader* h = t ? t->header(kind, index) : nullptr;
  // The lists below are indexed without a check of their own, so the header must have been found
  // first.
  if (!h) return std::nullopt;
  const auto i = static_cast<std::size_t>(index);
  const model::member::SpLineInf* line = nullptr;
  int list = 0;
  if (kind == model::member::kBeam) {
    line = &t->beams[i].rec.Line;
    list = model::start::kBmList;
  } else if (kind == model::member::kWall) {
    line = &t->walls[i].rec.Line;
    list = model::start::kWalList;
  } else if (kind == model::member::kAreaFoundation) {
    line = &t->areaFoundations[i].rec.Line;
    list = model::start::kContFootingList;
  } else {
    return std::nullopt;
  }
  const model::start::SectionEntry* sec = sectionAt(run.data, list, h->sectionIndex);
  // The ends are replaced on a copy, so the table keeps the member's own. The member's end offsets
  // are still added to a replaced intersection.
  tbl::SpartCalcHeader at = *h;
  if (endCrosps[0] >= 0) at.crosp1 = endCrosps[0];
  if (endCrosps[1] >= 0) at.crosp2 = endCrosps[1];
  const auto ends = axis(run, at, *line);
  if (!sec || !ends) return std::nullopt;
  // A straight member is drawn by one figure on the storey's element layer, a curved one by two arcs.
  const int elementLayer = run.data.floors.at(static_cast<std::size_t>(floor)).markLayerNo + 1;
  std::vector<platform::cad::ElementNo> figures;
  for (const auto no : run.drawing.groupElements(h->groupName)) {
    const Element* e = run.drawing.element(no);
    if (e && e->layer == elementLayer && e->type != ElementType::Group) figures.push_back(no);
  }
  // A member with no figure on that layer has no footprint, even when its axis and section are
  // known.
  if (figures.empty()) return std::nullopt;
  if (figures.size() > 1) return arcFootprint(run.drawing, figures);
  const double w = sizeAt(*sec, 0) / 2;
  const double theta = geom::getVectAngle(ends->a, ends->b);
  // An axis from (0, 0) to (6000, 0) with width 400 and extension 500 runs from (-500, 0) to
  // (6500, 0), and its corners lie 200 to either side.
  const Point a = geom::angPos(ends->a, theta + 180, extension), b = geom::angPos(ends->b, theta, extension);
  const Point first = geom::angPos(a, theta + 90, w);
  return Polygon{first, geom::angPos(b, theta + 90, w), geom::angPos(b, theta - 90, w), geom::angPos(a, theta - 90, w),
                 first};
}

std::optional<SlabOutline> slabOutline(const CalcRun& run, int floor, const tbl::SlabCalcEntry& s) {
  const tbl::FloorSpartTable* t = run.tables.floor(floor);
  // Edge j runs from corners[j] to corners[j + 1], so there must be one corner more than there are
  // edges.
  if (!t || s.corners.size() != s.edgeLines.size() + 1) return std::nullopt;
  SlabOutline out;
  std::vector<std::array<Point, 2>> segments;
  for (std::size_t j = 0; j < s.edgeLines.size(); ++j) {
    const int l = s.edgeLines[j];
    const tbl::BlineEntry& line = run.tables.blines.at(static_cast<std::size_t>(l));
    const int c1 = s.corners[j], c2 = s.corners[j + 1];
    if (c1 < 0 || c2 < 0) return std::nullopt;
    const Point first = crospAt(run, c1), second = crospAt(run, c2);
    // The members are looked for between the corners taken in the line's order.
    const auto& p1 = run.tables.crosps[static_cast<std::size_t>(c1)];
    const auto& p2 = run.tables.crosps[static_cast<std::size_t>(c2)];
    // An edge whose corners differ by less than 1 in y is ordered by x, otherwise by y: from
    // (6000, 0) to (0, 0) the corners are swapped for the search, while first and second keep the
    // slab's order.
    const bool byX = std::abs(p1.y - p2.y) < 1;
    const bool swap = byX ? p2.x < p1.x : p2.y < p1.y;
    const int lo = swap ? c2 : c1, hi = swap ? c1 : c2;
    // A footing found along two edges is listed once; twice would add its volume twice.
    for (const int f : membersAlongSpan(run.tables, model::member::kAreaFoundation, floor, l, lo, hi))
      if (std::find(out.areaFootings.begin(), out.areaFootings.end(), f) == out.areaFootings.end())
        out.areaFootings.push_back(f);
    bool beam = false;
    for (const int b : membersAlongSpan(run.tables, model::member::kBeam, floor, l, lo, hi)) {
      const auto& e = t->beams.at(static_cast<std::size_t>(b));
      if (e.h.line != l) continue;
      const auto ends = axis(run, e.h, e.rec.Line);
      if (!ends) continue;
      if (line.kind == kArcLine) {
        // The beam's radius is measured from the line's centre to its first end, so an offset beam
        // bends the outline at its own distance, not the grid arc's.
        appendArc(segments, arcEdgePoints(line, first, second, geom::dist({line.cx, line.cy}, ends->a)), 0);
      } else {
        // A beam may be drawn against the slab's direction; its ends are turned so that the
        // segment starts at the one nearer the edge's first corner.
        const bool nearFirst = geom::dist(ends->a, first) <= geom::dist(ends->b, first);
        segments.push_back(nearFirst ? std::array{ends->a, ends->b} : std::array{ends->b, ends->a});
      }
      out.beams.push_back(b);
      beam = true;
    }
    // Only an edge without a usable beam falls back to the grid line itself.
    if (!beam && line.kind == kArcLine) appendArc(segments, arcEdgePoints(line, first, second, line.radius), 0);
    else if (!beam) segments.push_back({first, second});
  }
  // Fewer than three segments cannot enclose an area.
  if (segments.size() < 3) return std::nullopt;
  out.points = joinSegments(segments);
  return out;
}

std::pair<double, double> pieceDimensions(const Polygon& piece) {
  const Polygon p = open(piece);
  const double area = geom::polyArea(p);
  // The product of the two numbers is still the area: 2500000 gives 2500 and 1000.
  if (p.size() != 4) return {area / 1000, 1000};
  double along0 = 0, along90 = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    const Point a = p[k], b = p[(k + 1) % 4];
    double d = geom::getVectAngle(a, b);
    // Opposite sides are folded onto one direction: 270 becomes 90, and 359.7 becomes 179.7 and
    // then 0.
    if (d >= 180) d -= 180;
    if (std::abs(d - 180) < 1) d = 0;
    if (d == 0) along0 = geom::dist(a, b);
    else if (std::abs(d - 90) < 1) along90 = geom::dist(a, b);
    else return {area / 1000, 1000};
  }
  return {along0, along90};
}

bool slabOverlaps(const CalcRun& run, int floor, tbl::SlabCalcEntry& s) {
  const tbl::FloorSpartTable* t = run.tables.floor(floor);
  const auto outline = t ? slabOutline(run, floor, s) : std::nullopt;
  if (!outline) return false;
  const PolygonSet slab{outline->points};
  const double top = leadingNumber(s.rec.SL);
  for (const int i : s.footings) {
    const auto& ft = t->foundations.at(static_cast<std::size_t>(i));
    const auto own = footingOutline(run, ft.h.groupName);
    const model::start::SectionEntry* sec = sectionAt(run.data, model::start::kFootingList, ft.h.sectionIndex);
    if (!own || !sec) return false;
    // A footing with no ring inside the slab is taken with its whole outline.
    const auto inside = largestRing(platform::cad::polygonBoolean({*own}, slab, BooleanOp::Intersection));
    // The beams over it, 500 longer at both ends, are not shared.
    const PolygonSet piece = subtractBeams(run, floor, {inside.value_or(*own)}, outline->beams, 500);
    // A footing wholly under beams adds no piece, so pieces can be fewer than footings and their
    // indices need not match.
    if (piece.empty()) continue;
    const auto [d1, d2] = pieceDimensions(piece.front());
    s.pieces.push_back({roundTenth(d1), roundTenth(d2)});
    // Levels -200 for the slab and -1500 for the footing with a depth of 1400 give 200 - (1500 -
    // 1400) = 100. The volume uses the unrounded dimensions, not the tenths filed above.
    const double depth = -top - (-leadingNumber(ft.rec.Point.SL) - footingDepth(*sec));
    s.footingVolume += d1 / 1000 * (d2 / 1000) * (depth / 1000);
  }
  for (const int i : outline->areaFootings) {
    const auto& ft = t->areaFoundations.at(static_cast<std::size_t>(i));
    const model::start::SectionEntry* sec = sectionAt(run.data, model::start::kContFootingList, ft.h.sectionIndex);
    // Drawn as one figure its outline is that figure's; else the rectangle about its axis.
    std::optional<Polygon> band;
    std::vector<const Element*> figures;
    for (const auto no : run.drawing.groupElements(ft.h.groupName))
      if (const Element* e = run.drawing.element(no); e && e->type != ElementType::Group) figures.push_back(e);
    // A single figure must itself be an outline; with fewer than three points it leaves band
    // empty, and the function returns false.
    if (figures.size() == 1) {
      if (figures.front()->points.size() >= 3) band = open(figures.front()->points);
    } else {
      band = memberFootprint(run, floor, model::member::kAreaFoundation, i, 1);
    }
    if (!band || !sec) return false;
    const PolygonSet piece = subtractBeams(
        run, floor, platform::cad::polygonBoolean(slab, {open(*band)}, BooleanOp::Intersection), outline->beams, 1);
    double area = 0;
    // Signed areas let holes count against their outer rings when the cut has several.
    for (const Polygon& p : piece) area += signedArea(p);
    area = geom::roundHalfEven(area / 1000);
    // A level of -1500, a ground line of 100 and a depth of 600 give 1000. An area of 3000000 was
    // brought to 3000 above, so the volume is 3000 * 1000 * 1e-6 = 3, the same scale as the
    // isolated footings' volume.
    const double depth = std::abs(leadingNumber(ft.rec.Line.SL[0])) + run.groundLine - areaFootingDepth(*sec);
    s.areaFootingVolume += area * depth * 1e-6;
  }
  return true;
}

}  // namespace planeditor::calc
