#pragma once
// The storey-table check (coding sheet A5): field, required-field and storey-order rules of
// every row of 階基準, and the storey heights and girder depths the column and wall take-off
// checks read later in the run. An empty storey table gives A50010 alone and stops the run
// (stop flag 2).
#include "estimator/checks/check_context.h"

namespace estimator::checks {

// M_A_CHK.KaiKijun_Check, under "階基準チェック".
void KaiKijun_Check(CheckContext& ctx);

}  // namespace estimator::checks
