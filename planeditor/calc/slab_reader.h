#pragma once
// The completion of a slab entry (floors and footing slabs): its four sides' lines and names, on
// a rectangle the beam along each side and the slabs across it and its clear spans between the
// members that carry it.
#include <optional>
#include <utility>

#include "planeditor/calc/kind_calculation.h"

namespace planeditor::calc {

// Line kinds of constant x (X grid and auxiliary lines) and of constant y.
bool alongX(int kind);
bool alongY(int kind);

// True for the shapes bounded by grid lines on a rectangle (shape types 0 and 1).
bool isRectSlab(const tbl::SlabCalcEntry& s);

// False when the slab is badly placed. A rectangle gets its sides, side beams, slabs across and
// plan dimensions; a free shape its side lines and the plan size of its clear area (free_slab.h).
// A footing slab also gets the continuous footings along its edges, the footings under it and
// what it shares with them (slab_overlap.h). The entry is stored back completed.
bool completeSlab(CalcRun& run, int kind, int floor, int index);

// The clear spans along x and along y of a rectangle: between the faces of the continuous
// footings (footing slabs only), else beams, else walls along its sides, else its grid lines.
std::optional<std::pair<double, double>> rectSlabSpans(const CalcRun& run, int kind, int floor,
                                                       const tbl::SlabCalcEntry& s);

}  // namespace planeditor::calc
