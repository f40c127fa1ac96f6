/*
 * Turns floor slab entries into tab-ended result lines, with a further line for each opening.
 * FloorCalculation::run hands walkKind the steps: complete the entry, write its line, write its
 * openings. Fields count by position, so the head and tail helpers write a blank where a side has
 * no beam or neighbour. slabHighFormwork compares the slab's levels and thickness with the run's
 * border and measures only the outline edges that edgeOnBeam does not find on a beam. Side beams
 * and neighbours are indices kept in the entry, so the lists they point into must keep their order
 * until the lines are written.
 */
#include "planeditor/calc/floor_calc.h"

#include <algorithm>
#include <cmath>

#include "planeditor/calc/beam_supports.h"
#include "planeditor/calc/pillar_calc.h"
#include "planeditor/calc/slab_reader.h"
#include "planeditor/model/plan_files/file_io.h"
#include "platform/cad/geom.h"

namespace planeditor::calc {

namespace {

namespace geom = platform::cad::geom;
using model::plan_files::leadingNumber;
using platform::cad::Element;
using platform::cad::ElementType;
using platform::cad::Point;

// A direction below 180°, a line's either way counting once.
double halfTurn(double angle) {
  // fmod keeps the sign of its argument, so a negative remainder is lifted by 180: 270 and -90
  // both give 90.
  double a = std::fmod(angle, 180.0);
  if (a < 0) a += 180;
  return a;
}

// Directions within half a degree of 180 or 360 become 0. Otherwise 359.8 would fold to 179.8 and
// look far from a line at 0, though the two are only 0.2 apart.
double edgeAngle(Point a, Point b) {
  double c = geom::getVectAngle(a, b);
  if (std::abs(c - 360) < 0.5 || std::abs(c - 180) < 0.5) c = 0;
  return c;
}

// The perpendicular foot must fall between a and b as well as near p, so a point on the line's
// extension does not count.
bool footWithin(Point a, Point b, Point p) {
  const auto foot = geom::footOnLine(a, b, p);
  return foot && foot->onSegment && geom::dist(foot->point, p) < 1;
}

// The free edges' length: every outline line not on a beam, 1.8 added to each, rounded half away
// from zero; `along` gives the length of an edge running along the slope instead. nullopt when
// the outline has an arc or no free line.
template <class Along>
std::optional<double> freeEdges(const CalcRun& run, int floor, const tbl::SlabCalcEntry& e, Along along) {
  // Two free edges of 3000 and 2000 give 3001.8 + 2001.8 = 5003.6, rounded to 5004.
  double sum = 0;
  bool any = false;
  for (const auto no : e.elements) {
    const Element* el = run.drawing.element(no);
    if (!el) continue;
    if (el->type == ElementType::Arc) return std::nullopt;
    if (el->type != ElementType::Line || el->points.size() != 2) continue;
    const Point a = el->points[0], b = el->points[1];
    if (edgeOnBeam(run, floor, a, b)) continue;
    sum += along(a, b).value_or(geom::dist(a, b) + 1.8);
    any = true;
  }
  if (!any) return std::nullopt;
  return geom::roundOff(sum, 0);
}

}  // namespace

// Compares directions first, folded to a half turn so that the drawing order of either line does
// not matter, and then the distances. A storey without a table has no beams, so its edges all
// count as free.
bool edgeOnBeam(const CalcRun& run, int floor, Point a, Point b) {
  const tbl::FloorSpartTable* t = run.tables.floor(floor);
  if (!t) return false;
  const int markLayer = run.data.floors.at(static_cast<std::size_t>(floor)).markLayerNo;
  const double c = halfTurn(edgeAngle(a, b));
  for (const tbl::BeamCalcEntry& beam : t->beams) {
    const Element* centre = beamCentre(run.drawing, beam.h.groupName, markLayer);
    if (!centre || centre->type != ElementType::Line) continue;
    const Point p = centre->points[0], q = centre->points[1];
    if (std::abs(c - halfTurn(edgeAngle(p, q))) >= 1) continue;
    // Tested both ways: a beam shorter than the edge is found by its own ends, a longer one by the
    // edge's ends.
    if (footWithin(a, b, p) || footWithin(a, b, q) || footWithin(p, q, a) || footWithin(p, q, b)) return true;
  }
  return false;
}

// Starts from zeros and fills in only what stands above the border; a slab with both levels under
// it returns them unchanged.
SlabHighFormwork slabHighFormwork(const CalcRun& run, int floor, const tbl::SlabCalcEntry& e) {
  SlabHighFormwork r;
  const auto& rec = e.rec;
  const double h = run.data.floors.at(static_cast<std::size_t>(floor)).height;
  const bool sloped = rec.FlrTyp != 0;
  // A sloped slab's two end levels are its first two level texts, as the slope window keeps them.
  const double l1 = h + leadingNumber(sloped ? rec.SlopeSL[0] : rec.SL);
  const double l2 = h + leadingNumber(sloped ? rec.SlopeSL[1] : rec.SL);
  const model::start::SectionEntry* sec = sectionAt(run.data, model::start::kFlrList, e.h.sectionIndex);
  // Without a section the thickness is 0, so the underside is taken at the slab's top.
  const double t = sec ? sizeAt(*sec, 0) : 0;
  const double b = run.border();
  if (l1 < b && l2 < b) return r;
  if (std::abs(l1 - l2) < 1) {
    if (const auto len = freeEdges(run, floor, e, [](Point, Point) { return std::optional<double>(); })) {
      // With level 4000, thickness 150 and border 3900 only the upper 100 of the edge counts; with
      // border 3500 it is the full 150.
      r.edgeHeight = std::min(t, std::abs(l1 - b));
      r.edgeLength = r.edgeHeight == 0 ? 0 : *len;
    }
    // The bottom counts only when the underside clears the border: 4000 - 150 = 3850 does for 3500
    // but not for 3900.
    if (b < l1 - t) {
      r.bottom1 = e.dim1;
      r.bottom2 = e.dim2;
    }
    return r;
  }
  const bool slopeAlongX = rec.SlopeFrm == 1;
  // ls runs along the slope and lc across it; lh is filled only for slab type 2.
  double ls = slopeAlongX ? e.dim1 : e.dim2, lc = slopeAlongX ? e.dim2 : e.dim1, lh = 0;
  const bool shape2 = rec.SlabType == 2;
  if (shape2) {
    // Its last outline edges along x and along y, whatever the slope's direction.
    double x = 0, y = 0;
    for (const auto no : e.elements) {
      const Element* el = run.drawing.element(no);
      if (!el || el->type != ElementType::Line || el->points.size() != 2) continue;
      const double d = geom::getVectAngle(el->points[0], el->points[1]);
      const double len = geom::dist(el->points[0], el->points[1]) + 1.8;
      if (d < 0.5 || std::abs(d - 180) < 0.5 || d > 359.5) x = len;
      else if (std::abs(d - 90) < 1 || std::abs(d - 270) < 1) y = len;
    }
    ls = lc = x;
    lh = y;
  }
  const double lo = std::min(l1, l2), hi = std::max(l1, l2);
  // The length credited to an edge along the slope. With levels 3000 and 4000, thickness 150,
  // border 3500 and ls 4000, the low end gives -650, so the high end's 350 is used: 4000 * 350 /
  // 1000 = 1400.
  double p = ls;
  if (lo < b) {
    double a = lo - t - b;
    if (a < 0) a = hi - t - b;
    p = geom::roundOff(ls * a / (hi - lo), 0);
  }
  // Edges within 1° of the slope's direction get p, whatever their own length and without the 1.8;
  // the others return nullopt and are measured by freeEdges.
  const auto len = freeEdges(run, floor, e, [&](Point a, Point z) -> std::optional<double> {
    const double d = halfTurn(geom::getVectAngle(a, z));
    const bool alongSlope = slopeAlongX ? (d < 1 || d > 179) : std::abs(d - 90) < 1;
    return alongSlope ? std::optional<double>(p) : std::nullopt;
  });
  if (len) {
    r.edgeLength = *len;
    r.edgeHeight = geom::roundOff(t, 0);
  }
  const double rise = std::abs(l1 - l2);
  // The whole underside is above the border, so the full lengths count.
  if (l1 - t > b && l2 - t > b) {
    r.bottom1 = geom::roundOff(ls, 0);
    r.bottom2 = geom::roundOff(lc, 0);
  } else if (b > l1 - t || b > l2 - t) {
    double a = l1 - t - b;
    if (a < 0) a = l2 - t - b;
    // The share of the rise between the border and the underside of the end chosen above: 350 of
    // 1000 gives 0.35, and a slope length of 4000 gives 1400.
    const double k = a / rise;
    if (shape2) {
      const double m = ls * k, n = lh * k;
      r.bottom1 = geom::roundOff(b < l1 - t ? ls * (1 - k) * (lh + n) / 2 : n * m / 2, 0);
      // Here bottom1 holds an area, and bottom2 is 1 so that their product stays that area. With
      // l1 the low end, k 0.35, ls 4000 and lh 3000, it is 1050 * 1400 / 2 = 735000.
      r.bottom2 = 1;
    } else {
      r.bottom1 = geom::roundOff(ls * k, 0);
      r.bottom2 = lc;
    }
  } else {
    r.bottom1 = lh;
    r.bottom2 = lc;
  }
  return r;
}

// The order of the calls is the layout of the line, so a value added or dropped here shifts those
// after it. The storey must have a table, because t is dereferenced without a test.
void slabLineHead(LineFields& f, const CalcRun& run, int floor, const tbl::SlabCalcEntry& e, const std::string& code,
                  const std::vector<tbl::SlabCalcEntry>& neighbours) {
  const tbl::FloorSpartTable* t = run.tables.floor(floor);
  const model::start::FloorInf& fl = run.data.floors.at(static_cast<std::size_t>(floor));
  const auto& r = e.rec;
  f.add(std::to_string(e.h.id));
  f.add("0");
  f.add(code);
  f.add(r.Sect.Symbol);
  f.add(fl.vertName);
  f.add(fl.floorName);
  f.add(std::to_string(e.placeClass));
  f.add(e.h.xLabel);
  f.add(e.h.yLabel);
  for (const std::string& n : e.sideNames) f.add(n);
  // Slab types 0 and 1 are written as "0", higher and negative ones as "1".
  f.add(r.SlabType > 1 || r.SlabType < 0 ? "1" : "0");
  f.add(blankLedNumber(e.dim1));
  f.add(blankLedNumber(e.dim2));
  for (std::size_t side = 0; side < 4; ++side) {
    const auto* b = sideBeam(*t, e, side);
    f.add(b ? b->rec.Sect.KindCode : std::string());
    f.add(b ? b->rec.Sect.Symbol : std::string());
  }
  for (std::size_t side = 0; side < 4; ++side) {
    const auto* n = sideNeighbour(neighbours, e, side);
    // An anchored side takes precedence over a neighbour: its symbol field gets the fixed word and
    // its level stays blank.
    if (e.sideAnchors[side] == 1) {
      f.add("定着");
      f.add({});
    } else {
      f.add(n ? n->rec.Sect.Symbol : std::string());
      f.add(n ? n->rec.SL : std::string());
    }
  }
  f.add(std::to_string(r.FlrTyp));
  f.add(r.SL);
  f.add(r.SlopeSL[0]);
  f.add(r.SlopeSL[1]);
  f.add(std::to_string(r.PutType));
  f.add(std::to_string(r.Fix.Precedence));
  for (std::size_t side = 0; side < 4; ++side) {
    // A negative type or spacing is written as a blank field, while 0 is a value and is written.
    f.add(r.Fix.FixTyp[side] >= 0 ? std::to_string(r.Fix.FixTyp[side]) : std::string());
    f.add(r.Fix.FixSp[side] >= 0 ? std::to_string(r.Fix.FixSp[side]) : std::string());
    f.add(r.Fix.FixInf[side]);
  }
  f.empty(7);  // 51 to 57: the openings' values
  f.add("0");
  f.add("0");
}

// A negative index means no beam on that side, and one past the list throws. The pointer leads
// into the table and lasts only while its beams are not reallocated.
const tbl::BeamCalcEntry* sideBeam(const tbl::FloorSpartTable& t, const tbl::SlabCalcEntry& e, std::size_t side) {
  const int i = e.sideBeams[side];
  return i >= 0 ? &t.beams.at(static_cast<std::size_t>(i)) : nullptr;
}

// The index holds only for the list the entry was completed against; with another list it would
// name a different slab or throw.
const tbl::SlabCalcEntry* sideNeighbour(const std::vector<tbl::SlabCalcEntry>& slabs, const tbl::SlabCalcEntry& e,
                                        std::size_t side) {
  const int i = e.sideNeighbours[side];
  return i >= 0 ? &slabs.at(static_cast<std::size_t>(i)) : nullptr;
}

void slabLineTail(LineFields& f, const tbl::FloorSpartTable& t, const tbl::SlabCalcEntry& e,
                  const std::vector<tbl::SlabCalcEntry>& neighbours) {
  f.add(e.rec.SumKai);
  f.add(e.rec.Kubun);
  for (std::size_t side = 0; side < 4; ++side) {
    const auto* b = sideBeam(t, e, side);
    f.add(b ? idText(b->h.id) : std::string());
  }
  for (std::size_t side = 0; side < 4; ++side) {
    const auto* n = sideNeighbour(neighbours, e, side);
    f.add(n ? idText(n->h.id) : std::string());
  }
  f.add(std::to_string(e.rec.LineRev));
}

// The floor index counts from 0 here, while the failure entry takes it counted from 1.
void nameOpenSize(CalcRun& run, int kind, int floor, const tbl::SlabCalcEntry& e) {
  if (e.sizeOpen) run.lineFailures.push_back({kind, floor + 1, e.h.xLabel, e.h.yLabel, e.h.id});
}

std::optional<std::string> floorLine(const CalcRun& run, int floor, const tbl::SlabCalcEntry& e) {
  const tbl::FloorSpartTable* t = run.tables.floor(floor);
  const auto& r = e.rec;
  LineFields f;
  slabLineHead(f, run, floor, e, "S", t->floors);
  f.add({});
  // 999 is written as the number itself; for other values the text kept beside it is used.
  for (std::size_t i = 0; i < 3; ++i) f.add(r.PModel[i] == 999 ? std::string("999") : r.PModelTxt[i]);
  slabLineTail(f, *t, e, t->floors);
  for (const std::string& v : r.PCDekki) f.add(v);
  // The high-place texts are kept side length, side thickness, bottom X, bottom Y.
  for (const std::size_t i : {2, 3, 0, 1}) f.add(r.Kousyo[i]);
  // Worked out afresh and written in the same order as the four texts before it; values of 0 or
  // less become blanks.
  const SlabHighFormwork high = slabHighFormwork(run, floor, e);
  for (const double v : {high.bottom1, high.bottom2, high.edgeLength, high.edgeHeight})
    f.add(v > 0 ? numberText(v) : std::string());
  return f.text;
}

// Two values and 48 blanks put the size at value 51, where slabLineHead leaves its seven blanks.
void slabOpeningHead(LineFields& f, const CalcRun& run, const model::member::SpOpenFlrInf& o) {
  f.add(std::to_string(o.HostSpId));
  f.add("9");
  f.empty(48);  // 3 to 50
  f.add(numberText(o.OpSize[0]));
  f.add(numberText(o.OpSize[1]));
  const auto& bars = run.data.masters.lists[model::start::kBarList];
  // A bar material index outside the list gives a blank instead of reading past its end.
  f.add(o.RfType >= 0 && o.RfType < static_cast<int>(bars.size()) ? bars[static_cast<std::size_t>(o.RfType)].code
                                                                  : std::string());
  f.add(o.RfRadi);
  f.add(o.RfXval);
  f.add(o.RfYval);
  f.add(o.RfFval);
}

std::string floorOpeningLine(const CalcRun& run, const model::member::SpOpenFlrInf& o) {
  LineFields f;
  slabOpeningHead(f, run, o);
  f.empty(2);
  f.add(std::to_string(o.Fop));
  return f.text;
}

bool FloorCalculation::run(CalcRun& run, std::string& result, std::string& misc) {
  result.clear();
  return walkKind(
      run, model::member::kFloor, &tbl::FloorSpartTable::floors,
      [&](int f, int i) { return completeSlab(run, model::member::kFloor, f, i); },
      [&](int f, const auto& e) {
        nameOpenSize(run, model::member::kFloor, f, e);
        return floorLine(run, f, e);
      },
      result, misc,
      [&](int, const tbl::SlabCalcEntry& e) {
        std::string out;
        // The line breaks are added here because floorOpeningLine returns its text without one.
        for (const auto& o : e.openings) out += floorOpeningLine(run, o) + "\r\n";
        return out;
      });
}

}  // namespace planeditor::calc
