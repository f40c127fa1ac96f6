#pragma once
// The two plan lengths of a skimming that its property screen shows: the chord-based lengths of
// the calculation (the longest horizontal chord L of the outline moved 10 inward, cut by the
// roots, and the net area over L, each whole with halves to even), without the rule of the roots
// it adjoins.
#include <optional>
#include <string>
#include <utility>

#include "platform/cad/document.h"

namespace planeditor::calc::earthwork {

// X and Y (mm) of the skimming part holding the element, on the storey's earthwork layer; nullopt
// for element 0, an element of no skimming, an outline that does not chain or no length.
std::optional<std::pair<double, double>> plowPlanLengths(const platform::cad::Document& soil,
                                                         platform::cad::ElementNo element, int floor);

}  // namespace planeditor::calc::earthwork
