/*
 * Runs the stair list check before the take-off check; mode 3 runs neither.
 */
#include "estimator/checks/stair_checks.h"

namespace estimator::checks {

void Kaidan_Check(CheckContext& ctx) {
  if (ctx.mode == 3) return;
  KaidanList_Check(ctx);
  if (ctx.cancelled() || !ctx.takeOffs()) return;
  KaidanHiroi_Check(ctx);
}

}  // namespace estimator::checks
