#include "planeditor/model/earthwork/soil_fills.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "planeditor/model/earthwork/soil_parts.h"

namespace planeditor::model::earthwork {

namespace {
constexpr double kSameDepth = 0.5;
}

bool soilPartDepth(const SoilSpartInf& part, double& depth) {
  switch (part.kind) {
    case kSoilFootRoot: depth = part.foot.depth; return true;
    case kSoilAreaFootRoot: depth = part.areaFoot.depth; return true;
    default: return false;
  }
}

std::vector<double> collectSoilDepths(const platform::cad::Document& drawing) {
  std::vector<double> depths;
  for (const char* prefix : {"30#", "31#"}) {
    for (const auto head : drawing.groupHeads(prefix)) {
      const auto part = readSoilUserArea(drawing, head);
      double depth = 0;
      if (!part || !soilPartDepth(*part, depth)) continue;
      const bool known = std::any_of(depths.begin(), depths.end(),
                                     [&](double d) { return std::fabs(d - depth) < kSameDepth; });
      if (!known) depths.push_back(depth);
    }
  }
  std::sort(depths.begin(), depths.end(), std::greater<>());
  return depths;
}

I4 soilDepthColor(double depth, const std::vector<double>& depths, const std::array<I4, 8>& deepRgb) {
  std::size_t i = 0;
  while (i < depths.size() && std::fabs(depths[i] - depth) >= kSameDepth) ++i;
  if (i == depths.size()) i = 0;
  return deepRgb[std::min<std::size_t>(i, 7)];
}

}  // namespace planeditor::model::earthwork
