/*
 * Works out how far reinforcing bars run into their supports, in metres, from bar diameters in
 * millimetres and the tables passed in with each call. One route starts from a TeichakuSpec: it is
 * turned into short rule texts such as "1S2", "40D" or "35" (centimetres), which the shared lookup
 * resolves, and the cantilever calculation builds on that result. The other route reads
 * four-character list entries directly, by the position of their letters D, S or C. Nothing is
 * kept between calls, so results depend only on the arguments and tables.
 */
#include "estimator/calc/beam/rebar/anchorage.h"

#include <algorithm>
#include <cstdio>

#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/chars.h"
#include "estimator/shell/rounding.h"

namespace estimator::calc::beam::rebar {

using shell::lookups::charAt;
using shell::lookups::fixedChars;
using shell::lookups::leftChars;
using shell::lookups::TeichakuEntry;
using shell::lookups::TeichakuSetting;

namespace {

// A part of a text as a number; a part that is not numeric text counts as 0.
double num(std::string_view s) { return shell::parseNumericText(shell::Num_Str(s)).value_or(0.0); }

double round2(double v) { return shell::Marume(v, 2, shell::kRoundHalfUp); }

// Clamping before the cast keeps a large diameter from wrapping round: 300 becomes 255, not 44.
std::uint8_t diameterByte(int d) { return static_cast<std::uint8_t>(std::clamp(d, 0, 255)); }

// The text of a number as the settings write it: no trailing zeros, no trailing point
// (40 → "40", 12.5 → "12.5").
std::string numberText(Currency v) {
  char buffer[40];
  // Four fixed decimals guarantee a point in the text, so stripping zeros stops there and 40.0000
  // becomes "40", not "4".
  std::snprintf(buffer, sizeof buffer, "%.4f", v.toDouble());
  std::string s(buffer);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// The component texts of a group: its setting, its multiple, its length in centimetres.
std::string settingText(const TeichakuSpec& g) { return "1S" + g.mark; }
std::string multipleText(const TeichakuSpec& g) { return std::to_string(g.multiple) + "D"; }
// The spec holds metres, the rule text centimetres: 0.35 gives "35".
std::string lengthText(const TeichakuSpec& g) { return numberText(g.length * std::int64_t{100}); }

// Adds up the components that are present and ignores g.type. Each is looked up as its own rule,
// uncut, so mark 2, multiple 10 and length 0.125 add the lengths of "1S2", "10D" and "12.5". A
// mark outside 1 to 4, or a multiple or length of zero or less, adds nothing.
float additiveLength(const AnchorageTables& t, const TeichakuSpec& g, int d, std::string_view grade,
                     std::string_view strength) {
  const auto len = [&](const std::string& rule) {
    return shell::lookups::Teichaku_Len(*t.settings, rule, diameterByte(d), strength, grade);
  };
  float sum = 0.0f;
  const std::string symbol = shell::trimSpaces(g.mark);
  if (symbol == "1" || symbol == "2" || symbol == "3" || symbol == "4") sum += len("1S" + symbol);
  if (g.multiple > 0) sum += len(multipleText(g));
  if (g.length > Currency()) sum += len(lengthText(g));
  return sum;
}

// Strength and grade are brought to one character each before the search. The result is null both
// when there are no settings and when no entry matches, so callers need only one test.
const TeichakuEntry* entryOf(const AnchorageTables& t, std::string_view strength, std::string_view grade) {
  return t.settings ? t.settings->find(fixedChars(strength, 1), fixedChars(grade, 1)) : nullptr;
}

// Returns 1 to 4, or 0 for anything else. Callers must test for 0 before using the number minus
// one as an index.
int settingNumber(std::string_view j) {
  if (j.size() == 1 && j[0] >= '1' && j[0] <= '4') return j[0] - '0';
  return 0;
}

// The leading number of a text ("12ab" → 12), 0 when it starts with none.
double leadingNumber(std::string_view s) {
  std::size_t n = 0;
  if (n < s.size() && (s[n] == '-' || s[n] == '+')) ++n;
  bool digits = false;
  while (n < s.size() && ((s[n] >= '0' && s[n] <= '9') || s[n] == '.')) {
    digits = digits || s[n] != '.';
    ++n;
  }
  // A lone sign or point is not a number and counts as 0.
  if (!digits) return 0.0;
  return shell::parseNumericText(s.substr(0, n)).value_or(0.0);
}

}  // namespace

std::string missingSettingText(std::string_view strength, std::string_view grade) {
  return "コン強度＆材種検索エラー" + std::string(strength) + " " + std::string(grade);
}

float TeichakuKijun_Len(const AnchorageTables& t, const TeichakuSpec& g, int d, std::string_view grade,
                        std::string_view strength, bool typeOnly) {
  // typeOnly forces the single component chosen by g.type even when the tables ask for the sum.
  if (t.additive != 0 && !typeOnly) return additiveLength(t, g, d, grade, strength);
  std::string text;
  switch (g.type) {
    case 1: text = settingText(g); break;
    case 2: text = multipleText(g); break;
    case 3: text = lengthText(g); break;
    default: return 0.0f;
  }
  // The one-component text is held in three characters: 12.5 cm reads as 12 cm.
  text = leftChars(text, 3);
  return shell::lookups::Teichaku_Len(*t.settings, text, diameterByte(d), strength, grade);
}

// Differs from TeichakuKijun_Len in using the lookup that also takes the prompt, so types 1 and 2
// need both t.settings and t.prompt to be set.
float TeichakuKijun_LenG(const AnchorageTables& t, const TeichakuSpec& g, int d, std::string_view grade,
                         std::string_view strength) {
  if (t.additive != 0) return additiveLength(t, g, d, grade, strength);
  switch (g.type) {
    case 1:
      return shell::lookups::Teichaku_LenG(*t.settings, *t.prompt, leftChars(settingText(g), 3), diameterByte(d), strength,
                                           grade);
    case 2:
      return shell::lookups::Teichaku_LenG(*t.settings, *t.prompt, leftChars(multipleText(g), 3), diameterByte(d),
                                           strength, grade);
    case 3:
      // The length is returned directly instead of going through a three-character text, so 0.125
      // m stays 0.125.
      return static_cast<float>(g.length.toDouble());
    default:
      return 0.0f;
  }
}

Currency Teichaku_40D(const AnchorageTables& t, int d, std::string_view strength) {
  int times = 40;
  if (t.lightweight)
    for (const auto& e : *t.lightweight)
      if (e.strength == strength) {
        if (e.lightweight != 0) times = 50;
        break;
      }
  return Currency::fromDouble(round2(times * d / 1000.0));
}

namespace {

Currency multipleLength(const AnchorageTables& t, std::string_view grade, int d, std::string_view strength, bool la) {
  const shell::lookups::TeichakuEntry* e = t.settings ? t.settings->find(strength, grade) : nullptr;
  // Without a matching entry the length is zero, which drops out when the caller takes a maximum.
  return e ? Currency::fromDouble(round2(d * (la ? e->la : e->lb) / 1000.0)) : Currency();
}

}  // namespace

Currency H22_LaLen(const AnchorageTables& t, std::string_view grade, int d, std::string_view strength) {
  return multipleLength(t, grade, d, strength, true);
}
Currency H22_LbLen(const AnchorageTables& t, std::string_view grade, int d, std::string_view strength) {
  return multipleLength(t, grade, d, strength, false);
}

Currency Max_4(Currency a, Currency b, Currency c, Currency d) { return std::max({a, b, c, d}); }

Currency KatamochiTeichaku_Len(const AnchorageTables& t, const TeichakuSpec& top, const TeichakuSpec& bottom,
                               const CantileverBar& bar) {
  if (bar.side != 0 && bar.side != 1) return Currency();
  const TeichakuSpec& g = bar.side == 0 ? top : bottom;
  const Currency b = fromSingle(TeichakuKijun_Len(t, g, bar.d, bar.grade, bar.strength));
  // A top bar of a girder with a column width added at its end takes the group under every rule.
  const bool maxRules = bar.girder && (bar.side == 1 || bar.columnWidth == Currency());
  // The largest of the group length, the 40D length (if wanted), three quarters of the left
  // support plus the tail, and the La (top) or Lb (bottom) length plus the tail. With d = 22,
  // h22Tail = 10 and a support of 0.80, the tail is 0.22, the support candidate 0.60 + 0.22 = 0.82
  // and 40D gives 0.88.
  const auto candidates = [&](bool with40) {
    const Currency y = Currency::fromDouble(round2(t.h22Tail * bar.d / 1000.0));
    const Currency a = with40 ? Teichaku_40D(t, bar.d, bar.strength) : Currency();
    const Currency c = result::marume(bar.leftSupport * std::int64_t{3} / Currency::fromInt(4), 2) + y;
    const Currency dd =
        (bar.side == 0 ? H22_LaLen(t, bar.grade, bar.d, bar.strength) : H22_LbLen(t, bar.grade, bar.d, bar.strength)) + y;
    return Max_4(a, b, c, dd);
  };
  switch (t.h22Flag) {
    case 0: return b;
    // Here 40D replaces the group length outright, even if the group is longer; only flags 2 and 3
    // compare them.
    case 1: return maxRules ? Teichaku_40D(t, bar.d, bar.strength) : b;
    case 2: return maxRules ? candidates(true) : b;
    case 3: return maxRules ? candidates(false) : b;
    default: return Currency();
  }
}

// Reads an entry whose letters sit at the right: " 35D" is a multiple of the diameter, " 2S1"
// twice setting 1, "C3/4" three quarters of the support width, and a bare number millimetres. A
// missing table entry gives 0 without a message.
float ListTeichaku_Len2(const AnchorageTables& t, std::string_view text, int d, std::string_view strength,
                        std::string_view grade, Currency supportWidth) {
  const std::string s = fixedChars(text, 4);
  double v = 0.0;
  bool final = false;
  if (charAt(s, 4) == "D") {
    v = num(leftChars(s, 3)) * d / 1000.0;
  } else if (charAt(s, 3) == "S") {
    const TeichakuEntry* e = entryOf(t, strength, grade);
    if (!e) return 0.0f;
    double k = num(leftChars(s, 2));
    // A blank or zero factor means once, so "  S2" is setting 2 taken one time.
    if (k == 0) k = 1;
    const int j = settingNumber(charAt(s, 4));
    if (j) {
      // Right-aligned: the multiple of the diameter rounded first; the larger of type 4 is not
      // rounded again.
      const TeichakuSetting& setting = e->settings[static_cast<std::size_t>(j - 1)];
      v = shell::lookups::settingLength(setting, d, k, shell::lookups::SettingArithmetic::RoundedDouble);
      final = setting.type == 4;
    }
  } else if (charAt(s, 1) == "C") {
    double n = num(charAt(s, 2)), k = num(charAt(s, 4));
    if (n == 0) n = 1;
    if (k == 0) k = 1;
    v = n * supportWidth.toDouble() / k;
  } else {
    v = num(s) / 1000.0;
  }
  return static_cast<float>(final ? v : round2(v));
}

// Reads the same kinds of entry with the letter further left, and leaves D, S and millimetre
// results unrounded: 36D at d = 19 stays 0.684, where ListTeichaku_Len2 gives 0.68. Only the C
// form is rounded.
float ListTeichaku_Len(const AnchorageTables& t, std::string_view text, int d, std::string_view strength,
                       std::string_view grade, Currency supportWidth) {
  std::string s = fixedChars(text, 4);
  // Moves a right-aligned "  S2" one place left, since the setting branch below expects S in
  // second place and its number in third.
  if (leftChars(s, 3) == "  S" && settingNumber(charAt(s, 4))) s = fixedChars(" S" + charAt(s, 4), 4);
  if (charAt(s, 1) == "C") {
    // A divisor that is not a digit counts as 1, as a 0 does.
    double n = num(charAt(s, 2)), k = num(charAt(s, 4));
    if (n == 0) n = 1;
    if (k == 0) k = 1;
    return static_cast<float>(round2(n * supportWidth.toDouble() / k));
  }
  // D may stand in second, third or fourth place; the text before it is the multiple, so "40D" and
  // " 40D" read alike.
  const std::size_t dAt = charAt(s, 3) == "D" ? 3 : charAt(s, 2) == "D" ? 2 : charAt(s, 4) == "D" ? 4 : 0;
  if (dAt) return static_cast<float>(num(leftChars(s, dAt - 1)) * d / 1000.0);
  if (charAt(s, 2) == "S") {
    const TeichakuEntry* e = entryOf(t, strength, grade);
    if (!e) {
      // The message is optional: without a prompt the result is still 0.
      if (t.prompt) t.prompt->show({"", missingSettingText(strength, grade)});
      return 0.0f;
    }
    double k = num(charAt(s, 1));
    if (k == 0) k = 1;
    const int j = settingNumber(charAt(s, 3));
    return static_cast<float>(
        j ? shell::lookups::settingLength(e->settings[static_cast<std::size_t>(j - 1)], d, k, shell::lookups::SettingArithmetic::PlainDouble)
          : 0.0);
  }
  return static_cast<float>(num(s) / 1000.0);
}

// "10D" at d = 22 gives 0.22 m; other texts are millimetres read from their leading number, so
// "150mm" gives 0.15. Blank text gives zero.
Currency ListYochou_Len(std::string_view text, int d) {
  const std::string s = shell::trimSpaces(text);
  if (s.empty()) return Currency();
  const std::size_t n = shell::lookups::charCount(s);
  double v = 0.0;
  if (charAt(s, n) == "D") {
    // One to three characters may precede the D; a lone "D" or a longer text leaves the length at
    // 0.
    if (n >= 2 && n <= 4) v = num(leftChars(s, n - 1)) * d / 1000.0;
  } else {
    v = leadingNumber(s) / 1000.0;
  }
  return Currency::fromDouble(round2(v));
}

}  // namespace estimator::calc::beam::rebar
