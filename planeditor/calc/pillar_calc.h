#pragma once
// Columns and set-back columns: one line of the column result file each, 101 tab-ended values.
// The column calculation starts the text, the set-back column calculation appends its lines.
#include <optional>
#include <string>

#include "planeditor/calc/kind_calculation.h"

namespace planeditor::calc {

// The column's line; nullopt when its section is not in the list.
std::optional<std::string> pillarLine(const CalcRun& run, int floor, const tbl::PillarCalcEntry& e);
// The set-back column's line; nullopt when its section or an intersection is missing.
std::optional<std::string> sbPillarLine(const CalcRun& run, int floor, const tbl::SBPillarCalcEntry& e);

// Whole numbers led by a blank when not negative (" 2022"), as two values of a set-back line.
std::string blankLedNumber(double v);

class PillarCalculation : public KindCalculation {
 public:
  bool run(CalcRun& run, std::string& result, std::string& misc) override;
};

class SBPillarCalculation : public KindCalculation {
 public:
  bool run(CalcRun& run, std::string& result, std::string& misc) override;
};

}  // namespace planeditor::calc
