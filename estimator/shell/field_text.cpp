/*
 * Converts between field values and screen texts, with parseNumericText as the one definition of
 * what counts as a number. isNumericText, Num_Str and Int_Str rest on it, so a change to the
 * accepted syntax reaches them all. The remaining helpers trim, pad or substitute text and keep no
 * state.
 */
#include "estimator/shell/field_text.h"

#include <charconv>
#include <cstdint>
#include <cmath>

#include "platform/text/sjis.h"
#include "platform/text/width.h"

namespace estimator::shell {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<double> parseNumericText(std::string_view s) {
  std::size_t i = 0, n = s.size();
  while (i < n && s[i] == ' ') ++i;
  while (n > i && s[n - 1] == ' ') --n;
  {
    // A plain whole number (most fields) read without the copy: under 10^15, so exactly the
    // double from_chars makes of it (a minus zero too).
    std::size_t j = i;
    const bool minus = j < n && s[j] == '-';
    if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
    const std::size_t first = j;
    std::int64_t whole = 0;
    // At most 15 digits are taken here. A longer number, or one with a comma, point or exponent,
    // leaves j short of n and goes on to the general path below, which starts again from i.
    for (; j < n && j - first < 15 && isDigit(s[j]); ++j) whole = whole * 10 + (s[j] - '0');
    if (j == n && j > first) return minus ? -static_cast<double>(whole) : static_cast<double>(whole);
  }
  // Gather the number in the form from_chars reads: no group separators, exponent as "e".
  std::string plain;
  // A leading plus is dropped because from_chars does not accept one.
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') plain += '-';
    ++i;
  }
  bool digits = false;
  // A comma passes only between two digits, and group sizes are not checked: "1,500" becomes
  // "1500" and "1,5" becomes "15". In "1,,5" the scan stops at the first comma and the text is
  // refused further down.
  while (i < n && (isDigit(s[i]) || (s[i] == ',' && digits && i + 1 < n && isDigit(s[i + 1])))) {
    if (s[i] != ',') plain += s[i], digits = true;
    ++i;
  }
  if (i < n && s[i] == '.') {
    plain += '.';
    for (++i; i < n && isDigit(s[i]); ++i) plain += s[i], digits = true;
  }
  // Digits on either side of the point are enough, so ".5" and "5." pass, while "." or a lone sign
  // does not.
  if (!digits) return std::nullopt;
  // D is rewritten as "e", so "1D3" is read as "1e3", which is 1000. An exponent letter without
  // digits, as in "1E", makes the whole text non-numeric.
  if (i < n && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    plain += 'e';
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) plain += s[i++];
    bool expDigits = false;
    for (; i < n && isDigit(s[i]); ++i) plain += s[i], expDigits = true;
    if (!expDigits) return std::nullopt;
  }
  // Anything left over, such as the "x" of "0x10" or a space inside the number, refuses the text.
  if (i != n) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool isNumericText(std::string_view s) { return parseNumericText(s).has_value(); }

std::string trimSpaces(std::string_view s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  const std::size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

std::string trimRight(std::string_view s) {
  const std::size_t e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

bool isBlankText(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

std::int32_t Zero_One(std::int32_t n) { return n == 0 ? 1 : n; }

std::string Null_Sp(const Value& v) { return platform::db::isNull(v) ? " " : platform::db::asText(v); }

std::string Blank_Sp(const Value& v) {
  if (platform::db::isNull(v)) return " ";
  std::string text = platform::db::asText(v);
  return text.empty() ? " " : text;
}

std::string Trim_Null(const Value& v) {
  if (platform::db::isNull(v)) return "";
  const std::string text = platform::db::asText(v);
  if (text == " ") return "";
  return trimSpaces(text);
}

std::string Num_Str(std::string_view s) { return isNumericText(s) ? std::string(s) : "0"; }

// A sign and outer spaces survive, since the text is returned unchanged: "-12" stays "-12", while
// "1,000" and "1E3" give "0".
std::string Int_Str(std::string_view s) {
  if (!isNumericText(s) || s.find_first_of("DEde.,") != std::string_view::npos) return "0";
  return std::string(s);
}

std::string Same_Blank(std::string_view s, std::string_view t) { return s == t ? "  " : std::string(s); }

std::string Space_Zero(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c == ' ') c = '0';
  return out;
}

std::string No_Alpha(int i) {
  // The limits keep the sum within the letters "A" to "T".
  if (i < 0 || i > 19) return "";
  return std::string(1, static_cast<char>('A' + i));
}

std::string Str_NulCut(std::string_view s) {
  const std::size_t nul = s.find('\0');
  return nul == std::string_view::npos ? std::string() : std::string(s.substr(0, nul));
}

bool Zenkaku_Chk(std::string_view s) {
  // A single byte is settled here without a conversion; the empty text has none and equals its own
  // full-width form.
  if (platform::text::byteLength(s) == 1) return false;
  return s == platform::text::toFullWidth(s);
}

}  // namespace estimator::shell
