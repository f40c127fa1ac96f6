// The box grid finds the boxes a query box meets, as the grid index and a look at every box do.
#include "platform/cad/box_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/cad/grid_index.h"

namespace platform::cad {
namespace {

std::vector<std::size_t> meeting(const std::vector<std::pair<std::size_t, Rect>>& boxes, const Rect& box) {
  std::vector<std::size_t> out;
  for (const auto& [no, r] : boxes)
    if (r.intersects(box)) out.push_back(no);
  std::sort(out.begin(), out.end());
  return out;
}

TEST(BoxGrid, FindsTheBoxesEveryLookFinds) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(-50000, 50000), size(0, 8000);
  std::vector<std::pair<std::size_t, Rect>> boxes;
  GridIndex index(5000);
  for (std::size_t i = 0; i < 2000; ++i) {
    const double x = place(random), y = place(random);
    const Rect r{x, y, x + size(random), y + size(random)};
    boxes.push_back({3 * i + 1, r});  // numbers with gaps, as a list's places left out give
    index.insert(static_cast<ElementNo>(3 * i + 1), r);
  }
  boxes.push_back({0, {-1e9, 0, 1e9, 1}});                  // over too many cells
  boxes.push_back({2, {0, 0, INFINITY, 10}});                // not finite
  boxes.push_back({3, {1e7, 1e7, 1e7 + 10, 1e7 + 10}});     // far from the rest
  const BoxGrid grid(boxes, 5000);
  for (int k = 0; k < 500; ++k) {
    const double x = place(random), y = place(random);
    const Rect box{x, y, x + 3 * size(random), y + (k % 5 == 0 ? 0 : size(random))};
    EXPECT_EQ(grid.query(box), meeting(boxes, box)) << k;
  }
  for (const Rect& box : {Rect{-1e8, -1e8, 1e8, 1e8}, Rect{1e7, 1e7, 1e7, 1e7}, Rect{NAN, 0, 10, 10}, Rect{2e9, 0, 3e9, 1}})
    EXPECT_EQ(grid.query(box), meeting(boxes, box));
  // The same as the grid index of the drawings for boxes it holds alike.
  std::vector<std::pair<std::size_t, Rect>> plain(boxes.begin(), boxes.begin() + 2000);
  const BoxGrid same(plain, 5000);
  for (int k = 0; k < 200; ++k) {
    const double x = place(random), y = place(random);
    const Rect box{x, y, x + size(random), y + size(random)};
    std::vector<std::size_t> fromIndex;
    for (const ElementNo no : index.query(box)) fromIndex.push_back(static_cast<std::size_t>(no));
    EXPECT_EQ(same.query(box), fromIndex) << k;
  }
  EXPECT_TRUE(BoxGrid().query({0, 0, 1, 1}).empty());
  EXPECT_TRUE(BoxGrid({}, 5000).query({0, 0, 1, 1}).empty());
}

}  // namespace
}  // namespace platform::cad
