#pragma once
// Exact sums and products of money for the totals. Money is held as REAL by the database layer,
// so a SUM over REAL can move its last bit with the row order; every total sums whole
// ten-thousandths instead (moneySum) and reads the sum back as raw Currency. Weights and
// required quantities are computed from the raw values in 128 bits and rounded once.
#include <string>
#include <string_view>

#include "platform/db/value.h"
#include "platform/numeric/currency.h"

namespace estimator::calc::passes::totals {

using platform::numeric::Currency;

// "SUM(CAST(ROUND((expr) * 10000) AS INTEGER))": the exact sum of a money expression.
std::string moneySum(std::string_view expr);

// Whether a column of the totals' tables holds a code (a strength, formwork kind, material,
// weld or wire code), carried as text and not summed.
bool isTextColumn(std::string_view column);

// A moneySum column read back (Null, for a group without rows, is 0).
Currency sumValue(const platform::db::Value& v);

// value (a whole number in units of 10^-scale) rounded half up on its absolute value to
// `decimals` decimals (decimals <= 4, decimals <= scale).
Currency roundScaled(__int128 value, int scale, int decimals);

// The rebar quantity of a summed length by the rebar unit: 0 tonnes (length × weight ÷ 1000),
// 1 kilograms (length × weight), both rounded half up to `decimals`; any other unit the length.
Currency rebarQuantity(Currency length, Currency unitWeight, int unit, int decimals);

// quantity × (1 + lossPercent ÷ 100), rounded half up to `decimals`.
Currency withLoss(Currency quantity, Currency lossPercent, int decimals);

}  // namespace estimator::calc::passes::totals
