/*
 * Runs the wall passes in a fixed order, lists before take-offs, and looks for a cancel between
 * passes so that none starts after one.
 */
#include "estimator/checks/wall_checks.h"

namespace estimator::checks {

void Kabe_Check(CheckContext& ctx) {
  if (ctx.mode != 0 && ctx.mode != 1 && ctx.mode != 2 && ctx.mode != 4) return;
  for (void (*pass)(CheckContext&) : {&KabeList_Check, &TikakabeList_Check, &TateguList_Check}) {
    pass(ctx);
    if (ctx.cancelled()) return;
  }
  if (!ctx.takeOffs()) return;
  KabeHiroi_Check(ctx);
  if (ctx.cancelled()) return;
  KabesikiHiroi_Check(ctx);
}

}  // namespace estimator::checks
