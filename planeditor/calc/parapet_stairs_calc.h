#pragma once
// Parapets (20 tab-ended values a line) and stairs (54).
#include <optional>
#include <string>

#include "planeditor/calc/kind_calculation.h"
#include "platform/cad/document.h"

namespace planeditor::calc {

// Resolves the parapets the record names at its two ends; false when the parapet is badly
// placed.
bool completeParapet(CalcRun& run, int floor, int index);
// nullopt when the parapet's length cannot be measured.
std::optional<std::string> parapetLine(const CalcRun& run, const platform::cad::Document& drawing, int floor,
                                       const tbl::ParapetCalcEntry& e);
std::string stairsLine(const CalcRun& run, int floor, const tbl::StairsCalcEntry& e);

class ParapetCalculation : public KindCalculation {
 public:
  bool run(CalcRun& run, std::string& result, std::string& misc) override;
};

class StairsCalculation : public KindCalculation {
 public:
  bool run(CalcRun& run, std::string& result, std::string& misc) override;
};

}  // namespace planeditor::calc
