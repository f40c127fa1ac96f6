/*
 * Computes the general hoops of a column: length per hoop, number of hoops, and the rows for
 * hoops, inner ties and welds. A work row goes to one of two steps by its hoop type,
 * HoopIppan_Keisan for closed hoops and SpiralIppan_Keisan for "H", so both can be called on every
 * row without counting it twice. The helpers for length, count, spiral joints and welds also serve
 * the joint-panel steps, so a change to them reaches those quantities too. Nothing is written
 * while ctx.clearHeight is not above 0.
 */
#include <map>

#include "estimator/calc/column/column_steps.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::column {

using result::col;
using result::exact;
using result::marume;

namespace {

// The inner-tie legs of a hoop letter: multiples of the short and the long side for a
// rectangular column, of the diameter for a round one.
struct Legs {
  // The values are added to the plain perimeter. In the table roundSides is the sum of the other
  // two, because both sides of a round column are its diameter; keep that when adding a letter.
  int shortSides, longSides, roundSides;
};
const std::map<std::string, Legs, std::less<>>& hoopLegs() {
  static const std::map<std::string, Legs, std::less<>> legs{
      {"A", {0, 0, 0}}, {"B", {2, 0, 2}}, {"C", {0, 2, 2}}, {"D", {2, 2, 4}}, {"E", {1, 0, 1}}, {"F", {0, 1, 1}},
      {"G", {1, 1, 2}}, {"I", {2, 1, 3}}, {"J", {1, 2, 3}}, {"K", {3, 0, 3}}, {"L", {0, 3, 3}}, {"M", {3, 1, 4}},
      {"N", {1, 3, 4}}, {"O", {3, 2, 5}}, {"P", {2, 3, 5}}, {"Q", {3, 3, 6}}};
  return legs;
}

}  // namespace

Currency hoopLength(const WorkRow& w, const std::string& letter, Currency givenLength) {
  const std::string t = shell::trimSpaces(letter);
  if (t == "Z") return givenLength;
  const auto it = hoopLegs().find(t);
  // "H" is missing from the table on purpose of the type split: a spiral is measured by its turns
  // and gets 0 here.
  if (it == hoopLegs().end()) return Currency();
  const Currency s = w.money(work("断面短辺")), l = w.money(work("断面長辺"));
  if (sameCode(w.text(work("形状コード")), "R")) return s * exact("3.14") + s * std::int64_t{it->second.roundSides};
  // "E" on a 0.600 × 0.800 section gives 3 × 0.600 + 2 × 0.800 = 3.400; on a round column of 0.600
  // the line above gives 1.884 + 0.600 = 2.484.
  return s * std::int64_t{2 + it->second.shortSides} + l * std::int64_t{2 + it->second.longSides};
}

Currency countUp(Currency ratio) { return marume(ratio, 0, shell::kRoundUp); }

Currency metresOf(std::int64_t millimetres) { return Currency::fromInt(millimetres) / Currency::fromInt(1000); }

std::int64_t hoopCount(const ColumnRun& ctx, std::int64_t pitch, std::int64_t added) {
  if (pitch == 0) return 0;
  const WorkRow& w = *ctx.row;
  const std::int64_t panel = w.integer(work("パネルゾーン高さ"));
  // This branch adds its own 1 and ignores `added`, so a spiral's 2 has no effect here.
  if (columnKind(w) == 3 && panel != 0)
    return countUp((w.money(work("階高")) - metresOf(panel)) / metresOf(pitch)).floorWhole() + 1;
  // A clear height of 3.350 at pitch 100 gives 33.5, rounded up to 34, plus `added`.
  return countUp(ctx.clearHeight / metresOf(pitch)).floorWhole() + added;
}

SpiralJoints spiralJoints(ColumnRun& ctx, const std::string& grade, int diameter, Currency total) {
  SpiralJoints j;
  const std::int64_t type = ctx.standard("スパイラル継手タイプ");
  if (type == 1) {
    const auto weight = ctx.unitWeight(grade, diameter);
    const std::int64_t perJoint = ctx.standard("スパイラル重量");
    // Type 1 allows one joint per full standard weight of spiral. An unknown unit weight or a
    // standard weight of 0 leaves the count at 0.
    if (weight && perJoint != 0) j.count = result::marume2(*weight * total / Currency::fromInt(perJoint), 0, shell::kRoundDown);
  } else if (type == 2) {
    // Type 2 counts full stock lengths; a diameter equal to the limit still uses the small stock.
    // A total of 100 over a stock of 12 gives 8 joints.
    const Currency stock = diameter > ctx.stock.smallDiameter ? ctx.stock.large : ctx.stock.small;
    if (stock != Currency()) j.count = result::marume2(total / stock, 0, shell::kRoundDown);
  }
  if (j.count < Currency()) j.count = Currency();
  if (j.count > Currency()) {
    const std::int64_t multiple = type == 1 ? ctx.standard("スパイラル継手") : type == 2 ? ctx.standard("スパイラル継手２") : 0;
    // The lap is a multiple of the diameter, set only when there are joints: 40 × 13 mm gives
    // 0.520.
    j.length = Currency::fromInt(std::int64_t{diameter} * multiple) / Currency::fromInt(1000);
  }
  return j;
}

void Yousetu_Insert(ColumnRun& ctx, const std::string& code, int diameter, Currency perHoop, Currency hoops) {
  const std::int64_t count = ctx.row->integer(work("台数"));
  const Currency quantity = marume(perHoop * hoops * count, 2);
  // perHoop and hoops stay separate in the row: 2 welds on 34 hoops of 3 columns are stored as 2,
  // 34 and 3 with quantity 204.
  if (quantity == Currency()) return;
  result::ResultRow r = ctx.columnRow(5, false);
  r[col("溶接コード")] = code;
  r[col("溶接径")] = std::int64_t{diameter};
  r[col("溶接本数１")] = perHoop;
  r[col("溶接本数２")] = hoops;
  r[col("溶接個所")] = std::int64_t{1};
  r[col("溶接倍数")] = count;
  r[col("溶接数量")] = quantity;
  ctx.results.write(r);
}

void HoopIppan_Keisan(ColumnRun& ctx) {
  const WorkRow& w = *ctx.row;
  const int diameter = static_cast<int>(w.integer(work("フープ一般径")));
  if (ctx.clearHeight <= Currency() || sameCode(w.text(work("フープ一般タイプ")), "H") || diameter <= 0) return;
  const Currency length = hoopLength(w, w.text(work("フープ一般タイプ")), w.money(work("フープ一般長さ")));
  // The 1 added is the hoop that closes the last space. Ties and welds below reuse n so that they
  // stay in step with the hoops.
  const std::int64_t n = hoopCount(ctx, w.integer(work("フープ一般ピッチ")), 1);
  BarItem hoop{ctx.barName(4), 0, w.text(work("フープ一般材種")), diameter, length, {}, {}, {}, {}, {}, Currency::fromInt(n), 1, 0};
  Tekkin_Insert(ctx, hoop);
  const int tieDiameter = static_cast<int>(w.integer(work("フープ一般径_中子")));
  const Currency tieLength = w.money(work("フープ一般長さ_中子"));
  if (tieLength > Currency() || tieDiameter > 0) {
    BarItem tie{ctx.barName(10), 0, w.text(work("フープ一般材種_中子")), tieDiameter, tieLength, {}, {}, {}, {}, {},
                Currency::fromInt(n), 1, 0};
    Tekkin_Insert(ctx, tie);
  }
  const std::int64_t welds = w.integer(work("フープ一般溶接"));
  if (welds > 0) Yousetu_Insert(ctx, "A", diameter, Currency::fromInt(welds), Currency::fromInt(n));
}

void SpiralIppan_Keisan(ColumnRun& ctx) {
  const WorkRow& w = *ctx.row;
  const int diameter = static_cast<int>(w.integer(work("フープ一般径")));
  if (ctx.clearHeight <= Currency() || !sameCode(w.text(work("フープ一般タイプ")), "H") || diameter <= 0) return;
  const bool round = sameCode(w.text(work("形状コード")), "R");
  const Currency s = w.money(work("断面短辺")), l = w.money(work("断面長辺"));
  // One turn is rounded before it is multiplied, so the rounding is carried into every turn of the
  // total.
  const Currency turn = round ? marume(s * exact("3.14"), 2) : marume(s * std::int64_t{2} + l * std::int64_t{2}, 2);
  const std::int64_t pitch = w.integer(work("フープ一般ピッチ"));
  const std::int64_t turns = hoopCount(ctx, pitch, 2);
  // The whole spiral is a single bar: a clear height of 3.300 at pitch 100 gives 33 + 2 turns, and
  // 35 turns of 2.80 make 98.00.
  const Currency total = turn * turns;
  const std::string grade = w.text(work("フープ一般材種"));
  const SpiralJoints joints = spiralJoints(ctx, grade, diameter, total);
  BarItem spiral{ctx.barName(round ? 6 : 5), round ? 2 : 1, grade, diameter, total, {}, {}, {}, joints.count, joints.length,
                 Currency::fromInt(1), 1, 0};
  Tekkin_Insert(ctx, spiral);
  const int tieDiameter = static_cast<int>(w.integer(work("フープ一般径_中子")));
  if (tieDiameter > 0) {
    // Ties are separate pieces, so they take the hoop count with 1 added, not the spiral's turns.
    BarItem tie{ctx.barName(10), 0, w.text(work("フープ一般材種_中子")), tieDiameter, w.money(work("フープ一般長さ_中子")),
                {}, {}, {}, {}, {}, Currency::fromInt(hoopCount(ctx, pitch, 1)), 1, 0};
    Tekkin_Insert(ctx, tie);
  }
  const std::int64_t welds = w.integer(work("フープ一般溶接"));
  if (welds > 0) Yousetu_Insert(ctx, "A", diameter, Currency::fromInt(welds), Currency::fromInt(turns));
}

}  // namespace estimator::calc::column
