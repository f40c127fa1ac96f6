#include "planeditor/model/member/loop_search.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "platform/cad/geom.h"
#include "platform/cad/loop_outline.h"

namespace planeditor::model::member {

using platform::cad::Point;
namespace geom = platform::cad::geom;

namespace {

struct Step {
  int node = -1;
  double angle = 0;
};

class Search {
 public:
  Search(const platform::cad::Document& drawing, const std::vector<LoopNode>& nodes, const std::vector<LoopSeg>& segs,
         LoopBuilder builder)
      : drawing_(drawing), nodes_(nodes), segs_(segs), builder_(builder), disabled_(segs.size(), false) {}

  bool valid() const {
    const int n = static_cast<int>(nodes_.size());
    for (const LoopNode& node : nodes_)
      for (int l : node.Link)
        if (l < 0 || l >= n) return false;
    for (const LoopSeg& s : segs_)
      for (int l : s.Node)
        if (l < 0 || l >= n) return false;
    return true;
  }

  std::vector<LoopArea> run() {
    std::vector<LoopArea> found;
    const int nodeCount = static_cast<int>(nodes_.size());
    // Each directed link is passed at most once per walk unless the walk is caught in a loop
    // that does not come back; that bounds every walk.
    std::size_t links = 0;
    for (const LoopNode& n : nodes_) links += n.Link.size();
    const std::size_t maxSteps = links + 2;
    for (int k = 0; k < nodeCount; ++k) {
      for (const int d : nodes_[static_cast<std::size_t>(k)].Link) {
        std::vector<int> path{k, d};
        double sum = 0;
        bool closed = false;
        for (std::size_t steps = 0; steps < maxSteps; ++steps) {
          const auto next = nextNode(path[path.size() - 2], path.back());
          if (!next) break;
          path.push_back(next->node);
          if (next->node == k && path.size() > 3) {
            closed = true;
            break;
          }
          sum += next->angle;
        }
        if (!closed || sum > 0) continue;
        if (coversAnAcceptedPath(path)) continue;
        auto loop = buildLoop(path);
        if (!loop) break;  // the rest of this start node's neighbours are passed over
        found.push_back(std::move(*loop));
        accepted_.push_back(path);
      }
    }
    return nested(std::move(found));
  }

 private:
  Point at(int i) const { return {nodes_[static_cast<std::size_t>(i)].X, nodes_[static_cast<std::size_t>(i)].Y}; }

  // The sharpest turn at q arriving from p; nullopt at a dead end or when two nodes coincide.
  std::optional<Step> nextNode(int p, int q) const {
    const Point pp = at(p), pq = at(q);
    const double lpq = geom::dist(pp, pq);
    if (lpq == 0) return std::nullopt;
    const Point u1{(pp.x - pq.x) / lpq, (pp.y - pq.y) / lpq};
    std::optional<Step> best;
    double bestAngle = 360;
    for (const int d : nodes_[static_cast<std::size_t>(q)].Link) {
      if (d == p) continue;
      const Point pd = at(d);
      const double lqd = geom::dist(pq, pd);
      if (lqd == 0) return std::nullopt;
      const Point u2{(pq.x - pd.x) / lqd, (pq.y - pd.y) / lqd};
      const double a = geom::twoVectAngleSigned(u1, u2);
      if (a < bestAngle) {
        bestAngle = a;
        best = Step{d, a};
      }
    }
    return best;
  }

  // The same area found again from another start node holds every node of the earlier walk.
  bool coversAnAcceptedPath(const std::vector<int>& path) const {
    const std::set<int> here(path.begin(), path.end());
    for (const auto& earlier : accepted_)
      if (std::all_of(earlier.begin(), earlier.end(), [&](int n) { return here.count(n) != 0; })) return true;
    return false;
  }

  bool qualifies(const LoopSeg& s, int a, int b) const {
    // An arc member runs from a to b through its middle node: it is no straight link of the two.
    if (builder_ == LoopBuilder::Members && s.ElmType == 4 && !s.Node.empty() &&
        ((s.Node.front() == a && s.Node.back() == b) || (s.Node.front() == b && s.Node.back() == a)))
      return false;
    int hits = 0;
    for (const int n : s.Node)
      if ((n == a || n == b) && ++hits == 2) return true;
    return false;
  }

  std::optional<LoopArea> buildLoop(const std::vector<int>& path) {
    LoopArea loop;
    std::vector<Point> corners;
    for (std::size_t j = 0; j + 1 < path.size(); ++j) {
      const int a = path[j], b = path[j + 1];
      for (std::size_t s = 0; s < segs_.size(); ++s) {
        if (disabled_[s] || !qualifies(segs_[s], a, b)) continue;
        const I4 elm = segs_[s].ElmNo;
        if (!loop.ElmNo.empty() && elm == loop.ElmNo.back()) continue;
        if (builder_ == LoopBuilder::Lines && loop.ElmNo.size() >= 2 && elm == loop.ElmNo[loop.ElmNo.size() - 2]) {
          // The walk came back onto the line before: the entry between goes, and its segment
          // takes no further part.
          disabled_[static_cast<std::size_t>(loop.SegIdx.back())] = true;
          loop.SegIdx.pop_back();
          loop.ElmNo.pop_back();
          loop.SrcIdx.pop_back();
          corners.pop_back();
          continue;
        }
        loop.SegIdx.push_back(static_cast<int>(s));
        loop.ElmNo.push_back(elm);
        loop.SrcIdx.push_back(segs_[s].SrcIdx);
        corners.push_back(at(a));
        break;
      }
    }
    auto outline = geom::loopOutlineAlong(drawing_, loop.ElmNo, corners);
    if (!outline) return std::nullopt;
    loop.Area = geom::polyArea(*outline);
    const Point g = geom::gravityPoint(*outline);
    loop.CX = g.x;
    loop.CY = g.y;
    loop.Outline = std::move(*outline);
    return loop;
  }

  // Of two nested areas the one found first goes.
  static std::vector<LoopArea> nested(std::vector<LoopArea> loops) {
    for (std::size_t e = 0; e < loops.size(); ++e) {
      if (loops[e].Removed) continue;
      for (std::size_t m = 0; m < loops.size() && !loops[e].Removed; ++m) {
        if (m == e || loops[m].Removed) continue;
        const LoopArea& le = loops[e];
        const LoopArea& lm = loops[m];
        if (lm.Area < le.Area && geom::pointInPoly({lm.CX, lm.CY}, le.Outline)) loops[e].Removed = -1;
        else if (lm.Area > le.Area && geom::pointInPoly({le.CX, le.CY}, lm.Outline)) loops[e].Removed = -1;
      }
    }
    std::vector<LoopArea> out;
    for (auto& l : loops)
      if (!l.Removed) out.push_back(std::move(l));
    return out;
  }

  const platform::cad::Document& drawing_;
  const std::vector<LoopNode>& nodes_;
  const std::vector<LoopSeg>& segs_;
  LoopBuilder builder_;
  std::vector<bool> disabled_;
  std::vector<std::vector<int>> accepted_;
};

}  // namespace

bool SearchLoopArea(const platform::cad::Document& drawing, const std::vector<LoopNode>& nodes,
                    const std::vector<LoopSeg>& segs, std::vector<LoopArea>& loops, LoopBuilder builder) {
  Search search(drawing, nodes, segs, builder);
  if (!search.valid()) return false;
  loops = search.run();
  return true;
}

}  // namespace planeditor::model::member
