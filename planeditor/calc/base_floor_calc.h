#pragma once
// Footing slabs: one line of the footing-slab result file each, 75 tab-ended values (the floor
// line's first 59, the volumes shared with the footings, formwork, category, ids), then one line
// of 58 values for each opening in it and one of 61 fields for each footing piece inside it.
// A slab whose outline has an arc edge (its plan size not measured) gets a blank line and is
// named.
#include <optional>
#include <string>

#include "planeditor/calc/kind_calculation.h"

namespace planeditor::calc {

std::optional<std::string> baseFloorLine(const CalcRun& run, int floor, const tbl::SlabCalcEntry& e);
std::string baseFloorOpeningLine(const CalcRun& run, const model::member::SpOpenFlrInf& o);
// The last field has no tab after it.
std::string overlapPieceLine(std::int32_t slabId, double dim1, double dim2);

class BaseFloorCalculation : public KindCalculation {
 public:
  bool run(CalcRun& run, std::string& result, std::string& misc) override;
};

}  // namespace planeditor::calc
