/*
 * Computes the formwork area of the part of a column that counts as high place, as height ×
 * perimeter × 台数, and hands it to the context with a text of its dimensions.
 */
#include "estimator/calc/column/column_steps.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/lookups/dimension_text.h"

namespace estimator::calc::column {

using result::exact;
using result::marume;

void Kousyo_Keisan(ColumnRun& ctx) {
  const WorkRow& w = *ctx.row;
  const int kind = columnKind(w);
  const Currency h = marume(Currency::fromInt(w.integer(work("高所分高さ"))) / Currency::fromInt(1000), 3);
  const Currency shortSide = w.money(work("断面短辺")), longSide = w.money(work("断面長辺"));
  const Currency perimeter = sameCode(w.text(work("形状コード")), "R") ? marume(longSide * exact("3.14"), 3)
                                                                       : marume((shortSide + longSide) * std::int64_t{2}, 2);
  const std::int64_t count = w.integer(work("台数"));
  // A height of 1500 mm on a 0.600 × 0.800 section gives 1.500 × 2.80 = 4.20 per column.
  const Currency quantity = marume(h * perimeter * count, 2);
  if (kind == 5 || quantity == Currency()) return;
  ctx.writeHighPlace(quantity, shell::lookups::Sunpo_Str(h, perimeter, static_cast<std::int16_t>(count), 1));
}

}  // namespace estimator::calc::column
