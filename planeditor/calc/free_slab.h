#pragma once
// Slabs of a free shape (shape types other than 0 and 1): the lines that name their sides, and
// their plan size from the clear area inside the members along their edges and the longest side
// of that area.
#include <optional>
#include <utility>

#include "planeditor/calc/kind_calculation.h"

namespace planeditor::calc {

// The side lines of a free shape (sides 1 to 4 as a rectangle's). Shape type 2 takes one X and
// one Y line and fits slanted lines to them; false, no side lines, when it has two lines of one
// direction.
bool freeSideLines(const tbl::CalcTables& tables, tbl::SlabCalcEntry& s);

// The clear area (mm²) and its longest side: the outline through the beams (else walls, unless
// the slab is measured to their core) along each edge, less those members' footprints; a piece
// cut off counts unless under a third of what is left. An edge on an arc runs through the arc's
// points between its corners. nullopt for a missing corner.
struct FreeArea {
  double area = 0, longest = 0;
};
std::optional<FreeArea> freeSlabArea(const CalcRun& run, int kind, int floor, const tbl::SlabCalcEntry& s);

// Plan dimensions 1 and 2: the longest side (whole mm, half to even) and the area over it
// (Round5); a sloped slab's area by the slope along its edges in the slope's direction.
std::optional<std::pair<double, double>> freeSlabSize(const CalcRun& run, int kind, int floor,
                                                      const tbl::SlabCalcEntry& s);

}  // namespace planeditor::calc
