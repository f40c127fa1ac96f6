#pragma once
// The default margins of an excavation from the earthwork standards of the project: the depth
// band of an excavation height and the margin H × α ÷ 2 + allowance of that band.
#include "planeditor/model/earthwork/soil_records.h"
#include "planeditor/model/plan_files/plan_settings.h"

namespace planeditor::model::earthwork {

using plan_files::SoilStandSetting;

// The standards' groundwork row of a kind: 30 footing, 31 continuous footing, 32 girder, 33 small
// beam; 3 footing slab, 4 floor (their skimmings); nullptr for any other kind.
const plan_files::RootStandRow* soilStandRow(const SoilStandSetting& stand, int kind);

// 0, 1 or 2 for an excavation height H (mm) against the limits H1 to H4 (m): H < H1 gives 0,
// H2 ≤ H < H3 gives 1, H ≥ H4 gives 2, any other height 0 (so H between H1 and H2 falls to 0).
int getRootSizeBand(const SoilStandSetting& stand, double height);

// H × α[b] ÷ 2 + allowance[b] × 1000, rounded half away from zero to whole millimetres, or to
// whole centimetres when the calculation unit is 1.
double soilMargin(const SoilStandSetting& stand, double height);

// The four default margins of a root of the kind at that depth: H = depth + levelling concrete +
// gravel, the two taken from the kind's standard when useStandard is true, else the values
// given. Kinds other than 30 to 33 get four zero margins. Always true.
bool getSoilMarginDef(const SoilStandSetting& stand, int kind, double depth, SoilMargins& margins, bool useStandard,
                      double concThk, double grvThk);

}  // namespace planeditor::model::earthwork
