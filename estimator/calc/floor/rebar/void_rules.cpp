/*
 * Works out the bars a void slab's piece or opening takes from the list and groups them into runs.
 * Zone widths come from pieceZones or openingZones, voidBarTable or openingBarTable turns list
 * positions into counted slots, and summarise joins equal bars of neighbouring places. The slot
 * order ties these together: 9 letters a face, 3 places a strip, so a slot is 3 × strip + place.
 * The zones given to runLength have to be the ones the table was filled with, or lengths and
 * counts no longer belong together.
 */
#include "estimator/calc/floor/rebar/void_rules.h"

#include <optional>

#include "estimator/calc/floor/rebar/slab_rules.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::floor::rebar {

using result::marume;

namespace {

std::optional<double> number(std::string_view text) {
  const std::string t = shell::trimSpaces(text);
  if (t.empty()) return std::nullopt;
  return shell::parseNumericText(t);
}

// The quotient as the codes take it: a double, rounded half up to four decimals.
Currency quotient(double num, double den) {
  // A zero divisor gives 0, which zoneLength then replaces with a quarter of the short span.
  if (den == 0) return Currency();
  return Currency::fromDouble(shell::Marume(num / den, 4, shell::kRoundHalfUp));
}

// The zone of a strip (across the bars) or a place (along them) in a layer; index 1 is the middle.
Currency shortZone(const VoidZones& z, int i) { return i == 0 ? z.l1 : i == 1 ? z.midShort : z.l2; }
Currency longZone(const VoidZones& z, int i) { return i == 0 ? z.l3 : i == 1 ? z.midLong : z.l4; }

// Positions over a zone at a pitch in mm: Up(zone / pitch).
Currency positions(Currency zone, std::int64_t pitchMm) {
  // The pitch must not be 0; fillSlot tests it before each call. A 1.5 m zone at 200 mm gives
  // up(7.5) = 8.
  const Currency p = marume(Currency::fromInt(pitchMm) / Currency::fromInt(1000), 4);
  return up(zone / p);
}

VoidSlot fillSlot(const VoidPosition& v, int slot, const std::array<VoidZones, 2>& zones) {
  // Slot 15 is face 1, letter 6, so strip 2, place 0. Faces 0 and 1 hold the short bars, 2 and 3
  // the long ones, and an odd face takes the second set of zones, the bottom layer's.
  const int face = slot / 9, letter = slot % 9, strip = letter / 3, place = letter % 3;
  const VoidZones& z = zones[static_cast<std::size_t>(face % 2)];
  const bool shortFace = face < 2;
  // The strip is measured across the bars and the place along them, so short bars take their strip
  // width from the long span.
  const Currency w = shortFace ? longZone(z, strip) : shortZone(z, strip);
  const Currency across = shortFace ? shortZone(z, place) : longZone(z, place);
  VoidSlot s;
  if (!shell::isBlankText(v.grade1)) s.grade1 = v.grade1, s.dia1 = v.dia1, s.count1 = Currency::fromInt(v.count1);
  if (!shell::isBlankText(v.grade2)) s.grade2 = v.grade2, s.dia2 = v.dia2, s.count2 = Currency::fromInt(v.count2);
  // Without a pitch the list's counts stand as they are, and the slot gets no width-stop bars.
  if (v.pitch == 0) return s;
  Currency n = positions(w, v.pitch);
  // Only the middle strip takes the closing bar: 3 m at 200 mm gives 15 + 1 = 16 positions, and a
  // list count of 2 then makes 32 bars.
  if (strip == 1) n += Currency::fromInt(1);
  if (n == Currency()) n = Currency::fromInt(1);
  s.count1 = s.count1 * n, s.count2 = s.count2 * n;
  s.stopGrade = v.stopGrade, s.stopDia = v.stopDia;
  if (v.stopPitch != 0) {
    Currency m = positions(across, v.stopPitch);
    if (place == 1) m += Currency::fromInt(1);
    // One stop bar for each crossing of a bar position with a stop position along the bar, with at
    // least one once a stop pitch is given.
    s.stopCount = n * m;
    if (s.stopCount == Currency()) s.stopCount = Currency::fromInt(1);
  }
  return s;
}

// One bar size at one place of a strip; its count is what summarise has not yet put into a run.
struct Item {
  std::string grade;
  int dia = 0;
  Currency count;
};

bool sameGradeAndDiameter(const Item& a, const Item& b) { return a.grade == b.grade && a.dia == b.dia; }
bool live(const Item& a) { return a.count > Currency(); }

void add(VoidRun& r, const Item& i, Currency n) {
  // The first size to reach a run becomes its main bars, and later bars of that size add to it. A
  // different size goes to the second set.
  if ((r.mainGrade.empty() && r.mainDia == 0) || (r.mainGrade == i.grade && r.mainDia == i.dia)) {
    r.mainGrade = i.grade, r.mainDia = i.dia, r.mainCount += n;
  } else {
    r.secondGrade = i.grade, r.secondDia = i.dia, r.secondCount += n;
  }
}

}  // namespace

Currency zoneLength(std::string_view code, Currency shortSpan, Currency longSpan) {
  // Padding to four characters lets the tests below read c[0] to c[3] for a code of any length.
  const std::string c = code.size() >= 4 ? std::string(code.substr(0, 4)) : std::string(code) + std::string(4 - code.size(), ' ');
  // A term: a digit, S the short span, L the long; `other` for anything else.
  const auto term = [&](std::size_t i, double other) -> double {
    const char ch = c[i];
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch == 'S') return shortSpan.toDouble();
    if (ch == 'L') return longSpan.toDouble();
    return other;
  };
  const auto isTerm = [&](std::size_t i) { return (c[i] >= '0' && c[i] <= '9') || c[i] == 'S' || c[i] == 'L'; };
  Currency value;
  // A plain number is millimetres and is tried before the fractions: "1500" gives 1.5.
  if (const auto mm = number(c)) {
    value = quotient(*mm, 1000);
  } else if (c[1] == '/') {
    // An unknown character counts as 0 above the line and as 1 below it. With a short span of 6 m,
    // "S/4" gives 6 / 4 = 1.5.
    const double num = term(0, 0);
    const auto rest = number(c.substr(2));
    const double den = rest ? *rest : term(2, 1) * term(3, 1);
    value = quotient(num, den);
  } else if (c[2] == '/') {
    const auto first = number(c.substr(0, 2));
    // Two characters that are not a number together are multiplied: "2S/5" with a short span of 6
    // m gives 12 / 5 = 2.4.
    double num = first ? *first : term(0, 0) * term(1, 0);
    double den = term(3, 0);
    if (!isTerm(3)) num = 0, den = 1;
    value = quotient(num, den);
  }
  // Blank and unreadable codes arrive here as 0 and, like negative values, take the default width.
  if (value <= Currency()) return shortSpan / Currency::fromInt(4);
  return value;
}

int openingPattern(const std::array<std::string, 4>& e) {
  const auto marked = [&](int k) -> int {
    const std::string& t = e[static_cast<std::size_t>(k)];
    if (t == "1") return 1;
    return shell::isBlankText(t) ? 0 : -1;
  };
  const int x1 = marked(0), x2 = marked(1), y1 = marked(2), y2 = marked(3);
  // Any code other than "1" or blank, or marks on two opposite edges, names no region, and
  // openingBarTable then returns an unfilled table.
  if (x1 < 0 || x2 < 0 || y1 < 0 || y2 < 0 || (x1 && x2) || (y1 && y2)) return 0;
  // No mark on an axis means its middle, so four blank edges give region 5; marks on the second
  // and third edges give row 3, column 1, region 7.
  const int row = x1 ? 1 : x2 ? 3 : 2, column = y1 ? 1 : y2 ? 3 : 2;
  return 3 * (row - 1) + column;
}

std::array<VoidZones, 2> pieceZones(const std::array<std::string, 8>& codes, Currency shortSpan, Currency longSpan) {
  std::array<VoidZones, 2> out;
  const Currency quarter = zoneLength("S/4", shortSpan, longSpan);
  for (std::size_t layer = 0; layer < 2; ++layer) {
    VoidZones& z = out[layer];
    z.l1 = zoneLength(codes[layer * 4], shortSpan, longSpan);
    z.l2 = zoneLength(codes[layer * 4 + 1], shortSpan, longSpan);
    z.l3 = zoneLength(codes[layer * 4 + 2], shortSpan, longSpan);
    z.l4 = zoneLength(codes[layer * 4 + 3], shortSpan, longSpan);
    // Has to come before the middles are taken, so that they stay above 0: on a 4 m short span,
    // zones of 2.5 and 1.5 become 1 and 1, leaving a middle of 2.
    if (z.l1 + z.l2 >= shortSpan) z.l1 = z.l2 = quarter;
    // A quarter of the short span, along the long span too.
    if (z.l3 + z.l4 >= longSpan) z.l3 = z.l4 = quarter;
    z.midShort = shortSpan - z.l1 - z.l2;
    z.midLong = longSpan - z.l3 - z.l4;
  }
  return out;
}

std::array<VoidZones, 2> openingZones(Currency shortSpan, Currency longSpan) {
  // Each zone is the full size of the opening, so whichever region is picked, its bars are counted
  // over and run through the whole opening. These zones overlap and do not add up to the span.
  const VoidZones z{shortSpan, shortSpan, longSpan, longSpan, shortSpan, longSpan};
  return {z, z};
}

VoidBarTable voidBarTable(const std::array<VoidPosition, 36>& list, const std::array<VoidZones, 2>& zones) {
  VoidBarTable t;
  for (int s = 0; s < 36; ++s) t[static_cast<std::size_t>(s)] = fillSlot(list[static_cast<std::size_t>(s)], s, zones);
  return t;
}

VoidBarTable openingBarTable(const std::array<VoidPosition, 36>& list, const std::array<VoidZones, 2>& zones, int pattern) {
  VoidBarTable t;
  if (pattern < 1 || pattern > 9) return t;
  // The short faces number the regions row by row, the long faces column by column.
  const int row = (pattern - 1) / 3, column = (pattern - 1) % 3;
  // Region 7 is row 2, column 0 counted from 0, so short letter 6 and long letter 2: slots 6, 15,
  // 20 and 29. One place a strip is filled at most, so summarise finds no joined runs.
  const int shortLetter = 3 * row + column, longLetter = 3 * column + row;
  for (const int s : {shortLetter, 9 + shortLetter, 18 + longLetter, 27 + longLetter})
    t[static_cast<std::size_t>(s)] = fillSlot(list[static_cast<std::size_t>(s)], s, zones);
  return t;
}

// Hands out the bars of each strip from the longest run to the shorter ones, lowering the counts
// as it goes. Places with 10, 8 and 10 equal bars give 8 whole runs, then 2 at the first end and 2
// at the second.
VoidBarGroups summarise(const VoidBarTable& table) {
  VoidBarGroups groups;
  for (std::size_t g = 0; g < 12; ++g) {
    VoidStrip& runs = groups[g];
    const auto run = [&](RunKind k) -> VoidRun& { return runs[static_cast<std::size_t>(k) - 1]; };
    // Items 1 … 6 (index 0 … 5): the first bar size of the three places, then the second.
    std::array<Item, 6> it;
    for (std::size_t p = 0; p < 3; ++p) {
      const VoidSlot& s = table[3 * g + p];
      it[p] = {s.grade1, s.dia1, s.count1};
      it[p + 3] = {s.grade2, s.dia2, s.count2};
    }
    // Each row picks one of the two sizes at every place: 0 or 3 at the first, 1 or 4 in the
    // middle, 2 or 5 at the second.
    const std::array<std::array<std::size_t, 3>, 8> combos{{{0, 1, 2}, {0, 1, 5}, {0, 4, 2}, {0, 4, 5}, {3, 1, 2}, {3, 1, 5}, {3, 4, 2}, {3, 4, 5}}};
    // True when b cannot continue a's bar, either because the size differs or because b's bars are
    // used up. The answer changes as counts fall, so the order of the passes matters.
    const auto other = [&](const Item& a, const Item& b) { return !sameGradeAndDiameter(a, b) || !live(b); };
    for (const auto& [f, m, t] : combos)
      if (sameGradeAndDiameter(it[f], it[m]) && sameGradeAndDiameter(it[m], it[t]) && live(it[f]) && live(it[m]) && live(it[t])) {
        // Taking the smallest count empties at least one of the three, so the same combination
        // cannot match again in a later pass.
        const Currency n = std::min({it[f].count, it[m].count, it[t].count});
        add(run(RunKind::Whole), it[f], n);
        it[f].count -= n, it[m].count -= n, it[t].count -= n;
      }
    for (const auto& [f, m, t] : combos)
      if (sameGradeAndDiameter(it[f], it[m]) && live(it[f]) && live(it[m]) && other(it[f], it[t])) {
        const Currency n = std::min(it[f].count, it[m].count);
        add(run(RunKind::FirstAndMiddle), it[f], n);
        it[f].count -= n, it[m].count -= n;
      }
    for (const std::size_t f : {0u, 3u})
      if (live(it[f]) && other(it[f], it[1]) && other(it[f], it[4])) {
        add(run(RunKind::FirstEnd), it[f], it[f].count);
        it[f].count = Currency();
      }
    for (const auto& [f, m, t] : combos)
      if (sameGradeAndDiameter(it[m], it[t]) && live(it[m]) && live(it[t]) && other(it[m], it[f])) {
        const Currency n = std::min(it[m].count, it[t].count);
        add(run(RunKind::MiddleAndSecond), it[m], n);
        it[m].count -= n, it[t].count -= n;
      }
    for (const std::size_t t : {2u, 5u})
      if (live(it[t]) && other(it[t], it[1]) && other(it[t], it[4])) {
        add(run(RunKind::SecondEnd), it[t], it[t].count);
        it[t].count = Currency();
      }
    for (const std::size_t m : {1u, 4u})
      if (live(it[m]) && other(it[m], it[0]) && other(it[m], it[2]) && other(it[m], it[3]) && other(it[m], it[5])) {
        // Both ends have been handed out by now, so what is left in the middle stands alone.
        add(run(RunKind::Middle), it[m], it[m].count);
        it[m].count = Currency();
      }
  }
  return groups;
}

// The bare length between the run's ends; Void_Nagasa_Set adds the end lengths. With zones of 1.5,
// 3 and 1.5 m, FirstAndMiddle gives 4.5.
Currency runLength(int g, RunKind k, Currency shortSpan, Currency longSpan, const std::array<VoidZones, 2>& zones) {
  const VoidZones& z = zones[bottomStrip(g) ? 1 : 0];
  const bool along = longStrip(g);
  const Currency first = along ? z.l3 : z.l1, second = along ? z.l4 : z.l2, middle = along ? z.midLong : z.midShort;
  switch (k) {
    case RunKind::Whole: return along ? longSpan : shortSpan;
    case RunKind::FirstEnd: return first;
    case RunKind::FirstAndMiddle: return first + middle;
    case RunKind::MiddleAndSecond: return second + middle;
    case RunKind::SecondEnd: return second;
    case RunKind::Middle: return middle;
  }
  return Currency();
}

// Void_Nagasa_Set gives an end at an edge that edge's length and any other end the inner extra
// length. A Middle run fails both tests and takes the inner length twice.
bool startsAtEdge(RunKind k) { return k == RunKind::Whole || k == RunKind::FirstEnd || k == RunKind::FirstAndMiddle; }
bool endsAtEdge(RunKind k) { return k == RunKind::Whole || k == RunKind::MiddleAndSecond || k == RunKind::SecondEnd; }

int voidBarItem(int g, RunKind k) {
  // The numbers form separate blocks: whole runs 28 to 39, end runs 40 to 45 and 52 to 57, middle
  // runs 46 to 51 and 58 to 63. The four kinds that touch just one edge share a number within a
  // strip.
  const int n = g + 1;
  if (k == RunKind::Whole) return 27 + n;
  if (k == RunKind::Middle) return n <= 6 ? 45 + n : 51 + n;
  return n <= 6 ? 39 + n : 45 + n;
}

}  // namespace estimator::calc::floor::rebar
