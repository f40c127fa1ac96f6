/*
 * Writes the two crossing layers of hairpin bars over a column head, with diameter, pitch,
 * anchorage rule and grade taken from the column standards and the lengths from the section of the
 * current work row.
 */
#include "estimator/calc/column/column_steps.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::column {

Currency hairpinAnchorage(const std::string& rule, int diameter) {
  std::string t = rule;
  // Left padding puts the "D" of a one-digit rule at the tested place: "8D" is read as " 8D". With
  // diameter 13, "40D" gives 0.520.
  if (t.size() < 3) t.insert(0, 3 - t.size(), ' ');
  if (t.size() >= 3 && t[2] == 'D') {
    const auto n = shell::parseNumericText(t.substr(0, 2));
    return n ? Currency::fromInt(diameter) * Currency::fromDouble(*n) / Currency::fromInt(1000) : Currency();
  }
  const auto n = shell::parseNumericText(rule);
  return n ? Currency::fromDouble(*n) / Currency::fromInt(1000) : Currency();
}

void Kanzashi_Keisan(ColumnRun& ctx) {
  const WorkRow& w = *ctx.row;
  const std::int64_t pitch = ctx.standard("かんざしピッチ");
  if (pitch == 0)
    throw ColumnError("柱基準のかんざしピッチが 0 です（記号 " + w.text(work("記号")) + "  階コード " +
                      std::to_string(w.integer(work("階"))) + "）");
  const int d = static_cast<int>(ctx.standard("かんざし径"));
  const Currency a = hairpinAnchorage(ctx.standardText("かんざし定着"), d);
  const Currency perMetre = Currency::fromInt(pitch) / Currency::fromInt(1000);
  const Currency s = w.money(work("断面短辺")), l = w.money(work("断面長辺"));
  const std::string grade = ctx.standardText("かんざし材種");
  // The hairpins lie in the cast-in-place head of a half-precast column whatever the phase.
  const int division = ctx.pcDivision, sub = ctx.pcSubDivision;
  if (columnKind(w) == 3) {
    ctx.pcDivision = 0;
    ctx.pcSubDivision = 1;
  }
  // Bars as long as one side are spaced along the other, with one more to close the last gap: at
  // pitch 200 a 0.600 × 0.800 section gets 5 bars of 0.600 and 4 of 0.800.
  for (const auto& [length, across] : {std::pair{s, l}, std::pair{l, s}}) {
    BarItem bar{ctx.barName(11), 0, grade, d, length, a * std::int64_t{2}, a, a, {}, {},
                Currency::fromInt(countUp(across / perMetre).floorWhole() + 1), 1, 0};
    Tekkin_Insert(ctx, bar);
  }
  // Later rows of this work row depend on the pair being put back.
  ctx.pcDivision = division;
  ctx.pcSubDivision = sub;
}

}  // namespace estimator::calc::column
