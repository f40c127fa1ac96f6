#include "planeditor/calc/wall_reader.h"

#include "planeditor/calc/beam_reader.h"
#include "planeditor/calc/span_slabs.h"

namespace planeditor::calc {

namespace {

std::vector<tbl::SlabSide> slabList(const std::optional<std::vector<SpanSlab>>& found) {
  std::vector<tbl::SlabSide> out;
  if (found)
    for (const SpanSlab& s : *found) out.push_back({s.slab, s.side});
  return out;
}

// The first member of the kind on that storey lying along the wall on the wall's own line (a
// curved member through the same intersections does not carry a straight wall): first in the
// storey's order, which runs along the line from its start, not from the wall's first end.
int firstAlong(const CalcRun& run, int kind, int floor, const tbl::WallCalcEntry& e) {
  const tbl::FloorSpartTable* t = run.tables.floor(floor);
  if (!t) return -1;
  int first = -1;
  for (const int i : membersAlongSpan(run.tables, kind, floor, e.h.line, e.h.crosp1, e.h.crosp2))
    if (const tbl::SpartCalcHeader* h = t->header(kind, i); h && h->line == e.h.line && (first < 0 || i < first)) first = i;
  return first;
}

}  // namespace

bool completeWall(CalcRun& run, int floor, int index) {
  using namespace model::member;
  tbl::FloorSpartTable* t = run.tables.floor(floor);
  if (!t || index < 0 || index >= static_cast<int>(t->walls.size())) return false;
  tbl::WallCalcEntry e = t->walls[static_cast<std::size_t>(index)];
  const auto lines = static_cast<int>(run.tables.blines.size());
  if (!e.h.placed || e.h.crosp1 < 0 || e.h.crosp2 < 0 || e.h.line < 0 || e.h.line >= lines) return false;
  for (std::size_t end = 0; end < 2; ++end) {
    const int kind = e.rec.Line.EndSpKind[end];
    const auto found = run.tables.spartIndexById(floor, kind, e.rec.Line.EndSpId[end]);
    e.endKind[end] = found ? kind : -1;
    e.endNeighbour[end] = found.value_or(-1);
  }
  e.lineNames = spanLineNames(run.tables, e.h.line, e.h.crosp1, e.h.crosp2);
  const int below = floor - 1;
  e.beamAbove = firstAlong(run, kBeam, floor, e);
  e.beamBelow = below >= 0 ? firstAlong(run, kBeam, below, e) : -1;
  e.wallAbove = firstAlong(run, kWall, floor + 1, e);
  e.wallBelow = below >= 0 ? firstAlong(run, kWall, below, e) : -1;
  auto slabs = [&](int kind, int f, bool all) {
    return slabList(spanSlabs(run.drawing, run.tables, kind, f, e.h.line, e.h.crosp1, e.h.crosp2, all));
  };
  e.topSlabs = slabs(kFloor, floor, false);
  e.bottomSlabs = below >= 0 ? slabs(kFloor, below, true) : std::vector<tbl::SlabSide>{};
  e.baseSlabsBelow = below >= 0 ? slabs(kBaseFloor, below, false) : std::vector<tbl::SlabSide>{};
  t->walls[static_cast<std::size_t>(index)] = std::move(e);
  return true;
}

}  // namespace planeditor::calc
