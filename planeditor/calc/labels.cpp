#include "planeditor/calc/labels.h"

#include <cmath>

namespace planeditor::calc {

namespace {

using model::grid::BlineEntry;
using Lines = std::vector<BlineEntry>;

const std::string& nameOf(const Lines& lines, int i) {
  static const std::string none;
  if (i < 0 || i >= static_cast<int>(lines.size())) return none;
  return lines[static_cast<std::size_t>(i)].name;
}

const char* beforeMark(Axis a) { return a == Axis::X ? "<-" : "-"; }
const char* beyondMark(Axis a) { return a == Axis::X ? "->" : "+"; }
// Members along X use "<-" on both sides of the grid.
const char* memberBeyondMark(Axis a) { return a == Axis::X ? "<-" : "+"; }

std::string lineAxisLabel(const Lines& lines, Axis axis, double v1, tbl::GridPos p1, double v2, tbl::GridPos p2,
                          int& placeClass) {
  const bool firstIsLow = v1 <= v2;
  const tbl::GridPos l = firstIsLow ? p1 : p2;
  const tbl::GridPos h = firstIsLow ? p2 : p1;
  const std::string upper = h[1] >= 0 ? nameOf(lines, h[1]) : nameOf(lines, h[0]);
  auto outside = [&] {
    if (placeClass == 2) placeClass = 3;
  };
  if (l == h) {
    if (l[0] < 0 || h[0] == h[1]) outside();
    return crospLabel(lines, axis, p1);
  }
  std::string s;
  if (l[0] < 0) {
    s = nameOf(lines, l[1]) + beforeMark(axis);
    outside();
    if (h[0] == h[1])
      s += "-" + nameOf(lines, h[1]) + memberBeyondMark(axis);
    else
      s += "-" + upper;
    return s;
  }
  if (l[0] == l[1]) {
    outside();
    return nameOf(lines, l[0]) + (axis == Axis::X ? "<-" : "+");
  }
  s = nameOf(lines, l[0]);
  if (h[0] != h[1]) {
    s += "-" + upper;
  } else {
    s += "-" + nameOf(lines, h[1]) + memberBeyondMark(axis);
    outside();
  }
  return s;
}

struct Bounds {
  int lower = -1, upper = -1;
};

Bounds boxBounds(const Lines& lines, double lo, double hi) {
  Bounds b;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const double v = lines[static_cast<std::size_t>(i)].position;
    if (v >= hi) {
      b.upper = i;
      break;
    }
    if (v <= lo) b.lower = i;
  }
  return b;
}

std::string boxLabel(const Lines& lines, Axis axis, Bounds b, int& placeClass) {
  const int last = static_cast<int>(lines.size()) - 1;
  if (b.lower < 0) {
    placeClass = 1;
    std::string s = nameOf(lines, 0) + beforeMark(axis);
    if (b.upper != 0) s += "-" + nameOf(lines, b.upper);
    return s;
  }
  if (b.upper < 0) {
    placeClass = 1;
    std::string s = nameOf(lines, b.lower);
    if (b.lower != last) s += "-" + nameOf(lines, last);
    return s + beyondMark(axis);
  }
  return nameOf(lines, b.lower) + "-" + nameOf(lines, b.upper);
}

std::optional<std::string> pointAxisLabel(const Lines& lines, Axis axis, double v) {
  int lower = -1, upper = -1;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const double p = lines[static_cast<std::size_t>(i)].position;
    if (std::abs(p - v) <= 1) return nameOf(lines, i);
    if (p < v) lower = i;
    if (p > v) {
      upper = i;
      break;
    }
  }
  if (lower < 0 && upper < 0) return std::nullopt;
  if (lower < 0) return nameOf(lines, upper) + beforeMark(axis);
  if (upper < 0) return nameOf(lines, lower) + beyondMark(axis);
  return nameOf(lines, lower) + "-" + nameOf(lines, upper);
}

}  // namespace

tbl::GridPos gridPos(const Lines& lines, double v) {
  if (lines.empty()) return {-1, -1};
  const int n = static_cast<int>(lines.size());
  for (int i = 0; i < n; ++i)
    if (std::abs(lines[static_cast<std::size_t>(i)].position - v) <= 1) return {i, -1};
  if (v < lines.front().position) return {-1, 0};
  if (v > lines.back().position) return {n - 1, n - 1};
  for (int i = 0; i + 1 < n; ++i)
    if (v < lines[static_cast<std::size_t>(i) + 1].position) return {i, i + 1};
  return {n - 1, n - 1};
}

std::string crospLabel(const Lines& lines, Axis axis, tbl::GridPos p) {
  if (p[0] >= 0 && p[1] == -1) return nameOf(lines, p[0]);
  if (p[0] < 0) return p[1] < 0 ? std::string() : nameOf(lines, p[1]) + beforeMark(axis);
  if (p[1] == p[0]) return nameOf(lines, p[0]) + beyondMark(axis);
  return nameOf(lines, p[0]) + "-" + nameOf(lines, p[1]);
}

Labels lineSpartLabels(const model::grid::GridModel& grid, const tbl::CrospEntry& c1, const tbl::CrospEntry& c2,
                       int& placeClass) {
  Labels out;
  out.x = lineAxisLabel(grid.x, Axis::X, c1.x, c1.xIdx, c2.x, c2.xIdx, placeClass);
  out.y = lineAxisLabel(grid.y, Axis::Y, c1.y, c1.yIdx, c2.y, c2.yIdx, placeClass);
  return out;
}

std::optional<AreaLabels> areaSpartLabels(const model::grid::GridModel& grid, double minX, double minY, double maxX,
                                          double maxY) {
  if (grid.y.empty()) return std::nullopt;
  const Bounds by = boxBounds(grid.y, minY, maxY);
  if (by.lower < 0 && by.upper < 0) return std::nullopt;
  const Bounds bx = boxBounds(grid.x, minX, maxX);
  if (bx.lower < 0 && bx.upper < 0) return std::nullopt;
  AreaLabels a;
  a.labels.y = boxLabel(grid.y, Axis::Y, by, a.placeClass);
  a.labels.x = boxLabel(grid.x, Axis::X, bx, a.placeClass);
  return a;
}

std::optional<Labels> pointLabels(const model::grid::GridModel& grid, double x, double y) {
  if (grid.y.empty()) return std::nullopt;
  const auto ly = pointAxisLabel(grid.y, Axis::Y, y);
  if (!ly) return std::nullopt;
  const auto lx = pointAxisLabel(grid.x, Axis::X, x);
  if (!lx) return std::nullopt;
  return Labels{*lx, *ly};
}

}  // namespace planeditor::calc
