#pragma once
// The parapet step of the check run: the parapet list パラペットリスト (one record holds sheet
// lines R1 and R2: single fields, what the shape needs, the bar groups, storey order) and the
// parapet take-off table パラペット拾い (sheet R9: fields, the marks over the storey range,
// the extra bars and the rows that need a span).
#include "estimator/checks/check_context.h"

namespace estimator::checks {

// M_R_CHK.Parapet_Check: the list check in every mode but 3, then in modes 0 and 1, unless
// cancelled, the take-off check, under "パラペットチェック" (each pass fills the bar to 20).
void Parapet_Check(CheckContext& ctx);

// M_R_CHK.ParapetList_Check: every record of パラペットリスト.
void ParapetList_Check(CheckContext& ctx);
// M_R_CHK.ParapetHiroi_Check: every row of パラペット拾い but comment rows ("**").
void ParapetHiroi_Check(CheckContext& ctx);

}  // namespace estimator::checks
