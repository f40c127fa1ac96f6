/*
 * Finds what stands under a column and what frames into it, and stores the results as indices into
 * the storey's lists. Both entry points share completeColumn and differ in the intersections they
 * pass: a plain column uses one for footing and beams, a set-back column its foot and its head.
 * Because indices are kept, the lists must not be reordered once columns are completed.
 */
#include "planeditor/calc/pillar_reader.h"

#include <algorithm>
#include <cmath>

#include "planeditor/calc/span_slabs.h"

namespace planeditor::calc {

namespace mm = model::member;

namespace {

using model::member::kAreaFoundation;
using model::member::kBeam;
using model::member::kFoundation;

bool within1(double a, double b) { return std::abs(a - b) <= 1; }

// Fills the footing, beam and slab fields shared by both column kinds; footAt finds the footing,
// headAt the beams.
template <class Entry>
bool completeColumn(CalcRun& run, int floor, Entry& e, int footAt, int headAt, double angle) {
  const tbl::FloorSpartTable* t = run.tables.floor(floor);
  if (!t || !e.h.placed || footAt < 0 || headAt < 0) return false;
  e.footing = run.tables.spartAtCrosp(floor, kFoundation, footAt).value_or(-1);
  // The continuous footing is searched only when no isolated one stands there, so at most one of
  // the two indices is set.
  e.areaFooting = e.footing < 0 ? run.tables.spartAtCrosp(floor, kAreaFoundation, footAt).value_or(-1) : -1;
  const model::start::SectionEntry* section = sectionAt(run.data, model::start::kPlrList, e.h.sectionIndex);
  const bool round = section && section->type == 2;
  // A round column's angle is ignored, and a turn of up to 1 degree counts as none. Otherwise a0
  // and a1 are the column's two directions: 200 gives 20 and 110, 135 gives 135 and 45.
  double a0 = std::abs(angle) > 1 && !round ? angle : 0;
  if (a0 > 180) a0 -= 180;
  double a1 = a0 + 90;
  if (a1 > 180) a1 -= 180;
  // Candidate lines: straight lines along either direction through the column carrying a beam.
  std::vector<int> candidates;
  for (const int l : run.tables.linesThrough(headAt)) {
    const tbl::BlineEntry& b = run.tables.blines[static_cast<std::size_t>(l)];
    if (b.kind == mm::kAuxArc || !(within1(b.angle, a0) || within1(b.angle, a1))) continue;
    if (!membersOnLine(run.tables, kBeam, floor, l).empty()) candidates.push_back(l);
  }
  e.beams = {-1, -1, -1, -1};
  auto firstBeam = [&](int line, bool starting, bool ending) {
    for (const int i : membersOnLine(run.tables, kBeam, floor, line)) {
      const auto& h = t->beams[static_cast<std::size_t>(i)].h;
      if ((starting && h.crosp1 == headAt) || (ending && h.crosp2 == headAt)) return i;
    }
    return -1;
  };
  // A round column has no sides to match, so its slots fill from 0 in the order of the candidate
  // lines.
  if (round) {
    std::size_t slot = 0;
    for (const int l : candidates) {
      if (slot == 4) break;
      if (const int b = firstBeam(l, true, true); b >= 0) e.beams[slot++] = b;
    }
  } else {
    // Slots 0 and 1 take beams starting at the column, 2 and 3 those ending there, so the two
    // beams along one direction sit two slots apart.
    const struct {
      double angle;
      bool starting;
    } slots[4] = {{a1, true}, {a0, true}, {a1, false}, {a0, false}};
    for (std::size_t s = 0; s < 4; ++s)
      for (const int l : candidates) {
        if (!within1(run.tables.blines[static_cast<std::size_t>(l)].angle, slots[s].angle)) continue;
        if (const int b = firstBeam(l, slots[s].starting, !slots[s].starting); b >= 0) {
          e.beams[s] = b;
          break;
        }
      }
  }
  e.leftSlab = {-1, -1, -1, -1};
  e.rightSlab = {-1, -1, -1, -1};
  for (std::size_t s = 0; s < 4; ++s) {
    if (e.beams[s] < 0) continue;
    const auto& bh = t->beams[static_cast<std::size_t>(e.beams[s])].h;
    const auto slabs = spanSlabs(run.drawing, run.tables, model::member::kFloor, floor, bh.line, bh.crosp1, bh.crosp2, false);
    if (!slabs) return false;
    const SlabSides sides = slabSides(*slabs);
    e.leftSlab[s] = sides.left;
    e.rightSlab[s] = sides.right;
  }
  return true;
}

}  // namespace

bool completePillar(CalcRun& run, int floor, int index) {
  tbl::FloorSpartTable* t = run.tables.floor(floor);
  if (!t || index < 0 || index >= static_cast<int>(t->pillars.size())) return false;
  // Completion works on a copy that is moved back only on success; a failure halfway leaves the
  // stored entry unchanged.
  tbl::PillarCalcEntry e = t->pillars[static_cast<std::size_t>(index)];
  if (!completeColumn(run, floor, e, e.h.crosp1, e.h.crosp1, e.rec.Point.Angle)) return false;
  t->pillars[static_cast<std::size_t>(index)] = std::move(e);
  return true;
}

bool completeSBPillar(CalcRun& run, int floor, int index) {
  tbl::FloorSpartTable* t = run.tables.floor(floor);
  if (!t || index < 0 || index >= static_cast<int>(t->sbPillars.size())) return false;
  tbl::SBPillarCalcEntry e = t->sbPillars[static_cast<std::size_t>(index)];
  // The footing under the foot, the beams at the head.
  if (!completeColumn(run, floor, e, e.h.crosp1, e.h.crosp2, e.rec.Point[0].Angle)) return false;
  t->sbPillars[static_cast<std::size_t>(index)] = std::move(e);
  return true;
}

}  // namespace planeditor::calc
