/*
 * Turns the bars and joints of the current work row into result rows. Each insert multiplies its
 * counts by the row's 台数, drops a quantity that rounds to 0, and otherwise fills the common header
 * from columnRow with its own columns before writing. The three joint inserts share jointRow and
 * differ in kind and column set. Anchor plates take another path, through the run's side table.
 * ctx.row must be set before these functions are called.
 */
#include <algorithm>

#include "estimator/calc/column/column_steps.h"
#include "estimator/calc/result/quantity.h"

namespace estimator::calc::column {

using result::col;
using result::marume;

// A bar of 3.5 with anchorage 0.8 and one joint of 1.0 totals 5.3; with 8 bars, 1 place and 台数 2
// the quantity is 5.3 × 8 × 1 × 2 = 84.8.
void Tekkin_Insert(ColumnRun& ctx, const BarItem& bar) {
  const Currency total = marume(bar.length + bar.anchorage + bar.joints * bar.jointLength, 3);
  const std::int64_t times = ctx.multiple();
  if (ctx.stockLengthFlag != 0 && ctx.stockLengthFlag != 1) return;  // no bar rows
  // Every column bar row carries its stepped length; the switch only chooses which length counts.
  // A length of 0 is a multiple of every step and makes no row.
  Currency stepped;
  // where() is passed as a callable, so its text is built only if steppedLength asks for it.
  if (total != Currency()) stepped = common::steppedLength(total, ctx.band, [&] { return ctx.where(); });
  // The row stores both lengths below whichever is chosen here, so the flag alters the quantity
  // but neither stored length.
  const Currency base = ctx.stockLengthFlag == 1 ? stepped : total;
  const Currency quantity = marume(base * bar.bars * std::int64_t{bar.places} * times, 2);
  if (quantity == Currency()) return;
  result::ResultRow r = ctx.columnRow(3, true);
  r[col("鉄筋名称")] = bar.name;
  r[col("鉄筋タイプ")] = std::int64_t{bar.type};
  r[col("材種コード")] = bar.grade;
  r[col("鉄筋径")] = std::int64_t{bar.diameter};
  // Rounding to two decimals applies to the stored parts only; the total was formed from the
  // unrounded ones and keeps three, so the stored parts need not add up to it.
  r[col("鉄筋長さ")] = marume(bar.length, 2);
  r[col("定着長さ")] = marume(bar.anchorage, 2);
  r[col("継手箇所")] = marume(bar.joints, 1);
  r[col("継手長さ")] = marume(bar.jointLength, 2);
  r[col("鉄筋合計長さ")] = total;
  r[col("定尺換算長さ")] = stepped;
  r[col("鉄筋本数")] = bar.bars;
  r[col("鉄筋個所")] = std::int64_t{bar.places};
  r[col("鉄筋倍数")] = times;
  r[col("鉄筋数量")] = quantity;
  r[col("鉄筋重量")] = std::int64_t{0};
  r[col("メモ")] = std::to_string(bar.memo);
  r[col("定着長さ左")] = bar.anchorageLeft;
  r[col("定着長さ右")] = bar.anchorageRight;
  ctx.results.write(r);
}

namespace {

// The joint rows: the prefix names their columns; welded joints keep three decimals.
void jointRow(ColumnRun& ctx, int kind, int diameterA, int diameterB, Currency count1, Currency count2, int places,
              const int* barType, const std::string* grade) {
  const std::int64_t times = ctx.multiple();
  // Both counts are factors, not summands: 8 and 1 in 2 places with 台数 3 give 8 × 1 × 2 × 3 = 48.
  const Currency quantity = marume(count1 * count2 * std::int64_t{places} * times, kind == 9 ? 3 : 2);
  if (quantity == Currency()) return;
  result::ResultRow r = ctx.columnRow(kind, false);
  // The callers may give the diameters in either order: 29 and 25 are stored as small 25 and large
  // 29.
  const std::int64_t small = std::min(diameterA, diameterB), large = std::max(diameterA, diameterB);
  auto set = [&](std::size_t smallCol, std::size_t largeCol, std::size_t c1, std::size_t c2, std::size_t placesCol,
                 std::size_t timesCol, std::size_t quantityCol) {
    r[smallCol] = small;
    r[largeCol] = large;
    r[c1] = count1;
    r[c2] = count2;
    r[placesCol] = std::int64_t{places};
    r[timesCol] = times;
    r[quantityCol] = quantity;
  };
  if (kind == 4) {
    set(col("ガス圧径小"), col("ガス圧径大"), col("ガス圧本数１"), col("ガス圧本数２"), col("ガス圧個所"), col("ガス圧倍数"),
        col("ガス圧数量"));
  } else if (kind == 7) {
    set(col("機械式径小"), col("機械式径大"), col("機械式本数１"), col("機械式本数２"), col("機械式個所"), col("機械式倍数"),
        col("機械式数量"));
    // The pointers are dereferenced for kinds 7 and 9 only, whose inserts pass addresses; a new
    // kind reaching these branches must do the same.
    r[col("機械式鉄筋タイプ")] = std::int64_t{*barType};
    r[col("機械式材種コード")] = *grade;
  } else {
    set(col("溶接継手径小"), col("溶接継手径大"), col("溶接継手本数１"), col("溶接継手本数２"), col("溶接継手個所"),
        col("溶接継手倍数"), col("溶接継手数量"));
    r[col("溶接継手鉄筋タイプ")] = std::int64_t{*barType};
    r[col("溶接継手材種コード")] = *grade;
  }
  ctx.results.write(r);
}

}  // namespace

// Gas-pressure rows have no bar type or grade column to fill, hence the two null pointers, which
// the branch for kind 4 does not touch.
void Gasatu_Insert(ColumnRun& ctx, int diameterA, int diameterB, Currency count1, Currency count2, int places) {
  jointRow(ctx, 4, diameterA, diameterB, count1, count2, places, nullptr, nullptr);
}

void Kikaisiki_Insert(ColumnRun& ctx, int diameterA, int diameterB, Currency count1, Currency count2, int places,
                      int barType, const std::string& grade) {
  jointRow(ctx, 7, diameterA, diameterB, count1, count2, places, &barType, &grade);
}

void YousetuTugite_Insert(ColumnRun& ctx, int diameterA, int diameterB, Currency count1, Currency count2, int places,
                          int barType, const std::string& grade) {
  jointRow(ctx, 9, diameterA, diameterB, count1, count2, places, &barType, &grade);
}

// The plate flags of the run decide how many ends count, so plateFoot and plateHead must be set
// for this bar before the call.
void TeichakuPlate_Add(ColumnRun& ctx, const std::string& grade, int diameter, Currency count, int factor,
                       int typeSelector) {
  ctx.addPlate(grade, diameter, count, factor, typeSelector);
}

}  // namespace estimator::calc::column
