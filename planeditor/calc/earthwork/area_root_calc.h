#pragma once
// Continuous footings in the earthwork files: "DK006.CSV", for every continuous footing with a
// root its line and one line per overlap piece it gives up, and "DK008.CSV", one line for every
// continuous footing without a root with the standard groundwork and the beam lying along it.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/calc/earthwork/soil_calc_model.h"
#include "planeditor/calc/earthwork/soil_overlaps.h"

namespace planeditor::calc::earthwork {

// The id and width of the beam along a footing of section shape "I" or "J" (any case), the width
// empty when the section has a second size; two empty texts otherwise.
std::array<std::string, 2> areaFootingBeam(const SoilCalcModel& model, const SoilCalcFloor& floor,
                                           const SoilMemberEntry& footing);

// The length of the member copy's centre element between where it meets the copy's visible
// outline, along the arc for an arc; nullopt when it meets the outline fewer than twice.
std::optional<double> centreLength(const platform::cad::Document& soil, const std::string& group);

// The excavation width (section width and margins ① ②) and length (centre line and margins ③ ④,
// to two decimals for a continuous footing, whole for a beam) of a linear member's root; nullopt
// when the section or the centre line cannot be had.
std::optional<std::array<double, 2>> linearRootArea(const SoilCalcModel& model, const SoilMemberEntry& m);

// 47 fields, the last empty; nullopt (with the reason) when the section is not found.
std::optional<std::string> areaRootLine(const SoilCalcModel& model, const SoilCalcFloor& floor,
                                        const SoilMemberEntry& footing, std::string* reason = nullptr);
// 12 fields, the last empty; field 3 the kind code and symbol.
std::string areaOverlapLine(const SoilCalcFloor& floor, const SoilMemberEntry& footing, const SoilRootOverlap& piece);

// The whole "DK006.CSV" text; footings left out are added to skipped.
bool areaRootText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped);

// 26 fields, the last empty: the id, eight "0", the continuous-footing roots' default levelling
// concrete, gravel and projection, eleven "0", the beam's id and width.
std::string delAreaFootingLine(const SoilCalcModel& model, const SoilMemberEntry& footing,
                               const std::array<std::string, 2>& beam);

// The whole "DK008.CSV" text.
bool delAreaFootingText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped);

}  // namespace planeditor::calc::earthwork
