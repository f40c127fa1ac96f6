/*
 * Makes the bar items for the reinforcing bars at a column's head or foot and for its confining
 * bars, and hands them to Tekkin_Insert. Hokyou_Keisan starts from the clear height that
 * Tekkin_Keisan has put into the run, while Kousokukin_Keisan counts levels over the whole storey
 * height. Both return without an item when the diameter is not above 0.
 */
#include "estimator/calc/column/column_steps.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::column {

using result::marume;

void Hokyou_Keisan(ColumnRun& ctx, int group) {
  const WorkRow& w = *ctx.row;
  const bool first = group == 1;
  const std::string instruction = shell::trimSpaces(w.text(first ? work("補強１指示") : work("補強２指示")));
  const std::string grade = w.text(first ? work("補強１材種") : work("補強２材種"));
  const int d = static_cast<int>(w.integer(first ? work("補強１径") : work("補強２径")));
  const Currency given = w.money(first ? work("補強１長さ") : work("補強２長さ"));
  const std::int64_t bars = w.integer(first ? work("補強１本数") : work("補強２本数"));
  if ((instruction != "H" && instruction != "L") || d <= 0) return;
  const bool head = instruction == "H";
  // Foot bars anchor into the beam of the previous row, head bars into the beam of this row;
  // without a previous row the depth is 0.
  const Currency footBeam = ctx.previousRow ? marume(ctx.previousRow->money(work("梁成")), 2) : Currency();
  const bool plates = ctx.settings.plateBars == 1 &&
                      (sameCode(w.text(work("プレート柱頭")), "1") || sameCode(w.text(work("プレート柱脚")), "1"));
  const int item = plates ? (head ? 14 : 13) : (head ? 3 : 2);
  const int k = ctx.barClass(grade);
  const Currency clear = ctx.clearHeight;
  const std::string strength = w.text(work("コンクリート強度"));
  const Currency extra = standardLength(ctx, k == 1 ? "余長異" : "余長丸", strength, grade, d);
  auto hook = [&] { return ctx.hookLength(grade, d); };
  Currency length;
  if (given > Currency()) {
    // A given length still gets a hook for class 0; a class other than 0 and 1 ends with length 0.
    length = k == 1 ? marume(given, 2) : k == 0 ? marume(given + hook(), 2) : Currency();
  } else {
    const Currency twoThirds = marume(clear * std::int64_t{2} / Currency::fromInt(3), 2);
    switch (ctx.standard("柱頭柱脚タイプ")) {
      case 1:
        length = marume(clear / Currency::fromInt(2), 2) + extra;
        break;
      case 2:
        length = k == 1 ? twoThirds : k == 0 ? twoThirds + hook() : Currency();
        break;
      case 3: {
        // The tail is 15 diameters in metres: d 22 gives 0.33, so a clear height of 3.0 makes 2.0
        // + 0.33 = 2.33 for class 1.
        const Currency tail = twoThirds + marume(Currency::fromInt(std::int64_t{d} * 15) / Currency::fromInt(1000), 2);
        length = k == 1 ? tail : k == 0 ? tail + hook() : Currency();
        break;
      }
      default:
        break;
    }
  }
  BarItem bar{ctx.barName(item), 0, grade, d, length, {}, {}, {}, {}, {}, Currency::fromInt(bars), 1, 0};
  // Only a derived length gets anchorage and joints; a given one goes in without them.
  if (given <= Currency()) {
    const std::int64_t extraType = ctx.standard(k == 1 ? "余長異タイプ" : "余長丸タイプ");
    const bool extraKnown = extraType >= 1 && extraType <= 3;
    const bool byExtra = ctx.standard("中間階定着タイプ") == 1;
    const Currency fixed = ctx.standardMoney("中間階定着長さ");
    const Currency headAllowance = byExtra ? (extraKnown ? marume(w.money(work("梁成")), 2) + extra : Currency())
                                           : marume(w.money(work("梁成")), 2) + fixed;
    const Currency footAllowance = byExtra ? (extraKnown ? footBeam + extra : Currency()) : footBeam + fixed;
    const Currency general = standardLength(ctx, "定着", strength, grade, d);
    // The longer one wins: a general length of 0.88 loses to a beam depth of 0.70 plus an extra of
    // 0.33, which is 1.03. An allowance of 0 leaves the general length.
    const Currency anchorage = head ? std::max(general, headAllowance) : std::max(general, footAllowance);
    bar.anchorage = anchorage;
    (head ? bar.anchorageRight : bar.anchorageLeft) = anchorage;
    // Joints are the whole stock lengths in bar plus anchorage: 7.5 over a stock of 6 gives 1.
    const Currency stock = d > ctx.stock.smallDiameter ? ctx.stock.large : ctx.stock.small;
    // A stock length of 0 counts no joints.
    Currency joints = stock == Currency() ? Currency() : result::marume2((length + anchorage) / stock, 0, shell::kRoundDown);
    if (joints < Currency()) joints = Currency();
    bar.joints = joints;
    bar.jointLength = joints > Currency() ? standardLength(ctx, "継手", strength, grade, d) : Currency();
  }
  Tekkin_Insert(ctx, bar);
  if (plates) {
    ctx.plateFoot = true;
    ctx.plateHead = false;
    TeichakuPlate_Add(ctx, grade, d, Currency::fromInt(bars), 2, 0);
  }
}

void Kousokukin_Keisan(ColumnRun& ctx) {
  const WorkRow& w = *ctx.row;
  const Currency storey = w.money(work("階高"));
  const int d = static_cast<int>(w.integer(work("拘束筋径")));
  if (storey <= Currency() || d <= 0) return;
  const std::int64_t pitch = w.integer(work("拘束筋ピッチ"));
  if (pitch == 0) return;  // no levels, no row
  // Only full pitches count: a storey of 3.5 at a pitch of 600 gives 5.83, so 5 levels.
  const Currency levels = marume(storey / (Currency::fromInt(pitch) / Currency::fromInt(1000)), 0, shell::kRoundDown);
  BarItem bar{ctx.barName(15), 0, w.text(work("拘束筋材種")), d, w.money(work("拘束筋長さ")), {}, {}, {}, {}, {}, levels,
              static_cast<int>(w.integer(work("拘束筋本数"))), 0};
  Tekkin_Insert(ctx, bar);
}

}  // namespace estimator::calc::column
