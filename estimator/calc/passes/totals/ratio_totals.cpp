// The structure-ratio totals 総合構造比率集計: concrete, formwork and rebar weight of building
// and exterior rows together, by division, PC division, element, storey and kind.
#include "estimator/calc/passes/folded_groups.h"
#include "estimator/calc/passes/totals/exact_money.h"
#include "estimator/calc/passes/totals/totals_steps.h"

namespace estimator::calc::passes::totals {

namespace {

using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::isNull;
using platform::db::Value;

// The totals of one or more quantities of the same grouping, in the order given: one read of the
// result table serves them all (concrete and formwork group alike), each quantity's groups being
// those of its own non-zero rows.
void ratioStep(TotalsContext& ctx, platform::db::Statement& insert, const std::string& prefix,
               std::initializer_list<const char*> quantities, bool rebar) {
  // The material code (a text) grouped by its bytes and the groups that fold alike merged
  // (folded_groups.h), the group's first row last in the order.
  const std::string bar = rebar ? "CAST(材種コード AS TEXT), 鉄筋径, " : "";
  const std::string group = "躯体区分コード, PC区分コード, PC区分コードサブ, 部位コード, 階コード, 部材コード, " + bar +
                            "構造土間フラグ, 階コード元";
  const std::string order = "躯体区分コード, 部位コード, 構造土間フラグ, 階コード, 部材コード, PC区分コード, PC区分コードサブ, " +
                            std::string(rebar ? "CAST(材種コード AS TEXT) COLLATE jtext, 鉄筋径, 階コード元, MIN(rowid)" : "階コード元");
  std::string sums, any;
  for (const char* q : quantities) {
    const std::string nonZero = std::string(q) + " <> 0";
    sums += ", SUM(CASE WHEN " + nonZero + " THEN CAST(ROUND((" + q + ") * 10000) AS INTEGER) END), COUNT(CASE WHEN " + nonZero +
            " THEN 1 END)";
    any += (any.empty() ? "(" : " OR ") + nonZero;
  }
  const std::string sql = "SELECT " + group + sums + (rebar ? ", MIN(rowid)" : "") + " FROM " + prefix + "計算 WHERE " + any +
                          ") AND コンクリート識別 = 0 GROUP BY " + group + " ORDER BY " + order;
  const std::size_t keyCount = rebar ? 10 : 8;
  std::vector<std::size_t> added;
  for (std::size_t k = 0; k < 2 * quantities.size(); ++k) added.push_back(keyCount + k);
  const auto rows = mergeFoldedGroups(ctx.db.query(sql), keyCount, added);
  std::optional<UnitWeights> weights;
  if (rebar) weights.emplace(ctx.db);
  const std::size_t o = rebar ? 2 : 0;
  for (std::size_t k = 0; k < quantities.size(); ++k) {
    for (const auto& r : rows) {
      if (asInt(r[8 + o + 2 * k + 1]) == 0) continue;  // no non-zero row of this quantity
      const Currency sum = sumValue(r[8 + o + 2 * k]);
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
}

}  // namespace

void KouzouHiritu_Syukei(TotalsContext& ctx) {
  ctx.db.exec("DELETE FROM 総合構造比率集計");
  ctx.rowCounter = 1;
  auto insert = ctx.db.prepare(
      "INSERT INTO 総合構造比率集計 (部位コード, 階コード, 部材コード, 連番, 数量, 鉄筋長さ, 躯体区分コード, PC区分コード, "
      "PC区分コードサブ, 構造土間フラグ, 階コード元) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
  for (const std::string prefix : {"", "外構"}) {
    ratioStep(ctx, insert, prefix, {"コンクリート数量", "型枠数量"}, false);
    ratioStep(ctx, insert, prefix, {"鉄筋数量"}, true);
  }
}

}  // namespace estimator::calc::passes::totals
