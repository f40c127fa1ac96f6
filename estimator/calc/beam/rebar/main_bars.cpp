// Main bars of a span: the joint rule of the member kind, the runs of a layer, the pieces of a
// run with their end treatments (anchorage, continuation, extra lengths, cantilever bends,
// plates), column-width additions, and the precast-column anchorage.
#include <algorithm>
#include <cstdio>

#include "estimator/calc/beam/rebar/rebar_pass.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/chars.h"

namespace estimator::calc::beam::rebar {

using result::marume;

namespace {

// Positions 1, 2 and 5 are top, 3, 4 and 6 bottom. The first layers are 1 and 4, which the
// column-width and extra-length rules treat apart. Any other position is neither, and the length
// methods return zero or nothing for it.
bool isTop(int position) { return position == 1 || position == 2 || position == 5; }
bool isBottom(int position) { return position == 3 || position == 4 || position == 6; }
bool validPosition(int position) { return isTop(position) || isBottom(position); }

std::string trimmedKind(const std::string& kind) { return shell::trimSpaces(kind); }

}  // namespace

// ---- joint rule ---------------------------------------------------------------------------

void RebarPass::TsugiteKisoku_Set() {
  // Kinds are compared here without padding, while other methods in this file compare the padded
  // "G " and "B ". A new comparison has to use the form that matches its operand.
  const std::string k = trimmedKind(kind());
  if (k == "FG") TsugiteKisoku = TsugiteKisokuFG;
  else if (k == "FB") TsugiteKisoku = run.standards.jointRule(BeamKind::FoundationBeam);
  else if (k == "G") TsugiteKisoku = run.standards.jointRule(BeamKind::Girder);
  else if (k == "B") TsugiteKisoku = run.standards.jointRule(BeamKind::Beam);
  // any other kind keeps the rule of the span before
}

// ---- runs ---------------------------------------------------------------------------------

namespace {

// The five marks run from left to right: continuation past the left support, left end, centre,
// right end, continuation past the right support. The leftmost is the highest bit, so 0b11110
// continues on the left, is anchored on the right and gives 2. A combination without a pattern
// gives 0, and Shukin_Runs then writes no bar.
int runCode(const std::array<bool, 5>& m, bool freeEnd) {
  const int key = (m[0] ? 16 : 0) | (m[1] ? 8 : 0) | (m[2] ? 4 : 0) | (m[3] ? 2 : 0) | (m[4] ? 1 : 0);
  if (!freeEnd) {
    switch (key) {
      case 0b01110: return 1;
      case 0b11110: return 2;
      case 0b01111: return 3;
      case 0b11111: return 4;
      case 0b01000: return 5;
      case 0b00010: return 6;
      case 0b01100: return 7;
      case 0b00110: return 8;
      case 0b11000: return 9;
      case 0b00011: return 10;
      case 0b11100: return 11;
      case 0b00111: return 12;
      case 0b00100: return 13;
      // Patterns 14 to 17 have bars at both ends but none at the centre; Syukin_Keisan splits them
      // into two pieces.
      case 0b11011: return 14;
      case 0b11010: return 15;
      case 0b01011: return 16;
      case 0b01010: return 17;
      default: return 0;
    }
  }
  // With a free end, runs that include the centre take 31 to 34 and have the full clear length.
  // Runs at one end alone take 35 to 38 and are cut short.
  switch (key) {
    case 0b01100: return 31;
    case 0b00110: return 32;
    case 0b11100: return 33;
    case 0b00111: return 34;
    case 0b01000: return 35;
    case 0b00010: return 36;
    case 0b11000: return 37;
    case 0b00011: return 38;
    default: return 0;
  }
}

}  // namespace


// Peels the bar counts of a layer into runs, each time taking the smallest positive count from all
// points still marked. Counts 0, 4, 2, 4, 0 first give 2 bars of pattern 1 (ends and centre),
// which leaves 0, 2, 0, 2, 0, and then 2 bars of pattern 17 (both ends without the centre).
void RebarPass::Shukin_Runs(const std::string& grade, int diameter, int position, std::array<int, 5> v) {
  // Bars can continue past a support only if the span has bars at that end, so a continuation
  // count without them is cleared. The loop repeats this after each run; its condition does not
  // look at the two continuation counts.
  if (v[1] == 0) v[0] = 0;
  if (v[3] == 0) v[4] = 0;
  std::array<bool, 5> marks{true, true, true, true, true};
  const bool freeEnd = endType(true) == "F" || endType(false) == "F";
  while (v[1] > 0 || v[2] > 0 || v[3] > 0) {
    // The start value also caps a run at 99 bars: 120 bars all through are passed on as 99 and
    // then 21.
    int t = 99;
    for (std::size_t i = 0; i < 5; ++i)
      if (v[i] > 0 && !(i == 0 && v[0] < 1)) t = std::min(t, v[i]);
    for (std::size_t i = 0; i < 5; ++i) {
      // A point that cannot supply the run loses its mark for good. Later runs therefore cover the
      // same points or fewer, and each pass brings at least one count to zero, which ends the
      // loop.
      if (marks[i] && v[i] >= t) {
        v[i] -= t;
      } else {
        v[i] = 0;
        marks[i] = false;
      }
    }
    const std::array<bool, 5> run = marks;
    if (v[1] == 0) v[0] = 0;
    if (v[3] == 0) v[4] = 0;
    const int code = runCode(run, freeEnd);
    if (code != 0) Syukin_Keisan(grade, diameter, code, position, t);
  }
}

// ---- column-width addition, extra lengths, cantilever lengths -----------------------------

Currency RebarPass::HashiraHaba_Kasan(char end, int position, int pattern) const {
  const Currency lineLeft = run.tori.value(HariTori::field("左端部記号寸法"));
  const Currency lineRight = run.tori.value(HariTori::field("右端部記号寸法"));
  // One end with a width on the line is enough to go on; the other end can still come out as zero
  // below.
  if (!(lineLeft > Currency()) && !(lineRight > Currency())) return Currency();
  const bool first = spanNo() == 1, last = spanNo() == spanCount();
  // Normally the addition is made only at the two outermost supports of the line. Setting 1
  // extends it to the inner supports, for "G " alone.
  const bool everyEnd = kind() == "G " && beamStandards.integer("最上階水平定着タイプ") == 1;
  if (!everyEnd && !((end == 'A' && first) || (end == 'B' && last))) return Currency();
  // These patterns are the full-length ones with at least one anchored or cantilever end. Rules 3
  // and 4 limit the addition to them.
  const bool near = pattern == 1 || pattern == 2 || pattern == 3 || pattern == 31 || pattern == 32;
  const bool h22Rule = info.integer("L2以外柱巾加算対象") == 0 && tables.h22Flag != 0;
  const auto byRule = [near](std::int64_t rule, bool firstLayer) {
    switch (rule) {
      case 1: return true;
      case 2: return firstLayer;
      case 3: return near;
      case 4: return firstLayer && near;
      default: return false;
    }
  };
  // Stays false for kinds other than "FG" and "G ", so those get no column-width addition.
  bool add = false;
  if (kind() == "FG") {
    if (!isBottom(position)) return Currency();
    add = byRule(beamStandards.integer("柱巾FG"), position == 4);
    // The H22 rule overrides the setting in both directions: the first layer gets the addition
    // even under a rule that gives none, and the other layers lose it.
    if (h22Rule) add = position == 4;
    if (add && beamStandards.integer("柱巾底差") == 1) {
      // With this setting the addition also needs a geometry value below 0.1 at the same end. The
      // test comes after the H22 rule, so it can still cancel that.
      const Currency j = end == 'A' ? geometry().leftJ : geometry().rightJ;
      add = j < result::exact("0.1");
    }
  } else if (kind() == "G ") {
    if (!isTop(position)) return Currency();
    // A second storey on the line blocks the addition unless the setting is 2, or is 1 and both
    // storey codes are equal.
    if (run.tori.text(HariTori::field("階２")) != "  ") {
      const auto storeyRule = beamStandards.integer("大梁階倍タイプ");
      if (!(storeyRule == 2 || (storeyRule == 1 && run.kaiCode == run.kaiCode2))) return Currency();
    }
    add = byRule(beamStandards.integer("柱巾G"), position == 1);
    if (h22Rule) add = position == 1;
  }
  if (!add) return Currency();
  // The outermost supports use the width given on the line, the inner ones the support width of
  // the span.
  if (end == 'A') return first ? lineLeft : leftSupportWidth();
  return last ? lineRight : rightSupportWidth();
}

// Extra length of a bar cut near its end. The setting depends on beam class, top or bottom, layer
// and bar class; positions 5 and 6 share the second-layer settings with 2 and 3. Unknown classes
// or positions give zero.
Currency RebarPass::Yochou_Len(int position, int barClass, int d, const std::string& grade) const {
  if (barClass != 0 && barClass != 1) return Currency();
  std::string prefix;
  if (girder()) prefix = "大";
  else if (smallBeam()) prefix = "小";
  else return Currency();
  switch (position) {
    case 1: prefix += "上余長1"; break;
    case 2: case 5: prefix += "上余長2"; break;
    case 4: prefix += "下余長1"; break;
    case 3: case 6: prefix += "下余長2"; break;
    default: return Currency();
  }
  TeichakuSpec g = beamStandards.group(prefix + (barClass == 1 ? "異" : "丸"));
  g.mark = " ";  // a setting never contributes to an extra length
  return groupLength(g, d, grade);
}

// Counterpart of Yochou_Len for bars cut on the centre side: one setting for top and one for
// bottom, without regard to layer or bar class.
Currency RebarPass::YochouSe_Len(int position, int d, const std::string& grade) const {
  if (!validPosition(position)) return Currency();
  std::string prefix;
  if (girder()) prefix = "大";
  else if (smallBeam()) prefix = "小";
  else return Currency();
  TeichakuSpec g = beamStandards.group(prefix + (isTop(position) ? "上余長セ" : "下余長セ"));
  g.mark = " ";
  return groupLength(g, d, grade);
}

// Length of a cantilever bar that stops short of the free end, used for patterns 35 to 38 before
// any cut-off text is applied.
Currency RebarPass::KatamochiKin_Len(int position) const {
  const std::string k = trimmedKind(kind());
  std::string prefix;
  if (k == "FG") prefix = "片持基礎大梁";
  else if (k == "FB") prefix = "片持基礎小梁";
  else if (k == "G") prefix = "片持大梁";
  else if (k == "B") prefix = "片持小梁";
  else return Currency();
  if (!validPosition(position)) return Currency();
  prefix += isTop(position) ? "上端鉄筋長" : "下端鉄筋長";
  const std::string n1 = prefix + "１", n2 = prefix + "２";
  // A Null share is two thirds of the clear length; a denominator of 0 counts as 3, as a Null does.
  const std::int64_t a = beamStandards2.text(n1).empty() ? 2 : beamStandards2.integer(n1);
  std::int64_t b = beamStandards2.text(n2).empty() ? 3 : beamStandards2.integer(n2);
  if (b == 0) b = 3;
  // Multiplying before dividing leaves the division to the last step. With neither share set, a
  // clear length of 2.40 gives 2.40 × 2 / 3 = 1.60.
  return marume(clearLength() * a / Currency::fromInt(b), 2);
}

// ---- anchorage at an anchored end ---------------------------------------------------------

std::optional<Currency> RebarPass::SyukinTeityaku_Get(Currency columnWidth, int endKind, int position, Currency supportWidth,
                                                      int d, const std::string& grade) {
  // No value means that no rule applies, which mainBarPiece turns into a zero anchorage. The
  // column width is not included in the result; the caller adds it afterwards.
  if (!validPosition(position)) return std::nullopt;
  const bool top = isTop(position);
  const std::string k = kind();
  const std::string listCode = section().text(top ? HariDanmen::field("主筋定着上端") : HariDanmen::field("主筋定着下端"));
  const std::string listTail =
      section().text(top ? HariDanmen::field("主筋定着上端余長") : HariDanmen::field("主筋定着下端余長"));
  const bool hasList = !shell::trimSpaces(listCode).empty();
  // An anchorage text on the section replaces whatever the standards gave, including no value at
  // all, and the section's extra length is added to it.
  const auto override = [&](std::optional<Currency> v) -> std::optional<Currency> {
    if (!hasList) return v;
    return fromSingle(ListTeichaku_Len2(tables, listCode, d, strength(), grade, supportWidth)) + ListYochou_Len(listTail, d);
  };
  // The group name is put together from beam kind, top or bottom, and the end: 終 for the outer end
  // of the line, 水 for an inner support. "B " and "FB" have separate groups, while "G " and "FG"
  // share theirs.
  const auto group = [&](bool outer) {
    std::string prefix;
    if (k == "G " || k == "FG") prefix = top ? "大上定着" : "大下定着";
    else if (k == "B ") prefix = top ? "小上定着般" : "小下定着般";
    else if (k == "FB") prefix = top ? "小上定着地" : "小下定着地";
    return beamStandards.group(prefix + (outer ? "終" : "水"));
  };
  const auto l2 = [&](const TeichakuSpec& g) { return groupLength(g, d, grade); };
  const bool endKnown = endKind == 0 || endKind == 1;
  // When a column width will be added, the anchorage comes from the plain setting groups, and the
  // H22 comparison further down is not reached.
  if (columnWidth != Currency()) {
    if (k == "FG" || k == "B " || k == "FB" || (k == "G " && !top))
      return override(endKnown ? std::optional<Currency>(l2(group(endKind == 1))) : std::nullopt);
    // From here on only top bars of "G " remain, and their setting decides how the outer end is
    // anchored.
    if (k != "G ") return std::nullopt;
    switch (beamStandards.integer("最上定着終タイプ")) {
      case 1:
        return override(endKnown ? std::optional<Currency>(l2(group(endKind == 1))) : std::nullopt);
      case 2: {
        // The outer end gets five more diameters: 0.125 for a 25 mm bar. The sum is rounded once,
        // so the third decimal of the addition still counts; the section's extra length is added
        // after the rounding.
        if (endKind == 1) {
          const Currency five = Currency::fromDouble(5.0 * d / 1000.0);
          if (hasList)
            return marume(fromSingle(ListTeichaku_Len(tables, listCode, d, strength(), grade, supportWidth)) + five, 2) +
                   ListYochou_Len(listTail, d);
          return marume(fromSingle(TeichakuKijun_LenG(tables, group(true), d, grade, strength())) + five, 2);
        }
        if (endKind == 0) return override(l2(group(false)));
        return std::nullopt;
      }
      case 3:
        // The outer end takes the lap length of top bars here, and the section text does not
        // replace it.
        if (endKind == 1) return l2(beamStandards.group("大上継手"));
        if (endKind == 0) return override(l2(group(false)));
        return std::nullopt;
      default:
        return std::nullopt;
    }
  }
  std::optional<Currency> v;
  if ((k == "G " || k == "FG") && endKnown) {
    const TeichakuSpec g = group(endKind == 1);
    // The tail is a number of diameters: 10 on a 25 mm bar give 0.25. With a support of 0.80,
    // three quarters are 0.60, so that candidate becomes 0.85.
    const auto tail = Currency::fromDouble(shell::Marume(tables.h22Tail * d / 1000.0, 2, shell::kRoundHalfUp));
    const auto threeQuarters = marume(supportWidth * std::int64_t{3} / Currency::fromInt(4), 2);
    // Flag 0 uses the setting alone and 1 the 40-diameter length alone. Flag 2 takes the largest
    // of four candidates, and 3 does the same without the 40 diameters. Any other flag gives no
    // value, so only a section text can supply a length.
    switch (tables.h22Flag) {
      case 0: v = l2(g); break;
      case 1: v = Teichaku_40D(tables, d, strength()); break;
      case 2:
        v = Max_4(Teichaku_40D(tables, d, strength()), l2(g), threeQuarters + tail, H22_LaLen(tables, grade, d, strength()) + tail);
        break;
      case 3: v = Max_4(Currency(), l2(g), threeQuarters + tail, H22_LaLen(tables, grade, d, strength()) + tail); break;
      default: break;
    }
  } else if ((k == "B " || k == "FB") && endKnown) {
    v = l2(group(endKind == 1));
  }
  return override(v);
}

// ---- plates and precast columns -----------------------------------------------------------

Currency RebarPass::PlateHaba_Hidari(Currency x) const {
  // Width for plate anchorage, first positive value wins: the span's own entry, then the allowance
  // passed in (first span) or the support width of the preceding geometry entry, then the line's
  // general width, else zero. The span test also keeps the index from going below the first entry.
  const Currency own = spanRecord().value(HariSpan::field("プレ柱巾左"));
  if (own > Currency()) return own;
  if (spanNo() == 1) {
    if (x > Currency()) return x;
  } else if (run.geometry[run.span - 1].supportWidth > Currency()) {
    return run.geometry[run.span - 1].supportWidth;
  }
  const Currency line = run.tori.value(HariTori::field("梁間柱巾記号寸法"));
  return line > Currency() ? line : Currency();
}

Currency RebarPass::PlateHaba_Migi(Currency x) const {
  // Mirror of PlateHaba_Hidari: the last span falls back on the allowance, the others on their
  // right support width.
  const Currency own = spanRecord().value(HariSpan::field("プレ柱巾右"));
  if (own > Currency()) return own;
  if (spanNo() == spanCount()) {
    if (x > Currency()) return x;
  } else if (rightSupportWidth() > Currency()) {
    return rightSupportWidth();
  }
  const Currency line = run.tori.value(HariTori::field("梁間柱巾記号寸法"));
  return line > Currency() ? line : Currency();
}

Currency RebarPass::PlateTeichaku_Len(int terminal, int position, Currency width, int d, const std::string& grade) const {
  // The terminal is 1 at the outer end of the line and 0 at an inner support. Together with the
  // top-storey mark and the layer it selects the setting group.
  if ((terminal != 0 && terminal != 1) || !validPosition(position)) return Currency();
  const bool topmost = !shell::trimSpaces(run.tori.text(HariTori::field("プレ最上階指示"))).empty();
  const std::string prefix = std::string("プレ") + (topmost ? "最上" : "一般") + (terminal == 1 ? "終" : "水") +
                             (isTop(position) ? "上" : "下");
  const TeichakuSpec g = beamStandards2.group(prefix);
  const auto factor = [&](int i) { return beamStandards2.integer(prefix + "係数" + std::to_string(i)); };
  // Lengths go through the shared text lookup, which is given at most three characters. The
  // diameter is clamped first, since the narrowing cast would otherwise wrap: 300 would become 44.
  const auto tl = [&](const std::string& text) {
    return fromSingle(shell::lookups::Teichaku_Len(*tables.settings, shell::lookups::leftChars(text, 3),
                                                   static_cast<std::uint8_t>(std::clamp(d, 0, 255)), strength(), grade));
  };
  // A zero denominator makes the width share zero, so the larger-of comparison falls back on the
  // diameter length. A width of 0.80 with 3 and 4 gives 0.60.
  const auto ratio = [&](std::int64_t a, std::int64_t b) {
    if (b == 0) return Currency();
    return marume(width * a / Currency::fromInt(b), 2);
  };
  const auto larger = [](Currency a, Currency b) { return b > a ? b : a; };
  switch (g.type) {
    case 1: return tl("1S" + g.mark);
    case 2: return tl(std::to_string(g.multiple) + "D");
    case 3: {
      char buffer[40];
      // The fixed length is turned into hundredths as text: 0.40 becomes "40.0000", then "40." and
      // finally "40". The point ends the stripping of zeros, which keeps the zero of 40 itself.
      std::snprintf(buffer, sizeof buffer, "%.4f", (g.length * std::int64_t{100}).toDouble());
      std::string s(buffer);
      while (!s.empty() && s.back() == '0') s.pop_back();
      if (!s.empty() && s.back() == '.') s.pop_back();
      return tl(s);
    }
    case 4: return larger(tl(std::to_string(factor(1)) + "D"), ratio(factor(2), factor(3)));
    // Types 5 and 6 add a further length outside the comparison, so it counts whichever candidate
    // was larger.
    case 5: return larger(tl(std::to_string(factor(4)) + "D"), ratio(factor(5), factor(6))) + tl(std::to_string(factor(7)) + "D");
    case 6:
      return larger(tl(std::to_string(factor(8)) + "D"), ratio(factor(9), factor(10))) +
             tl("1S" + beamStandards2.text(prefix + "係数１１"));
    default: return Currency();
  }
}

// Records the anchorage of bars that end in a precast column. The result goes into pcLeft or
// pcRight: 0 no such column or another column type, 5 column type 5, 1 column type 2. Only 1 leads
// to a mechanical joint and can suppress the ordinary joints.
int RebarPass::PCHashiraTeichaku_Keisan(int end, const std::string& grade, int d, Currency anchorage, int count) {
  const HariSpan& s = spanRecord();
  if (shell::trimSpaces(s.text(end == 0 ? HariSpan::field("ＰＣ部位左") : HariSpan::field("ＰＣ部位右"))) != "C") return 0;
  // The column is looked up one storey below the beam: 3 gives 2, and codes under 2 give 1.
  const int storey = run.kaiCode < 2 ? 1 : run.kaiCode - 1;
  const std::string& mark = s.text(end == 0 ? HariSpan::field("ＰＣ記号左") : HariSpan::field("ＰＣ記号右"));
  const int type = run.lookups.columnType(storey, mark);
  if (type == 5) return 5;
  if (type != 2) return 0;
  // All bars of the line are counted: 4 bars in 2 beams with a line multiple of 3 make 24, so an
  // anchorage of 1.05 gives 25.20.
  const std::int64_t bars = std::int64_t{count} * geometry().beams * run.tori.lineMultiple;
  const Currency quantity = marume(anchorage * bars, 2);
  if (quantity == Currency()) return 1;  // nothing to count; the number is not used up
  std::string trimmedMark = mark;
  while (!trimmedMark.empty() && trimmedMark.back() == ' ') trimmedMark.pop_back();
  std::string beamMark = s.text(HariSpan::field("記号"));
  while (!beamMark.empty() && beamMark.back() == ' ') beamMark.pop_back();
  const std::string id = shell::trimSpaces(s.text(HariSpan::field("ＩＤ")));
  // The values are bound by position, so their order has to match the statement behind pcColumn_.
  // The number moves on only after the row has been executed.
  pcColumn_.bindAll({nextPcColumn_, std::int64_t{structureValue(s.text(HariSpan::field("躯体区分")))}, std::int64_t{storey},
                     "C" + trimmedMark, grade, std::int64_t{d}, anchorage, bars, quantity,
                     shell::trimSpaces(kind()) + beamMark, run.tori.lineName(),
                     std::int64_t{id.empty() ? 0 : static_cast<std::int64_t>(shell::parseNumericText(id).value_or(0))}});
  pcColumn_.execute();
  ++nextPcColumn_;
  return 1;
}

// Writes the plates of one bar row. Places and times come from writeBar, so the plates multiply up
// in the same way as the bars they belong to.
void RebarPass::TeichakuPlate_Keisan(bool left, bool right, int barType, const BarRow& bar, std::int64_t places,
                                     std::int64_t times) {
  const HariSpan& s = spanRecord();
  const int element = beamElementCode(kind());
  int storey = run.kaiCode;
  // A positive total storey code replaces the storey of the line. From 2 upwards it is lowered by
  // one when the element's lookup value is 0, so 3 becomes 2.
  if (const int g = run.totalStoreyCode(); g > 0)
    storey = (g >= 2 && run.elementNames.Bui_VHByCode(static_cast<std::int16_t>(element)) == 0) ? g - 1 : g;
  // One plate per bar and plated end: 4 bars plated at both ends give 8, and with 3 places and 2
  // times the total is 48.
  const std::int64_t count = (left && right) ? 2 * bar.bars : (left || right) ? bar.bars : 0;
  const std::int64_t multiple = times * places;
  using result::kAnchorPlate;
  result::AnchorPlateWriter::Row r;
  r[kAnchorPlate.col("部位コード")] = element ? platform::db::Value(std::int64_t{element}) : platform::db::Value();
  r[kAnchorPlate.col("階コード")] = std::int64_t{storey};
  r[kAnchorPlate.col("垂直水平指示")] = std::int64_t{1};
  r[kAnchorPlate.col("記号")] = s.text(HariSpan::field("記号"));
  r[kAnchorPlate.col("プルーフＳＥＱ")] = s.text(HariSpan::field("ＳＥＱ"));
  r[kAnchorPlate.col("通り名称")] = run.tori.lineName();
  r[kAnchorPlate.col("部材コード")] = std::int64_t{8};
  r[kAnchorPlate.col("鉄筋タイプ")] = std::int64_t{barType == 3 ? 3 : 0};
  r[kAnchorPlate.col("材種コード")] = bar.grade;
  r[kAnchorPlate.col("鉄筋径")] = std::int64_t{bar.diameter};
  r[kAnchorPlate.col("個所")] = count;
  r[kAnchorPlate.col("倍数")] = multiple;
  r[kAnchorPlate.col("合計個数")] = count * multiple;
  r[kAnchorPlate.col("躯体区分コード")] = std::int64_t{structureValue(s.text(HariSpan::field("躯体区分")))};
  r[kAnchorPlate.col("PC区分コード")] = std::int64_t{0};
  r[kAnchorPlate.col("PC区分コードサブ")] = std::int64_t{0};
  plate_.write(r);
}

// ---- pieces -------------------------------------------------------------------------------

namespace {

enum class End { Anchored, Cantilever, Continuing, EndCut, CentreCut, Free };

// Describes a piece by keys that mainBarPiece resolves in its switches. A nonzero cutCode is
// passed to cutOff: for patterns 5 to 13 it is the pattern itself, for 35 to 38 it is 18 to 21.
struct PieceShape {
  End left, right;
  int base;      // 1 L, 4 L/4, 3 3L/4, 2 L/2, 5 cantilever share
  int rule;      // bottom rule of B and FB (0 the base length)
  int cutCode;   // 0 none
  int item;      // 1 main, 3 outer/inner by the left end, 4 by the right end, 5 inner, 7 centre, 9, 11
};

// Bottom rules of B and FB.
enum Rule { kBase = 0, kEndFirst, kEndLast, kEndCentreFirst, kEndCentreLast, kInnerLast, kInnerFirst, kCentreInnerLast,
            kCentreInnerFirst, kCentre };

// Expects patterns already mapped by piecePattern. 14 to 17 have no entry here and would fall to
// the default, which has no base length and no name.
PieceShape shapeOf(int p) {
  switch (p) {
    case 1: return {End::Anchored, End::Anchored, 1, kBase, 0, 1};
    case 2: return {End::Continuing, End::Anchored, 1, kBase, 0, 1};
    case 3: return {End::Anchored, End::Continuing, 1, kBase, 0, 1};
    case 4: return {End::Continuing, End::Continuing, 1, kBase, 0, 1};
    case 5: return {End::Anchored, End::EndCut, 4, kEndFirst, 5, 3};
    case 6: return {End::EndCut, End::Anchored, 4, kEndLast, 6, 4};
    case 7: return {End::Anchored, End::CentreCut, 3, kEndCentreFirst, 7, 3};
    case 8: return {End::CentreCut, End::Anchored, 3, kEndCentreLast, 8, 4};
    case 9: return {End::Continuing, End::EndCut, 4, kInnerLast, 9, 5};
    case 10: return {End::EndCut, End::Continuing, 4, kInnerFirst, 10, 5};
    case 11: return {End::Continuing, End::CentreCut, 3, kCentreInnerLast, 11, 5};
    case 12: return {End::CentreCut, End::Continuing, 3, kCentreInnerFirst, 12, 5};
    case 13: return {End::CentreCut, End::CentreCut, 2, kCentre, 13, 7};
    case 31: return {End::Cantilever, End::Free, 1, kBase, 0, 9};
    case 32: return {End::Free, End::Cantilever, 1, kBase, 0, 9};
    case 33: return {End::Continuing, End::Free, 1, kBase, 0, 9};
    case 34: return {End::Free, End::Continuing, 1, kBase, 0, 9};
    case 35: return {End::Cantilever, End::EndCut, 5, kBase, 18, 11};
    case 36: return {End::EndCut, End::Cantilever, 5, kBase, 19, 11};
    case 37: return {End::Continuing, End::EndCut, 5, kBase, 20, 11};
    case 38: return {End::EndCut, End::Continuing, 5, kBase, 21, 11};
    default: return {End::Free, End::Free, 0, kBase, 0, 0};
  }
}

// The pattern a piece is measured and named as.
int piecePattern(int pattern, int piece) {
  // A run without centre bars becomes a left piece and a right piece. Pattern 15 continues past
  // the left support and is anchored on the right, so its pieces are measured as 9 and 6.
  switch (pattern) {
    case 14: return piece == 0 ? 9 : 10;
    case 15: return piece == 0 ? 9 : 6;
    case 16: return piece == 0 ? 5 : 10;
    case 17: return piece == 0 ? 5 : 6;
    default: return pattern;
  }
}

}  // namespace

void RebarPass::Syukin_Keisan(const std::string& grade, int diameter, int pattern, int position, int count) {
  const int barClass = run.settings.barClass(grade);
  // The additions are found once from the pattern of the whole run, and both pieces of a split run
  // receive the same values.
  const Currency leftWidth = HashiraHaba_Kasan('A', position, pattern);
  const Currency rightWidth = HashiraHaba_Kasan('B', position, pattern);
  const int pieces = pattern >= 14 && pattern <= 17 ? 2 : 1;
  for (int piece = 0; piece < pieces; ++piece)
    mainBarPiece(grade, diameter, pattern, piece, position, count, barClass, leftWidth, rightWidth);
}

// Builds one bar row in a fixed order: name, base length, end treatments, cut-off points, joints.
// Then it writes the row, followed by the plates and joint rows that depend on it. Shape and
// measures follow the mapped pattern p, while the joint choice and the memo use the pattern of the
// run.
void RebarPass::mainBarPiece(const std::string& grade, int d, int pattern, int piece, int position, int count, int barClass,
                             Currency leftWidth, Currency rightWidth) {
  const int p = piecePattern(pattern, piece);
  const PieceShape shape = shapeOf(p);
  const bool top = isTop(position);
  // With one beam in the line both ends are outer, whatever the span number says.
  const bool outerLeft = lineBeamCount() == 1 || spanNo() == 1;
  const bool outerRight = lineBeamCount() == 1 || spanNo() == spanCount();
  BarRow bar;
  bar.grade = grade;
  bar.diameter = d;
  bar.bars = count;
  // Bar name.
  switch (shape.item) {
    case 1: bar.item = top ? 1 : 2; break;
    // End bars are named 3 or 4 at the outer end of the line and 5 or 6 at an inner support, the
    // even number being the bottom bar.
    case 3: bar.item = (outerLeft ? 3 : 5) + (top ? 0 : 1); break;
    case 4: bar.item = (outerRight ? 3 : 5) + (top ? 0 : 1); break;
    case 5: bar.item = top ? 5 : 6; break;
    case 7: bar.item = top ? 7 : 8; break;
    case 9: bar.item = top ? 9 : 10; break;
    case 11: bar.item = top ? 11 : 12; break;
    default: bar.item = 0; break;
  }
  // These members still hold the result of the piece before. Cut and free ends never set them, so
  // without the reset an old column would be counted again.
  pcLeft = pcRight = 0;
  // Base length.
  const Currency L = clearLength();
  // Shares of the clear length: 7.20 gives 1.80 for a quarter and 5.40 for three quarters. Kinds
  // that are neither girder nor small beam get zero instead.
  const auto quarterOf = [&](int parts, int of) { return marume(L * std::int64_t{parts} / Currency::fromInt(of), 2); };
  const bool known = girder() || smallBeam();
  switch (shape.base) {
    case 1: bar.length = L; break;
    case 4: bar.length = known ? quarterOf(1, 4) : Currency(); break;
    case 3: bar.length = known ? quarterOf(3, 4) : Currency(); break;
    case 2: bar.length = known ? quarterOf(1, 2) : Currency(); break;
    case 5: bar.length = KatamochiKin_Len(position); break;
    default: break;
  }
  // The bottom end bars of B and FB by the fractions of the standards.
  if (smallBeam() && !top && shape.rule != kBase) {
    const auto frac = [this](const char* a, const char* b) {
      return std::pair<std::int64_t, std::int64_t>{beamStandards.integer(a), beamStandards.integer(b)};
    };
    const auto outer = frac("連続端部外1", "連続端部外2"), centre = frac("連続端部中1", "連続端部中2"),
               inner = frac("連続端部内1", "連続端部内2"), singleEnd = frac("単独端部1", "単独端部2"),
               singleCentre = frac("単独中央1", "単独中央2");
    const auto one = [&](std::pair<std::int64_t, std::int64_t> f) -> std::optional<Currency> {
      if (f.second == 0) return std::nullopt;  // no fraction set: the base length
      return marume(L * f.first / Currency::fromInt(f.second), 2);
    };
    // End and centre fractions are added before the multiplication, and the result is rounded
    // once: 1/4 and 1/2 of 6.00 give 4.50. If either denominator is 0 the base length stays.
    const auto two = [&](std::pair<std::int64_t, std::int64_t> f, std::pair<std::int64_t, std::int64_t> g)
        -> std::optional<Currency> {
      if (f.second == 0 || g.second == 0) return std::nullopt;
      return Currency::fromDouble(shell::Marume(
          L.toDouble() * (static_cast<double>(f.first) / f.second + static_cast<double>(g.first) / g.second), 2,
          shell::kRoundHalfUp));
    };
    const bool continuous = lineBeamCount() > 1;
    const bool first = spanNo() == 1, last = spanNo() == spanCount();
    const auto endUse = beamStandards.integer("エンド筋適用タイプ");
    const bool fb = kind() == "FB";
    std::optional<Currency> v;
    bool outerOrCentreRule = true;
    // In a continuous line the outer fractions apply to the outer end of the first and last span,
    // the inner ones to the opposite end of those two spans. Spans in between keep the base
    // length. A line of one beam uses the separate 単独 fractions.
    switch (shape.rule) {
      case kEndFirst: v = continuous ? (first ? one(outer) : std::nullopt) : one(singleEnd); break;
      case kEndLast: v = continuous ? (last ? one(outer) : std::nullopt) : one(singleEnd); break;
      case kEndCentreFirst: v = continuous ? (first ? two(outer, centre) : std::nullopt) : two(singleEnd, singleCentre); break;
      case kEndCentreLast: v = continuous ? (last ? two(outer, centre) : std::nullopt) : two(singleEnd, singleCentre); break;
      case kInnerLast: outerOrCentreRule = false; v = continuous && last ? one(inner) : std::nullopt; break;
      case kInnerFirst: outerOrCentreRule = false; v = continuous && first ? one(inner) : std::nullopt; break;
      case kCentreInnerLast: outerOrCentreRule = false; v = continuous && last ? two(centre, inner) : std::nullopt; break;
      case kCentreInnerFirst: outerOrCentreRule = false; v = continuous && first ? two(centre, inner) : std::nullopt; break;
      case kCentre: v = continuous ? ((first || last) ? one(centre) : std::nullopt) : one(singleCentre); break;
      default: break;
    }
    // For "FB" the setting can withdraw a fraction again: outer and centre fractions are dropped
    // at 1, and inner fractions count only at 2.
    if (fb && (outerOrCentreRule ? endUse == 1 : endUse != 2)) v.reset();
    if (v) bar.length = *v;
  }
  // Ends.
  Currency cutExtra;  // the extra length of the cut-off end, before rounding
  bool plateLeft = false, plateRight = false;
  // Returns the length for one end and also records what later steps need: the precast-column
  // result, the plate mark, and the unrounded extra length that cutOff may use.
  const auto endLength = [&](bool left, End treatment, Currency allowance) -> Currency {
    const HariSpan& s = spanRecord();
    const std::string plate = s.text(left ? (top ? HariSpan::field("プレ左上") : HariSpan::field("プレ左下"))
                                          : (top ? HariSpan::field("プレ右上") : HariSpan::field("プレ右下")));
    const bool hasPlate = !shell::trimSpaces(plate).empty();
    const int outerFlag = left ? (outerLeft ? 1 : 0) : (outerRight ? 1 : 0);
    const Currency support = left ? leftSupportWidth() : rightSupportWidth();
    int& pc = left ? pcLeft : pcRight;
    bool& plateFlag = left ? plateLeft : plateRight;
    switch (treatment) {
      case End::Anchored:
      case End::Cantilever: {
        Currency anchorage;
        if (hasPlate) {
          const Currency width = left ? PlateHaba_Hidari(allowance) : PlateHaba_Migi(allowance);
          // The allowance has already served as a candidate for the plate width, so it is cleared
          // to keep it out of the sum below.
          allowance = Currency();
          anchorage = PlateTeichaku_Len(outerFlag, position, width, d, grade);
          plateFlag = true;
        } else if (treatment == End::Anchored) {
          anchorage = SyukinTeityaku_Get(allowance, outerFlag, position, support, d, grade).value_or(Currency());
        } else {
          CantileverBar c;
          c.side = top ? 0 : 1;
          c.columnWidth = allowance;
          c.d = d;
          c.grade = grade;
          c.strength = strength();
          c.girder = girder();
          c.leftSupport = leftSupportWidth();
          anchorage = KatamochiTeichaku_Len(tables, beamStandards.group("片上定着"), beamStandards.group("片下定着"), c);
        }
        // The column record gets the anchorage without the allowance; the bar itself gets both.
        pc = PCHashiraTeichaku_Keisan(left ? 0 : 1, grade, d, anchorage, count);
        return marume(anchorage + allowance, 2);
      }
      case End::Continuing: {
        // A bar running on over a support counts half of it in this span. A support of 0.75 enters
        // the column record as 0.375, and the bar takes that value rounded to two decimals.
        const Currency half = marume(support / Currency::fromInt(2), 3);
        pc = PCHashiraTeichaku_Keisan(left ? 0 : 1, grade, d, half, count);
        return marume(half, 2);
      }
      case End::EndCut: {
        const Currency extra = Yochou_Len(position, barClass, d, grade);
        cutExtra = extra;
        return marume(extra, 2);
      }
      case End::CentreCut: {
        const Currency extra = YochouSe_Len(position, d, grade);
        cutExtra = extra;
        return marume(extra, 2);
      }
      case End::Free:
        // A plate at a free end is counted but adds no anchorage. Top bars get the 梁成 of the
        // section there, bottom bars nothing.
        if (hasPlate) plateFlag = true;
        return top ? section().money(HariDanmen::field("梁成")) : Currency();
    }
    return Currency();
  };
  bar.anchorLeft = endLength(true, shape.left, leftWidth);
  bar.anchorRight = endLength(false, shape.right, rightWidth);
  // Runs after both ends because it needs cutExtra and overwrites the cut end. It runs before the
  // joints because they count on the final length.
  if (shape.cutCode != 0) cutOff(bar, position, shape.cutCode, cutExtra);
  // Joints, totals, plates, precast division, side rows.
  const int k = TsugiteType_Get(d);
  // Bars that meet a type 2 precast column at both ends get no ordinary joints: all bars of beam
  // type 2, but only the bottom bars of type 3.
  const bool noJoints = (pcLeft == 1 && pcRight == 1) && (beamType() == 2 || (beamType() == 3 && isBottom(position)));
  if (k >= 1 && k <= 3) {
    bar.joints = Currency();
  } else if (!noJoints) {
    // Continuing bars (2 to 4) always follow the joint rule. Bars anchored at both ends follow it
    // only in a line of several spans and when bothSidesJoint_ is not 1. All other bars are
    // counted by stock length.
    const bool ruleBased = (pattern >= 2 && pattern <= 4) || (bothSidesJoint_ != 1 && pattern == 1 && spanCount() > 1);
    const Currency barLength = bar.length + bar.anchorLeft + bar.anchorRight;
    bar.joints = ruleBased ? ruleJoints(barLength, pattern) : stockJoints(barLength, d);
    // The lap length is looked up only when there are laps. Joint types 1 to 3 never get here, so
    // their bar row shows none.
    if (bar.joints > Currency()) {
      std::string prefix;
      if (girder()) prefix = top ? "大上継手" : "大下継手";
      else if (smallBeam()) prefix = top ? "小上継手" : "小下継手";
      if (!prefix.empty()) bar.jointLength = groupLength(beamStandards.group(prefix), d, grade);
    }
  }
  char memo[16];
  std::snprintf(memo, sizeof memo, "主筋＝%2d", pattern);
  bar.memo = memo;
  const int barType = (plateLeft || plateRight) && plateGrade_ == 1 ? 3 : 0;
  if (plateLeft || plateRight) {
    // Plated bars use the same names shifted by 20, so a top main bar 1 becomes 21. The bar type
    // is 3 only when plateGrade_ is 1.
    bar.item += 20;
    bar.type = barType;
  }
  if (beamType() == 2) bar.pcCode = 1, bar.pcSub = 2;
  else if (beamType() == 3) bar.pcCode = top ? 0 : 1, bar.pcSub = top ? 1 : 3;
  else bar.pcCode = 0, bar.pcSub = 0;
  std::int64_t places = 0, times = 0;
  // Has to come before the plate and joint rows, which multiply by the places and times it fills
  // in.
  writeBar(bar, std::nullopt, &places, &times);
  if (plateLeft || plateRight) TeichakuPlate_Keisan(plateLeft, plateRight, barType, bar, places, times);
  if (!noJoints && k >= 1 && k <= 3) {
    const Currency barLength = bar.length + bar.anchorLeft + bar.anchorRight;
    // This is the same choice as for the laps above and must stay identical, or the count would
    // depend on the joint type.
    const bool ruleBased = (pattern >= 2 && pattern <= 4) || (bothSidesJoint_ != 1 && pattern == 1 && spanCount() > 1);
    const Currency count1 = ruleBased ? ruleJoints(barLength, pattern) : stockJoints(barLength, d);
    // Joint types 1, 2 and 3 become row kinds 4 gas-pressure, 7 mechanical and 9 welded.
    jointRow(k == 1 ? 4 : k == 2 ? 7 : 9, bar, count1, places, times, position, barType);
  }
  // Each end in a type 2 precast column adds one mechanical joint per bar, whatever the joint type
  // and even when ordinary joints are left out. A result of 5 adds none.
  const int atColumns = (pcLeft == 1 ? 1 : 0) + (pcRight == 1 ? 1 : 0);
  if (atColumns > 0) jointRow(7, bar, Currency::fromInt(atColumns), places, times, position, barType);
}

}  // namespace estimator::calc::beam::rebar
