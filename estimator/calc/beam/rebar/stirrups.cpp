// Stirrups of a span by zone, with their welds and hanger bars.
#include <algorithm>

#include "estimator/calc/beam/rebar/rebar_pass.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::beam::rebar {

using result::col;
using result::marume;

namespace {

// The comparison is exact, with no tolerance: pitches of 0.20 and 0.21 keep two zones apart, and
// the span is then counted zone by zone.
bool sameStirrups(const BarLayout& a, const BarLayout& b) {
  return a.grade == b.grade && a.diameter == b.diameter && a.form == b.form && a.count == b.count && a.pitch == b.pitch &&
         a.welds == b.welds && a.innerGrade == b.innerGrade && a.innerDiameter == b.innerDiameter &&
         a.innerLength == b.innerLength;
}

// The hoop length of a shape (spirals apart); 0 for a shape without one.
Currency hoopLength(int shape, int legs, Currency h, Currency w) {
  const Currency around = (h + w) * std::int64_t{2};
  switch (shape) {
    // The perimeter already holds two legs, so only those beyond two add a height. With h 0.70, w
    // 0.60 and 4 legs that is 2.60 + 1.40 = 4.00.
    case 1: case 5: case 6: case 7: return around + h * std::int64_t{legs - 2};
    // Shapes 2 and 3 have a fixed make-up and ignore the number of legs. For h 0.70 and w 0.60,
    // shape 2 gives 2.60 + 0.40 + 1.40 = 4.40 and shape 3 gives 2.60 + 0.60 + 2.10 = 5.30.
    case 2: return around + marume(w * std::int64_t{2} / Currency::fromInt(3), 2) + h * std::int64_t{2};
    case 3: return around + w + h * std::int64_t{3};
    default: return Currency();
  }
}

}  // namespace

// ---- counts ---------------------------------------------------------------------------------

namespace {

struct StirrupContext {
  Currency L, p, off, HL, HW, IL, IR;
  int HF = 0, hanger = 0;
  std::string left, right;  // end types, blank read as A
  // An end of type D or E counts as haunched only when the section has a haunch width; otherwise
  // it is treated like a plain end.
  bool JL() const { return (left == "D" || left == "E") && HW > Currency(); }
  bool JR() const { return (right == "D" || right == "E") && HW > Currency(); }
};

}  // namespace

static std::int64_t wholeSpanCount(const StirrupContext& c) {
  // The allotment offset is left out at both ends: 6.10 with an offset of 0.05 at pitch 0.20 is
  // 6.00 / 0.20 = 30, plus the closing stirrup makes 31. An offset that does not fit twice into
  // the span is ignored.
  if (c.off != Currency() && c.off * std::int64_t{2} <= c.L) return countUp((c.L - c.off * std::int64_t{2}) / c.p) + 1;
  return countUp(c.L / c.p) + 1;
}

// Counts the stirrups of one zone and writes their rows. Position selects the counting rule, 1 for
// the whole span, 2 and 4 for the left and right ends and 3 for the middle, while zone selects the
// layout they are taken from.
void RebarPass::Star_Keisan(int position, int zone, Currency height, Currency width) {
  const BarLayout& z = run.layout[run.span][static_cast<std::size_t>(zone)];
  // The pitch divides in all the rules below, so a zone without one is left before any count.
  if (!(z.pitch > Currency())) return;
  StirrupContext c;
  c.L = clearLength();
  c.p = z.pitch;
  c.off = beamStandards.money("スターラップ割付範囲") / Currency::fromInt(1000);
  c.HF = run.settings.haunchLength;
  c.HL = section().money(HariDanmen::field("ハンチ長"));
  c.HW = section().money(HariDanmen::field("ハンチ巾"));
  c.IL = geometry().leftI;
  c.IR = geometry().rightI;
  c.hanger = static_cast<int>(beamStandards.integer("吊上げタイプ"));
  c.left = isBlank(endType(true)) ? "A" : endType(true);
  c.right = isBlank(endType(false)) ? "A" : endType(false);
  // The flag is a second result for stirrups(), which reads it straight after this call. Clearing
  // it here keeps one end's request from reaching the other.
  HangerRowRequested = false;
  const auto haunchZone = [&](Currency x) -> std::int64_t {
    // Type 3 closes the zone with an ordinary stirrup, while types 1 and 2 leave that place to a
    // hanger bar. A haunch of 1.05 with offset 0.05 at pitch 0.20 gives 6 stirrups for type 3, or
    // 5 and a hanger row.
    if (c.hanger == 3) return countUp((x - c.off) / c.p) + 1;
    if (c.hanger == 1 || c.hanger == 2) {
      HangerRowRequested = true;
      return countUp((x - c.off) / c.p);
    }
    return 0;
  };
  const auto isBC = [](const std::string& t) { return t == "B" || t == "C"; };
  const auto isADE = [](const std::string& t) { return t == "A" || t == "D" || t == "E"; };
  const auto endZone = [&](const std::string& own, const std::string& other, bool ownJ, bool otherJ, Currency ownI,
                           Currency otherI) -> std::int64_t {
    if (isBC(own)) return haunchZone(ownI);
    if (isADE(own)) {
      if (c.HF == 1 && ownJ) return haunchZone(c.HL);
      if (c.HF == 2 && ownJ) return haunchZone(ownI);
      // Opposite a free end there is no middle zone, so this end takes half the span.
      if (other == "F") return countUp((c.L / Currency::fromInt(2) - c.off) / c.p) + 1;
      // When only the far end is haunched, this end keeps a single stirrup and the middle zone
      // takes the rest of the length.
      if ((c.HF != 0 && otherJ) || isBC(other)) return 1;
      // The usual end zone is a quarter of the span: 6.20 with offset 0.05 at pitch 0.25 is 1.50 /
      // 0.25 = 6, plus one makes 7.
      return countUp((c.L / Currency::fromInt(4) - c.off) / c.p) + 1;
    }
    if (own == "F") {
      // A free end has no closing stirrup of its own, since the one at the meeting point belongs
      // to the other zone. For a span of 6.00 at pitch 0.20 it takes 3.00 / 0.20 = 15, or (6.00 -
      // 1.00) / 0.20 = 25 against a haunch of 1.00.
      if ((c.HF != 0 && otherJ) || isBC(other)) {
        if (c.hanger < 1 || c.hanger > 3) return 0;
        const Currency x = (c.HF == 1 && (other == "D" || other == "E")) ? c.HL : otherI;
        return countUp((c.L - x) / c.p);
      }
      return countUp(c.L / Currency::fromInt(2) / c.p);
    }
    return 0;
  };
  const auto count = [&]() -> std::int64_t {
    switch (position) {
      case 1: return wholeSpanCount(c);
      case 2: return endZone(c.left, c.right, c.JL(), c.JR(), c.IL, c.IR);
      // The right end uses the same rule as the left with both ends swapped, so a change to
      // endZone acts on both.
      case 4: return endZone(c.right, c.left, c.JR(), c.JL(), c.IR, c.IL);
      case 3: {
        // With a haunch at either end the middle runs between the haunches. One stirrup is taken
        // off in each branch because the two that bound the zone are counted with the ends.
        if ((c.HF != 0 && (c.JL() || c.JR())) || isBC(c.left) || isBC(c.right)) {
          const Currency xl = (c.HF == 1 && (c.left == "D" || c.left == "E")) ? c.HL : c.IL;
          const Currency xr = (c.HF == 1 && (c.right == "D" || c.right == "E")) ? c.HL : c.IR;
          const bool plainHaunch = c.HF == 0 || c.HW == Currency();
          // A D or E end without an effective haunch takes nothing from the middle, so only the
          // haunch at the other end is subtracted.
          if (plainHaunch && (c.left == "D" || c.left == "E")) return countUp((c.L - xr) / c.p) - 1;
          if (plainHaunch && (c.right == "D" || c.right == "E")) return countUp((c.L - xl) / c.p) - 1;
          return countUp((c.L - xl - xr) / c.p) - 1;
        }
        // Without haunches the middle is half the span: 6.00 at pitch 0.20 gives 15 - 1 = 14.
        return countUp(c.L / Currency::fromInt(2) / c.p) - 1;
      }
      default: return 0;
    }
  };
  // Haunch or joint lengths beyond the span give no stirrups, never a negative count.
  const std::int64_t bars = std::max<std::int64_t>(0, count());
  // A spiral is one bar whatever its zone: only an inner hoop is counted by the zone, so without
  // one (or with one of no length) a spiral's haunch zone calls for no hanger bars.
  if (z.form == 4 && !(marume(z.innerLength / Currency::fromInt(1000), 2) > Currency())) HangerRowRequested = false;
  writeStirrupRows(position, zone, height, width, bars, bars, false);
}

// Splits a zone's stirrups into those within the joint width (part 1) and the others. Each call
// repeats the whole count and writes one share, so both parts must be called to cover the zone.
void RebarPass::StarJoint_Keisan(int position, int zone, Currency height, Currency width, int part) {
  const BarLayout& z = run.layout[run.span][static_cast<std::size_t>(zone)];
  HangerRowRequested = false;
  if (!(z.pitch > Currency())) return;
  // A spiral is not divided by pitch; it stays one bar in each part.
  std::int64_t jointPart = 1, rest = 1;
  if (z.form != 4) {
    StirrupContext c;
    c.L = clearLength();
    c.p = z.pitch;
    c.off = beamStandards.money("スターラップ割付範囲") / Currency::fromInt(1000);
    const Currency J = spanRecord().value(HariSpan::field("ジョイント巾１")) + spanRecord().value(HariSpan::field("ジョイント巾２"));
    std::int64_t total = 0;
    if (position == 1) {
      total = wholeSpanCount(c);
    } else {
      const auto isBC = [](const std::string& t) { return t == "B" || t == "C"; };
      total = (!isBC(endType(true)) && !isBC(endType(false)))
                  ? countUp(c.L / Currency::fromInt(2) / c.p) - 1
                  : countUp((c.L - geometry().leftI - geometry().rightI) / c.p) - 1;
    }
    // With a total of 31 at pitch 0.20, a joint width of 1.00 takes 5 and leaves 26. The remainder
    // stops at 0 when the joint is wider than the zone.
    jointPart = countUp(J / c.p);
    rest = std::max<std::int64_t>(0, total - jointPart);
  }
  const std::int64_t bars = part == 1 ? jointPart : rest;
  writeStirrupRows(position, zone, height, width, std::max<std::int64_t>(0, bars), std::max<std::int64_t>(0, bars),
                   part == 1);
}

void RebarPass::writeStirrupRows(int position, int zone, Currency h, Currency w, std::int64_t outerBars,
                                 std::int64_t innerBars, bool jointPart) {
  const BarLayout& z = run.layout[run.span][static_cast<std::size_t>(zone)];
  const bool spiral = z.form == 4;
  BarRow outer;
  outer.item = 14;
  outer.type = spiral ? 1 : 0;
  outer.grade = z.grade;
  outer.diameter = z.diameter;
  // A length given in the layout, in millimetres, wins over the one worked out from the shape.
  if (z.outerLength != Currency()) {
    outer.length = marume(z.outerLength / Currency::fromInt(1000), 2);
  } else if (spiral) {
    // The spiral is measured over its zone's share of the span, plus two extra turns. A quarter of
    // 6.00 at pitch 0.10 is 15 turns, so a perimeter of 2.20 gives 2.20 * 17 = 37.40. The callers
    // have already ruled out a pitch of 0.
    const Currency share = position == 1 ? Currency::fromInt(1) : position == 3 ? result::exact("0.5") : result::exact("0.25");
    const std::int64_t turns = countUp(clearLength() * share / z.pitch);
    outer.length = (h + w) * std::int64_t{2} * (turns + 2);
  } else {
    outer.length = hoopLength(z.form, z.count, h, w);
  }
  if (spiral) {
    switch (beamStandards.integer("スパイラル継手タイプ")) {
      case 1: {
        const Currency perJoint = Currency::fromInt(beamStandards.integer("スパイラル重量"));
        const Currency* weight = unitWeight(outer.grade, outer.diameter);
        // A weight per joint of 0 stops the step (a bar without a unit weight has no joints).
        if (weight) {
          common::requireDivisor(perJoint, "梁基準のスパイラル重量", run.where());
          // Joints follow from the weight and are rounded down: 21 of bar weight at 10 per joint
          // gives 2.
          outer.joints = result::marume2(*weight * outer.length / perJoint, 0, shell::kRoundDown);
        }
        if (outer.joints > Currency())
          outer.jointLength = Currency::fromDouble(outer.diameter * beamStandards.integer("スパイラル継手") / 1000.0);
        break;
      }
      case 2:
        outer.joints = stockJoints(outer.length, outer.diameter);
        if (outer.joints > Currency())
          outer.jointLength = Currency::fromDouble(outer.diameter * beamStandards.integer("スパイラル継手2") / 1000.0);
        break;
      default: break;
    }
    // Only the outer count becomes 1; innerBars keeps the zone's count for the hoops inside the
    // spiral.
    outerBars = 1;
  } else {
    // Joints are first taken from the plain perimeter, without inner legs. Form 6 then fixes them
    // at 2 and form 7 at one per leg, whatever the stock length says.
    outer.joints = stockJoints((h + w) * std::int64_t{2}, outer.diameter);
    if (z.form == 6) outer.joints = Currency::fromInt(2);
    if (z.form == 7) outer.joints = Currency::fromInt(z.count);
    if (outer.joints > Currency()) {
      // The lap comes from the girder or the small-beam group. A beam that is neither keeps its
      // joints without a lap length.
      std::string prefix = girder() ? "大上継手" : smallBeam() ? "小上継手" : "";
      if (!prefix.empty()) outer.jointLength = groupLength(beamStandards.group(prefix), outer.diameter, outer.grade);
    }
  }
  outer.bars = outerBars;
  if (jointPart) outer.pcCode = 0, outer.pcSub = 0;
  std::int64_t places = 0, times = 0;
  writeBar(outer, std::nullopt, &places, &times);
  // Remembered for StarYosetu_Set, which counts welds on the outer stirrup. It has to be taken
  // before the inner hoop, whose row would otherwise be needed to stay out of it.
  lastStirrup = {outer.diameter, outer.bars, places, times};
  if (!(z.innerLength > Currency())) return;
  BarRow inner;
  inner.item = 14;
  // An inner hoop with its own diameter uses its own grade as it stands. Without one it takes the
  // outer diameter, and the outer grade too if its own is blank.
  if (z.innerDiameter != 0) {
    inner.diameter = z.innerDiameter;
    inner.grade = z.innerGrade;
  } else {
    inner.diameter = z.diameter;
    inner.grade = isBlank(z.innerGrade) ? z.grade : z.innerGrade;
  }
  inner.length = marume(z.innerLength / Currency::fromInt(1000), 2);
  if (inner.length == Currency()) return;  // nothing to count: no row, no number used
  inner.bars = innerBars;
  if (jointPart) inner.pcCode = 0, inner.pcSub = 0;
  writeBar(inner);
}

// ---- welds and hanger bars ----------------------------------------------------------------

void RebarPass::StarYosetu_Set(int zone, int part) {
  // Must follow the call that wrote the stirrups, because count, places and times come from
  // lastStirrup.
  const BarLayout& z = run.layout[run.span][static_cast<std::size_t>(zone)];
  result::ResultRow r = run.resultRow();
  r[col("部材コード")] = std::int64_t{5};
  r[col("溶接コード")] = std::string("C");
  r[col("溶接径")] = std::int64_t{lastStirrup.diameter};
  // A layout without a weld count is read as one weld per stirrup.
  const std::int64_t welds = z.welds == 0 ? 1 : z.welds;
  r[col("溶接本数１")] = welds;
  r[col("溶接本数２")] = lastStirrup.count;
  r[col("溶接個所")] = lastStirrup.places;
  r[col("溶接倍数")] = lastStirrup.times;
  // With 31 stirrups, 2 places, a multiplier of 1 and 2 welds each, the quantity is 1 * 2 * 31 * 2
  // = 124.
  r[col("溶接数量")] = Currency::fromInt(lastStirrup.times * lastStirrup.places * lastStirrup.count * welds);
  int pc = 0, sub = 0;
  // Welds in the joint part keep PC codes of 0, as the joint stirrups do.
  if (part != 1) {
    if (beamType() == 2) pc = 1, sub = 2;
    else if (beamType() == 3) pc = 1, sub = 3;
  }
  r[col("PC区分コード")] = std::int64_t{pc};
  r[col("PC区分コードサブ")] = std::int64_t{sub};
  run.results.write(r);
}

int RebarPass::hangerDiameter(int s, const std::string& grade, int fallbackClass) const {
  switch (beamStandards.integer("吊上げタイプ")) {
    case 1: {
      // Type 1 steps thin bars up: 9 and 10 become 13, and 6 becomes 10 or 9 depending on the bar
      // class. Diameters from 13 up stay, and others below 13 give 0.
      if (s >= 13) return s;
      if (s == 9 || s == 10) return 13;
      if (s == 6) {
        // The material's own class is used only if the grade is listed; otherwise the caller's
        // class decides.
        const bool known = std::any_of(run.settings.materials.begin(), run.settings.materials.end(),
                                       [&](const BarMaterial& m) { return m.code == grade; });
        const int barClass = known ? run.settings.barClass(grade) : fallbackClass;
        return barClass == 1 ? 10 : 9;
      }
      return 0;
    }
    case 2: return s;
    default: return 0;
  }
}

void RebarPass::Tsuriage_Tekkin(int zone, Currency h, Currency w) {
  const BarLayout& z = run.layout[run.span][static_cast<std::size_t>(zone == 1 ? 1 : 3)];
  const auto type = beamStandards.integer("吊上げタイプ");
  const auto barsOf = [&](int s) -> std::int64_t {
    // Under type 1 a diameter below 13 gets one hanger bar, which hangerDiameter has made thicker,
    // while 13 and above get two of the same size.
    if (type == 1) return s < 13 ? 1 : 2;
    if (type == 2) return 2;
    return 0;
  };
  const int outerClass = run.settings.barClass(z.grade);
  BarRow bar;
  bar.item = 15;
  bar.grade = z.grade;
  bar.diameter = hangerDiameter(z.diameter, z.grade, 0);
  const Currency around = (h + w) * std::int64_t{2};
  // hoopLength has no length for a spiral, so its hanger bar takes the plain perimeter.
  bar.length = z.form == 4 ? around : hoopLength(z.form, z.count, h, w);
  if (z.outerLength != Currency()) bar.length = marume(z.outerLength / Currency::fromInt(1000), 2);
  bar.joints = stockJoints(around, bar.diameter);
  if (z.form == 6) bar.joints = Currency::fromInt(2);
  if (z.form == 7) bar.joints = Currency::fromInt(z.count);
  if (bar.joints > Currency()) {
    const std::string prefix = girder() ? "大上継手" : smallBeam() ? "小上継手" : "";
    if (!prefix.empty()) bar.jointLength = groupLength(beamStandards.group(prefix), bar.diameter, bar.grade);
  }
  bar.bars = barsOf(z.diameter);
  writeBar(bar);
  if (z.innerDiameter >= 1) {
    BarRow inner;
    inner.item = 15;
    inner.grade = z.innerGrade;
    // The outer stirrup's class is passed as the fallback, for an inner grade that is not among
    // the materials.
    inner.diameter = hangerDiameter(z.innerDiameter, z.innerGrade, outerClass);
    inner.length = marume(z.innerLength / Currency::fromInt(1000), 2);
    inner.bars = barsOf(z.innerDiameter);
    writeBar(inner);
  }
}

// ---- the stirrups of the span -------------------------------------------------------------

Currency RebarPass::haunchAllowance(Currency s) const {
  // A box haunch doubles the allowance and a one-sided one halves it, so together they cancel out.
  // For 0.20 the result is 0.20 plain, 0.10 one-sided, 0.40 box and 0.20 for both.
  const bool box = !isBlank(section().text(HariDanmen::field("ハンチ形状")));
  const bool oneSide = !isBlank(section().text(HariDanmen::field("水平ハンチ片側")));
  if (!box && !oneSide) return s;
  if (!box && oneSide) return s / Currency::fromInt(2);
  if (box && !oneSide) return s * std::int64_t{2};
  return s;
}

void RebarPass::stirrups() {
  const auto& zones = run.layout[run.span];
  const HariDanmen& d = section();
  const Currency depth = d.money(HariDanmen::field("梁成")), breadth = d.money(HariDanmen::field("梁巾"));
  const Currency haunchDepth = d.money(HariDanmen::field("ハンチ成")), haunchWidth = d.money(HariDanmen::field("ハンチ巾"));
  const int HF = run.settings.haunchLength;
  const std::string left = isBlank(endType(true)) ? "A" : endType(true), right = isBlank(endType(false)) ? "A" : endType(false);
  const Currency J = spanRecord().value(HariSpan::field("ジョイント巾１")) + spanRecord().value(HariSpan::field("ジョイント巾２"));
  // Only when all three zones match can the span be counted as one run; otherwise each zone is
  // counted with its own pitch and size.
  const bool uniform = sameStirrups(zones[2], zones[1]) && sameStirrups(zones[3], zones[1]);
  const auto plain = [&](const std::string& t) {
    return t == "A" || ((t == "D" || t == "E") && (HF == 0 || haunchWidth == Currency()));
  };
  const bool anyFree = left == "F" || right == "F";
  const bool whole = uniform && ((plain(left) && plain(right)) || (anyFree && haunchDepth == Currency()));
  // The two parts are written one after the other, each with its welds directly behind it, since
  // the second count replaces lastStirrup.
  const auto jointed = [&](int position, Currency h, Currency w) {
    StarJoint_Keisan(position, 2, h, w, 0);
    if (zones[2].form == 5) StarYosetu_Set(2, 0);
    StarJoint_Keisan(position, 2, h, w, 1);
    if (zones[2].form == 5) StarYosetu_Set(2, 1);
  };
  if (whole) {
    if (!(zones[1].pitch > Currency())) return;
    const Currency h = depth + (anyFree ? haunchDepth / Currency::fromInt(2) : Currency());
    if (J != Currency()) {
      jointed(1, h, breadth);
    } else {
      // Zone 2 stands for the whole span here, which holds because the zones were found equal.
      Star_Keisan(1, 2, h, breadth);
      if (zones[2].form == 5) StarYosetu_Set(2);
    }
    return;
  }
  const auto endSize = [&](const std::string& t, Currency H) -> std::pair<Currency, Currency> {
    if (t == "A") return {depth, breadth};
    // A tapered haunch is taken at its mean depth and a box haunch at its full one: 0.70 with a
    // haunch of 0.30 gives 0.85 or 1.00.
    if (t == "B") return {depth + (isBlank(d.text(HariDanmen::field("ハンチ形状"))) ? H / Currency::fromInt(2) : H), breadth};
    if (t == "C") return {depth, breadth + haunchAllowance(H)};
    if (t == "D" || t == "E")
      return {depth, HF != 0 && haunchWidth > Currency() ? breadth + haunchAllowance(haunchWidth) : breadth};
    if (t == "F") return {haunchDepth > Currency() ? depth + haunchDepth / Currency::fromInt(2) : depth, breadth};
    return {Currency(), Currency()};
  };
  if (zones[1].pitch > Currency()) {
    const auto [h, w] = endSize(left, geometry().leftH);
    Star_Keisan(2, 1, h, w);
    if (zones[1].form == 5) StarYosetu_Set(1);
    // The hanger row uses the size of this end and must come before the next Star_Keisan, which
    // clears the request.
    if (HangerRowRequested) Tsuriage_Tekkin(1, h, w);
  }
  // With a free end the two end zones already cover the whole span, so a middle zone would count
  // stirrups twice.
  if (zones[2].pitch > Currency() && !anyFree) {
    if (J != Currency()) {
      jointed(3, depth, breadth);
    } else {
      Star_Keisan(3, 2, depth, breadth);
      if (zones[2].form == 5) StarYosetu_Set(2);
    }
  }
  if (zones[3].pitch > Currency()) {
    const auto [h, w] = endSize(right, geometry().rightH);
    Star_Keisan(4, 3, h, w);
    if (zones[3].form == 5) StarYosetu_Set(3);
    if (HangerRowRequested) Tsuriage_Tekkin(3, h, w);
  }
}

}  // namespace estimator::calc::beam::rebar
