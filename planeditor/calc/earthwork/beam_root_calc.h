#pragma once
// Beams in the earthwork files: "DK009.CSV", one line for every beam without a root with the
// standard groundwork of the root its section would get.
#include <string>
#include <vector>

#include "planeditor/calc/earthwork/soil_calc_model.h"

namespace planeditor::calc::earthwork {

// The root kind a beam's section code gives: "FG" and "G" a girder root (32), "FB" and "B" a
// small-beam root (33), in any case; 0 for another code.
int beamRootKind(const std::string& kindCode);

// 40 fields, no tab at the end: the id, 24 "0", the root kind's default levelling concrete,
// gravel and projection, 12 "0". A beam of another code has no defaults (37 fields).
std::string delBeamLine(const SoilCalcModel& model, const SoilMemberEntry& beam);

// The whole "DK009.CSV" text.
bool delBeamText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped);

}  // namespace planeditor::calc::earthwork
