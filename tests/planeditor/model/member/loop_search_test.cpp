// The smallest closed areas of a line network.
#include "planeditor/model/member/loop_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace {

using namespace planeditor::model::member;
using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::Point;

// A network from lines given by their nodes; nodes are linked along each line in order. Lines
// run 100 past their end nodes, as grid lines do.
struct Net {
  Document doc;
  std::vector<LoopNode> nodes;
  std::vector<LoopSeg> segs;

  int node(double x, double y) {
    nodes.push_back({0, x, y, {}});
    return static_cast<int>(nodes.size()) - 1;
  }
  void link(int a, int b) {
    auto& la = nodes[static_cast<std::size_t>(a)].Link;
    if (std::find(la.begin(), la.end(), b) == la.end()) la.push_back(b);
    auto& lb = nodes[static_cast<std::size_t>(b)].Link;
    if (std::find(lb.begin(), lb.end(), a) == lb.end()) lb.push_back(a);
  }
  ElementNo line(std::vector<int> along) {
    const Point a = pt(along.front()), b = pt(along.back());
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const Point d{(b.x - a.x) / len * 100, (b.y - a.y) / len * 100};
    const ElementNo no = doc.addLine({a.x - d.x, a.y - d.y}, {b.x + d.x, b.y + d.y});
    for (std::size_t i = 0; i + 1 < along.size(); ++i) link(along[i], along[i + 1]);
    segs.push_back({0, 2, no, static_cast<int>(segs.size()), along});
    return no;
  }
  Point pt(int i) const { return {nodes[static_cast<std::size_t>(i)].X, nodes[static_cast<std::size_t>(i)].Y}; }
  std::vector<LoopArea> search() {
    std::vector<LoopArea> loops;
    EXPECT_TRUE(SearchLoopArea(doc, nodes, segs, loops));
    return loops;
  }
};

TEST(MemberLoopSearch, ASquareOfFourLinesIsOneArea) {
  Net n;
  const int a = n.node(0, 0), b = n.node(1000, 0), c = n.node(1000, 1000), d = n.node(0, 1000);
  n.line({a, b});
  n.line({b, c});
  n.line({d, c});
  n.line({a, d});
  const auto loops = n.search();
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0].ElmCount(), 4);
  EXPECT_DOUBLE_EQ(loops[0].Area, 1e6);
  EXPECT_DOUBLE_EQ(loops[0].CX, 500);
  EXPECT_DOUBLE_EQ(loops[0].CY, 500);
}

TEST(MemberLoopSearch, TwoSquaresSharingAnEdge) {
  Net n;
  const int a = n.node(0, 0), b = n.node(1000, 0), c = n.node(2000, 0);
  const int d = n.node(0, 1000), e = n.node(1000, 1000), f = n.node(2000, 1000);
  n.line({a, b, c});
  n.line({d, e, f});
  n.line({a, d});
  const ElementNo shared = n.line({b, e});
  n.line({c, f});
  const auto loops = n.search();
  ASSERT_EQ(loops.size(), 2u);
  std::map<double, const LoopArea*> byX;
  for (const auto& l : loops) byX[l.CX] = &l;
  ASSERT_EQ(byX.size(), 2u);
  EXPECT_DOUBLE_EQ(byX.begin()->first, 500);
  EXPECT_DOUBLE_EQ(byX.rbegin()->first, 1500);
  for (const auto& l : loops) {
    EXPECT_DOUBLE_EQ(l.Area, 1e6);
    EXPECT_NE(std::find(l.ElmNo.begin(), l.ElmNo.end(), shared), l.ElmNo.end());
  }
}

TEST(MemberLoopSearch, OfTwoNestedAreasTheLaterFoundIsKept) {
  Net n;
  const int a = n.node(0, 0), b = n.node(3000, 0), c = n.node(3000, 3000), d = n.node(0, 3000);
  const int e = n.node(1000, 1000), f = n.node(2000, 1000), g = n.node(2000, 2000), h = n.node(1000, 2000);
  for (auto [p, q] : {std::pair{a, b}, {b, c}, {d, c}, {a, d}}) n.line({p, q});
  for (auto [p, q] : {std::pair{e, f}, {f, g}, {h, g}, {e, h}}) n.line({p, q});
  const auto loops = n.search();
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_DOUBLE_EQ(loops[0].Area, 1e6) << "the outer square is found first and goes";
}

TEST(MemberLoopSearch, NetworksWithoutAClosedArea) {
  Net open;
  const int a = open.node(0, 0), b = open.node(1000, 0), c = open.node(1000, 1000), d = open.node(0, 1000);
  open.line({a, b});
  open.line({b, c});
  open.line({c, d});  // a U: every walk meets a dead end
  EXPECT_TRUE(open.search().empty());

  Net none;
  EXPECT_TRUE(none.search().empty());

  Net bad;
  bad.node(0, 0);
  bad.nodes[0].Link = {5};
  std::vector<LoopArea> loops(1);
  EXPECT_FALSE(SearchLoopArea(bad.doc, bad.nodes, bad.segs, loops));
  EXPECT_EQ(loops.size(), 1u);
}

TEST(MemberLoopSearch, OverlappingLinesGiveOneEntry) {
  Net n;
  const int a = n.node(0, 0), b = n.node(1000, 0), c = n.node(1000, 1000), d = n.node(0, 1000);
  const ElementNo first = n.line({a, b});
  const ElementNo twin = n.line({a, b});
  n.line({b, c});
  n.line({d, c});
  n.line({a, d});
  const auto loops = n.search();
  ASSERT_EQ(loops.size(), 1u);
  const auto& l = loops[0].ElmNo;
  EXPECT_EQ(std::count(l.begin(), l.end(), first) + std::count(l.begin(), l.end(), twin), 1);
  EXPECT_DOUBLE_EQ(loops[0].Area, 1e6);
}

TEST(MemberLoopSearch, EqualAreasThatOverlapAreBothKept) {
  // Two 2000 × 1000 rectangles crossing as a plus sign share the middle square's corners; the
  // network's faces are the middle square and four arms.
  Net n;
  std::map<std::pair<int, int>, int> at;
  auto p = [&](int x, int y) {
    auto it = at.find({x, y});
    if (it != at.end()) return it->second;
    return at[{x, y}] = n.node(x, y);
  };
  n.line({p(0, 1000), p(1000, 1000), p(2000, 1000), p(3000, 1000)});
  n.line({p(0, 2000), p(1000, 2000), p(2000, 2000), p(3000, 2000)});
  n.line({p(1000, 0), p(1000, 1000), p(1000, 2000), p(1000, 3000)});
  n.line({p(2000, 0), p(2000, 1000), p(2000, 2000), p(2000, 3000)});
  n.line({p(0, 1000), p(0, 2000)});
  n.line({p(3000, 1000), p(3000, 2000)});
  n.line({p(1000, 0), p(2000, 0)});
  n.line({p(1000, 3000), p(2000, 3000)});
  const auto loops = n.search();
  EXPECT_EQ(loops.size(), 5u);
  for (const auto& l : loops) EXPECT_DOUBLE_EQ(l.Area, 1e6);
}

TEST(MemberLoopSearch, ArcSidesBulge) {
  Net n;
  const int a = n.node(0, 0), b = n.node(1000, 0);
  n.line({a, b});
  // A half circle over the line, drawn from 0° to 180° about (500, 0).
  const ElementNo arc = n.doc.addArc({500, 0}, 500, 0, 180);
  n.link(a, b);
  n.segs.push_back({0, 4, arc, 1, {b, a}});
  std::vector<LoopArea> loops;
  ASSERT_TRUE(SearchLoopArea(n.doc, n.nodes, n.segs, loops));
  // Two nodes linked once cannot be walked round; the half disc shows through a third node.
  EXPECT_TRUE(loops.empty());

  Net m;
  const int p = m.node(0, 0), q = m.node(1000, 0), top = m.node(500, 500);
  m.line({p, q});
  const ElementNo arc2 = m.doc.addArc({500, 0}, 500, 0, 180);
  m.link(q, top);
  m.link(top, p);
  m.segs.push_back({0, 4, arc2, 1, {q, top, p}});
  ASSERT_TRUE(SearchLoopArea(m.doc, m.nodes, m.segs, loops));
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_NEAR(loops[0].Area, std::numbers::pi * 500 * 500 / 2, 2000);
  EXPECT_NEAR(loops[0].CY, 4 * 500 / (3 * std::numbers::pi), 3);
}

}  // namespace
