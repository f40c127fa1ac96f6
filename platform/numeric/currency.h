#pragma once
// Currency: a signed 64-bit count of ten-thousandths (four fixed decimals), the exact money type
// that quantities, lengths and weights are kept in. Converting a double multiplies by 10,000 in
// floating point and rounds the product to the nearest integer, ties to even ("currency
// rounding"); every rounding rule of the calculation leans on that exact step.
#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::numeric {

struct CurrencyOverflow : std::overflow_error {
  using std::overflow_error::overflow_error;
};

// A division by a Currency of 0.
struct CurrencyDivisionByZero : std::domain_error {
  using std::domain_error::domain_error;
};

class Currency {
 public:
  static constexpr std::int64_t kScale = 10000;

  constexpr Currency() = default;
  static constexpr Currency fromRaw(std::int64_t tenThousandths) { return Currency(tenThousandths); }
  // Currency rounding of a double; throws CurrencyOverflow outside the range.
  static Currency fromDouble(double v);
  static constexpr Currency fromInt(std::int64_t whole) { return Currency(whole * kScale); }
  // Parses "-12.3456" style text (at most four decimals kept, the rest rounded half to even).
  static Currency parse(std::string_view text);

  constexpr std::int64_t raw() const { return raw_; }
  double toDouble() const { return static_cast<double>(raw_) / kScale; }
  // Greatest whole number not above the value.
  std::int64_t floorWhole() const;
  // Text without trailing zeros ("1.5", "-3", "0.0001").
  std::string toString() const;
  // The same text written at out, which has room for kMostChars; returns its end.
  static constexpr std::size_t kMostChars = 26;
  char* toChars(char* out) const;

  constexpr auto operator<=>(const Currency&) const = default;
  Currency operator+(Currency o) const;
  Currency operator-(Currency o) const;
  Currency operator-() const;
  Currency& operator+=(Currency o) { return *this = *this + o; }
  Currency& operator-=(Currency o) { return *this = *this - o; }
  // Exact products and quotients: the intermediate is held in 128 bits and the result rounded
  // to four decimals half to even, the rounding of fromDouble, so 0.0001 × 0.5 is 0 and
  // 0.0003 × 0.5 is 0.0002. Both throw CurrencyOverflow outside the range; the quotient throws
  // CurrencyDivisionByZero for a divisor of 0.
  Currency operator*(Currency o) const;
  Currency operator/(Currency o) const;
  Currency operator*(std::int64_t whole) const;
  Currency& operator*=(Currency o) { return *this = *this * o; }
  Currency& operator/=(Currency o) { return *this = *this / o; }

 private:
  constexpr explicit Currency(std::int64_t r) : raw_(r) {}
  std::int64_t raw_ = 0;
};

// The currency rounding of a double as a double (the value the platform would have stored).
double currencyRound(double v);

}  // namespace platform::numeric
