/*
 * Files each extent under every grid cell it touches, so a query reads only the cells under its
 * box. Extents covering too many cells go to one separate list. The table of extents by number
 * remembers where an element was filed, so removal can find the same cells again; all three must
 * change together.
 */
#include "platform/cad/grid_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::cad {

// A size that is zero, negative or NaN falls back to 5000, as cell divides by it.
GridIndex::GridIndex(double cellSize) : cellSize_(cellSize > 0 ? cellSize : 5000) {}

std::int64_t GridIndex::cell(double v) const { return gridCell(v, cellSize_); }

GridIndex::Span GridIndex::span(const Rect& r) const { return {cell(r.x1), cell(r.y1), cell(r.x2), cell(r.y2)}; }

std::uint64_t GridIndex::key(std::int64_t x, std::int64_t y) {
  // gridCell keeps cell numbers within 32 bits, so two different cells never share a key.
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

void GridIndex::insert(ElementNo no, const Rect& extent) {
  // Clears the old filing first; otherwise a moved element would stay in its former cells.
  remove(no);
  extents_[no] = extent;
  const Span s = span(extent);
  if ((s.x2 - s.x1 + 1) * (s.y2 - s.y1 + 1) > kGridMaxCells) {
    large_.push_back({no, extent});
    return;
  }
  for (std::int64_t x = s.x1; x <= s.x2; ++x)
    for (std::int64_t y = s.y1; y <= s.y2; ++y) cells_[key(x, y)].push_back({no, extent});
}

void GridIndex::remove(ElementNo no) {
  const auto it = extents_.find(no);
  if (it == extents_.end()) return;
  const Span s = span(it->second);
  // Must be the same test as in insert, on the stored extent.
  if ((s.x2 - s.x1 + 1) * (s.y2 - s.y1 + 1) > kGridMaxCells) {
    std::erase_if(large_, [no](const Entry& e) { return e.no == no; });
  } else {
    for (std::int64_t x = s.x1; x <= s.x2; ++x)
      for (std::int64_t y = s.y1; y <= s.y2; ++y) {
        const auto c = cells_.find(key(x, y));
        if (c == cells_.end()) continue;
        std::erase_if(c->second, [no](const Entry& e) { return e.no == no; });
        if (c->second.empty()) cells_.erase(c);
      }
  }
  extents_.erase(it);
}

void GridIndex::clear() {
  cells_.clear();
  extents_.clear();
  large_.clear();
}

std::vector<ElementNo> GridIndex::query(const Rect& box) const {
  std::vector<ElementNo> out;
  const Span s = span(box);
  auto consider = [&](const Entry& e) {
    if (e.extent.intersects(box)) out.push_back(e.no);
  };
  // When the box covers more cells than are occupied, scanning the extents is less work; they
  // include the large ones.
  if ((s.x2 - s.x1 + 1) * (s.y2 - s.y1 + 1) > static_cast<std::int64_t>(cells_.size())) {
    for (const auto& [no, r] : extents_)
      if (r.intersects(box)) out.push_back(no);
  } else {
    for (std::int64_t x = s.x1; x <= s.x2; ++x)
      for (std::int64_t y = s.y1; y <= s.y2; ++y) {
        const auto c = cells_.find(key(x, y));
        if (c != cells_.end())
          for (const Entry& e : c->second) consider(e);
      }
    for (const Entry& e : large_) consider(e);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace platform::cad
