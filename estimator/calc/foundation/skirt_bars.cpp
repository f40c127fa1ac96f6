// The skirt bars (ハカマ筋: across the footing, turned up at both faces) and the skirt
// reinforcing bars, both in four groups: 1 and 2 on the short side, 3 and 4 on the long side.
#include <algorithm>

#include "estimator/calc/foundation/bar_math.h"
#include "estimator/calc/foundation/foundation_steps.h"

namespace estimator::calc::foundation {

using namespace math;

namespace {

// The members stand in the order type, symbol, multiple, length, which workGroupLength relies on
// to pick a column. field() runs at compile time, so a misspelt name does not build.
constexpr WorkGroup kBaseEnd{field("端部ベースタイプ"), field("端部ベース記号"), field("端部ベース径倍"), field("端部ベース長さ")};
constexpr WorkGroup kAnchor{field("ハカマ定着タイプ"), field("ハカマ定着記号"), field("ハカマ定着径倍"), field("ハカマ定着長さ")};
constexpr WorkGroup kBend{field("ハカマ曲げタイプ"), field("ハカマ曲げ記号"), field("ハカマ曲げ径倍"), field("ハカマ曲げ長さ")};

// An empty shape code counts as known: it is the standard footing, flat or sloped.
bool known(const std::string& shape) {
  return shape.empty() || isOneOf(shape, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"});
}

// What the skirt bars and their reinforcing bars share of one work row.
struct Skirt {
  // A reference to the current work row, not a copy, so a Skirt must not outlive that row.
  const WorkRow& w;
  std::string shape;
  Currency s1, s2, l1, l2, h1, h2, h3, core;
  std::string ms, ml;
  int ds = 0, dl = 0;
  // The r values shorten the turned-up legs, the a values are anchorages and the b values bends; s
  // and l stand for short and long side. Those not filled by the constructor stay 0, and the
  // formulas use them without further tests.
  Currency rs, rl, as, al, bs, bl;
  Currency run;  // the long side of a beam: 芯寸法 + the end values C

  Skirt(const FoundationRun& r, bool longReduction) : w(*r.row) {
    shape = shell::trimSpaces(w.text(field("形状コード")));
    s1 = w.money(field("断面短辺１"));
    s2 = w.money(field("断面短辺２"));
    l1 = w.money(field("断面長辺１"));
    l2 = w.money(field("断面長辺２"));
    h1 = w.money(field("断面高さ１"));
    h2 = w.money(field("断面高さ２"));
    h3 = w.money(field("断面高さ３"));
    core = w.money(field("芯寸法"));
    ms = w.text(field("ハカマ短辺材種"));
    ds = static_cast<int>(w.integer(field("ハカマ短辺径")));
    ml = w.text(field("ハカマ長辺材種"));
    dl = static_cast<int>(w.integer(field("ハカマ長辺径")));
    // The reduction is worked out from the base bars' material and diameter, not from the skirt's
    // own.
    if (shell::trimSpaces(w.text(field("ハカマ減指示"))) == "1") {
      rs = typed(r, kBaseEnd, field("端部ベース長さ２"), w.text(field("ベース１短辺材種１")),
                 static_cast<int>(w.integer(field("ベース１短辺径１"))));
      // The reinforcing pass asks for no long-side reduction, so rl stays 0 there.
      if (longReduction)
        rl = typed(r, kBaseEnd, field("端部ベース長さ２"), w.text(field("ベース１長辺材種１")),
                   static_cast<int>(w.integer(field("ベース１長辺径１"))));
    }
    if (shape == "I" || shape == "J") {
      as = typed(r, kAnchor, field("ハカマ定着長さ２"), ms, ds);
      al = typed(r, kAnchor, field("ハカマ定着長さ２"), ml, dl);
    }
    bs = typed(r, kBend, field("ハカマ曲げ長さ２"), ms, ds);
    bl = typed(r, kBend, field("ハカマ曲げ長さ２"), ml, dl);
    run = core + r.ends.leftC + r.ends.rightC;
  }

  // A typed length of the work row plus its second length (added whatever the type).
  Currency typed(const FoundationRun& r, const WorkGroup& g, std::size_t second, const std::string& m, int d) const {
    // The second length counts even if the group itself gives 0: type 0 with a second length of
    // 0.15 yields 0.15.
    return workGroupLength(r, g, m, d) + R2(w.money(second));
  }

  // Group 1 of a beam (G–J): its legs over the footing part.
  Currency beamShortLength() const {
    // The sloped leg over the haunch, with rise l1 and run half the width difference. With l1 0.4,
    // s1 1.0 and s2 0.4 its sides are 0.4 and 0.3, so it measures 0.5.
    const Currency q = hyp(l1, (s1 - s2) / kTwo);
    const bool noHeights = h1 == kZero && h2 == kZero;
    // Full width plus two legs: s1 1.0, h1 0.8, h2 0.3 and rs 0.1 give 1.0 + 0.4 × 2 = 1.8.
    if (shape == "G") return s1 + (h1 - rs - h2) * 2;
    if (shape == "H") return s2 + ((h1 - rs - h2 - l1) + q) * 2;
    if (shape == "I") {
      // With an anchorage the length is one side only, the overhang and one leg; without it the
      // bar crosses the whole footing. For s1 1.0, s2 0.4, h3 0.5 and rs 0 that is 0.8 against
      // 2.0. The callers set 2 places for the anchored case to cover both sides.
      if (noHeights) return as != kZero ? (s1 - s2) / kTwo + (h3 - rs) : s1 + (h3 - rs) * 2;
      return as != kZero ? (s1 - s2) / kTwo + (h1 - rs) - h2 : s1 + (h1 - rs - h2) * 2;
    }
    // J follows the same split as I, with the sloped leg q in place of the flat overhang.
    if (shape == "J") {
      if (noHeights) return as != kZero ? q + (h3 - rs) : s2 + ((h3 - rs) + q) * 2;
      return as != kZero ? q + (h1 - rs) - h2 - l1 : s2 + ((h1 - rs - h2 - l1) + q) * 2;
    }
    return kZero;
  }

  // The end lengths of a group: total, left, right.
  void ends(Bar& bar, bool shortSide) const {
    const Currency b = shortSide ? bs : bl;
    const Currency a = shortSide ? as : al;
    auto set = [&](Currency total, Currency left, Currency right) {
      bar.anchorage = total;
      bar.left = left;
      bar.right = right;
    };
    if (!known(shape)) return;
    if (shape == "I" || shape == "J") {
      // On the short side an anchored piece has its anchorage left and its bend right: 0.5 and 0.2
      // give a total of 0.7. Without anchorage both ends are bent. The long side takes two bends,
      // and its anchorage is only tested, never added.
      if (shortSide) {
        if (b > kZero && a > kZero)
          set(a + b, a, b);
        else if (b > kZero && a == kZero)
          set(b * 2, b, b);
        else if (b == kZero && a > kZero)
          set(a, a, kZero);
      } else if (b > kZero && a >= kZero) {
        set(b * 2, b, b);
      }
      return;
    }
    if (b > kZero) set(b * 2, b, b);
  }

  // Joints of a group by the joint rule on its length and end lengths; one joint's length from
  // the skirt joint group of the standards.
  void joints(const FoundationRun& r, Bar& bar) const {
    // The joint count depends on the anchorage, so ends() must have run on this bar first.
    bar.joints = jointCount(r, bar.diameter, bar.length + bar.anchorage);
    bar.jointLength = bar.joints > kZero && r.hasStandards()
                          ? standardGroupLength(r, "ハカマ継手", bar.material, bar.diameter)
                          : kZero;
  }

  // Groups 1 and 2 share the short-side bar and 3 and 4 the long-side bar. Length, end lengths,
  // joints and count are left to the caller; places keeps its initial value unless the caller
  // changes it.
  std::array<Bar, 4> bars(int shortItem, int longItem) const {
    std::array<Bar, 4> g;
    for (std::size_t k = 0; k < 4; ++k) {
      const bool shortSide = k < 2;
      g[k].item = shortSide ? shortItem : longItem;
      g[k].material = shortSide ? ms : ml;
      g[k].diameter = shortSide ? ds : dl;
    }
    return g;
  }
};

}  // namespace

void Kiso_Hakama(FoundationRun& run) {
  const Skirt k(run, true);
  const WorkRow& w = k.w;
  const std::string& shape = k.shape;
  const Currency s1 = k.s1, s2 = k.s2, l1 = k.l1, l2 = k.l2, h1 = k.h1, h2 = k.h2, rs = k.rs, rl = k.rl;
  std::array<Bar, 4> g = k.bars(4, 5);

  // Lengths.
  const Currency hs = (h1 - rs) * 2, hl = (h1 - rl) * 2;
  // The entries follow the groups 1 to 4. A zero length without end lengths yields no row, which
  // is how a shape leaves a group out.
  std::array<Currency, 4> len{};
  if (shape.empty() && h2 == kZero) {
    len = {s1 + hs, kZero, l1 + hl, kZero};
  } else if (shape.empty()) {
    // Group 1 crosses the flat top and both full slopes; group 2 lies in the sloped border, so it
    // takes the mean width and half the slope. With s1 2.0, s2 1.2, h1 0.7, h2 0.3 and rs 0, ks is
    // 0.5 and the lengths are 3.0 and 2.9.
    const Currency ks = hyp(h2, (s1 - s2) / kTwo), kl = hyp(h2, (l1 - l2) / kTwo);
    len = {s2 + ((h1 - rs - h2) + ks) * 2, (s1 + s2) / kTwo + ((h1 - rs - h2) + ks / kTwo) * 2,
           l2 + ((h1 - rl - h2) + kl) * 2, (l1 + l2) / kTwo + ((h1 - rl - h2) + kl / kTwo) * 2};
  } else if (shape == "A") {
    len = {s1 / kTwo + hs, kZero, l1 / kTwo + hl, kZero};
  } else if (shape == "B") {
    // Group 2 uses the mean length across the cut corner: s1 2.0 and s2 0.8 run from 2.0 down to
    // 1.2, so s1 - s2 / 2 = 1.6. The shapes below average their cut sides likewise.
    len = {s1 + hs, s1 - s2 / kTwo + hs, l1 + hl, l1 - l2 / kTwo + hl};
  } else if (shape == "C") {
    len = {s1 + hs, s1 - s2 / kTwo + hs, l1 + hl, (l1 + l2) / kTwo + hl};
  } else if (shape == "D") {
    len = {s1 + hs, s1 - s2 / kTwo + hs, l1 - l2 / kTwo + hl, (l1 + l2) / kTwo + hl};
  } else if (shape == "E") {
    len = {s1 + hs, s1 / kTwo + hs, (l1 + l2) / kTwo + hl, (l1 + l2) / kTwo + hl};
  } else if (shape == "F") {
    len = {s1 + hs, (s1 + s2) / kTwo + hs, l1 + hl, (l1 + l2) / kTwo + hl};
  } else if (isOneOf(shape, {"G", "H", "I", "J"})) {
    len = {k.beamShortLength(), kZero, k.run, kZero};
  }
  for (std::size_t i = 0; i < 4; ++i) {
    // Length, then end lengths, then joints: each step reads what the one before has stored.
    g[i].length = len[i];
    k.ends(g[i], i < 2);
    k.joints(run, g[i]);
  }

  // Counts: a given count wins over the pitch.
  const bool sloped = shape.empty() && h2 > kZero;
  // Bars of one side are spaced along the other, so the short-side counts divide l values and the
  // long-side counts s values.
  auto side = [&](std::size_t first, std::size_t given, std::size_t pitch, bool shortSide) {
    const Currency n = w.money(given);
    if (n > kZero) {
      g[first].count = n;
      // A given count is repeated for group 2 only on a sloped footing; other shapes put the whole
      // count in group 1.
      g[first + 1].count = sloped ? n : kZero;
      return;
    }
    // Leaves before the division below when there is neither count nor pitch.
    if (w.money(pitch) == kZero) return;
    const Currency p = w.money(pitch) / kThousand;
    auto up = [&](Currency v) { return Up(v / p); };
    Currency c1, c2;
    const Currency halfL = (l1 - l2) / kTwo, halfS = (s1 - s2) / kTwo;
    if ((shape.empty() && h2 == kZero) || shape == "A") {
      c1 = shortSide ? up(l1) - kOne : up(s1) - kOne;
    } else if (shape.empty()) {
      // The flat zone keeps both its edge bars (+1) and each border leaves its two out (-1), so no
      // edge counts twice. With l1 3.0, l2 1.8 and pitch 200 the quotients 9 and 3 give 10 and (3
      // - 1) × 2 = 4, together 14.
      c1 = shortSide ? up(l2) + kOne : up(s2) + kOne;
      c2 = shortSide ? (up(halfL) - kOne) * 2 : (up(halfS) - kOne) * 2;
    } else if (shape == "B") {
      // The shared edge bar belongs to group 1, so only group 2 takes 1 off.
      c1 = shortSide ? up(l1 - l2) : up(s1 - s2);
      c2 = shortSide ? up(l2) - kOne : up(s2) - kOne;
    } else if (shape == "C" || shape == "D") {
      c1 = shortSide ? up(l2) + kOne : up(s1 - s2);
      c2 = shortSide ? (up(halfL) - kOne) * 2 : up(s2) - kOne;
    } else if (shape == "E") {
      c1 = shortSide ? up(l2) + kOne : up(s1) - kOne;
      c2 = shortSide ? (up(halfL) - kOne) * 2 : up(s1) - kOne;
    } else if (shape == "F") {
      c1 = shortSide ? up(l2) + kOne : up(s2) + kOne;
      c2 = shortSide ? (up(halfL) - kOne) * 2 : (up(halfS) - kOne) * 2;
    } else if (isOneOf(shape, {"G", "H", "I", "J"})) {
      if (shortSide) {
        // The absolute value is needed because buildWorkRow stores Ａ as a negative length for an F
        // end but half the neighbour's width for D and E. A core of 6.0 with ends 0.5 and -0.3
        // spreads the bars over 6.8.
        auto reach = [&](std::size_t type, std::size_t a) {
          return shell::trimSpaces(w.text(type)) == "C" ? kZero : std::max(w.money(a), -w.money(a));
        };
        c1 = up(k.core + reach(field("左端部タイプ"), field("左端部Ａ")) + reach(field("右端部タイプ"), field("右端部Ａ"))) - kOne;
      } else {
        c1 = up(s1) - kOne;
      }
    }
    g[first].count = c1;
    g[first + 1].count = c2;
  };
  side(0, field("ハカマ短辺本数"), field("ハカマ短辺ピッチ"), true);
  side(2, field("ハカマ長辺本数"), field("ハカマ長辺ピッチ"), false);

  // Places.
  if (!known(shape)) {
    // Zero places make the quantity 0, so an unknown shape writes no rows.
    for (Bar& b : g) b.places = 0;
  } else if (shape == "I" || shape == "J") {
    // The anchored length covers one side of the beam, hence two places.
    g[0].places = k.as != kZero ? 2 : 1;
    g[1].places = 0;
    g[3].places = 0;
  }
  for (const Bar& b : g) Kiso_TekkinIns(run, b);
}

void Kiso_HakamaHokyo(FoundationRun& run) {
  // Type 2 in the standards switches the skirt reinforcing bars off altogether.
  if (run.standard("ハカマ補強タイプ") == 2) return;
  const Skirt k(run, false);
  const std::string& shape = k.shape;
  const Currency s1 = k.s1, s2 = k.s2, l1 = k.l1, l2 = k.l2, h1 = k.h1, h2 = k.h2, rs = k.rs;
  std::array<Bar, 4> g = k.bars(6, 7);

  const Currency hs = (h1 - rs) * 2;
  // Lengths and counts both start at 0, so an unknown shape falls through and writes nothing.
  std::array<Currency, 4> len{};
  std::array<int, 4> n{};
  if (shape.empty()) {
    // On a sloped footing the legs rise only to the foot of the slope, h1 - h2.
    len = {h2 == kZero ? s1 + hs : s1 + (h1 - rs - h2) * 2, kZero, l1, kZero};
    n = {2, 0, 2, 0};
  } else if (shape == "A") {
    len = {s1 + hs, held(root(dbl(s1), dbl(l1)) + dbl(h1 - rs)), l1, l1};
    // The counts are fixed by shape. Group 4 has a length here but count 0, so it gives no row;
    // group 2 of C and D is dropped the same way.
    n = {1, 1, 1, 0};
  } else if (shape == "B") {
    len = {s1 + hs, held(root(dbl(s2), dbl(l1 - l2) / 2) + dbl(s1 - s2 + hs)), l1, l1 - l2};
    n = {1, 1, 1, 1};
  } else if (shape == "C") {
    const Currency one = held(root(dbl(s2), dbl(l2)) + dbl(s1 - s2 + hs));
    len = {one, one, l1, l2};
    n = {2, 0, 1, 1};
  } else if (shape == "D") {
    const Currency one = held(root(dbl(s1 - s2), dbl(l2) / 2) + root(dbl(s2), dbl(l1 - l2) / 2) + dbl(hs));
    len = {one, one, l1 - l2, l2};
    n = {2, 0, 1, 1};
  } else if (shape == "E") {
    len = {held(root(dbl(s1) / 2, dbl(l1 - l2) / 2) * 2 + dbl(hs)), kZero, l2, kZero};
    n = {2, 0, 2, 0};
  } else if (shape == "F") {
    len = {held((root(dbl(s1 - s2) / 2, dbl(l1 - l2) / 2) + dbl(h1 - rs)) * 2 + dbl(s2)), kZero, l2, kZero};
    n = {2, 0, 2, 0};
  } else if (isOneOf(shape, {"G", "H", "I", "J"})) {
    // Beams reuse the lengths of the main skirt bars, two bars for each side.
    len = {k.beamShortLength(), kZero, k.run, kZero};
    n = {2, 0, 2, 0};
  }
  for (std::size_t i = 0; i < 4; ++i) {
    g[i].length = len[i];
    k.ends(g[i], i < 2);
    k.joints(run, g[i]);
    g[i].count = Currency::fromInt(n[i]);
  }
  // As in Kiso_Hakama, an anchored short bar is one of two pieces. Group 2 has count 0 for these
  // shapes, so its places do not matter.
  if (shape == "I" || shape == "J") g[0].places = g[1].places = k.as > kZero ? 2 : 1;
  for (const Bar& b : g) Kiso_TekkinIns(run, b);
}

}  // namespace estimator::calc::foundation
