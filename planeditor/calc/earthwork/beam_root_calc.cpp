/*
 * Writes the earthwork text for beams, with one form for beams that have a root and a short form
 * of defaults for the others. For a rooted beam, beamEndContext first finds what stands at its two
 * ends, using tables of grid lines and of the beams lying on them; beamRootLine then measures each
 * end in the drawing and fills the fields. beamRootText builds those tables once and reuses them,
 * the grid's for the whole model and the beams' for each floor. Measurements run along the beam's
 * axis, which joins the two grid points after the end offsets are added. A beam that cannot be
 * measured goes to skipped with a reason and gets no overlap lines.
 */
#include "planeditor/calc/earthwork/beam_root_calc.h"

#include <cmath>

#include "planeditor/calc/earthwork/all_root_calc.h"
#include "planeditor/calc/earthwork/area_root_calc.h"
#include "planeditor/calc/earthwork/foot_root_calc.h"
#include "planeditor/calc/kind_calculation.h"
#include "planeditor/model/earthwork/soil_standards.h"
#include "planeditor/model/plan_files/file_io.h"
#include "platform/cad/geom.h"

namespace planeditor::calc::earthwork {

namespace mm = model::member;
namespace geom = platform::cad::geom;
using platform::cad::Element;
using platform::cad::ElementType;
using platform::cad::Point;

// Foundation and ordinary codes share a kind: "FG" and "G" one, "FB" and "B" the other. 0 means
// that the code has no standard root kind, and delBeamLine then looks up no standard row.
int beamRootKind(const std::string& kindCode) {
  using model::plan_files::sameText;
  if (sameText(kindCode, "FG") || sameText(kindCode, "G")) return ew::kSoilGirderRoot;
  if (sameText(kindCode, "FB") || sameText(kindCode, "B")) return ew::kSoilSmallBeamRoot;
  return 0;
}

// The order is the rule: a column hides a crossing beam, and a beam hides a footing. beamRootLine
// uses the result both for the name at the end and to decide whether a root is there. Null when
// nothing stands at the end.
const SoilMemberEntry* BeamEndSide::first() const {
  if (column) return column;
  if (crossingBeam) return crossingBeam;
  return footing;
}

namespace {

// 1 constant X, 2 constant Y, 0 neither.
int lineDirection(int kind) {
  if (mm::isConstantX(kind)) return 1;
  if (mm::isConstantY(kind)) return 2;
  return 0;
}

// A beam on a line of neither direction counts every other line as crossing. One on a constant X
// line rejects the other constant X lines, and accepts constant Y lines and those of neither kind.
bool crossesLine(int beamLineKind, int otherKind) {
  const int d = lineDirection(beamLineKind);
  return d == 0 || lineDirection(otherKind) != d;
}

// Does not check the index; callers run validCrosp on it first.
Point crospPoint(const SoilGridLists& grid, int index) {
  const SoilCrospInf& c = grid.crosps[static_cast<std::size_t>(index)];
  return {c.x, c.y};
}

bool validCrosp(const SoilGridLists& grid, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < grid.crosps.size();
}

// The sides of a line or polyline (a closed one with its closing side).
std::vector<std::pair<Point, Point>> sidesOf(const Element& e) {
  std::vector<std::pair<Point, Point>> out;
  for (std::size_t i = 0; i + 1 < e.points.size(); ++i) out.push_back({e.points[i], e.points[i + 1]});
  // The distance test leaves out a closing side of no length, which arises when the polyline
  // already repeats its first point at the end.
  if (e.type == ElementType::Polygon && e.closed && e.points.size() > 2 &&
      geom::dist(e.points.back(), e.points.front()) > 0)
    out.push_back({e.points.back(), e.points.front()});
  return out;
}

// Angles are taken relative to the start, so an arc across 0° needs no special case: from 350° to
// 20° the span is 30, a point at 10° lies at 20 and is on it, and one at 40° lies at 50 and is
// not. Equal start and end angles give a span of 0, which is read as the whole circle.
bool onArc(const Element& arc, Point p) {
  const double span = geom::normalizeDeg(arc.endAngle - arc.startAngle);
  const double at = geom::normalizeDeg(geom::getVectAngle(arc.points[0], p) - arc.startAngle);
  return at <= span + 1e-9 || span == 0;
}

// Where the line through a and b meets the side s-t (its ends included).
std::optional<Point> lineMeetsSide(Point a, Point b, Point s, Point t) {
  const auto p = geom::lineIntersection(a, b, s, t);
  if (!p) return std::nullopt;
  const double dx = t.x - s.x, dy = t.y - s.y, len2 = dx * dx + dy * dy;
  if (len2 == 0) return std::nullopt;
  // u is the place along the side, 0 at s and 1 at t. The small tolerance keeps a line through a
  // corner from being lost to rounding on both sides that share it.
  const double u = ((p->x - s.x) * dx + (p->y - s.y) * dy) / len2;
  if (u < -1e-12 || u > 1 + 1e-12) return std::nullopt;
  return p;
}

// Where the segment a-b (or, with alongLine, the whole line through a and b) meets the element
// (lines, polylines, arcs and circles) as drawn, in the element's order, a point met twice (at a
// corner) once.
std::vector<Point> crossingsWith(const Element& e, Point a, Point b, bool alongLine = false) {
  std::vector<Point> out;
  // Compares only with the point kept last, which is enough for a corner, since the two sides
  // sharing it come one after the other.
  const auto keep = [&out](Point p) {
    if (out.empty() || geom::dist(out.back(), p) >= 1e-6) out.push_back(p);
  };
  if (e.type == ElementType::Arc || e.type == ElementType::Circle) {
    if (e.points.empty()) return out;
    // The last argument limits the hits to the segment a-b. An arc is then also checked for its
    // sweep; a circle has none to check.
    for (const Point& p : geom::lineCircleIntersections(a, b, e.points[0], e.radius, !alongLine))
      if (e.type == ElementType::Circle || onArc(e, p)) keep(p);
    return out;
  }
  for (const auto& [s, t] : sidesOf(e))
    if (const auto p = alongLine ? lineMeetsSide(a, b, s, t) : geom::segmentIntersection(s, t, a, b)) keep(*p);
  return out;
}

// The foot of p on the centre element and whether it lies within it.
geom::Foot footOnCentre(const Element& centre, Point p) {
  if (centre.type == ElementType::Arc && !centre.points.empty()) {
    const Point c = centre.points[0];
    const Point f = geom::angPos(c, geom::getVectAngle(c, p), centre.radius);
    return {f, onArc(centre, f)};
  }
  if (centre.points.size() >= 2)
    if (const auto f = geom::footOnLine(centre.points[0], centre.points[1], p)) return *f;
  return {p, true};
}

// Adding nothing but the zero case to the rounding, this returns a plain 0 where a small negative
// value would leave -0.
double wholeEven(double v) {
  const double r = geom::roundHalfEven(v);
  return r == 0 ? 0 : r;
}

// The first polyline of the member's figures.
const Element* outlineOf(const SoilCalcModel& model, const SoilMemberEntry& m) {
  for (const Element* e : model.shapesOf(m.shape, m.group))
    if (e->type == ElementType::Polygon) return e;
  return nullptr;
}

// The beam's axis: from its first grid point plus the first end's offsets to its second plus
// the second's.
std::optional<std::pair<Point, Point>> beamAxis(const SoilGridLists& grid, const SoilMemberEntry& beam) {
  if (!beam.beam || !validCrosp(grid, beam.crosp1) || !validCrosp(grid, beam.crosp2)) return std::nullopt;
  const SoilLineFacts& l = beam.beam->Line;
  const Point a = crospPoint(grid, beam.crosp1), b = crospPoint(grid, beam.crosp2);
  return std::pair<Point, Point>{{a.x + l.EndX[0], a.y + l.EndY[0]}, {b.x + l.EndX[1], b.y + l.EndY[1]}};
}

// Of the points, the nearest to p (the first on a tie).
std::optional<Point> nearestTo(const std::vector<Point>& points, Point p) {
  std::optional<Point> best;
  for (const Point& q : points)
    if (!best || geom::dist(q, p) < geom::dist(*best, p)) best = q;
  return best;
}

}  // namespace

// For each grid line, records which beam covers each place along it, so that beamAt is a plain
// lookup instead of a search through the floor's beams for each end.
BeamCrossings::BeamCrossings(const SoilLinesThrough& through, const SoilFloorLookup& lookup, std::size_t lineCount)
    : through_(through), held_(lineCount) {
  for (std::size_t li = 0; li < lineCount; ++li) {
    std::vector<const SoilMemberEntry*>& held = held_[li];
    const int line = static_cast<int>(li);
    for (const SoilMemberEntry* b : lookup.beamsOn(line)) {
      const int p1 = through.position(line, b->crosp1), p2 = through.position(line, b->crosp2);
      // A negative place means that the point is not on this line, and the beam is left out of it.
      if (p1 < 0 || p2 < 0) continue;
      // A place keeps the first beam that holds it.
      const auto hold = [&held, b](int place) {
        if (held.size() <= static_cast<std::size_t>(place)) held.resize(static_cast<std::size_t>(place) + 1, nullptr);
        if (!held[static_cast<std::size_t>(place)]) held[static_cast<std::size_t>(place)] = b;
      };
      // The ends are entered first, then the places strictly between them: a beam from place 2 to
      // place 5 holds 2, 5, 3 and 4. Places where it merely passes through are held as well, so a
      // beam ending against its middle still finds it.
      hold(p1);
      hold(p2);
      for (int place = p1 + 1; place < p2; ++place) hold(place);
    }
  }
}

// A line's list reaches only as far as the last place held on it, so a place beyond its end is an
// ordinary case and gives null, as an empty place does.
const SoilMemberEntry* BeamCrossings::beamAt(int line, int position) const {
  if (line < 0 || static_cast<std::size_t>(line) >= held_.size() || position < 0) return nullptr;
  const std::vector<const SoilMemberEntry*>& held = held_[static_cast<std::size_t>(line)];
  return static_cast<std::size_t>(position) < held.size() ? held[static_cast<std::size_t>(position)] : nullptr;
}

std::optional<BeamEndContext> beamEndContext(const SoilCalcModel& model, const SoilFloorLookup& lookup,
                                             const BeamCrossings& crossings, const SoilMemberEntry& beam) {
  const SoilLinesThrough& through = crossings.through();
  if (beam.kind != mm::kBeam || !beam.beam || !model.grid) return std::nullopt;
  const SoilGridLists& grid = *model.grid;
  // All indices are checked here once; the code below and beamRootLine use these points without
  // checking them again.
  if (!validCrosp(grid, beam.crosp1) || !validCrosp(grid, beam.crosp2) || beam.line < 0 ||
      static_cast<std::size_t>(beam.line) >= grid.blines.size())
    return std::nullopt;
  BeamEndContext c;
  c.points = {beam.crosp1, beam.crosp2};
  const SoilBlineInf& own = grid.blines[static_cast<std::size_t>(beam.line)];
  c.lineName = own.name;
  // The crossing lines through a point, in list order, with the point's place on each.
  const auto crossingLines = [&](int point) {
    std::vector<SoilLinesThrough::On> out;
    for (const SoilLinesThrough::On& on : through.at(point))
      if (on.line != beam.line && crossesLine(own.kind, grid.blines[static_cast<std::size_t>(on.line)].kind))
        out.push_back(on);
    return out;
  };
  for (int end = 0; end < 2; ++end) {
    const int k = c.points[static_cast<std::size_t>(end)];
    const std::vector<SoilLinesThrough::On> lines = crossingLines(k);
    if (!lines.empty()) c.crossingNames[static_cast<std::size_t>(end)] = grid.blines[static_cast<std::size_t>(lines.front().line)].name;
    BeamEndSide& side = c.ends[static_cast<std::size_t>(end)];
    side.column = lookup.columnAt(k);
    // A set-back column is looked for only when no column stands on the point itself.
    if (!side.column) side.column = lookup.setBackColumnEndingAt(k);
    for (const SoilLinesThrough::On& on : lines)
      if ((side.crossingBeam = crossings.beamAt(on.line, on.position))) break;
    side.footing = lookup.footingAt(k);
  }
  return c;
}

// Builds the grid and beam tables for a single beam. For many beams, build them once and call the
// form above, as beamRootText does.
std::optional<BeamEndContext> beamEndContext(const SoilCalcModel& model, const SoilFloorLookup& lookup,
                                             const SoilMemberEntry& beam) {
  if (!model.grid) return std::nullopt;
  const SoilLinesThrough through(*model.grid);
  return beamEndContext(model, lookup, BeamCrossings(through, lookup, model.grid->blines.size()), beam);
}

std::optional<BeamEndContext> beamEndContext(const SoilCalcModel& model, const SoilCalcFloor& floor,
                                             const SoilMemberEntry& beam) {
  return beamEndContext(model, SoilFloorLookup(floor), beam);
}

namespace {

// As beamCentreOffset, over the group's lines, arcs and polylines in number order.
template <class Shapes>
double centreOffset(const Shapes& shapes, Point gridPoint, Point offset) {
  const Element* outline = nullptr;
  const Element* centre = nullptr;
  std::vector<const Element*> lines;
  for (const Element* e : shapes) {
    if (!e || (e->type != ElementType::Line && e->type != ElementType::Polygon && e->type != ElementType::Arc)) continue;
    if (e->type == ElementType::Polygon) {
      if (!outline) outline = e;
    } else if (!e->visible) {
      if (!centre) centre = e;
    } else if (e->type == ElementType::Line) {
      lines.push_back(e);
    }
  }
  const Point end{gridPoint.x + offset.x, gridPoint.y + offset.y};
  double measured = 0;
  bool outside = false;
  if (outline && lines.size() <= 1) {
    // The outline polyline: where the way from the end point to its centre crosses it.
    if (lines.size() == 1) centre = lines.front();
    if (!centre || outline->points.size() < 3) return 0;
    std::vector<Point> ring = outline->points;
    const Point middle = geom::gravityPoint(ring);
    std::vector<Point> met = crossingsWith(*outline, end, middle);
    // An end point inside the outline: the way to the centre crosses nothing, and the line
    // carried on beyond its ends meets the drawn end behind the end point.
    if (met.empty()) met = crossingsWith(*outline, end, middle, true);
    if (met.empty()) return 0;
    Point near = met[0];
    // The way to the middle can cross the outline twice, at the near end and at the far one. The
    // one closer to the end point belongs to this end.
    if (met.size() > 1 && geom::dist(met[1], end) <= geom::dist(met[0], end)) near = met[1];
    const geom::Foot fe = footOnCentre(*centre, end), fn = footOnCentre(*centre, near);
    // Both points are first brought onto the centre, so a sideways shift does not count. With a
    // centre along X, an end point at (0,50) and a crossing at (120,40) give 120, not the slanted
    // distance.
    measured = geom::dist(fe.point, fn.point);
    outside = !fn.onSegment;
  } else if (!lines.empty()) {
    // The end lines of the outline: the nearer one's middle.
    if (!centre) return 0;
    const std::size_t n = std::min<std::size_t>(lines.size(), 2);
    std::optional<Point> nearest;
    // Looks at two lines at most and takes the one whose middle is nearer, so the lines may be
    // stored in either order.
    for (std::size_t i = 0; i < n; ++i) {
      const Element& l = *lines[i];
      if (l.points.size() < 2) continue;
      const Point mid{(l.points[0].x + l.points[1].x) / 2, (l.points[0].y + l.points[1].y) / 2};
      if (!nearest || geom::dist(end, mid) < geom::dist(end, *nearest)) nearest = mid;
    }
    if (!nearest) return 0;
    measured = geom::dist(end, *nearest);
    outside = !footOnCentre(*centre, *nearest).onSegment;
  } else {
    return 0;
  }
  // A drawn end 120 away gives 120 when its foot lies on the centre element and -120 when the foot
  // lies beyond it.
  return wholeEven(outside ? -measured : measured);
}

}  // namespace

// Reads the group from the drawing by name; the form below takes the member's shapes from the
// model. Both pass through centreOffset, so they follow the same rules.
double beamCentreOffset(const platform::cad::Document& soil, const std::string& group, Point gridPoint, Point offset) {
  std::vector<const Element*> shapes;
  for (const auto no : soil.groupElements(group)) shapes.push_back(soil.element(no));
  return centreOffset(shapes, gridPoint, offset);
}

double beamCentreOffset(const SoilCalcModel& model, const SoilMemberEntry& beam, Point gridPoint, Point offset) {
  return centreOffset(model.shapesOf(beam.shape, beam.group), gridPoint, offset);
}

// The distance along the beam's axis from the footing's outline to the column's, taken at the
// crossings nearest the grid point. With the footing's edge 800 from that point and the column's
// face 300 on the same side, the result is "500". An empty text means that there is nothing to
// measure, "0" that the two edges meet.
std::string beamFootJoint(const SoilCalcModel& model, const SoilMemberEntry& beam, const BeamEndContext& context,
                          int end) {
  if (!model.soil || !model.grid || (end != 0 && end != 1)) return "";
  const int k = context.points[static_cast<std::size_t>(end)];
  // The footing and the column (not a set-back column) standing on the end's grid point.
  const BeamEndSide& side = context.ends[static_cast<std::size_t>(end)];
  const SoilMemberEntry* footing = side.footing;
  const SoilMemberEntry* column = side.column && side.column->kind == mm::kPillar ? side.column : nullptr;
  if (!footing || !column || !column->pillar || !validCrosp(*model.grid, k)) return "";
  const Element* footOutline = outlineOf(model, *footing);
  const Element* colOutline = outlineOf(model, *column);
  // A round column has no polyline, so the first circle in its group with a radius above 1 serves
  // as its outline.
  if (!colOutline)
    for (const auto no : model.soil->groupElements(column->group))
      if (const Element* e = model.soil->element(no); e && e->type == ElementType::Circle && e->radius > 1) {
        colOutline = e;
        break;
      }
  const auto axis = beamAxis(*model.grid, beam);
  if (!footOutline || !colOutline || !axis || geom::dist(axis->first, axis->second) < 1) return "";
  const Point grid = crospPoint(*model.grid, k);
  const auto f = nearestTo(crossingsWith(*footOutline, axis->first, axis->second), grid);
  if (!f) return "";
  auto c = nearestTo(crossingsWith(*colOutline, axis->first, axis->second), grid);
  // When the axis misses the column's outline, the column's placed position is brought onto the
  // axis and used instead of its face.
  if (!c) {
    const Point placed{grid.x + column->pillar->Point.PosX, grid.y + column->pillar->Point.PosY};
    const auto foot = geom::footOnLine(axis->first, axis->second, placed);
    if (!foot) return "";
    c = foot->point;
  }
  const double length = wholeEven(geom::dist(*f, *c));
  return length > 0 ? plainNumber(length) : "0";
}

// The distance along the axis from the grid point to the nearest line or arc of the beam's root.
// No value means that the measurement could not be made, and beamRootLine gives up the beam; -1
// means that it was made but the axis met no such figure.
std::optional<double> beamEndToOutline(const SoilCalcModel& model, const SoilMemberEntry& beam, int end) {
  if (!model.soil || !model.grid || (end != 0 && end != 1)) return std::nullopt;
  const auto axis = beamAxis(*model.grid, beam);
  if (!axis || geom::dist(axis->first, axis->second) < 1) return std::nullopt;
  const Point grid = crospPoint(*model.grid, end == 0 ? beam.crosp1 : beam.crosp2);
  // The grid point may lie beside the axis because of the end offsets. Measuring from its foot
  // keeps the sideways part out of the distance.
  const auto foot = geom::footOnLine(axis->first, axis->second, grid);
  if (!foot) return std::nullopt;
  // The axis taken beyond the beam's ends: a root not cut back at an end reaches past the
  // beam's end by its end margin, and that end line is met only there.
  std::vector<Point> met;
  for (const Element* e : model.shapesOf(beam.rootShape, beam.rootGroup))
    if (e->type == ElementType::Line || e->type == ElementType::Arc)
      for (const Point& p : crossingsWith(*e, axis->first, axis->second, true)) met.push_back(p);
  const auto nearest = nearestTo(met, foot->point);
  return nearest ? wholeEven(geom::dist(foot->point, *nearest)) : -1.0;
}

namespace {

// The root's margins ① to ④, its ends' two changing places when its marked sides (its ends) lie
// one above the other (a root along Y): ③ ④ become the left and the right end's.
ew::SoilMargins beamLineMargins(const SoilCalcModel& model, const SoilMemberEntry& beam) {
  ew::SoilMargins m = beam.root->beam().margins;
  if (!model.soil) return m;
  std::vector<Point> middles;
  for (const Element* e : model.shapesOf(beam.rootShape, beam.rootGroup)) {
    if (e->type != ElementType::Line || e->points.size() < 2) continue;
    // The root's lines carry a side number in their user area; only the sides numbered 1 and 2 are
    // its ends.
    const int side = e->userArea.i2(0);
    if (side != 1 && side != 2) continue;
    middles.push_back({(e->points[0].x + e->points[1].x) / 2, (e->points[0].y + e->points[1].y) / 2});
  }
  if (middles.size() < 2) return m;
  Point a = middles[0], b = middles[1];
  const bool level = std::abs(a.y - b.y) < 1;
  // Sorts the two middles left to right, or bottom to top when they are not level. The angle from
  // a to b is therefore near 90 for an upright root, never near 270, and one test is enough.
  if (level ? b.x < a.x : b.y < a.y) std::swap(a, b);
  // Ends at (0,0) and (0,6000) give 90, so margins 100, 100, 300, 500 become 100, 100, 500, 300.
  // Ends at (0,0) and (6000,0) give 0 and change nothing.
  if (std::abs(geom::getVectAngle(a, b) - 90) <= 1) std::swap(m[2], m[3]);
  return m;
}

}  // namespace

// The context has to come from beamEndContext for this same beam, as its grid points are used here
// without a check. If a step fails, the whole line is given up, and nothing half filled is
// returned.
std::optional<std::string> beamRootLine(const SoilCalcModel& model, const SoilCalcFloor& floor,
                                        const SoilMemberEntry& beam, const BeamEndContext& context,
                                        std::string* reason) {
  const model::start::SectionEntry* s =
      model.data ? sectionAt(*model.data, model::start::kBmList, beam.sectionIndex) : nullptr;
  if (!s || !beam.root || !beam.beam || !model.grid) {
    if (reason) *reason = "断面未登録";
    return std::nullopt;
  }
  const SoilBeamFacts& b = *beam.beam;
  const ew::SoilBeamRootInf& r = beam.root->beam();
  // The estimator takes an end's connection type as one character and refuses the whole line
  // otherwise: a stored type of another width (-1 "none chosen", a damaged record) is named.
  for (int end = 0; end < 2; ++end)
    if (const int type = b.EndSpType[static_cast<std::size_t>(end)]; type < 0 || type > 9) {
      if (reason)
        *reason = beam.sect.Symbol + " " + (end == 0 ? "左接続タイプ" : "右接続タイプ") + " " + std::to_string(type) + " 不正";
      return std::nullopt;
    }
  SoilFields f;
  f.add("0").add(beam.sect.KindCode).add(floor.name).add(beam.sect.Symbol);
  f.add(context.lineName).add(context.crossingNames[0]).add(context.crossingNames[1]);
  f.num(sizeAt(*s, 0)).num(sizeAt(*s, 1));
  // The span between the bare grid points; the end offsets are not part of it.
  f.num(wholeEven(geom::dist(crospPoint(*model.grid, context.points[0]), crospPoint(*model.grid, context.points[1]))));
  f.num(r.depth);
  // Each end adds seven fields in a fixed order, whether or not anything stands there, so the
  // second end's fields always start at the same place.
  for (int end = 0; end < 2; ++end) {
    const BeamEndSide& side = context.ends[static_cast<std::size_t>(end)];
    const SoilMemberEntry* first = side.first();
    f.add(side.footing ? side.footing->sect.KindCode + side.footing->sect.Symbol : std::string());
    // first can also be a footing or a set-back column. Neither is named in this field, but both
    // still count for the root test below.
    f.add(first && (first->kind == mm::kPillar || first->kind == mm::kBeam) ? first->sect.KindCode + first->sect.Symbol
                                                                             : std::string());
    f.whole(b.EndSpType[static_cast<std::size_t>(end)]);
    f.num(side.footing && side.footing->hasRoot && side.footing->root ? side.footing->root->foot().depth : 0);
    const double offset = beamCentreOffset(model, beam, crospPoint(*model.grid, context.points[end]),
                                           {b.Line.EndX[static_cast<std::size_t>(end)], b.Line.EndY[static_cast<std::size_t>(end)]});
    f.num(offset);
    const std::string joint = side.footing ? beamFootJoint(model, beam, context, end) : std::string();
    f.add(joint);
    const auto reach = beamEndToOutline(model, beam, end);
    if (!reach) {
      if (reason) *reason = "根切り端部計測不可";
      return std::nullopt;
    }
    const bool rooted = (side.footing && side.footing->hasRoot) || (first && first->hasRoot);
    // What is left of the reach after the centre offset and the footing joint: a reach of 1000
    // with offset 150 and joint "500" leaves 350. It is given only where a root stands at this
    // end, otherwise 0.
    f.num(rooted ? *reach - (offset + (joint.empty() ? 0 : model::plan_files::leadingNumber(joint))) : 0);
  }
  f.num(r.thick.concThk).num(r.thick.grvThk).num(r.thick.oSizeThk).add(r.thick.notNeeded != 0 ? "1" : "0");
  // For a section height of 800, a root depth of 200, concrete 50 and gravel 100, this gives 800 -
  // 200 + 50 + 100 = 750. If the third strike is on with a thickness of 30, it becomes 780.
  double depth = sizeAt(*s, 1) - r.depth + r.thick.concThk + r.thick.grvThk;
  if (b.MStrike[2] == 1) depth += model::plan_files::leadingNumber(b.strikeThk(2));
  f.num(depth);
  for (const double m : beamLineMargins(model, beam)) f.num(m > 0 ? m : 0);
  f.add(b.Line.LineKind == mm::kAuxArc ? "1" : "0").add(r.thick.wallSymbol).add(beam.xLabel).add(beam.yLabel);
  const auto area = linearRootArea(model, beam).value_or(std::array<double, 2>{0, 0});
  f.num(area[0]).num(area[1]).whole(beam.id);
  // Four fields for each strike, used or not, to keep the columns in place. A strike that is off
  // leaves its texts empty, but its side flag is still written.
  for (std::size_t k = 0; k < 4; ++k) {
    const bool on = b.MStrike[k] == 1;
    f.add(on ? b.strikeThk(k) : std::string()).add(b.MStrikeSide[k] != 0 ? "1" : "0");
    f.add(on ? b.strikeVal1(k) : std::string()).add(on ? b.strikeVal2(k) : std::string());
  }
  f.add("").add("").add(r.allRootDiff);
  for (const ew::SoilAdjustRow& a : r.adjust) f.add(a.x).add(a.y).add(a.z);
  return f.text();
}

// The four empty texts stand where the main line has its line names and first size. Unlike the
// main line, the symbol here has the kind code in front.
std::string beamOverlapLine(const SoilCalcFloor& floor, const SoilMemberEntry& beam, const SoilRootOverlap& piece) {
  SoilFields f;
  f.add("1").add(beam.sect.KindCode).add(floor.name).add(beam.sect.KindCode + beam.sect.Symbol);
  f.add("").add("").add("").add("");
  f.num(piece.width).num(piece.length).num(piece.depth).whole(piece.shape);
  f.add(beam.xLabel).add(beam.yLabel).whole(beam.id);
  return f.text();
}

bool beamRootText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped) {
  text.clear();
  // Without the grid lists no beam has its ends' context.
  std::optional<SoilLinesThrough> through;
  if (model.grid) through.emplace(*model.grid);
  for (const SoilCalcFloor& floor : model.floors) {
    const SoilFloorLookup lookup(floor);
    std::optional<BeamCrossings> crossings;
    // Made anew for each floor because it holds that floor's beams. It also uses the grid table,
    // which is why that table is declared outside the loop.
    if (through) crossings.emplace(*through, lookup, model.grid->blines.size());
    const SoilRootIndex roots(floorRootOutlines(floor));
    for (std::size_t i = 0; i < floor.beams.size(); ++i) {
      const SoilMemberEntry& beam = floor.beams[i];
      if (!beam.hasRoot) continue;
      // The reason that holds if no context is found; beamRootLine replaces it when it is the one
      // that fails.
      std::string reason = "端部情報取得不可";
      const auto context = crossings ? beamEndContext(model, lookup, *crossings, beam) : std::nullopt;
      const auto line = context ? beamRootLine(model, floor, beam, *context, &reason) : std::nullopt;
      if (!line) {
        skipped.push_back({beam.kind, beam.id, floor.name, reason});
        continue;
      }
      text += *line + "\r\n";
      // i is the beam's place in the floor's list, by which the index finds its root, so beams
      // without a root must be counted too.
      for (const SoilRootOverlap& piece : roots.overlaps(roots.position(mm::kBeam, static_cast<int>(i))))
        text += beamOverlapLine(floor, beam, piece) + "\r\n";
    }
  }
  return true;
}

// Puts the tab before each field after the id, so this line ends without a tab, unlike the lines
// built with SoilFields.
std::string delBeamLine(const SoilCalcModel& model, const SoilMemberEntry& beam) {
  std::string line = std::to_string(beam.id);
  for (int i = 1; i <= 24; ++i) line += "\t0";
  if (const int kind = beamRootKind(beam.sect.KindCode))
    if (const model::plan_files::RootStandRow* r = model::earthwork::soilStandRow(model.stand, kind))
      line += '\t' + plainNumber(r->concThk) + '\t' + plainNumber(r->grvThk) + '\t' + plainNumber(r->oSizeThk);
  for (int i = 28; i <= 39; ++i) line += "\t0";
  return line;
}

// Takes exactly the beams that beamRootText passes over for having no root. Nothing is left out
// here, so skipped stays as it was.
bool delBeamText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped) {
  (void)skipped;
  text.clear();
  for (const SoilCalcFloor& floor : model.floors)
    for (const SoilMemberEntry& b : floor.beams)
      if (!b.hasRoot) text += delBeamLine(model, b) + "\r\n";
  return true;
}

}  // namespace planeditor::calc::earthwork
