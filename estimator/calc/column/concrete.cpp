/*
 * Works out the concrete of the current work row and phase and writes it as one result row,
 * followed by a grout row for precast parts. columnHeight is shared with the formwork step, so a
 * change to it moves the concrete and the formwork quantities together. Both functions read only
 * what ctx holds at the call, so ctx.row, ctx.phase and ctx.lowestStorey must be set first.
 */
#include "estimator/calc/column/column_steps.h"
#include "estimator/calc/result/quantity.h"

namespace estimator::calc::column {

using result::col;
using result::exact;
using result::marume;

Currency columnHeight(const ColumnRun& ctx) {
  const WorkRow& w = *ctx.row;
  const Currency storey = w.money(work("階高")), foundation = w.money(work("基礎高")), beam = w.money(work("梁成"));
  const std::string stud = w.text(work("間柱"));
  Currency h;
  if (sameCode(stud, "M"))
    h = storey - beam;
  else if (w.integer(work("階")) == ctx.lowestStorey && !sameCode(stud, "P"))
    h = storey - foundation;
  else
    h = storey;
  h = marume(h, 2);
  // Kind 3 drops the height above and splits the storey between the phases: with 階高 4.000, 梁成
  // 0.700 and no panel zone, phase 0 gets 3.300 and phase 1 gets 0.700.
  if (columnKind(w) != 3) return h;
  // A half-precast column: the precast part below the panel zone (or below the beams) in
  // phase 0, the cast-in-place part in phase 1.
  const Currency panel = Currency::fromInt(w.integer(work("パネルゾーン高さ"))) / Currency::fromInt(1000);
  if (panel != Currency()) {
    if (ctx.phase == 1) return panel;
    return marume(sameCode(stud, "P") ? storey - panel : storey - foundation - panel, 3);
  }
  if (ctx.phase == 1) return beam;
  return marume(storey - beam, 3);
}

void Concrete_Keisan(ColumnRun& ctx) {
  const WorkRow& w = *ctx.row;
  const int kind = columnKind(w);
  const bool circular = sameCode(w.text(work("形状コード")), "R");
  const Currency width = w.money(work("断面短辺"));
  // The circle factor goes into the length, so width × length × height in the row still gives the
  // quantity: a diameter of 0.800 is written as 0.800 × 0.628.
  const Currency length = marume(circular ? w.money(work("断面長辺")) * exact("0.785") : w.money(work("断面長辺")), 3);
  const Currency height = columnHeight(ctx);
  const std::int64_t count = w.integer(work("台数"));
  const Currency quantity = marume(width * length * height * count, 2);
  // Leaving here also skips the grout row, so grout is never written without its concrete.
  if (kind == 5 || quantity == Currency()) return;
  result::ResultRow r = ctx.columnRow(1, true);
  r[col("コンクリート識別")] = std::int64_t{0};
  r[col("コンクリート強度")] = w[work("コンクリート強度")];
  r[col("コンクリート高さ")] = width;
  r[col("コンクリート巾")] = length;
  r[col("コンクリート長さ")] = height;
  r[col("コンクリート個所")] = std::int64_t{1};
  r[col("コンクリート倍数")] = count;
  r[col("コンクリート数量")] = quantity;
  ctx.results.write(r);
  if (kind == 2 || (kind == 3 && ctx.phase == 0)) ctx.writeGrout();
}

}  // namespace estimator::calc::column
