// Web bars: the end case of a web-bar set from the span's place in the line, and its rows.
#include "estimator/calc/beam/rebar/rebar_pass.h"
#include <algorithm>
#include <cstdio>

#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::beam::rebar {

// The numbers returned are the cases of the switch on pattern in webBars, so the two must change
// together: 1 to 14 compare the anchorage with the supports, 21 to 27 belong to a group of type 4,
// and 0 is a middle span with a free end.
int RebarPass::Fukkin_Case(int beamClass, const std::string& grade, int diameter) {
  const TeichakuSpec g = beamStandards.group(beamClass == 1 ? "腹般定着" : "腹地定着");
  // One free end on either side is enough here, and which side it is gets lost in the number;
  // webBars asks endType again where the side matters, as in patterns 1 and 21.
  const bool freeEnd = endType(true) == "F" || endType(false) == "F";
  enum { Single, First, Last, Middle } place;
  // The one-beam line has to be tested first, because its span 1 would otherwise be taken for
  // First.
  if (lineBeamCount() == 1) place = Single;
  else if (spanNo() == 1) place = First;
  else if (spanNo() == spanCount()) place = Last;
  else place = Middle;
  if (g.type == 4) {
    switch (place) {
      case Single: return freeEnd ? 21 : 24;
      case First: return freeEnd ? 22 : 25;
      case Last: return freeEnd ? 23 : 27;
      case Middle: return freeEnd ? 0 : 26;
    }
  }
  // Twice the anchorage against the full support width asks whether the bar reaches the support's
  // centre line, without dividing. An anchorage of 0.35 reaches it in a support of 0.70 (0.70 >=
  // 0.70) but not in one of 0.80.
  const Currency twice = groupLength(g, diameter, grade, true) * std::int64_t{2};
  const auto left = [&] { return twice >= leftSupportWidth(); };
  const auto right = [&] { return twice >= rightSupportWidth(); };
  // For a first span with no free end, an anchorage of 0.40 and a right support of 0.70, right()
  // holds and the case is 7; webBars then gives 0.40 on the left and 0.35 on the right.
  switch (place) {
    case Single: return freeEnd ? 1 : 6;
    case First: return freeEnd ? (right() ? 2 : 3) : (right() ? 7 : 8);
    case Last: return freeEnd ? (left() ? 4 : 5) : (left() ? 13 : 14);
    case Middle:
      if (freeEnd) return 0;
      if (left() && right()) return 9;
      if (left()) return 10;
      if (right()) return 11;
      return 12;
  }
  return 0;
}

// The row is built in a fixed order: the anchorage must be settled before the joints, since they
// may be counted on a length that includes it, and the joint length is looked up only once there
// are joints. A pattern the switch doesn't know, 0 included, still writes a row, with zero
// anchorage unless the section carries its own anchorage text.
void RebarPass::webBars(int pattern, const std::string& grade, int d, int count, int beamClass) {
  using result::marume;
  BarRow bar;
  bar.item = 13;
  bar.grade = grade;
  bar.diameter = d;
  bar.length = marume(clearLength(), 2);
  const Currency A = groupLength(beamStandards.group(beamClass == 1 ? "腹般定着" : "腹地定着"), d, grade, true);
  const Currency WL = leftSupportWidth(), WR = rightSupportWidth();
  const Currency two = Currency::fromInt(2);
  // An end reaching the centre line of its support goes as far as the span is cut there: at a
  // line's end the deduction given, not half of whatever width the line names.
  const Currency hL = geometry().leftDeduction, hR = geometry().rightDeduction;
  const auto M = [](Currency x) { return marume(x, 2); };
  const bool leftFree = endType(true) == "F", rightFree = endType(false) == "F";
  Currency total, left, right;
  bool set = true;
  switch (pattern) {
    case 1: total = M(A); left = leftFree ? Currency() : total; right = leftFree ? total : Currency(); break;
    case 2: total = M(WR / two); right = total; break;
    case 3: total = M(A); right = total; break;
    case 4: total = M(WL / two); left = total; break;
    case 5: total = M(A); left = total; break;
    // The doubled length is rounded before it is halved, so the two sides add up to the total: an
    // anchorage of 0.40 gives 0.80 in all and 0.40 on each side.
    case 6: case 8: case 12: case 14: total = M(A * std::int64_t{2}); left = right = total / two; break;
    case 7: case 11: total = M(A + WR / two); left = A; right = M(WR / two); break;
    case 9: left = M(WL / two); right = M(WR / two); total = left + right; break;
    case 10: case 13: left = M(WL / two); right = A; total = left + right; break;
    case 21:
      // Pattern 21 needs a free end to know which side is anchored; with none, set turns false and
      // the anchorage stays zero.
      if (!leftFree && !rightFree) { set = false; break; }
      // The deduction comes from the end opposite the free one: with the left end free and a right
      // deduction of 0.35, the total and the right side are 0.35 and the left is zero.
      total = leftFree ? hR : hL;
      left = leftFree ? Currency() : total;
      right = leftFree ? total : Currency();
      break;
    case 22: total = hR; right = total; break;
    case 23: total = hL; left = total; break;
    case 24: total = hL + hR; left = hL; right = hR; break;
    case 25: left = hL; right = M(WR / two); total = left + right; break;
    case 26: left = M(WL / two); right = M(WR / two); total = left + right; break;
    case 27: left = M(WL / two); right = hR; total = left + right; break;
    default: set = false; break;
  }
  const std::string listAnchor = section().text(HariDanmen::field("腹筋定着"));
  // A non-blank anchorage text on the section replaces whatever the pattern gave, end by end, with
  // zero at a free end. Setting set again lets it count even for a pattern that had no anchorage
  // of its own.
  if (!shell::trimSpaces(listAnchor).empty()) {
    const Currency v = fromSingle(ListTeichaku_Len2(tables, listAnchor, d, strength(), grade, Currency()));
    left = leftFree ? Currency() : v;
    right = rightFree ? Currency() : v;
    total = left + right;
    set = true;
  }
  bar.anchorBySides = false;
  bar.anchor = set ? total : Currency();
  bar.anchorLeft = set ? left : Currency();
  bar.anchorRight = set ? right : Currency();
  const Currency L = bar.length + bar.anchor;
  const JointRule& r = TsugiteKisoku;
  // A line with a single span, or a non-zero setting, counts joints from stock lengths over the
  // bar with its anchorage. Otherwise the joint rule counts them, and its lengthType decides
  // whether the anchorage is included or only the clear length is measured.
  if (spanCount() < 2 || beamStandards2.integer("腹筋継手連続タイプ") != 0) {
    bar.joints = stockJoints(L, d);
  } else {
    bar.joints = r.count(r.lengthType != 0 ? L : clearLength());
  }
  if (bar.joints > Currency()) {
    // The kind is compared in its two-character form, so the blank in "G " and "B " matters. Any
    // other kind keeps the row's initial joint length unless the section's joint text supplies one
    // below.
    const std::string k = kind();
    if (k == "G " || k == "B ") bar.jointLength = groupLength(beamStandards.group("腹般継手"), d, grade, true);
    else if (k == "FG" || k == "FB") bar.jointLength = groupLength(beamStandards.group("腹地継手"), d, grade, true);
    const std::string listJoint = section().text(HariDanmen::field("腹筋継手"));
    if (!shell::trimSpaces(listJoint).empty())
      bar.jointLength = fromSingle(ListTeichaku_Len2(tables, listJoint, d, strength(), grade, Currency()));
  }
  bar.bars = count;
  // In UTF-8 the three characters take 9 bytes, so with two digits and the terminator the text
  // uses 12 of the 16.
  char memo[16];
  if (pattern == 0) std::snprintf(memo, sizeof memo, "腹筋＝  ");
  else std::snprintf(memo, sizeof memo, "腹筋＝%2d", pattern);
  bar.memo = memo;
  writeBar(bar);
}

// The code picks one stretch of the span, which sets the bar length and the number of positions;
// the section's count per position then multiplies the positions. A code that matches no branch
// leaves both at zero, and writeBar is still called.
void RebarPass::Habadome_Keisan(const std::string& code) {
  using result::marume;
  const HariDanmen& d = section();
  const int HF = run.settings.haunchLength;
  const Currency HL = d.money(HariDanmen::field("ハンチ長"));
  const Currency F = HF == 1 ? HL : HF == 2 ? geometry().leftI : Currency();
  const Currency E = HF == 1 ? HL : HF == 2 ? geometry().rightI : Currency();
  const Currency IL = geometry().leftI, IR = geometry().rightI;
  const Currency W = d.money(HariDanmen::field("梁巾")), HW = d.money(HariDanmen::field("ハンチ巾"));
  const Currency P = d.money(HariDanmen::field("巾止ピッチ"));
  const std::int64_t N = d.integer(HariDanmen::field("巾止本数"));
  const Currency L0 = marume(clearLength(), 2);
  const auto up = [&](Currency x) {
    return static_cast<std::int64_t>(shell::Marume((x / P).toDouble(), 0, shell::kRoundUp));
  };
  const Currency aL = W + haunchAllowance(geometry().leftH), aR = W + haunchAllowance(geometry().rightH);
  const Currency aJ = W + haunchAllowance(HW);
  Currency length;
  std::int64_t positions = 0;
  // End stretches count both of their boundary positions (+1), a middle between two of them counts
  // neither (-1), and a middle beside just one counts one boundary, so no correction is needed.
  // With a clear length of 6.00, ends of 1.50 and a pitch of 1.00, that is 3 + 2 + 3 positions.
  if (code == "1L" || code == "2L" || code == "5L") length = aL, positions = up(IL) + 1;
  else if (code == "1C") length = W, positions = up(L0 - IL - IR) - 1;
  else if (code == "1R" || code == "3R" || code == "6R") length = aR, positions = up(IR) + 1;
  else if (code == "2C") length = W, positions = up(L0 - IL);
  else if (code == "3C") length = W, positions = up(L0 - IR);
  else if (code == "4 ") length = W, positions = up(L0) + 1;
  else if (code == "5C") length = W, positions = up(L0 - IL - E) - 1;
  else if (code == "5R" || code == "7R" || code == "9R") length = aJ, positions = up(E) + 1;
  else if (code == "6L" || code == "7L" || code == "8L") length = aJ, positions = up(F) + 1;
  else if (code == "6C") length = W, positions = up(L0 - F - IR) - 1;
  else if (code == "7C") length = W, positions = up(L0 - F - E) - 1;
  else if (code == "8C") length = W, positions = up(L0 - F);
  else if (code == "9C") length = W, positions = up(L0 - E);
  BarRow bar;
  bar.item = 17;
  bar.grade = d.text(HariDanmen::field("巾止材種"));
  bar.diameter = static_cast<int>(d.integer(HariDanmen::field("巾止径")));
  bar.length = marume(length, 2);
  // Haunch zones longer than the span leave no bars in the middle, never a negative count.
  bar.bars = std::max<std::int64_t>(0, positions) * N;
  writeBar(bar);
}

}  // namespace estimator::calc::beam::rebar
