#include "platform/numeric/currency.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform::numeric {

namespace {
// 2^63 as a double; any scaled value at or beyond it does not fit.
constexpr double kLimit = 9223372036854775808.0;
}

Currency Currency::fromDouble(double v) {
  const double scaled = v * static_cast<double>(kScale);
  if (!std::isfinite(scaled) || scaled >= kLimit || scaled < -kLimit)
    throw CurrencyOverflow("オーバーフローしました。");
  // nearbyint follows the current rounding mode, which is round-to-nearest-even by default.
  return Currency(static_cast<std::int64_t>(std::nearbyint(scaled)));
}

double currencyRound(double v) { return Currency::fromDouble(v).toDouble(); }

Currency Currency::parse(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
  // The magnitude is gathered unsigned, so the most negative value (one more than the most
  // positive) parses too; every step is checked before it could wrap.
  constexpr std::uint64_t kMaxMagnitude = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
  constexpr std::uint64_t kMaxWhole = kMaxMagnitude / kScale;
  std::uint64_t whole = 0, frac = 0;
  int fracDigits = 0;
  bool any = false, sticky = false;
  int firstDropped = -1;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
    any = true;
    whole = whole * 10 + static_cast<std::uint64_t>(text[pos] - '0');
    if (whole > kMaxWhole) throw CurrencyOverflow("オーバーフローしました。");
  }
  if (pos < text.size() && text[pos] == '.') {
    for (++pos; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
      any = true;
      if (fracDigits < 4) {
        frac = frac * 10 + static_cast<std::uint64_t>(text[pos] - '0');
        ++fracDigits;
      } else if (firstDropped < 0) {
        firstDropped = text[pos] - '0';
      } else if (text[pos] != '0') {
        sticky = true;
      }
    }
  }
  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (!any || pos != text.size()) throw std::invalid_argument("not a currency value: " + std::string(text));
  for (int i = fracDigits; i < 4; ++i) frac *= 10;
  std::uint64_t mag = whole * kScale + frac;  // whole <= kMaxWhole, so this cannot wrap
  if (firstDropped > 5 || (firstDropped == 5 && (sticky || (mag & 1)))) ++mag;
  if (mag > (negative ? kMaxMagnitude : kMaxMagnitude - 1)) throw CurrencyOverflow("オーバーフローしました。");
  return Currency(negative ? static_cast<std::int64_t>(0 - mag) : static_cast<std::int64_t>(mag));
}

std::int64_t Currency::floorWhole() const {
  std::int64_t q = raw_ / kScale;
  if (raw_ % kScale != 0 && raw_ < 0) --q;
  return q;
}

std::string Currency::toString() const {
  char text[kMostChars];
  return std::string(text, toChars(text));
}

char* Currency::toChars(char* out) const {
  const bool negative = raw_ < 0;
  // Work in unsigned so the most negative value prints too.
  const std::uint64_t mag = negative ? 0 - static_cast<std::uint64_t>(raw_) : static_cast<std::uint64_t>(raw_);
  if (negative) *out++ = '-';
  out = std::to_chars(out, out + 20, mag / kScale).ptr;
  std::uint64_t frac = mag % kScale;
  if (frac != 0) {
    *out++ = '.';
    // Four places, the trailing zeros left off.
    std::uint64_t place = kScale / 10;
    while (frac != 0) {
      *out++ = static_cast<char>('0' + frac / place);
      frac %= place;
      place /= 10;
    }
  }
  return out;
}

Currency Currency::operator+(Currency o) const {
  std::int64_t r;
  if (__builtin_add_overflow(raw_, o.raw_, &r)) throw CurrencyOverflow("オーバーフローしました。");
  return Currency(r);
}
Currency Currency::operator-(Currency o) const {
  std::int64_t r;
  if (__builtin_sub_overflow(raw_, o.raw_, &r)) throw CurrencyOverflow("オーバーフローしました。");
  return Currency(r);
}
Currency Currency::operator-() const { return Currency() - *this; }

namespace {

// n / d rounded to the nearest whole number, ties to even (d > 0).
__int128 divideHalfEven(__int128 n, __int128 d) {
  __int128 q = n / d, r = n % d;  // truncated towards zero: r has the sign of n
  if (r < 0) {
    --q;
    r += d;
  }
  // Now n = q·d + r with 0 <= r < d.
  const __int128 twice = 2 * r;
  if (twice > d || (twice == d && (q & 1) != 0)) ++q;
  return q;
}

Currency checked(__int128 raw) {
  if (raw > std::numeric_limits<std::int64_t>::max() || raw < std::numeric_limits<std::int64_t>::min())
    throw CurrencyOverflow("オーバーフローしました。");
  return Currency::fromRaw(static_cast<std::int64_t>(raw));
}

}  // namespace

Currency Currency::operator*(Currency o) const {
  return checked(divideHalfEven(static_cast<__int128>(raw_) * o.raw_, kScale));
}

Currency Currency::operator/(Currency o) const {
  if (o.raw_ == 0) throw CurrencyDivisionByZero("0 で除算しました。");
  __int128 n = static_cast<__int128>(raw_) * kScale, d = o.raw_;
  if (d < 0) {
    n = -n;
    d = -d;
  }
  return checked(divideHalfEven(n, d));
}

Currency Currency::operator*(std::int64_t whole) const { return checked(static_cast<__int128>(raw_) * whole); }

}  // namespace platform::numeric
