/*
 * Splits the main bars of one storey by where they come from and where they go, and hands each
 * share to the builder for that kind of segment. Syukin_Keisan picks the rule from the stud mark
 * and from whether the work row has neighbours. The middle and top rules copy the row's groups
 * into local counters and draw them down with take and takeFrom, so the order of the steps decides
 * the split. The lowest storey instead shares one BarsAbove among its groups and, unless the line
 * has a single work row, writes its segments itself through writeSegment.
 */
#include <algorithm>
#include <array>

#include "estimator/calc/column/column_steps.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::column {

using result::marume;

namespace {

using Fields = std::array<std::size_t, 3>;
using Groups = std::array<MainBars, 3>;

// A diameter change: lower grade, lower diameter, upper grade, upper diameter, count.
constexpr std::array<std::array<std::size_t, 5>, 2> kChanges{
    {{work("径違い１下材種"), work("径違い１下径"), work("径違い１上材種"), work("径違い１上径"), work("径違い１本数")},
     {work("径違い２下材種"), work("径違い２下径"), work("径違い２上材種"), work("径違い２上径"), work("径違い２本数")}}};
// The five columns stand in the same order as in kChanges, because changesOf reads both tables by
// position.
constexpr std::array<std::array<std::size_t, 5>, 2> kAboveChanges{
    {{work("直上径違い１下材種"), work("直上径違い１下径"), work("直上径違い１上材種"), work("直上径違い１上径"),
      work("直上径違い１下本数")},
     {work("直上径違い２下材種"), work("直上径違い２下径"), work("直上径違い２上材種"), work("直上径違い２上径"),
      work("直上径違い２下本数")}}};

// The groups are copies, so callers can draw their counts down without changing the work row. A
// negative count is read as 0.
Groups groupsOf(const WorkRow& w, const std::array<Fields, 3>& fields) {
  Groups g;
  for (std::size_t i = 0; i < 3; ++i)
    g[i] = {w.text(fields[i][0]), static_cast<int>(w.integer(fields[i][1])), std::max<std::int64_t>(0, w.integer(fields[i][2]))};
  return g;
}

// The counts inside lower and upper stay 0; the number of changed bars is only in count, with a
// negative value read as 0.
std::array<DiameterChange, 2> changesOf(const WorkRow& w, const std::array<std::array<std::size_t, 5>, 2>& fields) {
  std::array<DiameterChange, 2> c;
  for (std::size_t k = 0; k < 2; ++k) {
    const auto& f = fields[k];
    c[k].lower = {w.text(f[0]), static_cast<int>(w.integer(f[1])), 0};
    c[k].upper = {w.text(f[2]), static_cast<int>(w.integer(f[3])), 0};
    c[k].count = std::max<std::int64_t>(0, w.integer(f[4]));
  }
  return c;
}

// The first group of the same bar (its count aside), or none.
template <std::size_t N>
MainBars* firstSame(const ColumnRun& ctx, std::array<MainBars, N>& groups, const MainBars& bars) {
  // Order matters when two groups are the same bar: only the first is found, so takeFrom draws on
  // that one and leaves the count of the second alone.
  for (auto& g : groups)
    if (sameBar(ctx, g, bars)) return &g;
  return nullptr;
}

// Takes up to m bars from a counter: what it gives, the counter never below 0.
std::int64_t take(std::int64_t& counter, std::int64_t m) {
  // A counter of 5 asked for 8 gives 5 and drops to 0. A negative request gives 0 and leaves the
  // counter as it was.
  const std::int64_t t = std::max<std::int64_t>(0, std::min(m, counter));
  counter -= t;
  return t;
}
// No matching group means no bars to draw on, so the result of firstSame can be passed in
// unchecked.
std::int64_t takeFrom(MainBars* group, std::int64_t m) { return group ? take(group->count, m) : 0; }

std::int64_t total(const Groups& g) { return g[0].count + g[1].count + g[2].count; }

MainBars withCount(const MainBars& bars, std::int64_t count) { return {bars.grade, bars.diameter, count}; }

}  // namespace

std::int64_t Chokujyo_Honsu(const ColumnRun& ctx, const MainBars& bars) {
  Groups above = groupsOf(*ctx.row, kAboveMainBarFields);
  const MainBars* g = firstSame(ctx, above, bars);
  return g ? std::min(bars.count, g->count) : 0;
}

// The leading S is tested before the trailing D, and only the one character after S is passed on
// as the rule number. "40D" passes "40" with mode 2, while a plain 350 becomes 0.35 m and goes in
// with mode 3.
Currency lowestAnchorage(const ColumnRun& ctx, const std::string& grade, int diameter) {
  const std::string rule = shell::trimSpaces(ctx.standardText("最下階一般定着"));
  const std::string strength = ctx.row->text(work("コンクリート強度"));
  if (!rule.empty() && rule.front() == 'S') return Teichaku_Nagasa(ctx, 1, rule.substr(1, 1), strength, grade, diameter);
  if (!rule.empty() && rule.back() == 'D')
    return Teichaku_Nagasa(ctx, 2, rule.substr(0, rule.size() - 1), strength, grade, diameter);
  // Millimetres; an empty or non-numeric text is no anchorage.
  const auto mm = shell::parseNumericText(shell::Num_Str(rule));
  const Currency metres = mm ? Currency::fromDouble(*mm) / Currency::fromInt(1000) : Currency();
  return Teichaku_Nagasa(ctx, 3, metres.toString(), strength, grade, diameter);
}

void Syukin_Keisan(ColumnRun& ctx) {
  const WorkRow& w = *ctx.row;
  const std::string stud = shell::trimSpaces(w.text(work("間柱")));
  if (stud == "M") {
    for (const MainBars& g : groupsOf(w, kMainBarFields)) Mabasira_Syukin(ctx, g);
    return;
  }
  // A line of one work row is both first and last. The first-row branches are tested before the
  // last-row one, so such a row does not reach Saijyou_Syukin.
  const bool first = ctx.previousRow == nullptr, last = ctx.nextRow == nullptr;
  if (first && stud.empty()) {
    // The lower part of a diameter change in the storey above continues bars of this storey.
    BarsAbove above{groupsOf(w, kAboveMainBarFields), {}};
    for (const DiameterChange& c : changesOf(w, kAboveChanges))
      if (MainBars* g = firstSame(ctx, above.groups, c.lower)) g->count += c.count;
    // The raised counts are stored before any group is handled; what the groups take is tracked in
    // taken and leaves these counts alone.
    if (ctx.rowToSave)
      for (std::size_t i = 0; i < 3; ++i) (*ctx.rowToSave)[kAboveMainBarFields[i][2]] = above.groups[i].count;
    // All three groups get the same above object, so an earlier group has first claim on the bars
    // of the storey above.
    for (const MainBars& g : groupsOf(w, kMainBarFields)) Saika_Syukin(ctx, g, above);
  } else if (first) {
    ctx.firstStorey = true;
    Tyukan_Syukin(ctx);
  } else if (!last) {
    ctx.firstStorey = false;
    Tyukan_Syukin(ctx);
  } else {
    Saijyou_Syukin(ctx);
  }
}

void Saika_Syukin(ColumnRun& ctx, const MainBars& bars, BarsAbove& above) {
  if (bars.diameter == 0) return;
  // The plate flags live in ctx and would otherwise carry over from the group handled before this
  // one.
  ctx.plateFoot = ctx.plateHead = false;
  const WorkRow& w = *ctx.row;
  const std::int64_t n = std::max<std::int64_t>(0, bars.count);
  // The bars the storey above continues: drawn group by group, so that two groups of one bar
  // together continue no more bars than the storey above has.
  std::int64_t continuing = n;
  // Only the first matching group counts. If it has 10 bars and two groups of 6 ask in turn, the
  // first continues 6, the second continues 4 and stops 2. The local left is thrown away; taken is
  // what the next call sees.
  for (std::size_t i = 0; i < 3; ++i) {
    if (!sameBar(ctx, above.groups[i], bars)) continue;
    if (above.groups[i].count > 0) {
      std::int64_t left = above.groups[i].count - above.taken[i];
      continuing = take(left, n);
      above.taken[i] += continuing;
    }
    break;
  }
  const std::int64_t stopping = n - continuing;
  // A line of one work row passes on all n bars, not just the continuing ones. With type 2 and 10
  // bars, 4 are hooked and 6 are not.
  if (continuing > 0 && ctx.workRowCount < 2) {
    switch (ctx.standard("最上階フックタイプ")) {
      case 1:
        Ikkai_Syukin(ctx, withCount(bars, n), true);
        break;
      case 2:
        if (n >= 4) {
          Ikkai_Syukin(ctx, withCount(bars, 4), true);
          Ikkai_Syukin(ctx, withCount(bars, n - 4), false);
        } else {
          Ikkai_Syukin(ctx, withCount(bars, n), true);
        }
        break;
      case 3:
        Ikkai_Syukin(ctx, withCount(bars, n), false);
        break;
      default:
        break;
    }
    return;
  }
  const std::string strength = w.text(work("コンクリート強度"));
  const Currency general = lowestAnchorage(ctx, bars.grade, bars.diameter);
  const int kind = ctx.barClass(bars.grade);
  // A bar class other than 1 or 0 has no bottom extension, so foot then compares the general
  // anchorage with T alone.
  const Currency bottom = kind == 1   ? standardLength(ctx, "最下異", strength, bars.grade, bars.diameter)
                          : kind == 0 ? standardLength(ctx, "最下丸", strength, bars.grade, bars.diameter)
                                      : Currency();
  const Currency foundation = w.money(work("基礎高")), beam = w.money(work("梁成"));
  const Currency T = marume(foundation >= beam ? foundation : beam, 2);
  const Currency H = marume(w.money(work("階高")), 2);
  const bool footPlate = sameCode(w.text(work("プレート柱脚")), "1");
  const bool headPlate = sameCode(w.text(work("プレート柱頭")), "1");
  const Currency firstJoint = ctx.standardMoney("基礎柱継手");
  // The longer of the two ways into the foundation, as for a column of one storey: the whole
  // height with the bottom extension, or the height above the foundation with the anchorage.
  auto foot = [&](Currency cutOff) {
    // With H 4.00, T 0.80 and bottom 0.30, a general anchorage of 0.90 is below 1.10, so the bar
    // is 4.00 + 0.30 = 4.30 rather than 3.20 + 0.90 = 4.10. With 1.20 the second way wins at 4.40.
    // The cut-off is added either way and does not affect the choice.
    SegmentLengths e = general < T + bottom ? SegmentLengths{H + cutOff, bottom, {}} : SegmentLengths{H - T + cutOff, general, {}};
    // A foot plate replaces both ways: the bar runs the full height with no anchorage at the foot.
    // The call also sets plateFoot, so it has to come before writeSegment.
    if (footPlate) {
      e = {H + cutOff, {}, {}};
      ctx.plateFoot = true;
    }
    return e;
  };

  if (continuing > 0) {
    const MainBars group = withCount(bars, continuing);
    const SegmentLengths e = foot(Currency());
    const Currency s = e.length + e.left;
    // The first joint is due once the bar reaches firstJoint, and stock lengths are counted only
    // from there: 4.30 with a first joint at 1.00 gives 1 plus stockJoints of 3.30. A shorter bar
    // has none.
    const JointPlan joints = plainJoints(ctx, group, [&] {
      return s >= firstJoint ? Currency::fromInt(1) + stockJoints(ctx, s - firstJoint, bars.diameter) : Currency();
    });
    writeSegment(ctx, group, e, 1, true, joints);
  }
  if (stopping > 0) {
    // The stop bars reach into the storey above by the cut-off length of the column standards.
    const Currency clearAbove = ctx.nextRow ? ctx.nextRow->money(work("階高")) - ctx.nextRow->money(work("梁成")) : Currency();
    const Currency twoThirds = clearAbove * std::int64_t{2} / Currency::fromInt(3);
    const Currency d = Currency::fromInt(bars.diameter) / Currency::fromInt(1000);
    Currency cutOff;
    // Type 1 follows the general head and foot type, type 2 uses its own fraction and diameter
    // multiple, type 3 is a fixed length, and other values leave the cut-off at 0. For a clear
    // height of 3.00 and diameter 25, type 1 with sub-type 3 gives 2.00 + 15 × 0.025 = 2.375
    // before marume.
    switch (ctx.standard("最下階柱脚タイプ")) {
      case 1:
        switch (ctx.standard("柱頭柱脚タイプ")) {
          case 1: {
            const char* group = kind == 1 ? "余長異" : kind == 0 ? "余長丸" : nullptr;
            const Currency extra = group ? standardLength(ctx, group, strength, bars.grade, bars.diameter) : Currency();
            cutOff = marume(clearAbove / Currency::fromInt(2) + extra, 2);
            break;
          }
          case 2:
            cutOff = kind == 1 ? marume(twoThirds, 2) : marume(twoThirds + ctx.hookLength(bars.grade, bars.diameter), 2);
            break;
          case 3:
            cutOff = marume(twoThirds + d * std::int64_t{15}, 2);
            break;
          default:
            break;
        }
        break;
      case 2: {
        const std::int64_t divisor = ctx.standard("最下階柱脚２");
        const Currency tail = d * ctx.standard("最下階柱脚３");
        // A divisor of 0 would break the division, so the whole clear height is used then and the
        // multiplier is left out. With 1, 4 and 20 as the three settings, a clear height of 3.00
        // and diameter 25 give 0.75 + 0.50 = 1.25.
        cutOff = divisor != 0 ? marume(clearAbove * ctx.standard("最下階柱脚１") / Currency::fromInt(divisor) + tail, 2)
                              : marume(clearAbove + tail, 2);
        break;
      }
      case 3:
        cutOff = ctx.standardMoney("最下階柱脚４");
        break;
      default:
        break;
    }
    const MainBars group = withCount(bars, stopping);
    const SegmentLengths e = foot(cutOff);
    // Set only after the continuing bars have been written, so the head plate applies to the bars
    // that stop here.
    if (headPlate) ctx.plateHead = true;
    const Currency s = e.length + e.left;
    // The part in this storey and the cut-off above it are counted separately: 6.30 with a cut-off
    // of 2.00 and a first joint at 1.00 gives 1 + stockJoints of 3.30 + stockJoints of 2.00. If
    // the lower part is shorter than firstJoint, the whole length is counted in one go.
    const JointPlan joints = plainJoints(ctx, group, [&] {
      if (s - cutOff >= firstJoint)
        return Currency::fromInt(1) + stockJoints(ctx, s - cutOff - firstJoint, bars.diameter) +
               stockJoints(ctx, cutOff, bars.diameter);
      return stockJoints(ctx, s, bars.diameter);
    });
    writeSegment(ctx, group, e, 2, true, joints);
  }
}

void Tyukan_Syukin(ColumnRun& ctx) {
  const WorkRow& w = *ctx.row;
  // These counts are working balances: whatever one step assigns is taken off before the next step
  // looks.
  Groups own = groupsOf(w, kMainBarFields), below = groupsOf(w, kBelowMainBarFields), above = groupsOf(w, kAboveMainBarFields);
  const auto aboveChanges = changesOf(w, kAboveChanges);
  // The change-above counts: bars that reach the storey above with their lower side.
  std::array<MainBars, 2> changeLower{MainBars{aboveChanges[0].lower.grade, aboveChanges[0].lower.diameter, aboveChanges[0].count},
                                      MainBars{aboveChanges[1].lower.grade, aboveChanges[1].lower.diameter, aboveChanges[1].count}};
  // The storey above lists a changed bar under its upper diameter; seen from here it arrives
  // with its lower diameter and is counted by its change.
  for (const DiameterChange& c : aboveChanges)
    if (c.count > 0) takeFrom(firstSame(ctx, above, c.upper), c.count);

  if (ctx.standard("主筋タイプ") == 1) {
    // Changes go before the plain groups because they use up bars of own, below and above that the
    // group loop would otherwise assign again.
    for (const DiameterChange& c : changesOf(w, kChanges)) {
      if (total(own) == 0) break;
      if (c.count == 0) continue;
      const std::int64_t d = c.count;
      KeiTigai_Sita(ctx, c);
      takeFrom(firstSame(ctx, below, c.lower), d);
      // The upper side first meets the changes of the storey above, then its plain groups, and the
      // rest is anchored here. For 8 bars with 4 and 3 available, 7 go on up and 1 stops.
      const std::int64_t t0 = takeFrom(firstSame(ctx, changeLower, c.upper), d);
      const std::int64_t t1 = d - t0 > 0 ? takeFrom(firstSame(ctx, above, c.upper), d - t0) : 0;
      if (t0 + t1 > 0) KeiTigai_UeRenzoku(ctx, {c.lower, c.upper, t0 + t1});
      if (d - t0 - t1 > 0) KeiTigai_UeTeichaku(ctx, {c.lower, c.upper, d - t0 - t1});
      // The changed bars are measured here, not again with the group of their upper diameter.
      takeFrom(firstSame(ctx, own, c.upper), d);
    }
  }

  for (std::size_t n = 0; n < 3; ++n) {
    if (total(own) == 0) break;
    const MainBars group = own[n];
    const std::int64_t g = group.count;
    // Cleared at once so that total(own) covers only the groups still to come; the copy in group
    // keeps the count for the split below.
    own[n].count = 0;
    const std::int64_t fromBelow = takeFrom(firstSame(ctx, below, group), g);
    // The changes above that take this bar with their lower side.
    std::array<std::size_t, 2> matching{};
    std::size_t matches = 0;
    for (std::size_t k = 0; k < 2; ++k)
      if (sameBar(ctx, changeLower[k], group)) matching[matches++] = k;
    if (fromBelow > 0) {
      std::int64_t through = 0;
      // Bars from below go to the changes above first, then to the plain groups above, and what is
      // left stops here. For 10 bars with 4 in one change and 5 in the group, that writes 4 and 5
      // through and anchors 1 at the top.
      if (matches > 0) {
        const std::int64_t t1 = take(changeLower[matching[0]].count, fromBelow);
        if (t1 > 0) Tyukan_Tuusi(ctx, withCount(group, t1));
        through += t1;
        // The second change takes bars from below only after the first has taken some.
        if (t1 > 0 && t1 < fromBelow && matches == 2) {
          const std::int64_t t1b = take(changeLower[matching[1]].count, fromBelow - t1);
          if (t1b > 0) Tyukan_Tuusi(ctx, withCount(group, t1b));
          through += t1b;
        }
      }
      const std::int64_t r = fromBelow - through;
      const std::int64_t t2 = takeFrom(firstSame(ctx, above, group), r);
      if (t2 > 0) Tyukan_Tuusi(ctx, withCount(group, t2));
      if (r - t2 > 0) Tyukan_UeTeichaku(ctx, withCount(group, r - t2));
    }
    std::int64_t s = g - fromBelow;
    if (s <= 0) continue;
    // The bars that start here go into the changes above of their bar first.
    if (matches > 0) {
      std::int64_t t3 = 0;
      if (matches == 1) {
        auto& c = changeLower[matching[0]].count;
        if (fromBelow > 0) {
          t3 = take(c, s);
        } else {
          t3 = std::min(s, c);
          c = 0;
        }
      } else {
        auto& c1 = changeLower[matching[0]].count;
        auto& c2 = changeLower[matching[1]].count;
        // With bars also coming from below, 6 starting bars against changes of 4 and 5 place all
        // 6: 4 from the first and 2 from the second, which keeps 3.
        t3 = std::min(s, c1 + c2);
        if (fromBelow > 0) {
          // The first change is used up; the second gives what the first could not.
          const std::int64_t fromSecond = std::max<std::int64_t>(0, t3 - c1);
          c1 = 0;
          c2 -= fromSecond;
        } else {
          c1 = c2 = 0;
        }
      }
      if (t3 > 0) {
        Tyukan_SitaTeichaku(ctx, withCount(group, t3));
        s -= t3;
        if (s == 0) continue;
      }
    }
    // The remaining starting bars go up as far as the plain groups above allow: 6 bars against 4
    // give 4 going on and 2 anchored at both ends.
    const std::int64_t t4 = takeFrom(firstSame(ctx, above, group), s);
    if (t4 == 0) {
      Tyukan_RyoutanTeichaku(ctx, withCount(group, s));
    } else {
      Tyukan_SitaTeichaku(ctx, withCount(group, t4));
      if (s - t4 > 0) Tyukan_RyoutanTeichaku(ctx, withCount(group, s - t4));
    }
  }
}

void Saijyou_Syukin(ColumnRun& ctx) {
  const WorkRow& w = *ctx.row;
  Groups own = groupsOf(w, kMainBarFields), below = groupsOf(w, kBelowMainBarFields);
  const MainBars firstGroup = own[0];
  const std::int64_t hookType = ctx.standard("最上階フックタイプ");
  // Types 1 and 3 treat every bar alike (3 with a hook of no length); any other type hooks four
  // corner bars: those of the diameter changes into group 1 and of group 1 first.
  const bool allBars = hookType == 1 || hookType == 3;
  // The budget is shared by the changes and group 1, so the order of the calls decides which bars
  // get hooks. If a change brings 3 bars into a group 1 of 8, those 3 are hooked, then 1 of the
  // remaining 5, and 4 stay without.
  std::int64_t budget = 4;
  // Calls write once or twice, since a count that straddles the budget is split into a hooked and
  // an unhooked part. An empty count writes nothing.
  auto underBudget = [&](std::int64_t count, bool mayHook, const auto& write) {
    if (count <= 0) return;
    if (allBars) {
      write(count, true);
      return;
    }
    const std::int64_t hooked = mayHook ? std::min(count, budget) : 0;
    if (hooked > 0) {
      write(hooked, true);
      budget -= hooked;
    }
    if (count - hooked > 0) write(count - hooked, false);
  };

  if (ctx.standard("主筋タイプ") == 1) {
    for (const DiameterChange& c : changesOf(w, kChanges)) {
      if (total(own) == 0) break;
      if (c.count == 0) continue;
      KeiTigai_Sita(ctx, c);
      takeFrom(firstSame(ctx, below, c.lower), c.count);
      underBudget(c.count, sameBar(ctx, firstGroup, c.upper),
                  [&](std::int64_t k, bool hooked) { Saijyou_KeiTigai(ctx, {c.lower, c.upper, k}, hooked); });
      takeFrom(firstSame(ctx, own, c.upper), c.count);
    }
  }
  for (std::size_t i = 0; i < 3; ++i) {
    if (total(own) == 0) break;
    // Hooks left over from group 1 are not passed on to groups 2 and 3. This has no effect when
    // allBars is set, as the budget is not consulted then.
    if (i > 0) budget = 0;
    const MainBars group = own[i];
    if (group.count <= 0) continue;
    const std::int64_t m = takeFrom(firstSame(ctx, below, group), group.count);
    // Bars coming from below are offered hooks before the bars that start in this storey.
    underBudget(m, true, [&](std::int64_t k, bool hooked) { Saijyou_Renzoku(ctx, withCount(group, k), hooked); });
    underBudget(group.count - m, true, [&](std::int64_t k, bool hooked) { Saijyou_Sinki(ctx, withCount(group, k), hooked); });
    own[i].count = 0;
  }
  // Runs once for the storey, after the bar groups, and needs the calculation type to be 1
  // together with either the hairpin setting or a head plate.
  if (ctx.standard("かんざし計算タイプ") == 1 && (ctx.settings.hairpin == 1 || sameCode(w.text(work("プレート柱頭")), "1")))
    Kanzashi_Keisan(ctx);
}

}  // namespace estimator::calc::column
