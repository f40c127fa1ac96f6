// Joints of main bars (lap counts on the bar row, or rows of gas-pressure, mechanical and welded
// joints) and the cut-off points a take-off row or section gives.
#include "estimator/calc/beam/rebar/rebar_pass.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/chars.h"

namespace estimator::calc::beam::rebar {

using result::col;
using result::marume;
using result::marume2;

// A kind without an element code and a diameter without an entry both give 0. mainBarPiece books
// 1, 2 and 3 as joint rows of their own and leaves any other value as laps on the bar row.
int RebarPass::TsugiteType_Get(int diameter) const {
  const int element = beamElementCode(kind());
  if (element == 0) return 0;
  const int* t = run.lookups.jointType(element, diameter);
  return t ? *t : 0;
}

// Uses the rule that TsugiteKisoku_Set chose for the span. With a lengthType of 0 the count
// depends on the clear length alone, so the anchorages at the ends do not change it.
Currency RebarPass::ruleJoints(Currency barLength, int /*pattern*/) const {
  const JointRule& r = TsugiteKisoku;
  return r.count(r.lengthType != 0 ? barLength : clearLength());
}

Currency RebarPass::stockJoints(Currency barLength, int diameter) { return run.stockJoints(diameter, barLength); }

// Fills one of three column sets: kindCode 4 gas-pressure, 7 mechanical, any other value welded.
// The places and times are those writeBar returned for the bar, so the bar row has to be written
// first.
void RebarPass::jointRow(int kindCode, const BarRow& bar, Currency count, std::int64_t places, std::int64_t times,
                         int position, int barType) {
  if (count == Currency()) return;  // nothing to count: no row, no number used
  result::ResultRow r = run.resultRow();
  r[col("部材コード")] = std::int64_t{kindCode};
  // For example, 2 joints on each of 4 bars at 3 places, taken 2 times, give 2 × 24 = 48.
  const Currency quantity = count * (bar.bars * places * times);
  const auto set = [&](std::size_t small, std::size_t large, std::size_t c1, std::size_t c2, std::size_t p, std::size_t t,
                       std::size_t q) {
    r[small] = std::int64_t{bar.diameter};
    r[large] = std::int64_t{bar.diameter};
    r[c1] = count;
    r[c2] = bar.bars;
    r[p] = places;
    r[t] = times;
    r[q] = quantity;
  };
  if (kindCode == 4) {
    set(col("ガス圧径小"), col("ガス圧径大"), col("ガス圧本数１"), col("ガス圧本数２"), col("ガス圧個所"), col("ガス圧倍数"),
        col("ガス圧数量"));
  } else if (kindCode == 7) {
    set(col("機械式径小"), col("機械式径大"), col("機械式本数１"), col("機械式本数２"), col("機械式個所"), col("機械式倍数"),
        col("機械式数量"));
    // The mechanical and welded sets also carry bar type and grade; the gas-pressure set has no
    // such columns filled.
    r[col("機械式鉄筋タイプ")] = std::int64_t{barType};
    r[col("機械式材種コード")] = bar.grade;
  } else {
    set(col("溶接継手径小"), col("溶接継手径大"), col("溶接継手本数１"), col("溶接継手本数２"), col("溶接継手個所"),
        col("溶接継手倍数"), col("溶接継手数量"));
    r[col("溶接継手鉄筋タイプ")] = std::int64_t{barType};
    r[col("溶接継手材種コード")] = bar.grade;
  }
  const bool top = position == 1 || position == 2 || position == 5;
  int pc = 0, sub = 0;
  // Beam type 2 gives 1/2 for every bar. Type 3 splits by layer, top 0/1 and bottom 1/3, and other
  // types keep 0/0. mainBarPiece puts the same pairs on the bar row, so the two must change
  // together.
  if (beamType() == 2) pc = 1, sub = 2;
  else if (beamType() == 3) pc = top ? 0 : 1, sub = top ? 1 : 3;
  r[col("PC区分コード")] = std::int64_t{pc};
  r[col("PC区分コードサブ")] = std::int64_t{sub};
  run.results.write(r);
}

// ---- cut-off points -----------------------------------------------------------------------

namespace {

// The distance is in metres and unrounded; cutOff rounds after its subtractions. A point starts as
// Invalid, so falling through the checks reports the text as unreadable.
struct CutPoint {
  enum Kind { Number, Fraction, Invalid } kind = Invalid;
  Currency distance;
};

// A fraction over 0 ("1/0") is as unreadable as any other text that is no cut-off point: the bar
// keeps its standard length and the text is noted.
CutPoint readCutPoint(const std::string& text, Currency L) {
  CutPoint c;
  // A plain number is millimetres: "1500" becomes 1.5. It is tested before the fraction form.
  if (shell::isNumericText(text)) {
    c.kind = CutPoint::Number;
    c.distance = Currency::fromDouble(shell::parseNumericText(text).value_or(0) / 1000.0);
    return c;
  }
  using shell::lookups::charAt;
  if (shell::lookups::charCount(text) >= 3) {
    // The numerator is one digit and the denominator is taken from the third and fourth
    // characters. With a clear length of 8.0, "1/4" gives 2.0 and "3/10" gives 2.4.
    const std::string n = charAt(text, 1), slash = charAt(text, 2), m = charAt(text, 3) + charAt(text, 4);
    const auto given = shell::parseNumericText(m);
    const double denominator = given.value_or(0);
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9' && slash == "/" && denominator > 0) {
      c.kind = CutPoint::Fraction;
      c.distance = Currency::fromDouble(L.toDouble() * (n[0] - '0') / denominator);
      return c;
    }
  }
  return c;
}

}  // namespace

// Replaces the length and cut-end extra that mainBarPiece worked out from the standards. The bar
// stays as it was when neither the span nor the section gives a point, or when the point is
// unreadable.
void RebarPass::cutOff(BarRow& bar, int position, int code, Currency extra) {
  const bool top = position == 1 || position == 2 || position == 5;
  const HariSpan& s = spanRecord();
  const HariDanmen& d = section();
  // The span's own text wins over the section's, separately for the point and for its extra
  // length. A side without a point returns before the extra length is looked at.
  const auto side = [&](bool left, std::string* point, std::string* extraText) {
    const std::string takeoff = s.text(left ? (top ? HariSpan::field("カットオフ左上") : HariSpan::field("カットオフ左下"))
                                            : (top ? HariSpan::field("カットオフ右上") : HariSpan::field("カットオフ右下")));
    const std::string list = d.text(top ? HariDanmen::field("カットオフ上端") : HariDanmen::field("カットオフ下端"));
    *point = !shell::trimSpaces(takeoff).empty() ? takeoff : list;
    if (shell::trimSpaces(*point).empty()) return false;
    const std::string takeoffExtra =
        s.text(left ? (top ? HariSpan::field("カットオフ余長左上") : HariSpan::field("カットオフ余長左下"))
                    : (top ? HariSpan::field("カットオフ余長右上") : HariSpan::field("カットオフ余長右下")));
    const std::string listExtra = d.text(top ? HariDanmen::field("カットオフ上端余長") : HariDanmen::field("カットオフ下端余長"));
    *extraText = !shell::trimSpaces(takeoffExtra).empty() ? takeoffExtra : listExtra;
    return true;
  };
  // CutOff_Get
  std::string first, second, extraText;
  bool found = false;
  const bool leftSide = code == 5 || code == 8 || code == 9 || code == 12 || code == 18 || code == 20;
  const bool rightSide = code == 6 || code == 7 || code == 10 || code == 11 || code == 19 || code == 21;
  if (leftSide) found = side(true, &first, &extraText);
  else if (rightSide) found = side(false, &first, &extraText);
  else if (code == 13) {
    std::string e1, e2;
    const bool l = side(true, &first, &e1), r = side(false, &second, &e2);
    if (!l) first.clear();
    if (!r) second.clear();
    found = l || r;
    extraText = r ? e2 : e1;
  }
  if (!found) return;
  // CutOff_Keisan
  first = shell::trimSpaces(first);
  second = shell::trimSpaces(second);
  extraText = shell::trimSpaces(extraText);
  const Currency L = clearLength();
  const auto invalid = [&](const std::string& text) { note("カットオフ不正 : " + text); };
  // A given extra text wins over the standard, even when it reads as 0. "H" takes the 梁成 of the
  // section, a number is millimetres, and "40D" on a 25 mm bar gives 40 × 25 / 1000 = 1.00.
  const auto extraAtCut = [&](bool withExtra) {
    if (!extraText.empty()) {
      // CutOffYotyo_Get
      double v = 0;
      if (shell::isNumericText(extraText)) v = shell::parseNumericText(extraText).value_or(0) / 1000.0;
      else if (extraText == "H") v = d.money(HariDanmen::field("梁成")).toDouble();
      else {
        // Shorter texts are padded on the left so that the D falls on the fourth character and the
        // digits fill the first three: "40D" becomes " 40D".
        const std::string aligned = std::string(extraText.size() < 4 ? 4 - extraText.size() : 0, ' ') + extraText;
        if (shell::lookups::charAt(aligned, 4) == "D")
          v = shell::parseNumericText(shell::Num_Str(shell::lookups::leftChars(aligned, 3))).value_or(0) * bar.diameter / 1000.0;
      }
      return Currency::fromDouble(shell::Marume(v, 2, shell::kRoundHalfUp));
    }
    return withExtra ? marume(extra, 2) : Currency();
  };
  const bool plus = cutOffExtraPlus_ == 1;
  // End pieces: the distance to the cut is itself the piece length. A fraction always takes the
  // standard extra, a fixed distance only when cutOffExtraPlus_ is 1. The extra goes to the end
  // away from the support.
  if (code == 5 || code == 6 || code == 9 || code == 10 || (code >= 18 && code <= 21)) {
    const CutPoint c = readCutPoint(first, L);
    if (c.kind == CutPoint::Invalid) return invalid(first);
    bar.length = marume(c.distance, 2);
    const Currency e = extraAtCut(c.kind == CutPoint::Fraction || plus);
    (code == 5 || code == 9 || code == 18 || code == 20 ? bar.anchorRight : bar.anchorLeft) = e;
  } else if (code == 7 || code == 8 || code == 11 || code == 12) {
    // The piece starts at one support and stops at a cut measured from the other, so the distance
    // is subtracted: clear length 8.0 with "2000" leaves 6.0.
    const CutPoint c = readCutPoint(first, L);
    if (c.kind == CutPoint::Invalid) return invalid(first);
    bar.length = marume(L - c.distance, 2);
    // A fixed distance that reaches or passes the far support would leave no bar, so three
    // quarters are used: clear length 6.0 with "7000" gives -1.0 and then 4.5.
    if (c.kind == CutPoint::Number && !(bar.length > Currency()))
      bar.length = marume(L * std::int64_t{3} / Currency::fromInt(4), 2);
    const Currency e = extraAtCut(c.kind == CutPoint::Fraction || plus);
    (code == 7 || code == 11 ? bar.anchorRight : bar.anchorLeft) = e;
  } else if (code == 13) {
    // When just one side has a point, the other is cut at a quarter. Clear length 8.0 with "1500"
    // on the left leaves 8.0 - 1.5 - 2.0 = 4.5.
    if (first.empty()) first = "1/4";
    if (second.empty()) second = "1/4";
    const CutPoint l = readCutPoint(first, L);
    if (l.kind == CutPoint::Invalid) return invalid(first);
    const CutPoint r = readCutPoint(second, L);
    if (r.kind == CutPoint::Invalid) return invalid(second);
    bar.length = marume(L - l.distance - r.distance, 2);
    if (!(bar.length > Currency())) bar.length = marume(L / Currency::fromInt(2), 2);
    // One fixed distance on either side is enough to drop the standard extra at both ends, unless
    // cutOffExtraPlus_ is 1.
    const bool anyNumber = l.kind == CutPoint::Number || r.kind == CutPoint::Number;
    const Currency e = (!anyNumber || plus) ? marume(extra, 2) : Currency();
    bar.anchorLeft = bar.anchorRight = e;
  }
}

}  // namespace estimator::calc::beam::rebar
