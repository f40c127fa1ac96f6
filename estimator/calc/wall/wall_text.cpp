#include "estimator/calc/wall/wall_text.h"

#include <cmath>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/chars.h"

namespace estimator::calc::wall {

std::string fitText(std::string_view s, std::size_t width) { return shell::lookups::fixedChars(s, width); }

std::string fit(const platform::db::Value& v, std::size_t width) {
  return fitText(platform::db::isNull(v) ? std::string() : platform::db::asText(v), width);
}

namespace {
std::int64_t nearestEven(double v) { return static_cast<std::int64_t>(std::nearbyint(v)); }
}  // namespace

std::int64_t wholeNumber(std::string_view s) {
  const auto v = shell::parseNumericText(shell::Num_Str(s));
  return v && std::abs(*v) < 1e15 ? nearestEven(*v) : 0;
}

std::int64_t digitsNumber(std::string_view s) { return wholeNumber(shell::Int_Str(s)); }

std::optional<std::int64_t> wholeText(std::string_view s) {
  const std::string t = shell::trimSpaces(s);
  if (t.empty() || t.size() > 10) return std::nullopt;
  std::size_t i = t[0] == '-' ? 1 : 0;
  if (i == t.size()) return std::nullopt;
  for (std::size_t k = i; k < t.size(); ++k)
    if (t[k] < '0' || t[k] > '9') return std::nullopt;
  return std::stoll(t);
}

platform::numeric::Currency millimetres(std::int64_t mm) {
  return platform::numeric::Currency::fromRaw(mm * 10);
}

}  // namespace estimator::calc::wall
