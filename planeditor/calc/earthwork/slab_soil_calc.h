#pragma once
// The lines of floors ("DK004.CSV") and footing slabs ("DK005.CSV") from the plan slab record
// and, for a footing slab, the sizes the plan calculation wrote for it. Which slabs get a line is
// the grid-line check's; until it is built the two groups are not run.
#include <string>

#include "planeditor/model/earthwork/base_floor_csv.h"
#include "planeditor/model/member/records.h"

namespace planeditor::calc::earthwork {

// A number led by one blank when not negative (" 100", "-200").
std::string blankLed(double v);
// Whole, halves to the even neighbour (150.5 → 150, 151.5 → 152).
double roundHalfEven(double v);

// id, symbol, GL, levelling concrete, gravel, an empty field: 6 tab-ended fields.
std::string floorSoilLine(model::earthwork::I4 id, const model::member::SpFloorInf& slab);
// 15 tab-ended fields: id, kind code and symbol, GL (whole), levelling concrete, gravel,
// projection, X, Y, minus the GL (whole), shared volume 1, "", "1", "", shared volume 2, "".
std::string baseFloorSoilLine(model::earthwork::I4 id, const model::member::SpFloorInf& slab,
                              const model::earthwork::BaseFloorSizes& sizes);

}  // namespace planeditor::calc::earthwork
