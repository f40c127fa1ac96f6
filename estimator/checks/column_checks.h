#pragma once
// The column step of the check run: the column section list 柱リスト (sheet lines C1 and C2:
// single fields, fields a filled field requires, a reference mark's empty section, and the rules
// between fields and against the storey order, the column standard and the referenced mark) and
// the column take-off table 柱拾い (sheet C9: T lines opening a column line, storey rows under
// them).
#include "estimator/checks/check_context.h"

namespace estimator::checks {

// M_C_CHK.Hashira_Check: the list check, then in modes 0 and 1, unless cancelled, the take-off
// check, under "柱チェック" (the list fills the bar to 50, the take-off table from 50).
void Hashira_Check(CheckContext& ctx);

// M_C_CHK.Hashira_List_Check: every row of 柱リスト.
void Hashira_List_Check(CheckContext& ctx);
// M_C_CHK.Hashira_Hiroi_Check: every row of 柱拾い but comment rows.
void Hashira_Hiroi_Check(CheckContext& ctx);

}  // namespace estimator::checks
