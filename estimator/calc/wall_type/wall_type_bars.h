#pragma once
// The bar, welding and wire rows of the wall-type step (部材コード 3, 5, 6), on the current row of
// the run.
#include <string>

#include "estimator/calc/wall_type/wall_type_run.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::wall_type {

// Whether a take-off or list text is blank (spaces only, around trimmed).
inline bool isBlank(const std::string& s) { return shell::trimSpaces(s).empty(); }

// A wall row: body bars of both directions with their welds, then the width-stop bars.
void wallBars(WallTypeRun& run);
// An opening row (kinds 3 and 4): the bars it cuts out above 減分鉄筋, its hairpins, its own
// reinforcement and wires.
void openingBars(WallTypeRun& run);
// A row of kind 8: the reinforcement and wires of the last opening.
void KaikouHokyou_Keisan(WallTypeRun& run);
// "R": corner bars.
void Corner_Keisan(WallTypeRun& run);
// "V" and "C": the wall's bars taken out of a part and the part's own bars.
void TateHokyou_Keisan(WallTypeRun& run);
void YokoHokyou_Keisan(WallTypeRun& run);

}  // namespace estimator::calc::wall_type
