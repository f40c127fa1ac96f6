#pragma once
// The rules every element step applies alike to bars and settings.
//
// A setting used as a divisor (a stock length, a joint height step, a weight per joint, the
// denominator of a fraction …) that is 0 stops the step: StepError names the setting and where
// (the mark and the storey), the step's rows are undone and the run ends as failed. A step never
// falls back to another value or leaves a count out in its place.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "estimator/shell/lookups/project_conditions.h"
#include "estimator/shell/rounding.h"
#include "platform/numeric/currency.h"

namespace estimator::calc::common {

// The run reads the conditions once with the other lookups; the element steps share them.
using shell::lookups::ProjectConditions;

using platform::numeric::Currency;

// A fault of the input or of a setting that stops an element step; the text says what is wrong
// and where.
struct StepError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// "記号 C1  階コード 3": where a step's fault lies.
std::string markAndStorey(const std::string& mark, std::int64_t storey);

// Throws StepError "<setting>が 0 です（<where>）" when the divisor is 0.
void requireDivisor(Currency divisor, std::string_view setting, std::string_view where);

// A numeric field of the list or take-off as a step reads it (a count, size or length): nothing
// when blank; its value when it is a number within [low, high] (the range its field width and
// meaning allow). Anything else stops the step, StepError naming the field, the text and where:
// "台数「ab」が数値ではありません（記号 C1  階コード 2）", "台数「2147483648」が範囲 0〜999 の外です（…）".
// A wrapped or defaulted value would give quantities no one typed.
std::optional<double> fieldNumber(std::string_view text, std::string_view field, double low, double high, std::string_view where);

// The value of a numeric field that fieldNumber would give, or false when it would stop the step.
struct FieldValue {
  bool valid = false;
  std::optional<double> value;
};
FieldValue readFieldNumber(std::string_view text, double low, double high);

// fieldNumber with where() made only for the message: a step reads its fields row by row, and
// the text of where is most of a good field's cost.
template <class Where>
std::optional<double> fieldNumber(std::string_view text, std::string_view field, double low, double high, const Where& where)
  requires std::is_invocable_r_v<std::string, const Where&>
{
  const FieldValue v = readFieldNumber(text, low, high);
  if (v.valid) return v.value;
  return fieldNumber(text, field, low, high, std::string_view(where()));
}

// The largest value a right-aligned field of a width holds: 999 for three characters.
double widthLimit(int width);

// The stock lengths of 物件概要６ and which bars take which. Without a large diameter (径大 0 or
// not used by the element) every bar above 径小 takes 鉄筋大; with one, the bars between the two
// take none (no stock-length joints).
struct StockLengths {
  int smallDiameter = 0;  // 径小
  int largeDiameter = 0;  // 径大, when used
  bool gap = false;       // the element uses 径大
  Currency small, large;  // 鉄筋小, 鉄筋大

  static StockLengths of(const ProjectConditions& c, bool withLargeDiameter);
  // The stock length of a diameter and its setting's name; nothing for a bar between the two.
  struct Choice {
    Currency stock;
    const char* setting;
  };
  std::optional<Choice> choose(int diameter) const;
};

// The joints a bar of a length takes for being made of stock lengths: the whole part of length /
// stock (none for a bar between the two diameters). A stock length of 0 stops the step, naming
// "物件概要６の鉄筋小（定尺長さ）" or "…鉄筋大…", the diameter and where.
Currency stockJoints(const StockLengths& stock, int diameter, Currency length, std::string_view where);

// A bar's total length stepped up by the project's length bands (Kizami_Set); a band whose step
// is 0 stops the step, naming "計算情報の鉄筋きざみ", the length and where.
// The stepped length, nothing where a band's step is 0.
std::optional<Currency> steppedLengthOrNone(Currency total, const shell::KizamiBand& band);
Currency steppedLength(Currency total, const shell::KizamiBand& band, std::string_view where);

// steppedLength with where() made only for the message.
template <class Where>
Currency steppedLength(Currency total, const shell::KizamiBand& band, const Where& where)
  requires std::is_invocable_r_v<std::string, const Where&>
{
  if (const auto stepped = steppedLengthOrNone(total, band)) return *stepped;
  return steppedLength(total, band, std::string_view(where()));
}

}  // namespace estimator::calc::common
