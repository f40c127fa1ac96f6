#pragma once
// The misc step of the check run: the misc-data list 雑資料リスト (sheet Z1), the misc-data
// take-off 雑資料拾い (Z8) and the misc take-off tables 雑拾い (Z9) and 雑拾いＡ (filed under
// "ZA").
#include "estimator/checks/check_context.h"

namespace estimator::checks {

// M_Z_Chk.Zatu_Check, under "雑チェック": modes 0 and 1 the list, the misc-data take-off and the
// misc take-off; mode 2 the list; mode 3 the misc take-off; mode 4 the list and the misc
// take-off; each part after the first only when not cancelled. The parts fill a third of the
// bar each.
void Zatu_Check(CheckContext& ctx);

// M_Z_Chk.ZatuList_Check: every row of 雑資料リスト.
void ZatuList_Check(CheckContext& ctx);
// M_Z_Chk.ZatuSiryouHiroi_Check: every row of 雑資料拾い but comment rows (部位 "**").
void ZatuSiryouHiroi_Check(CheckContext& ctx);
// M_Z_Chk.ZatuHiroi_Check: every row of 雑拾い, then of 雑拾いＡ, but comment rows; a cancel
// ends both.
void ZatuHiroi_Check(CheckContext& ctx);

}  // namespace estimator::checks
