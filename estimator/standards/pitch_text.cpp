#include "estimator/standards/pitch_text.h"

#include <cstdio>

#include "estimator/standards/standards_record.h"

namespace estimator::standards {

namespace {
std::string digits(long long n, const char* format) {
  char text[32];
  std::snprintf(text, sizeof text, format, n);
  return text;
}
}  // namespace

std::optional<std::string> pitchShown(const std::string& stored) {
  if (stored.empty()) return std::string();
  const auto n = exactNumber(stored);
  if (!n) return std::nullopt;
  // The stored whole hundredths, shown as metres with two decimals.
  const long long raw = n->raw();
  const long long h = raw < 0 ? -((-raw + 5000) / 10000) : (raw + 5000) / 10000;
  const long long a = h < 0 ? -h : h;
  return (h < 0 ? "-" : "") + digits(a / 100, "%lld") + "." + digits(a % 100, "%02lld");
}

std::string pitchStored(const std::string& metres) {
  const auto n = exactNumber(metres);
  if (!n) return "000";
  // Ten-thousandths of a metre to hundredths: 100 raw units each, halves away from zero.
  const long long raw = n->raw();
  const long long h = raw < 0 ? -((-raw + 50) / 100) : (raw + 50) / 100;
  return digits(h, "%03lld");
}

}  // namespace estimator::standards
