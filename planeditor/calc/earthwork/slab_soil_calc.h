#pragma once
// The lines of floors ("DK004.CSV") and footing slabs ("DK005.CSV") from the plan slab record
// and, for a footing slab, the sizes the plan calculation wrote for it. Only slabs whose outline
// still lies on their grid lines get a line; the others are named.
#include <string>
#include <vector>

#include "planeditor/calc/earthwork/soil_calc_model.h"

#include "planeditor/model/earthwork/base_floor_csv.h"

namespace planeditor::calc::earthwork {

// A number led by one blank when not negative (" 100", "-200").
std::string blankLed(double v);
// Whole, halves to the even neighbour (150.5 → 150, 151.5 → 152).
double roundHalfEven(double v);

// id, symbol, GL, levelling concrete, gravel, each ended by a tab, so a sixth field is empty.
std::string floorSoilLine(model::earthwork::I4 id, const SoilSlabFacts& slab);
// 15 fields, 14 tabs: id, kind code and symbol, GL (whole), levelling concrete, gravel,
// projection, X, Y, minus the GL (whole), shared volume 1, "", "1", "", shared volume 2, "".
std::string baseFloorSoilLine(model::earthwork::I4 id, const SoilSlabFacts& slab,
                              const model::earthwork::BaseFloorSizes& sizes);

// The whole "DK004.CSV" and "DK005.CSV" texts. A footing slab the plan calculation has not
// sized yet (no file, or no line of its own) is written with sizes 0 and named.
bool floorSoilText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped);
bool baseFloorSoilText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped);

}  // namespace planeditor::calc::earthwork
