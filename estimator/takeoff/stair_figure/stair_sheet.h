#pragma once
// The stair take-off (X9, 階段拾い) as a figure sheet: its work tables 階段拾い1 and 階段拾い2, the
// 17 columns of its row grid (the flight and the landing of each row), its header fields and
// the connection codes.
#include <string>
#include <string_view>
#include <vector>

#include "estimator/takeoff/figure/figure_sheet.h"

namespace estimator::takeoff::stair_figure {

const figure::FigureSheet& stairSheet();

// " :二辺固定", "1:一辺固定", "2:接続なし".
const std::vector<figure::Choice>& connections();

// Grid columns of the connection instructions: the flight, the landing's short and long side.
inline constexpr int kFlightConnection = 2;
inline constexpr int kShortConnection = 9;
inline constexpr int kLongConnection = 11;

// The stair list's instruction for the stair of `mark` at `storey`: "L" when the 階段リスト row
// covering that storey (one storey, or a range over 階基準's order) carries リスト指示 "L", else one
// blank; a storey 階基準 lacks, or a mark the list lacks, gives a blank. Names and storeys are
// compared trimmed, as the boxes show them.
std::string stairListInstruction(platform::db::Connection& project, std::string_view mark, std::string_view storey);

}  // namespace estimator::takeoff::stair_figure
