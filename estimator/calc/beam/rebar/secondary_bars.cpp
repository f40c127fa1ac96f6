// The secondary bars of a span: foundation-junction reinforcement, second-layer supports,
// vertical-haunch and box-haunch bars.
#include <algorithm>
#include <cmath>

#include "estimator/calc/beam/rebar/rebar_pass.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/chars.h"

namespace estimator::calc::beam::rebar {

using result::marume;

// The diameter is clamped before the cast because a byte wraps: 300 would become 44 and read the
// length of another bar, while the clamp makes it 255.
Currency RebarPass::len2(const std::string& rule, int d, const std::string& grade) const {
  return fromSingle(shell::lookups::Teichaku_Len2(*tables.settings, rule, static_cast<std::uint8_t>(std::clamp(d, 0, 255)),
                                                  strength(), grade));
}

// ---- foundation junction ------------------------------------------------------------------

void RebarPass::KisoToriai_Tekkin(int kindCode, int end, Currency H, Currency I, Currency J, Currency K) {
  // End 1 reads layout zone 1, any other value zone 3. The stirrup of that zone decides the end
  // treatment of kind 1, and for kinds 2 and 3 it can also supply the grade, diameter and pitch.
  const BarLayout& z = run.layout[run.span][static_cast<std::size_t>(end == 1 ? 1 : 3)];
  const StandardsRow& s2 = beamStandards2;
  BarRow bar;
  bar.item = 16;
  bar.grade = z.grade;
  const int stirrupClass = run.settings.barClass(z.grade);
  // A Null grade is grade "0", as the standards read it; only a blank one takes the grade of
  // the strength and diameter.
  const auto gradeOr = [&](const std::string& column, int d) {
    const std::string g = s2.text(column, "0");
    return isBlank(g) ? gradeOf(strength(), d) : g;
  };
  // A set's own pitch (mm) as a divisor: 0 stops the step by its name rather than leaving the
  // set's bars out without a word.
  const auto ownPitch = [&](const std::string& column) {
    const Currency p = s2.money(column) / Currency::fromInt(1000);
    common::requireDivisor(p, "梁基準２の" + column, run.where());
    return p;
  };
  // The column holds millimetres as text, and the result is in metres at two decimals: "150" adds
  // 0.15.
  const auto extraMm = [&](const std::string& column) {
    return marume(Currency::fromDouble(listNumber(s2.text(column)) / 1000.0), 2);
  };
  std::string lapColumn;
  if (kindCode == 1) {
    bar.diameter = static_cast<int>(s2.integer("縦補強１鉄筋径"));
    bar.grade = gradeOr("縦補強１鉄筋材種", bar.diameter);
    bar.length = J;
    // The class comes from the stirrup's grade, but the hook is looked up by this bar's own grade
    // and diameter. Class 0 gets both anchorages plus the hook, class 1 the anchorages alone, and
    // other classes keep the anchorages unset. A pair absent from hooks_ adds nothing.
    if (stirrupClass == 0 || stirrupClass == 1) {
      bar.anchorLeft = len2(s2.text("縦補強１定着１"), bar.diameter, bar.grade);
      bar.anchorRight = extraMm("縦補強１定着２");
      if (stirrupClass == 0) {
        const auto hook = hooks_.find({bar.grade, bar.diameter});
        if (hook != hooks_.end()) bar.anchorRight += hook->second;
      }
    }
    lapColumn = "縦補強１継手１";
  } else if (kindCode == 2 || kindCode == 3) {
    const std::string p = kindCode == 2 ? "縦補強２" : "横補強";
    bar.diameter = static_cast<int>(s2.integer(p + "鉄筋径"));
    bar.grade = gradeOr(p + "鉄筋材種", bar.diameter);
    // With J 1.50, H 0.60 and K 0.10, kind 2 gives 1.50 - 0.30 - 0.10 = 1.10. Kind 3 with I 0.80
    // and a beam 0.40 wide gives 1.60 + 0.40 = 2.00.
    bar.length = kindCode == 2 ? J - marume(H / Currency::fromInt(2), 2) - K
                               : I * std::int64_t{2} + section().money(HariDanmen::field("梁巾"));
    // The stirrup's grade and diameter must replace the standard's before the anchorage is looked
    // up, since the anchorage, the joints and the lap below all depend on them.
    if (s2.integer(p + "ＳＴＰフラグ") == 1) {
      bar.grade = z.grade;
      bar.diameter = z.diameter;
    }
    bar.anchorLeft = bar.anchorRight = len2(s2.text(p + "定着１"), bar.diameter, bar.grade) + extraMm(p + "定着２");
    lapColumn = p + "継手１";
  } else {
    return;
  }
  // Joints are counted on the length with both anchorages, so this has to follow the branches
  // above. The lap length is looked up only when there is a joint to apply it to.
  bar.joints = stockJoints(bar.length + bar.anchorLeft + bar.anchorRight, bar.diameter);
  if (bar.joints > Currency()) bar.jointLength = len2(s2.text(lapColumn), bar.diameter, bar.grade);
  // Count.
  if (kindCode == 3) {
    // The bar's own pitch is read only when the stirrup's pitch is not used, so a zero there
    // cannot stop a span that never needs it. J 1.50, K 0.10 and pitch 0.20 give 1.40 / 0.20 = 7
    // bars.
    const Currency p = s2.integer("横補強ＳＴＰフラグ") == 1 ? z.pitch : ownPitch("横補強ピッチ");
    bar.bars = p > Currency() ? countUp(marume(J - K, 2) / p) : 0;
  } else if (kindCode == 2) {
    const Currency p = s2.integer("縦補強２ＳＴＰフラグ") == 1 ? z.pitch : ownPitch("縦補強２ピッチ");
    // The spaces are rounded down and then doubled: I 0.90 at pitch 0.20 is 4.5, so 4 and then 8
    // bars.
    bar.bars = p > Currency() ? 2 * result::marume2(I / p, 0, shell::kRoundDown).floorWhole() : 0;
  } else {
    // A count in the standards wins, and only 0 falls through to the pitch. A beam 0.40 wide with
    // a haunch width of 0.10 on both sides is 0.60, which at pitch 0.20 gives 3 + 1 = 4 bars.
    bar.bars = s2.integer("縦補強１本数");
    if (bar.bars == 0) {
      Currency w = section().money(HariDanmen::field("梁巾"));
      const int HF = run.settings.haunchLength;
      if (HF == 1 || HF == 2) {
        const Currency hw = section().money(HariDanmen::field("ハンチ巾"));
        w += isBlank(section().text(HariDanmen::field("水平ハンチ片側"))) ? hw * std::int64_t{2} : hw;
      }
      const Currency p = ownPitch("縦補強１ピッチ");
      bar.bars = p > Currency() ? countUp(w / p) + 1 : 0;
    }
  }
  if (bar.bars <= 0) return;
  bar.pcCode = 0, bar.pcSub = 0;
  writeBar(bar);
}

// ---- second-layer supports ----------------------------------------------------------------

bool RebarPass::CutOff_Spec(int position, int k, std::string* text1, std::string* text2) const {
  // The outputs are cleared first, so a false result leaves both texts empty. Positions 3, 4 and 6
  // read the bottom columns, the others the top ones, and k then decides whether the left text,
  // the right text or both are wanted.
  text1->clear();
  text2->clear();
  if (position < 1 || position > 6) return false;
  const bool bottom = position == 3 || position == 4 || position == 6;
  const HariSpan& s = spanRecord();
  const std::string leftValue = s.text(bottom ? HariSpan::field("カットオフ左下") : HariSpan::field("カットオフ左上"));
  const std::string rightValue = s.text(bottom ? HariSpan::field("カットオフ右下") : HariSpan::field("カットオフ右上"));
  const std::string sectionValue = section().text(bottom ? HariDanmen::field("カットオフ下端") : HariDanmen::field("カットオフ上端"));
  // The span's own text takes precedence over the section's, and a blank in both yields an empty
  // string.
  const auto pick = [&](const std::string& own) { return !isBlank(own) ? own : !isBlank(sectionValue) ? sectionValue : std::string(); };
  switch (k) {
    case 5: case 8: case 9: case 12: case 18: case 20: *text1 = pick(leftValue); return !text1->empty();
    case 6: case 7: case 10: case 11: case 19: case 21: *text1 = pick(rightValue); return !text1->empty();
    case 13: case 17:
      *text1 = pick(leftValue);
      *text2 = pick(rightValue);
      // One text is enough here. CutOff_Len reads the empty one as 1/4 of the clear length.
      return !text2->empty() || !text1->empty();
    default: return false;
  }
}

// Turns the texts chosen by CutOff_Spec into a bar length in metres. An invalid text gives the
// whole clear length, so a mistyped entry never shortens the bar.
Currency RebarPass::CutOff_Len(std::string text1, std::string text2, int k) {
  text1 = shell::trimSpaces(text1);
  text2 = shell::trimSpaces(text2);
  const Currency S = clearLength();
  // The value of a text, nothing when it is invalid.
  const auto value = [&](const std::string& t) -> std::optional<std::pair<Currency, bool>> {
    // The flag records that the value was a length in millimetres and not a share of the span;
    // only the cases 7, 8, 11 and 12 look at it.
    if (shell::isNumericText(t)) return std::pair{Currency::fromDouble(shell::parseNumericText(t).value_or(0) / 1000.0), true};
    // A fraction is one digit, a slash and a denominator of at most two characters: "1/4" of a
    // clear length of 6.00 is 1.50. A denominator of 0 counts as invalid, which also avoids the
    // division.
    if (shell::lookups::charCount(t) >= 3 && t[0] >= '0' && t[0] <= '9' && t[1] == '/') {
      const std::string m = t.substr(2);
      const double denominator = m.size() <= 2 && shell::isNumericText(m) ? shell::parseNumericText(m).value_or(0) : 0;
      if (denominator > 0) return std::pair{Currency::fromDouble(S.toDouble() * (t[0] - '0') / denominator), false};
    }
    return std::nullopt;
  };
  switch (k) {
    case 7: case 8: case 11: case 12: {
      const auto v = value(text1);
      if (!v) return S;
      // The text is the part cut away: 1500 from a span of 6.00 leaves 4.50. A millimetre length
      // that uses up the span, such as 7000, gives three quarters of it instead, again 4.50.
      const Currency r = marume(S - v->first, 2);
      if (v->second && !(r > Currency())) return marume(S * std::int64_t{3} / Currency::fromInt(4), 2);
      return r;
    }
    case 13: case 17: {
      if (text1.empty()) text1 = "1/4";
      if (text2.empty()) text2 = "1/4";
      const auto a = value(text1), b = value(text2);
      if (!a || !b) return S;
      // Case 17 has two separate bars, so the parts are handed back through leftPart_ and
      // rightPart_. The returned sum alone would not let the caller count each end.
      if (k == 17) {
        leftPart_ = a->first;
        rightPart_ = b->first;
        return marume(a->first + b->first, 2);
      }
      // Both ends are cut away here: 1/4 and 1/4 of 6.00 leave 3.00. If nothing remains, half the
      // span is used.
      const Currency r = marume(S - a->first - b->first, 2);
      return r > Currency() ? r : marume(S / Currency::fromInt(2), 2);
    }
    case 5: case 6: case 9: case 10: case 18: case 19: case 20: case 21: {
      const auto v = value(text1);
      return v ? marume(v->first, 2) : S;
    }
    default: return S;
  }
}

void RebarPass::NidanUke_Tekkin(int type) {
  // Cleared so that the parts of an earlier layer cannot enter this one's count.
  leftPart_ = rightPart_ = Currency();
  const HariDanmen& d = section();
  BarRow bar;
  bar.item = type <= 2 ? 18 : 20;
  bar.grade = d.text(HariDanmen::field("二段受材種"));
  bar.diameter = static_cast<int>(d.integer(HariDanmen::field("二段受径")));
  bar.length = d.money(HariDanmen::field("梁巾"));
  // Maps the layer type to the position CutOff_Spec expects. Types 2 and 4 land on 3 and 6, which
  // are bottom positions, so 1 and 3 are the top layers.
  static constexpr std::array<int, 5> kPosition{0, 2, 3, 5, 6};
  // kMainBarNames slots of main bar 1 and 2 for each layer type.
  static constexpr std::array<std::pair<int, int>, 5> kSlots{{{0, 0}, {1, 7}, {4, 10}, {2, 8}, {5, 11}}};
  int L = 0, C = 0, R = 0;
  if (type >= 1 && type <= 4) {
    const auto [a, b] = kSlots[static_cast<std::size_t>(type)];
    const auto& lay = run.layout[run.span];
    const auto sum = [&](std::size_t p) {
      return std::clamp(lay[p].mainBars[static_cast<std::size_t>(a)] + lay[p].mainBars[static_cast<std::size_t>(b)], 0, 255);
    };
    L = sum(1), C = sum(2), R = sum(3);
  }
  const Currency P = d.money(HariDanmen::field("二段受ピッチ"));
  if (!(P > Currency())) return;
  const std::int64_t N = beamStandards.integer("二段受本数");
  // A place needs supports once its layer holds at least N bars. With N at 0 all three places
  // qualify, even without bars.
  const bool l = L >= N, c = C >= N, r = R >= N;
  // Supports stand at both ends of a stretch, hence the extra one. At pitch 1.00 on a clear length
  // of 8.00, bars throughout need 9, left and centre 6.00 and so 7, the left end alone 2.00 and so
  // 3.
  const auto U = [&](Currency x) { return countUp(x / P) + 1; };
  const int position = type >= 1 && type <= 4 ? kPosition[static_cast<std::size_t>(type)] : 0;
  const Currency S = clearLength();
  // The cut-off texts decide the stretch when there are any; the usual share of the span is only
  // the fallback.
  const auto stretch = [&](int k, Currency fallback) {
    std::string t1, t2;
    return CutOff_Spec(position, k, &t1, &t2) ? CutOff_Len(t1, t2, k) : fallback;
  };
  const bool cantilever = endType(true) == "F" || endType(false) == "F";
  std::int64_t bars = 0;
  if (!cantilever) {
    if (l && c && r) bars = U(S);
    else if (l && c && !r) bars = U(stretch(7, S * std::int64_t{3} / Currency::fromInt(4)));
    else if (!l && c && r) bars = U(stretch(8, S * std::int64_t{3} / Currency::fromInt(4)));
    else if (l && !c && !r) bars = U(stretch(5, S / Currency::fromInt(4)));
    else if (!l && !c && r) bars = U(stretch(6, S / Currency::fromInt(4)));
    else if (l && !c && r) {
      // Each end is counted as its own stretch with its own closing support. Two quarters of 8.00
      // at pitch 1.00 give 3 + 3 = 6, where one stretch of 4.00 would give 5.
      std::string t1, t2;
      if (CutOff_Spec(position, 17, &t1, &t2)) {
        CutOff_Len(t1, t2, 17);
        bars = U(leftPart_) + U(rightPart_);
      } else {
        bars = 2 * U(S / Currency::fromInt(4));
      }
    } else if (!l && c && !r) bars = U(stretch(13, S / Currency::fromInt(2)));
  } else {
    const Currency share = KatamochiKin_Len(type == 1 || type == 3 ? 1 : 3);
    if ((l && c) || (c && r)) bars = U(S);
    else if (l && !c && !r) bars = U(stretch(18, share));
    else if (!l && !c && r) bars = U(stretch(19, share));
  }
  if (bars == 0) return;
  bar.bars = bars;
  const bool top = type == 1 || type == 3;
  if (beamType() == 2) bar.pcCode = 1, bar.pcSub = 2;
  else if (beamType() == 3) bar.pcCode = top ? 0 : 1, bar.pcSub = top ? 1 : 3;
  else bar.pcCode = 0, bar.pcSub = 0;
  writeBar(bar);
}

// ---- haunch bars --------------------------------------------------------------------------

void RebarPass::Haunch_Tekkin(int end) {
  const HariDanmen& d = section();
  BarRow bar;
  bar.item = 19;
  bar.grade = d.text(HariDanmen::field("主筋１材種"));
  bar.diameter = static_cast<int>(d.integer(HariDanmen::field("主筋１径")));
  if (bar.diameter == 0) return;
  const Currency H = end == 1 ? geometry().leftH : geometry().rightH;
  const Currency I = end == 1 ? geometry().leftI : geometry().rightI;
  const Currency slope = Currency::fromDouble(std::sqrt(H.toDouble() * H.toDouble() + I.toDouble() * I.toDouble()));
  // Only the excess of the slope over its horizontal run is measured: H 0.30 and I 0.40 give a
  // slope of 0.50 and a length of 0.10.
  bar.length = marume(slope - I, 2);
  const auto type = beamStandards.integer("ハンチタイプ");
  Currency anchor;
  // Types 1 and 3 add anchorage, and types 1 and 2 count three bar slots instead of one, so the
  // four types are the combinations of the two choices. A beam kind outside the four prefixes gets
  // no anchorage.
  if (type == 1 || type == 3) {
    const std::string k = shell::trimSpaces(kind());
    std::string prefix;
    if (k == "FG") prefix = "基礎大梁ハンチ定着";
    else if (k == "FB") prefix = "基礎小梁ハンチ定着";
    else if (k == "G") prefix = "大梁ハンチ定着";
    else if (k == "B") prefix = "小梁ハンチ定着";
    if (!prefix.empty())
      anchor = (len2(beamStandards2.text(prefix + "１"), bar.diameter, bar.grade) +
                marume(Currency::fromDouble(listNumber(beamStandards2.text(prefix + "２")) / 1000.0), 2)) *
               std::int64_t{2};
  }
  bar.anchorBySides = false;
  // The total covers both ends, so each side receives half of it.
  bar.anchor = anchor;
  bar.anchorLeft = bar.anchorRight = anchor / Currency::fromInt(2);
  const auto& lay = run.layout[run.span][static_cast<std::size_t>(end == 1 ? 1 : 3)];
  if (type == 1 || type == 2) bar.bars = lay.mainBars[3] + lay.mainBars[4] + lay.mainBars[5];
  else if (type == 3 || type == 4) bar.bars = lay.mainBars[3];
  writeBar(bar);
}

void RebarPass::HakoHaunch_Tekkin(int haunchCase) {
  BarRow bar;
  bar.item = 19;
  bar.diameter = std::max<int>(0, static_cast<int>(info.integer("箱ハンチ径")));
  if (info.isNull("箱ハンチ材種")) return;  // a Null material: no box-haunch bars
  bar.grade = info.text("箱ハンチ材種");
  if (isBlank(bar.grade)) bar.grade = gradeOf(strength(), bar.diameter);
  // gradeOf answers a blank for an unknown strength and diameter, and without a grade or a
  // diameter no row can be written.
  if (isBlank(bar.grade) || bar.diameter == 0) return;
  const Currency I = haunchCase == 1 ? geometry().leftI : haunchCase == 3 ? geometry().rightI
                                                                          : section().money(HariDanmen::field("ハンチ長"));
  bar.length = marume(I, 2);
  TeichakuSpec s2;
  s2.type = 1;
  s2.mark = "2";
  bar.anchorLeft = groupLength(s2, bar.diameter, bar.grade);
  bar.bars = std::max<std::int64_t>(0, info.integer("箱ハンチ本数"));
  // A blank one-side mark means haunches on both sides, so a count of 2 becomes 4.
  if (isBlank(section().text(HariDanmen::field("水平ハンチ片側")))) bar.bars *= 2;
  writeBar(bar, std::nullopt, nullptr, nullptr, /*skipEmpty=*/true);
}

}  // namespace estimator::calc::beam::rebar
