/*
 * Fills in what a placed beam's record says about its surroundings: the grid line names, the
 * members at its two ends, and the slabs and area footing along its span. The beam's line and its
 * two intersections drive all the lookups, and -1 stands for no member found. Lines running in the
 * beam's own direction are passed over, both when naming the ends and when looking for cross
 * beams.
 */
#include "planeditor/calc/beam_reader.h"

#include <algorithm>

#include "planeditor/calc/span_slabs.h"

namespace planeditor::calc {

namespace mm = model::member;

namespace {

using model::member::kAreaFoundation;
using model::member::kBaseFloor;
using model::member::kFloor;
using model::member::kFoundation;
using model::member::kPillar;
using model::member::kSBPillar;

// Lines of the beam's own direction: X grid lines and kind 2 lines for a beam on either, Y grid
// lines and kind 3 lines likewise; none for other lines.
bool sameFamily(int beamKind, int kind) {
  if (mm::isConstantX(beamKind)) return mm::isConstantX(kind);
  if (mm::isConstantY(beamKind)) return mm::isConstantY(kind);
  return false;
}

int positionOn(const tbl::BlineEntry& b, int crosp) {
  const auto it = std::find(b.points.begin(), b.points.end(), crosp);
  return it == b.points.end() ? -1 : static_cast<int>(it - b.points.begin());
}

}  // namespace

std::array<std::string, 3> spanLineNames(const tbl::CalcTables& tables, int line, int crosp1, int crosp2) {
  const auto lines = static_cast<int>(tables.blines.size());
  // The line index must be valid, since at() throws otherwise. The ends may be negative.
  const tbl::BlineEntry& own = tables.blines.at(static_cast<std::size_t>(line));
  const int ends[2] = {crosp1, crosp2};
  std::array<std::string, 3> names{own.name, {}, {}};
  std::vector<int> every;
  for (std::size_t end = 0; end < 2; ++end) {
    // An intersection lies only on the lines through it; another end is looked for on all.
    if (ends[end] < 0 && every.empty())
      for (int l = 0; l < lines; ++l) every.push_back(l);
    for (const int l : ends[end] < 0 ? every : tables.linesThrough(ends[end])) {
      const tbl::BlineEntry& b = tables.blines[static_cast<std::size_t>(l)];
      // The first line that qualifies names the end; if none does, its name stays empty.
      if (l == line || b.name.empty() || sameFamily(own.kind, b.kind) || positionOn(b, ends[end]) < 0) continue;
      names[end + 1] = b.name;
      break;
    }
  }
  return names;
}

bool completeBeam(CalcRun& run, int floor, int index) {
  tbl::FloorSpartTable* t = run.tables.floor(floor);
  if (!t || index < 0 || index >= static_cast<int>(t->beams.size())) return false;
  // Work goes on in a copy that is stored only at the very end, so a return of false leaves the
  // table's record as it was.
  tbl::BeamCalcEntry e = t->beams[static_cast<std::size_t>(index)];
  const auto lines = static_cast<int>(run.tables.blines.size());
  if (!e.h.placed || e.h.crosp1 < 0 || e.h.crosp2 < 0 || e.h.line < 0 || e.h.line >= lines) return false;
  const tbl::BlineEntry& own = run.tables.blines[static_cast<std::size_t>(e.h.line)];
  const int ends[2] = {e.h.crosp1, e.h.crosp2};

  e.lineNames = spanLineNames(run.tables, e.h.line, e.h.crosp1, e.h.crosp2);
  for (std::size_t end = 0; end < 2; ++end) {
    e.footing[end] = run.tables.spartAtCrosp(floor, kFoundation, ends[end]).value_or(-1);
    e.pillar[end] = run.tables.spartAtCrosp(floor, kPillar, ends[end]).value_or(-1);
    // Looked up only where no kPillar member stands at the end, so at most one of the two fields
    // is set there.
    e.sbPillar[end] = e.pillar[end] < 0 ? run.tables.spartAtCrosp(floor, kSBPillar, ends[end]).value_or(-1) : -1;
    e.crossBeam[end] = -1;
    // Only the lines through the end can hold it, and only the beams placed on them cross there.
    for (const int l : run.tables.linesThrough(ends[end])) {
      if (e.crossBeam[end] >= 0) break;
      const tbl::BlineEntry& b = run.tables.blines[static_cast<std::size_t>(l)];
      if (l == e.h.line || sameFamily(own.kind, b.kind)) continue;
      const int p = positionOn(b, ends[end]);
      // Must come before the test below: positionOn gives -1 for a point not on the line, and a
      // beam end missing from it would otherwise match as equal.
      if (p < 0) continue;
      for (const int i : membersOnLine(run.tables, model::member::kBeam, floor, l)) {
        const auto& h = t->beams[static_cast<std::size_t>(i)].h;
        const int a = positionOn(b, h.crosp1), z = positionOn(b, h.crosp2);
        // The beam either ends at this point or passes over it. For position 2, beams from 2 to 4
        // and from 1 to 3 count, while one from 3 to 5 does not.
        if (a == p || z == p || (a >= 0 && a < p && z > p)) {
          e.crossBeam[end] = i;
          break;
        }
      }
    }
  }

  const auto floors = spanSlabs(run.drawing, run.tables, kFloor, floor, e.h.line, e.h.crosp1, e.h.crosp2, false);
  const auto bases = spanSlabs(run.drawing, run.tables, kBaseFloor, floor, e.h.line, e.h.crosp1, e.h.crosp2, false);
  // Both lookups must succeed, but a list that is merely empty is still a result and the beam is
  // completed.
  if (!floors || !bases) return false;
  const SlabSides fs = slabSides(*floors), bs = slabSides(*bases);
  e.leftSlab = fs.left;
  e.rightSlab = fs.right;
  e.leftBaseSlab = bs.left;
  e.rightBaseSlab = bs.right;
  // The copy brings along the lists of any earlier run, so they are emptied first. The two are
  // filled together: the same index in both means the same slab.
  e.baseSlabs.clear();
  e.baseSlabSides.clear();
  for (const SpanSlab& r : *bases) {
    e.baseSlabs.push_back(r.slab);
    e.baseSlabSides.push_back(r.side);
  }
  const std::vector<int> under = membersAlongSpan(run.tables, kAreaFoundation, floor, e.h.line, e.h.crosp1, e.h.crosp2);
  // Only the first area footing along the span is kept.
  e.areaFooting = under.empty() ? -1 : under.front();
  t->beams[static_cast<std::size_t>(index)] = std::move(e);
  return true;
}

}  // namespace planeditor::calc
