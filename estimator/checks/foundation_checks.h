#pragma once
// The foundation step of the check run: the foundation section list 基礎リスト (sheet lines B1
// and B2: single fields, fields that require others, what the shape code asks for) and the
// foundation take-off table 基礎拾い (sheet B9: fields, required fields, and the rules against
// the mark's shape in the list).
#include "estimator/checks/check_context.h"

namespace estimator::checks {

// M_B_CHK.Kiso_Check: the list check, then in modes 0 and 1, unless cancelled, the take-off
// check, under "基礎チェック" (the list fills the bar to 50, the take-off table from 50).
void Kiso_Check(CheckContext& ctx);

// M_B_CHK.KisoList_Check: every row of 基礎リスト.
void KisoList_Check(CheckContext& ctx);
// M_B_CHK.KisoHiroi_Check: every row of 基礎拾い but comment rows.
void KisoHiroi_Check(CheckContext& ctx);

}  // namespace estimator::checks
