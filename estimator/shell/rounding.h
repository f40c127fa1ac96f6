#pragma once
// Rounding of quantities (Marume, Marume2) and of bar lengths up to the project's length steps
// (Kizami_Set). The digits of many results depend on these exactly: every product, sum and
// quotient is a double operation, and the only rounding to four decimals is the currency
// rounding of a scaled value. That step absorbs the float error of the product, so 2.345 to two
// decimals rounds half up to 2.35 although 2.345 × 100 is 234.4999… as a double.
#include <array>
#include <stdexcept>
#include <string>

#include "platform/numeric/currency.h"

namespace estimator::shell {

using platform::numeric::Currency;

// Rounding modes of Marume and Marume2.
inline constexpr int kRoundHalfUp = 0;
inline constexpr int kRoundUp = 1;
inline constexpr int kRoundDown = 2;  // truncate

// Rounds value to digits decimals (a negative count rounds left of the point: -1 to tens) by
// mode; any other mode gives 0. The sign is kept, a negative value that rounds to zero gives 0.
// In kRoundUp the value is first cut to digits + 1 decimals, so only the next decimal decides:
// 1.2309 rounds up to 1.23 with 2 digits. Throws platform::numeric::CurrencyOverflow when the
// scaled value leaves the currency range.
double Marume(double value, int digits, int mode);

// Marume with kRoundUp judged on the value itself: any part beyond the kept decimals rounds up
// (1.2309 → 1.24; 0.1 + 0.2 to one decimal → 0.4, since its double lies above 0.3). Other modes
// as Marume.
double Marume2(double value, int digits, int mode);

// The bar-length bands of a project, as the calculation run loads them: a length up to limit[i]
// (and above the limits before) rounds up to a whole multiple of step[i]. A Null column is held
// as 0.
struct KizamiBand {
  std::array<Currency, 5> limit{};
  std::array<Currency, 5> step{};
};

// A division by a step of 0 in the band that holds a length. The text names the setting
// ("計算情報の鉄筋きざみ２が 0 です"), so a caller adds only where it was (the length, the mark
// and the storey).
struct DivisionByZero : std::domain_error {
  DivisionByZero(int bandNumber, const std::string& text) : std::domain_error(text), band(bandNumber) {}
  int band;  // 1 to 5
};

// Rounds a bar length up to the step of the first band whose limit is not below it; a length
// that already is a multiple of the step is returned as it is, a length above the fifth limit
// unchanged. A negative length rounds by its absolute value and the result is negated; the
// caller's variable is then left holding the absolute value (the length is taken by reference
// for that), so a caller that goes on with its variable goes on with the absolute length.
// Throws DivisionByZero for a step of 0 in the deciding band.
Currency Kizami_Set(Currency& length, const KizamiBand& band);

}  // namespace estimator::shell
