#pragma once
// The stair standards record (階段基準) as its pages edit it: the anchorage and joint groups of
// the step slab, the landing slab's main bars and the reinforcing bars, each page's groups in
// the order of its boxes.
#include <string>
#include <vector>

#include "estimator/standards/type_group.h"

namespace estimator::standards::stair {

inline constexpr const char* kStairTable = "階段基準";

// One group: its column stem (…タイプ, …記号, …径倍, …長さ) and the picker's caption.
struct StairGroup {
  const char* stem;
  const char* caption;
};

enum class StairGroupPage { StepSlab, LandingSlab, Reinforcing };
// A page's groups, box n showing group n.
const std::vector<StairGroup>& stairGroups(StairGroupPage page);

}  // namespace estimator::standards::stair
