#pragma once
// The derived quantities (Hasei_Keisan), for floors taken off over their full extent (床計算 2):
// the column and beam sections that the element calculations noted in 派生 are summed per
// division, PC division, source, storey and slab mark; each sum is looked up in the slab data
// 床資料計算 of its slab (footing slab for source 2) and storey, and the slab's quantities over
// that area are taken off again: one concrete, one formwork and one row per bar group appended
// to 計算 with negative quantities, as far as the project measures each kind.
//
// One transaction (unless the caller holds one). A cancel stops before the next group; the rows
// written stay.
#include "estimator/shell/lookups/bar_names.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::passes {

void Hasei_Keisan(platform::db::Connection& project, platform::progress::ProgressSink& progress,
                  const shell::lookups::TekkinMeisyoList& barNames);

}  // namespace estimator::calc::passes
