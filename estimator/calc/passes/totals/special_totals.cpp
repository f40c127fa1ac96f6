// Anchor-plate, rebar-stand and hairpin totals.
#include "estimator/calc/passes/totals/exact_money.h"
#include "estimator/calc/passes/totals/totals_steps.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::passes::totals {

using platform::db::asInt;
using platform::db::asText;
using platform::db::Value;

void TeichakuPlate_Syukei(TotalsContext& ctx) {
  const std::string target = ctx.table("定着プレート部位階別集計");
  // The table is emptied here too: on the cancel path nothing else has emptied it, and its
  // numbering from 1 would clash with the rows of the run before.
  ctx.db.exec("DELETE FROM " + target);
  // The total takes its rows in bar order; the rest of the group follows so that the order is total.
  const auto rows = ctx.db.query(
      "SELECT 躯体区分コード, PC区分コード, 部位コード, 階コード, 部材コード, 鉄筋タイプ, 材種コード, 鉄筋径, SUM(合計個数) FROM " +
      ctx.table("定着プレート計算") +
      " WHERE 合計個数 <> 0 GROUP BY 躯体区分コード, PC区分コード, 部位コード, 階コード, 部材コード, 鉄筋タイプ, 材種コード, 鉄筋径"
      " ORDER BY 鉄筋タイプ, 材種コード, 鉄筋径, 躯体区分コード, PC区分コード, 部位コード, 階コード, 部材コード");
  auto insert = ctx.db.prepare(
      "INSERT INTO " + target +
      " (部位コード, 階コード, 部材コード, 連番, 地下地上区分, コンクリート強度, 型枠種別, 鉄筋タイプ, 材種コード, 鉄筋径, ガス圧径１, "
      "ガス圧径２, 機械式鉄筋タイプ, 機械式材種コード, 機械式径１, 機械式径２, 溶接コード, 溶接径, ワイヤーコード, 数量, "
      "躯体区分コード, PC区分コード) VALUES (?1, ?2, 8, ?3, ?4, ' ', ' ', ?5, ?6, ?7, 0, 0, 0, ' ', 0, 0, ' ', 0, ' ', ?8, ?9, ?10)");
  ctx.rowCounter = 1;
  for (const auto r : rows) {
    const std::int64_t adjusted = ctx.Kai_Hosei(asInt(r[2]), asInt(r[3]));
    insert.bindAll({asInt(r[2]), adjusted, next(ctx.rowCounter), ctx.aboveGround(adjusted), asInt(r[5]), shell::Blank_Sp(r[6]),
                    asInt(r[7]), Currency::fromInt(asInt(r[8])), asInt(r[0]), asInt(r[1])});
    insert.execute();
  }
}

namespace {

// Rebar stands (withWidth) and hairpins: one row per storey, element, mark, size and division.
void beamPieces(TotalsContext& ctx, const std::string& source, const std::string& target, bool withWidth) {
  const std::string width = withWidth ? "梁巾, " : "";
  const auto rows = ctx.db.query("SELECT 階コード, 部位コード, 記号, " + width + "梁成, 躯体区分コード, SUM(個数) FROM " + source +
                                 " GROUP BY 階コード, 部位コード, 記号, " + width + "梁成, 躯体区分コード" +
                                 " ORDER BY 躯体区分コード, 階コード, 部位コード, 記号, " + width + "梁成");
  auto insert = ctx.db.prepare("INSERT INTO " + target + " (連番, 階コード, 部位コード, 記号, " + width + "梁成, 個数, 躯体区分コード) " +
                               (withWidth ? "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)" : "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"));
  ctx.rowCounter = 1;
  for (const auto r : rows) {
    std::vector<Value> v(withWidth ? 8 : 7);
    v[0] = next(ctx.rowCounter);
    v[1] = ctx.Kai_Hosei(asInt(r[1]), asInt(r[0]));
    v[2] = asInt(r[1]);
    v[3] = shell::Blank_Sp(r[2]);
    std::size_t i = 3, o = 4;
    if (withWidth) v[o++] = asInt(r[i++]);
    v[o++] = asInt(r[i++]);  // 梁成
    const std::int64_t division = asInt(r[i++]);
    v[o++] = asInt(r[i]);    // 個数
    v[o] = division;
    insert.bindAll(v);
    insert.execute();
  }
}

}  // namespace

void TekkinKadai_Syukei(TotalsContext& ctx) { beamPieces(ctx, "鉄筋架台計算", "鉄筋架台集計", true); }
void Kanzashi_Syukei(TotalsContext& ctx) { beamPieces(ctx, "かんざし筋計算", "かんざし筋集計", false); }

}  // namespace estimator::calc::passes::totals
