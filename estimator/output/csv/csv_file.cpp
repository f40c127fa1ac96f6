#include "estimator/output/csv/csv_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "estimator/output/queries/value_helpers.h"

namespace estimator::output::csv {

std::string csvQuote(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  return out;
}

std::string csvLine(const std::vector<std::string>& fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) out += ',';
    out += '"';
    out += csvQuote(fields[i]);
    out += '"';
  }
  return out;
}

platform::db::Value Fields::operator()(const platform::db::RowView& r, const char* name) {
  // a writer asks with the same literals row after row: their addresses find them first
  for (const auto& [n, at] : positions_)
    if (n == name) return r[static_cast<std::size_t>(at)];
  for (const auto& [n, at] : positions_)
    if (std::strcmp(n, name) == 0) return r[static_cast<std::size_t>(at)];
  const int at = r.columnIndex(name);
  if (at < 0) return r[name];  // the lookup's own error names the column
  positions_.emplace_back(name, at);
  return r[static_cast<std::size_t>(at)];
}

double numberOf(const platform::db::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* c = std::get_if<platform::numeric::Currency>(&v)) return c->toDouble();
  return estimator::output::queries::NullToVal(v);
}

std::string withoutBlanks(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == ' ') continue;
    if (s.compare(i, 3, "\xE3\x80\x80") == 0) {  // U+3000
      i += 2;
      continue;
    }
    out += s[i];
  }
  return out;
}

std::string plainNumber(double value) {
  if (value == 0 || !std::isfinite(value)) return "0";
  // whole numbers (counts, sizes in mm) need no rounding: written as integers
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value)).ptr;
    return std::string(buf, end);
  }
  // 15 significant digits, written in fixed form so that no reader meets an exponent
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  const int decimals = std::max(0, 14 - magnitude);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string s(buf);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

}  // namespace estimator::output::csv
