/*
 * Runs the bar steps of one column row in order, after putting the clear height and the next row's
 * section into the run.
 */
#include "estimator/calc/column/column_steps.h"

namespace estimator::calc::column {

void Tekkin_Keisan(ColumnRun& ctx) {
  const WorkRow& w = *ctx.row;
  ctx.clearHeight = w.money(work("階高")) - w.money(work("梁成"));
  ctx.nextLongSide = ctx.nextRow ? ctx.nextRow->money(work("断面長辺")) : Currency();
  ctx.nextShortSide = ctx.nextRow ? ctx.nextRow->money(work("断面短辺")) : Currency();
  ctx.jointFlag = 0;
  auto jointHoops = [&] {
    ShikuchiHoop_Keisan(ctx);
    SpiralShiguchi_Keisan(ctx);
    ShiguchiHokyou1_Keisan(ctx);
    ShiguchiHokyou2_Keisan(ctx);
  };
  const bool halfPrecast = columnKind(w) == 3;
  // For kind 3, phase 1 makes only the joint hoops and phase 0 leaves them out, so neither phase
  // repeats the other's bars.
  if (halfPrecast && ctx.phase == 1) {
    jointHoops();
    return;
  }
  Syukin_Keisan(ctx);
  Hokyou_Keisan(ctx, 1);
  Hokyou_Keisan(ctx, 2);
  HoopIppan_Keisan(ctx);
  SpiralIppan_Keisan(ctx);
  if (!halfPrecast) jointHoops();
  SpiralSub_Keisan(ctx);
  DiaHoop_Keisan(ctx);
  Kousokukin_Keisan(ctx);
}

}  // namespace estimator::calc::column
