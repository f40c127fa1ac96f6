#pragma once
// The parapet take-off (R9, パラペット拾い) as a figure sheet: its work tables パラペット拾い1 and
// パラペット拾い2 (the row table without 躯体区分), the span grid (span length, the connection
// marks at both ends, parapet, corner and stop-formwork places, the bar entries, ID, SEQ) and
// the header fields. A record with a mark opens a line; one that also holds span data gives the
// line its first span.
#include <string>
#include <string_view>

#include "estimator/takeoff/figure/figure_sheet.h"

namespace estimator::takeoff::parapet_figure {

const figure::FigureSheet& parapetSheet();

// Grid columns of the span figure's six fields.
inline constexpr int kSpan = 2, kLeftMark = 3, kRightMark = 4, kParapets = 5, kCorners = 6, kStops = 7;

// A connection mark of "       0" is no connection: the check takes it so, and the store keeps a
// connection mark as it stands (any other mark comes trimmed from its box).
inline const std::string kNoConnection = "       0";
// A connection mark's box left with Enter or Shift+Enter: a lone "0" is no connection.
std::string markLeftByEnter(std::string_view text);
// A connection mark's box left (after the Enter rule): no connection stays, any other mark trimmed.
std::string markLeft(std::string_view text);

}  // namespace estimator::takeoff::parapet_figure
