/*
 * Turns one material total into the quantity text, decimals flag and unit of a record, with the
 * material kind choosing the treatment. Formwork and most mesh totals are rounded through stepOf,
 * and the signed result goes to quantityDigits for the version's layout. The text keeps that
 * version's fixed number of decimals whatever the rounding, so the flag is set separately.
 */
#include "estimator/output/meridan/quantities.h"

#include <cmath>

#include "estimator/shell/rounding.h"

namespace estimator::output::meridan {

namespace {

// The rounding of a rounding choice, below 100 and from 100 on: decimals and mode.
struct Step {
  int digits, mode;
};
// Choices 4 to 6 drop the decimal from 100 on: under choice 4, 99.97 gives 99.9 with flag '1' and
// 123.47 gives 123 with flag '0'. An index outside 1 to 6 falls to two decimals, half up.
Step stepOf(int index, bool large) {
  switch (index) {
    case 1: return {1, shell::kRoundDown};
    case 2: return {1, shell::kRoundHalfUp};
    case 3: return {1, shell::kRoundUp};
    case 4: return {large ? 0 : 1, shell::kRoundDown};
    case 5: return {large ? 0 : 1, shell::kRoundHalfUp};
    case 6: return {large ? 0 : 1, shell::kRoundUp};
    default: return {2, shell::kRoundHalfUp};
  }
}

}  // namespace

QuantityText totalsQuantity(Version v, int kind, double value, const std::string& unit, const TotalsRounding& rounding,
                            const std::string& item) {
  // the value held to four decimals, rounded on its absolute value, the sign put back in front
  double a = std::floor(std::fabs(value) * 10000 + 0.5) / 10000;
  char flag = '2';
  const auto rounded = [&](int index) {
    const Step s = stepOf(index, a >= 100);
    a = shell::Marume(a, s.digits, s.mode);
    flag = static_cast<char>('0' + s.digits);
  };
  switch (kind) {
    case 2:
      rounded(rounding.formwork);
      break;
    // Only the flag follows the setting; the value itself is not rounded further here.
    case 3:
      flag = rounding.rebarThreeDecimals ? '3' : '2';
      break;
    case 6:
      if (unit == "か所") {
        a = shell::Marume(a, 0, shell::kRoundHalfUp);
        flag = '0';
      } else {
        rounded(rounding.mesh);
      }
      break;
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
      flag = a != std::floor(a) ? '1' : '0';
      break;
    default:
      break;
  }
  return {quantityDigits(v, value < 0 ? -a : a, item), flag};
}

std::string totalsUnit(int kind, const std::string& unit, int rebarUnit) {
  switch (kind) {
    case 1: return "m3  ";
    case 2: return unit + "  ";
    case 3: return rebarUnit == 0 ? "ｔ  " : rebarUnit == 1 ? "kg  " : rebarUnit == 2 ? "ｍ  " : "";
    case 6: return unit == "か所" ? "か所" : "㎡  ";
    default: return "か所";
  }
}

}  // namespace estimator::output::meridan
