#include <algorithm>

#include "estimator/calc/column/column_steps.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::column {

using result::marume;

namespace {

bool isLap(int type) { return type < 1 || type > 3; }

// The values of the current work row a segment of one grade and diameter is measured with
// (lengths rounded to 2 decimals).
struct Storey {
  Currency H, B, Bp, F, C, J;  // 階高, 梁成, 梁成 of the storey below, 基礎高, clear height, 継手位置長さ
  Currency La;                 // the general anchorage
  Currency Ab, At;             // the anchorage into the beam below and into the beam above
  Currency Lb;                 // the bottom extension
  bool beamAbove = false;      // 梁成 above 0
  bool footPlate = false, headPlate = false;
};

Storey storeyOf(const ColumnRun& ctx, const MainBars& bars) {
  const WorkRow& w = *ctx.row;
  Storey s;
  s.H = marume(w.money(work("階高")), 2);
  s.B = marume(w.money(work("梁成")), 2);
  s.Bp = ctx.previousRow ? marume(ctx.previousRow->money(work("梁成")), 2) : Currency();
  s.F = marume(w.money(work("基礎高")), 2);
  s.C = marume(ctx.clearHeight, 2);
  s.J = ctx.standardMoney("継手位置長さ");
  s.beamAbove = w.money(work("梁成")) > Currency();
  const std::string strength = w.text(work("コンクリート強度"));
  s.La = standardLength(ctx, "定着", strength, bars.grade, bars.diameter);
  const int kind = ctx.barClass(bars.grade);
  // The extra length beyond the beam: by the bar's kind (deformed or round); a kind the grade
  // table does not know, or a rule type outside 1 to 3, leaves it undefined.
  const char* extraGroup = kind == 1 ? "余長異" : kind == 0 ? "余長丸" : nullptr;
  const std::int64_t extraType = extraGroup ? ctx.standard(std::string(extraGroup) + "タイプ") : 0;
  const bool extraKnown = extraType >= 1 && extraType <= 3;
  const Currency extra = extraKnown ? standardLength(ctx, extraGroup, strength, bars.grade, bars.diameter) : Currency();
  if (ctx.standard("中間階定着タイプ") == 1) {
    s.Ab = extraKnown ? s.Bp + extra : Currency();
    s.At = extraKnown ? s.B + extra : Currency();
  } else {
    const Currency fixed = ctx.standardMoney("中間階定着長さ");
    s.Ab = s.Bp + fixed;
    s.At = s.B + fixed;
  }
  const char* bottomGroup = kind == 1 ? "最下異" : kind == 0 ? "最下丸" : nullptr;
  s.Lb = bottomGroup ? standardLength(ctx, bottomGroup, strength, bars.grade, bars.diameter) : Currency();
  s.footPlate = sameCode(w.text(work("プレート柱脚")), "1");
  s.headPlate = sameCode(w.text(work("プレート柱頭")), "1");
  return s;
}

// The hook at the top of the column: none without a hook, and none with the top hook type 3.
Currency topHook(ColumnRun& ctx, const MainBars& bars, bool hooked) {
  if (!hooked || ctx.standard("最上階フックタイプ") == 3) return Currency();
  return ctx.hookLength(bars.grade, bars.diameter);
}

// An anchorage into a beam that ends on a plate: the beam and the plate allowance, at least the
// general anchorage; the general anchorage alone where there is no beam.
Currency plateInBeam(Currency beam, bool hasBeam, Currency allowance, Currency general) {
  return hasBeam ? std::max(beam + allowance, general) : general;
}

void clearPlates(ColumnRun& ctx) { ctx.plateFoot = ctx.plateHead = false; }

bool nothingToWrite(const MainBars& bars) { return bars.diameter == 0 || bars.count <= 0; }

MainBars upperBars(const DiameterChange& c) { return {c.upper.grade, c.upper.diameter, c.count}; }
MainBars lowerBars(const DiameterChange& c) { return {c.lower.grade, c.lower.diameter, c.count}; }

// The joints of the part of a diameter change below the change: both diameters lap-jointed, a
// lap at the change when the upper bar is not the smaller (the smaller upper bar carries it
// otherwise); else one change joint per bar of the larger diameter's kind.
JointPlan lowerPartJoints(const ColumnRun& ctx, const DiameterChange& c) {
  JointPlan p;
  const int lower = TugiteType_Get(ctx, c.lower.diameter), upper = TugiteType_Get(ctx, c.upper.diameter);
  if (isLap(lower) && isLap(upper)) {
    if (c.upper.diameter >= c.lower.diameter) {
      p.perBar = Currency::fromInt(1);
      p.lap = lapLength(ctx, c.lower.grade, c.lower.diameter);
    }
    return p;
  }
  const int kind = c.upper.diameter > c.lower.diameter ? upper : lower;
  p.type = kind == 2 ? 2 : kind == 3 ? 3 : 1;
  p.rowJoints = Currency::fromInt(1);
  p.diameterA = c.lower.diameter;
  p.diameterB = c.upper.diameter;
  p.grade = c.lower.grade;
  p.typeZero = true;
  return p;
}

// The joints of an upper part of a diameter change, counted from the stock length of the upper
// diameter over its length and anchorage.
JointPlan upperPartJoints(const ColumnRun& ctx, const DiameterChange& c, Currency lengthAndAnchorage, bool stopping,
                          bool gated) {
  JointPlan p;
  if (gated && !SaikaiTugite_Check(ctx)) return p;
  const int lower = TugiteType_Get(ctx, c.lower.diameter), upper = TugiteType_Get(ctx, c.upper.diameter);
  auto perStock = [&] { return stockJoints(ctx, lengthAndAnchorage, c.upper.diameter); };
  if (isLap(lower) && isLap(upper)) {
    p.perBar = perStock();
    if (c.upper.diameter < c.lower.diameter) p.perBar += Currency::fromInt(1);
    if (p.perBar > Currency()) p.lap = lapLength(ctx, c.upper.grade, c.upper.diameter);
    return p;
  }
  int type = 0;
  if (upper == 1 || upper == 2)
    type = upper;
  else if (upper == 3)
    type = stopping ? 2 : lower == 3 ? 3 : 0;
  else
    type = lower == 3 ? 3 : 0;
  if (type == 0) return p;
  const Currency n = perStock();
  if (n > Currency()) {
    p.type = type;
    p.rowJoints = n;
    p.diameterA = p.diameterB = c.upper.diameter;
    p.grade = c.upper.grade;
  }
  return p;
}

}  // namespace

Currency lapLength(const ColumnRun& ctx, const std::string& grade, int diameter) {
  return marume(standardLength(ctx, "継手", ctx.row->text(work("コンクリート強度")), grade, diameter), 3);
}

JointPlan plainJoints(const ColumnRun& ctx, const MainBars& bars, const std::function<Currency()>& count) {
  JointPlan p;
  if (!SaikaiTugite_Check(ctx)) return p;
  const Currency n = count();
  const int type = TugiteType_Get(ctx, bars.diameter);
  if (isLap(type)) {
    p.perBar = n;
    if (n > Currency()) p.lap = lapLength(ctx, bars.grade, bars.diameter);
  } else if (n > Currency()) {
    p.type = type;
    p.rowJoints = n;
    p.diameterA = p.diameterB = bars.diameter;
    p.grade = bars.grade;
  }
  return p;
}

void writeSegment(ColumnRun& ctx, const MainBars& bars, const SegmentLengths& ends, int memo, bool plates,
                  const JointPlan& joints) {
  const bool plate = plates && (ctx.plateFoot || ctx.plateHead);
  const int type = plate && ctx.settings.plateGradeSwap == 1 ? 3 : 0;
  const Currency count = Currency::fromInt(bars.count);
  const BarItem bar{ctx.barName(plate ? 12 : 1), type, bars.grade, bars.diameter, ends.length, ends.left + ends.right, ends.left,
                    ends.right, joints.perBar, joints.lap, count, 1, memo};
  Tekkin_Insert(ctx, bar);
  if (plate) TeichakuPlate_Add(ctx, bars.grade, bars.diameter, count, 1, type);
  const int jointType = joints.typeZero ? 0 : type;
  switch (joints.type) {
    case 1:
      Gasatu_Insert(ctx, joints.diameterA, joints.diameterB, joints.rowJoints, count, 1);
      break;
    case 2:
      Kikaisiki_Insert(ctx, joints.diameterA, joints.diameterB, joints.rowJoints, count, 1, jointType, joints.grade);
      break;
    case 3:
      YousetuTugite_Insert(ctx, joints.diameterA, joints.diameterB, joints.rowJoints, count, 1, jointType, joints.grade);
      break;
    default:
      break;
  }
}

void Tyukan_Tuusi(ColumnRun& ctx, const MainBars& bars) {
  if (nothingToWrite(bars)) return;
  const Storey s = storeyOf(ctx, bars);
  writeSegment(ctx, bars, {s.H, {}, {}}, 5, false, plainJoints(ctx, bars, [&] { return storeyJoints(ctx); }));
}

void Tyukan_SitaTeichaku(ColumnRun& ctx, const MainBars& bars) {
  if (nothingToWrite(bars)) return;
  const Storey s = storeyOf(ctx, bars);
  clearPlates(ctx);
  SegmentLengths e{s.H, std::max(s.Ab, s.La), {}};
  if (s.footPlate) {
    ctx.plateFoot = true;
    e.left = plateInBeam(s.Bp, s.Bp != Currency(), Plate_Nagasa(ctx, 8, bars.diameter), s.La);
  }
  // The first storey of a column on a beam: anchored into its supporting member.
  if (ctx.firstStorey) e = {s.H, s.F, {}};
  writeSegment(ctx, bars, e, 8, true, plainJoints(ctx, bars, [&] { return storeyJoints(ctx); }));
}

void Tyukan_UeTeichaku(ColumnRun& ctx, const MainBars& bars) {
  if (nothingToWrite(bars)) return;
  const Storey s = storeyOf(ctx, bars);
  clearPlates(ctx);
  SegmentLengths e{s.C, {}, std::max(s.At, s.La)};
  if (s.headPlate) {
    ctx.plateHead = true;
    e.right = plateInBeam(s.B, s.beamAbove, Plate_Nagasa(ctx, 7, bars.diameter), s.La);
  }
  writeSegment(ctx, bars, e, 7, true, plainJoints(ctx, bars, [&] { return storeyJoints(ctx); }));
}

void Tyukan_RyoutanTeichaku(ColumnRun& ctx, const MainBars& bars) {
  if (nothingToWrite(bars)) return;
  const Storey s = storeyOf(ctx, bars);
  clearPlates(ctx);
  SegmentLengths e{s.C, std::max(s.Ab, s.La), std::max(s.At, s.La)};
  if (ctx.firstStorey) {
    // A column on a beam: from its supporting member; a line of this one row runs the whole
    // storey height.
    e = ctx.workRowCount == 1 ? SegmentLengths{s.H, s.F, {}} : SegmentLengths{s.C, std::max(s.At, s.La) + s.F, {}};
  } else {
    const Currency allowance = Plate_Nagasa(ctx, 9, bars.diameter);
    if (s.footPlate) {
      ctx.plateFoot = true;
      e.left = plateInBeam(s.Bp, s.Bp != Currency(), allowance, s.La);
    }
    if (s.headPlate) {
      ctx.plateHead = true;
      e.right = plateInBeam(s.B, s.beamAbove, allowance, s.La);
    }
  }
  writeSegment(ctx, bars, e, 9, true, plainJoints(ctx, bars, [&] { return storeyJoints(ctx); }));
}

void Saijyou_Renzoku(ColumnRun& ctx, const MainBars& bars, bool hooked) {
  if (nothingToWrite(bars)) return;
  const Storey s = storeyOf(ctx, bars);
  clearPlates(ctx);
  SegmentLengths e{s.H, {}, topHook(ctx, bars, hooked)};
  if (s.headPlate) {
    ctx.plateHead = true;
    e = {s.H - s.B, {}, Plate_Nagasa(ctx, 11, bars.diameter)};
  }
  writeSegment(ctx, bars, e, 11, true, plainJoints(ctx, bars, [&] { return storeyJoints(ctx); }));
}

void Saijyou_Sinki(ColumnRun& ctx, const MainBars& bars, bool hooked) {
  if (nothingToWrite(bars)) return;
  const Storey s = storeyOf(ctx, bars);
  clearPlates(ctx);
  const Currency footOnPlate = plateInBeam(s.Bp, s.Bp != Currency(), Plate_Nagasa(ctx, 120, bars.diameter), s.La);
  SegmentLengths e{s.H, std::max(s.Ab, s.La), topHook(ctx, bars, hooked)};
  if (s.footPlate) {
    ctx.plateFoot = true;
    e.left = footOnPlate;
  }
  if (s.headPlate) {
    ctx.plateHead = true;
    e.length = s.H - s.B;
    e.right = Plate_Nagasa(ctx, 12, bars.diameter);
  }
  writeSegment(ctx, bars, e, 12, true, plainJoints(ctx, bars, [&] { return storeyJoints(ctx); }));
}

void Saijyou_KeiTigai(ColumnRun& ctx, const DiameterChange& change, bool hooked) {
  const MainBars bars = upperBars(change);
  if (nothingToWrite(bars)) return;
  const Storey s = storeyOf(ctx, bars);
  clearPlates(ctx);
  const Currency aboveChange = marume(ctx.row->money(work("階高")) - s.J, 2);
  SegmentLengths e{aboveChange, {}, topHook(ctx, bars, hooked)};
  if (s.headPlate) {
    ctx.plateHead = true;
    e = {aboveChange - s.B, {}, Plate_Nagasa(ctx, 10, bars.diameter)};
  }
  writeSegment(ctx, bars, e, 10, true, upperPartJoints(ctx, change, e.length + e.left + e.right, false, true));
}

void KeiTigai_Sita(ColumnRun& ctx, const DiameterChange& change) {
  const MainBars bars = lowerBars(change);
  if (nothingToWrite(bars)) return;
  writeSegment(ctx, bars, {marume(ctx.standardMoney("継手位置長さ"), 2), {}, {}}, 3, false, lowerPartJoints(ctx, change));
}

void KeiTigai_UeRenzoku(ColumnRun& ctx, const DiameterChange& change) {
  const MainBars bars = upperBars(change);
  if (nothingToWrite(bars)) return;
  const Currency length = marume(ctx.row->money(work("階高")) - ctx.standardMoney("継手位置長さ"), 2);
  writeSegment(ctx, bars, {length, {}, {}}, 4, false, upperPartJoints(ctx, change, length, false, false));
}

void KeiTigai_UeTeichaku(ColumnRun& ctx, const DiameterChange& change) {
  const MainBars bars = upperBars(change);
  if (nothingToWrite(bars)) return;
  const Storey s = storeyOf(ctx, bars);
  clearPlates(ctx);
  SegmentLengths e{marume(ctx.clearHeight - s.J, 2), {}, std::max(s.At, s.La)};
  if (ctx.firstStorey && ctx.workRowCount == 1) {
    e = {marume(ctx.row->money(work("階高")) - s.J, 2), {}, {}};
  } else if (s.headPlate) {
    ctx.plateHead = true;
    e.right = plateInBeam(s.B, s.beamAbove, Plate_Nagasa(ctx, 6, bars.diameter), s.La);
  }
  writeSegment(ctx, bars, e, 6, true, upperPartJoints(ctx, change, e.length + e.left + e.right, true, false));
}

void Ikkai_Syukin(ColumnRun& ctx, const MainBars& bars, bool hooked) {
  if (nothingToWrite(bars)) return;
  const WorkRow& w = *ctx.row;
  const Storey s = storeyOf(ctx, bars);
  clearPlates(ctx);
  const Currency foundation = w.money(work("基礎高")), beam = w.money(work("梁成"));
  const Currency D = marume(foundation >= beam ? foundation : beam, 2);
  // The longer of the two ways: the whole height with the bottom extension, or the height above
  // the foundation with the general anchorage.
  SegmentLengths e = s.La < D + s.Lb ? SegmentLengths{s.H, s.Lb, {}} : SegmentLengths{s.H - D, s.La, {}};
  if (s.footPlate) {
    ctx.plateFoot = true;
    e = {s.H, {}, {}};
  }
  if (s.headPlate) ctx.plateHead = true;
  const std::string stud = shell::trimSpaces(w.text(work("間柱")));
  if (stud == "P") e = {s.H, s.F, {}};
  if (hooked && !s.headPlate) e.right += ctx.hookLength(bars.grade, bars.diameter);
  const Currency total = e.length + e.left + e.right;
  const JointPlan joints = plainJoints(ctx, bars, [&] {
    if (!stud.empty()) return storeyJoints(ctx);
    const Currency first = ctx.standardMoney("基礎柱継手");
    return total >= first ? Currency::fromInt(1) + stockJoints(ctx, total - first, bars.diameter) : Currency();
  });
  writeSegment(ctx, bars, e, 1, true, joints);
}

void Mabasira_Syukin(ColumnRun& ctx, const MainBars& bars) {
  if (nothingToWrite(bars)) return;
  const Storey s = storeyOf(ctx, bars);
  writeSegment(ctx, bars, {s.C, s.La, s.La}, 13, false, plainJoints(ctx, bars, [&] { return storeyJoints(ctx); }));
}

}  // namespace estimator::calc::column
