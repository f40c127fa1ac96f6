/*
 * Adds the section area of the current column to the derived quantities of a slab mark, for
 * deduction in the slab calculation.
 */
#include "estimator/calc/column/column_steps.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::column {

using result::marume;

void Hasei_Add(ColumnRun& ctx) {
  const WorkRow& w = *ctx.row;
  // A half-precast column stands once in the slab: its deduction is added in the cast-in-place
  // phase only.
  if (ctx.floorMode != 2 || sameCode(w.text(work("間柱")), "M") || ctx.phase != 1) return;
  std::string mark = w.text(work("床記号"));
  if (shell::trimSpaces(mark).empty()) {
    // A row without its own mark takes the storey's; a storey outside the table gives a blank,
    // which the next check drops.
    const auto storey = static_cast<std::size_t>(w.integer(work("階")));
    mark = storey >= 1 && storey < ctx.storeyRows.size() ? ctx.storeyRows[storey].slabMark : std::string(" ");
  }
  if (mark == "       0" || shell::trimSpaces(mark).empty()) return;
  const Currency shortSide = w.money(work("断面短辺"));
  // A round column counts as the square on its short side: 0.800 gives 0.64 per column.
  const Currency other = sameCode(w.text(work("形状コード")), "R") ? shortSide : w.money(work("断面長辺"));
  const Currency area = marume(shortSide * other * w.integer(work("台数")), 2);
  if (area <= Currency()) return;
  ctx.addDerived(mark, area);
}

}  // namespace estimator::calc::column
