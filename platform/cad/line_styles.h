#pragma once
// The line types and the initial colour table of a plan drawing, as the settings and the
// drawing commands refer to them by number.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::cad {

// Line types 0 to 11: 0 and 1 solid, then dashed and chain lines. 7, the grid lines' default,
// is the centre line (long dash, short gap, dot, short gap).
inline constexpr int kLineTypeCount = 12;
inline constexpr int kCentreLine = 7;

struct LineStyle {
  std::string_view name;
  // Dash pattern in paper millimetres: on, off, on, off...; empty for a solid line.
  std::vector<double> pattern;
};
// The style of a line type; type outside 0 to 11 gives the solid line.
const LineStyle& lineStyle(int type);

// The colour table a new plan drawing starts with (0xRRGGBB), chosen to read on its background,
// entry 15 (black): member colours bright, fill colours darker, grid lines grey.
std::array<std::uint32_t, 32> initialPlanPalette();

}  // namespace platform::cad
