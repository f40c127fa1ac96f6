#pragma once
// Continuous footings: the completion of an entry (its neighbours and the joint code of each end)
// and its line of the continuous-footing result file, 30 tab-ended values.
#include <optional>
#include <string>

#include "planeditor/calc/kind_calculation.h"

namespace planeditor::calc {

bool completeAreaFoundation(CalcRun& run, int floor, int index);

// The beam along the footing: among the storey's beams on its line sharing two or more of its
// intersections, the one of the least first section size (the first met of equals); its id and
// that size as texts, both empty when there is none.
std::pair<std::string, std::string> areaFoundationBeam(const CalcRun& run, int floor,
                                                       const tbl::AreaFoundationCalcEntry& e);

std::optional<std::string> areaFoundationLine(const CalcRun& run, int floor, const tbl::AreaFoundationCalcEntry& e);

class AreaFoundationCalculation : public KindCalculation {
 public:
  bool run(CalcRun& run, std::string& result, std::string& misc) override;
};

}  // namespace planeditor::calc
