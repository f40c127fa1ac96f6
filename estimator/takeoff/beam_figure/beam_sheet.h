#pragma once
// The beam take-off (G9, 梁拾い) as a figure sheet. A line is a header record of its own (Ｔ "T":
// the line name over 部位 and 記号, storeys, multiplier, beam total and the values its spans
// follow), then one record per span. Split and rebuild are the figure base's; the sheet adds
// the header's beam total (blank means one) and the line's protection carried onto its spans.
#include "estimator/takeoff/figure/figure_sheet.h"

namespace estimator::takeoff::beam_figure {

const figure::FigureSheet& beamSheet();
inline const figure::FigureTables& beamTables() { return beamSheet().tables; }

}  // namespace estimator::takeoff::beam_figure
