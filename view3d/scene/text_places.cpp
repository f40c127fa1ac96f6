#include "view3d/scene/text_places.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>

namespace view3d::scene {

namespace {

// atan2 moved into [0, 2 pi); 0 when both parts are about zero.
double atan2Positive(double y, double x) {
  if (std::abs(y) <= 1e-7 && std::abs(x) <= 1e-7) return 0;
  const double a = std::atan2(y, x);
  return a < 0 ? a + 6.283185307179586 : a;
}

double dot(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Point3 row(const Matrix4& m, int r) { return {m[size_t(r)][0], m[size_t(r)][1], m[size_t(r)][2]}; }
Point3 turned(const Matrix4& m, const Point3& p) {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z, m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z,
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z};
}

// Labels nearer their plane than this lie in it (display units: a twentieth of a millimetre).
constexpr double kInPlane = 1e-3;

struct Label {
  size_t at = 0;   // position in the texts
  Point3 anchor;
  Point3 along, up, facing;  // the text's frame
  double halfWidth = 0, halfHeight = 0;
  // Its box in the plane's own frame (that of the plane's first label).
  double u = 0, v = 0, reachU = 0, reachV = 0;
};

// Half the text's extent along the direction, turned as it is.
double reach(const Label& l, const Point3& d) {
  return std::abs(dot(d, l.along)) * l.halfWidth + std::abs(dot(d, l.up)) * l.halfHeight;
}

size_t root(std::vector<size_t>& parent, size_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

// Joins the labels of one plane whose boxes overlap; a grid of cells twice the largest reach
// finds each one's neighbours among those of the cells next to it.
void joinOverlapping(std::vector<Label>& labels, const std::vector<size_t>& plane, std::vector<size_t>& parent) {
  const Point3 u = labels[plane.front()].along, v = labels[plane.front()].up;
  double cell = 0;
  for (const size_t i : plane) {
    Label& l = labels[i];
    l.u = dot(l.anchor, u), l.v = dot(l.anchor, v);
    l.reachU = reach(l, u), l.reachV = reach(l, v);
    cell = std::max({cell, 2 * l.reachU, 2 * l.reachV});
  }
  if (!(cell > 0) || !std::isfinite(cell)) return;
  // The labels by their cell, so that the labels of a cell are found by a search.
  struct InCell {
    long long u, v;
    size_t label;
    bool operator<(const InCell& o) const { return u != o.u ? u < o.u : v != o.v ? v < o.v : label < o.label; }
  };
  std::vector<InCell> cells;
  cells.reserve(plane.size());
  for (const size_t i : plane) {
    const double cu = std::floor(labels[i].u / cell), cv = std::floor(labels[i].v / cell);
    if (std::abs(cu) < 1e15 && std::abs(cv) < 1e15) cells.push_back({(long long)cu, (long long)cv, i});
  }
  std::sort(cells.begin(), cells.end());
  for (const InCell& c : cells) {
    const Label& l = labels[c.label];
    for (long long du = -1; du <= 1; ++du)
      for (long long dv = -1; dv <= 1; ++dv) {
        for (auto it = std::lower_bound(cells.begin(), cells.end(), InCell{c.u + du, c.v + dv, 0});
             it != cells.end() && it->u == c.u + du && it->v == c.v + dv; ++it) {
          if (it->label >= c.label) continue;  // each pair once
          const Label& m = labels[it->label];
          if (std::abs(l.u - m.u) < l.reachU + m.reachU && std::abs(l.v - m.v) < l.reachV + m.reachV)
            parent[root(parent, c.label)] = root(parent, it->label);
        }
      }
  }
}

}  // namespace

Matrix4 textTurn(const DrawItem& t) {
  constexpr double eps = kFloatEpsilon;
  const Point3& f = t.normal;
  const double a = std::abs(f.y) > eps ? atan2Positive(f.y, f.z) : 0.0;
  const double b = (std::abs(f.z) > eps || std::abs(f.x) > eps) ? -atan2Positive(f.x, f.z)
                                                                 : atan2Positive(t.baseline.z, t.baseline.x);
  return MakeViewRotation(a, b, 0);
}

std::vector<Point3> textAnchors(const std::vector<DrawItem>& items, std::span<const size_t> texts,
                                std::span<const Matrix4> turns) {
  std::vector<Point3> out;
  out.reserve(texts.size());
  std::vector<Label> labels;
  for (size_t k = 0; k < texts.size(); ++k) {
    const DrawItem& t = items[texts[k]];
    out.push_back(t.points.empty() ? Point3{} : t.points[0]);
    if (!t.label || t.points.empty()) continue;
    const Matrix4 turn = k < turns.size() ? turns[k] : textTurn(t);
    Label l;
    l.at = k;
    l.anchor = t.points[0];
    l.along = row(turn, 0), l.up = row(turn, 1), l.facing = row(turn, 2);
    l.halfWidth = double(characterCount(t.text)) * std::abs(t.width) * kTextAdvance / 2;
    l.halfHeight = std::abs(t.height) / 2;
    // One that is nowhere (a point or size not a number) covers nothing.
    const double sum = l.anchor.x + l.anchor.y + l.anchor.z + l.facing.x + l.facing.y + l.facing.z + l.halfWidth + l.halfHeight;
    if (!std::isfinite(sum)) continue;
    labels.push_back(l);
  }
  if (labels.size() < 2) return out;

  // The planes: labels facing one way (to a ten-thousandth) at one distance along it.
  auto key = [](const Label& l) {
    return std::array<long long, 3>{std::llround(l.facing.x * 1e4), std::llround(l.facing.y * 1e4), std::llround(l.facing.z * 1e4)};
  };
  std::vector<size_t> order(labels.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::vector<std::array<long long, 3>> keys;
  std::vector<double> depth;
  for (const Label& l : labels) keys.push_back(key(l)), depth.push_back(dot(l.anchor, l.facing));
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return keys[a] != keys[b] ? keys[a] < keys[b] : depth[a] < depth[b];
  });
  std::vector<size_t> parent(labels.size());
  std::iota(parent.begin(), parent.end(), size_t(0));
  for (size_t s = 0; s < order.size();) {
    size_t e = s + 1;
    while (e < order.size() && keys[order[e]] == keys[order[s]] && depth[order[e]] - depth[order[s]] <= kInPlane) ++e;
    if (e - s > 1) {
      std::vector<size_t> plane(order.begin() + std::ptrdiff_t(s), order.begin() + std::ptrdiff_t(e));
      std::sort(plane.begin(), plane.end());  // in the order they were added
      joinOverlapping(labels, plane, parent);
    }
    s = e;
  }

  // Each stack, its labels in the order they were added, the first on top; most labels stand
  // alone and are passed over.
  std::vector<size_t> size(labels.size(), 0);
  for (size_t i = 0; i < labels.size(); ++i) ++size[root(parent, i)];
  std::map<size_t, std::vector<size_t>> stacks;
  for (size_t i = 0; i < labels.size(); ++i)
    if (const size_t r = root(parent, i); size[r] > 1) stacks[r].push_back(i);
  for (auto& [first, members] : stacks) {
    const Point3 up = labels[members.front()].up;
    Point3 centre;
    double height = 0, tallest = 0;
    for (const size_t i : members) {
      const Label& l = labels[i];
      centre = {centre.x + l.anchor.x, centre.y + l.anchor.y, centre.z + l.anchor.z};
      height += 2 * reach(l, up);
      tallest = std::max(tallest, 2 * l.halfHeight);
    }
    const double n = double(members.size());
    centre = {centre.x / n, centre.y / n, centre.z / n};
    const double gap = tallest / 4;
    height += gap * (n - 1);
    double top = height / 2;
    for (const size_t i : members) {
      const double r = reach(labels[i], up);
      const double at = top - r;
      out[labels[i].at] = {centre.x + up.x * at, centre.y + up.y * at, centre.z + up.z * at};
      top -= 2 * r + gap;
    }
  }
  return out;
}

double shownTextPixels(const DrawItem& text, const Matrix4& turn, const Matrix4& view, double pixelsPerUnit) {
  const Point3 along = turned(view, row(turn, 0)), up = turned(view, row(turn, 1));
  // Turning anticlockwise on the screen from along to up, the glyphs face the eye. A label
  // turned away goes with its face, which is culled; a free text shows its solid glyphs' back.
  const double spin = along.x * up.y - along.y * up.x;
  if (!(text.label ? spin > 0 : std::abs(spin) > 0)) return 0;
  const double wide = std::abs(text.width) * std::hypot(along.x, along.y);
  const double high = std::abs(text.height) * std::hypot(up.x, up.y);
  return std::min(wide, high) * pixelsPerUnit;
}

}  // namespace view3d::scene
