#pragma once
// The initial processing of a check run: the settings the checks test fields against, read from
// the project's header tables and standards.
#include "estimator/checks/check_context.h"

namespace estimator::checks {

// M_INIT_CHK.Syoki_Syori: builds ctx.state.settings, showing "初期処理" from 3 to 50; returns
// with the rest unbuilt when the user cancels. internationalRebar chooses the diameter list.
void Syoki_Syori(CheckContext& ctx, bool internationalRebar);

// 国際鉄筋フラグ of the first row of 物件概要１ is 1.
bool internationalRebarOf(platform::db::Connection& project);

}  // namespace estimator::checks
