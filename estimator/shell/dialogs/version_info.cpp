/*
 * Formats a version for display and turns a stored or typed period into whole milliseconds. Both
 * period functions round through toEven and fall back to the default period for input they cannot
 * use.
 */
#include "estimator/shell/dialogs/version_info.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "estimator/shell/field_text.h"

namespace estimator::shell::dialogs {

namespace {

// Rounds half to even, as the system's whole-number conversion does.
long long toEven(double v) {
  // Only an exact half reaches the parity test: 2.5 gives 2 and 3.5 gives 4.
  const double f = std::floor(v);
  const double d = v - f;
  if (d > 0.5) return static_cast<long long>(f) + 1;
  if (d < 0.5) return static_cast<long long>(f);
  const auto i = static_cast<long long>(f);
  return i % 2 == 0 ? i : i + 1;
}

}  // namespace

std::string versionText(int major, int minor, int revision) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d.%d.%04d", major, minor, revision);
  return buf;
}

std::string versionLine(int major, int minor, int revision) {
  return "製品ﾊﾞｰｼﾞｮﾝ  " + versionText(major, minor, revision);
}

int storedPeriod(std::string_view text) {
  // A number as the screens take one ("1,500", "1D3"); nothing else ("0x10") counts.
  const std::optional<double> v = parseNumericText(text);
  // Zero is accepted here, while periodOfSeconds refuses it.
  if (!v || *v < 0 || *v > kDefaultPeriodMilliseconds) return kDefaultPeriodMilliseconds;
  return static_cast<int>(toEven(*v));
}

int periodOfSeconds(double seconds) {
  // NaN and infinities must go before toEven, whose cast to an integer is undefined for them.
  if (!std::isfinite(seconds)) return kDefaultPeriodMilliseconds;
  const long long ms = toEven(seconds * 1000.0);
  if (ms < 1 || ms > 65534) return kDefaultPeriodMilliseconds;
  return static_cast<int>(ms);
}

}  // namespace estimator::shell::dialogs
