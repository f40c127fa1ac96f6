#pragma once
// Location labels (通り名) of intersections and members in terms of the X and Y grid lines'
// names: "X2", "X1-X2" between two lines, "X1<-" before the first and "X4->" beyond the last
// line along X, "Y1-" below the first and "Y3+" above the last along Y.
#include <optional>
#include <string>
#include <vector>

#include "planeditor/calc/calc_tables.h"
#include "planeditor/model/grid/grid_model.h"

namespace planeditor::calc {

enum class Axis { X, Y };

// The position of a coordinate among the grid lines of one axis (ascending), tolerance 1.
tbl::GridPos gridPos(const std::vector<model::grid::BlineEntry>& lines, double v);

// The label of an intersection on one axis from its index pair.
std::string crospLabel(const std::vector<model::grid::BlineEntry>& lines, Axis axis, tbl::GridPos p);

struct Labels {
  std::string x, y;
};

// A line member between two intersections. A placement class of 2 (not on a grid line) becomes 3
// when the member reaches outside the grid.
Labels lineSpartLabels(const model::grid::GridModel& grid, const tbl::CrospEntry& c1, const tbl::CrospEntry& c2,
                       int& placeClass);

struct AreaLabels {
  Labels labels;
  int placeClass = 0;  // 1 when the box reaches outside the grid
};
// A slab by the bounding box of its outline; nullopt when the box reaches past the grid on both
// sides of an axis or there are no grid lines.
std::optional<AreaLabels> areaSpartLabels(const model::grid::GridModel& grid, double minX, double minY, double maxX,
                                          double maxY);

// A point (the stairs' placement point); nullopt without grid lines.
std::optional<Labels> pointLabels(const model::grid::GridModel& grid, double x, double y);

}  // namespace planeditor::calc
