#pragma once
// Continuous footings in the earthwork files: "DK008.CSV", one line for every continuous footing
// without a root with the standard groundwork and the beam lying along it.
#include <array>
#include <string>
#include <vector>

#include "planeditor/calc/earthwork/soil_calc_model.h"

namespace planeditor::calc::earthwork {

// The id and width of the beam along a footing of section shape "I" or "J" (any case), the width
// empty when the section has a second size; two empty texts otherwise.
std::array<std::string, 2> areaFootingBeam(const SoilCalcModel& model, const SoilCalcFloor& floor,
                                           const SoilMemberEntry& footing);

// 26 fields, the last empty: the id, eight "0", the continuous-footing roots' default levelling
// concrete, gravel and projection, eleven "0", the beam's id and width.
std::string delAreaFootingLine(const SoilCalcModel& model, const SoilMemberEntry& footing,
                               const std::array<std::string, 2>& beam);

// The whole "DK008.CSV" text.
bool delAreaFootingText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped);

}  // namespace planeditor::calc::earthwork
