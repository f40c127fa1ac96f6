#pragma once
// Walls: one line of the wall result file each, 113 tab-ended values, followed by one line of
// 83 values for each opening in it.
#include <optional>
#include <string>

#include "planeditor/calc/kind_calculation.h"
#include "platform/cad/document.h"

namespace planeditor::calc {

// The wall's line; nullopt when an intersection or its line is missing.
std::optional<std::string> wallLine(const CalcRun& run, int floor, const tbl::WallCalcEntry& e);
// An opening's line after its wall's.
std::string openingLine(const CalcRun& run, std::int32_t wallId, const model::member::SpOpenWallInf& o);

// The wall's length between the crossings of its axis (from a1 to a2) with its outline on the
// element layer, along the arc about a curved wall's centre, as measured (the caller rounds).
// nullopt when the outline gives fewer than two crossings.
std::optional<double> wallLength(const platform::cad::Document& drawing, const std::string& group, int elementLayer,
                                 platform::cad::Point a1, platform::cad::Point a2);
// A curved wall's axis length: the arc about its centre through a1, from a1 to a2 (the one
// nearer the arc's start angle first); nullopt for a straight wall.
std::optional<double> curvedAxisLength(const platform::cad::Document& drawing, const std::string& group,
                                       int elementLayer, platform::cad::Point a1, platform::cad::Point a2);

// The length of a wall beside set-back columns that gives its area over its clear height:
// (length × clear height − Σ d × Hs / 2) / clear height, d a column's plan distance from foot
// to head and Hs the storey height less its base height; nullopt when under 1 or the clear
// height is 0.
std::optional<double> sbWallLength(double length, double clearHeight, const std::vector<std::array<double, 2>>& columns);

class WallCalculation : public KindCalculation {
 public:
  bool run(CalcRun& run, std::string& result, std::string& misc) override;
};

}  // namespace planeditor::calc
