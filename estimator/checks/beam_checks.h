#pragma once
// The beam step of the check run: the beam section list 梁リスト (sheet rows G1 and G2 in one
// record), the sleeve list スリーブリスト (G5) and, in modes 0 and 1, the beam take-off table
// 梁拾い (G9).
#include "estimator/checks/check_context.h"

namespace estimator::checks {

// M_G_CHK.Hari_Check: the beam list (bar 0 to 33), then, unless cancelled, the sleeve list and,
// in modes 0 and 1, the take-off table (both 66 to 99), under "梁チェック".
void Hari_Check(CheckContext& ctx);

// M_G_CHK.Hari_List_Check: every record of 梁リスト in キー order.
void Hari_List_Check(CheckContext& ctx);
// M_G_CHK.Hari_Hiroi_Check: every row of 梁拾い but comment rows, in キー order.
void Hari_Hiroi_Check(CheckContext& ctx);
// M_G_CHK.Sleeve_List_Check: every row of スリーブリスト in キー order; writes only when rebar
// is measured.
void Sleeve_List_Check(CheckContext& ctx);

}  // namespace estimator::checks
