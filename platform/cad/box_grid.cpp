/*
 * Sorts boxes into grid cells once, in the constructor, and answers queries from the cells a query
 * box covers. The constructor settles the cell size, sets aside boxes unfit for the grid in
 * large_, then counts and fills the entries of each cell in two passes over the same boxes. A
 * query gathers candidates from those cells and from large_, tests each against the real
 * rectangle, and removes repeats, since a box is entered in every cell it touches.
 */
#include "platform/cad/box_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/cad/grid_index.h"

namespace platform::cad {

namespace {

bool finite(const Rect& r) {
  return std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2) && std::isfinite(r.y2);
}

}  // namespace

std::int64_t BoxGrid::cell(double v) const { return gridCell(v, cellSize_); }

// A cell size that is zero, negative or NaN becomes 5000.
BoxGrid::BoxGrid(std::vector<std::pair<std::size_t, Rect>> boxes, double cellSize)
    : cellSize_(cellSize > 0 ? cellSize : 5000), boxes_(std::move(boxes)) {
  // Coarser cells while the grid over the boxes would hold many more cells than boxes (boxes
  // far apart): any cell size finds the same boxes.
  std::vector<std::uint32_t> gridded;
  for (;;) {
    // Both lists are rebuilt on every try, because a box too large for the finer cells may fit the
    // grid with coarser ones.
    large_.clear();
    gridded.clear();
    std::int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
      const Rect& r = boxes_[i].second;
      const std::int64_t cx1 = cell(r.x1), cy1 = cell(r.y1), cx2 = cell(r.x2), cy2 = cell(r.y2);
      if (!finite(r) || cx2 < cx1 || cy2 < cy1 || (cx2 - cx1 + 1) * (cy2 - cy1 + 1) > kGridMaxCells) {
        large_.push_back(static_cast<std::uint32_t>(i));
        continue;
      }
      gridded.push_back(static_cast<std::uint32_t>(i));
      x0 = std::min(x0, cx1), y0 = std::min(y0, cy1), x1 = std::max(x1, cx2), y1 = std::max(y1, cy2);
    }
    if (gridded.empty()) {
      width_ = height_ = 0;
      break;
    }
    const std::int64_t limit = 4 * static_cast<std::int64_t>(gridded.size()) + 4096;
    // Each side is checked before the product, which keeps the multiplication from overflowing.
    // With 10 gridded boxes the limit is 4136 cells: 100 by 41 passes, 100 by 42 doubles the cell
    // size and tries again.
    if ((x1 - x0 + 1) <= limit && (y1 - y0 + 1) <= limit && (x1 - x0 + 1) * (y1 - y0 + 1) <= limit) {
      x0_ = x0, y0_ = y0, width_ = x1 - x0 + 1, height_ = y1 - y0 + 1;
      break;
    }
    cellSize_ *= 2;
  }
  cellStart_.assign(static_cast<std::size_t>(width_ * height_) + 1, 0);
  const auto eachCell = [this](const Rect& r, auto&& visit) {
    for (std::int64_t y = cell(r.y1); y <= cell(r.y2); ++y)
      for (std::int64_t x = cell(r.x1); x <= cell(r.x2); ++x) visit(static_cast<std::size_t>((y - y0_) * width_ + (x - x0_)));
  };
  // Counts go one place to the right so that the running sum turns them into starts: cells holding
  // 2, 0 and 1 boxes give 0, 2, 2, 3, and cell c owns the entries from cellStart_[c] up to
  // cellStart_[c + 1].
  for (const std::uint32_t i : gridded) eachCell(boxes_[i].second, [this](std::size_t c) { ++cellStart_[c + 1]; });
  for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  entries_.resize(cellStart_.back());
  // A copy of the starts serves as write positions, as cellStart_ itself must stay unchanged for
  // the queries.
  std::vector<std::uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
  for (const std::uint32_t i : gridded) eachCell(boxes_[i].second, [&](std::size_t c) { entries_[next[c]++] = i; });
}

std::vector<std::size_t> BoxGrid::query(const Rect& box) const {
  std::vector<std::size_t> out;
  const auto consider = [&](std::uint32_t i) {
    if (boxes_[i].second.intersects(box)) out.push_back(boxes_[i].first);
  };
  // Clamping to the grid keeps the cell numbers in range; with an empty grid the width is 0, so
  // the range is empty and only large_ is tested.
  const std::int64_t qx1 = std::max(cell(box.x1), x0_), qy1 = std::max(cell(box.y1), y0_);
  const std::int64_t qx2 = std::min(cell(box.x2), x0_ + width_ - 1), qy2 = std::min(cell(box.y2), y0_ + height_ - 1);
  const bool number = !std::isnan(box.x1) && !std::isnan(box.y1) && !std::isnan(box.x2) && !std::isnan(box.y2);
  if (!number || (qx2 >= qx1 && qy2 >= qy1 && (qx2 - qx1 + 1) * (qy2 - qy1 + 1) > static_cast<std::int64_t>(entries_.size()))) {
    // Wider than the grid holds entries: every box tested.
    for (std::uint32_t i = 0; i < boxes_.size(); ++i) consider(i);
  } else {
    if (qx2 >= qx1 && qy2 >= qy1)
      for (std::int64_t y = qy1; y <= qy2; ++y)
        for (std::int64_t x = qx1; x <= qx2; ++x) {
          const auto c = static_cast<std::size_t>((y - y0_) * width_ + (x - x0_));
          for (std::uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) consider(entries_[k]);
        }
    for (const std::uint32_t i : large_) consider(i);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace platform::cad
