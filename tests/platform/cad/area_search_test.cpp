/*
 * Builds small tables of linked nodes and checks the loops that searchAllArea returns for them.
 * Nodes refer to each other by their index in the vector, and the loops come back as lists of
 * those same indexes. Grids check the number of loops and their size, and hand-made cases check
 * direction, a dead end, a link to no node and an empty table.
 */
#include "platform/cad/area_search.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::cad {
namespace {

// Intersection points of nx vertical and ny horizontal lines 1000 apart, linked along each line.
std::vector<AreaNode> grid(int nx, int ny) {
  std::vector<AreaNode> nodes(nx * ny);
  // Numbers run row by row: with nx = 3, point (1, 1) is node 4.
  auto at = [&](int i, int j) { return j * nx + i; };
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) nodes[at(i, j)].dPosX = i * 1000, nodes[at(i, j)].dPosY = j * 1000;
  // Each line is entered at both ends, so it can be walked either way.
  auto link = [&](int a, int b) {
    nodes[a].lLinkNo.push_back(b);
    nodes[b].lLinkNo.push_back(a);
  };
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i + 1 < nx; ++i) link(at(i, j), at(i + 1, j));
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j + 1 < ny; ++j) link(at(i, j), at(i, j + 1));
  return nodes;
}

// areas is (nx - 1) * (ny - 1): 4 by 3 gives 6, 4 by 1 gives 0.
struct GridCase {
  int nx, ny;
  std::size_t areas;
};

class AreaSearchTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(AreaSearchTest, FindsEveryCellOfTheGridAndNotTheOutside) {
  auto nodes = grid(GetParam().nx, GetParam().ny);
  const auto areas = searchAllArea(nodes);
  ASSERT_EQ(areas.size(), GetParam().areas);
  for (const AreaLoop& a : areas) {
    // In grids of several cells the outline has more than four nodes; in the 2 by 2 grid only the
    // count above rules it out.
    EXPECT_EQ(a.lNodeNo.size(), 4u);
    EXPECT_FALSE(a.bTaken);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, AreaSearchTest,
                         ::testing::Values(GridCase{2, 2, 1}, GridCase{3, 2, 2}, GridCase{3, 3, 4}, GridCase{4, 3, 6},
                                           GridCase{4, 1, 0}));  // points along one line: no area

TEST(AreaSearch, TheSquareIsWalkedClockwise) {
  auto nodes = grid(2, 2);
  const auto areas = searchAllArea(nodes);
  ASSERT_EQ(areas.size(), 1u);
  // Nodes 0 (0,0), 1 (1000,0), 2 (0,1000), 3 (1000,1000): clockwise with +y up is 0, 2, 3, 1.
  EXPECT_EQ(areas[0].lNodeNo, (std::vector<std::int32_t>{0, 2, 3, 1}));
}

TEST(AreaSearch, ATriangleWithATailFindsTheTriangleOnly) {
  // 0-1-2 triangle (clockwise 0, 2, 1 with +y up), and node 3 hanging off node 1.
  std::vector<AreaNode> nodes(4);
  const double xy[4][2] = {{0, 0}, {1000, 0}, {0, 1000}, {2000, 0}};
  for (int i = 0; i < 4; ++i) nodes[i].dPosX = xy[i][0], nodes[i].dPosY = xy[i][1];
  auto link = [&](int a, int b) {
    nodes[a].lLinkNo.push_back(b);
    nodes[b].lLinkNo.push_back(a);
  };
  link(0, 1);
  link(1, 2);
  link(2, 0);
  link(1, 3);
  const auto areas = searchAllArea(nodes);
  // A walk out to node 3 and back would make the loop longer than three.
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0].lNodeNo.size(), 3u);
}

TEST(AreaSearch, LinksOutsideTheTableAreIgnored) {
  auto nodes = grid(2, 2);
  // The four nodes are 0 to 3, so 99 names none of them.
  nodes[0].lLinkNo.push_back(99);
  EXPECT_EQ(searchAllArea(nodes).size(), 1u);
  std::vector<AreaNode> none;
  EXPECT_TRUE(searchAllArea(none).empty());
}

}  // namespace
}  // namespace platform::cad
