/*
 * Reads number fields, divisors, stock lengths and length bands for the element steps, and stops a
 * step with StepError when one of them cannot be used. The throwing functions build on ones that
 * report failure in their result, as fieldNumber does on readFieldNumber and stockJoints on
 * StockLengths::choose. A caller can so test a value first and make the text of the place only for
 * a message.
 */
#include "estimator/calc/common/bar_rules.h"

#include <cmath>

#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::common {

std::string markAndStorey(const std::string& mark, std::int64_t storey) {
  std::string m = mark;
  while (!m.empty() && m.back() == ' ') m.pop_back();  // a mark as the take-off pads it
  return "記号 " + m + "  階コード " + std::to_string(storey);
}

void requireDivisor(Currency divisor, std::string_view setting, std::string_view where) {
  if (divisor == Currency()) throw StepError(std::string(setting) + "が 0 です（" + std::string(where) + "）");
}

namespace {

// Whole bounds print without decimals: 999.0 reads 999, where std::to_string alone gives
// 999.000000. The 1e15 limit keeps the cast to long long within range.
std::string rangeText(double v) {
  const double whole = std::nearbyint(v);
  return whole == v && std::fabs(v) < 1e15 ? std::to_string(static_cast<long long>(whole)) : std::to_string(v);
}

}  // namespace

FieldValue readFieldNumber(std::string_view text, double low, double high) {
  const std::string t = shell::trimSpaces(text);
  if (t.empty()) return {true, std::nullopt};
  const auto n = shell::parseNumericText(t);
  // NaN compares false with both bounds, so only the isfinite test keeps it out. The empty result
  // has valid false, unlike a blank field, which is valid without a value.
  if (!n || !std::isfinite(*n) || *n < low || *n > high) return {};
  return {true, n};
}

std::optional<double> fieldNumber(std::string_view text, std::string_view field, double low, double high, std::string_view where) {
  const FieldValue v = readFieldNumber(text, low, high);
  if (v.valid) return v.value;
  // Reached only for a refused field; the text is parsed again just to choose between the two
  // messages.
  const std::string t = shell::trimSpaces(text);
  const auto n = shell::parseNumericText(t);
  const std::string named = std::string(field) + "「" + std::string(text) + "」";
  if (!n || !std::isfinite(*n)) throw StepError(named + "が数値ではありません（" + std::string(where) + "）");
  throw StepError(named + "が範囲 " + rangeText(low) + "〜" + rangeText(high) + " の外です（" + std::string(where) + "）");
}

double widthLimit(int width) { return std::pow(10.0, width) - 1; }

StockLengths StockLengths::of(const ProjectConditions& c, bool withLargeDiameter) {
  StockLengths s;
  s.smallDiameter = c.stockLengths.smallDiameter;
  s.gap = withLargeDiameter;
  if (withLargeDiameter) s.largeDiameter = c.stockLengths.largeDiameter;
  s.small = c.stockLengths.small;
  s.large = c.stockLengths.large;
  return s;
}

std::optional<StockLengths::Choice> StockLengths::choose(int diameter) const {
  if (diameter <= smallDiameter) return Choice{small, "鉄筋小"};
  // With 径小 16 and 径大 25, for example, 16 takes 鉄筋小, 25 takes 鉄筋大 and 19 takes neither; without
  // gap, 19 takes 鉄筋大.
  if (!gap || diameter >= largeDiameter) return Choice{large, "鉄筋大"};
  return std::nullopt;
}

Currency stockJoints(const StockLengths& stock, int diameter, Currency length, std::string_view where) {
  const auto choice = stock.choose(diameter);
  if (!choice) return Currency();
  if (choice->stock == Currency())
    requireDivisor(choice->stock, std::string("物件概要６の") + choice->setting + "（定尺長さ）",
                 "径 " + std::to_string(diameter) + "  " + std::string(where));
  return result::marume(length / choice->stock, 0, shell::kRoundDown);
}

std::optional<Currency> steppedLengthOrNone(Currency total, const shell::KizamiBand& band) {
  Currency copy = total;  // Kizami_Set may rewrite its argument
  try {
    return shell::Kizami_Set(copy, band);
  } catch (const shell::DivisionByZero&) {
    return std::nullopt;
  }
}

Currency steppedLength(Currency total, const shell::KizamiBand& band, std::string_view where) {
  Currency copy = total;  // Kizami_Set may rewrite its argument
  try {
    return shell::Kizami_Set(copy, band);
  } catch (const shell::DivisionByZero& e) {
    throw StepError(std::string(e.what()) + "（長さ " + total.toString() + "  " + std::string(where) + "）");
  }
}

}  // namespace estimator::calc::common
