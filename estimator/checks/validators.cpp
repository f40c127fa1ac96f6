#include "estimator/checks/validators.h"

#include <charconv>
#include <cstddef>

namespace estimator::checks {

namespace {

// The character at 1-based position i; '\0' stands for a position past the end.
char positionChar(std::string_view f, int i) { return i >= 1 && static_cast<std::size_t>(i) <= f.size() ? f[i - 1] : '\0'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool hasNonZero(std::string_view f, int width) {
  for (int i = 1; i <= width; ++i) {
    const char c = positionChar(f, i);
    if (c != '0' && c != ' ') return true;
  }
  return false;
}

// Whole numbers as the fraction rule reads them: digits, at most one point, an optional sign.
bool numeric(std::string_view t) {
  if (t.empty()) return false;
  std::size_t i = 0;
  if (t[0] == '+' || t[0] == '-') ++i;
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    if (isDigit(t[i])) digits = true;
    else if (t[i] == '.' && !point) point = true;
    else return false;
  }
  return digits;
}

// The value of a part of a fraction; the part is numeric and carries no sign.
double partValue(std::string_view t) {
  double v = 0;
  std::from_chars(t.data(), t.data() + t.size(), v);
  return v;
}

}  // namespace

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool isBlank(std::string_view field) { return trimmed(field).empty(); }

bool Fld_NumChk(std::string_view f, int width) {
  bool seenDigit = false;
  for (int i = 1; i <= width; ++i) {
    const char c = positionChar(f, i);
    if (c == ' ') {
      if (seenDigit || i == width) return false;
    } else if (isDigit(c)) {
      // A lone zero after blanks in the last position.
      if (c == '0' && !seenDigit && i == width) return false;
      seenDigit = true;
    } else {
      return false;
    }
  }
  return true;
}

bool Fld_NumChkNonZero(std::string_view f, int width) {
  if (width <= 0) return false;
  return Fld_NumChk(f, width) && hasNonZero(f, width);
}

bool Fld_PitchChk(std::string_view f, int width) {
  if (Fld_NumChkNonZero(f, width)) return true;
  int accepted = 0;
  for (int i = 1; i <= width; ++i) {
    const char c = positionChar(f, i);
    if (c == ' ') {
      if (accepted > 0 || i == width) return false;
      continue;
    }
    if (c == '0' && accepted == 0 && i == width) return false;
    if (!isDigit(c) && c != 'S' && c != 'L' && c != '/') return false;
    if (c == 'S' || c == 'L') {
      if (!(i == 1 || positionChar(f, i - 1) == ' ')) return false;
      if (i + 1 > width || positionChar(f, i + 1) != '/') return false;
    } else if (c == '/') {
      if (i == 1) return false;
      const char before = positionChar(f, i - 1);
      if (before != 'S' && before != 'L') return false;
      if (i + 1 > width || !isDigit(positionChar(f, i + 1)) || positionChar(f, i + 1) == '0') return false;
    } else if (accepted == 0) {
      // A divisor form starts with S or L; a number alone is the whole-number rule above.
      return false;
    }
    ++accepted;
  }
  return hasNonZero(f, width);
}

bool Fld_FractionChk(std::string_view field) {
  const std::string_view t = trimmed(field);
  if (numeric(t)) {
    if (t.front() == '0' && t != "0") return true;
    if (!field.empty() && field.back() == ' ') return true;
    return false;
  }
  const std::size_t slash = field.find('/');
  if (slash != 1 && slash != 2) return true;
  const std::string_view num = field.substr(0, slash), den = field.substr(slash + 1);
  if (num.empty() || num.back() == ' ' || den.empty() || den.front() == ' ') return true;
  const std::string_view n = trimmed(num), d = trimmed(den);
  // A part may be a decimal ("1/2.5"); a signed part is no length of a span.
  for (std::string_view part : {n, d})
    if (part.empty() || part.front() == '0' || part.front() == '+' || part.front() == '-' || !numeric(part)) return true;
  return partValue(d) <= partValue(n);
}

bool Ary_Exists(const TextSet& set, std::string_view text) { return Ary_Index(set, text) != 0; }

int Ary_Index(const TextSet& set, std::string_view text) {
  // The first character tells most entries apart without a call to compare them whole.
  for (std::size_t i = 0; i < set.size(); ++i) {
    const std::string& s = set[i];
    if (s.size() == text.size() && (text.empty() || s[0] == text[0]) && s == text) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace estimator::checks
