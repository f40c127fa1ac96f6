/*
 * Answers the questions the main-bar segments ask about joints: whether two bars match, how a
 * diameter is joined, and how many joints a storey takes.
 */
#include "estimator/calc/column/column_steps.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::column {

using result::marume;

namespace {

Currency truncated(Currency value) { return marume(value, 0, shell::kRoundDown); }

}  // namespace

bool sameBar(const ColumnRun& ctx, const MainBars& a, const MainBars& b) {
  if (a.diameter != b.diameter) return false;
  // With a nonzero setting the diameter alone decides and the grade is ignored.
  return ctx.settings.mainBarMatch != 0 || shell::trimSpaces(a.grade) == shell::trimSpaces(b.grade);
}

int TugiteType_Get(const ColumnRun& ctx, int diameter) {
  for (const auto& [d, type] : ctx.jointTypes)
    if (d == diameter) return type;
  // An unlisted diameter gives 0, which the segment code treats as a lap joint.
  return 0;
}

bool SaikaiTugite_Check(const ColumnRun& ctx) {
  const std::int64_t storey = ctx.row->integer(work("階"));
  // False makes plainJoints return an empty plan, so the segment is written without joints.
  return !(ctx.standard("最下階継手計測") == 2 && (storey == 1 || storey == 2) && !ctx.basement);
}

Currency storeyJoints(const ColumnRun& ctx) {
  const Currency every = ctx.standardMoney("継手個所１");
  const Currency more = ctx.standardMoney("継手個所２");
  // Without further joints per height the height step is not needed: 0 there only means none.
  if (more == Currency()) return every;
  const Currency step = ctx.standardMoney("継手階高");
  common::requireDivisor(step, "柱基準の継手階高", ctx.where());
  // Only full steps count: 階高 7.000 over a step of 3.000 gives 2, so 1 + 2 × 1 = 3 joints.
  return every + truncated(ctx.row->money(work("階高")) / step) * more;
}

Currency stockJoints(const ColumnRun& ctx, Currency length, int diameter) { return ctx.stockJoints(diameter, length); }

}  // namespace estimator::calc::column
