/*
 * Turns input values into new view state without touching a view: check boxes become lists of type
 * and storey numbers, and pointer, wheel and key input becomes new angles or a new area. The
 * functions return a changed copy or, where the input calls for no action, nothing, which lets
 * callers skip the write. Only LightPresets keeps state between calls.
 */
#include "view3d/interaction/interaction.h"

#include <cmath>

namespace view3d::interaction {

namespace {

// Corrects by one turn only, which is enough for a 20 degree step from an angle within 0..360: 350
// + 20 gives 10, 10 - 20 gives 350. Exactly 360 stays 360.
double wrapDegrees(double a) {
  if (a > 360) return a - 360;
  if (a < 0) return a + 360;
  return a;
}

}  // namespace

// One box can stand for several types: ticking only the fifth with the grid shown gives {5, 6,
// 16}. The list is never empty, because applyMasks sets no type mask for an empty one.
std::vector<int16_t> planTypeMask(const std::array<bool, 11>& ticked, bool gridShown) {
  static const std::vector<int16_t> kTypes[11] = {{1}, {2}, {3}, {4}, {5, 6}, {7}, {8}, {9}, {12, 11}, {14}, {13}};
  std::vector<int16_t> out;
  for (size_t i = 0; i < ticked.size(); ++i)
    if (ticked[i]) out.insert(out.end(), kTypes[i].begin(), kTypes[i].end());
  if (gridShown) out.push_back(kGridType);
  if (out.empty()) out.push_back(kNoType);
  return out;
}

std::vector<int16_t> earthworkTypeMask(const std::array<bool, 7>& ticked, bool gridShown, bool groundShown) {
  // The last box brings in every type that planTypeMask can give for its eleven boxes.
  static const std::vector<int16_t> kTypes[7] = {{30}, {31}, {32}, {33}, {36}, {34},
                                                 {1, 2, 3, 4, 7, 8, 9, 5, 6, 12, 11, 14, 13}};
  std::vector<int16_t> out;
  for (size_t i = 0; i < ticked.size(); ++i)
    if (ticked[i]) out.insert(out.end(), kTypes[i].begin(), kTypes[i].end());
  if (gridShown) out.push_back(kGridType);
  if (groundShown) out.push_back(kGroundType);
  if (out.empty()) out.push_back(kNoType);
  return out;
}

// With three rows, the first gives storey 2 and the last storey 0.
std::vector<int16_t> storeyMask(const std::vector<bool>& rowTicked) {
  std::vector<int16_t> out;
  const size_t n = rowTicked.size();
  for (size_t r = 1; r <= n; ++r)
    if (rowTicked[r - 1]) out.push_back(int16_t(n - r));
  out.push_back(kGridStorey);
  return out;
}

std::optional<Angles> turnByDrag(const Angles& a, double pressX, double pressY, double x, double y) {
  const double dx = std::abs(pressX - x), dy = std::abs(pressY - y);
  // Exactly 10 pixels is still no turn. Equal distances beyond that turn about x.
  if (!(dx > 10 || dy > 10)) return std::nullopt;
  Angles out = a;
  if (dx > dy)
    out.y = wrapDegrees(a.y + (pressX < x ? 20 : -20));
  else
    out.x = wrapDegrees(a.x + (pressY < y ? 20 : -20));
  return out;
}

ViewArea panByDrag(const ViewArea& a, double pressX, double pressY, double x, double y) {
  // The area moves against the pointer in x, so the content follows it: dragging from 100 to 130
  // lowers both x bounds by 30. The y difference is taken the other way round.
  const double dx = pressX - x, dy = y - pressY;
  ViewArea out = a;
  out.xMin += dx;
  out.xMax += dx;
  out.yMin += dy;
  out.yMax += dy;
  return out;
}

ViewArea zoomByWheel(const ViewArea& a, int delta) {
  // A delta of 0 counts as zooming in. The centre stays put: 0..100 zoomed out becomes -10..110.
  const double f = delta < 0 ? 1.2 : 0.8;
  const double w = std::abs(a.xMax - a.xMin) * f, h = std::abs(a.yMax - a.yMin) * f;
  const double cx = (a.xMin + a.xMax) / 2, cy = (a.yMin + a.yMax) / 2;
  ViewArea out = a;
  out.xMin = cx - w / 2;
  out.xMax = cx + w / 2;
  out.yMin = cy - h / 2;
  out.yMax = cy + h / 2;
  return out;
}

std::optional<ViewArea> stepByArrow(const ViewArea& a, int32_t code) {
  if (code < 37 || code > 40) return std::nullopt;
  // A width of 25 steps by 2 and one of 35 by 4; the vertical keys use this width too.
  const double step = std::nearbyint((a.xMax - a.xMin) / 10);  // the default rounding: half to even
  ViewArea out = a;
  switch (code) {
    case 37:
      out.xMin -= step;
      out.xMax -= step;
      break;
    case 38:
      out.yMin += step;
      out.yMax += step;
      break;
    case 39:
      out.xMin += step;
      out.xMax += step;
      break;
    default:
      out.yMin -= step;
      out.yMax -= step;
      break;
  }
  return out;
}

std::array<double, 3> LightPresets::next() {
  static const std::array<double, 3> kPlan[4] = {
      {-1.0, 1.0, -1.0}, {-1.0, 1.0, -0.5}, {-0.5, 1.0, 0.5}, {-1.0, 1.0, 0.5}};
  static const std::array<double, 3> kEarthwork[4] = {
      {1.0, -1.0, -0.5}, {-1.0, -1.0, 0.5}, {1.0, -1.0, 0.5}, {-1.0, -1.0, -0.5}};
  // Reads before advancing, so current() is the index of the position the next call will give.
  const auto p = (screen_ == Screen::Plan ? kPlan : kEarthwork)[preset_];
  preset_ = (preset_ + 1) % 4;
  return p;
}

}  // namespace view3d::interaction
