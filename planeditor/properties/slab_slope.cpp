/*
 * Sorts the edges of a slab outline into horizontal, vertical and sloped ones, accepts a rectangle
 * or right triangle, and works out the label points. The document overload gathers the lines and
 * hands them to the other. slopeFrameAt then maps a clicked point to frame 0 or 1 through the
 * index pairs built here, so lines must not be reordered afterwards.
 */
#include "planeditor/properties/slab_slope.h"

#include <algorithm>
#include <cmath>

#include "platform/cad/geom.h"

namespace planeditor::properties {

using platform::cad::Element;
using platform::cad::ElementType;
using platform::cad::Point;
namespace geom = platform::cad::geom;

namespace {

// Half the length is added to the smaller coordinate, which suits only axis-parallel edges:
// (4000,0) to (0,0) gives 0 + 2000, so (2000,0).
Point middle(const SlopeLine& l, bool horizontal) {
  const double length = geom::dist(l.a, l.b);
  if (horizontal) return {std::min(l.a.x, l.b.x) + length / 2, l.a.y};
  return {l.a.x, std::min(l.a.y, l.b.y) + length / 2};
}

// The end of the sloped edge lying farther from the edge (the first on a tie).
std::optional<Point> fartherEnd(const SlopeLine& sloped, const SlopeLine& edge) {
  const auto fa = geom::footOnLine(edge.a, edge.b, sloped.a);
  const auto fb = geom::footOnLine(edge.a, edge.b, sloped.b);
  if (!fa || !fb) return std::nullopt;
  return geom::dist(sloped.b, fb->point) > geom::dist(sloped.a, fa->point) ? sloped.b : sloped.a;
}

}  // namespace

std::optional<SlopeOutline> slopeOutline(const std::vector<SlopeLine>& lines) {
  SlopeOutline o;
  std::vector<std::size_t> vertical, horizontal, sloped;
  for (const SlopeLine& l : lines) {
    const std::size_t i = o.lines.size();
    // Less than 1 unit of deviation counts as parallel to the axis. Vertical is tested first, so a
    // line shorter than that in both directions is vertical.
    if (std::fabs(l.a.x - l.b.x) < 1) vertical.push_back(i);
    else if (std::fabs(l.a.y - l.b.y) < 1) horizontal.push_back(i);
    else sloped.push_back(i);
    if (vertical.size() > 2 || horizontal.size() > 2 || sloped.size() > 1) return std::nullopt;
    o.lines.push_back(l);
    if (o.lines.size() == 4) break;
  }
  const auto& L = o.lines;
  // With no sloped line and at most two of each other kind, four lines must be two and two, so
  // h[1] and v[1] exist.
  if (L.size() == 4 && sloped.empty()) {
    auto& h = o.pairs[0];
    auto& v = o.pairs[1];
    h = horizontal, v = vertical;
    // The larger y is the upper edge. Only the indices are swapped; lines keeps its reading order.
    if (L[h[1]].a.y > L[h[0]].a.y) std::swap(h[0], h[1]);
    if (L[v[1]].a.x < L[v[0]].a.x) std::swap(v[0], v[1]);
    o.labels[0] = {middle(L[h[0]], true), middle(L[h[1]], true)};
    o.labels[1] = {middle(L[v[0]], false), middle(L[v[1]], false)};
    return o;
  }
  // One of each kind and fewer than four lines means exactly three.
  if (L.size() < 4 && !vertical.empty() && !horizontal.empty() && !sloped.empty()) {
    const SlopeLine& s = L[sloped[0]];
    o.pairs[0] = {horizontal[0]};
    o.pairs[1] = {vertical[0]};
    for (int f = 0; f < 2; ++f) {
      const SlopeLine& edge = L[o.pairs[static_cast<std::size_t>(f)][0]];
      // With legs (0,0)-(4000,0) and (0,0)-(0,3000), frame 0 gets the labels (2000,0) and
      // (0,3000), frame 1 (0,1500) and (4000,0).
      const auto far = fartherEnd(s, edge);
      if (!far) return std::nullopt;
      o.labels[static_cast<std::size_t>(f)] = {middle(edge, f == 0), *far};
    }
    return o;
  }
  return std::nullopt;
}

std::optional<SlopeOutline> slopeOutline(const platform::cad::Document& d, const std::string& group) {
  std::vector<SlopeLine> lines;
  for (const auto no : d.groupElements(group)) {
    const Element* e = d.element(no);
    if (!e || e->type != ElementType::Line) continue;
    // A line figure without two points rejects the whole outline, while other figure types are
    // merely skipped.
    if (e->points.size() < 2) return std::nullopt;
    lines.push_back({e->points[0], e->points[1]});
    if (lines.size() == 4) break;  // the reading stops at the fourth line
  }
  return slopeOutline(lines);
}

std::optional<int> slopeFrameAt(const SlopeOutline& o, Point p, double tolerance) {
  // Only a click on one edge alone says which pair is meant; a corner touches two.
  std::optional<std::size_t> only;
  for (std::size_t i = 0; i < o.lines.size(); ++i)
    if (geom::segmentDistance(o.lines[i].a, o.lines[i].b, p) <= tolerance) {
      if (only) return std::nullopt;
      only = i;
    }
  if (!only) return std::nullopt;
  // The sloped edge is in neither pair, so a click on it falls through to nullopt.
  for (int f = 0; f < 2; ++f)
    for (const std::size_t i : o.pairs[static_cast<std::size_t>(f)])
      if (i == *only) return f;
  return std::nullopt;
}

}  // namespace planeditor::properties
