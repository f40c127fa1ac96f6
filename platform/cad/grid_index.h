#pragma once
// A uniform grid over the plane that finds the elements whose extent meets a box, so picks and
// partial redraws look at the few elements near the place instead of every element.
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/cad/element.h"

namespace platform::cad {

// The cell of a coordinate on a grid of cellSize: far-off or non-finite values share the
// outermost cells.
inline std::int64_t gridCell(double v, double cellSize) {
  const double c = std::floor(v / cellSize);
  constexpr double kLimit = 1 << 30;
  if (!(c > -kLimit)) return -(1 << 30);
  if (!(c < kLimit)) return 1 << 30;
  return static_cast<std::int64_t>(c);
}
// A box covering more cells than this is kept aside by the grids and tested on every query.
constexpr std::int64_t kGridMaxCells = 1024;

class GridIndex {
 public:
  // cellSize in drawing units (a plan: a few metres).
  explicit GridIndex(double cellSize = 5000);

  // Inserts or moves the element.
  void insert(ElementNo no, const Rect& extent);
  void remove(ElementNo no);
  void clear();
  // The elements whose extent meets the box, each once, by number.
  std::vector<ElementNo> query(const Rect& box) const;
  std::size_t size() const { return extents_.size(); }

 private:
  struct Span {
    std::int64_t x1, y1, x2, y2;
  };
  Span span(const Rect& r) const;
  static std::uint64_t key(std::int64_t x, std::int64_t y);
  std::int64_t cell(double v) const;

  // An element filed in a cell with its extent, so a query tests it where it finds it.
  struct Entry {
    ElementNo no;
    Rect extent;
  };

  double cellSize_;
  std::unordered_map<std::uint64_t, std::vector<Entry>> cells_;
  std::unordered_map<ElementNo, Rect> extents_;
  std::vector<Entry> large_;
};

}  // namespace platform::cad
