#pragma once
// The completion of a column or set-back column entry: the footing under it and the beams
// framing into it, each with the floor slabs on its two sides.
#include "planeditor/calc/kind_calculation.h"

namespace planeditor::calc {

// False when the column is badly placed. The entry is stored back completed.
bool completePillar(CalcRun& run, int floor, int index);
bool completeSBPillar(CalcRun& run, int floor, int index);

}  // namespace planeditor::calc
