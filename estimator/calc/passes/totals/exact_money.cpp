/*
 * Keeps amounts in whole ten-thousandths: moneySum lets SQL add them as integers, sumValue reads
 * such a sum back, and rebarQuantity and withLoss multiply in 128 bits before roundScaled rounds
 * once.
 */
#include "estimator/calc/passes/totals/exact_money.h"

namespace estimator::calc::passes::totals {

std::string moneySum(std::string_view expr) { return "SUM(CAST(ROUND((" + std::string(expr) + ") * 10000) AS INTEGER))"; }

Currency sumValue(const platform::db::Value& v) {
  if (platform::db::isNull(v)) return Currency();
  if (std::holds_alternative<std::int64_t>(v)) return Currency::fromRaw(std::get<std::int64_t>(v));
  return platform::db::asCurrency(v);
}

// Takes value × 10^-scale; decimals may not exceed 4. For 12350 at scale 4 and 1 decimal, (12350 +
// 500) / 1000 = 12, scaled back to raw 12000, or 1.2.
Currency roundScaled(__int128 value, int scale, int decimals) {
  __int128 divisor = 1;
  for (int i = decimals; i < scale; ++i) divisor *= 10;
  const bool negative = value < 0;
  __int128 a = negative ? -value : value;
  a = (a + divisor / 2) / divisor;  // half up on the absolute value
  for (int i = decimals; i < 4; ++i) a *= 10;
  const auto raw = static_cast<std::int64_t>(a);
  return Currency::fromRaw(negative ? -raw : raw);
}

Currency rebarQuantity(Currency length, Currency unitWeight, int unit, int decimals) {
  const __int128 product = static_cast<__int128>(length.raw()) * unitWeight.raw();  // 10^-8
  // Scale 11 is the product's 8 plus 3 for the division by 1000.
  if (unit == 0) return roundScaled(product, 11, decimals);                            // ÷ 1000
  if (unit == 1) return roundScaled(product, 8, decimals);
  return length;
}

Currency withLoss(Currency quantity, Currency lossPercent, int decimals) {
  // quantity (10^-4) × (100 + loss) (10^-4) ÷ 100 → 10^-10
  const __int128 product = static_cast<__int128>(quantity.raw()) * (1000000 + lossPercent.raw());
  // 12.5 with 4 percent gives 125000 × 1040000, which is 13.
  return roundScaled(product, 10, decimals);
}

bool isTextColumn(std::string_view c) {
  return c == "コンクリート強度" || c == "型枠種別" || c == "材種コード" || c == "溶接コード" || c == "ワイヤーコード" ||
         c == "機械式材種コード" || c == "溶接継手材種コード";
}

}  // namespace estimator::calc::passes::totals
