#include "estimator/calc/passes/totals/totals_context.h"

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/project_conditions.h"

namespace estimator::calc::passes::totals {

using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;

std::int64_t TotalsContext::Kai_Hosei(std::int64_t element, std::int64_t storey) const {
  const auto it = indicators.find(element);
  const std::int64_t indicator = it == indicators.end() ? 0 : it->second;
  if (indicator == 0) return storey;
  if (indicator == 1) return storey == 1 ? 1 : storey - 1;
  return 0;
}

Currency TotalsContext::LossRitu_Get(const std::string& material, std::int64_t diameter) const {
  const std::string m = shell::trimSpaces(material);
  for (const auto& r : lossRates)
    if (r.material == m && r.diameter == diameter) return r.percent;
  return Currency();
}

const std::string* TotalsContext::concreteName(const std::string& strength) const {
  const std::string s = shell::trimSpaces(strength);
  for (const auto& c : concreteNames)
    if (c.strength == s) return &c.name;
  return nullptr;
}

void TotalsContext::load(int firstStoreyCode, const shell::lookups::ProjectConditions* conditions) {
  firstStorey = firstStoreyCode;
  // A project without its 計算情報 row is totalled as the run treats it elsewhere: rebar in
  // tonnes to two decimals. An empty unit counts as tonnes; an empty decimals setting in a row
  // that is there is refused by the totals (requireSettings), as no weight could be rounded to
  // what the user chose.
  const auto info = db.query("SELECT 鉄筋小数区分, 鉄筋集計単位 FROM 計算情報 ORDER BY キー LIMIT 1");
  rebarDecimalsEmpty = !info.empty() && platform::db::isNull(info[0][0]);
  rebarDecimals = !info.empty() && asInt(info[0][0], 0) != 0 ? 3 : 2;
  rebarUnit = info.empty() ? 0 : static_cast<int>(asInt(info[0][1], 0));
  lossRates.clear();
  for (const auto row : db.query("SELECT 材種コード, 径, ロス率 FROM 物件ロス率 ORDER BY rowid"))
    lossRates.push_back({shell::trimSpaces(asText(row[0])), asInt(row[1]), asCurrency(row[2])});
  indicators.clear();
  letters.clear();
  for (const auto row : db.query("SELECT 部位コード, 垂直水平指示, 部位文字 FROM 部位名称 ORDER BY 部位コード")) {
    indicators.emplace(asInt(row[0]), asInt(row[1]));
    letters.emplace(asInt(row[0]), asText(row[2]));
  }
  const bool international =
      conditions && conditions->loaded ? conditions->internationalBars : shell::lookups::readInternationalBars(db);
  barLetter.assign(1, international ? 'T' : 'D');
}

void TotalsContext::requireSettings() const {
  if (rebarDecimalsEmpty) throw TotalsError("計算情報の鉄筋小数区分が空です");
}

}  // namespace estimator::calc::passes::totals
