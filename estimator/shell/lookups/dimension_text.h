#pragma once
// The dimension text of a calculation row: the two lengths with three decimals (one trailing
// zero dropped), then the counts that are not 1, joined by "*" (1.2, 0.6, 1, 1 → "1.20*0.60";
// 0.125, 0.4, 2, 1 → "0.125*0.40*2").
#include <cstdint>
#include <string>

#include "platform/numeric/currency.h"

namespace estimator::shell::lookups {

// Lengths are rounded to three decimals half away from zero (the calculations pass lengths of
// at most three decimals, so this decides nothing in practice).
std::string Sunpo_Str(platform::numeric::Currency a, platform::numeric::Currency b, std::int16_t c,
                      std::int16_t d);

}  // namespace estimator::shell::lookups
