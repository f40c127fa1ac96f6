#pragma once
// The completion of a beam entry: what stands at each end, the beams crossing there, the names
// of its line and of the lines crossing its ends, the slabs and footing slabs beside it and the
// continuous footing under it.
#include <array>
#include <string>

#include "planeditor/calc/kind_calculation.h"

namespace planeditor::calc {

// The name of the line, then of the first named line of the other direction through each end.
std::array<std::string, 3> spanLineNames(const tbl::CalcTables& tables, int line, int crosp1, int crosp2);

// False when the beam is badly placed. The entry is stored back completed.
bool completeBeam(CalcRun& run, int floor, int index);

}  // namespace planeditor::calc
