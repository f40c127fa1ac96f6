#pragma once
// The one-by-one floor take-off (S7, 床１本拾い) as a figure sheet: its work tables 床１本拾い1 and
// 床１本拾い2, the 41 columns of its row grid, its header fields and its code lists.
#include <vector>

#include "estimator/takeoff/figure/figure_sheet.h"

namespace estimator::takeoff::floor_figure {

const figure::FigureSheet& floorSheet();

// The edges' anchorage instructions and member kinds, in list order.
const std::vector<figure::Choice>& anchorages();
const std::vector<figure::Choice>& memberKinds();

// Grid columns of the four edges: anchorage 6 + 3i, member kind 7 + 3i, mark or dimension 8 + 3i.
inline constexpr int kEdgeFirst = 6;
inline constexpr int kIdColumn = 26;
inline constexpr int kSeqColumn = 27;
inline constexpr int kMarkColumn = 28;

}  // namespace estimator::takeoff::floor_figure
