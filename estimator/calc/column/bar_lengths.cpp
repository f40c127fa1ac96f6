/*
 * Works out column bar lengths in metres from a rule and a bar diameter in millimetres.
 * standardLength reads the rule from the column standards and passes it to Teichaku_Nagasa, which
 * also accepts a rule straight from its caller. Plate_Nagasa chooses its own formula by selector
 * and needs the current work row for some of them. A type or selector outside the handled ones
 * gives 0.
 */
#include <cmath>

#include "estimator/calc/column/column_steps.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::column {

using result::marume;

namespace {

// Text that does not parse as a number counts as 0, so the length built from it is 0 too.
Currency numberOf(const std::string& text) {
  const auto d = shell::parseNumericText(shell::Num_Str(text));
  return d ? Currency::fromDouble(*d) : Currency();
}

// Diameter 25 with multiple 35 gives 25 × 35 / 1000 = 0.875, before the caller rounds.
Currency byDiameter(int diameter, Currency multiple) {
  return Currency::fromInt(diameter) * multiple / Currency::fromInt(1000);
}

}  // namespace

Currency Teichaku_Nagasa(const ColumnRun& ctx, int type, const std::string& value, const std::string& strength,
                         const std::string& grade, int diameter) {
  Currency length;
  if (type == 2) {
    // The multiple is rounded to a whole number first, halves away from zero: "35.5" counts as 36.
    length = byDiameter(diameter, Currency::fromInt(std::llround(numberOf(value).toDouble())));
  } else if (type == 3) {
    length = numberOf(value);
  } else if (type == 1) {
    const shell::lookups::TeichakuEntry* entry = ctx.anchorage ? ctx.anchorage->find(strength, grade) : nullptr;
    // Exactly one digit from 1 to 4 is accepted, so the index stays within 0 to 3; other text, or
    // a missing entry, leaves the length 0.
    const std::string v = shell::trimSpaces(value);
    if (entry && v.size() == 1 && v[0] >= '1' && v[0] <= '4')
      length = shell::lookups::settingLength(entry->settings[static_cast<std::size_t>(v[0] - '1')], diameter);
  }
  return marume(length, 2);
}

// The group is the prefix of the standards columns, the type column deciding which one is read
// next. The value goes on as text because Teichaku_Nagasa parses it itself.
Currency standardLength(const ColumnRun& ctx, const std::string& group, const std::string& strength,
                        const std::string& grade, int diameter) {
  const int type = static_cast<int>(ctx.standard(group + "タイプ"));
  std::string value;
  if (type == 1)
    value = ctx.standardText(group + "記号");
  else if (type == 2)
    value = std::to_string(ctx.standard(group + "径倍"));
  else if (type == 3)
    value = ctx.standardMoney(group + "長さ").toString();
  else
    return Currency();
  return Teichaku_Nagasa(ctx, type, value, strength, grade, diameter);
}

Currency Plate_Nagasa(const ColumnRun& ctx, int selector, int diameter) {
  switch (selector) {
    case 6:
    case 7:
    case 8:
    case 9:
    case 120:
      return marume(Currency::fromInt(std::int64_t{diameter} * ctx.standard("プレ柱中間係数１")) / Currency::fromInt(1000), 2);
    case 10:
    case 11:
    case 12: {
      const Currency l1 = marume(Currency::fromInt(std::int64_t{diameter} * ctx.standard("プレ柱最上係数１")) / Currency::fromInt(1000), 2);
      const std::int64_t c3 = ctx.standard("プレ柱最上係数３");
      // A divisor of 0, which is also what an absent column reads as, makes the beam-depth length
      // 0, so the diameter length decides.
      const Currency l2 = c3 == 0 ? Currency()
                                  : marume(ctx.row->money(work("梁成")) * ctx.standard("プレ柱最上係数２") / Currency::fromInt(c3), 2);
      // The longer of the two rounded lengths wins: 0.30 by diameter against 0.45 by beam depth
      // gives 0.45.
      return l1 >= l2 ? l1 : l2;
    }
    default:
      return Currency();
  }
}

}  // namespace estimator::calc::column
