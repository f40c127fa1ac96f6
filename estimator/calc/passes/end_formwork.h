#pragma once
// The end-formwork totals (Koguchi_Syukei): the end areas that the element calculations noted in
// 小口型枠 are summed per receiving element, storey, connecting element, formwork kind and
// division, and each sum is appended to 計算 as a formwork row of negative quantity, so the
// totals take the ends off the receiving element's formwork. Only when the project measures
// formwork (物件概要２.型枠計測 = 1).
//
// One transaction (unless the caller holds one). A cancel keeps the groups written and drops
// the open one.
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::passes {

void Koguchi_Syukei(platform::db::Connection& project, platform::progress::ProgressSink& progress);

}  // namespace estimator::calc::passes
