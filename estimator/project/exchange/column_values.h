#pragma once
// A field of an exchange file made into the value of a column of this schema, by the column's
// declared type: texts cut to their width in CP932 bytes (never in the middle of a character),
// numbers and date-times parsed strictly. A field that does not parse or fit throws
// ExchangeReadError naming where it stands, the column and the field.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "estimator/project/exchange/exchange_format.h"
#include "estimator/project/exchange/exchange_reader.h"
#include "platform/db/value.h"

namespace estimator::project::exchange {

struct TargetColumn {
  std::string name;
  int code = kVarChar;
  int width = 0;
  int field = -1;  // the file's column, -1 none
};

// A number as the files write it: sign, digits, an optional fraction and exponent.
inline bool numberShape(std::string_view s) {
  std::size_t i = 0, digits = 0;
  auto digit = [&](std::size_t at) { return at < s.size() && s[at] >= '0' && s[at] <= '9'; };
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  while (digit(i)) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (digit(i)) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    std::size_t e = 0;
    while (digit(i)) ++i, ++e;
    if (e == 0) return false;
  }
  return i == s.size();
}

// "2020/09/30 9:05:03" or "2020/09/30" in the stored form "2020/09/30 09:05:03".
inline std::optional<std::string> storedDateTime(std::string_view s) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
  char tail = 0;
  const std::string t(s);
  const int n = std::sscanf(t.c_str(), "%4d/%2d/%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &se, &tail);
  if (!(n == 3 || n == 6) || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 59) return std::nullopt;
  if (y < 1 || y > 9999 || h < 0 || mi < 0 || se < 0) return std::nullopt;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", y, mo, d, h, mi, se);
  return std::string(buf);
}

// The decoded text of a field (valueText) as the column's value; blankFill: an empty text of a
// varchar column becomes blanks of its width. where starts the message of a refusal.
inline platform::db::Value columnValue(const TargetColumn& t, const std::string& text, bool blankFill, const std::string& where) {
  using platform::db::Value;
  auto bad = [&](const char* why) { return ExchangeReadError(where + t.name + "「" + text + "」" + why).as(ReadFailure::RowRefused); };
  if (textType(t.code)) {
    const bool sized = (t.code == kVarChar || t.code == kNVarChar) && t.width > 0;
    std::string v = sized ? cutToBytes(text, t.width) : text;
    if (v.empty() && blankFill && sized) v.assign(static_cast<std::size_t>(t.width), ' ');
    return v;
  }
  if (t.code == kDateTime) {
    if (text.empty()) return Value{};
    const auto d = storedDateTime(text);
    if (!d) throw bad("は日付ではありません。");
    return *d;
  }
  std::string s = text;
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  if (s.empty()) return Value{};
  if ((t.code == kBit || t.code == kBinary) && (s == "True" || s == "False")) return std::int64_t{s == "True" ? 1 : 0};
  if (!numberShape(s)) throw bad("は数値ではありません。");
  if (t.code == kMoney) {
    if (s.find_first_of("eE") == std::string::npos) return platform::db::Currency::parse(s);
    return platform::db::Currency::fromDouble(std::stod(s));
  }
  if (t.code == kReal || t.code == kFloat || t.code == kNumeric) return std::stod(s);
  const double d = std::stod(s);
  if (d != std::floor(d) || std::fabs(d) > 9.0e18) throw bad("は整数ではありません。");
  const auto v = static_cast<std::int64_t>(d);
  if (t.code == kBit) return std::int64_t{v != 0};
  const bool fits = t.code == kTinyInt    ? (v >= 0 && v <= 255)
                    : t.code == kSmallInt ? (v >= -32768 && v <= 32767)
                    : t.code == kInt      ? (v >= INT32_MIN && v <= INT32_MAX)
                                          : true;
  if (!fits) throw bad("は列の範囲を超えています。");
  return v;
}

}  // namespace estimator::project::exchange
