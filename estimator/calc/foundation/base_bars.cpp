// The base bars of a footing or of the footing of a G–J beam: the short-side and long-side
// bars of base 1 and base 2 in up to two diameters, their perimeter bars, and the diagonal bars.
#include <algorithm>

#include "estimator/calc/common/takeoff_rows.h"
#include "estimator/calc/foundation/bar_math.h"
#include "estimator/calc/foundation/foundation_steps.h"
#include "estimator/checks/validators.h"

namespace estimator::calc::foundation {

using namespace math;

namespace {

// The columns of a side group (ベース１短辺, ベース２短辺, ベース１長辺, ベース２長辺).
struct SideColumns {
  // Column positions fixed by field() at compile time, so that Kiso_Base can treat the four sides
  // in one loop.
  std::size_t material1, diameter1, material2, diameter2, pitch, count;
};
// The order is that of enum Side and must stay so: one index k picks the columns here, the group,
// its length and its spread rule, and k < 2 marks the short sides.
constexpr SideColumns kSides[4] = {
    {field("ベース１短辺材種１"), field("ベース１短辺径１"), field("ベース１短辺材種２"), field("ベース１短辺径２"),
     field("ベース１短辺ピッチ"), field("ベース１短辺本数")},
    {field("ベース２短辺材種１"), field("ベース２短辺径１"), field("ベース２短辺材種２"), field("ベース２短辺径２"),
     field("ベース２短辺ピッチ"), field("ベース２短辺本数")},
    {field("ベース１長辺材種１"), field("ベース１長辺径１"), field("ベース１長辺材種２"), field("ベース１長辺径２"),
     field("ベース１長辺ピッチ"), field("ベース１長辺本数")},
    {field("ベース２長辺材種１"), field("ベース２長辺径１"), field("ベース２長辺材種２"), field("ベース２長辺径２"),
     field("ベース２長辺ピッチ"), field("ベース２長辺本数")},
};
enum Side { S1, S2, L1, L2 };

constexpr WorkGroup kUpturn{field("端部ベースタイプ"), field("端部ベース記号"), field("端部ベース径倍"), field("端部ベース長さ")};

// a holds the larger diameter and b the smaller, or diameter 0 when only one is given; the
// perimeter bar borrows a's material and diameter.
struct Group {
  Bar a, b, perimeter;
  bool second = false;  // the group has a second diameter
};


// How the bars of a group are counted from its pitch: the spread and t + 1, t or 2 t bars.
enum class Spread { None, PlusOne, Same, Double };

// The length is in metres, while the pitch that divides it in counts() comes in millimetres. None
// means no bars are counted from a pitch on that side.
struct SpreadRule {
  Spread kind = Spread::None;
  Currency length;
};

// Picks the distance over which a side's bars are laid out, measured across the bars: short-side
// bars spread along the long side and the reverse. Where corners are cut, the full-length part and
// the tapered parts are separate groups: for F with l1 4.0 and l2 2.0, base 1 spreads over 2.0 and
// base 2 over (4.0 - 2.0) / 2 = 1.0 at each of two ends. A side the shape lacks falls through to
// None.
SpreadRule spread(int side, const std::string& shape, const WorkRow& w) {
  const Currency s1 = w.money(field("断面短辺１")), s2 = w.money(field("断面短辺２"));
  const Currency l1 = w.money(field("断面長辺１")), l2 = w.money(field("断面長辺２"));
  const bool indep = isOneOf(shape, {"C", "D", "E", "F"});
  const bool beam = isOneOf(shape, {"G", "H", "I", "J"});
  switch (side) {
    case S1:
      if (shape.empty() || shape == "A") return {Spread::PlusOne, l1};
      if (shape == "B") return {Spread::PlusOne, l1 - l2};
      if (indep) return {Spread::PlusOne, l2};
      if (beam)
        return {Spread::PlusOne, w.money(field("芯寸法")) - w.money(field("左端部Ａ")) - w.money(field("右端部Ａ"))};
      break;
    case S2:
      if (shape == "B") return {Spread::Same, l2};
      if (indep) return {Spread::Double, (l1 - l2) / kTwo};
      break;
    case L1:
      if (shape.empty() || isOneOf(shape, {"A", "E"}) || beam) return {Spread::PlusOne, s1};
      if (isOneOf(shape, {"B", "C", "D"})) return {Spread::PlusOne, s1 - s2};
      if (shape == "F") return {Spread::PlusOne, s2};
      break;
    case L2:
      if (isOneOf(shape, {"B", "C", "D"})) return {Spread::Same, s2};
      if (shape == "F") return {Spread::Double, (s1 - s2) / kTwo};
      if (beam) return {Spread::PlusOne, s2};
      break;
  }
  return {};
}

// The counts of a group's first and second bar.
void counts(Group& g, Currency given, Currency pitch, const SpreadRule& rule) {
  // A count given on the row overrides the pitch. With two diameters it is halved and the larger
  // takes the odd bar: 7 gives Up(3.5) = 4 and W(3.5) = 3.
  if (given > kZero) {
    if (g.second) {
      g.a.count = Up(given / kTwo);
      g.b.count = W(given / kTwo);
    } else {
      g.a.count = given;
    }
    return;
  }
  // Leaves the counts as they were, and keeps a pitch of 0 out of the division below.
  if (pitch == kZero || rule.kind == Spread::None) return;
  // t is the number of spaces: 3.1 m at 200 mm is 15.5, so 16, and PlusOne makes 17 bars. Up looks
  // at the first decimal only, so 15.04 spaces stay 15.
  const Currency t = Up(rule.length / (pitch / kThousand));
  if (!g.second) {
    g.a.count = rule.kind == Spread::PlusOne ? t + kOne : rule.kind == Spread::Same ? t : t * 2;
    return;
  }
  switch (rule.kind) {
    case Spread::PlusOne:
      g.a.count = Up((t + kOne) / kTwo);
      g.b.count = W((t + kOne) / kTwo);
      break;
    case Spread::Same:
      g.a.count = Up(t / kTwo);
      g.b.count = W(t / kTwo);
      break;
    case Spread::Double:
      // Each of the two ends is split by itself and then doubled, so both get the same mix: t = 5
      // gives 3 × 2 = 6 and 2 × 2 = 4, together the 2 t = 10 of a single diameter.
      g.a.count = Up(t / kTwo) * 2;
      g.b.count = W(t / kTwo) * 2;
      break;
    case Spread::None:
      break;
  }
}

// The perimeter extra of each side group (step: the extra length 外周余長).
std::array<Currency, 4> perimeterExtra(const FoundationRun& run, const std::array<Group, 4>& groups) {
  const WorkRow& w = *run.row;
  const std::string extraText = w.text(field("外周余長１"));
  const std::string trimmed = shell::trimSpaces(extraText);
  const Currency second = w.money(field("外周余長２"));
  const auto number = shell::parseNumericText(trimmed);
  std::array<Currency, 4> out{};
  // Blank, zero or a number passing the field check is plain: millimetres plus 外周余長２, which is
  // added undivided, for all four groups alike (300 and 0.05 give 0.35). Other text is looked up
  // per group as an anchorage rule.
  const bool plain = trimmed.empty() || (number && *number == 0) ||
                     checks::Fld_NumChkNonZero(extraText, static_cast<int>(extraText.size()));
  if (plain) {
    const Currency v = trimmed.empty() ? kZero : Currency::fromDouble(number.value_or(0));
    out.fill(R2(v / kThousand + second));
    return out;
  }
  const auto& cache = common::settingsOr(run.anchorage);
  for (std::size_t k = 0; k < 4; ++k) {
    // The looked-up length depends on the first bar's diameter and material, so the groups must be
    // filled before this call. The clamp fits the diameter to the byte passed on; a bare cast
    // would turn 256 into 0.
    const Bar& a = groups[k].a;
    const float len = shell::lookups::Teichaku_Len2(cache, extraText, static_cast<std::uint8_t>(std::clamp(a.diameter, 0, 255)),
                                                     w.text(field("コンクリート強度")), a.material);
    // Each term is rounded before the sum, while the plain branch rounds the sum once: 0.304 and
    // 0.003 give 0.30 here and 0.31 there.
    out[k] = R2(Currency::fromDouble(static_cast<double>(len))) + R2(second);
  }
  return out;
}

}  // namespace

// The steps build on each other: diameters decide perimeter extras and hooks, length plus
// anchorage decides joints, and the counts must stand before perimeter bars are taken off them.
// run.row must point to a row, and for a beam run.ends must already be filled, since its lengths
// and end anchorages come from there.
void Kiso_Base(FoundationRun& run) {
  const WorkRow& w = *run.row;
  const std::string shape = shell::trimSpaces(w.text(field("形状コード")));
  const Currency s1 = w.money(field("断面短辺１")), s2 = w.money(field("断面短辺２"));
  const Currency l1 = w.money(field("断面長辺１")), l2 = w.money(field("断面長辺２"));
  const Currency core = w.money(field("芯寸法"));
  const EndValues& e = run.ends;
  const bool standardShape = shape.empty() || isOneOf(shape, {"A", "B", "C", "D", "E", "F"});
  const bool beam = isOneOf(shape, {"G", "H", "I", "J"});
  const bool beamGH = shape == "G" || shape == "H";

  // Bars: the larger diameter first; on equal diameters the second pair.
  std::array<Group, 4> groups;
  for (std::size_t k = 0; k < 4; ++k) {
    const SideColumns& c = kSides[k];
    Group& g = groups[k];
    const int d1 = static_cast<int>(w.integer(c.diameter1)), d2 = static_cast<int>(w.integer(c.diameter2));
    const bool firstPair = d1 > d2;
    g.a.material = w.text(firstPair ? c.material1 : c.material2);
    g.a.diameter = firstPair ? d1 : d2;
    g.b.material = w.text(firstPair ? c.material2 : c.material1);
    g.b.diameter = firstPair ? d2 : d1;
    // A lone diameter lands in a whichever pair holds it. Two equal diameters still make two bars,
    // and the count is split between them.
    g.second = g.b.diameter != 0;
    g.a.item = g.b.item = g.perimeter.item = k < 2 ? 1 : 2;
  }
  Bar diag1, diag2;
  diag1.item = diag2.item = 3;
  diag1.material = w.text(field("ベース１斜筋材種"));
  diag1.diameter = static_cast<int>(w.integer(field("ベース１斜筋径")));
  diag2.material = w.text(field("ベース２斜筋材種"));
  diag2.diameter = static_cast<int>(w.integer(field("ベース２斜筋径")));

  // Lengths.
  std::array<Currency, 4> len{};
  Currency diag;
  if (shape.empty()) {
    len = {s1, kZero, l1, kZero};
    diag = R2d(root(dbl(s1), dbl(l1)));
  } else if (shape == "A") {
    // Bars in a triangle run from full length to nothing, so half the side is their mean. The
    // diagonal is half the height over the sloping edge: sides 3 and 4 give 3 × 4 / 5 / 2 = 1.2.
    // The test of h avoids a division by 0.
    len = {s1 / kTwo, kZero, l1 / kTwo, kZero};
    const double h = root(dbl(s1), dbl(l1));
    diag = h == 0 ? kZero : R2d(dbl(s1) * dbl(l1) / h / 2);
  } else if (shape == "B") {
    // Base 2 bars end on the cut edge and take their mean length: with s1 2.0 and s2 1.0 they run
    // from 2.0 down to 1.0, hence 2.0 - 1.0 / 2 = 1.5.
    len = {s1, s1 - s2 / kTwo, l1, l1 - l2 / kTwo};
  } else if (shape == "C") {
    len = {s1, s1 - s2 / kTwo, l1, (l1 + l2) / kTwo};
  } else if (shape == "D") {
    len = {s1, s1 - s2 / kTwo, l1 - l2 / kTwo, (l1 + l2) / kTwo};
    diag = s1;
  } else if (shape == "E") {
    len = {s1, s1 / kTwo, (l1 + l2) / kTwo, kZero};
    diag = R2d(root(dbl(s1) / 2, dbl(l1 + l2) / 2));
  } else if (shape == "F") {
    len = {s1, (s1 + s2) / kTwo, l1, (l1 + l2) / kTwo};
    diag = R2d(root(dbl(s1 + s2) / 2, dbl(l1 + l2) / 2));
  } else if (beamGH) {
    len = {s1, kZero, e.leftA + core + e.rightA, core - e.leftB - e.rightB};
  } else if (shape == "I" || shape == "J") {
    len = {s1, kZero, e.leftA + core + e.rightA, kZero};
  }
  for (std::size_t k = 0; k < 4; ++k) groups[k].a.length = groups[k].b.length = groups[k].perimeter.length = R2(len[k]);
  diag1.length = diag2.length = R2(diag);

  // Perimeter extra of each group.
  const std::array<Currency, 4> extra = perimeterExtra(run, groups);
  for (std::size_t k = 0; k < 4; ++k) {
    Bar& p = groups[k].perimeter;
    p.material = groups[k].a.material;
    p.diameter = groups[k].a.diameter;
    p.left = extra[k];
    // With the flag at 0 only one end carries the extra. The sum also decides further down whether
    // perimeter bars are counted.
    p.right = run.settings.perimeterFlag != 0 ? extra[k] : kZero;
    p.anchorage = p.left + p.right;
  }

  // Anchorage of the bars.
  const std::int64_t hookType = run.standard("ベースフックタイプ");
  const std::int64_t hookUpturn = run.standard("ベースフック立上り");
  const Currency upturn2 = R2(w.money(field("端部ベース長さ２")));
  // a is the sum of both ends: 0.3 from the work group and 0.05 from 端部ベース長さ２ give 0.7, and a hook
  // of 0.2 per end makes it 1.1 when hookUpturn is 1. Without an upturn hookType decides instead.
  // Diameters up to 13 get no hook either way.
  auto upturnRule = [&](Bar& bar) {
    Currency a = workGroupLength(run, kUpturn, bar.material, bar.diameter) * 2 + upturn2 * 2;
    if (a != kZero) {
      if (hookUpturn == 1 && bar.diameter > 13) a = a + Kiso_HookLen(run, bar.material, bar.diameter) * 2;
    } else if (hookType == 1 && bar.diameter > 13) {
      a = Kiso_HookLen(run, bar.material, bar.diameter) * 2;
    }
    bar.left = bar.right = a / kTwo;
    bar.anchorage = a;
  };
  const std::string leftType = shell::trimSpaces(w.text(field("左端部タイプ")));
  const std::string rightType = shell::trimSpaces(w.text(field("右端部タイプ")));
  if (standardShape) {
    for (Group& g : groups) {
      upturnRule(g.a);
      upturnRule(g.b);
    }
    upturnRule(diag1);
    upturnRule(diag2);
  } else if (beam) {
    upturnRule(groups[S1].a);
    upturnRule(groups[S1].b);
    // The long bars of a beam are judged end by end, so left and right may differ; an end type
    // other than D, E or F adds nothing.
    auto endHook = [&](const Bar& bar, const std::string& type) {
      return isOneOf(type, {"D", "E", "F"}) && hookType == 1 && bar.diameter > 13 ? Kiso_HookLen(run, bar.material, bar.diameter)
                                                                            : kZero;
    };
    for (Bar* bar : {&groups[L1].a, &groups[L1].b}) {
      bar->left = endHook(*bar, leftType);
      bar->right = endHook(*bar, rightType);
      bar->anchorage = bar->left + bar->right;
    }
    if (beamGH) {
      // Without a base 2 length the standards are not consulted and D and E ends get 0; C and F
      // ends still take their values from run.ends.
      const bool underBeam = groups[L2].a.length > kZero;
      for (Bar* bar : {&groups[L2].a, &groups[L2].b}) {
        const Currency u = underBeam ? standardGroupLength(run, "ベース梁下定着", bar->material, bar->diameter) : kZero;
        auto end = [&](const std::string& type, Currency b, Currency a) {
          if (type == "C") return b;
          if (type == "D" || type == "E") return u;
          if (type == "F") return a;
          return kZero;
        };
        bar->left = end(leftType, e.leftB, e.leftA);
        bar->right = end(rightType, e.rightB, e.rightA);
        bar->anchorage = bar->left + bar->right;
      }
    }
  }

  // Joints. A perimeter bar with joints of its own takes the joint group's length even when its
  // first bar has none.
  auto joints = [&](Bar& bar, const Bar& lengthOf) {
    // Joints are counted on the whole bar with its anchorage, so the anchorage must be final by
    // now. Without a standards row the joint length stays 0 even where joints are counted.
    bar.joints = jointCount(run, bar.diameter, lengthOf.length + bar.anchorage);
    bar.jointLength = bar.joints > kZero && run.hasStandards()
                          ? standardGroupLength(run, "ベース継手", bar.material, bar.diameter)
                          : kZero;
  };
  for (Group& g : groups) {
    joints(g.a, g.a);
    joints(g.b, g.b);
    joints(g.perimeter, g.a);
  }
  joints(diag1, diag1);
  joints(diag2, diag2);

  // Counts.
  for (std::size_t k = 0; k < 4; ++k)
    counts(groups[k], w.money(kSides[k].count), w.money(kSides[k].pitch), spread(static_cast<int>(k), shape, w));
  diag1.count = w.money(field("ベース１斜筋本数"));
  diag2.count = w.money(field("ベース２斜筋本数"));

  // Perimeter bars, when the short side of base 1 has a perimeter extra.
  if (groups[S1].perimeter.anchorage > kZero) {
    // Shape A and the beams keep the zeros and so get no perimeter bars. For C to F the short side
    // of base 1 has 0 itself, yet its extra still decides for the other groups.
    std::array<int, 4> n{};
    if (shape.empty()) n = {2, 0, 2, 0};
    else if (shape == "B") n = {1, 1, 1, 1};
    else if (shape == "C" || shape == "D") n = {0, 2, 1, 1};
    else if (shape == "E") n = {0, 2, 2, 0};
    else if (shape == "F") n = {0, 2, 0, 2};
    for (std::size_t k = 0; k < 4; ++k) {
      const Currency pc = Currency::fromInt(n[k]);
      groups[k].perimeter.count = pc;
      // Perimeter bars replace bars of the larger diameter instead of adding to them: 16 less 2
      // leaves 14. The floor at 0 prevents a negative count, and b is not reduced.
      groups[k].a.count = std::max(kZero, groups[k].a.count - pc);
    }
  }

  // Nothing is filtered here: bars with a zero length or count are passed on too.
  for (const Group& g : groups) {
    Kiso_TekkinIns(run, g.a);
    Kiso_TekkinIns(run, g.perimeter);
    Kiso_TekkinIns(run, g.b);
  }
  Kiso_TekkinIns(run, diag1);
  Kiso_TekkinIns(run, diag2);
}

}  // namespace estimator::calc::foundation
