/*
 * Writes the earthwork text for continuous footings, in one form for those with a root and another
 * for those without. areaRootText walks the floors and puts a footing's main line first, then the
 * lines of its overlap pieces; delAreaFootingText writes a line of defaults for the footings that
 * the other one passes over. The main line gathers its measured values from three helpers:
 * centreLength reads the drawn copy, linearRootArea works from the grid points and margins, and
 * areaFootingBeam looks up the beam. Fields are positional, so a value that cannot be had is
 * written as 0 or an empty text and the ones after it keep their place. linearRootArea serves
 * beams as well.
 */
#include "planeditor/calc/earthwork/area_root_calc.h"

#include <cmath>

#include "planeditor/calc/area_foundation_calc.h"
#include "planeditor/calc/earthwork/all_root_calc.h"
#include "planeditor/calc/earthwork/foot_root_calc.h"
#include "planeditor/model/member/shape_searches.h"
#include "platform/cad/geom.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/grid/grid_geometry.h"
#include "planeditor/model/earthwork/soil_standards.h"
#include "planeditor/model/plan_files/file_io.h"

namespace planeditor::calc::earthwork {

namespace mm = model::member;

namespace {

// CalcRun needs someone to answer its questions. This one always answers that the calculation
// should not stop, so areaFoundationBeam can be called from here with nobody to ask.
struct NoQuestions : CalcQuestions {
  bool stopAfterBadPlacement(int, int, const std::string&, const std::string&) override { return false; }
};

}  // namespace

// Finds the plan table's entry with the footing's id on the same floor and lets areaFoundationBeam
// name the beam for it. Each early return gives two empty texts, which the line writers put down
// as two empty fields.
std::array<std::string, 2> areaFootingBeam(const SoilCalcModel& model, const SoilCalcFloor& floor,
                                           const SoilMemberEntry& footing) {
  std::array<std::string, 2> out;
  if (!model.data || !model.planTables || !model.plan || !model.gridModel) return out;
  const model::start::SectionEntry* s = sectionAt(*model.data, model::start::kContFootingList, footing.sectionIndex);
  if (!s || !(model::plan_files::sameText(s->text, "I") || model::plan_files::sameText(s->text, "J"))) return out;
  const tbl::FloorSpartTable* t = model.planTables->floor(floor.index);
  if (!t) return out;
  for (const tbl::AreaFoundationCalcEntry& e : t->areaFoundations) {
    if (e.h.id != footing.id) continue;
    NoQuestions questions;
    // The run is handed the local questions object, so that object is declared first and lives as
    // long as the run does.
    const CalcRun run{*model.planTables, *model.data, *model.gridModel, *model.plan, questions, {}};
    const auto [id, width] = areaFoundationBeam(run, floor.index, e);
    out = {id, width};
    // With a second section size present, only the id is reported: the width that was just found
    // is blanked again.
    if (sizeAt(*s, 1) != 0) out[1].clear();
    break;
  }
  return out;
}

namespace geom = platform::cad::geom;
using platform::cad::Element;
using platform::cad::ElementType;
using platform::cad::Point;

namespace {

Point arcPoint(const Element& arc, double angle) {
  const double r = angle * 3.14159265 / 180;
  return {arc.points[0].x + arc.radius * std::cos(r), arc.points[0].y + arc.radius * std::sin(r)};
}

// The sides in drawing order. A closed polygon gets one more side from its last point back to its
// first; with two points that would only repeat the single side.
std::vector<std::pair<Point, Point>> segmentsOf(const Element& e) {
  std::vector<std::pair<Point, Point>> out;
  for (std::size_t i = 0; i + 1 < e.points.size(); ++i) out.push_back({e.points[i], e.points[i + 1]});
  if (e.type == ElementType::Polygon && e.closed && e.points.size() > 2) out.push_back({e.points.back(), e.points.front()});
  return out;
}

// The crossings of an outline element with the centre element, in the outline's order: first
// where both meet as drawn, then where the centre carried on (its whole line, or its whole
// circle) meets the outline as drawn. The copy's centre runs between its grid points and its
// outline between its ends as placed, so an end set beyond its grid point is met only so. The
// outline is never carried on: a radial end line of a footing on an arc, carried on, would meet
// the circle again across its centre.
std::vector<Point> crossings(const Element& outline, const Element& centre) {
  std::vector<Point> met, carriedOn;
  for (const auto& [a, b] : segmentsOf(outline)) {
    if (centre.type == ElementType::Arc) {
      // The sides are tested against the full circle. A hit within the arc's sweep counts as
      // drawn, one outside it as met by the centre carried on.
      for (const Point& p : geom::lineCircleIntersections(a, b, centre.points[0], centre.radius, true))
        (model::grid::onArcSweep(centre, p) ? met : carriedOn).push_back(p);
    } else if (centre.points.size() >= 2) {
      if (const auto p = geom::segmentIntersection(a, b, centre.points[0], centre.points[1])) {
        met.push_back(*p);
      } else if (const auto q = geom::lineIntersection(a, b, centre.points[0], centre.points[1])) {
        // lineIntersection takes both lines as endless, so the foot test keeps only a point that
        // lies on the outline's own side. For a side from (0,0) to (0,100), a centre line along y
        // = 50 that stops short of it still meets it at (0,50), while one along y = 150 does not.
        if (const auto foot = geom::footOnLine(a, b, *q); foot && foot->onSegment) carriedOn.push_back(*q);
      }
    }
  }
  met.insert(met.end(), carriedOn.begin(), carriedOn.end());
  return met;
}

}  // namespace

// Sorts the group's figures by visibility: a hidden line, polygon or arc is the centre, the last
// one winning if there are several, and visible lines and polygons are the outline. Visible arcs
// are left out of both.
std::optional<double> centreLength(const platform::cad::Document& soil, const std::string& group) {
  std::vector<const Element*> outline;
  const Element* centre = nullptr;
  for (const auto no : soil.groupElements(group)) {
    const Element* e = soil.element(no);
    if (!e || (e->type != ElementType::Line && e->type != ElementType::Polygon && e->type != ElementType::Arc)) continue;
    if (!e->visible)
      centre = e;
    else if (e->type != ElementType::Arc)
      outline.push_back(e);
  }
  if (!centre || centre->points.empty()) return std::nullopt;
  std::vector<Point> held;
  // Keeps the first two crossings that lie at least 1 mm apart. Two outline lines sharing a corner
  // on the centre report that corner twice, and without the distance test it would fill both
  // places and give a length of 0.
  for (const Element* e : outline)
    for (const Point& p : crossings(*e, *centre))
      if (held.size() < 2 && (held.empty() || geom::dist(held.back(), p) >= 1)) held.push_back(p);
  if (held.size() < 2) return std::nullopt;
  if (centre->type != ElementType::Arc) return geom::dist(held[0], held[1]);
  const Point start = arcPoint(*centre, centre->startAngle);
  Point a = held[0], b = held[1];
  // An arc between two points can be measured either way round. The crossing nearer the arc's
  // start is passed first so that the length follows the arc's own direction; swapped, the call
  // could measure the rest of the circle.
  if (geom::dist(a, start) < geom::dist(b, start)) return geom::arcLength(centre->points[0], a, b);
  return geom::arcLength(centre->points[0], b, a);
}

// Works for beams and continuous footings alike: the kind decides which facts, section list, root
// record and margins are read. The member needs a root, because the margins come from it.
std::optional<std::array<double, 2>> linearRootArea(const SoilCalcModel& model, const SoilMemberEntry& m) {
  if (!model.soil || !model.data || !m.root) return std::nullopt;
  const bool beam = m.kind == mm::kBeam;
  const SoilLineFacts* line = beam ? (m.beam ? &m.beam->Line : nullptr) : (m.areaFooting ? &m.areaFooting->Line : nullptr);
  const model::start::SectionEntry* s =
      sectionAt(*model.data, beam ? model::start::kBmList : model::start::kContFootingList, m.sectionIndex);
  if (!line || !s) return std::nullopt;
  Point p1, p2;
  // The grid points from the model's lists: looking them up in the drawing walks all of it.
  const auto gridPoint = [&model](int index) -> std::optional<Point> {
    if (!model.grid || index < 0 || static_cast<std::size_t>(index) >= model.grid->crosps.size()) return std::nullopt;
    const SoilCrospInf& c = model.grid->crosps[static_cast<std::size_t>(index)];
    return Point{c.x, c.y};
  };
  const auto g1 = gridPoint(m.crosp1), g2 = gridPoint(m.crosp2);
  // With both grid points known, the axis ends are the grid points plus the offsets at each end,
  // and the member's own shapes are enough. If either index is not valid, the search goes through
  // the drawing from the member's head instead.
  const bool centred =
      g1 && g2
          ? mm::GetSpCenterLine(model.shapesOf(m.shape, m.group).elements(),
                                {Point{g1->x + line->EndX[0], g1->y + line->EndY[0]}, Point{g2->x + line->EndX[1], g2->y + line->EndY[1]}},
                                p1, p2)
          : mm::GetSpCenterLine(*model.soil, m.head, line->placement(), p1, p2);
  if (!centred) return std::nullopt;
  const Element* arc = nullptr;
  // Only a member on an arc passes an arc on. If its shapes hold none, there is no result, since a
  // null arc means a straight member to the call below.
  if (line->LineKind == mm::kAuxArc) {
    for (const Element* e : model.shapesOf(m.shape, m.group))
      if (e->type == ElementType::Arc) {
        arc = e;
        break;
      }
    if (!arc) return std::nullopt;
  }
  return ew::linearRootSizes(beam ? ew::kSoilGirderRoot : ew::kSoilAreaFootRoot, sizeAt(*s, 0),
                             beam ? m.root->beam().margins : m.root->areaFoot().margins, p1, p2, arc);
}

// The section, the root and the footing facts are required, and all three share one reason when
// absent. The centre length, the area and the beam are optional and leave blanks or zeros.
std::optional<std::string> areaRootLine(const SoilCalcModel& model, const SoilCalcFloor& floor,
                                        const SoilMemberEntry& footing, std::string* reason) {
  const model::start::SectionEntry* s =
      model.data ? sectionAt(*model.data, model::start::kContFootingList, footing.sectionIndex) : nullptr;
  if (!s || !footing.root || !footing.areaFooting) {
    if (reason) *reason = "断面未登録";
    return std::nullopt;
  }
  const ew::SoilAreaFootRootInf& r = footing.root->areaFoot();
  const auto centre = model.soil ? centreLength(*model.soil, footing.group) : std::nullopt;
  const auto area = linearRootArea(model, footing).value_or(std::array<double, 2>{0, 0});
  const auto beam = areaFootingBeam(model, floor, footing);
  SoilFields f;
  f.add("0").add("F").add(floor.vertName).add(footing.sect.Symbol).add(footing.xLabel).add(footing.yLabel);
  f.num(sizeAt(*s, 0)).num(sizeAt(*s, 2)).num(r.depth);
  f.num(r.thick.concThk).num(r.thick.grvThk).num(r.thick.oSizeThk);
  // A length that was not found stays an empty field, which keeps it apart from a measured 0.
  f.add(centre ? plainNumber(geom::roundHalfEven(*centre)) : std::string());
  // Negative margins are written as 0; linearRootArea above was given the margins as stored.
  for (const double m : r.margins) f.num(m > 0 ? geom::roundOff(m, 0) : 0);
  f.add(footing.areaFooting->Line.LineKind == mm::kAuxArc ? "1" : "0")
      .add(r.thick.wallSymbol)
      .whole(r.thick.notNeeded);
  // The third value is the full digging depth: a root depth of 1200 with 50 of concrete and 100 of
  // gravel gives 1350.
  f.num(area[0]).num(area[1]).num(r.depth + r.thick.concThk + r.thick.grvThk).whole(footing.id);
  f.add(r.allRootDiff).whole(r.rupFlag).num(r.rupHeight).num(r.rupDehaba).num(r.rupYohaba);
  for (const ew::SoilAdjustRow& a : r.adjust) f.add(a.x).add(a.y).add(a.z);
  f.add(beam[0]).add(beam[1]);
  return f.text();
}

// The leading "1" marks an overlap piece, where areaRootLine starts its line with "0". Both carry
// the footing's id, but not in the same field.
std::string areaOverlapLine(const SoilCalcFloor& floor, const SoilMemberEntry& footing, const SoilRootOverlap& piece) {
  SoilFields f;
  f.add("1").add("F").add(floor.vertName).add(footing.sect.KindCode + footing.sect.Symbol);
  f.add(footing.xLabel).add(footing.yLabel);
  f.num(piece.width).num(piece.length).num(piece.depth).whole(piece.shape).whole(footing.id);
  return f.text();
}

bool areaRootText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped) {
  text.clear();
  for (const SoilCalcFloor& floor : model.floors) {
    // Built once for each floor, so pieces are looked for only among the roots of that floor.
    const SoilRootIndex roots(floorRootOutlines(floor));
    for (std::size_t i = 0; i < floor.areaFootings.size(); ++i) {
      const SoilMemberEntry& footing = floor.areaFootings[i];
      if (!footing.hasRoot) continue;
      std::string reason;
      const auto line = areaRootLine(model, floor, footing, &reason);
      // A footing without a main line gets no overlap lines either, so a piece always follows the
      // footing it belongs to.
      if (!line) {
        skipped.push_back({footing.kind, footing.id, floor.name, reason});
        continue;
      }
      text += *line + "\r\n";
      for (const SoilRootOverlap& piece :
           roots.overlaps(roots.position(mm::kAreaFoundation, static_cast<int>(i))))
        text += areaOverlapLine(floor, footing, piece) + "\r\n";
    }
  }
  return true;
}

// The loop counters are the field numbers, counted from 0 for the id: 1 to 8 are zeros, 9 to 11
// the thicknesses, 12 to 22 zeros, and 23 and 24 the beam.
std::string delAreaFootingLine(const SoilCalcModel& model, const SoilMemberEntry& footing,
                               const std::array<std::string, 2>& beam) {
  const model::plan_files::RootStandRow* row = model::earthwork::soilStandRow(model.stand, ew::kSoilAreaFootRoot);
  // Without a standard row, this default one supplies the three values and the field count stays
  // the same. It has to outlive r, which may refer to it.
  const model::plan_files::RootStandRow none;
  const model::plan_files::RootStandRow& r = row ? *row : none;
  std::string line = std::to_string(footing.id) + '\t';
  for (int i = 1; i <= 8; ++i) line += "0\t";
  line += plainNumber(r.concThk) + '\t' + plainNumber(r.grvThk) + '\t' + plainNumber(r.oSizeThk) + '\t';
  for (int i = 12; i <= 22; ++i) line += "0\t";
  line += beam[0] + '\t' + beam[1] + '\t';
  return line;
}

bool delAreaFootingText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped) {
  (void)skipped;
  text.clear();
  for (const SoilCalcFloor& floor : model.floors)
    for (const SoilMemberEntry& f : floor.areaFootings)
      if (!f.hasRoot) text += delAreaFootingLine(model, f, areaFootingBeam(model, floor, f)) + "\r\n";
  return true;
}

}  // namespace planeditor::calc::earthwork
