#pragma once
// Isolated footings in the earthwork files: "DK001.CSV", for every footing with a root its line
// and one line per overlap piece it gives up, and "DK007.CSV", one line for every footing
// without a root, so the estimator still counts its groundwork.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/calc/earthwork/soil_calc_model.h"
#include "planeditor/calc/earthwork/soil_floor_lookup.h"
#include "planeditor/calc/earthwork/soil_overlaps.h"

namespace planeditor::calc::earthwork {

// The column on the footing's grid point (the first column there, else the first set-back
// column): its section symbol (columns only) and its id; empty texts when none.
struct FootingColumn {
  std::string symbol;
  std::string id;
  const SoilMemberEntry* member = nullptr;
};
FootingColumn footingColumn(const SoilFloorLookup& lookup, const SoilMemberEntry& footing);
FootingColumn footingColumn(const SoilCalcFloor& floor, const SoilMemberEntry& footing);

// The column's X and Y sizes for a footing of shape 2 without second sizes (the Y size empty
// when it is not above 0); two empty texts for any other footing or no column.
std::array<std::string, 2> footingColumnSizes(const SoilCalcModel& model, const SoilFloorLookup& lookup,
                                              const SoilMemberEntry& footing, const FootingColumn& column);
std::array<std::string, 2> footingColumnSizes(const SoilCalcModel& model, const SoilCalcFloor& floor,
                                              const SoilMemberEntry& footing, const FootingColumn& column);

// The roots of the floor's footings, continuous footings and beams in that order, as the overlap
// collection takes them, their outlines read where the members hold them (the floor must
// outlive the list); index gives the position of (kind, entry) in the list.
std::vector<SoilRootOutline> floorRootOutlines(const SoilCalcFloor& floor);
std::size_t rootOutlineIndex(const std::vector<SoilRootOutline>& roots, int kind, int entry);

// 52 fields, the last empty after the closing tab; nullopt (with the reason) when the footing's section is not found.
std::optional<std::string> footRootLine(const SoilCalcModel& model, const SoilCalcFloor& floor,
                                        const SoilMemberEntry& footing, const FootingColumn& column,
                                        const std::array<std::string, 2>& sizes, std::string* reason = nullptr);
// 12 fields, the last empty: the piece's width, length, depth and shape.
std::string footOverlapLine(const SoilCalcFloor& floor, const SoilMemberEntry& footing, const SoilRootOverlap& piece);

// The whole "DK001.CSV" text; footings left out are added to skipped.
bool footRootText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped);

// 28 fields, the last empty: the id, ten "0", the footing roots' default levelling concrete, gravel and
// projection, ten "0", the column id and its two sizes.
std::string delFootingLine(const SoilCalcModel& model, const SoilMemberEntry& footing, const FootingColumn& column,
                           const std::array<std::string, 2>& sizes);

// The whole "DK007.CSV" text.
bool delFootingText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped);

}  // namespace planeditor::calc::earthwork
