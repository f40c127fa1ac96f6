#pragma once
// The completion of a beam entry: what stands at each end, the beams crossing there, the names
// of its line and of the lines crossing its ends, the slabs and footing slabs beside it and the
// continuous footing under it.
#include "planeditor/calc/kind_calculation.h"

namespace planeditor::calc {

// False when the beam is badly placed. The entry is stored back completed.
bool completeBeam(CalcRun& run, int floor, int index);

}  // namespace planeditor::calc
