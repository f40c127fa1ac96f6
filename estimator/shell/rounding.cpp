#include "estimator/shell/rounding.h"

#include <cmath>
#include <cstdlib>

namespace estimator::shell {

using platform::numeric::Currency;

namespace {

// Integer part (greatest whole number not above) of the currency rounding of x, as a double.
double wholeOfCurrency(double x) { return static_cast<double>(Currency::fromDouble(x).floorWhole()); }

// The scaling of a rounding: a positive digit count multiplies by 10^digits to bring the kept
// decimals left of the point and divides back at the end; a negative count does the reverse.
struct Scale {
  double p;
  bool left;  // digits < 0: rounding at a place left of the decimal point
  double in(double x, double factor) const { return left ? x / factor : x * factor; }
  double out(double x, double factor) const { return left ? x * factor : x / factor; }
};

// The usual powers from a table (each exact, as pow gives them): every quantity is rounded, and
// pow was a noticeable part of a step.
Scale scaleFor(int digits) {
  static constexpr double kPowers[] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0, 1000000.0, 10000000.0, 100000000.0};
  const int n = std::abs(digits);
  return {n < 9 ? kPowers[n] : std::pow(10.0, n), digits < 0};
}

double withSign(double value, double rounded) { return value < 0 && rounded != 0 ? -rounded : rounded; }

double halfUp(double v, const Scale& s) { return s.out(wholeOfCurrency(s.in(v, s.p) + 0.5), s.p); }

double down(double v, const Scale& s) { return s.out(wholeOfCurrency(s.in(v, s.p)), s.p); }

// Round up after cutting the value to one decimal more than kept.
double upOnNextDecimal(double v, const Scale& s) {
  const double q = s.left ? s.p / 10 : s.p * 10;
  const double t = s.out(wholeOfCurrency(s.in(v, q)), q);
  const double u = wholeOfCurrency(s.in(t, s.p));
  if (s.out(u, s.p) == t) return t;
  return s.out(wholeOfCurrency(s.in(t, s.p) + 1), s.p);
}

// Round up judged on the value itself.
double upOnValue(double v, const Scale& s) {
  const double g = wholeOfCurrency(s.in(v, s.p));
  if (s.out(g, s.p) == v) return v;
  return s.out(wholeOfCurrency(s.in(v, s.p) + 1), s.p);
}

double roundBy(double value, int digits, int mode, double (*up)(double, const Scale&)) {
  const Scale s = scaleFor(digits);
  const double v = std::fabs(value);
  switch (mode) {
    case kRoundHalfUp:
      return withSign(value, halfUp(v, s));
    case kRoundUp:
      return withSign(value, up(v, s));
    case kRoundDown:
      return withSign(value, down(v, s));
    default:
      return 0;
  }
}

}  // namespace

double Marume(double value, int digits, int mode) { return roundBy(value, digits, mode, upOnNextDecimal); }

double Marume2(double value, int digits, int mode) { return roundBy(value, digits, mode, upOnValue); }

Currency Kizami_Set(Currency& length, const KizamiBand& band) {
  const bool negative = length < Currency();
  if (negative) length = -length;
  for (std::size_t i = 0; i < band.limit.size(); ++i) {
    if (band.limit[i] < length) continue;
    const Currency step = band.step[i];
    if (step == Currency()) {
      static constexpr const char* kDigits[] = {"１", "２", "３", "４", "５"};
      throw DivisionByZero(static_cast<int>(i) + 1, std::string("計算情報の鉄筋きざみ") + kDigits[i] + "が 0 です");
    }
    const double k = std::floor(length.toDouble() / step.toDouble());
    const Currency m = Currency::fromDouble(k * step.toDouble());
    const Currency result = m != length ? m + step : m;
    return negative ? -result : result;
  }
  return negative ? -length : length;
}

}  // namespace estimator::shell
