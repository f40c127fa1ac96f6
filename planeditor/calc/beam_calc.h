#pragma once
// Beams: one line of the beam result file each, 182 tab-ended values. A steel beam (structure
// type 5 of its section) leaves its concrete values empty.
#include <optional>
#include <string>

#include "planeditor/calc/kind_calculation.h"

namespace planeditor::calc {

// The beam's line; nullopt when its section or an end's intersection is missing.
std::optional<std::string> beamLine(const CalcRun& run, int floor, const tbl::BeamCalcEntry& e);

class BeamCalculation : public KindCalculation {
 public:
  bool run(CalcRun& run, std::string& result, std::string& misc) override;
};

}  // namespace planeditor::calc
