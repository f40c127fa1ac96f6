#pragma once
// The stair step of the check run: the stair list 階段リスト (one record holds sheet lines X1
// and X2: single fields, the fields a filled field needs, the record rules) and the stair
// take-off table 階段拾い (sheet X9: fields, required fields, the mark over the storey range and
// the storey order).
#include "estimator/checks/check_context.h"

namespace estimator::checks {

// M_X_CHK.Kaidan_Check: the list check in every mode but 3, then in modes 0 and 1, unless
// cancelled, the take-off check, under "階段チェック" (the list fills the bar to 50, the
// take-off table from 50).
void Kaidan_Check(CheckContext& ctx);

// M_X_CHK.KaidanList_Check: every record of 階段リスト (no comment records on the list).
void KaidanList_Check(CheckContext& ctx);
// M_X_CHK.KaidanHiroi_Check: every row of 階段拾い but comment rows ("**").
void KaidanHiroi_Check(CheckContext& ctx);

}  // namespace estimator::checks
