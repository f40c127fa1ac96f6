#pragma once
// The length of a line member measured across its outline: the straight line between its two
// end points (intersections plus end offsets) cut by the member's figures, or along its arc.
#include <array>
#include <optional>
#include <string>

#include "planeditor/calc/calc_tables.h"
#include "platform/cad/document.h"

namespace planeditor::calc {

// nullopt when the member has neither an arc nor two crossings of that line with its figures.
// The measuring line is never added to the drawing.
std::optional<double> spartSpanLength(const platform::cad::Document& drawing, const tbl::CalcTables& tables,
                                      const std::string& group, int crosp1, int crosp2, std::array<double, 2> endX,
                                      std::array<double, 2> endY);

}  // namespace planeditor::calc
