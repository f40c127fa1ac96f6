/*
 * Finds faces by walking directed links, trying the rightmost turn first at each node so that a
 * walk keeps to one face. searchAllArea takes a start node with an unused link, traceArea follows
 * that link until a node links back to the start, and isClockwiseArea decides whether the loop is
 * kept. The bLinkUsed flags tie the steps together: they keep a found face from being walked again
 * from its other nodes, and they bring the search to its end.
 */
#include "platform/cad/area_search.h"

#include <algorithm>
#include <numbers>

#include "platform/cad/geom.h"

namespace platform::cad {

namespace {

constexpr double kPi = std::numbers::pi;

Point pos(const AreaNode& n) { return {n.dPosX, n.dPosY}; }
Point minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }

// Neighbours over links not yet used from current, other than previous (-1: none excluded).
std::vector<std::int32_t> nextNodes(const std::vector<AreaNode>& nodes, std::int32_t previous, std::int32_t current) {
  std::vector<std::int32_t> out;
  const AreaNode& n = nodes[current];
  for (std::size_t i = 0; i < n.lLinkNo.size(); ++i)
    if (!n.bLinkUsed[i] && n.lLinkNo[i] != previous) out.push_back(n.lLinkNo[i]);
  return out;
}

// Candidates by the angle from the way back to each: the rightmost way first.
void sortNextNodes(const std::vector<AreaNode>& nodes, std::int32_t previous, std::int32_t current,
                   std::vector<std::int32_t>& list) {
  const Point here = pos(nodes[current]);
  const Point back = minus(pos(nodes[previous]), here);
  std::vector<double> key(list.size());
  // Heading along +x, the way back points along -x: a way along -y gets pi/2, straight on pi, a
  // way along +y 3 pi/2, so ascending keys put the right turn first.
  for (std::size_t i = 0; i < list.size(); ++i) key[i] = geom::twoVectAngleRad(back, minus(pos(nodes[list[i]]), here));
  for (std::size_t i = 0; i + 1 < list.size(); ++i)
    for (std::size_t j = i + 1; j < list.size(); ++j)
      if (key[i] > key[j]) std::swap(key[i], key[j]), std::swap(list[i], list[j]);
}

// Depth-first walk: the depth of the closing node, -1 on a return to the path, 0 at a dead end.
int traceArea(std::vector<AreaNode>& nodes, std::int32_t start, std::int32_t previous, std::int32_t current, int depth,
              std::vector<std::int32_t>& path) {
  // Only the first depth entries are the current path; later ones may remain from a branch given
  // up. The -1 is not 0, so it ends the whole walk instead of trying the next candidate.
  if (std::find(path.begin(), path.begin() + depth, current) != path.begin() + depth) return -1;
  if (static_cast<int>(path.size()) <= depth) path.resize(depth + 1);
  path[depth] = current;
  const auto& links = nodes[current].lLinkNo;
  // At depth 1 previous is the start itself, so the link just taken does not count as closing; the
  // smallest loop has three nodes and returns 2.
  if (previous != start && std::find(links.begin(), links.end(), start) != links.end()) return depth;
  std::vector<std::int32_t> next = nextNodes(nodes, previous, current);
  if (next.empty()) return 0;
  sortNextNodes(nodes, previous, current, next);
  for (std::int32_t candidate : next) {
    const int r = traceArea(nodes, start, current, candidate, depth + 1, path);
    if (r != 0) return r;
  }
  return 0;
}

bool isClockwiseArea(const std::vector<AreaNode>& nodes, int n, const std::vector<std::int32_t>& path) {
  if (n < 3) return true;
  Point e = minus(pos(nodes[path[1]]), pos(nodes[path[0]]));
  double sum = 0;
  for (int i = 1; i <= n - 2; ++i) {
    const Point f = minus(pos(nodes[path[i + 1]]), pos(nodes[path[i]]));
    double t = geom::twoVectAngleRad(e, f);
    // Turns above pi count as negative, to the right. Around (0,0), (0,1), (1,1), (1,0) both turns
    // come out as 3 pi/2, become -pi/2 and sum to -pi: clockwise.
    if (t > kPi) t -= 2 * kPi;
    sum += t;
    e = f;
  }
  return sum <= 0;
}

void markUsed(std::vector<AreaNode>& nodes, std::int32_t from, std::int32_t to) {
  AreaNode& n = nodes[from];
  for (std::size_t i = 0; i < n.lLinkNo.size(); ++i)
    if (n.lLinkNo[i] == to) n.bLinkUsed[i] = true;
}

}  // namespace

std::vector<AreaLoop> searchAllArea(std::vector<AreaNode>& nodes) {
  std::vector<AreaLoop> areas;
  const auto count = static_cast<std::int32_t>(nodes.size());
  for (AreaNode& n : nodes) {
    // A link to a node outside the table would be read out of bounds; it is dropped.
    std::erase_if(n.lLinkNo, [&](std::int32_t k) { return k < 0 || k >= count; });
    n.bLinkUsed.assign(n.lLinkNo.size(), false);
  }
  for (;;) {
    std::int32_t start = -1;
    for (std::int32_t i = 0; i < count && start < 0; ++i)
      if (!nextNodes(nodes, -1, i).empty()) start = i;
    if (start < 0) return areas;
    for (std::int32_t neighbour : nextNodes(nodes, -1, start)) {
      // Marked before the walk and whatever its result, so every pass uses up a link and the outer
      // loop ends.
      markUsed(nodes, start, neighbour);
      std::vector<std::int32_t> path{start};
      const int r = traceArea(nodes, start, start, neighbour, 1, path);
      if (r > 0 && isClockwiseArea(nodes, r + 1, path)) {
        AreaLoop loop;
        loop.lNodeNo.assign(path.begin(), path.begin() + r + 1);
        for (int k = 0; k < r; ++k) markUsed(nodes, path[k], path[k + 1]);
        markUsed(nodes, path[r], path[0]);
        areas.push_back(std::move(loop));
      }
    }
  }
}

}  // namespace platform::cad
