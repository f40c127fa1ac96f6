#pragma once
// Numbered boxes on a uniform grid, made once from them all: the boxes that meet a query box are
// found among those of the cells it covers. Flat arrays rather than a map of cells: an index of
// tens of thousands of boxes made and dropped for every floor of a run costs little to make.
// A query gives what GridIndex::query gives for the same boxes.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/cad/element.h"

namespace platform::cad {

class BoxGrid {
 public:
  BoxGrid() = default;
  // Each box with its number; cellSize in drawing units.
  BoxGrid(std::vector<std::pair<std::size_t, Rect>> boxes, double cellSize);
  // The numbers of the boxes that meet the box, each once, ascending.
  std::vector<std::size_t> query(const Rect& box) const;

 private:
  std::int64_t cell(double v) const;
  double cellSize_ = 1;
  std::vector<std::pair<std::size_t, Rect>> boxes_;
  // Boxes over too many cells, or with a coordinate that is not finite: tested on every query.
  std::vector<std::uint32_t> large_;
  std::int64_t x0_ = 0, y0_ = 0, width_ = 0, height_ = 0;
  std::vector<std::uint32_t> cellStart_;  // per cell (row by row), the start of its entries
  std::vector<std::uint32_t> entries_;    // places in boxes_
};

}  // namespace platform::cad
