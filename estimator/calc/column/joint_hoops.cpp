/*
 * Computes the hoops in the beam-column joint and the extra hoops that make up for those the
 * counting rule takes away. The joint steps split the rows by type as the general hoops do, "H"
 * going to the spiral step. jointHoopCount does more than count: it may leave a flag in
 * ctx.jointFlag, and the two ShiguchiHokyou steps act only on that flag, so they must run after
 * the joint step of the same row. It clears the flag only where the joint fills the whole storey,
 * so the value held before the count matters.
 */
#include "estimator/calc/column/column_steps.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::column {

using result::exact;
using result::marume;

namespace {

// Nothing in the joint of a stud column, nor of a standing column that is all joint.
bool noJoint(const WorkRow& w) {
  const std::string stud = w.text(work("間柱"));
  const Currency beam = w.money(work("梁成"));
  return sameCode(stud, "M") ||
         (sameCode(stud, "P") && beam == w.money(work("基礎高")) && beam == w.money(work("階高")));
}

// A joint-panel hoop one size up for the reinforcement of flag 1.
int sizeUp(const ColumnRun& ctx, int diameter, const std::string& grade) {
  if (diameter == 9 || diameter == 10) return 13;
  // From 6 the next size depends on the bar class of the grade; sizes other than 6, 9 and 10 stay
  // as they are.
  if (diameter == 6) return ctx.barClass(grade) == 1 ? 10 : 9;
  return diameter;
}

}  // namespace

std::int64_t jointHoopCount(ColumnRun& ctx, int diameter) {
  const WorkRow& w = *ctx.row;
  const std::int64_t p = w.integer(work("フープ仕口ピッチ"));
  if (p == 0) return 0;
  // Spaces only, with no closing hoop: a depth of 0.700 at pitch 100 gives 7.
  auto base = [&](Currency h) { return countUp(h / metresOf(p)).floorWhole(); };
  const std::int64_t type = ctx.standard("フープ補強タイプ");
  const Currency above = ctx.nextLongSide + ctx.nextShortSide;
  // A sum of 0 for the section above counts as no change.
  const bool sectionChanges = above != Currency() && above != w.money(work("断面短辺")) + w.money(work("断面長辺"));
  // The count over a height by the reinforcement type; setFlag: this count decides the flag.
  auto count = [&](Currency h, bool setFlag, std::int64_t otherwise) -> std::int64_t {
    const std::int64_t b = base(h);
    auto flag = [&](int f) {
      if (setFlag) ctx.jointFlag = f;
    };
    switch (type) {
      case 0:
        return b;
      case 1:
        if (!sectionChanges) return b;
        // Flag 1 later brings two sets one size up, so a base of 7 becomes 5 here and 7 in all.
        // From diameter 13 the count rises to 9 instead and no flag is set.
        if (diameter < 13) {
          flag(1);
          return b - 2;
        }
        return b + 2;
      case 2:
        if (diameter == 13) return b;
        // One hoop is given up for the single set of diameter 13 that flag 2 brings.
        flag(2);
        return b - 1;
      case 3:
        if (diameter < 13) {
          flag(1);
          return b - 2;
        }
        return b + 2;
      default:
        return otherwise;
    }
  };
  const Currency beam = w.money(work("梁成"));
  std::int64_t n = count(beam, true, 0);
  // When the joint fills the storey of a single-row line, the plain count plus a closing hoop
  // replaces the rule, and the flag is cleared so that no reinforcement is added.
  if (n > 0 && w.money(work("階高")) == beam && ctx.workRowCount == 1) {
    n = base(beam) + 1;
    ctx.jointFlag = 0;
  }
  const std::int64_t panel = w.integer(work("パネルゾーン高さ"));
  if (columnKind(w) == 3 && panel != 0) {
    const Currency h = metresOf(panel);
    // The panel zone replaces the beam depth in the count, but the flag stays as the beam pass
    // left it. A reinforcement type outside 0 to 3 keeps the count of that pass.
    n = count(h, false, n);
    if (n > 0 && w.money(work("階高")) == h && ctx.workRowCount == 1) {
      n = base(h) + 1;
      ctx.jointFlag = 0;
    }
  }
  return n;
}

void ShikuchiHoop_Keisan(ColumnRun& ctx) {
  const WorkRow& w = *ctx.row;
  const int d = static_cast<int>(w.integer(work("フープ仕口径")));
  if (w.money(work("梁成")) <= Currency() || sameCode(w.text(work("フープ仕口タイプ")), "H") || d <= 0 || noJoint(w)) return;
  const Currency length = hoopLength(w, w.text(work("フープ仕口タイプ")), w.money(work("フープ仕口長さ")));
  // Besides the count, this call settles ctx.jointFlag for the reinforcement steps.
  const std::int64_t sets = jointHoopCount(ctx, d);
  BarItem hoop{ctx.barName(7), 0, w.text(work("フープ仕口材種")), d, length, {}, {}, {}, {}, {}, Currency::fromInt(sets), 1, 0};
  Tekkin_Insert(ctx, hoop);
  const int tie = static_cast<int>(w.integer(work("フープ仕口径_中子")));
  if (tie > 0) {
    BarItem ties{ctx.barName(10), 0, w.text(work("フープ仕口材種_中子")), tie, w.money(work("フープ仕口長さ_中子")),
                 {}, {}, {}, {}, {}, Currency::fromInt(sets), 1, 0};
    Tekkin_Insert(ctx, ties);
  }
  // The weld closes the hoop: it carries the hoop's diameter, not the inner ties'.
  const std::int64_t welds = w.integer(work("フープ仕口溶接"));
  if (welds > 0) Yousetu_Insert(ctx, "B", d, Currency::fromInt(welds), Currency::fromInt(sets));
}

void SpiralShiguchi_Keisan(ColumnRun& ctx) {
  const WorkRow& w = *ctx.row;
  const int d = static_cast<int>(w.integer(work("フープ仕口径")));
  if (w.money(work("梁成")) <= Currency() || !sameCode(w.text(work("フープ仕口タイプ")), "H") || d <= 0 || noJoint(w)) return;
  const bool round = sameCode(w.text(work("形状コード")), "R");
  const Currency s = w.money(work("断面短辺")), l = w.money(work("断面長辺"));
  const Currency turn = round ? marume(s * exact("3.14"), 2) : marume(s * std::int64_t{2} + l * std::int64_t{2}, 2);
  const std::int64_t p = w.integer(work("フープ仕口ピッチ"));
  const std::int64_t panel = w.integer(work("パネルゾーン高さ"));
  std::int64_t turns = 0;
  if (p != 0) {
    const Currency h = columnKind(w) == 3 && panel != 0 ? metresOf(panel) : w.money(work("梁成"));
    // Turns follow the height alone, with no turn added and no reinforcement rule: 0.700 at pitch
    // 100 gives 7 turns.
    turns = countUp(h / metresOf(p)).floorWhole();
  }
  const Currency total = turn * turns;
  const std::string grade = w.text(work("フープ仕口材種"));
  const SpiralJoints joints = spiralJoints(ctx, grade, d, total);
  BarItem spiral{ctx.barName(round ? 6 : 5), round ? 2 : 1, grade, d, total, {}, {}, {}, joints.count, joints.length,
                 Currency::fromInt(1), 1, 0};
  Tekkin_Insert(ctx, spiral);
  const int tie = static_cast<int>(w.integer(work("フープ仕口径_中子")));
  if (tie > 0) {
    // The ties go through the full counting rule with their own diameter, so their number can
    // differ from the turns and this call can set ctx.jointFlag. Without ties this step leaves the
    // flag alone.
    BarItem ties{ctx.barName(10), 0, w.text(work("フープ仕口材種_中子")), tie, w.money(work("フープ仕口長さ_中子")),
                 {}, {}, {}, {}, {}, Currency::fromInt(jointHoopCount(ctx, tie)), 1, 0};
    Tekkin_Insert(ctx, ties);
  }
  const std::int64_t welds = w.integer(work("フープ仕口溶接"));
  if (welds > 0) Yousetu_Insert(ctx, "B", d, Currency::fromInt(welds), Currency::fromInt(turns));
}

namespace {

void reinforcement(ColumnRun& ctx, int flag) {
  const WorkRow& w = *ctx.row;
  // The flag holds one value, so at most one of the two reinforcement steps writes rows for it.
  if (ctx.jointFlag != flag || sameCode(w.text(work("間柱")), "M")) return;
  const std::string grade = w.text(work("フープ仕口材種"));
  const int d = flag == 2 ? 13 : sizeUp(ctx, static_cast<int>(w.integer(work("フープ仕口径"))), grade);
  const std::string letter = shell::trimSpaces(w.text(work("フープ仕口タイプ")));
  // The reinforcement is plain hoops whatever the joint hoops' shape ("H", a spiral, included):
  // the perimeter alone, the inner ties being rows of their own below.
  const bool shaped = letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Q';
  // "Z" lies outside A to Q and so keeps its given length; a blank type gives length 0.
  const Currency length = hoopLength(w, shaped ? std::string("A") : letter, w.money(work("フープ仕口長さ")));
  // Two sets match the two hoops that the count gave up with flag 1, and one set matches the one
  // given up with flag 2.
  const std::int64_t sets = flag == 1 ? 2 : 1;
  BarItem hoop{ctx.barName(4), 0, grade, d, length, {}, {}, {}, {}, {}, Currency::fromInt(sets), 1, 0};
  Tekkin_Insert(ctx, hoop);
  const int tie = static_cast<int>(w.integer(work("フープ仕口径_中子")));
  if (tie > 0) {
    const std::string tieGrade = w.text(work("フープ仕口材種_中子"));
    BarItem ties{ctx.barName(10), 0, tieGrade, flag == 2 ? 13 : sizeUp(ctx, tie, tieGrade), w.money(work("フープ仕口長さ_中子")),
                 {}, {}, {}, {}, {}, Currency::fromInt(sets), 1, 0};
    Tekkin_Insert(ctx, ties);
  }
  const std::int64_t welds = w.integer(work("フープ仕口溶接"));
  // The weld row takes the reinforcement hoop's diameter, which may be larger than that of the
  // joint hoop.
  if (welds > 0) Yousetu_Insert(ctx, "B", d, Currency::fromInt(welds), Currency::fromInt(sets));
}

}  // namespace

void ShiguchiHokyou1_Keisan(ColumnRun& ctx) { reinforcement(ctx, 1); }
void ShiguchiHokyou2_Keisan(ColumnRun& ctx) { reinforcement(ctx, 2); }

}  // namespace estimator::calc::column
