#include <cmath>
#include <limits>

#include "estimator/calc/foundation/foundation_steps.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::foundation {

using platform::db::asCurrency;
using platform::db::asText;
using platform::db::isNull;
using platform::db::Null;
using platform::db::Rows;
using result::marume;

namespace {

std::string trimmed(const Value& v) { return shell::trimSpaces(asText(v)); }
bool blank(const Value& v) { return trimmed(v).empty(); }

// A length of the take-off in millimetres, in metres; 0 when the text is not a number.
Currency millimetres(const Value& v) {
  const auto n = shell::parseNumericText(shell::Num_Str(trimmed(v)));
  return Currency::fromDouble(n.value_or(0)) / Currency::fromInt(1000);
}

// The whole number of a trimmed text, rounded to even; nothing when the text is blank or not a
// number (or beyond the range).
std::optional<std::int64_t> wholeNumber(const Value& v, double low, double high) {
  const auto n = shell::parseNumericText(trimmed(v));
  if (!n) return std::nullopt;
  const double r = std::nearbyint(*n);
  if (r < low || r > high) return std::nullopt;
  return static_cast<std::int64_t>(r);
}

// The code of a take-off division field: its whole number, the default when blank or not a
// whole number.
std::int64_t intDefault(const Value& v, std::int64_t fallback) { return wholeNumber(v, -32768, 32767).value_or(fallback); }

// A list value as the passes read it: Null numbers 0, Null texts "".
Value listValue(const Rows::Row& list, std::size_t f, const FoundationIndex& index) {
  const Value& v = index.value(list, f);
  if (!isNull(v)) return v;
  return kWorkText[f] ? Value(std::string()) : Value(std::int64_t{0});
}

bool isBeamShape(const std::string& shape) { return shape == "I" || shape == "J"; }

struct Deductions {
  Currency a, b, c;
};

Deductions endDeductions(const Value& type, const Value& markOrLength, const Value& beamWidth, int storey,
                         const FoundationIndex& index) {
  const std::string t = trimmed(type);
  if (t == "C" || t == "D" || t == "E") {
    const auto adj = index.adjacent(storey, asText(markOrLength));
    if (!adj) return {};
    const Currency s1 = asCurrency(index.value(*adj, field("断面短辺１")));
    Currency s2 = asCurrency(index.value(*adj, field("断面短辺２")));
    if (isBeamShape(trimmed(index.value(*adj, field("形状コード")))) && !blank(beamWidth)) s2 = millimetres(beamWidth);
    const Currency two = Currency::fromInt(2), four = Currency::fromInt(4);
    return {marume(s1 / two, 3), marume(s2 / two, 3), marume((s1 + s2) / four, 3)};
  }
  if (t == "F") {
    const Currency d = millimetres(markOrLength);
    return {-d, Currency(), -(d / Currency::fromInt(2))};
  }
  return {};
}

}  // namespace

int groupCount(const Value& count, std::string_view where) {
  const auto n = common::fieldNumber(trimmed(count), "台数", 0, common::widthLimit(3), where);
  if (!n || *n <= 0) return 1;
  return static_cast<int>(std::nearbyint(*n));
}

WorkRow buildWorkRow(const Rows::Row& takeoff, const Rows::Row& list, const GroupContext& group,
                     const shell::lookups::StoreyCache& storeys, const FoundationIndex& index) {
  WorkRow w;
  // A length of the take-off (mm, five characters): one that is not a number, or does not fit,
  // stops the step instead of measuring 0.
  const std::string where = common::markAndStorey(group.mark, group.storey);
  const auto length = [&](const char* name) {
    const double limit = common::widthLimit(5);
    common::fieldNumber(trimmed(takeoff[name]), name, -limit, limit, where);
    return millimetres(takeoff[name]);
  };
  // Everything the list index has under the same name, first.
  for (std::size_t f = 0; f < kWorkColumns; ++f)
    if (kWorkColumnNames[f] != "記号" && index.hasColumn(f)) w[f] = listValue(list, f, index);
  for (const auto f : {field("巾止１ピッチ"), field("巾止２ピッチ")})
    if (w.integer(f) == 999) w[f] = std::int64_t{1000};

  w[field("行番号")] = std::int64_t{group.rowNumber};
  w[field("記号")] = group.mark;
  w[field("階")] = std::int64_t{group.storey};
  w[field("通り名")] = group.line;
  w[field("台数")] = std::int64_t{group.count};
  w[field("左端部タイプ")] = shell::Blank_Sp(Value(trimmed(takeoff["左端部タイプ"])));
  w[field("左端部記号寸法")] = shell::Blank_Sp(takeoff["左端部記号寸法"]);
  w[field("左端部底差")] = shell::Blank_Sp(Value(trimmed(takeoff["左端部底差"])));
  w[field("芯寸法")] = length("芯寸法");
  w[field("右端部タイプ")] = shell::Blank_Sp(Value(trimmed(takeoff["右端部タイプ"])));
  w[field("右端部記号寸法")] = shell::Blank_Sp(takeoff["右端部記号寸法"]);
  w[field("右端部底差")] = shell::Blank_Sp(Value(trimmed(takeoff["右端部底差"])));

  // The upper (sloped) dimensions of a standard footing and the beam width of I and J, when
  // the take-off gives them.
  const std::string shape = trimmed(list["形状コード"]);
  if (!blank(takeoff["勾配基礎短辺"]) && shape.empty())
    w[field("断面短辺２")] = length("勾配基礎短辺");
  else if (!blank(takeoff["梁巾"]) && isBeamShape(shape))
    w[field("断面短辺２")] = length("梁巾");
  if (!blank(takeoff["勾配基礎長辺"]) && shape.empty()) w[field("断面長辺２")] = length("勾配基礎長辺");

  const Deductions left = endDeductions(takeoff["左端部タイプ"], takeoff["左端部記号寸法"], takeoff["左端部梁巾"], group.storey, index);
  const Deductions right = endDeductions(takeoff["右端部タイプ"], takeoff["右端部記号寸法"], takeoff["右端部梁巾"], group.storey, index);
  w[field("左端部Ａ")] = left.a;
  w[field("左端部Ｂ")] = left.b;
  w[field("左端部Ｃ")] = left.c;
  w[field("右端部Ａ")] = right.a;
  w[field("右端部Ｂ")] = right.b;
  w[field("右端部Ｃ")] = right.c;

  static constexpr std::array<std::string_view, 8> kKinds{"型枠種別１", "型枠種別２", "型枠種別３", "型枠種別４",
                                                          "型枠種別５", "型枠種別６", "型枠種別７", "型枠種別８"};
  for (std::size_t k = 0; k < kKinds.size(); ++k) {
    const Value& v = takeoff[kKinds[k]];
    w[field("型枠種別１") + k] = blank(v) ? w[field("型枠種別")] : v;
  }
  w[field("左端部小口型枠種別")] = asText(takeoff["左端部小口型枠種別"]);
  w[field("右端部小口型枠種別")] = asText(takeoff["右端部小口型枠種別"]);
  if (blank(takeoff["集計階"]))
    w[field("集計階コード")] = Null{};
  else
    w[field("集計階コード")] = std::int64_t{storeys.Kai_No(trimmed(takeoff["集計階"]))};
  if (const auto id = wholeNumber(takeoff["ＩＤ"], std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()))
    w[field("ＩＤコード")] = *id;
  else
    w[field("ＩＤコード")] = Null{};
  const std::int64_t structure = intDefault(takeoff["躯体区分"], 1);
  w[field("躯体区分コード")] = structure;
  w[field("左端部小口型枠躯体区分コード")] = intDefault(takeoff["左端部小口型枠躯体区分"], structure);
  w[field("右端部小口型枠躯体区分コード")] = intDefault(takeoff["右端部小口型枠躯体区分"], structure);
  w[field("左端部梁巾")] = length("左端部梁巾");
  w[field("右端部梁巾")] = length("右端部梁巾");
  return w;
}

}  // namespace estimator::calc::foundation
