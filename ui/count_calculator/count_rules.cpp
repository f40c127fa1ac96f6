#include "ui/count_calculator/count_rules.h"

#include <QString>
#include <charconv>
#include <optional>
#include <vector>

#include "platform/numeric/currency.h"
#include "ui/input/number_format.h"

namespace ui::count_calculator {

namespace {

using platform::numeric::Currency;

std::string trimSpaces(std::string_view s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  const std::size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

// The integer part of the currency rounding of x (x >= 0).
double wholeOfCurrency(double x) { return static_cast<double>(Currency::fromDouble(x).floorWhole()); }

// The program's rounding up to a whole number (0 digits, round up): the value is first cut to
// tenths, so only the first decimal decides (30.04 -> 30, 30.1 -> 31).
double roundUpWhole(double x) {
  const double t = wholeOfCurrency(x * 10) / 10;
  const double u = wholeOfCurrency(t);
  if (u == t) return t;
  return wholeOfCurrency(t + 1);
}

CountResult refused(std::string text) { return {false, "", std::move(text)}; }

// A part of the division in its plain decimal form ("0012" -> "12", "2.50" -> "2.5"), or why it
// is refused. The keys type digits and "/" only, but a pasted text or the cell's own may hold
// any number ("2.5", "1,000", "-4"): each is a number, and one not above 0 is refused later.
bool plainNumber(const std::string& part, std::string& out, double& number, std::string& refusal) {
  if (part.size() > 10) {
    refusal = "１１桁以上の数値は入力できません。";
    return false;
  }
  if (part.empty()) {
    out = "0";
    number = 0;
    return true;
  }
  const std::optional<double> value = ui::parseNumber(QString::fromStdString(part));
  if (!value) {
    refusal = "数字を入力してください。";
    return false;
  }
  // The shortest text that reads back as the value, without an exponent.
  number = *value == 0 ? 0.0 : *value;  // no "-0"
  char text[400];
  const auto written = std::to_chars(text, text + sizeof text, number, std::chars_format::fixed);
  out.assign(text, written.ptr);
  return true;
}

}  // namespace

bool countKeyAccepted(char c) { return (c >= '0' && c <= '9') || c == '/'; }

CountResult shinsuKeisan(std::string_view input) {
  const std::string s = trimSpaces(input);
  if (s.empty()) return {true, "", ""};
  if (s.find("//") != std::string::npos) return refused("連続する「/」は入力できません。");
  std::vector<std::string> parts;
  for (std::size_t from = 0;;) {
    const std::size_t slash = s.find('/', from);
    parts.push_back(s.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  std::vector<double> numbers;
  for (std::string& part : parts) {
    std::string plain, refusal;
    double number = 0;
    if (!plainNumber(part, plain, number, refusal)) return refused(refusal);
    if (!(number > 0)) return refused("式に「0」または空入力があるため、計算が行えません。");
    part = plain;
    numbers.push_back(number);
  }
  if (parts.size() == 1) {
    if (parts[0].size() > 3) return refused("入力文字は３桁までです。");
    return {true, parts[0], ""};
  }
  double x = numbers[0];
  for (std::size_t i = 1; i < numbers.size(); ++i) x /= numbers[i];
  const double count = roundUpWhole(x) + 1;
  if (count >= 1000) return refused("計算結果後の桁数は３桁までです。");
  return {true, std::to_string(static_cast<long long>(count)), ""};
}

}  // namespace ui::count_calculator
