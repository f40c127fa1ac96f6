#pragma once
// The completion of a wall entry: the members named at its ends, the names of its line and of
// the lines crossing its ends, the beams and walls along it above and below, and the slabs beside
// it and on the storey below.
#include "planeditor/calc/kind_calculation.h"

namespace planeditor::calc {

// False when the wall is badly placed. The entry is stored back completed.
bool completeWall(CalcRun& run, int floor, int index);

}  // namespace planeditor::calc
