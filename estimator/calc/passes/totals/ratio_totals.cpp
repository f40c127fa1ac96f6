// The structure-ratio totals 総合構造比率集計: concrete, formwork and rebar weight of building
// and exterior rows together, by division, PC division, element, storey and kind.
#include "estimator/calc/passes/totals/exact_money.h"
#include "estimator/calc/passes/totals/totals_steps.h"

namespace estimator::calc::passes::totals {

namespace {

using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::isNull;
using platform::db::Value;

// The totals of one quantity's groups (result_groups.h), in their order.
void ratioStep(TotalsContext& ctx, platform::db::Statement& insert, const GroupRows& rows, bool rebar) {
  std::optional<UnitWeights> weights;
  if (rebar) weights.emplace(ctx.db);
  const std::size_t o = rebar ? 2 : 0;
  for (const auto& r : rows) {
    const Currency sum = sumValue(r[8 + o]);
    Currency quantity = sum, length;
    if (rebar) {
      const Value weight = weights->of(r[6], r[7]);
      if (isNull(weight) || asCurrency(weight) == Currency()) continue;
      quantity = rebarQuantity(sum, asCurrency(weight), 0, ctx.rebarDecimals);
      length = sum;
    }
    const std::int64_t element = asInt(r[3]);
    const std::int64_t storey = asInt(r[4]);
    const Value& from = r[7 + o];
    insert.bindAll({element, ctx.Kai_Hosei(element, storey), asInt(r[5]), next(ctx.rowCounter), quantity, length, asInt(r[0]),
                    asInt(r[1]), asInt(r[2]), asInt(r[6 + o], 0), ctx.Kai_Hosei(element, isNull(from) ? storey : asInt(from))});
    insert.execute();
  }
}

}  // namespace

void KouzouHiritu_Syukei(TotalsContext& ctx) {
  ctx.db.exec("DELETE FROM 総合構造比率集計");
  ctx.rowCounter = 1;
  auto insert = ctx.db.prepare(
      "INSERT INTO 総合構造比率集計 (部位コード, 階コード, 部材コード, 連番, 数量, 鉄筋長さ, 躯体区分コード, PC区分コード, "
      "PC区分コードサブ, 構造土間フラグ, 階コード元) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
  // The building's groups as its call handed them on, else read; the exterior's as this call's
  // material totals read them, else read.
  if (!ctx.buildingRatio) ctx.buildingRatio = readResultGroups(ctx.db, "計算", {false, true});
  const bool exteriorRead = ctx.exterior && ctx.groups;
  const ResultGroups exterior = exteriorRead ? ResultGroups() : readResultGroups(ctx.db, "外構計算", {false, true});
  const ResultGroups* exteriorGroups = exteriorRead ? &*ctx.groups : &exterior;
  for (const ResultGroups* g : {static_cast<const ResultGroups*>(&*ctx.buildingRatio), exteriorGroups}) {
    ratioStep(ctx, insert, g->ratioConcrete, false);
    ratioStep(ctx, insert, g->ratioFormwork, false);
    ratioStep(ctx, insert, g->ratioRebar, true);
  }
  ctx.buildingRatio.reset();
}

}  // namespace estimator::calc::passes::totals
