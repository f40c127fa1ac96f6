/*
 * Loads the stock-length row into box texts, tidies those texts as boxes are left, checks the
 * whole form and writes it back. The form's texts are the only state, and checking and saving both
 * read them through numberOf, so they agree on what a number is. checkStockLengths must pass
 * before saveStockLengths runs, because saving reports no bad text itself.
 */
#include "estimator/masters/stock_lengths.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"

namespace estimator::masters {

using platform::db::Currency;
using platform::db::Value;

namespace {

// Digits with at most one full stop: what the boxes let through, read as a number.
std::optional<Currency> numberOf(const std::string& text) {
  // Outer blanks are ignored, but a sign, comma or exponent makes the text no number, so no
  // negative value gets through.
  const std::string t = shell::trimSpaces(text);
  if (t.empty() || t == ".") return std::nullopt;
  int dots = 0;
  for (char c : t) {
    if (c == '.') ++dots;
    else if (c < '0' || c > '9') return std::nullopt;
  }
  // The cap of 12 characters counts the full stop and keeps the value well within a four-decimal
  // 64-bit currency.
  if (dots > 1 || t.size() > 12) return std::nullopt;
  return Currency::parse(t);
}

// Two decimals, a half rounded up as the boxes' "###0.00" rounds it (0.125 shows 0.13, and 2.675
// 2.68 although its double lies below the half).
std::string twoDecimals(double v) {
  char buf[32];
  // Rounding has to come first: "%.2f" alone would print 2.675 as 2.67.
  std::snprintf(buf, sizeof buf, "%.2f", shell::Marume(v, 2, shell::kRoundHalfUp));
  return buf;
}

const Currency kLeast = Currency::parse("0.01");
const Currency kMostLength = Currency::parse("9999.99");
const Currency kMostStep = Currency::parse("9.99");

constexpr const char* kNotNumber = "数値を入力してください";
constexpr const char* kLengthRange = "0.01～9999.99までの数値を入力してください";
constexpr const char* kStepRange = "0.01～9.99までの数値を入力してください";
constexpr const char* kInvalid = "入力値が不正です";

// Both ends of the range are allowed: 9999.99 passes as a length and 9999.991 is refused.
std::optional<StockRefusal> checkLength(const std::string& text, StockBox box, const Currency& most, const char* range) {
  const auto v = numberOf(text);
  if (!v) return StockRefusal{kNotNumber, box};
  if (*v < kLeast || *v > most) return StockRefusal{range, box};
  return std::nullopt;
}

}  // namespace

std::string lengthText(const std::string& typed) {
  // From the typed digits, not their four-decimal currency: 1.00499 shows 1.00.
  return numberOf(typed) ? twoDecimals(std::strtod(shell::trimSpaces(typed).c_str(), nullptr)) : typed;
}

StockLengthForm readStockLengths(platform::db::Connection& master) {
  // The same ordering picks the row in saveStockLengths, so the row shown is the row written.
  const auto rows = master.query("SELECT * FROM 定尺 ORDER BY キー LIMIT 1");
  if (rows.empty()) throw std::runtime_error("定尺のデータがありません");
  const auto r = rows[0];
  StockLengthForm f;
  const auto text = [&](const std::string& column) { return twoDecimals(platform::db::asCurrency(r[column]).toDouble()); };
  for (int i = 0; i < kStockBands; ++i) {
    f.limits[static_cast<std::size_t>(i)] = text("鉄筋実長" + std::to_string(i + 1));
    f.steps[static_cast<std::size_t>(i)] = text("鉄筋きざみ" + std::to_string(i + 1));
  }
  f.minimum = text("編集最小長さ");
  f.maximum = text("編集最大長さ");
  return f;
}

void leaveLimit(StockLengthForm& form, int line) {
  if (line < 0 || line >= kStockBands) return;
  auto& limit = form.limits[static_cast<std::size_t>(line)];
  // Formatting comes before the comparison, which is of texts: "9999.990" must first become
  // "9999.99" to count as open.
  limit = lengthText(limit);
  if (shell::trimSpaces(limit) == kOpenLimit)
    for (int i = line; i < kStockBands; ++i) form.limits[static_cast<std::size_t>(i)] = kOpenLimit;
}

std::optional<StockRefusal> checkStockLengths(const StockLengthForm& form) {
  // Every box is checked alone first, since the comparisons further down dereference numberOf
  // without testing it.
  for (int i = 0; i < kStockBands; ++i) {
    if (auto r = checkLength(form.limits[static_cast<std::size_t>(i)], {StockBox::Limit, i}, kMostLength, kLengthRange)) return r;
    if (auto r = checkLength(form.steps[static_cast<std::size_t>(i)], {StockBox::Step, i}, kMostStep, kStepRange)) return r;
  }
  if (auto r = checkLength(form.minimum, {StockBox::Minimum}, kMostLength, kLengthRange)) return r;
  if (auto r = checkLength(form.maximum, {StockBox::Maximum}, kMostLength, kLengthRange)) return r;
  for (int i = 1; i < kStockBands; ++i) {
    // An open limit may repeat: 5.00, 9999.99, 9999.99 passes, while a smaller limit after an open
    // one is refused below.
    if (shell::trimSpaces(form.limits[static_cast<std::size_t>(i)]) == kOpenLimit) continue;
    if (!(*numberOf(form.limits[static_cast<std::size_t>(i - 1)]) < *numberOf(form.limits[static_cast<std::size_t>(i)])))
      return StockRefusal{kInvalid, {StockBox::Limit, i}};
  }
  // The maximum must exceed twice the minimum: with 3.00, 6.00 is refused and 6.01 accepted.
  if (!(*numberOf(form.maximum) > *numberOf(form.minimum) * 2)) return StockRefusal{kInvalid, {StockBox::Maximum}};
  return std::nullopt;
}

void saveStockLengths(platform::db::Connection& master, const StockLengthForm& form) {
  std::string sql = "UPDATE 定尺 SET ";
  std::vector<Value> values;
  int n = 0;
  // Adds a column and its value together, so placeholder ?n always matches the nth bound value,
  // here ?1 to ?12.
  const auto set = [&](const std::string& column, const std::string& text) {
    sql += (n ? ", " : "") + column + " = ?" + std::to_string(n + 1);
    // Unreadable text would be stored as 0 here, without an error.
    const Currency v = numberOf(text).value_or(Currency());
    values.emplace_back(v);
    ++n;
  };
  for (int i = 0; i < kStockBands; ++i) set("鉄筋実長" + std::to_string(i + 1), form.limits[static_cast<std::size_t>(i)]);
  for (int i = 0; i < kStockBands; ++i) set("鉄筋きざみ" + std::to_string(i + 1), form.steps[static_cast<std::size_t>(i)]);
  set("編集最小長さ", form.minimum);
  set("編集最大長さ", form.maximum);
  sql += " WHERE キー = (SELECT キー FROM 定尺 ORDER BY キー LIMIT 1)";
  master.exec(sql, values);
}

}  // namespace estimator::masters
