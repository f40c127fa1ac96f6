#pragma once
// Isolated footings in the earthwork files: the column standing on a footing, and "DK007.CSV",
// one line for every footing without a root, so the estimator still counts its groundwork.
#include <array>
#include <string>
#include <vector>

#include "planeditor/calc/earthwork/soil_calc_model.h"

namespace planeditor::calc::earthwork {

// The column on the footing's grid point (the first column there, else the first set-back
// column): its section symbol (columns only) and its id; empty texts when none.
struct FootingColumn {
  std::string symbol;
  std::string id;
  const SoilMemberEntry* member = nullptr;
};
FootingColumn footingColumn(const SoilCalcFloor& floor, const SoilMemberEntry& footing);

// The column's X and Y sizes for a footing of shape 2 without second sizes (the Y size empty
// when it is not above 0); two empty texts for any other footing or no column.
std::array<std::string, 2> footingColumnSizes(const SoilCalcModel& model, const SoilCalcFloor& floor,
                                              const SoilMemberEntry& footing, const FootingColumn& column);

// 28 tab-ended fields: the id, ten "0", the footing roots' default levelling concrete, gravel and
// projection, ten "0", the column id and its two sizes, an empty field.
std::string delFootingLine(const SoilCalcModel& model, const SoilMemberEntry& footing, const FootingColumn& column,
                           const std::array<std::string, 2>& sizes);

// The whole "DK007.CSV" text.
bool delFootingText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped);

}  // namespace planeditor::calc::earthwork
