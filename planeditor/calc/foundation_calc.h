#pragma once
// Isolated footings: the completion of an entry (the column standing on it) and its line of the
// footing result file, 22 tab-ended values.
#include <optional>
#include <string>

#include "planeditor/calc/kind_calculation.h"

namespace planeditor::calc {

// Completes the footing's relation fields and stores them back; false when the footing is badly
// placed (its record or grid point was not found).
bool completeFoundation(CalcRun& run, int floor, int index);
// The footing's line; nullopt when it cannot be built (its section or its column's section is
// not in the lists).
std::optional<std::string> foundationLine(const CalcRun& run, int floor, const tbl::FoundationCalcEntry& e);

class FoundationCalculation : public KindCalculation {
 public:
  bool run(CalcRun& run, std::string& result, std::string& misc) override;
};

}  // namespace planeditor::calc
