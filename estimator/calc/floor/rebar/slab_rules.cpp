/*
 * Turns the codes, pitches and spans of a slab bar row into zone widths, bar and joint counts, and
 * end rules, with no changing state between calls. The functions up and cut are the rounding steps
 * behind the counts, and the void slab code calls up as well. An edge code reaches its rule in two
 * steps: edgeCodeIndex gives a column, and the column indexes a row of the table from edgeTable or
 * supportEdgeTable.
 */
#include "estimator/calc/floor/rebar/slab_rules.h"

#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::floor::rebar {

using result::exact;
using result::exactProduct;
using result::marume;

namespace {

const Currency kTwo = Currency::fromInt(2);
const Currency kOne = Currency::fromInt(1);

// The first of two alternating bar sizes takes the larger half.
Currency split(Currency n, int pair) {
  // Half of an odd count ends in .5, which up raises and cut drops, so the two sizes add up to a
  // whole n again: 21 bars give 11 and 10.
  if (pair == 1) return up(n / kTwo);
  if (pair == 2) return cut(n / kTwo);
  return n;
}

// The value of a text as the lists' short number fields read it: 0 when it is not a number.
double valueOf(std::string_view text) { return shell::parseNumericText(shell::trimSpaces(text)).value_or(0); }

}  // namespace

Currency up(Currency x) { return marume(x, 0, shell::kRoundUp); }
Currency cut(Currency x) { return marume(x, 0, shell::kRoundDown); }

Currency endWidth(std::string_view range, Currency shortSpan, Currency longSpan) {
  const std::string t = shell::trimSpaces(range);
  std::optional<Currency> w;
  if (!t.empty() && (t.front() == 'S' || t.front() == 'L')) {
    const char n = t.back();
    // A last character outside 1 to 9 leaves w empty, which also keeps 0 from becoming the
    // divisor.
    if (n >= '1' && n <= '9') w = (t.front() == 'S' ? shortSpan : longSpan) / Currency::fromInt(n - '0');
  } else if (!t.empty()) {
    if (const auto mm = shell::parseNumericText(t)) w = Currency::fromDouble(*mm) * exact("0.001");
  }
  const Currency quarter = marume(shortSpan / Currency::fromInt(4), 2);
  Currency width = w ? marume(*w, 2) : quarter;
  // Zones that just meet are already too wide, since the middle would be 0. With spans of 4 m and
  // 10 m, "L/4" gives 2.50, twice that exceeds 4, and the width becomes 1.00.
  if (width * std::int64_t{2} >= shortSpan) width = quarter;
  return width;
}

Currency layerCount(const LayerCount& c) {
  switch (c.kind) {
    case CountKind::Plain:
      return split(up(c.width / c.middlePitch) + kOne, c.pair);
    case CountKind::ColumnStrips: {
      // The middle strip takes one bar less than its spaces and each column strip one more. A 6 m
      // width with 1.5 m end zones at 0.2 m gives 15 - 1 = 14 here and 2 × (8 + 1) = 18 below.
      if (c.group == 1) return split(up((c.width - c.endWidth * std::int64_t{2}) / c.middlePitch) - kOne, c.pair);
      const Currency m = up(c.endWidth / c.columnPitch) + kOne;
      if (c.pair == 0) return m * std::int64_t{2};
      // Split before doubling, so both strips get the same mix: 9 bars a strip give 10 of the
      // first size and 8 of the second, where halving 18 would give 9 and 9.
      return split(m, c.pair) * std::int64_t{2};
    }
    case CountKind::Cantilever: {
      const Currency n = up(c.width / c.middlePitch);
      Currency count;
      // With n = 10, code 3 gives 11 bars in pass 1 and 10 in pass 2, code 4 gives 10 and 9. A
      // code outside 1 to 5, 0 included, gives no bars.
      switch (c.cantilever) {
        case 1: count = c.pass == 1 ? n - kOne : n; break;
        case 2: count = n; break;
        case 3: count = c.pass == 1 ? n + kOne : n; break;
        case 4: count = c.pass == 2 ? n - kOne : n; break;
        case 5: count = c.pass == 2 ? n + kOne : n; break;
        default: return Currency();
      }
      return split(count, c.pair);
    }
  }
  return Currency();
}

ZonePitches splitPitches(Currency a, Currency b) {
  const Currency zero;
  if (a == zero && b == zero) return {};
  if (b == zero) return {zero, a, zero};
  if (a == zero) return {zero, zero, b};
  if (a == b) return {a, zero, zero};
  // Through bars at the wider pitch leave every second bar of the closer zone to add: 0.1 at the
  // ends and 0.2 in the middle become 0.2 through plus 0.2 in the end zones.
  if (b == a * std::int64_t{2}) return {b, b, zero};
  if (a == b * std::int64_t{2}) return {a, zero, a};
  return {zero, a, b};
}

BentPitches bentPitches(Currency e, Currency m) {
  const Currency zero;
  // A bent bar needs a pitch in both layers, so with either one missing both are handed back
  // unchanged.
  if (e == zero || m == zero) return {zero, e, m};
  if (e == m) return {e, zero, zero};
  if (m == e * std::int64_t{2}) return {m, m, zero};
  if (e == m * std::int64_t{2}) return {e, zero, e};
  return {zero, e, m};
}

int extraPairDiameter(int largest, std::optional<int> barClass) {
  if (largest == 6) return barClass == 1 ? 10 : barClass == 0 ? 9 : 6;
  if (largest == 9 || largest == 10) return 13;
  return largest;
}

Currency spanJoints(Currency span, Currency length, Currency places, Currency placesPerLength) {
  // Keeps the division below from a zero divisor.
  if (length == Currency()) return places;
  return placesPerLength * cut(span / length) + places;
}

Currency stockLengthJoints(Currency length, Currency stock) {
  if (stock == Currency()) return Currency();
  return cut(length / stock);
}

const EdgeTable& edgeTable(Family f) {
  using enum EndRule;
  //                                        "1"    "2"      "3"      "4"      "X"         blank
  static const EdgeTable top{{Tanbu, WidthS2, Group, Group, Thickness2, Shiji}, {Group, WidthS2, Group, Group, Zero, Width}};
  static const EdgeTable bottom{{Tanbu, Group, WidthS2, WidthS4, Zero, Shiji}, {Group, Group, WidthS2, WidthS4, Thickness2, Width}};
  // The cantilever tables differ from the two above only under "X".
  static const EdgeTable cantileverTop{{Tanbu, WidthS2, Group, Group, ThicknessX, Shiji},
                                       {Group, WidthS2, Group, Group, Zero, Width}};
  static const EdgeTable cantileverBottom{{Tanbu, Group, WidthS2, WidthS4, Zero, Shiji},
                                          {Group, Group, WidthS2, WidthS4, ThicknessX, Width}};
  switch (f) {
    case Family::Top:
    case Family::TopEnd: return top;
    case Family::CantileverTop: return cantileverTop;
    case Family::CantileverBottom: return cantileverBottom;
    // Bottom, TopMiddle, BottomEnd and BottomMiddle all end here.
    default: return bottom;
  }
}

const EdgeTable& supportEdgeTable() {
  using enum EndRule;
  //                                   "1"    "2"      "3"    "4"    "X"        blank
  static const EdgeTable support{{Tanbu, WidthS2, Group, Group, Thickness, Tanbu}, {Group, WidthS2, Group, Group, Zero, Group}};
  return support;
}

int supportBarCount(std::int64_t cantilever, bool shortBars) {
  static constexpr std::array<std::array<int, 2>, 6> counts{{{2, 2}, {0, 1}, {1, 1}, {2, 1}, {1, 0}, {1, 2}}};
  // Guards the array index. Code 3, for example, gives 2 short bars and 1 long.
  if (cantilever < 0 || cantilever > 5) return 0;
  return counts[static_cast<std::size_t>(cantilever)][shortBars ? 0 : 1];
}

int edgeCodeIndex(std::string_view code) {
  const std::string c = shell::trimSpaces(code);
  if (c.empty()) return 5;
  if (c == "X") return 4;
  if (c.size() == 1 && c[0] >= '1' && c[0] <= '4') return c[0] - '1';
  // Not a valid index, so it has to be tested before a table is read with it.
  return -1;
}

Currency cantileverLength(std::string_view text, int diameter, const shell::lookups::TeichakuCache& cache,
                          std::string_view strength, std::string_view grade) {
  std::string s(text.substr(0, std::min<std::size_t>(text.size(), 4)));
  // Padding to four characters makes s[2] and s[3] readable for a shorter text.
  s.resize(4, ' ');
  // "040D" at diameter 13 gives 13 × 40 × 0.001 = 0.52 m.
  if (s[3] == 'D')
    return exactProduct({std::int64_t{diameter}, Currency::fromDouble(valueOf(s.substr(0, 3))), exact("0.001")}, 2);
  if (s[2] == 'S') {
    const auto* entry = cache.find(strength, grade);
    if (!entry || s[3] < '1' || s[3] > '4') return Currency();
    auto k = static_cast<std::uint8_t>(valueOf(s.substr(0, 2)));
    if (k == 0) k = 1;
    const double len = shell::lookups::settingLength(entry->settings[static_cast<std::size_t>(s[3] - '1')], diameter, k,
                                                     shell::lookups::SettingArithmetic::RoundedFloat);
    return Currency::fromDouble(len);
  }
  return marume(Currency::fromDouble(valueOf(s)) * exact("0.001"), 2);
}

}  // namespace estimator::calc::floor::rebar
