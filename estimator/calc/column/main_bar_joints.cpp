#include "estimator/calc/column/column_steps.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::column {

using result::marume;

namespace {

std::string where(const ColumnRunContext& ctx) {
  return "（記号 " + ctx.row->text(work("記号")) + "  階コード " + std::to_string(ctx.row->integer(work("階"))) + "）";
}

Currency truncated(Currency value) { return marume(value, 0, shell::kRoundDown); }

}  // namespace

bool sameBar(const ColumnRunContext& ctx, const MainBars& a, const MainBars& b) {
  if (a.diameter != b.diameter) return false;
  return ctx.settings.mainBarMatch != 0 || shell::trimSpaces(a.grade) == shell::trimSpaces(b.grade);
}

int TugiteType_Get(const ColumnRunContext& ctx, int diameter) {
  for (const auto& [d, type] : ctx.jointTypes)
    if (d == diameter) return type;
  return 0;
}

bool SaikaiTugite_Check(const ColumnRunContext& ctx) {
  const std::int64_t storey = ctx.row->integer(work("階"));
  return !(ctx.standard("最下階継手計測") == 2 && (storey == 1 || storey == 2) && !ctx.basement);
}

Currency storeyJoints(const ColumnRunContext& ctx) {
  const Currency every = ctx.standardMoney("継手個所１");
  const Currency more = ctx.standardMoney("継手個所２");
  // Without further joints per height the height step is not needed: 0 there only means none.
  if (more == Currency()) return every;
  const Currency step = ctx.standardMoney("継手階高");
  if (step == Currency()) throw ColumnError("柱基準の継手階高が 0 です" + where(ctx));
  return every + truncated(ctx.row->money(work("階高")) / step) * more;
}

Currency stockJoints(const ColumnRunContext& ctx, Currency length, int diameter) {
  const bool large = diameter > ctx.settings.smallDiameter;
  const Currency stock = large ? ctx.settings.largeStock : ctx.settings.smallStock;
  if (stock == Currency())
    throw ColumnError(std::string("物件概要６の") + (large ? "鉄筋大" : "鉄筋小") + "が 0 です（径 " + std::to_string(diameter) +
                      "  記号 " + ctx.row->text(work("記号")) + "  階コード " + std::to_string(ctx.row->integer(work("階"))) +
                      "）");
  return truncated(length / stock);
}

}  // namespace estimator::calc::column
