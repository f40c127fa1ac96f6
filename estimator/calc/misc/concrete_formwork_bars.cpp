// The concrete, formwork and bar rows of the misc take-off: each line's own dimensions, the
// record's multiple, the quantity the exact product of them rounded once.
#include "estimator/calc/misc/misc_run.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::misc {

using result::col;
using result::exactProduct;

namespace {

// A count as given, 1 for 0.
std::int64_t nonZeroOrOne(std::int64_t n) { return n != 0 ? n : 1; }

// Blank gives 0 and so does any text other than S, R and N. The joint and plate rows use their own
// spiralType, which tells apart N alone.
int barType(const std::string& spiral) {
  const std::string t = shell::trimSpaces(spiral);
  return t.empty() ? 0 : t == "S" ? 1 : t == "R" ? 2 : t == "N" ? 3 : 0;
}

}  // namespace

void Con_Keisan(MiscRun& run) {
  for (const Line& l : run.record.lines) {
    if (l.height <= Currency()) continue;
    run.line = &l;
    // The skip above tests the height before its sign is applied, so a "-" line still gets its
    // row, as a deduction.
    const Currency h = shell::trimSpaces(l.concreteSign) == "-" ? -l.height : l.height;
    const std::int64_t c = nonZeroOrOne(l.concreteCount), m = run.record.multipleOrOne();
    result::ResultRow r = run.rowFor(1);
    r[col("コンクリート識別")] = std::int64_t{0};
    // A blank strength goes straight to the storey's concrete for the record's direction; unlike
    // strengthOf, it does not look at the record's first line.
    r[col("コンクリート強度")] = shell::trimSpaces(l.strength).empty() ? run.storeys.Kai_ConCode(run.storey, run.record.vh) : l.strength;
    r[col("コンクリート高さ")] = h;
    r[col("コンクリート巾")] = l.width;
    r[col("コンクリート長さ")] = l.length;
    r[col("コンクリート個所")] = c;
    r[col("コンクリート倍数")] = m;
    // Height 0.6, width 0.4, length 5, count 2 and multiple 3 give 7.2, or -7.2 with a "-" sign.
    r[col("コンクリート数量")] = exactProduct({h, l.width, l.length, c, m});
    run.write(r);
  }
  // The pointer aims into the record's lines, which the next record replaces, and where() adds a
  // SEQ as long as it is set.
  run.line = nullptr;
}

void Kata_Keisan(MiscRun& run) {
  for (const Line& l : run.record.lines) {
    if (l.formworkWidth <= Currency()) continue;
    run.line = &l;
    // Any sign makes the face a deduction.
    const Currency w = shell::trimSpaces(l.formworkSign).empty() ? l.formworkWidth : -l.formworkWidth;
    const std::int64_t c = nonZeroOrOne(l.formworkCount), m = run.record.multipleOrOne();
    result::ResultRow r = run.rowFor(2);
    r[col("型枠識別")] = std::int64_t{0};
    r[col("型枠種別")] = shell::trimSpaces(l.formwork).empty() ? std::string("1") : l.formwork;
    r[col("型枠巾")] = w;
    r[col("型枠長さ")] = l.formworkLength;
    r[col("型枠個所")] = c;
    r[col("型枠倍数")] = m;
    r[col("型枠数量")] = exactProduct({w, l.formworkLength, c, m});
    run.write(r);
  }
  run.line = nullptr;
}

void Tekkin_Keisan(MiscRun& run) {
  for (const Line& l : run.record.lines) {
    // A filled kind marks a joint, weld, wire, slit or plate, which other functions handle, so a
    // bar is a line with a diameter and a blank kind.
    if (l.diameter1 == 0 || !shell::trimSpaces(l.kind).empty() || l.countless) continue;
    run.line = &l;
    const std::string strength = run.strengthOf(l, run.record.vh);
    const std::string material = run.materialOf(l, strength, l.diameter1);
    const Currency length = l.negativeBar() ? -l.barLength : l.barLength;
    const Currency anchorage = run.lengthOf(l.anchorage, "定着長さ", l.diameter1, strength, material);
    const Currency lap = run.lengthOf(l.lap, "継手長さ", l.diameter1, strength, material);
    const Currency laps = l.laps != Currency() ? l.laps : Currency::fromInt(1);
    // The unsigned bar length is used so that anchorage and laps lengthen a deduction too. Length
    // 5, anchorage 0.4, lap 0.8 and 1.5 laps make 6.6, and a "-" bar gets -6.6; starting from the
    // signed length would give -3.4.
    const Currency plain = l.barLength + anchorage + lap * laps;
    const Currency total = l.negativeBar() ? -plain : plain;
    // With the flag at 1 the quantity below is taken from this stepped length; otherwise the
    // column holds 0 and the quantity uses the total.
    const Currency stock = run.stockLengthFlag == 1 ? common::steppedLength(total, run.band, run.where()) : Currency();
    const std::int64_t n = nonZeroOrOne(l.count), c = nonZeroOrOne(l.places), m = run.record.multipleOrOne();
    result::ResultRow r = run.rowFor(3);
    r[col("鉄筋名称")] = l.barName;
    r[col("鉄筋タイプ")] = std::int64_t{barType(l.spiral)};
    r[col("鉄筋径")] = std::int64_t{l.diameter1};
    r[col("材種コード")] = material;
    r[col("鉄筋長さ")] = length;
    r[col("定着長さ")] = anchorage;
    r[col("継手長さ")] = lap;
    r[col("継手箇所")] = laps;
    r[col("鉄筋合計長さ")] = total;
    r[col("定尺換算長さ")] = stock;
    r[col("鉄筋本数")] = n;
    r[col("鉄筋個所")] = c;
    r[col("鉄筋倍数")] = m;
    r[col("鉄筋数量")] = exactProduct({run.stockLengthFlag == 1 ? stock : total, n, c, m});
    r[col("鉄筋重量")] = std::int64_t{0};
    // The whole anchorage is entered on the left and 0 on the right, so the two columns add up to
    // the anchorage column.
    r[col("定着長さ左")] = anchorage;
    r[col("定着長さ右")] = std::int64_t{0};
    run.write(r);
  }
  run.line = nullptr;
}

}  // namespace estimator::calc::misc
